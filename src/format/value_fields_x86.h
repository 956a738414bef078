// The x86-64 forms of WriteValueFieldWords: SSE2, which every such machine
// has, and AVX2, taken where the processor and the system offer it. Both
// store the same bytes; the tests hold each to the field rule.
#ifndef QELN_FORMAT_VALUE_FIELDS_X86_H_
#define QELN_FORMAT_VALUE_FIELDS_X86_H_

#include <cstddef>

#include "format/value_fields.h"

#if defined(__x86_64__) && defined(__SSE2__) && defined(__GNUC__)
#define QELN_VALUE_FIELDS_X86 1

namespace format::x86 {

bool WriteValueFieldWordsSse2(const float (&values)[kValueLanes], char* out,
                              size_t stride);
bool WriteValueFieldWordsAvx2(const float (&values)[kValueLanes], char* out,
                              size_t stride);
/// Whether WriteValueFieldWordsAvx2 may run here.
bool HasAvx2();

}  // namespace format::x86

#endif

#endif  // QELN_FORMAT_VALUE_FIELDS_X86_H_
