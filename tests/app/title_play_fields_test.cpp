// The running title, headless on the null plug-in, plays each sample level
// through the front end: the level's field is the kind its item names (no
// level falls back to the default rectangle), and in every frame of play
// every participant and world object (a ring of droppers spawned round the
// start among them) stands on that field, a further settle leaving it where
// it is. Only a body with a cause of its own may stand off it, each looked
// at: one a rounded solid's last step took inside it stands on the solid's
// fallback sphere; one made since the last step (a spawn, a burst's
// rewards) has had no step to settle it; one a script zone's step put on
// the zone's rim (the crowd the zone pushes) waits for its own next step.
// The title's clock makes one step a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "core/bases/shaped_kind.h"
#include "entities/entity/constants.h"
#include "entities/entity/radius_objects.h"
#include "entities/hit_wave/constants.h"
#include "entities/participants/participant.h"
#include "entities/script_objects/constants.h"
#include "entities/world/world_object.h"
#include "entities/kinds/constants.h"
#include "front_flow.h"
#include "game/play/play_phase.h"
#include "game/spawn/spawn_patterns.h"
#include "platform/maths/vec4_ops.h"
#include "shapes/rounded_solid_kind.h"
#include "gl_title_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

namespace vantor::host {
namespace {

struct Seen {
  int32_t kind = -1;
  int objects = 0;
  int off_surface = 0;
  std::string first_off;
};
Seen g_seen;

// What the last frame left: every body looked at, and where each script
// zone stood. A zone's step pushes from where it stood before it moves,
// with the radius the step gave it.
std::set<const WorldObject*> g_bodies_then;
std::map<const WorldObject*, Vec4> g_zones_then;

template <class Visit>
void each_body(Visit visit) {
  for (const OwningObjectList* list : {&target_list(), &world_object_list()})
    for (ObjectListNode* node = list->next; node->owner; node = node->next) {
      WorldObject* o = node->owner;
      if (o->flags & kObjectQueued) continue;
      // A hit wave grows where it was made and a kill's fade object stands
      // where the victim (or a link's midpoint) was: neither is a body on
      // the field.
      if (o->type_number == hit_wave_constants::kHitWaveType || o->type_number == entity_constants::kFadeType)
        continue;
      visit(o);
    }
}

void note_the_frame() {
  g_bodies_then.clear();
  each_body([](WorldObject* o) { g_bodies_then.insert(o); });
  g_zones_then.clear();
  for (ObjectListNode* z = script_zone_list().next; z->owner; z = z->next)
    g_zones_then[z->owner] = z->owner->position;
}

float distance(const Vec4& a, const Vec4& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// On the rim a zone's last step pushed it to: the zone's radius and its own
// from where the zone stood then.
bool on_a_zone_rim(const WorldObject* o) {
  for (ObjectListNode* z = script_zone_list().next; z->owner; z = z->next) {
    const auto then = g_zones_then.find(z->owner);
    if (then == g_zones_then.end() || z->owner == o) continue;
    const float r = o->radius + z->owner->radius;
    // The push measures all four components, as the zone does.
    const Vec4 d = v4_sub(o->position, then->second);
    if (std::fabs(std::sqrt(v4_dot(d, d)) - r) <= 1e-4f * std::max(1.0f, r)) return true;
  }
  return false;
}

// Inside a rounded solid at its last step: on the solid's fallback sphere,
// beyond every surface point (the box's corners and the rounding).
bool on_the_fallback(ShapedKind* field, const WorldObject* o) {
  const auto* solid = dynamic_cast<const RoundedSolidKind*>(field);
  if (!solid) return false;
  const Vec4& b = field->bounds;
  const float from_centre = distance(o->position, Vec4{});
  return from_centre <= solid->region_set.bound_radius * 1.0001f &&
         from_centre > std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z) + solid->region_set.surface_radius;
}

void look_at_the_field() {
  ShapedKind* field = play_field_shape;
  g_seen.kind = field ? field->get_kind() : -1;
  if (!field) return;
  each_body([field](WorldObject* o) {
    ++g_seen.objects;
    const float moved = test::settle_moves(field, *o);
    if (!(moved > 1e-3f)) return;
    // Each body off the field has its cause, or none may.
    if (on_the_fallback(field, o) || !g_bodies_then.count(o)) return;
    if (o->type_number != script_object_constants::kZoneType && on_a_zone_rim(o)) return;
    if (g_seen.off_surface++ == 0) g_seen.first_off = test::place_moved(*o, moved);
  });
}

// A ring of droppers round the first start point, across the surface there.
void spawn_droppers() {
  Vec4 centre;
  kind_point_get(&centre, play_field_shape, 0);
  spawn_entity_ring(kind_constants::kDropperKind, &centre, 6, 4.0f);
}

TEST(TitlePlayFieldsTest, EachLevelPlaysOnItsKindWithItsObjectsOnTheSurface) {
  const int32_t kinds[4] = {8, 5, 18, 9};
  for (int level = 0; level < 4; ++level) {
    g_seen = Seen{};
    g_bodies_then.clear();
    g_zones_then.clear();
    test::LevelPlay play;
    play.level = level;
    play.frames_in_play = 90;
    play.at_start = &spawn_droppers;
    vantor::test::TempDir dir;
    test::TitleScript script = test::level_play_script(&play);
    script.before_frame = [](int frame) {
      test::level_play_frame(frame);
      if (!test::playing() || test::phase() != kPhaseRunning || !play_field_shape) return;
      look_at_the_field();
      note_the_frame();
    };
    LogCapture log;
    const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
    EXPECT_EQ(run.result, 0);
    const std::string lines = log.take();
    ASSERT_EQ(play.reached, (std::vector<std::string>{"main menu", "grid", "item play", "play"})) << level;
    EXPECT_EQ(g_seen.kind, kinds[level]) << tools::kSampleLevelFieldKinds[level];
    EXPECT_EQ(lines.find("has no class yet"), std::string::npos) << level;
    EXPECT_GT(g_seen.objects, 6) << level;
    EXPECT_EQ(g_seen.off_surface, 0) << tools::kSampleLevelFieldKinds[level] << ": first " << g_seen.first_off;
  }
}

}  // namespace
}  // namespace vantor::host
