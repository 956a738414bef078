// The second half of the day's computation: ETo and ETr with their latent and
// sensible heat fluxes, and the Hargreaves–Samani ET.
//
// The slope of the vapour pressure curve uses 4099 and Power(·, 2); the soil
// heat flux is 0; the aerodynamic terms add 273 to Tmean. The two reference
// surfaces differ only in the wind coefficient and the aerodynamic factor.
// HS fails (error 5) when Tx − Tn is negative, a negative zero included.
#include "model/evapotranspiration.h"

#include "model/day_model.h"
#include "model/elementary_functions.h"
#include "model/number_model.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {
template void ComputeSurfacesAndHS<FaultChecks::kEachOperation>(
    const DayInputs&, DayValues*);

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model
