// The hub's item kinds, their key tracks, the distance fade, the screen
// grid, the billboard quads, the line appenders and the in-memory texture
// images, on the recording device.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <random>
#include <typeinfo>
#include <vector>

#include "platform/bytes/byte_io.h"
#include "platform/maths/fma_paths.h"
#include "render/api/texture_images.h"
#include "render/camera/constants.h"
#include "render/batches/line_appenders.h"
#include "render/hub/billboards.h"
#include "render/hub/hub_item_kinds.h"
#include "render/hub/item_collector.h"
#include "render/hub/item_styles.h"
#include "render/loader/wave_box.h"
#include "../world_fixture.h"

namespace vantor {
namespace {
namespace bc = batch_constants;
namespace cc = camera_constants;
using testing::WorldTest;

class HubItemTest : public WorldTest {
 protected:
  // An identity camera puts the eye at the origin with right along x and up along y. The distance
  // fade can then be set by an item's x alone, and billboard corners come out axis-aligned. Tests
  // that change this matrix put the identity back at their end.
  HubItemTest() { mat44_identity(&camera_world_matrix); }
};

// The second key's scale differs on all three axes, so a mixed-up axis shows. The first and last
// keys share a scale but not an alpha (0 and 0.5), so sampling past the end shows in the alpha
// column only.
const ItemKeyFrame kTrack[3] = {
    {0.0f, {1, 1, 1}, {1, 0, 0}, 0.0f, 0.0f},
    {1.0f, {2, 4, 8}, {0, 1, 0}, 1.0f, 1.0f},
    {2.0f, {1, 1, 1}, {0, 0, 1}, 0.5f, 0.5f},
};

// The style holds a pointer to the keys, not a copy, so the track must outlive each style and item
// built from it; kTrack has static storage for that reason.
KeyedItemStyle keyed_style() {
  KeyedItemStyle s;
  s.keys = kTrack;
  s.key_count = 3;
  s.base_colour[0] = 0.5f, s.base_colour[1] = 0.5f, s.base_colour[2] = 0.5f;
  return s;
}

TEST_F(HubItemTest, KeyframeSamplingAtBetweenAndPastTheKeys) {
  const KeyedItemStyle s = keyed_style();
  struct Case {
    float t, time, scale_y, alpha;
  } cases[] = {
      {0.0f, 0.0f, 1.0f, 0.0f},   // at the first key
      {0.25f, 0.25f, 1.75f, 0.25f},  // a quarter toward the second
      {1.0f, 1.0f, 4.0f, 1.0f},   // exactly a key
      {2.0f, 2.0f, 1.0f, 0.5f},   // the last key
      {3.0f, 3.0f, 1.0f, 0.75f},  // past it: last with first, f = -0.5
  };
  // Past the last key the blend runs from the last key to the first without wrapping the time. At
  // t = 3, f = (3 - 2) / (0 - 2) = -0.5, so alpha is 0.5 - 0.5 * (0 - 0.5) = 0.75 and time comes
  // back as 2 + 1 = 3. Between keys, t = 0.25 gives a y scale of 1 + 0.25 * 3 = 1.75.
  for (const Case& c : cases) {
    ItemKeyFrame out;
    keyframe_sample(&out, s, c.t);
    EXPECT_FLOAT_EQ(out.time, c.time) << c.t;
    EXPECT_FLOAT_EQ(out.scale[1], c.scale_y) << c.t;
    EXPECT_FLOAT_EQ(out.alpha, c.alpha) << c.t;
  }
  // With no keys the sample must still be usable: scale 1 and a finite weight, with no read
  // through the null track.
  KeyedItemStyle empty;
  ItemKeyFrame out;
  keyframe_sample(&out, empty, 5.0f);
  EXPECT_FLOAT_EQ(out.scale[0], 1.0f);
  EXPECT_TRUE(std::isfinite(out.colour_weight));
}

// The fused blend against the plain one on seeded tracks and times, before,
// between, on and past the keys.
TEST(KeyframeLerp, TheFusedSamplesAreTheBitsOfThePlainOnes) {
  std::mt19937 pick(94);
  auto in = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(pick); };
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    ItemKeyFrame keys[4];
    float time = in(-1, 1);
    for (ItemKeyFrame& k : keys) {
      // The key is treated as nine floats in a row starting at time. A field of another type or
      // size in ItemKeyFrame would break both this fill and the comparison below. Word 0 is
      // skipped because the time must not decrease from key to key.
      float* words = &k.time;
      for (int w = 1; w < 9; ++w) words[w] = in(-50, 50);
      k.time = time;
      // About one gap in four is zero, which gives two keys the same time and tests the blend
      // where the span to divide by is zero.
      time += pick() % 4 == 0 ? 0.0f : in(0, 3);
    }
    KeyedItemStyle s;
    s.keys = keys;
    s.key_count = int32_t(1 + pick() % 4);
    for (int k = 0; k < 20; ++k) {
      // The first key lies in -1 to 1 and the three gaps add at most 9, so no key is later than
      // 10. Times from -2 to 12 therefore reach both before and past any track.
      const float t = in(-2, 12);
      ItemKeyFrame out[2];
      for (int fused : {0, 1}) {
        fma_paths_allowed = uint8_t(fused);
        keyframe_sample(&out[fused], s, t);
      }
      // The switch is global to the program, so it goes back to 1 before the comparison, where a
      // failed ASSERT would leave the test early.
      fma_paths_allowed = 1;
      for (int w = 0; w < 9; ++w)
        ASSERT_EQ(std::bit_cast<uint32_t>((&out[0].time)[w]), std::bit_cast<uint32_t>((&out[1].time)[w])) << k;
    }
  }
}

TEST_F(HubItemTest, EachKindsParamsAndUpdate) {
  KeyedItemStyle ks = keyed_style();
  // A negative lifetime asks for the track's own length. The last key at 2, played at rate 0.5,
  // takes 4 units of age, and that value is written into the item's copy of the style, not into
  // ks.
  ks.lifetime = -1.0f;
  ks.key_rate = 0.5f;
  KeyedItem keyed(ks);
  EXPECT_FLOAT_EQ(keyed.style_copy.lifetime, 4.0f);
  keyed.update(2.0f, false);  // track time 1: the second key
  EXPECT_FLOAT_EQ(keyed.current_size[2], 8.0f);
  // At the second key the colour weight is 1, so the key's colour (0, 1, 0) replaces the base 0.5
  // entirely; w carries the key's alpha.
  const Vec4 kp = keyed.shader_params();
  EXPECT_FLOAT_EQ(kp.x, 0.0f);
  EXPECT_FLOAT_EQ(kp.y, 1.0f);
  EXPECT_FLOAT_EQ(kp.w, 1.0f);
  // With true as the second argument the item's age stands still: it stays 2 although a step of 1
  // was passed.
  keyed.update(1.0f, true);
  EXPECT_FLOAT_EQ(keyed.age, 2.0f);

  ShaderItemStyle ss;
  ss.params[0] = 1, ss.params[1] = 2, ss.params[2] = 3, ss.params[3] = 4;
  ss.lifetime = 2.0f;
  ShaderItem shader(ss);
  EXPECT_FLOAT_EQ(shader.shader_params().w, 4.0f);
  shader.update(1.0f, false);
  shader.update(1.0f, false);
  EXPECT_EQ(shader.marked, 0);  // age 2 is not past 2
  shader.update(1.0f, false);
  EXPECT_EQ(shader.marked, 1);

  // This kind puts its age in x and moves the style's first parameter to y, so the 7 set in
  // params[0] is read back from y.
  AgedShaderItemStyle as;
  as.params[0] = 7;
  AgedShaderItem aged(as);
  aged.update(0.5f, false);
  EXPECT_FLOAT_EQ(aged.shader_params().x, 0.5f);
  EXPECT_FLOAT_EQ(aged.shader_params().y, 7.0f);

  PulseItemStyle ps;
  ps.lifetime = 2.0f, ps.ramp_rate = 1.0f, ps.ramp_start = 10.0f, ps.ramp_end = 20.0f;
  ps.wobble_rate = float(M_PI), ps.wobble_amplitude = 0.5f, ps.pulse_param = 3.0f;
  PulseItem pulse(ps);
  // Age 1 of lifetime 2 gives f = 0.5, so the ramp reads 10 + 0.5 * (20 - 10) = 15. The wobble
  // angle is pi * 0.5, whose sine is 1, so the whole amplitude shows in the first axis while the
  // third keeps its size.
  pulse.update(1.0f, false);  // f = 0.5: k = 0.5, sine of pi/2
  EXPECT_FLOAT_EQ(pulse.pulse_value, 15.0f);
  EXPECT_FLOAT_EQ(pulse.current_size[0], 0.5f);
  EXPECT_FLOAT_EQ(pulse.current_size[2], 1.0f);
  EXPECT_FLOAT_EQ(pulse.shader_params().y, 3.0f);
  // At rate 2 the same age gives k = 1, where the ramp is held at kPulseUpperLimit; the expected
  // value is written with that constant so the test follows a change to it.
  ps.ramp_rate = 2.0f;
  PulseItem fast(ps);
  fast.update(1.0f, false);
  EXPECT_FLOAT_EQ(fast.pulse_value, 10.0f + float(cc::kPulseUpperLimit) * 10.0f);
}

// The root and plain constructors over storage that held a style of another
// kind: the base defaults and their own kind, nothing of the old one kept.
TEST_F(HubItemTest, RootAndPlainStylesBuiltOverAnotherKind) {
  struct Row {
    void (*init)(void*);
    const std::type_info& kind;
  };
  const Row rows[] = {{hub_item_style_init, typeid(HubItemStyle)}, {hub_item_style_init_c, typeid(PlainItemStyle)}};
  for (const Row& r : rows) {
    // The buffer has the size and alignment of the pulse style, so each kind constructed over it
    // has to fit inside a PulseItemStyle.
    alignas(PulseItemStyle) unsigned char storage[sizeof(PulseItemStyle)];
    auto* old = new (storage) PulseItemStyle;
    old->size[0] = old->size[1] = old->size[2] = 5.0f;
    old->lifetime = 9.0f;
    // Each value differs from the default expected below (1, 1, 3 and 1), so a field that the
    // constructor forgets to set keeps its old number and fails the test.
    old->projection_mode = 4, old->depth_mode = 0, old->draw_layer = 8, old->distance_fade = 0;
    r.init(storage);
    // An object of another dynamic type now lives at this address. Without std::launder the
    // compiler may assume the old object is still there, and the typeid and virtual calls below
    // could be resolved to the pulse style.
    const auto* s = std::launder(reinterpret_cast<HubItemStyle*>(storage));
    EXPECT_EQ(typeid(*s), r.kind) << r.kind.name();
    for (float v : s->size) EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(s->lifetime, default_style_lifetime());
    EXPECT_EQ(s->projection_mode, 1);
    EXPECT_EQ(s->depth_mode, 1);
    EXPECT_EQ(s->draw_layer, 3);
    EXPECT_EQ(s->distance_fade, 1);
    // Never suppressed, an empty suffix, and no item: the add files nothing.
    EXPECT_EQ(s->is_suppressed(), 0);
    EXPECT_STREQ(s->group_suffix(false), "");
    HubItemCollector* c = hub_collector_construct();
    ASSERT_NE(c, nullptr);
    hub_collector_add(c, Vec4{}, s, 1, 1);
    EXPECT_EQ(c->item_count, 0);
    EXPECT_TRUE(c->layered_groups.empty());
    EXPECT_TRUE(c->main_groups.empty());
    // Destroying the collector empties it but leaves its own memory to the caller, so the delete
    // has to come second.
    hub_collector_destroy(c);
    delete c;
  }
}

// The registries' keyed construction over a zero-filled record and over a
// keyed style already there: the colour and its word stay the storage's, the
// rest takes the defaults.
TEST_F(HubItemTest, KeyedConstructionKeepsTheStoragesColour) {
  alignas(KeyedItemStyle) unsigned char storage[sizeof(KeyedItemStyle)] = {};
  hub_item_style_construct_b(storage);
  auto* s = std::launder(reinterpret_cast<KeyedItemStyle*>(storage));
  for (float c : s->base_colour) EXPECT_EQ(c, 0.0f);
  EXPECT_EQ(s->colour_word, 0u);
  const ItemKeyFrame key{};
  // The second construction runs over values that all differ from the defaults. The three colour
  // parts and the word must come through unchanged, while the key pointer, count, rate, texture,
  // layer and size must not. Quarters are exact in binary, so plain equality holds.
  s->base_colour[0] = 0.25f, s->base_colour[1] = 0.5f, s->base_colour[2] = 0.75f;
  s->colour_word = 7;
  s->key_rate = 3.0f, s->keys = &key, s->key_count = 1, s->texture_name = "other";
  s->draw_layer = 9, s->size[1] = 4.0f;
  hub_item_style_construct_b(storage);
  s = std::launder(reinterpret_cast<KeyedItemStyle*>(storage));
  EXPECT_EQ(s->base_colour[0], 0.25f);
  EXPECT_EQ(s->base_colour[1], 0.5f);
  EXPECT_EQ(s->base_colour[2], 0.75f);
  EXPECT_EQ(s->colour_word, 7u);
  EXPECT_EQ(s->key_rate, 1.0f);
  EXPECT_EQ(s->keys, nullptr);
  EXPECT_EQ(s->key_count, 0);
  EXPECT_STREQ(s->texture_name, cc::kDefaultKeyedTexture);
  EXPECT_EQ(s->draw_layer, 3);
  EXPECT_EQ(s->size[1], 1.0f);
  EXPECT_EQ(s->lifetime, default_style_lifetime());
}

// A pulse item of another size: its memory is not the pulse items' kept.
class WidePulse : public PulseItem {
 public:
  using PulseItem::PulseItem;
  // The added floats are written at construction, so a WidePulse placed in a slot sized for
  // PulseItem would at once run into the next item. The span check and the twin comparison both
  // catch that.
  float extra[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
};

// Seeded makes, updates and frees of keyed and pulse items (and a wider
// kind), whose memory is kept from item to item: every live item reads as
// its twin built in memory of its own, and no two share memory.
TEST_F(HubItemTest, ItemsInKeptMemoryAreTheItemsInFreshMemory) {
  struct Pair {
    HubItem* kept;
    HubItem* plain;
    int kind;
  };
  // The twins use malloc with the global placement new, which bypasses any operator new of the
  // class and so the kept memory. They must be ended by an explicit destructor call and free; a
  // plain delete would hand foreign memory to the class's own release.
  auto plain_of = [](int kind, const KeyedItemStyle& ks, const PulseItemStyle& ps) -> HubItem* {
    if (kind == 0) return ::new (std::malloc(sizeof(KeyedItem))) KeyedItem(ks);
    if (kind == 1) return ::new (std::malloc(sizeof(PulseItem))) PulseItem(ps);
    return ::new (std::malloc(sizeof(WidePulse))) WidePulse(ps);
  };
  // Two items count as the same if their quads match byte for byte and their flags, collector and
  // kind name agree. The size limits passed are the hub's maximum, so both quads are built under
  // the same clamp.
  auto same = [](const HubItem* a, const HubItem* b) {
    const ItemQuad qa = a->build_quad(cc::kHubItemMaxSize, cc::kHubItemMaxSize);
    const ItemQuad qb = b->build_quad(cc::kHubItemMaxSize, cc::kHubItemMaxSize);
    return std::memcmp(&qa, &qb, sizeof qa) == 0 && a->marked == b->marked && a->evictable == b->evictable &&
           a->declutter == b->declutter && a->collector == b->collector && a->kind_name == b->kind_name;
  };
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    std::mt19937 random(seed);
    std::vector<Pair> live;
    for (int step = 0; step < 3000; ++step) {
      // Five draws in ten make an item, three free one and two update all. The live set grows by
      // about 0.2 a step, to some 600 items after 3000 steps, while frees at random places keep
      // opening holes for reuse. An empty set always makes one.
      const uint32_t what = random() % 10;
      if (what < 5 || live.empty()) {
        KeyedItemStyle ks = keyed_style();
        // Lifetimes run from -1 to 3, so the negative case, which takes its length from the track,
        // is among them.
        ks.lifetime = float(random() % 5) - 1.0f;
        ks.key_rate = 0.25f + float(random() % 4);
        PulseItemStyle ps;
        ps.lifetime = float(random() % 4);
        ps.ramp_rate = float(random() % 3);
        ps.wobble_amplitude = float(random() % 3) * 0.25f;
        const int kind = int(random() % 5 == 0 ? 2 : random() % 2);
        const Vec4 at{float(random() % 50), float(random() % 50), float(random() % 50), 1.0f};
        // The pointers are made up (0, 64, 128 or 192), so an item may store its collector but
        // must not follow it during creation, update or destruction. Four values make one left
        // over from a slot's earlier item likely to show.
        auto* collector = reinterpret_cast<HubItemCollector*>(uintptr_t(random() % 4) * 64);
        const int32_t a = int32_t(random() % 2), b = int32_t(random() % 3);
        HubItem* kept = kind == 0   ? ks.create_item(at, collector, a, b)
                        : kind == 1 ? ps.create_item(at, collector, a, b)
                                    : new WidePulse(ps);
        HubItem* plain = plain_of(kind, ks, ps);
        // The twin is given by hand what create_item sets from its arguments: position, collector,
        // then a as evictable and b as declutter.
        plain->set_position(at);
        plain->collector = collector;
        plain->evictable = uint8_t(a);
        plain->declutter = uint8_t(b);
        // A style's create_item makes a plain PulseItem, so the wide kind is built with new and
        // needs the same fields set on its kept copy too.
        if (kind == 2) {
          kept->set_position(at);
          kept->collector = collector;
          kept->evictable = uint8_t(a);
          kept->declutter = uint8_t(b);
        }
        live.push_back({kept, plain, kind});
      } else if (what < 8) {
        const size_t i = random() % live.size();
        // The delete goes through a HubItem pointer, so the virtual destructor must lead to the
        // release for the item's real kind; a WidePulse returned as a PulseItem would later be
        // reused at the wrong size.
        delete live[i].kept;
        live[i].plain->~HubItem();
        std::free(live[i].plain);
        live.erase(live.begin() + std::ptrdiff_t(i));
      } else {
        // Steps are 0 to 0.75 in quarters and reach both copies of each pair, so their ages stay
        // equal to the last bit.
        const float dt = float(random() % 4) * 0.25f;
        for (Pair& p : live) {
          p.kept->update(dt, false);
          p.plain->update(dt, false);
        }
      }
      std::vector<std::pair<uintptr_t, uintptr_t>> spans;
      for (const Pair& p : live) {
        ASSERT_TRUE(same(p.kept, p.plain)) << "seed " << seed << " step " << step << " kind " << p.kind;
        const size_t n = p.kind == 0 ? sizeof(KeyedItem) : p.kind == 1 ? sizeof(PulseItem) : sizeof(WidePulse);
        spans.emplace_back(uintptr_t(p.kept), uintptr_t(p.kept) + n);
      }
      // Once sorted by address, only neighbours need comparing: if no span runs past the start of
      // the next, no two overlap. Spans that touch are allowed, as slots may lie side by side.
      std::sort(spans.begin(), spans.end());
      for (size_t i = 1; i < spans.size(); ++i)
        ASSERT_LE(spans[i - 1].second, spans[i].first) << "seed " << seed << " step " << step;
    }
    for (Pair& p : live) {
      delete p.kept;
      p.plain->~HubItem();
      std::free(p.plain);
    }
  }
}

TEST_F(HubItemTest, StyledItemsFadeByDistanceAndLimitTheirSize) {
  ShaderItemStyle s;
  s.size[0] = 100.0f;
  ShaderItem item(s);
  // The fade starts at kItemFadeStart and loses kItemFadeRate per unit of distance, so 1 /
  // kItemFadeRate further on alpha has just reached 0. Twice that distance checks that it stays at
  // 0 instead of going negative.
  const float far = cc::kItemFadeStart + 1.0f / cc::kItemFadeRate;
  struct Case {
    float x, alpha;
    bool visible;
  } cases[] = {{0.0f, 1.0f, true}, {cc::kItemFadeStart, 1.0f, true}, {far, 0.0f, false}, {far * 2, 0.0f, false}};
  for (const Case& c : cases) {
    item.set_position(Vec4{c.x, 0, 0, 1});
    camera_world_matrix.m[3][3] = 1.0f;
    // The first argument limits the size: the style's 100 comes back as 64, while the second axis,
    // already 1, is left alone.
    const ItemQuad q = item.build_quad(64.0f, 0.0f);
    EXPECT_NEAR(q.alpha, c.alpha, 1e-5f) << c.x;
    EXPECT_EQ(item.is_visible(), c.visible) << c.x;
    EXPECT_FLOAT_EQ(q.size[0], 64.0f);
    EXPECT_FLOAT_EQ(q.size[1], 1.0f);
  }
  // The item built earlier has its own copy of the style, so the fade switch needs a new item to
  // take effect.
  s.distance_fade = 0;
  ShaderItem flat(s);
  flat.set_position(Vec4{far, 0, 0, 1});
  EXPECT_FLOAT_EQ(flat.build_quad(0, 0).alpha, 1.0f);
}

TEST_F(HubItemTest, ScreenGridRefusesFullCellsAndClampsRectangles) {
  ScreenGrid grid;
  const float centre[4] = {-10, -10, 10, 10};
  EXPECT_TRUE(screen_grid_place(&grid, centre, true));
  EXPECT_TRUE(screen_grid_place(&grid, centre, true));
  EXPECT_FALSE(screen_grid_place(&grid, centre, true));  // the cell counts two
  const float off_screen[4] = {-5000, -5000, -4000, -4000};
  EXPECT_TRUE(screen_grid_place(&grid, off_screen, true));
  EXPECT_EQ(grid.cells[0], 1);  // clamped to the corner cell
  // The left edge lies right of the right edge, so the walk over the cells visits none and the
  // placement succeeds. Were the edges swapped into order, the rectangle would cover the full
  // centre cell and be refused.
  const float reversed[4] = {300, 300, -300, -300};
  EXPECT_TRUE(screen_grid_place(&grid, reversed, true));  // covers nothing
  struct Case {
    float x;
    int32_t cell;
  } cells[] = {{640.0f, 19}, {639.0f, 18}, {-640.0f, 0}, {0.0f, 9}, {NAN, 0}};
  // Coordinates are measured from the screen's centre. The expected cells fit (x + 640) / 1280 *
  // 19 cut to a whole number: 639 gives 18.98 and so 18, 0 gives 9.5 and so 9, and only the right
  // edge itself reaches 19. NaN must land in cell 0, not in an arbitrary index.
  for (const Case& c : cells) EXPECT_EQ(screen_grid_cell_of(&grid, c.x, 0.0f).x, c.cell) << c.x;
}

TEST_F(HubItemTest, BillboardCornersAndRectangle) {
  mat44_identity(&render_view_matrix);
  BillboardItem item;
  item.params[0] = item.params[1] = 0.5f;
  item.extra[3] = 9.0f;
  BillboardVertex v[4];
  item_declutter_flag = 0;
  // The half sizes are 0.5 and w is 1, so corner 0 is at (-0.5, 0.5). Its screen place is 0.5 *
  // (-0.5 + 1) = 0.25 across and 0.5 - 0.5 * 0.5 = 0.25 down; the opposite corner 2 gives 0.75
  // twice. Those two corners make up the rect that every vertex carries.
  billboard_quad_build(&item, v);
  EXPECT_FLOAT_EQ(v[0].clip[0], -0.5f);
  EXPECT_FLOAT_EQ(v[0].clip[1], 0.5f);
  EXPECT_FLOAT_EQ(v[0].screen[0], 0.25f);
  EXPECT_FLOAT_EQ(v[0].screen[1], 0.25f);
  EXPECT_FLOAT_EQ(v[2].screen[0], 0.75f);
  EXPECT_FLOAT_EQ(v[2].screen[1], 0.75f);
  for (const BillboardVertex& c : v) {
    EXPECT_FLOAT_EQ(c.rect[0], 0.25f);
    EXPECT_FLOAT_EQ(c.rect[3], 0.75f);
    EXPECT_FLOAT_EQ(c.extra[3], 9.0f);
  }
  // On the grid a second quad on a cell counted twice is turned away.
  ScreenGrid grid;
  grid.cell_limit = 1;
  current_screen_grid = &grid;
  item_declutter_flag = 1;
  item_quad_rejected = 0;
  billboard_quad_build(&item, v);
  EXPECT_EQ(item_quad_rejected, 0);
  // A rejected quad must write no vertex at all. The zeroed array shows it, since a built corner
  // would have w = 1 here.
  BillboardVertex untouched[4] = {};
  billboard_quad_build(&item, untouched);
  EXPECT_EQ(item_quad_rejected, 1);
  EXPECT_FLOAT_EQ(untouched[0].clip[3], 0.0f);
  // A corner at w = 0 is never placed (no cell from an infinity).
  render_view_matrix = Mat44{};
  // Only the x and y scales are set, so each corner gets w = 0. The grid's cell is already full,
  // so a flag still at 0 shows that the grid was not asked.
  render_view_matrix.m[0][0] = render_view_matrix.m[1][1] = 1.0f;
  item_quad_rejected = 0;
  billboard_quad_build(&item, v);
  EXPECT_EQ(item_quad_rejected, 0);
  // The grid is local to this test, so the global pointer has to be cleared before it goes out of
  // scope.
  current_screen_grid = nullptr;
  item_declutter_flag = 0;
}

// The billboard as the plain form builds it: every corner whole before the
// grid's test.
void plain_billboard(const BillboardItem* item, BillboardVertex* out) {
  const Vec4 p{item->position[0], item->position[1], item->position[2], 1.0f};
  const float hw = item->params[0], hh = item->params[1];
  const float* r = camera_world_matrix.m[0];
  const float* u = camera_world_matrix.m[1];
  // The corners run top left, top right, bottom right, bottom left. Corners 0 and 2 are therefore
  // opposite, and the grid rectangle and the vertices' rect both depend on that.
  const float sx[4] = {-hw, hw, hw, -hw};
  const float sy[4] = {hh, hh, -hh, -hh};
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Mat44 mt;
  matrix4_transpose(&mt, &render_view_matrix);
  Vec4 clip[4];
  for (int i = 0; i < 4; ++i) {
    const Vec4 c{p.x + sx[i] * r[0] + sy[i] * u[0], p.y + sx[i] * r[1] + sy[i] * u[1],
                 p.z + sx[i] * r[2] + sy[i] * u[2], p.w + sx[i] * r[3] + sy[i] * u[3]};
    vec4_transform_mat4(&clip[i], &c, &mt);
  }
  if (item_declutter_flag) {
    bool in_front = true;
    // Written as w > 0, the test also fails for a NaN, so such a quad skips the grid and is built
    // without being counted.
    for (const Vec4& c : clip) in_front = in_front && c.w > 0.0f;
    if (in_front) {
      const float hx = float(display_width) * 0.5f, hy = float(display_height) * 0.5f;
      // The rectangle is in pixels from the screen's centre with y pointing down. On a display
      // 1280 wide, x = -0.5 at w = 1 gives -320.
      const float rect[4] = {clip[0].x / clip[0].w * hx, -clip[0].y / clip[0].w * hy, clip[2].x / clip[2].w * hx,
                             -clip[2].y / clip[2].w * hy};
      if (!screen_grid_try_place(rect, true)) {
        item_quad_rejected = 1;
        return;
      }
    }
  }
  const float h = 0.5f;
  float screen[4][2];
  for (int i = 0; i < 4; ++i) {
    // The order of operations is part of what is compared: multiplying by 1 / w can round
    // differently from dividing by w, so rewriting these lines in an equal-looking form could fail
    // the bit comparison.
    const float inv = 1.0f / clip[i].w;
    screen[i][0] = h * (clip[i].x * inv + 1.0f);
    screen[i][1] = -(h * (clip[i].y * inv) - h);
  }
  for (int i = 0; i < 4; ++i) {
    BillboardVertex& v = out[i];
    for (int k = 0; k < 4; ++k) v.clip[k] = (&clip[i].x)[k];
    for (int k = 0; k < 4; ++k) v.params[k] = item->params[k];
    v.uv[0] = uv[i][0];
    v.uv[1] = uv[i][1];
    v.screen[0] = screen[i][0];
    v.screen[1] = screen[i][1];
    v.rect[0] = screen[0][0];
    v.rect[1] = screen[0][1];
    v.rect[2] = screen[2][0];
    v.rect[3] = screen[2][1];
    for (int k = 0; k < 4; ++k) v.extra[k] = item->extra[k];
  }
}

// Seeded billboards under seeded camera and view matrices, some with corners
// behind the eye and some with zeros, infinities and NaNs, decluttered on
// grids of seeded shapes and screens that fill up: the vertices, the
// turned-away flag and the grid's counts are the plain form's bit for bit,
// built alone and placed by a view taken once for the seed's billboards.
TEST_F(HubItemTest, SeededBillboardsAreThePlainOnesBitForBit) {
  const float odd[] = {0.0f, -0.0f, INFINITY, -INFINITY, NAN, 1e-40f, 1.0f, -1.0f};
  auto grids = std::make_unique<ScreenGrid[]>(3);
  const int32_t width = display_width, height = display_height;
  for (uint32_t seed : {21u, 22u, 23u, 24u, 25u, 26u, 27u, 28u}) {
    std::mt19937 random(seed);
    auto value = [&](float spread) {
      // One value in sixteen is a special one: a signed zero, infinity, NaN, a subnormal or a
      // unit. The others are spread evenly over plus or minus 10000 times the spread, so 0.0001
      // gives matrix entries between -1 and 1.
      if (random() % 16 == 0) return odd[random() % std::size(odd)];
      return (float(random() % 20001) - 10000.0f) * spread;
    };
    for (auto& row : camera_world_matrix.m)
      for (float& f : row) f = value(0.0001f);
    for (auto& row : render_view_matrix.m)
      for (float& f : row) f = value(0.0001f);
    render_view_matrix.m[3][3] = 2.0f + value(0.0001f);
    grids[0] = ScreenGrid{};
    grids[0].cell_limit = 1 + int32_t(seed % 3);
    grids[0].columns = 1 + int32_t(random() % 100);
    grids[0].rows = 1 + int32_t(random() % 100);
    // All three grids start equal and each build path fills its own, so one path's placements
    // can't change another's refusals.
    grids[1] = grids[0];
    grids[2] = grids[0];
    display_width = 1 + int32_t(random() % 2000);
    display_height = 1 + int32_t(random() % 2000);
    BillboardView view;
    // The view is taken after the matrices and the display size are set and then serves all 300
    // items. Changing any of them inside the loop would let the shared view disagree with the
    // other two paths.
    billboard_view_take(&view);
    for (int i = 0; i < 300; ++i) {
      BillboardItem item;
      for (float& f : item.position) f = value(0.002f);
      for (float& f : item.params) f = value(0.00005f);
      for (float& f : item.extra) f = value(0.01f);
      item_declutter_flag = random() % 5 != 0 ? 1 : 0;
      BillboardVertex got[4], want[4];
      // The same fill pattern goes into each output, so a rejected quad compares equal only if its
      // path left every byte alone.
      std::memset(got, 0x5A, sizeof got);
      std::memset(want, 0x5A, sizeof want);
      current_screen_grid = &grids[0];
      item_quad_rejected = 0;
      plain_billboard(&item, want);
      const uint8_t want_rejected = item_quad_rejected;
      current_screen_grid = &grids[1];
      item_quad_rejected = 0;
      billboard_quad_build(&item, got);
      ASSERT_EQ(item_quad_rejected, want_rejected) << "seed " << seed << " item " << i;
      BillboardVertex shared[4];
      std::memset(shared, 0x5A, sizeof shared);
      current_screen_grid = &grids[2];
      item_quad_rejected = 0;
      BillboardPlacing placing;
      // Placing and writing are separate steps: the place call asks the grid and fills placing,
      // and the vertices are written from it only when the quad was accepted.
      if (billboard_quad_place(&item, &placing, view)) billboard_quad_write(&item, &placing, shared);
      ASSERT_EQ(item_quad_rejected, want_rejected) << "seed " << seed << " item " << i << " shared view";
      // Which NaN operand passes on is the compiler's operand order.
      const auto* w = reinterpret_cast<const float*>(want);
      for (const BillboardVertex* built : {got, shared}) {
        const auto* g = reinterpret_cast<const float*>(built);
        for (size_t k = 0; k < 4 * sizeof(BillboardVertex) / sizeof(float); ++k)
          ASSERT_TRUE(std::bit_cast<uint32_t>(g[k]) == std::bit_cast<uint32_t>(w[k]) ||
                      (std::isnan(g[k]) && std::isnan(w[k])))
              << "seed " << seed << " item " << i << " float " << k << (built == shared ? " shared view" : "");
      }
      // The counts are compared after each item because they decide later refusals; a difference
      // is then reported at the item that caused it.
      ASSERT_EQ(std::memcmp(grids[0].cells, grids[1].cells, sizeof grids[0].cells), 0) << "seed " << seed;
      ASSERT_EQ(std::memcmp(grids[0].cells, grids[2].cells, sizeof grids[0].cells), 0) << "seed " << seed;
    }
  }
  current_screen_grid = nullptr;
  item_declutter_flag = 0;
  item_quad_rejected = 0;
  display_width = width;
  display_height = height;
  mat44_identity(&render_view_matrix);
  mat44_identity(&camera_world_matrix);
}

class LineTest : public WorldTest {
 protected:
  LineTest() {
    for (int i : {3, 6, 7, 8, 11, 12}) batch_setup(&primitive_batches[i], 2, 64, "test");
    primitive_batches_setup();
    // The frame reset clears each batch's write pointer, so the batches must be opened after it;
    // opened earlier, they would refuse every line.
    batch_frame_begin();
    for (int i : {0, 2, 3, 5, 6, 7, 8, 11, 12, 14, 17}) batch_open_next_buffer(&primitive_batches[i]);
  }
  // Indexes count from the start of the buffer now open, so they hold only while a test's vertices
  // fit into that one buffer.
  const PrimitiveVertex* vertices(int batch) {
    return reinterpret_cast<const PrimitiveVertex*>(primitive_batches[batch].write_base);
  }
};

TEST_F(LineTest, WorldBandsOnAStraightAndAZeroLengthSegment) {
  const Vec4 s{0, 0, 0, 1}, t{10, 0, 0, 1}, axis{0, 0, 1, 0}, colour{1, 0.5f, 0.25f, 0.5f};
  // The segment runs along x with its axis along z, so the width of 2 goes to y and the extension
  // of 0.5 lengthens both ends: x runs from -0.5 to 10.5. Alpha is stored as given, not folded to
  // 1 as in the glow line below.
  batch_add_line_extended(&s, &t, &axis, &colour, 2.0f, 0.5f);
  const PrimitiveVertex* v = vertices(0);
  const float want[4][2] = {{-0.5f, 2}, {-0.5f, -2}, {10.5f, -2}, {10.5f, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[i].x, want[i][0]) << i;
    EXPECT_FLOAT_EQ(v[i].y, want[i][1]) << i;
    EXPECT_FLOAT_EQ(v[i].a, 0.5f);
  }
  EXPECT_FLOAT_EQ(v[0].edge, bc::kEdgeValue);
  batch_add_glow_line(&s, &t, &axis, &colour, 1.0f);
  const float g = bc::kGlowHalfWidth;
  EXPECT_FLOAT_EQ(vertices(11)[0].y, g);
  EXPECT_FLOAT_EQ(vertices(11)[0].r, 0.5f * bc::kColourScale);
  // Of the eight cap vertices the first four belong to the start and the last four to the end.
  // Vertices 2 and 6 are outer corners, one glow half width beyond each end, where alpha has
  // fallen to 0.
  EXPECT_FLOAT_EQ(vertices(12)[2].x, -g);
  EXPECT_FLOAT_EQ(vertices(12)[2].a, 0.0f);
  EXPECT_FLOAT_EQ(vertices(12)[6].x, 10 + g);
  batch_add_glow_line_dual(&s, &s, &axis, &colour, &colour);  // zero length: degenerate, still written
  EXPECT_FLOAT_EQ(vertices(7)[1].x, 0.0f);
  EXPECT_EQ(primitive_batches[8].current_count, 8);

  const float a[3] = {0, 0, 0}, b[3] = {1, 2, 3}, tint[3] = {2, 3, 4};
  WideLineSource w;
  w.start_point = a, w.end_point = b, w.colour[0] = w.colour[1] = w.colour[2] = 1.0f, w.end_tint = tint;
  w.width = 5.0f;
  // The start keeps the plain colour, and the end is multiplied by the tint: blue is 1 * 4 = 4.
  // The vertices carry the offset from start to end (dz = 3 - 0) as well as the width.
  batch_add_wide_line(&w);
  const auto* wv = reinterpret_cast<const WideLineVertex*>(primitive_batches[17].write_base);
  EXPECT_FLOAT_EQ(wv[0].r, 1.0f);
  EXPECT_FLOAT_EQ(wv[3].b, 4.0f);
  EXPECT_FLOAT_EQ(wv[2].dz, 3.0f);
  EXPECT_FLOAT_EQ(wv[1].width, 5.0f);

  Mat44 frame;
  mat44_identity(&frame);
  frame.m[3][0] = 7.0f;
  const float scale[3] = {-1, -2, -3}, rgba[4] = {1, 1, 1, 1};
  const Vec4 normal{0, 0, 1, 0};
  TriangleRequest r;
  r.corner0 = r.corner1 = r.corner2 = b;
  r.scale = scale, r.frame = &frame, r.tint = rgba, r.normal = &normal, r.size = 2.0f;
  // The frame's translation arrives as the vertex origin (7), and the negative scale turns the
  // size of 2 into -2 before kTriangleSizeFactor. The three corners may coincide because none of
  // the fields read here depends on the triangle's area.
  batch_add_triangle(r);
  const auto* tv = reinterpret_cast<const TriangleVertex*>(primitive_batches[14].write_base);
  EXPECT_FLOAT_EQ(tv[0].size, -2.0f * bc::kTriangleSizeFactor);
  EXPECT_FLOAT_EQ(tv[2].ox, 7.0f);
  EXPECT_FLOAT_EQ(tv[1].nz, 1.0f);
}

TEST_F(LineTest, PlaneBandsOnAStraightAndAZeroLengthSegment) {
  const Vec4 c{1, 0.5f, 0.25f, 0.5f};
  // From (1, 2) to (4, 6) is a 3-4-5 step, so the direction is (0.6, 0.8). The extension uses
  // those parts as they are, and the half width uses them swapped, with kPlanePerpFactor applied
  // to y alone.
  batch_add_screen_line(1, 2, 4, 6, &c);
  const PrimitiveVertex* v = vertices(2);
  const double h = bc::kPlaneHalfWidth, x = bc::kPlaneExtension, k = bc::kPlanePerpFactor;
  EXPECT_NEAR(v[0].x, 1 - 0.8 * h - 0.6 * x, 1e-4);
  EXPECT_NEAR(v[0].y, 2 - 0.6 * k * h - 0.8 * x, 1e-4);
  EXPECT_NEAR(v[2].x, 4 + 0.8 * h + 0.6 * x, 1e-4);
  EXPECT_FLOAT_EQ(v[0].z, 0.0f);
  batch_add_screen_line_gradient(1, 1, 1, 1, &c, &c);  // zero length: a point, no division by zero
  EXPECT_FLOAT_EQ(v[4].x, 1.0f);
  // The plane line's colour is scaled but not multiplied by alpha: red stays 1 * kPlaneColourScale
  // while the alpha of 0.5 travels on its own.
  EXPECT_FLOAT_EQ(v[4].r, bc::kPlaneColourScale);
  EXPECT_FLOAT_EQ(v[4].a, 0.5f);
  batch_add_screen_line_caps(1, 2, 4, 6, &c, &c);
  EXPECT_FLOAT_EQ(vertices(3)[0].a, 1.0f);
  EXPECT_FLOAT_EQ(vertices(3)[3].a, 0.0f);
  const float s3[3] = {1, 2, 3}, t3[3] = {4, 6, 9};
  batch_add_screen_glow_line(s3, t3, &c, 1.0f);
  // The band's width is laid out from x and y only, so the factor is still 4 / 5 = 0.8 although z
  // changes too. The cap follows the full direction (3, 4, 6), whose length is the root of 9 + 16
  // + 36 = 61.
  EXPECT_NEAR(vertices(5)[0].x, 1 - bc::kPlaneGlowHalfWidth * 0.8, 1e-4);
  EXPECT_NEAR(vertices(6)[2].z, 3 - bc::kPlaneGlowHalfWidth * 6 / std::sqrt(61.0), 1e-4);
}

// Builds a big-endian header followed by zeroed pixels. Height comes before width, and pixels is
// the number of bytes really present, whatever the header claims. A 44-byte header holds eleven
// words, so word12 is written only when the header is 52 bytes long.
std::vector<uint8_t> image(uint32_t header, uint32_t w, uint32_t h, uint32_t flags, uint32_t bits, size_t pixels,
                           uint32_t word3 = 0, uint32_t word12 = 0) {
  std::vector<uint8_t> out(header + pixels, 0);
  uint32_t words[13] = {header, h, w, word3, flags, 0, bits, 0, 0, 0, 0, 0, word12};
  for (uint32_t i = 0; i < header / 4; ++i) store_be32(out.data() + 4 * i, words[i]);
  return out;
}

TEST_F(HubItemTest, TextureImagesRefusedByTheirHeaders) {
  struct Case {
    std::vector<uint8_t> data;
    bool made;
    uint32_t levels, faces;
  } cases[] = {
      {image(44, 4, 4, 0x12, 32, 64), true, 1, 1},
      {image(44, 4, 4, 0x112, 32, 64 + 16 + 4 + 4 + 4, 4), true, 5, 1},
      {image(52, 2, 2, 0x1012, 32, 3 * 16, 0, 3), true, 1, 3},
      {image(44, 4, 4, 0x212, 32, 64), false, 0, 0},     // second layout
      {image(44, 4, 4, 0x13, 32, 64), false, 0, 0},      // another format
      {image(48, 4, 4, 0x12, 32, 64), false, 0, 0},      // another header size
      {image(44, 4, 4, 0x12, 32, 63), false, 0, 0},      // one byte short
      {image(44, 0, 4, 0x12, 32, 64), false, 0, 0},      // no width
      {image(44, 1u << 20, 4, 0x12, 32, 64), false, 0, 0},  // oversized
      {image(44, 4, 4, 0x12, 0, 64), false, 0, 0},       // no pitch
      {image(44, 4, 4, 0x1012, 32, 64), false, 0, 0},    // six faces claimed, one held
  };
  // Word 3 counts the levels after the first: 4 makes five levels, and at 4 bytes a pixel a 4 x 4
  // image needs 64 + 16 + 4 + 4 + 4 bytes, as sides stop at 1. The three-face case needs 3 * 16. A
  // header that asks for more than the size passed yields null.
  for (size_t i = 0; i < std::size(cases); ++i) {
    Texture* t = texture_from_image(cases[i].data.data(), cases[i].data.size(), 1.0f);
    EXPECT_EQ(t != nullptr, cases[i].made) << i;
    if (t == nullptr) continue;
    EXPECT_EQ(t->desc.levels, cases[i].levels) << i;
    EXPECT_EQ(t->desc.word_c, cases[i].faces) << i;
    texture_release(&t);
  }
  // 18 is the 0x12 in the accepted headers' low byte. Unknown codes give 0 from both lookups.
  EXPECT_EQ(image_format_to_texture_format(18), 2u);
  EXPECT_EQ(image_format_to_texture_format(17), 0u);
  EXPECT_EQ(texture_code_lookup(18), 2);
  EXPECT_EQ(texture_code_lookup(99), 0);
}

TEST_F(HubItemTest, WaveBoxBuildsOnceAndReleases) {
  WaveBox box;
  wave_box_init(&box);
  EXPECT_EQ(wave_box_build(&box, 1, 2.0f), 1);
  // A second build on a box already built returns 0 and adds no batch; only after the release can
  // it be built again, here with 0 as the argument, which gives six batches instead of one.
  EXPECT_EQ(wave_box_build(&box, 1, 2.0f), 0);
  ASSERT_EQ(box.batches.size(), 1u);
  EXPECT_EQ(box.batches[0].vertex_count, 24);
  EXPECT_NE(box.batches[0].vertex_buffer, nullptr);
  wave_box_pulse_request[0] = 1;
  wave_box_draw(&box);
  EXPECT_FLOAT_EQ(wave_box_pulse_timer[0], 0.5f);
  EXPECT_EQ(wave_box_release(&box), 1);
  EXPECT_TRUE(box.batches.empty());
  EXPECT_EQ(wave_box_build(&box, 0, 2.0f), 1);
  EXPECT_EQ(box.batches.size(), 6u);
  wave_box_destroy(&box);
  // The pulse timers are global and outlive the box, so the half unit left by the draw is cleared
  // for later tests.
  wave_box_pulse_timer[0] = 0.0f;
}

}  // namespace
}  // namespace vantor
