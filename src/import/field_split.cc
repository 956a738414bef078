// Splitting a line: one pass from left to right, a field at a time.
#include "import/field_split.h"

#include "import/text_rules.h"

namespace importing {
namespace {

char CharOf(Delimiter delimiter) {
  switch (delimiter) {
    case Delimiter::kComma:
      return ',';
    case Delimiter::kSemicolon:
      return ';';
    case Delimiter::kTab:
      return '\t';
    case Delimiter::kBlanks:
      return ' ';
  }
  return ',';
}

// Blanks other than the delimiter itself, which are part of no field.
bool IsPadding(char c, Delimiter delimiter) {
  return IsBlank(c) && !(delimiter == Delimiter::kTab && c == '\t');
}

bool EndsField(char c, Delimiter delimiter) {
  return delimiter == Delimiter::kBlanks ? IsBlank(c) : c == CharOf(delimiter);
}

// The quoted field that starts at line[*at] (a quote); *at is left after
// the closing quote.
std::string_view TakeQuoted(std::string_view line, std::size_t* at,
                            std::vector<std::string>* unquoted) {
  const std::size_t start = ++*at;
  bool doubled = false;
  while (*at < line.size()) {
    if (line[*at] == '"') {
      if (*at + 1 < line.size() && line[*at + 1] == '"') {
        doubled = true;
        *at += 2;
        continue;
      }
      break;
    }
    ++*at;
  }
  std::string_view text = line.substr(start, *at - start);
  if (*at < line.size()) ++*at;  // the closing quote
  if (!doubled) return text;
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    plain += text[i];
    if (text[i] == '"') ++i;
  }
  unquoted->push_back(std::move(plain));
  return unquoted->back();
}

}  // namespace

std::optional<Delimiter> DelimiterOf(std::string_view name) {
  if (name == "comma" || name == ",") return Delimiter::kComma;
  if (name == "semicolon" || name == ";") return Delimiter::kSemicolon;
  if (name == "tab" || name == "\t") return Delimiter::kTab;
  if (name == "blanks" || name == "blank" || name == "space" || name == " ") {
    return Delimiter::kBlanks;
  }
  return std::nullopt;
}

void SplitFields(std::string_view line, Delimiter delimiter,
                 std::vector<std::string_view>* fields,
                 std::vector<std::string>* unquoted) {
  fields->clear();
  unquoted->clear();
  // A vector that grew would move the strings the views point into; no line
  // holds more quoted fields than a quarter of its bytes.
  if (unquoted->capacity() < line.size() / 4 + 1) {
    unquoted->reserve(line.size() / 4 + 1);
  }
  std::size_t at = 0;
  const bool blanks = delimiter == Delimiter::kBlanks;
  while (true) {
    while (at < line.size() && IsPadding(line[at], delimiter)) ++at;
    if (blanks && at == line.size()) return;
    std::string_view field;
    if (at < line.size() && line[at] == '"') {
      field = TakeQuoted(line, &at, unquoted);
      while (at < line.size() && !EndsField(line[at], delimiter)) ++at;
    } else {
      const std::size_t start = at;
      while (at < line.size() && !EndsField(line[at], delimiter)) ++at;
      std::size_t end = at;
      while (end > start && IsPadding(line[end - 1], delimiter)) --end;
      field = line.substr(start, end - start);
    }
    fields->push_back(field);
    if (at == line.size()) return;
    ++at;  // the delimiter
  }
}

}  // namespace importing
