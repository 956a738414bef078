// Helpers shared by the model's tests: a value as printed to the digits of a
// worked number, and the run-time error that a computation raises.
#ifndef QELN_MODEL_MODEL_TEST_SUPPORT_H_
#define QELN_MODEL_MODEL_TEST_SUPPORT_H_

#include <cstdio>
#include <cstring>
#include <string>

#include "errors/error_of.h"
#include "errors/run_error.h"

namespace model {

/// `value` printed with as many decimals as `shown` has.
inline std::string AsShown(float value, const char* shown) {
  const char* point = std::strchr(shown, '.');
  const int decimals =
      point == nullptr ? 0 : static_cast<int>(std::strlen(point + 1));
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

using errors::ErrorOf;

}  // namespace model

#endif  // QELN_MODEL_MODEL_TEST_SUPPORT_H_
