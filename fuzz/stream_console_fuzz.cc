// Fuzzer of the console on a stream (standard input and output not a
// terminal): arbitrary texts, line ends, colours and cursor moves in and out
// of range, entries and key waits, with arbitrary bytes as the input.
//
// The stream gets every text unchanged but for each CR or LF, which becomes
// CR LF like a line end; colours, clearing and cursor moves send nothing (an
// argument out of range raises 5). An entry sends its prompt, then the text
// as it stands when Enter or Ctrl-C ends it, then Enter's line end, and after
// a refused value an empty row, "Redo from start" and the prompt again. One
// byte of input is one key; input that runs out raises 62.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/keys.h"
#include "console/line_editor.h"
#include "console/stream_console.h"
#include "errors/run_error.h"
#include "fuzz/fuzz_check.h"

namespace {

using console::EditOutcome;
using fuzz::Check;
using fuzz::ErrorOf;

constexpr std::string_view kPrompt = "Filename w/o ext. (.csv):    ";

int MemoryFile(const std::string& bytes) {
  const int fd = memfd_create("stream", MFD_CLOEXEC);
  Check(
      fd >= 0 && write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()),
      "a memory file");
  lseek(fd, 0, SEEK_SET);
  return fd;
}

std::string ReadAll(int fd) {
  std::string bytes(size_t(lseek(fd, 0, SEEK_END)), '\0');
  Check(pread(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size()),
        "reading the stream back");
  return bytes;
}

// What the stream must hold, and the input as the keys it gives.
struct Expected {
  std::string stream;
  std::string input;
  size_t next = 0;  // the next input byte

  void Text(std::string_view text) {
    for (const char c : text) {
      if (c == '\r' || c == '\n') {
        stream += "\r\n";
      } else {
        stream += c;
      }
    }
  }
  // One entry: its value, or the error that ends it (62, or -1 for a break).
  int Entry(std::string* value) {
    for (;;) {
      Text(kPrompt);
      console::LineEditor editor;
      EditOutcome::End end = EditOutcome::End::kNone;
      while (end == EditOutcome::End::kNone) {
        if (next == input.size()) return 62;
        end = editor.Apply(console::Key::Char(uint8_t(input[next++]))).end;
      }
      Text(editor.text());
      if (end == EditOutcome::End::kBreak) return -1;
      Text("\r");
      if (const std::optional<std::string> v =
              console::TakeEntryValue(editor.text())) {
        *value = *v;
        return 0;
      }
      Text("\rRedo from start\r");
    }
  }
};

// An entry on the console, with a break told apart as -1.
int ReadEntry(console::StreamConsole& stream, std::string* value) {
  try {
    return ErrorOf([&] { *value = stream.ReadEntry(kPrompt); });
  } catch (const errors::BreakRequest&) {
    return -1;
  }
}

void Operate(FuzzedDataProvider& data, console::StreamConsole& stream,
             Expected& want) {
  switch (data.ConsumeIntegralInRange(0, 5)) {
    case 0: {
      const std::string text = data.ConsumeRandomLengthString(300);
      stream.WriteText(text);
      return want.Text(text);
    }
    case 1:
      stream.WriteLineEnd();
      return want.Text("\r");
    case 2: {
      const int row = data.ConsumeIntegralInRange(0, 26);
      const int column = data.ConsumeIntegralInRange(0, 81);
      const bool fits = row >= 1 && row <= 25 && column >= 1 && column <= 80;
      Check(ErrorOf([&] { stream.MoveCursor(row, column); }) == (fits ? 0 : 5),
            "error 5 for a cursor beyond the screen");
      return stream.ClearScreen();
    }
    case 3: {
      const int fg = data.ConsumeIntegralInRange(-1, 32);
      const int bg = data.ConsumeIntegralInRange(-1, 16);
      const bool fits = fg >= 0 && fg <= 31 && bg >= 0 && bg <= 15;
      Check(ErrorOf([&] { stream.SetTextColour(fg, bg); }) == (fits ? 0 : 5),
            "error 5 for a colour beyond the palette");
      return;
    }
    case 4: {
      std::string got, value;
      const int error = ReadEntry(stream, &got);
      Check(error == want.Entry(&value) && (error != 0 || got == value),
            "the entry as the editor takes the input", got);
      return;
    }
    case 5: {
      char key = 0;
      const int error = ErrorOf([&] { key = stream.ReadKey(); });
      const bool left = want.next < want.input.size();
      Check(error == (left ? 0 : 62), "62 once the input has run out");
      if (left) Check(key == want.input[want.next++], "a key is one byte");
      return;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  Expected want;
  want.input = data.ConsumeRandomLengthString(600);
  const int output = MemoryFile("");
  const int input = MemoryFile(want.input);
  {
    console::StreamConsole stream(output, input,
                                  console::Keyboard::Source::kStream);
    for (int step = 0; step < 100 && data.remaining_bytes() > 0; ++step) {
      Operate(data, stream, want);
    }
    stream.Present();
  }
  Check(ReadAll(output) == want.stream, "the stream as the rules give it");
  close(output);
  close(input);
  return 0;
}
