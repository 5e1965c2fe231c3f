/*
 * Keeps effect objects by handle, outside the effect pass's own list, and draws them a group at a
 * time. Creation matches a name to a kind and builds its object at the origin; the setters then
 * change the stored instance, and an unknown handle is ignored. Drawing borrows the effect pass's
 * global cursors, counters and limits, since effect_object_update writes through them. They are
 * saved, pointed at this file's two buffers, and restored before anything is drawn. All instances
 * share those two buffers, which are refilled for each instance in turn.
 */
#include "render/api/effect_instances.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/system/exit_table.h"
#include "render/api/constants.h"
#include "render/api/draws.h"
#include "render/api/frame_step.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/camera/projection.h"
#include "render/device/shader_object.h"
#include "render/loader/resource_loader.h"

namespace vantor {

namespace rac = render_api_constants;

namespace {

// The set owns its instances and both buffers. The next field holds the handle given out last, not
// the one to come.
struct InstanceSet {
  std::vector<EffectInstance*> instances;
  EffectInstanceHandle next = 0;
  VertexBufferRef nodes;
  VertexBufferRef links;
};

// The object goes first, as the instance holds the only pointer to it kept here. It may be null
// when a restart failed, which effect_object_delete accepts.
void instance_free(EffectInstance* instance) {
  effect_object_delete(instance->object);
  delete instance;
}

void instance_set_release(InstanceSet* set) {
  for (EffectInstance* i : set->instances) instance_free(i);
  set->instances.clear();
  (void)vertex_buffer_holder_release(&set->nodes.buffer);
  (void)vertex_buffer_holder_release(&set->links.buffer);
}

// Made at first use; at exit the instances and their buffers go.
constinit FirstUseObject<InstanceSet, &instance_set_release> g_set{"effect_instances"};

// The kind's object at the origin: the scatter when its shape half is built,
// else the burst.
EffectObject* object_for(int32_t kind) {
  // The object is built with an identity matrix because its place is applied at draw time, so a
  // moved element carries along nodes that are already in flight. The kind indexes the table
  // unchecked: callers pass one from the creation loop or one stored by it.
  Mat44 origin;
  mat44_identity(&origin);
  if (effect_template_table[kind].first.active) return effect_object_make_scattered(kind, &origin, 1.0f);
  const Vec4 up{0.0f, 0.0f, 1.0f, 0.0f};
  return effect_object_make_burst(kind, &origin, &up);
}

// The pass's cursors and counters, kept while an instance writes its own.
struct PassWrites {
  // The initialisers copy the globals at the moment of construction, so the object must be made
  // before any of them is overwritten.
  uint8_t* node_cursor = effect_node_cursor;
  uint8_t* link_cursor = effect_link_cursor;
  uint32_t counts[4] = {effect_node_quad_count, effect_link_quad_count, effect_node_vertex_count,
                        effect_link_vertex_count};
  uint32_t max[2] = {effect_node_quads_max, effect_link_quads_max};
  void restore() const {
    effect_node_cursor = node_cursor;
    effect_link_cursor = link_cursor;
    effect_node_quad_count = counts[0];
    effect_link_quad_count = counts[1];
    effect_node_vertex_count = counts[2];
    effect_link_vertex_count = counts[3];
    effect_node_quads_max = max[0];
    effect_link_quads_max = max[1];
  }
};

// Each vertex's last float is its alpha.
void weight_alpha(uint8_t* first, uint32_t vertices, float value) {
  for (uint32_t i = 0; i < vertices; ++i) {
    // A vertex is 48 bytes, or 12 floats, and float 11 is the fourth colour component of
    // EffectVertex. A change to that layout must be matched here and in the stride below.
    float* v = reinterpret_cast<float*>(first + size_t(i) * 48);
    v[11] *= value;
  }
}

void draw_buffer(VertexBufferRef* ref, uint32_t quads, int shader, bool textured) {
  VertexBuffer* b = vertex_buffer_ref_get(ref);
  if (b == nullptr || quads == 0) return;
  shader_object_bind(&built_in_shader_objects()[shader], 1, 1, 1);
  if (textured) {
    render_set_texture(0, shared_texture_2);
    render_set_filter_mode(0, rac::kEffectFilterMode);
  }
  render_set_cull_mode(0);
  render_set_blend_mode(0, rac::kEffectBlendMode, nullptr);
  render_set_depth_mode(rac::kEffectDepthMode);
  // The screen camera's axes.
  shader_constants_set(0, rac::kEffectAxisHandleA, camera_world_matrix.m[0], 4);
  shader_constants_set(0, rac::kEffectAxisHandleB, camera_world_matrix.m[1], 4);
  draw_quads(b, 48, int32_t(quads * 4), 0);
}

}  // namespace

EffectInstanceHandle effect_instance_create(const char* definition, int32_t flag) {
  const std::string name = effect_name_lower(definition);
  for (int32_t k = 0; k < kEffectKinds; ++k) {
    if (effect_name_lower(effect_kind_name(k)) != name) continue;
    EffectObject* object = object_for(k);
    // The first kind with a matching name decides the result: if its object cannot be made, no
    // later kind is tried.
    if (object == nullptr) return 0;
    InstanceSet& set = g_set.get();
    auto* instance = new EffectInstance;
    // Handles count up and step over 0, the null handle: after 4294967295 comes 1.
    set.next = set.next + 1 == 0 ? 1 : set.next + 1;
    instance->handle = set.next;
    instance->kind = k;
    instance->object = object;
    instance->flag = uint8_t(flag);
    set.instances.push_back(instance);
    return instance->handle;
  }
  return 0;
}

EffectInstance* effect_instance_get(EffectInstanceHandle handle) {
  // Looks without creating the set, so a query before the first instance finds nothing and
  // allocates nothing.
  InstanceSet* set = g_set.peek();
  if (set == nullptr || handle == 0) return nullptr;
  for (EffectInstance* i : set->instances)
    if (i->handle == handle) return i;
  return nullptr;
}

void effect_instance_release(EffectInstanceHandle handle) {
  InstanceSet* set = g_set.peek();
  EffectInstance* instance = effect_instance_get(handle);
  if (instance == nullptr) return;
  // The lookup above has just found this pointer in the same vector, so the search cannot come
  // back empty.
  set->instances.erase(std::find(set->instances.begin(), set->instances.end(), instance));
  instance_free(instance);
}

void effect_instance_set_transform(EffectInstanceHandle handle, const Mat44* world) {
  if (EffectInstance* i = effect_instance_get(handle)) i->world = *world;
}
void effect_instance_set_value(EffectInstanceHandle handle, float value) {
  if (EffectInstance* i = effect_instance_get(handle)) i->value = value;
}
void effect_instance_set_visible(EffectInstanceHandle handle, uint8_t visible) {
  if (EffectInstance* i = effect_instance_get(handle)) i->visible = visible;
}
void effect_instance_set_group(EffectInstanceHandle handle, int32_t group) {
  if (EffectInstance* i = effect_instance_get(handle)) i->group = group;
}
void effect_instance_set_flag(EffectInstanceHandle handle, uint8_t flag) {
  if (EffectInstance* i = effect_instance_get(handle)) i->flag = flag;
}

size_t effect_instances_live() {
  const InstanceSet* set = g_set.peek();
  return set != nullptr ? set->instances.size() : 0;
}

void effect_instances_draw_group(int32_t group) {
  InstanceSet* set = g_set.peek();
  if (set == nullptr) return;
  const float step = step_length;
  for (EffectInstance* i : set->instances) {
    if (i->group != group || !i->visible) continue;
    // A played-out object starts again.
    if (i->object == nullptr || i->object->finished) {
      effect_object_delete(i->object);
      i->object = object_for(i->kind);
      if (i->object == nullptr) continue;
    }
    if (vertex_buffer_ref_get(&set->nodes) == nullptr)
      (void)vertex_buffer_holder_recreate(&set->nodes, int32_t(rac::kEffectInstanceQuadsMax * rac::kEffectQuadBytes),
                                          rac::kEffectVertexFormat, rac::kUsageDefaultRef);
    if (vertex_buffer_ref_get(&set->links) == nullptr)
      (void)vertex_buffer_holder_recreate(&set->links, int32_t(rac::kEffectInstanceQuadsMax * rac::kEffectQuadBytes),
                                          rac::kEffectVertexFormat, rac::kUsageDefaultRef);
    const PassWrites kept;
    // The counters start at zero for this instance and the limits drop to the size of these
    // buffers, because the update stops writing when a count reaches its limit.
    effect_node_quad_count = effect_link_quad_count = effect_node_vertex_count = effect_link_vertex_count = 0;
    effect_node_quads_max = effect_link_quads_max = rac::kEffectInstanceQuadsMax;
    auto* nodes = static_cast<uint8_t*>(vertex_buffer_lock_if_set(&set->nodes, 0, 0));
    auto* links = static_cast<uint8_t*>(vertex_buffer_lock_if_set(&set->links, 0, 0));
    effect_node_cursor = nodes;
    effect_link_cursor = links;
    // Runs even if a lock gave null: the update then skips the writes but still moves and ages the
    // object.
    effect_object_update(i->object, step);
    // The counts are copied out now, because restoring the pass's values overwrites them before
    // the draws below.
    const uint32_t node_quads = nodes ? effect_node_quad_count : 0, link_quads = links ? effect_link_quad_count : 0;
    // Must come before the unlock, since it changes the vertices through the locked pointer.
    if (nodes) weight_alpha(nodes, node_quads * 4, i->value);
    if (links) weight_alpha(links, link_quads * 4, i->value);
    vertex_buffer_unlock_if_set(&set->nodes);
    vertex_buffer_unlock_if_set(&set->links);
    kept.restore();
    // Placed by the element: its world matrix before the screen's view.
    view_select_screen();
    Mat44 placed, placed_t, screen_t;
    matrix_multiply(&placed, &i->world, &camera_view_projection);
    matrix4_transpose(&placed_t, &placed);
    matrix4_transpose(&screen_t, &camera_view_projection);
    shader_constants_set(0, 0, &placed_t.m[0][0], 16);
    draw_buffer(&set->links, link_quads, rac::kEffectLinkShader, false);
    draw_buffer(&set->nodes, node_quads, rac::kEffectPointShader, true);
    // Puts the plain screen matrix back, so that what is drawn next is not placed by this
    // instance's world matrix.
    shader_constants_set(0, 0, &screen_t.m[0][0], 16);
  }
}

}  // namespace vantor
