// The frame side of an appearing world object: its spawn effect, raised once,
// and the two lists of the spawn piece effect (the objects queued for this
// frame's pieces, and the pieces to draw). Main thread only; the submission
// pass, the spawn piece update and the drawing must not overlap.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/world/world_object.h"
#include "render/batches/render_param_block.h"

namespace vantor {

// One spawn piece to draw.
struct PieceDrawRecord {
  const KindParamRecord* kind_record = nullptr;
  const ObjectPart* part = nullptr;
  RenderParamBlock block;
};

// The objects whose secondary parts fly in this frame.
extern std::vector<WorldObject*> spawn_piece_queue;
extern std::vector<PieceDrawRecord> piece_draw_list;

// Whether world_object_submit does anything for an object of these flags:
// spawning and not hidden.
constexpr bool world_object_submits(uint32_t flags) { return (flags & (kSpawning | kObjectHidden)) == kSpawning; }
// The spawn effect once per object (not for participants or objects with
// flag 0x200), then, for an object with secondary parts, its place in this
// frame's queue. Nothing while the entity defaults' draw parameters or the
// object's kind parameters do not resolve.
void spawn_submit(WorldObject* object, const Mat44* matrix);
// A spawning object that is not hidden goes to spawn_submit. In line, and
// not for one whose effect is raised and that has no secondary parts: for
// that one spawn_submit does nothing whatever the data answers, and its
// asks only read. Most spawning objects are such, every frame.
inline void world_object_submit(WorldObject* object) {
  if (!world_object_submits(object->flags)) return;
  if (object->no_secondary_parts != 0 && object->spawn_effect_done != 0) return;
  spawn_submit(object, &object->local_matrix);
}
// While one stands, spawn_submit finds whether the entity defaults' draw
// parameters resolve once, for its first object, instead of for every
// object: for a submission walk, in which no data loads or goes. Main
// thread; nests.
class SpawnSubmitWalk {
 public:
  SpawnSubmitWalk();
  ~SpawnSubmitWalk();
  SpawnSubmitWalk(const SpawnSubmitWalk&) = delete;
  SpawnSubmitWalk& operator=(const SpawnSubmitWalk&) = delete;

 private:
  bool outer_active_;
  int8_t outer_defaults_;
};
// world_object_submit, within one SpawnSubmitWalk, for every world object
// whose flags under `mask` are kSpawning (the mask holds kSpawning and
// kObjectHidden), in the world order: the frame's submission pass.
void world_objects_spawn_submit(uint32_t mask);
// Draws every listed piece and empties the list.
void piece_draw_list_submit();
// Empties both lists.
void spawn_lists_clear();
// Copies the records of [first, end) to destination one by one; the
// position after the last copied record.
PieceDrawRecord* piece_record_range_copy(PieceDrawRecord* destination, const PieceDrawRecord* first,
                                         const PieceDrawRecord* end);
void empty_hook();

}  // namespace vantor
