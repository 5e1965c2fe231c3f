/*
 * Each hop from the selected item's record resolves a handle through typed(), so a broken link or
 * a block of another type turns into null and the walk falls through to the fallback or to a null
 * result.
 */
#include "frontend/model/item_scene.h"

#include <cstring>

#include "data/formats/data_arena.h"
#include "frontend/model/menu_object.h"
#include "game/data/data_records.h"
#include "render/resources/scene_params.h"

namespace vantor {

namespace {

constexpr const char* kLinkType = "NamedLink";
constexpr const char* kSceneType = "FieldRenderRecord";

// The handle's data when its block is of the named type and large enough.
const void* typed(const DataHandle& handle, const char* type, size_t size) {
  // A non-zero offset is refused because only a block's start is an object of its type; a block
  // larger than size passes.
  const void* data = data_handle_resolve(handle);
  const DataBlock* block = data ? data_handle_block(handle) : nullptr;
  if (!block || !block->type || !block->type->name || handle.offset != 0 ||
      std::strcmp(block->type->name, type) != 0 || block->type->size < size)
    return nullptr;
  return data;
}

const DataHandle* link_next(const DataHandle& handle) {
  const auto* link = static_cast<const NamedHandleRecord*>(typed(handle, kLinkType, sizeof(NamedHandleRecord)));
  // The result points into the link's block, so it holds only while that block stays in place.
  return link ? &link->target : nullptr;
}

const FieldRenderRecord* scene_at(const DataHandle* handle) {
  return handle ? static_cast<const FieldRenderRecord*>(typed(*handle, kSceneType, sizeof(FieldRenderRecord)))
                : nullptr;
}

}  // namespace

const FieldRenderRecord* menu_item_scene_definition() {
  if (menu_object == nullptr) return nullptr;
  const MenuGridItem* item = grid_selected_item(menu_object);
  if (item == nullptr || item->record == nullptr) return nullptr;
  // The grid's records are the level records the layout resolved.
  const auto* r = static_cast<const PlayItemRecord*>(item->record);
  if (const DataHandle* w = link_next(r->scene))
    if (const FieldRenderRecord* own = scene_at(w)) return own;
  // A break anywhere in the item's own chain lands here. This chain has one link more, so x1 is a
  // handle to a second link, not to a scene.
  const DataHandle* x1 = link_next(r->scene_fallback);
  const DataHandle* x2 = x1 ? link_next(*x1) : nullptr;
  return scene_at(x2);
}

}  // namespace vantor
