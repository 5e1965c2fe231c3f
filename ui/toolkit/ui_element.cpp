/*
 * Holds the UI tree and the state each node shares with its neighbours. Parent visibility, clip
 * depth and dirty marks are pushed down to the descendants at the moment of a change, while world
 * and inverse matrices are worked out only when read, climbing through the parents. Virtual
 * methods are the points a widget overrides; their defaults broadcast to the children or answer
 * with nothing. Changes to links, depth offsets, pointer targets and clip rectangles mark the
 * manager for a rebuild, so they must go through these functions and not straight into the fields.
 * Measuring calls update_bounds first, so stored bounds are refreshed on each query.
 */
#include "ui/toolkit/ui_element.h"

#include <algorithm>
#include <cstring>

#include "render/batches/line_appenders.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_manager.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// One counter shared by all elements; each constructor takes the current value and moves it on.
uint32_t g_element_serial = uc::kFirstElementSerial;

// The recursive walks read the count once and fetch each child as they go;
// a child that went away meanwhile ends the walk instead of reading past it.
template <typename F>
void for_each_child(UiElement* element, F&& f) {
  // Children appended during the walk are not visited by it, as the first count is the upper
  // limit.
  const size_t n = element->children.size();
  for (size_t i = 0; i < n && i < element->children.size(); ++i) f(element->children[i]);
}

// Only bit 0 of value counts: 1 and 3 set the flag, 0 and 2 clear it.
void set_flag(UiElement* e, uint8_t bit, uint8_t value) {
  if (value & 1)
    e->flags |= bit;
  else
    e->flags &= uint8_t(~bit);
}

}  // namespace

// Without bit 0 only the destructor runs and the storage stays with the caller; either way the
// handler is finished after this call.
void UiEventHandler::destroy(uint32_t flags) {
  if (flags & 1)
    delete this;
  else
    this->~UiEventHandler();
}

// Only looks at the counter: repeated calls give the same number until another element is
// constructed.
uint32_t ui_element_serial_next() { return g_element_serial; }

// The three matrices start as identity and flags starts without the dirty bits, so the cached
// world and inverse are already right for an element with no parent.
UiElement::UiElement(const char*) : serial(g_element_serial++), created_frame(ui_frame_counter_get()) {
  mat44_identity(&local_transform);
  mat44_identity(&world_transform);
  mat44_identity(&inverse_world_transform);
}

UiElement::~UiElement() {
  // Comes first, so the manager drops the element before its children and handler are taken apart.
  ui_manager_forget_element(this);
  while (!children.empty()) {
    UiElement* child = children.front();
    ui_element_release(child);
    // A child the release could not take off (no manager) must not hold the walk.
    if (!children.empty() && children.front() == child) children.erase(children.begin());
  }
  // Passing 1 frees the handler as well, so a handler given to an element must have been allocated
  // with new.
  if (handler != nullptr) handler->destroy(1);
  handler = nullptr;
  std::vector<UiElement*>().swap(children);
}

void UiElement::destroy(uint32_t flags) {
  if (flags & 1)
    delete this;
  else
    this->~UiElement();
}

// The base answers to kind 0 alone.
bool UiElement::is_kind(int32_t kind) { return kind == 0; }
void UiElement::add_child(UiElement* child) { ui_element_add_child(this, child); }
// This and the next five defaults carry an event down: the broadcast calls the same virtual on
// each child, whose default broadcasts again. An override that leaves out the broadcast stops the
// event for everything below it.
void UiElement::focus_gained() { ui_element_broadcast_focus_gained(this); }
void UiElement::focus_lost() { ui_element_broadcast_focus_lost(this); }
void UiElement::on_stage_enter_begin(UiStageRef* stage) { ui_element_broadcast_stage_enter_begin(this, stage); }
void UiElement::on_stage_leave_end(UiStageRef* stage) { ui_element_broadcast_stage_leave_end(this, stage); }
void UiElement::on_stage_enter_end(UiStageRef* stage) { ui_element_broadcast_stage_enter_end(this, stage); }
void UiElement::on_stage_leave_begin(UiStageRef* stage) { ui_element_broadcast_stage_leave_begin(this, stage); }
bool UiElement::handle_input(int32_t, const UiInputEvent*) { return false; }
void UiElement::update(float) {}
void UiElement::draw() {}
// A type that does not override this measures as empty. Bounds written by
// ui_element_set_bounds_size are then cleared by the next query, so they last only in types whose
// update_bounds keeps or renews them.
void UiElement::update_bounds() { ui_element_clear_bounds(this); }
void UiElement::set_size(float, float) {}
float UiElement::title_centre() { return 0.0f; }
float UiElement::top_offset() { return 0.0f; }
float UiElement::vertical_centre() { return 0.0f; }
float UiElement::content_height() { return 0.0f; }
void UiElement::set_colour(const Vec4*) {}
void UiElement::layout() {}

// Tree.

void ui_element_add_child(UiElement* parent, UiElement* child) {
  // The child must not be the parent itself or one of its ancestors: the walks below recurse down
  // the tree without a test for cycles.
  if (parent == nullptr || child == nullptr) return;
  // A child that hangs elsewhere leaves its old parent first.
  if (child->parent != nullptr) ui_element_remove_child(child->parent, child);
  ui_manager_mark_rebuild();
  child->parent = parent;
  parent->children.push_back(child);
  // Its world and its descendants' now hang from the new parent.
  ui_element_invalidate_transforms(child);
  // The child takes the parent's effective state, so under a hidden parent it is hidden at once,
  // though its own visible byte stays as it was.
  ui_element_set_parent_visible(child, ui_element_is_visible(parent));
  // Back to -1 for the whole subtree, so that an element moved from elsewhere counts as not yet
  // updated in its new place.
  ui_element_reset_update_stamps(child);
}

// Only unlinks: the child is not destroyed, and whoever removed it must attach or release it. Its
// parent_visible keeps the last value pushed by the old parent until the next attach.
void ui_element_remove_child(UiElement* parent, UiElement* child) {
  ui_manager_mark_rebuild();
  if (parent == nullptr) return;
  auto it = std::find(parent->children.begin(), parent->children.end(), child);
  if (it == parent->children.end()) return;
  parent->children.erase(it);
  child->parent = nullptr;
  // Without a parent the world matrix is just the local one, so the kept matrices of the child and
  // its descendants no longer hold.
  ui_element_invalidate_transforms(child);
}

void ui_element_detach(UiElement* element) {
  if (element != nullptr && element->parent != nullptr) ui_element_remove_child(element->parent, element);
}

UiElement* ui_element_get_parent(const UiElement* element) { return element->parent; }
int32_t ui_element_child_count(const UiElement* element) { return int32_t(element->children.size()); }

UiElement* ui_element_get_child(const UiElement* element, int32_t index) {
  // The sign is tested first, because a negative index turned into size_t would become a huge
  // number.
  if (index < 0 || size_t(index) >= element->children.size()) return nullptr;
  return element->children[size_t(index)];
}

UiElement* ui_element_root_if_attached(const UiElement* element) {
  UiElement* root = ui_manager_root_get();
  if (root == nullptr) return nullptr;
  for (UiElement* e = element->parent; e != nullptr; e = e->parent)
    if (e == root) return root;
  return nullptr;
}

// Visibility.

void ui_element_set_visible(UiElement* element, uint8_t value) {
  if (element->visible != value) element->visible = value;
  // What goes down is the effective state, not value: showing an element whose parent is hidden
  // still hands 0 to its children.
  const uint8_t shown = ui_element_is_visible(element);
  for_each_child(element, [shown](UiElement* c) { ui_element_set_parent_visible(c, shown); });
}

// Each level combines the value from above with its own byte before passing it on. If A is shown
// again and its child B has visible 0, B gets 1 but hands 0 to its own children. The visible bytes
// are untouched, so each element returns to its own setting when its parents reappear.
void ui_element_set_parent_visible(UiElement* element, uint8_t value) {
  element->parent_visible = value;
  const uint8_t shown = ui_element_is_visible(element);
  for_each_child(element, [shown](UiElement* c) { ui_element_set_parent_visible(c, shown); });
}

uint8_t ui_element_is_visible(const UiElement* element) {
  return element->parent_visible != 0 && element->visible != 0 ? 1 : 0;
}
uint8_t ui_element_get_visible_flag(const UiElement* element) { return element->visible; }

// Flags and state words.

void ui_element_set_enabled(UiElement* element, uint8_t value) { set_flag(element, kUiEnabled, value); }
uint8_t ui_element_is_enabled(const UiElement* element) { return (element->flags & kUiEnabled) ? 1 : 0; }

void ui_element_set_pointer_target(UiElement* element, uint8_t value) {
  const bool now = (element->flags & kUiPointerTarget) != 0;
  // An equal value returns here and so costs no rebuild.
  if (now == ((value & 1) != 0)) return;
  ui_manager_mark_rebuild();
  set_flag(element, kUiPointerTarget, value);
}
uint8_t ui_element_is_pointer_target(const UiElement* element) {
  return (element->flags & kUiPointerTarget) ? 1 : 0;
}

void ui_element_set_pointer_inside(UiElement* element, uint8_t value) {
  set_flag(element, kUiPointerInside, value);
}
uint8_t ui_element_is_pointer_inside(const UiElement* element) {
  return (element->flags & kUiPointerInside) ? 1 : 0;
}

void ui_element_set_clip_scope(UiElement* element, uint8_t value) {
  const bool now = (element->flags & kUiClipScope) != 0;
  // Only a real change may go on: setting the scope twice would otherwise count it twice in every
  // descendant.
  if (now == ((value & 1) != 0)) return;
  set_flag(element, kUiClipScope, value);
  for_each_child(element, [value](UiElement* c) { ui_element_adjust_clip_depth(c, value); });
}
uint8_t ui_element_is_clip_scope(const UiElement* element) { return (element->flags & kUiClipScope) ? 1 : 0; }

// The stored clip_depth counts the scopes above; the element's own is added here. If a grandparent
// and then a parent become scopes over an existing leaf, the leaf stores 2 and the parent 1, and
// this returns 2 for both.
int32_t ui_element_clip_depth(const UiElement* element) {
  return element->clip_depth + ui_element_is_clip_scope(element);
}

void ui_element_adjust_clip_depth(UiElement* element, uint8_t value) {
  element->clip_depth += value ? 1 : -1;
  for_each_child(element, [value](UiElement* c) { ui_element_adjust_clip_depth(c, value); });
}

void ui_element_set_layer(UiElement* element, int32_t layer) { element->layer = layer; }
int32_t ui_element_get_layer(const UiElement* element) { return element->layer; }

// The nearest non-zero layer wins, starting with the element itself. With layers 0, 0 and 3 from
// the element up to its grandparent the answer is 3; 0 comes back when none is set.
int32_t ui_element_effective_layer(const UiElement* element) {
  for (const UiElement* e = element; e != nullptr; e = e->parent)
    if (e->layer != 0) return e->layer;
  return 0;
}

void ui_element_set_depth_offset(UiElement* element, int32_t offset) {
  if (element->depth_offset == offset) return;
  ui_manager_mark_rebuild();
  element->depth_offset = offset;
}
int32_t ui_element_get_depth_offset(const UiElement* element) { return element->depth_offset; }

// Each level adds one plus its offset, so children rank above their parent and an offset shifts
// the whole subtree. Under a root with offset 0, a child with offset 5 has key 6 and its own child
// with offset 0 has key 7.
int32_t ui_element_depth_key(const UiElement* element) {
  if (element->parent == nullptr) return element->depth_offset;
  return ui_element_depth_key(element->parent) + 1 + element->depth_offset;
}

void ui_element_set_user_value(UiElement* element, const uint32_t* source) { element->user_value = *source; }
uint32_t* ui_element_user_value_ptr(UiElement* element) { return &element->user_value; }

int32_t ui_element_get_update_stamp(const UiElement* element) { return element->update_stamp; }
void ui_element_set_update_stamp(UiElement* element, int32_t frame) { element->update_stamp = frame; }

void ui_element_reset_update_stamps(UiElement* element) {
  element->update_stamp = -1;
  ui_manager_mark_update();
  for_each_child(element, [](UiElement* c) { ui_element_reset_update_stamps(c); });
}

uint32_t ui_element_get_serial(const UiElement* element) { return element->serial; }

// Handler.

void ui_element_set_handler(UiElement* element, UiEventHandler* handler) { element->handler = handler; }
UiEventHandler* ui_element_get_handler(const UiElement* element) { return element->handler; }

// A 0 can mean that there is no handler or that the handler itself returned 0.
int32_t ui_element_notify_handler(UiElement* element, int32_t code, const void* param) {
  if (element->handler == nullptr) return 0;
  return element->handler->handle_event(element, code, param);
}

// Broadcasts.

void ui_element_broadcast_focus_gained(UiElement* element) {
  for_each_child(element, [](UiElement* c) { c->focus_gained(); });
}
void ui_element_broadcast_focus_lost(UiElement* element) {
  for_each_child(element, [](UiElement* c) { c->focus_lost(); });
}
void ui_element_broadcast_stage_enter_begin(UiElement* element, UiStageRef* stage) {
  for_each_child(element, [stage](UiElement* c) { c->on_stage_enter_begin(stage); });
}
void ui_element_broadcast_stage_leave_end(UiElement* element, UiStageRef* stage) {
  for_each_child(element, [stage](UiElement* c) { c->on_stage_leave_end(stage); });
}
void ui_element_broadcast_stage_enter_end(UiElement* element, UiStageRef* stage) {
  for_each_child(element, [stage](UiElement* c) { c->on_stage_enter_end(stage); });
}
void ui_element_broadcast_stage_leave_begin(UiElement* element, UiStageRef* stage) {
  for_each_child(element, [stage](UiElement* c) { c->on_stage_leave_begin(stage); });
}

// Transforms.

const Mat44* ui_element_world_matrix(UiElement* element) {
  // Climbs only as far as the first ancestor whose matrix is still kept, and leaves every element
  // on the way up to date. The pointer leads into the element, so its contents change when the
  // matrix is next recomputed.
  if (!(element->flags & kUiWorldDirty)) return &element->world_transform;
  Mat44 t;
  if (element->parent != nullptr)
    matrix_multiply(&t, &element->local_transform, ui_element_world_matrix(element->parent));
  else
    t = element->local_transform;
  matrix_copy(&element->world_transform, &t);
  element->flags &= uint8_t(~kUiWorldDirty);
  return &element->world_transform;
}

const Mat44* ui_element_inverse_world_matrix(UiElement* element) {
  if (!(element->flags & kUiInverseDirty)) return &element->inverse_world_transform;
  Mat44 inv;
  // Reading the world matrix through its function renews it first if needed. The inverse has a bit
  // of its own, so elements whose inverse is not asked for skip the costly inversion.
  matrix_invert_gauss_jordan(&inv, ui_element_world_matrix(element));
  matrix_copy(&element->inverse_world_transform, &inv);
  element->flags &= uint8_t(~kUiInverseDirty);
  return &element->inverse_world_transform;
}

void ui_element_invalidate_transforms(UiElement* element) {
  // Marks the whole subtree, since each descendant's world matrix is built from this one.
  element->flags |= kUiWorldDirty | kUiInverseDirty;
  for_each_child(element, [](UiElement* c) { ui_element_invalidate_transforms(c); });
}

// A kept world matrix is always the one the tree would make now (every
// change of a local matrix or of a parent marks the ones below): setting the
// matrix an element has already leaves them kept.
void ui_element_set_matrix(UiElement* element, const Mat44* matrix) {
  // The bytes are compared, not the numbers: going from 0.0 to -0.0 counts as a change and merely
  // costs a recompute.
  if (std::memcmp(&element->local_transform, matrix, sizeof(Mat44)) == 0) return;
  matrix_copy(&element->local_transform, matrix);
  ui_element_invalidate_transforms(element);
}

const Mat44* ui_element_matrix_ptr(const UiElement* element) { return &element->local_transform; }

void ui_element_get_position(Vec4* out, const UiElement* element) {
  // Row 3 of the matrix is the translation, the row ui_element_set_position writes.
  const auto& r = element->local_transform.m[3];
  *out = {r[0], r[1], r[2], r[3]};
}

void ui_element_get_world_position(Vec4* out, UiElement* element) {
  const auto& r = ui_element_world_matrix(element)->m[3];
  *out = {r[0], r[1], r[2], r[3]};
}

void ui_element_set_position(UiElement* element, float x, float y, float z) {
  // Works on a copy, so that ui_element_set_matrix can see the difference and mark the subtree;
  // writing into local_transform directly would leave stale world matrices in use.
  Mat44 m = element->local_transform;
  m.m[3][0] = x;
  m.m[3][1] = y;
  m.m[3][2] = z;
  ui_element_set_matrix(element, &m);
}

namespace {
// Overwrites one diagonal term and keeps the rest. That is a plain scale as long as the matrix has
// no rotation.
void set_diagonal(UiElement* element, int i, float s) {
  Mat44 m = element->local_transform;
  m.m[i][i] = s;
  ui_element_set_matrix(element, &m);
}
// Replaces the whole local matrix, so an earlier position or scale is lost. Rotate first and set
// the position afterwards, which keeps the rotation terms.
void set_rotation(UiElement* element, Vec4 axis, float angle) {
  Mat44 m;
  rotation_from_axis_angle(&m, &axis, angle);
  ui_element_set_matrix(element, &m);
}
}  // namespace

void ui_element_set_scale_x(UiElement* element, float s) { set_diagonal(element, 0, s); }
void ui_element_set_scale_y(UiElement* element, float s) { set_diagonal(element, 1, s); }
void ui_element_set_scale_z(UiElement* element, float s) { set_diagonal(element, 2, s); }
void ui_element_set_scale(UiElement* element, float s) {
  ui_element_set_scale_x(element, s);
  ui_element_set_scale_y(element, s);
  ui_element_set_scale_z(element, s);
}
void ui_element_set_rotation_x(UiElement* element, float angle) { set_rotation(element, {1, 0, 0, 0}, angle); }
void ui_element_set_rotation_y(UiElement* element, float angle) { set_rotation(element, {0, 1, 0, 0}, angle); }
void ui_element_set_rotation_z(UiElement* element, float angle) { set_rotation(element, {0, 0, 1, 0}, angle); }

void ui_element_transform_to_ancestor(Mat44* out, const UiElement* element, const UiElement* ancestor) {
  // The ancestor's own transform is left out, hence identity when both are the same. For an
  // element under P under the ancestor, the result is the element's local matrix times P's. If the
  // ancestor is not on the path, the climb ends at the top node and includes its local matrix too.
  if (element == ancestor) {
    *out = mat44_identity();
    return;
  }
  if (element->parent == nullptr) {
    *out = element->local_transform;
    return;
  }
  Mat44 up;
  ui_element_transform_to_ancestor(&up, element->parent, ancestor);
  matrix_multiply(out, &element->local_transform, &up);
}

// Bounds and centring.

void ui_element_get_bounds(float* out, UiElement* element) {
  element->update_bounds();
  std::memcpy(out, element->bounds, sizeof(element->bounds));
}

float ui_element_bounds_width(UiElement* element) {
  element->update_bounds();
  return element->bounds[2] - element->bounds[0];
}

float ui_element_bounds_height(UiElement* element) {
  element->update_bounds();
  return element->bounds[3] - element->bounds[1];
}

void ui_element_bounds_from(UiElement* element, UiElement* source) {
  float b[4];
  // Read through a local copy, after the source has refreshed its own bounds.
  ui_element_get_bounds(b, source);
  for (int i = 0; i < 4; ++i) element->bounds[i] = b[i];
}

void ui_element_clear_bounds(UiElement* element) {
  for (float& b : element->bounds) b = 0.0f;
}

void ui_element_set_bounds_size(UiElement* element, float width, float height) {
  element->bounds[0] = element->bounds[1] = 0.0f;
  element->bounds[2] = width;
  element->bounds[3] = height;
}

void ui_element_get_half_size(Vec4* out, UiElement* element) {
  element->update_bounds();
  const float* b = element->bounds;
  *out = {uc::kHalfFactor * (b[2] - b[0]), uc::kHalfFactor * (b[3] - b[1]), 0.0f, 0.0f};
}

// The half size has w 0, so the world matrix scales and rotates it without adding the translation:
// the result is an extent, not a point.
void ui_element_world_half_size(Vec4* out, UiElement* element) {
  element->update_bounds();
  const Mat44* world = ui_element_world_matrix(element);
  Vec4 half;
  ui_element_get_half_size(&half, element);
  vec4_transform_mat4(out, &half, world);
}

// Solves for the origin that puts the middle of the bounds at (x, y) in the parent's space, for a
// local matrix without scale or rotation. With kHalfFactor as 0.5, left 10, right 50 and x 100 the
// origin goes to 100 - 10 - 20 = 70, and the middle lands on 70 + 30 = 100. z is reset to 0.
void ui_element_set_centre(UiElement* element, float x, float y) {
  element->update_bounds();
  const float* b = element->bounds;
  ui_element_set_position(element, x - b[0] - uc::kHalfFactor * (b[2] - b[0]),
                          y - b[1] - uc::kHalfFactor * (b[3] - b[1]), 0.0f);
}

// Centres across only; y becomes the position of the origin itself, whatever the top bound is.
void ui_element_set_position_hcentred(UiElement* element, float x, float y) {
  element->update_bounds();
  const float* b = element->bounds;
  ui_element_set_position(element, x - b[0] - uc::kHalfFactor * (b[2] - b[0]), y, 0.0f);
}

// Centres down only; x is the origin's position, whatever the left bound is.
void ui_element_set_position_vcentred(UiElement* element, float x, float y) {
  element->update_bounds();
  const float* b = element->bounds;
  ui_element_set_position(element, x, y - b[1] - uc::kHalfFactor * (b[3] - b[1]), 0.0f);
}

// Hit and clip rectangles.

void ui_element_set_hit_rect(UiElement* element, const float* rect) {
  // The rectangle is in the element's own space, as ui_element_hit_test brings the point there, so
  // it need not change when the element moves.
  std::memcpy(element->hit_rect, rect, sizeof(element->hit_rect));
}

uint8_t ui_element_hit_test(UiElement* element, const float* point) {
  // w is 1 so that the translation of the inverse matrix applies to the point.
  const Vec4 p{point[0], point[1], 0.0f, 1.0f};
  Vec4 local;
  vec4_transform_mat4(&local, &p, ui_element_inverse_world_matrix(element));
  const float* r = element->hit_rect;
  // The negated form also turns a NaN coordinate into a miss. A rectangle left at its zeros is hit
  // only by the local point (0, 0).
  if (!(r[0] <= local.x)) return 0;
  if (!(r[1] <= local.y)) return 0;
  if (!(local.x <= r[2])) return 0;
  if (!(local.y <= r[3])) return 0;
  return 1;
}

void ui_rect_outline_draw(const float* rect, const Mat44* matrix) {
  // In the corner number, bit 0 picks right over left and bit 1 bottom over top, so corner 2 is
  // left bottom. The edge table below relies on this numbering.
  const float xs[4] = {rect[0], rect[2], rect[0], rect[2]};
  const float ys[4] = {rect[1], rect[1], rect[3], rect[3]};
  Vec4 c[4];
  // Each corner is transformed by itself, so a rotated or skewed rectangle is drawn in its true
  // shape.
  for (int i = 0; i < 4; ++i) {
    const Vec4 p{xs[i], ys[i], 0.0f, 1.0f};
    vec4_transform_mat4(&c[i], &p, matrix);
  }
  const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
  // Top, right, bottom, left: corners 0-1, 1-3, 3-2, 2-0.
  constexpr int kEdges[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
  for (const auto& e : kEdges)
    batch_add_screen_line_gradient(c[e[0]].x, c[e[0]].y, c[e[1]].x, c[e[1]].y, &white, &white);
}

void ui_element_set_clip_rect(UiElement* element, const float* rect) {
  // Setting the same rectangle again, as a layout that runs repeatedly may do, does not trigger a
  // rebuild.
  if (std::memcmp(element->clip_rect, rect, sizeof(element->clip_rect)) == 0) return;
  ui_manager_mark_rebuild();
  std::memcpy(element->clip_rect, rect, sizeof(element->clip_rect));
}

void ui_element_get_clip_rect(float* out, const UiElement* element) {
  std::memcpy(out, element->clip_rect, sizeof(element->clip_rect));
}

}  // namespace vantor
