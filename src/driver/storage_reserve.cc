// The storage reserve: one block from malloc, freed by the new-handler,
// which then takes itself out, so that the next failure throws bad_alloc.
#include "driver/storage_reserve.h"

#include <cstdlib>
#include <new>

namespace driver {
namespace {

// Enough for a bad_alloc and the few short texts of the error's report.
constexpr std::size_t kReserveBytes = 64 * 1024;

void* reserve = nullptr;

void GiveBackReserve() {
  std::free(reserve);
  reserve = nullptr;
  std::set_new_handler(nullptr);
}

}  // namespace

bool ReserveStorageForErrors() {
  reserve = std::malloc(kReserveBytes);
  if (reserve == nullptr) return false;
  // Touched, so that the pages are there when they are needed.
  static_cast<volatile char*>(reserve)[0] = 0;
  std::set_new_handler(GiveBackReserve);
  return true;
}

}  // namespace driver
