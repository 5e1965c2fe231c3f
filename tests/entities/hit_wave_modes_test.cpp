// The sweeps of hit-wave modes 0, 1, 2 and 4 and the action of mode 5 over
// a crowd: exactly the objects each mode's rules name (never queued ones),
// the hostile shots it clears (never networked items or friendly shots),
// mode 0's count, mode 2's touch of type 3, and a delivery whose handler
// makes another wave.
#include <algorithm>
#include <random>
#include <vector>

#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "hit_wave_fixture.h"

namespace vantor {
namespace {

namespace hc = hit_wave_constants;
using testing::HitWaveTest;
using testing::Recorder;

// A participant that counts the hits it is handed.
class CountedParticipant : public Participant {
 public:
  CountedParticipant(Vec4 at, bool local, bool queued) : Participant(&at, nullptr) {
    if (local) shared.flags |= 0x0800;
    if (queued) flags |= kObjectQueued;
  }
  // The waves' hits reach the kill, past the protection of the filter.
  void kill(const HitRecord* record) override { sources.push_back(record->source); }
  std::vector<WorldObject*> sources;
};

class HitWaveModeTest : public HitWaveTest {
 protected:
  HitWaveModeTest() { large_object_grid_prepare(); }
  ~HitWaveModeTest() override {
    world_object_list_clear();
    shockwave_include_type58 = 0;
  }
  // A shot at the point; hostile or friendly, optionally a networked item.
  LargeWorldObject* shot(Vec4 at, bool hostile, int32_t variant = 0, float own_radius = 1.0f) {
    const Vec4 still{}, ahead{1, 0, 0, 0};
    LargeWorldObject* s = large_world_object_init(::operator new(sizeof(LargeWorldObject)), &at, &still, &ahead,
                                                  variant, 0, 1.0f);
    s->position = at;
    s->radius = own_radius;
    s->flags = (s->flags & ~hc::kHostileShot) | (hostile ? hc::kHostileShot : 0u);
    projectile_grid_update(s);
    return s;
  }
  // One pass at radius 10 about the origin (the first step's radius).
  HitWave* pass(uint32_t mode) {
    services.step = 1.0f;
    return wave({0, 0, 0, 1}, nullptr, mode, nullptr, 10.0f, 10.0f);
  }
};

// Each row: where an entity stands, its own radius, flags and type, and which
// of modes 0, 1, 2 and 4 take it.
TEST_F(HitWaveModeTest, EachSweepTakesTheEntitiesItsRulesName) {
  struct Row {
    Vec4 at;
    float own;
    uint32_t flags;
    int32_t type;
    bool taken[4];  // modes 0, 1, 2, 4
  } rows[] = {
      {{5, 0, 0, 1}, 0.0f, 0, 20, {true, true, true, true}},
      {{10, 0, 0, 1}, 0.0f, 0, 20, {true, true, true, true}},     // at the radius
      {{12, 0, 0, 1}, 3.0f, 0, 20, {false, true, true, true}},    // only with its own radius
      {{5, 0, 0, 1}, 0.0f, 0x1, 20, {false, false, false, false}},  // queued
      {{5, 0, 0, 1}, 0.0f, 0x2, 20, {false, false, false, false}},
      {{5, 0, 0, 1}, 0.0f, 0x10, 20, {false, false, false, false}},
      {{5, 0, 0, 1}, 0.0f, 0x200, 20, {false, false, false, false}},
      {{5, 0, 0, 1}, 0.0f, 0x8000, 20, {false, false, false, false}},
      {{5, 0, 0, 1}, 0.0f, 0x40, 20, {true, true, true, false}},
      {{5, 0, 0, 1}, 0.0f, 0, 28, {false, false, false, true}},
      {{5, 0, 0, 1}, 0.0f, 0, 58, {false, false, false, false}},
      {{5, 0, 0, 1}, 0.0f, 0, 24, {true, false, true, true}},
      {{5, 0, 0, 1}, 0.0f, 0, 61, {true, false, true, true}},
      {{40, 0, 0, 1}, 1.0f, 0, 20, {false, false, false, false}},
  };
  const uint32_t modes[4] = {0, 1, 2, 4};
  for (int m = 0; m < 4; ++m) {
    std::vector<Recorder*> crowd;
    for (const Row& r : rows) crowd.push_back(recorder(r.at, r.own, r.flags, r.type));
    log.clear();
    const uint32_t before = shockwave_hit_count;
    HitWave* w = pass(modes[m]);
    uint32_t taken = 0;
    for (size_t i = 0; i < crowd.size(); ++i) {
      EXPECT_EQ(crowd[i]->hits_in(log), rows[i].taken[m] ? 1 : 0) << "mode " << modes[m] << " row " << i;
      taken += rows[i].taken[m];
    }
    EXPECT_EQ(shockwave_hit_count - before, taken);
    EXPECT_EQ(w->hit_count, modes[m] == 0 ? taken : 0u);
    world_object_list_clear();
  }
}

TEST_F(HitWaveModeTest, ModeZeroTakesType58OnlyWhileTheGameFlowAsks) {
  for (uint8_t include : {0, 1}) {
    shockwave_include_type58 = include;
    Recorder* r = recorder({1, 0, 0, 1}, 0.0f, 0, 58);
    log.clear();
    pass(0);
    EXPECT_EQ(r->hits_in(log), include);
    log.clear();
    pass(1);
    EXPECT_EQ(r->hits_in(log), 0);  // mode 1 never
    world_object_list_clear();
  }
}

// Modes 0, 1 and 2 queue the hostile shots in reach; mode 4 clears none.
TEST_F(HitWaveModeTest, TheSweepsClearTheHostileShotsInReach) {
  struct Row {
    Vec4 at;
    bool hostile;
    int32_t variant;
    float own;
    bool cleared[4];  // modes 0, 1, 2, 4
    bool queued_before = false;
  } rows[] = {
      {{5, 0, 0, 1}, true, 0, 1.0f, {true, true, true, false}},
      {{10.5f, 0, 0, 1}, true, 0, 1.0f, {false, true, true, false}},  // only with its own radius
      {{5, 0, 0, 1}, false, 0, 1.0f, {false, false, false, false}},   // friendly
      {{5, 0, 0, 1}, true, 9, 1.0f, {false, false, false, false}},    // a networked item
      {{30, 0, 0, 1}, true, 0, 1.0f, {false, false, false, false}},
      {{5, 0, 0, 1}, true, 0, 1.0f, {false, false, false, false}, true},   // queued already
      {{5, 0, 0, 1}, false, 9, 1.0f, {false, false, false, false}, true},  // every test fails
  };
  const uint32_t modes[4] = {0, 1, 2, 4};
  for (int m = 0; m < 4; ++m) {
    std::vector<LargeWorldObject*> shots;
    for (const Row& r : rows) {
      shots.push_back(shot(r.at, r.hostile, r.variant, r.own));
      if (r.queued_before) shots.back()->flags |= kObjectQueued;
    }
    services.queued.clear();
    pass(modes[m]);
    for (size_t i = 0; i < shots.size(); ++i) {
      const bool queued = std::find(services.queued.begin(), services.queued.end(), shots[i]) != services.queued.end();
      EXPECT_EQ(queued, rows[i].cleared[m]) << "mode " << modes[m] << " row " << i;
    }
    world_object_list_clear();
  }
}

TEST_F(HitWaveModeTest, ModeTwoTouchesAType3AtOnceAndDoesNotCollectIt) {
  auto* t = new Recorder(&log, {2, 0, 0, 1}, 0.0f, 0, 3);
  Recorder* other = recorder({3, 0, 0, 1}, 0.0f);
  const uint32_t before = shockwave_hit_count;
  HitWave* w = pass(2);
  EXPECT_EQ(t->filtered, std::vector<WorldObject*>{w});
  EXPECT_EQ(t->hits_in(log), 0);
  EXPECT_EQ(other->hits_in(log), 1);
  EXPECT_TRUE(other->filtered.empty());
  EXPECT_EQ(shockwave_hit_count - before, 1u);
  log.clear();
  pass(1);  // other modes take it like any entity
  EXPECT_EQ(t->hits_in(log), 1);
}

// Mode 5: each occupant with the participant bit hits every live participant
// this peer owns, wherever they stand; nothing else is hit.
TEST_F(HitWaveModeTest, ModeFiveHitsTheLocalParticipantsOncePerMarkedOccupant) {
  const Vec4 far{600, 600, 0, 1};
  auto* local = new CountedParticipant(far, true, false);
  auto* remote = new CountedParticipant(far, false, false);
  auto* gone = new CountedParticipant(far, true, true);
  struct Case {
    int marked, plain;
  } cases[] = {{0, 2}, {1, 0}, {2, 1}};
  for (const Case& c : cases) {
    std::vector<Recorder*> occupants;
    for (int i = 0; i < c.marked; ++i) occupants.push_back(recorder({float(i), 0, 0, 1}, 0.0f, 0x2));
    for (int i = 0; i < c.plain; ++i) occupants.push_back(recorder({float(i), 1, 0, 1}, 0.0f));
    log.clear();
    for (CountedParticipant* p : {local, remote, gone}) p->sources.clear();
    HitWave* w = pass(5);
    EXPECT_TRUE(log.empty());  // the occupants themselves are never hit
    EXPECT_EQ(local->sources, std::vector<WorldObject*>(size_t(c.marked), w));
    EXPECT_TRUE(remote->sources.empty());
    EXPECT_TRUE(gone->sources.empty());
    for (Recorder* o : occupants) world_object_delete(o, 1);
    world_object_delete(w, 1);
  }
}

// A delivery whose handler makes another wave: the new wave runs its own
// sweep at once, and the outer delivery still reaches every entity it took.
TEST_F(HitWaveModeTest, ADeliveryThatMakesAWaveKeepsItsOwnEntries) {
  Recorder* a = recorder({1, 0, 0, 1}, 0.0f);
  Recorder* maker = recorder({2, 0, 0, 1}, 0.0f);
  Recorder* b = recorder({3, 0, 0, 1}, 0.0f);
  HitWave* inner = nullptr;
  bool made = false;
  maker->on_hit = [&](Recorder*, const HitRecord*) {
    if (made) return;
    made = true;
    inner = wave({3, 0, 0, 1}, nullptr, 2, nullptr, 1.0f, 1.0f);
  };
  HitWave* outer = pass(0);
  ASSERT_NE(inner, nullptr);
  std::vector<std::pair<Recorder*, WorldObject*>> got;
  for (const auto& e : log) got.emplace_back(e.who, e.record.source);
  const std::vector<std::pair<Recorder*, WorldObject*>> want = {
      {a, outer}, {maker, outer}, {maker, inner}, {b, inner}, {b, outer}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(outer->hit_count, 3u);
  EXPECT_TRUE(hit_collect_buffer.empty());
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// A type-3 entity whose touch changes its cell under the sweep: it adds a
// newcomer beside itself, or deletes another member of the crowd that the
// sweep passes over.
class CellChanger : public Recorder {
 public:
  CellChanger(std::vector<testing::HitEntry>* log, Vec4 at, std::vector<Recorder*>* crowd, size_t victim)
      : Recorder(log, at, 0.0f, 0, hit_wave_constants::kTouchedType), log_(log), crowd_(crowd), victim_(victim) {}
  void hit(const HitRecord* record) override {
    touched_by.push_back(record->source);
    if (victim_ >= crowd_->size()) {
      crowd_->push_back(new Recorder(log_, position, 1.0f));
    } else if (Recorder*& v = (*crowd_)[victim_]) {
      // Only one the sweep passes over by its flags: a collected one is
      // hit after the walk.
      if (!dynamic_cast<CellChanger*>(v) && (v->flags & hit_wave_constants::kSweepMask)) {
        delete v;
        v = nullptr;
      }
    }
  }
  std::vector<WorldObject*> touched_by;

 private:
  std::vector<testing::HitEntry>* log_;
  std::vector<Recorder*>* crowd_;
  size_t victim_;
};

// Mode 2's sweep as written plainly: the covered cells row by row, each
// list in order, the rules tested one by one.
std::vector<Recorder*> plain_mode2_sweep(HitWave* wave, const Vec4& c, float r, uint32_t* counted) {
  std::vector<Recorder*> taken;
  const int32_t x0 = int32_t(c.x - r) >> 5, x1 = int32_t(c.x + r) >> 5;
  const int32_t y0 = int32_t(c.y - r) >> 5, y1 = int32_t(c.y + r) >> 5;
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x) {
      const ObjectListNode& head = entity_grid[(y & 31) * 32 + (x & 31)].head;
      for (const ObjectListNode* n = head.next; n != &head; n = n->next) {
        WorldObject* o = n->owner;
        if (o->flags & hit_wave_constants::kSweepMask) continue;
        if (o->type_number == 28 || o->type_number == 58) continue;
        const float dx = o->position.x - c.x, dy = o->position.y - c.y, dz = o->position.z - c.z,
                    dw = o->position.w - c.w;
        const float reach = r + o->radius;
        if (((dx * dx + dy * dy) + dz * dz) + dw * dw > reach * reach) continue;
        if (o->type_number == hit_wave_constants::kTouchedType) {
          const HitRecord record{wave, nullptr, hit_wave_constants::kAreaCause, 0};
          o->hit(&record);
          continue;
        }
        taken.push_back(static_cast<Recorder*>(o));
        ++*counted;
      }
    }
  return taken;
}

// Seeded crowds, dense cells among them, with type-3 members whose touches
// add to or delete from the cells being swept: mode 2's pass hits and
// touches what the plain sweep does, in its order.
TEST_F(HitWaveModeTest, ModeTwoSweepsAsThePlainWalkWhileTouchesChangeTheCells) {
  struct Case {
    uint32_t seed;
    Vec4 centre;
    float radius, spread;
    int count;
  } cases[] = {{1, {100, 100, 0, 1}, 40.0f, 60.0f, 300}, {2, {-50, 20, 0, 1}, 70.0f, 90.0f, 500},
               {3, {200, -200, 0, 1}, 14.0f, 20.0f, 240}, {4, {0, 0, 0, 1}, 100.0f, 100.0f, 800}};
  const uint32_t flag_choices[] = {0, 0, 0, 0, 0x1, 0x2, 0x10, 0x40, 0x200, 0x8000};
  const int32_t type_choices[] = {20, 20, 20, 3, 3, 28, 58, 24, 61};
  for (const Case& c : cases) {
    std::vector<std::vector<size_t>> orders[2];
    std::vector<size_t> touches[2];
    uint32_t counts[2] = {};
    for (int run = 0; run < 2; ++run) {
      std::mt19937 gen(c.seed);
      std::uniform_real_distribution<float> offset(-c.spread, c.spread), own(0.0f, 6.0f), w(0.5f, 1.5f);
      std::vector<Recorder*> crowd;
      std::vector<CellChanger*> changers;
      crowd.reserve(size_t(c.count) * 2);
      for (int i = 0; i < c.count; ++i) {
        const Vec4 at{c.centre.x + offset(gen), c.centre.y + offset(gen), offset(gen) * 0.1f, w(gen)};
        const uint32_t flags = flag_choices[gen() % 10];
        const int32_t type = type_choices[gen() % 9];
        if (type == 3) {
          // Delete a member, or add one when the victim lies past the crowd.
          auto* t = new CellChanger(&log, at, &crowd, gen() % size_t(c.count + c.count / 3));
          t->flags |= flags;
          changers.push_back(t);
          crowd.push_back(t);
        } else {
          crowd.push_back(recorder(at, own(gen), flags, type));
        }
      }
      std::vector<Recorder*> ids = crowd;
      const auto id = [&](const Recorder* r) {
        return size_t(std::find(ids.begin(), ids.end(), r) - ids.begin());
      };
      log.clear();
      services.step = 1.0f;
      if (run == 0) {
        const uint32_t before = shockwave_hit_count;
        wave(c.centre, nullptr, 2, nullptr, c.radius, c.radius);
        counts[0] = shockwave_hit_count - before;
        ids = crowd;  // the newcomers too, in the order they came
        std::vector<size_t> order;
        for (const testing::HitEntry& e : log) order.push_back(id(e.who));
        orders[0].push_back(order);
      } else {
        // The wave is made out of the grid's reach, then its pass is the plain one.
        HitWave* wv = wave({c.centre.x + 5000.0f, c.centre.y, 0, 1}, nullptr, 7, nullptr, c.radius, c.radius);
        wv->position = c.centre;
        const std::vector<Recorder*> taken = plain_mode2_sweep(wv, c.centre, c.radius, &counts[1]);
        ids = crowd;
        std::vector<size_t> order;
        for (const Recorder* r : taken) order.push_back(id(r));
        orders[1].push_back(order);
      }
      for (const CellChanger* ch : changers) touches[run].push_back(ch->touched_by.size());
      world_object_list_clear();
    }
    EXPECT_EQ(orders[0], orders[1]) << c.seed;
    EXPECT_EQ(counts[0], counts[1]) << c.seed;
    EXPECT_GT(counts[0], 10u) << c.seed;
    EXPECT_EQ(touches[0], touches[1]) << c.seed;
    EXPECT_GT(std::count(touches[0].begin(), touches[0].end(), size_t(1)), 3) << c.seed;
  }
}

}  // namespace
}  // namespace vantor
