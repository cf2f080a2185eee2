#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/acl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "VXFileWriter.h"
#include "VXKakuro.h"
#include "VXSolver.h"
#include "VXStatistics.h"

// Writes used to open their target with truncation and never looked at the
// results of their writes or of the close: a full disk left a cut-off file
// and reported success. Readers opened whatever a path named, so a pipe held
// them forever.

namespace {

namespace fs = std::filesystem;

using Writer = std::function<bool(VXKakuro&, const std::string&)>;

struct NamedWriter {
    const char* name;
    Writer write;
    bool namesTargetFirst = false; // the resave writes to savePath, so it is set first
};

const NamedWriter Writers[] = {
    { "saveGame", [](VXKakuro& b, const std::string& p) { return b.saveGame(p.c_str()); } },
    { "saveSavegame",
        [](VXKakuro& b, const std::string& p) {
            return b.saveSavegame(p.c_str(), 1444, 1000, false);
        } },
    { "resaveSavegame",
        [](VXKakuro& b, const std::string& p) {
            std::strcpy(b.savePath, p.c_str());
            return b.resaveSavegame(1444, 1000, false);
        },
        true },
    { "saveRundown", [](VXKakuro& b, const std::string& p) { return b.saveRundown(p.c_str()); } },
};

void PrintTo(const NamedWriter& writer, std::ostream* out)
{
    *out << writer.name;
}

// Runs `body` in a child process and returns its exit code, or -1 when the
// child was killed: by the alarm, when it hangs.
int inChild(const std::function<int()>& body, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(10);
        signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails instead of killing
        const rlimit limit = { fileSizeLimit, fileSizeLimit };
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#if defined(__x86_64__)
constexpr std::uint32_t ThisArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t ThisArchitecture = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t ThisArchitecture = 0; // no filter is set: the tests skip
#endif

#ifndef SYS_faccessat2
#define SYS_faccessat2 439
#endif
#ifndef SYS_fchmodat2
#define SYS_fchmodat2 452
#endif

// What a child answers when the system lets it set no system call filter.
constexpr int CannotFilter = 78;

// For a child: from now on the kernel answers each of the system calls with
// the error instead of running them, as a sandbox's filter does. False when
// the system lets no filter be set.
bool answerWithError(const std::vector<long>& calls, int error)
{
    if (ThisArchitecture == 0)
        return false;
    std::vector<sock_filter> program = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, ThisArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const long call : calls) {
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(call), 0, 1));
        program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | std::uint32_t(error)));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter = { static_cast<unsigned short>(program.size()), program.data() };
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
}

// What a child answers when it runs as root and cannot become another user.
constexpr int CannotDropRoot = 77;

struct User {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups; // supplementary
};

constexpr uid_t Nobody = 65534;
constexpr uid_t Player = 1001;
constexpr uid_t Member = 1002;
constexpr gid_t Shared = 2000; // the group of Player and Member
constexpr gid_t Outsiders = 3000; // a group of neither

// For a child that is root: becomes the user by numeric IDs, which needs no
// entry in the system's user list.
bool become(const User& user)
{
    return setgroups(user.groups.size(), user.groups.data()) == 0 && setgid(user.gid) == 0
        && setuid(user.uid) == 0 && geteuid() == user.uid;
}

// Root may write any file, so a child that is root becomes the unprivileged
// user nobody before it tries what an owner's protection should refuse.
bool dropRoot()
{
    return geteuid() != 0 || become({ Nobody, Nobody, {} });
}

std::vector<std::string> namesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A 39 by 39 board with clues and digits everywhere, so that every file it
// writes is far larger than the old file it replaces.
class SafeWrite : public ::testing::TestWithParam<NamedWriter> {
protected:
    void SetUp() override
    {
        board->init(MaxBoardSize, MaxBoardSize);
        std::strcpy(board->gamePath, "/puzzles/big.vxg");
        for (int row = 1; row < MaxBoardSize; ++row) {
            for (int column = 1; column < MaxBoardSize; ++column) {
                VXField& field = board->fieldAt(column, row);
                if ((row + column) % 5 == 0) {
                    field.kind = SplitField;
                    field.downSum = 23;
                    field.acrossSum = 17;
                } else {
                    field.digit = 1 + (row * column) % 9;
                    field.hints = 0x1FF;
                }
            }
        }
        std::strcpy(board->savePath, "before");
        writeFile(target, OldContent);
    }

    bool write(const std::string& path) { return GetParam().write(*board, path); }

    // A failed write leaves savePath as it stood when the writer was called.
    bool savePathKept(const std::string& path) const
    {
        return board->savePath == (GetParam().namesTargetFirst ? path : std::string("before"));
    }

    // For a child: 0 written, 1 failed as it should, 2 failed but moved savePath.
    int writeInChild(const std::string& path)
    {
        if (write(path))
            return 0;
        return savePathKept(path) ? 1 : 2;
    }

    // The size of the file that the writer makes of the board.
    std::size_t newSize()
    {
        VXKakuro copy(*board);
        const std::string path = scratch.file("probe");
        EXPECT_TRUE(GetParam().write(copy, path));
        return fs::file_size(path);
    }

    const std::string OldContent = "the old file, kept\n";
    TempDir dir;
    TempDir scratch;
    std::string target = dir.file("game.vxs");
    std::unique_ptr<VXKakuro> board = std::make_unique<VXKakuro>();
};

TEST_P(SafeWrite, DeviceTargetIsRefusedAndLeftAlone)
{
    EXPECT_FALSE(write("/dev/full"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(savePathKept("/dev/full"));
}

// The child stands for a full disk: the file size limit stops the write part
// way, early, in the middle or only at its last byte.
TEST_P(SafeWrite, WriteFailingPartWayKeepsTheOldFile)
{
    const std::size_t size = newSize();
    for (rlim_t limit : { rlim_t(64), rlim_t(size / 2), rlim_t(size - 1) }) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(inChild([&] { return writeInChild(target); }, limit), 1);
        EXPECT_EQ(readFile(target), OldContent);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string> { "game.vxs" });
    }
    EXPECT_EQ(inChild([&] { return writeInChild(target); }, size), 0); // exactly enough room
    EXPECT_EQ(fs::file_size(target), size);
}

// A save never asked for its text to be on the disk before the rename, so a
// crash of the system could leave the target empty. A sync that fails (a
// disk error) fails the save and keeps the old text.
TEST_P(SafeWrite, FailedSyncKeepsTheOldFile)
{
    const int outcome = inChild([&] {
        if (!answerWithError({ SYS_fsync, SYS_fdatasync }, EIO))
            return CannotFilter;
        return writeInChild(target);
    });
    if (outcome == CannotFilter)
        GTEST_SKIP() << "the system lets no system call filter be set";
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(readFile(target), OldContent);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string> { "game.vxs" });
}

TEST_P(SafeWrite, ReplacesTheFileAndLeavesNoTemporaryFile)
{
    ASSERT_TRUE(write(target));
    EXPECT_EQ(board->savePath, target);
    EXPECT_EQ(fs::file_size(target), newSize());
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string> { "game.vxs" });
}

TEST_P(SafeWrite, MissingFolderOrFolderTargetFails)
{
    for (const std::string& path : { dir.file("missing/game.vxs"), dir.path() }) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(write(path));
        EXPECT_TRUE(savePathKept(path));
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string> { "game.vxs" });
    }
}

TEST_P(SafeWrite, PipeTargetIsRefusedWithoutWaiting)
{
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(inChild([&] { return writeInChild(pipe); }), 1);
    EXPECT_TRUE(fs::is_fifo(pipe));
}

// The link stays a link; the file it points to gets the new text.
TEST_P(SafeWrite, SymbolicLinkHasItsFileReplaced)
{
    fs::create_directory(dir.file("real"));
    const std::string real = dir.file("real/game.vxs");
    writeFile(real, OldContent);
    const struct {
        const char* name;
        std::string link;
        std::string pointsTo;
    } cases[] = {
        { "absolute link", dir.file("absolute.vxs"), real },
        { "relative link", dir.file("relative.vxs"), "real/game.vxs" },
        { "link to a link", dir.file("chain.vxs"), "absolute.vxs" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_symlink(c.pointsTo, c.link);
        writeFile(real, OldContent);
        EXPECT_TRUE(write(c.link));
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(fs::file_size(real), newSize());
        EXPECT_EQ(board->savePath, c.link);
    }
    EXPECT_EQ(namesIn(dir.file("real")), std::vector<std::string> { "game.vxs" });

    fs::create_symlink("loop-b", dir.file("loop-a"));
    fs::create_symlink("loop-a", dir.file("loop-b"));
    EXPECT_FALSE(write(dir.file("loop-a")));
}

// Set-ID bits show that the mode is set after the owner, whose change clears
// them; only root keeps them, since a user's own writes clear them too.
TEST_P(SafeWrite, ExistingFileKeepsItsPermissionsAndANewFileGetsTheUsualOnes)
{
    std::vector<fs::perms> modes = { fs::perms(0640) };
    if (geteuid() == 0)
        modes.push_back(fs::perms(06750));
    for (const fs::perms mode : modes) {
        fs::permissions(target, mode);
        ASSERT_TRUE(write(target));
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask, mode);
    }

    const mode_t mask = umask(022);
    umask(mask);
    const std::string fresh = dir.file("fresh.vxs");
    ASSERT_TRUE(write(fresh));
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms(0666 & ~mask));
}

// A protected savegame used to be replaced all the same: the rename asks only
// the folder. The child writes the protected file, then a new one beside it,
// which shows that the folder itself lets it write.
TEST_P(SafeWrite, ReadOnlyTargetIsRefusedAndLeftAlone)
{
    fs::permissions(target, fs::perms(0444));
    fs::permissions(dir.path(), fs::perms(0777)); // writable by the dropped user too
    const std::string fresh = dir.file("fresh.vxs");
    const int outcome = inChild([&] {
        if (!dropRoot())
            return CannotDropRoot;
        const int refused = writeInChild(target);
        return GetParam().write(*board, fresh) ? refused : 3;
    });
    if (outcome == CannotDropRoot)
        GTEST_SKIP() << "running as root without the right to become another user";
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(readFile(target), OldContent);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0444));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string> { "fresh.vxs", "game.vxs" }));
}

INSTANTIATE_TEST_SUITE_P(Writers, SafeWrite, ::testing::ValuesIn(Writers),
    [](const auto& info) { return std::string(info.param.name); });

// Saves the text through the file writer alone.
bool save(const std::string& path, const std::string& text)
{
    VXFileWriter writer(path.c_str());
    if (!writer.stream())
        return false;
    std::fputs(text.c_str(), writer.stream());
    return writer.commit();
}

// For a child: 0 saved, 1 refused.
int saveInChild(const std::string& path, const std::string& text)
{
    return save(path, text) ? 0 : 1;
}

struct Owner {
    uid_t uid;
    gid_t gid;
};

Owner ownerOf(const std::string& path)
{
    struct stat status = {};
    stat(path.c_str(), &status);
    return { status.st_uid, status.st_gid };
}

bool operator==(const Owner& a, const Owner& b)
{
    return a.uid == b.uid && a.gid == b.gid;
}

void PrintTo(const Owner& owner, std::ostream* out)
{
    *out << owner.uid << ":" << owner.gid;
}

// Files of other users, set up by root; each save runs in a child that has
// become the user who saves.
class OtherUsers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "files of other users take root to set up";
        fs::permissions(dir.path(), fs::perms(0755)); // the users below may pass
    }

    // A folder with the given mode and group, and in it game.vxs, old text.
    std::string makeFile(
        const char* folder, fs::perms folderMode, gid_t folderGroup, Owner owner, fs::perms mode)
    {
        const std::string path = dir.file(folder);
        fs::create_directory(path);
        EXPECT_EQ(chown(path.c_str(), 0, folderGroup), 0);
        fs::permissions(path, folderMode);
        const std::string file = path + "/game.vxs";
        writeFile(file, OldText);
        EXPECT_EQ(chown(file.c_str(), owner.uid, owner.gid), 0);
        fs::permissions(file, mode);
        return file;
    }

    const std::string OldText = "the old file, kept\n";
    TempDir dir;
};

// A save used to make the file its saver's, in the saver's own group, and
// the owner's next save was refused: a player's file saved by root, a group's
// file saved by another member. The saves follow each other on one file.
TEST_F(OtherUsers, SavesKeepOwnerAndGroupAsFarAsTheSystemAllows)
{
    const std::string file
        = makeFile("shared", fs::perms(0775), Shared, { Player, Shared }, fs::perms(0664));
    const User root = { 0, 0, {} };
    const User player = { Player, Player, { Shared } };
    const User member = { Member, Member, { Shared } };
    const struct {
        const char* name;
        const User& saver;
        Owner after;
    } saves[] = {
        { "root saves the player's file", root, { Player, Shared } },
        { "the player saves it after root", player, { Player, Shared } },
        { "another member of the group saves it", member, { Member, Shared } },
        { "the player saves it after the member", player, { Player, Shared } },
    };
    for (const auto& c : saves) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string(c.name) + "\n";
        const int outcome = inChild([&] {
            if (c.saver.uid != 0 && !become(c.saver))
                return CannotDropRoot;
            return saveInChild(file, text);
        });
        if (outcome == CannotDropRoot)
            GTEST_SKIP() << "running as root without the right to become another user";
        EXPECT_EQ(outcome, 0);
        EXPECT_EQ(readFile(file), text);
        EXPECT_EQ(ownerOf(file), c.after);
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, fs::perms(0664));
    }
    EXPECT_EQ(namesIn(dir.file("shared")), std::vector<std::string> { "game.vxs" });
}

// In a sticky folder only a file's owner, the folder's owner and root may
// replace the file, writable or not.
TEST_F(OtherUsers, AnotherUsersFileInAStickyFolderIsRefusedAndLeftAlone)
{
    const std::string file
        = makeFile("sticky", fs::perms(01777), 0, { Nobody, Nobody }, fs::perms(0666));
    const int outcome = inChild([&] {
        if (!become({ Player, Player, {} }))
            return CannotDropRoot;
        return saveInChild(file, "new text\n");
    });
    if (outcome == CannotDropRoot)
        GTEST_SKIP() << "running as root without the right to become another user";
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(readFile(file), OldText);
    EXPECT_EQ(ownerOf(file), (Owner { Nobody, Nobody }));
    EXPECT_EQ(namesIn(dir.file("sticky")), std::vector<std::string> { "game.vxs" });
}

// Every call that asks whether a file may be written.
const std::vector<long> AccessChecks = {
#ifdef SYS_access
    SYS_access,
#endif
    SYS_faccessat,
    SYS_faccessat2,
};

// What the writer does with each answer to its check whether this user may
// write an existing file. Only a "no" refuses. A sandbox whose filter predates
// the newer check (faccessat2) answered it with EPERM, and every save over an
// existing file was refused there; a file gone between the look at its kind
// and the check was refused too.
TEST(AccessAnswers, OnlyANoRefusesTheSave)
{
    const struct {
        const char* name;
        std::vector<long> calls;
        int error;
        bool saved;
    } answers[] = {
        { "a sandbox forbids the newer check", { SYS_faccessat2 }, EPERM, true },
        { "every check is forbidden", AccessChecks, EPERM, true },
        { "no check is known", AccessChecks, ENOSYS, true },
        { "the file is gone meanwhile", AccessChecks, ENOENT, true },
        { "permission denied", AccessChecks, EACCES, false },
        { "read-only file system", AccessChecks, EROFS, false },
    };
    for (const auto& c : answers) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.file("game.vxs");
        writeFile(file, "old\n");
        fs::permissions(file, fs::perms(0640));
        const int outcome = inChild([&] {
            if (!answerWithError(c.calls, c.error))
                return CannotFilter;
            return saveInChild(file, "new\n");
        });
        if (outcome == CannotFilter)
            GTEST_SKIP() << "the system lets no system call filter be set";
        EXPECT_EQ(outcome, c.saved ? 0 : 1);
        EXPECT_EQ(readFile(file), c.saved ? "new\n" : "old\n");
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, fs::perms(0640));
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string> { "game.vxs" });
    }
}

// The calls that set a file's permissions, its owner, and its access list.
const std::vector<long> ModeCalls = {
#ifdef SYS_chmod
    SYS_chmod,
#endif
    SYS_fchmod,
    SYS_fchmodat,
    SYS_fchmodat2,
};
const std::vector<long> OwnerCalls = {
#ifdef SYS_chown
    SYS_chown,
#endif
#ifdef SYS_lchown
    SYS_lchown,
#endif
    SYS_fchown,
    SYS_fchownat,
};
const std::vector<long> ListCalls = {
    SYS_setxattr,
    SYS_lsetxattr,
    SYS_fsetxattr,
    SYS_removexattr,
    SYS_lremovexattr,
    SYS_fremovexattr,
};

std::vector<long> operator+(std::vector<long> a, const std::vector<long>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

mode_t modeOf(const std::string& path)
{
    struct stat status = {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// For a child: saves as save() does, looking first at the temporary file
// beside the target. 0 saved, 1 refused, 2 saved but the temporary file was
// not found or had a permission beyond `widest`.
int saveNoWiderThan(const std::string& path, mode_t widest)
{
    VXFileWriter writer(path.c_str());
    if (!writer.stream())
        return 1;
    int temporaries = 0;
    bool wider = false;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        if (entry.path().filename().string()[0] == '.') {
            ++temporaries;
            wider = wider || (modeOf(entry.path().string()) & ~widest) != 0;
        }
    }
    std::fputs("new\n", writer.stream());
    if (!writer.commit())
        return 1;
    return temporaries == 1 && !wider ? 0 : 2;
}

enum class Saver { Owner, Root };

struct PermissionCase {
    const char* name;
    Saver saver;
    bool outsiders; // the old file's group is one the player is not in
    mode_t mode;
    std::vector<long> refused; // answered "not permitted"
    mode_t after; // exactly, or at most where the mode calls are refused
    bool ownerKept; // else the file becomes the saver's, in the saver's group
    const char* list = nullptr; // the old file's access list
    bool listKept = false; // else the new file has none naming more than its mode
    const char* folderList = nullptr; // the folder's default access list
};

void PrintTo(const PermissionCase& c, std::ostream* out)
{
    *out << c.name;
}

// Where the owner or the group cannot be given, or the permission calls are
// refused (some file systems and sandboxes answer them EPERM), a save used to
// leave the file readable by more users than before, and reported success: a
// private file came back 0644 under umask 022, and a group's bits went to
// the saver's own group. Later saves still passed on what a mode denied the
// group, set-ID bits to an owner they were not set for, and dropped a file's
// access list, while a folder's default list added users. The file, the
// temporary file too, may only narrow, and with its group kept it keeps its
// list. The old file is the player's: the user running the tests, or one that
// root becomes.
class PermissionCalls : public ::testing::TestWithParam<PermissionCase> { };

// Gives a file an access list, or a folder a default one, from its text form;
// no text gives none. 0, or the error: ENOTSUP where the file system keeps no
// lists.
int setList(const std::string& path, acl_type_t type, const char* text)
{
    if (!text)
        return 0;
    const acl_t list = acl_from_text(text);
    const int error = list && acl_set_file(path.c_str(), type, list) == 0 ? 0 : errno;
    acl_free(list);
    return error;
}

// A file's access list in text form, empty where it names no more than the
// mode.
std::string listOf(const std::string& path)
{
    if (acl_extended_file(path.c_str()) != 1)
        return std::string();
    const acl_t list = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    char* text = acl_to_text(list, nullptr);
    const std::string result = text ? text : "unreadable";
    acl_free(text);
    acl_free(list);
    return result;
}

TEST_P(PermissionCalls, SaveSucceedsAndOpensTheFileToNobodyNew)
{
    const PermissionCase& c = GetParam();
    const bool root = geteuid() == 0;
    if (!root && (c.saver == Saver::Root || c.outsiders))
        GTEST_SKIP() << "takes root: to save as root, or to give the file a group";
    const Owner player = root ? Owner { Player, Player } : Owner { getuid(), getgid() };
    const Owner old = { player.uid, c.outsiders ? Outsiders : player.gid };
    TempDir dir;
    const std::string file = dir.file("game.vxs");
    writeFile(file, "old\n");
    ASSERT_EQ(chown(dir.path().c_str(), player.uid, player.gid), 0);
    ASSERT_EQ(chown(file.c_str(), old.uid, old.gid), 0);
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    const int listed = setList(file, ACL_TYPE_ACCESS, c.list);
    const int folderListed = setList(dir.path(), ACL_TYPE_DEFAULT, c.folderList);
    if (listed == ENOTSUP || folderListed == ENOTSUP)
        GTEST_SKIP() << "the file system under test keeps no access lists";
    ASSERT_EQ(listed, 0);
    ASSERT_EQ(folderListed, 0);
    const std::string oldList = listOf(file);

    const int outcome = inChild([&] {
        if (root && c.saver == Saver::Owner && !become({ player.uid, player.gid, {} }))
            return CannotDropRoot;
        if (!c.refused.empty() && !answerWithError(c.refused, EPERM))
            return CannotFilter;
        umask(022); // the usual one: a file made with the default mode is readable by all
        return saveNoWiderThan(file, c.after);
    });
    if (outcome == CannotDropRoot)
        GTEST_SKIP() << "running as root without the right to become another user";
    if (outcome == CannotFilter)
        GTEST_SKIP() << "the system lets no system call filter be set";
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(readFile(file), "new\n");
    const mode_t mode = modeOf(file);
    if (std::find(c.refused.begin(), c.refused.end(), SYS_fchmod) != c.refused.end())
        EXPECT_EQ(mode & ~c.after, 0u) << "mode " << std::oct << mode;
    else
        EXPECT_EQ(mode, c.after) << "mode " << std::oct << mode;
    const Owner saver = c.saver == Saver::Root ? Owner { 0, getegid() } : player;
    EXPECT_EQ(ownerOf(file), c.ownerKept ? old : saver);
    EXPECT_EQ(listOf(file), c.listKept ? oldList : std::string());
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string> { "game.vxs" });
}

// Lists that name user 1005: one gives that user what the mode does not show
// and the group less than the mode's group bits (the list's mask) show; one
// denies that user what everyone else may; and a folder's default list.
const char* const ListNamingAUser = "u::rw-,u:1005:rw-,g::r--,m::rw-,o::---";
const char* const ListDenyingAUser = "u::rw-,u:1005:---,g::r--,m::r--,o::r--";
const char* const DefaultNamingAUser = "u::rwx,u:1005:rwx,g::r-x,m::rwx,o::---";

const PermissionCase PermissionCases[] = {
    { "OwnersPrivateFileModesRefused", Saver::Owner, false, 0600, ModeCalls, 0600, true },
    { "OwnersPrivateFileAllRefused", Saver::Owner, false, 0600, ModeCalls + OwnerCalls, 0600,
        true },
    // The calls are refused but the group matches already: it is kept, and
    // keeps its bits.
    { "OwnersRefusedGroupAlreadyKept", Saver::Owner, false, 0664, OwnerCalls, 0664, true },
    // The player is in no group but their own, which must not read.
    { "GroupNotTheOwners", Saver::Owner, true, 0640, {}, 0600, false },
    { "GroupNotTheOwnersModesRefused", Saver::Owner, true, 0640, ModeCalls, 0600, false },
    { "RootModesRefused", Saver::Root, false, 0600, ModeCalls, 0600, true },
    { "RootAllRefused", Saver::Root, false, 0600, ModeCalls + OwnerCalls, 0600, false },
    // The group bits become the old other bits, not none.
    { "RootOwnersRefused", Saver::Root, false, 0664, OwnerCalls, 0644, false },
    // A mode that denies the group what it gives others: members of the old
    // group count as others on a file of another group.
    { "GroupDeniedNotKept", Saver::Owner, true, 0604, {}, 0600, false },
    { "GroupDeniedNotKeptAllRefused", Saver::Owner, true, 0604, ModeCalls + OwnerCalls, 0600,
        false },
    // Root that may not give owners (containers drop the right) makes the
    // file its own, and keeps neither set-ID bit for itself.
    { "RootOwnersRefusedSetUserId", Saver::Root, false, 04755, OwnerCalls, 0755, false },
    { "RootOwnersRefusedSetGroupId", Saver::Root, false, 02775, OwnerCalls, 0755, false },
    // With nothing to carry, refused list calls leave the usual mode.
    { "PlainFileListCallsRefused", Saver::Owner, false, 0664, ListCalls, 0664, true },
    { "ListedFileGroupKept", Saver::Owner, false, 0660, {}, 0660, true, ListNamingAUser, true },
    { "FolderDefaultListAddsNoOne", Saver::Owner, false, 0640, {}, 0640, true, nullptr, false,
        DefaultNamingAUser },
    // A list's named users cannot be judged against a group that is gone.
    { "ListThatDeniesGroupNotKept", Saver::Owner, true, 0644, {}, 0600, false, ListDenyingAUser },
    { "ListThatDeniesAllRefused", Saver::Owner, false, 0644, ModeCalls + OwnerCalls + ListCalls,
        0600, true, ListDenyingAUser },
};

INSTANTIATE_TEST_SUITE_P(Saves, PermissionCalls, ::testing::ValuesIn(PermissionCases),
    [](const auto& info) { return std::string(info.param.name); });

bool readsSavegame(const std::string& path)
{
    return std::make_unique<VXKakuro>()->loadSavegame(path.c_str(), false);
}

// Every reader refuses what is not a regular file, at once: a pipe with no
// writer would otherwise hold it forever, and the child's alarm ends a hang.
TEST(RegularFilesOnly, ReadersRefusePipesDevicesAndFolders)
{
    TempDir dir;
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(dir.file("pipe-base/Res"));
    ASSERT_EQ(mkfifo(dir.file("pipe-base/Res/grouphints.txt").c_str(), 0600), 0);
    fs::create_directories(dir.file("pipe-cwd/Resource"));
    ASSERT_EQ(mkfifo(dir.file("pipe-cwd/Resource/difficulty.txt").c_str(), 0600), 0);
    const std::string namesPipe = dir.file("names-pipe.vxs");
    writeFile(namesPipe, pipe + "\n3\n3\n004\n004\n\n");

    for (const std::string& path : { pipe, std::string("/dev/null"), dir.path() }) {
        SCOPED_TRACE(path);
        EXPECT_EQ(inChild([&] {
            auto board = std::make_unique<VXKakuro>();
            return int(board->loadGame(path.c_str()) || board->width != 0);
        }),
            0);
        EXPECT_EQ(inChild([&] { return int(readsSavegame(path)); }), 0);
    }
    EXPECT_EQ(inChild([&] { return int(readsSavegame(namesPipe)); }), 0);
    EXPECT_EQ(inChild([&] {
        const std::string base = dir.path() + "/pipe-base/";
        return std::make_unique<VXSolver>(base.c_str())->loadGroupHints(base.c_str());
    }),
        1);
    EXPECT_EQ(inChild([&] {
        WorkingDirectory inside(dir.file("pipe-cwd"));
        auto statistics = std::make_unique<VXStatistics>();
        statistics->loadDifficultyTable();
        return int(statistics->difficultyTable[0] != -1);
    }),
        0);
}

} // namespace
