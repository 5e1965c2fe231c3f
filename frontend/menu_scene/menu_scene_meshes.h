// The scene's meshes and GPU resources: the tube around the drum and the
// selection overlay, the tier-mark, glow, texture-list and glyph buffers
// sized for the available items, the grid batches sized and rebuilt every
// frame from the grid, and the cells' reproducible rest values.
#pragma once

#include <cstdint>
#include <string>

namespace vantor {

class MenuScene;
struct MenuGridItem;

// A record of the title's loaded data read as floats by byte offset.
float record_float(const void* record, int32_t byte_offset);

// The model record an item's batch is keyed by, null when the item has no
// definition.
const void* grid_item_model_record(const MenuGridItem* item);
// An item's material and second resource records of its model record.
const void* model_record_material(const void* model);
const void* model_record_second(const void* model);

// Resource set-up: the batches' records, the named textures, the noise
// ramp, the tube and overlay meshes and the glyph textures. The two forms
// differ in the tier-mark texture pair they ask for.
void menu_scene_setup_a(MenuScene* scene);
void menu_scene_setup_b(MenuScene* scene);
void menu_scene_resources_setup(MenuScene* scene);
void glyph_textures_request(MenuScene* scene);
void glyph_buffers_release(MenuScene* scene);
// Byte c of texel i of the ramp: noise channel c at 256 c + i, scaled.
uint8_t noise_ramp_byte(int32_t texel, int32_t channel);

void menu_tube_mesh_build(MenuScene* scene);
void overlay_mesh_build(MenuScene* scene);
// Writes the pair of tube vertices at x (u) between two angles; returns the
// position after them. A zero flag swaps the pair.
float* strip_vertex_pair_write(float* out, uint8_t flag, const float* ys, const float* zs, const float* cosines,
                               const float* sines, float x, float u);

// Buffers of the per-item effects, sized for the available items.
void tier_marks_buffer_prepare(MenuScene* scene);
void glow_buffers_prepare(MenuScene* scene);
void texture_list_buffer_prepare(MenuScene* scene);
void glyph_buffers_prepare(MenuScene* scene);
int32_t tag_glyph_index(int8_t character);

// The grid batches sized for the current grid and one cell per single or
// anchor item, then the grid's vertex data of one frame.
void menu_scene_build_item_meshes(MenuScene* scene);
void menu_scene_fill_cells(MenuScene* scene);
void menu_grid_fill(MenuScene* scene, uint32_t unused, int32_t marked_cell, float level1, float level2);

}  // namespace vantor
