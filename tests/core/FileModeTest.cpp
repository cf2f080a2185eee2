#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>
#include <string>

#include "VXFileWriter.h"

// A save used to pass the old "other" bits on as they stood, so a mode that
// denied the file's group (0604) let the members of that group in once the
// file had another group, the temporary file too; and the set-ID bits went to
// whatever owner and group the file ended with.

namespace {

using Kept = VXFileWriter::Kept;

mode_t ownerBits(mode_t mode)
{
    return (mode >> 6) & 7;
}

mode_t groupBits(mode_t mode)
{
    return (mode >> 3) & 7;
}

mode_t otherBits(mode_t mode)
{
    return mode & 7;
}

// Whether `bits` hold one that `allowed` lacks.
bool exceeds(mode_t bits, mode_t allowed)
{
    return (bits & ~allowed) != 0;
}

// What the new mode gives that the old file denied, empty for nothing. The
// saver and an old owner who lost the file are left out. Unless the file
// kept its group and its list, the new group bits reach users who may have
// been in the old group or among the others (the new group's members, and
// users that a folder's default list named), and so do the new other bits
// where the group changed: they get at most what the old file gave both. An
// access list may deny anyone but the owner what the mode shows, so where it
// did not go with the file, the old file counts as having given them nothing.
std::string denied(mode_t old, bool listed, Kept kept, mode_t now)
{
    const bool exact = kept.group && kept.list;
    const mode_t group = listed && !exact ? 0 : groupBits(old);
    const mode_t others = listed && !exact ? 0 : otherBits(old);
    if (kept.owner && exceeds(ownerBits(now), ownerBits(old)))
        return "the owner";
    if (exceeds(groupBits(now), exact ? group : group & others))
        return "the file's group";
    if (exceeds(otherBits(now), kept.group ? others : group & others))
        return "others";
    if ((now & S_ISUID) && !(kept.owner && (old & S_ISUID)))
        return "set-user-ID";
    if ((now & S_ISGID) && !(kept.group && (old & S_ISGID)))
        return "set-group-ID";
    return std::string();
}

std::string describe(mode_t old, bool listed, Kept kept)
{
    std::ostringstream text;
    text << "old " << std::oct << old << (listed ? " with a list" : "")
         << ", kept:" << (kept.owner ? " owner" : "") << (kept.group ? " group" : "")
         << (kept.list ? " list" : "");
    return text.str();
}

// Nothing kept is the mode the temporary file is made with.
const Kept Keeps[] = {
    { false, false, false },
    { true, false, false },
    { false, true, false },
    { true, true, false },
    { false, true, true },
    { true, true, true },
};

TEST(SavedModes, GiveNoOneWhatTheOldFileDeniedThem)
{
    for (const mode_t setIds : { 0, S_ISUID, S_ISGID, S_ISUID | S_ISGID }) {
        for (mode_t permissions = 0; permissions <= 0777; ++permissions) {
            const mode_t old = setIds | permissions;
            for (const bool listed : { false, true }) {
                for (const Kept& kept : Keeps) {
                    const mode_t now = VXFileWriter::newMode(old, listed, kept);
                    ASSERT_EQ(denied(old, listed, kept, now), "")
                        << describe(old, listed, kept) << ", new " << std::oct << now;
                }
            }
        }
    }
}

// With its owner, group and list kept, a file keeps exactly its access; and
// where the group has at least what others have, a file of another group
// gives the group what others had, as saves always did.
TEST(SavedModes, KeepTheAccessWhereTheyCan)
{
    for (const mode_t setIds : { 0, S_ISUID, S_ISGID, S_ISUID | S_ISGID }) {
        for (mode_t permissions = 0; permissions <= 0777; ++permissions) {
            const mode_t old = setIds | permissions;
            for (const bool listed : { false, true })
                ASSERT_EQ(VXFileWriter::newMode(old, listed, { true, true, true }), old)
                    << describe(old, listed, { true, true, true });
            if (exceeds(otherBits(old), groupBits(old)))
                continue;
            const mode_t usual = (permissions & 0707) | otherBits(old) << 3;
            ASSERT_EQ(VXFileWriter::newMode(old, false, { true, false, false }),
                usual | (setIds & S_ISUID))
                << describe(old, false, { true, false, false });
        }
    }
}

} // namespace
