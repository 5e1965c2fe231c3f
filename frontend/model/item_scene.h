// The scene a chosen menu item builds behind the menus: the selected grid
// item's level record names it through named links.
#pragma once

namespace vantor {

struct FieldRenderRecord;

// The item's own scene link's target, else its fallback link's target two
// links on; null without a menu, a selected item, or a chain that resolves
// to a scene definition. Each block is type-checked before it is read.
const FieldRenderRecord* menu_item_scene_definition();

}  // namespace vantor
