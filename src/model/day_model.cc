// DayModel: the day's computation with what repeats kept from day to day.
//
// The solar geometry down to Rso depends on the day number alone for a fixed
// site, so it is kept in a table of all 65536 day numbers, filled on first
// use. The saturation vapour pressure depends on one stored temperature
// alone, and Delta on the stored Tmean alone; they are kept in two-way tables
// keyed by the temperature's bits. Gamma depends on the site alone and is
// kept once computed. A fault is never kept: the failing computation raises
// its error again each time.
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

// The solar geometry of one day number, InverseDistance to Rso, and whether
// it has been computed.
struct Geometry {
  bool filled = false;
  float InverseDistance, Declination, SunsetTerm, SunsetAngle, GeometryTerm, Ra,
      Rso;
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
  // is then kept; a fault of `compute` keeps nothing.
  template <class Compute>
  float Lookup(float T, Compute&& compute) {
    const uint32_t key = std::bit_cast<uint32_t>(T);
    Slot* set = &slots_[2 * SetOf(key)];
    if (set[0].key == key) return set[0].value;
    if (set[1].key == key) return set[1].value;
    const float value = compute();
    set[1] = set[0];
    set[0] = {key, value};
    return value;
  }

 private:
  static constexpr uint32_t kSets = 4096;
  struct Slot {
    uint32_t key;
    float value;
  };

  // Rounds T × 100 to an integer by adding 1.5 × 2^23; for temperatures too
  // large for that any bits will do, they only choose the set.
  static uint32_t SetOf(uint32_t key) {
    const float scaled = std::bit_cast<float>(key) * 100.0f + 0x1.8p23f;
    return std::bit_cast<uint32_t>(scaled) & (kSets - 1);
  }

  std::vector<Slot> slots_;
};

}  // namespace

// Serves ComputeNetRadiation as its source of saturation vapour pressures
// and ComputeEvapotranspiration as its source of Gamma and Delta.
struct DayModel::Caches {
  std::vector<Geometry> geometry = std::vector<Geometry>(65536);
  TemperatureTable means;   // EsTmean by Tmean
  TemperatureTable inputs;  // EsTx, EsTn and Ea by Tx, Tn and Td
  TemperatureTable deltas;  // Delta by Tmean
  bool has_gamma = false;
  float gamma = 0;

  float OfMean(float T) {
    return means.Lookup(T, [T] { return Store(SatVapourPressure(T)); });
  }
  float OfInput(float T) {
    return inputs.Lookup(T, [T] { return Store(SatVapourPressure(T)); });
  }
  float GammaOf(const SiteQuantities& site) {
    if (!has_gamma) gamma = Store(model::GammaOf(site.Pressure));
    has_gamma = true;
    return gamma;
  }
  float DeltaOf(float Tmean, float EsTmean) {
    return deltas.Lookup(Tmean,
                         [=] { return Store(model::DeltaOf(Tmean, EsTmean)); });
  }

  const Geometry& GeometryOf(const SiteQuantities& site, int16_t day_number) {
    Geometry& g = geometry[static_cast<uint16_t>(day_number)];
    if (g.filled) return g;
    DayValues v;
    ComputeSolarGeometry(site, day_number, &v);
    g = {true,          v.InverseDistance, v.Declination, v.SunsetTerm,
         v.SunsetAngle, v.GeometryTerm,    v.Ra,          v.Rso};
    return g;
  }
};

DayModel::DayModel(const SiteQuantities& site)
    : site_(site), caches_(std::make_unique<Caches>()) {}

DayModel::~DayModel() = default;

void DayModel::ComputeDay(const DayInputs& in, DayValues* out) {
  const Geometry& g = caches_->GeometryOf(site_, in.DayNumber);
  out->InverseDistance = g.InverseDistance;
  out->Declination = g.Declination;
  out->SunsetTerm = g.SunsetTerm;
  out->SunsetAngle = g.SunsetAngle;
  out->GeometryTerm = g.GeometryTerm;
  out->Ra = g.Ra;
  out->Rso = g.Rso;
  ComputeNetRadiation(in, *caches_, out);
  ComputeEvapotranspiration(site_, in, *caches_, out);
}

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
