// The effect templates: the two builders' node counts, places and
// directions, the linking by distance, the build over every kind from the
// play source's definitions, the release, and the jitter of the radial
// nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../effects_fixture.h"
#include "render/api/constants.h"

namespace vantor::testing {
namespace {

namespace rac = render_api_constants;

// Checks how effect templates are built, linked, jittered and released. Two builders place nodes
// for one kind, one on a mesh's vertices and one radially, and each reports a link distance. The
// linking then joins nodes within that distance and drops those left without a link. The full
// build runs over every kind and makes the two vertex buffers as well. The linking is also
// compared with a slower reference version on seeded clouds, while the other tests look at counts,
// places and table state.
class EffectTemplatesTest : public EffectsTest {
 protected:
  EffectTemplatesTest() {
    source.scatter = &scatter;
    source.burst = &burst;
  }
  // Ten nodes and a link limit base of 3. The base is exclusive, so limits come out as 1 or 2.
  EffectScatterParams scatter{10, 3, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  EffectBurstParams burst{10, 3, 1.0f, 2.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  EffectDefinitionBlock block = effect_block("effect05", 4.0f);
};

// Puts a node on the x axis, so the distance between two of them is the difference of their x. It
// is allocated with new and the test deletes it through the half that holds it.
EffectNode* node_at(float x, int32_t limit) {
  auto* n = new EffectNode;
  n->position = Vec4{x, 0.0f, 0.0f, 1.0f};
  n->link_limit = limit;
  return n;
}

// 80 is the last kind with a name of its own; 81 and -1 check both ends of the range.
TEST(EffectKindNames, KindsToEightyHaveNamesAndTheRestTheDefault) {
  EXPECT_STREQ(effect_kind_name(0), "Effect00");
  EXPECT_STREQ(effect_kind_name(80), "Effect80");
  EXPECT_STREQ(effect_kind_name(81), rac::kEffectKindDefaultName);
  EXPECT_STREQ(effect_kind_name(-1), rac::kEffectKindDefaultName);
}

TEST_F(EffectTemplatesTest, TheBuildersCountsFollowTheLevelTheKindAndTheBlock) {
  struct Case {
    const char* what;
    int32_t kind;
    float level;
    bool shape;    // the shape builder gives a half
    bool radial;   // the radial builder does
    size_t nodes;  // in each half it gives
  };
  const Case cases[] = {
      {"full level", 5, 1.0f, true, true, 10},
      {"level 0 halves the density", 5, 0.0f, true, true, 5},
      {"a scaled kind", 17, 1.0f, true, true, 15},
      {"a kind without shape nodes", 46, 1.0f, false, true, 10},
      {"past the table", kEffectKinds, 1.0f, false, false, 0},
      {"a negative kind", -1, 1.0f, false, false, 0},
  };
  // The block asks for 10 nodes. Kind 5 gives 10 at level 1 and 5 at level 0, and kind 17 gives
  // one and a half times as many, 15. Kind 46 has a radial half only, and kinds outside the table
  // give null from both builders.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The builders fill the global table, so the halves of the case before are released first.
    effect_templates_release();
    scene_level_setting = c.level;
    // Each builder hands its link distance back through the pointer; -1 cannot pass for a distance
    // it wrote.
    float d1 = -1.0f, d2 = -1.0f;
    EffectTemplateHalf* first = effect_template_build_shape_nodes(c.kind, &block, &d1);
    EffectTemplateHalf* second = effect_template_build_radial_nodes(c.kind, &block, &d2);
    ASSERT_EQ(first != nullptr, c.shape);
    ASSERT_EQ(second != nullptr, c.radial);
    for (EffectTemplateHalf* h : {first, second}) {
      if (!h) continue;
      EXPECT_EQ(h->active, 1);
      // The half keeps a pointer to the block and not a copy, so the block has to outlive the
      // half.
      EXPECT_EQ(h->definition, &block);
      ASSERT_EQ(h->nodes.size(), c.nodes);
      for (size_t i = 0; i < h->nodes.size(); ++i) {
        const EffectNode* n = h->nodes[i];
        EXPECT_EQ(n->index, int32_t(i));
        // The builders only place nodes. Counts stay 0 until the linking runs.
        EXPECT_EQ(n->link_count, 0u);
        EXPECT_LE(std::fabs(n->position.x), 4.0f);
        EXPECT_EQ(n->position.w, 1.0f);
        if (c.level == 0.0f) {
          EXPECT_EQ(n->link_limit, 1) << "level 0: every limit is 1";
        }
        EXPECT_GE(n->link_limit, 1);
        EXPECT_LT(n->link_limit, 3);
      }
    }
    if (first) {
      // The first shape node carries the flag, whereas no radial node does.
      EXPECT_EQ(first->nodes[0]->origin_flag, 1u);
    }
    if (second) {
      for (const EffectNode* n : second->nodes) {
        EXPECT_GE(n->direction.z, 0.0f) << "a radial node never points down";
        EXPECT_EQ(n->origin_flag, 0u);
      }
    }
    // Box 4 x B, times the factor 1: the box's distance.
    if (first) {
      EXPECT_EQ(d1, 4.0f * rac::kEffectLinkDistanceScale);
    }
  }
}

// Large tuning values: the count is thinned by the density before the most
// a half holds applies, and the link limits run up to the tuning's bound.
TEST_F(EffectTemplatesTest, LargeCountsAndLimitsFollowTheTuning) {
  struct Case {
    const char* what;
    float level;
    size_t nodes;
    int32_t highest_limit;  // the limits lie in [1, this]
  };
  const Case cases[] = {
      {"level 0: 1000 at half density", 0.0f, 500, 1},
      {"level 1: the most a half holds", 1.0f, size_t(rac::kEffectNodesMax), 20},
  };
  scatter.node_count = 1000;
  // The base is exclusive, so 21 allows limits up to 20.
  scatter.link_limit_base = 21;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    effect_templates_release();
    scene_level_setting = c.level;
    float d = 0.0f;
    EffectTemplateHalf* half = effect_template_build_shape_nodes(5, &block, &d);
    ASSERT_NE(half, nullptr);
    ASSERT_EQ(half->nodes.size(), c.nodes);
    int32_t highest = 0;
    for (const EffectNode* n : half->nodes) {
      EXPECT_GE(n->link_limit, 1);
      highest = std::max(highest, n->link_limit);
    }
    EXPECT_LE(highest, c.highest_limit);
    // Integer division makes this more than 0 at level 0, where every limit is 1, and more than 10
    // at level 1, where limits run to 20.
    EXPECT_GT(highest, c.highest_limit / 2) << "the limits spread over the bound";
  }
}

TEST_F(EffectTemplatesTest, NodesLinkWithinTheDistanceUpToTheirLimitsAndUnlinkedOnesGo) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, int32_t>> nodes;  // x, link limit
    float distance;
    size_t links;
    std::vector<float> kept;  // x of the nodes left, in order
  };
  const Case cases[] = {
      {"limits 1 and 1: one link", {{0.0f, 1}, {1.0f, 1}}, 2.0f, 1, {0.0f, 1.0f}},
      {"limits 2 and 2: linked from both sides", {{0.0f, 2}, {1.0f, 2}}, 2.0f, 2, {0.0f, 1.0f}},
      {"a far node goes, the rest renumbered", {{0.0f, 1}, {50.0f, 1}, {1.0f, 1}}, 2.0f, 1, {0.0f, 1.0f}},
      {"distance 0 links only coincident nodes", {{3.0f, 1}, {3.0f, 1}, {4.0f, 1}}, 0.0f, 1, {3.0f, 3.0f}},
      {"distance 0 and nodes apart: none left", {{0.0f, 1}, {1.0f, 1}}, 0.0f, 0, {}},
      {"limit 0 makes no links of its own", {{0.0f, 0}, {1.0f, 0}}, 2.0f, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EffectTemplateHalf half;
    for (const auto& [x, limit] : c.nodes) half.nodes.push_back(node_at(x, limit));
    // With limits 1 and 1, the first node links to the second and fills both, so the second finds
    // no free partner: one link. With limits 2 and 2, the first links once and has no other
    // partner, then the second links back: two links between the same pair.
    effect_template_link(&half, c.distance);
    EXPECT_EQ(half.links.size(), c.links);
    ASSERT_EQ(half.nodes.size(), c.kept.size());
    for (size_t i = 0; i < half.nodes.size(); ++i) {
      EXPECT_EQ(half.nodes[i]->position.x, c.kept[i]);
      // Indices are given out again after the removal, so the node at x 1, third of three in the
      // far-node case, ends up with index 1.
      EXPECT_EQ(half.nodes[i]->index, int32_t(i));
    }
    for (const EffectLink& l : half.links) EXPECT_NE(l.from, l.to);
    // Nodes dropped by the linking are no longer in the list, so only those kept are deleted here.
    for (EffectNode* n : half.nodes) delete n;
  }
}

// The linking as it was written first: a scan from the first node for
// every link a node makes, skipping the partners it has.
void plain_link(EffectTemplateHalf* half, float distance) {
  std::vector<EffectNode*>& nodes = half->nodes;
  const size_t n = nodes.size();
  std::vector<size_t> partners;
  for (size_t i = 0; i < n; ++i) {
    EffectNode* a = nodes[i];
    // Partners are remembered for one node's turn only. A later node may therefore link back to an
    // earlier one, which makes a second link between the pair.
    partners.clear();
    // A node makes at most link_limit links in its own turn, whatever count it already has from
    // others. Its count can pass its limit: with limits 2 and 1, the second node takes a link and
    // then makes one, ending at 2.
    for (int32_t pass = 0; pass < a->link_limit; ++pass) {
      bool linked = false;
      // Every pass scans from the first node, so the partner is the lowest free index within
      // reach, not the nearest node.
      for (size_t j = 0; j < n; ++j) {
        if (j == i || std::find(partners.begin(), partners.end(), j) != partners.end()) continue;
        EffectNode* b = nodes[j];
        // Both sides are widened to 64 bits, so a negative limit is not turned into a huge
        // unsigned one and simply counts as full.
        if (int64_t(b->link_count) >= int64_t(b->link_limit)) continue;
        const float dx = a->position.x - b->position.x, dy = a->position.y - b->position.y,
                    dz = a->position.z - b->position.z;
        // The bound is inclusive, which lets distance 0 join nodes at the same place. Written as a
        // negation, it also rejects a distance that is not a number.
        if (!(std::sqrt(dx * dx + dy * dy + dz * dz) <= distance)) continue;
        half->links.push_back(EffectLink{a, b});
        a->link_count += 1;
        b->link_count += 1;
        partners.push_back(j);
        linked = true;
        break;
      }
      // Nothing changed in a pass without a link, so further passes would find nothing either.
      if (!linked) break;
    }
  }
  // Collected first and removed afterwards, because erasing while walking the list would upset the
  // walk. No link refers to these nodes, as their counts are 0.
  std::vector<EffectNode*> unlinked;
  for (EffectNode* node : nodes)
    if (node->link_count == 0) unlinked.push_back(node);
  for (EffectNode* node : unlinked) {
    auto it = std::find(nodes.begin(), nodes.end(), node);
    // Deleted before the erase, since after it the iterator's place holds the next node.
    delete *it;
    nodes.erase(it);
  }
  // Removal shifts the later nodes down, so the indices are set to match their places again.
  for (size_t p = 0; p < nodes.size(); ++p) nodes[p]->index = int32_t(p);
}

// Seeded clouds, sparse to dense, limits 0 to 8: the same links between the
// same nodes in the same order, the same nodes kept with the same counts.
TEST(EffectTemplateLink, MatchesAScanPerLink) {
  struct Case {
    uint32_t seed;
    size_t nodes;
    float box;
    float distance;
    int32_t max_limit;
  };
  const Case cases[] = {{1, 0, 1.0f, 1.0f, 3},   {2, 1, 1.0f, 1.0f, 3},    {3, 40, 4.0f, 1.0f, 1},
                        {4, 120, 4.0f, 2.0f, 8},  {5, 200, 10.0f, 1.5f, 5}, {6, 300, 2.0f, 4.0f, 8},
                        {7, 64, 1.0f, 0.0f, 8},   {8, 90, 3.0f, 0.7f, 0},   {9, 512, 8.0f, 2.5f, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    std::mt19937 rng(c.seed);
    std::uniform_real_distribution<float> coord(-c.box, c.box);
    EffectTemplateHalf fast, plain;
    for (size_t k = 0; k < c.nodes; ++k) {
      // Some nodes share a place, so distance 0 links too.
      const bool shared = k % 7 == 3;
      // A shared node copies the place of the one before it. The first such k is 3, so k - 1 is
      // always a valid index. Inside the braces the coordinates are drawn left to right, which
      // keeps the cloud the same for a seed.
      const Vec4 at = shared ? fast.nodes[k - 1]->position : Vec4{coord(rng), coord(rng), coord(rng), 1.0f};
      // Limits run from 0 to max_limit inclusive. A max_limit of 0 gives a remainder by 1, which
      // is always 0.
      const int32_t limit = int32_t(rng() % uint32_t(c.max_limit + 1));
      // Each half needs nodes of its own, because linking changes their counts and removes some of
      // them.
      for (EffectTemplateHalf* h : {&fast, &plain}) {
        auto* node = new EffectNode;
        node->position = at;
        node->link_limit = limit;
        node->index = int32_t(k);
        h->nodes.push_back(node);
      }
    }
    effect_template_link(&fast, c.distance);
    plain_link(&plain, c.distance);
    ASSERT_EQ(fast.nodes.size(), plain.nodes.size());
    // The halves hold different node objects, so links are compared by the place of their ends in
    // each list, not by pointer.
    const auto place = [](const EffectTemplateHalf& h, const EffectNode* n) {
      return std::find(h.nodes.begin(), h.nodes.end(), n) - h.nodes.begin();
    };
    for (size_t k = 0; k < fast.nodes.size(); ++k) {
      EXPECT_EQ(fast.nodes[k]->position.x, plain.nodes[k]->position.x);
      EXPECT_EQ(fast.nodes[k]->link_count, plain.nodes[k]->link_count);
      EXPECT_EQ(fast.nodes[k]->index, plain.nodes[k]->index);
    }
    ASSERT_EQ(fast.links.size(), plain.links.size());
    for (size_t k = 0; k < fast.links.size(); ++k) {
      EXPECT_EQ(place(fast, fast.links[k].from), place(plain, plain.links[k].from));
      EXPECT_EQ(place(fast, fast.links[k].to), place(plain, plain.links[k].to));
    }
    for (EffectTemplateHalf* h : {&fast, &plain})
      for (EffectNode* n : h->nodes) delete n;
  }
}

TEST_F(EffectTemplatesTest, TheBuildFillsTheKindsWithADefinitionAndTheReleaseEmptiesThem) {
  EffectDefinitionBlock shapeless = effect_block("effect46", 4.0f);
  source.definitions = {{"effect05", &block}, {"effect46", &shapeless}};
  // The nodes lie within 4 of the centre, so a reach this long leaves none unlinked and none is
  // removed.
  scatter.distance_factor = burst.distance_factor = 100.0f;  // every node within reach
  effect_templates_build();
  ASSERT_NE(vertex_buffer_ref_get(&effect_node_buffer), nullptr);
  EXPECT_EQ(vertex_buffer_ref_get(&effect_node_buffer)->length, int32_t(effect_node_quads_max * 192));
  ASSERT_NE(vertex_buffer_ref_get(&effect_link_buffer), nullptr);
  // The mesh name is the definition's name under objects/. Kind 46 has no shape nodes, so no mesh
  // is asked for on its behalf.
  EXPECT_EQ(source.mesh_names, (std::vector<std::string>{"objects/effect05"}));
  for (int32_t k = 0; k < kEffectKinds; ++k) {
    SCOPED_TRACE(k);
    const EffectTemplate& t = effect_template_table[k];
    EXPECT_EQ(t.first.active, k == 5 ? 1 : 0);
    // Kind 5 gets both halves and kind 46 only the radial one, while kinds without a definition
    // stay inactive.
    EXPECT_EQ(t.second.active, k == 5 || k == 46 ? 1 : 0);
  }
  for (const EffectTemplateHalf* h : {&effect_template_table[5].first, &effect_template_table[5].second}) {
    EXPECT_FALSE(h->nodes.empty());
    EXPECT_FALSE(h->links.empty());
    for (const EffectLink& l : h->links) {
      // The index is checked against the list before it is used as a subscript. The two lines
      // after it show that links point at the half's own nodes under their final indices.
      ASSERT_LT(size_t(l.from->index), h->nodes.size());
      EXPECT_EQ(h->nodes[size_t(l.from->index)], l.from);
      EXPECT_EQ(h->nodes[size_t(l.to->index)], l.to);
    }
  }
  effect_templates_release();
  EXPECT_EQ(vertex_buffer_ref_get(&effect_node_buffer), nullptr);
  EXPECT_EQ(vertex_buffer_ref_get(&effect_link_buffer), nullptr);
  for (const EffectTemplate& t : effect_template_table) {
    EXPECT_EQ(t.first.active + t.second.active, 0);
    EXPECT_TRUE(t.first.nodes.empty() && t.second.nodes.empty() && t.first.links.empty());
  }
}

TEST_F(EffectTemplatesTest, ShapeNodesStandOnTheMeshVerticesAndSkipVerticesPastTheList) {
  struct Case {
    const char* what;
    std::vector<std::pair<uint32_t, uint32_t>> lines;
    std::vector<float> allowed_x;  // the vertices' x times the scale
    bool fewer;                    // some draws give no node
  };
  const std::vector<Vec4> points = {{1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}};
  const Case cases[] = {
      {"one entry: always it", {{0, 1}}, {2.0f, 4.0f}, false},
      {"two entries: always the second", {{0, 1}, {1, 2}}, {4.0f, 6.0f}, false},
      {"a line to a point past the list", {{0, 7}}, {2.0f}, true},
  };
  // The scale of 2 turns the points' x of 1, 2 and 3 into 2, 4 and 6. With two lines, only the
  // second is used, so 2 never appears. In the last case the line's far end, point 7, is not in
  // the list, and a draw that picks it gives no node.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    effect_templates_release();
    EffectDefinitionBlock b = effect_block("mesh_kind", 2.0f);
    // The builder finds the mesh by objects/ and the definition's name, so this key has to match
    // the block made above.
    source.meshes = {{"objects/mesh_kind", keep(effect_mesh(points, c.lines))}};
    float d = 0.0f;
    EffectTemplateHalf* h = effect_template_build_shape_nodes(3, &b, &d);
    ASSERT_NE(h, nullptr);
    if (c.fewer) {
      EXPECT_LT(h->nodes.size(), 10u);
    } else {
      EXPECT_EQ(h->nodes.size(), 10u);
    }
    for (const EffectNode* n : h->nodes) {
      // Small whole numbers doubled are exact in a float, so the places can be compared for
      // equality.
      EXPECT_NE(std::find(c.allowed_x.begin(), c.allowed_x.end(), n->position.x), c.allowed_x.end());
      EXPECT_EQ(n->position.y, 0.0f);
    }
  }
}

TEST_F(EffectTemplatesTest, TheJitterDrawsTheRadialDirectionsAgainAndLeavesPlacesAndShapeNodes) {
  source.definitions = {{"effect05", &block}, {"effect06", &block}};
  // Keeps every node linked, so both radial halves still have nodes to check.
  scatter.distance_factor = burst.distance_factor = 100.0f;
  effect_templates_build();
  EffectTemplate& t = effect_template_table[5];
  // A second half without its definition keeps its directions.
  EffectTemplateHalf& bare = effect_template_table[6].second;
  // An empty half would let the loop over it pass without checking anything.
  ASSERT_FALSE(bare.nodes.empty());
  bare.definition = nullptr;
  // Copies of the nodes, since the jitter rewrites them in place and pointers would show only the
  // new values.
  std::vector<EffectNode> shape_before, radial_before, bare_before;
  for (const EffectNode* n : t.first.nodes) shape_before.push_back(*n);
  for (const EffectNode* n : t.second.nodes) radial_before.push_back(*n);
  for (const EffectNode* n : bare.nodes) bare_before.push_back(*n);
  effect_templates_jitter();
  for (size_t i = 0; i < t.first.nodes.size(); ++i) {
    EXPECT_EQ(t.first.nodes[i]->position.x, shape_before[i].position.x);
    EXPECT_EQ(t.first.nodes[i]->direction.x, shape_before[i].direction.x);
  }
  for (size_t i = 0; i < bare.nodes.size(); ++i) EXPECT_EQ(bare.nodes[i]->direction.x, bare_before[i].direction.x);
  size_t turned = 0;
  for (size_t i = 0; i < t.second.nodes.size(); ++i) {
    const EffectNode* n = t.second.nodes[i];
    EXPECT_EQ(n->position.x, radial_before[i].position.x) << "the node keeps its place";
    EXPECT_EQ(n->position.y, radial_before[i].position.y);
    EXPECT_EQ(n->position.z, radial_before[i].position.z);
    turned += n->direction.x != radial_before[i].direction.x ? 1 : 0;
    EXPECT_GE(n->direction.z, 0.0f);
    EXPECT_EQ(n->direction.w, 1.0f);
    // The length is taken over x, y and z only, because w is set to 1.
    const float len = std::sqrt(n->direction.x * n->direction.x + n->direction.y * n->direction.y +
                                n->direction.z * n->direction.z);
    EXPECT_NEAR(len, 1.0f, 1e-5f) << "stretch 1: unit length";
    EXPECT_LE(n->magnitude, 2.0f);
  }
  // The jitter has to redraw each radial node; a single direction left with its old x fails here.
  EXPECT_EQ(turned, t.second.nodes.size());
}

}  // namespace
}  // namespace vantor::testing
