// The measured values of one day and every quantity computed from them.
#ifndef QELN_MODEL_DAY_VALUES_H_
#define QELN_MODEL_DAY_VALUES_H_

#include <cstdint>

namespace model {

/// One day's inputs, as read from the station file.
struct DayInputs {
  int16_t DayNumber = 0;  // day of the year, rounded
  float Rs = 0;           // solar radiation, MJ m⁻² d⁻¹
  float Tx = 0;           // maximum air temperature, °C
  float Tn = 0;           // minimum air temperature, °C
  float U = 0;            // wind speed at 2 m, m s⁻¹
  float Td = 0;           // dew point, °C
};

/// Every named quantity of one day, each stored in single precision, in the
/// order in which the day's computation sets them.
struct DayValues {
  // Solar geometry and net radiation.
  float InverseDistance = 0;
  float Declination = 0;
  float SunsetTerm = 0;
  float SunsetAngle = 0;
  float GeometryTerm = 0;
  float Ra = 0;
  float Rso = 0;
  float Fcd = 0;
  float Tmean = 0;
  float EsTmean = 0;
  float EsTx = 0;
  float EsTn = 0;
  float Es = 0;
  float Ea = 0;
  float EmissivityTerm = 0;
  float Rns = 0;
  float Rnl = 0;
  float Rn = 0;
  // Reference evapotranspiration, heat fluxes and Hargreaves–Samani.
  float Gamma = 0;
  float WindFactorO = 0;
  float WindFactorR = 0;
  float Delta = 0;
  float SoilHeat = 0;
  float RadTermO = 0;
  float AeroTermO = 0;
  float ETo = 0;
  float LEo = 0;
  float Ho = 0;
  float RadTermR = 0;
  float AeroTermR = 0;
  float ETr = 0;
  float LEr = 0;
  float Hr = 0;
  float HS = 0;
};

}  // namespace model

#endif  // QELN_MODEL_DAY_VALUES_H_
