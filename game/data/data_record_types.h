// Default construction of the game services' data record types. Plain
// records are described by a field pattern; the classes are real classes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "data/formats/schema.h"
#include "render/device/buffer_list.h"

namespace vantor {

// Field pattern codes, each optionally preceded by a count:
//   t text (shared empty text)   h handle (unbound)   s resource slot (null)
//   r real 0.0   o real 1.0   k real K   i integer 0   c integer 100
//   f integer 4   l loaded word (left alone)   b byte 0 then three loaded bytes
struct RecordPattern {
  const char* name;
  const char* pattern;
};

const RecordPattern* record_patterns(size_t* count);
// The destroy operation of the record type in row `row`; null where
// destruction has nothing to release.
ValueFunc record_destroy_op(size_t row);

// The prepared-resource record (row 0): its resource slot holds the buffer
// list the render batches made for it.
struct PreparedResourceRecord {
  float real;
  int32_t integers[10];
  BufferList* resource;
};
// Byte size and alignment of a record laid out by a pattern (texts and slots
// are pointers, handles 8 bytes, every other field 4 bytes).
size_t record_pattern_size(const char* pattern);
size_t record_pattern_offset(const char* pattern, size_t field);  // offset of the n-th field
void record_pattern_construct(const char* pattern, void* address);
// The construct operation of the record type in row `row` of record_patterns.
ValueFunc record_construct_op(size_t row);

class MarkerClass1 {
 public:
  virtual ~MarkerClass1() = default;
  virtual void operation() {}
};
class MarkerClass2 {
 public:
  virtual ~MarkerClass2() = default;
  virtual void operation() {}
};
class MarkerClass3 {
 public:
  virtual ~MarkerClass3() = default;
  virtual void operation() {}
};

// A kind and its fourteen texts (the remote methods have their own NamedEntry).
class NamedTextEntry {
 public:
  NamedTextEntry();
  virtual ~NamedTextEntry() = default;
  virtual void operation() {}
  int32_t kind = -1;
  const char* texts[14];
};

template <int Kind>
class NamedTextEntryOf : public NamedTextEntry {
 public:
  NamedTextEntryOf() { kind = Kind; }
  int32_t extra[2] = {0, 0};
};

// Deleting destructors: destroy, and free the storage when bit 0 of flags is set.
MarkerClass1* marker_class1_delete(MarkerClass1* object, uint32_t flags);
NamedTextEntry* named_entry_delete(NamedTextEntry* object, uint32_t flags);
void marker_class1_construct(void* address);
void named_entry_construct(void* address);
template <int Kind>
void named_entry_of_construct(void* address) {
  if (address) new (address) NamedTextEntryOf<Kind>;
}

// Tagged values: the kind first, then the fields of their form.
struct TaggedReal { int32_t kind; float values[3]; };
struct TaggedInteger { int32_t kind; uint32_t loaded; int32_t values[2]; };
struct TaggedLongReal { int32_t kind; uint32_t loaded; float values[3]; };
struct TaggedShortInteger { int32_t kind; int32_t values[2]; };
template <int Kind>
void tagged_real_construct(void* address) {
  if (address) *static_cast<TaggedReal*>(address) = TaggedReal{Kind, {0, 0, 0}};
}
void tagged_integer1_construct(void* address);
void tagged_long_real2_construct(void* address);
void tagged_integer3_construct(void* address);
void tagged_short_integer4_construct(void* address);

}  // namespace vantor
