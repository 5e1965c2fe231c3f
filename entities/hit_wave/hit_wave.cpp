#include "entities/hit_wave/hit_wave.h"

#include <cmath>
#include <cstddef>
#include <new>

#include "core/bases/shaped_kind.h"
#include "entities/entity/constants.h"
#include "entities/entity/grid_members.h"
#include "core/shared/object_flags.h"
#include "entities/hit_wave/constants.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/float_convert.h"

namespace vantor {

namespace hc = hit_wave_constants;
namespace ec = entity_constants;

OwningObjectList hit_wave_list;
std::vector<WorldObject*> hit_collect_buffer;

namespace {

// Radius gained over one step, cut to the maximum.
float radius_limited(float maximum, float value) { return maximum - value < 0.0f ? maximum : value; }

}  // namespace

HitWave::HitWave(const Vec4* position, WorldObject* owner, uint32_t mode, WorldObject* source, float maximum,
                 float growth)
    : WorldObject(position, hc::kHitWaveType, hc::kDefinitionName),
      collection_mode(mode),
      maximum_radius(maximum),
      growth_rate(growth) {
  object_list_append(&hit_wave_list, &wave_node);
  mat44_identity(&source_frame);
  owner_link = owner;
  flags |= hc::kWaveFlag;
  exemption |= hc::kWaveExemption;
  // The frame of the source, else of the owner; identity without either.
  if (WorldObject* s = source ? source : owner) {
    Vec4 row0 = s->direction, row2{};
    if (ShapedKind* field = world_services().play_field_shape())
      field->surface_normal_at(&row2, &s->position, &s->surface_index);
    Vec4 row1{row0.y * row2.z - row0.z * row2.y, row0.z * row2.x - row0.x * row2.z, row0.x * row2.y - row0.y * row2.x,
              0.0f};
    vec4_normalize(&row1);
    const Vec4 row3{s->position.x, s->position.y, s->position.z, 1.0f};
    const Vec4* rows[4] = {&row0, &row1, &row2, &row3};
    for (int r = 0; r < 4; ++r) {
      source_frame.m[r][0] = rows[r]->x;
      source_frame.m[r][1] = rows[r]->y;
      source_frame.m[r][2] = rows[r]->z;
      source_frame.m[r][3] = rows[r]->w;
    }
  }
  radius = radius_limited(maximum_radius, growth_rate * world_services().step_length());
  hit_wave_pass(this);
  entity_apply_kind_params(this);
  Mat44 m;
  object_world_matrix_build(&m, this);
  local_matrix = m;
}

HitWave::~HitWave() { object_list_unlink(&wave_node); }

void HitWave::update() { hit_wave_update(this); }
void HitWave::post_update() { hit_wave_scale_from_radius(this); }

void hit_wave_scale_from_radius(HitWave* wave) {
  wave->scale_x = wave->scale_y = wave->scale_z = wave->radius * hc::kWaveScaleFactor;
}

HitWave* owned_object_init(void* storage, const Vec4* position, WorldObject* owner, uint32_t mode,
                           WorldObject* source, float maximum_radius, float growth_rate) {
  return new (storage) HitWave(position, owner, mode, source, maximum_radius, growth_rate);
}

// Every wave unlinks itself as it goes, so the clear's closing reset of the
// head finds it already empty.
void hit_wave_delete_all(OwningObjectList* list) { owning_list_clear(list); }

void hit_wave_list_teardown() { owning_list_clear(&hit_wave_list); }

void hit_collect_add(WorldObject* object) { hit_collect_buffer.push_back(object); }

void hit_wave_pass(HitWave* wave) {
  const uint32_t mode = wave->collection_mode;
  if (mode >= hc::kModeCount) return;
  HitRecord record{wave, wave->owner_link, mode == hc::kCountingMode ? hc::kCountingCause : hc::kAreaCause, 0};
  const Vec4* centre = &wave->position;
  const float r = wave->radius;
  switch (mode) {
    case 0:
      hit_wave_collect_counting(&record, centre, r, &wave->hit_count);
      break;
    case 1:
      hit_wave_collect_kind1(&record, centre, r);
      break;
    case 2:
      hit_wave_collect_kind2(&record, centre, r);
      break;
    case 3:
      hit_wave_collect_skip58(&record, centre, r);
      break;
    case 4:
      hit_wave_collect_kind4(&record, centre, r);
      break;
    case 5:
      hit_wave_collect_kind5(&record, centre, r);
      break;
    default:
      hit_wave_collect(&record, centre, r);
      break;
  }
}

void hit_wave_update(HitWave* wave) {
  WorldServices& services = world_services();
  if (!(wave->maximum_radius > wave->radius)) {
    if (wave->collection_mode == hc::kCountingMode) {
      const auto* participant = dynamic_cast<const Participant*>(wave->owner_link);
      if (participant && participant->play_entry_index == 0) services.stats_best_a_raise(wave->hit_count);
    }
    services.entity_queue_removal(wave);
    return;
  }
  wave->radius = radius_limited(wave->maximum_radius, std::fma(wave->growth_rate, services.step_length(), wave->radius));
  hit_wave_pass(wave);
}

namespace {

int32_t cell_coordinate(int32_t value) { return (value >> ec::kGridCellShift) & (ec::kGridSide - 1); }

// Cells to visit along one axis from the low bound's cell: each covered cell
// once, and every cell once when the bounds lie a whole grid or more apart.
int32_t cells_covered(int32_t low, int32_t high) {
  const int64_t span = (int64_t(high) >> ec::kGridCellShift) - (int64_t(low) >> ec::kGridCellShift) + 1;
  if (span >= ec::kGridSide) return ec::kGridSide;
  return ((cell_coordinate(high) - cell_coordinate(low)) & (ec::kGridSide - 1)) + 1;
}

// What a visit tells the walk: stop, go on, or go on after a call out of
// the wave (a hit or a touch), which may have changed the cells.
enum class Walk { stop, next, next_after_call };

// Visits every object of the grid cells the square of the radius about the
// centre covers, in cell and list order, until the visit answers stop or a
// node without an object ends the scan.
template <typename Visit>
void grid_walk(EntityGridCell* grid, const Vec4* c, float radius, Visit visit) {
  if (!grid) return;
  const int32_t x0 = float_to_int32_saturating(c->x - radius), x1 = float_to_int32_saturating(c->x + radius);
  const int32_t y0 = float_to_int32_saturating(c->y - radius), y1 = float_to_int32_saturating(c->y + radius);
  const int32_t columns = cells_covered(x0, x1), rows = cells_covered(y0, y1);
  const int32_t first_column = cell_coordinate(x0), first_row = cell_coordinate(y0);
  // The entity grid's member arrays hold each cell's objects in its list's
  // order: the walk follows the list, and the array tells it which objects
  // come next, so that those a few ahead are asked for instead of each
  // node waiting on the one before. Only a hint: the array is taken once a
  // cell, and again after a visit that called out, which may change it.
  const bool hinted = grid == entity_grid;
  constexpr uint32_t kAhead = 6;
  for (int32_t j = 0; j < rows; ++j) {
    const int32_t row = (first_row + j) & (ec::kGridSide - 1);
    for (int32_t i = 0; i < columns; ++i) {
      const int32_t index = row * ec::kGridSide + ((first_column + i) & (ec::kGridSide - 1));
      EntityGridCell& cell = grid[index];
      std::size_t next = 0;
      GridCellMembers m;
      if (hinted) m = entity_grid_cell_members(index);
      const auto ask = [&]() __attribute__((always_inline)) {
        if (next >= std::size_t(m.end - m.begin)) return;
        if (const WorldObject* a = m.begin[next].owner) {
          // The member's slot word sits beside its list node.
          __builtin_prefetch(m.begin[next].slot);
          __builtin_prefetch(&a->position);
          __builtin_prefetch(&a->flags);
          __builtin_prefetch(&a->type_number);
        }
        ++next;
      };
      if (hinted)
        for (uint32_t k = 0; k < kAhead; ++k) ask();
      for (ObjectListNode* node = cell.head.next; node != &cell.head; node = node->next) {
        WorldObject* o = node->owner;
        if (!o) return;  // a node without an object ends the scan
        if (hinted) ask();
        const Walk w = visit(o);
        if (w == Walk::stop) return;
        if (hinted && w == Walk::next_after_call) m = entity_grid_cell_members(index);
      }
    }
  }
}

float distance2(const WorldObject* o, const Vec4* c) {
  const float dx = o->position.x - c->x, dy = o->position.y - c->y;
  const float dz = o->position.z - c->z, dw = o->position.w - c->w;
  return ((dx * dx + dy * dy) + dz * dz) + dw * dw;
}

// Within the radius, or the radius plus the object's own: not further than
// the reach, so a NaN distance counts as inside.
bool within(const WorldObject* o, const Vec4* c, float radius, bool add_own) {
  const float reach = add_own ? radius + o->radius : radius;
  return !(distance2(o, c) > reach * reach);
}


void grid_collect(const Vec4* c, float radius, bool skip_type) {
  grid_walk(entity_grid, c, radius, [&](WorldObject* o) {
    if (o->flags & hc::kAreaSkipFlags) return Walk::next;
    if (skip_type && o->type_number == hc::kSkippedType) return Walk::next;
    if (within(o, c, radius, true)) hit_collect_buffer.push_back(o);
    return Walk::next;
  });
}

// One sweep of modes 0, 1, 2 and 4: the entities the flag mask and the type
// list leave, within the reach, collected and counted (type 3 filtered at
// once in mode 2), delivered, then the hostile shots within the reach queued
// for removal when the sweep clears shots. Each mode's rule is fixed, so it
// is a template argument: its type list ends at 0 and folds into the test.
struct Sweep {
  uint32_t mask;
  const int32_t* skipped_types;  // ends at 0
  bool add_own_radius;
  bool touch_type3;
  bool clear_shots;
};

template <const Sweep& rule>
void sweep(HitRecord* record, const Vec4* c, float radius, uint32_t* hit_count) {
  grid_walk(entity_grid, c, radius, [&](WorldObject* o) {
    if (o->flags & rule.mask) return Walk::next;
    for (const int32_t* t = rule.skipped_types; *t; ++t)
      if (o->type_number == *t) return Walk::next;
    if (!within(o, c, radius, rule.add_own_radius)) return Walk::next;
    if (rule.touch_type3 && o->type_number == hc::kTouchedType) {
      o->hit(record);
      return Walk::next_after_call;
    }
    hit_collect_buffer.push_back(o);
    ++shockwave_hit_count;
    if (hit_count) ++*hit_count;
    return Walk::next;
  });
  hit_list_deliver(record);
  if (!rule.clear_shots) return;
  WorldServices& services = world_services();
  grid_walk(large_object_grid, c, radius, [&](WorldObject* shot) {
    // The flags first: most shots are not hostile, and the variant test casts.
    if (shot->flags & kObjectQueued) return Walk::next;
    if (!(shot->flags & hc::kHostileShot)) return Walk::next;
    if (projectile_variant_is(shot, hc::kItemVariant) != 0) return Walk::next;
    if (!within(shot, c, radius, rule.add_own_radius)) return Walk::next;
    services.entity_queue_removal(shot);
    return Walk::next_after_call;
  });
}

constexpr Sweep kCountingSweep{hc::kSweepMask, hc::kMode0Types, false, false, true};
constexpr Sweep kCountingSweepWith58{hc::kSweepMask, hc::kMode0TypesWith58, false, false, true};
constexpr Sweep kMode1Sweep{hc::kSweepMask, hc::kMode1Types, true, false, true};
constexpr Sweep kMode2Sweep{hc::kSweepMask, hc::kMode2Types, true, true, true};
constexpr Sweep kMode4Sweep{hc::kSweepMaskMode4, hc::kMode4Types, true, false, false};

}  // namespace

uint32_t shockwave_hit_count = 0;
uint8_t shockwave_include_type58 = 0;

void hit_wave_collect(HitRecord* record, const Vec4* centre, float radius) {
  grid_collect(centre, radius, false);
  hit_list_deliver(record);
}

void hit_wave_collect_skip58(HitRecord* record, const Vec4* centre, float radius) {
  grid_collect(centre, radius, true);
  hit_list_deliver(record);
}

void hit_wave_collect_counting(HitRecord* record, const Vec4* centre, float radius, uint32_t* hit_count) {
  if (shockwave_include_type58) sweep<kCountingSweepWith58>(record, centre, radius, hit_count);
  else sweep<kCountingSweep>(record, centre, radius, hit_count);
}

void hit_wave_collect_kind1(HitRecord* record, const Vec4* centre, float radius) {
  sweep<kMode1Sweep>(record, centre, radius, nullptr);
}

void hit_wave_collect_kind2(HitRecord* record, const Vec4* centre, float radius) {
  sweep<kMode2Sweep>(record, centre, radius, nullptr);
}

void hit_wave_collect_kind4(HitRecord* record, const Vec4* centre, float radius) {
  sweep<kMode4Sweep>(record, centre, radius, nullptr);
}

void hit_wave_collect_kind5(HitRecord* record, const Vec4* centre, float radius) {
  // Each occupant of the covered cells that carries the participant bit hits
  // every live participant this peer owns once.
  grid_walk(entity_grid, centre, radius, [&](WorldObject* o) {
    if (!(o->flags & kObjectParticipant)) return Walk::next;
    for (ObjectListNode* n = target_list().next; n->owner; n = n->next) {
      auto* p = static_cast<Participant*>(n->owner);
      if (!(p->flags & kObjectQueued) && object_flag_bit11(&p->shared)) p->kill(record);
    }
    return Walk::next_after_call;
  });
}

void hit_list_deliver(HitRecord* record) {
  // The entries leave the shared buffer before any handler runs: a handler
  // may make a wave, whose first pass collects into and delivers from the
  // shared buffer on its own.
  std::vector<WorldObject*> list;
  list.swap(hit_collect_buffer);
  const HitWave* wave = record->source && record->source->type_number == hc::kHitWaveType
                            ? dynamic_cast<const HitWave*>(record->source)
                            : nullptr;
  const bool rationed = wave && wave->collection_mode == hc::kRationedMode;
  const size_t n = list.size();
  const size_t group = n < 2 ? 1 : n < 4 ? 2 : n < 8 ? 4 : n < 16 ? 8 : hc::kLargestGroup;
  int32_t full = 0;
  for (size_t k = 0;; ++k) {
    if (k == list.size()) {
      // Objects a handler added to the buffer itself belong to this delivery.
      if (hit_collect_buffer.empty()) break;
      list.insert(list.end(), hit_collect_buffer.begin(), hit_collect_buffer.end());
      hit_collect_buffer.clear();
    }
    if (rationed) {
      if (k % group == 0 && full < hc::kFullEffectLimit) {
        record->flags = 0;
        ++full;
      } else {
        record->flags = hc::kRationedFlags;
      }
    }
    list[k]->kill(record);
  }
  // The storage goes back, so the buffer keeps its working size.
  list.clear();
  if (list.capacity() > hit_collect_buffer.capacity()) list.swap(hit_collect_buffer);
}

}  // namespace vantor
