/*
 * Loads, starts, steps and lists the play field's grid waves, all kept in static storage.
 * field_falloff_setup gives the waves their definitions, and the start functions and slot posts
 * then set them running. A post starts a table wave at once, or waits in pending_falloff_posts
 * while the wave in active_falloff_record runs. falloff_records_update steps the waves, rebuilds
 * active_falloffs and only then drains part of the queue. Setup has to come before any start,
 * because a wave without a definition is skipped.
 */
#include "render/passes/falloff_slots.h"

#include "platform/maths/random.h"
#include "platform/system/exit_table.h"
#include "render/api/frame_step.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/passes/field_blocks.h"
#include "render/passes/render_pass_setup.h"
#include "render/play/play_source.h"
#include "render/sim/sim_worker.h"

namespace vantor {

GridWave* active_falloff_record = nullptr;
constinit GridWave slot_table[kFalloffSlotRows][kFalloffSubSlots];
constinit GridWave falloff_record_spare;
constinit GridWave field_falloff_first;
constinit GridWave field_falloff_second;
constinit GridWave falloff_kind_records[kFalloffKinds];
Vec4 field_falloff_position;
uint8_t field_falloff_flag = 0;
std::deque<PendingFalloffPost> pending_falloff_posts;
Pow2Array<GridWave*> active_falloffs;
uint8_t face_light_enable = 0;

namespace {

// Reset and exit both free waves through this walk, so a wave added to the globals above must be
// added here too.
template <typename F>
void each_wave(F f) {
  for (auto& row : slot_table)
    for (GridWave& w : row) f(w);
  f(falloff_record_spare);
  f(field_falloff_first);
  f(field_falloff_second);
  for (GridWave& w : falloff_kind_records) f(w);
}

void falloff_records_exit() {
  each_wave([](GridWave& w) { grid_wave_destroy(&w); });
  active_falloff_record = nullptr;
  // Swapping with an empty deque gives its storage back, which clear() need not do; the reset uses
  // clear() because the queue stays in use.
  std::deque<PendingFalloffPost>().swap(pending_falloff_posts);
  pow2_array_release(&active_falloffs);
  face_light_enable = 0;
  field_falloff_flag = 0;
}

// A wave with a definition takes its offset in the camera's frame as the
// camera stands now.
void start(GridWave* w, float offset) {
  // camera_update has to come first, because grid_wave_start is handed camera_world_matrix on the
  // next line.
  if (w->def) camera_update(0, 0);
  grid_wave_start(w, offset, w->def ? &camera_world_matrix : nullptr);
}

// The first idle wave of the row, when it has a definition.
GridWave* idle_wave(int32_t row) {
  if (row < 0 || row >= kFalloffSlotRows) return nullptr;
  for (GridWave& w : slot_table[row]) {
    if (w.active) continue;
    // The first idle wave answers for the whole row, since setup loads all four from the same
    // kind.
    return w.def ? &w : nullptr;
  }
  return nullptr;
}

void start_at(GridWave* w, const Vec4& position) {
  w->centre = position;
  start(w, 0.0f);
}

// def may be null, from a missing kind handle or a stale candidate; the starts therefore test
// w->def. The node array and count are taken as they stand at this call.
void load(GridWave* w, const GridWaveDef* def) {
  grid_wave_setup(w, def, mesh_nodes, mesh_node_count, render_play_source().grid_wave_amplify() != 0);
}

const GridWaveDef* resolve_def(const DataHandle& handle) {
  return static_cast<const GridWaveDef*>(data_handle_resolve_typed(handle, "GridWaveDef"));
}

// Which definition one of the field's waves takes: an override while the
// game asks for it, else a draw from the field kind's candidates, or from
// the default set's when the kind has none. Answers whether a candidate
// list gave it.
bool choose_and_load(GridWave* w, bool second) {
  const DefaultFalloffSet* set = nullptr;
  if (render_play_source().falloff_override()) {
    set = default_falloff_set_get();
    if (set) {
      // A stale override handle falls through to the ordinary draw below.
      if (const GridWaveDef* def = resolve_def(second ? set->second_override : set->first_override)) {
        load(w, def);
        return false;
      }
    }
  }
  const ShapedKind* shape = play_field_shape;
  if (!shape || !shape->definition) return false;
  const KindDefinition* kind = shape->definition;
  const DataHandle* list = second ? kind->second_list : kind->first_list;
  const int32_t n = second ? kind->second_count : kind->first_count;
  const DataHandle* candidate = nullptr;
  // A single entry skips the draw, which avoids a remainder by n - 1 = 0 and leaves game_random()
  // where it was. With n = 4 the index is the drawn number % 3, so 0 to 2.
  if (n > 0 && list) {
    // Two or more: the draw covers all but the last entry.
    const uint32_t i = n == 1 ? 0u : mt19937_next(&game_random()) % uint32_t(n - 1);
    candidate = &list[i];
  } else {
    // Fetched again because set is still null when no override was asked for.
    set = default_falloff_set_get();
    if (!set) return false;
    const DataArray& defaults = second ? set->second_list : set->first_list;
    const int32_t m = int32_t(defaults.count);
    if (m <= 0 || !defaults.data) return false;
    const uint32_t i = m == 1 ? 0u : random_uint_range(&game_random(), 0, uint32_t(m - 1));
    candidate = &static_cast<const DataHandle*>(defaults.data)[i];
  }
  // True tells where the handle came from, not that it resolved.
  load(w, resolve_def(*candidate));
  return true;
}

const GridWaveDef* kind_def(int32_t k) {
  const DataHandle* h = render_play_source().falloff_kind_handle(k);
  return h ? resolve_def(*h) : nullptr;
}

}  // namespace

void falloff_records_reset() {
  each_wave([](GridWave& w) {
    // Destroy comes before construct, which would otherwise overwrite the links before they are
    // freed.
    grid_wave_destroy(&w);
    grid_wave_construct(&w);
  });
  active_falloff_record = nullptr;
  pending_falloff_posts.clear();
  active_falloffs.count = 0;
  face_light_enable = 0;
  field_falloff_flag = 0;
  field_falloff_position = Vec4{};
}

void falloff_records_init() {
  falloff_records_reset();
  exit_thunk_register(&falloff_records_exit, "falloff_records");
}

void slot_item_add(int32_t row, const Vec4* position) {
  if (GridWave* w = idle_wave(row)) start_at(w, *position);
}

void slot_item_post(int32_t row, const Vec4* position, int32_t, int32_t) {
  if (!active_falloff_record || !active_falloff_record->active) {
    slot_item_add(row, position);
    return;
  }
  // The position is copied, so the caller's vector need not outlive the call. The row is not
  // checked until the post is drained.
  pending_falloff_posts.push_back(PendingFalloffPost{row, *position});
}

void falloff_records_update(float dt) {
  // Returning here leaves the list and face_light_enable as the last update made them.
  if (render_play_source().play_is_suspended(1)) return;
  if (GridWave* w = active_falloff_record) {
    grid_wave_step(w, dt);
    // Only field_falloff_second_start sets marker in this code, so the end of the second wave is
    // what switches this off. The record stays set afterwards, so the write repeats on later
    // updates.
    if (!w->active && w->marker) sim_mode_update_enable = 0;
  }
  face_light_enable = 0;
  active_falloffs.count = 0;
  if (GridWave* w = active_falloff_record) {
    face_light_enable = w->active != 0 ? 1 : 0;
    pow2_array_push(&active_falloffs, &w);
  }
  for (auto& row : slot_table)
    for (GridWave& w : row) {
      grid_wave_step(&w, dt);
      // Tested after the step, so a wave that ends in this step is not listed.
      if (!w.active) continue;
      GridWave* p = &w;
      pow2_array_push(&active_falloffs, &p);
      face_light_enable = 1;
    }
  // Of n pending posts one update hands on the first ceil(n / 2).
  size_t handled = 0;
  while (!pending_falloff_posts.empty()) {
    const PendingFalloffPost post = pending_falloff_posts.front();
    // The queue drains even if the field's wave still runs. A wave started here is first stepped
    // and listed by the next update, and a post that finds no idle wave is dropped, not retried.
    if (GridWave* w = idle_wave(post.row)) start_at(w, post.position);
    pending_falloff_posts.pop_front();
    ++handled;
    // The size is read after the pop. With five posts the tests are 1 < 4, 2 < 3 and 3 < 2, so
    // three are handled and two wait.
    if (!(handled < pending_falloff_posts.size())) break;
  }
}

void field_falloff_first_start() {
  GridWave* w = &field_falloff_first;
  if (w->def) {
    // Set before camera_update so that the update already sees this mode.
    projection_mode = ProjectionMode::None;
    camera_update(0, 0);
    active_falloff_record = w;
    start(w, 0.0f);
    // Replaces the centre after the start but before the first step, which is taken here without
    // waiting for the next update.
    if (w->def->use_field_position) w->centre = field_falloff_position;
    grid_wave_step(w, step_length);
  }
  field_falloff_flag = 1;
}

float field_falloff_second_start(float offset) {
  GridWave* w = &field_falloff_second;
  if (!w->def) return 0.0f;
  active_falloff_record = w;
  start(w, offset);
  if (w->def->use_field_position) w->centre = field_falloff_position;
  w->marker = 1;
  grid_wave_step(w, step_length);
  // An offset of 2.0 and a lifetime of 1.5 answer 3.5.
  return offset + w->lifetime;
}

uint8_t face_light_enable_get() { return face_light_enable; }

// The list borrows active_falloffs' storage, so it holds only until the next update refills it.
GridWaveList active_falloff_list() { return GridWaveList{active_falloffs.data, active_falloffs.count}; }

void field_falloff_setup() {
  field_falloff_flag = 0;
  grid_wave_clear(&falloff_record_spare);
  active_falloff_record = nullptr;
  grid_wave_clear(&field_falloff_first);
  // Only a drawn candidate puts the first wave in force here; after an override the record stays
  // null until a start sets it.
  if (choose_and_load(&field_falloff_first, false)) active_falloff_record = &field_falloff_first;
  grid_wave_clear(&field_falloff_second);
  (void)choose_and_load(&field_falloff_second, true);
  for (GridWave& w : falloff_kind_records) grid_wave_clear(&w);
  for (int32_t k = 0; k < kFalloffKinds; ++k) load(&falloff_kind_records[k], kind_def(k));
  // The row number doubles as the kind number, which relies on kFalloffSlotRows not exceeding
  // kFalloffKinds.
  for (int32_t r = 0; r < kFalloffSlotRows; ++r)
    for (GridWave& w : slot_table[r]) load(&w, kind_def(r));
}

}  // namespace vantor
