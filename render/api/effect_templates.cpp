/*
 * Fills a static table with two clouds of heap-allocated nodes per effect kind and joins the nodes
 * of each cloud into links. effect_templates_build finds a kind's definition by its lowered name,
 * then runs a builder and effect_template_link on each half. Nearly everything random comes from
 * the shared game_random, so adding, dropping or reordering a draw changes all that is built after
 * it. The builders append to their half, so a filled table has to pass through
 * effect_templates_release before it is built again.
 */
#include "render/api/effect_templates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/bases/object_definition.h"
#include "platform/maths/random.h"
#include "platform/system/exit_table.h"
#include "render/api/constants.h"
#include "render/api/effect_objects.h"
#include "render/api/scene_setup.h"
#include "render/play/play_source.h"

namespace vantor {

namespace rac = render_api_constants;

EffectTemplate effect_template_table[kEffectKinds];

namespace {

bool kind_in_table(int32_t kind) { return kind >= 0 && kind < kEffectKinds; }

template <size_t N>
bool listed(const int32_t (&kinds)[N], int32_t kind) {
  return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

// Truncation toward zero kept inside [low, high]; NaN gives low.
int32_t truncate_within(float x, int32_t low, int32_t high) {
  // Written as a negated test so that NaN lands here too; x < low would let NaN through to the
  // cast, which is undefined for it.
  if (!(x >= float(low))) return low;
  // For the largest int32_t, float(high) rounds up to 2147483648, so each float that gets past
  // this test fits the cast.
  if (x >= float(high)) return high;
  return int32_t(x);
}

float length3(const Vec4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Scales x, y and z to unit length and leaves w alone. A vector no longer than the epsilon stays
// as it is, which avoids a division by zero.
void normalise3(Vec4* v) {
  const float len = length3(*v);
  if (len > rac::kNormaliseEpsilon) {
    v->x /= len;
    v->y /= len;
    v->z /= len;
  }
}

// A uniform integer with both bounds included; no draw for a single value.
uint32_t uniform_inclusive(uint32_t low, uint32_t high) {
  if (high <= low) return low;
  return low + mt19937_next(&game_random()) % (high - low + 1);
}

// What both builders take from the kind and the tuning block: the node
// count, the link-limit bound v and the box.
struct BuildCounts {
  int32_t nodes = 0;
  int32_t limit_bound = 1;
  float box = 0.0f;
};

// Both builders size their cloud here, from the scene level setting s and the definition's scale.
// Kinds listed as scaled get their own factors for the node count and the link limit.
BuildCounts counts_for(int32_t kind, const EffectDefinitionBlock* block, int32_t base_count, uint32_t limit_base) {
  const float s = scene_level_setting;
  const float density = std::fma(s, rac::kEffectDensityScale, rac::kEffectDensityBase);
  const bool scaled = listed(rac::kEffectScaledKinds, kind);
  const float count_factor = scaled ? rac::kEffectScaledCountFactor : 1.0f;
  const float limit_factor = scaled ? rac::kEffectScaledLimitFactor : 1.0f;
  BuildCounts c;
  // The count is cut to a whole number twice, before and after the density: a base of 7 with
  // factor 1 and density 0.5 gives 3.5, so 3 nodes. Negative counts become 0.
  const int32_t n = truncate_within(float(base_count) * count_factor, 0, std::numeric_limits<int32_t>::max());
  c.nodes = truncate_within(float(uint32_t(n)) * density, 0, rac::kEffectNodesMax);
  // With s = 1, a limit base of 5 and factor 1 this is 1 * 4 * 1 + 1 = 5. With s = 0 or a base of
  // 1 it is 1, which gives each node a limit of one link.
  c.limit_bound = truncate_within(std::fma(s * (float(limit_base) - 1.0f), limit_factor, 1.0f), 0,
                                  std::numeric_limits<int32_t>::max());
  c.box = block->scale * rac::kExtentConstant;
  return c;
}

// The fields every node gets once its own are set.
void node_finish(EffectNode* node, int32_t index, int32_t limit_bound) {
  node->link_count = 0;
  // A bound of 1 takes no random draw. A larger bound v gives limits from 1 to v - 1: for 5, 1 +
  // raw % 4 is 1 to 4.
  if (limit_bound == 1) {
    node->link_limit = 1;
  } else {
    const uint32_t raw = mt19937_next(&game_random());
    node->link_limit = int32_t(1u + raw % uint32_t(limit_bound - 1));
  }
  node->index = index;
}

void random_box_position(Vec4* out, float box) {
  Vec4 r;
  random_vector(&r, &game_random(), 1.0f);
  *out = Vec4{r.x * box, r.y * box, r.z * box, 1.0f};
}

// The distance the half's nodes link within.
float link_distance(float box, float factor) {
  // f is the longest distance allowed and the factor can only shorten it. With f = 10, a factor of
  // 0.25 gives 2.5 and a factor of 2 gives 10, while 0 or a negative factor takes the fallback.
  const float f = box * rac::kEffectLinkDistanceScale;
  const float r = f * factor;
  double value;
  if (r >= f)
    value = f;
  else if (r > 0.0f)
    value = r;
  else
    value = rac::kEffectLinkDistanceFallback;
  const float stored = float(value);
  return stored == 0.0f ? f : stored;
}

// A vertex of the mesh part for the shape node's position, or false when the
// mesh gives none (no parts, a part without entries).
enum class MeshPick { None, Vertex, Skipped };
// Picks a random part, then a random entry of it, then one of the entry's two end points by the
// low bit of a draw. None sends the caller to a random box position; Skipped makes it drop the
// node.
MeshPick mesh_vertex(const ObjectDefinition* mesh, float scale, Vec4* out) {
  if (mesh == nullptr || mesh->parts.empty()) return MeshPick::None;
  const uint32_t part_index = uniform_inclusive(0, uint32_t(mesh->parts.size() - 1));
  const DefinitionPart& part = mesh->parts[part_index];
  const uint32_t entries = part.line_count;
  // Entry 0 is picked only when it is the sole entry; with two or more the pick runs from 1 to
  // entries - 1.
  const uint32_t entry = entries >= 2 ? uniform_inclusive(1, entries - 1) : 0;
  if (entries == 0 || part.lines == nullptr) return MeshPick::None;
  const DefinitionLine& line = part.lines[entry];
  const uint32_t vertex = (mt19937_next(&game_random()) & 1u) == 0 ? line.position_a : line.position_b;
  // A link naming a point past the part's list gives no node.
  if (part.positions == nullptr || vertex >= part.position_count) return MeshPick::Skipped;
  const float* p = part.positions[vertex];
  *out = Vec4{p[0] * scale, p[1] * scale, p[2] * scale, 1.0f};
  return MeshPick::Vertex;
}

// Links point into the nodes, so they go before the nodes are deleted. clear keeps the vectors'
// capacity for the next build, and the definition pointer is left set.
void half_empty(EffectTemplateHalf* half) {
  half->links.clear();
  for (EffectNode*& node : half->nodes) {
    delete node;
    node = nullptr;
  }
  half->nodes.clear();
  half->active = 0;
}

// The nodes have to be deleted first, by effect_templates_release: effect_template_release frees
// just the lists that hold the pointers, and the nodes would leak.
void effect_template_table_exit() {
  effect_templates_release();
  for (int32_t k = kEffectKinds - 1; k >= 0; --k) {
    effect_template_release(&effect_template_table[k].second);
    effect_template_release(&effect_template_table[k].first);
    effect_template_table[k].first.definition = nullptr;
    effect_template_table[k].second.definition = nullptr;
  }
}

}  // namespace

std::string effect_name_lower(const char* text) {
  std::string s = text != nullptr ? text : "";
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

const char* effect_kind_name(int32_t kind) {
  // The bound is the size of the name table, not kEffectKinds, so a valid kind without a name of
  // its own gets the default name.
  if (kind >= 0 && kind < int32_t(std::size(rac::kEffectKindNames))) return rac::kEffectKindNames[kind];
  return rac::kEffectKindDefaultName;
}

// On a null return *distance is not written. Otherwise the half is active even if it ends up with
// no nodes, as happens without a parameter block, where the node count is 0.
EffectTemplateHalf* effect_template_build_shape_nodes(int32_t kind, const EffectDefinitionBlock* block,
                                                      float* distance) {
  if (!kind_in_table(kind) || block == nullptr || listed(rac::kEffectShapelessKinds, kind)) return nullptr;
  EffectTemplateHalf* half = &effect_template_table[kind].first;
  half->active = 1;
  half->definition = block;
  RenderPlaySource& source = render_play_source();
  const EffectScatterParams* p = source.params_link128_link80_get();
  const BuildCounts c = counts_for(kind, block, p ? p->node_count : 0, p ? p->link_limit_base : 1u);
  const std::string mesh_name = std::string(rac::kEffectMeshPrefix) + (block->name != nullptr ? block->name : "");
  const ObjectDefinition* mesh = source.effect_mesh_definition(mesh_name.c_str());
  for (int32_t i = 0; i < c.nodes; ++i) {
    auto* node = new EffectNode;
    const MeshPick pick = mesh_vertex(mesh, block->scale, &node->position);
    if (pick == MeshPick::None) random_box_position(&node->position, c.box);
    RandomMt19937& g = game_random();
    // Each draw has its own variable, which fixes the order: z takes the first, y the second and x
    // the third. Drawn inside one arithmetic expression, the order could depend on the compiler.
    const uint32_t u1 = mt19937_next(&g), u2 = mt19937_next(&g), u3 = mt19937_next(&g);
    node->direction = Vec4{float(u3) * rac::kSignedDrawScale - 1.0f, float(u2) * rac::kSignedDrawScale - 1.0f,
                           float(u1) * rac::kUnitDrawScale, 0.0f};
    normalise3(&node->direction);
    node->magnitude = 1.0f;
    node->origin_flag = 1;
    // Tested after the direction draws, so a skipped node still uses up three of them, but none
    // for a link limit. The index comes from the list's size, so skipped nodes leave no gap in the
    // numbering.
    if (pick == MeshPick::Skipped) {
      delete node;
      continue;
    }
    node_finish(node, int32_t(half->nodes.size()), c.limit_bound);
    half->nodes.push_back(node);
  }
  *distance = link_distance(c.box, p ? p->distance_factor : 0.0f);
  return half;
}

EffectTemplateHalf* effect_template_build_radial_nodes(int32_t kind, const EffectDefinitionBlock* block,
                                                       float* distance) {
  if (!kind_in_table(kind) || block == nullptr) return nullptr;
  EffectTemplateHalf* half = &effect_template_table[kind].second;
  half->active = 1;
  half->definition = block;
  const EffectBurstParams* p = render_play_source().params_link128_link88_get();
  const BuildCounts c = counts_for(kind, block, p ? p->node_count : 0, p ? p->link_limit_base : 1u);
  const float horizontal = p ? p->horizontal_factor : 1.0f;
  const float range = p ? p->magnitude_range : 0.0f;
  for (int32_t i = 0; i < c.nodes; ++i) {
    auto* node = new EffectNode;
    random_box_position(&node->position, c.box);
    // The direction runs from the box's centre through the node. For a node at (3, 0, -4) it is
    // (0.6, 0, -0.8); a horizontal factor of 0.5 and the absolute z turn it into (0.3, 0, 0.8).
    // The position keeps its negative z.
    node->direction = node->position;
    normalise3(&node->direction);
    node->direction.x *= horizontal;
    node->direction.y *= horizontal;
    node->direction.z = std::fabs(node->direction.z);
    node->magnitude = range * (float(mt19937_next(&game_random())) * rac::kUnitDrawScale);
    node->origin_flag = 0;
    node_finish(node, i, c.limit_bound);
    half->nodes.push_back(node);
  }
  *distance = link_distance(c.box, p ? p->distance_factor : 0.0f);
  return half;
}

// One scan per node, up to its limit of links, over the nodes that still
// have room (kept in order; a full node never has room again). Begun again
// from the first node after each link, as a scan per link would be, it
// would pass every node up to the last partner for the reasons it passed
// them before (itself, a partner, full, too far): going on from there makes
// the same links in the same order.
void effect_template_link(EffectTemplateHalf* half, float distance) {
  // A node's limit bounds the links it starts itself, and it bounds when others may still pick it,
  // but links received do not reduce those it may start. Three nodes in range with limit 1 show
  // it: 0 links to 1 and both leave the open list, then 1 still links to 2, so node 1 ends with a
  // link_count of 2.
  std::vector<EffectNode*>& nodes = half->nodes;
  const size_t n = nodes.size();
  EffectNode* const* all = nodes.data();
  // Both sides are widened to a signed type: the count is unsigned and the limit signed, and
  // compared directly a negative limit would turn into a huge one.
  const auto full = [](const EffectNode* node) { return int64_t(node->link_count) >= int64_t(node->link_limit); };
  // The places side by side: a scan reads nothing else of most nodes.
  struct Place {
    float x, y, z;
  };
  std::vector<Place> places(n);
  // Indices of the nodes that can still be picked, in ascending order. The erasures keep that
  // order, and the binary search below depends on it.
  std::vector<uint32_t> open;
  open.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    places[i] = Place{all[i]->position.x, all[i]->position.y, all[i]->position.z};
    if (!full(all[i])) open.push_back(uint32_t(i));
  }
  const Place* at = places.data();
  for (size_t i = 0; i < n; ++i) {
    EffectNode* a = all[i];
    const int64_t limit = a->link_limit;
    if (limit <= 0) continue;
    const Place p = at[i];
    int64_t made = 0;
    for (size_t k = 0; k < open.size() && made < limit;) {
      const uint32_t j = open[k];
      const float dx = p.x - at[j].x, dy = p.y - at[j].y, dz = p.z - at[j].z;
      // The scanning node may itself be in the open list, hence the test against i. The negated
      // comparison also rejects a NaN distance.
      if (j == i || !(std::sqrt(dx * dx + dy * dy + dz * dz) <= distance)) {
        ++k;
        continue;
      }
      EffectNode* b = all[j];
      half->links.push_back(EffectLink{a, b});
      a->link_count += 1;
      b->link_count += 1;
      made += 1;
      if (full(b)) {
        // The next candidate slides into slot k, so k must not advance here or that candidate
        // would be passed over.
        open.erase(open.begin() + ptrdiff_t(k));
      } else {
        ++k;
      }
    }
    // Links just made may have filled the scanning node as well. If it was already full before its
    // turn, it left the list as someone's partner and the search finds nothing.
    if (made > 0 && full(a)) {
      const auto it = std::lower_bound(open.begin(), open.end(), uint32_t(i));
      if (it != open.end() && *it == uint32_t(i)) open.erase(it);
    }
  }
  // Unlinked nodes go, the rest keep their order.
  size_t kept = 0;
  // Compacts the list in place; kept never passes p, so no unread entry is overwritten. Counts of
  // 1, 0, 0, 1 leave two nodes, numbered 0 and 1. A deleted node has a count of 0, so no link
  // points to it.
  for (size_t p = 0; p < n; ++p) {
    EffectNode* node = nodes[p];
    if (node->link_count == 0) {
      delete node;
    } else {
      node->index = int32_t(kept);
      nodes[kept++] = node;
    }
  }
  nodes.resize(kept);
}

void effect_templates_build() {
  (void)vertex_buffer_holder_recreate(&effect_node_buffer, int32_t(effect_node_quads_max * rac::kEffectQuadBytes),
                                      rac::kEffectVertexFormat, rac::kUsageDefaultRef);
  (void)vertex_buffer_holder_recreate(&effect_link_buffer, int32_t(effect_link_quads_max * rac::kEffectQuadBytes),
                                      rac::kEffectVertexFormat, rac::kUsageDefaultRef);
  RenderPlaySource& source = render_play_source();
  for (int32_t k = 0; k < kEffectKinds; ++k) {
    const std::string name = effect_name_lower(effect_kind_name(k));
    const EffectDefinitionBlock* block = source.effect_definition_find(name.c_str());
    // A kind without a definition gets neither half built, and both stay inactive after a release.
    if (block == nullptr) continue;
    float distance = 0.0f;
    if (EffectTemplateHalf* h = effect_template_build_shape_nodes(k, block, &distance))
      effect_template_link(h, distance);
    distance = 0.0f;
    if (EffectTemplateHalf* h = effect_template_build_radial_nodes(k, block, &distance))
      effect_template_link(h, distance);
  }
}

void effect_templates_release() {
  (void)vertex_buffer_holder_release(&effect_node_buffer.buffer);
  (void)vertex_buffer_holder_release(&effect_link_buffer.buffer);
  for (EffectTemplate& t : effect_template_table) {
    half_empty(&t.second);
    half_empty(&t.first);
  }
}

// Redraws directions and magnitudes in place, adding and removing no nodes, so links, indices and
// node counts stay valid. A half that is inactive or has no definition is passed over.
void effect_templates_jitter() {
  const EffectBurstParams* p = render_play_source().params_link128_link88_get();
  const float horizontal = p ? p->horizontal_factor : 1.0f;
  const float range = p ? p->magnitude_range : 0.0f;
  for (EffectTemplate& t : effect_template_table) {
    EffectTemplateHalf& half = t.second;
    if (!half.active || half.definition == nullptr) continue;
    const float s = half.definition->scale * rac::kExtentConstant;
    for (EffectNode* node : half.nodes) {
      // The node keeps its place (the links were made by it); only its
      // direction and magnitude are drawn again.
      Vec4 d;
      random_box_position(&d, s);
      normalise3(&d);
      d.x *= horizontal;
      d.y *= horizontal;
      d.z = std::fabs(d.z);
      // The horizontal factor changed the length, so the vector is made unit again and the factor
      // affects only the slant: (0.6, 0, 0.8) with factor 2 becomes (1.2, 0, 0.8), then about
      // (0.83, 0, 0.55).
      normalise3(&d);
      node->direction = d;
      node->magnitude = range * (float(mt19937_next(&game_random())) * rac::kUnitDrawScale);
    }
  }
}

// Swapping with an empty vector gives up the storage, which clear would not. The node pointers are
// dropped without a delete, so the half must not own any nodes at this point.
void effect_template_init(EffectTemplateHalf* half) {
  half->active = 0;
  std::vector<EffectNode*>().swap(half->nodes);
  std::vector<EffectLink>().swap(half->links);
}

// Expects a half already emptied by effect_templates_release; any pointers still in the list would
// be lost here with their nodes undeleted.
void effect_template_release(EffectTemplateHalf* half) {
  std::vector<EffectLink>().swap(half->links);
  std::vector<EffectNode*>().swap(half->nodes);
}

void effect_template_table_init() {
  for (EffectTemplate& t : effect_template_table) {
    effect_template_init(&t.first);
    effect_template_init(&t.second);
  }
  exit_thunk_register(&effect_template_table_exit, "effect_template_table");
}

}  // namespace vantor
