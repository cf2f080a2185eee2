#include "VXFileWriter.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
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
// replaces the file and keeps the link; empty for a loop of links or a link
// that cannot be read.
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
// user's, as a new one would be. What was kept the file itself tells: a
// sandbox may refuse the calls while the owner and group already match.
VXFileWriter::Kept takeOwner(int descriptor, const struct stat& old)
{
    const bool both = fchown(descriptor, old.st_uid, old.st_gid) == 0;
    const bool group = both || fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) == 0;
    struct stat now;
    if (fstat(descriptor, &now) != 0)
        return { both, group };
    return { now.st_uid == old.st_uid, now.st_gid == old.st_gid };
}

// An answer of acl_extended_file or acl_extended_fd: whether a file's access
// list names more than its mode. A list that cannot be read counts, since it
// might; a file system that keeps no lists has none.
bool namesMore(int answer)
{
    return answer > 0 || (answer < 0 && errno != ENOTSUP);
}

// Gives the new file the old one's access list, which also replaces whatever
// the folder's default list gave it; where neither names more than its mode
// there is nothing to give. True when the new file has the old list.
bool carryList(int descriptor, const std::string& path, const struct stat& old, bool listed)
{
    if (!listed && !namesMore(acl_extended_fd(descriptor)))
        return true;
    const acl_t list
        = listed ? acl_get_file(path.c_str(), ACL_TYPE_ACCESS) : acl_from_mode(old.st_mode);
    if (!list)
        return false;
    const bool carried = acl_set_fd(descriptor, list) == 0;
    acl_free(list);
    return carried;
}

// Owner first, since a change of owner clears the set-ID bits; then the list,
// which sets the permissions it implies; then the mode, whose refusal leaves
// what the list set, or else the narrower mode the file was made with: a file
// system without permissions must still take saves.
void passAccessOn(int descriptor, const std::string& path, const struct stat& old, bool listed)
{
    VXFileWriter::Kept kept = takeOwner(descriptor, old);
    kept.list = kept.group && carryList(descriptor, path, old, listed);
    fchmod(descriptor, VXFileWriter::newMode(old.st_mode, listed, kept));
}

// A new hidden file beside the target, made with the given mode; -1 when
// none can be made.
int makeTemporary(const std::string& path, mode_t mode, std::string& name)
{
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        name = temporaryName(path, attempt);
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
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

mode_t VXFileWriter::newMode(mode_t old, bool listed, Kept kept)
{
    mode_t access = old & S_IRWXU;
    if (kept.group && kept.list) {
        access = old & 0777;
    } else if (!listed) {
        // Members of the old group count as others on a file of another
        // group, and a mode may deny its group what it gives everyone else.
        const mode_t shared = (old >> 3) & old & S_IRWXO;
        access |= shared << 3 | shared;
    }
    const mode_t setUser = kept.owner ? old & S_ISUID : 0;
    const mode_t setGroup = kept.group ? old & S_ISGID : 0;
    return access | setUser | setGroup | (old & S_ISVTX);
}

// Devices, pipes and folders are never replaced, nor a file that this user
// may not write: its owner protected it, and a rename would not ask. An
// existing file passes its owner and access on, a new one gets the usual
// ones.
void VXFileWriter::open(const std::string& path)
{
    struct stat old;
    const bool exists = stat(path.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || mayNotWrite(path)))
        return;
    const bool listed = exists && namesMore(acl_extended_file(path.c_str()));
    const mode_t mode = exists ? newMode(old.st_mode, listed, {}) & 0777 : 0666;
    std::string name;
    const int descriptor = makeTemporary(path, mode, name);
    if (descriptor < 0)
        return;
    temporary = name;
    if (exists)
        passAccessOn(descriptor, path, old, listed);
    file = fdopen(descriptor, "w");
    if (!file)
        close(descriptor);
}

bool VXFileWriter::commit()
{
    if (!file)
        return false;
    // Synced before the rename: after a crash of the system the target holds
    // the old text or the whole new one, never a file cut short.
    bool written = !std::ferror(file) && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    written = std::fclose(file) == 0 && written;
    file = nullptr;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    temporary.clear();
    return true;
}
