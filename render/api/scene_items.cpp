#include "render/api/scene_items.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "platform/system/kept_list.h"
#include "render/api/constants.h"
#include "render/api/effect_records.h"
#include "render/api/scene_view.h"
#include "render/loader/resource_loader.h"
#include "render/play/play_source.h"

namespace vantor {

namespace rac = render_api_constants;

namespace {
AttachedItemSource* g_attached = nullptr;

// The point lists of retired line items, emptied, for the next spawned:
// a busy frame spawns and retires them by the dozen. Never freed (a
// retire at exit finds them still there); the scene runs on one thread.
struct KeptPoints {
  static constexpr int kMost = 512;
  std::vector<Vec4> lists[kMost];
  int count = 0;
};
KeptPoints& kept_points() {
  static KeptPoints* kept = new KeptPoints;
  return *kept;
}
}  // namespace

void attached_item_source_set(AttachedItemSource* source) { g_attached = source; }

int32_t SceneItem::update(float frame_time) {
  age += frame_time;
  return age < life ? 1 : 0;
}

SceneLineItem::SceneLineItem() { mat44_identity(&transform); }

SceneLineItem::~SceneLineItem() {
  if (owner && *owner == this) *owner = nullptr;
  texture_a = nullptr;
  texture_b = nullptr;
}

void SceneLineItem::shape_built() {
  if (points.size() < 2) return;
  const float dx = points.back().x - points.front().x, dy = points.back().y - points.front().y,
              dz = points.back().z - points.front().z;
  length = std::sqrt(dx * dx + dy * dy + dz * dz);
}

SceneItem* scene_item_kind0_init(SceneItemRecord* record) {
  auto* item = new (record) SceneItem;
  item->life = rac::kSceneItemLife;
  return item;
}
SceneLineItem* scene_item_kind1_init(SceneItemRecord* record) {
  auto* item = new (record) SceneLineItem;
  item->life = rac::kSceneItemLife;
  return item;
}
SceneRunItem* scene_item_kind2_init(SceneItemRecord* record) {
  auto* item = new (record) SceneRunItem;
  item->life = rac::kSceneItemLife;
  return item;
}

void scene_item_point_append(SceneItem* item, const Vec4* point) { item->points.push_back(*point); }
void scene_item_build(SceneItem* item) { item->built = 1; }

void scene_item_resource_setup_a(SceneLineItem* item, const char* name, int32_t a, int32_t b) {
  item->texture_a = resource_request(resource_loader_get(), name, 0);
  item->size_a[0] = a;
  item->size_a[1] = b;
}
void scene_item_resource_setup_b(SceneLineItem* item, const char* name, int32_t a, int32_t b) {
  item->texture_b = resource_request(resource_loader_get(), name, 0);
  item->size_b[0] = a;
  item->size_b[1] = b;
}

// The destructors run through the item's class; the kind routines only say
// which body is expected.
void scene_item_kind0_reset(SceneItem* item) { item->~SceneItem(); }
void scene_item_kind1_reset(SceneItem* item) { item->~SceneItem(); }
void scene_item_kind2_reset(SceneItem* item) { item->~SceneItem(); }

void scene_spawn_line_item(SceneView* view, const Mat44* transform, const float colour[4], const Vec4* direction,
                           float scale, float width, float step_factor) {
  SceneItemRecord* record = record_pool_alloc(&view->item_pools[1]);
  if (!record) return;
  SceneLineItem* item = scene_item_kind1_init(record);
  item->width_factor = width;
  item->transform = *transform;
  const EffectScatterParams* params = render_play_source().params_link128_link80_get();
  const float p72 = params ? params->line_step : 0.0f;
  const float step = p72 * step_factor * rac::kLineItemStepConstant;
  Vec4 m{transform->m[3][0], transform->m[3][1], transform->m[3][2], transform->m[3][3]};
  // One allocation for the line, not one per doubling on the way there,
  // and none when a retired line left its list.
  KeptPoints& kept = kept_points();
  if (kept.count > 0) item->points.swap(kept.lists[--kept.count]);
  item->points.reserve(size_t(rac::kLineItemPoints));
  for (int i = 0; i < rac::kLineItemPoints; ++i) {
    const float d = float(i) * step;
    m = Vec4{m.x + d * direction->x, m.y + d * direction->y, m.z + d * direction->z, m.w};
    scene_item_point_append(item, &m);
  }
  scene_item_build(item);
  item->shape_built();
  scene_item_resource_setup_a(item, rac::kLineItemTextureA, rac::kLineItemSizeA[0], rac::kLineItemSizeA[1]);
  scene_item_resource_setup_b(item, rac::kLineItemTextureB, rac::kLineItemSizeB[0], rac::kLineItemSizeB[1]);
  for (int i = 0; i < 4; ++i) item->colour[i] = colour[i];
  const float x = params ? params->line_width_x : 0.0f, y = params ? params->line_width_y : 0.0f;
  item->scale = scale;
  item->x_scaled[0] = item->x_scaled[1] = x * scale;
  item->y_scaled = y * scale;
  view->active_items.push_back(item);
  scene_sound_trigger(rac::kSpawnEffectSound);
}

namespace {

// Resets the item by its kind and returns its record to that kind's pool;
// an item of another kind is only dropped.
void retire(SceneView* view, SceneItem* item) {
  auto* record = reinterpret_cast<SceneItemRecord*>(item);
  if (item->kind() == 1) {
    KeptPoints& kept = kept_points();
    if (kept.count < KeptPoints::kMost && item->points.capacity() != 0) {
      item->points.clear();
      item->points.swap(kept.lists[kept.count++]);
    }
    scene_item_kind1_reset(item);
    record_pool_release(&view->item_pools[1], record);
  } else if (item->kind() == 2) {
    scene_item_kind2_reset(item);
    record_pool_release(&view->item_pools[2], record);
  } else if (item->kind() == 0) {
    scene_item_kind0_reset(item);
    record_pool_release(&view->item_pools[0], record);
  }
}

void attached_update(SceneItem* item, void* context) { (void)item->update(*static_cast<float*>(context)); }

}  // namespace

void scene_items_release_all(SceneView* view) {
  for (SceneItem* item : view->active_items)
    if (item) retire(view, item);
  view->active_items.clear();
}

namespace {
struct EndedItemsTag;
}  // namespace

void scene_items_update(SceneView* view, float dt) {
  std::vector<SceneItem*>& items = view->active_items;
  // The ended items, in a list kept from frame to frame.
  KeptList<SceneItem*, EndedItemsTag> list;
  std::vector<SceneItem*>& ended = list.items();
  // Each item sits in its own pool record, cold by the next frame: the
  // ones a few ahead are fetched while these age.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i + kAhead < items.size()) __builtin_prefetch(items[i + kAhead]);
    SceneItem* item = items[i];
    if (item && item->update(dt) == 0) ended.push_back(item);
  }
  if (g_attached) g_attached->attached_items_visit(&attached_update, &dt);
  if (ended.empty()) return;
  // Each ended item's first entry is marked gone, then the list closes up
  // once: an erase apiece moved the whole list along for every one.
  SceneItem* const gone = reinterpret_cast<SceneItem*>(&g_attached);
  for (SceneItem* x : ended) {
    auto it = std::find(items.begin(), items.end(), x);
    if (it == items.end()) continue;
    *it = gone;
    retire(view, x);
  }
  items.erase(std::remove(items.begin(), items.end(), gone), items.end());
}

void scene_items_update_plain(SceneView* view, float dt) {
  std::vector<SceneItem*> ended;
  for (size_t i = 0; i < view->active_items.size(); ++i) {
    SceneItem* item = view->active_items[i];
    if (item && item->update(dt) == 0) ended.push_back(item);
  }
  if (g_attached) g_attached->attached_items_visit(&attached_update, &dt);
  for (SceneItem* x : ended) {
    auto it = std::find(view->active_items.begin(), view->active_items.end(), x);
    if (it == view->active_items.end()) continue;
    view->active_items.erase(it);
    retire(view, x);
  }
}

}  // namespace vantor
