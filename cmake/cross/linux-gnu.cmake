# The part of every cross build for Linux with Debian's cross compilers that
# the target files (cmake/cross/TARGET.cmake) share: they set QELN_TRIPLET
# (the compilers' prefix, which names the target's library folder under
# /usr), QELN_QEMU (the qemu-user program) and CMAKE_SYSTEM_PROCESSOR, then
# include this. The programs run under qemu with the target's libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${QELN_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${QELN_TRIPLET}-g++)
# The library path named outright: for i386 the loader would otherwise take
# the host's own 32-bit x86 libraries from its cache.
set(CMAKE_CROSSCOMPILING_EMULATOR ${QELN_QEMU} -L /usr/${QELN_TRIPLET}
    -E LD_LIBRARY_PATH=/usr/${QELN_TRIPLET}/lib)
set(CMAKE_FIND_ROOT_PATH /usr/${QELN_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
