// Tests of the keyboard on pipes: byte keys from a stream, decoded keys and
// the Esc silence from a terminal-like source, and the end of the input.
#include "console/keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "testing/error_of.h"

namespace console {
namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
  void TearDown() override {
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
  }
  void CloseInput() {
    close(fds_[1]);
    fds_[1] = -1;
  }
  int ReadError(Keyboard& keyboard, Key* key = nullptr) {
    return test_support::ErrorOf([&] {
      const Key read = keyboard.ReadKey();
      if (key != nullptr) *key = read;
    });
  }
  int fds_[2] = {-1, -1};
};

TEST_F(KeyboardTest, StreamBytesAreKeysWithTheirCodes) {
  Keyboard keyboard(fds_[0], Keyboard::Source::kStream);
  Send("a\x1b[A\x7f\r");
  CloseInput();
  for (int code : {97, 27, 91, 65, 127, 13}) {
    EXPECT_EQ(keyboard.ReadKey(), Key::Char(static_cast<uint8_t>(code)));
  }
  EXPECT_EQ(ReadError(keyboard), 62);
}

TEST_F(KeyboardTest, TerminalBytesAreDecoded) {
  Keyboard keyboard(fds_[0], Keyboard::Source::kRawTerminal);
  Send("\x1b[1;5Dx\x1b");
  EXPECT_EQ(keyboard.ReadKey(), Key::Named(KeyName::kCtrlLeft));
  EXPECT_EQ(keyboard.ReadKey(), Key::Char('x'));
  // Nothing follows the Esc: after the silence it is Esc alone.
  EXPECT_EQ(keyboard.ReadKey(), Key::Char(27));
  Send(
      "\x1b"
      "b");
  EXPECT_EQ(keyboard.ReadKey(), Key::Char(27));
  EXPECT_EQ(keyboard.ReadKey(), Key::Char('b'));
  CloseInput();
  EXPECT_EQ(ReadError(keyboard), 62);
}

// A standard input left non-blocking by whoever started the run: a key wait
// waits for the bytes instead of failing with a device error.
TEST_F(KeyboardTest, NonBlockingInputIsWaitedFor) {
  for (Keyboard::Source source :
       {Keyboard::Source::kStream, Keyboard::Source::kRawTerminal}) {
    SCOPED_TRACE(static_cast<int>(source));
    TearDown();
    SetUp();
    ASSERT_EQ(fcntl(fds_[0], F_SETFL, fcntl(fds_[0], F_GETFL) | O_NONBLOCK), 0);
    Keyboard keyboard(fds_[0], source);
    std::thread typist([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      Send("a");
      CloseInput();
    });
    Key key;
    const int error = ReadError(keyboard, &key);
    typist.join();
    EXPECT_EQ(error, 0);
    EXPECT_EQ(key, Key::Char('a'));
    EXPECT_EQ(ReadError(keyboard), 62);
  }
}

}  // namespace
}  // namespace console
