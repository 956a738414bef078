// A line is read in three steps: every mapped field (numbers brought to the
// station file's unit, markers found), the values the day needs (the date,
// Tx and Tn, then Rs, U and the first humidity present), and what a missing
// one leads to.
#include "import/day_conversion.h"

#include <cstdio>
#include <memory>

#include "check/messages.h"
#include "errors/run_error.h"
#include "import/humidity.h"
#include "import/number_output.h"
#include "import/text_rules.h"

namespace importing {
namespace {

using Q = Quantity;

// Converts the fields of one line into a StationDay with an outcome and notes. DayConversion keeps
// what all lines share (the settings, site quantities, wind factor and saturation cache), and
// Convert hands each line that is not blank to a LineWork of its own. There ReadFields fills
// values_, and the later steps either store a value in the day, add its quantity to lacks_, or
// report through Error. Run weighs these at the end: an error comes before a lack, and a lack is
// settled by the treatment chosen in the settings.
enum class Reading { kAbsent, kValue, kMissing, kBad };

// The value counts only with kValue, and stays 0 for a date, which goes to date_ instead. The text
// is a view of the caller's field, kept so that notes can quote what the file holds.
struct FieldValue {
  Reading reading = Reading::kAbsent;  // kAbsent: not mapped
  double value = 0;                    // in the station file's unit
  std::string_view text;
};

// The order decides which humidity a lack is named after. It puts RHmax before RHmin and RH, as
// Humidity tries them.
constexpr Q kHumidities[] = {Q::kTd, Q::kEa, Q::kRHmax, Q::kRHmin, Q::kRH};

// Serves a single Run: lacks_, error_ and date_ are not reset, and the settings, fields and line
// are borrowed, so they must outlive it.
class LineWork {
 public:
  LineWork(const ImportSettings& settings, const model::SiteQuantities* site,
           double wind_factor, SaturationCache* saturation,
           const std::vector<std::string_view>& fields, ConvertedLine* line)
      : settings_(settings),
        site_(site),
        wind_factor_(wind_factor),
        saturation_(saturation),
        fields_(fields),
        line_(line) {}

  void Run() {
    if (!ReadFields() || !FindDate()) return Done(LineOutcome::kError);
    StationDay& day = line_->day;
    // Every value is looked at, so that all a day lacks is listed.
    const bool Tx = Single(Q::kTx, &day.Tx);
    const bool Tn = Single(Q::kTn, &day.Tn);
    Single(Q::kRs, &day.Rs);
    Wind();
    // Humidity may need the saturation pressures at the stored Tx and Tn, so it runs only when
    // both are in the day. Without them a missing humidity is still listed.
    if (Tx && Tn) {
      Humidity();
    } else if (!AnyPresent()) {
      LackHumidity();
    }
    // Errors are tested first, so a line with both an unreadable range and a missing value is not
    // filled or skipped but reported as an error.
    if (error_) return Done(LineOutcome::kError);
    if (!lacks_.empty()) return Missing();
    Done(LineOutcome::kDay);
  }

 private:
  // Each mapped field once; false when one is unreadable.
  bool ReadFields() {
    // The loop goes on after a bad field, so that one pass notes every unreadable field of the
    // line.
    for (const MappedColumn& column : settings_.map.columns) {
      FieldValue& v = values_[static_cast<int>(column.quantity)];
      // A line too short for the column gives empty text, which ReadOne then judges like any
      // other. A column mapped by name must have its index set from the heading before this,
      // because the initial -1 would pass the test.
      v.text = column.index < static_cast<int>(fields_.size())
                   ? fields_[column.index]
                   : std::string_view();
      v.reading = ReadOne(column, v.text, &v.value);
      if (v.reading == Reading::kBad) Bad(column, v.text);
    }
    return !error_;
  }

  // A number is looked for first: most fields hold one, and no word marker
  // reads as a number.
  Reading ReadOne(const MappedColumn& column, std::string_view text,
                  double* value) {
    if (column.quantity == Q::kDate) {
      if (const auto date = ParseDate(text, column.unit)) {
        date_ = *date;
        return Reading::kValue;
      }
    } else if (column.unit == Unit::kNone) {
      if (const auto whole = ParseWholeNumber(text)) {
        *value = *whole;
        return settings_.missing.IsMarkerNumber(*value) ? Reading::kMissing
                                                        : Reading::kValue;
      }
    } else if (const auto number = ParseNumber(text)) {
      // The marker is compared with the number as the file writes it; after ToStationUnit a scaled
      // or shifted marker would no longer match.
      if (settings_.missing.IsMarkerNumber(*number)) return Reading::kMissing;
      *value = ToStationUnit(column.unit, *number);
      return Reading::kValue;
    }
    if (settings_.missing.IsMarkerWord(text)) return Reading::kMissing;
    // A marker such as -99.9 in a year column comes this far, because ParseWholeNumber has already
    // turned it down.
    if (column.unit == Unit::kNone && ParseNumber(text)) {
      // A number that is not whole, which may still be a number marker.
      if (settings_.missing.IsMarkerNumber(*ParseNumber(text))) {
        return Reading::kMissing;
      }
    }
    return Reading::kBad;
  }

  void Bad(const MappedColumn& column, std::string_view text) {
    std::string note(QuantityName(column.quantity));
    note += ' ';
    note += check::messages::QuotedText(text);
    // The branches follow those of ReadOne, so the note names the form that was tried.
    if (column.quantity == Q::kDate) {
      note += " is no date of the form ";
      note += UnitName(column.unit);
      note += " that exists";
    } else if (column.unit == Unit::kNone) {
      note += " is not a whole number";
    } else {
      note += " is not a number";
    }
    Error(std::move(note));
  }

  void Error(std::string note) {
    line_->notes.push_back(std::move(note));
    error_ = true;
  }

  const FieldValue& Of(Q q) const { return values_[static_cast<int>(q)]; }

  // The date, from one field or from its parts; false for one that does
  // not exist.
  bool FindDate() {
    const ColumnMap& map = settings_.map;
    static constexpr Q kParts[] = {Q::kDate, Q::kYear, Q::kMonth, Q::kDay,
                                   Q::kDoy};
    for (Q q : kParts) {
      // A missing part is a lack, not an error: true lets Run look at the other values too. The
      // date_ stays at its default then, and Fill leaves such a day out before using it.
      if (map.Has(q) && Of(q).reading == Reading::kMissing) {
        lacks_.push_back(q);
        return true;
      }
    }
    // ReadOne has already put a date from a single column in date_.
    if (map.Has(Q::kDate)) return true;
    const int year = static_cast<int>(Of(Q::kYear).value);
    std::optional<Date> date;
    if (map.Has(Q::kDoy)) {
      const int doy = static_cast<int>(Of(Q::kDoy).value);
      date = DateOfYearDay(year, doy);
      if (!date) {
        Error(std::to_string(year) + " has no day " + std::to_string(doy));
      }
    } else {
      const int month = static_cast<int>(Of(Q::kMonth).value);
      const int day = static_cast<int>(Of(Q::kDay).value);
      date = DateOfParts(year, month, day);
      if (!date) {
        Error("the date " + std::to_string(year) + "-" + std::to_string(month) +
              "-" + std::to_string(day) + " does not exist");
      }
    }
    if (!date) return false;
    date_ = *date;
    return true;
  }

  // The single of a value the day needs; false when it is missing (noted
  // as a lack) or beyond the single range (an error).
  bool Single(Q q, float* single) {
    const FieldValue& v = Of(q);
    if (v.reading == Reading::kMissing) {
      lacks_.push_back(q);
      return false;
    }
    return Store(q, v.value, single);
  }

  // Here q gives only the name and the text for the note; the target may belong to another
  // quantity, as when Fill stores Td for a missing RHmax.
  bool Store(Q q, double value, float* single) {
    const auto nearest = NearestSingle(value);
    if (!nearest) {
      std::string note(QuantityName(q));
      note += ' ';
      note += check::messages::QuotedText(Of(q).text);
      note += " is beyond the range of a station file's numbers";
      Error(std::move(note));
      return false;
    }
    *single = *nearest;
    return true;
  }

  bool Wind() {
    if (Of(Q::kU).reading == Reading::kMissing) {
      lacks_.push_back(Q::kU);
      return false;
    }
    // The factor is applied in double before the one rounding to single, so the range test sees
    // the wind at 2 m.
    return Store(Q::kU, Of(Q::kU).value * wind_factor_, &line_->day.U);
  }

  bool Present(Q q) const { return Of(q).reading == Reading::kValue; }

  // Td from the first humidity present.
  bool Humidity() {
    // Each test asks for a present value, not just a mapped one, so a missing Td falls back on ea
    // and then on the relative humidities. RHmin counts only beside RHmax. Run ignores the result,
    // which reaches it through lacks_ and error_.
    if (Present(Q::kTd)) return Store(Q::kTd, Of(Q::kTd).value, &line_->day.Td);
    double ea;
    if (Present(Q::kEa)) {
      ea = Of(Q::kEa).value;
    } else if (Present(Q::kRHmax) || Present(Q::kRH)) {
      // The pressures are taken at the singles stored in the day, not at the doubles read from the
      // file.
      const auto es_Tn = saturation_->Of(line_->day.Tn);
      const auto es_Tx = saturation_->Of(line_->day.Tx);
      if (!es_Tn || !es_Tx) return NoDewPoint("Tx or Tn");
      if (Present(Q::kRHmax) && Present(Q::kRHmin)) {
        ea = VapourPressureOfRHMaxMin(Of(Q::kRHmax).value, Of(Q::kRHmin).value,
                                      *es_Tn, *es_Tx);
      } else if (Present(Q::kRHmax)) {
        ea = VapourPressureOfRHMax(Of(Q::kRHmax).value, *es_Tn);
      } else {
        ea = VapourPressureOfRHMean(Of(Q::kRH).value, *es_Tn, *es_Tx);
      }
    } else {
      LackHumidity();
      return false;
    }
    const auto Td = DewPointOf(ea);
    if (!Td) {
      char what[64];
      std::snprintf(what, sizeof what, "the humidity (ea %.6g kPa)", ea);
      return NoDewPoint(what);
    }
    line_->day.Td = *Td;
    return true;
  }

  bool AnyPresent() const {
    for (Q q : kHumidities) {
      if (Present(q)) return true;
    }
    return false;
  }

  // The humidity a day lacks is named by the first one mapped.
  void LackHumidity() {
    // One entry stands for all humidities: with RHmax and RHmin both missing only RHmax is listed,
    // so Fill estimates Td once.
    for (Q q : kHumidities) {
      if (settings_.map.Has(q)) {
        lacks_.push_back(q);
        return;
      }
    }
  }

  bool NoDewPoint(const std::string& what) {
    Error(what + " gives no dew point");
    return false;
  }

  void Missing() {
    switch (settings_.treatment) {
      case MissingTreatment::kRefuse:
        for (Q q : lacks_) line_->notes.push_back(Lack(q));
        return Done(LineOutcome::kRefused);
      case MissingTreatment::kSkip:
        return LeaveOut("");
      case MissingTreatment::kFill:
        return Fill();
    }
  }

  std::string Lack(Q q) const {
    std::string note(QuantityName(q));
    note += " is missing (";
    note += check::messages::QuotedText(Of(q).text);
    note += ')';
    return note;
  }

  void LeaveOut(std::string_view reason) {
    for (Q q : lacks_) {
      line_->notes.push_back(Lack(q) + std::string(reason) +
                             "; the day is left out");
    }
    Done(LineOutcome::kLeftOut);
  }

  // Called with Tx and Tn there, and Rs, U and the humidity each either
  // stored or lacking.
  void Fill() {
    // All lacks are checked before anything is estimated, so a day that must be left out gets no
    // estimate. What reaches the second test without being Rs, U or a humidity is a part of the
    // date.
    for (Q q : lacks_) {
      if (q == Q::kTx || q == Q::kTn) {
        return LeaveOut(", which is never estimated");
      }
      if (q != Q::kRs && q != Q::kU && !IsHumidity(q)) return LeaveOut("");
    }
    StationDay& day = line_->day;
    // Run lists Rs before U and the humidity, so if Rs cannot be estimated, no note of another
    // estimate has been written yet.
    for (Q q : lacks_) {
      if (q == Q::kRs) {
        const auto Rs = site_ ? EstimateRs(*site_, date_.day_of_year, day.Tx,
                                           day.Tn, settings_.kRs)
                              : std::nullopt;
        if (!Rs) return LeaveOut(", and no estimate can be made");
        // Store has already added the note of its failure.
        if (!Store(Q::kRs, *Rs, &day.Rs)) return Done(LineOutcome::kError);
        Estimated(q, "from the temperature range", "", day.Rs);
      } else if (q == Q::kU) {
        // The interim wind is taken as it is, without the factor for the anemometer's height.
        day.U = static_cast<float>(kInterimWind);
        Estimated(q, "as the interim value", "", day.U);
      } else {
        if (!Store(q, EstimateTd(day.Tn, settings_.k0), &day.Td)) {
          return Done(LineOutcome::kError);
        }
        // The note opens with the quantity that is missing, perhaps RHmax, so the estimate has to
        // be labelled as Td.
        Estimated(q, "from Tn", "Td ", day.Td);
      }
    }
    Done(LineOutcome::kDay);
  }

  static bool IsHumidity(Q q) {
    for (Q h : kHumidities) {
      if (h == q) return true;
    }
    return false;
  }

  void Estimated(Q q, std::string_view method, std::string_view name,
                 float value) {
    std::string note = Lack(q);
    note += "; estimated ";
    note += method;
    note += ": ";
    note += name;
    AppendNumber(value, &note);
    line_->notes.push_back(std::move(note));
  }

  void Done(LineOutcome outcome) {
    line_->outcome = outcome;
    // The date is handed over with every outcome that passes here, errors included; it is the
    // default Date if none was found.
    line_->day.date = date_;
  }

  const ImportSettings& settings_;
  const model::SiteQuantities* site_;  // null: no run takes the site
  const double wind_factor_;           // from the anemometer's height to 2 m
  SaturationCache* saturation_;
  const std::vector<std::string_view>& fields_;
  ConvertedLine* line_;
  FieldValue values_[kQuantityCount];
  // In the order Run looks: a part of the date, Tx, Tn, Rs, U, the humidity.
  std::vector<Q> lacks_;
  Date date_;
  bool error_ = false;
};

}  // namespace

// The map must hold U, as ParseColumnMap ensures, because Of does not check for an unmapped
// quantity.
DayConversion::DayConversion(const ImportSettings& settings)
    : settings_(settings),
      saturation_(std::make_unique<SaturationCache>()),
      wind_factor_(WindFactorAt(settings.map.Of(Quantity::kU).height)) {
  site_.Latitude = static_cast<float>(settings.site.latitude);
  site_.Elevation = static_cast<float>(settings.site.elevation);
  try {
    model::ComputeSiteQuantities(&site_);
    // Set only once the computation has returned; otherwise Convert passes a null site and Fill
    // makes no estimate of Rs.
    site_computed_ = true;
  } catch (const errors::RunError&) {
    // An elevation above 45 km, which no run takes: Rs is not estimated.
  }
}

// The caller may reuse one ConvertedLine: its notes are cleared, but its day is not, so values
// from an earlier line can remain unless the outcome is kDay.
void DayConversion::Convert(const std::vector<std::string_view>& fields,
                            ConvertedLine* line) const {
  line->notes.clear();
  // A line without any fields counts as blank too.
  bool blank = true;
  for (std::string_view field : fields) blank = blank && Trimmed(field).empty();
  if (blank) {
    line->outcome = LineOutcome::kBlank;
    return;
  }
  LineWork(settings_, site_computed_ ? &site_ : nullptr, wind_factor_,
           saturation_.get(), fields, line)
      .Run();
}

}  // namespace importing
