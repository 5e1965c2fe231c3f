#include "render/passes/render_pass_setup.h"

namespace vantor {

ShapePartRecord* mesh_nodes = nullptr;
MeshLink* mesh_links = nullptr;
MeshCell* mesh_faces = nullptr;
MeshAnchor* mesh_anchors = nullptr;
int32_t mesh_node_count = 0;
int32_t mesh_link_count = 0;
int32_t mesh_face_count = 0;
int32_t mesh_anchor_count = 0;

// pending: the play field's mesh, its buffers and its falloff records are
// built here with the play-field render set-up.
void render_pass_play_setup() {}

}  // namespace vantor
