// The play field's shape-definition record and the three style blocks its
// handles name (colour blocks A and B and the node style), and the default
// falloff set the field's waves fall back on. The record comes from the
// shapes, which install their resolver at start-up; the set's handle is
// bound when the data that holds it is loaded.
#pragma once

#include <cstdint>

#include "core/bases/shaped_kind.h"
#include "data/formats/data_arena.h"

namespace vantor {

// Colour block A: the nodes' first colour and what the faces are shaded
// with (the face shader's surface, light and rim inputs). Words are
// numbered from 0 in the comments.
struct MeshColourBlockA {
  uint32_t word = 0;
  float colour[4] = {};        // 1-4
  float alpha_base = 0.0f;     // 5: alpha facing away from the eye
  float alpha_view = 0.0f;     // 6: alpha gained facing the eye
  float rim_colour[3] = {};    // 7-9
  float unused10 = 0.0f;
  float rim_power = 0.0f;      // 11
  float rim_colour_scale = 0.0f;  // 12
  float rim_alpha_scale = 0.0f;   // 13
  float light_colour[3] = {};  // 14-16: the specular colour
  float unused17 = 0.0f;
  float specular_power = 0.0f;  // 18
  float specular = 0.0f;        // 19
  float specular_alpha = 0.0f;  // 20
  float back_colour[3] = {};    // 21-23
  float unused24 = 0.0f;
  float light_power = 0.0f;     // 25
  float light_scale = 0.0f;     // 26
  float back_alpha = 0.0f;      // 27
  float light_position0[3] = {};  // 28-30: in the camera's frame
  float light_position1[3] = {};  // 31-33
};
static_assert(sizeof(MeshColourBlockA) == 34 * 4);

// Colour block B: the nodes' second colour and the link ribbons' style.
struct MeshColourBlockB {
  uint32_t word = 0;
  float colour[4] = {};      // 1-4
  float line_rim = 0.0f;     // 5: the ribbons' rim exponent
  float line_brightness = 0.0f;  // 6
  float ribbon_width = 0.0f;     // 7: the half-width of a ribbon of width factor 1
  float width_spread = 0.0f;     // 8: spread of the links' random factors
  float fade_start = 0.0f;       // 9: the depth fade's start past the camera's pass word
  float fade_length = 0.0f;      // 10
};
static_assert(sizeof(MeshColourBlockB) == 11 * 4);

// The anchors' sprites: their colours, sizes, spreads, phase and pulse.
struct NodeStyle {
  uint32_t word = 0;
  float min_colour[4] = {};  // 1-4
  float rim_power = 0.0f;    // 5: the sprites' rim exponent
  float rim_scale = 0.0f;    // 6
  float heat_size = 0.0f;    // 7: the size a node's heat adds
  // 8: the spread of the nodes' brightness, which the sprites' heat glow
  // also takes.
  float node_brightness_spread = 0.0f;
  float kind0_size = 0.0f;   // 9
  float kind0_brightness = 0.0f;  // 10
  float kind0_size_spread = 0.0f;  // 11
  float kind0_brightness_spread = 0.0f;  // 12
  float kind1_size = 0.0f;   // 13
  float kind1_brightness = 0.0f;  // 14
  float kind1_size_spread = 0.0f;  // 15
  float kind1_brightness_spread = 0.0f;  // 16
  float phase_rate = 0.0f;   // 17: phase lost per unit of time
  float fade_start = 0.0f;   // 18
  float fade_length = 0.0f;  // 19
  float pulse_amplitude = 0.0f;  // 20
};
static_assert(sizeof(NodeStyle) == 21 * 4);

// The default falloff set: candidate lists (GridWaveDef handles) for the
// play field's two waves and the definitions that override them.
struct DefaultFalloffSet {
  uint32_t words[4] = {};
  DataArray first_list;
  DataArray second_list;
  DataHandle first_override;
  DataHandle second_override;
};

using KindDefRecordGetter = const FieldRenderBlock* (*)();
// Null restores the default, which has no record.
void kind_def_record_hook_set(KindDefRecordGetter getter);
// The current field's record, or null when any handle on the way is stale.
const FieldRenderBlock* kind_def_record_get();

// The record's first, second and third handle resolved; null without a
// record or at a stale handle.
const MeshColourBlockA* mesh_colour_block_a();
const MeshColourBlockB* mesh_colour_block_b();
const NodeStyle* mesh_node_style_block();

// Bound to the loaded set by its record type's load callback.
extern DataHandle default_falloff_set_handle;
// The loaded set, or null while its handle is stale.
const DefaultFalloffSet* default_falloff_set_get();

}  // namespace vantor
