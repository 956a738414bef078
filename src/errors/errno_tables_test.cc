// The errno tables, one case list per situation: the reasons each names, a
// reason it does not name, and the rows that depend on a missing path.
#include "errors/errno_tables.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <initializer_list>

namespace errors {
namespace {

// The wanted numbers are plain literals, not the named constants the tables use, so a change to a
// constant's value fails here too.
struct Case {
  int reason;
  bool missing;  // what the caller says of the path, if asked
  int want;
};

// Runs each case through the lookup. The checks are EXPECTs, so one wrong row does not hide the
// later ones, and the trace names the case because failures all point at the same lines here.
void ExpectTable(const ErrnoTable& table, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "errno " << c.reason << " missing " << c.missing);
    const int got = ErrorNumberOf(table, c.reason, [&] { return c.missing; });
    EXPECT_EQ(got, c.want);
    // A path that is there gives what the reason alone gives.
    if (!c.missing) {
      // The short overload answers "not missing" itself, so only such cases can be compared: for
      // ENOENT on the station file it gives 53, where a missing folder gives 76.
      EXPECT_EQ(ErrorNumberOf(table, c.reason), c.want);
    }
  }
}

TEST(ErrnoTablesTest, FolderListing) {
  // No row here depends on a path, so ENOENT gives 76 whatever the flag says. EIO and ENAMETOOLONG
  // have no row and fall to the last number.
  ExpectTable(kFolderListingErrors, {{EACCES, false, 75},
                                     {EPERM, false, 75},
                                     {ENOENT, true, 76},
                                     {ENOTDIR, false, 76},
                                     {EIO, false, 57},
                                     {ENAMETOOLONG, false, 57}});
}

TEST(ErrnoTablesTest, StationFileOpen) {
  // ENOENT is the one row that asks about the path, hence its two cases. ELOOP has no row and ends
  // at 53 through the table's last number.
  ExpectTable(kStationOpenErrors, {{ENOENT, false, 53},
                                   {ENOENT, true, 76},
                                   {ENOTDIR, true, 76},
                                   {EACCES, false, 75},
                                   {EPERM, false, 75},
                                   {EISDIR, false, 75},
                                   {EMFILE, false, 67},
                                   {ENFILE, false, 67},
                                   {EIO, false, 57},
                                   {ELOOP, false, 53}});
}

TEST(ErrnoTablesTest, StationFileRead) {
  // This table has no rows: every reason, with either flag, must come out as 57.
  ExpectTable(kStationReadErrors,
              {{EIO, false, 57}, {EISDIR, false, 57}, {EBADF, true, 57}});
}

TEST(ErrnoTablesTest, DayFileOpen) {
  // EROFS is the row that asks about the path: 75 for an existing file, 70 for a missing one.
  // EACCES, EISDIR and ETXTBSY reach 75 as unnamed reasons.
  ExpectTable(kDayFileOpenErrors, {{ENOENT, true, 76},
                                   {ENOTDIR, false, 76},
                                   {EMFILE, false, 67},
                                   {ENFILE, false, 67},
                                   {ENOSPC, false, 67},
                                   {EDQUOT, false, 67},
                                   {EROFS, false, 75},
                                   {EROFS, true, 70},
                                   {ENXIO, false, 71},
                                   {ENODEV, false, 71},
#ifdef ENOMEDIUM
                                   {ENOMEDIUM, false, 71},
#endif
                                   {EACCES, false, 75},
                                   {EISDIR, false, 75},
                                   {ETXTBSY, true, 75}});
}

TEST(ErrnoTablesTest, DayFileWrite) {
  // The same reason can differ from the open: ENOSPC is 61 here but 67 there, and EROFS is 70
  // without asking about the path. EPERM has a row, EACCES does not.
  ExpectTable(kDayFileWriteErrors, {{ENOSPC, false, 61},
                                    {EDQUOT, false, 61},
                                    {EFBIG, false, 61},
                                    {EROFS, true, 70},
                                    {EPERM, false, 70},
                                    {EAGAIN, false, 70},
                                    {ENXIO, false, 71},
                                    {ENODEV, false, 71},
#ifdef ENOMEDIUM
                                    {ENOMEDIUM, false, 71},
#endif
#ifdef EMEDIUMTYPE
                                    {EMEDIUMTYPE, false, 72},
#endif
                                    {EIO, false, 57},
                                    {EACCES, false, 75},
                                    {EBADF, true, 75}});
}

TEST(ErrnoTablesTest, StandardOutput) {
  // EIO, EPIPE and EBADF have no row and share the last number, 57.
  ExpectTable(kStandardOutputErrors, {{ENOSPC, false, 61},
                                      {EDQUOT, false, 61},
                                      {EFBIG, false, 61},
                                      {EIO, false, 57},
                                      {EPIPE, false, 57},
                                      {EBADF, true, 57}});
}

}  // namespace
}  // namespace errors
