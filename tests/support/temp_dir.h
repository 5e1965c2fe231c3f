// A folder under the system's temporary directory, removed with its contents
// when the test ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the folder (creating sub-folders) and returns its path.
  std::filesystem::path write(std::string_view relative, std::string_view contents) const;
  std::filesystem::path write(std::string_view relative, const std::vector<uint8_t>& bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace vantor::test
