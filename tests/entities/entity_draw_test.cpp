// The entity base's draw, heading and hub items, the entity drawing of a
// world object (parts to their instance sets, the outline to batch 0) and
// the spawn submission with its two lists, over a recording device with the
// primitive batches set up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <optional>
#include <random>
#include <vector>

#include "core/bases/model_record.h"
#include "core/bases/object_definition.h"
#include "entities/entity/constants.h"
#include "entities/entity/entity.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/fade_objects.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/gravity_ring.h"
#include "platform/maths/random.h"
#include "entities/collectibles/pickup.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/fuse.h"
#include "entities/kinds/replicator.h"
#include "entities/large_world_object.h"
#include "entities/large_world_object_constants.h"
#include "entities/participants/participant.h"
#include "entities/rewards/reward_object.h"
#include "entities/world/entity_drawing.h"
#include "entities/world/world_submit.h"
#include "kiln/gfx/null_backend.h"
#include "render/api/device_setup.h"
#include "render/api/effect_objects.h"
#include "render/api/frame.h"
#include "render/api/scene_items.h"
#include "render/api/scene_view.h"
#include "render/api/state_cache.h"
#include "render/batches/spawn_instances.h"
#include "render/batches/primitive_batches.h"
#include "render/batches/render_param_block.h"
#include "render/batches/shape_outline.h"
#include "render/batches/shape_sets.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/hub/item_collector.h"
#include "render/passes/pass_driver.h"
#include "render/hub/item_styles.h"
#include "kiln/gfx/gfx.h"
#include "render/instancing/instance_sets.h"
#include "render/device/shader_constants.h"
#include "batch_device.h"
#include "world_fixture.h"

namespace vantor {
namespace {

namespace ec = entity_constants;
using test::BatchDevice;

struct HubItem {
  Vec4 at;
  const HubItemStyle* style;
  float base_colour[3];
  bool keyed = false;  // a tinted copy, gone once handed over
};
std::vector<HubItem> g_items;
void record_item(const Vec4* at, const HubItemStyle* style, int32_t a, int32_t b) {
  HubItem item{*at, style, {0, 0, 0}};
  if (const auto* keyed = dynamic_cast<const KeyedItemStyle*>(style)) {
    item.keyed = true;
    for (int i = 0; i < 3; ++i) item.base_colour[i] = keyed->base_colour[i];
  }
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  g_items.push_back(item);
}

class Drawn : public Entity {
 public:
  Drawn(const Vec4* p, int32_t type, const char* data) : Entity(p, type, data) {}
  void touch(WorldObject* other) override { ++touches; }
  int touches = 0;
};

class DrawTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    play_prepare_grids();
    g_items.clear();
    entity_hub_item_sink = &record_item;
    instance_sets_clear();
    spawn_lists_clear();
    first_part_flag = 0;
    // One segment of the kind's shape, from (0, 0) to (10, 0).
    shape_set_parts_resize(&set, 1, 1);
    set.side_sign = 1.0f;
    const Vec4 a{0, 0, 0, 1}, b{10, 0, 0, 1}, colour{0.5f, 0.5f, 0.5f, 1.0f};
    shape_set_part_append_segment(&set.parts[0], &a, &b, &colour);
    model.shape_set = &set;
    model.part_count = 1;
    kind_data = KindDataBlock{"drawn", arena->add(&model), 0, DataHandle{}};
    services.second["drawn"] = arena->add(&kind_data);
    params = KindParamRecord{};
    for (int i = 0; i < 4; ++i) params.colour_d[i] = 0.5f + 0.125f * float(i);
    params.piece_draw_params = arena->add(&own_draw);
    services.first["drawn"] = arena->add(&params);
    markers.shape = arena->add(&default_shape);
    markers.style = arena->add(&default_style);
    defaults.piece_draw_params = arena->add(&default_draw);
    services.links.marker_defaults = arena->add(&markers);
    services.links.entity_defaults = arena->add(&defaults);
    services.links_set = true;
  }
  void TearDown() override {
    entity_hub_item_sink = &hub_add_item;
    spawn_lists_clear();
    WorldTest::TearDown();
    instance_sets_clear();
    shape_set_parts_free(set.parts, set.part_count);
    set.parts = nullptr;
  }
  Drawn* entity(Vec4 at = Vec4{20, 30, 0, 1}) {
    auto* e = new Drawn(&at, 2, "drawn");
    e->kind_params = services.first["drawn"];
    return e;
  }

  BatchDevice device;
  ShapeSet set;
  ModelRecord model;
  KindDataBlock kind_data{};
  KindParamRecord params{};
  PieceDrawParams own_draw{2.0f, 3.0f, 4.0f};
  PieceDrawParams default_draw{5.0f, 6.0f, 7.0f};
  EntityDefaults defaults{};
  MarkerDefaults markers{};
  HubItemStyle default_shape;
  KeyedItemStyle default_style;
};

TEST_F(DrawTest, TheBaseDrawShowsTheShapeOnceOrTwoPulsingCopiesWhileSpawning) {
  Drawn* e = entity();
  Mat44 m;
  mat44_identity(&m);
  m.m[3][0] = 100.0f;
  entity_base_draw(e, &m);
  ASSERT_EQ(BatchDevice::vertices(), 4);
  EXPECT_FLOAT_EQ(BatchDevice::vertex(0)->x, 100.0f);
  EXPECT_FLOAT_EQ(BatchDevice::vertex(3)->x, 110.0f);
  EXPECT_FLOAT_EQ(BatchDevice::vertex(0)->r, 0.5f);  // white times the segment's colour
  // Spawning at an age whose pulse phase is 0: copy 0 is below the floor,
  // copy 1 runs at u = H - 1, scaled about the matrix's origin.
  e->flags |= kSpawning;
  e->spawn_time = 0.0f;
  entity_base_draw(e, &m);
  ASSERT_EQ(BatchDevice::vertices(), 8);
  const float u = ec::kPulseFold - 1.0f;
  const float s = u * ec::kPulseScaleSlope + ec::kPulseScaleBase;
  EXPECT_FLOAT_EQ(BatchDevice::vertex(7)->x, 100.0f + 10.0f * s);
  EXPECT_FLOAT_EQ(BatchDevice::vertex(4)->r, 0.5f * u);  // the copy's alpha folded in
  // A stale kind data block draws nothing.
  services.second["stale"] = arena->stale(&kind_data);
  Vec4 at{0, 0, 0, 1};
  auto* other = new Drawn(&at, 2, "stale");
  entity_base_draw(other, &m);
  EXPECT_EQ(BatchDevice::vertices(), 8);
}

// A pulsing copy's matrix as its plain form builds it: the identity scaled,
// times the matrix. Bit for bit (a NaN matches any NaN), with zeros of both
// signs, infinities and no numbers in the matrix and in the scale.
TEST(PulseMatrix, TheCopysMatrixIsTheScaledIdentityTimesTheMatrix) {
  const auto plain = [](const Mat44* matrix, float s) {
    Mat44 scale;
    mat44_identity(&scale);
    const Vec4 k{s, s, s, s};
    matrix_scale(&scale, &scale, &k);
    Mat44 m;
    matrix_multiply(&m, &scale, matrix);
    return m;
  };
  const float odd[] = {0.0f, -0.0f, INFINITY, -INFINITY, std::nanf(""), 1e-42f, -3e38f, 1.0f};
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> any(-4.0f, 4.0f);
    Mat44 matrix;
    for (auto& r : matrix.m)
      for (float& v : r) v = random() % 5 == 0 ? odd[random() % 8] : any(random);
    const float scales[] = {any(random), -any(random), odd[seed % 8], odd[(seed / 8) % 8]};
    for (float s : scales) {
      const Mat44 want = plain(&matrix, s);
      Mat44 got;
      entity_pulse_matrix(&got, &matrix, s);
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
          const float a = got.m[r][c], b = want.m[r][c];
          if (std::isnan(a) && std::isnan(b)) continue;
          EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << seed << " " << s << " " << r << c << ": " << a << " " << b;
        }
    }
  }
}

// A replicator member draws the kind's shape once in its own colour, or
// two pulsing copies while spawning; a stale shape handle draws nothing.
TEST_F(DrawTest, AReplicatorDrawsItsShapeInItsColourOrTwoPulsingCopies) {
  namespace kc = kind_constants;
  services.second[kc::kReplicatorDataName] = arena->add(&kind_data);
  Vec4 at{0, 0, 0, 1};
  auto* r = new ReplicatorEntity(&at);
  Mat44 m;
  mat44_identity(&m);
  replicator_draw(r, &m);
  ASSERT_EQ(BatchDevice::vertices(), 4);
  EXPECT_FLOAT_EQ(BatchDevice::vertex(0)->r, 0.5f * kc::kReplicatorStartRed);
  EXPECT_FLOAT_EQ(BatchDevice::vertex(0)->g, 0.5f);
  // x = 1.0 exactly takes the reflected value K - 1.0 for copy 1; copy 0 at
  // x = 0 is below the threshold.
  r->flags |= kSpawning;
  r->spawn_time = 0.0f;
  replicator_draw(r, &m);
  ASSERT_EQ(BatchDevice::vertices(), 8);
  const float a = kc::kReplicatorSpread - 1.0f;
  const float s = std::fma(a, kc::kReplicatorPulseSlope, kc::kReplicatorPulseBase);
  EXPECT_FLOAT_EQ(BatchDevice::vertex(7)->x, 10.0f * s);
  // Both values below the threshold: nothing.
  r->spawn_time = (float(kc::kReplicatorPulseWrap) - 0.5f * kc::kReplicatorPulseFloor) / kc::kReplicatorPulseRate;
  replicator_draw(r, &m);
  EXPECT_EQ(BatchDevice::vertices(), 8);
  KindDataBlock stale_shape{"replicator", arena->stale(&model), 0, DataHandle{}};
  services.second[kc::kReplicatorDataName] = arena->add(&stale_shape);
  auto* other = new ReplicatorEntity(&at);
  other->flags &= ~kSpawning;
  replicator_draw(other, &m);
  EXPECT_EQ(BatchDevice::vertices(), 8);
}

// The entity drawing reaches the fuse's own draw: its outline, then the
// outline again at the size of the time left (here half the delay of a lit
// fuse). Each segment is four vertices about its line; the first two
// straddle its start.
TEST_F(DrawTest, TheEntityDrawingShowsTheFusesOutlineAndItsTimeLeft) {
  namespace kc = kind_constants;
  Vec4 at{0, 0, 0, 1};
  auto* f = new FuseEntity(&at);
  f->kind_params = services.first["drawn"];
  f->flags &= ~kSpawning;
  f->fuse_lit = 1;
  f->fuse_timer = 0.5f * kc::kFuseDelay;
  mat44_identity(&f->local_matrix);
  f->submit_shapes();
  const float k = fuse_marker_factor(f);
  ASSERT_EQ(k, 0.5f * kc::kFuseDelay * kc::kFuseSpread * kc::kFuseMarkerFactor);
  ASSERT_GE(BatchDevice::vertices(), 32);
  auto start = [](int v) {
    return Vec4{0.5f * (BatchDevice::vertex(v)->x + BatchDevice::vertex(v + 1)->x),
                0.5f * (BatchDevice::vertex(v)->y + BatchDevice::vertex(v + 1)->y), 0.0f, 0.0f};
  };
  for (int seg = 0; seg < 4; ++seg) {
    const float* p = kc::kFuseOutline[2 * seg];
    EXPECT_FLOAT_EQ(start(4 * seg).x, p[0]) << seg;
    EXPECT_FLOAT_EQ(start(4 * seg).y, p[1]) << seg;
    EXPECT_FLOAT_EQ(start(16 + 4 * seg).x, p[0] * k) << seg;
    EXPECT_FLOAT_EQ(start(16 + 4 * seg).y, p[1] * k) << seg;
  }
}

TEST_F(DrawTest, TheHeadingFollowsTheModeOfTheKindData) {
  Drawn* e = entity();
  e->velocity = Vec4{3, 0, 4, 0};
  e->direction = Vec4{0, 1, 0, 0};
  for (int32_t mode : {0, 4}) {
    kind_data.heading_mode = mode;
    e->update_heading();
    EXPECT_EQ(e->direction.y, 1.0f);
    EXPECT_EQ(e->touches, 0);
  }
  kind_data.heading_mode = 1;
  e->update_heading();
  EXPECT_FLOAT_EQ(e->direction.x, 0.6f);
  EXPECT_FLOAT_EQ(e->direction.z, 0.8f);
  kind_data.heading_mode = 3;
  e->update_heading();
  EXPECT_EQ(e->touches, 1);

  // Mode 2: toward the linked target; on the entity's own place, across the
  // surface (normal (0, 0, 1) gives (-1, 0, 0, 0)).
  kind_data.heading_mode = 2;
  e->direction = Vec4{0, 1, 0, 0};
  e->update_heading();  // no target: unchanged
  EXPECT_EQ(e->direction.y, 1.0f);
  Vec4 there{20, 40, 0, 1};
  auto* target = new Participant(&there, nullptr);
  object_set_local(&target->shared, true);
  e->update_heading();
  EXPECT_FLOAT_EQ(e->direction.y, 1.0f);
  EXPECT_FLOAT_EQ(e->direction.x, 0.0f);
  target->position = e->position;
  e->update_heading();
  EXPECT_FLOAT_EQ(e->direction.x, -1.0f);
  EXPECT_FLOAT_EQ(e->direction.y, 0.0f);
  EXPECT_EQ(e->touches, 1);
  // Stale kind data hands over to the touch operation.
  services.second["stale"] = arena->stale(&kind_data);
  Vec4 at{0, 0, 0, 1};
  auto* other = new Drawn(&at, 2, "stale");
  other->update_heading();
  EXPECT_EQ(other->touches, 1);
  entity_base_glow(other);
}

TEST_F(DrawTest, HubItemsTakeTheKindsMarkersOrTheSharedDefaults) {
  Drawn* e = entity();
  KeyedItemStyle own_style;
  own_style.base_colour[0] = own_style.base_colour[1] = own_style.base_colour[2] = 2.0f;
  HubItemStyle own_shape;
  params.marker_shape = arena->add(&own_shape);
  params.marker_style = arena->add(&own_style);
  e->hub_items();
  ASSERT_EQ(g_items.size(), 2u);
  EXPECT_EQ(g_items[0].style, &own_shape);
  EXPECT_EQ(g_items[0].at.x, 20.0f);
  EXPECT_NE(g_items[1].style, &own_style);  // a local copy, tinted by the kind's colour
  EXPECT_FLOAT_EQ(g_items[1].base_colour[0], 2.0f * params.colour_d[0]);
  EXPECT_FLOAT_EQ(g_items[1].base_colour[2], 2.0f * params.colour_d[2]);

  // Stale handles: the defaults; with the default style stale too, the shape only.
  g_items.clear();
  params.marker_shape = arena->stale(&own_shape);
  params.marker_style = arena->stale(&own_style);
  default_style.base_colour[1] = 4.0f;
  e->hub_items();
  ASSERT_EQ(g_items.size(), 2u);
  EXPECT_EQ(g_items[0].style, &default_shape);
  EXPECT_FLOAT_EQ(g_items[1].base_colour[1], 4.0f * params.colour_d[1]);
  g_items.clear();
  markers.style = arena->stale(&default_style);
  e->hub_items();
  ASSERT_EQ(g_items.size(), 1u);
  EXPECT_EQ(g_items[0].style, &default_shape);
  // Stale kind parameters: nothing.
  g_items.clear();
  e->kind_params = arena->stale(&params);
  e->hub_items();
  EXPECT_TRUE(g_items.empty());
}

// Within a hub walk the markers are those found at each kind's first
// entity and the defaults those found first: seeded crowds of kinds, in runs
// and mixed, with own or stale markers, over defaults that resolve, are stale
// or are missing, hand the hub what they hand it without, walk after walk.
TEST_F(DrawTest, HubItemsWithinAHubWalkAreThoseWithout) {
  KeyedItemStyle own_style;
  own_style.base_colour[0] = 3.0f;
  HubItemStyle own_shape;
  struct Seen {
    float x, y;
    const HubItemStyle* style;  // null for a tinted copy
    float base_colour[3];
    bool operator==(const Seen&) const = default;
  };
  auto seen = [] {
    std::vector<Seen> out;
    for (const HubItem& item : g_items)
      out.push_back(Seen{item.at.x, item.at.y, item.keyed ? nullptr : item.style,
                         {item.base_colour[0], item.base_colour[1], item.base_colour[2]}});
    g_items.clear();
    return out;
  };
  // More kinds than a walk keeps: some take another's place.
  constexpr int kKinds = 30;
  std::vector<KindParamRecord> kinds(kKinds);
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    std::mt19937 random(seed);
    services.links_set = seed % 4 != 0;
    markers.shape = random() % 3 == 0 ? arena->stale(&default_shape) : arena->add(&default_shape);
    markers.style = random() % 3 == 0 ? arena->stale(&default_style) : arena->add(&default_style);
    default_style.base_colour[1] = float(seed);
    std::vector<DataHandle> kind_handles;
    for (KindParamRecord& kind : kinds) {
      kind = KindParamRecord{};
      for (float& c : kind.colour_d) c = float(random() % 8) * 0.25f;
      kind.marker_shape = random() % 2 ? arena->add(&own_shape) : arena->stale(&own_shape);
      kind.marker_style = random() % 2 ? arena->add(&own_style) : arena->stale(&own_style);
      kind_handles.push_back(random() % 6 == 0 ? arena->stale(&kind) : arena->add(&kind));
    }
    // Handles into a kind's block that are not its own: another serial (in
    // the same place of the walk's table), and the next kind's record by
    // its offset.
    for (int i = 0; i + 1 < kKinds; i += 3) {
      DataHandle other_serial = kind_handles[size_t(i)];
      other_serial.serial = uint16_t(other_serial.serial + 1);
      DataHandle next = kind_handles[size_t(i)];
      next.offset = uint16_t(sizeof(KindParamRecord));
      kind_handles.push_back(other_serial);
      kind_handles.push_back(next);
    }
    std::vector<Drawn*> crowd;
    for (int i = 0; i < 80; ++i) {
      Drawn* e = entity(Vec4{float(random() % 100), float(random() % 100), 0, 1});
      // Runs of one kind among the mixed ones, as a walk meets them.
      e->kind_params =
          !crowd.empty() && random() % 2 ? crowd.back()->kind_params : kind_handles[random() % kind_handles.size()];
      crowd.push_back(e);
    }
    for (Drawn* e : crowd) e->hub_items();
    const std::vector<Seen> plain = seen();
    {
      const EntityHubWalk walk;
      for (Drawn* e : crowd) e->hub_items();
    }
    EXPECT_EQ(seen(), plain) << "seed " << seed;
    // A walk after it finds the kinds afresh: changed, they hand over what
    // they hand over without, from the kind the last walk ended on.
    for (KindParamRecord& kind : kinds) kind.marker_style = arena->add(&default_style);
    for (auto e = crowd.rbegin(); e != crowd.rend(); ++e) (*e)->hub_items();
    const std::vector<Seen> changed = seen();
    {
      const EntityHubWalk walk;
      for (auto e = crowd.rbegin(); e != crowd.rend(); ++e) (*e)->hub_items();
    }
    EXPECT_EQ(seen(), changed) << "seed " << seed;
  }
}

// A shape of a kind the hub's own styles derive from, that suppresses itself.
class QuietPulse : public PulseItemStyle {
 public:
  int32_t is_suppressed() const override { return 1; }
};

// Seeded frames of a crowd handing its markers to the hub's own collector,
// which fillers and the crowd itself keep full or nearly so: walked within
// a hub walk (where a full collector is asked first from each kind's
// answers) the crowd leaves the collector as it leaves it walked without.
TEST_F(DrawTest, MarkersToTheHubWithinAWalkLeaveWhatTheyLeaveWithout) {
  entity_hub_item_sink = &hub_add_item;
  PulseItemStyle pulse;
  pulse.lifetime = 0.1f;
  ShaderItemStyle shader;
  shader.lifetime = 0.3f;
  QuietPulse quiet;
  KeyedItemStyle own_style;
  own_style.lifetime = 0.2f;
  default_style.lifetime = 0.2f;
  HubItemStyle* shapes[] = {&pulse, &shader, &quiet, &default_shape};
  // The collector as text: every group with its items, then the counts.
  auto state_of = [](const HubItemCollector* c) {
    std::vector<std::string> out;
    for (const auto* map : {&c->layered_groups, &c->main_groups})
      for (const auto& [key, group] : *map) {
        out.push_back("group " + key + " " + std::to_string(group.items.count));
        for (const HubItemNode* n = group.items.head; n; n = n->next) {
          const auto* item = n->payload;
          if (item == nullptr) continue;
          const ItemQuad q = item->build_quad(0.0f, 0.0f);
          out.push_back(std::string(item->kind_name) + " " + std::to_string(item->evictable) +
                        std::to_string(item->marked) + " " + std::to_string(q.position[0]) + " " +
                        std::to_string(q.position[1]) + " " + std::to_string(q.params[0]));
        }
      }
    out.push_back("counts " + std::to_string(c->item_count) + " " + std::to_string(hub_item_node_pool.free_count));
    return out;
  };
  DrawingHub* own_hub = drawing_hub;
  auto hub = std::make_unique<DrawingHub>();
  drawing_hub = hub.get();
  constexpr int kKinds = 6;
  std::vector<KindParamRecord> kinds(kKinds);
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    std::vector<std::string> states[2];
    for (int form = 0; form < 2; ++form) {
      std::mt19937 random(seed);
      hub->collector = hub_collector_construct();
      ASSERT_NE(hub->collector, nullptr);
      std::vector<DataHandle> kind_handles;
      for (KindParamRecord& kind : kinds) {
        kind = KindParamRecord{};
        for (float& c : kind.colour_d) c = float(random() % 8) * 0.25f;
        // Some crowds of one shape the hub answers for from the kind alone.
        kind.marker_shape = arena->add(seed % 2 ? shapes[0] : shapes[random() % std::size(shapes)]);
        kind.marker_style = random() % 3 ? arena->add(&own_style) : arena->stale(&own_style);
        kind_handles.push_back(arena->add(&kind));
      }
      std::vector<std::unique_ptr<Drawn>> crowd;
      for (int i = 0; i < 120; ++i) {
        crowd.emplace_back(entity(Vec4{float(random() % 100), float(random() % 100), 0, 1}));
        crowd.back()->kind_params = i > 0 && random() % 2 ? crowd[i - 1]->kind_params : kind_handles[random() % kKinds];
      }
      for (int frame = 0; frame < 16; ++frame) {
        // Fillers, none evictable in some frames: the collector can be full
        // with nothing to mark, or the pool without room.
        const int fill = int(random() % 120);
        const bool evictable = random() % 3 != 0;
        for (int i = 0; i < fill; ++i) {
          const Vec4 at{float(random() % 100), 0, 0, 1};
          hub_add_item(&at, &shader, evictable ? 1 : 0, 1);
        }
        const size_t walked = random() % crowd.size();
        if (form == 0) {
          for (size_t i = 0; i < walked; ++i) crowd[i]->hub_items();
        } else {
          const EntityHubWalk walk;
          for (size_t i = 0; i < walked; ++i) crowd[i]->hub_items();
        }
        hub_collector_update(hub->collector, random() % 2 ? 0.05f : 0.25f, false);
        const std::vector<std::string> state = state_of(hub->collector);
        states[form].insert(states[form].end(), state.begin(), state.end());
      }
      hub_collector_destroy(hub->collector);
      delete hub->collector;
      hub->collector = nullptr;
    }
    EXPECT_EQ(states[0], states[1]) << "seed " << seed;
  }
  drawing_hub = own_hub;
}

// The same crowd with the hub changed in the middle of its walks: fillers
// added, updates (which remove marked items), marks, the hub's collector
// swapped for another and back, and no hub for a while. A kind found
// settled must be asked again once the hub changed what it was found from.
TEST_F(DrawTest, MarkersToAHubChangedWithinTheWalkLeaveWhatTheyLeaveWithout) {
  entity_hub_item_sink = &hub_add_item;
  PulseItemStyle pulse;
  pulse.lifetime = 0.1f;
  ShaderItemStyle shader;
  shader.lifetime = 0.3f;
  KeyedItemStyle own_style;
  own_style.lifetime = 0.2f;
  default_style.lifetime = 0.2f;
  HubItemStyle* shapes[] = {&pulse, &shader, &default_shape};
  auto state_of = [](const HubItemCollector* c) {
    std::vector<std::string> out;
    for (const auto* map : {&c->layered_groups, &c->main_groups})
      for (const auto& [key, group] : *map) {
        out.push_back("group " + key + " " + std::to_string(group.items.count));
        for (const HubItemNode* n = group.items.head; n; n = n->next)
          if (const auto* item = n->payload)
            out.push_back(std::string(item->kind_name) + " " + std::to_string(item->evictable) +
                          std::to_string(item->marked) + " " + std::to_string(item->build_quad(0, 0).position[0]));
      }
    out.push_back("counts " + std::to_string(c->item_count) + " " + std::to_string(int(c->evictable_marks)) + " " +
                  std::to_string(hub_item_node_pool.free_count));
    // The groups the two ways of filing last found: a walk files as often.
    for (const HubItemCollector::FixedTextsGroup& f : c->fixed_texts_groups)
      out.push_back(f.group == nullptr ? "none" : std::string(f.kind) + " " + f.suffix);
    return out;
  };
  DrawingHub* own_hub = drawing_hub;
  auto hub = std::make_unique<DrawingHub>();
  constexpr int kKinds = 5;
  std::vector<KindParamRecord> kinds(kKinds);
  for (uint32_t seed : {11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u}) {
    std::vector<std::string> states[2];
    for (int form = 0; form < 2; ++form) {
      std::mt19937 random(seed);
      drawing_hub = hub.get();
      HubItemCollector* both[2] = {hub_collector_construct(), hub_collector_construct()};
      ASSERT_NE(both[0], nullptr);
      ASSERT_NE(both[1], nullptr);
      hub->collector = both[0];
      std::vector<DataHandle> kind_handles;
      for (KindParamRecord& kind : kinds) {
        kind = KindParamRecord{};
        for (float& c : kind.colour_d) c = float(random() % 8) * 0.25f;
        kind.marker_shape = arena->add(random() % 4 ? shapes[0] : shapes[random() % std::size(shapes)]);
        kind.marker_style = random() % 4 ? arena->add(&own_style) : arena->stale(&own_style);
        kind_handles.push_back(arena->add(&kind));
      }
      std::vector<std::unique_ptr<Drawn>> crowd;
      for (int i = 0; i < 150; ++i) {
        crowd.emplace_back(entity(Vec4{float(random() % 100), float(random() % 100), 0, 1}));
        crowd.back()->kind_params = i > 0 && random() % 3 ? crowd[i - 1]->kind_params : kind_handles[random() % kKinds];
      }
      auto fill = [&](HubItemCollector* c, int n, bool evictable) {
        for (int i = 0; i < n; ++i) {
          const Vec4 at{float(random() % 100), 0, 0, 1};
          hub_collector_add(c, at, &shader, evictable ? 1 : 0, 1);
        }
      };
      for (int frame = 0; frame < 12; ++frame) {
        fill(both[0], int(random() % 110), random() % 3 != 0);
        fill(both[1], int(random() % 110), random() % 3 != 0);
        std::optional<EntityHubWalk> walk;
        if (form == 1) walk.emplace();
        for (const auto& e : crowd) {
          e->hub_items();
          // Now and then the hub changes between two entities.
          switch (random() % 40) {
            case 0: fill(hub->collector ? hub->collector : both[0], 1 + int(random() % 3), random() % 2 != 0); break;
            case 1: hub_collector_update(both[random() % 2], 0.05f, false); break;
            case 2: (void)hub_collector_mark_evictable(both[0]); break;
            case 3: hub->collector = hub->collector == both[0] ? both[1] : both[0]; break;
            case 4: drawing_hub = drawing_hub ? nullptr : hub.get(); break;
            case 5: hub_collector_items_mark(both[1]); break;
            default: break;
          }
        }
        walk.reset();
        drawing_hub = hub.get();
        for (HubItemCollector* c : both) {
          hub_collector_update(c, random() % 2 ? 0.05f : 0.25f, false);
          const std::vector<std::string> state = state_of(c);
          states[form].insert(states[form].end(), state.begin(), state.end());
        }
      }
      for (HubItemCollector*& c : both) {
        hub_collector_destroy(c);
        delete c;
      }
      hub->collector = nullptr;
    }
    EXPECT_EQ(states[0], states[1]) << "seed " << seed;
  }
  drawing_hub = own_hub;
}

// The kind data's shape within a hub walk, found once per kind data, is
// the one found without: more kinds than the walk keeps, stale kind data
// and stale shapes, and a walk within the walk.
TEST_F(DrawTest, KindShapesWithinAHubWalkAreThoseWithout) {
  constexpr int kKinds = 45;
  std::vector<ModelRecord> shapes(kKinds);
  std::vector<KindDataBlock> blocks(kKinds);
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    std::mt19937 random(seed);
    std::vector<DataHandle> data_handles;
    for (int k = 0; k < kKinds; ++k) {
      const DataHandle shape = random() % 5 == 0 ? arena->stale(&shapes[size_t(k)]) : arena->add(&shapes[size_t(k)]);
      blocks[size_t(k)] = KindDataBlock{"drawn", shape, 0, DataHandle{}};
      data_handles.push_back(random() % 6 == 0 ? arena->stale(&blocks[size_t(k)]) : arena->add(&blocks[size_t(k)]));
    }
    std::vector<Drawn*> crowd;
    for (int i = 0; i < 120; ++i) {
      Drawn* e = entity();
      e->kind_data = data_handles[random() % kKinds];
      crowd.push_back(e);
    }
    // Twice: between the walks every kind data names another shape.
    for (int round = 0; round < 2; ++round) {
      if (round == 1)
        for (int k = 0; k < kKinds; ++k) blocks[size_t(k)].shape = blocks[size_t((k + 1) % kKinds)].shape;
      std::vector<const ModelRecord*> plain;
      for (Drawn* e : crowd) plain.push_back(entity_kind_shape(e));
      std::vector<const ModelRecord*> walked;
      {
        const EntityHubWalk walk;
        for (size_t i = 0; i < crowd.size(); ++i) {
          walked.push_back(entity_kind_shape(crowd[i]));
          if (i % 50 == 7) {
            const EntityHubWalk inner;
            EXPECT_EQ(entity_kind_shape(crowd[i]), plain[i]) << "seed " << seed << " entity " << i;
          }
        }
      }
      EXPECT_EQ(walked, plain) << "seed " << seed << " round " << round;
    }
  }
}

// A world object with a definition of two parts, both registered.
class PartsTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    definition.parts.resize(3);
    for (size_t i = 0; i < 3; ++i) definition.parts[i].name_hash = 500 + uint32_t(i);
    // Part 2's model is not registered.
    for (uint32_t key : {500u, 501u}) instance_set_allocate_batches(instance_set_get_or_create(&key), 1, 46, 3, 1);
  }
  WorldObject* object(int32_t type = 7) {
    Vec4 at{10, 20, 0, 1};
    auto* o = new WorldObject(&at, type, nullptr);
    o->kind_params = services.first["drawn"];
    o->definition = &definition;
    for (DefinitionPart& part : definition.parts) {
      ObjectPart p;
      object_part_init(&p);
      p.definition_part = &part;
      p.part_visible = 1;
      o->primary_parts.push_back(p);
    }
    for (int i = 0; i < 4; ++i) o->colour_c[i] = 0.5f, o->colour_d[i] = 0.25f;
    o->scale_x = 2.0f;
    mat44_identity(&o->local_matrix);
    o->local_matrix.m[3][0] = 10.0f;
    o->local_matrix.m[3][1] = 20.0f;
    return o;
  }
  static const InstanceSet& set(uint32_t key) { return *instance_set_find(&key); }
  // This frame's instances of a set so far (one batch holds them all here).
  static uint32_t count(uint32_t key) { return set(key).batches_in_use ? set(key).batches[0]->count : 0; }
  // Instance i as its batch holds it: the matrix scaled, with the smallest
  // scale times the width factor in its last word, and the two vectors.
  static Mat44 matrix(uint32_t key, uint32_t i) {
    Mat44 m;
    std::memcpy(m.m, kiln::gfx::gpu_pointer(instance_batch_matrix_slot(set(key).batches[0])) + 64 * i, 64);
    return m;
  }
  static Vec4 vector(uint32_t slot, uint32_t i) {
    Vec4 v;
    std::memcpy(&v, kiln::gfx::gpu_pointer(slot) + 16 * i, 16);
    return v;
  }
  static Vec4 edge(uint32_t key, uint32_t i) { return vector(instance_batch_edge_slot(set(key).batches[0]), i); }
  static Vec4 face(uint32_t key, uint32_t i) { return vector(instance_batch_face_slot(set(key).batches[0]), i); }
  static void frame_reset() { instance_sets_reset_all(); }
  ObjectDefinition definition;
};

TEST_F(PartsTest, VisiblePartsBecomeInstancesOfTheirSetsWithTheFadedColours) {
  WorldObject* o = object();
  o->primary_parts[0].own_colour_c = 1;
  for (float& c : o->primary_parts[0].part_colour_c) c = 0.8f;
  o->primary_parts[1].spinning = 1;
  const Vec4 axis{0, 0, 1, 0};
  rotation_from_axis_angle(&o->primary_parts[1].spin_matrix, &axis, 1.0f);
  o->spawn_fraction = 0.5f;
  entity_submit_shapes(o);
  ASSERT_EQ(count(500), 1u);
  ASSERT_EQ(count(501), 1u);
  EXPECT_EQ(set(500).batches[0]->part_key, 500u);
  EXPECT_EQ(set(500).last_tag, &params);
  const Mat44 a = matrix(500, 0);
  EXPECT_EQ(a.m[0][0], 2.0f);                          // scale x
  EXPECT_FLOAT_EQ(a.m[3][3], own_draw.draw_param_0);   // the smallest scale (1) times the size
  EXPECT_FLOAT_EQ(edge(500, 0).x, 0.4f);   // the part's own colour, halved
  EXPECT_FLOAT_EQ(face(500, 0).w, 0.125f);  // the object's, halved with its alpha
  EXPECT_EQ(a.m[3][0], 10.0f);
  const Mat44 b = matrix(501, 0);
  Mat44 spun;
  matrix_multiply(&spun, &o->primary_parts[1].spin_matrix, &o->local_matrix);  // the spin applied first
  EXPECT_FLOAT_EQ(b.m[0][1], 2.0f * spun.m[0][1]);
  EXPECT_FLOAT_EQ(b.m[3][1], 20.0f);
  EXPECT_EQ(definition.parts[0].render_word_b, instance_set_find(&definition.parts[0].name_hash));
  EXPECT_EQ(definition.parts[2].render_word_b, nullptr);  // not registered: skipped
  EXPECT_EQ(BatchDevice::vertices(), 0);  // no outline of its own

  // An invisible part or one without its record is not drawn; 1.0 keeps the colours.
  frame_reset();
  o->spawn_fraction = 1.0f;
  o->primary_parts[1].part_visible = 0;
  o->primary_parts[0].definition_part = nullptr;
  entity_submit_shapes(o);
  EXPECT_EQ(set(500).submitted, 0u);
  EXPECT_EQ(set(501).submitted, 0u);
}

TEST_F(PartsTest, TheSubmissionsCasesAndTheTypeFivePartFlag) {
  const float outline[4][3] = {{0, 0, 0}, {5, 0, 0}, {0, 0, 0}, {0, 5, 0}};
  struct Case {
    const char* what;
    uint8_t disabled;
    bool stale_params, spawning, secondary, defined, with_outline, own_draw, default_draw;
    size_t instances;
    int32_t vertices;
  };
  const Case cases[] = {
      {"drawn", 0, false, false, false, true, true, true, true, 1, 8},
      {"disabled", 1, false, false, false, true, true, true, true, 0, 0},
      {"unresolved", 0, true, false, false, true, true, true, true, 0, 0},
      {"spawning with pieces", 0, false, true, true, true, true, true, true, 0, 0},
      {"spawning without", 0, false, true, false, true, true, true, true, 1, 8},
      {"no outline", 0, false, false, false, true, false, true, true, 1, 0},
      {"no definition", 0, false, false, false, false, true, true, true, 0, 8},
      {"defaults' draw params", 0, false, false, false, true, true, false, true, 1, 8},
      {"no draw params", 0, false, false, false, true, true, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame_reset();
    primitive_batches[0].current_count = 0;
    WorldObject* o = object();
    o->primary_parts.resize(1);
    o->draw_disabled = c.disabled;
    if (c.stale_params) o->kind_params = arena->stale(&params);
    if (c.spawning) o->flags |= kSpawning;
    o->no_secondary_parts = c.secondary ? 0 : 1;
    if (!c.defined) o->definition = nullptr;
    if (c.with_outline) {
      o->outline_points = outline;
      o->outline_point_count = 4;
    }
    params.piece_draw_params = c.own_draw ? arena->add(&own_draw) : DataHandle{};
    defaults.piece_draw_params = c.default_draw ? arena->add(&default_draw) : DataHandle{};
    entity_submit_shapes(o);
    EXPECT_EQ(count(500), c.instances);
    if (c.instances) { EXPECT_FLOAT_EQ(matrix(500, 0).m[3][3], c.own_draw ? 2.0f : 5.0f); }
    EXPECT_EQ(BatchDevice::vertices(), c.vertices);
    if (c.vertices) {
      EXPECT_FLOAT_EQ(BatchDevice::vertex(3)->x, 10.0f + 5.0f * 2.0f);  // scaled, then placed
    }
    delete o;
  }

  // Type 5: the flag is up for its first part only, and stays up when none is drawn.
  params.piece_draw_params = arena->add(&own_draw);
  WorldObject* five = object(5);
  entity_submit_shapes(five);
  EXPECT_EQ(first_part_flag, 0);
  for (ObjectPart& p : five->primary_parts) p.part_visible = 0;
  entity_submit_shapes(five);
  EXPECT_EQ(first_part_flag, 1);

  // With draw option 0x1 the own-shape draw runs first.
  primitive_batches[0].current_count = 0;
  Drawn* e = entity();
  e->draw_options = 1;
  e->submit_shapes();
  EXPECT_EQ(BatchDevice::vertices(), 4);  // the kind's shape; no outline of its own
  SmallRecord r{7, 1, 2.0f, {3, 4, 5}};
  small_record_reset(&r);
  EXPECT_EQ(r.word_a, 0u);
  EXPECT_EQ(r.byte_a, 0);
  EXPECT_EQ(r.words[2], 0u);
  // An instance record is reset before it is filled: no part, scale 0, both
  // colours white, the identity; the kind record and the size are left.
  InstanceRecord record;
  record.part = &definition.parts[0];
  record.tag = &params;
  record.scale = Vec4{2, 2, 2, 2};
  record.edge_vector = record.face_vector = Vec4{0.5f, 0.5f, 0.5f, 0.5f};
  record.matrix.m[0][1] = 3.0f;
  record.width_factor = 4.0f;
  model_instance_record_init(&record);
  EXPECT_EQ(record.part, nullptr);
  EXPECT_EQ(record.tag, &params);
  EXPECT_EQ(record.scale.x, 0.0f);
  EXPECT_EQ(record.scale.w, 0.0f);
  EXPECT_EQ(record.edge_vector.x, 1.0f);
  EXPECT_EQ(record.face_vector.w, 1.0f);
  EXPECT_EQ(record.matrix.m[0][1], 0.0f);
  EXPECT_EQ(record.matrix.m[3][3], 1.0f);
  EXPECT_EQ(record.width_factor, 4.0f);
}

// The drawing as first written: the kind record resolved again for every
// part, the outline through a render parameter block and its copy.
void plain_submit_shapes(WorldObject* object) {
  if (object->draw_disabled) return;
  const auto* record = static_cast<const KindParamRecord*>(data_handle_resolve(object->kind_params));
  if (!record) return;
  if (object->draw_options & 0x1) object->prepare_draw(&object->local_matrix);
  if ((object->flags & kSpawning) && object->no_secondary_parts == 0) return;
  const PieceDrawParams* draw = piece_draw_params_find(record);
  if (!draw) return;
  if (object->definition) {
    if (object->type_number == 5) first_part_flag = 1;
    for (const ObjectPart& part : object->primary_parts) {
      if (!part.definition_part || !part.part_visible) continue;
      InstanceRecord r;
      entity_part_record(object, part, draw, &r);
      model_instance_submit(static_cast<const KindParamRecord*>(data_handle_resolve(object->kind_params)), part, &r);
      if (object->type_number == 5) first_part_flag = 0;
    }
    if (!object->outline_points || object->outline_point_count <= 0) return;
  }
  RenderParamBlock block;
  xform_block_init(&block);
  matrix_copy(&block.transform, &object->local_matrix);
  block.scale[0] = object->scale_x;
  block.scale[1] = object->scale_y;
  block.scale[2] = object->scale_z;
  for (int i = 0; i < 4; ++i) (&block.colour.x)[i] = object->colour[i];
  block.point_count = object->outline_point_count > 0 ? uint32_t(object->outline_point_count) : 0;
  block.points = reinterpret_cast<const Vec3*>(object->outline_points);
  RenderParamBlock copy;
  xform_block_copy(&copy, &block);
  batch_add_transformed_shape_b(&copy);
}

// Seeded crowds of every case (parts shown, hidden, spun and unregistered,
// fading, spawning, disabled, stale, type 5, outlines odd and even, no
// definition): the drawing stores the same instances, byte for byte, in the
// same sets and batches, raises the same part flag and emits the same
// outline vertices as the plain drawing.
// The instances of both registered sets and batch 0's vertices, as bytes.
void frame_state(std::vector<uint8_t>* out) {
  auto put = [out](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out->insert(out->end(), b, b + n);
  };
  for (uint32_t key : {500u, 501u}) {
    const InstanceSet& s = *instance_set_find(&key);
    put(&s.submitted, 4);
    put(&s.accepted, 4);
    put(&s.batches_in_use, 4);
    put(&s.last_tag, sizeof s.last_tag);
    for (uint32_t i = 0; i < s.batches_in_use; ++i) {
      const InstanceBatch* b = s.batches[i];
      put(&b->count, 4);
      put(&b->edge_vertex_total, 4);
      put(&b->face_vertex_total, 4);
      put(kiln::gfx::gpu_pointer(instance_batch_matrix_slot(b)), 64 * b->count);
      put(kiln::gfx::gpu_pointer(instance_batch_edge_slot(b)), 16 * b->count);
      put(kiln::gfx::gpu_pointer(instance_batch_face_slot(b)), 16 * b->count);
    }
  }
  const int32_t n = BatchDevice::vertices();
  put(&n, 4);
  put(BatchDevice::vertex(0), size_t(n) * sizeof(PrimitiveVertex));
}

TEST_F(PartsTest, ASeededCrowdDrawsWhatThePlainDrawingDraws) {
  const float outline[5][3] = {{0, 0, 0}, {5, 0, 0}, {1, 2, 0}, {0, 5, 0}, {3, 3, 1}};
  const DataHandle stale = arena->stale(&params);
  // The later seeds' sets keep several small batches, so that batches
  // fill, the next one's lines are asked for and a batch's first record
  // goes the long way, with meshes of some vertices an instance.
  InstancedMesh& mesh_a = *instanced_mesh_lookup(&definition.parts[0].name_hash);
  InstancedMesh& mesh_b = *instanced_mesh_lookup(&definition.parts[1].name_hash);
  const InstancedMesh kept_a = mesh_a, kept_b = mesh_b;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    if (seed == 5) {
      instance_sets_clear();
      for (DefinitionPart& part : definition.parts) part.render_word_b = nullptr;
      for (uint32_t key : {500u, 501u}) instance_set_allocate_batches(instance_set_get_or_create(&key), 8, 7, 3, 1);
      mesh_a.edge_vertices_per_instance = 12, mesh_a.face_vertices_per_instance = 5;
      mesh_b.edge_vertices_per_instance = 3, mesh_b.face_vertices_per_instance = 9;
    }
    std::mt19937 random(seed);
    auto unit = [&random] { return float(random() % 1000) / 500.0f - 1.0f; };
    std::vector<WorldObject*> crowd;
    for (int i = 0; i < (seed >= 5 ? 90 : 40); ++i) {
      WorldObject* o = object(random() % 6 == 0 ? 5 : 7);
      const uint32_t shape = random();
      o->primary_parts.resize(random() % 4);
      for (ObjectPart& p : o->primary_parts) {
        p.definition_part = random() % 8 == 0 ? nullptr : &definition.parts[random() % 3];
        p.part_visible = random() % 5 != 0;
        p.own_colour_c = random() % 2;
        p.own_colour_d = random() % 2;
        for (int k = 0; k < 4; ++k) p.part_colour_c[k] = unit(), p.part_colour_d[k] = unit();
        p.spinning = random() % 2;
        // Often a part shown plainly (mostly, for the later seeds), and now
        // and then flag bytes other than 0 and 1, which count as set.
        if (random() % 3 < (seed >= 5 ? 2u : 1u)) p.own_colour_c = p.own_colour_d = p.spinning = 0, p.part_visible = 1;
        const uint8_t odd[] = {2, 0x80, 0xff};
        if (random() % 6 == 0) p.part_visible = odd[random() % 3];
        if (random() % 8 == 0) p.own_colour_c = odd[random() % 3];
        if (random() % 8 == 0) p.own_colour_d = odd[random() % 3];
        if (random() % 8 == 0) p.spinning = odd[random() % 3];
        const Vec4 axis{unit(), unit(), 1.0f, 0.0f};
        rotation_from_axis_angle(&p.spin_matrix, &axis, unit() * 3.0f);
      }
      for (auto& row : o->local_matrix.m)
        for (float& f : row) f = unit() * 20.0f;
      o->scale_x = unit() * 3.0f;
      o->scale_y = unit() * 3.0f;
      o->scale_z = unit() * 3.0f;
      for (int k = 0; k < 4; ++k) o->colour[k] = unit(), o->colour_c[k] = unit(), o->colour_d[k] = unit();
      const float fractions[] = {1.0f, 0.5f, 0.0f, std::nanf("")};
      o->spawn_fraction = fractions[random() % 4];
      o->draw_disabled = shape % 11 == 0;
      if (shape % 13 == 0) o->kind_params = stale;
      if (shape % 7 == 0) o->flags |= kSpawning;
      o->no_secondary_parts = shape % 3 == 0 ? 0 : 1;
      if (shape % 9 == 0) o->definition = nullptr;
      if (shape % 2 == 0) {
        o->outline_points = outline;
        o->outline_point_count = int32_t(random() % 6) - 1;
      }
      crowd.push_back(o);
    }
    std::vector<uint8_t> got[2];
    std::vector<int32_t> flags[2];
    const int32_t parity = frame_parity;
    for (int form = 0; form < 2; ++form) {
      frame_reset();
      frame_parity = seed >= 7 ? 0 : parity;
      // Both halves cleared, so that no form reads what the other left.
      for (uint32_t key : {500u, 501u})
        for (const InstanceBatch* b : set(key).batches)
          if (b->block != 0) std::memset(kiln::gfx::gpu_pointer(b->block), 0, b->block_size);
      primitive_batches[0].current_count = 0;
      first_part_flag = 0;
      for (size_t i = 0; i < crowd.size(); ++i) {
        // The last seeds' frame half turns from the first to the second
        // half way, with no reset: no batch found in the first half takes a
        // record straight.
        if (seed >= 7 && i == crowd.size() / 2) frame_parity_flip();
        if (form == 0) plain_submit_shapes(crowd[i]);
        else entity_submit_shapes(crowd[i]);
        flags[form].push_back(first_part_flag);
      }
      frame_state(&got[form]);
    }
    frame_parity = parity;
    EXPECT_EQ(flags[0], flags[1]);
    EXPECT_TRUE(got[0] == got[1]) << "the instances or the outline differ";
    EXPECT_GT(set(500).accepted + set(501).accepted, 0u);
    if (seed >= 5) {
      EXPECT_GT(set(500).batches_in_use + set(501).batches_in_use, 6u);
    }
    for (WorldObject* o : crowd) delete o;
  }
  mesh_a = kept_a;
  mesh_b = kept_b;
}

// An object that readies its draw (draw option 0x1), noted in order.
class PreparingObject : public WorldObject {
 public:
  PreparingObject(const Vec4* at, int32_t type, int id) : WorldObject(at, type, nullptr), id_(id) {}
  void prepare_draw(const Mat44*) override { prepared.push_back(id_); }
  static inline std::vector<int> prepared;

 private:
  int id_;
};

// Within a draw walk each kind's records are those found for its first
// object: seeded crowds of more kinds than a walk keeps, in runs and mixed,
// with own, stale or default draw parameters (the defaults stale or missing
// too), spawning or not, some readying their draw first and some with a
// handle of no bytes, draw and ready what they draw and ready without.
TEST_F(PartsTest, ACrowdWithinADrawWalkDrawsWhatItDrawsWithout) {
  constexpr int kKinds = 90;
  std::vector<KindParamRecord> kinds(kKinds);
  std::vector<PieceDrawParams> draws(kKinds);
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    services.links_set = seed % 3 != 0;
    defaults.piece_draw_params = seed % 2 ? arena->add(&default_draw) : arena->stale(&default_draw);
    // Kinds of their own blocks and kinds at their offsets in one block,
    // and a few handles of an earlier one with its serial past: handles
    // that differ in one field only.
    const DataHandle shared = arena->add(kinds.data());
    std::vector<DataHandle> handles;
    for (int k = 0; k < kKinds; ++k) {
      draws[k] = PieceDrawParams{float(random() % 9) * 0.5f, 1.0f, 1.0f};
      kinds[k] = KindParamRecord{};
      kinds[k].piece_draw_params = random() % 3 == 0 ? arena->stale(&draws[k]) : arena->add(&draws[k]);
      DataHandle h = shared;
      h.offset = uint16_t(k * sizeof(KindParamRecord));
      if (k > 0 && random() % 8 == 0) {
        h = handles[random() % k];
        h.serial = uint16_t(h.serial + 1);
      } else if (random() % 3 != 0) {
        h = random() % 7 == 0 ? arena->stale(&kinds[k]) : arena->add(&kinds[k]);
      }
      handles.push_back(h);
    }
    DataHandle no_bytes;
    std::memset(static_cast<void*>(&no_bytes), 0, sizeof no_bytes);
    std::vector<WorldObject*> crowd;
    for (int i = 0; i < 300; ++i) {
      WorldObject* o = object(random() % 6 == 0 ? 5 : 7);
      if (random() % 5 == 0) {
        const WorldObject* plain = o;
        auto* p = new PreparingObject(&plain->position, plain->type_number, i);
        p->kind_params = plain->kind_params;
        p->definition = plain->definition;
        p->primary_parts = plain->primary_parts;
        p->local_matrix = plain->local_matrix;
        p->scale_x = plain->scale_x;
        p->draw_options = 1;
        delete o;
        o = p;
      }
      // Runs of one kind among the mixed ones, as a walk meets them.
      o->kind_params = !crowd.empty() && random() % 2 ? crowd.back()->kind_params
                       : random() % 40 == 0       ? no_bytes
                                                  : handles[random() % (i < 150 ? 12 : kKinds)];
      o->primary_parts.resize(random() % 4);
      o->local_matrix.m[3][0] = float(random() % 100);
      o->scale_y = float(random() % 5);
      if (random() % 5 == 0) o->flags |= kSpawning;
      o->no_secondary_parts = random() % 2;
      crowd.push_back(o);
    }
    std::vector<uint8_t> got[2];
    std::vector<int32_t> flags[2];
    std::vector<int> prepared[2];
    for (int form = 0; form < 2; ++form) {
      frame_reset();
      primitive_batches[0].current_count = 0;
      first_part_flag = 0;
      PreparingObject::prepared.clear();
      std::optional<EntityDrawWalk> walk;
      if (form == 1) walk.emplace();
      for (WorldObject* o : crowd) {
        entity_submit_shapes(o);
        flags[form].push_back(first_part_flag);
      }
      frame_state(&got[form]);
      prepared[form] = PreparingObject::prepared;
    }
    EXPECT_EQ(flags[0], flags[1]);
    EXPECT_EQ(prepared[0], prepared[1]) << "other objects readied their draw";
    EXPECT_FALSE(prepared[0].empty());
    EXPECT_TRUE(got[0] == got[1]) << "the instances differ";
    EXPECT_GT(set(500).accepted + set(501).accepted, 0u);
    for (WorldObject* o : crowd) delete o;
  }
}

// A reward that draws its own way: the walk must call it, here to turn the
// frame half within the walk.
class OwnDrawReward : public RewardObject {
 public:
  OwnDrawReward(const Vec4* at, int32_t value) : RewardObject(at, value) {}
  void submit_shapes() override {
    ++draws;
    if (flip) frame_parity_flip();
    entity_submit_shapes(this);
  }
  bool flip = false;
  static inline int draws = 0;
};

// An entity that glows and draws its own way: the walk must call both, here
// to turn the frame half within the walk, before or in its draw.
class OwnDrawEntity : public Drawn {
 public:
  OwnDrawEntity(const Vec4* at) : Drawn(at, 2, "drawn") {}
  void glow() override {
    ++glows;
    if (flip_in_glow) frame_parity_flip();
  }
  void submit_shapes() override {
    ++draws;
    entity_submit_shapes(this);
    if (flip_in_draw) frame_parity_flip();
  }
  bool flip_in_glow = false, flip_in_draw = false;
  static inline int glows = 0, draws = 0;
};

// The entities', rewards' and fade objects' walks draw their members in
// line: seeded walks of several kinds and states (parts plain, spun, own
// coloured, hidden; fading, spawning, disabled, queued, participants, type
// 5, outlines), gaps left by members gone, members that glow or draw their
// own way (some turning the frame half) and batches that fill, within a
// draw walk or (every third seed) without one, store and hand the hub what
// the members' own calls do, one by one in the same order, in either build
// of the walks.
// A walk order's draws: form 0 member by member as each would draw alone,
// else through the order's own submission walk.
template <class Order>
void order_submit(Order& order, int form) {
  if (form == 0) {
    order.walk(
        [](WorldObject* m) {
          if (!(m->flags & kObjectQueued)) m->submit_shapes();
        },
        [](std::size_t) {});
  } else {
    entity_order_submit(order);
  }
}

TEST_F(PartsTest, TheEntityRewardAndFadeWalksDrawWhatTheirMembersDraw) {
  const float outline[5][3] = {{0, 0, 0}, {5, 0, 0}, {1, 2, 0}, {0, 5, 0}, {3, 3, 1}};
  InstancedMesh& mesh_a = *instanced_mesh_lookup(&definition.parts[0].name_hash);
  InstancedMesh& mesh_b = *instanced_mesh_lookup(&definition.parts[1].name_hash);
  const InstancedMesh kept_a = mesh_a, kept_b = mesh_b;
  instance_sets_clear();
  for (DefinitionPart& part : definition.parts) part.render_word_b = nullptr;
  for (uint32_t key : {500u, 501u}) instance_set_allocate_batches(instance_set_get_or_create(&key), 12, 7, 3, 1);
  mesh_a.edge_vertices_per_instance = 12, mesh_a.face_vertices_per_instance = 5;
  mesh_b.edge_vertices_per_instance = 3, mesh_b.face_vertices_per_instance = 9;
  std::vector<KindParamRecord> kinds(4);
  std::vector<PieceDrawParams> draws(4);
  std::vector<DataHandle> handles;
  for (int k = 0; k < 4; ++k) {
    draws[k] = PieceDrawParams{0.5f + float(k), 1.0f, 1.0f};
    kinds[k].piece_draw_params = arena->add(&draws[k]);
    handles.push_back(arena->add(&kinds[k]));
  }
  handles.push_back(arena->stale(&kinds[0]));
  const int32_t parity = frame_parity;
  const bool wide = walks_wide;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    auto unit = [&random] { return float(random() % 1000) / 500.0f - 1.0f; };
    std::vector<WorldObject*> crowd;
    auto dress = [&](WorldObject* o) {
      const uint32_t shape = random();
      o->kind_params = handles[random() % (seed % 2 ? 5 : 2)];
      o->definition = shape % 17 == 0 ? nullptr : &definition;
      o->type_number = random() % 10 == 0 ? 5 : o->type_number;
      o->primary_parts.clear();
      // Mostly a reward's two plain parts, one to each set.
      const uint32_t parts = random() % 4 == 0 ? random() % 4 : 2;
      for (uint32_t i = 0; i < parts; ++i) {
        ObjectPart p;
        object_part_init(&p);
        p.definition_part = parts == 2 ? &definition.parts[i] : &definition.parts[random() % 3];
        p.part_visible = 1;
        if (random() % 4 == 0) {
          p.part_visible = random() % 3 != 0;
          p.own_colour_c = random() % 2;
          p.own_colour_d = random() % 2;
          p.spinning = random() % 2;
        }
        for (int k = 0; k < 4; ++k) p.part_colour_c[k] = unit(), p.part_colour_d[k] = unit();
        const Vec4 axis{unit(), unit(), 1.0f, 0.0f};
        rotation_from_axis_angle(&p.spin_matrix, &axis, unit() * 3.0f);
        o->primary_parts.push_back(p);
      }
      for (auto& row : o->local_matrix.m)
        for (float& f : row) f = unit() * 20.0f;
      o->scale_x = unit() * 3.0f;
      o->scale_y = unit() * 3.0f;
      o->scale_z = unit() * 3.0f;
      for (int k = 0; k < 4; ++k) o->colour[k] = unit(), o->colour_c[k] = unit(), o->colour_d[k] = unit();
      const float fractions[] = {1.0f, 1.0f, 0.5f, std::nanf("")};
      o->spawn_fraction = fractions[random() % 4];
      o->draw_disabled = shape % 11 == 0;
      o->flags &= ~(kSpawning | kObjectQueued);
      if (shape % 7 == 0) o->flags |= kSpawning;
      if (shape % 13 == 0) o->flags |= kObjectQueued;
      o->no_secondary_parts = shape % 3 == 0 ? 0 : 1;
      o->outline_points = shape % 5 == 0 ? outline : nullptr;
      o->outline_point_count = o->outline_points ? int32_t(random() % 6) - 1 : 0;
    };
    std::vector<OwnDrawReward*> own;
    std::vector<OwnDrawEntity*> own_entities;
    for (int i = 0; i < 160; ++i) {
      Vec4 at{unit() * 50.0f, unit() * 50.0f, 0.0f, 1.0f};
      WorldObject* o;
      const uint32_t what = random() % 14;
      if (what >= 12) {
        own_entities.push_back(new OwnDrawEntity(&at));
        o = own_entities.back();
      } else if (what >= 10) {
        o = entity(at);
      } else if (what == 0) {
        own.push_back(new OwnDrawReward(&at, 1 + int(random() % 10)));
        o = own.back();
      } else if (what < 4) {
        const Vec4 b{at.x + 3.0f, at.y, 0.0f, 1.0f};
        const float colour[4] = {1, 1, 1, 1};
        o = new FadeObject(&at, &b, colour);
      } else {
        o = new RewardObject(&at, 1 + int(random() % 10));
      }
      dress(o);
      if (what >= 10) {
        o->flags &= ~kObjectParticipant;
        if (random() % 9 == 0) o->flags |= kObjectParticipant;
      }
      crowd.push_back(o);
    }
    // Gaps in both orders.
    for (int i = 0; i < 12; ++i) {
      const size_t at = random() % crowd.size();
      if (own.end() != std::find(own.begin(), own.end(), crowd[at]) ||
          own_entities.end() != std::find(own_entities.begin(), own_entities.end(), crowd[at]))
        continue;
      delete crowd[at];
      crowd.erase(crowd.begin() + std::ptrdiff_t(at));
    }
    // Some turn the half and draw nothing themselves: the next records of
    // their sets find no ready batch.
    if (seed >= 4 && !own.empty()) {
      OwnDrawReward* turning = own[random() % own.size()];
      turning->flip = true;
      if (seed % 2) turning->draw_disabled = 1;
    }
    if (seed >= 2 && !own_entities.empty()) own_entities[random() % own_entities.size()]->flip_in_glow = true;
    if (seed >= 3 && !own_entities.empty()) own_entities[random() % own_entities.size()]->flip_in_draw = true;
    // Form 2: the walks in their other build.
    std::vector<uint8_t> got[3];
    int32_t flags[3];
    int own_draws[3], entity_glows[3], entity_draws[3];
    std::vector<uint8_t> items[3];
    for (int form = 0; form < 3; ++form) {
      walks_wide = form == 2 ? !wide && cpu_has_avx2() : wide;
      frame_reset();
      frame_parity = parity;
      for (uint32_t key : {500u, 501u})
        for (const InstanceBatch* b : set(key).batches)
          if (b->block != 0) std::memset(kiln::gfx::gpu_pointer(b->block), 0, b->block_size);
      primitive_batches[0].current_count = 0;
      first_part_flag = 0;
      OwnDrawReward::draws = 0;
      OwnDrawEntity::glows = OwnDrawEntity::draws = 0;
      g_items.clear();
      {
        std::optional<EntityDrawWalk> walk;
        if (seed % 3 != 0) walk.emplace();
        if (form == 0) {
          const EntityHubWalk hub_walk;
          entity_walk_order().walk(
              [](Entity* e) {
                if (e->flags & (kObjectQueued | kObjectParticipant)) return;
                e->glow();
                e->submit_shapes();
                if (!e->draw_disabled) e->hub_items();
              },
              [](std::size_t) {});
        } else {
          const EntityHubWalk hub_walk;
          entities_order_submit(entity_walk_order());
        }
        order_submit(fade_walk_order(), form);
        order_submit(reward_walk_order(), form);
      }
      flags[form] = first_part_flag;
      own_draws[form] = OwnDrawReward::draws;
      entity_glows[form] = OwnDrawEntity::glows;
      entity_draws[form] = OwnDrawEntity::draws;
      // A tinted copy's style is a copy made for the hand-over: its colours.
      for (HubItem item : g_items) {
        if (item.keyed) item.style = nullptr;
        const auto* b = reinterpret_cast<const uint8_t*>(&item);
        items[form].insert(items[form].end(), b, b + offsetof(HubItem, keyed) + 1);
      }
      g_items.clear();
      frame_state(&got[form]);
    }
    frame_parity = parity;
    walks_wide = wide;
    for (int form = 1; form < 3; ++form) {
      SCOPED_TRACE(form);
      EXPECT_EQ(flags[0], flags[form]);
      EXPECT_EQ(own_draws[0], own_draws[form]);
      EXPECT_EQ(entity_glows[0], entity_glows[form]);
      EXPECT_EQ(entity_draws[0], entity_draws[form]);
      EXPECT_TRUE(items[0] == items[form]) << "the hub items differ";
      EXPECT_TRUE(got[0] == got[form]) << "the instances or the outlines differ";
    }
    EXPECT_FALSE(items[0].empty());
    EXPECT_GT(set(500).batches_in_use + set(501).batches_in_use, 8u);
    for (WorldObject* o : crowd) delete o;
  }
  mesh_a = kept_a;
  mesh_b = kept_b;
}

// What a member moves of what the draw found a part's set and ready batch
// from, with room left in the batches.
void draw_state_move(ObjectDefinition* definition, uint32_t move) {
  std::vector<DefinitionPart>& parts = definition->parts;
  switch (move) {
    case 0: frame_parity_flip(); break;
    case 1: ++instanced_mesh_generation; break;
    case 2: std::swap(parts[0].render_word_b, parts[1].render_word_b); break;
    case 3: std::swap(parts[0].name_hash, parts[1].name_hash); break;
    case 4:
      if (parts[1].render_word_b) instance_set_reset(parts[1].render_word_b);
      break;
    case 5:
      // Part 2's key into part 0's set: its records take that set's ready
      // batch the long way.
      if (parts[0].render_word_b) parts[2].render_word_b = parts[0].render_word_b;
      break;
    default:
      if (parts[0].render_word_b && parts[0].render_word_b->ready) parts[0].render_word_b->ready->host_block ^= 1;
      break;
  }
}

// A reward that moves the draw's state in its own draw ...
class OwnMovingReward : public RewardObject {
 public:
  OwnMovingReward(const Vec4* at, ObjectDefinition* definition, uint32_t move)
      : RewardObject(at, 1), definition_(definition), move_(move) {}
  void submit_shapes() override {
    ++moves;
    draw_state_move(definition_, move_);
    entity_submit_shapes(this);
  }
  static inline int moves = 0;

 private:
  ObjectDefinition* definition_;
  uint32_t move_;
};

// ... or in readying its draw, and then draws in the walk itself.
class ReadyingMovingReward : public RewardObject {
 public:
  ReadyingMovingReward(const Vec4* at, ObjectDefinition* definition, uint32_t move)
      : RewardObject(at, 1), definition_(definition), move_(move) {
    draw_options |= 0x1;
  }
  void prepare_draw(const Mat44*) override {
    ++OwnMovingReward::moves;
    draw_state_move(definition_, move_);
  }

 private:
  ObjectDefinition* definition_;
  uint32_t move_;
};

// The rewards' and fade objects' walks keep the sets and ready batches of
// the parts they stored last, and the vertices per instance of the batches'
// meshes, for the next object's parts of the same definition parts: seeded
// runs of rewards of one definition (their parts in either order, or one or
// three), of kinds each first met within the walk, among members that turn
// the half, move the meshes' generation, a definition part's set or key,
// reset a set, hand a set to another key or re-place a batch's block while
// its batch has room, in their own draws or in readying theirs, store what
// the members' own draws store. Every other seed draws from copies of the
// parts, many definition parts each keeping its own.
TEST_F(PartsTest, AWalksKeptSetsAreThoseTheMembersWouldFind) {
  // Each key's mesh counts its vertices apart, so that a record into a
  // batch holding another key's mesh shows in the totals.
  InstancedMesh* meshes[3];
  InstancedMesh kept[3];
  for (size_t i = 0; i < 3; ++i) {
    meshes[i] = instanced_mesh_lookup(&definition.parts[i].name_hash);
    kept[i] = *meshes[i];
    meshes[i]->edge_vertices_per_instance = 12 + 7 * uint32_t(i);
    meshes[i]->face_vertices_per_instance = 5 + 3 * uint32_t(i);
  }
  instance_sets_clear();
  for (DefinitionPart& part : definition.parts) part.render_word_b = nullptr;
  for (uint32_t key : {500u, 501u}) instance_set_allocate_batches(instance_set_get_or_create(&key), 40, 7, 3, 1);
  // Kinds of their own sizes, so that a record made with another kind's
  // shows in its bytes as well as in its tag.
  std::vector<KindParamRecord> kinds(6);
  std::vector<PieceDrawParams> draws(kinds.size());
  std::vector<DataHandle> handles{services.first["drawn"]};
  for (size_t k = 0; k < kinds.size(); ++k) {
    draws[k] = PieceDrawParams{1.5f + float(k), 1.0f, 1.0f};
    kinds[k].piece_draw_params = arena->add(&draws[k]);
    handles.push_back(arena->add(&kinds[k]));
  }
  std::vector<DefinitionPart> copies(13);
  const int32_t parity = frame_parity;
  for (uint32_t seed = 11; seed <= 26; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    auto unit = [&random] { return float(random() % 1000) / 500.0f - 1.0f; };
    const bool many = seed % 2 == 0;
    std::vector<WorldObject*> crowd;
    const float colour[4] = {1, 1, 1, 1};
    for (int i = 0; i < 120; ++i) {
      Vec4 at{unit() * 50.0f, unit() * 50.0f, 0.0f, 1.0f};
      WorldObject* o;
      const uint32_t what = random() % 24;
      if (what == 0) o = new OwnMovingReward(&at, &definition, random() % 7);
      else if (what == 1) o = new ReadyingMovingReward(&at, &definition, random() % 7);
      else if (what < 5) o = new FadeObject(&at, &at, colour);
      else o = new RewardObject(&at, 1 + int(random() % 10));
      // Mostly runs of one kind, now and then one of another.
      o->kind_params = handles[random() % 4 == 0 ? random() % handles.size() : 0];
      o->definition = &definition;
      o->primary_parts.clear();
      const uint32_t shape = random() % 16;
      const uint32_t parts = shape == 0 ? 1 : shape <= 3 ? 3 : 2;
      const bool turned = shape == 4 || shape == 5;
      for (uint32_t k = 0; k < parts; ++k) {
        ObjectPart p;
        object_part_init(&p);
        p.definition_part = &definition.parts[parts == 2 ? (turned ? 1 - k : k) : random() % 3];
        if (many) p.definition_part = &copies[random() % copies.size()];
        p.part_visible = 1;
        o->primary_parts.push_back(p);
      }
      for (auto& row : o->local_matrix.m)
        for (float& f : row) f = unit() * 20.0f;
      o->scale_x = unit() * 3.0f;
      o->scale_y = unit() * 3.0f;
      o->scale_z = unit() * 3.0f;
      for (int k = 0; k < 4; ++k) o->colour_c[k] = unit(), o->colour_d[k] = unit();
      // Some move and draw nothing themselves: the next records find the
      // batches as the move left them.
      if (what == 0 && random() % 2) o->draw_disabled = 1;
      crowd.push_back(o);
    }
    std::vector<uint8_t> got[2];
    int moves[2];
    for (int form = 0; form < 2; ++form) {
      frame_reset();
      frame_parity = parity;
      for (size_t i = 0; i < 3; ++i) definition.parts[i].name_hash = 500 + uint32_t(i);
      for (DefinitionPart& part : definition.parts) part.render_word_b = nullptr;
      for (size_t i = 0; i < copies.size(); ++i) {
        copies[i].name_hash = 500 + uint32_t(i % 3);
        copies[i].render_word_b = nullptr;
      }
      for (uint32_t key : {500u, 501u})
        for (InstanceBatch* b : instance_set_find(&key)->batches) {
          instance_batch_reset(b);
          if (b->block != 0) std::memset(kiln::gfx::gpu_pointer(b->block), 0, b->block_size);
        }
      primitive_batches[0].current_count = 0;
      OwnMovingReward::moves = 0;
      {
        const EntityDrawWalk walk;
        order_submit(reward_walk_order(), form);
        order_submit(fade_walk_order(), form);
      }
      moves[form] = OwnMovingReward::moves;
      frame_state(&got[form]);
    }
    frame_parity = parity;
    EXPECT_EQ(moves[0], moves[1]);
    EXPECT_GT(moves[0], 2);
    EXPECT_TRUE(got[0] == got[1]) << "the instances differ";
    EXPECT_GT(set(500).batches_in_use + set(501).batches_in_use, 6u);
    for (WorldObject* o : crowd) delete o;
  }
  for (size_t i = 0; i < 3; ++i) {
    definition.parts[i].name_hash = 500 + uint32_t(i);
    *meshes[i] = kept[i];
  }
}

// A walk knows nothing of the kinds as the walk before it found them: the
// kind's draw parameters changed between two walks are the new ones.
TEST_F(PartsTest, AWalkFindsItsKindsAfresh) {
  WorldObject* o = object();
  o->primary_parts.resize(1);
  for (const PieceDrawParams* draw : {&own_draw, &default_draw}) {
    params.piece_draw_params = arena->add(const_cast<PieceDrawParams*>(draw));
    frame_reset();
    const EntityDrawWalk walk;
    entity_submit_shapes(o);
    entity_submit_shapes(o);
    ASSERT_EQ(count(500), 2u);
    EXPECT_EQ(matrix(500, 1).m[3][3], draw->draw_param_0) << "the smallest scale (1) times the size";
  }
  delete o;
}

TEST_F(PartsTest, SpawningObjectsRaiseTheirEffectOnceAndQueueForThePieces) {
  const size_t started = scene_view()->active_items.size();
  // The type number's scatter: kind 7 with a built (empty) shape half.
  effect_objects_release_all();
  effect_template_table[7].first.active = 1;
  WorldObject* o = object(7);
  o->flags |= kSpawning;
  o->no_secondary_parts = 0;
  world_object_submit(o);
  world_object_submit(o);
  EXPECT_EQ(scene_view()->active_items.size(), started + 1) << "one line item";
  ASSERT_EQ(effect_objects().size(), 1u);
  EXPECT_EQ(effect_objects()[0]->template_half, &effect_template_table[7].first);
  EXPECT_EQ(effect_objects()[0]->variant, kEffectVariantScatter);
  effect_objects_release_all();
  effect_template_table[7].first.active = 0;
  EXPECT_EQ(spawn_piece_queue.size(), 2u);  // once each frame
  struct Case {
    const char* what;
    int32_t type;
    uint32_t flags;
    bool defaults;
    bool effect, done, queued;
  };
  const Case cases[] = {
      {"hidden", 7, kSpawning | kObjectHidden, true, false, false, false},
      {"participant", 1, kSpawning, true, false, true, true},
      {"no spawn effect", 7, kSpawning | kObjectNoSpawnEffect, true, false, true, true},
      {"not spawning", 7, 0, true, false, false, false},
      {"no draw defaults", 7, kSpawning, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spawn_lists_clear();
    defaults.piece_draw_params = c.defaults ? arena->add(&default_draw) : DataHandle{};
    const size_t before = scene_view()->active_items.size();
    WorldObject* x = object(c.type);
    x->flags |= c.flags;
    x->no_secondary_parts = 0;
    world_object_submit(x);
    EXPECT_EQ(scene_view()->active_items.size(), before + (c.effect ? 1 : 0));
    EXPECT_EQ(x->spawn_effect_done, c.done ? 1 : 0);
    EXPECT_EQ(spawn_piece_queue.size(), c.queued ? 1u : 0u);
  }

  // The piece list draws its records and empties; the clear empties both lists.
  piece_draw_list_submit();
  EXPECT_TRUE(piece_draw_list.empty());
  piece_draw_list.resize(3);
  piece_draw_list[1].block.style_c = 9.0f;
  PieceDrawRecord copies[3];
  EXPECT_EQ(piece_record_range_copy(copies, piece_draw_list.data(), piece_draw_list.data() + 3), copies + 3);
  EXPECT_EQ(copies[1].block.style_c, 9.0f);
  piece_draw_list_submit();
  EXPECT_TRUE(piece_draw_list.empty());
  spawn_piece_queue.push_back(o);
  piece_draw_list.resize(2);
  spawn_lists_clear();
  EXPECT_TRUE(spawn_piece_queue.empty());
  EXPECT_TRUE(piece_draw_list.empty());
  empty_hook();
}

// Within a submission walk the draw defaults are those found for its first
// object, and an object with its effect raised and no secondary parts is
// not handed on: seeded frames of spawning crowds, the links, the defaults
// and their draw parameters there, stale or missing, and changed between
// frames, queue and raise what they do handed to spawn_submit one by one.
TEST_F(PartsTest, SpawningCrowdsWithinASubmitWalkDoWhatTheyDoWithout) {
  constexpr int kKinds = 5;
  KindParamRecord kinds[kKinds];
  EntityDefaults other{};
  other.piece_draw_params = arena->add(&own_draw);
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::vector<WorldObject*> crowd[3];
    for (int i = 0; i < 40; ++i) {
      const int32_t type = random() % 5 == 0 ? 1 : 7;
      const uint32_t flags = (random() % 4 ? kSpawning : 0u) | (random() % 6 ? 0u : kObjectHidden) |
                             (random() % 5 ? 0u : kObjectNoSpawnEffect);
      const uint8_t no_parts = random() % 3 == 0;
      const uint32_t kind = random() % kKinds;
      for (std::vector<WorldObject*>& c : crowd) {
        WorldObject* o = object(type);
        o->flags |= flags;
        o->no_secondary_parts = no_parts;
        o->kind_params = kind % 4 ? arena->add(&kinds[kind]) : arena->stale(&kinds[kind]);
        c.push_back(o);
      }
    }
    for (int frame = 0; frame < 6; ++frame) {
      SCOPED_TRACE(frame);
      // What changes between frames: the links, the defaults, their record.
      services.links_set = random() % 5 != 0;
      const uint32_t which = random() % 4;
      services.links.entity_defaults = which == 0   ? arena->stale(&defaults)
                                       : which == 1 ? arena->add(&other)
                                                    : arena->add(&defaults);
      const uint32_t draw = random() % 3;
      defaults.piece_draw_params = draw == 0 ? DataHandle{} : draw == 1 ? arena->stale(&default_draw)
                                                                        : arena->add(&default_draw);
      std::vector<size_t> queued[3];
      std::vector<size_t> items[3];
      std::vector<uint8_t> done[3];
      // 0: the plain form; 1: alone; 2: in a walk, some in a nested one.
      for (int form = 0; form < 3; ++form) {
        spawn_lists_clear();
        scene_items_release_all(scene_view());
        std::optional<SpawnSubmitWalk> walk;
        if (form == 2) walk.emplace();
        for (size_t i = 0; i < crowd[form].size(); ++i) {
          WorldObject* o = crowd[form][i];
          if (form == 0) {
            if (world_object_submits(o->flags)) spawn_submit(o, &o->local_matrix);
          } else if (form == 2 && i % 17 == 9) {
            const SpawnSubmitWalk inner;
            world_object_submit(o);
          } else {
            world_object_submit(o);
          }
          items[form].push_back(scene_view()->active_items.size());
          done[form].push_back(o->spawn_effect_done);
        }
        for (WorldObject* q : spawn_piece_queue)
          for (size_t i = 0; i < crowd[form].size(); ++i)
            if (crowd[form][i] == q) queued[form].push_back(i);
      }
      for (int form = 1; form < 3; ++form) {
        SCOPED_TRACE(form);
        EXPECT_EQ(queued[0], queued[form]);
        EXPECT_EQ(items[0], items[form]);
        EXPECT_EQ(done[0], done[form]);
      }
      // Spawning objects begin again for the next frame.
      for (std::vector<WorldObject*>& c : crowd)
        for (WorldObject* o : c)
          if (frame % 2) o->spawn_effect_done = 0;
    }
    for (std::vector<WorldObject*>& c : crowd)
      for (WorldObject* o : c) delete o;
  }
  spawn_lists_clear();
}

// The frame's pass submits what the world's walk hands every object it lets
// through: seeded crowds of every class in play (entities spawning or not,
// hidden, queued, participants, with and without secondary parts and kind
// parameters; rewards, fades, shots and waves), some frames with an object
// of no class's list, members made and deleted between frames, gaps enough
// for the world's order to squeeze. Each frame runs the pass, is undone and
// runs the plain walk: the same effects in the same order, the same slots.
// The frame's mask, and masks without kObjectHidden, kSpawning or others.
TEST_F(PartsTest, TheSubmissionPassSubmitsWhatThePlainWorldWalkWould) {
  for (const uint32_t kMask : {kObjectQueued | kObjectParticipant | kSpawning | kObjectHidden,
                               kSpawning | kObjectHidden, kObjectQueued | kSpawning, kSpawning,
                               kObjectQueued | kObjectHidden}) {
    SCOPED_TRACE(kMask);
    const float tint[4] = {1, 1, 1, 1};
    const Vec4 still{}, ahead{1, 0, 0, 0};
    effect_template_table[2].first.active = 1;
    int shortened = 0, whole = 0;
    std::size_t items = 0, queued = 0;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
      SCOPED_TRACE(seed);
      std::mt19937 random(seed);
      std::vector<WorldObject*> made;
      float serial = 0.0f;
      const auto add = [&](bool others) {
        Vec4 p{float(random() % 200), float(random() % 200), 0, 1};
        WorldObject* o = nullptr;
        const uint32_t kind = random() % (others ? 9 : 8);
        switch (kind) {
          case 0: o = new RewardObject(&p, 1); break;
          case 1: {
            WorldObject* victim = nullptr;
            for (WorldObject* m : made) victim = m ? m : victim;
            if (victim) o = fade_object_init(::operator new(sizeof(FadeObject)), victim, tint);
            else o = new RewardObject(&p, 5);
            break;
          }
          case 2:
            o = large_world_object_init(::operator new(sizeof(LargeWorldObject)), &p, &still, &ahead, 0, 0, 1.0f);
            break;
          case 3: o = owned_object_init(::operator new(sizeof(HitWave)), &p, nullptr, 99, nullptr, 0.0f, 0.0f); break;
          case 8: o = random() % 3 ? object(7) : static_cast<WorldObject*>(new Pickup(&p, 0)); break;
          case 4: o = new Entity(&p, 1, ""); break;
          default: o = entity(p); break;
        }
        if (kind >= 4) {
          if (random() % 3) o->flags |= kSpawning;
          if (random() % 6 == 0) o->flags |= kObjectHidden;
          if (random() % 9 == 0) o->flags |= kObjectQueued;
          if (random() % 9 == 0) o->flags |= kObjectParticipant;
          if (random() % 7 == 0) o->flags |= kObjectNoSpawnEffect;
          o->kind_params = random() % 5 ? services.first["drawn"] : DataHandle{};
        }
        EXPECT_FALSE(kind < 4 && (o->flags & kSpawning)) << kind;
        o->no_secondary_parts = random() % 3 != 0;
        o->spawn_effect_done = random() % 4 == 0;
        // Each object's own matrix, so its line item tells whose it is.
        mat44_identity(&o->local_matrix);
        o->local_matrix.m[3][0] = serial++;
        made.push_back(o);
      };
      const int members = 100 + int(seed * 37 % 90);
      for (int i = 0; i < members; ++i) add(false);
      for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        // Some leave (on frame 5 enough to squeeze), some join, and on odd
        // seeds' even frames one of no class's list may be among them.
        const uint32_t leave = frame == 5 ? 3 : 90;
        for (WorldObject*& o : made)
          if (o && random() % leave == 0) {
            delete o;
            o = nullptr;
          }
        for (int i = 0; i < 6; ++i) add(seed % 2 == 1 && frame % 2 == 0);
        ++(world_members_all_listed() && !world_walk_order().walk_squeezes() ? shortened : whole);
        std::vector<uint8_t> done;
        for (WorldObject* o : made) done.push_back(o ? o->spawn_effect_done : 0);
        const RandomMt19937 drawn = game_random();
        struct Record {
          std::vector<float> items;
          std::vector<float> queued;
          std::vector<uint8_t> done;
          std::vector<uint32_t> slots;
          std::size_t slot_count, effects;
        } records[2];
        for (int form = 0; form < 2; ++form) {
          spawn_lists_clear();
          scene_items_release_all(scene_view());
          effect_objects_release_all();
          game_random() = drawn;
          for (size_t i = 0; i < made.size(); ++i)
            if (made[i]) made[i]->spawn_effect_done = done[i];
          if (form == 0) {
            world_objects_spawn_submit(kMask);
          } else {
            // The plain form: the world's walk, every object it lets through
            // handed to spawn_submit.
            const SpawnSubmitWalk walk;
            world_walk_order().walk(
                [kMask](WorldObject* o) {
                  if ((o->flags & kMask) == kSpawning && world_object_submits(o->flags))
                    spawn_submit(o, &o->local_matrix);
                },
                [](std::size_t) {});
          }
          Record& r = records[form];
          for (const SceneItem* item : scene_view()->active_items)
            r.items.push_back(static_cast<const SceneLineItem*>(item)->transform.m[3][0]);
          for (const WorldObject* q : spawn_piece_queue) r.queued.push_back(q->local_matrix.m[3][0]);
          for (const WorldObject* o : made) r.done.push_back(o ? o->spawn_effect_done : 0);
          for (const WorldObject* o : made) r.slots.push_back(o ? o->walk_slot : 0);
          r.slot_count = world_walk_order().slot_count();
          r.effects = effect_objects().size();
        }
        EXPECT_EQ(records[0].items, records[1].items);
        EXPECT_EQ(records[0].queued, records[1].queued);
        EXPECT_EQ(records[0].done, records[1].done);
        EXPECT_EQ(records[0].slots, records[1].slots);
        EXPECT_EQ(records[0].slot_count, records[1].slot_count);
        EXPECT_EQ(records[0].effects, records[1].effects);
        items += records[1].items.size();
        queued += records[1].queued.size();
      }
      for (WorldObject* o : made) delete o;
    }
    // Both ways through the pass were taken, and they did something (a
    // mask without kSpawning lets nothing through).
    EXPECT_GT(shortened, 10);
    EXPECT_GT(whole, 10);
    EXPECT_EQ(items > 50u, (kMask & kSpawning) != 0);
    EXPECT_EQ(queued > 100u, (kMask & kSpawning) != 0);
    effect_objects_release_all();
    effect_template_table[2].first.active = 0;
    scene_items_release_all(scene_view());
    spawn_lists_clear();
  }
}

// A shot draws its parts only while the defaults' model resolves, with the
// kind's own model when it has one; mode 2 shifts the parts along x.
TEST_F(PartsTest, AShotDrawsOnlyWhileTheDefaultModelResolves) {
  struct Case {
    const char* what;
    bool stale_params, own_draw, default_draw;
    size_t instances;
    float width;
  };
  const Case cases[] = {
      {"both models", false, true, true, 1, 2.0f},
      {"the default model", false, false, true, 1, 5.0f},
      {"no default model", false, true, false, 0, 0.0f},
      {"stale kind parameters", true, true, true, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame_reset();
    const Vec4 at{10, 20, 0, 1}, base{}, launch{1, 0, 0, 0};
    LargeWorldObject* shot = large_world_object_init(::operator new(sizeof(LargeWorldObject)), &at, &base, &launch,
                                                     0, 0, 10.0f);
    shot->kind_params = c.stale_params ? arena->stale(&params) : services.first["drawn"];
    shot->definition = &definition;
    shot->primary_parts.clear();
    ObjectPart part;
    object_part_init(&part);
    part.definition_part = &definition.parts[0];
    shot->primary_parts.push_back(part);
    shot->flags &= ~kSpawning;
    shot->mode = 2;
    shot->scale_x = shot->scale_y = shot->scale_z = 1.0f;
    mat44_identity(&shot->local_matrix);
    shot->local_matrix.m[3][0] = 10.0f;
    params.piece_draw_params = c.own_draw ? arena->add(&own_draw) : DataHandle{};
    defaults.piece_draw_params = c.default_draw ? arena->add(&default_draw) : DataHandle{};
    first_part_flag = 0;
    large_world_object_draw(shot);
    EXPECT_EQ(count(500), c.instances);
    EXPECT_EQ(first_part_flag, 0);
    if (c.instances) {
      EXPECT_EQ(set(500).last_tag, &params);
      EXPECT_FLOAT_EQ(matrix(500, 0).m[3][3], c.width);
      EXPECT_FLOAT_EQ(matrix(500, 0).m[3][0], 10.0f + shot_constants::kDrawOffsetO2);
    }
    delete shot;
  }
}

}  // namespace
}  // namespace vantor
