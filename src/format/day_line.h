// The text lines of a run: the day line, the site line and the two header
// lines. Numbers are placed by the field formatter (numeric_field.h) and by
// NumberText (number_text.h); no value is ever cut.
#ifndef QELN_FORMAT_DAY_LINE_H_
#define QELN_FORMAT_DAY_LINE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace format {

/// The fifteen items of one day line, in line order.
struct DayLineItems {
  std::string_view DateText;
  int16_t DayNumber = 0;
  float Rs = 0, Tx = 0, Tn = 0, U = 0, Td = 0;
  float ETo = 0, ETr = 0, HS = 0;
  float Rn = 0, Ho = 0, LEo = 0, Hr = 0, LEr = 0;
};

/// The room that WriteDayLine needs: no day line is longer.
inline constexpr size_t kDayLineRoom = 192;
/// A day line starts with the date text in its field of this width; every
/// other byte of the line is a digit, a space, a sign, a point, a comma, the
/// letter E or the marker "%", never a CR or an LF.
inline constexpr size_t kDateFieldWidth = 9;

/// Writes the day's line, without line end, at `out`, which has room for
/// kDayLineRoom bytes, and returns its end: 105 characters unless a value
/// overflows its field. Bytes behind the end may be overwritten.
char* WriteDayLine(const DayLineItems& items, char* out);

/// Replaces *line with the day's line, as WriteDayLine writes it.
void BuildDayLine(const DayLineItems& items, std::string* line);

/// " " + BaseName + ", " + NumberText(Latitude) + ", " + ... SiteValue4.
std::string MakeSiteLine(std::string_view base_name, float latitude,
                         float site_value2, float elevation, float site_value4);

/// The 105-character column header shown on the screen (wind labelled U).
extern const std::string_view kScreenHeaderLine;
/// The 104-character column header of the day file (wind labelled U2).
extern const std::string_view kFileHeaderLine;

}  // namespace format

#endif  // QELN_FORMAT_DAY_LINE_H_
