// The entity base: the entity list, the grid, activation, destruction, claims,
// the list clears, the cell refresh, and the target and reward-piece helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/entity/entity_helpers.h"
#include "entities/entity/entity_kill.h"
#include "entities/entity/radius_objects.h"
#include "entities/entity/reward_search.h"
#include "entities/exit_clear.h"
#include "entities/participants/participant.h"
#include "entities/rewards/reward_object.h"
#include "entities/script_objects/script_zone.h"
#include "world_fixture.h"

namespace vantor {
namespace {

// Tests that build objects use this fixture. The plain TEST cases above and below it check
// arithmetic alone and need no world.
class EntityTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The world comes first, then the grid, so that the grid is in place before a test makes its
    // first entity. An entity made while entity_grid is null is filed in no cell, which the last
    // test brings about on purpose.
    play_prepare_grids();
  }
};

// At namespace scope because the small structs declared inside tests use it in their constructors,
// and a local class cannot use an automatic variable of the function around it.
const Vec4 kAt{};

// The lists are rings whose head has a null owner, so the walk ends on coming back to the head,
// and an empty list gives 0. A linked node with a null owner would cut the count short.
int list_length(const OwningObjectList& list) {
  int n = 0;
  for (const ObjectListNode* node = list.next; node->owner; node = node->next) ++n;
  return n;
}

TEST(EntityGrid, CellsOfPoints) {
  struct Case {
    float x, y;
    int32_t cell;
  };
  // Each coordinate is truncated toward zero, divided by 32 with an arithmetic shift and wrapped
  // to 0..31; the cell is row * 32 + column. For {100, -1}: 100 >> 5 is 3, -1 >> 5 is -1 and wraps
  // to 31, so 31 * 32 + 3 = 995. -0.5 truncates to 0 and stays in column 0, while -1 lands in
  // column 31. NaN becomes the lowest integer, whose wrapped bits are 0; 3.0e9 saturates to the
  // highest, which gives 31.
  const Case cases[] = {
      {0, 0, 0},       {31.9f, 0, 0},   {32, 0, 1},        {100, -1, 995},    {-1, 0, 31},
      {-0.5f, 0, 0},   {1024, 0, 0},    {0, 1024 + 64, 64}, {NAN, 40, 32},    {40, NAN, 1},
      {3.0e9f, 0, 31}, {-3.0e9f, 0, 0},
  };
  for (const Case& c : cases) {
    const Vec4 p{c.x, c.y, 5.0f, 1.0f};
    EXPECT_EQ(entity_grid_cell_of(&p), c.cell) << c.x << ", " << c.y;
  }
}

// The saturating truncation as first written.
int32_t plain_truncate(float f) {
  // NaN has to be caught by name, since it fails both comparisons and would reach the cast, which
  // is undefined for it. -2147483648.0f itself passes through, because it converts exactly.
  if (std::isnan(f) || f < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  // The literal rounds up to 2147483648.0f as a float, so the largest value that reaches the cast
  // is 2147483520.0f, which fits.
  if (f >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  return int32_t(f);
}

TEST(EntityGrid, TruncationAndCellsMatchThePlainFormOnEveryKindOfFloat) {
  const float edges[] = {0.0f, -0.0f, 1.0f, -1.0f, 31.999f, 32.0f, -32.0f, 2147483520.0f, 2147483647.0f,
                         -2147483648.0f, -2147483904.0f, 3.0e9f, -3.0e9f, INFINITY, -INFINITY, NAN, -NAN,
                         std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::lowest()};
  std::vector<float> values(std::begin(edges), std::end(edges));
  std::mt19937 random(17);
  // Raw bit patterns cover every exponent, the denormals and NaNs, but few of them fall at
  // ordinary coordinates. The second value of each round fills that gap: a signed number of
  // thousandths scaled by a power of two up to 2^23, so it lies both inside and far outside the
  // integer range.
  for (int i = 0; i < 4000; ++i) {
    uint32_t bits = random();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    values.push_back(f);
    values.push_back(float(int32_t(random())) * 0.001f * float(1 << (random() % 24)));
  }
  for (float f : values) ASSERT_EQ(grid_truncate(f), plain_truncate(f)) << f;
  // Neighbouring values pair up as x and y, so each value but the first and last serves once on
  // each axis and an odd value on one axis must not disturb the other.
  for (size_t i = 0; i + 1 < values.size(); ++i) {
    const Vec4 p{values[i], values[i + 1], 0.0f, 1.0f};
    const int32_t want = ((plain_truncate(p.y) >> 5) & 31) * 32 + ((plain_truncate(p.x) >> 5) & 31);
    ASSERT_EQ(entity_grid_cell_of(&p), want) << p.x << ", " << p.y;
  }
}

TEST_F(EntityTest, ConstructionFilesTheEntityInItsListsAndCell) {
  int shape_record = 0;
  // One block carries a shape handle and the other a null one; that difference alone decides
  // whether the entity gets kObjectKindShape. Both must be registered under their names before the
  // entities are made, because the constructor looks the name up.
  KindDataBlock with_shape{"shaped", arena->add(&shape_record), 0, DataHandle{}};
  KindDataBlock without_shape{"plain", DataHandle{}, 0, DataHandle{}};
  services.second["shaped"] = arena->add(&with_shape);
  services.second["plain"] = arena->add(&without_shape);
  const Vec4 at{100.0f, -1.0f, 0.0f, 0.0f};
  auto* a = new Entity(&at, 7, "shaped");
  auto* b = new Entity(&at, 8, "plain");
  auto* c = new Entity(&at, 9, "nothing");
  // x = 100 is column 3 and y = -1 wraps to row 31, so all three entities share cell 31 * 32 + 3 =
  // 995, which lets the order within one cell be checked.
  EXPECT_EQ(a->cell_index, 995);
  EXPECT_EQ(entity_grid[995].tail, -1);
  EXPECT_EQ(entity_grid[995].head.next, &a->cell_link);
  EXPECT_EQ(entity_grid[995].head.previous, &c->cell_link);  // the newest last
  EXPECT_EQ(entity_list().previous, &c->entity_link);
  EXPECT_EQ(list_length(entity_list()), 3);
  EXPECT_EQ(list_length(world_object_list()), 3);
  EXPECT_EQ(a->flags & 0x900, 0x900u);
  EXPECT_TRUE(a->flags & kObjectKindShape);
  EXPECT_FALSE(b->flags & kObjectKindShape);
  EXPECT_EQ(c->kind_data.target, 0u);  // no such block: the null handle
  EXPECT_EQ(a->entity_type, 7);
  EXPECT_EQ(a->burst_scale, 1.0f);
  EXPECT_EQ(a->kill_debris, 1);

  // The refresh moves the entity when its cell changes, and only then.
  b->position.x = 140.0f;
  // Writing the position does not refile anything by itself. Here 140 >> 5 is 4, so the refresh
  // takes the entity from cell 995 to 31 * 32 + 4 = 996, and its old neighbours a and c must close
  // up around the gap.
  entity_refresh_cell_and_shape(b);
  EXPECT_EQ(b->cell_index, 996);
  EXPECT_EQ(entity_grid[996].head.next, &b->cell_link);
  EXPECT_EQ(entity_grid[995].head.next, &a->cell_link);
  EXPECT_EQ(a->cell_link.next, &c->cell_link);

  delete b;
  // An empty cell is a head linked to itself, so this shows that the destructor took the entity
  // out of its cell as well as out of the entity list.
  EXPECT_EQ(entity_grid[996].head.next, &entity_grid[996].head);
  EXPECT_EQ(list_length(entity_list()), 2);
  // The lists own their members: a and c are destroyed here and must not be deleted by hand
  // afterwards.
  world_exit_clear();
  EXPECT_EQ(list_length(entity_list()), 0);
  EXPECT_EQ(entity_grid[995].head.next, &entity_grid[995].head);
  EXPECT_EQ(list_length(world_object_list()), 0);
}

TEST_F(EntityTest, ActivationOwnersAndDestruction) {
  const Vec4 at{};
  // The count is global, so the checks are made against its value at the start and not against
  // zero.
  const uint32_t start = active_entity_count;
  auto* owner = new Entity(&at, 3, nullptr);
  auto* follower = new Entity(&at, 3, nullptr);
  auto* plain = new WorldObject(&at, 5, nullptr);
  auto* elsewhere = new WorldObject(&at, 5, nullptr);
  auto* unmarked = new Entity(&at, 3, nullptr);
  entity_mark_active(owner);
  // Marking the same entity twice must count it once, hence start + 2 after three calls.
  entity_mark_active(owner);
  entity_mark_active(follower);
  EXPECT_EQ(active_entity_count, start + 2);
  // Setting owner_link directly does not mark the object it points at, so the test sets the owner
  // flag itself before the owner is destroyed.
  owner->flags |= kObjectOwner;
  follower->owner_link = owner;
  plain->owner_link = owner;
  elsewhere->owner_link = follower;
  // Destroying an active entity lowers the count by one and nulls the links that point at it, in
  // entities and plain objects alike. The link to follower has another target and must survive.
  delete owner;
  EXPECT_EQ(active_entity_count, start + 1);
  EXPECT_EQ(follower->owner_link, nullptr);
  EXPECT_EQ(plain->owner_link, nullptr);
  EXPECT_EQ(elsewhere->owner_link, follower);
  // This one was not marked active, so its end must leave the count alone; otherwise the count
  // would drift below the number of active entities.
  delete unmarked;
  EXPECT_EQ(active_entity_count, start + 1);
  world_object_list_clear();
  EXPECT_EQ(active_entity_count, start);
  EXPECT_EQ(list_length(entity_list()), 0);
}

TEST_F(EntityTest, AnOwnersEndClearsEveryLinkToItAmongMembersThatCameAndWent) {
  for (uint32_t seed : {1u, 5u, 9u}) {
    std::mt19937 gen(seed);
    const Vec4 at{};
    auto* owner = new Entity(&at, 3, nullptr);
    auto* other = new Entity(&at, 3, nullptr);
    owner->flags |= kObjectOwner;
    std::vector<WorldObject*> made;
    for (int i = 0; i < 80; ++i) {
      WorldObject* o = gen() % 2 ? new Entity(&at, 3, nullptr) : new WorldObject(&at, 5, nullptr);
      const uint32_t pick = gen() % 3;
      o->owner_link = pick == 0 ? owner : pick == 1 ? other : nullptr;
      made.push_back(o);
    }
    // Members that left leave empty slots in the walk order.
    for (size_t i = 0; i < made.size(); ++i)
      if (gen() % 4 == 0) {
        // The null takes the place of the deleted pointer, so the indexes of made and expected
        // still match and the later loops can skip it.
        delete made[i];
        made[i] = nullptr;
      }
    // Worked out before the owner goes, while the links can still be read: a link to the owner is
    // expected to become null, and a link to other or to nothing is expected to stay as it was.
    std::vector<WorldObject*> expected;
    for (WorldObject* o : made) expected.push_back(o && o->owner_link == owner ? nullptr : o ? o->owner_link : nullptr);
    delete owner;
    for (size_t i = 0; i < made.size(); ++i)
      if (made[i]) {
        EXPECT_EQ(made[i]->owner_link, expected[i]) << seed << " " << i;
      }
    // Deleting the null entries does nothing. The members go before other does, and the next seed
    // then starts without leftovers.
    for (WorldObject* o : made) delete o;
    delete other;
  }
}

TEST_F(EntityTest, PlayersClaimClaimableEntitiesAndTintThem) {
  const Vec4 at{};
  auto* red = new Participant(&at, nullptr);
  red->side = 1;
  auto* blue = new Participant(&at, nullptr);
  blue->side = 2;
  auto* neutral = new Participant(&at, nullptr);
  neutral->side = 3;
  auto* not_a_player = new Entity(&at, 4, nullptr);
  auto* e = new Entity(&at, 4, nullptr);

  entity_claim_by_player(e, red);  // not claimable yet
  EXPECT_EQ(e->owner_link, nullptr);
  // This flag is what makes an entity claimable: the same call with red had no effect a moment
  // ago. A claimant that is not a player, or is null, is still turned away with the flag set.
  e->flags |= kObjectTouchA;
  entity_claim_by_player(e, not_a_player);
  entity_claim_by_player(e, nullptr);
  EXPECT_EQ(e->owner_link, nullptr);
  entity_claim_by_player(e, red);
  EXPECT_EQ(e->owner_link, red);
  EXPECT_EQ(e->colour[0], 1.0f);
  EXPECT_EQ(e->colour[1], 0.5f);
  // A marker value that no tint sets. If claiming again by the same player repainted the entity,
  // this would go back to 0.5.
  e->colour[1] = 0.9f;
  entity_claim_by_player(e, red);  // the same player again changes nothing
  EXPECT_EQ(e->colour[1], 0.9f);
  entity_claim_by_player(e, blue);
  EXPECT_EQ(e->owner_link, blue);
  EXPECT_EQ(e->colour[0], 0.5f);
  EXPECT_EQ(e->colour[2], 1.0f);
  // Side 3 has no tint of its own, so the link moves to the new player while the colour from side
  // 2 remains.
  entity_claim_by_player(e, neutral);
  EXPECT_EQ(e->owner_link, neutral);
  EXPECT_EQ(e->colour[2], 1.0f);  // colour kept
  world_object_list_clear();
  // Clearing the world list destroys the players too, and each must have left the target list on
  // its way out.
  EXPECT_EQ(list_length(target_list()), 0);
}

TEST_F(EntityTest, HitsKillAndKillsQueueOnce) {
  const Vec4 at{};
  auto* e = new Entity(&at, 4, nullptr);
  const HitRecord self{e, e, 0, 0};
  // The entity is both source and owner of this hit. Called this way with 0x8, entity_kill must
  // neither flag the entity nor queue it.
  entity_kill(e, &self, 0x8);
  EXPECT_TRUE(services.queued.empty());
  EXPECT_FALSE(e->flags & kObjectQueued);
  e->hit(&self);
  ASSERT_EQ(services.queued.size(), 1u);
  // A queued entity is still alive and can be hit or killed again before it is removed. Both
  // routes must leave the queue at one entry, or the entity would be queued for removal twice.
  e->kill(&self);
  entity_kill(e, nullptr, 0);
  EXPECT_EQ(services.queued.size(), 1u);

  // An exempt entity is removed at once by the refresh; a fresh one is not.
  auto* exempt = new Entity(&at, 4, nullptr);
  EXPECT_EQ(services.queued.size(), 1u);
  exempt->exemption = 1;
  entity_refresh_cell_and_shape(exempt);
  EXPECT_EQ(services.queued.back(), exempt);
  world_object_list_clear();
}

// A scripted entity's final strike: every live entity takes the hit {it,
// it, 0, 0} but those flagged 0x1, 0x2 or 0x8000000 and the type-59 ones.
TEST_F(EntityTest, TheStrikeOnOthersSparesTheFlaggedAndTheScripted) {
  // Stands in for a live entity and records the strike. The override does not call the base hit,
  // so nothing is queued and the strike's own effect is all that is measured.
  class Struck : public Entity {
   public:
    Struck(const Vec4* at, int32_t type, uint32_t extra) : Entity(at, type, nullptr) { flags |= extra; }
    void hit(const HitRecord* record) override {
      // A count and not a flag, so that an entity struck twice fails the test.
      hits += 1;
      fair = record->source == this && record->owner == this && record->kind == 0 && record->flags == 0;
    }
    int hits = 0;
    bool fair = false;
  };
  const Vec4 at{};
  // Each row gives a type, extra flags and the expected number of hits. The 0x4000 row shows that
  // a flag outside the sparing set does not protect, and the type 59 row that the type spares
  // without any flag.
  const struct {
    int32_t type;
    uint32_t flags;
    int hits;
  } rows[] = {{4, 0, 1}, {4, 0x1, 0}, {4, 0x2, 0}, {4, 0x08000000, 0}, {4, 0x4000, 1}, {59, 0, 0}};
  std::vector<Struck*> made;
  for (const auto& r : rows) made.push_back(new Struck(&at, r.type, r.flags));
  entities_strike_others();
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->hits, rows[i].hits) << rows[i].type << " " << rows[i].flags;
    if (rows[i].hits) EXPECT_TRUE(made[i]->fair) << i;
  }
  world_object_list_clear();
}

// A real reward that counts its destruction.
class Piece : public RewardObject {
 public:
  explicit Piece(const Vec4& at) : RewardObject(&at, 1) {}
  ~Piece() override { ++destroyed; }
  // Shared by all pieces in every test of the run, so a test that reads it has to set it to zero
  // first.
  static inline int destroyed = 0;
};

TEST_F(EntityTest, ListClearsVisitEveryMemberOnce) {
  Piece::destroyed = 0;
  for (int i = 0; i < 3; ++i) new Piece(Vec4{float(i), 0, 0, 0});
  const Vec4 at{};
  auto* kept = new WorldObject(&at, 2, nullptr);
  reward_list_clear();
  EXPECT_EQ(Piece::destroyed, 3);
  EXPECT_TRUE(object_list_empty(reward_list()));
  // The plain object is now first in the world list although three rewards were made before it:
  // the rewards left the world list as well as their own.
  EXPECT_EQ(world_object_list().next->owner, kept);
  EXPECT_EQ(list_length(world_object_list()), 1);
  world_object_list_clear();
}

// The exit-time clears run the entity list's own clear: every entity goes
// before the world's clear takes what is left, though a plain object came
// first.
TEST_F(EntityTest, TheExitClearsTakeTheEntitiesBeforeThePlainObjects) {
  // Static so that the destructors of the local structs can reach it, and cleared because a static
  // keeps its contents if the test is repeated in one run.
  static std::vector<int> gone;
  gone.clear();
  struct Plain : WorldObject {
    Plain() : WorldObject(&kAt, 2, nullptr) {}
    ~Plain() override { gone.push_back(2); }
  };
  struct Kind : Entity {
    Kind() : Entity(&kAt, 3, nullptr) {}
    ~Kind() override { gone.push_back(3); }
  };
  new Plain;
  new Kind;
  new Kind;
  world_exit_clear();
  // One walk of the world list in order of creation would give 2, 3, 3. Getting 3, 3, 2 needs the
  // entity clear to run first.
  EXPECT_EQ(gone, (std::vector<int>{3, 3, 2}));
  EXPECT_TRUE(object_list_empty(entity_list()));
  EXPECT_TRUE(object_list_empty(world_object_list()));
}

// The zones' own list is cleared before the entity list: a zone goes before
// an entity made ahead of it.
TEST_F(EntityTest, TheExitClearsTakeTheScriptZonesBeforeTheOtherEntities) {
  static std::vector<int> gone;
  gone.clear();
  struct Kind : Entity {
    Kind() : Entity(&kAt, 3, nullptr) {}
    ~Kind() override { gone.push_back(3); }
  };
  struct Zone : ScriptZone {
    Zone() : ScriptZone(&kAt) {}
    ~Zone() override { gone.push_back(1); }
  };
  new Kind;
  new Zone;
  world_exit_clear();
  // The entity was made first, so a clear in order of creation would give 3, 1.
  EXPECT_EQ(gone, (std::vector<int>{1, 3}));
  EXPECT_TRUE(object_list_empty(script_zone_list()));
  EXPECT_TRUE(object_list_empty(entity_list()));
}

TEST_F(EntityTest, TheNearestRewardPieceAndTheLinkedTarget) {
  const Vec4 origin{};
  auto* seeker = new WorldObject(&origin, 2, nullptr);
  EXPECT_EQ(reward_piece_find_nearest(seeker), nullptr);
  new Piece(Vec4{2000, 0, 0, 0});  // beyond the search limit
  auto* near = new Piece(Vec4{3, 0, 0, 0});
  new Piece(Vec4{-3, 0, 0, 0});  // a tie keeps the older piece
  auto* queued = new Piece(Vec4{1, 0, 0, 0});
  queued->flags |= kObjectQueued;
  // The squared distances are 4000000 for the far piece, 9 for the two at 3 and -3, and 1 for the
  // queued one. The far piece is past the limit, the queued one does not count, and of the two
  // nines the one made first wins.
  EXPECT_EQ(reward_piece_find_nearest(seeker), near);
  reward_list_clear();
  EXPECT_EQ(reward_piece_find_nearest(seeker), nullptr);

  const Vec4 pb{50, 0, 0, 0}, pe{40, 0, 0, 0};
  auto* a = new Participant(&origin, nullptr);
  auto* b = new Participant(&pb, nullptr);
  // The entity stands at 40, which is 10 from b and 40 from a. With both available b is the
  // nearest, and a is chosen when b drops out.
  auto* e = new Entity(&pe, 4, nullptr);
  object_set_local(&a->shared, false);
  object_set_local(&b->shared, false);
  EXPECT_EQ(entity_find_linked_target(e), nullptr);  // nobody is available
  object_set_local(&a->shared, true);
  object_set_local(&b->shared, true);
  EXPECT_EQ(entity_find_linked_target(e), b);  // unlinked: the nearest available
  object_set_local(&b->shared, false);
  EXPECT_EQ(entity_find_linked_target(e), a);
  object_set_local(&b->shared, true);
  b->timers.slots[kFreezeTimerSlot] = 1.0f;  // a frozen player is not chosen
  EXPECT_EQ(entity_find_linked_target(e), a);
  // This search does not ask for a local player, but it still skips the seeker itself and frozen
  // players.
  EXPECT_EQ(target_find_nearest(a, false), nullptr);  // only itself and a frozen one
  b->timers.slots[kFreezeTimerSlot] = 0.0f;
  EXPECT_EQ(target_find_nearest(a, false), b);
  // A linked entity looks for a target other than the player it is linked to, so the link to a
  // leaves b, and the link to b further down leaves a. With b queued there is nobody left and the
  // answer is null.
  e->owner_link = a;
  EXPECT_EQ(entity_find_linked_target(e), b);  // linked: the first other available player
  b->flags |= kObjectQueued;
  EXPECT_EQ(entity_find_linked_target(e), nullptr);
  b->flags &= ~kObjectQueued;
  e->owner_link = b;
  EXPECT_EQ(entity_find_linked_target(e), a);
  world_object_list_clear();
  EXPECT_TRUE(object_list_empty(target_list()));
}

// The nearest searches against plain walks of their lists, over crowds with
// ties, queued members, frozen and remote players, and left slots.
WorldObject* plain_nearest_reward(const WorldObject* object) {
  // A squared limit, so 1000 units in distance. The strict comparison below leaves out a piece
  // exactly at the limit, keeps the earlier of two equal pieces, and skips a NaN distance because
  // it compares false.
  float best = 1.0e6f;
  WorldObject* result = nullptr;
  for (const ObjectListNode* node = reward_list().next; node->owner; node = node->next) {
    WorldObject* r = node->owner;
    if (r->flags & kObjectQueued) continue;
    const Vec4 d{r->position.x - object->position.x, r->position.y - object->position.y,
                 r->position.z - object->position.z, r->position.w - object->position.w};
    const float q = d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
    if (q < best) {
      best = q;
      result = r;
    }
  }
  return result;
}

// The piece search both ways, eight slots at a time (where the processor
// has the lanes) and one by one, each against the plain walk.
void expect_plain_nearest_reward(const WorldObject* s, uint32_t seed) {
  // The switch is global, so it is put back at the end. Where the processor lacks the lanes it is
  // already false, and both rounds take the one by one path. The check inside is an EXPECT so that
  // a mismatch cannot skip the restore.
  const bool eight = reward_search_eight;
  for (bool lanes : {false, eight}) {
    reward_search_eight = lanes;
    EXPECT_EQ(reward_piece_find_nearest(s), plain_nearest_reward(s)) << seed << " " << lanes;
  }
  reward_search_eight = eight;
}

WorldObject* plain_nearest_target(const WorldObject* seeker, bool require_local) {
  WorldObject* best = nullptr;
  float best_distance = 0.0f;
  for (const ObjectListNode* node = target_list().next; node->owner; node = node->next) {
    auto* p = static_cast<Participant*>(node->owner);
    if ((p->flags & kObjectQueued) || (require_local && !object_is_local(&p->shared))) continue;
    if (p->timers.slots[kFreezeTimerSlot] > 0.0f || p == seeker) continue;
    const Vec4 d{p->position.x - seeker->position.x, p->position.y - seeker->position.y,
                 p->position.z - seeker->position.z, p->position.w - seeker->position.w};
    const float q = d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
    // There is no distance limit here: the first eligible player is taken whatever its distance,
    // even NaN. A later one must be strictly nearer, so ties keep the earlier, a later NaN is
    // passed over, and a NaN held from the first player stays to the end.
    if (!best || best_distance > q) {
      best = p;
      best_distance = q;
    }
  }
  return best;
}

// The squares' sum from seeker to target as vec4_normalize makes it: 0 with
// no target.
float plain_squared(const WorldObject* seeker, const WorldObject* target) {
  if (!target) return 0.0f;
  const Vec4 d{target->position.x - seeker->position.x, target->position.y - seeker->position.y,
               target->position.z - seeker->position.z, target->position.w - seeker->position.w};
  return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
}

// Compares the bytes, so 0.0f and -0.0f differ and a NaN equals one with the same bits, neither of
// which == would give.
bool same_float_bits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

// Both target searches against the plain walk, the distance bit for bit; an
// entity seeker's linked ask too, unclaimed and claimed by `claimant`.
void expect_plain_targets(const WorldObject* s, Participant* claimant, uint32_t seed) {
  for (bool local : {false, true}) {
    WorldObject* const want = plain_nearest_target(s, local);
    EXPECT_EQ(target_find_nearest(s, local), want) << seed << " " << local;
    const TargetDistance got = target_find_nearest_squared(s, local);
    EXPECT_EQ(got.target, want) << seed << " " << local;
    EXPECT_TRUE(same_float_bits(got.squared, plain_squared(s, want))) << seed << " " << local;
  }
  // The part below casts the seeker to Entity to write its owner_link, so a participant has to
  // leave here. Any other seeker passed in must be an Entity.
  if (s->flags & kObjectParticipant) return;
  auto* e = const_cast<Entity*>(static_cast<const Entity*>(s));
  for (WorldObject* link : {static_cast<WorldObject*>(nullptr), static_cast<WorldObject*>(claimant)}) {
    e->owner_link = link;
    // The linked search has no plain walk of its own here. The variant that also returns the
    // distance is held to the one without it, and the distance to plain_squared.
    WorldObject* const want = entity_find_linked_target(e);
    const TargetDistance got = entity_find_linked_target_squared(e);
    EXPECT_EQ(got.target, want) << seed << " " << (link != nullptr);
    EXPECT_TRUE(same_float_bits(got.squared, plain_squared(s, want))) << seed << " " << (link != nullptr);
  }
  // The seeker goes back unlinked, so the next check does not start from this claim.
  e->owner_link = nullptr;
}

TEST_F(EntityTest, TheNearestSearchesAnswerAsTheirListWalks) {
  struct Case {
    uint32_t seed;
    int rewards, participants;
    float spread;
  };
  // The first case has no rewards and a single player, so empty results are covered. A spread of 4
  // leaves nine whole values per axis and many ties, while 1500 puts some pieces beyond the 1000
  // unit search limit.
  const Case cases[] = {{1, 0, 1, 10.0f}, {2, 9, 2, 4.0f}, {3, 60, 4, 1500.0f}, {4, 300, 3, 8.0f}, {5, 120, 4, 600.0f}};
  for (const Case& c : cases) {
    std::mt19937 random(c.seed);
    // Whole coordinates on a small spread make ties.
    const auto coordinate = [&] { return std::round(float(int(random() % 2001) - 1000) * c.spread / 1000.0f); };
    const auto place = [&] {
      const float x = coordinate(), y = coordinate();
      return Vec4{x, y, float(random() % 3), 0.0f};
    };
    std::vector<Piece*> rewards;
    for (int i = 0; i < c.rewards; ++i) {
      rewards.push_back(new Piece(place()));
      if (random() % 5 == 0) rewards.back()->flags |= kObjectQueued;
    }
    // The stride is 1 to 6, which leaves holes of irregular spacing. The deleted pointers stay in
    // rewards, so the vector must not be read after this loop.
    for (size_t i = 0; i < rewards.size(); i += 1 + random() % 6) delete rewards[i];  // left slots
    for (int i = 0; i < c.rewards / 4; ++i) new Piece(place());
    std::vector<WorldObject*> seekers;
    for (int i = 0; i < c.participants; ++i) {
      const Vec4 at = place();
      auto* p = new Participant(&at, nullptr);
      object_set_local(&p->shared, random() % 3 != 0);
      if (random() % 4 == 0) p->timers.slots[kFreezeTimerSlot] = 1.0f;
      if (random() % 5 == 0) p->flags |= kObjectQueued;
      seekers.push_back(p);
    }
    for (int i = 0; i < 8; ++i) {
      const Vec4 at = place();
      seekers.push_back(new Entity(&at, 4, nullptr));
    }
    for (const WorldObject* s : seekers) {
      expect_plain_nearest_reward(s, c.seed);
      // The players were pushed first, so seekers[1] is a Participant only if there are at least
      // two of them. With one player it is an Entity, and null is passed instead of a wrong cast.
      expect_plain_targets(s, c.participants > 1 ? static_cast<Participant*>(seekers[1]) : nullptr, c.seed);
    }
    world_object_list_clear();
  }
}

// The target and reward searches against their plain walks where the
// squares' rounding and order decide: fractional places of every size, any
// w, ties broken only by the rounding and NaN places, seekers among the
// players, at the origin and apart from them.
TEST_F(EntityTest, TheNearestSearchesAreThePlainWalksOnRoundedDistances) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (uint32_t seed = 11; seed < 71; ++seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Powers of two from 2^-20 to 2^19, so the squares run from tiny values to ones far past the
    // reward limit of 1.0e6.
    const float scale = std::ldexp(1.0f, int(random() % 40) - 20);
    const auto place = [&] {
      Vec4 v{unit(random) * scale, unit(random) * scale, unit(random) * scale, unit(random) * scale};
      if (random() % 9 == 0) (&v.x)[random() % 4] = nan;
      return v;
    };
    std::vector<WorldObject*> seekers;
    const Vec4 origin{0, 0, 0, 1};
    const int players = 2 + int(random() % 5);
    for (int i = 0; i < players; ++i) {
      auto* p = new Participant(&origin, nullptr);
      p->position = place();
      // The one before with its places swapped about: the same squares
      // summed in another order, so only the rounding tells them apart.
      if (i > 0 && random() % 3 != 0) {
        const Vec4 b = seekers.back()->position;
        const int k = int(random() % 3);
        p->position = k == 0 ? Vec4{b.y, b.x, b.z, b.w} : k == 1 ? Vec4{b.x, b.z, b.y, b.w} : Vec4{b.w, b.y, b.z, b.x};
      }
      object_set_local(&p->shared, random() % 4 != 0);
      if (random() % 5 == 0) p->timers.slots[kFreezeTimerSlot] = 1.0f;
      if (random() % 6 == 0) p->flags |= kObjectQueued;
      seekers.push_back(p);
    }
    for (int i = 0; i < 24; ++i) {
      auto* e = new Entity(&origin, 4, nullptr);
      // Every second entity sits at zero in all four places, where the difference to a target is
      // the target's position itself. From there the swapped neighbours have the very same four
      // squares, and the order of summing decides between them.
      e->position = i % 2 ? place() : Vec4{};
      seekers.push_back(e);
    }
    // Rewards the same way, with left slots among them.
    std::vector<Piece*> rewards;
    const int count = 40 + int(seed % 17);  // every tail past the eights
    for (int i = 0; i < count; ++i) {
      auto* r = new Piece(origin);
      r->position = place();
      if (i > 0 && random() % 3 != 0) {
        // The piece before is still alive here, as the deletions start only after all pieces are
        // made.
        const Vec4 b = rewards.back()->position;
        const int k = int(random() % 3);
        r->position = k == 0 ? Vec4{b.y, b.x, b.z, b.w} : k == 1 ? Vec4{b.x, b.z, b.y, b.w} : Vec4{b.w, b.y, b.z, b.x};
      }
      if (random() % 7 == 0) r->flags |= kObjectQueued;
      rewards.push_back(r);
    }
    for (size_t i = 0; i < rewards.size(); i += 3 + random() % 9) delete rewards[i];
    for (const WorldObject* s : seekers) {
      expect_plain_nearest_reward(s, seed);
      // There are at least two players and they come first in seekers, so index 0 or 1 is a
      // Participant whatever the seed.
      expect_plain_targets(s, static_cast<Participant*>(seekers[seed % 2]), seed);
    }
    world_object_list_clear();
  }
}

TEST(Vec4NormalizeEps, ShortVectorsBecomeZero) {
  Vec4 v{3, 0, 4, 0};
  EXPECT_EQ(vec4_normalize_eps(&v), 5.0f);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.z, 0.8f);
  // The loop variable is a copy, since the call writes to its argument. A zero vector, one of
  // length 1e-7 and one with a NaN all give length 0 and are zeroed, so the y of 1 beside the NaN
  // is wiped too.
  for (Vec4 s : {Vec4{}, Vec4{1e-7f, 0, 0, 0}, Vec4{NAN, 1, 0, 0}}) {
    EXPECT_EQ(vec4_normalize_eps(&s), 0.0f);
    EXPECT_EQ(s.x, 0.0f);
    EXPECT_EQ(s.y, 0.0f);
  }
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

TEST_F(EntityTest, TheCellFollowsTheEntityAfterEachMotionStep) {
  const Vec4 at{10.0f, 10.0f, 0.0f, 1.0f};
  auto* e = new Entity(&at, 7, "plain");
  EXPECT_EQ(e->cell_index, 0);
  e->position.x = -1.0f;  // column 31
  e->update_after_move();
  EXPECT_EQ(e->cell_index, 31);
  EXPECT_EQ(entity_grid[31].head.previous, &e->cell_link);
  // An exempt entity is not removed by the step: only its cell moves.
  e->exemption = 1;
  e->position.x = 40.0f;
  // entity_refresh_cell_and_shape queues an exempt entity, but this step must not. x = 40 is
  // column 1, so the move to cell 1 shows that the step did run.
  e->update_after_move();
  EXPECT_EQ(e->cell_index, 1);
  EXPECT_FALSE(e->flags & kObjectQueued);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// Looks for the entity's own link in the ring, so it tests the real filing and not the stored
// cell_index. The grid must exist and the cell must be one of its own, which the caller checks
// first.
bool filed_in(const Entity* e, int32_t cell) {
  for (const ObjectListNode* node = entity_grid[cell].head.next; node->owner; node = node->next)
    if (node == &e->cell_link) return true;
  return false;
}

// The step's cell follow files each twin where the first step's follow
// files the other: seeded places across the grid, on its edges, out of
// range and NaN, twins made before the grid (in no cell) and steps with no
// grid at all.
TEST_F(EntityTest, TheStepsCellFollowFilesAsTheFirstStepsDoes) {
  uint32_t state = 4242u;
  const auto next = [&] {
    // The multiplication wraps at 32 bits, which is what keeps the sequence going. The low eight
    // bits are dropped because in such a generator they repeat after short cycles.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  const float special[] = {0.0f, -0.0f, 31.999998f, 32.0f, -1e-9f, 1023.9999f, 1024.0f, 3e9f, -3e9f, INFINITY, -INFINITY, NAN};
  const auto value = [&] {
    if (next() % 5 == 0) return special[next() % 12];
    // Runs from -370 to 1110 in steps of 0.37, so places fall below zero and past 1024, where the
    // grid wraps.
    return float(int32_t(next() % 4001u) - 1000) * 0.37f;
  };
  std::vector<std::pair<Entity*, Entity*>> twins;
  EntityGridCell* const grid = entity_grid;
  for (int i = 0; i < 40; ++i) {
    const Vec4 at{value(), value(), 0.0f, 1.0f};
    // Five of the forty pairs, 0, 8, 16, 24 and 32, are made with no grid and start in no cell.
    // The pointer is put back at once so that the next pair is filed as usual.
    if (i % 8 == 0) entity_grid = nullptr;
    twins.emplace_back(new Entity(&at, 7, "plain"), new Entity(&at, 7, "plain"));
    entity_grid = grid;
  }
  int moves = 0;
  for (int step = 0; step < 30; ++step) {
    // Steps 9, 19 and 29 run without a grid. Both ways of following must agree there too, and must
    // cope with the entity when the grid returns in the next step.
    if (step % 10 == 9) entity_grid = nullptr;
    for (size_t i = 0; i < twins.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << step << ", twin " << i);
      Entity* const a = twins[i].first;
      Entity* const b = twins[i].second;
      const Vec4 to{value(), value(), 0.0f, 1.0f};
      a->position = b->position = to;
      const int32_t before = a->cell_index;
      // The twins share a position and a history, so the full step on one and the bare cell follow
      // on the other have to end in the same cell.
      a->update_after_move();
      entity_cell_follow(b);
      ASSERT_EQ(a->cell_index, b->cell_index);
      moves += a->cell_index != before;
      // The links can be looked up only while there is a grid and the index names a cell; a
      // negative index would read outside the grid.
      if (entity_grid && a->cell_index >= 0) {
        EXPECT_TRUE(filed_in(a, a->cell_index));
        EXPECT_TRUE(filed_in(b, b->cell_index));
      }
    }
    entity_grid = grid;
  }
  // Of 1200 twin steps more than 500 must change cell. Without this the test could pass with
  // entities that hardly move.
  EXPECT_GT(moves, 500);
}

}  // namespace
}  // namespace vantor
