// Tests of the field rules through real files: text fields (quoted or not),
// number fields, the skipped line, the end of data with Ctrl-Z, the length
// limit, buffer boundaries and read failures of the device.
#include "files/station_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "files/text_to_number.h"
#include "testing/error_of.h"
#include "testing/station_reader_over.h"
#include "testing/temp_folder.h"

namespace files {
namespace {

using test_support::ErrorOf;
using test_support::StationReaderOver;
using test_support::TempFolder;

using std::string_literals::operator""s;

class StationReaderTest : public ::testing::Test {
 protected:
  TempFolder folder_;
};

struct TextCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> fields;  // then the data has ended
};

TEST_F(StationReaderTest, ReadsTextFields) {
  const TextCase cases[] = {
      {"commas and CR LF", "a,b\r\nc", {"a", "b", "c"}},
      {"quoted comma", "\"Fort Collins, CO\",40", {"Fort Collins, CO", "40"}},
      {"quoted keeps everything", "\" a,\r\nb \"", {" a,\r\nb "}},
      {"spaces after quote", "\"x\"   ,y", {"x", "y"}},
      {"byte after quote", "\"x\"y,z", {"x", "y", "z"}},
      {"CR after quote", "\"x\"\ry\r\n\"z\"\r\n", {"x", "y", "z"}},
      {"unclosed quote", "  \"abc", {"abc"}},
      {"quote inside", "ab\"c\",d", {"ab\"c\"", "d"}},
      {"trimming", "  \t a b  \t  ,x", {"a b  \t", "x"}},
      {"trailing spaces", "a b  ,c  \r\nd  ", {"a b", "c", "d"}},
      {"space inside a field", "41 3,5", {"41 3", "5"}},
      {"empty fields", "a,,b\r\n\r\nc", {"a", "", "b", "", "c"}},
      {"LF only, in a CR file", "0\ra\nb,c\n", {"0", "ab", "c"}},
      {"CR only", "a\rb\rc\r", {"a", "b", "c"}},
      {"CR after LF", "0\ra\n\rb\r\nc", {"0", "ab", "c"}},
      {"CR after dropped CR", "0\ra\n\r\rb", {"0", "a", "b"}},
      {"NUL dropped", "a\0b,\"c\0d\",\0"s, {"ab", "cd", ""}},
      {"tabs are ordinary", "1\t2\t3,x", {"1\t2\t3", "x"}},
      {"Ctrl-Z ends the data", "a,b\x1a,c", {"a", "b"}},
      {"Ctrl-Z after line end", "a\r\x1a\r\nb", {"a"}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = StationReaderOver(folder_, c.bytes);
    for (const std::string& want : c.fields) {
      ASSERT_FALSE(reader->AtEndOfData());
      EXPECT_EQ(reader->ReadTextField(), want);
    }
    EXPECT_TRUE(reader->AtEndOfData());
    EXPECT_EQ(ErrorOf([&] { reader->ReadTextField(); }), 62);
  }
}

struct NumberCase {
  const char* name;
  std::string bytes;
  std::vector<float> numbers;  // then the data has ended
};

TEST_F(StationReaderTest, ReadsNumberFields) {
  const NumberCase cases[] = {
      {"space separates", "41 3,5", {41, 3, 5}},
      {"quotes have no meaning", "\"41\",2", {0, 2}},
      {"line ends", "1,2\r\n3\r4", {1, 2, 3, 4}},
      {"spaces then comma", "1   ,2", {1, 2}},
      {"spaces then line end", "1  \r\n2", {1, 2}},
      {"spaces then number", "1  2", {1, 2}},
      {"LF kept", "0\r1\n2,3", {0, 12, 3}},
      {"CR after LF dropped", "0\r1\n\r2,3", {0, 12, 3}},
      {"words", "Tx Tn", {0, 0}},
      {"rounded to single", "0.1", {0.1f}},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = StationReaderOver(folder_, c.bytes);
    for (const float want : c.numbers)
      EXPECT_EQ(reader->ReadNumberField(), want);
    EXPECT_TRUE(reader->AtEndOfData());
  }
  EXPECT_EQ(
      ErrorOf([&] { StationReaderOver(folder_, "1E39")->ReadNumberField(); }),
      6);
  EXPECT_EQ(
      ErrorOf([&] { StationReaderOver(folder_, "  ")->ReadNumberField(); }),
      62);
}

TEST_F(StationReaderTest, GivesTheTextOfNumberFields) {
  auto reader = StationReaderOver(folder_, "41 3,\"41\",0\r1\n2,  x  ,,1E39");
  for (const char* want : {"41", "3", "\"41\"", "0", "1\n2", "x", "", "1E39"})
    EXPECT_EQ(reader->ReadNumberFieldText(), want);
  EXPECT_TRUE(reader->AtEndOfData());
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::string next;  // the field after the skipped lines
  int lines = 1;     // lines skipped
};

TEST_F(StationReaderTest, SkipsTheRestOfALine) {
  const LineCase cases[] = {
      {"whole line", "a, \"b\" ,c\r\nX", "X"},
      {"CR alone", "abc\rX", "X"},
      {"LF is ordinary in a CR file", "\ra\nb\rX", "X", 2},
      {"CR after LF", "\ra\n\rb\rX", "X", 2},
      {"empty line", "\r\nX", "X"},
      {"leading spaces belong to the line", "  \r\nX", "X"},
      {"NUL dropped", "a\0\r\nX"s, "X"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = StationReaderOver(folder_, c.bytes);
    for (int line = 0; line < c.lines; ++line) reader->SkipLine();
    EXPECT_EQ(reader->ReadTextField(), c.next);
  }
  auto unended = StationReaderOver(folder_, "no line end\n");
  unended->SkipLine();
  EXPECT_TRUE(unended->AtEndOfData());
  EXPECT_EQ(ErrorOf([&] { unended->SkipLine(); }), 62);
  EXPECT_EQ(ErrorOf([&] { StationReaderOver(folder_, "\x1a")->SkipLine(); }),
            62);
}

TEST_F(StationReaderTest, AtEndOfDataConsumesNothing) {
  auto reader = StationReaderOver(folder_, "x");
  EXPECT_FALSE(reader->AtEndOfData());
  EXPECT_FALSE(reader->AtEndOfData());
  EXPECT_EQ(reader->ReadTextField(), "x");
  EXPECT_TRUE(reader->AtEndOfData());
  EXPECT_TRUE(StationReaderOver(folder_, "")->AtEndOfData());
  EXPECT_TRUE(StationReaderOver(folder_,
                                "\x1a"
                                "abc")
                  ->AtEndOfData());
}

// A field or line may hold 32767 characters; one more raises error 5.
TEST_F(StationReaderTest, LimitsFieldsAndLinesTo32767Characters) {
  const std::string longest(32767, '7');
  const std::string too_long(32768, '7');
  EXPECT_EQ(StationReaderOver(folder_, longest + ",")->ReadTextField(),
            longest);
  EXPECT_EQ(StationReaderOver(folder_, "\"" + longest + "\"")->ReadTextField(),
            longest);
  EXPECT_EQ(StationReaderOver(folder_, longest + "\0"s)->ReadTextField(),
            longest);
  EXPECT_EQ(
      ErrorOf([&] { StationReaderOver(folder_, too_long)->ReadTextField(); }),
      5);
  EXPECT_EQ(ErrorOf([&] {
              StationReaderOver(folder_, "\"" + too_long)->ReadTextField();
            }),
            5);
  EXPECT_EQ(
      ErrorOf([&] { StationReaderOver(folder_, too_long)->ReadNumberField(); }),
      5);
  // A field with its comma inside one read, after a first field that
  // brought the read in, by each way of reading it.
  const auto second_field = [&](const std::string& field, auto read) {
    auto reader = StationReaderOver(folder_, "p," + field + ",");
    reader->ReadTextField();
    return ErrorOf([&] { read(*reader); });
  };
  const auto by_text = [](StationReader& r) { r.ReadTextField(); };
  const auto by_view = [](StationReader& r) { r.ReadTextFieldView(); };
  const auto by_number = [](StationReader& r) { r.ReadTextFieldNumber(); };
  EXPECT_EQ(second_field(longest, by_view), 0);
  EXPECT_EQ(second_field(too_long, by_text), 5);
  EXPECT_EQ(second_field(too_long, by_view), 5);
  EXPECT_EQ(second_field(too_long, by_number), 5);
  // The same fields across the end of a 64 KiB read, behind skipped spaces.
  const std::string spaces(40000, ' ');
  EXPECT_EQ(StationReaderOver(folder_, spaces + longest + ",")->ReadTextField(),
            longest);
  EXPECT_EQ(StationReaderOver(folder_, spaces + "\"" + longest + "\"")
                ->ReadTextField(),
            longest);
  EXPECT_EQ(ErrorOf([&] {
              StationReaderOver(folder_, spaces + too_long)->ReadTextField();
            }),
            5);
  EXPECT_EQ(
      ErrorOf([&] { StationReaderOver(folder_, longest + "\r")->SkipLine(); }),
      0);
  EXPECT_EQ(
      ErrorOf([&] { StationReaderOver(folder_, too_long + "\r")->SkipLine(); }),
      5);
  // In a CR file the skipped line runs on through every LF.
  std::string lf_lines;
  while (lf_lines.size() <= 32768) lf_lines += "1/1/15,1,9.41,-0.23\n";
  EXPECT_EQ(ErrorOf([&] {
              auto reader = StationReaderOver(folder_, "\r" + lf_lines);
              reader->SkipLine();
              reader->SkipLine();
            }),
            5);
  // In a Linux text file each of those lines ends at its LF.
  EXPECT_EQ(ErrorOf([&] { StationReaderOver(folder_, lf_lines)->SkipLine(); }),
            0);
}

// Leading paddings from `first` to `last` (around the 512 bytes of a disk
// block), then those that put the end of the reader's first 64 KiB read at
// every byte of a body of `body_size` bytes behind them, and just before and
// after it.
std::vector<std::size_t> Paddings(std::size_t first, std::size_t last,
                                  std::size_t body_size) {
  constexpr std::size_t kRead = 64 * 1024;
  std::vector<std::size_t> pads;
  for (std::size_t pad = first; pad <= last; ++pad) pads.push_back(pad);
  for (std::size_t pad = kRead - body_size - 8; pad <= kRead + 8; ++pad) {
    pads.push_back(pad);
  }
  return pads;
}

// The same fields must come out wherever the blocks and reads split them: a
// growing run of leading spaces moves every byte across the block boundary
// and across the end of a read.
TEST_F(StationReaderTest, BlockBoundariesChangeNothing) {
  const std::string body =
      "\"Fort, CO\" ,40\r\n a\n\rb, \"q\"\rc\0d,\r\r\n41 3,\"x\"\r\n"
      "u\r\n\rv,e\x1a tail"s;
  const std::vector<std::string> want = {"Fort, CO", "40", "ab",   "q", "cd",
                                         "",         "",   "41 3", "x", "u",
                                         "",         "v",  "e"};
  for (std::size_t pad : Paddings(400, 520, body.size())) {
    SCOPED_TRACE(pad);
    auto reader = StationReaderOver(folder_, std::string(pad, ' ') + body);
    for (const std::string& field : want) {
      ASSERT_FALSE(reader->AtEndOfData());
      ASSERT_EQ(reader->ReadTextField(), field);
    }
    ASSERT_TRUE(reader->AtEndOfData());
  }
}

// A field read as a view is the text of ReadTextField, and one read as a
// number is that text converted; all three leave the reader at the same
// place, whether or not the field is a plain one and wherever the block
// boundary or the end of a read falls.
TEST_F(StationReaderTest, ViewAndNumberReadsMatchTheTextField) {
  const std::string fields[] = {"12.5,",
                                "-0.0,",
                                "-3\r\n\r\n",
                                "7\r",
                                "5.\r\n",
                                "1/2/80,",
                                "1.2.3,",
                                "12e3,",
                                " 4,",
                                "4 ,",
                                "+5,",
                                "&H10,",
                                "\"7\",",
                                "-,",
                                ".,",
                                "0.05\n,",
                                "4\0,"s,
                                "2.5%,",
                                "12345678901234567890,",
                                "9007199254740993,",
                                "1e39,",
                                "3\x1a"};
  std::string body;
  for (const std::string& field : fields) body += field + "x,";
  for (std::size_t pad : Paddings(490, 520, body.size() + 2)) {
    SCOPED_TRACE(pad);
    const std::string bytes = std::string(pad, ' ') + "p," + body;
    auto by_text = StationReaderOver(folder_, bytes);
    auto by_view = StationReaderOver(folder_, bytes);
    auto by_number = StationReaderOver(folder_, bytes);
    while (!by_text->AtEndOfData()) {
      ASSERT_FALSE(by_view->AtEndOfData());
      ASSERT_FALSE(by_number->AtEndOfData());
      const std::string text = by_text->ReadTextField();
      ASSERT_EQ(by_view->ReadTextFieldView(), text);
      float from_text = 0, from_number = 0;
      const int text_error =
          ErrorOf([&] { from_text = ToSingle(TextToNumber(text)); });
      const int number_error =
          ErrorOf([&] { from_number = by_number->ReadTextFieldNumber(); });
      ASSERT_EQ(number_error, text_error) << text;
      ASSERT_EQ(std::bit_cast<uint32_t>(from_number),
                std::bit_cast<uint32_t>(from_text))
          << text;
    }
    ASSERT_TRUE(by_view->AtEndOfData());
    ASSERT_TRUE(by_number->AtEndOfData());
  }
}

TEST_F(StationReaderTest, ReadsManyBlocks) {
  std::string bytes;  // more than 64 KiB several times over
  for (int i = 0; i < 50000; ++i) bytes += std::to_string(i) + ",\r\n";
  auto reader = StationReaderOver(folder_, bytes);
  for (int i = 0; i < 50000; ++i) {
    ASSERT_EQ(reader->ReadTextField(), std::to_string(i));
    ASSERT_EQ(reader->ReadTextField(), "");
  }
  EXPECT_TRUE(reader->AtEndOfData());
}

// A file whose first CR or LF is an LF: every LF outside quotes ends a field
// or line where a CR would, and an LF CR is one line end.
TEST_F(StationReaderTest, ReadsTextFieldsOfALinuxTextFile) {
  const TextCase cases[] = {
      {"LF ends fields", "a,b\nc\n", {"a", "b", "c"}},
      {"LF CR is one line end", "a\n\rb\n\r", {"a", "b"}},
      {"CR LF is one line end", "a\nb\r\nc", {"a", "b", "c"}},
      {"a CR alone still ends a field", "a\nb\rc", {"a", "b", "c"}},
      {"blank line", "a\n\nb", {"a", "", "b"}},
      {"LF CR LF: a line end, then a blank line", "a\n\r\nb", {"a", "", "b"}},
      {"quoted LF is text", "\"x\ny\"\nz", {"x\ny", "z"}},
      {"LF after a closing quote", "\"x\"  \n\rz", {"x", "z"}},
      {"trailing spaces before LF", "a  \nb", {"a", "b"}},
      {"empty field before LF", "a,\nb", {"a", "", "b"}},
      {"spaces before an empty field", "a\n  \nb", {"a", "", "b"}},
      {"NUL dropped", "a\0\nb"s, {"a", "b"}},
      {"Ctrl-Z after the last line", "a\n\x1a\nb", {"a"}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = StationReaderOver(folder_, c.bytes);
    for (const std::string& want : c.fields) {
      ASSERT_FALSE(reader->AtEndOfData());
      EXPECT_EQ(reader->ReadTextField(), want);
    }
    EXPECT_TRUE(reader->AtEndOfData());
    EXPECT_TRUE(reader->HasLinuxLineEnds());
  }
}

TEST_F(StationReaderTest, ReadsNumberFieldsOfALinuxTextFile) {
  const NumberCase cases[] = {
      {"LF ends a number", "1\n2,3", {1, 2, 3}},
      {"LF CR", "1\n\r2", {1, 2}},
      {"spaces then LF", "1  \n2", {1, 2}},
      {"quotes have no meaning", "\"4\"\n5", {0, 5}},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = StationReaderOver(folder_, c.bytes);
    for (const float want : c.numbers)
      EXPECT_EQ(reader->ReadNumberField(), want);
    EXPECT_TRUE(reader->AtEndOfData());
  }
}

TEST_F(StationReaderTest, SkipsALineOfALinuxTextFile) {
  const LineCase cases[] = {
      {"up to the LF", "a,b\nX", "X"},
      {"LF CR", "a\n\rX", "X"},
      {"quotes are ordinary", "\"a\nb\"\nX", "b\"", 1},
      {"empty line", "\nX", "X"},
      {"CR LF", "\na\r\nX", "X", 2},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = StationReaderOver(folder_, c.bytes);
    for (int line = 0; line < c.lines; ++line) reader->SkipLine();
    EXPECT_EQ(reader->ReadTextField(), c.next);
  }
}

// Only the first CR or LF of the file decides, wherever it stands: after a
// first line longer than a block, inside quotes, or after stray LFs in a
// file that began with CR LF.
TEST_F(StationReaderTest, TheFirstLineEndDecidesTheKindOfFile) {
  const std::string long_name(700, 'n');
  // Skipped spaces and a field of 30000 bytes: beyond the first 64 KiB read.
  const std::string longer = std::string(40000, ' ') + std::string(30000, 'n');
  const TextCase cases[] = {
      {"LF after a first line of 700 bytes",
       long_name + ",1\n2\n",
       {long_name, "1", "2"}},
      {"CR LF after a first line of 700 bytes",
       long_name + ",1\r\n2\n3",
       {long_name, "1", "23"}},
      {"LF after the first read",
       longer + ",1\n2\n",
       {std::string(30000, 'n'), "1", "2"}},
      {"CR LF after the first read",
       longer + ",1\r\n2\n3",
       {std::string(30000, 'n'), "1", "23"}},
      {"first LF inside quotes", "\"a\nb\",1\r\n2\n3", {"a\nb", "1", "2", "3"}},
      {"CR LF first, stray LFs after", "a\r\nb\nc\r\n", {"a", "bc"}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto reader = StationReaderOver(folder_, c.bytes);
    for (const std::string& want : c.fields) {
      ASSERT_FALSE(reader->AtEndOfData());
      EXPECT_EQ(reader->ReadTextField(), want);
    }
    EXPECT_TRUE(reader->AtEndOfData());
  }
}

// A Linux text file reads as its copy with CR LF line ends, field for field
// and number for number, wherever the blocks and reads split it.
TEST_F(StationReaderTest, LinuxTextFileReadsAsItsCrLfCopy) {
  const std::string lines[] = {"\"Fort, CO\" ,40,-105.08, 1000 ,2,0,0,0",
                               "CalDate,DOY,Rs,Tx,Tn,U,Td",
                               "6/29/98,180,25,30,15,2,10",
                               "  6/30/98 , 181,26.3,31.2,14.6,1.8,9.4",
                               "\"7/1/98\",182,,31,14,1.8,",
                               "",
                               "7/2/98,183,1 2,\"3\",4\0,5,6 "s};
  std::string lf, crlf;
  for (const std::string& line : lines) {
    lf += line + "\n";
    crlf += line + "\r\n";
  }
  for (std::size_t pad : Paddings(480, 520, crlf.size())) {
    SCOPED_TRACE(pad);
    folder_.Write("lf.csv", std::string(pad, ' ') + lf);
    folder_.Write("crlf.csv", std::string(pad, ' ') + crlf);
    auto linux_file = std::make_unique<StationReader>(
        open(folder_.PathOf("lf.csv").c_str(), O_RDONLY));
    auto crlf_file = std::make_unique<StationReader>(
        open(folder_.PathOf("crlf.csv").c_str(), O_RDONLY));
    ASSERT_EQ(linux_file->ReadTextField(), crlf_file->ReadTextField());
    for (int field = 0; field < 7; ++field) {
      ASSERT_EQ(linux_file->ReadNumberField(), crlf_file->ReadNumberField());
    }
    linux_file->SkipLine();
    crlf_file->SkipLine();
    for (int field = 0; !crlf_file->AtEndOfData(); ++field) {
      ASSERT_FALSE(linux_file->AtEndOfData());
      if (field % 2 == 0) {
        ASSERT_EQ(linux_file->ReadTextFieldView(),
                  crlf_file->ReadTextFieldView());
      } else {
        ASSERT_EQ(linux_file->ReadTextFieldNumber(),
                  crlf_file->ReadTextFieldNumber());
      }
      ASSERT_EQ(linux_file->LineNumber(), crlf_file->LineNumber());
    }
    ASSERT_TRUE(linux_file->AtEndOfData());
    EXPECT_TRUE(linux_file->HasLinuxLineEnds());
    EXPECT_FALSE(crlf_file->HasLinuxLineEnds());
  }
}

struct LineNumberCase {
  const char* name;
  std::string bytes;
  std::vector<int64_t> lines;  // LineNumber() after each text field
};

// The line number after each field, by the file's own line ends; a line end
// inside quotes is a line of the file too.
TEST_F(StationReaderTest, CountsLinesByTheFilesOwnLineEnds) {
  const LineNumberCase cases[] = {
      {"CR LF", "a,b\r\nc\r\n\r\nd", {1, 2, 3, 4, 4}},
      {"CR alone", "a\rb\r\rc", {2, 3, 4, 4}},
      {"stray LF in a CR file", "a\r\nb\nc\r\nd", {2, 3, 3}},
      {"LF", "a,b\nc\n\nd", {1, 2, 3, 4, 4}},
      {"LF CR and CR LF in a Linux file", "a\n\rb\r\nc\rd", {2, 3, 4, 4}},
      {"LF CR LF is two line ends", "a\n\r\nb", {2, 3, 3}},
      {"quoted line ends count", "\"x\ny\nz\",w\nv", {3, 4, 4}},
      {"Ctrl-Z ends the count", "a\r\n\x1a\r\n\r\n", {2}},
  };
  for (const LineNumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t pad : Paddings(509, 512, c.bytes.size())) {
      SCOPED_TRACE(pad);
      auto reader = StationReaderOver(folder_, std::string(pad, ' ') + c.bytes);
      EXPECT_EQ(reader->LineNumber(), 1);
      for (const int64_t want : c.lines) {
        reader->ReadTextField();
        EXPECT_EQ(reader->LineNumber(), want);
      }
      EXPECT_TRUE(reader->AtEndOfData());
    }
  }
}

// A mark keeps the line of its position after its block has left the
// buffer, and after the next one has too: records that begin on every line,
// across many blocks.
TEST_F(StationReaderTest, MarkedLineSurvivesItsBlock) {
  for (const char* line_end : {"\r\n", "\n", "\n\r", "\r"}) {
    SCOPED_TRACE(line_end);
    std::string bytes;
    for (int line = 1; line <= 3000; ++line) {
      // Now and then a record longer than a 64 KiB read.
      const std::size_t spaces = line % 997 == 0 ? 70000 : line % 7;
      bytes += std::to_string(line) + ",x," + std::string(spaces, ' ') +
               "\"q\"" + line_end;
    }
    auto reader = StationReaderOver(folder_, bytes);
    EXPECT_EQ(reader->MarkedLineNumber(), 1);
    for (int line = 1; line <= 3000; ++line) {
      reader->MarkPosition();
      ASSERT_EQ(reader->MarkedLineNumber(), line);
      ASSERT_EQ(reader->ReadTextField(), std::to_string(line));
      reader->ReadTextField();
      ASSERT_EQ(reader->MarkedLineNumber(), line);
      ASSERT_EQ(reader->LineNumber(), line);
      reader->ReadTextField();
      ASSERT_EQ(reader->MarkedLineNumber(), line);
    }
    EXPECT_TRUE(reader->AtEndOfData());
    EXPECT_EQ(reader->LineNumber(), 3001);
  }
}

TEST_F(StationReaderTest, ReadFailureIsDeviceError) {
  StationReader reader(open(folder_.path().c_str(), O_RDONLY | O_DIRECTORY));
  EXPECT_EQ(ErrorOf([&] { reader.ReadTextField(); }), 57);
}

}  // namespace
}  // namespace files
