// ZeroedArray: a fixed number of values whose bytes start as zeros, taken
// from calloc. A large block comes from fresh pages that the system gives
// already zeroed, so a table pays only for the pages it touches: a one-year
// station file touches a few kilobytes of a table of every day number.
//
// T must be a type whose all-zero bytes are a valid value (an aggregate of
// numbers and booleans, every one of them 0 or false).
#ifndef QELN_MODEL_ZEROED_ARRAY_H_
#define QELN_MODEL_ZEROED_ARRAY_H_

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace model {

template <class T>
class ZeroedArray {
  static_assert(std::is_trivially_copyable_v<T> &&
                std::is_trivially_destructible_v<T>);

 public:
  explicit ZeroedArray(std::size_t n)
      : values_(static_cast<T*>(std::calloc(n, sizeof(T)))) {
    if (!values_) throw std::bad_alloc();
  }

  T& operator[](std::size_t i) { return values_.get()[i]; }
  const T& operator[](std::size_t i) const { return values_.get()[i]; }

 private:
  struct Free {
    void operator()(T* p) const { std::free(p); }
  };
  std::unique_ptr<T, Free> values_;
};

}  // namespace model

#endif  // QELN_MODEL_ZEROED_ARRAY_H_
