/*
 * Builds the shape object a session plays on and tears it down again. The build picks the
 * definition named by the played item or the default one, releases the old field, creates the new
 * one and publishes its pointer in the session, the play state and play_field_shape. It then fills
 * entry 0's start position from the field's points, and team_start_place moves members of one team
 * apart around that point.
 */
#include "game/play/play_field.h"

#include <cmath>

#include "game/data/data_params.h"
#include "game/data/data_records.h"
#include "game/play/play_constants.h"
#include "game/play/play_item.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "render/passes/render_workers.h"
#include "shapes/kind_base.h"
#include "shapes/kind_definitions.h"
#include "shapes/kind_factory.h"
#include "shapes/records/definition_defaults.h"

namespace vantor {

namespace pc = play_constants;

std::string play_field_kind_name;

const KindDefinition* play_field_default_definition() {
  static const KindDefinition d = [] {
    KindDefinition k;
    kind_def_construct_kind<0>(&k);
    k.name = pc::kDefaultFieldName;
    k.kind_values[0] = pc::kDefaultFieldHalfWidth;
    k.kind_values[1] = pc::kDefaultFieldHalfHeight;
    return k;
  }();
  return &d;
}

void play_field_release(PlaySessionObject* session) {
  ShapedKind* field = session ? session->play_field : nullptr;
  if (!field) return;
  PlayState& s = play_state();
  // The play state and play_field_shape are cleared only while they hold this field, so a
  // different field published there keeps its references. All three pointers are dealt with before
  // the delete, so none is left dangling.
  if (s.play_field == field) s.play_field = nullptr;
  if (play_field_shape.get() == field) play_field_shape = nullptr;
  session->play_field = nullptr;
  kind_base_delete(field, 1);
}

void play_field_build(PlaySessionObject* session) {
  // The wait comes first because the old field is deleted further down, and render work still
  // running could be reading it.
  render_worker_wait_idle();
  (void)named_block_cached_get();
  // A record that does not resolve names no kind: the default one is built.
  const PlayItemRecord* item = play_item_find(session->data_id);
  play_field_kind_name = item && item->field_kind ? item->field_kind : "";
  const KindDefinition* d = play_field_kind_name.empty() ? nullptr : kind_def_find(play_field_kind_name.c_str());
  if (!d) d = play_field_default_definition();

  play_field_release(session);
  PlayState& s = play_state();
  session->play_field = create_kind(d, pc::kFieldScale);
  s.play_field = session->play_field;
  play_field_shape = session->play_field;
  if (!session->play_field) return;

  PlayEntry& entry = s.entries[0];
  s.placement() = play_single_record_test(s);
  if (!play_single_record_test(s)) {
    kind_point_get(&entry.start_position, session->play_field, 0);
    return;
  }
  const ParticipantRecord* local = play_record_get(s, -1);
  kind_point_get(&entry.start_position, session->play_field, local->team);
  entry.spawn_facing = Vec4{0.0f, 0.0f, 0.0f, 0.0f};
  if (s.participants.size() < 2) return;
  // Counts the records of the local team that come before the local one in map order. With teams
  // 1, 2, 1 and the local record last, n is 1 when team_start_place is called.
  int32_t n = 0;
  for (const auto& [key, record] : s.participants) {
    if (!record || record->team != local->team) continue;
    if (record == local) team_start_place(session, &entry.start_position, &entry.spawn_facing, n);
    ++n;
  }
}

void team_start_place(PlaySessionObject* session, Vec4* position, Vec4* facing, int32_t index) {
  if (!session->play_field) return;
  const PlayEntry* entry0 = play_entry_get(play_state(), 0);
  const Vec4 at = entry0 ? entry0->start_position : *position;
  Vec4 n;
  int32_t hint = -1;
  session->play_field->surface_normal_at(&n, &at, &hint);
  // p and q are two unit directions across the normal, at right angles to each other. A normal
  // along z makes the first formula zero, hence the second: n = (0, 0, 1) gives p = (0, -1, 0) and
  // q = (-1, 0, 0), so index 0 moves toward -x and index 1 toward +x.
  Vec4 p{-n.y, n.x, 0.0f, 0.0f};
  if (std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) == 0.0f) p = Vec4{0.0f, -n.z, n.y, 0.0f};
  p.w = 0.0f;
  vec4_normalize(&p);
  Vec4 q{p.y * n.z - p.z * n.y, p.z * n.x - p.x * n.z, p.x * n.y - p.y * n.x, 0.0f};
  vec4_normalize(&q);
  Vec4 d;
  switch (index) {
    case 0: d = q; break;
    case 1: d = Vec4{-q.x, -q.y, -q.z, -q.w}; break;
    case 2: d = p; break;
    case 3: d = Vec4{-p.x, -p.y, -p.z, -p.w}; break;
    // From index 4 on, position and facing stay as the caller passed them.
    default: return;
  }
  const float s = pc::kFieldScale;
  position->x += s * d.x;
  position->y += s * d.y;
  position->z += s * d.z;
  position->w += s * d.w;
  *facing = d;
}

}  // namespace vantor
