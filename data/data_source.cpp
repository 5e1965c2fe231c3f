/*
 * Gives the data readers bytes from a memory copy or from a stdio file found under a list of root
 * directories. data_file_open_search tries the roots in their stored order and returns the first
 * file that opens, wrapped in a FileSource that owns the stream. The list starts as the current
 * directory alone, and data_search_roots_set replaces it whole for later searches.
 */
#include "data/data_source.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace vantor {

bool MemorySource::seek(uint64_t offset) {
  if (fail_seeks_ || offset > bytes_.size()) return false;
  pos_ = offset;
  return true;
}

uint32_t MemorySource::read(void* buffer, uint32_t count) {
  // seek and read keep pos_ at or below the size, so this cannot wrap.
  const uint64_t left = bytes_.size() - pos_;
  const uint32_t n = count < left ? count : uint32_t(left);
  if (n) std::memcpy(buffer, bytes_.data() + pos_, n);
  pos_ += n;
  return n;
}

namespace {

std::vector<std::string>& roots() {
  static std::vector<std::string> r{"."};
  return r;
}

class FileSource : public DataSource {
 public:
  FileSource(std::FILE* f, uint64_t size) : f_(f), size_(size) {}
  ~FileSource() override { std::fclose(f_); }
  bool seek(uint64_t offset) override {
    return offset <= size_ && std::fseek(f_, long(offset), SEEK_SET) == 0;
  }
  uint32_t read(void* buffer, uint32_t count) override { return uint32_t(std::fread(buffer, 1, count, f_)); }
  uint64_t size() const override { return size_; }

 private:
  std::FILE* f_;
  uint64_t size_;
};

}  // namespace

void data_search_roots_set(std::vector<std::string> r) { roots() = std::move(r); }
const std::vector<std::string>& data_search_roots() { return roots(); }

std::unique_ptr<DataSource> data_file_open_search(const char* name) {
  if (!name || !name[0]) return nullptr;
  std::string rel(name);
  // Leading slashes go as well, since joining an absolute path would discard the root: \a\b is
  // searched as a/b.
  for (char& c : rel)
    if (c == '\\') c = '/';
  while (!rel.empty() && rel[0] == '/') rel.erase(0, 1);
  for (const std::string& root : roots()) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::path(root) / rel;
    if (!std::filesystem::is_regular_file(p, ec)) continue;
    const uint64_t size = std::filesystem::file_size(p, ec);
    if (ec) continue;
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) continue;
    return std::make_unique<FileSource>(f, size);
  }
  return nullptr;
}

}  // namespace vantor
