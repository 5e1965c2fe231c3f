// The root class of everything on the play field: transform, motion, scale,
// radii, the flag word, four colours, the spawn fade, the bound definition
// and kind parameters with the parts built from them, and the membership in
// the program-wide world_object_list.
#pragma once

#include <cstdint>
#include <vector>

#include "data/formats/data_arena.h"
#include "entities/world/object_list.h"
#include "entities/world/object_storage.h"
#include "entities/world/walk_order.h"
#include "platform/maths/strip.h"
#include "platform/maths/vector_math.h"

namespace vantor {

struct DefinitionPart;
struct HitRecord;
struct KindParamRecord;
struct ObjectDefinition;
struct RenderObject;
struct ShapeInstance;
class ShapedKind;

// Bits of WorldObject::flags.
inline constexpr uint32_t kObjectQueued = 0x1;           // queued for removal
inline constexpr uint32_t kObjectParticipant = 0x2;      // left out of the per-step walks
inline constexpr uint32_t kObjectTouchA = 0x4;           // with 0x100 and without 0x40: touches targets
inline constexpr uint32_t kObjectFreeMotion = 0x8;       // motion ignores the world time scale
inline constexpr uint32_t kSpawning = 0x10;              // the spawn fade is running
inline constexpr uint32_t kObjectNoTouch = 0x40;
inline constexpr uint32_t kObjectFade = 0x80;
inline constexpr uint32_t kObjectTouchB = 0x100;
inline constexpr uint32_t kObjectNoSpawnEffect = 0x200;
inline constexpr uint32_t kObjectKindShape = 0x400;      // the kind data has a shape
inline constexpr uint32_t kObjectAfterMove = 0x800;      // update_after_move is called
inline constexpr uint32_t kObjectOwner = 0x4000;         // other objects may link to it
inline constexpr uint32_t kObjectActive = 0x10000;       // counted in active_entity_count
inline constexpr uint32_t kObjectHidden = 0x40000;
inline constexpr uint32_t kObjectNoFieldContact = 0x800000;
inline constexpr uint32_t kObjectSpared = 0x08000000;       // spared by the field clears
inline constexpr uint32_t kObjectNoObstacleTest = 0x20000000;

// Bits of WorldObject::kind_steps.
inline constexpr uint8_t kOwnPostUpdate = 0x1;
inline constexpr uint8_t kOwnFrame = 0x2;  // compute_matrix
inline constexpr uint8_t kOwnTransformChanged = 0x4;
inline constexpr uint8_t kKindStepsUnlearnt = 0xff;  // every one of them called

// One part of an object, showing one DefinitionPart.
struct ObjectPart {
  // What the draw reads of every part comes first, on one line: the part
  // it shows, its flag bytes and its own colours; the spin matrix, read of
  // a part that spins, follows them.
  const DefinitionPart* definition_part;
  uint8_t own_colour_c;
  uint8_t own_colour_d;
  uint8_t part_visible;
  uint8_t spinning;
  float part_colour_c[4];
  float part_colour_d[4];
  int32_t part_word;
  Mat44 spin_matrix;
  Vec4 piece_position;
  Vec4 piece_start;
  Vec4 spin_axis;
  Vec4 piece_axis;
  float spin_angle;
  float piece_spin;
  float spin_rate;
  float part_float;
  uint32_t part_words[2];
};

// The part arrays of an object, kept in the world slabs.
using ObjectPartArray = std::vector<ObjectPart, WorldStorageAllocator<ObjectPart>>;

// Constructs one part with its defaults.
void object_part_init(ObjectPart* part);

class WorldObject {
 public:
  // world_object_init: joins the tail of world_object_list, binds the
  // definition of the name and takes its start heading from the play field.
  WorldObject(const Vec4* start_position, int32_t type_number, const char* definition_name);
  WorldObject(const WorldObject&) = delete;
  WorldObject& operator=(const WorldObject&) = delete;
  // world_object_destroy.
  virtual ~WorldObject();

  // Objects made with new (and storage given to a set-up from
  // world_storage_take) live in the world slabs.
  static void* operator new(std::size_t bytes) { return world_storage_take(bytes); }
  static void* operator new(std::size_t bytes, const std::nothrow_t& n) noexcept {
    return world_storage_take(bytes, n);
  }
  static void* operator new(std::size_t, void* storage) noexcept { return storage; }
  static void operator delete(void* storage) noexcept { world_storage_give(storage); }
  static void operator delete(void* storage, const std::nothrow_t&) noexcept { world_storage_give(storage); }
  static void operator delete(void*, void*) noexcept {}

  // The table of operations, in slot order.
  virtual void submit_shapes() {}
  virtual void prepare_draw(const Mat44* local) {}
  // After the update stored the new matrix; a class whose objects hide on
  // the far side of the field installs view_facing_test (view_facing.h) here.
  virtual void transform_changed() {}
  virtual void update() {}
  virtual void update_after_move() {}
  virtual void post_update() {}
  // The object's transform; the base is object_world_matrix_build.
  virtual Mat44* compute_matrix(Mat44* result);
  virtual void on_contact(const Vec4* contact) {}
  // The base body is object_set_attachment.
  virtual void set_attachment(const AttachmentParams& params);
  virtual void on_spawn_complete() {}
  // Called by an attacker on itself with the object it has just hit.
  virtual void touch(WorldObject* other) {}
  virtual void hit(const HitRecord* record) {}
  virtual void damaged(const HitRecord* record) {}
  virtual void kill_effects(const HitRecord* record, uint32_t options) {}
  virtual void kill(const HitRecord* record) {}
  // A target-list member is touched (toucher may be null).
  virtual void on_touched(WorldObject* toucher) {}
  // The heading along the motion: the velocity normalised (a still object's
  // stays as it is, as vec4_normalize leaves it).
  void face_velocity() {
    direction = velocity;
    vec4_normalize(&direction);
  }

  // The members lie by the walks that read them, on as few lines as they
  // fit (an object starts on a 16-byte boundary).
  // First, in the object's first 32 bytes with the table pointer, what
  // nearly every walk and every search of the grid or of a list reads of
  // each object it passes: the flags, the radius and the position. For an
  // object that starts on a line or a quarter or half way along one they
  // lie on one line, so a search waits on one line of it, not two. Then the
  // type, the bytes the draw and the spawn submit test first, and the claim
  // or owner that the rewards' attraction and the linked kinds' searches
  // read with the position: on that line too for an object starting on a
  // line or a quarter along one.
  uint32_t flags = 0;
  float radius = 0.0f;
  Vec4 position;
  int32_t type_number;
  uint8_t spawn_pieces_ready = 0;
  uint8_t draw_disabled = 0;
  uint8_t no_secondary_parts = 1;
  uint8_t spawn_effect_done = 0;
  WorldObject* owner_link = nullptr;
  // From the start to the part arrays' record, what the frame's draw reads:
  // the draw walk asks for these lines ahead, and waits on how many are in
  // flight. Past the matrix lies what only the draw reads.
  Mat44 local_matrix;
  float scale_x = 1.0f, scale_y = 1.0f, scale_z = 1.0f;
  uint32_t draw_options = 0;
  float colour_c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int32_t outline_point_count = 0;
  float spawn_fraction = 1.0f;
  float colour_d[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  const float (*outline_points)[3] = nullptr;
  DataHandle kind_params;
  const ObjectDefinition* definition = nullptr;
  ObjectPartArray primary_parts;
  // From here to the drawables' record, what the per-step update reads of
  // every object: its motion (the position stands first, above), then the
  // field's answer and what the step looks at once it has moved.
  Vec4 previous_position;
  // Beside the copied position: the field's draw reads the two of every
  // entity, the step neither.
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 velocity;
  Vec4 direction;
  Strip* attachment = nullptr;
  float surface_param = 0.0f;
  int32_t colour_mode = 0;
  int32_t surface_index = -1;
  // The field's last answer for this object (object_field_normal): the
  // position and hint it was asked with and the field's serial (0: none).
  int32_t field_normal_hint = -1;
  uint32_t field_normal_serial = 0;
  // The object's place in world_walk_order, written as the walk squeezes it.
  uint32_t walk_slot = 0;
  Vec4 surface_normal;
  Vec4 field_normal_at;
  Vec4 field_normal;
  // 0: no primary part spins, and the update's spin walk is left out. Set
  // wherever a part's spin is turned on; the walk brings it back to 0 once
  // it finds no part spinning (a fresh object has not been walked yet).
  uint8_t parts_may_spin = 1;
  // 1: the kept answer is from a settle the field said would leave position,
  // hint and normal as they are if asked again (object_field_settle).
  uint8_t field_settle_still = 0;
  // 0: the object has no colour mode and nothing hangs on its frame (no
  // attachment, render entries or drawable parts), and the update leaves
  // them out. Set wherever one of them is given; the update brings it back
  // to 0 once it finds none (a fresh object has not been stepped yet).
  uint8_t step_extras_maybe = 1;
  // Which of the step's table operations the object's kind gives a body of
  // its own (kOwnPostUpdate, kOwnFrame, kOwnTransformChanged), learnt from
  // the table at its first step, which a fresh step_extras_maybe brings
  // about: the step calls only those.
  uint8_t kind_steps = kKindStepsUnlearnt;
  // What hangs on the frame, read by the step only where step_extras_maybe
  // says some may.
  std::vector<ShapeInstance*, WorldStorageAllocator<ShapeInstance*>> render_entries;
  std::vector<RenderObject*, WorldStorageAllocator<RenderObject*>> drawable_parts;
  float colour_b[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float base_radius;
  float outer_radius = 1.0f;
  ObjectListNode list_node{this};
  float spawn_time = 0.0f;
  float spawn_duration = 1.0f;
  float spawn_effect_param_b = 1.0f, spawn_effect_param_c = 1.0f;
  float kind_value;
  float block_value_a = 0.0f;
  // 1 or 2 (an entity a participant's ring made): no kill statistics and no
  // reward, and spared by a field clear that is not forced.
  uint32_t exemption = 0;
  float reserved_float = 1.0f;
  float block_value_b = 0.0f;
  uint32_t reserved_words[4] = {};
  WorldObject* removal_link = nullptr;
  const char* definition_name;
  uint32_t definition_name_hash = 0;
  ObjectPartArray secondary_parts;

 protected:
  // For a kind that binds a second definition straight after its set-up:
  // the name's definition is looked up here as ever, but its parts are left
  // to object_bind_definition_after, which builds them with the second's.
  // With `frame` the frame taken from the registered field is not written,
  // for a kind that writes its frame whole at its end.
  struct PartsLater {
    bool frame;
  };
  WorldObject(const Vec4* start_position, int32_t type_number, const char* definition_name, PartsLater later);
};

// Constructs a WorldObject in the storage.
WorldObject* world_object_init(void* storage, const Vec4* start_position, int32_t type_number,
                               const char* definition_name);
// Slot 0: destroys; bit 0 of the flags also frees the storage.
void world_object_delete(WorldObject* object, uint32_t flags);

// Hints for a walk of a list of world objects standing at `node`: the
// list's order is not the memory's, so the walk would wait on memory for
// every member. They read only what the walk reads anyway and change
// nothing. The member after the next is found from where its node lies in
// it, as the node at hand lies in its own (at the end the head's
// neighbourhood is asked for, which does no harm). Always inlined: a call
// that only asks for memory would be dropped as doing nothing.
[[gnu::always_inline]] inline const char* object_walk_after_next(const ObjectListNode* node) {
  const auto node_at = reinterpret_cast<std::uintptr_t>(node) - reinterpret_cast<std::uintptr_t>(node->owner);
  return reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(node->next->next) - node_at);
}
// Any list: the member after the next, its first `lines` cache lines and
// its node.
[[gnu::always_inline]] inline void object_walk_ahead(const ObjectListNode* node, int lines) {
  const ObjectListNode* next = node->next;
  if (!next->owner) return;
  __builtin_prefetch(next->next);
  const char* after = object_walk_after_next(node);
  for (int line = 0; line < lines; ++line) __builtin_prefetch(after + line * 64);
}
// world_object_list, for a walk that reads the flags: the member after the
// next's flags and node.
[[gnu::always_inline]] inline void world_walk_ahead_flags(const ObjectListNode* node) {
  const ObjectListNode* next = node->next;
  const WorldObject* o = next->owner;
  if (!o) return;
  __builtin_prefetch(next->next);
  const char* after = object_walk_after_next(node);
  __builtin_prefetch(after + (reinterpret_cast<const char*>(&o->flags) - reinterpret_cast<const char*>(o)));
}
// world_object_list, for the per-step update: the member after the next
// whole, and the next member's part arrays.
[[gnu::always_inline]] inline void world_walk_ahead(const ObjectListNode* node) {
  const WorldObject* o = node->next->owner;
  if (!o) return;
  object_walk_ahead(node, 10);
  const char* parts = reinterpret_cast<const char*>(o->primary_parts.data());
  const std::size_t part_bytes = o->primary_parts.size() * sizeof(ObjectPart);
  for (std::size_t at = 0; at < part_bytes && at < 1024; at += 64) __builtin_prefetch(parts + at);
  __builtin_prefetch(o->drawable_parts.data());
}

// world_walk_order, for the per-step update at the slot: the member four
// ahead whole. Nothing is read of a member ahead: a read of one whose lines
// are still on their way holds up the walk, and the spinning parts and
// drawables such a read would find are rare. An empty slot is not told
// apart: the hints for the lowest page, which nothing maps, are dropped,
// and every member is spared the test. Every line is asked for: a hint every
// other line, or none, leaves the walk waiting (slower by a tenth or more).
[[gnu::always_inline]] inline void world_walk_order_ahead(const WalkOrder<WorldObject, &WorldObject::walk_slot>& order,
                                                          std::size_t slot) {
  const auto after = reinterpret_cast<std::uintptr_t>(order.member_near(slot + 4));
  // Written out: as a loop the ten hints cost four times their own.
#pragma GCC unroll 10
  for (int line = 0; line < 10; ++line) __builtin_prefetch(reinterpret_cast<const char*>(after + line * 64));
}

// Every live world object, oldest first.
OwningObjectList& world_object_list();
// The same members in the same order, for the per-step and per-frame walks.
using WorldWalkOrder = WalkOrder<WorldObject, &WorldObject::walk_slot>;
WorldWalkOrder& world_walk_order();
// Deletes every member; the removal queue must be emptied first.
void world_object_list_clear();
// Whether the object is still a live world object (for pointers kept
// across frames, which the object's end does not clear).
bool world_object_listed(const WorldObject* object);

// The standard transform: orientation_from_direction of position, direction
// and the surface index. Where the object's kept field answer is for the
// registered play field at the same position and hint, the frame is built
// from it (the field would answer the same bits).
Mat44* object_world_matrix_build(Mat44* result, WorldObject* object);

// The field's normal at the object's position with the surface index as the
// hint. The answer is kept with what it was asked with; asking the same field
// again at the same position (bit for bit) with the same hint gives the kept
// answer without a new question, as surface_normal_at answers the same question the
// same way and leaves the hint it answered with.
Vec4* object_field_normal(Vec4* out, WorldObject* object, ShapedKind* field);
// The field's place_on_surface of the object's position, direction and
// velocity, then object_field_normal into surface_normal, from one question
// (the answer is kept as object_field_normal keeps it). Asked again where
// that settle would leave everything as it is, the field only turns the
// direction and velocity (settle_unmoved).
void object_field_settle(WorldObject* object, ShapedKind* field);

}  // namespace vantor
