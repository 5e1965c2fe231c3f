// The scene's pooled items, in three kinds: a kind-0 item is a run of
// points aged by the frame time until its life ends; a kind-1 item is a
// line of them along a direction with a transform, colour, widths and two
// textures; kind 2 is a plain run of its own. Records come from the scene
// view's pools (348 bytes, one pool a kind) and go back to them when the
// item ends.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths/vector_math.h"
#include "render/api/record_pool.h"

namespace vantor {

struct SceneView;
struct Texture;

class SceneItem {
 public:
  SceneItem() = default;
  virtual ~SceneItem() = default;
  SceneItem(const SceneItem&) = delete;
  SceneItem& operator=(const SceneItem&) = delete;

  // 0 once the item has ended.
  virtual int32_t update(float frame_time);
  virtual int32_t kind() const { return 0; }
  // After the item's shape was built.
  virtual void shape_built() {}

  std::vector<Vec4> points;
  uint8_t built = 0;
  float age = 0.0f;
  float life = 0.0f;
};

class SceneLineItem : public SceneItem {
 public:
  SceneLineItem();
  ~SceneLineItem() override;
  int32_t kind() const override { return 1; }
  void shape_built() override;

  // The item's owner keeps it while it points at it.
  SceneLineItem** owner = nullptr;
  float width_factor = 0.0f;
  Mat44 transform;
  float colour[4] = {};
  float x_scaled[2] = {};
  float y_scaled = 0.0f;
  float scale = 0.0f;
  float length = 0.0f;
  Texture* texture_a = nullptr;
  Texture* texture_b = nullptr;
  int32_t size_a[2] = {};
  int32_t size_b[2] = {};
};

class SceneRunItem : public SceneItem {
 public:
  int32_t kind() const override { return 2; }
};

static_assert(sizeof(SceneLineItem) <= sizeof(SceneItemRecord) && alignof(SceneLineItem) <= alignof(SceneItemRecord));
static_assert(sizeof(SceneRunItem) <= sizeof(SceneItemRecord));

SceneItem* scene_item_kind0_init(SceneItemRecord* record);
SceneLineItem* scene_item_kind1_init(SceneItemRecord* record);
SceneRunItem* scene_item_kind2_init(SceneItemRecord* record);
void scene_item_point_append(SceneItem* item, const Vec4* point);
void scene_item_build(SceneItem* item);
void scene_item_resource_setup_a(SceneLineItem* item, const char* name, int32_t a, int32_t b);
void scene_item_resource_setup_b(SceneLineItem* item, const char* name, int32_t a, int32_t b);
// The kinds' destructor bodies; the record stays for its pool.
void scene_item_kind0_reset(SceneItem* item);
void scene_item_kind1_reset(SceneItem* item);
void scene_item_kind2_reset(SceneItem* item);

// A line item of eight points from the transform's place along the
// direction, at 0, 1, 3, 6, ... 28 steps; nothing without a record.
void scene_spawn_line_item(SceneView* view, const Mat44* transform, const float colour[4], const Vec4* direction,
                           float scale, float width, float step_factor);
// Every active item reset and its record back on its kind's pool.
void scene_items_release_all(SceneView* view);
// Advances every active item and the entity objects' attached items, then
// retires the items that ended, in list order.
void scene_items_update(SceneView* view, float dt);
// The same, each ended item erased on its own.
void scene_items_update_plain(SceneView* view, float dt);

// The entity objects that carry an attached item, as the scene asks them.
class AttachedItemSource {
 public:
  virtual ~AttachedItemSource() = default;
  // Calls visit on the attached item of every listed object not queued for
  // removal.
  virtual void attached_items_visit(void (*visit)(SceneItem* item, void* context), void* context) = 0;
};
void attached_item_source_set(AttachedItemSource* source);

}  // namespace vantor
