# ppc64el Linux (POWER8 and later, 64-bit, little-endian), g++-powerpc64le-linux-gnu.
set(QELN_TRIPLET powerpc64le-linux-gnu)
set(QELN_QEMU qemu-ppc64le)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
