// The kind definition table: the search by name, the table behind its weak
// handle, the binding on load, the static record types and the field render
// block chain; and the sample fields file loaded, bound, searched and made
// into a shape.
#include <typeinfo>

#include "shape_fixture.h"
#include "shapes/kind_factory.h"
#include "shapes/kind_base.h"
#include "shapes/kinds/shaped_kind13.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor {
namespace {

using testing::ShapeDataTest;

TEST(KindDefinitionSearch, FirstRecordWithTheExactNameWins) {
  KindDefinition a, b, c, d;
  a.name = "rect13";
  b.name = "rect";
  c.name = "rect13";
  d.name = nullptr;  // a record without a name matches nothing
  // The nameless record comes first, so the search has to step over a null name before it reaches
  // a match. Two records are called rect13, and a search that kept the last match would answer &c
  // instead of &a.
  KindDefinition* records[] = {&d, &a, &b, &c};
  const KindDefinitionTable table{records, 4};
  struct Case {
    const char* name;
    // A prefix (rec), a longer name (rect130) and another case (RECT13) all miss, so the
    // comparison takes the whole name, case included. An empty or null name finds nothing, not
    // even the record whose own name is null.
    const KindDefinition* found;
  } cases[] = {{"rect13", &a}, {"rect", &b}, {"rec", nullptr}, {"rect130", nullptr}, {"RECT13", nullptr},
               {"", nullptr}, {nullptr, nullptr}};
  for (const Case& k : cases) EXPECT_EQ(kind_def_table_search(&table, k.name), k.found) << (k.name ? k.name : "null");
  // The count is signed. The records behind it are real and do hold rect13, so the null answer has
  // to come from the count.
  for (int32_t count : {0, -1, INT32_MIN}) {
    const KindDefinitionTable empty{records, count};
    EXPECT_EQ(kind_def_table_search(&empty, "rect13"), nullptr) << count;
  }
  EXPECT_EQ(kind_def_table_search(nullptr, "rect13"), nullptr);
}

TEST(KindStatics, TwentyFourTypesRegisteredOnceWithTheTableLast) {
  // The render record's own types come from their own registration.
  const bool first = kind_statics_registered == 0, render_first = field_render_types_registered == 0;
  // Registration happens once per process and another test may have caused it already, so the
  // growth of the global table is checked only if the flag was still 0 on entry.
  const uint32_t before = global_table_count();
  kind_statics_register();
  const uint32_t count = global_table_count();
  if (first) EXPECT_EQ(count - before, uint32_t(kKindStaticCount));
  kind_statics_register();
  EXPECT_EQ(global_table_count(), count);
  // The render types are measured from the count taken after the kind statics, which keeps the two
  // groups apart. Their second call comes after the measurement, beside the check that the flag
  // stays 1.
  field_render_types_register();
  if (render_first) EXPECT_EQ(global_table_count() - count, uint32_t(kFieldRenderTypeCount));
  field_render_types_register();
  EXPECT_EQ(kind_statics_registered, 1);
  for (int i = 0; i < kKindStaticCount; ++i) {
    ASSERT_NE(kind_statics(i), nullptr) << i;
    // Comparing each entry with those before it covers each pair once, so no type can fill two
    // slots.
    for (int j = 0; j < i; ++j) EXPECT_NE(kind_statics(i), kind_statics(j));
  }
  EXPECT_STREQ(kind_statics(23)->name, "KindDefinitionTable");
  EXPECT_STREQ(kind_statics(1)->name, "KindDefinition");
  EXPECT_STREQ(kind_statics(17)->name, "KindDefinition13");
  // One past the last index and a negative index both answer null, which lets a caller probe an
  // index without knowing the count.
  EXPECT_EQ(kind_statics(24), nullptr);
  EXPECT_EQ(kind_statics(-1), nullptr);
}

TEST_F(ShapeDataTest, TheSampleFieldsLoadBindAndMakeTheirShapes) {
  EXPECT_EQ(kind_def_find("rect13"), nullptr);  // no table loaded yet
  ASSERT_NE(load(tools::fields_file()), nullptr) << (reports.empty() ? "" : reports.back());
  // The macro evaluates the streamed message only on failure, so front() is not reached while the
  // list is empty. The load check above needs its own test for an empty list, since a load could
  // fail with no report.
  EXPECT_TRUE(reports.empty()) << reports.front();
  const KindDefinitionTable* table = kind_def_table_get();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(size_t(table->count), tools::sample_field_definitions().size());

  const KindDefinition* rect = kind_def_find("rect13");
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->kind, 13u);
  EXPECT_EQ(rect->start_point_count, 2);
  EXPECT_EQ(rect->alt_start_point_count, 1);
  EXPECT_EQ(rect->param_vector[2], 3.0f);
  EXPECT_EQ(rect->kind_values[4], 5.0f);
  EXPECT_EQ(kind_def_find("flat")->kind, 19u);
  EXPECT_EQ(kind_def_find("rect"), nullptr);
  // Every other kind's definition makes its own class, its start points on
  // its surface (the rounded solids' stand above theirs, for the play to
  // settle) and its mesh built at the play's spacing.
  for (const tools::SampleFieldDefinition& sample : tools::sample_field_definitions()) {
    // The subtraction is unsigned: kind 0 wraps to 0xFFFFFFFF, so one comparison drops both 0 and
    // words above kKindWords. Kind 13 is skipped because it gets closer checks below.
    if (sample.kind == 13 || sample.kind - 1u >= shape_constants::kKindWords) continue;
    const KindDefinition* d = kind_def_find(sample.name.c_str());
    ASSERT_NE(d, nullptr) << sample.name;
    EXPECT_EQ(d->double_sided, 0) << sample.name;
    ShapedKind* shape = create_kind(d, 4.0f);
    EXPECT_EQ(shape->get_kind(), int32_t(sample.kind)) << sample.name;
    ASSERT_EQ(shape->start_points.size(), 2u) << sample.name;
    const bool above = sample.kind == 5 || sample.kind == 8 || sample.kind == 18;
    // The conditional yields a temporary vector, a copy of the start points or an empty one, which
    // lives until the loop ends. For the three raised kinds the body therefore does not run.
    for (const Vec4& p : above ? std::vector<Vec4>{} : shape->start_points) {
      Vec4 q = p, dir{1, 0, 0, 0}, vel{};
      int32_t hint = -1;
      // At height 0 a point already on the surface has to come back within 1e-3 of where it was.
      // The hint restarts at -1 for each point, so nothing carries over from the one before.
      shape->place_on_surface(&q, &dir, &vel, nullptr, &hint, 0.0f);
      EXPECT_NEAR(q.x, p.x, 1e-3f) << sample.name;
      EXPECT_NEAR(q.y, p.y, 1e-3f) << sample.name;
      EXPECT_NEAR(q.z, p.z, 1e-3f) << sample.name;
    }
    testing::MeshOut m;
    m.build(*shape);
    EXPECT_FALSE(m.untouched()) << sample.name;
    m.release();
    kind_base_delete(shape, 1);
  }

  // With single at 0 the shape takes the two ordinary start points, at x -4 and 4. With single at
  // 1 it takes the one alternative point, at y 3.
  for (uint8_t single : {uint8_t(0), uint8_t(1)}) {
    play.single = single;
    ShapedKind* shape = create_kind(rect, 2.0f);
    ASSERT_NE(shape, nullptr);
    // The exact class is asserted before the static_cast below, so a wrong class ends the test
    // instead of being read as a ShapedKind13.
    ASSERT_EQ(typeid(*shape), typeid(ShapedKind13));
    const auto* k13 = static_cast<const ShapedKind13*>(shape);
    EXPECT_EQ(k13->cutout_half_width, 1.0f);
    EXPECT_EQ(k13->cutout_half_height, 2.0f);
    EXPECT_EQ(k13->cutout_offset, 5.0f);
    EXPECT_EQ(k13->mesh_spacing, 2.0f);
    EXPECT_EQ(shape->bounds.x, 10.0f);
    EXPECT_EQ(shape->bounds.y, 6.0f);
    ASSERT_EQ(shape->start_points.size(), single ? 1u : 2u);
    const Vec4 first = shape->start_points[0];
    if (single) {
      EXPECT_EQ(first.y, 3.0f);
    } else {
      EXPECT_EQ(first.x, -4.0f);
      EXPECT_EQ(shape->start_points[1].x, 4.0f);
    }
    EXPECT_EQ(first.w, 1.0f);
    EXPECT_EQ(shape->param_vector.y, 2.0f);
    EXPECT_EQ(shape->param_scalar, 0.5f);
    EXPECT_NE(shape->data_block, nullptr);
    EXPECT_EQ(shape->data_block, data_handle_resolve(rect->data_handle));
    EXPECT_EQ(shape->definition, rect);
    kind_base_delete(shape, 1);
  }
}

TEST_F(ShapeDataTest, AnUnloadedTableIsNotFound) {
  FlskLoadResult* r = load(tools::fields_file());
  ASSERT_NE(r, nullptr);
  ASSERT_NE(kind_def_find("flat"), nullptr);
  // The handle is copied while the table is loaded, so it can be put back after the unload and a
  // second load.
  const DataHandle bound = kind_def_table;
  unload(r);
  EXPECT_EQ(kind_def_table_get(), nullptr);
  EXPECT_EQ(kind_def_find("flat"), nullptr);
  // A later load of another table binds again; the old handle stays stale.
  ASSERT_NE(load(definitions_file({{0, "only", {}, {}, 1, {0, 0, 0}, 0, false, {}}})), nullptr);
  EXPECT_NE(kind_def_find("only"), nullptr);
  // With the first handle restored, the lookup must fail although a table is loaded: the handle
  // names one particular load, not whichever table is present.
  kind_def_table = bound;
  EXPECT_EQ(kind_def_table_get(), nullptr);
}

TEST_F(ShapeDataTest, TheRenderBlockChainAnswersNullAtEveryStaleLink) {
  // params -> record -> block, each a block of the arena.
  FieldRenderBlock block_data{};
  FieldRenderRecord record_data, override_record;
  DataBlock* block = data_block_take(arena, 1, kind_statics(3)->compiled, false);
  DataBlock* record = data_block_take(arena, 2, kind_statics(4)->compiled, false);
  ASSERT_NE(block, nullptr);
  ASSERT_NE(record, nullptr);
  block->data = &block_data;
  record->data = &record_data;
  // A handle holds the slot plus one and the serial the block has at that moment. Raising the
  // block's serial later makes the handle stale, and lowering it again makes the handle good,
  // which the steps below rely on.
  auto handle_to = [](const DataBlock* b) { return DataHandle{b->slot + 1, b->serial, 0}; };
  record_data.block = handle_to(block);
  override_record.block = handle_to(block);
  DataHandle params = handle_to(record);

  EXPECT_EQ(field_render_block_get(), nullptr);  // no parameter block
  play.field_render = &params;
  EXPECT_EQ(field_render_block_get(), &block_data);
  ++record->serial;  // the record went away
  EXPECT_EQ(field_render_block_get(), nullptr);
  // The override stands in for the record reached through the parameters, so the stale record no
  // longer matters. Its own handle to the block is still checked, as the next step shows.
  field_render_override = &override_record;  // the scene drawing's record instead
  EXPECT_EQ(field_render_block_get(), &block_data);
  ++block->serial;  // the block went away
  EXPECT_EQ(field_render_block_get(), nullptr);
  field_render_override = nullptr;
  // The record is good again but the block is still stale, so the answer stays null. One live link
  // is not enough; the chain answers again once both serials are back.
  --record->serial;
  EXPECT_EQ(field_render_block_get(), nullptr);
  --block->serial;
  EXPECT_EQ(field_render_block_get(), &block_data);
  block->data = nullptr;  // a block without data
  EXPECT_EQ(field_render_block_get(), nullptr);
  // record_data is a local of this test while the arena is not, so the arena's block must not keep
  // pointing at it after the body ends.
  record->data = nullptr;
}

TEST_F(ShapeDataTest, ADefinitionCanAskForFacesDrawnFromBothSides) {
  tools::SampleFieldDefinition both = tools::sample_field_definitions().back();
  both.double_sided = 1;
  ASSERT_NE(load(definitions_file({both})), nullptr);
  const KindDefinition* d = kind_def_find(both.name.c_str());
  ASSERT_NE(d, nullptr);
  // The loaded definition keeps the two drawing flags apart: asking for both sides leaves
  // effects_depth_off at 0.
  EXPECT_EQ(d->double_sided, 1);
  EXPECT_EQ(d->effects_depth_off, 0);
}

}  // namespace
}  // namespace vantor
