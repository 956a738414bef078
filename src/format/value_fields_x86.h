// The x86-64 form of WriteValueFieldWords, in AVX2 registers, taken where
// the processor and the system offer AVX2. It stores the same bytes as the
// form one value after the other; the tests hold both to the field rule.
#ifndef QELN_FORMAT_VALUE_FIELDS_X86_H_
#define QELN_FORMAT_VALUE_FIELDS_X86_H_

#include <cstddef>

#include "format/value_fields.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define QELN_VALUE_FIELDS_X86 1

namespace format::x86 {

bool WriteValueFieldWordsAvx2(const float (&values)[kValueLanes], char* out,
                              size_t stride);
/// Whether WriteValueFieldWordsAvx2 may run here, settled before main.
extern const bool kHasAvx2;

}  // namespace format::x86

#endif

#endif  // QELN_FORMAT_VALUE_FIELDS_X86_H_
