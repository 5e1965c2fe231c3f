// The factory: the class of each kind word, the start points a definition
// gives (single-record rule, loaded arrays only, w = 1), the copied base
// fields, the default point behind kind_point_get, and the teardown.
#include <cstring>
#include <random>
#include <typeinfo>

#include "render/sim/sim_mesh.h"
#include "support/log_capture.h"
#include "shape_fixture.h"
#include "shapes/kind_base.h"
#include "shapes/kind_factory.h"
#include "shapes/kinds/shaped_kind1.h"
#include "shapes/kinds/shaped_kind10.h"
#include "shapes/kinds/shaped_kind11.h"
#include "shapes/kinds/shaped_kind12.h"
#include "shapes/kinds/shaped_kind13.h"
#include "shapes/kinds/shaped_kind14.h"
#include "shapes/kinds/shaped_kind15.h"
#include "shapes/kinds/shaped_kind16.h"
#include "shapes/kinds/shaped_kind17.h"
#include "shapes/kinds/shaped_kind18.h"
#include "shapes/kinds/shaped_kind2.h"
#include "shapes/kinds/shaped_kind3.h"
#include "shapes/kinds/shaped_kind4.h"
#include "shapes/kinds/shaped_kind5.h"
#include "shapes/kinds/shaped_kind6.h"
#include "shapes/kinds/shaped_kind7.h"
#include "shapes/kinds/shaped_kind8.h"
#include "shapes/kinds/shaped_kind9.h"
#include "shapes/kinds/shaped_kind_default.h"
#include "shapes/kinds/shaped_kind_icosphere.h"

namespace vantor {
namespace {

using testing::ShapeDataTest;
using testing::ShapeTest;
using Def = tools::SampleFieldDefinition;

TEST_F(ShapeTest, OnlyWordsOutsideOneToEighteenGiveTheDefaultRectangle) {
  // 0 and 19 lie just outside the range that has classes. The words from 0x80000000 up would be
  // negative if read as signed, and they must fall to the default too.
  for (uint32_t kind : {0u, 19u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    KindDefinition d;
    d.kind = kind;
    d.kind_values[0] = 7.0f;
    d.kind_values[1] = 3.0f;
    ShapedKind* shape = create_kind(&d, 2.0f);
    ASSERT_NE(shape, nullptr) << kind;
    EXPECT_EQ(typeid(*shape), typeid(ShapedKindDefault)) << kind;
    // The shape reports the default's own word, not the one asked for, so code that needs the
    // requested word has to read it from the definition.
    EXPECT_EQ(shape->get_kind(), kDefaultKindWord);
    EXPECT_EQ(static_cast<ShapedKindDefault*>(shape)->grid_spacing, 2.0f);
    EXPECT_EQ(shape->bounds.x, 7.0f);
    EXPECT_EQ(shape->bounds.w, 0.0f);
    kind_base_delete(shape, 1);
  }
  EXPECT_EQ(create_kind(nullptr, 1.0f), nullptr);
}

TEST_F(ShapeTest, EveryKindWordBuildsItsOwnClass) {
  struct Row {
    uint32_t kind;
    const std::type_info& type;
  } rows[] = {{1, typeid(ShapedKind1)},   {2, typeid(ShapedKind2)},   {3, typeid(ShapedKind3)},
              {4, typeid(ShapedKind4)},   {5, typeid(ShapedKind5)},   {6, typeid(ShapedKind6)},
              {7, typeid(ShapedKind7)},   {8, typeid(ShapedKind8)},   {9, typeid(ShapedKind9)},
              {10, typeid(ShapedKind10)}, {11, typeid(ShapedKind11)}, {12, typeid(ShapedKind12)},
              {13, typeid(ShapedKind13)}, {14, typeid(ShapedKind14)}, {15, typeid(ShapedKind15)},
              {16, typeid(ShapedKind16)}, {17, typeid(ShapedKind17)}, {18, typeid(ShapedKind18)}};
  LogCapture log;
  for (const Row& r : rows) {
    // All kinds share one set of six values, each class reading them in its own way. The sixth is
    // made from the integer word 3 << 16 by kind_word_value instead of being written as a plain
    // number.
    KindDefinition d = testing::definition_of(r.kind, {6, 4, 3, 1, 2, tools::kind_word_value(3u << 16)});
    d.scale = 2.0f;
    ShapedKind* shape = create_kind(&d, 2.0f);
    ASSERT_NE(shape, nullptr) << r.kind;
    EXPECT_EQ(typeid(*shape), r.type) << r.kind;
    EXPECT_EQ(shape->get_kind(), int32_t(r.kind));
    EXPECT_EQ(shape->def_scale, 2.0f) << r.kind;
    EXPECT_EQ(shape->definition, &d) << r.kind;
    kind_base_delete(shape, 1);
  }
  // The log covers every creation in the loop, so a single word reported as having no class fails
  // here.
  EXPECT_EQ(log.take().find("has no class"), std::string::npos);
}

// A kind that says it has no boundary is left unasked by the world's walk:
// its circle test must answer false and write nothing for every circle, in
// the box of its extents and far outside it.
TEST_F(ShapeTest, AKindWithoutABoundaryKeepsNoCircleInAndWritesNothing) {
  std::vector<ShapedKind*> shapes;
  std::vector<KindDefinition> defs;
  defs.reserve(19);
  for (uint32_t kind = 0; kind <= 18; ++kind) {
    defs.push_back(testing::definition_of(kind, {6, 4, 3, 1, 2, tools::kind_word_value(3u << 16)}));
    defs.back().scale = 2.0f;
  }
  LogCapture log;
  // The shapes are made after the list of definitions is complete. Each shape keeps the address of
  // its definition, and a vector that grew later could move them.
  for (const KindDefinition& d : defs) shapes.push_back(create_kind(&d, 2.0f));
  // The icosphere is constructed directly because no kind word leads to it through the factory,
  // yet the world's walk rule has to hold for it too.
  shapes.push_back(new ShapedKindIcosphere(1, 5.0f));
  std::mt19937 rng(0x5EED);
  std::uniform_real_distribution<float> at(-30.0f, 30.0f), size(0.0f, 8.0f);
  int closed = 0, bounded_touches = 0;
  for (ShapedKind* shape : shapes) {
    ASSERT_NE(shape, nullptr);
    // flag_query answers true for a kind with a boundary. Those that answer false are the ones
    // whose circle test must do nothing.
    const bool bounded = shape->flag_query();
    closed += bounded ? 0 : 1;
    for (int i = 0; i < 300; ++i) {
      // The first 150 centres are scaled to within 7.5 of the origin on each axis (30 * 0.25),
      // close to extents of 6 and 4. The other 150 range out to 30, well beyond them.
      const float s = i < 150 ? 0.25f : 1.0f;
      const Vec4 p{at(rng) * s, at(rng) * s, at(rng) * s, 1.0f};
      const float radius = size(rng);
      Vec4 moved = p, wall;
      // The wall is filled with a byte pattern so that any write to it shows, even a write of
      // zeros. The cast to void* tells the compiler that filling a class object by bytes is
      // intended.
      std::memset(static_cast<void*>(&wall), 0x5A, sizeof wall);
      const Vec4 wall_before = wall;
      const bool touched = shape->keep_disc_inside(&moved, &wall, nullptr, radius);
      if (bounded) {
        bounded_touches += touched ? 1 : 0;
        continue;
      }
      EXPECT_FALSE(touched) << shape->get_kind() << " case " << i;
      // Comparing bytes is stricter than comparing floats: a coordinate rewritten from 0 to -0
      // would pass an equality check but fails here.
      EXPECT_EQ(std::memcmp(&moved, &p, sizeof p), 0) << shape->get_kind() << " case " << i;
      EXPECT_EQ(std::memcmp(&wall, &wall_before, sizeof wall), 0) << shape->get_kind() << " case " << i;
    }
  }
  // Both sides are there: closed kinds, and bounded ones that do keep circles in.
  EXPECT_GT(closed, 0);
  // Without this count the test would also pass if the circle test did nothing for every kind,
  // bounded ones included.
  EXPECT_GT(bounded_touches, 0);
  for (ShapedKind* shape : shapes) kind_base_delete(shape, 1);
}

TEST_F(ShapeTest, BaseFieldsComeFromTheDefinitionAndStayIndependent) {
  // The stored scale is the definition's times this factor: 8 * 0.25 gives the 2 expected below.
  // The factor is set before the shapes are made because it is applied at creation.
  shape_tuning().kind_scale_factor = 0.25f;
  KindDefinition d;
  d.scale = 8.0f;
  d.param_vector[0] = 1.0f;
  d.param_vector[1] = 2.0f;
  d.param_vector[2] = 3.0f;
  d.param_scalar = 0.5f;
  // Counts whose arrays the loader never checked give no start points.
  const KindStartPoint list[2] = {{1, 2, 3}, {4, 5, 6}};
  d.start_points = list;
  d.start_point_count = 2;
  ShapedKind* a = create_kind(&d, 1.0f);
  ShapedKind* b = create_kind(&d, 1.0f);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // One definition gives two separate shapes, each owned by the caller and deleted on its own.
  EXPECT_NE(a, b);
  for (ShapedKind* s : {a, b}) {
    EXPECT_EQ(s->def_scale, 2.0f);
    EXPECT_EQ(s->param_vector.x, 1.0f);
    EXPECT_EQ(s->param_vector.z, 3.0f);
    EXPECT_EQ(s->param_vector.w, 0.0f);
    EXPECT_EQ(s->param_scalar, 0.5f);
    EXPECT_EQ(s->data_block, nullptr);  // an unbound handle targets the null block
    EXPECT_EQ(s->definition, &d);
    EXPECT_TRUE(s->start_points.empty());
    EXPECT_EQ(s->sim_object, nullptr);
  }
  for (int32_t count : {-1, INT32_MIN}) {
    // A negative count has to be refused before it is used as a size, where it would turn into a
    // huge unsigned number.
    d.start_point_count = count;
    ShapedKind* s = create_kind(&d, 1.0f);
    EXPECT_TRUE(s->start_points.empty()) << count;
    kind_base_delete(s, 1);
  }
  kind_base_delete(a, 1);
  kind_base_delete(b, 1);
}

TEST_F(ShapeDataTest, StartPointsFollowTheSingleRecordRuleWithWOne) {
  std::vector<Def> defs;
  // Point i of a list is (base + i, -i, 0.5). Giving each list its own base lets the first x tell
  // which list a shape took.
  auto points = [](int n, float base) {
    std::vector<std::array<float, 3>> p;
    for (int i = 0; i < n; ++i) p.push_back({base + float(i), -float(i), 0.5f});
    return p;
  };
  defs.push_back({13, "five_three", points(5, 10), points(3, 20), 1, {0, 0, 0}, 0, false, {4, 4}});
  defs.push_back({13, "five_none", points(5, 30), {}, 1, {0, 0, 0}, 0, false, {4, 4}});
  defs.push_back({0, "none", {}, {}, 1, {0, 0, 0}, 0, false, {4, 4}});
  defs.push_back({0, "many", points(70, 0), {}, 1, {0, 0, 0}, 0, false, {4, 4}});
  ASSERT_NE(load(definitions_file(defs)), nullptr);
  struct Case {
    const char* name;
    uint8_t single;
    size_t count;
    float first_x;
  } cases[] = {{"five_three", 0, 5, 10}, {"five_three", 1, 3, 20}, {"five_none", 0, 5, 30},
               {"five_none", 1, 5, 30},  {"none", 1, 0, 0},
               {"many", 0, 70, 0}};
  for (const Case& c : cases) {
    // The flag is read when a shape is created, so it is set before each create_kind. In
    // five_three it switches from the five points at x 10 to the three at x 20. In five_none the
    // alternative list is empty, so the five points at x 30 are used either way.
    play.single = c.single;
    const KindDefinition* d = kind_def_find(c.name);
    ASSERT_NE(d, nullptr) << c.name;
    ShapedKind* s = create_kind(d, 1.0f);
    ASSERT_EQ(s->start_points.size(), c.count) << c.name << " " << int(c.single);
    for (size_t i = 0; i < s->start_points.size(); ++i) {
      EXPECT_EQ(s->start_points[i].x, c.first_x + float(i));
      EXPECT_EQ(s->start_points[i].y, -float(i));
      EXPECT_EQ(s->start_points[i].z, 0.5f);
      EXPECT_EQ(s->start_points[i].w, 1.0f);
    }
    kind_base_delete(s, 1);
  }
  // Copies whose list runs past the loaded points, or starts inside one of
  // them, keep none.
  play.single = 0;
  KindDefinition longer = *kind_def_find("many");  // the last list of the file
  // The list holds 70 points, so 71 runs one past its end. The whole list is refused, not cut down
  // to the 70 that exist.
  longer.start_point_count = 71;
  KindDefinition shifted = *kind_def_find("five_none");
  // The pointer is moved one coordinate into the first point. It still lies within loaded data,
  // but it is not the start of an element, so each point read from there would mix two neighbours.
  shifted.start_points = reinterpret_cast<const KindStartPoint*>(&shifted.start_points[0].y);
  for (const KindDefinition* d : {&longer, &shifted}) {
    ShapedKind* s = create_kind(d, 1.0f);
    EXPECT_TRUE(s->start_points.empty());
    kind_base_delete(s, 1);
  }
}

TEST_F(ShapeDataTest, TheLinkedDataResolvesWhileItsHandleHolds) {
  ASSERT_NE(load(tools::fields_file()), nullptr);
  // The definition is copied so that its handle can be spoiled without touching the loaded record.
  KindDefinition d = *kind_def_find("rect13");
  ShapedKind* bound = create_kind(&d, 1.0f);
  EXPECT_NE(bound->data_block, nullptr);
  ++d.data_handle.serial;  // stale
  ShapedKind* stale = create_kind(&d, 1.0f);
  EXPECT_EQ(stale->data_block, nullptr);
  // A stale handle costs the shape its data block and nothing more: the shape is still made and
  // still knows its definition.
  EXPECT_NE(stale->definition, nullptr);
  kind_base_delete(bound, 1);
  kind_base_delete(stale, 1);
}

TEST_F(ShapeTest, StoredPointsFirstThenTheDefaultPoint) {
  ShapedKindDefault shape(5.0f, 5.0f, 1.0f);
  const float b = shape_constants::kStartOffsetB;
  Vec4 out;
  // With no stored points even index 0 gives zeros with w = 0, which tells the answer from a real
  // point, whose w is 1. The return value is the output pointer itself.
  EXPECT_EQ(kind_point_get(&out, &shape, 0), &out);
  EXPECT_EQ(out.x, 0.0f);
  EXPECT_EQ(out.w, 0.0f);
  // One stored point is enough to change the answers past the list: indices 1 and 8 now give the
  // offset point (b, b, 0, 1), while 9 and -1 still give zeros.
  shape.start_points = {Vec4{1, 1, 0, 1}};
  struct Case {
    int32_t index;
    Vec4 want;
  } cases[] = {{0, {1, 1, 0, 1}}, {1, {b, b, 0, 1}}, {8, {b, b, 0, 1}}, {9, {0, 0, 0, 0}}, {-1, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    // The output is reused between cases. It still holds (b, b, 0, 1) from index 8 when 9 is
    // asked, so the zeros expected there must really be written.
    kind_point_get(&out, &shape, c.index);
    EXPECT_EQ(out.x, c.want.x) << c.index;
    EXPECT_EQ(out.y, c.want.y) << c.index;
    EXPECT_EQ(out.w, c.want.w) << c.index;
  }
}

TEST_F(ShapeTest, TeardownHandsBackTheSimulatedMeshAndFreesThePoints) {
  // A mesh the simulation's list does not hold is answered as given and kept.
  SimMesh not_simulated;
  // The shape is built in a buffer on the stack, aligned for its class, so that teardown can be
  // watched apart from the freeing of memory.
  alignas(ShapedKindDefault) unsigned char storage[sizeof(ShapedKindDefault)];
  auto* shape = new (storage) ShapedKindDefault(1.0f, 1.0f, 1.0f);
  shape->sim_object = &not_simulated;
  shape->start_points.assign(4, Vec4{});
  kind_base_destroy(shape);
  EXPECT_EQ(shape->sim_object, sim_object_destroy(&not_simulated));
  EXPECT_TRUE(shape->start_points.empty());
  // A capacity of 0 shows that the buffer was given back; clearing the vector alone would leave it
  // allocated.
  EXPECT_EQ(shape->start_points.capacity(), 0u);
  // The vector is still usable after kind_base_destroy. It is filled again so that the destructor
  // run by the delete below has a buffer of its own to free.
  shape->start_points.assign(2, Vec4{});
  // Flags 0: the destructor chain runs, the storage stays the caller's.
  kind_base_delete(shape, 0);
  // Building a second shape in the same buffer works because flags 0 left the storage alone. The
  // constructor has to set sim_object to null itself, as the buffer held another shape before.
  shape = new (storage) ShapedKindDefault(1.0f, 1.0f, 1.0f);
  EXPECT_EQ(shape->sim_object, nullptr);
  kind_base_delete(shape, 0);
  // Flags 1 frees as well (the leak checker holds the test to it).
  ShapedKind* owned = new ShapedKindDefault(1.0f, 1.0f, 1.0f);
  // The points give the shape a second allocation, so the delete has to release both the vector's
  // buffer and the object.
  owned->start_points.assign(3, Vec4{});
  kind_base_delete(owned, 1);
}

}  // namespace
}  // namespace vantor
