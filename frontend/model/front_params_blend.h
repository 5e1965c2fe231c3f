// The front end's parameter blends: a large record (20 floats and a 13-float
// tail) and a small one (11 floats), each after a header word the blends
// leave to the caller; weight 0 gives the first record, 1 the second. And
// two small routines beside them: the key order of 12-byte entries and the
// release of a record holding three vertex buffers.
#pragma once

#include <cstdint>

namespace vantor {

struct VertexBuffer;

struct ParamsTail {
  float f[13];
};
struct ParamsRecord {
  uint32_t header;
  float f[20];
  ParamsTail tail;
};
struct ParamsSmall {
  uint32_t header;
  float f[11];
};

void params_record_blend(const ParamsRecord* a, const ParamsRecord* b, float t, ParamsRecord* out);
void params_tail_blend(const ParamsTail* a, const ParamsTail* b, float t, ParamsTail* out);
void params_small_blend(const ParamsSmall* a, const ParamsSmall* b, float t, ParamsSmall* out);

struct SortableEntry {
  uint32_t key;
  uint32_t words[2];
};
uint8_t entry_first_word_less(const SortableEntry* a, const SortableEntry* b);

struct VertexBufferTriple {
  VertexBuffer* buffers[3];
  uint32_t words[3];
  uint32_t count;
};
void vertex_buffer_triple_release(VertexBufferTriple* record);

}  // namespace vantor
