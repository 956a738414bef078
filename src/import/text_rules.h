// The small text rules every part of the import shares: blanks are spaces
// and tabs, and names, units and markers are compared ignoring the letter
// case of ASCII letters.
#ifndef QELN_IMPORT_TEXT_RULES_H_
#define QELN_IMPORT_TEXT_RULES_H_

#include <string_view>

namespace importing {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

/// The text without the blanks at its ends.
inline std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

inline char LowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Whether two texts are equal, ignoring the case of letters.
inline bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerCase(a[i]) != LowerCase(b[i])) return false;
  }
  return true;
}

}  // namespace importing

#endif  // QELN_IMPORT_TEXT_RULES_H_
