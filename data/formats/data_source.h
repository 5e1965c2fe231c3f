// Byte sources the data readers take, so that they do not depend on how a
// file is found: a file opened through the data search roots, or memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantor {

class DataSource {
 public:
  virtual ~DataSource() = default;
  virtual bool seek(uint64_t offset) = 0;
  // Bytes read, fewer at the end or on an error.
  virtual uint32_t read(void* buffer, uint32_t count) = 0;
  virtual uint64_t size() const = 0;
};

class MemorySource : public DataSource {
 public:
  explicit MemorySource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  MemorySource(const uint8_t* data, size_t size) : bytes_(data, data + size) {}
  bool seek(uint64_t offset) override;
  uint32_t read(void* buffer, uint32_t count) override;
  uint64_t size() const override { return bytes_.size(); }
  // Makes every later seek fail (tests of the failure path).
  void fail_seeks() { fail_seeks_ = true; }

 private:
  std::vector<uint8_t> bytes_;
  uint64_t pos_ = 0;
  bool fail_seeks_ = false;
};

// Opens a data file by its game name through the platform file layer's
// search of every root and sub-directory; null when none has it. The file
// closes when the source goes.
std::unique_ptr<DataSource> data_file_open_search(const char* name);

}  // namespace vantor
