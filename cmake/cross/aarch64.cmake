# aarch64 Linux (ARMv8, 64-bit), g++-aarch64-linux-gnu.
set(QELN_TRIPLET aarch64-linux-gnu)
set(QELN_QEMU qemu-aarch64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
