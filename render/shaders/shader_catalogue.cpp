/*
 * Describes the built-in shader programs as one constant table and turns its rows into what
 * callers ask for: a program object, a vertex-format name, or the sorted constant records of one
 * stage. Each lookup is keyed by a zero-based row. For constants, the row's short list for the
 * stage is walked, each used entry is widened into a full record with register set, count and
 * type, and the result is sorted by name. Rows and the objects they fill are numbered separately,
 * so one number must not stand in for the other.
 */
#include "render/shaders/shader_catalogue.h"

#include <algorithm>
#include <cstring>

#include "render/device/shader_object.h"
#include "render/device/vertex_layout.h"

namespace vantor {
namespace {
using K = ConstantKind;
}  // namespace

// Object positions: the render-state defaults take 41 and 40 (rows 36 and
// 35); the drawing hub's sprite set-ups take 82-85, filled in the order 82,
// 85, 83, 84; the play-field mesh streams 6-8; the shape preview's ribbons
// and faces 34 and 35 (the ribbons' row reads their 44-byte vertices); the
// UI image 39; the render-object batches 49; the animated meshes 76-79; the draw
// pools' flat colour 56; the model views' edges and faces 74 and 75; the
// trailing strips 44; the path ribbons 45 and the borrowed-buffer strips 57;
// the front end's plate, tier marks, drum, overlay and menu quads 58-63.
// Formats are registry entries whose layout carries every element the row's
// vertex program reads.
const BuiltinShaderProgram built_in_shader_catalogue[kShaderCatalogueRows] = {
    {"shader_velocity", 25, 0, {{"worldViewProjection", 0, K::Matrix}}, {{"velocity", 14, K::Vector4}}},
    {"shader_motion_blur", 0, 12, {}, {{"postProcessParameters1", 4, K::Vector4}, {"textureSampler0", 0, K::Sampler}, {"textureSampler1", 1, K::Sampler}}},
    {"shader_colour_fade", 3, 2, {{"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_colour_fade_pow", 1, 2, {{"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_shape_glow", 9, 33, {{"transformMatrix", 13, K::Matrix3}, {"viewPosition", 4, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_shape_textured", 10, 5, {{"gridFadeParameters", 6, K::Vector4}, {"transformMatrix", 13, K::Matrix3}, {"viewPosition", 4, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {{"postProcessParameters1", 4, K::Vector4}, {"s0", 0, K::Sampler}}},
    {"shader_background_glow", 2, 5, {{"backgroundParameters1", 7, K::Vector4}, {"backgroundParameters2", 8, K::Vector4}, {"transformMatrix", 13, K::Matrix3}, {"viewPosition", 4, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_background_textured", 5, 5, {{"backgroundParameters1", 7, K::Vector4}, {"backgroundParameters2", 8, K::Vector4}, {"transformMatrix", 13, K::Matrix3}, {"viewPosition", 4, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {{"postProcessParameters1", 4, K::Vector4}, {"s0", 0, K::Sampler}}},
    {"shader_grid_line", 6, 3, {{"gridFadeParameters", 6, K::Vector4}, {"lineParameters", 7, K::Vector4}, {"viewPosition", 4, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_grid_lit", 7, 9, {{"backLightColour", 17, K::Vector4}, {"gridFadeParameters", 6, K::Vector4}, {"lightPosition0", 10, K::Vector4}, {"lightPosition1", 11, K::Vector4}, {"rimLightColour", 12, K::Vector4}, {"viewPosition", 4, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {{"gridSurfaceParameters", 4, K::Vector4}, {"lightColour", 6, K::Vector4}, {"viewPosition", 5, K::Vector4}}},
    {"shader_point_sprite", 8, 3, {{"gridFadeParameters", 6, K::Vector4}, {"pointParameters", 7, K::Vector4}, {"screenLeft", 8, K::Vector4}, {"screenUp", 9, K::Vector4}, {"viewPosition", 4, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {{"s0", 0, K::Sampler}}},
    {"shader_rim_lit_solid", 12, 36, {{"gridFadeParameters", 6, K::Vector4}, {"lightColour", 12, K::Vector4}, {"transformMatrix", 13, K::Matrix}, {"viewPosition", 4, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_mapped_glow", 13, 37, {{"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_layer_composite", 11, 12, {}, {{"gBgContrast", 0, K::Vector2}, {"gExposure", 2, K::Scalar}, {"gFgContrast", 1, K::Vector2}, {"gShadow", 3, K::Vector4}, {"sBgBloom", 1, K::Sampler}, {"sBgImage", 0, K::Sampler}, {"sFgBloom", 3, K::Sampler}, {"sFgImage", 2, K::Sampler}}},
    {"shader_blur_horizontal", 18, 12, {}, {{"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"postProcessParameters3", 6, K::Vector4}, {"textureSampler0", 0, K::Sampler}}},
    {"shader_blur_vertical", 19, 12, {}, {{"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"postProcessParameters3", 6, K::Vector4}, {"textureSampler0", 0, K::Sampler}}},
    {"shader_colour_distance_fade_bright", 4, 2, {{"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_screen_copy", 14, 12, {}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_resource_item", 24, 3, {{"animatedModelParams", 22, K::Vector4}, {"transformMatrix", 13, K::Matrix}, {"viewPosition", 4, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {{"animatedModelParams0", 12, K::Vector4}, {"animatedModelParams1", 13, K::Vector4}, {"textureSampler0", 0, K::Sampler}, {"textureSampler1", 1, K::Sampler}}},
    {"shader_alpha_mask", 15, 19, {{"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_textured_with_depth", 16, 2, {{"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_sprite_modulate", 82, 49, {}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_sprite_tinted", 85, 49, {}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_sprite_shockwave", 83, 49, {}, {{"postProcessParameters1", 4, K::Vector4}, {"textureSampler0", 0, K::Sampler}}},
    {"shader_sprite_twirl", 84, 49, {}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_solid_grey", 42, 2, {{"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_grid_fade_colour", 17, 37, {{"gridFadeParameters", 6, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_distance_glow", 20, 18, {{"gridFadeParameters", 6, K::Vector4}, {"lightColour", 12, K::Vector4}, {"viewPosition", 4, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_ribbon", 33, 19, {{"gridFadeParameters", 6, K::Vector4}, {"viewDirection", 5, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {{"gridSurfaceParameters", 4, K::Vector4}}},
    {"shader_trail_fade", 34, 19, {{"worldViewProjection", 0, K::Matrix}}, {{"gridSurfaceParameters", 4, K::Vector4}}},
    {"shader_distance_glow_transformed", 35, 18, {{"gridFadeParameters", 6, K::Vector4}, {"lightColour", 12, K::Vector4}, {"lightPosition0", 10, K::Vector4}, {"lightPosition1", 11, K::Vector4}, {"transformMatrix", 13, K::Matrix}, {"viewPosition", 4, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_colour_distance_fade", 32, 2, {{"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_colour_distance_fade_pow", 21, 2, {{"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_ui_image", 39, 23, {{"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_ui_image_faded", 40, 23, {{"worldViewProjection", 0, K::Matrix}}, {{"postProcessParameters1", 4, K::Vector4}, {"textureSampler0", 0, K::Sampler}}},
    {"shader_ui_two_colour", 41, 23, {{"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_post_copy", 66, 12, {}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_screen_add", 22, 12, {}, {{"textureSampler0", 0, K::Sampler}, {"textureSampler1", 1, K::Sampler}}},
    {"shader_sky_two_layer", 55, 35, {{"backgroundParameters1", 7, K::Vector4}, {"backgroundParameters2", 8, K::Vector4}, {"backgroundParameters3", 9, K::Vector4}, {"viewPosition", 4, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}, {"textureSampler1", 1, K::Sampler}}},
    {"shader_background_layer", 47, 35, {{"backgroundParameters1", 7, K::Vector4}, {"backgroundParameters2", 8, K::Vector4}, {"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_menu_image", 46, 35, {{"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_two_layer_scroll", 50, 33, {{"worldViewProjection", 0, K::Matrix}}, {{"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"textureSampler0", 0, K::Sampler}, {"textureSampler1", 1, K::Sampler}}},
    {"shader_lit_textured", 48, 35, {{"gridFadeParameters", 6, K::Vector4}, {"lightColour", 12, K::Vector4}, {"transformMatrix", 13, K::Matrix}, {"viewDirection", 5, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_render_object", 49, 36, {{"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_log_luminance", 69, 12, {}, {{"postProcessParameters1", 4, K::Vector4}, {"textureSampler0", 0, K::Sampler}}},
    {"shader_luminance_average", 70, 12, {}, {{"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"textureSampler0", 0, K::Sampler}}},
    {"shader_luminance_adapt", 72, 12, {}, {{"postProcessParameters1", 4, K::Vector4}, {"textureSampler0", 0, K::Sampler}, {"textureSampler1", 1, K::Sampler}}},
    {"shader_bright_pass", 73, 12, {}, {{"postProcessParameters1", 4, K::Vector4}, {"textureSampler0", 0, K::Sampler}}},
    {"shader_combine_eight", 23, 12, {}, {{"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"textureSampler0", 0, K::Sampler}, {"textureSampler1", 1, K::Sampler}, {"textureSampler2", 2, K::Sampler}, {"textureSampler3", 3, K::Sampler}, {"textureSampler4", 4, K::Sampler}, {"textureSampler5", 5, K::Sampler}, {"textureSampler6", 6, K::Sampler}, {"textureSampler7", 7, K::Sampler}}},
    {"shader_tone_map", 26, 12, {}, {{"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"textureSampler0", 0, K::Sampler}, {"textureSampler1", 1, K::Sampler}, {"textureSampler2", 2, K::Sampler}, {"textureSampler3", 3, K::Sampler}}},
    {"shader_multi_tap", 27, 12, {}, {{"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"postProcessParameters4", 7, K::Matrix}, {"textureSampler0", 0, K::Sampler}}},
    {"shader_vignette", 28, 12, {}, {{"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"postProcessParameters3", 6, K::Vector4}, {"textureSampler0", 0, K::Sampler}}},
    {"shader_vignette_blend", 29, 12, {}, {{"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"postProcessParameters3", 6, K::Vector4}, {"textureSampler0", 0, K::Sampler}, {"textureSampler1", 1, K::Sampler}}},
    {"shader_depth_of_field", 30, 12, {}, {{"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"textureSampler0", 0, K::Sampler}, {"textureSampler1", 1, K::Sampler}, {"textureSampler2", 2, K::Sampler}}},
    {"shader_ripple", 31, 12, {}, {{"postProcessParameters1", 4, K::Vector4}, {"textureSampler0", 0, K::Sampler}}},
    {"shader_billboard_textured", 76, 37, {{"backgroundParameters1", 7, K::Vector4}, {"backgroundParameters2", 8, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {{"s0", 0, K::Sampler}}},
    {"shader_ribbon_additive", 77, 37, {{"viewDirection", 5, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_billboard_fade", 78, 5, {{"backgroundParameters1", 7, K::Vector4}, {"backgroundParameters2", 8, K::Vector4}, {"gridFadeParameters", 6, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {{"postProcessParameters1", 4, K::Vector4}, {"s0", 0, K::Sampler}}},
    {"shader_ribbon_textured_fade", 79, 5, {{"gridFadeParameters", 6, K::Vector4}, {"viewDirection", 5, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {{"postProcessParameters1", 4, K::Vector4}, {"s0", 0, K::Sampler}}},
    {"shader_lit_height_fade", 80, 41, {{"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {{"clipPlanes", 11, K::Vector4}, {"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"postProcessParameters3", 6, K::Vector4}, {"postProcessParameters4", 7, K::Matrix}}},
    {"shader_lit_textured_height_fade", 81, 41, {{"gridFadeParameters", 6, K::Vector4}, {"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {{"clipPlanes", 11, K::Vector4}, {"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"postProcessParameters3", 6, K::Vector4}, {"textureSampler0", 0, K::Sampler}}},
    {"shader_menu_colour", 51, 2, {{"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {{"postProcessParameters1", 4, K::Vector4}}},
    {"shader_menu_colour_glow", 52, 2, {{"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_menu_ramp_blend", 53, 29, {{"worldViewProjection", 0, K::Matrix}}, {{"postProcessParameters1", 4, K::Vector4}, {"textureSampler0", 0, K::Sampler}, {"textureSampler1", 1, K::Sampler}, {"textureSampler2", 2, K::Sampler}}},
    {"shader_menu_textured", 54, 29, {{"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_light_colour_flat", 56, 0, {{"lightColour", 12, K::Vector4}, {"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_instanced_distance_glow", 36, 33, {{"colourTable", 200, K::VectorArray}, {"gridFadeParameters", 6, K::Vector4}, {"lightColour", 12, K::Vector4}, {"transformTable", 16, K::MatrixArray}, {"viewPosition", 4, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_instanced_ribbon", 37, 51, {{"colourTable", 200, K::VectorArray}, {"gridFadeParameters", 6, K::Vector4}, {"transformTable", 16, K::MatrixArray}, {"viewDirection", 5, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {{"gridSurfaceParameters", 4, K::Vector4}}},
    {"shader_model_edge", 74, 19, {{"worldViewProjection", 0, K::Matrix}}, {{"gridSurfaceParameters", 4, K::Vector4}}},
    {"shader_model_face", 75, 21, {{"gridFadeParameters", 6, K::Vector4}, {"lightColour", 12, K::Vector4}, {"lightPosition0", 10, K::Vector4}, {"lightPosition1", 11, K::Vector4}, {"transformMatrix", 13, K::Matrix}, {"viewDirection", 5, K::Vector4}, {"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_strip", 44, 21, {{"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_path_ribbon", 45, 52, {{"worldViewProjection", 0, K::Matrix}}, {{"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"textureSampler0", 0, K::Sampler}, {"textureSampler1", 1, K::Sampler}}},
    {"shader_ring_strip", 57, 52, {{"worldViewProjection", 0, K::Matrix}}, {{"postProcessParameters1", 4, K::Vector4}, {"s0", 0, K::Sampler}}},
    // The front end's plate, tier marks, drum passes, cell overlay and
    // menu quads: transformMatrix carries the drum rotation or the placement.
    {"shader_front_plate", 58, 2, {{"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_tier_marks", 59, 29, {{"worldViewProjection", 0, K::Matrix}}, {{"postProcessParameters1", 4, K::Vector4}, {"textureSampler0", 0, K::Sampler}, {"textureSampler1", 1, K::Sampler}, {"textureSampler2", 2, K::Sampler}}},
    {"shader_tube_lit", 60, 41, {{"gridFadeParameters", 6, K::Vector4}, {"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {{"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"postProcessParameters3", 6, K::Vector4}, {"postProcessParameters4", 7, K::Matrix}, {"clipPlanes", 11, K::Vector4}}},
    {"shader_tube_textured", 61, 41, {{"gridFadeParameters", 6, K::Vector4}, {"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {{"clipPlanes", 11, K::Vector4}, {"postProcessParameters1", 4, K::Vector4}, {"postProcessParameters2", 5, K::Vector4}, {"postProcessParameters3", 6, K::Vector4}, {"textureSampler0", 0, K::Sampler}}},
    {"shader_cell_overlay", 62, 2, {{"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {{"postProcessParameters1", 4, K::Vector4}}},
    {"shader_menu_quad", 63, 29, {{"transformMatrix", 13, K::Matrix}, {"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}}},
    // The immediate builder's: its screen or camera matrix, its one texture.
    {"shader_imm_colour2", kNoShaderObject, 2, {{"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_imm_texture2", kNoShaderObject, 12, {{"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_imm_colour_texture2", kNoShaderObject, 45, {{"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_imm_colour3", kNoShaderObject, 2, {{"worldViewProjection", 0, K::Matrix}}, {}},
    {"shader_imm_texture3", kNoShaderObject, 45, {{"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}}},
    {"shader_imm_colour_texture3", kNoShaderObject, 45, {{"worldViewProjection", 0, K::Matrix}}, {{"textureSampler0", 0, K::Sampler}}},
};

// The row goes straight into the array without a range check, so the caller must keep it within 0
// to 84, the last row of the immediate builder. Row 0 is shader_velocity, which the log lines of
// the reload code count as 1. The reference points into the static table, so it stays valid for
// the whole run.
const BuiltinShaderProgram& built_in_shader_row(int row) { return built_in_shader_catalogue[row]; }

// Goes from a row to its object by way of object_index, since the two orders differ: row 0
// (shader_velocity) fills object 25, while row 1 (shader_motion_blur) fills object 0. No two of
// the 79 built-in rows name the same object, and a new row must keep to that, or two programs
// would share one place. The pointer leads into the shared array, so a rebuilt stage that the
// reload code stores through it reaches the other users of that object.
ShaderProgram* built_in_shader_object(int row) {
  const uint8_t index = built_in_shader_catalogue[row].object_index;
  // The mark has to be tested before the array is indexed: rows 79 to 84 carry it, and taken as a
  // position it would ask for object 255. Callers that may pass such a row must be ready for null.
  return index == kNoShaderObject ? nullptr : &built_in_shader_objects()[index];
}

// Works for each row of the table, including those without a program object: row 79
// (shader_imm_colour2) has no object but still names format entry 2, the same entry that row 2
// (shader_colour_fade) uses. Many rows share an entry, so the name identifies a vertex layout and
// not a program.
const char* built_in_shader_format_name(int row) {
  return shader_layout_name(built_in_shader_catalogue[row].format_entry);
}

// Starts from a four-float vector in a float register and lets the switch override only what
// differs for the other kinds, so Vector4 needs no case of its own. An entry of kind None has a
// null name and describes nothing; built_in_shader_constants drops those before calling, and any
// other caller has to do the same.
ShaderConstant catalogue_constant_record(const CatalogueConstant& c) {
  // register_count is not set below for Scalar, Vector2, Vector4 and Sampler, so for these four
  // the record keeps the count that ShaderConstant itself starts with; changing that default would
  // change their records.
  ShaderConstant r;
  r.name = c.name;
  // The register number only has meaning together with the set: in shader_layer_composite
  // gBgContrast and sBgImage are both register 0, one among the float registers and the other
  // among the samplers.
  r.register_index = c.reg;
  r.register_set = kRegisterSetFloat4;
  // The third and fourth numbers follow the value's shape and the fifth its element count, as the
  // cases show: 1 by 2 for Vector2, 4 by 4 for the matrices, 46 elements for the arrays and 1
  // elsewhere.
  r.type = ShaderConstantType{1, 3, 1, 4, 1};
  switch (c.kind) {
    // A scalar narrows the type, not the register: gExposure still takes the whole of register 2,
    // and its neighbours in shader_layer_composite sit at 1 and 3.
    case K::Scalar: r.type = {0, 3, 1, 1, 1}; break;
    case K::Vector2: r.type = {1, 3, 1, 2, 1}; break;
    // One register per column, so a matrix also takes the three numbers after its own.
    // worldViewProjection at 0 fills 0 to 3, which is why viewPosition can start at 4;
    // postProcessParameters4 at 7 fills 7 to 10 and leaves 11 for clipPlanes.
    case K::Matrix: r.register_count = 4; r.type = {3, 3, 4, 4, 1}; break;
    // The type still says 4 by 4, while the count says how many registers the program reads.
    // transformMatrix at 13 therefore covers 13 to 15 here but 13 to 16 as a plain Matrix, so a
    // constant placed at 16 fits beside the first and clashes with the second.
    case K::Matrix3: r.register_count = 3; r.type = {3, 3, 4, 4, 1}; break;
    // 46 matrices of four registers make 184, so transformTable at 16 runs to 199 and colourTable
    // begins right behind it at 200, ending at 245. A larger number here would make the two tables
    // overlap unless colourTable moved. The 46 stands in both the count and the type, and the two
    // have to change together.
    case K::MatrixArray: r.register_count = 4 * 46; r.type = {3, 3, 4, 4, 46}; break;
    case K::VectorArray: r.register_count = 46; r.type = {1, 3, 1, 4, 46}; break;
    case K::Sampler: r.register_set = kRegisterSetSampler; r.type = {4, 12, 1, 1, 1}; break;
    default: break;
  }
  return r;
}

// Builds the list anew for each call, so the caller owns the result and may change it freely. The
// row is not checked, and a stage other than Vertex reads the pixel list. A stage that declares
// nothing gives an empty vector: shader_screen_copy has none for its vertex stage and a single
// sampler for its pixel stage.
std::vector<ShaderConstant> built_in_shader_constants(int row, ShaderStage stage) {
  const BuiltinShaderProgram& p = built_in_shader_catalogue[row];
  // The two arrays differ in length, 8 and 10, and so in type; turning each into a span of open
  // length gives both branches of the choice one common type. The span covers the whole array,
  // used or not.
  std::span<const CatalogueConstant> list = stage == ShaderStage::Vertex ? std::span<const CatalogueConstant>(p.vertex)
                                                                         : std::span<const CatalogueConstant>(p.pixel);
  std::vector<ShaderConstant> out;
  // Skips unused entries instead of stopping at the first one, with the array's length as the
  // bound. That matters for a full list: shader_combine_eight has two parameters and eight
  // samplers, all ten pixel places, so no None entry follows its last sampler and a loop that
  // waited for one would run past the array.
  for (const CatalogueConstant& c : list)
    if (c.kind != K::None) out.push_back(catalogue_constant_record(c));
  // Sorting here frees the rows from having to be written in order: shader_tube_lit lists
  // clipPlanes last among its pixel entries, yet it comes out first, ahead of
  // postProcessParameters1. Names do not repeat within a stage of a row, so the outcome is fixed
  // although std::sort does not keep equal elements in order.
  std::sort(out.begin(), out.end(), [](const ShaderConstant& a, const ShaderConstant& b) {
    // strcmp goes by byte value, so capitals come before small letters and digits are compared one
    // at a time: a name ending in 10 would come before the same name ending in 2.
    return std::strcmp(a.name.c_str(), b.name.c_str()) < 0;
  });
  return out;
}

}  // namespace vantor
