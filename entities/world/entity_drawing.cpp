#include "entities/world/entity_drawing.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "core/bases/object_definition.h"
#include "entities/entity/fade_objects.h"
#include "entities/rewards/reward_object.h"
#include "entities/world/constants.h"
#include "entities/world_services.h"
#include "render/batches/primitive_batches.h"
#include "render/batches/shape_outline.h"
#include "render/instancing/instance_sets.h"

namespace vantor {

namespace wc = world_constants;

namespace {

const KindParamRecord* kind_record(const WorldObject* object) {
  return static_cast<const KindParamRecord*>(data_handle_resolve(object->kind_params));
}

// As one 16-byte move: the four words, as they are.
void copy4(Vec4* out, const float* c) { std::memcpy(static_cast<void*>(out), c, sizeof *out); }

void scale4(Vec4* v, float k) {
  v->x *= k;
  v->y *= k;
  v->z *= k;
  v->w *= k;
}

}  // namespace

void model_instance_record_init(InstanceRecord* r) {
  r->part = nullptr;
  r->scale = Vec4{0.0f, 0.0f, 0.0f, 0.0f};
  r->edge_vector = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  r->face_vector = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  mat44_identity(&r->matrix);
}

void entity_part_record(const WorldObject* object, const ObjectPart& part, const PieceDrawParams* draw,
                        InstanceRecord* out) {
  model_instance_record_init(out);
  InstanceRecord& r = *out;
  r.scale = Vec4{object->scale_x, object->scale_y, object->scale_z, 1.0f};
  r.width_factor = draw->draw_param_0 * wc::kInstanceSizeScale;
  copy4(&r.edge_vector, part.own_colour_c ? part.part_colour_c : object->colour_c);
  copy4(&r.face_vector, part.own_colour_d ? part.part_colour_d : object->colour_d);
  // Not exactly 1.0, or not a number: the fade scales both colours.
  if (!(object->spawn_fraction == 1.0f)) {
    scale4(&r.edge_vector, object->spawn_fraction);
    scale4(&r.face_vector, object->spawn_fraction);
  }
  if (part.spinning) matrix_multiply(&r.matrix, &part.spin_matrix, &object->local_matrix);
  else matrix_copy(&r.matrix, &object->local_matrix);
}

namespace {

// What the parts of one object store alike: its width, the rows of its
// matrix as an unspun part stores them, and its own colours, faded. Made
// once for all its parts, from the fields that stay as they are while the
// parts go to their sets.
struct ObjectInstance {
  float width_factor;
  bool faded;
  float fade;
  InstanceRows rows;
  InstanceLanes edge;
  InstanceLanes face;
};

// The object's scale as a record has it.
[[gnu::always_inline]] inline Vec4 object_scale(const WorldObject* object) {
  return Vec4{object->scale_x, object->scale_y, object->scale_z, 1.0f};
}

// Not exactly 1.0, or not a number: the fade scales both colours.
[[gnu::always_inline]] inline void object_instance_make(const WorldObject* object, const PieceDrawParams* draw,
                                                     ObjectInstance* out) {
  out->width_factor = draw->draw_param_0 * wc::kInstanceSizeScale;
  out->fade = object->spawn_fraction;
  out->faded = !(out->fade == 1.0f);
  instance_rows_make(&out->rows, object_scale(object), out->width_factor, object->local_matrix);
  out->edge = instance_lanes(object->colour_c);
  out->face = instance_lanes(object->colour_d);
  if (out->faded) {
    out->edge *= out->fade;
    out->face *= out->fade;
  }
}

// The rewards' and fade objects' walks keep in each plain part's definition
// part the set's ready batch its records went to (walk_kept, walk_batch),
// so that the next part of that definition needs only its batch's room
// tested: kept only while nothing is called that could move a set, its
// ready batch, a definition part's set or key or the frame's stamp. Such a
// call forgets them all at once: the keep goes to a number no definition
// part holds. The plain stores move only counts and totals; the next
// batches' hints and the spun parts' products only read.
uint64_t ready_keep = 1;

[[gnu::always_inline]] inline void ready_run_forget() { ++ready_keep; }

// A part's record the long way (a batch's first, most often), with the
// object's scale: out of line, as only one record in dozens goes so.
[[gnu::noinline]] void submit_part_record(InstanceSet* set, const DefinitionPart* part, const KindParamRecord* record,
                                          const WorldObject* object, float width_factor, InstanceLanes edge,
                                          InstanceLanes face, const Mat44& matrix) {
  Vec4 edge_vector, face_vector;
  std::memcpy(static_cast<void*>(&edge_vector), &edge, 16);
  std::memcpy(static_cast<void*>(&face_vector), &face, 16);
  instance_set_add_fields_record(set, part, record, object_scale(object), width_factor, edge_vector, face_vector,
                                 matrix);
}

// The kind record is the object's, resolved once for all its parts. The
// part goes to its set as entity_part_record and model_instance_submit
// would have it, from the object's rows and colours where the part has
// none of its own (a spun part's rows made from its own matrix): no record
// is built. As instance_set_add_rows adds, with the scale read from the
// object again only for a record that goes the long way. Plain: the part
// is known to have no colours of its own and not to spin.
// kRun: the rewards' and fade objects' walks, which forget their keep after
// the calls that could move a set (not after the hints, which only read).
template <bool kPlain, bool kRun = false>
[[gnu::always_inline]] inline void submit_part(const WorldObject* object, const ObjectInstance& o,
                                               const KindParamRecord* record, const ObjectPart& part) {
  DefinitionPart* definition_part = const_cast<DefinitionPart*>(part.definition_part);
  if (definition_part->render_word_b == nullptr) {
    definition_part->render_word_b = instance_set_find(&definition_part->name_hash);
    if constexpr (kRun) ready_run_forget();
  }
  InstanceSet* set = definition_part->render_word_b;
  if (set == nullptr) return;
  InstanceLanes edge = o.edge;
  InstanceLanes face = o.face;
  if (!kPlain && part.own_colour_c) {
    edge = instance_lanes(part.part_colour_c);
    if (o.faded) edge *= o.fade;
  }
  if (!kPlain && part.own_colour_d) {
    face = instance_lanes(part.part_colour_d);
    if (o.faded) face *= o.fade;
  }
  if (!kPlain && part.spinning) {
    Mat44 spun;
    matrix_multiply(&spun, &part.spin_matrix, &object->local_matrix);
    InstanceBatch* b = instance_set_ready_batch(set, definition_part->name_hash);
    if (b == nullptr) {
      submit_part_record(set, definition_part, record, object, o.width_factor, edge, face, spun);
      if constexpr (kRun) ready_run_forget();
      return;
    }
    InstanceRows rows;
    instance_rows_make(&rows, object_scale(object), o.width_factor, spun);
    instance_set_store_counted(set, b, record, rows, edge, face);
  } else {
    InstanceBatch* b = instance_set_ready_batch(set, definition_part->name_hash);
    if (b == nullptr) {
      submit_part_record(set, definition_part, record, object, o.width_factor, edge, face, object->local_matrix);
      if constexpr (kRun) ready_run_forget();
      return;
    }
    instance_set_store_counted(set, b, record, o.rows, edge, face);
  }
}

// A part's four flag bytes, where they lie side by side, read as one word:
// most parts are shown in their object's colours, unspun, and one compare
// tells so. Any other bytes take the tests one by one.
constexpr bool kPartFlagsTogether =
    sizeof(ObjectPart::own_colour_c) == 1 && sizeof(ObjectPart::own_colour_d) == 1 &&
    sizeof(ObjectPart::part_visible) == 1 && sizeof(ObjectPart::spinning) == 1 &&
    offsetof(ObjectPart, own_colour_d) == offsetof(ObjectPart, own_colour_c) + 1 &&
    offsetof(ObjectPart, part_visible) == offsetof(ObjectPart, own_colour_c) + 2 &&
    offsetof(ObjectPart, spinning) == offsetof(ObjectPart, own_colour_c) + 3;
struct PartFlagBytes {
  uint8_t own_colour_c, own_colour_d, part_visible, spinning;
};
constexpr uint32_t kPlainPartFlags = std::bit_cast<uint32_t>(PartFlagBytes{0, 0, 1, 0});

[[gnu::always_inline]] inline bool part_plain(const ObjectPart& part) {
  if constexpr (kPartFlagsTogether) {
    uint32_t word;
    std::memcpy(&word, &part.own_colour_c, sizeof word);
    return word == kPlainPartFlags;
  } else {
    return part.part_visible == 1 && part.own_colour_c == 0 && part.own_colour_d == 0 && part.spinning == 0;
  }
}

// The two words a set's ready batch was found in (the meshes' generation and
// the frame half), read as one against the frame's, made once for an
// object's plain parts: they call nothing that could move either.
static_assert(offsetof(InstanceSet, ready_parity) == offsetof(InstanceSet, ready_generation) + 4 &&
              sizeof(InstanceSet::ready_generation) == 4 && sizeof(InstanceSet::ready_parity) == 4);
[[gnu::always_inline]] inline uint64_t ready_stamp_now() {
  return uint64_t(instanced_mesh_generation) | uint64_t(uint32_t(frame_parity)) << 32;
}
[[gnu::always_inline]] inline uint64_t ready_stamp_of(const InstanceSet* set) {
  uint64_t stamp;
  std::memcpy(&stamp, &set->ready_generation, sizeof stamp);
  return stamp;
}

// The set and ready batch a plain part's record goes straight into, as
// instance_set_ready_batch finds them, with the frame's stamp at hand: null
// when its set is not known yet or has no ready batch for it.
[[gnu::always_inline]] inline InstanceBatch* plain_part_ready(const DefinitionPart* definition_part, uint64_t stamp,
                                                              InstanceSet** set_out) {
  InstanceSet* set = definition_part->render_word_b;
  if (set == nullptr) [[unlikely]]
    return nullptr;
  // A set without a ready batch has a half no frame has: the stamp's match
  // tells that there is one.
  if (ready_stamp_of(set) != stamp) [[unlikely]]
    return nullptr;
  InstanceBatch* b = set->ready;
  if (b->count >= b->capacity || b->part_key != definition_part->name_hash || b->host_block != b->block) [[unlikely]]
    return nullptr;
  *set_out = set;
  return b;
}

// A mesh's vertices per instance as instance_set_store_ready_counted takes
// them.
[[gnu::always_inline]] inline uint64_t mesh_vertices(const InstancedMesh* mesh) {
  return uint64_t(mesh->edge_vertices_per_instance) | uint64_t(mesh->face_vertices_per_instance) << 32;
}

// plain_part_ready's answer for a plain part, with its batch's mesh's
// vertices, from what its definition part keeps while it holds the walk's
// keep: then only the batch's room can have changed.
[[gnu::always_inline]] inline InstanceBatch* ready_run_part(const DefinitionPart* definition_part, uint64_t keep,
                                                            InstanceSet** set_out, uint64_t* vertices_out) {
  if (definition_part->walk_kept == keep) [[likely]] {
    InstanceBatch* b = definition_part->walk_batch;
    if (b->count >= b->capacity) [[unlikely]]
      return nullptr;
    *set_out = definition_part->render_word_b;
    *vertices_out = definition_part->walk_vertices;
    return b;
  }
  InstanceBatch* b = plain_part_ready(definition_part, ready_stamp_now(), set_out);
  if (b != nullptr) {
    definition_part->walk_kept = keep;
    definition_part->walk_batch = b;
    definition_part->walk_vertices = *vertices_out = mesh_vertices(b->mesh);
  }
  return b;
}

// The parts of a type 5 object: the part flag stands raised for its first
// part shown, and falls after it.
[[gnu::noinline]] void type_five_parts_submit(const WorldObject* object, const PieceDrawParams* draw,
                                              const KindParamRecord* record) {
  first_part_flag = 1;
  ObjectInstance instance;
  bool made = false;
  for (const ObjectPart& part : object->primary_parts) {
    if (!part.definition_part || !part.part_visible) continue;
    if (!made) {
      object_instance_make(object, draw, &instance);
      made = true;
    }
    submit_part<false>(object, instance, record, part);
    first_part_flag = 0;
  }
}

}  // namespace

void model_instance_submit(const KindParamRecord* kind_record, const ObjectPart& part, InstanceRecord* record) {
  record->part = part.definition_part;
  record->tag = kind_record;
  DefinitionPart* definition_part = const_cast<DefinitionPart*>(part.definition_part);
  if (definition_part->render_word_b == nullptr)
    definition_part->render_word_b = instance_set_find(&definition_part->name_hash);
  if (definition_part->render_word_b) instance_set_add(definition_part->render_word_b, record);
}

const PieceDrawParams* piece_draw_params_find(const KindParamRecord* record) {
  if (record) {
    if (const auto* p = static_cast<const PieceDrawParams*>(data_handle_resolve(record->piece_draw_params))) return p;
  }
  return piece_draw_params_default();
}

const PieceDrawParams* piece_draw_params_default() {
  const EntityParamLinks* links = world_services().entity_param_links();
  if (!links) return nullptr;
  const auto* defaults = static_cast<const EntityDefaults*>(data_handle_resolve(links->entity_defaults));
  if (!defaults) return nullptr;
  return static_cast<const PieceDrawParams*>(data_handle_resolve(defaults->piece_draw_params));
}

namespace {

// The EntityDrawWalk standing, if one does: the kinds met so far, each with
// its record and its PieceDrawParams, in a table by handle. A slot not made
// yet holds what the handle of no bytes resolves to, so that every slot
// answers for the handle it holds and a look is one compare: a walk's
// objects come in runs of kinds that alternate (the rewards' looks), so most
// looks are of another kind than the last.
struct KindDraw {
  uint64_t handle = 0;  // the handle's bytes
  const KindParamRecord* record = nullptr;
  const PieceDrawParams* draw = nullptr;
  // Set as the slot is made. entity_submit_shapes still tests it: without
  // the test its code came out slower in its crowd bench.
  bool draw_found = false;
};
bool walk_active = false;
constexpr uint32_t kWalkKindBits = 6;
KindDraw walk_kinds[1u << kWalkKindBits];

// The handle's three fields, alike when its bytes are.
static_assert(sizeof(DataHandle) == sizeof(uint64_t));
[[gnu::always_inline]] inline uint64_t handle_bytes(const DataHandle& h) {
  uint64_t bytes;
  std::memcpy(&bytes, &h, sizeof bytes);
  return bytes;
}

const KindParamRecord* kind_record_of(uint64_t handle) {
  DataHandle h;
  std::memcpy(static_cast<void*>(&h), &handle, sizeof h);
  return static_cast<const KindParamRecord*>(data_handle_resolve(h));
}

// A kind's record and, when it resolves, its PieceDrawParams, found as the
// slot is made: nothing loads or goes in a walk, so they are what its
// objects would find later, and the walks' draws take them as they are.
KindDraw kind_draw_of(uint64_t handle) {
  const KindParamRecord* record = kind_record_of(handle);
  return KindDraw{handle, record, record != nullptr ? piece_draw_params_find(record) : nullptr, true};
}

void walk_kinds_forget() {
  const KindDraw none = kind_draw_of(0);
  for (KindDraw& k : walk_kinds) k = none;
}

// The slot of a handle's bytes: their product with the golden ratio's
// fraction, its top bits, found as the slot's place in the table.
static_assert(sizeof(KindDraw) == 32);
[[gnu::always_inline]] inline KindDraw* walk_kind_slot(uint64_t handle) {
  const std::size_t at = std::size_t((handle * 0x9E3779B97F4A7C15ull) >> (64 - kWalkKindBits - 5)) & ~std::size_t(31);
  return reinterpret_cast<KindDraw*>(reinterpret_cast<char*>(walk_kinds) + at);
}

// Out of line: only a kind's first object in the walk, or one whose slot
// another kind took since, makes its entry.
[[gnu::noinline]] KindDraw* walk_kind_make(KindDraw* k, uint64_t handle) {
  *k = kind_draw_of(handle);
  return k;
}

// Inline: it is asked for every object the walk draws. kSlotKept: the slot
// is returned as the walk's own code holds it, also when made now, so that
// the walks' draws know it is not null; entity_submit_shapes alone keeps
// the made slot as returned, which lays out better there. A slot made only
// resolves data handles and moves no set, so the walk's keep stands over
// it: a fade object of a kind not met yet in the walk does not cost the
// next ones the parts kept.
template <bool kSlotKept>
[[gnu::always_inline]] inline KindDraw* walk_kind(const DataHandle& kind_params) {
  const uint64_t handle = handle_bytes(kind_params);
  KindDraw* k = walk_kind_slot(handle);
  if (k->handle != handle) [[unlikely]] {
    if constexpr (kSlotKept) {
      walk_kind_make(k, handle);
    } else {
      return walk_kind_make(k, handle);
    }
  }
  return k;
}

}  // namespace

EntityDrawWalk::EntityDrawWalk() : outer_active_(walk_active) {
  walk_active = true;
  walk_kinds_forget();
}
EntityDrawWalk::~EntityDrawWalk() {
  walk_active = outer_active_;
  walk_kinds_forget();
}

namespace {

// entity_submit_shapes's body: in line also in the walks of the objects
// that draw so. kSlotKept: a walk's, which draws in line only while an
// EntityDrawWalk stands (a walk opened in a member's own code ends in it,
// and leaves this one standing), so that every object has its kind's slot.
// kRun: the walk keeps the parts' batches, and forgets them after each call
// made that could move a set (a kind's slot made does not).
template <bool kSlotKept, bool kRun = false>
[[gnu::always_inline]] inline void submit_shapes_in_line(WorldObject* object) {
  if (object->draw_disabled) return;
  KindDraw* kind = kSlotKept || walk_active ? walk_kind<kSlotKept>(object->kind_params) : nullptr;
  const KindParamRecord* record = kSlotKept || kind != nullptr ? kind->record : kind_record(object);
  if (!record) return;
  if (object->draw_options & 0x1) {
    object->prepare_draw(&object->local_matrix);
    if constexpr (kRun) ready_run_forget();
    // A walk of its own in there would have forgotten the kinds.
    if (kSlotKept) kind = walk_kind<kSlotKept>(object->kind_params);
    else if (kind != nullptr) kind = walk_active ? walk_kind<kSlotKept>(object->kind_params) : nullptr;
  }
  if ((object->flags & kSpawning) && object->no_secondary_parts == 0) return;
  // Neither record: nothing of the object this frame.
  const PieceDrawParams* draw;
  if (kSlotKept) {
    draw = kind->draw;
  } else if (kind == nullptr) {
    draw = piece_draw_params_find(record);
  } else {
    if (!kind->draw_found) {
      kind->draw = piece_draw_params_find(record);
      kind->draw_found = true;
    }
    draw = kind->draw;
  }
  if (!draw) return;
  if (object->definition) {
    if (object->type_number == 5) {
      type_five_parts_submit(object, draw, record);
      if constexpr (kRun) ready_run_forget();
    } else if (!object->primary_parts.empty()) {
      // Made before the parts are looked at: it reads only fields that
      // stay as they are, so an object with no part shown wastes it.
      ObjectInstance made;
      object_instance_make(object, draw, &made);
      const ObjectPart* part = object->primary_parts.data();
      const ObjectPart* const end = part + object->primary_parts.size();
      // The plain parts whose sets have a ready batch, stored and counted as
      // submit_part<true> and instance_set_store_counted store them, while
      // nothing is called: the rows and colours stay in registers. The
      // first other part, and the rest, go the general way.
      InstanceLanes row0 = made.rows.row[0], row1 = made.rows.row[1];
      InstanceLanes row2 = made.rows.row[2], row3 = made.rows.row[3];
      InstanceLanes edge = made.edge, face = made.face;
      // Held as they are: read again from memory they would cost a load each
      // a part.
#if defined(__x86_64__)
      asm("" : "+x"(row0), "+x"(row1), "+x"(row2), "+x"(row3), "+x"(edge), "+x"(face));
#endif
      const uint64_t stamp = kRun ? 0 : ready_stamp_now();
      // Read once: for all the compiler knows, the stores below could be to it.
      const uint64_t keep = kRun ? ready_keep : 0;
      for (; part != end; ++part) {
        if (!part->definition_part) continue;
        if (!part_plain(*part)) break;
        InstanceSet* set;
        InstanceBatch* b;
        uint64_t vertices;
        if constexpr (kRun) {
          b = ready_run_part(part->definition_part, keep, &set, &vertices);
        } else {
          b = plain_part_ready(part->definition_part, stamp, &set);
        }
        if (b == nullptr) break;
        set->submitted += 1;
        set->last_tag = record;
        // The walk's kept batches count with their meshes' vertices read once.
        if constexpr (kRun) {
          instance_set_store_ready_counted(set, b, InstanceRows{{row0, row1, row2, row3}}, edge, face, vertices);
        } else {
          instance_set_store_ready(set, b, InstanceRows{{row0, row1, row2, row3}}, edge, face);
        }
        set->accepted += 1;
        if ((set->ready_ahead >> (b->count & 63)) & 1) [[unlikely]] {
          instance_set_next_batch_ahead(set, b);
          ++part;
          break;
        }
      }
      if (part != end) [[unlikely]] {
        ObjectInstance instance;
        instance.width_factor = made.width_factor;
        instance.faded = made.faded;
        instance.fade = made.fade;
        instance.rows = InstanceRows{{row0, row1, row2, row3}};
        instance.edge = edge;
        instance.face = face;
        for (; part != end; ++part) {
          if (!part->definition_part) continue;
          if (part_plain(*part)) submit_part<true, kRun>(object, instance, record, *part);
          else if (part->part_visible) submit_part<false, kRun>(object, instance, record, *part);
        }
      }
    }
    if (!object->outline_points || object->outline_point_count <= 0) return;
  }
  // The outline's segments straight from the object: its matrix, its
  // scale and its colour, as the block would carry them.
  const float scale[3] = {object->scale_x, object->scale_y, object->scale_z};
  Vec4 colour;
  copy4(&colour, object->colour);
  const int32_t points = object->outline_point_count > 0 ? object->outline_point_count : 0;
  outline_pairs_submit(&object->local_matrix, scale, &colour, object->outline_points, points);
  if constexpr (kRun) ready_run_forget();
}

// Whether the object's submit_shapes is T's, read from its table of
// operations; without the compiler's way to read it, never.
template <class T>
[[gnu::always_inline]] inline bool draws_as(WorldObject* object) {
#if defined(__GNUC__) && !defined(__clang__)
  using Draw = void (*)(WorldObject*);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
  return reinterpret_cast<Draw>(object->*(&WorldObject::submit_shapes)) == reinterpret_cast<Draw>(&T::submit_shapes);
#pragma GCC diagnostic pop
#else
  (void)object;
  return false;
#endif
}

// The walks without an EntityDrawWalk: every member draws as it would
// alone. Out of line, so that the walks' own loops are laid out for the
// draw in line with the kinds' slots, as the play's pass draws.
template <class T, uint32_t T::*Slot>
[[gnu::noinline]] void order_submit_alone(WalkOrder<T, Slot>& order) {
  draw_walk(order, [](T* member) {
    if (member->flags & kObjectQueued) return;
    if (draws_as<T>(member)) submit_shapes_in_line<false>(member);
    else member->submit_shapes();
  });
}
template <class T, uint32_t T::*Slot>
[[gnu::noinline]] void entities_order_submit_alone(WalkOrder<T, Slot>& order) {
  draw_walk(order, [](T* object) {
    if (object->flags & (kObjectQueued | kObjectParticipant)) return;
    object->glow();
    if (draws_as<T>(object)) submit_shapes_in_line<false>(object);
    else object->submit_shapes();
    if (!object->draw_disabled) object->hub_items();
  });
}

// The rewards' and fade objects' walks within an EntityDrawWalk. Built
// twice (kWide): each build has a walk and a visit of its own, in line in
// it, so that the wide one's code is all of the wide encoding.
template <bool kWide, class T, uint32_t T::*Slot>
[[gnu::always_inline]] inline void order_submit_in_line(WalkOrder<T, Slot>& order) {
  ready_run_forget();
  draw_walk(order, [](T* member) __attribute__((always_inline)) {
    if (member->flags & kObjectQueued) return;
    if (draws_as<T>(member)) {
      submit_shapes_in_line<true, true>(member);
    } else {
      member->submit_shapes();
      ready_run_forget();
    }
  });
}

// The entities' walk within an EntityDrawWalk, built twice as the rewards'.
template <bool kWide, class T, uint32_t T::*Slot>
[[gnu::always_inline]] inline void entities_submit_in_line(WalkOrder<T, Slot>& order) {
  draw_walk(order, [](T* object) __attribute__((always_inline)) {
    if (object->flags & (kObjectQueued | kObjectParticipant)) return;
    object->glow();
    if (draws_as<T>(object)) submit_shapes_in_line<true, false>(object);
    else object->submit_shapes();
    // The entity's markers, placed where it stands this frame: short-lived
    // hub items, so each frame's pair follows the entity.
    if (!object->draw_disabled) object->hub_items();
  });
}

}  // namespace

void entity_submit_shapes(WorldObject* object) { submit_shapes_in_line<false>(object); }

template <class T, uint32_t T::*Slot>
void entity_order_submit(WalkOrder<T, Slot>& order) {
  if (!walk_active) return order_submit_alone(order);
#if defined(__x86_64__)
  if (walks_wide) return walk_wide<&order_submit_in_line<true, T, Slot>>(order);
#endif
  order_submit_in_line<false>(order);
}

// Both draw as entity_submit_shapes (reward_object.cpp, fade_objects.cpp).
template void entity_order_submit(RewardWalkOrder& order);
template void entity_order_submit(FadeWalkOrder& order);

template <class T, uint32_t T::*Slot>
void entities_order_submit(WalkOrder<T, Slot>& order) {
  if (!walk_active) return entities_order_submit_alone(order);
#if defined(__x86_64__)
  if (walks_wide) return walk_wide<&entities_submit_in_line<true, T, Slot>>(order);
#endif
  entities_submit_in_line<false>(order);
}

// Entity's submit_shapes is entity_submit_shapes (entity.cpp).
template void entities_order_submit(EntityWalkOrder& order);

void small_record_reset(SmallRecord* r) {
  r->word_a = 0;
  r->byte_a = 0;
  r->value = 0.0f;
  r->words[0] = r->words[1] = r->words[2] = 0;
}

}  // namespace vantor
