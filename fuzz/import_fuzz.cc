// Fuzzer of the import's line reading on arbitrary lines: the first line is
// tried as the heading of a fixed map (or split as it is), every other line
// is split and converted. Splitting and converting never fail otherwise
// than by a note; a converted day holds finite singles, a date that exists,
// and a line that the station reader reads back as those very singles.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_to_number.h"
#include "fuzz/fuzz_check.h"
#include "import/column_map.h"
#include "import/day_conversion.h"
#include "import/field_split.h"
#include "import/heading.h"
#include "import/station_lines.h"

namespace {

using fuzz::Check;

bool SameSingle(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) ||
         (a == 0 && b == 0);
}

// The day's line read back field by field with the run's conversion.
void CheckDayLine(const importing::StationDay& day, std::string_view input) {
  std::string line;
  importing::AppendDayLine(day, &line);
  Check(line.size() > 2 && line.ends_with("\r\n"), "a day line ends in CR LF",
        input);
  line.resize(line.size() - 2);
  std::vector<std::string_view> fields;
  std::vector<std::string> unquoted;
  importing::SplitFields(line, importing::Delimiter::kComma, &fields,
                         &unquoted);
  Check(fields.size() == 7, "a day line has seven fields", line);
  const float values[] = {day.Rs, day.Tx, day.Tn, day.U, day.Td};
  for (int i = 0; i < 5; ++i) {
    Check(std::isfinite(values[i]), "a day's values are finite", input);
    const float read = files::ToSingle(files::TextToNumber(fields[i + 2]));
    Check(SameSingle(read, values[i]), "a number reads back as written", line);
  }
  Check(files::TextToNumber(fields[1]) == day.date.day_of_year,
        "the DOY is the date's", line);
}

importing::ImportSettings MakeSettings(std::string_view map_text,
                                       importing::MissingTreatment treatment) {
  importing::ImportSettings settings;
  settings.site = {40, -105, 1000, "Fuzz"};
  std::string complaint;
  Check(importing::ParseColumnMap(map_text, &settings.map, &complaint),
        "the fuzzer's map reads", complaint);
  settings.treatment = treatment;
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first byte picks the treatment of missing values.
  const auto treatment =
      static_cast<importing::MissingTreatment>(size > 0 ? data[0] % 3 : 0);
  importing::ImportSettings settings = MakeSettings(
      "date=D:ymd,Rs=R:W/m2,Tx=X:F,Tn=N,U=U:mph@10,Td=T,ea=E:hPa,RHmax=H,"
      "RHmin=L:fraction,RH=M",
      treatment);
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < input.size();) {
    std::size_t end = input.find('\n', at);
    if (end == std::string_view::npos) end = input.size();
    lines.push_back(input.substr(at, end - at));
    at = end + 1;
  }
  if (lines.empty()) return 0;
  auto delimiter =
      importing::MatchHeading(lines[0], std::nullopt, &settings.map);
  if (!delimiter) {
    // No heading: the columns stand in the map's order.
    for (std::size_t i = 0; i < settings.map.columns.size(); ++i) {
      settings.map.columns[i].index = static_cast<int>(i);
    }
    delimiter = importing::Delimiter::kComma;
  }
  const importing::DayConversion conversion(settings);
  std::vector<std::string_view> fields;
  std::vector<std::string> unquoted;
  importing::ConvertedLine converted;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    importing::SplitFields(lines[i], *delimiter, &fields, &unquoted);
    for (std::string_view field : fields) {
      Check(field.data() >= lines[i].data() || !unquoted.empty(),
            "a field is part of its line or kept", lines[i]);
    }
    conversion.Convert(fields, &converted);
    switch (converted.outcome) {
      case importing::LineOutcome::kDay:
        CheckDayLine(converted.day, lines[i]);
        break;
      case importing::LineOutcome::kBlank:
        Check(converted.notes.empty(), "a blank line has no note", lines[i]);
        break;
      default:
        Check(!converted.notes.empty(), "a day not written is told", lines[i]);
    }
  }
  return 0;
}
