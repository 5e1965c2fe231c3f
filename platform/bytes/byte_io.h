// The one set of byte helpers for stored and wire formats: explicit big- and
// little-endian loads and stores, and a bounded reader and a growing writer.
// Formats are never read by casting a struct over bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

inline uint16_t load_be16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint16_t load_le16(const uint8_t* p) { return uint16_t((p[1] << 8) | p[0]); }
inline uint32_t load_be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline uint32_t load_le32(const uint8_t* p) {
  return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[0]);
}
inline uint64_t load_be64(const uint8_t* p) { return (uint64_t(load_be32(p)) << 32) | load_be32(p + 4); }
inline uint64_t load_le64(const uint8_t* p) { return (uint64_t(load_le32(p + 4)) << 32) | load_le32(p); }
inline float load_be_f32(const uint8_t* p) { return std::bit_cast<float>(load_be32(p)); }
inline float load_le_f32(const uint8_t* p) { return std::bit_cast<float>(load_le32(p)); }

inline void store_be16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v >> 8); p[1] = uint8_t(v); }
inline void store_le16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
inline void store_be32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24); p[1] = uint8_t(v >> 16); p[2] = uint8_t(v >> 8); p[3] = uint8_t(v);
}
inline void store_le32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v >> 16); p[3] = uint8_t(v >> 24);
}
inline void store_be64(uint8_t* p, uint64_t v) { store_be32(p, uint32_t(v >> 32)); store_be32(p + 4, uint32_t(v)); }
inline void store_le64(uint8_t* p, uint64_t v) { store_le32(p, uint32_t(v)); store_le32(p + 4, uint32_t(v >> 32)); }
inline void store_be_f32(uint8_t* p, float v) { store_be32(p, std::bit_cast<uint32_t>(v)); }
inline void store_le_f32(uint8_t* p, float v) { store_le32(p, std::bit_cast<uint32_t>(v)); }

// Reads fields in order from a byte range. A read past the end reads nothing,
// returns zero and marks the reader failed; the failure is sticky so a whole
// record can be parsed and checked once with ok().
class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}
  ByteReader(const void* data, size_t size)
      : data_(static_cast<const uint8_t*>(data), size) {}

  bool ok() const { return ok_; }
  size_t size() const { return data_.size(); }
  size_t offset() const { return pos_; }
  size_t remaining() const { return ok_ ? data_.size() - pos_ : 0; }
  bool at_end() const { return pos_ >= data_.size(); }
  void fail() { ok_ = false; }

  // True when n more bytes can be read; marks the reader failed otherwise.
  bool need(size_t n) {
    if (!ok_ || n > data_.size() - pos_) { ok_ = false; return false; }
    return true;
  }
  bool seek(size_t pos) {
    if (!ok_ || pos > data_.size()) { ok_ = false; return false; }
    pos_ = pos;
    return true;
  }
  bool skip(size_t n) { if (!need(n)) return false; pos_ += n; return true; }

  uint8_t u8() { return need(1) ? data_[pos_++] : 0; }
  int8_t i8() { return int8_t(u8()); }
  uint16_t u16be() { return take_fixed<2>(load_be16); }
  uint16_t u16le() { return take_fixed<2>(load_le16); }
  uint32_t u32be() { return take_fixed<4>(load_be32); }
  uint32_t u32le() { return take_fixed<4>(load_le32); }
  uint64_t u64be() { return take_fixed<8>(load_be64); }
  uint64_t u64le() { return take_fixed<8>(load_le64); }
  int16_t i16be() { return int16_t(u16be()); }
  int16_t i16le() { return int16_t(u16le()); }
  int32_t i32be() { return int32_t(u32be()); }
  int32_t i32le() { return int32_t(u32le()); }
  float f32be() { return std::bit_cast<float>(u32be()); }
  float f32le() { return std::bit_cast<float>(u32le()); }

  bool bytes(void* out, size_t n) {
    if (!need(n)) return false;
    if (n) std::memcpy(out, data_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  // A view of the next n bytes; empty (and failed) when they are not there.
  std::span<const uint8_t> take(size_t n) {
    if (!need(n)) return {};
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
  }
  std::string text(size_t n) {
    auto s = take(n);
    return std::string(s.begin(), s.end());
  }
  std::span<const uint8_t> rest() const { return ok_ ? data_.subspan(pos_) : std::span<const uint8_t>{}; }

 private:
  template <size_t N, typename F>
  auto take_fixed(F load) -> decltype(load(nullptr)) {
    if (!need(N)) return 0;
    auto v = load(data_.data() + pos_);
    pos_ += N;
    return v;
  }

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Appends fields to a byte vector; patch_* rewrites a field already written
// (lengths and checksums that are known only at the end).
class ByteWriter {
 public:
  ByteWriter() = default;
  explicit ByteWriter(size_t reserve) { buf_.reserve(reserve); }

  const std::vector<uint8_t>& bytes() const { return buf_; }
  std::vector<uint8_t> take() { return std::move(buf_); }
  size_t size() const { return buf_.size(); }

  void u8(uint8_t v) { buf_.push_back(v); }
  void i8(int8_t v) { u8(uint8_t(v)); }
  void u16be(uint16_t v) { store_be16(grow(2), v); }
  void u16le(uint16_t v) { store_le16(grow(2), v); }
  void u32be(uint32_t v) { store_be32(grow(4), v); }
  void u32le(uint32_t v) { store_le32(grow(4), v); }
  void u64be(uint64_t v) { store_be64(grow(8), v); }
  void u64le(uint64_t v) { store_le64(grow(8), v); }
  void i16be(int16_t v) { u16be(uint16_t(v)); }
  void i16le(int16_t v) { u16le(uint16_t(v)); }
  void i32be(int32_t v) { u32be(uint32_t(v)); }
  void i32le(int32_t v) { u32le(uint32_t(v)); }
  void f32be(float v) { u32be(std::bit_cast<uint32_t>(v)); }
  void f32le(float v) { u32le(std::bit_cast<uint32_t>(v)); }
  void bytes(const void* p, size_t n) {
    if (n) std::memcpy(grow(n), p, n);
  }
  void bytes(std::span<const uint8_t> s) { bytes(s.data(), s.size()); }
  void text(std::string_view s) { bytes(s.data(), s.size()); }
  void zeros(size_t n) { buf_.resize(buf_.size() + n, 0); }

  // Rewrites bytes already written; returns false when the field is not inside.
  bool patch_u32be(size_t at, uint32_t v) { return patch(at, 4) && (store_be32(&buf_[at], v), true); }
  bool patch_u32le(size_t at, uint32_t v) { return patch(at, 4) && (store_le32(&buf_[at], v), true); }
  bool patch_u16be(size_t at, uint16_t v) { return patch(at, 2) && (store_be16(&buf_[at], v), true); }
  bool patch_u16le(size_t at, uint16_t v) { return patch(at, 2) && (store_le16(&buf_[at], v), true); }

 private:
  uint8_t* grow(size_t n) {
    size_t at = buf_.size();
    buf_.resize(at + n);
    return buf_.data() + at;
  }
  bool patch(size_t at, size_t n) const { return at <= buf_.size() && n <= buf_.size() - at; }

  std::vector<uint8_t> buf_;
};

}  // namespace vantor
