// The dew point of a day, from whichever humidity its network gives.
//
// The forms are taken in ASCE-EWRI's order, the first one present on the
// day: Td; ea; RHmax with RHmin (FAO-56 eq. 17); RHmax alone (eq. 18); the
// daily mean RH (eq. 19). The saturation vapour pressures are those a run
// stores for the day's Tx and Tn. From an ea, the dew point written is the
// single whose Ea, as a run computes and stores it, is nearest that ea.
#ifndef QELN_IMPORT_HUMIDITY_H_
#define QELN_IMPORT_HUMIDITY_H_

#include <cstddef>
#include <cstdint>
#include <optional>

namespace importing {

/// The saturation vapour pressure of a stored temperature as a run stores
/// it (kPa); nothing where a run stops with an error there.
std::optional<float> StoredSaturation(float T);

/// StoredSaturation of the temperatures of many days, kept by the bits of
/// each temperature (a network's readings come in steps and repeat); the
/// same values, as each is computed once by StoredSaturation.
class SaturationCache {
 public:
  std::optional<float> Of(float T);

 private:
  struct Entry {
    uint32_t bits = 0;
    bool filled = false;
    std::optional<float> es;
  };
  static constexpr std::size_t kEntries = 4096;
  Entry entries_[kEntries];
};

/// The single Td whose stored Ea is nearest `ea` (kPa, above 0); of two
/// equally near, the one nearer the exact inverse of the curve. Nothing for
/// an ea that no dew point reaches.
std::optional<float> DewPointOf(double ea);

/// ea from relative humidities in percent and the day's saturation vapour
/// pressures at Tn and Tx.
double VapourPressureOfRHMaxMin(double RHmax, double RHmin, double es_Tn,
                                double es_Tx);
double VapourPressureOfRHMax(double RHmax, double es_Tn);
double VapourPressureOfRHMean(double RH, double es_Tn, double es_Tx);

}  // namespace importing

#endif  // QELN_IMPORT_HUMIDITY_H_
