// The value of e^x in the extended format, faster than the C library's and
// as accurate as the model needs.
//
// e^x = 2^(k/64) × e^r with k the nearest integer to x × 64/ln 2 and
// |r| ≤ ln 2/128; the powers 2^(j/64) are written out correctly rounded and
// e^r − 1 is its Taylor polynomial of degree 7. The result is within about
// two units of the 64-bit significand (at least 61 correct bits).
#ifndef QELN_MODEL_EXPONENTIAL_H_
#define QELN_MODEL_EXPONENTIAL_H_

namespace model {

/// e^x for a finite x; below about −11355 the result is subnormal or 0, above
/// about 11356 it is infinite.
long double ExponentialOf(long double x);

}  // namespace model

#endif  // QELN_MODEL_EXPONENTIAL_H_
