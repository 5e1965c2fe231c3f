// Machines of one session in one process. Each machine has its own session
// context, a fake network session whose members stand for the hub's
// machines, and a fake millisecond tick (the hub's shared time plus the
// machine's offset). A send copies the bytes into a FIFO per directed pair;
// nothing is delivered before pump(), which makes the receiver's context
// current and hands each message to its session's message handlers with the
// slot the hub knows the sender by, the sender's address hash and the
// block's length.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/network/net_interfaces.h"
#include "core/session/session_context.h"

namespace vantor {
class SessionManager;
}

namespace vantor::testing {

class LoopbackHub;

// Machine `to` as a member of machine `from`'s session.
class FakeMember : public NetworkMember {
 public:
  FakeMember(LoopbackHub* hub, int from, int to, uint32_t hash);
  ~FakeMember() override;
  void peer_address_get(RefHolder* out) override;
  bool send(const uint8_t* data, uint32_t length, bool flag) override;

  LoopbackHub* hub;
  int from;
  int to;
  RefHolder address;
};

class FakeNetworkSession : public NetworkSession {
 public:
  FakeNetworkSession(LoopbackHub* hub, int machine);
  ~FakeNetworkSession() override;

  int32_t member_count() const override { return int32_t(members.size()); }
  void member_at(RefHolder* out, int32_t index) override;
  void selected_member(RefHolder* out) override;
  int32_t local_member_index() const override { return local_index; }
  int32_t state_word() const override { return state; }
  uint32_t host_role() const override { return role; }
  void add_listener(NetworkSessionListener* listener) override { listeners.push_back(listener); }
  void select_member(int32_t index) override { selected = index; }
  void close() override { closes += 1; }
  bool send_all(const uint8_t* data, uint32_t length, bool flag) override;

  // Tell the listeners, then store.
  void set_state(int32_t new_state);
  void set_host_role(uint32_t new_role);

  LoopbackHub* hub;
  int machine;
  std::vector<RefHolder> members;  // index = the hub's machine index
  int32_t local_index;
  int32_t selected = -1;
  int32_t state = 5;
  uint32_t role = 1;
  int closes = 0;
  std::vector<NetworkSessionListener*> listeners;
};

struct LoopbackMachine {
  SessionContext context;
  std::unique_ptr<FakeNetworkSession> session;
  // The slot the transport knows this machine by; -1 while unplaced.
  int32_t slot = -1;
  uint32_t tick_offset = 0;
  uint32_t online_steps = 0;
  // The online services' network context is ready.
  bool network_ready = true;
  // Stands in for the game session's per-step work.
  std::function<void()> game_session_step;
};

// One accepted send.
struct WireRecord {
  int from;
  int to;
  std::vector<uint8_t> bytes;
  bool flag;
};

class LoopbackHub {
 public:
  explicit LoopbackHub(int machine_count, uint32_t start_time = 5000);
  ~LoopbackHub();
  LoopbackHub(const LoopbackHub&) = delete;
  LoopbackHub& operator=(const LoopbackHub&) = delete;

  int size() const { return int(machines_.size()); }
  LoopbackMachine& machine(int i) { return *machines_[size_t(i)]; }
  // The machine's manager, created in its context when needed.
  SessionManager* manager(int i);
  uint32_t address_hash(int i) const { return 0x5EED0000u + uint32_t(i) * 0x1111u; }

  // Attaches machine i's manager to its session.
  void attach(int i);
  // Machine `viewer` reports the slot of machine `occupant` occupied.
  void occupy(int viewer, int occupant);
  // Machine 0 hosts; every machine is attached, placed in the slot of its
  // index and sees every other one; none has announced.
  void place_all();
  // place_all, then every machine announces itself and the hub pumps.
  void join_all();

  bool send(int from, int to, const uint8_t* data, uint32_t length, bool flag);
  // Delivers until every queue that is not held is empty; answers the count.
  size_t pump();
  // Delivers raw bytes from `from` to `to` at once, with the sender's slot.
  void inject(int from, int to, const std::vector<uint8_t>& bytes);

  // The online step: the game session's step on every call, the manager's
  // step on every fifteenth while the network context is ready.
  void online_step(int i);
  // Runs online steps on every machine (each followed by a pump) until each
  // has run its manager's step `count` times.
  void manager_steps(int count);
  // The network library's per-peer work.
  void step_peers(int i);
  void advance(uint32_t ms) { time += ms; }

  void set_refuse(int from, int to, bool refuse);
  void drop_next(int from, int to);
  void set_hold(int from, int to, bool hold);

  uint32_t time;
  std::vector<WireRecord> wire;

 private:
  struct Pair {
    std::deque<WireRecord> queue;
    bool refuse = false;
    bool hold = false;
    int drop = 0;
  };
  Pair& pair(int from, int to) { return pairs_[size_t(from * size() + to)]; }
  void deliver(const WireRecord& record);

  std::vector<std::unique_ptr<LoopbackMachine>> machines_;
  std::vector<Pair> pairs_;
};

}  // namespace vantor::testing
