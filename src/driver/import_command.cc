// Each option's value is read by the import's own rules; the first one
// that cannot be read is the complaint.
#include "driver/import_command.h"

#include <cmath>

namespace driver {
namespace {

// Empty text leaves the value as the caller had it, so an option not given keeps its default.
bool ReadFactor(std::string_view text, std::string_view option, double* value,
                std::string* complaint) {
  if (text.empty()) return true;
  const auto number = importing::ParseNumber(text);
  // The size limit works both ways and includes its ends: 1000 and -1000 pass, while 1000.5 gets
  // the same complaint as text that is no number.
  if (!number || std::fabs(*number) > 1000) {
    *complaint = std::string(option) + " needs a number, not \"" +
                 std::string(text) + "\"";
    return false;
  }
  *value = *number;
  return true;
}

}  // namespace

// On false the request may be partly filled, so the caller must drop it.
bool MakeImportRequest(const CommandLine& command,
                       importing::ImportRequest* request,
                       std::string* complaint) {
  importing::ImportSettings& settings = request->settings;
  // Needs at least one file in the command; front() of an empty list is undefined.
  request->input = command.files.front();
  request->output = command.output;
  // The || stops at the first failure, so its complaint is not overwritten.
  if (!importing::ParseSite(command.site, &settings.site, complaint) ||
      !importing::ParseColumnMap(command.columns, &settings.map, complaint)) {
    return false;
  }
  if (!command.delimiter.empty()) {
    settings.delimiter = importing::DelimiterOf(command.delimiter);
    if (!settings.delimiter) {
      *complaint = "unknown delimiter \"" + command.delimiter +
                   "\" (comma, semicolon, tab or blanks)";
      return false;
    }
  }
  for (const std::string& list : command.missing) {
    if (!settings.missing.Add(list, complaint)) return false;
  }
  // Fill wins when both flags are set; with neither, missing values are refused.
  settings.treatment = command.fill   ? importing::MissingTreatment::kFill
                       : command.skip ? importing::MissingTreatment::kSkip
                                      : importing::MissingTreatment::kRefuse;
  return ReadFactor(command.krs, "--krs", &settings.kRs, complaint) &&
         ReadFactor(command.k0, "--k0", &settings.k0, complaint);
}

}  // namespace driver
