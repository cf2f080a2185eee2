#include "VXFileWriter.h"

#include <fcntl.h>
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
// user's, as a new one would be. True when the file has the old group in the
// end, which the file itself tells: a sandbox may refuse the calls while the
// group already matches.
bool takeOwner(int descriptor, const struct stat& old)
{
    const bool given = fchown(descriptor, old.st_uid, old.st_gid) == 0
        || fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) == 0;
    struct stat now;
    return fstat(descriptor, &now) == 0 ? now.st_gid == old.st_gid : given;
}

// The old permissions, but a group other than the old one gets only what
// others had: the save gives nobody access that the old file did not.
mode_t finalMode(const struct stat& old, bool groupKept)
{
    const mode_t mode = old.st_mode & 07777;
    return groupKept ? mode : (mode & ~S_IRWXG) | ((mode & S_IRWXO) << 3);
}

// Only what the final mode gives, whether or not the group is kept: where the
// permission calls are refused the file stays as made, narrower than the old
// one, never wider.
mode_t creationMode(const struct stat& old)
{
    return finalMode(old, true) & finalMode(old, false) & 0777;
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
    const mode_t mode = exists ? creationMode(old) : 0666;
    int descriptor = -1;
    for (int attempt = 0; attempt < MaxNameAttempts && descriptor < 0; ++attempt) {
        const std::string name = temporaryName(path, attempt);
        descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0)
            temporary = name;
        else if (errno != EEXIST)
            return;
    }
    if (descriptor < 0)
        return;
    if (exists) {
        const bool groupKept = takeOwner(descriptor, old);
        // After the owner: a change of owner clears the set-ID bits. A refusal
        // leaves the narrower mode the file was made with, and a file system
        // without permissions must still take saves.
        fchmod(descriptor, finalMode(old, groupKept));
    }
    file = fdopen(descriptor, "w");
    if (!file)
        close(descriptor);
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
