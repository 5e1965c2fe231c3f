/*
 * Follows points by id in one static table, where id 0 marks a free record, so looking up 0 yields
 * a slot to claim. A report turns two view fractions into a position, moves or creates the point,
 * then measures it against its start. The pointers handed out lead into the table, so a record
 * freed and claimed again shows another point through an old pointer.
 */
#include "game/world/tracked_points.h"

#include <cmath>

#include "game/flow/game_object.h"

namespace vantor {

namespace {

// The defaults bring back id 0 and kind -1, which is what makes the record free again.
void free_point(TrackedPoint* p) { *p = TrackedPoint{}; }

void copy3(float* out, const float* in) {
  for (int i = 0; i < 3; ++i) out[i] = in[i];
}

}  // namespace

std::array<TrackedPoint, kTrackedPoints>& tracked_points() {
  static std::array<TrackedPoint, kTrackedPoints> table;
  return table;
}

TrackedPoint* tracked_point_find(uint32_t id) {
  for (TrackedPoint& p : tracked_points())
    if (p.id == id) return &p;
  return nullptr;
}

TrackedPoint* tracked_point_create(uint32_t id, const float position[3]) {
  if (id == 0) return nullptr;
  TrackedPoint* p = tracked_point_find(0);
  if (!p) return nullptr;
  free_point(p);
  p->id = id;
  copy3(p->current, position);
  copy3(p->start, position);
  copy3(p->previous, position);
  return p;
}

TrackedPoint* tracked_point_move(uint32_t id, const float position[3]) {
  // Id 0 names no point: its look-up would find a free record.
  if (id == 0) return nullptr;
  TrackedPoint* p = tracked_point_find(id);
  if (!p) return tracked_point_create(id, position);
  // The old position must be saved before the next line overwrites it.
  copy3(p->previous, p->current);
  copy3(p->current, position);
  return p;
}

void tracked_point_report(uint32_t id, int32_t kind, float u, float v) {
  if (id == 0) return;
  const GameObject* game = game_object_get();
  const float b0 = game->view_rect[0], b1 = game->view_rect[2];
  // With view_rect[0] = 100 and view_rect[2] = 500, u = 0.25 gives x = 100 + 400 * 0.25 = 200.
  const float position[3] = {b0 + (b1 - b0) * u, game->view_rect[3] * v, 0.0f};
  TrackedPoint* p = tracked_point_move(id, position);
  if (!p) return;
  p->kind = kind;
  const float dx = p->current[0] - p->start[0], dy = p->current[1] - p->start[1], dz = p->current[2] - p->start[2];
  p->distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Negated so that a NaN maximum is replaced by the next distance instead of sticking.
  if (!(p->largest_distance > p->distance)) p->largest_distance = p->distance;
  if (kind == kFinalPointKind) free_point(p);
}

void tracked_points_clear() {
  for (TrackedPoint& p : tracked_points())
    if (p.id != 0 && (p.kind == kFocusMarkerKind || p.kind == kFinalPointKind)) free_point(&p);
}

}  // namespace vantor
