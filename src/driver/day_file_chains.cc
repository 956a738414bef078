// The day file of each FILE, resolved, and the chains of those that share.
#include "driver/day_file_chains.h"

#include <limits.h>
#include <stdlib.h>

#include <map>
#include <memory>

#include "driver/file_runs.h"

namespace driver {

// Files are grouped by a key made from the path of their day file. DayFileKeyOf resolves only the
// folder, since realpath fails on a day file not yet written. DayFileChainsOf maps each key to the
// index of its chain.
std::string DayFileKeyOf(std::string_view file) {
  const std::string day_file = BaseNameOf(file) + ".day";
  const size_t slash = day_file.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : day_file.substr(0, slash + 1);
  const std::string name =
      slash == std::string::npos ? day_file : day_file.substr(slash + 1);
  const std::unique_ptr<char, decltype(&free)> real(
      realpath(folder.c_str(), nullptr), &free);
  if (!real) return day_file;
  return std::string(real.get()) + "/" + name;
}

std::vector<std::vector<size_t>> DayFileChainsOf(
    const std::vector<std::string>& files) {
  std::vector<std::vector<size_t>> chains;
  std::map<std::string, size_t> chain_of_key;
  for (size_t i = 0; i < files.size(); ++i) {
    // chains.size() is the index that emplace_back fills for a new key; a known key keeps its old
    // one.
    const auto [it, is_new] =
        chain_of_key.try_emplace(DayFileKeyOf(files[i]), chains.size());
    if (is_new) chains.emplace_back();
    chains[it->second].push_back(i);
  }
  return chains;
}

}  // namespace driver
