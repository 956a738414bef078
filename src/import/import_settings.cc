// The site argument: three numbers and an optional name, which may hold
// commas (everything after the third comma) but no double quote and no
// control character, so that it can be written as the site line's first
// field.
#include "import/import_settings.h"

#include <cmath>

namespace importing {

bool ParseSite(std::string_view text, Site* site, std::string* complaint) {
  double* numbers[] = {&site->latitude, &site->longitude, &site->elevation};
  const char* names[] = {"latitude", "longitude", "elevation"};
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos && i < 2) {
      *complaint = "--site needs LAT,LON,ELEVATION[,NAME]";
      return false;
    }
    const std::string_view field = text.substr(0, comma);
    const auto number = ParseNumber(field);
    if (!number || std::fabs(*number) >= 1e30) {
      *complaint = "the " + std::string(names[i]) + " of --site, \"" +
                   std::string(field) + "\", is not a number";
      return false;
    }
    *numbers[i] = *number;
    text = comma == std::string_view::npos ? std::string_view()
                                           : text.substr(comma + 1);
  }
  for (const char c : text) {
    if (c == '"' || static_cast<unsigned char>(c) < 32) {
      *complaint = "the site name may hold no double quote or control byte";
      return false;
    }
  }
  site->name = std::string(text);
  return true;
}

}  // namespace importing
