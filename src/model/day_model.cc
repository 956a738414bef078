// DayModel: the day's computation with what repeats kept from day to day,
// and with the faults looked for once at the end of the day.
//
// The solar geometry down to Rso depends on the day number alone for a fixed
// site, so it is kept in a table of all 65536 day numbers, filled on first
// use from the day number's terms (day_number_table.h) and the site's; each
// entry carries the generation of the site that filled it. What
// follows one stored temperature alone is kept in two-way tables keyed by
// the temperature's bits: EsTmean and Delta by Tmean, the saturation vapour
// pressures of Tx and Tn, and Ea with EmissivityTerm by Td; these hold for
// every site. Gamma depends on the site alone and is computed with the
// model. The tables (DayTables) may outlive a model and serve the next: a
// batch of station files pays for them once, and each new site only moves
// the generation on.
//
// A day is first computed on DeferredExtended, with the fault flags lowered
// at its start and tested at its end. A day that ends with a flag raised or
// marked by a domain test is computed again by the plain computation
// (plain_day.h), which raises the first fault's error where it arises;
// what the first pass put into the tables is taken out again, so that a kept
// value always comes from a computation without any fault. Inputs that are
// not finite numbers (the program never reads any) raise no flag on their
// way and go straight to the checked computation.
#include "model/day_model.h"

#include <bit>
#include <cstdint>

#include "model/day_number_table.h"
#include "model/evapotranspiration.h"
#include "model/net_radiation.h"
#include "model/plain_day.h"
#include "model/solar_geometry.h"
#include "model/zeroed_array.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {
namespace {

bool IsFinite(float f) {
  return (std::bit_cast<uint32_t>(f) & 0x7f800000u) != 0x7f800000u;
}

// The solar geometry of one day number, InverseDistance to Rso, and the
// generation of the site it was computed for (0: none).
struct Geometry {
  uint32_t generation;
  float InverseDistance, Declination, SunsetTerm, SunsetAngle, GeometryTerm, Ra,
      Rso;

  void CopyTo(DayValues* out) const {
    out->InverseDistance = InverseDistance;
    out->Declination = Declination;
    out->SunsetTerm = SunsetTerm;
    out->SunsetAngle = SunsetAngle;
    out->GeometryTerm = GeometryTerm;
    out->Ra = Ra;
    out->Rso = Rso;
  }
};

// The values kept by Tmean, and by Td.
struct MeanTerms {
  float EsTmean;
  float Delta;
};

// Stored values by temperature, in sets of two. A temperature's set is
// chosen by T × 10 rounded (modulo 512) and by how far T × 100 rounded lies
// from ten times that: values as stations report them, to a tenth of a
// degree, fill consecutive sets, and so a few cache lines, rather than every
// tenth set of a table of hundredths; means of two such readings fill a
// second run of sets, readings to a hundredth the other runs. Two values
// share a set only when they lie a multiple of 51.2 °C apart; the second way
// holds such a pair, or the neighbouring singles that a mean of two
// readings can round to.
//
// A deferred pass makes at most kLookupsPerPass lookups in one table; the
// table notes each set as it was before a value went in, so that TakeBack
// can restore the sets of a pass that raised a fault.
template <class Value, int kLookupsPerPass>
class TemperatureTable {
 public:
  TemperatureTable() : slots_(2 * kSets) {
    // A set starts with a key that belongs to another set, so that no
    // temperature can match a way that has never been filled: the key of
    // zero bytes, +0, except in the set of +0 itself.
    const uint32_t zero = std::bit_cast<uint32_t>(0.0f);
    const uint32_t one = std::bit_cast<uint32_t>(1.0f);
    slots_[2 * SetOf(zero)].key = one;
    slots_[2 * SetOf(zero) + 1].key = one;
  }

  // Forgets the notes of the last pass.
  void BeginPass() { fills_ = 0; }

  // The kept value of T, or the one that `compute` gives, which is then kept
  // and its set noted.
  template <class Compute>
  Value Lookup(float T, Compute&& compute) {
    const uint32_t key = std::bit_cast<uint32_t>(T);
    Slot* set = &slots_[2 * SetOf(key)];
    // The way is chosen without a branch: which of the two holds T follows
    // no pattern that a prediction could learn (two singles next to one
    // mean often share a set), while a hit is the rule.
    const Slot& way = set[set[0].key == key ? 0 : 1];
    if (way.key == key) return way.value;
    const Value value = compute();
    notes_[fills_++] = {set, {set[0], set[1]}};
    set[1] = set[0];
    set[0] = {key, value};
    return value;
  }

  // Takes out what the last pass put in, the last set first.
  void TakeBack() {
    while (fills_ > 0) {
      const SetBefore& before = notes_[--fills_];
      before.set[0] = before.ways[0];
      before.set[1] = before.ways[1];
    }
  }

 private:
  static constexpr uint32_t kTenthBits = 9;  // sets in one run: 512
  static constexpr uint32_t kSets = 16u << kTenthBits;

  struct Slot {
    uint32_t key;
    Value value;
  };
  struct SetBefore {
    Slot* set;
    Slot ways[2];
  };

  // Rounds T × 10 and T × 100 to integers by adding 1.5 × 2^23 (the low
  // bits of the sum are the integer's); the run of sets is the hundredths
  // left over, −5 to 5 when both products are exact, and for temperatures
  // too large for that any bits will do, they only choose the set.
  static uint32_t SetOf(uint32_t key) {
    const float T = std::bit_cast<float>(key);
    const uint32_t tenths = std::bit_cast<uint32_t>(T * 10.0f + 0x1.8p23f);
    const uint32_t hundredths = std::bit_cast<uint32_t>(T * 100.0f + 0x1.8p23f);
    const uint32_t run = (hundredths - tenths * 10) & 15;
    return run << kTenthBits | (tenths & ((1u << kTenthBits) - 1));
  }

  ZeroedArray<Slot> slots_;
  SetBefore notes_[kLookupsPerPass];
  int fills_ = 0;
};

}  // namespace

// The tables, and the source that ComputeNetRadiation (the vapour pressures
// and EmissivityTerm) and ComputeEvapotranspiration (Gamma and Delta) read
// them through in a deferred pass.
struct DayTables::Caches {
  static constexpr FaultChecks kDeferred = FaultChecks::kEndOfPass;
  static constexpr size_t kDayNumbers = 65536;

  ZeroedArray<Geometry> geometry{kDayNumbers};
  uint32_t generation = 0;               // of the site now served
  uint64_t site_key = 0;                 // its LatitudeRad and Elevation
  SiteTerms site_terms{};                // of the site now served
  TemperatureTable<MeanTerms, 1> means;  // by Tmean
  TemperatureTable<float, 2> inputs;     // EsTx and EsTn by Tx and Tn
  TemperatureTable<DewPointTerms, 1> dew_points;  // by Td
  Geometry* geometry_filled = nullptr;            // by the last deferred pass
  float gamma = 0;
  // The deferred pass's values, until they are known to be free of faults.
  DayValues deferred;

  void BeginPass() {
    means.BeginPass();
    inputs.BeginPass();
    dew_points.BeginPass();
    geometry_filled = nullptr;
  }

  // Takes out of the tables what the last deferred pass put in.
  void TakeBack() {
    means.TakeBack();
    inputs.TakeBack();
    dew_points.TakeBack();
    if (geometry_filled != nullptr) geometry_filled->generation = 0;
  }

  // The geometry of the day numbers is the next site's from now on. It
  // depends on LatitudeRad and Elevation alone, so a site with the same bits
  // of both (the next year's file of one station) keeps what is there.
  void BeginSite(const SiteQuantities& site) {
    const uint64_t key = uint64_t{std::bit_cast<uint32_t>(site.LatitudeRad)}
                             << 32 |
                         std::bit_cast<uint32_t>(site.Elevation);
    if (generation != 0 && key == site_key) return;
    site_key = key;
    if (++generation == 0) {
      for (size_t i = 0; i < kDayNumbers; ++i) geometry[i].generation = 0;
      generation = 1;
    }
  }

  const Geometry& GeometryOf(const SiteQuantities& site, int16_t day_number) {
    Geometry& g = geometry[static_cast<uint16_t>(day_number)];
    if (g.generation == generation) return g;
    // The day number's terms cannot fault; what follows from them is
    // looked at with the rest of the pass.
    const DayNumberTerms terms = TermsOfDayNumber(day_number);
    DayValues v;
    v.InverseDistance = terms.InverseDistance;
    v.Declination = terms.Declination;
    ComputeSolarGeometryQuickly(site, terms, site_terms, &v);
    g = {generation,    v.InverseDistance, v.Declination, v.SunsetTerm,
         v.SunsetAngle, v.GeometryTerm,    v.Ra,          v.Rso};
    geometry_filled = &g;
    return g;
  }

  // One deferred pass's source. It makes every lookup of the day before the
  // day's arithmetic (Prepare), which then only reads what it found. Delta
  // is kept beside EsTmean, so the lookup of Tmean gives both.
  struct Source {
    Caches& c;
    uint32_t tx_bits = 0;
    float es_tx = 0, es_tn = 0;
    MeanTerms mean{};
    DewPointTerms dew_point{};

    void Prepare(const DayInputs& in) {
      const float Tmean = Store(MeanTemperatureOf<kDeferred>(in.Tx, in.Tn));
      mean = c.means.Lookup(Tmean, [Tmean] {
        const float es = Store(SatVapourPressure<kDeferred>(Tmean));
        return MeanTerms{es, Store(model::DeltaOf<kDeferred>(Tmean, es))};
      });
      tx_bits = std::bit_cast<uint32_t>(in.Tx);
      es_tx = OfTemperature(in.Tx);
      es_tn = OfTemperature(in.Tn);
      const float Td = in.Td;
      dew_point = c.dew_points.Lookup(Td, [Td] {
        const float ea = Store(SatVapourPressure<kDeferred>(Td));
        return DewPointTerms{ea, Store(EmissivityTermOf<kDeferred>(ea))};
      });
    }
    float OfTemperature(float T) {
      return c.inputs.Lookup(
          T, [T] { return Store(SatVapourPressure<kDeferred>(T)); });
    }

    float OfMean(float) const { return mean.EsTmean; }
    float OfInput(float T) const {
      return std::bit_cast<uint32_t>(T) == tx_bits ? es_tx : es_tn;
    }
    DewPointTerms OfDewPoint(float) const { return dew_point; }
    float GammaOf(const SiteQuantities&) const { return c.gamma; }
    float DeltaOf(float, float) const { return mean.Delta; }
  };

  void ComputeDeferredDay(const SiteQuantities& site, const DayInputs& in,
                          DayValues* out) {
    GeometryOf(site, in.DayNumber).CopyTo(out);
    Source source{*this};
    source.Prepare(in);
    ComputeNetRadiation<kDeferred>(in, source, out);
    ComputeEvapotranspiration<kDeferred>(site, in, source, out);
  }
};

namespace {

// Lowers the flags and the mark when the checked computation ends, with or
// without a fault.
struct LowerFaultsAtEnd {
  LowerFaultsAtEnd() = default;
  LowerFaultsAtEnd(const LowerFaultsAtEnd&) = delete;
  LowerFaultsAtEnd& operator=(const LowerFaultsAtEnd&) = delete;
  ~LowerFaultsAtEnd() { ClearDeferredFaults(); }
};

}  // namespace

DayTables::DayTables() : caches_(std::make_unique<Caches>()) {}
DayTables::~DayTables() = default;

DayModel::DayModel(const SiteQuantities& site) : DayModel(site, nullptr) {}

DayModel::DayModel(const SiteQuantities& site, DayTables& tables)
    : DayModel(site, &tables) {}

DayModel::DayModel(const SiteQuantities& site, DayTables* lent)
    : site_(site),
      own_tables_(lent ? nullptr : std::make_unique<DayTables>()),
      caches_((lent ? lent : own_tables_.get())->caches_.get()),
      deferred_(IsFinite(site.Elevation) && IsFinite(site.Pressure) &&
                IsFinite(site.LatitudeRad)) {
  caches_->BeginSite(site);
  // For a finite Pressure, Gamma cannot fault: Pressure ÷ Lambda × 0.00163
  // is smaller in magnitude than Pressure. The site's terms can (the tangent
  // of a vast latitude): then every day takes the checked pass, which raises
  // the error at its place.
  if (deferred_) {
    ClearDeferredFaults();
    caches_->gamma = Store(GammaOf(site.Pressure));
    caches_->site_terms = SiteTermsOf<DayTables::Caches::kDeferred>(site);
    deferred_ = !DeferredFaultsRaised();
  }
  ClearDeferredFaults();
}

DayModel::~DayModel() = default;

// The flags are lowered when the model is made and after every day that
// raised one, so a deferred pass starts with them lowered; if other code
// raised one between two days, the next day is only computed twice.
void DayModel::ComputeDay(const DayInputs& in, DayValues* out) {
  DayTables::Caches& c = *caches_;
  if (deferred_ && IsFinite(in.Rs) && IsFinite(in.Tx) && IsFinite(in.Tn) &&
      IsFinite(in.U) && IsFinite(in.Td)) {
    c.BeginPass();
    c.ComputeDeferredDay(site_, in, &c.deferred);
    if (!DeferredFaultsRaised()) {
      *out = c.deferred;
      return;
    }
    c.TakeBack();
  }
  const LowerFaultsAtEnd lower;
  ComputePlainDay(site_, in, out);
}

void DayModel::ComputeSolarGeometry(int16_t day_number, DayValues* out) {
  DayTables::Caches& c = *caches_;
  if (deferred_) {
    c.BeginPass();
    const Geometry& g = c.GeometryOf(site_, day_number);
    if (!DeferredFaultsRaised()) {
      g.CopyTo(out);
      return;
    }
    c.TakeBack();
  }
  const LowerFaultsAtEnd lower;
  model::ComputeSolarGeometry(site_, day_number, out);
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
