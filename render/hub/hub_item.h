// What the drawing hub's item collector asks of an item and of the style an
// item is made from. The item kinds and the style kinds derive from these.
#pragma once

#include <cstdint>
#include <string>

#include "platform/maths/vector_math.h"

namespace vantor {

class HubItemCollector;
class HubItemStyle;

// What an item hands the quad emitter: centre, size, alpha and the four
// values its shader reads.
struct ItemQuad {
  float position[3] = {};
  float size[3] = {};
  float alpha = 0.0f;
  float params[4] = {};
};

class HubItem {
 public:
  explicit HubItem(const char* kind_name) : kind_name(kind_name) {}
  virtual ~HubItem() = default;
  HubItem(const HubItem&) = delete;
  HubItem& operator=(const HubItem&) = delete;

  // The render state shared by the item's group.
  virtual void apply_draw_state() {}
  virtual Vec4 shader_params() const { return {}; }
  virtual void update(float time_step, bool suspended) = 0;
  virtual ItemQuad build_quad(float max_width, float max_height) const { return {}; }
  // build_quad in two steps, for a draw whose grid turns most quads away
  // before their shading is read: the centre and the sizes into out (false,
  // out untouched: the kind has only build_quad), then the alpha and the
  // shader values. Both steps together write what build_quad returns.
  virtual bool quad_extent(float max_width, float max_height, ItemQuad* out) const { return false; }
  virtual void quad_shading(ItemQuad* out) const {}
  // The item's copy of its style; null for an item without one (drawn never).
  virtual const HubItemStyle* style() const { return nullptr; }
  // The kind's name and its in_main_pass answer as 0 or 1, written over
  // `out` (the collector reuses one string for every item it is handed).
  void group_name(std::string* out) const;
  // The same answer every time it is asked.
  virtual bool in_main_pass() const = 0;
  virtual void set_position(const Vec4& position) {}
  virtual bool is_visible() const { return false; }

  const char* kind_name;
  HubItemCollector* collector = nullptr;
  uint8_t evictable = 1;  // the collector may mark it when it is full
  uint8_t declutter = 1;  // takes part in the screen occupancy grid
  float age = 0.0f;
  uint8_t marked = 0;           // removed at the collector's next update
  uint8_t collector_owned = 1;  // deleted by the collector when removed
};

// The root class's own deleting destructor: frees the item when bit 0 of
// flags is set (the kinds share the deleting destructor of their layer).
void hub_item_root_destroy(HubItem* item, uint32_t flags);

// The caller-owned description an item is made from.
class HubItemStyle {
 public:
  virtual ~HubItemStyle() = default;
  // 1: do not add.
  virtual int32_t is_suppressed() const { return 0; }
  // Appended to the item's group name to form its group key.
  virtual const char* group_suffix(bool in_main_pass) const { return ""; }
  // A new item at the position; its evictable and declutter bytes are the
  // low bytes of arg_a and arg_b.
  virtual HubItem* create_item(const Vec4& position, HubItemCollector* collector, int32_t arg_a,
                               int32_t arg_b) const {
    return nullptr;
  }
  // The kind name of the items create_item makes, which are never in the
  // main pass: what a full collector files without making the item. Null
  // when only a made item can tell.
  virtual const char* item_kind_name() const { return nullptr; }
  // True when item_kind_name and group_suffix(false) give texts that never
  // change: the full collector need not read them again for every add.
  virtual bool item_texts_fixed() const { return false; }

  float size[3] = {1.0f, 1.0f, 1.0f};
  float lifetime = 0.0f;
  int32_t projection_mode = 1;
  int32_t depth_mode = 1;
  int32_t draw_layer = 3;
  uint8_t distance_fade = 1;
};

// Alpha by the item's distance from the camera selected last: 1 up to the
// fade start, falling linearly to 0.
float item_fade(const Vec4& position);
// A style drawn with the screen camera (projection 4) places its items in
// the UI's screen units: the UI draws them in its own order, in the draw
// group of their draw_layer, and never a stage pass. The screen camera's
// eye stands at no distance that means anything in those units, so such
// items do not fade by it.
bool item_style_on_screen(const HubItemStyle& style);
float item_style_fade(const HubItemStyle& style, const Vec4& position);
// The projection by the style's mode, then its depth mode.
void item_select_view(const HubItemStyle& style);

// The layer every item kind stands on: a copy of its style, its position
// and the size it is drawn with.
template <class Style>
class StyledItem : public HubItem {
 public:
  StyledItem(const char* kind_name, const Style& style) : HubItem(kind_name), style_copy(style) {
    for (int i = 0; i < 3; ++i) current_size[i] = style_copy.size[i];
  }

  // Projection and depth from the style copy.
  void apply_draw_state() override { item_select_view(style_copy); }
  // The age update: items do not age while play is suspended.
  void update(float time_step, bool suspended) override {
    if (suspended) return;
    age += time_step;
    if (style_copy.lifetime > 0.0f && age > style_copy.lifetime) marked = 1;
  }
  ItemQuad build_quad(float max_width, float max_height) const override {
    ItemQuad q;
    StyledItem::quad_extent(max_width, max_height, &q);
    StyledItem::quad_shading(&q);
    return q;
  }
  bool quad_extent(float max_width, float max_height, ItemQuad* q) const override {
    q->position[0] = position.x;
    q->position[1] = position.y;
    q->position[2] = position.z;
    q->size[0] = max_width > 0.0f && current_size[0] > max_width ? max_width : current_size[0];
    q->size[1] = max_height > 0.0f && current_size[1] > max_height ? max_height : current_size[1];
    q->size[2] = current_size[2];
    return true;
  }
  void quad_shading(ItemQuad* q) const override {
    q->alpha = style_copy.distance_fade ? item_style_fade(style_copy, position) : 1.0f;
    const Vec4 p = shader_params();
    q->params[0] = p.x;
    q->params[1] = p.y;
    q->params[2] = p.z;
    q->params[3] = p.w;
  }
  const HubItemStyle* style() const override { return &style_copy; }
  bool in_main_pass() const override { return false; }
  void set_position(const Vec4& p) override { position = p; }
  bool is_visible() const override;  // by the distance fade, whatever the style says (a screen style's is 1)
  Vec4 get_position() const { return position; }

  Style style_copy;
  Vec4 position;
  float current_size[3] = {};
};

// The creation every style kind shares: the item at the position, owned by
// the collector, with its evictable and declutter bytes from the arguments.
template <class Item, class Style>
HubItem* styled_item_create(const Style& style, const Vec4& position, HubItemCollector* collector, int32_t arg_a,
                            int32_t arg_b) {
  auto* item = new Item(style);
  const Vec4 at = position;
  item->set_position(at);
  item->collector = collector;
  item->evictable = uint8_t(arg_a);
  item->declutter = uint8_t(arg_b);
  return item;
}

float item_visible_threshold();

template <class Style>
bool StyledItem<Style>::is_visible() const {
  return item_style_fade(style_copy, position) > item_visible_threshold();
}

}  // namespace vantor
