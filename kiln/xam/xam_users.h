// Users, their privileges, profile settings and presence, the system's
// notification listeners and the system screens for users. The table holds
// four user positions {xuid, name, sign-in state}; at start the stand-in
// profile is signed in locally at position 0 (online with the flag
// profile_online). Tests sign users in, out and
// switch them, and script what the sign-in screen does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kiln/kernel/kernel_types.h"

namespace kiln::xam {

struct XOVERLAPPED;

inline constexpr uint32_t kUserPositions = 4;
inline constexpr uint64_t kStandInXuid = 0xE000000000000001ull;
inline constexpr const char kStandInName[] = "Vantor";
// The stand-in profile's name on this net instance: kStandInName on
// instance 0, with the instance number after it on the others, so two
// title processes playing together show two players.
std::string StandInName();

// Sign-in states.
inline constexpr uint32_t kSignedOut = 0;
inline constexpr uint32_t kSignedInLocally = 1;
inline constexpr uint32_t kSignedInOnline = 2;

struct UserPosition {
  uint64_t xuid = 0;
  std::string name;
  uint32_t state = kSignedOut;
};

// 0 with the identity; 0x80070525 when nobody is signed in there, 87 for a
// position past 3. A fault on "XamUserGetXUID" answers its result.
uint32_t XamUserGetXUID(uint32_t user_index, uint32_t type_mask, uint64_t* xuid);
uint32_t XamUserGetSigninState(uint32_t user_index);
// Copies at most size - 1 bytes of the name and a zero.
uint32_t XamUserGetName(uint32_t user_index, char* buffer, uint32_t size);
// 0 with *result 1 when the user holds the privilege.
uint32_t XamUserCheckPrivilege(uint32_t user_index, uint32_t privilege, uint32_t* result);
uint32_t XamUserSetContext(uint32_t user_index, uint32_t context_id, uint32_t value);

// One profile setting as the read returns it.
struct XUSER_PROFILE_SETTING {
  uint32_t source = 0;
  uint32_t user_index = 0;
  uint64_t xuid = 0;
  uint32_t setting_id = 0;
  uint32_t type = 0;
  uint32_t value = 0;
  // With `value`, the setting's 8-byte data record (a gamer tile key).
  uint32_t value_extra = 0;
};
struct XUSER_READ_PROFILE_SETTING_RESULT {
  uint32_t setting_count = 0;
  XUSER_PROFILE_SETTING* settings = nullptr;
};
// Without a buffer, or with one smaller than needed: *buffer_size gets the
// size needed and the answer is 122. Otherwise the buffer holds the result
// record followed by the settings it points at. With XUIDs the settings are
// those of the other people's profiles, one per setting of every XUID that
// has a profile.
uint32_t XamUserReadProfileSettings(uint32_t title_id, uint32_t user_index, uint32_t xuid_count, const uint64_t* xuids,
                                    uint32_t setting_count, const uint32_t* setting_ids, uint32_t* buffer_size,
                                    void* buffer, XOVERLAPPED* overlapped);

// Notifications: a listener for an area mask (1 system, 2 online service,
// 4 friends); the next notification of its FIFO, false when none waits.
kernel::X_HANDLE XamNotifyCreateListener(uint64_t area_mask);
bool XNotifyGetNext(kernel::X_HANDLE listener, uint32_t match_id, uint32_t* id, uint32_t* param);
// Queues the notification for every listener of its area.
void XNotifyPost(uint32_t id, uint32_t param);

inline constexpr uint32_t kNotifySystemUi = 0x00000009;
inline constexpr uint32_t kNotifySigninChanged = 0x0000000A;
inline constexpr uint32_t kNotifyStorageDevicesChanged = 0x0000000B;
inline constexpr uint32_t kNotifyConnectionChanged = 0x02000001;
inline constexpr uint32_t kConnectionEstablished = 0x001510F0;

// The sign-in screen: answers 0 and queues 0x9 (shown); after the scripted
// number of pumps it applies the scripted sign-in (if any), then queues 0xA,
// 0x9 (hidden) and, for a user signed in online, 0x02000001 with 0x001510F0.
uint32_t XamShowSigninUI(uint32_t panes, uint32_t flags);
uint32_t XamShowFriendsUI(uint32_t user_index);
uint32_t XamShowAchievementsUI(uint32_t user_index, uint32_t title_id);

// The invitation a user accepted: its two identity words.
struct XINVITE_INFO {
  uint64_t first_identity = 0;
  uint64_t second_identity = 0;
};
// 0 with the record; 0x80070525 when the user accepted none.
uint32_t XInviteGetAcceptedInfo(uint32_t user_index, XINVITE_INFO* info);

// ---- Test interface.
// Every position empty (sign-out state), no listeners' queues, no contexts,
// every privilege held, every profile setting 0; with the stand-in profile
// when asked.
void UsersResetForTest(bool stand_in_profile);
void UserSet(uint32_t user_index, uint64_t xuid, const std::string& name, uint32_t state);
void UserSignOut(uint32_t user_index);
UserPosition UserGet(uint32_t user_index);
void UserPrivilegeSet(uint32_t user_index, uint32_t privilege, bool held);
void UserProfileSettingSet(uint32_t user_index, uint32_t setting_id, uint32_t value);
// The last value set for the context, none when never set.
std::optional<uint32_t> UserContextGet(uint32_t user_index, uint32_t context_id);
// What the sign-in screen does: after pumps, sign this user in at the
// position (none: the screen closes with nothing changed).
void SigninScreenScript(uint32_t pumps, std::optional<uint32_t> position, UserPosition user);
uint32_t SigninScreensShown();
// The invitation the user accepted (none: the query fails).
void AcceptedInviteSetForTest(uint32_t user_index, std::optional<XINVITE_INFO> info);
uint32_t FriendsScreensShown(uint32_t user_index);
uint32_t AchievementsScreensShown(uint32_t user_index);

}  // namespace kiln::xam
