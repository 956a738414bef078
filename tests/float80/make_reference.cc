// Writes the x87 results of the build at hand, which must be the x87 one:
//   qeln_make_float80_reference tests/data/float80-x87-reference.bin
#include <cstdio>

#include "model/float80.h"
#include "reference_results.h"

int main(int argc, char** argv) {
#ifndef QELN_FLOAT80_IS_X87
  std::fputs("the reference results come from the x87 build only\n", stderr);
  return 1;
#endif
  if (argc != 2) {
    std::fputs("usage: qeln_make_float80_reference FILE\n", stderr);
    return 2;
  }
  const std::vector<uint8_t> bytes = probe::MakeResults();
  FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr ||
      std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::printf("%zu bytes\n", bytes.size());
  return 0;
}
