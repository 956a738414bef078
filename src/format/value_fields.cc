// The value fields of a day line: the AVX2 form where the processor and the
// system offer it, else one value after the other from ValueFieldWord. No
// step of either raises a floating-point flag but the inexact one: the
// model reads the others after its next day.
#include "format/value_fields.h"

#include "format/four_place_field.h"
#include "format/value_fields_x86.h"

namespace format {

bool WriteValueFieldWordsOneByOne(const float (&values)[kValueLanes], char* out,
                                  size_t stride) {
  bool misfit = false;
  for (int i = 0; i < kValueLanes; ++i) {
    StoreLowFirst(ValueFieldWord(values[i], &misfit), out + size_t(i) * stride);
  }
  return !misfit;
}

bool WriteValueFieldWords(const float (&values)[kValueLanes], char* out,
                          size_t stride) {
#if defined(QELN_VALUE_FIELDS_X86)
  if (x86::kHasAvx2) return x86::WriteValueFieldWordsAvx2(values, out, stride);
#endif
  return WriteValueFieldWordsOneByOne(values, out, stride);
}

}  // namespace format
