# i386 Linux (32-bit x86), g++-i686-linux-gnu.
set(QELN_TRIPLET i686-linux-gnu)
set(QELN_QEMU qemu-i386)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
