/*
 * Gives the data readers bytes from memory or from a file of the platform layer.
 * data_file_open_search passes the name to that layer's search and wraps the result in a
 * GameFileSource, which then owns the file and closes it when destroyed.
 */
#include "data/formats/data_source.h"

#include <cstring>

#include "platform/system/file_layer.h"

namespace vantor {

bool MemorySource::seek(uint64_t offset) {
  if (fail_seeks_ || offset > bytes_.size()) return false;
  pos_ = offset;
  return true;
}

uint32_t MemorySource::read(void* buffer, uint32_t count) {
  // pos_ stays at or below the size, so this cannot wrap.
  const uint64_t left = bytes_.size() - pos_;
  const uint32_t n = count < left ? count : uint32_t(left);
  if (n) std::memcpy(buffer, bytes_.data() + pos_, n);
  pos_ += n;
  return n;
}

namespace {

class GameFileSource : public DataSource {
 public:
  explicit GameFileSource(GameFile* file) : file_(file), size_(file_get_size(file)) {}
  ~GameFileSource() override { file_close_free(file_); }
  bool seek(uint64_t offset) override {
    // file_seek takes a signed 32-bit offset, so larger ones are refused before the cast could
    // change them.
    return offset <= size_ && offset <= 0x7FFFFFFF && file_seek(file_, int32_t(offset));
  }
  uint32_t read(void* buffer, uint32_t count) override { return file_read(file_, buffer, count); }
  uint64_t size() const override { return size_; }

 private:
  GameFile* file_;
  uint64_t size_;
};

}  // namespace

std::unique_ptr<DataSource> data_file_open_search(const char* name) {
  if (!name || !name[0]) return nullptr;
  GameFile* file = file_open_search(name);
  if (!file) return nullptr;
  return std::make_unique<GameFileSource>(file);
}

}  // namespace vantor
