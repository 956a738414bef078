# s390x Linux (IBM Z, 64-bit, big-endian), g++-s390x-linux-gnu.
set(QELN_TRIPLET s390x-linux-gnu)
set(QELN_QEMU qemu-s390x)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
