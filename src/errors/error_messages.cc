// The table of error numbers and messages, searched by number.
#include "errors/error_messages.h"

#include <array>

namespace errors {
namespace {

struct MessageEntry {
  int number;
  std::string_view text;
};

// The size is written out, so it has to change with the entries: a twentieth entry fails to
// compile, and a removed one leaves a last element of number 0 with an empty text, which
// ErrorMessage(0) would then return.
constexpr std::array<MessageEntry, 19> kMessages = {{
    {5, "Illegal function call"},   {6, "Overflow"},
    {11, "Division by zero"},       {13, "Type mismatch"},
    {14, "Out of string space"},    {25, "Device fault"},
    {53, "File not found"},         {55, "File already open"},
    {57, "Device I/O error"},       {61, "Disk full"},
    {62, "Input past end of file"}, {64, "Bad file name"},
    {67, "Too many files"},         {68, "Device unavailable"},
    {70, "Permission denied"},      {71, "Disk not ready"},
    {72, "Disk-media error"},       {75, "Path/File access error"},
    {76, "Path not found"},
}};

constexpr std::string_view kUnprintable = "Unprintable error";

}  // namespace

// Scans from the front, so the entries need no order and the first of two equal numbers would win.
// The views point at string literals and stay valid for the whole run.
std::string_view ErrorMessage(int number) {
  for (const MessageEntry& entry : kMessages) {
    if (entry.number == number) return entry.text;
  }
  return kUnprintable;
}

}  // namespace errors
