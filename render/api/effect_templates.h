// The effect templates: for every effect kind two clouds of nodes built from
// the kind's definition, the shape nodes (on the vertices of the kind's mesh
// definition, or at random in a box) that scatters play and the radial nodes
// (at random in a box, pointing outwards) that bursts play. Each cloud's
// nodes are joined into links by distance and numbered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/maths/vector_math.h"
#include "render/api/effect_records.h"

namespace vantor {

inline constexpr int32_t kEffectKinds = 82;

struct EffectNode {
  Vec4 position;   // w 1
  Vec4 direction;  // unit length unless degenerate; w 0 for shape nodes, 1 for radial ones
  float magnitude = 0.0f;
  uint32_t link_count = 0;
  int32_t link_limit = 0;
  int32_t index = 0;  // its place in the half, after the linking
  uint32_t origin_flag = 0;  // 1 for shape nodes
};

// The node that made the link, then its partner.
struct EffectLink {
  EffectNode* from = nullptr;
  EffectNode* to = nullptr;
};

// One cloud: active once a builder ran for the kind; owns its nodes.
struct EffectTemplateHalf {
  uint8_t active = 0;
  std::vector<EffectNode*> nodes;
  uint32_t reserved_a = 0;
  std::vector<EffectLink> links;
  uint32_t reserved_b = 0;
  const EffectDefinitionBlock* definition = nullptr;
};

struct EffectTemplate {
  EffectTemplateHalf first;   // shape nodes
  EffectTemplateHalf second;  // radial nodes
};

// By effect kind, 0 to 81.
extern EffectTemplate effect_template_table[kEffectKinds];

// The kind's name text (kinds 0 to 80; any other number gives the default).
const char* effect_kind_name(int32_t kind);
// A name with its ASCII letters A-Z lowered (the kinds' definitions are
// found by their lowered names); null gives the empty text.
std::string effect_name_lower(const char* text);

// The kind's first half filled from the block, and its link distance in
// *distance; null for the kinds without shape nodes. A kind outside 0-81
// gives null.
EffectTemplateHalf* effect_template_build_shape_nodes(int32_t kind, const EffectDefinitionBlock* block,
                                                      float* distance);
// The kind's second half, the same way.
EffectTemplateHalf* effect_template_build_radial_nodes(int32_t kind, const EffectDefinitionBlock* block,
                                                       float* distance);
// Every node links to up to its limit of partners within the distance that
// have room; nodes left without a link go and the rest are numbered.
void effect_template_link(EffectTemplateHalf* half, float distance);

// The two effect quad buffers made again, then both halves of every kind
// with a definition built and linked. Expects a released table.
void effect_templates_build();
// The buffers released and every half emptied (nodes deleted) and inactive.
void effect_templates_release();
// The radial nodes of every built second half get a new direction and
// magnitude; their positions stay.
void effect_templates_jitter();

void effect_template_init(EffectTemplateHalf* half);
// Frees the half's list storage; its nodes are the release sweep's.
void effect_template_release(EffectTemplateHalf* half);

// The start-up table's entry: the table cleared; at exit it is released
// and its storage freed.
void effect_template_table_init();

}  // namespace vantor
