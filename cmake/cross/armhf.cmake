# armhf Linux (ARMv7 with hardware floating point, 32-bit), g++-arm-linux-gnueabihf.
set(QELN_TRIPLET arm-linux-gnueabihf)
set(QELN_QEMU qemu-arm)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
