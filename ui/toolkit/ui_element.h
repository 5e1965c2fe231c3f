// The base of every widget: a node of the UI tree with its own local
// transform, lazily cached world and inverse-world transforms, bounds, hit
// and clip rectangles, an owned event handler, a draw layer, a depth offset,
// two visibility bytes and a flag byte. Elements are released to the UI
// manager, which destroys them in its next flush.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bases/ui_input_event.h"
#include "platform/maths/vector_math.h"

namespace vantor {

class UiElement;
struct UiStageRef;

// The object an element hands its events to; destroyed with the element.
class UiEventHandler {
 public:
  virtual ~UiEventHandler() = default;
  // flags bit 0: also free the storage.
  virtual void destroy(uint32_t flags);
  virtual int32_t handle_event(UiElement* element, int32_t code, const void* param) = 0;
};

// Flag bits of UiElement::flags.
inline constexpr uint8_t kUiWorldDirty = 0x80;
inline constexpr uint8_t kUiInverseDirty = 0x40;
inline constexpr uint8_t kUiEnabled = 0x20;
inline constexpr uint8_t kUiPointerTarget = 0x10;
inline constexpr uint8_t kUiClipScope = 0x08;
inline constexpr uint8_t kUiPointerInside = 0x04;  // the press highlight

class UiElement {
 public:
  // The name is a class-name text and is not kept.
  explicit UiElement(const char* name = nullptr);
  UiElement(const UiElement&) = delete;
  UiElement& operator=(const UiElement&) = delete;
  // ui_element_destruct: the manager forgets the element, the children are
  // released, the handler destroyed. The element must have no parent.
  virtual ~UiElement();

  // The operations, in table order.
  // flags bit 0: also free the storage (the manager's flush passes 1).
  virtual void destroy(uint32_t flags);
  virtual bool is_kind(int32_t kind);
  virtual void add_child(UiElement* child);
  virtual void focus_gained();
  virtual void focus_lost();
  virtual void on_stage_enter_begin(UiStageRef* stage);
  virtual void on_stage_leave_end(UiStageRef* stage);
  virtual void on_stage_enter_end(UiStageRef* stage);
  virtual void on_stage_leave_begin(UiStageRef* stage);
  // Kind 1 is a list dispatch, 3 to 6 pointer codes; true when taken.
  virtual bool handle_input(int32_t kind, const UiInputEvent* event);
  virtual void update(float dt);
  virtual void draw();
  virtual void update_bounds();
  virtual void set_size(float width, float height);
  virtual float title_centre();
  virtual float top_offset();
  virtual float vertical_centre();
  virtual float content_height();
  virtual void set_colour(const Vec4* colour);
  virtual void layout();

  uint32_t serial;
  int32_t update_stamp = -1;  // -1: not updated since constructed or attached
  uint32_t created_frame;
  UiElement* parent = nullptr;
  std::vector<UiElement*> children;  // not owned
  Mat44 local_transform;
  Mat44 world_transform;
  Mat44 inverse_world_transform;
  float bounds[4] = {};  // left, top, right, bottom
  float hit_rect[4] = {};
  float clip_rect[4] = {};
  UiEventHandler* handler = nullptr;  // owned
  uint32_t user_value = 0;
  int32_t layer = 0;         // 0: the nearest ancestor's
  int32_t depth_offset = 0;  // added into the depth key
  uint8_t visible = 1;
  uint8_t parent_visible = 1;
  uint8_t flags = kUiEnabled;
  int32_t clip_depth = 0;  // clip-scope ancestors

  // Set once the element waits in the manager's deletion list.
  bool release_pending = false;
};

// Tree.
void ui_element_add_child(UiElement* parent, UiElement* child);
void ui_element_remove_child(UiElement* parent, UiElement* child);
void ui_element_detach(UiElement* element);
UiElement* ui_element_get_parent(const UiElement* element);
int32_t ui_element_child_count(const UiElement* element);
// Null for an index outside the children.
UiElement* ui_element_get_child(const UiElement* element, int32_t index);
// The UI tree's root when the element hangs in it (the element itself is
// not tested), else null.
UiElement* ui_element_root_if_attached(const UiElement* element);

// Visibility.
void ui_element_set_visible(UiElement* element, uint8_t value);
void ui_element_set_parent_visible(UiElement* element, uint8_t value);
uint8_t ui_element_is_visible(const UiElement* element);
uint8_t ui_element_get_visible_flag(const UiElement* element);

// Flags and state words.
void ui_element_set_enabled(UiElement* element, uint8_t value);
uint8_t ui_element_is_enabled(const UiElement* element);
void ui_element_set_pointer_target(UiElement* element, uint8_t value);
uint8_t ui_element_is_pointer_target(const UiElement* element);
void ui_element_set_pointer_inside(UiElement* element, uint8_t value);
uint8_t ui_element_is_pointer_inside(const UiElement* element);
void ui_element_set_clip_scope(UiElement* element, uint8_t value);
uint8_t ui_element_is_clip_scope(const UiElement* element);
int32_t ui_element_clip_depth(const UiElement* element);
void ui_element_adjust_clip_depth(UiElement* element, uint8_t value);
void ui_element_set_layer(UiElement* element, int32_t layer);
int32_t ui_element_get_layer(const UiElement* element);
int32_t ui_element_effective_layer(const UiElement* element);
void ui_element_set_depth_offset(UiElement* element, int32_t offset);
int32_t ui_element_get_depth_offset(const UiElement* element);
int32_t ui_element_depth_key(const UiElement* element);
void ui_element_set_user_value(UiElement* element, const uint32_t* source);
uint32_t* ui_element_user_value_ptr(UiElement* element);
int32_t ui_element_get_update_stamp(const UiElement* element);
void ui_element_set_update_stamp(UiElement* element, int32_t frame);
void ui_element_reset_update_stamps(UiElement* element);
uint32_t ui_element_get_serial(const UiElement* element);

// Handler.
void ui_element_set_handler(UiElement* element, UiEventHandler* handler);
UiEventHandler* ui_element_get_handler(const UiElement* element);
int32_t ui_element_notify_handler(UiElement* element, int32_t code, const void* param);

// The six tree broadcasts: the operation on every child, in index order.
void ui_element_broadcast_focus_gained(UiElement* element);
void ui_element_broadcast_focus_lost(UiElement* element);
void ui_element_broadcast_stage_enter_begin(UiElement* element, UiStageRef* stage);
void ui_element_broadcast_stage_leave_end(UiElement* element, UiStageRef* stage);
void ui_element_broadcast_stage_enter_end(UiElement* element, UiStageRef* stage);
void ui_element_broadcast_stage_leave_begin(UiElement* element, UiStageRef* stage);

// Transforms.
const Mat44* ui_element_world_matrix(UiElement* element);
const Mat44* ui_element_inverse_world_matrix(UiElement* element);
void ui_element_invalidate_transforms(UiElement* element);
void ui_element_set_matrix(UiElement* element, const Mat44* matrix);
const Mat44* ui_element_matrix_ptr(const UiElement* element);
void ui_element_get_position(Vec4* out, const UiElement* element);
void ui_element_get_world_position(Vec4* out, UiElement* element);
void ui_element_set_position(UiElement* element, float x, float y, float z);
void ui_element_set_scale_x(UiElement* element, float s);
void ui_element_set_scale_y(UiElement* element, float s);
void ui_element_set_scale_z(UiElement* element, float s);
void ui_element_set_scale(UiElement* element, float s);
void ui_element_set_rotation_x(UiElement* element, float angle);
void ui_element_set_rotation_y(UiElement* element, float angle);
void ui_element_set_rotation_z(UiElement* element, float angle);
// Local transforms from the element up to, not including, the ancestor.
void ui_element_transform_to_ancestor(Mat44* out, const UiElement* element, const UiElement* ancestor);

// Bounds and centring.
void ui_element_get_bounds(float* out, UiElement* element);
// The width (right - left) and height (bottom - top) of the bounds.
float ui_element_bounds_width(UiElement* element);
float ui_element_bounds_height(UiElement* element);
// The element's bounds become the source's (read through its update_bounds):
// the bounds of elements that are one child's frame or column.
void ui_element_bounds_from(UiElement* element, UiElement* source);
void ui_element_clear_bounds(UiElement* element);
// Bounds from the origin to (width, height).
void ui_element_set_bounds_size(UiElement* element, float width, float height);
void ui_element_get_half_size(Vec4* out, UiElement* element);
void ui_element_world_half_size(Vec4* out, UiElement* element);
void ui_element_set_centre(UiElement* element, float x, float y);
void ui_element_set_position_hcentred(UiElement* element, float x, float y);
void ui_element_set_position_vcentred(UiElement* element, float x, float y);

// Hit and clip rectangles.
void ui_element_set_hit_rect(UiElement* element, const float* rect);
// point: x, y in screen coordinates; every edge counts as inside.
uint8_t ui_element_hit_test(UiElement* element, const float* point);
void ui_element_set_clip_rect(UiElement* element, const float* rect);
void ui_element_get_clip_rect(float* out, const UiElement* element);

// The outline of rect (left, top, right, bottom) placed by matrix: its four
// edges as screen lines, white at both ends, while the screen-line
// appender is switched on and the UI batch is open.
void ui_rect_outline_draw(const float* rect, const Mat44* matrix);

// The element serial counter's next value.
uint32_t ui_element_serial_next();

}  // namespace vantor
