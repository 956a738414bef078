// The fuzzers' station file: the input bytes in a memory file.
#ifndef QELN_FUZZ_MEMORY_FILE_H_
#define QELN_FUZZ_MEMORY_FILE_H_

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"

namespace fuzz {

/// A memory file holding the bytes, positioned at its start.
inline int MemoryFile(const uint8_t* bytes, size_t size) {
  const int fd = memfd_create("station", MFD_CLOEXEC);
  Check(fd >= 0, "a memory file");
  for (size_t done = 0; done < size;) {
    const ssize_t n = write(fd, bytes + done, size - done);
    Check(n > 0, "writing the memory file");
    done += size_t(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

}  // namespace fuzz

#endif  // QELN_FUZZ_MEMORY_FILE_H_
