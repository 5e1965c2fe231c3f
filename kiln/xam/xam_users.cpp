/*
 * Keeps the table of users by position and answers the title's questions about their XUID, name,
 * sign-in state, privileges and settings. It also counts the system screens the title opens and
 * queues notifications for listeners, each with its own area mask. The sign-in screen joins the
 * two: it posts that the system screen is up, and a scheduled step later puts the scripted user in
 * the table and posts the changes for XNotifyGetNext to hand out. Everything lives in one state
 * object under one lock that is not recursive, so helpers that lock must be called without it.
 */
#include "kiln/xam/xam_users.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "kiln/cvar/cvar.h"
#include "kiln/kernel/kernel_objects.h"
#include "kiln/kernel/xnet.h"
#include "kiln/xam/xam_achievements.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_people.h"

namespace kiln::xam {

namespace {

// The queue holds id and parameter pairs, oldest first.
struct Listener {
  uint64_t area_mask = 0;
  std::deque<std::pair<uint32_t, uint32_t>> queue;
};

// What a sign-in screen does when it closes. Without a position it changes no user. A script stays
// in force for later screens until it is replaced or reset.
struct Script {
  uint32_t pumps = 2;
  std::optional<uint32_t> position;
  UserPosition user;
};

// The maps are keyed by user index and then by privilege, setting or context id. The lock guards
// every other member.
struct UserState {
  std::mutex lock;
  UserPosition users[kUserPositions];
  std::map<std::pair<uint32_t, uint32_t>, bool> privileges;
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> settings;
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> contexts;
  std::map<kernel::X_HANDLE, Listener> listeners;
  Script script;
  std::optional<XINVITE_INFO> invites[kUserPositions];
  uint32_t signin_screens = 0;
  uint32_t friends_screens[kUserPositions] = {};
  uint32_t achievements_screens[kUserPositions] = {};
  UserState() { users[0] = UserPosition{kStandInXuid, kStandInName, kSignedInLocally}; }
};

// Built on first use, so the flag registered below can reach it whatever the order of static
// initialisation.
UserState& state() {
  static UserState* s = new UserState;
  return *s;
}

// The stand-in keeps its plain name in the table: the instance is a
// start-up flag that may be applied after the table was made.
std::string shown_name(const UserPosition& u) {
  // Both the XUID and the plain name have to match, so a user set with the same XUID but another
  // name is shown under that name.
  return u.xuid == kStandInXuid && u.name == kStandInName ? StandInName() : u.name;
}

// Runs by hand against the loopback title server need a player signed in
// online; tests that put their own user at position 0 keep it.
cvar::FlagRegistrar g_profile_online_flag([] {
  cvar::FlagEntry e;
  e.name = "profile_online";
  e.type = cvar::FlagType::kBool;
  e.group = "Online";
  e.help = "Signs the stand-in profile in online instead of locally, so the title's online services "
           "connect to the title server (vantor_net_service for runs by hand).";
  e.setter = [](const std::string& v) {
    const std::optional<bool> online = cvar::ParseBoolWord(v);
    if (!online) return false;
    std::lock_guard<std::mutex> guard(state().lock);
    UserPosition& u = state().users[0];
    // For a signed-out or replaced user nothing changes, but the value still counts as accepted.
    if (u.xuid == kStandInXuid && u.state != kSignedOut)
      u.state = *online ? kSignedInOnline : kSignedInLocally;
    return true;
  };
  e.getter = [] {
    std::lock_guard<std::mutex> guard(state().lock);
    const UserPosition& u = state().users[0];
    return std::string(u.xuid == kStandInXuid && u.state == kSignedInOnline ? "true" : "false");
  };
  e.on_applied = [] {};
  e.lifecycle = cvar::kLifecycleStartup;
  e.default_value = "false";
  return e;
}());

// The area of a notification id: its top byte 0 system, 2 online, 4 friends.
uint64_t area_of(uint32_t id) {
  // The answers are mask bits: 0x04000001 has top byte 4 and gives area 4. An unknown top byte
  // gives 0, which matches no mask, so such a notification reaches nobody.
  switch (id >> 24) {
    case 0x00: return 1;
    case 0x02: return 2;
    case 0x04: return 4;
    default: return 0;
  }
}

// The caller holds the lock. A mask of 3 takes system and online notifications; a listener made
// later does not see earlier ones.
void post_locked(uint32_t id, uint32_t param) {
  for (auto& [handle, listener] : state().listeners)
    if (listener.area_mask & area_of(id)) listener.queue.emplace_back(id, param);
}

}  // namespace

// Instance 0 has the plain name; instance 2 has the same name followed by " 2".
std::string StandInName() {
  const uint32_t instance = kernel::NetInstanceIndex();
  return instance == 0 ? std::string(kStandInName) : std::string(kStandInName) + " " + std::to_string(instance);
}

uint32_t XamUserGetXUID(uint32_t user_index, uint32_t type_mask, uint64_t* xuid) {
  // The fault comes before the argument checks, and the XUID is zeroed so that the caller does not
  // go on with an old value.
  if (auto fault = TakeXamFault("XamUserGetXUID")) {
    if (xuid) *xuid = 0;
    return fault->result != 0 ? fault->result : fault->completion_error;
  }
  if (!xuid || user_index >= kUserPositions) return kErrorInvalidParameter;
  std::lock_guard<std::mutex> guard(state().lock);
  const UserPosition& u = state().users[user_index];
  *xuid = u.state == kSignedOut ? 0 : u.xuid;
  // The state decides, not the stored XUID: a position set as signed out reads as 0 even if its
  // entry still holds one.
  return u.state == kSignedOut ? kErrorNoSuchUser : 0;
}

uint32_t XamUserGetSigninState(uint32_t user_index) {
  // The return value is a state and not an error code, so a bad index reads as signed out.
  if (user_index >= kUserPositions) return kSignedOut;
  std::lock_guard<std::mutex> guard(state().lock);
  return state().users[user_index].state;
}

uint32_t XamUserGetName(uint32_t user_index, char* buffer, uint32_t size) {
  if (auto fault = TakeXamFault("XamUserGetName")) return fault->result != 0 ? fault->result : fault->completion_error;
  if (!buffer || size == 0 || user_index >= kUserPositions) return kErrorInvalidParameter;
  std::lock_guard<std::mutex> guard(state().lock);
  const UserPosition& u = state().users[user_index];
  if (u.state == kSignedOut) return kErrorNoSuchUser;
  const std::string name = shown_name(u);
  // A name that is too long is cut without an error: a buffer of 4 gets three characters and the
  // terminator.
  const size_t n = std::min<size_t>(name.size(), size - 1);
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return 0;
}

uint32_t XamUserCheckPrivilege(uint32_t user_index, uint32_t privilege, uint32_t* result) {
  if (auto fault = TakeXamFault("XamUserCheckPrivilege")) return fault->result != 0 ? fault->result : fault->completion_error;
  if (!result || user_index >= kUserPositions) return kErrorInvalidParameter;
  std::lock_guard<std::mutex> guard(state().lock);
  if (state().users[user_index].state == kSignedOut) return kErrorNoSuchUser;
  // A privilege counts as held unless it was recorded as not held, so a user starts with all of
  // them.
  auto it = state().privileges.find({user_index, privilege});
  *result = (it == state().privileges.end() || it->second) ? 1 : 0;
  return 0;
}

uint32_t XamUserSetContext(uint32_t user_index, uint32_t context_id, uint32_t value) {
  if (user_index >= kUserPositions) return kErrorInvalidParameter;
  std::lock_guard<std::mutex> guard(state().lock);
  // The sign-in state is not asked for, so a signed-out position can have contexts too.
  state().contexts[{user_index, context_id}] = value;
  return 0;
}

uint32_t XamUserReadProfileSettings(uint32_t title_id, uint32_t user_index, uint32_t xuid_count, const uint64_t* xuids,
                                    uint32_t setting_count, const uint32_t* setting_ids, uint32_t* buffer_size,
                                    void* buffer, XOVERLAPPED* overlapped) {
  if (!buffer_size || user_index >= kUserPositions || (setting_count > 0 && !setting_ids) ||
      (xuid_count > 0 && !xuids))
    return kErrorInvalidParameter;
  // Without XUIDs the read is about the user at user_index, who counts as one person.
  const uint32_t people = xuid_count > 0 ? xuid_count : 1;
  // The result header and one entry for each person and setting: two XUIDs and three settings need
  // room for six entries.
  const uint32_t needed = uint32_t(sizeof(XUSER_READ_PROFILE_SETTING_RESULT) +
                                   size_t(people) * setting_count * sizeof(XUSER_PROFILE_SETTING));
  // A null or short buffer is answered at once with the size needed, so a title can ask first and
  // call again.
  if (!buffer || *buffer_size < needed) {
    *buffer_size = needed;
    return kErrorInsufficientBuffer;
  }
  // The id lists are copied because the completion runs later; the buffer is not, and must stay
  // valid until then.
  std::vector<uint32_t> ids(setting_ids, setting_ids + setting_count);
  std::vector<uint64_t> others(xuids, xuids + xuid_count);
  return AsyncBegin("XamUserReadProfileSettings", overlapped, [=]() {
    auto* result = new (buffer) XUSER_READ_PROFILE_SETTING_RESULT;
    // The entries lie directly behind the header in the caller's single buffer.
    auto* settings = reinterpret_cast<XUSER_PROFILE_SETTING*>(result + 1);
    uint32_t n = 0;
    // Puts one entry into the next free place; n is both that place and the count reported at the
    // end.
    auto add = [&](uint64_t xuid, uint32_t id, uint32_t value) {
      XUSER_PROFILE_SETTING* s = new (&settings[n++]) XUSER_PROFILE_SETTING;
      s->user_index = user_index;
      s->xuid = xuid;
      s->setting_id = id;
      s->value = value;
      uint8_t key[8];
      // The picture key takes eight bytes, split over value and value_extra, and replaces the
      // plain value. Without key data for the XUID the plain value stays.
      if (id == kSettingGamerPictureKey && ProfilePictureKeyData(xuid, key)) {
        std::memcpy(&s->value, key, 4);
        std::memcpy(&s->value_extra, key + 4, 4);
      }
    };
    if (others.empty()) {
      uint64_t own = 0;
      // Values are collected under the lock and added after it is released, so it is not held
      // while add asks the profile table. A setting never stored reads as 0.
      std::map<uint32_t, uint32_t> values;
      {
        std::lock_guard<std::mutex> guard(state().lock);
        own = state().users[user_index].xuid;
        for (uint32_t id : ids) {
          auto it = state().settings.find({user_index, id});
          values[id] = it == state().settings.end() ? 0 : it->second;
        }
      }
      for (uint32_t id : ids) add(own, id, values[id]);
    } else {
      for (uint64_t xuid : others) {
        // An XUID without a profile is left out, so fewer entries than the buffer was sized for
        // can come back: one known XUID of two, with three settings, gives three.
        if (!ProfileGet(xuid)) continue;
        // Stored settings belong to a position and not to an XUID, so these entries carry 0 apart
        // from the picture key.
        for (uint32_t id : ids) add(xuid, id, 0);
      }
    }
    result->setting_count = n;
    result->settings = settings;
    return AsyncResult{0, needed};
  });
}

kernel::X_HANDLE XamNotifyCreateListener(uint64_t area_mask) {
  // The close callback needs the handle, which exists only once ObCreateExternalHandle has
  // returned. The shared cell carries it over, and both sides touch it under the lock after
  // creation.
  auto cell = std::make_shared<kernel::X_HANDLE>(0);
  // Closing the handle drops the listener together with its queue.
  const kernel::X_HANDLE handle = kernel::ObCreateExternalHandle([cell] {
    std::lock_guard<std::mutex> guard(state().lock);
    state().listeners.erase(*cell);
  });
  std::lock_guard<std::mutex> guard(state().lock);
  *cell = handle;
  state().listeners[handle].area_mask = area_mask;
  return handle;
}

bool XNotifyGetNext(kernel::X_HANDLE listener, uint32_t match_id, uint32_t* id, uint32_t* param) {
  std::lock_guard<std::mutex> guard(state().lock);
  auto it = state().listeners.find(listener);
  if (it == state().listeners.end()) return false;
  auto& queue = it->second.queue;
  // A match id of 0 takes the oldest entry. Otherwise the first one with that id is taken, and
  // older ones with other ids stay queued in their order.
  for (auto q = queue.begin(); q != queue.end(); ++q) {
    if (match_id != 0 && q->first != match_id) continue;
    // Either output may be null; the notification is removed all the same.
    if (id) *id = q->first;
    if (param) *param = q->second;
    queue.erase(q);
    return true;
  }
  return false;
}

// For callers without the lock; code here that already holds it uses post_locked.
void XNotifyPost(uint32_t id, uint32_t param) {
  std::lock_guard<std::mutex> guard(state().lock);
  post_locked(id, param);
}

uint32_t XInviteGetAcceptedInfo(uint32_t user_index, XINVITE_INFO* info) {
  if (!info || user_index >= kUserPositions) return kErrorInvalidParameter;
  std::lock_guard<std::mutex> guard(state().lock);
  // Reading does not use the invite up: it is given again until it is replaced or reset.
  if (!state().invites[user_index]) return kErrorNoSuchUser;
  *info = *state().invites[user_index];
  return 0;
}

void AcceptedInviteSetForTest(uint32_t user_index, std::optional<XINVITE_INFO> info) {
  if (user_index >= kUserPositions) return;
  std::lock_guard<std::mutex> guard(state().lock);
  state().invites[user_index] = info;
}

uint32_t XamShowSigninUI(uint32_t panes, uint32_t flags) {
  if (auto fault = TakeXamFault("XamShowSigninUI")) return fault->result != 0 ? fault->result : fault->completion_error;
  Script script;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    ++state().signin_screens;
    post_locked(kNotifySystemUi, 1);
    // Copied now, so a script set while this screen is up applies only to later screens.
    script = state().script;
  }
  AsyncSchedule(script.pumps, [script] {
    std::lock_guard<std::mutex> guard(state().lock);
    bool online = false;
    // A missing or out-of-range position leaves the table alone, but the screen still closes and
    // posts its notifications.
    if (script.position && *script.position < kUserPositions) {
      state().users[*script.position] = script.user;
      online = script.user.state == kSignedInOnline;
    }
    // Posted after the table has changed and under the same lock, so a title that reacts to it
    // finds the new user. The screen's closing follows, then the connection, which is posted only
    // for a user signed in online.
    post_locked(kNotifySigninChanged, 0);
    post_locked(kNotifySystemUi, 0);
    if (online) post_locked(kNotifyConnectionChanged, kConnectionEstablished);
  });
  return 0;
}

uint32_t XamShowFriendsUI(uint32_t user_index) {
  if (user_index >= kUserPositions) return kErrorInvalidParameter;
  std::lock_guard<std::mutex> guard(state().lock);
  ++state().friends_screens[user_index];
  return 0;
}

uint32_t XamShowAchievementsUI(uint32_t user_index, uint32_t) {
  if (user_index >= kUserPositions) return kErrorInvalidParameter;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    ++state().achievements_screens[user_index];
  }
  // Called after the lock is released; its answer is the answer of the whole call.
  return AchievementsViewOpen(user_index);
}

void UsersResetForTest(bool stand_in_profile) {
  // Done before the lock is taken, as it belongs to another module.
  AchievementsViewReset();
  std::lock_guard<std::mutex> guard(state().lock);
  UserState& s = state();
  for (UserPosition& u : s.users) u = UserPosition{};
  if (stand_in_profile) s.users[0] = UserPosition{kStandInXuid, kStandInName, kSignedInLocally};
  s.privileges.clear();
  s.settings.clear();
  s.contexts.clear();
  // Listeners stay registered so that handles the title holds go on working; only their waiting
  // notifications go.
  for (auto& [handle, listener] : s.listeners) listener.queue.clear();
  s.script = Script{};
  for (auto& invite : s.invites) invite.reset();
  s.signin_screens = 0;
  for (uint32_t i = 0; i < kUserPositions; ++i) s.friends_screens[i] = s.achievements_screens[i] = 0;
}

// Changes the table without posting anything; a test that wants the title to notice posts the
// notification itself.
void UserSet(uint32_t user_index, uint64_t xuid, const std::string& name, uint32_t state_value) {
  if (user_index >= kUserPositions) return;
  std::lock_guard<std::mutex> guard(state().lock);
  state().users[user_index] = UserPosition{xuid, name, state_value};
}

void UserSignOut(uint32_t user_index) {
  if (user_index >= kUserPositions) return;
  std::lock_guard<std::mutex> guard(state().lock);
  state().users[user_index] = UserPosition{};
}

UserPosition UserGet(uint32_t user_index) {
  if (user_index >= kUserPositions) return {};
  std::lock_guard<std::mutex> guard(state().lock);
  UserPosition u = state().users[user_index];
  // Changed in the copy only: the table must keep the plain name, which shown_name compares with.
  u.name = shown_name(u);
  return u;
}

void UserPrivilegeSet(uint32_t user_index, uint32_t privilege, bool held) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().privileges[{user_index, privilege}] = held;
}

void UserProfileSettingSet(uint32_t user_index, uint32_t setting_id, uint32_t value) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().settings[{user_index, setting_id}] = value;
}

std::optional<uint32_t> UserContextGet(uint32_t user_index, uint32_t context_id) {
  std::lock_guard<std::mutex> guard(state().lock);
  auto it = state().contexts.find({user_index, context_id});
  // No value means the context was never set, which differs from one set to 0.
  if (it == state().contexts.end()) return std::nullopt;
  return it->second;
}

void SigninScreenScript(uint32_t pumps, std::optional<uint32_t> position, UserPosition user) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().script = Script{pumps, position, std::move(user)};
}

uint32_t SigninScreensShown() {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().signin_screens;
}

uint32_t FriendsScreensShown(uint32_t user_index) {
  if (user_index >= kUserPositions) return 0;
  std::lock_guard<std::mutex> guard(state().lock);
  return state().friends_screens[user_index];
}

uint32_t AchievementsScreensShown(uint32_t user_index) {
  if (user_index >= kUserPositions) return 0;
  std::lock_guard<std::mutex> guard(state().lock);
  return state().achievements_screens[user_index];
}

}  // namespace kiln::xam
