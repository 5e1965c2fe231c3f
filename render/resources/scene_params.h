// The scene's style records: a scene parameter block (the shared parameter
// block names one per scene mode) holds handles to the field mesh's style,
// the scene quad's four values and a third style of the scene draw. The
// readers resolve the current block and a style inside it at every call, so
// a replaced block is seen at once and a stale one gives no style.
#pragma once

#include <cstdint>

#include "core/bases/data_handle.h"

namespace vantor {

// The field mesh's style: the scene shape's size and roughness (the build),
// link, cell and point colours and sizes (the fill) and the cell shading
// (the draw). 32-bit values at their byte positions of the record.
struct FieldMeshStyle {
  uint32_t word0 = 0;
  float size = 0.0f;               // 4: the scene shape's radius
  float unused8 = 0.0f;
  float jitter_a = 0.0f;           // 12: jitter_a * jitter_b scales the vertex jitter
  float jitter_b = 0.0f;           // 16
  float depth = 0.0f;              // 20: scales the outward displacement
  float link_colour[3] = {};       // 24, 28, 32
  float link_alpha = 0.0f;         // 36
  float link_intensity = 0.0f;     // 40: multiplies the link colour
  float link_half_width = 0.0f;    // 44
  float cell_colour[3] = {};       // 48, 52, 56
  float cell_alpha = 0.0f;         // 60
  float point_colour[4] = {};      // 64-76
  float point_size = 0.0f;         // 80
  float shading[3] = {};           // 84, 88, 92: the cell shading vector's x, y, z
  float unused96 = 0.0f;
  float shading_pair_a = 0.0f;     // 100
  float shading_w = 0.0f;          // 104: the shading vector's w
  float shading_pair_b = 0.0f;     // 108
};
static_assert(sizeof(FieldMeshStyle) == 112);

struct SceneQuadStyle {
  float values[4] = {};
};

// A scene parameter block (the play field's render record): a word, the
// field's render block (the render passes' data), the two styles and the
// scene's mesh definition.
struct FieldRenderRecord {
  uint32_t word = 0;
  DataHandle block;
  DataHandle field_mesh_style;
  DataHandle quad_style;
  DataHandle meshes_def;  // the scene's animated meshes (render/api/scene_meshes.h)
};

// Written by the scene mode switch: the mode (0 and 2 have blocks) and the
// block that mode 2 uses in place of the shared block's.
extern int32_t scene_mode;
extern const FieldRenderRecord* scene_params_override;

// Null for a mode other than 0 and 2, or at any stale link.
const FieldMeshStyle* field_mesh_style_get();
const SceneQuadStyle* scene_quad_style_get();
// The scene parameter block of the current mode, or null.
const FieldRenderRecord* scene_params_get();

}  // namespace vantor
