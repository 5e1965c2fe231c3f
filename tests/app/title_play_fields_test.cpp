// The running title, headless on the null plug-in, plays each sample level
// through the front end: the level's field is the kind its item names (no
// level falls back to the default rectangle), and after some steps of play
// every participant and world object (a ring of droppers spawned round the
// start among them) stands on that field, a further settle leaving it where
// it is. A script zone's step puts the bodies it reaches on its rim, off a
// curved field until their own next step settles them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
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
#include "game/spawn/spawn_patterns.h"
#include "script/script_game_vars.h"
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
  int in_fallback = 0;
  int on_zone_rim = 0;
  std::string first_off;
};
Seen g_seen;

// Where the script zones stood (centre and radius) at the ends of the last
// frames and now: a zone's step pushes from where it stands before it moves.
std::vector<Vec4> g_zones_then;
void note_the_zones() {
  if (g_zones_then.size() > 64) g_zones_then.erase(g_zones_then.begin(), g_zones_then.begin() + 32);
  for (ObjectListNode* z = script_zone_list().next; z->owner; z = z->next) {
    const Vec4& c = z->owner->position;
    g_zones_then.push_back(Vec4{c.x, c.y, c.z, z->owner->radius});
  }
}

// On the rim of a zone as it stood lately: put there by the zone's step,
// settled by its own next step.
bool on_a_zone_rim(const WorldObject* o) {
  for (const Vec4& z : g_zones_then) {
    const float e = std::sqrt((o->position.x - z.x) * (o->position.x - z.x) +
                              (o->position.y - z.y) * (o->position.y - z.y) +
                              (o->position.z - z.z) * (o->position.z - z.z));
    // The zone may have grown by a step or two since it was seen.
    const float r = o->radius + z.w, eps = 1e-3f * std::max(1.0f, r);
    if (e >= r - eps && e <= r + script_object_constants::kZoneGrowth / 30.0f + eps) return true;
  }
  return false;
}

void look_at_the_field() {
  ShapedKind* field = play_field_shape;
  g_seen.kind = field ? field->get_kind() : -1;
  if (!field) return;
  note_the_zones();
  for (const OwningObjectList* list : {&target_list(), &world_object_list()})
    for (ObjectListNode* node = list->next; node->owner; node = node->next) {
      WorldObject* o = node->owner;
      if (o->flags & kObjectQueued) continue;
      // A hit wave grows where it was made and a kill's fade object stands
      // where the victim (or a link's midpoint) was: neither is a body on
      // the field.
      if (o->type_number == hit_wave_constants::kHitWaveType || o->type_number == entity_constants::kFadeType)
        continue;
      ++g_seen.objects;
      const float moved = test::settle_moves(field, *o);
      // A body the last step took inside a rounded solid stands on the
      // solid's fallback sphere for a step, beyond every surface point (the
      // box's corners and the rounding); the next settle brings it back.
      const auto* solid = dynamic_cast<const RoundedSolidKind*>(field);
      const Vec4& b = field->bounds;
      const float from_centre = std::sqrt(o->position.x * o->position.x + o->position.y * o->position.y +
                                          o->position.z * o->position.z);
      const bool on_fallback = solid && from_centre <= solid->part_set.fallback_radius * 1.0001f &&
                               from_centre > std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z) + solid->part_set.rounding;
      if (moved > 1e-3f && on_fallback) {
        ++g_seen.in_fallback;
      } else if (moved > 1e-3f && o->type_number != script_object_constants::kZoneType && on_a_zone_rim(o)) {
        ++g_seen.on_zone_rim;
      } else if (moved > 1e-3f) {
        if (g_seen.off_surface++ == 0) g_seen.first_off = test::place_moved(*o, moved);
      }
    }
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
    g_zones_then.clear();
    test::LevelPlay play;
    play.level = level;
    play.frames_in_play = 90;
    play.at_start = &spawn_droppers;
    play.in_play = &look_at_the_field;
    vantor::test::TempDir dir;
    test::TitleScript script = test::level_play_script(&play);
    script.before_frame = [](int frame) {
      test::level_play_frame(frame);
      if (play_field_shape) note_the_zones();
    };
    LogCapture log;
    const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
    EXPECT_EQ(run.result, 0);
    const std::string lines = log.take();
    ASSERT_EQ(play.reached, (std::vector<std::string>{"main menu", "grid", "item play", "play"})) << level;
    EXPECT_EQ(g_seen.kind, kinds[level]) << tools::kSampleLevelFieldKinds[level];
    EXPECT_EQ(lines.find("has no class yet"), std::string::npos) << level;
    EXPECT_GT(g_seen.objects, 6) << level;
    EXPECT_LT(g_seen.in_fallback, g_seen.objects / 2) << level;
    EXPECT_LT(g_seen.on_zone_rim, g_seen.objects / 2) << level;
    // A body that another's step pushed after its own (a burst, a crowd)
    // stands off the field until its next step, so a look may find a few.
    EXPECT_LE(g_seen.off_surface * 10, g_seen.objects)
        << tools::kSampleLevelFieldKinds[level] << ": " << g_seen.off_surface << " of " << g_seen.objects
        << " looked at, first " << g_seen.first_off;
  }
}

}  // namespace
}  // namespace vantor::host
