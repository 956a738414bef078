// Tests of opening the station file by its typed name: the name checks, the
// file found by letter case alone, the error numbers of real failures
// (missing files and folders, folders named like the file, denied access,
// no file handle left), and a file beyond 4 GiB read across the 2 and 4 GiB
// marks.
#include "files/station_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/station_reader.h"
#include "testing/error_of.h"
#include "testing/temp_folder.h"

namespace files {
namespace {

using test_support::ErrorOf;
using test_support::TempFolder;

using std::string_literals::operator""s;

TEST(CheckBaseNameTest, RefusesBadNames) {
  // The s suffix keeps each literal's full length, so "a\0b" reaches the check as three bytes with
  // its NUL and is refused for a character below 32.
  for (const std::string& name :
       {""s, "a\x1f"s, "\tstn"s, "a\0b"s, "a\"b"s, "a+b"s, "a,b"s, "a:b"s,
        "a;b"s, "a<b"s, "a=b"s, "a>b"s, "a[b"s, "a]b"s, "a|b"s, "st*"s,
        "st?"s}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ErrorOf([&] { CheckBaseName(name); }), 64);
  }
  // A slash, a dot, a space and lower case all pass. The last name holds bytes above 127, which
  // pass because CheckBaseName compares them as unsigned char; as negative values they would count
  // as below 32.
  for (const char* name :
       {"STN", "stn", "data/stn", "/tmp/x/stn", "a long lower-case name",
        "station.2015", "9characters", "caf\xc3\xa9"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ErrorOf([&] { CheckBaseName(name); }), 0);
  }
}

class StationFileTest : public ::testing::Test {
 protected:
  // Runs `action` in a child process and returns its exit status, so that
  // limits and a change of user stay out of the test process.
  static int InChild(const std::function<int()>& action) {
    const pid_t child = fork();
    // _exit ends the child without running the exit handlers or flushing the stdio buffers it
    // copied from the test process. Only the low eight bits of the result reach the parent, so an
    // action must return 0 to 255.
    if (child == 0) _exit(action());
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal gives -1, which no exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TempFolder folder_;
};

struct OpenCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // name, content
  std::vector<std::string> folders;
  std::string typed;
  std::string first_field;  // of the file opened, when no error
  int error;
};

TEST_F(StationFileTest, FindsTheFileOrNamesTheFailure) {
  // Two variants give 53 because FindCaseVariant refuses to choose between them. For "plain/stn"
  // the open fails with ENOTDIR, not ENOENT, so no variant is looked for, and 76 follows because
  // "plain" is not a folder. "DIR.CSV" is found as a variant first and only then refused as a
  // folder.
  const OpenCase cases[] = {
      {"exact name", {{"stn.csv", "exact"}}, {}, "stn", "exact", 0},
      {"long name with dots",
       {{"station.2015.csv", "long"}},
       {},
       "station.2015",
       "long",
       0},
      {"other letter case", {{"STN.CSV", "upper"}}, {}, "stn", "upper", 0},
      {"exact name first",
       {{"stn.csv", "exact"}, {"STN.csv", "upper"}},
       {},
       "stn",
       "exact",
       0},
      {"two case variants",
       {{"Stn.csv", "a"}, {"STN.csv", "b"}},
       {},
       "stn",
       "",
       53},
      {"no such file", {{"stnx.csv", "x"}}, {}, "stn", "", 53},
      {"name in a folder",
       {{"data/Stn.csv", "inner"}},
       {"data"},
       "data/stn",
       "inner",
       0},
      {"no such folder", {}, {}, "nodir/stn", "", 76},
      {"file used as folder", {{"plain", "x"}}, {}, "plain/stn", "", 76},
      {"folder of that name", {}, {"dir.csv"}, "dir", "", 75},
      {"folder in other case", {}, {"DIR.CSV"}, "dir", "", 75},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, since a file left by an earlier case could count as another
    // case variant.
    TempFolder folder;
    // Folders come first because "data/Stn.csv" is written into one of them.
    for (const std::string& name : c.folders) {
      std::filesystem::create_directory(folder.PathOf(name));
    }
    for (const auto& [name, content] : c.files) folder.Write(name, content);
    std::string field;
    EXPECT_EQ(ErrorOf([&] {
                StationReader reader(OpenStationFile(folder.PathOf(c.typed)));
                field = reader.ReadTextField();
              }),
              c.error);
    EXPECT_EQ(field, c.first_field);
  }
}

TEST_F(StationFileTest, OpensNamesRelativeToTheCurrentFolder) {
  std::filesystem::create_directory(folder_.PathOf("data"));
  folder_.Write("STN.csv", "here");
  folder_.Write("data/stn.csv", "below");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_.path());
  std::string here, below;
  // "stn" has no slash, so its variant is looked for in "."; "data/stn" matches exactly.
  const int error = ErrorOf([&] {
    here = StationReader(OpenStationFile("stn")).ReadTextField();
    below = StationReader(OpenStationFile("data/stn")).ReadTextField();
  });
  // The current folder belongs to the whole process, so it is put back before the checks and
  // before folder_ goes away.
  std::filesystem::current_path(before);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(here, "here");
  EXPECT_EQ(below, "below");
}

// Root may read any file, so the open runs as an ordinary user.
TEST_F(StationFileTest, UnreadableFileIsAccessError) {
  folder_.Write("stn.csv", "secret");
  // The other user must be able to search the folder; otherwise the folder, not the file's mode,
  // would cause the denial.
  chmod(folder_.path().c_str(), 0755);
  chmod(folder_.PathOf("stn.csv").c_str(), 0);
  const std::string path = folder_.PathOf("stn");
  EXPECT_EQ(
      InChild([&] {
        // The group is changed first, because after setuid the process may no longer change it.
        // 200 marks a failed setup, apart from the expected 75.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
          return 200;
        }
        return ErrorOf([&] { OpenStationFile(path); });
      }),
      75);
}

TEST_F(StationFileTest, NoFileHandleLeftIsTooManyFiles) {
  folder_.Write("stn.csv", "x");
  const std::string path = folder_.PathOf("stn");
  EXPECT_EQ(InChild([&] {
              const rlimit limit = {16, 16};
              if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return 200;
              // Copies of descriptor 0 use up the numbers below 16, so the open that follows finds
              // none free.
              while (dup(0) >= 0) {
              }
              return ErrorOf([&] { OpenStationFile(path); });
            }),
            67);
}

// A sparse file of 5 GiB, with a record across each of the marks where
// 32-bit file offsets end (signed and unsigned): on a 32-bit machine
// without 64-bit offsets the open itself fails.
TEST_F(StationFileTest, FileBeyondFourGibOpensAndReadsAcrossTheMarks) {
  folder_.Write("big.csv", "head,");
  const std::string path = folder_.PathOf("big.csv");
  const off_t marks[] = {off_t{1} << 31, off_t{1} << 32};
  {
    const int fd = open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    for (const off_t mark : marks) {
      ASSERT_EQ(pwrite(fd, "12.5,-3\r", 8, mark - 3), 8);
    }
    ASSERT_EQ(ftruncate(fd, off_t{5} << 30), 0);
    close(fd);
  }
  EXPECT_EQ(
      StationReader(OpenStationFile(folder_.PathOf("big"))).ReadTextField(),
      "head");
  for (const off_t mark : marks) {
    SCOPED_TRACE(mark);
    const int fd = OpenStationFile(folder_.PathOf("big"));
    ASSERT_EQ(lseek(fd, mark - 3, SEEK_SET), mark - 3);
    StationReader reader(fd);
    EXPECT_EQ(reader.ReadTextFieldNumber(), 12.5f);
    EXPECT_EQ(reader.ReadTextFieldNumber(), -3.0f);
    EXPECT_EQ(reader.LineNumber(), 2);
  }
}

}  // namespace
}  // namespace files
