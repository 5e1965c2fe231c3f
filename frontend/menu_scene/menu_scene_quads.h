// The textured quads over the drum's items: the three glow layers of the
// shown cells, the tag glyphs and the named labels, each rebuilt from the
// grid in every frame the menu is drawn, and the label tables that turn an
// item's label id into a texture name.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

class MenuScene;
struct GlyphBatch;
struct LabelBatch;
struct Texture;
class MenuObject;
struct MenuGridItem;
struct PlayItemRecord;
struct KindDefinition;

// The level record behind an item (the entries of menu state 4 carry
// none) and the kind definition its field kind names; null for none.
const PlayItemRecord* grid_item_level_record(const MenuObject* m, const MenuGridItem* item);
const KindDefinition* grid_item_kind_definition(const PlayItemRecord* level);

// Texture names of a label id: the plain one (ids 0-17) and the one of the
// current language (ids 0-2, 5, 6); null where the tables have none.
const char* kind_label_text(const MenuScene* scene, uint32_t label_id);
const char* localized_label_text(const MenuScene* scene, uint32_t label_id);

// The pixel size of a texture, each side at least 1; (1, 1) for none.
void texture_pixel_size(const Texture* texture, float* width, float* height);

// Appends one flat quad in the item's frame to a locked batch: a tag glyph
// starting at x (returns its width), or a label centred on the item. A
// batch without room for it keeps its contents and count.
float tag_glyph_append(MenuScene* scene, GlyphBatch* batch, const Mat44& item, bool block, float x, float alpha);
void label_quad_append(MenuScene* scene, GlyphBatch* batch, const Mat44& item, float size, float lift,
                       float alpha);

// Positive for an item that pops in, pulses its tag and shows its first
// label at the larger sizes: an open item without a tier yet.
int32_t grid_item_emphasis_count(MenuObject* m, int32_t column, int32_t row);

// Three glow quads per shown cell; the fill returns the quads per layer.
int32_t menu_scene_fill_glow(MenuScene* scene);
void menu_scene_draw_glow(MenuScene* scene);

void menu_scene_fill_tags(MenuScene* scene);
void menu_scene_draw_tags(MenuScene* scene);

// The label map in line with the grid: one entry per name the open items
// use, its buffer sized for one quad per use; names no item uses keep
// their entry and texture but lose the buffer.
void menu_scene_build_labels(MenuScene* scene);
void menu_scene_fill_labels(MenuScene* scene);
void menu_scene_draw_labels(MenuScene* scene);

}  // namespace vantor
