#include "VXFileWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int MaxLinkHops = 40; // as the system's own limit on nested links
constexpr int MaxNameAttempts = 100;
constexpr std::size_t MaxKeptNameLength = 100; // keeps the temporary name within a name's limit

// The path with every symbolic link at its end followed, so the rename
// replaces the file and keeps the link; empty for a loop of links.
std::string followLinks(std::string path)
{
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path link = fs::read_symlink(path, error);
        if (error)
            return std::string();
        path = link.is_absolute() ? link.string() : (fs::path(path).parent_path() / link).string();
    }
    return std::string();
}

std::string temporaryName(const fs::path& target, int attempt)
{
    const std::string name = target.filename().string().substr(0, MaxKeptNameLength);
    const std::string hidden
        = "." + name + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
    return (target.parent_path() / hidden).string();
}

// Only a plain "no" refuses. Any other answer, such as a sandbox's refusal of
// the check itself, leaves it to the save, whose own failures refuse. The
// check asks with the real IDs: the game is not set-user-ID, so they answer as
// the effective ones would, and the effective-ID form needs a newer system
// call that some sandbox filters forbid.
bool mayNotWrite(const std::string& path)
{
    return access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

// Owner and group as far as the system lets this user give them: root gives
// both, another user the group when a member of it; else the file stays this
// user's, as a new one would be. False when neither could be given.
bool takeOwner(int descriptor, const struct stat& old)
{
    return fchown(descriptor, old.st_uid, old.st_gid) == 0
        || fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) == 0;
}

} // namespace

VXFileWriter::VXFileWriter(const char* path)
{
    target = followLinks(path);
    if (!target.empty())
        open(target);
}

VXFileWriter::~VXFileWriter()
{
    if (file)
        std::fclose(file);
    if (!temporary.empty())
        std::remove(temporary.c_str());
}

// Devices, pipes and folders are never replaced, nor a file that this user
// may not write: its owner protected it, and a rename would not ask. An
// existing file passes its owner and permissions on, a new one gets the usual
// ones.
void VXFileWriter::open(const std::string& path)
{
    struct stat old;
    const bool exists = stat(path.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || mayNotWrite(path)))
        return;
    for (int attempt = 0; attempt < MaxNameAttempts && !file; ++attempt) {
        const std::string name = temporaryName(path, attempt);
        file = std::fopen(name.c_str(), "wx");
        if (file)
            temporary = name;
        else if (errno != EEXIST)
            return;
    }
    if (file && exists) {
        takeOwner(fileno(file), old);
        // After the owner: a change of owner clears the set-ID bits.
        fchmod(fileno(file), old.st_mode & 07777);
    }
}

bool VXFileWriter::commit()
{
    if (!file)
        return false;
    bool written = !std::ferror(file) && std::fflush(file) == 0;
    written = std::fclose(file) == 0 && written;
    file = nullptr;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    temporary.clear();
    return true;
}
