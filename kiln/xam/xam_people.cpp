/*
 * Keeps a table of made-up player profiles by 64-bit id and answers the people-related calls from
 * it: tiles, achievements, statistics, mute lists, friends and requests. The table starts with
 * built-in profiles and can be replaced whole by a TOML text. A call for a user position first
 * turns the position into an id, then takes the state's lock and looks the id up; id 0 stands for
 * nobody signed in. Calls with an overlapped block check their arguments at once and leave the
 * rest to a lambda handed to the async helpers. Gamer cards, voice entries and the loader's end
 * function share the same state and lock.
 */
#include "kiln/xam/xam_people.h"

#include "kiln/xam/xam_achievements.h"

#include <spdlog/spdlog.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <cstring>
#include <map>
#include <mutex>

#include "kiln/logging/logging.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_enum.h"
#include "kiln/xam/xam_users.h"

namespace kiln::xam {

namespace {

constexpr uint32_t kTileKeyMagic = 0x54494C45u;  // "TILE"
constexpr uint32_t kErrorNotFound = 0x80070490u;
// 4 << 20 is 4,194,304 bytes; ProfilesLoadFile accepts a file of exactly this size.
constexpr uintmax_t kProfilesFileLimit = 4u << 20;

std::map<uint64_t, StandInProfile> built_in_profiles() {
  StandInProfile own;
  own.name = kStandInName;
  own.friends = {
      {0xE000000000000101ull, "Aster", 0},
      {0xE000000000000102ull, "Brine", kFriendRequestSent},
      {0xE000000000000103ull, "Cobalt", 0},
      {0xE000000000000104ull, "Dune", kFriendRequestReceived},
      {0xE000000000000105ull, "Ember", 0},
  };
  // Six statistics boards: the player and two friends.
  const uint64_t people[] = {kStandInXuid, 0xE000000000000101ull, 0xE000000000000103ull};
  // The value grows with the board and the person: board 2 gets 300, 337 and 374 at ranks 1, 2 and
  // 3.
  for (uint32_t board = 0; board < 6; ++board)
    for (uint32_t k = 0; k < 3; ++k)
      own.stats.push_back({board, people[k], int64_t((board + 1) * 100 + k * 37), k + 1});
  own.requests = {
      {0, "gift", "Aster sent a gift", "request/gift/0101"},
      {1, "help", "Cobalt asks for help", "request/help/0103"},
  };
  std::map<uint64_t, StandInProfile> profiles;
  profiles[kStandInXuid] = own;
  // Gives each friend a profile holding just a name, so that XUserReadStats finds a gamertag for
  // the friends' rows.
  for (const StandInFriend& f : own.friends) profiles[f.xuid].name = f.gamertag;
  return profiles;
}

// One lock covers all the fields. It is not recursive, so nothing called while it is held may come
// back into a function that takes it.
struct PeopleState {
  std::mutex lock;
  std::map<uint64_t, StandInProfile> profiles = built_in_profiles();
  std::vector<std::pair<uint64_t, uint64_t>> gamer_cards;
  // The answer of entry A, then the four-byte value it writes to the caller's record; empty means
  // the entry is absent.
  std::optional<std::pair<uint32_t, uint32_t>> entry_a;
  std::optional<uint32_t> entry_b;
  uint32_t entry_b_calls = 0;
  // Called in place of ending the process when a title is launched; empty by default.
  std::function<void(int)> end;
};

// Allocated once and not freed, so the state stays usable while other static objects are destroyed
// at exit.
PeopleState& state() {
  static auto* s = new PeopleState;
  return *s;
}

spdlog::logger* log() {
  static const LogCategoryId category = RegisterLogCategory("xam");
  return GetLoggerRaw(category);
}

// An immediate result wins over a completion error, since the callers here return a single code
// and have no overlapped block to complete.
uint32_t fault_answer(const XamFault& f) { return f.result != 0 ? f.result : f.completion_error; }

// The callers use this before they take the state's lock, and test for 0 separately from the table
// lookup, so a profile stored under id 0 cannot serve a signed-out position.
uint64_t position_xuid(uint32_t user_index) {
  const UserPosition u = UserGet(user_index);
  return u.state == kSignedOut ? 0 : u.xuid;
}

// A stored key of 0 means none was chosen, and the key is then derived from the id.
uint32_t profile_picture_key(uint64_t xuid, const StandInProfile& p) {
  return p.picture_key != 0 ? p.picture_key : PictureKeyOfXuid(xuid);
}

// Shifts out the highest byte first, so the result is big-endian on any host: 0x01020304 is stored
// as 01 02 03 04.
void store_be32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (24 - 8 * i));
}
void store_be64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = uint8_t(v >> (56 - 8 * i));
}
uint32_t load_be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

}  // namespace

std::map<uint64_t, StandInProfile> StandInProfilesDefault() { return built_in_profiles(); }

namespace {

// Sent wins if both flags are set. ProfilesParseText accepts exactly these three words, so a new
// state has to be added in both places.
const char* state_text(uint32_t flags) {
  if (flags & kFriendRequestSent) return "sent";
  if (flags & kFriendRequestReceived) return "received";
  return "friend";
}

// Pads to 16 digits, so 0x101 becomes 0000000000000101. With the terminator that takes 17 of the
// 20 bytes.
std::string xuid_text(uint64_t xuid) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(xuid));
  return text;
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // Without the cast, a signed char from 0x80 up would be negative and be taken for a control
    // character.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", u);
      out += escaped;
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

bool xuid_of(const toml::node* node, uint64_t* out) {
  const auto* text = node ? node->as_string() : nullptr;
  if (!text) return false;
  const std::string& t = text->get();
  // One to 16 hexadecimal digits always fit 64 bits, so stoull below cannot throw. A 0x prefix is
  // refused because of its x.
  if (t.empty() || t.size() > 16 || t.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  *out = std::stoull(t, nullptr, 16);
  return true;
}

}  // namespace

// Writes the profiles in ascending id order in the form ProfilesParseText reads. A profile's plain
// keys must come before its friend, stat and request tables: in TOML a key belongs to the last
// header above it. The mute list is not part of the text.
std::string ProfilesWriteText(const std::map<uint64_t, StandInProfile>& profiles) {
  std::string out;
  for (const auto& [xuid, p] : profiles) {
    out += "[[profile]]\nxuid = " + quoted(xuid_text(xuid)) + "\nname = " + quoted(p.name) +
           "\npicture_key = " + std::to_string(p.picture_key) + "\nachievements = [";
    for (size_t i = 0; i < p.achievements.size(); ++i) out += (i ? ", " : "") + std::to_string(p.achievements[i]);
    out += "]\n";
    for (const StandInFriend& f : p.friends)
      out += "\n[[profile.friend]]\nxuid = " + quoted(xuid_text(f.xuid)) + "\ngamertag = " + quoted(f.gamertag) +
             "\nstate = " + quoted(state_text(f.state_flags)) + "\n";
    for (const StandInStat& st : p.stats)
      out += "\n[[profile.stat]]\nboard = " + std::to_string(st.board) + "\nxuid = " + quoted(xuid_text(st.xuid)) +
             "\nvalue = " + std::to_string(st.value) + "\nrank = " + std::to_string(st.rank) + "\n";
    for (const StandInRequest& r : p.requests)
      out += "\n[[profile.request]]\nname = " + quoted(r.name) + "\nicon = " + quoted(r.icon) +
             "\nstate = " + std::to_string(r.state) + "\nlink = " + quoted(r.link) + "\n";
    out += "\n";
  }
  return out;
}

// Builds the whole table aside and moves it to *out only at the end, so a refused text leaves *out
// as it was and sets *error. The achievement, friend, stat and request arrays may be left out; a
// profile's xuid, name and picture key may not.
bool ProfilesParseText(const std::string& text, std::map<uint64_t, StandInProfile>* out, std::string* error) {
  toml::table root;
  try {
    root = toml::parse(std::string_view(text), std::string_view("stand-in profiles"));
  } catch (const toml::parse_error& e) {
    *error = std::string(e.description());
    return false;
  }
  std::map<uint64_t, StandInProfile> read;
  const toml::array* profiles = root["profile"].as_array();
  if (!profiles) {
    *error = "no [[profile]] table";
    return false;
  }
  for (const toml::node& node : *profiles) {
    const toml::table* t = node.as_table();
    uint64_t xuid = 0;
    if (!t || !xuid_of(t->get("xuid"), &xuid)) {
      *error = "a profile without a hexadecimal xuid";
      return false;
    }
    StandInProfile p;
    const auto* name = t->get_as<std::string>("name");
    const auto* key = t->get_as<int64_t>("picture_key");
    // get_as gives null for a missing value and for one of another type, so both are refused
    // alike. TOML integers are signed 64-bit, hence the range check before the cast to 32 bits.
    if (!name || !key || key->get() < 0 || key->get() > 0xFFFFFFFFll) {
      *error = "profile " + xuid_text(xuid) + ": a bad name or picture key";
      return false;
    }
    p.name = name->get();
    p.picture_key = uint32_t(key->get());
    if (const toml::array* a = t->get_as<toml::array>("achievements")) {
      for (const toml::node& v : *a) {
        const auto* id = v.as_integer();
        if (!id || id->get() < 0 || id->get() > 0xFFFFFFFFll) {
          *error = "profile " + xuid_text(xuid) + ": a bad achievement";
          return false;
        }
        p.achievements.push_back(uint32_t(id->get()));
      }
    }
    if (const toml::array* friends = t->get_as<toml::array>("friend")) {
      for (const toml::node& fn : *friends) {
        const toml::table* ft = fn.as_table();
        StandInFriend f;
        const auto* tag = ft ? ft->get_as<std::string>("gamertag") : nullptr;
        const auto* state = ft ? ft->get_as<std::string>("state") : nullptr;
        // At most 15 bytes, because the gamertag field of a friend entry in FriendsFill has 16
        // with its terminating zero.
        if (!ft || !xuid_of(ft->get("xuid"), &f.xuid) || !tag || tag->get().size() > 15 || !state) {
          *error = "profile " + xuid_text(xuid) + ": a bad friend";
          return false;
        }
        f.gamertag = tag->get();
        if (state->get() == "sent")
          f.state_flags = kFriendRequestSent;
        else if (state->get() == "received")
          f.state_flags = kFriendRequestReceived;
        else if (state->get() != "friend") {
          *error = "profile " + xuid_text(xuid) + ": a bad friend state";
          return false;
        }
        p.friends.push_back(f);
      }
    }
    if (const toml::array* stats = t->get_as<toml::array>("stat")) {
      for (const toml::node& sn : *stats) {
        const toml::table* st = sn.as_table();
        StandInStat row;
        const auto* board = st ? st->get_as<int64_t>("board") : nullptr;
        const auto* value = st ? st->get_as<int64_t>("value") : nullptr;
        const auto* rank = st ? st->get_as<int64_t>("rank") : nullptr;
        // The rank is optional and reads as 0 when absent; when it is given, it has to fit 32
        // bits. The board is limited to 0 to 65535, while the value may be negative.
        if (!st || !board || board->get() < 0 || board->get() > 0xFFFF || !value || !xuid_of(st->get("xuid"), &row.xuid) ||
            (rank && (rank->get() < 0 || rank->get() > 0xFFFFFFFF))) {
          *error = "profile " + xuid_text(xuid) + ": a bad statistic";
          return false;
        }
        row.board = uint32_t(board->get());
        row.value = value->get();
        row.rank = rank ? uint32_t(rank->get()) : 0;
        p.stats.push_back(row);
      }
    }
    if (const toml::array* requests = t->get_as<toml::array>("request")) {
      for (const toml::node& rn : *requests) {
        const toml::table* rt = rn.as_table();
        const auto* rname = rt ? rt->get_as<std::string>("name") : nullptr;
        const auto* icon = rt ? rt->get_as<std::string>("icon") : nullptr;
        const auto* rstate = rt ? rt->get_as<int64_t>("state") : nullptr;
        const auto* link = rt ? rt->get_as<std::string>("link") : nullptr;
        if (!rname || !icon || !link || !rstate || rstate->get() < 0 || rstate->get() > 0xFFFFFFFFll) {
          *error = "profile " + xuid_text(xuid) + ": a bad request";
          return false;
        }
        p.requests.push_back({uint32_t(rstate->get()), icon->get(), rname->get(), link->get()});
      }
    }
    // emplace does not overwrite, so a second profile with the same id fails here. Ids compare as
    // numbers: "101" and "0101" are the same profile.
    if (!read.emplace(xuid, std::move(p)).second) {
      *error = "profile " + xuid_text(xuid) + " twice";
      return false;
    }
  }
  *out = std::move(read);
  return true;
}

// A missing file gives false without a log line; a refused one is logged. Either way the current
// profiles stay. A good file replaces the whole table, built-in profiles included, and is not
// merged into it.
bool ProfilesLoadFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  // Read whole: the read of a pipe would wait for a writer, and a huge file
  // would fill memory.
  const uintmax_t size = std::filesystem::is_regular_file(path, ec) ? std::filesystem::file_size(path, ec) : 0;
  // A failed file_size answers the largest uintmax_t, so it is refused here as too large.
  if (size > kProfilesFileLimit || !std::filesystem::is_regular_file(path, ec)) {
    if (auto* l = log())
      l->error("Stand-in profiles {} refused: it is not a file of at most {} bytes", path.string(), kProfilesFileLimit);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::map<uint64_t, StandInProfile> read;
  std::string error;
  if (!ProfilesParseText(text, &read, &error)) {
    if (auto* l = log()) l->error("Stand-in profiles {} refused: {}", path.string(), error);
    return false;
  }
  // The lock is taken only after reading and parsing, so other callers do not wait for the disk
  // and see either the old table or the new one.
  std::lock_guard<std::mutex> guard(state().lock);
  state().profiles = std::move(read);
  return true;
}

std::map<uint64_t, StandInProfile> ProfilesAll() {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().profiles;
}

// Multiplies by 31 and adds the next byte, from the highest down, wrapping at 32 bits. Id 0x0102
// gives 1 * 31 + 2 = 33. Bytes count as signed, so id 0xFF gives 0xFFFFFFFF; dropping the int8_t
// cast would change the keys of such ids.
uint32_t PictureKeyOfXuid(uint64_t xuid) {
  uint32_t h = 0;
  for (int i = 0; i < 8; ++i) h = h * 31u + uint32_t(int32_t(int8_t(uint8_t(xuid >> (56 - 8 * i)))));
  return h;
}

// Masks bit 6 out of each channel and then sets it, so tile 0x000102 gives 0xFF404142. Ids that
// differ only in those bits or in the top byte share a colour.
uint32_t TileColour(uint32_t tile_id) {
  // Opaque, never black: each channel at least 0x40.
  const uint32_t r = 0x40 | ((tile_id >> 16) & 0xBF);
  const uint32_t g = 0x40 | ((tile_id >> 8) & 0xBF);
  const uint32_t b = 0x40 | (tile_id & 0xBF);
  return 0xFF000000u | r << 16 | g << 8 | b;
}

// Reads the eight bytes ProfilePictureKeyData writes. The magic is checked before any output is
// written, so a foreign key leaves all three untouched. The record holds one tile id, which serves
// as both the big and the small tile.
uint32_t XamParseGamerTileKey(const void* key_data, uint32_t* title_id, uint32_t* big_tile, uint32_t* small_tile) {
  if (!key_data || !title_id || !big_tile || !small_tile) return kErrorInvalidParameter;
  // The key's data record: magic, then the small tile id (big-endian).
  const auto* bytes = static_cast<const uint8_t*>(key_data);
  if (load_be32(bytes) != kTileKeyMagic) return kErrorInvalidParameter;
  *title_id = 0;
  *small_tile = load_be32(bytes + 4);
  *big_tile = *small_tile;
  return 0;
}

// Fills the buffer with one flat colour, chosen by tile_id when user_index is kTileReadByKey and
// otherwise by the picture key of that position's user. The pitch counts bytes, four to a pixel.
// The lambda keeps only the buffer's address, so the buffer must stay valid until the fill has
// run.
uint32_t XamReadTileToTexture(uint32_t tile_type, uint32_t title_id, uint32_t tile_id, uint32_t user_index,
                              uint8_t* buffer, uint32_t pitch, uint32_t height, XOVERLAPPED* overlapped) {
  if (!buffer || pitch < kTileSide * 4 || height < kTileSide) return kErrorInvalidParameter;
  if (user_index != kTileReadByKey && user_index >= kUserPositions) return kErrorInvalidParameter;
  uint32_t tile = tile_id;
  bool known = user_index == kTileReadByKey;
  if (user_index != kTileReadByKey) {
    const uint64_t xuid = position_xuid(user_index);
    std::lock_guard<std::mutex> guard(state().lock);
    auto it = state().profiles.find(xuid);
    // An unknown user does not fail the call here; the lambda reports it as the result of the
    // operation. The picture key is settled now, so a later profile change does not alter this
    // tile.
    known = xuid != 0 && it != state().profiles.end();
    if (known) tile = profile_picture_key(xuid, it->second);
  }
  return AsyncBeginAfter("XamReadTileToTexture", overlapped, kTilePollsToComplete, [=]() {
    if (!known) return AsyncResult{kErrorNotFound, 0};
    const uint32_t colour = TileColour(tile);
    for (uint32_t row = 0; row < kTileSide; ++row)
      for (uint32_t column = 0; column < kTileSide; ++column) std::memcpy(buffer + row * pitch + column * 4, &colour, 4);
    // Counts the pixel bytes written, without the padding a wider pitch leaves at the end of each
    // row.
    return AsyncResult{0, kTileSide * kTileSide * 4};
  });
}

// Copies the caller's list, so the array need not outlive the call. Ids are all checked before the
// first is stored, so one unknown id refuses the whole list with nothing awarded.
uint32_t XUserWriteAchievements(uint32_t count, const XUSER_ACHIEVEMENT* achievements, XOVERLAPPED* overlapped) {
  if (count == 0 || !achievements) return kErrorInvalidParameter;
  std::vector<XUSER_ACHIEVEMENT> list(achievements, achievements + count);
  return AsyncBegin("XUserWriteAchievements", overlapped, [list]() {
    // The console knows the title's achievements: an id its table does not
    // hold is refused (without a table every id is taken).
    const std::vector<TitleAchievement> table = TitleAchievements();
    for (const XUSER_ACHIEVEMENT& a : list) {
      const bool known = table.empty() || std::any_of(table.begin(), table.end(), [&](const TitleAchievement& t) {
                           return t.id == a.achievement_id;
                         });
      if (!known) return AsyncResult{kErrorInvalidParameter, 0};
    }
    for (const XUSER_ACHIEVEMENT& a : list) {
      const uint64_t xuid = position_xuid(a.user_index);
      {
        // The lock covers one entry at a time: position_xuid runs before it and the logging after
        // it.
        std::lock_guard<std::mutex> guard(state().lock);
        auto it = state().profiles.find(xuid);
        if (xuid == 0 || it == state().profiles.end()) return AsyncResult{kErrorNoSuchUser, 0};
        it->second.achievements.push_back(a.achievement_id);
      }
      if (auto* l = log()) l->info("Achievement {} awarded to user {}", a.achievement_id, a.user_index);
    }
    return AsyncResult{0, 0};
  });
}

// Answers rows in the order of the ids asked for, leaving out those without a row on the board:
// for ids A, X and B, where X has none, rows 0 and 1 hold A and B and the count is 2. The
// statistics come from the profile of the calling user, not from those of the listed people. The
// rows and the count are written through the caller's pointers, so both must stay valid until the
// lambda has run.
uint32_t XUserReadStats(uint32_t user_index, uint32_t board, const uint64_t* xuids, uint32_t count,
                        XUSER_STATS_ROW* rows, uint32_t* row_count, XOVERLAPPED* overlapped) {
  if (!rows || !row_count || (count && !xuids)) return kErrorInvalidParameter;
  const std::vector<uint64_t> wanted(xuids, xuids + count);
  const uint64_t own = user_index < kUserPositions ? position_xuid(user_index) : 0;
  return AsyncBegin("XUserReadStats", overlapped, [own, board, wanted, rows, row_count]() {
    std::lock_guard<std::mutex> guard(state().lock);
    auto it = state().profiles.find(own);
    if (own == 0 || it == state().profiles.end()) return AsyncResult{kErrorNoSuchUser, 0};
    uint32_t n = 0;
    for (uint64_t xuid : wanted) {
      for (const StandInStat& st : it->second.stats) {
        if (st.board != board || st.xuid != xuid) continue;
        XUSER_STATS_ROW& row = rows[n++];
        row = XUSER_STATS_ROW{};
        row.xuid = xuid;
        row.value = st.value;
        row.rank = st.rank;
        const auto named = state().profiles.find(xuid);
        if (named != state().profiles.end()) {
          const std::string& name = named->second.name;
          // The player's row takes the name from StandInName() only while the profile still has
          // the built-in name; a name that was set or loaded is shown as it is.
          const bool stand_in = xuid == kStandInXuid && name == kStandInName;
          std::snprintf(row.gamertag, sizeof row.gamertag, "%s", stand_in ? StandInName().c_str() : name.c_str());
        }
        // The first matching row ends the search, so each wanted id gives at most one row and room
        // for count rows is enough.
        break;
      }
    }
    *row_count = n;
    return AsyncResult{0, n};
  });
}

// Serves the mute list of the block's user. Once the app and the block pass the first check, each
// outcome is both returned and stored in block->result. Adding an id already listed and removing
// one not listed succeed without a change.
uint32_t XMsgInProcessCall(uint32_t app, uint32_t message, void* param1, void* param2) {
  if (app != kMuteListApp || !param1) return kErrorInvalidParameter;
  auto* block = static_cast<XMUTELIST_BLOCK*>(param1);
  if (auto fault = TakeXamFault("XMsgInProcessCall")) return block->result = fault_answer(*fault);
  const uint64_t own = block->user_index < kUserPositions ? position_xuid(block->user_index) : 0;
  std::lock_guard<std::mutex> guard(state().lock);
  auto it = state().profiles.find(own);
  if (own == 0 || it == state().profiles.end()) return block->result = kErrorNoSuchUser;
  std::vector<uint64_t>& muted = it->second.muted;
  // Points into the profile's own vector, so it is valid only while the lock is held and the list
  // is unchanged.
  const auto listed = std::find(muted.begin(), muted.end(), block->xuid);
  switch (message) {
    case kMsgMuteListQuery:
      if (!param2) return block->result = kErrorInvalidParameter;
      *static_cast<uint32_t*>(param2) = listed != muted.end() ? 1 : 0;
      break;
    case kMsgMuteListAdd:
      if (listed == muted.end()) muted.push_back(block->xuid);
      break;
    case kMsgMuteListRemove:
      if (listed != muted.end()) muted.erase(listed);
      break;
    default:
      return block->result = kErrorInvalidParameter;
  }
  return block->result = 0;
}

// Shows nothing; it records the request for GamerCardsShown, in call order and with repeats.
uint32_t XamShowGamerCardUIForXUID(uint32_t user_index, uint64_t xuid) {
  if (auto fault = TakeXamFault("XamShowGamerCardUIForXUID")) return fault_answer(*fault);
  if (user_index >= kUserPositions) return kErrorInvalidParameter;
  std::lock_guard<std::mutex> guard(state().lock);
  state().gamer_cards.emplace_back(user_index, xuid);
  return 0;
}

// Until a test offers the entry this gives kVoiceEntryAbsentA and leaves the record alone.
// Afterwards it copies four bytes to a non-null record and gives the offered answer.
uint32_t XamVoiceOptionalEntryA(void* record) {
  std::lock_guard<std::mutex> guard(state().lock);
  if (!state().entry_a) return kVoiceEntryAbsentA;
  if (record) std::memcpy(record, &state().entry_a->second, 4);
  return state().entry_a->first;
}

uint32_t XamVoiceOptionalEntryB(uint32_t user_index) {
  std::lock_guard<std::mutex> guard(state().lock);
  // Counted before the answer is chosen, so calls to an absent entry show up in VoiceEntryBCalls
  // too.
  ++state().entry_b_calls;
  return state().entry_b ? *state().entry_b : kVoiceEntryAbsentB;
}

// Returns only when an end function is set; otherwise the process ends here with code 0.
uint32_t XamLoaderLaunchTitle(const char* path, uint32_t flags) {
  if (auto* l = log()) l->info("Launching title {} (flags {})", path ? path : "", flags);
  // _Exit runs no destructors or exit handlers, so log lines still waiting would be lost without
  // this.
  FlushLogging();
  std::function<void(int)> end;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    // Copied out and called without the lock, so the function may itself use the calls here that
    // take it.
    end = state().end;
  }
  if (end) {
    end(0);
    return 0;
  }
  std::_Exit(0);
}

// Leaves the loader's end function in place; LoaderEndSetForTest with an empty function removes
// it.
void ProfilesResetForTest() {
  std::lock_guard<std::mutex> guard(state().lock);
  state().profiles = built_in_profiles();
  state().gamer_cards.clear();
  state().entry_a.reset();
  state().entry_b.reset();
  state().entry_b_calls = 0;
}

// Replaces the whole profile, its mute list included, or adds a new one. To change one field,
// start from the copy ProfileGet gives.
void ProfileSet(uint64_t xuid, StandInProfile profile) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().profiles[xuid] = std::move(profile);
}

std::optional<StandInProfile> ProfileGet(uint64_t xuid) {
  std::lock_guard<std::mutex> guard(state().lock);
  auto it = state().profiles.find(xuid);
  if (it == state().profiles.end()) return std::nullopt;
  return it->second;
}

std::vector<std::pair<uint64_t, uint64_t>> GamerCardsShown() {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().gamer_cards;
}

void VoiceEntriesOfferForTest(std::optional<std::pair<uint32_t, uint32_t>> entry_a, std::optional<uint32_t> entry_b) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().entry_a = entry_a;
  state().entry_b = entry_b;
}

uint32_t VoiceEntryBCalls() {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().entry_b_calls;
}

void LoaderEndSetForTest(std::function<void(int)> end) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().end = std::move(end);
}

// ---- Friends and profile settings of other people (used by xam_enum and xam_users).

std::vector<StandInRequest> RequestsOfUser(uint32_t user_index) {
  const uint64_t xuid = position_xuid(user_index);
  std::lock_guard<std::mutex> guard(state().lock);
  auto it = state().profiles.find(xuid);
  if (xuid == 0 || it == state().profiles.end()) return {};
  return it->second.requests;
}

// Writes whole entries only, stopping at the end of the list, at count or where the next entry
// would pass capacity. With the built-in friends, first = 3 gives Dune and Ember; a start past the
// end gives 0.
uint32_t FriendsFill(uint32_t user_index, uint32_t first, uint32_t count, void* buffer, uint32_t capacity) {
  const uint64_t xuid = position_xuid(user_index);
  std::lock_guard<std::mutex> guard(state().lock);
  auto it = state().profiles.find(xuid);
  if (xuid == 0 || it == state().profiles.end() || !buffer) return 0;
  const std::vector<StandInFriend>& friends = it->second.friends;
  uint32_t written = 0;
  for (uint32_t i = first; i < friends.size() && written < count && (written + 1) * kFriendEntrySize <= capacity; ++i) {
    uint8_t* e = static_cast<uint8_t*>(buffer) + written * kFriendEntrySize;
    // Clearing the entry first supplies the gamertag's terminating zero and the unused bytes. The
    // id is at offset 0, the name at 8 and the state flags at 24, with both numbers big-endian.
    std::memset(e, 0, kFriendEntrySize);
    store_be64(e, friends[i].xuid);
    // Cut to 15 bytes here as well, because a profile given to ProfileSet has not passed the
    // parser's length check.
    std::memcpy(e + 8, friends[i].gamertag.data(), std::min<size_t>(friends[i].gamertag.size(), 15));
    store_be32(e + 24, friends[i].state_flags);
    ++written;
  }
  return written;
}

// Writes the record XamParseGamerTileKey takes apart: the magic, then the picture key, both
// big-endian. An unknown id gives false and leaves out untouched.
bool ProfilePictureKeyData(uint64_t xuid, uint8_t out[8]) {
  std::lock_guard<std::mutex> guard(state().lock);
  auto it = state().profiles.find(xuid);
  if (it == state().profiles.end()) return false;
  store_be32(out, kTileKeyMagic);
  store_be32(out + 4, profile_picture_key(xuid, it->second));
  return true;
}

}  // namespace kiln::xam
