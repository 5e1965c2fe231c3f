// Writes "XTLO" keyed-item archives: entries of items keyed by id, and one
// shared name table sorted by unsigned bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/bytes/byte_io.h"

namespace vantor::tools {

// Lays out the whole archive in memory, big-endian, from the entries and names filled in
// beforehand. A 16-byte header comes first, then the directory with its entry and name tables,
// then one block of items per entry in the same order, with no padding between them.
class XtloWriter {
 public:
  struct Entry {
    std::string name;
    std::map<uint32_t, std::vector<uint8_t>> items;  // ascending ids
  };
  std::vector<Entry> entries;
  std::map<std::string, uint32_t> names;  // std::string orders by unsigned bytes

  std::vector<uint8_t> write() const {
    // Directory: header words, entry table, name table, name entries, names.
    const uint32_t entry_table = 12;
    // Offsets in the directory's head count from the directory's start, not the file's: with two
    // entries the name table lies at 12 + 2 * 24 = 60.
    const uint32_t name_table = entry_table + 24 * uint32_t(entries.size());
    const uint32_t name_entries = 8;
    std::vector<uint8_t> text;
    std::vector<std::pair<uint32_t, uint32_t>> name_recs;
    const uint32_t text_start = name_entries + 8 * uint32_t(names.size());
    for (const auto& [name, id] : names) {
      name_recs.push_back({id, text_start + uint32_t(text.size())});
      text.insert(text.end(), name.begin(), name.end());
      text.push_back(0);
    }
    const uint32_t dir_size = name_table + text_start + uint32_t(text.size());
    std::vector<std::vector<uint8_t>> blocks;
    for (const Entry& e : entries) {
      ByteWriter b;
      b.u32be(uint32_t(e.items.size()));
      b.u32be(8);
      // Item offsets count from the block's start. No length is stored, so an empty item has the
      // same offset as the one after it.
      uint32_t at = 8 + 8 * uint32_t(e.items.size());
      for (const auto& [id, bytes] : e.items) {
        b.u32be(id);
        b.u32be(at);
        at += uint32_t(bytes.size());
      }
      for (const auto& [id, bytes] : e.items) b.bytes(bytes.data(), bytes.size());
      blocks.push_back(b.take());
    }
    ByteWriter w;
    w.text("XTLO");
    w.u32be(1);
    w.u32be(16);
    w.u32be(dir_size);
    w.u32be(entry_table);
    w.u32be(uint32_t(entries.size()));
    w.u32be(name_table);
    // Block positions, unlike the directory's offsets, count from the start of the file.
    uint32_t block_at = 16 + dir_size;
    for (size_t i = 0; i < entries.size(); ++i) {
      std::string n = entries[i].name;
      // The name field is exactly 16 bytes: shorter names are padded with zeros, longer ones cut,
      // and a full one has no terminator.
      n.resize(16, '\0');
      w.text(n);
      w.u32be(block_at);
      w.u32be(uint32_t(blocks[i].size()));
      block_at += uint32_t(blocks[i].size());
    }
    w.u32be(uint32_t(names.size()));
    w.u32be(name_entries);
    for (const auto& [id, off] : name_recs) {
      w.u32be(id);
      w.u32be(off);
    }
    w.bytes(text.data(), text.size());
    for (const auto& b : blocks) w.bytes(b.data(), b.size());
    return w.take();
  }
};

}  // namespace vantor::tools
