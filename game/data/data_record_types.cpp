/*
 * Builds default-valued records in place from short text patterns that describe their layout. One
 * walker turns a pattern into field codes and offsets, and the size, offset and construct
 * functions all run on it, so they agree on the layout. A table holds one construct function for
 * each pattern row, handed out by row number. The class and tagged types at the end have their own
 * construct and delete functions.
 */
#include "game/data/data_record_types.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <utility>

#include "data/formats/data_arena.h"
#include "game/data/data_constants.h"
#include "game/data/data_param_records.h"

namespace vantor {

namespace {

// The row number is the index that the op functions take, and the destroy op relies on row 0 being
// the prepared resource, so new rows belong at the end. A number repeats the code after it: t4h is
// one text pointer and four handles.
constexpr RecordPattern kPatterns[] = {
    {"prepared_resource", "r10is"},
    {"counter", "20lc"},
    {"range", "3lforbokoko"},
    {"real_block_a", "7l6r"},
    {"real_block_b", "t27l6r"},
    {"single_text", "t"},
    {"handle_block_12", "14l12h"},
    {"text_and_handle", "4tl2tlt5l2ilh2i2h10t"},
    {"handle_triple", "6i2l2i24l3h24l3h24l3h"},
    {"large_handle", "5h6l10h20lc27h3t2h"},
    {"text_two_integers", "t2i"},
    {"four_texts", "4t"},
    {"text_handle_nine_reals", "th9r"},
    {"text_three_reals", "t3r"},
    {"real_triple_tail", "l3r7l2i"},
    {"text_six_reals", "tl6r"},
    {"text_four_handles_tail", "t13lh7l3h8i"},
    {"text_handle_three_reals", "thl3r"},
    {"text_four_handles", "t4h"},
    {"text_handle_two_integers", "th2i"},
    {"two_handles", "2h"},
    {"two_handles_tail", "l2hi"},
    {"three_and_eleven_texts", "3t5l2i11t"},
    {"integer_pair", "2i"},
    {"six_handles", "6h"},
    {"seven_handles", "7h"},
    {"late_three_handles", "24l3h"},
    {"five_handles", "l5h"},
    {"three_handles", "3h"},
    {"one_handle", "lh"},
    {"text_handle_reals_integers", "th3r2l2i"},
    {"text_four_handles_four_integers", "t4h4i"},
    {"handle_integers_text", "h2it"},
    {"late_five_handles", "27l5h"},
    {"text_nine_integers", "t9i"},
};
constexpr size_t kPatternCount = sizeof(kPatterns) / sizeof(kPatterns[0]);

// Codes other than texts, pointers and handles take 4 bytes, even b, of which construction writes
// only the first.
size_t field_size(char c) { return c == 't' || c == 's' ? sizeof(void*) : c == 'h' ? sizeof(DataHandle) : 4; }
size_t field_align(char c) { return c == 't' || c == 's' ? alignof(void*) : 4; }
size_t align_up(size_t v, size_t a) { return (v + a - 1) / a * a; }

// Calls fn(code, offset) for every field of the pattern; returns the end.
template <typename F>
size_t walk(const char* p, F&& fn) {
  size_t off = 0;
  while (*p) {
    size_t n = 0;
    bool counted = false;
    while (*p >= '0' && *p <= '9') { n = n * 10 + size_t(*p++ - '0'); counted = true; }
    if (!*p) break;
    const char c = *p++;
    // A code without digits stands for one field; a written 0 gives none, which is why counted is
    // kept apart from n.
    if (!counted) n = 1;
    for (size_t i = 0; i < n; ++i) {
      // With 8-byte pointers, 4tl2t puts l at 32 and the next text at 40, not 36.
      off = align_up(off, field_align(c));
      fn(c, off);
      off += field_size(c);
    }
  }
  return off;
}

void put_f(uint8_t* a, float v) { std::memcpy(a, &v, 4); }
void put_i(uint8_t* a, int32_t v) { std::memcpy(a, &v, 4); }

template <size_t N>
void construct_row(void* address) {
  // Each row gets its own instance, since a ValueFunc takes only an address and could not be told
  // the pattern.
  record_pattern_construct(kPatterns[N].pattern, address);
}

template <size_t... N>
constexpr auto make_ops(std::index_sequence<N...>) {
  return std::array<ValueFunc, sizeof...(N)>{construct_row<N>...};
}

const auto kOps = make_ops(std::make_index_sequence<kPatternCount>{});
}  // namespace

const RecordPattern* record_patterns(size_t* count) {
  *count = kPatternCount;
  return kPatterns;
}

size_t record_pattern_size(const char* pattern) {
  size_t max_align = 4;
  const size_t end = walk(pattern, [&](char c, size_t) { max_align = std::max(max_align, field_align(c)); });
  // Rounding up keeps records aligned when placed back to back: with 8-byte pointers tl6r ends at
  // 36 and takes 40.
  return align_up(end, max_align);
}

size_t record_pattern_offset(const char* pattern, size_t field) {
  size_t i = 0, found = 0;
  walk(pattern, [&](char, size_t off) {
    // Repeated fields count singly, so field 2 of t4h is its second handle. A field past the end
    // gives 0, the same as the first field.
    if (i++ == field) found = off;
  });
  return found;
}

void record_pattern_construct(const char* pattern, void* address) {
  if (!address) return;
  uint8_t* base = static_cast<uint8_t*>(address);
  walk(pattern, [&](char c, size_t off) {
    uint8_t* a = base + off;
    // The codes r, o and k store reals; i, c and f store integers. In 3lforbokoko the first 12
    // bytes keep their content, integer 4 goes to offset 12 and 1.0 to 16.
    switch (c) {
      case 't': { const char* t = game_data::kEmptyText; std::memcpy(a, &t, sizeof t); break; }
      case 's': { void* p = nullptr; std::memcpy(a, &p, sizeof p); break; }
      case 'h': data_handle_init(a); break;
      case 'r': put_f(a, 0.0f); break;
      case 'o': put_f(a, 1.0f); break;
      case 'k': put_f(a, game_data::kRangeRecordK); break;
      case 'i': put_i(a, 0); break;
      case 'c': put_i(a, 100); break;
      case 'f': put_i(a, 4); break;
      case 'b': a[0] = 0; break;
      default: break;  // loaded: the loader fills it
    }
  });
}

ValueFunc record_construct_op(size_t row) { return row < kPatternCount ? kOps[row] : nullptr; }

ValueFunc record_destroy_op(size_t row) {
  // Only the prepared-resource record owns something: its render resource.
  return row == 0 ? held_object_release : nullptr;
}

NamedTextEntry::NamedTextEntry() {
  for (const char*& t : texts) t = game_data::kEmptyText;
}

MarkerClass1* marker_class1_delete(MarkerClass1* object, uint32_t flags) {
  object->~MarkerClass1();
  // Bit 0 asks for the memory to be freed, so it must have come from operator new; without the bit
  // the object is only destroyed. The returned pointer is then no more than an address.
  if (flags & 1) ::operator delete(object);
  return object;
}

NamedTextEntry* named_entry_delete(NamedTextEntry* object, uint32_t flags) {
  object->~NamedTextEntry();
  if (flags & 1) ::operator delete(object);
  return object;
}

void marker_class1_construct(void* a) {
  if (a) new (a) MarkerClass1;
}
void named_entry_construct(void* a) {
  if (a) new (a) NamedTextEntry;
}
// Kinds 1 and 3 share one layout, so only the kind word tells them apart.
void tagged_integer1_construct(void* a) {
  if (!a) return;
  auto* t = static_cast<TaggedInteger*>(a);
  t->kind = 1;
  t->values[0] = t->values[1] = 0;
}
void tagged_long_real2_construct(void* a) {
  if (!a) return;
  auto* t = static_cast<TaggedLongReal*>(a);
  t->kind = 2;
  t->values[0] = t->values[1] = t->values[2] = 0.0f;
}
void tagged_integer3_construct(void* a) {
  if (!a) return;
  auto* t = static_cast<TaggedInteger*>(a);
  t->kind = 3;
  t->values[0] = t->values[1] = 0;
}
void tagged_short_integer4_construct(void* a) {
  if (a) *static_cast<TaggedShortInteger*>(a) = TaggedShortInteger{4, {0, 0}};
}

}  // namespace vantor
