// The sample title's achievements as the system stand-in lists them
// (stand_in/achievements.toml): one per award the title reports, ids 1 to
// 30 for the awards 0 to 29 of the sample's award set, in its order, each
// with a name, how it is earned and its points (980 in all).
#pragma once

#include <cstdint>
#include <vector>

#include "kiln/xam/xam_achievements.h"

namespace vantor::tools {

// Builds the fixed table of achievements as a new vector on each call, so a caller may change its
// copy freely. The profile tool passes the result straight to the kiln text writer and saves the
// text as achievements.toml beside the profile table. Nothing here reads the award set: the rows
// match sample_award_kinds() in tools/sample_awards.h by position alone, so a change to the order
// there has to be repeated here by hand.
inline std::vector<kiln::xam::TitleAchievement> sample_title_achievements() {
  // A row's id is its award's index plus one: id 23, the first level's lowest mark, stands for
  // index 22, LevelTierProgress. The wording repeats the award's targets, so the two change
  // together: id 2 names six entries and level 9 from target 6 and minimum 9, and a hundred
  // thousand is kAwardFar. Indexes there count from 0, so index 3 reads as the fourth kind.
  return {
      {1, "Full Crew", "Own all six entries.", 50},
      {2, "Seasoned Crew", "Bring all six entries to level 9.", 100},
      {3, "Marathon", "Clear a hundred thousand foes over all your plays.", 50},
      {4, "Sweeper", "Collect a hundred thousand pickups over all your plays.", 30},
      {5, "Regular", "Finish a hundred thousand plays.", 50},
      {6, "Gold Rows", "Earn the top mark on four levels of the first table.", 30},
      {7, "Tagged", "Tag a hundred thousand targets in play.", 20},
      {8, "Chain Master", "Build a hundred thousand chains over all your plays.", 30},
      {9, "Record Keeper", "Set a hundred thousand records.", 20},
      {10, "Hunter", "Clear a hundred thousand foes of the fourth kind.", 30},
      {11, "Gatherer", "Meet a hundred thousand foes of the fourth kind.", 20},
      {12, "Script Fan", "Trip the play's counter a hundred thousand times.", 20},
      {13, "Champion", "Win a hundred thousand matches of the third kind.", 50},
      {14, "Clean Sheet", "Win a match of the third kind without a point against you.", 30},
      {15, "Top Ranked", "Climb to rank 100,000 in the rankings.", 50},
      {16, "Gold Standard", "Hold the top mark on every level you played.", 50},
      {17, "Steady Hand", "Keep a hundred thousand streaks alive.", 20},
      {18, "Far Flyer", "Travel a hundred thousand lengths of the field.", 20},
      {19, "Marked", "Find the hidden marker in a play.", 10},
      {20, "Efficient", "Keep the play's ratio above a hundred thousand.", 20},
      {21, "High Scorer", "Score a hundred thousand on the first level.", 30},
      {22, "First Steps", "Pass the first level.", 10},
      {23, "First Mark", "Earn the first level's lowest mark.", 10},
      {24, "Untouched", "Pass the first level without losing a life.", 30},
      {25, "Unseen", "Pass the first level without touching a marker.", 30},
      {26, "Precise", "Score a hundred thousand on the first level in one go.", 30},
      {27, "Pure Run", "Pass the first level without a single slip.", 30},
      {28, "Well Stocked", "Finish the first level holding a hundred thousand in value.", 20},
      {29, "Patient", "Last a hundred thousand seconds on the first level.", 30},
      {30, "Quick", "Clear the first level at a hundred thousand a second.", 60},
  };
}

}  // namespace vantor::tools
