/*
 * Joins several session managers in one process, with a context and a fake network session for
 * each machine. A send is logged on the wire and queued for its pair of machines; nothing arrives
 * until pump() hands it to the receiver's listeners. SessionContextScope selects whose manager the
 * session calls work on, so each entry into a machine opens one first. Tests steer each direction
 * of a pair separately by refusing, dropping or holding.
 */
#include "support/loopback_hub.h"

#include "core/session/session_constants.h"
#include "core/session/session_manager.h"
#include "core/session/session_messages.h"

namespace vantor::testing {

namespace sc = session_constants;

FakeMember::FakeMember(LoopbackHub* owner, int from_machine, int to_machine, uint32_t hash)
    : hub(owner), from(from_machine), to(to_machine) {
  ref_ptr_reset(&address, new FixedPeerAddress(hash));
}

FakeMember::~FakeMember() { ref_release(&address); }

void FakeMember::peer_address_get(RefHolder* out) { ref_ptr_assign(out, &address); }

bool FakeMember::send(const uint8_t* data, uint32_t length, bool flag) { return hub->send(from, to, data, length, flag); }

// Makes one member for every machine, its own included, so a member's index equals its machine
// number.
FakeNetworkSession::FakeNetworkSession(LoopbackHub* owner, int index) : hub(owner), machine(index), local_index(index) {
  for (int i = 0; i < hub->size(); ++i) {
    RefHolder holder;
    ref_ptr_reset(&holder, new FakeMember(hub, machine, i, hub->address_hash(i)));
    members.push_back(holder);
  }
}

FakeNetworkSession::~FakeNetworkSession() {
  for (RefHolder& holder : members) ref_release(&holder);
}

void FakeNetworkSession::member_at(RefHolder* out, int32_t index) {
  // A bad index, such as a selection of -1, yields an empty holder.
  if (index < 0 || index >= member_count()) {
    ref_release(out);
    out->object = nullptr;
    return;
  }
  ref_ptr_assign(out, &members[size_t(index)]);
}

void FakeNetworkSession::selected_member(RefHolder* out) { member_at(out, selected); }

bool FakeNetworkSession::send_all(const uint8_t* data, uint32_t length, bool flag) {
  bool sent = true;
  for (int i = 0; i < hub->size(); ++i) {
    // The send stands before "&& sent", so one refusal does not keep the message from the
    // remaining machines; the result is true only if all accepted.
    if (i != machine) sent = hub->send(machine, i, data, length, flag) && sent;
  }
  return sent;
}

void FakeNetworkSession::set_state(int32_t new_state) {
  // Listeners run before the field changes, so one that reads state in the callback still sees the
  // old value.
  for (NetworkSessionListener* l : listeners) l->session_state_changed(state, new_state);
  state = new_state;
}

void FakeNetworkSession::set_host_role(uint32_t new_role) {
  // As with the state, role still holds the old value during the callbacks.
  for (NetworkSessionListener* l : listeners) l->host_role_changed(new_role);
  role = new_role;
}

LoopbackHub::LoopbackHub(int machine_count, uint32_t start_time) : time(start_time) {
  // One entry for each ordered pair: 3 machines give 9, and 0 to 1 is separate from 1 to 0.
  pairs_.resize(size_t(machine_count * machine_count));
  // All machines are created before the first session, whose constructor already walks hub->size()
  // of them.
  for (int i = 0; i < machine_count; ++i) machines_.push_back(std::make_unique<LoopbackMachine>());
  for (int i = 0; i < machine_count; ++i) {
    LoopbackMachine& m = machine(i);
    m.session = std::make_unique<FakeNetworkSession>(this, i);
    // Reads the hub's time at each call, so advancing it moves every machine's clock while the
    // offsets between them stay.
    m.context.tick_ms = [this, &m] { return time + m.tick_offset; };
  }
}

LoopbackHub::~LoopbackHub() {
  // Each manager releases its members while the hub still exists.
  machines_.clear();
}

SessionManager* LoopbackHub::manager(int i) {
  SessionContextScope scope(&machine(i).context);
  return session_manager_get();
}

void LoopbackHub::attach(int i) {
  SessionContextScope scope(&machine(i).context);
  session_manager_attach_session(session_manager_get(), machine(i).session.get());
}

// Tells the viewer's manager who sits in a slot. The occupant's slot must be set by then, and the
// comparison marks the viewer's own seat.
void LoopbackHub::occupy(int viewer, int occupant) {
  LoopbackMachine& m = machine(viewer);
  SessionContextScope scope(&m.context);
  RefHolder holder;
  m.session->member_at(&holder, occupant);
  session_manager_slot_occupied(session_manager_get(), machine(occupant).slot, viewer == occupant, &holder);
}

void LoopbackHub::place_all() {
  // Slots and sessions are settled for all machines first, because occupy(0, 2) already reads
  // machine 2's slot. Machine 0 gets role 0, the others 1.
  for (int i = 0; i < size(); ++i) {
    machine(i).slot = i;
    machine(i).session->selected = 0;
    machine(i).session->role = i == 0 ? 0 : 1;
    attach(i);
  }
  for (int i = 0; i < size(); ++i) {
    for (int j = 0; j < size(); ++j) occupy(i, j);
  }
}

void LoopbackHub::join_all() {
  place_all();
  for (int i = 0; i < size(); ++i) {
    SessionContextScope scope(&machine(i).context);
    session_manager_announce(session_manager_get(), nullptr);
  }
  // Delivers the announcements once every machine has made its own, along with any answers they
  // cause.
  pump();
}

bool LoopbackHub::send(int from, int to, const uint8_t* data, uint32_t length, bool flag) {
  Pair& p = pair(from, to);
  // A refused send fails visibly and leaves no trace on the wire. A dropped one is logged and
  // reports success, as a lost datagram would.
  if (p.refuse) return false;
  WireRecord record{from, to, std::vector<uint8_t>(data, data + length), flag};
  wire.push_back(record);
  if (p.drop > 0) {
    p.drop -= 1;
    return true;
  }
  p.queue.push_back(std::move(record));
  return true;
}

void LoopbackHub::deliver(const WireRecord& record) {
  LoopbackMachine& receiver = machine(record.to);
  SessionContextScope scope(&receiver.context);
  // Copied into a block of its own size, so that a read past it is caught.
  std::vector<uint8_t> block(record.bytes);
  const int32_t sender_slot = machine(record.from).slot;
  // A copy, so that a handler may add or remove listeners without upsetting the loop.
  const std::vector<NetworkSessionListener*> listeners = receiver.session->listeners;
  for (NetworkSessionListener* l : listeners) {
    if (auto* handler = dynamic_cast<NetworkMessageHandler*>(l)) {
      handler->on_message_from(sc::kSessionNetMessageType, block.data(), uint32_t(block.size()), sender_slot,
                               address_hash(record.from));
    }
  }
}

// Takes at most one record from each pair per round, keeping order within a pair, until a round
// finds nothing to deliver. Messages sent during a delivery go out in the same call, so handlers
// that answer each other without end would keep it running.
size_t LoopbackHub::pump() {
  size_t delivered = 0;
  for (bool any = true; any;) {
    any = false;
    for (int from = 0; from < size(); ++from) {
      for (int to = 0; to < size(); ++to) {
        Pair& p = pair(from, to);
        if (p.hold || p.queue.empty()) continue;
        // Taken off the queue before delivery, since the handler may send to this same pair.
        const WireRecord record = std::move(p.queue.front());
        p.queue.pop_front();
        deliver(record);
        delivered += 1;
        any = true;
      }
    }
  }
  return delivered;
}

// Delivers at once, past the queue and the refuse, drop and hold settings, and without a wire
// entry.
void LoopbackHub::inject(int from, int to, const std::vector<uint8_t>& bytes) {
  deliver(WireRecord{from, to, bytes, true});
}

void LoopbackHub::online_step(int i) {
  LoopbackMachine& m = machine(i);
  SessionContextScope scope(&m.context);
  if (m.game_session_step) m.game_session_step();
  // Due on online steps 0, 15, 30 and so on. The counter also runs while the network is not ready,
  // so a machine that becomes ready at step 20 first steps its manager at 30.
  if (m.network_ready && m.online_steps % 15 == 0) session_manager_step(session_manager_get());
  m.online_steps += 1;
}

void LoopbackHub::manager_steps(int count) {
  for (int n = 0; n < count; ++n) {
    // Any 15 online steps in a row contain exactly one that is due, so each ready machine gets one
    // manager step per count, wherever its counter stands.
    for (int s = 0; s < 15; ++s) {
      for (int i = 0; i < size(); ++i) online_step(i);
      pump();
    }
  }
}

void LoopbackHub::step_peers(int i) {
  SessionContextScope scope(&machine(i).context);
  session_manager_step_peers(session_manager_get());
}

void LoopbackHub::set_refuse(int from, int to, bool refuse) { pair(from, to).refuse = refuse; }
// Calls add up: two of them lose the next two accepted sends.
void LoopbackHub::drop_next(int from, int to) { pair(from, to).drop += 1; }
// Held records stay queued in order and go out at the first pump() after the hold is lifted.
void LoopbackHub::set_hold(int from, int to, bool hold) { pair(from, to).hold = hold; }

}  // namespace vantor::testing
