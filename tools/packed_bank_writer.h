// Writes packed-header sound banks from records built in code; used by the
// tests, the fuzz seeds and the sample-data tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes/byte_io.h"
#include "sound/formats/constants.h"

namespace vantor::tools {

// Turns records held in memory into the bytes of one bank. A caller fills PackedRecord objects,
// with packed_setup_chunk supplying the payload for a chunk where one is needed, and adds them to
// the writer's records. write builds the record headers, the name table and the sample data
// separately first, because the bank's header states their sizes before any of them appears.
struct PackedChunk {
  uint32_t type = 0;
  std::vector<uint8_t> data;
};

// Numbers wider than their packed fields are masked without an error: 4 bits for the frequency
// index, 2 for the channel code, 30 for the length.
struct PackedRecord {
  uint32_t frequency_index = 8;
  uint32_t channel_code = 0;
  uint32_t length_samples = 0;
  std::vector<PackedChunk> chunks;
  std::vector<uint8_t> data;
  std::string name;
};

// Codec data of a set-up-keyed sub-sound (codec version word 0): a skipped
// word, the set-up key, the seek table and the decoder set-up.
inline std::vector<uint8_t> packed_setup_chunk(uint32_t key, const std::vector<uint32_t>& seek_pairs,
                                               const std::vector<uint8_t>& setup) {
  ByteWriter w;
  w.u32le(0);
  w.u32le(key);
  // Both sizes are in bytes: two seek pairs are four values, so 16.
  w.u32le(uint32_t(seek_pairs.size() * 4));
  w.u32le(uint32_t(setup.size()));
  for (uint32_t v : seek_pairs) w.u32le(v);
  w.bytes(setup.data(), setup.size());
  return w.take();
}

struct PackedBankWriter {
  // Needs at least four characters; a shorter one would shift every field after it.
  std::string signature = sound::kPackedBankSignature;
  uint32_t version = 1;
  uint32_t data_format = 2;
  uint32_t codec_version = 0;
  uint32_t flags = 0;
  uint8_t identifier[8] = {};
  uint8_t hash[16] = {};
  bool names = true;
  std::vector<PackedRecord> records;
  int64_t subsound_count = -1;  // stored instead of the record count when set

  // Type 2, size 16 with more to follow gives 0x04000021.
  static uint32_t chunk_header(uint32_t type, uint32_t size, bool more) {
    return (more ? 1u : 0u) | (size & 0xFFFFFF) << 1 | (type & 0x7F) << 25;
  }

  std::vector<uint8_t> write() const {
    ByteWriter area;
    uint64_t offset = 0;
    std::vector<uint64_t> offsets;
    for (const PackedRecord& r : records) {
      offsets.push_back(offset);
      // Rounds up to 32, since the header stores offset / 32: 40 bytes of data put the next record
      // at 64.
      offset = (offset + r.data.size() + 31) & ~uint64_t(31);
    }
    for (size_t i = 0; i < records.size(); ++i) {
      const PackedRecord& r = records[i];
      const uint64_t word = uint64_t(r.chunks.empty() ? 0 : 1) | uint64_t(r.frequency_index & 0xF) << 1 |
                            uint64_t(r.channel_code & 0x3) << 5 | ((offsets[i] / 32) & 0x7FFFFFF) << 7 |
                            uint64_t(r.length_samples & 0x3FFFFFFF) << 34;
      area.u64le(word);
      for (size_t c = 0; c < r.chunks.size(); ++c) {
        const PackedChunk& ch = r.chunks[c];
        area.u32le(chunk_header(ch.type, uint32_t(ch.data.size()), c + 1 < r.chunks.size()));
        area.bytes(ch.data.data(), ch.data.size());
      }
    }
    ByteWriter table;
    if (names) {
      // Name offsets count from the table's start, so with two records the first name is at 8.
      uint32_t at = uint32_t(records.size() * 4);
      for (const PackedRecord& r : records) {
        table.u32le(at);
        at += uint32_t(r.name.size() + 1);
      }
      for (const PackedRecord& r : records) {
        table.text(r.name);
        table.u8(0);
      }
    }
    ByteWriter data;
    for (size_t i = 0; i < records.size(); ++i) {
      // Offsets never fall below the bytes already written, so this cannot underflow; the last
      // record gets no padding.
      data.zeros(size_t(offsets[i]) - data.size());
      data.bytes(records[i].data.data(), records[i].data.size());
    }
    ByteWriter w;
    w.text(signature.substr(0, 4));
    w.u32le(version);
    w.u32le(subsound_count >= 0 ? uint32_t(subsound_count) : uint32_t(records.size()));
    w.u32le(uint32_t(area.size()));
    w.u32le(uint32_t(table.size()));
    w.u32le(uint32_t(data.size()));
    w.u32le(data_format);
    w.u32le(codec_version);
    w.u32le(flags);
    // Version 0 has a 64-byte header, other versions 60.
    if (version == 0) w.zeros(4);
    w.bytes(identifier, 8);
    w.bytes(hash, 16);
    w.bytes(area.bytes());
    w.bytes(table.bytes());
    w.bytes(data.bytes());
    return w.take();
  }
};

}  // namespace vantor::tools
