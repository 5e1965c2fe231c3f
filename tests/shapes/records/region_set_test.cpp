// The parts of a rounded solid and their set: each part's normal and settled
// point (w taking part), the region test, the hinted, stale and out-of-range
// hints, points on a shared plane, the fallback sphere, the teardown, and the
// set's search and answers against their plain forms.
#include "shapes/records/region_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "../plain_part_forms.h"
#include "../shape_fixture.h"
#include "shapes/kinds/shaped_kind18.h"
#include "shapes/kinds/shaped_kind8.h"

namespace vantor {
namespace {

using testing::definition_of;
using testing::expect_vec;
using testing::ShapeTest;

TEST(ShapeParts, NormalsAndSettledPointsOfEachPart) {
  const VertexRegion corner(0, Vec4{1, 2, 3, 1});
  const EdgeRegion edge(0, Vec4{0, 0, 0, 1}, Vec4{0, 0, 1, 1});
  const EdgeRegion point_edge(0, Vec4{1, 2, 3, 1}, Vec4{1, 2, 3, 1});  // too short: a corner at its origin
  const FaceRegion face(0, Vec4{0, 0, 0, 1}, Vec4{0, 1, 0, 0});
  const FaceRegion long_face(0, Vec4{0, 0, 0, 1}, Vec4{0, 2, 0, 0});  // used as stored
  struct Case {
    const char* what;
    const SurfaceRegion* part;
    Vec4 p;
    float r;
    Vec4 normal, settled;
  } cases[] = {
      {"corner", &corner, {1, 2, 5, 1}, 4, {0, 0, 1, 0}, {1, 2, 7, 1}},
      {"corner at its centre", &corner, {1, 2, 3, 1}, 2, {1, 0, 0, 0}, {3, 2, 3, 1}},
      {"edge", &edge, {3, 0, 5, 1}, 1, {1, 0, 0, 0}, {1, 0, 5, 1}},
      {"edge, on its line", &edge, {0, 0, -2, 1}, 1.5f, {1, 0, 0, 0}, {1.5f, 0, -2, 1}},
      {"zero-length edge", &point_edge, {1, 2, 5, 1}, 4, {0, 0, 1, 0}, {1, 2, 7, 1}},
      {"face", &face, {4, 7, -2, 1}, 3, {0, 1, 0, 0}, {4, 3, -2, 1}},
      {"face, from behind", &face, {4, -7, -2, 1}, 3, {0, 1, 0, 0}, {4, 3, -2, 1}},
      {"face, normal as stored", &long_face, {4, 7, -2, 1}, 3, {0, 2, 0, 0}, {4, -15, -2, 1}},
  };
  for (const Case& c : cases) {
    Vec4 n{9, 9, 9, 9};
    EXPECT_EQ(c.part->surface_normal_at(&n, &c.p), &n);
    expect_vec(n, c.normal, c.what);
    Vec4 p = c.p, settled_normal{9, 9, 9, 9};
    c.part->settle(&p, &settled_normal, c.r);
    expect_vec(p, c.settled, c.what);
    expect_vec(settled_normal, c.normal, c.what);
  }
  // A point with w 1 on a corner at w 0: the w difference enters the
  // length, so the point lands inside the radius in x, y, z.
  const VertexRegion flat_corner(0, Vec4{0, 0, 0, 0});
  Vec4 p{3, 0, 0, 1}, n;
  flat_corner.settle(&p, &n, 2.0f);
  const float length = std::sqrt(10.0f);
  expect_vec(p, {2 * 3 / length, 0, 0, 2 / length});
  expect_vec(n, {3 / length, 0, 0, 1 / length});
}

TEST(ShapeParts, ThePlanesOfARegion) {
  FaceRegion part(3, Vec4{}, Vec4{0, 0, 1, 0});
  region_plane_set(&part, 0, Vec4{1, 0, 0, 0}, Vec4{2, 0, 0, 1});   // x <= 2
  region_plane_set(&part, 1, Vec4{0, -1, 0, 0}, Vec4{0, 1, 0, 1});  // y >= 1
  region_plane_set(&part, 2, Vec4{0, 0, 0, 1}, Vec4{0, 0, 0, 1});   // w <= 1
  EXPECT_EQ(part.planes[1].offset, -1.0f);
  struct Case {
    Vec4 p;
    bool inside;
  } cases[] = {{{0, 2, 0, 1}, true},     {{2, 1, 0, 1}, true},     {{2.001f, 2, 0, 1}, false},
               {{0, 0.9f, 0, 1}, false}, {{0, 2, 0, 1.5f}, false}, {{NAN, 2, 0, 1}, true}};
  for (const Case& c : cases) EXPECT_EQ(region_contains(&part, &c.p), c.inside) << c.p.x << " " << c.p.y;
  const VertexRegion open(0, Vec4{});
  const Vec4 far{1e9f, -1e9f, 0, 1};
  EXPECT_TRUE(region_contains(&open, &far));
}

// The half-spaces x <= -1 (part 0, a face facing -x) and x >= -1 (part 1,
// a face facing +x at x = 1, its region reaching back to x = -1), so the
// plane x = -1 belongs to both; and a third part holding only x >= 5.
class PartSetTest : public ::testing::Test {
 protected:
  PartSetTest() {
    auto* left = new FaceRegion(1, Vec4{-1, 0, 0, 0}, Vec4{-1, 0, 0, 0});
    region_plane_set(left, 0, Vec4{1, 0, 0, 0}, Vec4{-1, 0, 0, 0});
    auto* right = new FaceRegion(1, Vec4{1, 0, 0, 0}, Vec4{1, 0, 0, 0});
    region_plane_set(right, 0, Vec4{-1, 0, 0, 0}, Vec4{-1, 0, 0, 0});
    auto* far = new FaceRegion(1, Vec4{5, 0, 0, 0}, Vec4{1, 0, 0, 0});
    region_plane_set(far, 0, Vec4{-1, 0, 0, 0}, Vec4{5, 0, 0, 0});
    region_set_init(&set, 0.5f, 3.0f, 3);
    region_set_store(&set, 0, left);
    region_set_store(&set, 1, right);
    region_set_store(&set, 2, far);
  }
  RegionSet set;
};

TEST_F(PartSetTest, TheHintedPartFirstThenTheFirstInOrder) {
  struct Case {
    const char* what;
    Vec4 p;
    int32_t hint, want_hint;
    float want_x;
  } cases[] = {
      {"no hint", {-3, 0, 0, 1}, -1, 0, -1.5f},
      {"hinted, holding it", {7, 0, 0, 1}, 2, 2, 5.5f},
      {"stale", {-3, 0, 0, 1}, 1, 0, -1.5f},
      {"on the shared plane, no hint", {-1, 0, 0, 1}, -1, 0, -1.5f},
      {"on the shared plane, hinted", {-1, 0, 0, 1}, 1, 1, 1.5f},
      {"hint at the part count", {7, 0, 0, 1}, 3, 1, 1.5f},
      {"hint far past it", {-3, 0, 0, 1}, 1000, 0, -1.5f},
      {"very negative hint", {2, 0, 0, 1}, INT32_MIN, 1, 1.5f},
  };
  for (const Case& c : cases) {
    Vec4 p = c.p, n{9, 9, 9, 9};
    int32_t hint = c.hint;
    region_set_surface_point(&set, &p, &n, &hint);
    EXPECT_EQ(hint, c.want_hint) << c.what;
    EXPECT_EQ(p.x, c.want_x) << c.what;
    EXPECT_EQ(p.w, 1.0f) << c.what;
    hint = c.hint;
    Vec4 normal;
    EXPECT_EQ(region_set_normal_at(&normal, &set, &c.p, &hint), &normal);
    EXPECT_EQ(hint, c.want_hint) << c.what;
    expect_vec(normal, n, c.what);
  }
}

TEST_F(PartSetTest, APointNoPartHoldsGoesOntoTheFallbackSphere) {
  // Only the third part is left: every point below x = 5 is held by none.
  SurfaceRegion* kept = set.regions[2];
  set.regions[2] = nullptr;
  region_set_destroy(&set);
  region_set_init(&set, 0.5f, 3.0f, 1);
  region_set_store(&set, 0, kept);
  struct Case {
    Vec4 p, want;
  } cases[] = {{{0, 0, 0, 0}, {3, 0, 0, 1}}, {{0, 0, 0, 1}, {0, 0, 0, 1}}, {{0, -4, 0, 3}, {0, -2.4f, 0, 1}}};
  for (const Case& c : cases) {
    Vec4 p = c.p, n{7, 7, 7, 7};
    int32_t hint = 0;
    region_set_surface_point(&set, &p, &n, &hint);
    EXPECT_EQ(hint, -1);
    expect_vec(p, c.want, "fallback point");
    expect_vec(n, {7, 7, 7, 0}, "only w written");
    hint = 0;
    Vec4 normal;
    region_set_normal_at(&normal, &set, &c.p, &hint);
    EXPECT_EQ(hint, -1);
    expect_vec(normal, {1, 0, 0, 0});
  }
}

int g_destroyed = 0;
class CountedPart : public VertexRegion {
 public:
  CountedPart() : VertexRegion(2, Vec4{}) {}
  ~CountedPart() override { ++g_destroyed; }
};

TEST(PartSetTeardown, EveryPartGoesAndTheFloatsStay) {
  g_destroyed = 0;
  {
    RegionSet set;
    region_set_init(&set, 0.25f, 2.0f, 4);
    region_set_store(&set, 0, new CountedPart);
    region_set_store(&set, 2, new CountedPart);  // entries 1 and 3 stay empty
    region_set_destroy(&set);
    EXPECT_EQ(g_destroyed, 2);
    EXPECT_TRUE(set.regions.empty());
    EXPECT_EQ(set.regions.capacity(), 0u);
    EXPECT_EQ(set.surface_radius, 0.25f);
    EXPECT_EQ(set.bound_radius, 2.0f);
    region_set_init(&set, 0.25f, 2.0f, 1);
    region_set_store(&set, 0, new CountedPart);
  }
  EXPECT_EQ(g_destroyed, 3);  // the set's own end destroys what it still holds
}

}  // namespace
namespace plain {
// The plain forms of the set's questions: the planes one by one, then the
// part's own answer.
inline void settle(const RegionSet& set, Vec4* p, Vec4* n, int32_t* hint) {
  if (const SurfaceRegion* part = part_for(set, *p, hint)) {
    part->settle(p, n, set.surface_radius);
    return;
  }
  Vec4 u = *p;
  if (vec4_normalize_eps(&u) == 0.0f) u = Vec4{1, 0, 0, 0};
  const float k = set.bound_radius;
  *p = Vec4{u.x * k, u.y * k, u.z * k, 1.0f};
  n->w = 0.0f;
}
}  // namespace plain
namespace {

// A corner of its own type: answers as a corner.
class MarkedCorner : public VertexRegion {
 public:
  MarkedCorner(int32_t planes, const Vec4& at) : VertexRegion(planes, at) {}
};

// A part of none of the three types, answering by itself.
class PlainPart : public SurfaceRegion {
 public:
  explicit PlainPart(int32_t planes) : SurfaceRegion(planes) {}
  Vec4* surface_normal_at(Vec4* out, const Vec4* p) const override { return &(*out = Vec4{p->y, -p->x, 0.5f, 0}); }
  void settle(Vec4* p, Vec4* n, float r) const override {
    *n = Vec4{0, 0, 1, 0};
    p->z = r;
  }
};

TEST_F(ShapeTest, TheSetsSearchAndAnswersMatchThePlainFormsBitForBit) {
  uint32_t state = 16180u;
  const auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  // The solids' sets, and one of every sort of entry: empty, a face of five
  // planes, an edge of nine (more than are packed), a corner subtype, a
  // part of no type, a corner of no planes, holding every point, and past
  // it a face with a plane in w, found only by its hint.
  const KindDefinition d8 = definition_of(8, {3, 2, 1.5f, 0.5f});
  const KindDefinition d18 = definition_of(18, {2, 1, 1.5f, 0.25f});
  ShapedKind8 pyramid(&d8, 1.0f);
  ShapedKind18 double_pyramid(&d18, 0.5f);
  RegionSet mixed;
  {
    const Vec4 axes[8] = {{1, 0, 0, 0}, {-1, 0, 0, 0}, {0, 1, 0, 0}, {0, -1, 0, 0},
                          {0, 0, 1, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}, {0.6f, 0.8f, 0, 0}};
    auto* face = new FaceRegion(5, Vec4{0, 0, 1, 0}, Vec4{0, 0, 1, 0});
    for (int i = 0; i < 5; ++i) region_plane_set(face, i, axes[i], Vec4{2, 2, 2, 1});
    auto* edge = new EdgeRegion(9, Vec4{-1, 0, 0, 1}, Vec4{1, 1, 0, 1});
    for (int i = 0; i < 9; ++i) region_plane_set(edge, i, axes[i % 8], Vec4{-1, 1, 3, 2});
    auto* corner = new MarkedCorner(3, Vec4{1, -1, 0, 0});
    for (int i = 0; i < 3; ++i) region_plane_set(corner, i, axes[2 * i + 1], Vec4{1, -1, 0, 0});
    auto* own = new PlainPart(2);
    region_plane_set(own, 0, axes[6], Vec4{0, 0, 0, 1});
    region_plane_set(own, 1, axes[7], Vec4{0, 0, 0, 0});
    auto* w_face = new FaceRegion(2, Vec4{0, 0, -1, 0}, Vec4{0, 0, -1, 0});
    region_plane_set(w_face, 0, axes[5], Vec4{0, 0, 0.5f, 1});
    region_plane_set(w_face, 1, axes[6], Vec4{0, 0, 0, 1});
    region_set_init(&mixed, 0.75f, 4.0f, 7);
    region_set_store(&mixed, 1, face);
    region_set_store(&mixed, 2, edge);
    region_set_store(&mixed, 3, corner);
    region_set_store(&mixed, 4, own);
    region_set_store(&mixed, 5, new VertexRegion(0, Vec4{0, 0, 0, 1}));
    region_set_store(&mixed, 6, w_face);
  }
  // A face, then a part whose plane is in w, then one holding every point:
  // a missed hint's search by pairs tests that w plane itself.
  RegionSet w_next;
  {
    auto* face = new FaceRegion(2, Vec4{0, 0, 1, 0}, Vec4{0, 0, 1, 0});
    region_plane_set(face, 0, Vec4{1, 0, 0, 0}, Vec4{1, 0, 0, 0});
    region_plane_set(face, 1, Vec4{-1, 0, 0, 0}, Vec4{-1, 0, 0, 0});
    auto* own = new PlainPart(1);
    region_plane_set(own, 0, Vec4{0, 0, 0, 1}, Vec4{0, 0, 0, 1});
    region_set_init(&w_next, 0.75f, 4.0f, 3);
    region_set_store(&w_next, 0, face);
    region_set_store(&w_next, 1, own);
    region_set_store(&w_next, 2, new VertexRegion(0, Vec4{0, 0, 0, 1}));
  }
  // Values on the planes above and the solids' vertices and edges, halves,
  // signed zeros, infinities, NaN and values spread over the box.
  const float special[] = {0.0f, -0.0f, 1.0f,  -1.0f,    2.0f,      -2.0f, 3.0f,   1.5f, -1.5f,
                           0.5f, 0.25f, -3.0f, INFINITY, -INFINITY, NAN,   1e-30f, 7.5f, 1.75f};
  const auto value = [&] {
    const uint32_t k = next();
    if (k % 3 == 0) return special[next() % (sizeof special / sizeof special[0])];
    return float(int32_t(next() % 20001u) - 10000) * 5e-4f;
  };
  const auto same_bits = [](const Vec4& a, const Vec4& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const auto same = [](const Vec4& a, const Vec4& b) {
    const float p[4] = {a.x, a.y, a.z, a.w}, q[4] = {b.x, b.y, b.z, b.w};
    for (int k = 0; k < 4; ++k)
      if (std::memcmp(&p[k], &q[k], sizeof p[k]) != 0 && !(std::isnan(p[k]) && std::isnan(q[k]))) return false;
    return true;
  };
  // The settle's word that the same question again would change nothing,
  // the plain way: a corner, edge or face part left the point as it was.
  const auto left_as_it_was = [](const RegionSet& set, const Vec4& asked, int32_t hint) {
    const SurfaceRegion* part = plain::part_for(set, asked, &hint);
    if (!dynamic_cast<const VertexRegion*>(part) && !dynamic_cast<const EdgeRegion*>(part) &&
        !dynamic_cast<const FaceRegion*>(part))
      return false;
    Vec4 p = asked, n;
    part->settle(&p, &n, set.surface_radius);
    return std::memcmp(&p, &asked, sizeof p) == 0 && plain::contains(part, p);
  };
  const auto has_nan = [](const Vec4& v) {
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z) || std::isnan(v.w);
  };
  int unmoved = 0, searched_again = 0;
  uint32_t turn_state = 31415u;  // the tangents' vectors, apart from the points' draws
  // The solids' searches leave out the planes' zero w terms; the mixed set's cannot.
  EXPECT_TRUE(pyramid.region_set.scan_w_zero && double_pyramid.region_set.scan_w_zero);
  EXPECT_FALSE(mixed.scan_w_zero);
  // The quick answers take every entry of the solids, and of the mixed set
  // the face of five planes and the corner subtype.
  EXPECT_EQ(pyramid.region_set.quick_entries, (uint64_t(1) << pyramid.region_set.entries.size()) - 1);
  EXPECT_EQ(double_pyramid.region_set.quick_entries, (uint64_t(1) << double_pyramid.region_set.entries.size()) - 1);
  EXPECT_EQ(mixed.quick_entries, uint64_t(0b1010));
  // The search by pairs where the CPU has it, and by groups.
  const bool has_wide = __builtin_cpu_supports("avx2") != 0;
  EXPECT_EQ(pyramid.region_set.avx2_paths, has_wide);
  RegionSet* sets[] = {&pyramid.region_set, &double_pyramid.region_set, &mixed, &w_next};
  for (const bool wide : {false, true}) {
    for (RegionSet* set : sets) {
      set->avx2_paths = wide && has_wide;
      const int32_t count = int32_t(set->regions.size());
      int32_t kept = -1;
      for (int i = 0; i < 20000; ++i) {
        // First the few points the mixed set's edge of nine planes holds
        // before any later entry (its region is a point; NaN passes a plane).
        const Vec4 edge_points[] = {{-1, 1, 3, 0}, {-1, 1, 3, 1.5f}, {NAN, NAN, 3, 1}, {NAN, 1, 3, 0}};
        const Vec4 p = i < 64 ? edge_points[i % 4]
                              : Vec4{value(), value(), value(), next() % 4 == 0 ? value() : float(next() % 2)};
        // A fresh hint, the last answer, any part, the count, past it, below.
        const int32_t hints[] = {-1, kept, int32_t(next() % uint32_t(count)), count, count + 5, INT32_MIN};
        const int32_t hint = hints[next() % 6];
        Vec4 gp = p, wp = p, gn{9, 9, 9, 9}, wn{9, 9, 9, 9};
        int32_t gh = hint, wh = hint;
        region_set_surface_point(set, &gp, &gn, &gh);
        plain::settle(*set, &wp, &wn, &wh);
        ASSERT_EQ(gh, wh) << "set " << count << " case " << i;
        ASSERT_TRUE(same(gp, wp) && same(gn, wn)) << "set " << count << " case " << i;
        // The settle with the normal at the settled point: the two questions'.
        Vec4 sp = p, sn{9, 9, 9, 9}, ss{9, 9, 9, 9};
        int32_t sh = hint;
        const bool still = region_set_settle_normal(set, &sp, &sn, &sh, &ss);
        const int32_t settled_by = wh;
        const Vec4 ws = plain::surface_normal_at(*set, wp, &wh);
        ASSERT_EQ(sh, wh) << "set " << count << " case " << i;
        ASSERT_TRUE(same(sp, wp) && same(sn, wn) && same(ss, ws)) << "set " << count << " case " << i;
        if (!has_nan(p)) {
          ASSERT_EQ(still, left_as_it_was(*set, p, hint)) << "set " << count << " case " << i;
        }
        // With the tangents too: that settle from a zero normal, then the
        // plain tangents on it; the mixed set's w planes reach its search.
        {
          const auto turn = [&] {
            turn_state = turn_state * 1664525u + 1013904223u;
            return special[(turn_state >> 8) % (sizeof special / sizeof special[0])] +
                   float(int32_t((turn_state >> 12) % 2001u) - 1000) * 1e-3f;
          };
          const Vec4 d{turn(), turn(), turn(), 0.0f}, v{turn(), turn(), turn(), turn()};
          Vec4 tp = p, td = d, tv = v, ts{9, 9, 9, 9}, rp = p, rn{}, rs{9, 9, 9, 9}, rd = d, rv = v;
          int32_t th = hint, rh = hint;
          const bool turned = region_set_settle_tangents(set, &tp, &td, &tv, &th, &ts);
          ASSERT_EQ(turned, region_set_settle_normal(set, &rp, &rn, &rh, &rs)) << "set " << count << " case " << i;
          plain::settle_tangents(&rn, &rd, &rv);
          ASSERT_EQ(th, rh) << "set " << count << " case " << i;
          ASSERT_TRUE(same(tp, rp) && same(ts, rs) && same(td, rd) && same(tv, rv)) << "set " << count << " case " << i;
        }
        // A settled point moved out of the part that settled it, whose normal
        // came from a second search, is never left as it was.
        if (settled_by != wh) {
          ++searched_again;
          ASSERT_FALSE(still) << "set " << count << " case " << i;
        }
        // Asked again from where it left the point, with the hint it left (a
        // face's settled point is mostly left as it is): where it says so, the
        // second answer is the first, bit for bit, the two normals alike.
        Vec4 ap = sp, an{9, 9, 9, 9}, as{9, 9, 9, 9};
        int32_t ah = sh;
        const bool again = region_set_settle_normal(set, &ap, &an, &ah, &as);
        if (!has_nan(sp)) {
          ASSERT_EQ(again, left_as_it_was(*set, sp, sh)) << "set " << count << " case " << i;
        }
        if (again) {
          ++unmoved;
          ASSERT_TRUE(same_bits(ap, sp) && same_bits(an, as) && ah == sh) << "set " << count << " case " << i;
          Vec4 bp = ap, bn{9, 9, 9, 9}, bs{9, 9, 9, 9};
          int32_t bh = ah;
          ASSERT_TRUE(region_set_settle_normal(set, &bp, &bn, &bh, &bs)) << "set " << count << " case " << i;
          ASSERT_TRUE(same_bits(bp, ap) && same_bits(bn, an) && same_bits(bs, as) && bh == ah)
              << "set " << count << " case " << i;
        }
        Vec4 gm;
        int32_t mh = hint, ph = hint;
        EXPECT_EQ(region_set_normal_at(&gm, set, &p, &mh), &gm);
        const Vec4 wm = plain::surface_normal_at(*set, p, &ph);
        ASSERT_EQ(mh, ph) << "set " << count << " case " << i;
        ASSERT_TRUE(same(gm, wm)) << "set " << count << " case " << i;
        kept = gh;
      }
    }
  }
  EXPECT_GT(unmoved, 1000);
  EXPECT_GT(searched_again, 100);
}

}  // namespace
}  // namespace vantor
