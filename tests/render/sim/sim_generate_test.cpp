// The generator's three strategies on seeded generators: counts within the
// description's ranges, links between the element's own nodes, no unlinked
// cloud node after pruning, and the number of words one element takes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "render/camera/projection.h"
#include "render/passes/render_workers.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_generate.h"

namespace vantor {
namespace {

namespace sc = sim_constants;

// Words the generator advanced by between two copies.
int32_t words_between(RandomMt19937 from, const RandomMt19937& to) {
  int32_t n = 0;
  while (std::memcmp(&from, &to, sizeof from) != 0 && n < 1000000) {
    (void)mt19937_next(&from);
    ++n;
  }
  return n;
}

float unit_draw(RandomMt19937* g) { return float(mt19937_next(g)) / 4294967296.0f; }

// A description of a small cloud: ranges that always draw, so every node
// takes the same number of words.
SimElementDesc* cloud_desc(uint32_t mode, int32_t nodes) {
  auto* d = new SimElementDesc;
  sim_element_desc_init(d);
  d->bounds_mode = mode;
  d->half_extents[0] = 4.0f;
  d->half_extents[1] = 3.0f;
  d->half_extents[2] = 2.0f;
  d->inner_box[0] = 0.5f;
  d->inner_box[1] = 0.5f;
  d->inner_box[2] = 0.5f;
  d->bounds_centre = Vec4{1.0f, 2.0f, 3.0f, 0.0f};
  d->node_count_range = RandomRangeInt{nodes, nodes, nodes + 1};
  d->max_links_range = RandomRangeInt{0, 1, 4};
  d->attach_links_range = RandomRangeInt{0, 1, 3};
  d->wander_offset_range = RandomTripleFloat{0.0f, -1.0f, 1.0f, 8.0f};
  d->wander_rate_range = RandomTripleFloat{0.0f, 0.5f, 2.0f, 4.0f};
  d->orbit_rate_range = RandomRangeFloat{0.5f, 0.5f, 0.1f};
  d->spin_rate_range = RandomRangeFloat{0.0f, 0.0f, 0.0f};  // no spin-rate draw
  d->brightness_range = RandomRangeFloat{0.0f, 1.0f, 0.5f};
  d->size_range = RandomRangeFloat{0.0f, 2.0f, 0.0f};
  d->pulse_rate_range = RandomRangeFloat{0.0f, 1.0f, 0.25f};
  d->pulse_amplitude_range = RandomRangeFloat{0.0f, 0.5f, 0.0f};
  d->link_brightness_range = RandomRangeFloat{0.0f, 1.0f, 0.5f};
  d->link_end_width_range = RandomRangeFloat{0.0f, 1.0f, 0.0f};
  d->link_middle_width_range = RandomRangeFloat{0.0f, 1.0f, 0.0f};
  d->link_reach = 0.75f;
  return d;
}

// The description's own draw counts: a node's finishing pass (the phase
// and every float range with a spread) and a link's.
int32_t finish_words_per_node(const SimElementDesc* d) {
  int32_t n = 1;
  for (const RandomRangeFloat* r : {&d->brightness_range, &d->size_range, &d->pulse_rate_range,
                                    &d->pulse_amplitude_range})
    n += r->spread != 0.0f ? 1 : 0;
  return n;
}
int32_t finish_words_per_link(const SimElementDesc* d) {
  int32_t n = 0;
  for (const RandomRangeFloat* r : {&d->link_brightness_range, &d->link_end_width_range,
                                    &d->link_middle_width_range})
    n += r->spread != 0.0f ? 1 : 0;
  return n;
}
// Words of one node's wander set-up: max links, three scaled offsets (two
// words each), the rate.
constexpr int32_t kWanderWords = 1 + 3 * 2 + 1;

struct Case {
  std::string what;
  uint32_t mode;
  int32_t cloud;        // nodes the cloud is asked for
  uint8_t frame;        // a box frame (no template) or the template
  int32_t steps[3];     // the box frame's inner nodes per axis
  bool template_points;
  int32_t placement;    // placement words per cloud node
};

class SimGenerateTest : public ::testing::Test {
 protected:
  void TearDown() override {
    sim_camera_line_switch = sc::kCameraLineSwitch;
    field_segments.clear();
    camera_world_matrix = Mat44{};
  }
};

// Every link joins two nodes of the element; every node's index is its
// slot; the nodes the cloud kept are linked.
void expect_well_formed(const SimElement& e, int32_t cloud_kept, const std::string& what) {
  std::set<const SimNode*> in;
  for (int32_t i = 0; i < e.nodes.count; ++i) {
    in.insert(e.nodes.data[i]);
    EXPECT_EQ(e.nodes.data[i]->index, i) << what;
  }
  std::set<const SimNode*> linked;
  for (int32_t i = 0; i < e.links.count; ++i) {
    const SimLink& l = e.links.data[i];
    EXPECT_TRUE(in.count(l.node_a) && in.count(l.node_b)) << what << " link " << i;
    EXPECT_NE(l.node_a, l.node_b) << what;
    linked.insert(l.node_a);
    linked.insert(l.node_b);
  }
  for (int32_t i = 0; i < cloud_kept; ++i) {
    EXPECT_TRUE(linked.count(e.nodes.data[i])) << what << " node " << i;
    EXPECT_GT(e.nodes.data[i]->link_count, 0) << what;
  }
}

void element_empty(SimElement* e) {
  for (int32_t i = 0; i < e->nodes.count; ++i) delete e->nodes.data[i];
  e->nodes.count = 0;
}

TEST_F(SimGenerateTest, CloudsHoldTheirCountsLinkTheirOwnNodesAndTakeThePartsWords) {
  const Case cases[] = {
      {"box cloud", sc::kBoundsBox, 12, 0, {0, 0, 0}, false, 3},
      {"shell cloud", sc::kBoundsShell, 10, 0, {0, 0, 0}, false, 3},
      {"hollow box cloud", sc::kBoundsHollowBox, 9, 0, {0, 0, 0}, false, 3},
      {"cloud with a box frame", sc::kBoundsBox, 8, 1, {2, 1, 0}, false, 3},
      {"cloud with a three-point template", sc::kBoundsShell, 8, 1, {0, 0, 0}, true, 3},
  };
  for (const Case& c : cases) {
    RandomMt19937 g;
    mt19937_seed(&g, 1234);
    SimElementDesc* d = cloud_desc(c.mode, c.cloud);
    d->frame_enabled = c.frame;
    for (int i = 0; i < 3; ++i) d->frame_steps[i] = c.steps[i];
    if (c.template_points) {
      for (const Vec4& p : {Vec4{0, 0, 0, 0}, Vec4{1, 0, 0, 0}, Vec4{1, 1, 0, 0}}) {
        pow2_array_resize(&d->template_points, d->template_points.count + 1);
        d->template_points.data[d->template_points.count++] = p;
      }
      // The last pair names no template point: it is skipped.
      for (const SimTemplateLink& l : {SimTemplateLink{0, 1}, SimTemplateLink{1, 2}, SimTemplateLink{2, 7}}) {
        pow2_array_resize(&d->template_links, d->template_links.count + 1);
        d->template_links.data[d->template_links.count++] = l;
      }
    }
    SimElement e;
    const RandomMt19937 start = g;
    sim_element_generate(&e, d, &g);
    ASSERT_EQ(e.desc, d);
    // The node count is the range's value; pruning only takes nodes away.
    int32_t cloud_kept = e.nodes.count;
    int32_t outline = 0;
    if (c.frame) {
      outline = c.template_points ? 3 : 8 + 4 * (c.steps[0] + c.steps[1] + c.steps[2]);
      cloud_kept = e.nodes.count - outline;
    }
    EXPECT_LE(cloud_kept, c.cloud) << c.what;
    EXPECT_GT(cloud_kept, 1) << c.what;
    // Every cloud link spends one of its initiator's max links.
    int32_t budget = 0, cloud_links = 0;
    for (int32_t i = 0; i < cloud_kept; ++i) {
      const SimNode* n = e.nodes.data[i];
      EXPECT_GE(n->max_links, 1) << c.what;
      EXPECT_LT(n->max_links, 4) << c.what;
      budget += n->max_links;
    }
    for (int32_t i = 0; i < e.links.count; ++i)
      cloud_links += e.links.data[i].node_a->index < cloud_kept && e.links.data[i].node_b->index < cloud_kept;
    EXPECT_LE(cloud_links, budget) << c.what;
    EXPECT_GT(cloud_links, 0) << c.what;
    expect_well_formed(e, cloud_kept, c.what);
    if (c.template_points) {
      // The template's two good pairs right after the cloud's links, then
      // the attachments from the template's nodes to the cloud.
      ASSERT_GE(e.links.count, cloud_links + 2);
      const SimLink* t = &e.links.data[cloud_links];
      EXPECT_EQ(t[0].node_a, e.nodes.data[cloud_kept]) << c.what;
      EXPECT_EQ(t[0].node_b, e.nodes.data[cloud_kept + 1]) << c.what;
      EXPECT_EQ(t[1].node_a, e.nodes.data[cloud_kept + 1]) << c.what;
      EXPECT_EQ(t[1].node_b, e.nodes.data[cloud_kept + 2]) << c.what;
      for (int32_t i = cloud_links + 2; i < e.links.count; ++i) {
        EXPECT_GE(e.links.data[i].node_a->index, cloud_kept) << c.what;
        EXPECT_LT(e.links.data[i].node_b->index, cloud_kept) << c.what;
      }
    }
    // The words: the two axes and the orbit rate, every cloud node's
    // placement, construction and wander, the outline's constructions and
    // attachment counts, and the finishing pass over what remains.
    int32_t words = 3 + 1 + 3 + c.cloud * (c.placement + 1 + kWanderWords);
    if (c.frame) words += outline + outline;
    words += e.nodes.count * finish_words_per_node(d) + e.links.count * finish_words_per_link(d);
    EXPECT_EQ(words_between(start, g), words) << c.what;
    element_empty(&e);
  }
}

TEST_F(SimGenerateTest, AFrameWithoutInnerStepsIsEightCornersAndTwelveEdges) {
  RandomMt19937 g;
  mt19937_seed(&g, 5);
  SimElementDesc* d = cloud_desc(sc::kBoundsBox, 6);
  d->frame_enabled = 1;
  SimElement e;
  sim_element_generate(&e, d, &g);
  const int32_t cloud_links = [&] {
    int32_t n = 0;
    for (int32_t i = 0; i < e.links.count; ++i)
      if (e.links.data[i].node_a->index < e.nodes.count - 8 && e.links.data[i].node_b->index < e.nodes.count - 8) ++n;
    return n;
  }();
  // In mode 0 no attachment qualifies: the outline adds only its own links.
  EXPECT_EQ(e.links.count - cloud_links, 12);
  const SimNode* c0 = e.nodes.data[e.nodes.count - 8];
  EXPECT_EQ(c0->rest_position.x, 1.0f - 4.0f);
  EXPECT_EQ(c0->rest_position.y, 2.0f - 3.0f);
  EXPECT_EQ(c0->rest_position.z, 3.0f - 2.0f);
  EXPECT_EQ(c0->max_links, 3);
  element_empty(&e);
}

TEST_F(SimGenerateTest, FieldSegmentsScatterAlongTheOutlineAndCloseIt) {
  // A square of four segments of length 16, scattered upwards.
  const Vec4 corners[4] = {{-8, -8, 0, 0}, {8, -8, 0, 0}, {8, 8, 0, 0}, {-8, 8, 0, 0}};
  for (int i = 0; i < 4; ++i) field_segments.push_back(ShapeEdgeRecord{corners[i], corners[(i + 1) % 4], {0, 0, 1, 0}});
  RandomMt19937 g;
  mt19937_seed(&g, 99);
  SimElementDesc* d = cloud_desc(sc::kBoundsFree, 0);
  d->density_range.value = 1.5f;
  SimElement e;
  const RandomMt19937 start = g;
  sim_element_generate(&e, d, &g);
  // Each segment has trunc(16 x S) subdivisions of max(2, trunc(1 x d)) nodes.
  const int32_t k = int32_t(16.0f * sc::kSegmentSubdivisionRate);
  const int32_t per = std::max(2, int32_t(1.0f * 1.5f));
  const int32_t made = 4 * k * per;
  EXPECT_LE(e.nodes.count, made);
  EXPECT_GT(e.nodes.count, 0);
  expect_well_formed(e, e.nodes.count, "segments");
  for (int32_t i = 0; i < e.nodes.count; ++i) {
    const Vec4& p = e.nodes.data[i]->rest_position;
    // Within the scatter of the square's outline.
    const float edge = std::min(std::fabs(std::fabs(p.x) - 8.0f), std::fabs(std::fabs(p.y) - 8.0f));
    EXPECT_LE(edge, sc::kSegmentScatter + 0.001f) << i;
    EXPECT_GE(p.z, 0.0f);
    EXPECT_LE(p.z, sc::kSegmentScatter);
  }
  const int32_t words = 7 + made * (3 + 1 + kWanderWords) + e.nodes.count * finish_words_per_node(d) +
                        e.links.count * finish_words_per_link(d);
  EXPECT_EQ(words_between(start, g), words);
  element_empty(&e);
  // No segments: no node, no link, no finishing draws.
  field_segments.clear();
  SimElement none;
  const RandomMt19937 before = g;
  sim_element_generate(&none, cloud_desc(sc::kBoundsFree, 0), &g);
  EXPECT_EQ(none.nodes.count, 0);
  EXPECT_EQ(none.links.count, 0);
  EXPECT_EQ(words_between(before, g), 7);
}

TEST_F(SimGenerateTest, TheCameraLineRunsFromTheCameraAlongItsView) {
  sim_camera_line_switch = 1;
  camera_world_matrix = Mat44{};
  camera_world_matrix.m[2][2] = 1.0f;  // viewing along z
  camera_world_matrix.m[3][0] = 5.0f;  // from (5, 0, 0)
  RandomMt19937 g;
  mt19937_seed(&g, 4);
  SimElementDesc* d = cloud_desc(sc::kBoundsFree, 0);  // mode 4 still makes a line
  SimElement e;
  const RandomMt19937 start = g;
  sim_element_generate(&e, d, &g);
  const int32_t n = int32_t(sc::kCameraLineLength);
  ASSERT_EQ(e.nodes.count, n);
  EXPECT_EQ(e.links.count, n - 1);
  EXPECT_EQ(e.nodes.data[0]->rest_position.x, 5.0f);
  EXPECT_EQ(e.nodes.data[0]->rest_position.z, 0.0f);
  EXPECT_EQ(e.nodes.data[0]->rest_position.w, 0.0f);
  EXPECT_EQ(e.nodes.data[1]->rest_position.z, sc::kCameraLineSpacing);
  EXPECT_EQ(e.nodes.data[0]->link_count, 1);
  EXPECT_EQ(e.nodes.data[n / 2]->link_count, 2);
  EXPECT_EQ(e.nodes.data[n - 1]->link_count, 1);
  expect_well_formed(e, n, "camera line");
  EXPECT_EQ(words_between(start, g), 7 + n + n * finish_words_per_node(d) + (n - 1) * finish_words_per_link(d));
  element_empty(&e);
}

TEST_F(SimGenerateTest, ASecondGenerationTakesTheNewDescriptionAndFreesTheFirst) {
  RandomMt19937 g;
  mt19937_seed(&g, 6);
  SimElementDesc* first = cloud_desc(sc::kBoundsBox, 4);
  pow2_array_resize(&first->template_points, 2);  // freed with it
  SimElement e;
  sim_element_generate(&e, first, &g);
  element_empty(&e);
  e.links.count = 0;
  SimElementDesc* second = cloud_desc(sc::kBoundsBox, 4);
  sim_element_generate(&e, second, &g);
  EXPECT_EQ(e.desc, second);
  element_empty(&e);
}

TEST_F(SimGenerateTest, ACloudAskingForMoreNodesThanTheCapMakesTheCap) {
  RandomMt19937 g;
  mt19937_seed(&g, 8);
  SimElementDesc* d = cloud_desc(sc::kBoundsBox, 0);
  d->node_count_range.value = 2000000000;
  d->max_links_range = RandomRangeInt{0, 0, 0};  // nothing links: every node is pruned
  SimElement e;
  const RandomMt19937 start = g;
  sim_element_generate(&e, d, &g);
  EXPECT_EQ(e.nodes.count, 0);
  EXPECT_EQ(words_between(start, g), 7 + sc::kMaxElementNodes * (3 + 1 + 3 * 2 + 1));
  // A density over a huge box saturates instead of wrapping, and is capped.
  RandomMt19937 h;
  mt19937_seed(&h, 8);
  SimElementDesc* dense = cloud_desc(sc::kBoundsBox, 0);
  dense->density_range.value = 1.0e30f;
  dense->max_links_range = RandomRangeInt{0, 0, 0};
  SimElement f;
  const RandomMt19937 before = h;
  sim_element_generate(&f, dense, &h);
  EXPECT_EQ(words_between(before, h), 7 + sc::kMaxElementNodes * (3 + 1 + 3 * 2 + 1));
}

TEST_F(SimGenerateTest, ARateRangeOfZeroKeepsTheRateAndTakesNoWord) {
  RandomMt19937 g;
  mt19937_seed(&g, 2);
  SimElementDesc* d = cloud_desc(sc::kBoundsBox, 0);
  d->node_count_range = RandomRangeInt{0, 0, 0};
  d->orbit_rate_range.value = 0.0f;
  SimElement e;
  e.orbit_rate = 7.0f;
  e.spin_rate = 3.0f;
  const RandomMt19937 start = g;
  sim_element_generate(&e, d, &g);
  EXPECT_EQ(e.orbit_rate, 7.0f);
  EXPECT_EQ(e.spin_rate, 3.0f);
  EXPECT_EQ(e.orbit_axis.w, 1.0f);
  EXPECT_NEAR(std::sqrt(e.orbit_axis.x * e.orbit_axis.x + e.orbit_axis.y * e.orbit_axis.y +
                        e.orbit_axis.z * e.orbit_axis.z), 1.0f, 1e-5f);
  EXPECT_EQ(words_between(start, g), 6);
}

// The link pass as first written: every attempt scans the candidates from
// the first, skipping those the initiator already linked to.
void plain_link_pass(SimElement* e, int32_t first, int32_t end, int32_t cand_first, int32_t cand_end, float reach,
                     bool (*fits)(const SimNode*)) {
  const int32_t count = e->nodes.count;
  std::vector<int32_t> visited(size_t(count), 0);
  for (int32_t a = first; a < end && a < count && e->links.count < sc::kMaxElementLinks; ++a) {
    SimNode* na = e->nodes.data[a];
    for (int32_t k = 0; k < na->max_links && e->links.count < sc::kMaxElementLinks; ++k) {
      bool linked = false;
      for (int32_t b = cand_first; b < cand_end && b < count; ++b) {
        if (b == a || visited[size_t(b)] == a + 1) continue;
        SimNode* nb = e->nodes.data[b];
        if (!fits(nb)) continue;
        const Vec4 d{na->rest_position.x - nb->rest_position.x, na->rest_position.y - nb->rest_position.y,
                     na->rest_position.z - nb->rest_position.z, na->rest_position.w - nb->rest_position.w};
        if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w) > reach) continue;
        SimLink link;
        link.node_a = na;
        link.node_b = nb;
        link_array_append(&e->links, &link);
        ++na->link_count;
        ++nb->link_count;
        visited[size_t(b)] = a + 1;
        linked = true;
        break;
      }
      if (!linked) break;
    }
  }
}

bool plain_fits_once(const SimNode* n) { return uint32_t(n->link_count) < uint32_t(n->max_links); }
bool plain_fits_twice(const SimNode* n) { return uint32_t(n->link_count) < 2u * uint32_t(n->max_links); }

TEST_F(SimGenerateTest, TheLinkPassLinksAsThePlainRescanDoes) {
  struct LinkCase {
    uint32_t seed;
    int32_t nodes;
    int32_t most_links;  // max links drawn from 0 to this
    float reach;         // over a cube of side 10
    int32_t first, end, cand_first, cand_end;
    bool twice;
  };
  const LinkCase cases[] = {
      {1, 12, 3, 4.0f, 0, 12, 0, 12, false},
      {2, 40, 8, 6.0f, 0, 40, 0, 40, false},
      {3, 40, 8, 2.5f, 0, 40, 0, 40, false},           // sparse: most candidates out of reach
      {4, 60, 5, 5.0f, 10, 50, 20, 60, false},        // windows of initiators and candidates
      {5, 60, 5, 5.0f, 0, 15, 45, 60, true},          // the outline's closing pass
      {6, 30, 40, 20.0f, 0, 30, 0, 30, false},        // more max links than candidates
      {7, 30, 0, 20.0f, 0, 30, 0, 30, false},         // nothing may link
      {8, 1024, 16, 20.0f, 0, 1024, 0, 1024, false},  // runs into the link cap
      {9, 50, 6, 4.0f, 0, 80, 0, 80, true},           // bounds past the node count
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    RandomMt19937 g;
    mt19937_seed(&g, c.seed);
    SimElement fast, plain;
    for (int32_t i = 0; i < c.nodes; ++i) {
      auto* n = new SimNode;
      n->rest_position = Vec4{10.0f * unit_draw(&g), 10.0f * unit_draw(&g), 10.0f * unit_draw(&g), 0.0f};
      n->max_links = int32_t(mt19937_next(&g) % uint32_t(c.most_links + 1));
      n->link_count = int32_t(mt19937_next(&g) % 3);  // some links from an earlier pass
      sim_node_array_append(&fast.nodes, n);
      sim_node_array_append(&plain.nodes, new SimNode(*n));
    }
    sim_link_pass(&fast, c.first, c.end, c.cand_first, c.cand_end, c.reach,
                  c.twice ? &plain_fits_twice : &plain_fits_once);
    plain_link_pass(&plain, c.first, c.end, c.cand_first, c.cand_end, c.reach,
                    c.twice ? &plain_fits_twice : &plain_fits_once);
    ASSERT_EQ(fast.links.count, plain.links.count);
    if (c.most_links > 0) {
      EXPECT_GT(plain.links.count, 0);
    }
    for (int32_t i = 0; i < fast.links.count; ++i) {
      EXPECT_EQ(fast.links.data[i].node_a->index, plain.links.data[i].node_a->index) << "link " << i;
      EXPECT_EQ(fast.links.data[i].node_b->index, plain.links.data[i].node_b->index) << "link " << i;
    }
    for (int32_t i = 0; i < c.nodes; ++i)
      EXPECT_EQ(fast.nodes.data[i]->link_count, plain.nodes.data[i]->link_count) << "node " << i;
    if (c.nodes == 1024) {
      EXPECT_EQ(fast.links.count, sc::kMaxElementLinks);
    }
    element_empty(&fast);
    element_empty(&plain);
  }
}

}  // namespace
}  // namespace vantor
