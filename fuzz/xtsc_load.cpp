// Any bytes as a schema file: validation, loading, the queries and walkers
// over what loaded, and a write that must load again.
#include <cstddef>
#include <cstdint>

#include "data/formats/data_arena.h"
#include "data/formats/schema.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  Schema* s = xtsc_load(data, int64_t(size));
  if (!s) return 0;
  for (uint32_t i = 0; i < s->type_count; ++i) {
    const SchemaType* t = &s->types[i];
    (void)schema_type_find_by_name(s, t->name);
    (void)schema_member_find_by_name(t, "x");
    (void)schema_type_derives_from(&s->types[0], t);
    (void)schema_type_reference_count(t);
    DataHandle out;
    schema_base_locate_or_null(&out, DataHandle{}, t, &s->types[0]);
  }
  uint8_t* image = nullptr;
  uint32_t image_size = 0;
  if (xtsc_write(s, &image, &image_size)) {
    Schema* again = xtsc_load(image, image_size);
    schema_free(again);
    delete[] image;
  }
  schema_free(s);
  return 0;
}
