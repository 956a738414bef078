// Room kept back so that running out of storage can still be reported.
//
// Throwing std::bad_alloc needs a little storage of its own for the
// exception. When the address space is so tight that even that is gone, the
// C++ runtime would end the process with an abort instead of error 14. So a
// block is put aside at start-up and given back at the first failed
// allocation: the allocation is tried once more, and when it fails again
// its bad_alloc finds room in the block given back. For example, with a
// limit that leaves no room for the console's buffer, the run ends with
// "error 14, Out of string space" on standard error rather than an abort.
#ifndef QELN_DRIVER_STORAGE_RESERVE_H_
#define QELN_DRIVER_STORAGE_RESERVE_H_

namespace driver {

/// Puts the block aside and arms its release at the first failed
/// allocation. False, with nothing set, when there is no room for the
/// block: then no run could report anything either.
bool ReserveStorageForErrors();

}  // namespace driver

#endif  // QELN_DRIVER_STORAGE_RESERVE_H_
