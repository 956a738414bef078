// The listing's layout: path row, entry cells of 18 characters and the
// free-space row, written through the console so that the writing rule (or
// the stream) places them.
#include "console/listing_layout.h"

#include "errors/error_numbers.h"
#include "errors/run_error.h"

namespace console {
namespace {

// A cell is 8 for the base, 4 for the extension with its dot and 6 for the tag.
constexpr size_t kCellWidth = 18;
constexpr size_t kCellsPerRow = 4;
constexpr size_t kTagWidth = 6;  // "<DIR> " or six spaces

// Pads but never cuts: text longer than the width goes out whole.
void AppendPadded(std::string& out, std::string_view text, size_t width) {
  out.append(text);
  if (text.size() < width) out.append(width - text.size(), ' ');
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// The pattern must use up the whole name, so *.csv fails on a.csv~. A star tries each rest of the
// name down to the empty one: for a.csv it fails at skip 0 and matches at skip 1.
bool Matches(std::string_view name, std::string_view pattern) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    for (size_t skip = 0; skip <= name.size(); ++skip) {
      if (Matches(name.substr(skip), pattern.substr(1))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  if (pattern[0] != '?' && Lower(pattern[0]) != Lower(name[0])) return false;
  return Matches(name.substr(1), pattern.substr(1));
}

}  // namespace

std::string EntryCells(const ListedEntry& entry) {
  const std::string_view name = entry.name;
  const size_t dot = name.rfind('.');
  const bool has_dot = dot != std::string_view::npos && dot > 0;
  const std::string_view base = has_dot ? name.substr(0, dot) : name;
  const std::string_view extension = has_dot ? name.substr(dot) : "";
  std::string cells;
  // The extension counts its dot, so a.data has 5 and takes the long form in spite of its short
  // name.
  if (base.size() <= 8 && extension.size() <= 4) {
    AppendPadded(cells, base, 8);
    AppendPadded(cells, extension, 4);
  } else {
    // Widths run 12, 30, 48, so that name and tag together stay a multiple of 18: a name of 16
    // takes 30 + 6 = 36, two cells.
    size_t width = kCellWidth - kTagWidth;
    while (width < name.size()) width += kCellWidth;
    AppendPadded(cells, name, width);
  }
  cells.append(entry.is_directory ? "<DIR> " : "      ");
  return cells;
}

std::vector<std::string> EntryRows(const std::vector<ListedEntry>& entries) {
  std::vector<std::string> rows(1);
  size_t used = 0;  // cells used in the last row
  for (const ListedEntry& entry : entries) {
    const std::string cells = EntryCells(entry);
    const size_t count = cells.size() / kCellWidth;
    // Without the test for used > 0, an entry wider than four cells would leave an empty row
    // before it.
    if (used > 0 && used + count > kCellsPerRow) {
      rows.emplace_back();
      used = 0;
    }
    rows.back() += cells;
    used += count;
    if (used >= kCellsPerRow) {
      rows.emplace_back();
      used = 0;
    }
  }
  return rows;  // after a full row the last one is empty
}

std::string FreeSpaceRow(uint64_t free_bytes) {
  std::string row = " ";
  row.append(std::to_string(free_bytes)).append(" Bytes free");
  return row;
}

bool IsListed(std::string_view name, std::string_view pattern) {
  return !name.empty() && name[0] != '.' && Matches(name, pattern);
}

void WriteListing(Console& console, Folder& folder, std::string_view pattern) {
  console.WriteText(folder.Path());
  console.WriteLineEnd();
  const std::vector<ListedEntry> entries = folder.MatchingEntries(pattern);
  if (entries.empty()) errors::RaiseError(errors::kFileNotFound);
  std::vector<std::string> rows = EntryRows(entries);
  // The free space is read before the first entry row goes out, so an error raised there leaves
  // only the path row.
  rows.push_back(FreeSpaceRow(folder.FreeBytes()));
  for (const std::string& row : rows) {
    console.WriteText(row);
    console.WriteLineEnd();
  }
}

}  // namespace console
