// Effect objects: playing copies of one half of an effect kind's template,
// placed in the world by a transform, each node with its own state, living
// for a set time. A burst (variant 1) flies the radial nodes apart; a
// scatter (variant 0) glides the shape nodes from jittered places into the
// kind's shape. Once a frame the effect pass moves every object, writes a
// camera-facing quad per node and per link into the two effect buffers, and
// deletes the objects whose life has run out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths/vector_math.h"
#include "render/api/buffers.h"
#include "render/api/effect_templates.h"

namespace vantor {

struct EffectNodeState {
  Vec4 position;
  Vec4 velocity;
  Vec4 rest_position;    // where a scatter's node starts
  Vec4 source_position;  // where it ends: its place in the kind's shape
};

inline constexpr uint32_t kEffectVariantScatter = 0;
inline constexpr uint32_t kEffectVariantBurst = 1;

struct EffectObject {
  Mat44 transform;
  EffectTemplateHalf* template_half = nullptr;  // the half it plays; not owned
  float life = 0.0f;  // seconds left
  std::vector<EffectNodeState> nodes;  // one per node of the half, in its order
  uint8_t finished = 1;
  uint32_t variant = kEffectVariantScatter;
};

// The live objects, in spawn order.
std::vector<EffectObject*>& effect_objects();

// A burst of the kind's radial nodes at the transform, pushed along the
// direction; null for a kind outside 0-81 or whose half is not built.
EffectObject* effect_object_spawn(int32_t kind, const Mat44* transform, const Vec4* direction);
// A scatter of the kind's shape nodes at the transform, living life_factor
// times the scatter's life; null as for the burst.
EffectObject* effect_object_spawn_scattered(int32_t kind, const Mat44* transform, float life_factor);
// The objects the two spawns make, not listed: the effect instances keep
// theirs; effect_object_delete frees one.
EffectObject* effect_object_make_burst(int32_t kind, const Mat44* transform, const Vec4* direction);
EffectObject* effect_object_make_scattered(int32_t kind, const Mat44* transform, float life_factor);
void effect_object_delete(EffectObject* object);
// Identity transform, the half, no life, no nodes, finished.
void effect_object_init(EffectObject* object, EffectTemplateHalf* half);
void effect_object_release_nodes(EffectObject* object);
// Every object deleted and the list emptied (its storage stays).
void effect_objects_release_all();

// The two buffers of the frame's effect quads (four 48-byte vertices each),
// their capacities in quads, the write cursors while they are locked and
// what the last pass wrote.
extern VertexBufferRef effect_node_buffer;
extern VertexBufferRef effect_link_buffer;
extern uint32_t effect_node_quads_max;
extern uint32_t effect_link_quads_max;
extern uint8_t* effect_node_cursor;
extern uint8_t* effect_link_cursor;
extern uint32_t effect_node_quad_count;
extern uint32_t effect_link_quad_count;
extern uint32_t effect_node_vertex_count;
extern uint32_t effect_link_vertex_count;
// One-shot requests the pass serves and clears.
extern uint8_t effect_request_templates_rebuild;
extern uint8_t effect_request_templates_jitter;

// One object's frame: its nodes moved and written, its links written, while
// the buffers have room; its life lowered by the frame time and finished set
// once it has run out. An object whose node states no longer match its half
// only ages.
void effect_object_update(EffectObject* object, float frame_time);
void effect_part_move(EffectObject* object, uint32_t node, float frame_time);
// The alpha weight of the object's fade at its remaining life.
float effect_fade_weight(const EffectObject* object);
// The frame's pass: the requests, every live object updated into the locked
// buffers (without buffers the objects still age but write nothing), then
// the finished objects deleted.
void effect_objects_update(float frame_time);

// Both buffers drawn as camera-facing quads, links first.
void effect_quads_draw();
// Scene draw handler: effect_quads_draw, 1.
uint32_t effect_buffers_draw_handler(uint32_t argument);

// Two slots per effect kind; a slot's first byte marks it in use.
struct EffectSlot {
  uint8_t in_use = 0;
  uint32_t words[7] = {};
};
extern EffectSlot effect_slot_table[kEffectKinds][2];
// The slot when the kind is 0-81, the slot number 0 or 1 and the slot in
// use; else null.
EffectSlot* effect_slot_get(int32_t kind, int32_t slot);
// Stores 1 in the byte.
void flag_byte_set(uint8_t* flag);
// Eight floats, four words left alone and a last word.
struct FloatBlock {
  float values[8];
  uint32_t words[4];
  uint32_t last;
};
// The eight floats 0.0 and the last word 0; the four words between stay.
void float_block_clear(FloatBlock* block);

// The start-up table's entry: the slot table cleared; at exit the objects
// are deleted, the list's storage freed and the table cleared again.
void effect_objects_init();

}  // namespace vantor
