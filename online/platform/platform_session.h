// The platform session of a game session: binds the title's game session to
// the console's matchmaking-session service. The host probes with a session
// it deletes again, then creates the real one; a client creates it when its
// local player is announced. Both join the local user and then, once
// active, remote players in batches as they arrive. Every platform call is
// polled through its overlapped block; nothing here waits. Also the
// platform session's services the platform step calls.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/session/session_services.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_session.h"
#include "net/core/net_object.h"

namespace vantor {

class GameSession;
class SessionMember;

// Processes a changed mute list for the member.
void session_mute_refresh(SessionMember* member);
// The outcome of a finished migrate job with its 60-byte info block, for
// the game session's platform session.
void session_details_done(GameSession* session, uint32_t result, const uint8_t* details);

// The session's info (id, host address, key-exchange key), in host order.
// Its id, key and the nonce are secrets: never logged or shown.
using SessionInfo = kiln::xam::XSESSION_INFO;

// The game session's platform object: the owner is the game session.
class SessionComponent : public PlatformSessionA {
 public:
  ~SessionComponent() override { owner = nullptr; }
  void set_session(GameSession* session) override { owner = session; }
  // The component's own operations, empty: the platform session fills
  // those it uses.
  void start() override {}
  void leave(SessionMember*) override {}
  void step() override {}
  bool ready() override { return true; }
  bool idle() override { return true; }
  void member_created(SessionMember*) override {}
  void member_left(SessionMember*) override {}
  void register_members(SharedObject*) override {}
  void take_host() override {}
  // The session's id and key as the online services keep them (zeros
  // without the services); a platform session answers its probe's.
  virtual std::array<uint8_t, 8> session_id() const;    // services_session_id
  virtual std::array<uint8_t, 16> session_key() const;  // services_session_key
  // The operation a forwarded call reaches: the session description made
  // into the network library's object for the held object.
  virtual void forwarded_call(NetRef<NetObject>* result, void* receiver, NetRef<NetObject> held);

  GameSession* owner = nullptr;
};

// One batch of remote players joined by one call; its address is the
// overlapped block handed to the platform.
struct RemoteJoinRequest {
  kiln::xam::XOVERLAPPED overlapped;
  uint64_t* xuids = nullptr;
  uint32_t* private_flags = nullptr;
  uint32_t count = 0;
  uint8_t owns_arrays = 0;
};

class PlatformSession : public SessionComponent {
 public:
  enum State : uint32_t {
    kIdle = 0,
    kProbeCreate = 1,
    kProbeDelete = 2,
    kCreate = 3,
    kLocalJoin = 4,
    kUnused = 5,
    kActive = 6,
    kStopped = 7,
  };

  PlatformSession();
  // Cancels what is outstanding; a session handle gets one deferred leave.
  ~PlatformSession() override;

  // The game session's operations.
  void step() override;                               // platform_session_update
  void leave(SessionMember* local_member) override;   // platform_session_stop
  bool ready() override;                              // platform_session_is_active
  bool idle() override;
  void start() override;                              // platform_session_start (a client's)
  void member_created(SessionMember* member) override;  // the player announcement
  void member_left(SessionMember* member) override;    // platform_session_player_removed
  void register_members(SharedObject* object) override;
  void take_host() override;                           // platform_session_take_host
  std::array<uint8_t, 8> session_id() const override;    // platform_session_probe_id
  std::array<uint8_t, 16> session_key() const override;  // platform_session_probe_key

  uint64_t nonce = 0;
  uint32_t handle = 0;
  SessionInfo info;
  SessionInfo probe_info;
  SessionInfo published_info;
  kiln::xam::XOVERLAPPED overlapped;
  uint8_t flag = 0;
  uint32_t state = kIdle;
  uint32_t join_user_indices[1] = {};
  uint32_t join_private_flags[1] = {};
  std::vector<uint64_t> pending_xuids;
  SessionMember* local_player = nullptr;
  std::vector<RemoteJoinRequest*> join_requests;
  kiln::xam::XOVERLAPPED second_overlapped;
  uint8_t migration_pending = 0;
  uint32_t user_index = 0;
  // This machine's migrate takes the host over; once it is done and the
  // game session is owned here, the new info is published and announced
  // (ownership can follow the migrate by a few steps).
  uint8_t taking_host = 0;
  uint8_t announce_pending = 0;
};

// Null when the allocation fails.
PlatformSession* platform_session_create();
void platform_session_update(PlatformSession* session);
void platform_session_stop(PlatformSession* session);
bool platform_session_is_active(const PlatformSession* session);
// The real create: host or client by the owner.
void platform_session_start(PlatformSession* session);
// The host's first create, deleted again once it completed.
void platform_session_start_probe(PlatformSession* session);
// The announcement of a player: the local one is kept (a client then
// starts), a remote one waits for the next active step's join.
void platform_session_player_added(PlatformSession* session, SessionMember* player);
void platform_session_player_removed(PlatformSession* session, SessionMember* player);
// Publishes the session's id and key to the online services, when the game
// session is the host's or owned here.
void platform_session_publish(PlatformSession* session);

// Host migration: this machine takes the session over (a deferred migrate
// for its user), or follows a new host's info (user 254); the platform
// services layer reports the migrate's end, after which the new info is
// adopted and published, and a new host that owns its game session tells the
// peers. While a migrate is outstanding a further host-moved call is ignored.
void platform_session_take_host(PlatformSession* session);
void platform_session_follow_host(PlatformSession* session, const SessionInfo& info);
void platform_session_migration_done(PlatformSession* session, uint32_t status, const SessionInfo& info);
// The probe's id and key (zeros on a client).
// The online services' session description made into the network
// library's record object for the held object (the receiver is not used):
// only a description that names the host's address makes one.
void session_record_forward(NetRef<NetObject>* result, void* receiver, NetRef<NetObject> held);
std::array<uint8_t, 8> platform_session_probe_id(const PlatformSession* session);
std::array<uint8_t, 16> platform_session_probe_key(const PlatformSession* session);

// The online services' session type is 2.
bool online_session_type_is_2();

}  // namespace vantor
