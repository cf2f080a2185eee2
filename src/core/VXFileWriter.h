#pragma once

#include <cstdio>
#include <string>

// Writes a file so that a failure never costs the old one: the text goes into
// a new temporary file beside the target, and only when every write, the
// flush and the close succeeded does it replace the target by a rename. A
// target that is a symbolic link has the file it points to replaced. Any
// failure leaves an existing target byte for byte as it was and removes the
// temporary file.
//
// Replacing is not writing in place, and the user sees the difference: a
// target that this user may not write is refused before anything is made
// (root may write anything). The new file takes the old one's permissions and,
// as far as the system allows, its owner and group: root keeps both, another
// user keeps the group when a member of it; where the owner cannot be kept
// (another user's file in a folder this user may write), the file becomes
// this user's. Where the group cannot be kept, the group gets only the
// permissions the old file gave others. The mode is set before the text is
// written, and a write by a user other than root makes the kernel clear the
// set-user-ID bit, and the set-group-ID bit of a group-executable file: only
// root's saves keep them. The temporary file is made with no permission the
// old file lacks, nor for its group any that the old file withheld from
// others, so where the system refuses the permission calls (some file systems
// and sandboxes do) the save still succeeds and the file ends narrower than
// the old one at worst, never wider. A hard-linked target becomes a file of
// its own, its other names keeping the old text. A target inside a folder
// that this user may not write cannot be saved at all, writable or not, since
// the temporary file cannot be made there; nor can another user's file in a
// sticky folder (mode 1777, as /tmp), which only its owner, the folder's
// owner and root may replace. There is no fallback to writing in place: a
// failure part way would cut the old file short.
class VXFileWriter {
public:
    explicit VXFileWriter(const char* path);
    ~VXFileWriter();
    VXFileWriter(const VXFileWriter&) = delete;
    VXFileWriter& operator=(const VXFileWriter&) = delete;

    // The stream to write to, null when the temporary file could not be made
    // (a missing folder, or a target that is no regular file). A failed write
    // marks the stream, and commit sees the mark.
    FILE* stream() const { return file; }

    // Closes the temporary file and puts it in the target's place; true only
    // when all of that and every write before it succeeded.
    bool commit();

private:
    void open(const std::string& path);

    FILE* file = nullptr;
    std::string target;
    std::string temporary;
};
