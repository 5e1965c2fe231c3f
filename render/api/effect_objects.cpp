/*
 * Builds effect objects from templates, moves and ages them, and writes their nodes and links as
 * quads into two vertex buffers. An object is either a burst, whose nodes fly outwards and fade
 * away, or a scatter, whose nodes start displaced, glide to their template places and fade in.
 * Spawned objects belong to a shared list; the make functions leave ownership with the caller. In
 * a frame, effect_objects_update must run before effect_quads_draw, which uses the counts it
 * leaves behind. The cursors, counts and limits are globals so that another caller of
 * effect_object_update can redirect the output.
 */
#include "render/api/effect_objects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/maths/random.h"
#include "platform/system/exit_table.h"
#include "render/api/constants.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/batches/shape_drawing.h"
#include "render/camera/game_camera.h"
#include "render/device/shader_object.h"
#include "render/loader/resource_loader.h"
#include "render/resources/constants.h"
#include "render/play/play_source.h"

namespace vantor {

namespace rac = render_api_constants;

VertexBufferRef effect_node_buffer;
VertexBufferRef effect_link_buffer;
// The limits cover all objects of a pass together, and the buffers must be at least this large
// before the pass writes to them.
uint32_t effect_node_quads_max = rac::kEffectNodeQuadsMax;
uint32_t effect_link_quads_max = rac::kEffectLinkQuadsMax;
// A null cursor means that there is nowhere to write. The cursors are set only while the buffers
// are locked.
uint8_t* effect_node_cursor = nullptr;
uint8_t* effect_link_cursor = nullptr;
uint32_t effect_node_quad_count = 0;
uint32_t effect_link_quad_count = 0;
uint32_t effect_node_vertex_count = 0;
uint32_t effect_link_vertex_count = 0;
uint8_t effect_request_templates_rebuild = 0;
// Stays set until a pass finds both buffers usable, whereas a rebuild request is served at the
// start of the next pass in any case.
uint8_t effect_request_templates_jitter = 0;
EffectSlot effect_slot_table[kEffectKinds][2];

namespace {

constinit FirstUseObject<std::vector<EffectObject*>> g_objects{"effect_objects"};

// A buffer that holds the capacity's quads (one made for another capacity
// counts as missing: the writes would run past it).
bool buffer_usable(const VertexBufferRef* ref, uint32_t quads) {
  const VertexBuffer* b = vertex_buffer_ref_get(ref);
  // The product is taken in 64 bits, so a large quad count cannot wrap round and make a small
  // buffer look sufficient.
  return b != nullptr && b->length > 0 && uint64_t(b->length) >= uint64_t(quads) * rac::kEffectQuadBytes;
}

// One vertex of an effect quad: a point's position, size, corner and colour,
// or a link end's position, side, direction, width and colour.
struct EffectVertex {
  float position[3];
  float size;
  float a[4];
  float colour[4];
};
// The draws use this size as their stride, and effect_instances.cpp relies on the number 48 and on
// alpha being the last float, at byte 44.
static_assert(sizeof(EffectVertex) == 48);

constexpr float kL = resource_constants::kMeshEdgeLow;
// Point corners: u, v, corner offset x, y.
constexpr float kPointCorners[4][4] = {{0.0f, 0.0f, kL, kL}, {1.0f, 0.0f, 1.0f, kL}, {1.0f, 1.0f, 1.0f, 1.0f},
                                       {0.0f, 1.0f, kL, 1.0f}};

void object_delete(EffectObject* object) {
  effect_object_release_nodes(object);
  delete object;
}

// The tuning values of the object's variant: point and link alpha factors,
// glide length, point size and link width; 1.0 each for another variant or
// a missing block.
struct Tuning {
  float point_alpha = 1.0f;
  float link_alpha = 1.0f;
  float glide = 1.0f;
  float point_size = 1.0f;
  float link_width = 1.0f;
};
// Reads the current parameter block on every call, so a changed value also reaches objects that
// are already playing. A burst has no glide and takes 1.0 in its place.
Tuning tuning_of(const EffectObject* object) {
  Tuning t;
  RenderPlaySource& source = render_play_source();
  if (object->variant == kEffectVariantScatter) {
    if (const EffectScatterParams* p = source.params_link128_link80_get())
      t = Tuning{p->point_alpha, p->link_alpha, p->scatter_life, p->point_size, p->link_width};
  } else if (object->variant == kEffectVariantBurst) {
    if (const EffectBurstParams* p = source.params_link128_link88_get())
      t = Tuning{p->point_alpha, p->link_alpha, 1.0f, p->point_size, p->link_width};
  }
  return t;
}

// Gives the part of the life that remains: life 1 of length 4 is 0.25. At or beyond either end a
// fixed floor or ceiling is returned instead of the raw ratio.
float clamped_ratio(float life, float length) {
  const float r = float(double(life) / double(length));
  if (r <= 0.0f) return float(rac::kFadeRatioFloor);
  if (r >= 1.0f) return float(rac::kFadeRatioCeiling);
  return r;
}

// The common start of both makers: the template's first half serves the scatter and its second the
// burst. The object comes back still marked finished with a life of 0, so the maker has to set
// both. Null means a kind out of range, an inactive half or no memory.
EffectObject* spawn_start(int32_t kind, bool burst, const Mat44* transform) {
  // The kind comes from game code (an entity's type number): outside the
  // table it has no template.
  if (kind < 0 || kind >= kEffectKinds) return nullptr;
  EffectTemplate& t = effect_template_table[kind];
  EffectTemplateHalf* half = burst ? &t.second : &t.first;
  if (!half->active) return nullptr;
  auto* object = new (std::nothrow) EffectObject;
  if (object == nullptr) return nullptr;
  effect_object_init(object, half);
  object->variant = burst ? kEffectVariantBurst : kEffectVariantScatter;
  return object;
}

// Copies 48 bytes and moves the cursor past them, 192 for a whole quad. There is no check here:
// the caller must have tested the cursor and the quad limit.
void write_vertex(uint8_t** cursor, const EffectVertex& v) {
  std::memcpy(*cursor, &v, sizeof v);
  *cursor += sizeof v;
}

void effect_objects_exit() {
  effect_objects_release_all();
  // The release has emptied the list; swapping with a new vector also gives back its storage,
  // which clear would keep.
  if (auto* list = g_objects.peek()) std::vector<EffectObject*>().swap(*list);
  for (auto& kind : effect_slot_table)
    for (EffectSlot& slot : kind) slot = EffectSlot{};
}

}  // namespace

std::vector<EffectObject*>& effect_objects() { return g_objects.get(); }

// Leaves the object finished, so an update does nothing with it until a maker has given it a life
// and nodes. The swap frees the old nodes' storage as well as their contents.
void effect_object_init(EffectObject* object, EffectTemplateHalf* half) {
  mat44_identity(&object->transform);
  object->template_half = half;
  object->life = 0.0f;
  std::vector<EffectNodeState>().swap(object->nodes);
  object->finished = 1;
}

void effect_object_release_nodes(EffectObject* object) { std::vector<EffectNodeState>().swap(object->nodes); }

void effect_objects_release_all() {
  auto& list = effect_objects();
  for (EffectObject*& object : list) {
    if (object == nullptr) continue;
    object_delete(object);
    object = nullptr;
  }
  list.clear();
}

// The list owns the new object. The returned pointer is good only until effect_objects_update
// removes the finished object or the whole list is released.
EffectObject* effect_object_spawn(int32_t kind, const Mat44* transform, const Vec4* direction) {
  EffectObject* object = effect_object_make_burst(kind, transform, direction);
  if (object != nullptr) effect_objects().push_back(object);
  return object;
}

EffectObject* effect_object_spawn_scattered(int32_t kind, const Mat44* transform, float life_factor) {
  EffectObject* object = effect_object_make_scattered(kind, transform, life_factor);
  if (object != nullptr) effect_objects().push_back(object);
  return object;
}

void effect_object_delete(EffectObject* object) {
  if (object != nullptr) object_delete(object);
}

// Node positions are moved into the transform's space once, at birth, so later changes to the
// object's transform do not shift them. The direction is used as given and is not transformed.
EffectObject* effect_object_make_burst(int32_t kind, const Mat44* transform, const Vec4* direction) {
  EffectObject* object = spawn_start(kind, true, transform);
  if (object == nullptr) return nullptr;
  RenderPlaySource& source = render_play_source();
  const EffectBurstParams* first = source.params_link128_link88_get();
  // Without a parameter block the life is 0 and the object ends at its first update.
  object->life = first ? first->burst_life : 0.0f;
  object->finished = 0;
  object->transform = *transform;
  const EffectTemplateHalf* half = object->template_half;
  object->nodes.reserve(half->nodes.size());
  for (const EffectNode* node : half->nodes) {
    Vec4 r;
    random_vector(&r, &game_random(), 1.0f);
    // The block is read again for each node.
    const EffectBurstParams* p = source.params_link128_link88_get();
    const float push = p ? p->burst_push : 0.0f;
    const float spread = p ? p->burst_spread : 0.0f;
    EffectNodeState s{};
    // The shared push along the direction plus a random part for each node. With a push of 3, a
    // spread of 1, a direction z of 1 and a random z of 0.5, the z velocity is 3.5.
    s.velocity = Vec4{direction->x * push + r.x * spread, direction->y * push + r.y * spread,
                      direction->z * push + r.z * spread, direction->w * push + r.w * spread};
    vec4_transform_mat4(&s.position, &node->position, transform);
    object->nodes.push_back(s);
  }
  const EffectBurstParams* p = source.params_link128_link88_get();
  const size_t c = object->nodes.size();
  // Number of draws that stop a node. A fraction of 0.25 with 40 nodes makes 10 draws, and as
  // repeats are allowed, at most 10 nodes stand still.
  const float still = (p ? p->still_fraction : 0.0f) * float(c);
  // Indices are drawn with repeats; a fraction past the data's sense is held
  // at a hundred draws a node.
  const float held = std::min(still, 100.0f * float(c));
  // Values below 1 give no draws, and so does NaN, because the comparison is then false.
  // Converting only after this test and the cap keeps the cast in range.
  const int64_t n = held >= 1.0f ? int64_t(held) : 0;
  for (int64_t i = 0; i < n && c > 0; ++i) {
    const uint32_t k = mt19937_next(&game_random()) % uint32_t(c);
    object->nodes[k].velocity = Vec4{};
  }
  return object;
}

EffectObject* effect_object_make_scattered(int32_t kind, const Mat44* transform, float life_factor) {
  EffectObject* object = spawn_start(kind, false, transform);
  if (object == nullptr) return nullptr;
  const EffectScatterParams* p = render_play_source().params_link128_link80_get();
  // The factor stretches only this object's life; the fade and the glide still measure against the
  // unscaled block value. With a factor of 2, the nodes stay at their scattered places for the
  // first half of the life.
  object->life = life_factor * (p ? p->scatter_life : 0.0f);
  object->finished = 0;
  object->transform = *transform;
  const EffectTemplateHalf* half = object->template_half;
  const float scale = half->definition ? half->definition->scale : 0.0f;
  const float s = (p ? p->scatter_spread : 0.0f) * scale * rac::kExtentConstant;
  // The depth is relative to the spread already scaled, so a missing block or definition makes
  // both 0 and the nodes start on their template places.
  const float d = (p ? p->scatter_depth : 0.0f) * s;
  object->nodes.reserve(half->nodes.size());
  for (const EffectNode* node : half->nodes) {
    EffectNodeState st{};
    vec4_transform_mat4(&st.source_position, &node->position, transform);
    RandomMt19937& g = game_random();
    // Three separate initialisers fix the order of the draws: z takes the first, y the second and
    // x the third. Reordering them would change the result for a given generator state.
    const uint32_t u1 = mt19937_next(&g), u2 = mt19937_next(&g), u3 = mt19937_next(&g);
    const Vec4& n = node->position;
    // The offset is applied before the transform, in the template's own space. A draw of 0 puts x
    // and y at minus s from the node but leaves z on it, since the depth term has no minus one.
    const Vec4 local{n.x + s * std::fma(float(u3), rac::kSignedDrawScale, -1.0f),
                     n.y + s * std::fma(float(u2), rac::kSignedDrawScale, -1.0f),
                     n.z + d * (float(u1) * rac::kUnitDrawScale), n.w};
    vec4_transform_mat4(&st.position, &local, transform);
    // Despite its name, rest_position is where the glide starts; source_position is where it ends.
    st.rest_position = st.position;
    object->nodes.push_back(st);
  }
  return object;
}

// The two variants run in opposite directions as life falls. With a quarter of the life left and
// an exponent of 2, a scatter has weight 0.75 squared, 0.5625, and a burst 0.25 squared, 0.0625.
float effect_fade_weight(const EffectObject* object) {
  RenderPlaySource& source = render_play_source();
  if (object->variant == kEffectVariantScatter) {
    // Without its block there is nothing to fade by: the effect shows not.
    if (source.params_link128_link80_get() == nullptr) return 0.0f;
    const float c = clamped_ratio(object->life, source.params_link128_link80_get()->scatter_life);
    const EffectScatterParams* p = source.params_link128_link80_get();
    return float(std::pow(double(1.0f - c), double(p->fade_exponent)));
  }
  if (object->variant == kEffectVariantBurst) {
    if (source.params_link128_link88_get() == nullptr) return 0.0f;
    const float c = clamped_ratio(object->life, source.params_link128_link88_get()->burst_life);
    const EffectBurstParams* p = source.params_link128_link88_get();
    return float(std::pow(double(c), double(p->fade_exponent)));
  }
  return 0.0f;
}

void effect_part_move(EffectObject* object, uint32_t node, float frame_time) {
  if (node >= object->nodes.size()) return;
  EffectNodeState& s = object->nodes[node];
  if (object->variant == kEffectVariantScatter) {
    const float glide = tuning_of(object).glide;
    // Life counts down, so t falls from 1 to 0 and k rises from 0 to 1. At t of 0.25 a node has
    // covered three quarters of the way from its scattered place to its template place.
    float t = object->life / glide;
    // NaN gives the end place.
    if (!(t >= 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    const float k = 1.0f - t;
    s.position.x = s.rest_position.x + (s.source_position.x - s.rest_position.x) * k;
    s.position.y = s.rest_position.y + (s.source_position.y - s.rest_position.y) * k;
    s.position.z = s.rest_position.z + (s.source_position.z - s.rest_position.z) * k;
  } else if (object->variant == kEffectVariantBurst) {
    // Adds to the previous position, so a burst node's path depends on every step taken, while a
    // scatter node's place follows from the life alone.
    s.position.x += s.velocity.x * frame_time;
    s.position.y += s.velocity.y * frame_time;
    s.position.z += s.velocity.z * frame_time;
    s.position.w += s.velocity.w * frame_time;
  }
}

// Fade and movement use the life as it stands before this step is subtracted, so the last step of
// an object is still written.
void effect_object_update(EffectObject* object, float frame_time) {
  if (object->finished) return;
  const EffectTemplateHalf* half = object->template_half;
  const EffectDefinitionBlock* style = half ? half->definition : nullptr;
  // An object whose states no longer match its half (rebuilt since) writes
  // nothing but ages and ends like any other.
  if (half != nullptr && style != nullptr && object->nodes.size() == half->nodes.size()) {
    const float* colour = style->colour;
    const float fade = effect_fade_weight(object);
    const Tuning t = tuning_of(object);
    const float point_alpha = fade * t.point_alpha;
    const float link_alpha = t.link_alpha * fade;
    for (uint32_t k = 0; k < object->nodes.size(); ++k) {
      if (effect_node_quad_count >= effect_node_quads_max) break;
      effect_part_move(object, k, frame_time);
      // The node has already moved, so an object keeps its course through frames in which there is
      // no buffer to write to.
      if (effect_node_cursor == nullptr) continue;
      const Vec4& p = object->nodes[k].position;
      for (const auto& c : kPointCorners) {
        EffectVertex v{{p.x, p.y, p.z}, t.point_size, {c[0], c[1], c[2], c[3]},
                       {colour[0], colour[1], colour[2], point_alpha}};
        write_vertex(&effect_node_cursor, v);
      }
      effect_node_quad_count += 1;
      effect_node_vertex_count += 4;
    }
    for (const EffectLink& link : half->links) {
      if (effect_link_quad_count >= effect_link_quads_max) break;
      if (effect_link_cursor == nullptr) break;
      // A link names template nodes, and their index picks the matching state in this object. A
      // missing end becomes -1 and the link is skipped, as is one whose index is past the states.
      const int32_t ia = link.from ? link.from->index : -1, ib = link.to ? link.to->index : -1;
      if (ia < 0 || ib < 0 || size_t(ia) >= object->nodes.size() || size_t(ib) >= object->nodes.size()) continue;
      const Vec4& a = object->nodes[size_t(ia)].position;
      const Vec4& b = object->nodes[size_t(ib)].position;
      // All four vertices carry the same unnormalised vector from a to b. A link from x = 1 to x =
      // 3 gives a dx of 2 at both ends.
      const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
      // The quad goes round its outline: low and high side at a, then high and low side at b.
      // Changing one of the two arrays alone would cross the edges.
      const Vec4* ends[4] = {&a, &a, &b, &b};
      const float sides[4] = {kL, 1.0f, 1.0f, kL};
      for (int i = 0; i < 4; ++i) {
        EffectVertex v{{ends[i]->x, ends[i]->y, ends[i]->z}, sides[i], {dx, dy, dz, t.link_width},
                       {colour[0], colour[1], colour[2], link_alpha}};
        write_vertex(&effect_link_cursor, v);
      }
      effect_link_quad_count += 1;
      effect_link_vertex_count += 4;
    }
  }
  object->life -= frame_time;
  // Written as a negated test so that a NaN life also ends the object instead of keeping it for
  // ever.
  if (!(object->life > 0.0f)) object->finished = 1;
}

void effect_objects_update(float frame_time) {
  // Done before any object is updated, so that the whole pass sees one set of templates. Objects
  // point at the table's halves, not at separate copies, and so meet the rebuilt nodes and links.
  if (effect_request_templates_rebuild) {
    effect_templates_release();
    effect_templates_build();
    effect_request_templates_rebuild = 0;
  }
  effect_node_quad_count = effect_link_quad_count = 0;
  effect_node_vertex_count = effect_link_vertex_count = 0;
  effect_node_cursor = effect_link_cursor = nullptr;
  // Without both buffers the objects still age and leave; nothing is written.
  const bool buffers = buffer_usable(&effect_link_buffer, effect_link_quads_max) &&
                       buffer_usable(&effect_node_buffer, effect_node_quads_max);
  if (buffers) {
    camera_update(0, 1);
    if (effect_request_templates_jitter) {
      effect_templates_jitter();
      effect_request_templates_jitter = 0;
    }
    effect_link_cursor = static_cast<uint8_t*>(vertex_buffer_lock_if_set(&effect_link_buffer, 0, 0));
    effect_node_cursor = static_cast<uint8_t*>(vertex_buffer_lock_if_set(&effect_node_buffer, 0, 0));
  }
  auto& list = effect_objects();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] != nullptr && list[i]->finished == 0) effect_object_update(list[i], frame_time);
  if (buffers) {
    vertex_buffer_unlock_if_set(&effect_link_buffer);
    vertex_buffer_unlock_if_set(&effect_node_buffer);
  }
  // The pointers lead into memory that is no longer locked, so they are cleared. The counts stay
  // for the draw.
  effect_node_cursor = effect_link_cursor = nullptr;
  // Finished objects are gathered first, because erasing from the list while walking it would
  // invalidate the walk. Erasing keeps the order of the remaining objects.
  std::vector<EffectObject*> finished;
  for (EffectObject* object : list)
    if (object != nullptr && object->finished) finished.push_back(object);
  for (EffectObject* object : finished) {
    auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end()) continue;
    object_delete(object);
    list.erase(it);
  }
}

// Draws what the last update wrote, links before points. The first two rows of the active view
// matrix are set again after each shader is bound. A buffer that is missing or has no quads is
// passed over, with no state changed for it.
void effect_quads_draw() {
  camera_update(0, 1);
  auto axes = [] {
    shader_constants_set(0, rac::kEffectAxisHandleA, active_view_matrix_get()->m[0], 4);
    shader_constants_set(0, rac::kEffectAxisHandleB, active_view_matrix_get()->m[1], 4);
  };
  if (VertexBuffer* links = vertex_buffer_ref_get(&effect_link_buffer); links && effect_link_quad_count != 0) {
    shader_object_bind(&built_in_shader_objects()[rac::kEffectLinkShader], 1, 1, 1);
    render_set_cull_mode(0);
    render_set_blend_mode(0, rac::kEffectBlendMode, nullptr);
    render_set_depth_mode(rac::kEffectDepthMode);
    axes();
    draw_quads(links, int32_t(sizeof(EffectVertex)), int32_t(effect_link_quad_count * 4), 0);
  }
  if (VertexBuffer* points = vertex_buffer_ref_get(&effect_node_buffer); points && effect_node_quad_count != 0) {
    shader_object_bind(&built_in_shader_objects()[rac::kEffectPointShader], 1, 1, 1);
    // The field mesh's point texture.
    render_set_texture(0, shared_texture_2);
    render_set_filter_mode(0, rac::kEffectFilterMode);
    render_set_cull_mode(0);
    render_set_blend_mode(0, rac::kEffectBlendMode, nullptr);
    render_set_depth_mode(rac::kEffectDepthMode);
    axes();
    draw_quads(points, int32_t(sizeof(EffectVertex)), int32_t(effect_node_quad_count * 4), 0);
  }
}

uint32_t effect_buffers_draw_handler(uint32_t) {
  effect_quads_draw();
  return 1;
}

// Null stands both for a kind or slot out of range and for a slot that is not in use, so a caller
// cannot tell these apart.
EffectSlot* effect_slot_get(int32_t kind, int32_t slot) {
  if (kind < 0 || kind >= kEffectKinds || slot < 0 || slot > 1) return nullptr;
  EffectSlot* s = &effect_slot_table[kind][slot];
  return s->in_use != 0 ? s : nullptr;
}

void flag_byte_set(uint8_t* flag) { *flag = 1; }

void float_block_clear(FloatBlock* block) {
  for (float& v : block->values) v = 0.0f;
  block->last = 0;
}

// Also makes the object list now rather than at the first spawn, and registers the exit step that
// frees the objects and clears the slots.
void effect_objects_init() {
  (void)effect_objects();
  for (auto& kind : effect_slot_table)
    for (EffectSlot& slot : kind) slot = EffectSlot{};
  exit_thunk_register(&effect_objects_exit, "effect_objects_release");
}

}  // namespace vantor
