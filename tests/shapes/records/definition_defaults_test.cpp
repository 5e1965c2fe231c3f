// The construct defaults of the shapes' loaded records: a definition of each
// kind on zero-filled memory, the base type leaving the kind word, the words
// without a default kept over non-zero memory, a null address, the linked
// data record, and the same constructs behind the registered record types.
#include "shapes/records/definition_defaults.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/formats/type_registry.h"
#include "shapes/constants.h"
#include "shapes/kind_definitions.h"

namespace vantor {
namespace {

namespace sk = shape_constants;

// Storage the loader would hand a construct: zero-filled or patterned.
struct Raw {
  alignas(KindDefinition) unsigned char bytes[sizeof(KindDefinition)];
  explicit Raw(unsigned char fill) { std::memset(bytes, fill, sizeof bytes); }
  KindDefinition* definition() { return reinterpret_cast<KindDefinition*>(bytes); }
};

void expect_defaults(const KindDefinition* d, const char* what) {
  EXPECT_STREQ(d->name, sk::kDefaultNameText) << what;
  EXPECT_EQ(d->name, sk::kDefaultNameText) << what;
  for (const char* text : d->texts) EXPECT_EQ(text, sk::kDefaultNameText) << what;
  EXPECT_EQ(d->start_points, nullptr) << what;
  EXPECT_EQ(d->start_point_count, 0) << what;
  EXPECT_EQ(d->alt_start_points, nullptr) << what;
  EXPECT_EQ(d->alt_start_point_count, 0) << what;
  for (float v : d->param_vector) EXPECT_EQ(v, 0.0f) << what;
  EXPECT_EQ(d->data_handle.target, 0u) << what;
  EXPECT_EQ(d->data_handle.serial, 0u) << what;
  EXPECT_EQ(d->data_handle.offset, 0u) << what;
}

TEST(DefinitionDefaults, EachKindsTypeWritesItsWordOverZeroedMemory) {
  for (uint32_t kind = 0; kind <= 18; ++kind) {
    Raw raw(0);
    ASSERT_NE(kind_def_construct_value(kind), nullptr);
    kind_def_construct_value(kind)(raw.bytes);
    const KindDefinition* d = raw.definition();
    EXPECT_EQ(d->kind, kind);
    expect_defaults(d, "a kind's type");
    EXPECT_EQ(d->scale, 0.0f);
    EXPECT_EQ(d->param_scalar, 0.0f);
    for (float v : d->kind_values) EXPECT_EQ(v, 0.0f);
  }
  Raw seven(0);
  EXPECT_EQ(kind_def_construct_kind<7>(seven.bytes), seven.bytes);
  EXPECT_EQ(seven.definition()->kind, 7u);
  EXPECT_EQ(kind_def_construct_value(19), nullptr);
}

TEST(DefinitionDefaults, WordsWithoutADefaultKeepWhatTheMemoryHeld) {
  Raw zeroed(0);
  EXPECT_EQ(kind_def_construct(zeroed.bytes), zeroed.bytes);
  EXPECT_EQ(zeroed.definition()->kind, 0u);  // the base type leaves the word
  Raw patterned(0xAB);
  kind_def_construct(patterned.bytes);
  const KindDefinition* d = patterned.definition();
  expect_defaults(d, "over non-zero memory");
  uint32_t kind_word, scale_word, scalar_word, value_word;
  std::memcpy(&kind_word, &d->kind, 4);
  std::memcpy(&scale_word, &d->scale, 4);
  std::memcpy(&scalar_word, &d->param_scalar, 4);
  std::memcpy(&value_word, &d->kind_values[3], 4);
  for (uint32_t w : {kind_word, scale_word, scalar_word, value_word}) EXPECT_EQ(w, 0xABABABABu);
  EXPECT_EQ(d->effects_depth_off, 0xAB);
  // A null address writes nothing and answers null.
  EXPECT_EQ(kind_def_construct(nullptr), nullptr);
  EXPECT_EQ(kind_def_construct_kind<7>(nullptr), nullptr);
  EXPECT_EQ(shape_handle_record_construct(nullptr), nullptr);
}

TEST(DefinitionDefaults, TheLinkedDataRecordIsZerosAndNullHandles) {
  alignas(ShapeHandleRecord) unsigned char bytes[sizeof(ShapeHandleRecord)];
  std::memset(bytes, 0xCD, sizeof bytes);
  EXPECT_EQ(shape_handle_record_construct(bytes), bytes);
  const auto* r = reinterpret_cast<const ShapeHandleRecord*>(bytes);
  EXPECT_EQ(r->words[0], 0u);
  EXPECT_EQ(r->words[1], 0u);
  for (uint32_t v : r->values) EXPECT_EQ(v, 0u);
  for (const DataHandle& h : {r->handle, r->handles[0], r->handles[1]}) {
    EXPECT_EQ(h.target, 0u);
    EXPECT_EQ(h.serial, 0u);
    EXPECT_EQ(h.offset, 0u);
  }
}

TEST(DefinitionDefaults, TheRegisteredTypesAndTheDefaultFieldUseThem) {
  Raw base(0xAB);
  kind_statics(1)->construct(base.bytes);
  expect_defaults(base.definition(), "the definition type");
  for (int i = 5; i <= 22; ++i) {
    Raw raw(0);
    kind_statics(i)->construct(raw.bytes);
    EXPECT_EQ(raw.definition()->kind, uint32_t(i - 4)) << kind_statics(i)->name;
  }
  EXPECT_STREQ(kind_statics(2)->name, "ShapeHandleRecord");
  EXPECT_EQ(kind_statics(2)->size, sizeof(ShapeHandleRecord));
  alignas(ShapeHandleRecord) unsigned char data[sizeof(ShapeHandleRecord)];
  std::memset(data, 0xCD, sizeof data);
  kind_statics(2)->construct(data);
  EXPECT_EQ(reinterpret_cast<const ShapeHandleRecord*>(data)->values[2], 0u);
  // A definition that came without a name is found by the default text.
  KindDefinition* records[] = {base.definition()};
  const KindDefinitionTable table{records, 1};
  EXPECT_EQ(kind_def_table_search(&table, sk::kDefaultNameText), base.definition());
}

}  // namespace
}  // namespace vantor
