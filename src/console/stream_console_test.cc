// Tests of the stream form on the bytes it writes.
#include "console/stream_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "errors/run_error.h"
#include "testing/error_of.h"

namespace console {
namespace {

using test_support::ErrorOf;

class StreamConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    output_ = std::tmpfile();
    ASSERT_NE(output_, nullptr);
    ASSERT_EQ(pipe(input_), 0);
    console_ = std::make_unique<StreamConsole>(fileno(output_), input_[0],
                                               Keyboard::Source::kStream);
  }
  void TearDown() override {
    console_.reset();
    close(input_[0]);
    if (input_[1] >= 0) close(input_[1]);
    std::fclose(output_);
  }
  void Type(const std::string& bytes, bool then_end = true) {
    ASSERT_EQ(write(input_[1], bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
    if (then_end) {
      close(input_[1]);
      input_[1] = -1;
    }
  }
  std::string Output() {
    console_->Present();
    std::string bytes;
    std::rewind(output_);
    for (int c; (c = std::fgetc(output_)) != EOF;)
      bytes += static_cast<char>(c);
    return bytes;
  }

  std::FILE* output_ = nullptr;
  int input_[2] = {-1, -1};
  std::unique_ptr<StreamConsole> console_;
};

TEST_F(StreamConsoleTest, LineEndsAreCrLfAndOtherBytesUnchanged) {
  console_->SetTextColour(15, 0);
  console_->ClearScreen();
  console_->MoveCursor(25, 1);
  console_->WriteText("a\nb\rc\x07\x1b[2J\x0c");
  console_->WriteLineEnd();
  const std::string long_line(100, 'x');  // no wrap at 80
  console_->WriteText(long_line);
  EXPECT_EQ(Output(), "a\r\nb\r\nc\x07\x1b[2J\x0c\r\n" + long_line);
}

// A line made in the console's room goes out as WriteText and WriteLineEnd
// would send it; CR and LF in its foreign part become line ends in the
// stream, and the view handed back is the line as it was made.
TEST_F(StreamConsoleTest, LineMadeInPlace) {
  const struct {
    std::string line;
    size_t foreign;
    std::string sent;
  } cases[] = {
      {"  6/29/98, 180,  25.0", 9, "  6/29/98, 180,  25.0\r\n"},
      {"6/2\r\n9/98, 180", 9, "6/2\r\n\r\n9/98, 180\r\n"},
      {"  a\rb, 7", 4, "  a\r\nb, 7\r\n"},
      {"\n 6/29/98, 180", 9, "\r\n 6/29/98, 180\r\n"},
      {"  6/29/9\r, 180", 9, "  6/29/9\r\n, 180\r\n"},
      {"abcdefgh\rijklmnopqrstuvwxyz", 27,
       "abcdefgh\r\nijklmnopqrstuvwxyz\r\n"},
      {"", 0, "\r\n"},
      {std::string(5000, 'w'), 9, std::string(5000, 'w') + "\r\n"},
  };
  std::string sent;
  for (const auto& c : cases) {
    char* room = console_->LineRoom(c.line.size() + 8);
    std::memcpy(room, c.line.data(), c.line.size());
    EXPECT_EQ(console_->WriteLine(c.line.size(), c.foreign), c.line);
    sent += c.sent;
  }
  EXPECT_EQ(Output(), sent);
}

// Lines that fill the buffer again and again: the view of each, the one
// that sends the buffer included, is still the line when it comes back, and
// the stream holds every line once, in order.
TEST_F(StreamConsoleTest, LineStaysReadableWhenTheBufferIsSent) {
  std::string sent;
  for (int day = 0; day < 3000; ++day) {
    const std::string line =
        std::to_string(day) + std::string(100, ',') + std::to_string(day * 7);
    char* room = console_->LineRoom(192);
    std::memcpy(room, line.data(), line.size());
    ASSERT_EQ(console_->WriteLine(line.size(), 9), line) << day;
    sent += line + "\r\n";
  }
  EXPECT_EQ(Output(), sent);
}

TEST_F(StreamConsoleTest, OutOfRangeArgumentsStillRaise5) {
  for (auto call : {+[](Console& c) { c.MoveCursor(26, 1); },
                    +[](Console& c) { c.MoveCursor(1, 81); },
                    +[](Console& c) { c.SetTextColour(32, 0); },
                    +[](Console& c) { c.SetTextColour(0, 16); }}) {
    EXPECT_EQ(ErrorOf([&] { call(*console_); }), 5);
  }
  EXPECT_EQ(Output(), "");
}

TEST_F(StreamConsoleTest, EntryGivesPromptTextAndLineEnd) {
  // 127 from a file is a character; Ctrl+K is Home, then N overtypes.
  const std::string typed = std::string("a,b\rn") + '\x7f' + "ame\x0bN\r";
  Type(typed);
  const std::string value = std::string("N") + '\x7f' + "ame";
  EXPECT_EQ(console_->ReadEntry("Name: "), value);
  EXPECT_EQ(Output(),
            "Name: a,b\r\n\r\nRedo from start\r\nName: " + value + "\r\n");
}

TEST_F(StreamConsoleTest, InputEndingInsideTheEntryIs62) {
  Type("abc");
  EXPECT_EQ(ErrorOf([&] { console_->ReadEntry("Name: "); }), 62);
  EXPECT_EQ(Output(), "Name: ");
}

TEST_F(StreamConsoleTest, CtrlCBreaksAfterTheTextSoFar) {
  Type("ab\x03");
  EXPECT_THROW(console_->ReadEntry("Name: "), errors::BreakRequest);
  console_->WriteText("*Break*");
  EXPECT_EQ(Output(), "Name: ab*Break*");
}

TEST_F(StreamConsoleTest, ReadKeyTakesOneByte) {
  Type("\x1b[A");
  EXPECT_EQ(console_->ReadKey(), 27);
  EXPECT_EQ(console_->ReadKey(), '[');
  EXPECT_FALSE(console_->IsInteractive());
}

// A standard output left non-blocking, read slowly: the stream waits for
// room instead of failing with a device error and ending the run early.
TEST(StreamConsoleOutputTest, NonBlockingOutputWaitsForRoom) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(fcntl(out[1], F_SETFL, fcntl(out[1], F_GETFL) | O_NONBLOCK), 0);
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    char block[4096];
    for (ssize_t n; (n = read(out[0], block, sizeof block)) > 0;)
      received.append(block, static_cast<size_t>(n));
  });
  const std::string line(105, 'x');
  int error = 0;
  {
    StreamConsole console(out[1], -1, Keyboard::Source::kStream);
    error = ErrorOf([&] {
      for (int day = 0; day < 3000; ++day) {
        console.WriteText(line);
        console.WriteLineEnd();
      }
      console.Present();
    });
  }
  close(out[1]);
  reader.join();
  close(out[0]);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(received.size(), 3000u * 107);
}

// The bytes the output holds, without the buffered ones being sent.
std::string Sent(std::FILE* output) {
  std::string bytes;
  std::rewind(output);
  for (int c; (c = std::fgetc(output)) != EOF;) bytes += static_cast<char>(c);
  return bytes;
}

// What the signal path sends: the buffered whole lines, never the line under
// way; and a buffer that fills up sends whole lines only, keeping the start
// of a line for later, so that the output stops at a line end.
TEST_F(StreamConsoleTest, SignalPathAndAFullBufferSendWholeLines) {
  const std::string line(105, 'x');
  struct Case {
    const char* name;
    int lines;
    const char* tail;
    size_t sent;
  } cases[] = {
      {"lines, then part of one", 3, "part", 3 * 107},
      {"no line end yet", 0, "part", 0},
      {"past a full buffer", 700, "part", 700 * 107},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console_.reset();
    std::fclose(output_);
    output_ = std::tmpfile();
    console_ = std::make_unique<StreamConsole>(fileno(output_), input_[0],
                                               Keyboard::Source::kStream);
    for (int i = 0; i < c.lines; ++i) {
      console_->WriteText(line);
      console_->WriteLineEnd();
    }
    console_->WriteText(c.tail);
    const std::string before = Sent(output_);
    EXPECT_EQ(before.size() % 107, 0u);  // a full buffer sent whole lines
    StreamConsole::FlushForSignal();
    EXPECT_EQ(Sent(output_).size(), c.sent);
  }
}

}  // namespace
}  // namespace console
