// The system's achievements view and the title's achievements it lists.
// The console describes a title's achievements itself; the stand-in reads
// them from a table of the game data root (stand_in/achievements.toml):
// one [[achievement]] per id with its name, how it is earned and its
// points. XamShowAchievementsUI opens the view over the title for a user:
// every achievement of the title, each marked earned when the user's
// profile holds it. While the view is open the title reads every pad as
// connected with nothing pressed (the system has the pads, as the console's
// guide does), and a press of B on the user's pad closes it; the system-UI
// notification says when it opens and closes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kiln/input/input_types.h"

namespace kiln::xam {

struct TitleAchievement {
  uint32_t id = 0;
  std::string name;
  std::string description;
  uint32_t gamerscore = 0;
};

// The table as text and back. A text that does not parse, or names an id
// twice or a bad field, is refused with the reason and changes nothing.
std::string TitleAchievementsWriteText(const std::vector<TitleAchievement>& achievements);
bool TitleAchievementsParseText(const std::string& text, std::vector<TitleAchievement>* out, std::string* error);
// Replaces the title's table with the file's: a missing file keeps it, a
// bad one is logged and keeps it.
bool TitleAchievementsLoadFile(const std::filesystem::path& path);
std::vector<TitleAchievement> TitleAchievements();
// Tests: the table as given (empty: none).
void TitleAchievementsSet(std::vector<TitleAchievement> achievements);

struct AchievementsViewRow {
  TitleAchievement achievement;
  bool earned = false;
};
struct AchievementsView {
  uint32_t user_index = 0;
  std::vector<AchievementsViewRow> rows;
  uint32_t earned = 0;
};

// Opens the view for the user (the export's work; answers 0).
uint32_t AchievementsViewOpen(uint32_t user_index);
// The open view, none while closed.
std::optional<AchievementsView> AchievementsViewShown();
void AchievementsViewClose();
// Closed without a word, the closing press forgotten (a test's fresh start).
void AchievementsViewReset();
// The input export's pass over a pad it serves: while the view is open the
// title gets the pad with nothing pressed, and B pressed anew on the view's
// user's pad closes the view. True while the view holds the pads.
bool AchievementsViewTakesPad(uint32_t user_index, input::X_INPUT_GAMEPAD* pad);

}  // namespace kiln::xam
