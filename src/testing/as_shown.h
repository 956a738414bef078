// A value as printed to the digits of a worked number, for the model's tests.
#ifndef QELN_TESTING_AS_SHOWN_H_
#define QELN_TESTING_AS_SHOWN_H_

#include <cstdio>
#include <cstring>
#include <string>

namespace test_support {

/// `value` printed with as many decimals as `shown` has.
inline std::string AsShown(float value, const char* shown) {
  const char* point = std::strchr(shown, '.');
  const int decimals =
      point == nullptr ? 0 : static_cast<int>(std::strlen(point + 1));
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace test_support

#endif  // QELN_TESTING_AS_SHOWN_H_
