// The "####.#" fields of a day line's values, sixteen at a time.
//
// Each value gives one 64-bit word: its field of six characters and a comma
// in the low seven bytes, the first character in the lowest, and a zero top
// byte, so that the words stored seven bytes apart make the columns of the
// line. The value is rounded at its first decimal from its exact stored
// form, ties away from zero, as the field rule does; leading zeros but the
// last integer digit are spaces, a minus stands in front of the first digit
// of a negative value (one that rounds to zero too), and a stored zero of
// either sign has none. A whole value, such as a day number, also gives the
// "####" field in the word's low four bytes.
//
// On x86-64 with AVX2 the sixteen are made side by side in AVX2 registers
// and stored from there (value_fields_x86.h); elsewhere one after the other
// from ValueFieldWord (four_place_field.h), a form that every build also
// compiles and tests.
#ifndef QELN_FORMAT_VALUE_FIELDS_H_
#define QELN_FORMAT_VALUE_FIELDS_H_

#include <cstddef>
#include <cstdint>

namespace format {

inline constexpr int kValueLanes = 16;

/// Stores the word of values[i] at out + i * stride, as eight bytes, in the
/// order of i: with a stride of 7 each word's top byte is overwritten by the
/// next word, and the fields and commas stand side by side. False when a
/// value does not fit its field (sign and integer digits need more than
/// four places); the bytes stored then have no meaning.
bool WriteValueFieldWords(const float (&values)[kValueLanes], char* out,
                          size_t stride);

/// The same stores one value after the other, from ValueFieldWord.
bool WriteValueFieldWordsOneByOne(const float (&values)[kValueLanes], char* out,
                                  size_t stride);

}  // namespace format

#endif  // QELN_FORMAT_VALUE_FIELDS_H_
