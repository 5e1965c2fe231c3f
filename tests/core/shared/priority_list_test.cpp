// The replication priority list: its order, the integration of priorities
// and the sending of updates within the step's allowance.
#include "core/shared/replication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "core/shared/object_member.h"
#include "core/session/session_constants.h"
#include "core/session/session_manager.h"
#include "core/shared/shared_object.h"
#include "platform/bytes/byte_io.h"
#include "support/loopback_hub.h"

namespace vantor {
namespace {

namespace sc = session_constants;
using testing::LoopbackHub;

// A watched member of `size` bytes that reports a change until acknowledged.
class BlobMember : public ObjectMember {
 public:
  explicit BlobMember(size_t size) : ObjectMember(0x8105u, true), size(size) {}
  void write(MessageStream* s) override {
    for (size_t i = 0; i < size; ++i) s->write_u8(uint8_t(i));
  }
  void read(MessageStream* s, bool apply) override { s->skip(size); }
  void* value_address() override { return &dirty; }
  bool changed() override { return dirty; }
  void acknowledge() override { dirty = false; }

  bool dirty = true;
  size_t size;
};

SharedObject* make_object(std::vector<std::unique_ptr<SharedObject>>* keep, uint16_t flags, uint32_t serial,
                          float priority, float rate) {
  auto o = std::make_unique<SharedObject>();
  o->flags = flags;
  o->serial = serial;
  o->priority = priority;
  o->rate = rate;
  keep->push_back(std::move(o));
  return keep->back().get();
}

std::vector<SharedObject*> order(const IntrusiveList<SharedObject>& list) {
  std::vector<SharedObject*> out;
  for (SharedObject* o = list.first; o; o = o->next) out.push_back(o);
  return out;
}

TEST(PriorityList, WhoMayStandFirst) {
  std::vector<std::unique_ptr<SharedObject>> keep;
  const float nan = std::nanf("");
  struct Case {
    uint16_t flags_a;
    uint32_t serial_a;
    float priority_a, rate_a;
    uint16_t flags_b;
    uint32_t serial_b;
    float priority_b, rate_b;
    bool precedes;
  };
  const uint16_t F = sc::kFlagFullState;
  for (const Case& c : std::vector<Case>{
           {F, 3, 0, 0, 0, 1, 99, 99, true},     // a full state goes first
           {0, 1, 99, 99, F, 3, 0, 0, false},
           {F, 3, 0, 0, F, 7, 0, 0, true},       // the lower serial first
           {F, 7, 0, 0, F, 3, 0, 0, false},
           {F, 0xFFFFFFF0u, 0, 0, F, 2, 0, 0, false},
           {0, 0, 6, 0, 0, 0, 5, 9, true},       // the higher priority first
           {0, 0, 5, 2, 0, 0, 5, 1, true},       // equal: the higher rate
           {0, 0, 5, 1, 0, 0, 5, 1, false},      // equal in both
           {0, 0, nan, 1, 0, 0, 5, 1, false},
           {0, 0, 5, 1, 0, 0, nan, 1, false},
       }) {
    SharedObject* a = make_object(&keep, c.flags_a, c.serial_a, c.priority_a, c.rate_a);
    SharedObject* b = make_object(&keep, c.flags_b, c.serial_b, c.priority_b, c.rate_b);
    EXPECT_EQ(priority_list_may_precede(a, b), c.precedes) << c.serial_a << " " << c.priority_a;
  }
}

struct Host {
  Host() : hub(2) {
    hub.place_all();
    m = hub.manager(0);
  }
  LoopbackHub hub;
  SessionManager* m;
};

TEST(PriorityList, AdvanceIntegratesOnceAndRestoresTheOrder) {
  Host h;
  std::vector<std::unique_ptr<SharedObject>> keep;
  const uint16_t F = sc::kFlagFullState;
  SharedObject* p5r1 = make_object(&keep, 0, 1, 5.0f, 1.0f);
  SharedObject* p5r2 = make_object(&keep, 0, 2, 5.0f, 2.0f);
  SharedObject* f7 = make_object(&keep, F, 7, 0, 0);
  SharedObject* f3 = make_object(&keep, F, 3, 0, 0);
  SharedObject* f9 = make_object(&keep, F, 9, 0, 0);
  for (SharedObject* o : {p5r1, p5r2, f7, f3, f9}) intrusive_list_append(&h.m->priority_list, o);
  // dt 0: nothing grows, yet one ordering pass runs.
  h.m->last_step_time = 1000;
  priority_list_advance(h.m, 1000);
  EXPECT_EQ(order(h.m->priority_list), (std::vector<SharedObject*>{f3, f7, f9, p5r2, p5r1}));
  EXPECT_EQ(p5r1->priority, 5.0f);
  // 333 ms at rates 2 and 1: one fused multiply-add each.
  priority_list_advance(h.m, 1333);
  const float dt = float(333u) * sc::kPriorityTimeScale;
  EXPECT_EQ(p5r2->priority, std::fmaf(2.0f, dt, 5.0f));
  EXPECT_EQ(p5r1->priority, std::fmaf(1.0f, dt, 5.0f));
  EXPECT_EQ(order(h.m->priority_list), (std::vector<SharedObject*>{f3, f7, f9, p5r2, p5r1}));
  intrusive_list_clear(&h.m->priority_list);

  // Equal priorities and rates: the later one moves in front.
  SharedObject* a = make_object(&keep, 0, 1, 5.0f, 1.0f);
  SharedObject* b = make_object(&keep, 0, 2, 5.0f, 1.0f);
  intrusive_list_append(&h.m->priority_list, a);
  intrusive_list_append(&h.m->priority_list, b);
  h.m->last_step_time = 0;
  priority_list_advance(h.m, 0);
  EXPECT_EQ(order(h.m->priority_list), (std::vector<SharedObject*>{b, a}));
  intrusive_list_clear(&h.m->priority_list);
}

// Local objects of slot 0 in the priority list, each sending a delta of
// `sizes[i]` bytes in all.
struct Queue {
  explicit Queue(Host* host, const std::vector<size_t>& sizes) : h(host) {
    SessionContextScope scope(&h->hub.machine(0).context);
    for (size_t i = 0; i < sizes.size(); ++i) {
      auto o = std::make_unique<SharedObject>();
      auto* member = new BlobMember(sizes[i] > 13 ? sizes[i] - 13 : 0);
      if (sizes[i] == 0) member->dirty = false;
      object_attach_child(o.get(), member);
      blobs.push_back(member);
      const uint32_t key = 0x100 + uint32_t(i);
      const uint32_t base = sc::kNoneKey;
      object_register(o.get(), &key, "queued", 0, &base, nullptr, false);
      intrusive_list_unlink(&h->m->owned[0], o.get());
      intrusive_list_append(&h->m->priority_list, o.get());
      objects.push_back(std::move(o));
    }
  }
  ~Queue() {
    SessionContextScope scope(&h->hub.machine(0).context);
    objects.clear();
  }
  size_t sent() const { return h->hub.wire.size(); }
  Host* h;
  std::vector<std::unique_ptr<SharedObject>> objects;
  std::vector<BlobMember*> blobs;
};

TEST(SendObjectUpdates, TheAllowanceLimitsTheStep) {
  struct Case {
    const char* what;
    std::vector<size_t> sizes;
    uint32_t allowance;
    size_t sent;
    size_t left;  // objects still in the priority list
  };
  for (const Case& c : std::vector<Case>{
           {"two of three fit", {40, 40, 40}, 100, 2, 1},
           {"too small for the first", {40, 40}, 39, 0, 2},
           {"exactly enough", {40, 40}, 80, 2, 0},
           {"no limit", {40, 40, 40}, 0xFFFFFFFFu, 3, 0},
           {"a delta without entries moves on unsent", {0, 40}, 100, 1, 0},
       }) {
    Host h;
    Queue q(&h, c.sizes);
    SessionContextScope scope(&h.hub.machine(0).context);
    SharedObject* first_left = c.left ? q.objects[c.sizes.size() - c.left].get() : nullptr;
    send_object_updates(h.m, c.allowance, false);
    EXPECT_EQ(q.sent(), c.sent) << c.what;
    EXPECT_EQ(order(h.m->priority_list).size(), c.left) << c.what;
    EXPECT_EQ(h.m->priority_list.first, first_left) << c.what;
    EXPECT_EQ(order(h.m->owned[0]).size(), c.sizes.size() - c.left) << c.what;
    for (const auto& r : h.hub.wire) EXPECT_EQ(r.bytes.size(), 40u) << c.what;
    // Only what was sent is acknowledged and metered.
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      const bool went = c.sizes[i] != 0 && i < c.sizes.size() - c.left;
      EXPECT_EQ(q.objects[i]->meter.pending, went ? 40u : 0u) << c.what << i;
      if (c.sizes[i] != 0) {
        EXPECT_EQ(q.blobs[i]->dirty, !went) << c.what << i;
      }
    }
  }
}

TEST(SendObjectUpdates, RefusalsFullStatesAndAcknowledgements) {
  Host h;
  Queue q(&h, {40, 40});
  SessionContextScope scope(&h.hub.machine(0).context);
  // A refused transmission ends the step at that object.
  h.hub.set_refuse(0, 1, true);
  send_object_updates(h.m, 1000, false);
  EXPECT_EQ(order(h.m->priority_list).size(), 2u);
  h.hub.set_refuse(0, 1, false);
  // A full state due while joined goes as type 1; no acknowledgement follows
  // in that step, even for a waiting peer.
  q.objects[0]->flags |= sc::kFlagFullState;
  h.m->slot_awaiting_ack[1] = 1;
  send_object_updates(h.m, 1000, true);
  ASSERT_EQ(h.hub.wire.size(), 2u);
  EXPECT_EQ(h.hub.wire[0].bytes[0], sc::kTypeFullState);
  EXPECT_EQ(h.hub.wire[1].bytes[0], sc::kTypeDelta);
  EXPECT_EQ(q.objects[0]->flags & sc::kFlagFullState, 0);
  EXPECT_EQ(h.m->slot_awaiting_ack[1], 1);
  // The next step has no full state: the acknowledgement goes out.
  send_object_updates(h.m, 1000, true);
  ASSERT_EQ(h.hub.wire.size(), 3u);
  EXPECT_EQ(h.hub.wire[2].bytes, (std::vector<uint8_t>{8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(h.m->slot_awaiting_ack[1], 0);
}

TEST(SendObjectUpdates, AStateTooLargeForOneMessageDoesNotHoldUpTheRest) {
  Host h;
  Queue q(&h, {1300, 40});
  SessionContextScope scope(&h.hub.machine(0).context);
  send_object_updates(h.m, 100000, false);
  ASSERT_EQ(h.hub.wire.size(), 1u);
  EXPECT_EQ(load_le32(&h.hub.wire[0].bytes[4]), q.objects[1]->key);
  EXPECT_TRUE(h.m->priority_list.empty());
}

TEST(SendObjectUpdates, AFullStateTooLargeForOneMessageKeepsItsFlagUntilItGoesOut) {
  Host h;
  Queue q(&h, {1300, 40});
  SessionContextScope scope(&h.hub.machine(0).context);
  h.m->joined = 1;
  q.objects[0]->flags |= sc::kFlagFullState;
  h.m->slot_awaiting_ack[1] = 1;
  // Steps while the state is too large: the other object goes, the flag and
  // the waiting peer stay, and the object is queued again each step.
  for (int step = 0; step < 2; ++step) {
    send_object_updates(h.m, 100000, true);
    EXPECT_NE(q.objects[0]->flags & sc::kFlagFullState, 0) << step;
    EXPECT_EQ(h.m->slot_awaiting_ack[1], 1) << step;
    priority_list_admit(h.m);
    EXPECT_EQ(h.m->priority_list.first, q.objects[0].get()) << step;
  }
  ASSERT_EQ(h.hub.wire.size(), 1u);
  EXPECT_EQ(h.hub.wire[0].bytes[0], sc::kTypeDelta);
  EXPECT_EQ(load_le32(&h.hub.wire[0].bytes[4]), q.objects[1]->key);

  // Once it fits it goes out in full, and then the peer is acknowledged.
  q.blobs[0]->size = 27;
  send_object_updates(h.m, 100000, true);
  ASSERT_EQ(h.hub.wire.size(), 2u);
  EXPECT_EQ(h.hub.wire[1].bytes[0], sc::kTypeFullState);
  EXPECT_EQ(load_le32(&h.hub.wire[1].bytes[4]), q.objects[0]->key);
  EXPECT_EQ(q.objects[0]->flags & sc::kFlagFullState, 0);
  EXPECT_EQ(h.m->slot_awaiting_ack[1], 1);
  send_object_updates(h.m, 100000, true);
  ASSERT_EQ(h.hub.wire.size(), 3u);
  EXPECT_EQ(h.hub.wire[2].bytes[0], sc::kTypeAcknowledge);
  EXPECT_EQ(h.m->slot_awaiting_ack[1], 0);
}


// Seeded sessions stepped twice, once ordering the priority list with the
// step's own advance and once with the plain insertion pass: every step
// sends the same bytes in the same order, and the lists end alike.
struct SeededWorld {
  SeededWorld(uint32_t seed, size_t count, bool with_nan) {
    SessionContextScope scope(&host.hub.machine(0).context);
    std::mt19937 random(seed);
    for (size_t i = 0; i < count; ++i) {
      auto o = std::make_unique<SharedObject>();
      auto* member = new BlobMember(1 + random() % 40);
      object_attach_child(o.get(), member);
      blobs.push_back(member);
      const uint32_t key = 0x100 + uint32_t(i);
      const uint32_t base = sc::kNoneKey;
      object_register(o.get(), &key, "seeded", 0, &base, nullptr, false);
      // Few rates, so that many objects tie.
      static constexpr float kRates[] = {0.0f, 1.0f, 2.0f, 2.5f};
      o->rate = kRates[random() % 4];
      if (random() % 8 == 0) {
        o->flags |= sc::kFlagFullState;
        o->serial = random() % 16;
      }
      objects.push_back(std::move(o));
    }
    if (with_nan && count > 2) objects[count / 2]->rate = std::nanf("");
  }
  ~SeededWorld() {
    SessionContextScope scope(&host.hub.machine(0).context);
    objects.clear();
  }
  // One step: the members that change, the due objects queued, the list
  // ordered and the updates sent within the allowance.
  void step(std::mt19937& random, uint32_t now, uint32_t allowance, bool plain) {
    SessionContextScope scope(&host.hub.machine(0).context);
    SessionManager* m = host.m;
    for (BlobMember* b : blobs) b->dirty = b->dirty || random() % 3 == 0;
    for (auto& o : objects)
      if (random() % 16 == 0) o->flags |= sc::kFlagFullState;
    priority_list_admit(m);
    if (plain) {
      priority_list_advance_plain(m, now);
    } else {
      priority_list_advance(m, now);
    }
    send_object_updates(m, allowance, true);
    m->last_step_time = now;
  }
  Host host;
  std::vector<std::unique_ptr<SharedObject>> objects;
  std::vector<BlobMember*> blobs;
};

TEST(PriorityList, TheStepSendsWhatThePlainPassSends) {
  struct Case {
    uint32_t seed;
    size_t objects;
    uint32_t allowance;
    bool with_nan;
  };
  for (const Case& c : std::vector<Case>{
           {1, 1, 0xFFFFFFFFu, false},
           {2, 12, 200, false},
           {3, 64, 900, false},
           {4, 300, 2500, false},
           {5, 300, 0xFFFFFFFFu, false},
           {6, 40, 400, true},
       }) {
    SeededWorld fast(c.seed, c.objects, c.with_nan);
    SeededWorld plain(c.seed, c.objects, c.with_nan);
    std::mt19937 fast_random(c.seed * 7 + 1), plain_random(c.seed * 7 + 1);
    for (uint32_t step = 1; step <= 40; ++step) {
      const uint32_t now = 1000 + step * 33;
      fast.step(fast_random, now, c.allowance, false);
      plain.step(plain_random, now, c.allowance, true);
    }
    const auto& a = fast.host.hub.wire;
    const auto& b = plain.host.hub.wire;
    ASSERT_EQ(a.size(), b.size()) << c.seed;
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i].bytes, b[i].bytes) << c.seed << " message " << i;
    std::vector<uint32_t> keys_a, keys_b;
    for (SharedObject* o : order(fast.host.m->priority_list)) keys_a.push_back(o->key);
    for (SharedObject* o : order(plain.host.m->priority_list)) keys_b.push_back(o->key);
    EXPECT_EQ(keys_a, keys_b) << c.seed;
  }
}

}  // namespace
}  // namespace vantor
