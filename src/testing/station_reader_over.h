// A station reader over given bytes, through a real file in a test's folder.
#ifndef QELN_TESTING_STATION_READER_OVER_H_
#define QELN_TESTING_STATION_READER_OVER_H_

#include <fcntl.h>

#include <memory>
#include <string>

#include "files/station_reader.h"
#include "testing/temp_folder.h"

namespace test_support {

/// A reader over the file "data.csv" of `folder`, written to hold `bytes`.
inline std::unique_ptr<files::StationReader> StationReaderOver(
    const TempFolder& folder, const std::string& bytes) {
  folder.Write("data.csv", bytes);
  return std::make_unique<files::StationReader>(
      open(folder.PathOf("data.csv").c_str(), O_RDONLY));
}

}  // namespace test_support

#endif  // QELN_TESTING_STATION_READER_OVER_H_
