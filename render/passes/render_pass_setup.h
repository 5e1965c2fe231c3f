// The render-pass side's set-up for a new play, and the play-field mesh it
// owns from then on: nodes, links, faces and anchors, stepped every frame
// by the render-pass workers.
#pragma once

#include <cstdint>

#include "core/bases/shaped_kind.h"

namespace vantor {

// A node of the mesh that carries a pulsing sprite.
struct MeshAnchor {
  ShapePartRecord* node = nullptr;
  uint32_t kind = 0;
  float phase = 0.0f;
  float size_spread = 0.0f;
  float brightness_spread = 0.0f;
};

// The play-field mesh, made with new[] by the set-up and array-deleted by
// the release; links, faces and anchors point into mesh_nodes.
extern ShapePartRecord* mesh_nodes;
extern MeshLink* mesh_links;
extern MeshCell* mesh_faces;
extern MeshAnchor* mesh_anchors;
extern int32_t mesh_node_count;
extern int32_t mesh_link_count;
extern int32_t mesh_face_count;
extern int32_t mesh_anchor_count;

void render_pass_play_setup();

}  // namespace vantor
