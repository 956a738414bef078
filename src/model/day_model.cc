// DayModel: the day's computation with what repeats kept from day to day,
// and with the faults looked for once at the end of the day.
//
// The solar geometry down to Rso depends on the day number alone for a fixed
// site, so it is kept in a table of all 65536 day numbers, filled on first
// use. The saturation vapour pressure depends on one stored temperature
// alone, and Delta on the stored Tmean alone; they are kept in two-way tables
// keyed by the temperature's bits. Gamma depends on the site alone and is
// kept once computed.
//
// A day is first computed on DeferredExtended, with the fault flags lowered
// at its start and tested at its end. A day that ends with a flag raised or
// marked by a domain test is computed again on Extended, which raises the
// first fault's error exactly where the plain computation does; what the
// first pass put into the tables is taken out again, so that a kept value
// always comes from a computation without any fault. Inputs that are not
// finite numbers (the program never reads any) raise no flag on their way
// and go straight to the checked computation.
#include "model/day_model.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "model/evapotranspiration.h"
#include "model/net_radiation.h"
#include "model/solar_geometry.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {
namespace {

bool IsFinite(float f) {
  return (std::bit_cast<uint32_t>(f) & 0x7f800000u) != 0x7f800000u;
}

// The solar geometry of one day number, InverseDistance to Rso, and whether
// it has been computed.
struct Geometry {
  bool filled = false;
  float InverseDistance, Declination, SunsetTerm, SunsetAngle, GeometryTerm, Ra,
      Rso;
};

// One way of a set of a TemperatureTable: a temperature's bits and the value
// kept for it.
struct Slot {
  uint32_t key;
  float value;
};

// What one deferred pass put into the tables, so that it can be taken out
// again: each temperature set as it was before a value went in (at most five
// lookups a day: Tmean, Tx, Tn, Td, and Delta by Tmean), the geometry filled,
// and whether Gamma was.
struct Fills {
  struct SetBefore {
    Slot* set;
    Slot ways[2];
  };
  static constexpr int kCapacity = 5;
  SetBefore sets[kCapacity];
  int count = 0;
  Geometry* geometry = nullptr;
  bool gamma = false;

  void Clear() {
    count = 0;
    geometry = nullptr;
    gamma = false;
  }
};

// Stored values by temperature, in sets of two. The set is the temperature
// in hundredths of a degree (modulo 4096), so values as stations report
// them, to a tenth or a hundredth, share a set only when they lie a multiple
// of 40.96 °C apart; the second way holds such a pair, or the neighbouring
// singles that a mean of two readings can round to.
class TemperatureTable {
 public:
  TemperatureTable() : slots_(2 * kSets) {
    // A set starts with a key that belongs to another set, so that no
    // temperature can match a way that has never been filled.
    const uint32_t zero = std::bit_cast<uint32_t>(0.0f);
    const uint32_t one = std::bit_cast<uint32_t>(1.0f);
    for (uint32_t i = 0; i < 2 * kSets; ++i) {
      slots_[i].key = i / 2 == SetOf(zero) ? one : zero;
    }
  }

  // The kept value of T, or the one that `compute` gives and stores, which
  // is then kept; a fault of `compute` keeps nothing. With `fills` (a
  // deferred pass), the set is noted there before the value goes in, and
  // the value is not kept when there is no room to note it.
  template <class Compute>
  float Lookup(float T, Compute&& compute, Fills* fills) {
    const uint32_t key = std::bit_cast<uint32_t>(T);
    Slot* set = &slots_[2 * SetOf(key)];
    if (set[0].key == key) return set[0].value;
    if (set[1].key == key) return set[1].value;
    const float value = compute();
    if (fills != nullptr) {
      if (fills->count == Fills::kCapacity) return value;
      fills->sets[fills->count++] = {set, {set[0], set[1]}};
    }
    set[1] = set[0];
    set[0] = {key, value};
    return value;
  }

  // Takes out what a deferred pass put in, the last set first.
  static void TakeBack(const Fills& fills) {
    for (int i = fills.count; i-- > 0;) {
      const Fills::SetBefore& before = fills.sets[i];
      before.set[0] = before.ways[0];
      before.set[1] = before.ways[1];
    }
  }

 private:
  static constexpr uint32_t kSets = 4096;

  // Rounds T × 100 to an integer by adding 1.5 × 2^23; for temperatures too
  // large for that any bits will do, they only choose the set.
  static uint32_t SetOf(uint32_t key) {
    const float scaled = std::bit_cast<float>(key) * 100.0f + 0x1.8p23f;
    return std::bit_cast<uint32_t>(scaled) & (kSets - 1);
  }

  std::vector<Slot> slots_;
};

}  // namespace

// The tables, and the sources that ComputeNetRadiation (saturation vapour
// pressures) and ComputeEvapotranspiration (Gamma and Delta) read them
// through, on either arithmetic.
struct DayModel::Caches {
  std::vector<Geometry> geometry = std::vector<Geometry>(65536);
  TemperatureTable means;   // EsTmean by Tmean
  TemperatureTable inputs;  // EsTx, EsTn and Ea by Tx, Tn and Td
  TemperatureTable deltas;  // Delta by Tmean
  bool has_gamma = false;
  float gamma = 0;
  // The deferred pass: its values until they are known to be free of
  // faults, and what it put into the tables.
  DayValues deferred;
  Fills fills;

  // Takes out of the tables what the deferred pass put in, last first.
  void TakeBackFills() {
    TemperatureTable::TakeBack(fills);
    if (fills.geometry != nullptr) fills.geometry->filled = false;
    if (fills.gamma) has_gamma = false;
  }

  template <FaultChecks kChecks>
  struct Source {
    Caches& c;
    static constexpr bool kDeferred = kChecks == FaultChecks::kEndOfPass;

    // Where a deferred pass notes what it fills.
    Fills* Note() { return kDeferred ? &c.fills : nullptr; }
    float OfMean(float T) {
      return c.means.Lookup(
          T, [T] { return Store(SatVapourPressure<kChecks>(T)); }, Note());
    }
    float OfInput(float T) {
      return c.inputs.Lookup(
          T, [T] { return Store(SatVapourPressure<kChecks>(T)); }, Note());
    }
    float GammaOf(const SiteQuantities& site) {
      if (!c.has_gamma) {
        c.gamma = Store(model::GammaOf<kChecks>(site.Pressure));
        c.has_gamma = true;
        if (kDeferred) c.fills.gamma = true;
      }
      return c.gamma;
    }
    float DeltaOf(float Tmean, float EsTmean) {
      return c.deltas.Lookup(
          Tmean, [=] { return Store(model::DeltaOf<kChecks>(Tmean, EsTmean)); },
          Note());
    }

    const Geometry& GeometryOf(const SiteQuantities& site, int16_t day_number) {
      Geometry& g = c.geometry[static_cast<uint16_t>(day_number)];
      if (g.filled) return g;
      DayValues v;
      ComputeSolarGeometry<kChecks>(site, day_number, &v);
      g = {true,          v.InverseDistance, v.Declination, v.SunsetTerm,
           v.SunsetAngle, v.GeometryTerm,    v.Ra,          v.Rso};
      if (kDeferred) c.fills.geometry = &g;
      return g;
    }

    void ComputeDay(const SiteQuantities& site, const DayInputs& in,
                    DayValues* out) {
      const Geometry& g = GeometryOf(site, in.DayNumber);
      out->InverseDistance = g.InverseDistance;
      out->Declination = g.Declination;
      out->SunsetTerm = g.SunsetTerm;
      out->SunsetAngle = g.SunsetAngle;
      out->GeometryTerm = g.GeometryTerm;
      out->Ra = g.Ra;
      out->Rso = g.Rso;
      ComputeNetRadiation<kChecks>(in, *this, out);
      ComputeEvapotranspiration<kChecks>(site, in, *this, out);
    }
  };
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

DayModel::DayModel(const SiteQuantities& site)
    : site_(site),
      caches_(std::make_unique<Caches>()),
      deferred_(IsFinite(site.Elevation) && IsFinite(site.Pressure) &&
                IsFinite(site.LatitudeRad)) {
  ClearDeferredFaults();
}

DayModel::~DayModel() = default;

// The flags are lowered when the model is made and after every day that
// raised one, so a deferred pass starts with them lowered; if other code
// raised one between two days, the next day is only computed twice.
void DayModel::ComputeDay(const DayInputs& in, DayValues* out) {
  Caches& c = *caches_;
  if (deferred_ && IsFinite(in.Rs) && IsFinite(in.Tx) && IsFinite(in.Tn) &&
      IsFinite(in.U) && IsFinite(in.Td)) {
    c.fills.Clear();
    Caches::Source<FaultChecks::kEndOfPass>{c}.ComputeDay(site_, in,
                                                          &c.deferred);
    if (!DeferredFaultsRaised()) {
      *out = c.deferred;
      return;
    }
    c.TakeBackFills();
  }
  const LowerFaultsAtEnd lower;
  Caches::Source<FaultChecks::kEachOperation>{c}.ComputeDay(site_, in, out);
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
