// Seeds of the payload and blob record reads' fuzz target: the first byte
// chooses the record, tagged values as the service sends them follow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/tagged_bytes.h"

namespace vantor::tools {

// Builds an in-memory list of named byte strings, each a selector byte followed by one record's
// encoded values; every call to the function makes the list afresh.
struct PayloadSeed {
  std::string name;
  std::vector<uint8_t> bytes;
};

inline std::vector<PayloadSeed> payload_record_seeds() {
  using testing::TaggedBytes;
  auto seed = [](const char* name, uint8_t record, const TaggedBytes& values) {
    // The inner braces make a one-element vector holding the selector, so record 9 starts as the
    // single byte 9 and the values are appended behind it.
    PayloadSeed s{name, {record}};
    s.bytes.insert(s.bytes.end(), values.bytes.begin(), values.bytes.end());
    return s;
  };
  // Parentheses matter here: they give 140 zero bytes, while braces would give two bytes, 140 and
  // 0.
  const std::vector<uint8_t> key(140, 0);
  std::vector<uint8_t> long_key = key;
  // One byte more, 141, so record 2 is seeded with an empty blob and with both sides of the
  // 140-byte length.
  long_key.push_back(0);
  return {
      seed("blob", 0, TaggedBytes().blob({'a', 'b', 'c'})),
      seed("blob_list", 1, TaggedBytes().u16(2).u64(9).u16(2).blob({'x'}).blob({'y', 'z'})),
      seed("empty_key", 2, TaggedBytes().blob({})),
      seed("key", 2, TaggedBytes().blob(key)),
      seed("long_key", 2, TaggedBytes().blob(long_key)),
      seed("versioned", 4, TaggedBytes().u8(1).u64(5).u8(7).u32(1).u32(2)),
      seed("named_data", 9,
           TaggedBytes().u64(1).text("name").blob(std::vector<uint8_t>(8, 0)).blob(std::vector<uint8_t>(40, 0))),
      seed("record_list", 10,
           TaggedBytes().u16(2).u16(1).u64(2).u16(1).blob({'q'}).u16(3).u64(4).u16(0)),
      seed("detail", 11, TaggedBytes().u32(1).u64(2).u32(3).u32(4).flag(true).u64(5).text("hi")),
      seed("tagged_blob", 12, TaggedBytes().flag(true).u64(6).text("id").text("label").blob(std::vector<uint8_t>(40, 1))),
      seed("stat_ref", 14, TaggedBytes().u32(1).u32(0).u64(2).i64(-1).u64(3).text("n").u32(4)),
      seed("document_description", 16, TaggedBytes().text("application/json").u32(16)),
      seed("document_body", 16, TaggedBytes().blob({'{', '"', 'a', '"', ':'})),
  };
}

}  // namespace vantor::tools
