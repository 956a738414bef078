# riscv64 Linux (RV64GC), g++-riscv64-linux-gnu.
set(QELN_TRIPLET riscv64-linux-gnu)
set(QELN_QEMU qemu-riscv64)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
