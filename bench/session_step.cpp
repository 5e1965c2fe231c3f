// One session manager step with many local objects whose watched members
// change: admission, priority integration and sending, per step.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/network/net_memory.h"
#include "core/network/net_interfaces.h"
#include "core/shared/remote_methods.h"
#include "core/shared/object_member.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "core/session/session_messages.h"
#include "core/shared/shared_object.h"
#include "entities/capture/capture_zone.h"

namespace {

// The title's online services install the network library's memory hooks;
// this program uses the library without them.
[[maybe_unused]] const bool g_net_memory = (vantor::net_memory_init(1), true);

using namespace vantor;

class CountingMember : public NetworkMember {
 public:
  void peer_address_get(RefHolder* out) override {
    ref_release(out);
    out->object = nullptr;
  }
  bool send(const uint8_t*, uint32_t length, bool) override {
    bytes += length;
    return true;
  }
  uint64_t bytes = 0;
};

// Takes every message and counts its bytes.
class CountingSession : public NetworkSession {
 public:
  int32_t member_count() const override { return 0; }
  void member_at(RefHolder* out, int32_t) override {
    ref_release(out);
    out->object = nullptr;
  }
  void selected_member(RefHolder* out) override { member_at(out, 0); }
  int32_t local_member_index() const override { return 0; }
  int32_t state_word() const override { return 5; }
  uint32_t host_role() const override { return 1; }
  void add_listener(NetworkSessionListener*) override {}
  void select_member(int32_t) override {}
  void close() override {}
  bool send_all(const uint8_t*, uint32_t length, bool) override {
    bytes += length;
    return true;
  }
  uint64_t bytes = 0;
};

struct Entity : Destructible {
  Entity() {
    for (uint8_t& b : values) object_attach_child(&shared, new ByteMember(&b, true));
  }
  uint8_t values[4] = {};
  SharedObject shared;
};

// The session manager of a joined session of two members, on a clock the
// bench moves.
struct JoinedManager {
  JoinedManager() {
    context.tick_ms = [this] { return now; };
    session_manager_attach_session(manager, &session);
    for (int32_t slot : {0, 1}) {
      RefHolder member;
      ref_ptr_reset(&member, new CountingMember);
      session_manager_slot_occupied(manager, slot, slot == 0, &member);
    }
    manager->joined = 1;
  }
  JoinedManager(const JoinedManager&) = delete;
  JoinedManager& operator=(const JoinedManager&) = delete;

  uint32_t now = 1000;
  SessionContext context;
  CountingSession session;
  SessionContextScope scope{&context};
  SessionManager* manager = session_manager_get();
};

void BM_SessionManagerStep(benchmark::State& state) {
  const int count = int(state.range(0));
  JoinedManager joined;
  std::vector<std::unique_ptr<Entity>> entities;
  for (int i = 0; i < count; ++i) {
    entities.push_back(std::make_unique<Entity>());
    object_register_named(&entities.back()->shared, entities.back().get(), "bench_entity", 0, uint32_t(i), false);
  }
  uint32_t step = 0;
  for (auto _ : state) {
    for (auto& e : entities) e->values[step % 4] += 1;
    joined.now += 50;
    session_manager_step(joined.manager);
    ++step;
  }
  state.counters["bytes_per_step"] = benchmark::Counter(double(joined.session.bytes) / double(step ? step : 1));
  entities.clear();
}
BENCHMARK(BM_SessionManagerStep)->Arg(64)->Arg(256)->Arg(1024);

// A step with capture zones (their balance bindings registered) and one
// push call a step: the call is sent, applied here, and the changed balance
// goes out with the step. Reported per call.
void BM_CaptureZoneStepWithPush(benchmark::State& state) {
  const int count = int(state.range(0));
  JoinedManager joined;
  std::vector<CaptureZone*> zones;
  const Vec4 at{0.0f, 0.0f, 0.0f, 0.0f};
  for (int i = 0; i < count; ++i) zones.push_back(capture_zone_setup(world_storage_take(sizeof(CaptureZone)), &at, 1e9f));
  uint32_t step = 0;
  for (auto _ : state) {
    CaptureZone* z = zones[step % zones.size()];
    RemoteCall3 call;
    remote_call3_init(&call, &z->shared, static_cast<Destructible*>(z), &capture_zone_on_push);
    remote_call3_send(&call, step & 1, 0, joined.now);
    joined.now += 50;
    session_manager_step(joined.manager);
    ++step;
  }
  state.SetItemsProcessed(int64_t(step));
  state.counters["bytes_per_step"] = benchmark::Counter(double(joined.session.bytes) / double(step ? step : 1));
  for (CaptureZone* z : zones) world_object_delete(z, 1);
}
BENCHMARK(BM_CaptureZoneStepWithPush)->Arg(1)->Arg(16);

}  // namespace
