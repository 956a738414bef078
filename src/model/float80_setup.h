// The one start-up step of the extended arithmetic.
#ifndef QELN_MODEL_FLOAT80_SETUP_H_
#define QELN_MODEL_FLOAT80_SETUP_H_

#include "model/float80.h"

namespace model {
inline namespace QELN_FLOAT80_BACKEND {

/// On the x87 unit: sets its control word to 64-bit precision and rounding
/// to nearest with every exception masked (some systems start with 53-bit
/// precision, which would change the model's results), and reads it back.
/// False when the unit did not take it. The software arithmetic needs
/// nothing and gives true.
bool PrepareFloat80Arithmetic();

}  // namespace QELN_FLOAT80_BACKEND
}  // namespace model

#endif  // QELN_MODEL_FLOAT80_SETUP_H_
