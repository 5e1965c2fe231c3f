// The scene's style records: a scene parameter block (the shared parameter
// block names one per scene mode) holds handles to the field mesh's style,
// the scene quad's four values and a third style of the scene draw. The
// readers resolve the current block and a style inside it at every call, so
// a replaced block is seen at once and a stale one gives no style.
#pragma once

#include <cstdint>

#include "core/bases/data_handle.h"
#include "data/formats/data_arena.h"

namespace vantor {

// The field mesh's style: the scene shape's size and roughness (the build),
// link, cell and point colours and sizes (the fill) and the cell shading
// (the draw). 32-bit values at their byte positions of the record.
struct SceneMeshesDef;  // render/api/scene_meshes.h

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

// The scene's overlay: a flat textured rectangle of the given size about
// its centre, and the scene quad's four style values.
struct SceneOverlayParams {
  uint32_t word = 0;
  float width = 0.0f;
  float height = 0.0f;
  float values[4] = {};  // the scene quad's style
  float centre[3] = {};
};
using SceneQuadStyle = SceneOverlayParams;

// What a prop names: its render resource in the named cache, a word the
// cache takes as the resource's definition file, and its two textures.
struct PropItemDef {
  const char* resource_name = nullptr;
  const char* resource_file = nullptr;
  const char* first_texture = nullptr;
  const char* second_texture = nullptr;
};

// One prop placed in a scene: its definition, position, angles about x, y
// and z, scale, colour and the parameter its instance takes.
struct PropItem {
  uint32_t word = 0;
  DataHandle def;  // PropItemDef
  float position[3] = {};
  float angles[3] = {};
  float scale[3] = {1.0f, 1.0f, 1.0f};
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float parameter = 0.0f;
};
static_assert(sizeof(PropItem) == 68);

// A scene definition (the play field's render record): a word, the field's
// render block (the render passes' data), the field mesh's style, the
// overlay, the scene's mesh definition and its two prop lists.
struct FieldRenderRecord {
  uint32_t word = 0;
  DataHandle block;
  DataHandle field_mesh_style;
  DataHandle quad_style;  // SceneOverlayParams
  DataHandle meshes_def;  // the scene's animated meshes (render/api/scene_meshes.h)
  DataArray props[2];     // PropItem elements
};

// Written by the scene mode switch: the mode being built (0 and 2 have
// blocks) and the chosen scene definition, which mode 2 uses in place of
// the shared block's.
extern int32_t scene_mode;
extern const FieldRenderRecord* field_render_override;

// Null for a mode other than 0 and 2, or at any stale link.
const FieldMeshStyle* field_mesh_style_get();
const SceneQuadStyle* scene_quad_style_get();
// The third style: the scene's mesh definition (its handle at byte 28).
const SceneMeshesDef* scene_extra_style_get();
// The scene parameter block of the current mode, or null.
const FieldRenderRecord* scene_params_get();
// The overlay of the current scene (its definition's handle at byte 20).
const SceneOverlayParams* scene_overlay_params_get();
// The scene shape's parameters (the field mesh style).
inline const FieldMeshStyle* scene_shape_params_get() { return field_mesh_style_get(); }
// The scene definition the props are placed from: the chosen definition
// when there is one, else the shared block's mode-2 definition (whatever
// the mode).
const FieldRenderRecord* scene_definition_current();
// How many elements of a prop list lie inside its data: all of them for a
// block made by code; for a loaded block those inside a loaded array.
uint32_t scene_prop_list_count(const FieldRenderRecord* definition, int list);

}  // namespace vantor
