// A folder of one benchmark run under the temporary folder: its own name,
// so runs at the same time do not share or delete each other's files, and
// removed again when the run ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace vantor::bench {

class BenchWorkDir {
 public:
  explicit BenchWorkDir(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / name).string() + "_XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchWorkDir() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  BenchWorkDir(const BenchWorkDir&) = delete;
  BenchWorkDir& operator=(const BenchWorkDir&) = delete;

  // Empty when the folder could not be made.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vantor::bench
