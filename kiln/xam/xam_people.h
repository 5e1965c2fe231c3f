// The people around a user: profiles with their gamer pictures (tiles),
// friends, mute lists and awarded achievements, the gamer-card screen, the
// voice library's two optional entries and the title launcher. Profiles are
// keyed by XUID; the stand-in profile at position 0 has a few friends, two
// of them pending requests (one sent, one received).
//
// Every failure the title handles can be provoked: faults on "XamReadTileToTexture",
// "XamFriendsCreateEnumerator", "XUserWriteAchievements", "XMsgInProcessCall"
// and "XamShowGamerCardUIForXUID" (kiln/xam/xam_async.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kiln::xam {

struct XOVERLAPPED;

inline constexpr uint32_t kSettingGamerPictureKey = 0x4064000F;
inline constexpr uint32_t kTileSmall = 1;
inline constexpr uint32_t kTileReadByKey = 0xFF;  // user index of a read by key
inline constexpr uint32_t kTileSide = 32;
inline constexpr uint32_t kTilePollsToComplete = 3;

// Friend state flags as the friends enumeration gives them.
inline constexpr uint32_t kFriendRequestSent = 0x80000000u;
inline constexpr uint32_t kFriendRequestReceived = 0x40000000u;
inline constexpr uint32_t kFriendEntrySize = 196;

// The in-process mute-list calls (application 252).
inline constexpr uint32_t kMuteListApp = 252;
inline constexpr uint32_t kMsgMuteListAdd = 0x5800C;
inline constexpr uint32_t kMsgMuteListRemove = 0x5800D;
inline constexpr uint32_t kMsgMuteListQuery = 0x5800E;
// The block both carry: {u32 user index, u32 0, u64 xuid, u32 result}.
struct XMUTELIST_BLOCK {
  uint32_t user_index = 0;
  uint32_t reserved = 0;
  uint64_t xuid = 0;
  uint32_t result = 0;
};

struct StandInFriend {
  uint64_t xuid = 0;
  std::string gamertag;
  uint32_t state_flags = 0;
};

// One row of a statistics board as the stand-in answers it.
struct StandInStat {
  uint32_t board = 0;
  uint64_t xuid = 0;
  int64_t value = 0;
  uint32_t rank = 0;
};

// A pending request of the online service for the profile: its state (0 or
// 1), the key of its icon, the name shown and the link that confirms it.
struct StandInRequest {
  uint32_t state = 0;
  std::string icon;
  std::string name;
  std::string link;
};

struct StandInProfile {
  std::string name;
  // The picture key setting; 0 gives the key of the XUID's own picture.
  uint32_t picture_key = 0;
  std::vector<StandInFriend> friends;
  std::vector<uint64_t> muted;
  std::vector<uint32_t> achievements;
  // The statistics the profile's reads answer with: rows per board and user.
  std::vector<StandInStat> stats;
  std::vector<StandInRequest> requests;
};

// The picture key of a profile without one of its own: the hash of the
// XUID's eight big-endian bytes (h * 31 + signed byte).
uint32_t PictureKeyOfXuid(uint64_t xuid);

// A gamer tile key as a profile setting carries it: the title, the large and
// the small tile. 0 when the data is a key, 87 otherwise.
uint32_t XamParseGamerTileKey(const void* key_data, uint32_t* title_id, uint32_t* big_tile, uint32_t* small_tile);
// Reads a 32 x 32 picture (four bytes a pixel, rows `pitch` apart) into the
// buffer: by user index (kTileReadByKey: by the tile id). Answers 997 and
// completes after kTilePollsToComplete pumps; a user without a profile or an
// unknown tile completes with an error.
uint32_t XamReadTileToTexture(uint32_t tile_type, uint32_t title_id, uint32_t tile_id, uint32_t user_index,
                              uint8_t* buffer, uint32_t pitch, uint32_t height, XOVERLAPPED* overlapped);
// The colour of the picture of a tile id (what the read fills every pixel with).
uint32_t TileColour(uint32_t tile_id);

// Writes the achievements {u32 user index, u32 achievement id} of the count
// for their users' profiles and logs each; a fault makes it complete with an
// error and write nothing.
struct XUSER_ACHIEVEMENT {
  uint32_t user_index = 0;
  uint32_t achievement_id = 0;
};
uint32_t XUserWriteAchievements(uint32_t count, const XUSER_ACHIEVEMENT* achievements, XOVERLAPPED* overlapped);

// The mute list of the user's profile: query writes 1 into *answer when the
// XUID is listed; add and remove change the list. Answers the block's result.
// One user's row of a statistics board.
struct XUSER_STATS_ROW {
  uint64_t xuid = 0;
  int64_t value = 0;
  uint32_t rank = 0;  // 0: no rank on the board
  char gamertag[16] = {};
};
// Reads the board's rows of the given users into rows (one per user that
// has one; *row_count the number written), from the reading user's
// profile table, after one pending pump. A fault of "XUserReadStats" fails it.
uint32_t XUserReadStats(uint32_t user_index, uint32_t board, const uint64_t* xuids, uint32_t count,
                        XUSER_STATS_ROW* rows, uint32_t* row_count, XOVERLAPPED* overlapped);

uint32_t XMsgInProcessCall(uint32_t app, uint32_t message, void* param1, void* param2);

uint32_t XamShowGamerCardUIForXUID(uint32_t user_index, uint64_t xuid);

// The voice library's optional entries: A fills a 3,848-byte state record,
// B acts for a user. Answer 0x80004001 and 120 while not offered.
inline constexpr uint32_t kVoiceEntryAbsentA = 0x80004001u;
inline constexpr uint32_t kVoiceEntryAbsentB = 120;
inline constexpr uint32_t kVoiceStateRecordSize = 3848;
uint32_t XamVoiceOptionalEntryA(void* record);
uint32_t XamVoiceOptionalEntryB(uint32_t user_index);

// Launches the executable at the path: logs it and ends the process with exit
// code 0 (tests replace the end).
uint32_t XamLoaderLaunchTitle(const char* path, uint32_t flags);

// For the other stand-ins: the user's friends as 196-byte entries (at most
// count from first, as many as fit), answering how many; the picture key
// data record of a profile (false without one).
uint32_t FriendsFill(uint32_t user_index, uint32_t first, uint32_t count, void* buffer, uint32_t capacity);
bool ProfilePictureKeyData(uint64_t xuid, uint8_t out[8]);
// The pending requests of the user's profile (none without one).
std::vector<StandInRequest> RequestsOfUser(uint32_t user_index);

// The stand-in's profile table as text (TOML): one [[profile]] per XUID
// with its name, picture key, achievements, [[profile.friend]] rows
// {xuid, gamertag, state "friend" | "sent" | "received"} and
// [[profile.request]] rows {name, icon, state 0 | 1, link}. The writer gives
// the same bytes for the table it read. A text that does not parse or names
// a bad field is refused with the reason and changes nothing.
std::map<uint64_t, StandInProfile> StandInProfilesDefault();
std::string ProfilesWriteText(const std::map<uint64_t, StandInProfile>& profiles);
bool ProfilesParseText(const std::string& text, std::map<uint64_t, StandInProfile>* out, std::string* error);
// Replaces the table with the file's (the host's start-up); a missing file
// keeps the table, a bad one is logged and keeps it.
bool ProfilesLoadFile(const std::filesystem::path& path);
std::map<uint64_t, StandInProfile> ProfilesAll();

// ---- Test interface.
// The stand-in profile back at position 0's XUID; every other profile gone.
void ProfilesResetForTest();
void ProfileSet(uint64_t xuid, StandInProfile profile);
std::optional<StandInProfile> ProfileGet(uint64_t xuid);
std::vector<std::pair<uint64_t, uint64_t>> GamerCardsShown();
// Offers the optional voice entries: A answers `answer` and stores `state`
// as the record's first word; B answers its result.
void VoiceEntriesOfferForTest(std::optional<std::pair<uint32_t, uint32_t>> entry_a, std::optional<uint32_t> entry_b);
uint32_t VoiceEntryBCalls();
// What ends the process after a launch (null: the real end).
void LoaderEndSetForTest(std::function<void(int)> end);

}  // namespace kiln::xam
