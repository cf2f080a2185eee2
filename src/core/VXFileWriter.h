#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

// Writes a file so that a failure never costs the old one: the text goes into
// a new temporary file beside the target, and only when every write, the
// flush, the sync to the disk and the close succeeded does it replace the
// target by a rename. So even after a crash of the system the target holds
// the old text or the whole new one. A target that is a symbolic link has the
// file it points to replaced. Any failure leaves an existing target byte for
// byte as it was and removes the temporary file.
//
// Replacing is not writing in place, and the user sees the difference: a
// target that this user may not write is refused before anything is made
// (root may write anything). A hard-linked target becomes a file of its own,
// its other names keeping the old text. A target inside a folder that this
// user may not write cannot be saved at all, writable or not, since the
// temporary file cannot be made there; nor can another user's file in a
// sticky folder (mode 1777, as /tmp), which only its owner, the folder's
// owner and root may replace. There is no fallback to writing in place: a
// failure part way would cut the old file short.
//
// The new file gives no other user access that the old one denied them, at any
// moment, but for the old owner of a file that becomes this user's: they may
// gain what the old mode denied its owner, which they could always have taken
// by changing it. It keeps the old owner and group as far as the system allows:
// root keeps both, another user the group when a member of it; where the owner
// cannot be kept (another user's file in a folder this user may write), the
// file becomes this user's. Where the group is kept, the new file gets the old
// permissions and access list before any text is written; with the owner kept
// too, that is exactly the old access. Where the group is not kept, the group
// and others both get only what the old file gave both, so a mode that denied
// the group stays denied, and a file whose list named more than its mode passes
// on its owner's permissions alone. A set-ID bit stays only with the owner or
// group it was set for, and the kernel clears it on a write by a user other
// than root (the set-group-ID bit only on a group-executable file). The
// temporary file is made with the narrowest of these, so where the system
// refuses the permission or list calls (some file systems and sandboxes do) the
// save still succeeds and the file ends narrower than the old one at worst,
// never wider.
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

    // What a save kept of the old file. The access list counts as kept where
    // neither file has one naming more than its mode.
    struct Kept {
        bool owner = false;
        bool group = false;
        bool list = false;
    };

    // The new file's mode, from the old file's and whether the old access
    // list names more than it (`listed`). With nothing kept, its permission
    // bits are those the temporary file is made with.
    static mode_t newMode(mode_t old, bool listed, Kept kept);

private:
    void open(const std::string& path);

    FILE* file = nullptr;
    std::string target;
    std::string temporary;
};
