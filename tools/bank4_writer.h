// Writes version-4 sound banks from entries built in code; used by the
// tests, the fuzz seeds and the sample-data tool.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes/byte_io.h"
#include "sound/formats/constants.h"

namespace vantor::tools {

inline uint8_t bank_bit_reverse(uint8_t b) {
  b = uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
  b = uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
  return b;
}

// Stores plain bytes so that the file object's deciphering reads them back:
// mode 'A' reads bitrev(b) ^ key, mode 'B' bitrev(b ^ key).
inline std::vector<uint8_t> bank_encipher(std::vector<uint8_t> bytes, const std::string& key, char mode) {
  if (key.empty()) return bytes;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t k = uint8_t(key[i % key.size()]);
    bytes[i] = mode == 'B' ? uint8_t(bank_bit_reverse(bytes[i]) ^ k) : bank_bit_reverse(uint8_t(bytes[i] ^ k));
  }
  return bytes;
}

struct Bank4SyncPoint {
  uint32_t offset = 0;
  std::string name;  // at most 255 characters
};

// A sync block: tag, count, then 260-byte named or 4-byte records.
inline std::vector<uint8_t> bank4_sync_block(const std::vector<Bank4SyncPoint>& points, bool named) {
  ByteWriter w;
  w.text(sound::kBankSyncTag);
  w.u32le(uint32_t(points.size()));
  for (const Bank4SyncPoint& p : points) {
    w.u32le(p.offset);
    if (named) {
      std::string name = p.name.substr(0, 255);
      w.text(name);
      w.zeros(256 - name.size());
    }
  }
  return w.take();
}

struct Bank4Entry {
  std::string name;  // at most 30 bytes; empty: shares the previous entry's data
  uint32_t length_samples = 0;
  uint32_t length_bytes = 0;
  uint32_t loop_start = 0;
  uint32_t loop_end = 0;
  uint32_t mode = sound::kEntryPcm16;
  int32_t frequency = 22050;
  uint16_t volume = 255;
  int16_t pan = 128;
  uint16_t priority = 128;
  uint16_t channels = 1;
  float min_distance = 1.0f;
  float max_distance = 100.0f;
  uint16_t header_size = 0;  // 0: 80 plus the extension
  uint32_t extended_size = 0;
  uint16_t variation_volume = 0;
  int16_t variation_pan = 0;
  std::vector<uint8_t> extension;  // after the 80-byte base: sync block, codec data
  std::vector<uint8_t> data;       // the stored sample bytes
  // A basic header's: the bytes after it (an XMA bank's seek table).
  std::vector<uint8_t> basic_trailer;
};

struct Bank4Writer {
  std::string magic = sound::kBank4Magic;
  uint32_t version = sound::kBank4Version;
  uint32_t flags = 0;
  uint8_t extra[8] = {};
  uint8_t hash[16] = {};
  std::vector<Bank4Entry> entries;
  // Stored instead of the computed values when set (damaged files).
  int64_t entry_count = -1;
  int64_t header_area_size = -1;
  std::string key;
  char cipher = 'A';

  uint32_t full_header_bytes(const Bank4Entry& e) const {
    if (e.header_size == 0xFFFF) return e.extended_size;
    if (e.header_size) return e.header_size;
    return sound::kBank4SampleHeaderSize + uint32_t(e.extension.size());
  }

  // The plain bytes of the bank (before any enciphering).
  std::vector<uint8_t> plain() const {
    const bool basic = (flags & sound::kBankFlagBasicHeaders) != 0;
    ByteWriter area;
    for (size_t i = 0; i < entries.size(); ++i) {
      const Bank4Entry& e = entries[i];
      if (basic && i > 0) {
        area.u32le(e.length_samples);
        area.u32le(e.length_bytes);
        area.bytes(e.basic_trailer.data(), e.basic_trailer.size());
        continue;
      }
      const size_t at = area.size();
      const uint16_t size_field = e.header_size ? e.header_size : uint16_t(full_header_bytes(e));
      area.u16le(size_field);
      std::string name = e.name.substr(0, 30);
      area.text(name);
      area.zeros(30 - name.size());
      area.u32le(e.length_samples);
      area.u32le(e.length_bytes);
      area.u32le(e.loop_start);
      area.u32le(e.loop_end);
      area.u32le(e.mode);
      area.i32le(e.frequency);
      area.u16le(e.volume);
      area.i16le(e.pan);
      area.u16le(e.priority);
      area.u16le(e.channels);
      area.f32le(e.min_distance);
      area.f32le(e.max_distance);
      area.u32le(e.extended_size);
      area.u16le(e.variation_volume);
      area.i16le(e.variation_pan);
      area.bytes(e.extension.data(), e.extension.size());
      const size_t want = at + std::max<size_t>(full_header_bytes(e), sound::kBank4SampleHeaderSize);
      if (area.size() < want) area.zeros(want - area.size());
    }
    ByteWriter data;
    for (size_t i = 0; i < entries.size(); ++i) {
      const Bank4Entry& e = entries[i];
      const bool shares = !(basic && i > 0) && e.name.empty();
      if (shares) continue;
      data.bytes(e.data.data(), e.data.size());
      const size_t padded = (data.size() + 31) & ~size_t(31);
      data.zeros(padded - data.size());
    }
    ByteWriter w;
    w.text(magic.substr(0, 4));
    w.u32le(entry_count >= 0 ? uint32_t(entry_count) : uint32_t(entries.size()));
    w.u32le(header_area_size >= 0 ? uint32_t(header_area_size) : uint32_t(area.size()));
    w.u32le(uint32_t(data.size()));
    w.u32le(version);
    w.u32le(flags);
    if (version >= sound::kBank4Version) {
      w.bytes(extra, 8);
      w.bytes(hash, 16);
    }
    w.bytes(area.bytes());
    w.bytes(data.bytes());
    std::vector<uint8_t> out = w.take();
    // A 3.x header is read whole: its last bytes are the area's first.
    if (out.size() < sound::kBank4HeaderSize) out.resize(sound::kBank4HeaderSize, 0);
    return out;
  }

  std::vector<uint8_t> write() const { return bank_encipher(plain(), key, cipher); }
};

}  // namespace vantor::tools
