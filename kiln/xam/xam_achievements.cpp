/*
 * Keeps the title's achievement table and the one open view over it behind a single mutex. A table
 * is read from TOML text, checked row by row and swapped in whole. Opening the view copies its
 * rows and marks what the user's profile has earned, so a later table change does not alter an
 * open view. Pad reads then pass through the view, which blanks them and waits for a fresh B press
 * to close. Log lines and notifications go out after the lock is released.
 */
#include "kiln/xam/xam_achievements.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include <toml++/toml.h>

#include "kiln/logging/logging.h"
#include "kiln/xam/xam_people.h"
#include "kiln/xam/xam_users.h"

namespace kiln::xam {
namespace {

// A table of the title's achievements is a few kilobytes; past this it is
// not one.
constexpr uintmax_t kTableFileLimit = 1u << 20;

struct ViewState {
  std::mutex lock;
  std::vector<TitleAchievement> table;
  std::optional<AchievementsView> view;
  bool b_released = false;  // B seen up since the view opened
  // The pad whose B closed the view: the title does not get that press.
  std::optional<uint32_t> closing_pad;
};

ViewState& state() {
  static auto* s = new ViewState;  // read by the UI thread until the end
  return *s;
}

spdlog::logger* log() {
  static const LogCategoryId category = RegisterLogCategory("xam");
  return GetLoggerRaw(category);
}

// A TOML basic string: quotes and backslashes escaped, control bytes as
// \u escapes.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // The cast keeps bytes from 0x80 up out of the control range where char is signed, so UTF-8
    // text passes through unchanged.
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

}  // namespace

std::string TitleAchievementsWriteText(const std::vector<TitleAchievement>& achievements) {
  std::string out;
  for (const TitleAchievement& a : achievements)
    out += "[[achievement]]\nid = " + std::to_string(a.id) + "\nname = " + quoted(a.name) +
           "\ndescription = " + quoted(a.description) + "\ngamerscore = " + std::to_string(a.gamerscore) + "\n\n";
  return out;
}

bool TitleAchievementsParseText(const std::string& text, std::vector<TitleAchievement>* out, std::string* error) {
  toml::table root;
  try {
    root = toml::parse(std::string_view(text), std::string_view("title achievements"));
  } catch (const toml::parse_error& e) {
    *error = std::string(e.description());
    return false;
  }
  const toml::array* rows = root["achievement"].as_array();
  if (rows == nullptr) {
    *error = "no [[achievement]] table";
    return false;
  }
  std::vector<TitleAchievement> read;
  std::set<uint32_t> ids;
  for (const toml::node& node : *rows) {
    const toml::table* t = node.as_table();
    const auto* id = t ? t->get_as<int64_t>("id") : nullptr;
    const auto* name = t ? t->get_as<std::string>("name") : nullptr;
    const auto* description = t ? t->get_as<std::string>("description") : nullptr;
    const auto* points = t ? t->get_as<int64_t>("gamerscore") : nullptr;
    // The range test comes before the casts to uint32_t below: 4294967295 is accepted, 4294967296
    // is refused instead of wrapping to 0. A row that is not a table leaves all four pointers null
    // and fails here too, as does a field of another TOML type.
    if (!id || id->get() < 0 || id->get() > 0xFFFFFFFFll || !name || !description || !points ||
        points->get() < 0 || points->get() > 0xFFFFFFFFll) {
      *error = "an achievement without an id, a name, a description and its points";
      return false;
    }
    if (!ids.insert(uint32_t(id->get())).second) {
      *error = "achievement " + std::to_string(id->get()) + " twice";
      return false;
    }
    read.push_back({uint32_t(id->get()), name->get(), description->get(), uint32_t(points->get())});
  }
  *out = std::move(read);
  return true;
}

bool TitleAchievementsLoadFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  // Anything but a regular file gets size 0 here and is caught by the second half of the test
  // below. If file_size fails it gives the largest uintmax_t, which the limit refuses.
  const uintmax_t size = std::filesystem::is_regular_file(path, ec) ? std::filesystem::file_size(path, ec) : 0;
  if (size > kTableFileLimit || !std::filesystem::is_regular_file(path, ec)) {
    if (auto* l = log())
      l->error("Title achievements {} refused: it is not a file of at most {} bytes", path.string(), kTableFileLimit);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<TitleAchievement> read;
  std::string error;
  if (!TitleAchievementsParseText(text, &read, &error)) {
    if (auto* l = log()) l->error("Title achievements {} refused: {}", path.string(), error);
    return false;
  }
  TitleAchievementsSet(std::move(read));
  return true;
}

// Hands out a copy, so the caller can walk it without the lock while another thread replaces the
// table.
std::vector<TitleAchievement> TitleAchievements() {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().table;
}

void TitleAchievementsSet(std::vector<TitleAchievement> achievements) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().table = std::move(achievements);
}

uint32_t AchievementsViewOpen(uint32_t user_index) {
  // What the user's profile holds, read before the view's lock is taken.
  std::set<uint32_t> earned;
  const uint64_t xuid = UserGet(user_index).xuid;
  const std::map<uint64_t, StandInProfile> profiles = ProfilesAll();
  // With a xuid of 0, or one the profiles do not hold, earned stays empty and each row is shown as
  // not earned.
  if (const auto it = profiles.find(xuid); xuid != 0 && it != profiles.end())
    earned.insert(it->second.achievements.begin(), it->second.achievements.end());
  AchievementsView view;
  view.user_index = user_index;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    for (const TitleAchievement& a : state().table) {
      const bool has = earned.count(a.id) != 0;
      view.rows.push_back({a, has});
      view.earned += has ? 1 : 0;
    }
    state().view = view;
    // Opening again while a view is shown replaces it, and B must then be seen up once more before
    // it can close the new one.
    state().b_released = false;
  }
  if (auto* l = log())
    l->info("achievements view: shown for user {}: {} achievements, {} earned", user_index, view.rows.size(),
            view.earned);
  XNotifyPost(kNotifySystemUi, 1);
  return 0;
}

std::optional<AchievementsView> AchievementsViewShown() {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().view;
}

void AchievementsViewClose() {
  {
    std::lock_guard<std::mutex> guard(state().lock);
    // A close with nothing open ends here, so a repeated one posts no second notification.
    if (!state().view) return;
    state().view.reset();
  }
  if (auto* l = log()) l->info("achievements view: closed");
  XNotifyPost(kNotifySystemUi, 0);
}

void AchievementsViewReset() {
  std::lock_guard<std::mutex> guard(state().lock);
  state().view.reset();
  state().closing_pad.reset();
}

// Say user 0 opens the view with B held. Polls with B down change nothing, the first with B up
// sets b_released, and the next with B down closes the view and stores 0 in closing_pad. While
// that press lasts, polls lose only their B bit and answer true; the first with B up clears
// closing_pad and answers false.
bool AchievementsViewTakesPad(uint32_t user_index, input::X_INPUT_GAMEPAD* pad) {
  bool close = false;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    ViewState& s = state();
    const bool b = (pad->buttons & input::X_INPUT_GAMEPAD_B) != 0;
    // An empty closing_pad compares unequal to any index, so with no closing press outstanding the
    // pad passes through untouched.
    if (!s.view) {
      // The B that closed the view stays the system's until it is let go.
      if (s.closing_pad != user_index) return false;
      if (!b) {
        s.closing_pad.reset();
        return false;
      }
      pad->buttons &= uint16_t(~input::X_INPUT_GAMEPAD_B);
      return true;
    }
    if (user_index == s.view->user_index) {
      // The press that opened the view may still be held: only a new one
      // closes it.
      if (!b) s.b_released = true;
      close = b && s.b_released;
      if (close) s.closing_pad = user_index;
    }
  }
  *pad = input::X_INPUT_GAMEPAD{};
  // AchievementsViewClose takes the same non-recursive mutex, so it must be called after the block
  // above has let it go.
  if (close) AchievementsViewClose();
  return true;
}

}  // namespace kiln::xam
