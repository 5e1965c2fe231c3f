// The play-field render set-up that prepares each play's field for the
// render passes, and the play-field mesh it owns from then on: nodes,
// links, faces and anchors, stepped every frame by the render-pass workers.
#pragma once

#include <cstdint>

#include "core/bases/shaped_kind.h"

namespace vantor {

struct MeshColourBlockB;
struct NodeStyle;

// A node of the mesh that carries a pulsing sprite.
struct MeshAnchor {
  ShapePartRecord* node = nullptr;
  uint32_t kind = 0;  // the colour index of the first link that ends at the node
  float phase = 0.0f;
  float size_spread = 0.0f;
  float brightness_spread = 0.0f;
};

// The play-field mesh, made with new[] by the set-up (the nodes, links and
// faces by the field's shape) and array-deleted by the release; links,
// faces and anchors point into mesh_nodes.
extern ShapePartRecord* mesh_nodes;
extern ShapeLinkRecord* mesh_links;
extern ShapeQuadRecord* mesh_faces;
extern MeshAnchor* mesh_anchors;
extern int32_t mesh_node_count;
extern int32_t mesh_link_count;
extern int32_t mesh_face_count;
extern int32_t mesh_anchor_count;
// Completed set-ups: from the second on, the release waits for the workers
// and the workers are primed.
extern int32_t field_setup_count;

// At the start of each play (the world reset), on the main thread: releases
// the last field's render data, has the current field build its mesh and
// outline, makes its simulated mesh once, the three vertex-buffer pairs,
// its grid waves, random factors and anchors, and from the second run on
// fills both buffers of every pair with two priming launches.
void play_field_render_setup();
// The nodes' brightness, index and light defaults, the links' width
// factors and the anchors with their phases, spreads and buffer pair, from
// game_random in a fixed order. Either block may be null: what it spreads
// then does not vary.
void field_mesh_randomise(const MeshColourBlockB* colour_block_b, const NodeStyle* node_style);

}  // namespace vantor
