// Capture circles and the capture zone: circles push entities out, capture
// the capturable objects and place their successor at a free point; a zone
// pushed from both teams on two loopback machines agrees on its balance,
// owner and decided calls, while forged pushes change nothing; its arc is
// clamped to the segments it holds.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/objects/hashes.h"
#include "core/session/session_constants.h"
#include "core/session/session_context.h"
#include "core/shared/remote_methods.h"
#include "entities/capture/capture_circles.h"
#include "entities/capture/capture_zone.h"
#include "entities/capture/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/kinds_fixture.h"
#include "entities/participants/participant.h"
#include "entities/exit_clear.h"
#include "entities/participants/participant_ring.h"
#include "entities/world/listed_world_object.h"
#include "entities/world/world_update.h"
#include "platform/bytes/byte_io.h"
#include "render/random/point_list_effect.h"
#include "support/loopback_hub.h"
#include "support/participant_image.h"

namespace vantor {
namespace {

namespace cc = capture_constants;
namespace sc = session_constants;

class ZoneServices : public test::KindServices {
 public:
  void script_list_call_number(const char* function, int32_t number) override {
    decided_calls.push_back({function, number});
  }
  int32_t play_team_member_count(int32_t team) override { return team == 0 || team == 1 ? teams[team] : 0; }
  int32_t participant_team(const WorldObject* p) override {
    auto it = team_of.find(p);
    return it == team_of.end() ? 0 : it->second;
  }
  bool zone_colours(float out[3][4][4]) override {
    if (!colours_loaded) return false;
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i) out[r][k][i] = float(r) * 0.25f + float(k) * 0.05f + (i == 3 ? 0.5f : 0.0f);
    return true;
  }
  std::vector<std::pair<std::string, int32_t>> decided_calls;
  int32_t teams[2] = {1, 1};
  std::map<const WorldObject*, int32_t> team_of;
  bool colours_loaded = true;
};

class CaptureTest : public test::KindTest {
 protected:
  void SetUp() override {
    test::KindTest::SetUp();
    world_services_set(&zones);
    zones.field = &field;
  }
  ZoneServices zones;
};

class Capturable : public CapturableEntity {
 public:
  explicit Capturable(const Vec4* at) : CapturableEntity(at, "") { radius = 2.0f; }
};

TEST_F(CaptureTest, CirclesGrowPushOthersOutAndCaptureTheCapturable) {
  const Vec4 at{0, 0, 0, 1};
  auto* c = new Kind28(&at);
  EXPECT_EQ(c->radius, 1.0f);
  EXPECT_EQ(count_sound(cc::kCircleSetUpSound), 1);
  for (int i = 0; i < 200; ++i) c->update();
  EXPECT_EQ(c->radius, cc::kSpotMaxRadius);
  EXPECT_EQ(c->spot_state, 0u);
  // Another entity inside is put just outside; a capturable one touching
  // the rim is captured and later kept inside the inner rim.
  const Vec4 inside{5, 0, 0, 1}, rim{cc::kSpotMaxRadius + 1.0f, 0, 0, 1};
  auto* other = new Entity(&inside, 99, "");
  other->radius = 3.0f;
  auto* prey = new Capturable(&rim);
  c->update();
  EXPECT_NEAR(other->position.x, cc::kSpotMaxRadius + 3.0f, 1e-3f);
  EXPECT_EQ(prey->spot_link, c);
  EXPECT_EQ(prey->position.x, rim.x);
  prey->position.x = 5.0f;  // deeper than the inner rim: back out to it
  c->update();
  EXPECT_EQ(c->spot_state, 1u);
  EXPECT_EQ(count_sound(cc::kCircleCaptureSound), 1);
  EXPECT_NEAR(prey->position.x, cc::kSpotMaxRadius - prey->radius, 1e-3f);
  // The cycle: held until the timer is down to 1.0, releasing to 0.0, then
  // the successor at a free point and the shrink to its removal.
  int steps = 0;
  while (c->spot_state != 3 && steps < 1000) {
    c->update();
    ++steps;
  }
  EXPECT_NEAR(steps, cc::kSpotHoldTime * 60.0f, 2.0f);
  EXPECT_EQ(count_sound(cc::kCircleSuccessorSound), 1);
  int circles = 0;
  Kind28* successor = nullptr;
  for (ObjectListNode* n = kind28_list().next; n->owner; n = n->next, ++circles)
    if (n->owner != c) successor = static_cast<Kind28*>(static_cast<Entity*>(n->owner));
  ASSERT_EQ(circles, 2);
  const Vec4 d = v4_sub(successor->position, c->position);
  EXPECT_GE(v4_dot(d, d), cc::kSpotClearanceSq);
  while (!(c->flags & kObjectQueued) && steps < 2000) {
    c->update();
    ++steps;
  }
  EXPECT_TRUE(c->flags & kObjectQueued);
  EXPECT_LE(c->radius, 1.0f);
  EXPECT_TRUE(kind28_point_occupied(&successor->position, 0.0f));
  const Vec4 away{successor->position.x + 1.0f + 10.0f, successor->position.y, successor->position.z, 1};
  EXPECT_FALSE(kind28_point_occupied(&away, 9.0f));
}

TEST_F(CaptureTest, AFreePointKeepsClearOfWhereParticipantsAreHeading) {
  Participant* p = participant(Vec4{0, 0, 0, 1});
  p->velocity = Vec4{10, 0, 0, 0};
  for (int i = 0; i < 20; ++i) {
    Vec4 out;
    kind28_pick_free_point(&out);
    const Vec4 ahead = v4_add(p->position, v4_mul(p->velocity, cc::kLookaheadTime));
    const Vec4 d = v4_sub(out, ahead);
    EXPECT_GE(v4_dot(d, d), cc::kTargetClearanceSq);
  }
}

TEST_F(CaptureTest, ListedObjectsKeepTheirListAndAnEmptyChildList) {
  const Vec4 at{0, 0, 0, 1};
  auto* a = new ListedWorldObject(&at);
  auto* b = new ListedWorldObject(&at);
  auto* c = new ListedWorldObject(&at);
  EXPECT_EQ(b->child_index, -1);
  EXPECT_EQ(b->child_list.next, &b->child_list);
  EXPECT_EQ(b->type_number, 25);
  world_object_delete(b, 1);
  EXPECT_EQ(a->list_link.next, &c->list_link);
  EXPECT_EQ(c->list_link.previous, &a->list_link);
  listed_object_list_clear();
  EXPECT_TRUE(object_list_empty(listed_object_list()));
}

// The rings, the listed objects and the zones go through their own lists at
// exit, ahead of an entity made before them.
TEST_F(CaptureTest, TheExitClearsTakeRingsListedObjectsAndZonesThroughTheirLists) {
  static std::vector<int> gone;
  gone.clear();
  static const Vec4 kKindAt{0, 0, 0, 1};
  const Vec4 at{0, 0, 0, 1};
  struct Kind : Entity {
    Kind() : Entity(&kKindAt, 3, nullptr) {}
    ~Kind() override { gone.push_back(3); }
  };
  struct Ring : ParticipantRingEntity {
    explicit Ring(const Vec4* p) : ParticipantRingEntity(p, nullptr) {}
    ~Ring() override { gone.push_back(1); }
  };
  struct Listed : ListedWorldObject {
    explicit Listed(const Vec4* p) : ListedWorldObject(p) {}
    ~Listed() override { gone.push_back(25); }
  };
  struct Zone : CaptureZone {
    explicit Zone(const Vec4* p) : CaptureZone(p, 1.0f) {}
    ~Zone() override { gone.push_back(2); }
  };
  new Kind;
  new Zone(&at);
  new Listed(&at);
  new Ring(&at);
  world_exit_clear();
  EXPECT_EQ(gone, (std::vector<int>{1, 25, 2, 3}));
  EXPECT_TRUE(object_list_empty(ring_list()));
  EXPECT_TRUE(object_list_empty(listed_object_list()));
  EXPECT_TRUE(object_list_empty(capture_zone_list()));
  EXPECT_TRUE(object_list_empty(entity_list()));
}

TEST_F(CaptureTest, ZonesTakeIndicesColoursAndClampTheirArc) {
  const Vec4 at{0, 0, 0, 0};
  auto* a = capture_zone_setup(::operator new(sizeof(CaptureZone)), &at, 10.0f);
  auto* b = capture_zone_setup(::operator new(sizeof(CaptureZone)), &at, 10.0f);
  EXPECT_EQ(a->zone_index, 0);
  EXPECT_EQ(b->zone_index, 1);
  EXPECT_EQ(a->owner_side, -1);
  // The set-up marks the entity's status word, not the world object's flags
  // (whose bit 0x1 would keep the world's walks from the zone).
  EXPECT_EQ(a->status_word & cc::kZoneStatusFlag, cc::kZoneStatusFlag);
  EXPECT_FALSE(a->flags & kObjectQueued);
  EXPECT_FLOAT_EQ(a->side_colours[1].colour0.x, 0.25f);
  EXPECT_FLOAT_EQ(a->colour[0], 0.5f + 0.15f);  // the neutral set's colour 3
  EXPECT_TRUE(a->marker != nullptr);
  world_object_delete(a, 1);
  auto* c = capture_zone_setup(::operator new(sizeof(CaptureZone)), &at, 10.0f);
  EXPECT_EQ(c->zone_index, 1);  // the zones still listed
  // A stale colour block keeps the defaults.
  zones.colours_loaded = false;
  auto* d = capture_zone_setup(::operator new(sizeof(CaptureZone)), &at, 10.0f);
  EXPECT_EQ(d->side_colours[0].colour0.x, 1.0f);
  // The arc: at most its 64 segments, whatever the balance.
  const struct {
    float fraction;
    int32_t points;
  } arcs[] = {{0.0f, 0}, {0.5f, 32}, {1.0f, 64}, {7.0f, 64}, {-3.0f, 0}, {std::nanf(""), 0}};
  for (const auto& a2 : arcs) EXPECT_EQ(capture_zone_arc_points(a2.fraction), a2.points) << a2.fraction;
  d->balance = 1e9f;  // as a peer's binding may deliver it
  const Mat44 m{};
  capture_zone_draw(d, &m);
  capture_zone_build_arcs(d);
  EXPECT_EQ(d->ring_start_segment, int32_t(cc::kStartFraction * cc::kSegmentScale));
}

// The glow is laid out once on the settled zone: its points run along the
// zone's axis from the tip in to the zone, it takes the zone's third colour
// and the update turns it on; it goes with the zone.
TEST_F(CaptureTest, AZonesGlowLiesAlongItsAxisInItsColour) {
  const Vec4 at{5, -4, 0, 0};
  auto* z = capture_zone_setup(::operator new(sizeof(CaptureZone)), &at, 10.0f);
  PointListEffect* glow = z->glow_effect;
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->closed);
  EXPECT_EQ(glow->mode, cc::kGlowMode);
  ASSERT_EQ(glow->images.size(), 2u);
  EXPECT_EQ(glow->images[1].width, cc::kGlowImageBSize[0]);
  ASSERT_EQ(glow->points.size(), size_t(cc::kGlowPointCount));
  const Mat44& m = glow->placement;
  EXPECT_EQ(m.m[3][0], z->position.x);
  EXPECT_EQ(m.m[3][1], z->position.y);
  for (int32_t k = 0; k < cc::kGlowPointCount; ++k) {
    const float along = cc::kGlowLength * (1.0f - float(k) * cc::kGlowStep);
    const Vec4& p = glow->points[size_t(k)].point;
    EXPECT_NEAR(p.x, m.m[3][0] + along * m.m[2][0], 1e-4f) << k;
    EXPECT_NEAR(p.z, m.m[3][2] + along * m.m[2][2], 1e-4f) << k;
    EXPECT_EQ(p.w, 1.0f);
    EXPECT_EQ(glow->points[size_t(k)].size, cc::kGlowPointSize);
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(glow->colour[i], z->colour_c[i]) << i;
  EXPECT_EQ(glow->enabled, 0);
  // The step colours the glow before it blends the zone's own colours.
  float third[4];
  for (int i = 0; i < 4; ++i) third[i] = z->colour_c[i];
  z->update();
  EXPECT_EQ(glow->enabled, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(glow->colour[i], third[i]) << i;
  world_object_delete(z, 1);
}

// A participant standing in a zone is not hit by it: the world's walk over
// the zone leaves the participant alone while the zone's step pushes it.
TEST_F(CaptureTest, AParticipantInAZonePushesItAndIsNotHitByIt) {
  const Vec4 at{0, 0, 0, 1};
  auto* z = capture_zone_setup(::operator new(sizeof(CaptureZone)), &at, 10.0f);
  Participant* p = participant(at);
  for (int i = 0; i < 600 && z->balance < 3.0f; ++i) world_object_update(z, 1.0f / 60.0f);
  EXPECT_FALSE(p->flags & kObjectQueued);
  EXPECT_FALSE(z->flags & kObjectQueued);
  EXPECT_GE(z->balance, 3.0f);
}

// Two machines, each with its image of one zone and a participant of its
// own team.
class ZoneSessionTest : public CaptureTest {
 protected:
  void SetUp() override {
    CaptureTest::SetUp();
    hub.join_all();
    const Vec4 at{0, 0, 0, 0};
    // Each machine lists only its own image: the second is made while the
    // first is out of the (one process's) list, so both take index 0.
    for (int i = 0; i < 2; ++i) {
      SessionContextScope scope(&hub.machine(i).context);
      if (i == 1) object_list_unlink(&zone[0]->zone_link);
      zone[i] = capture_zone_setup(::operator new(sizeof(CaptureZone)), &at, 4.0f);
    }
    object_list_append(&capture_zone_list(), &zone[0]->zone_link);
    for (int i = 0; i < 2; ++i) {
      player[i] = testing::participant_image_make(hub, i, 10 + i);
      zones.team_of[player[i]] = i;
    }
  }
  void TearDown() override {
    for (int i = 1; i >= 0; --i) {
      SessionContextScope scope(&hub.machine(i).context);
      delete player[i];
      world_object_delete(zone[i], 1);
    }
    CaptureTest::TearDown();
  }
  void touch(int machine) {
    SessionContextScope scope(&hub.machine(machine).context);
    capture_zone_on_touch(zone[machine], player[machine]);
    hub.pump();
  }
  void forge(int from, int to, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> m(sc::kHeaderSize + 4);
    m[0] = sc::kTypeObjectMessage;
    store_le16(&m[2], uint16_t(4 + payload.size()));
    store_le32(&m[4], zone[from]->shared.key);
    store_le32(&m[8], uint32_t(from));
    store_le32(&m[12], ~crc32_string(cc::kPushKey));
    m.insert(m.end(), payload.begin(), payload.end());
    hub.inject(from, to, m);
  }

  testing::LoopbackHub hub{2};
  CaptureZone* zone[2] = {};
  Participant* player[2] = {};
};

TEST_F(ZoneSessionTest, PushesFromBothTeamsKeepBothMachinesInAgreement) {
  ASSERT_EQ(zone[0]->shared.key, zone[1]->shared.key);
  touch(0);
  touch(0);
  for (CaptureZone* z : zone) EXPECT_EQ(z->balance, 2.0f);
  for (CaptureZone* z : zone) EXPECT_EQ(capture_zone_side(z), 0);
  touch(1);
  for (CaptureZone* z : zone) EXPECT_EQ(z->balance, 1.0f);
  for (int i = 0; i < 4; ++i) touch(0);
  for (CaptureZone* z : zone) EXPECT_EQ(z->balance, z->balance_limit);  // clamped
  for (CaptureZone* z : zone) {
    capture_zone_update(z);
    EXPECT_EQ(z->owner_side, 0);
  }
  // Both images call the decided function with the zone's index.
  ASSERT_EQ(zones.decided_calls.size(), 2u);
  for (const auto& call : zones.decided_calls) {
    EXPECT_EQ(call.first, cc::kZoneDecidedFunction);
    EXPECT_EQ(call.second, 0);
  }
  // The larger team pushes by the size ratio.
  zones.teams[0] = 3;
  for (int i = 0; i < 8; ++i) touch(1);
  touch(0);
  for (CaptureZone* z : zone) EXPECT_FLOAT_EQ(z->balance, -z->balance_limit + 1.0f / 3.0f);
  // The neutralise reaches both.
  {
    SessionContextScope scope(&hub.machine(1).context);
    capture_zone_send_neutralise(zone[1]);
    hub.pump();
  }
  for (CaptureZone* z : zone) {
    EXPECT_EQ(z->balance, 0.0f);
    EXPECT_EQ(z->owner_side, -1);
  }
}

TEST_F(ZoneSessionTest, AForgedTeamOrAShortPayloadChangesNothing) {
  touch(0);
  std::vector<uint8_t> team5(12, 0);
  team5[0] = 5;
  forge(1, 0, team5);
  std::vector<uint8_t> cut(8, 0);
  forge(1, 0, cut);
  EXPECT_EQ(zone[0]->balance, 1.0f);
  EXPECT_EQ(zone[0]->flash, 1.0f);
  // A team-5 call made here changes nothing either.
  SessionContextScope scope(&hub.machine(0).context);
  RemoteCall3 call;
  remote_call3_init(&call, &zone[0]->shared, static_cast<Destructible*>(zone[0]), &capture_zone_on_push);
  zone[0]->flash = 0.0f;
  remote_call3_send(&call, 5, 0, 0);
  hub.pump();
  EXPECT_EQ(zone[0]->balance, 1.0f);
  EXPECT_EQ(zone[1]->balance, 1.0f);
  EXPECT_EQ(zone[0]->flash, 0.0f);
  // The push on the wire: the three words little-endian.
  bool seen = false;
  for (const testing::WireRecord& r : hub.wire) {
    if (r.bytes.size() != 28 || r.bytes[0] != sc::kTypeObjectMessage) continue;
    if (load_le32(&r.bytes[12]) != ~crc32_string(cc::kPushKey)) continue;
    if (r.bytes[16] == 5) seen = true;
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace vantor
