// The sample game data root's play scripts: the sample item's script, the
// broken ones the tests run, and the rest of the preload list's files.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "script/preload_list.h"

namespace vantor::tools {

// Builds the Lua play scripts of the sample data root in memory, as pairs of a path and a whole
// script text. sample_script_files() gathers the list: scripts written out in place, then the ten
// from sample_mode_script_files(), then the numbered plays, and last the copies of the sample play
// under other level names. The constants between them name the level items and hold many of the
// numbers pasted into the Lua rules, so an item and its script stay paired only while their names
// share a stem. Nothing is written to disk here, and each call builds its list afresh.
struct ScriptFile {
  // Paths made here start with "scripts/" and end in ".lua", with no leading slash. The list is
  // not checked for duplicates, so a new script needs a name that neither the numbered plays nor
  // the level copies use.
  std::string path;  // under the game data root, '/' separators
  // The complete Lua source with "\n" line ends, the last line's included. It need not compile:
  // scripts/syntax_error.lua is broken on purpose.
  std::string text;
};

// The sample item whose script the play runs, and the seconds its rules give
// the round.
inline constexpr const char kSampleItemName[] = "sample_play.lvl";
// The grid's first four levels: the sample item, then three of the same
// play named for their fields (each name its script's, the sample play's).
inline constexpr const char* kSampleLevelNames[4] = {kSampleItemName, "box_play.lvl", "diamond_play.lvl",
                                                     "disc_play.lvl"};
// The contested level of the second table: it plays capture_play.lua.
inline constexpr const char kSampleCaptureItemName[] = "capture_play.lvl";
// The sample play's Lua has its timed_rule_seconds written out as 3 and does not read this
// constant, so the two must be changed together. The script's four half-second waits take 2 of the
// 3 seconds; a shorter round could end before its last steps have run.
inline constexpr float kSamplePlaySeconds = 3.0f;

// The items of each game mode (0 to 7), each with its own script and what
// its mode's rules need, and the team match's item; the tests play them.
// An item's name is its script's: mode_<n>_play.lvl plays
// scripts/mode_<n>_play.lua.
inline constexpr int kSampleModeCount = 8;
// The mode is not range-checked: 0 to kSampleModeCount - 1 have a script, while 8 would give the
// name of an item without one. Mode 3 gives "mode_3_play.lvl", and sample_mode_script_files()
// builds the matching "scripts/mode_3_play.lua" on its own, so a change of the stem has to be made
// in both places.
inline std::string sample_mode_item_name(int mode) { return "mode_" + std::to_string(mode) + "_play.lvl"; }
// Not the item of mode 7, although both use the team rule: mode 7's round lasts 3 seconds with 2
// of overtime, this one 60 with 10, and its script adds a capture zone.
inline constexpr const char kSampleTeamItemName[] = "team_play.lvl";
// The play that spawns from the sample's patterns and shows message
// elements: an item of its own, so the main level's crowd stays as it is.
inline constexpr const char kSamplePatternItemName[] = "patterns_play.lvl";
// The rules the mode items give their rounds.
inline constexpr float kSampleModeSeconds = 3.0f;
// Used by mode 7's rules. It goes into the Lua as a whole number, so 2.5 would arrive there as 2.
inline constexpr float kSampleModeOvertime = 2.0f;
// The timed_rule_count of mode 2, set in the same table as its seconds.
inline constexpr int32_t kSampleModeTimedCount = 4;
// Tied to the spawns of mode 6: one end of the capsule has fewer faces than this target, which is
// why that script puts two travellers on each end. Raising the target may call for more travellers
// or a longer round.
inline constexpr uint32_t kSampleModeBestTarget = 50;
// Pasted into mode 5's rules beside a count_rule_target of 0. With the target met from the start,
// it is a shot in flight that ends the round.
inline constexpr int32_t kSampleModeShotLimit = 20;
// Shared by mode 7 and the team match, so a change here alters the rules of both.
inline constexpr int32_t kSampleTeamCount = 2;
// The header text of scripts/team_play.lua says "a minute and ten seconds of overtime" in words;
// those words do not follow this constant or the next.
inline constexpr float kSampleTeamSeconds = 60.0f;
inline constexpr float kSampleTeamOvertime = 10.0f;
// The rounds of modes 1 and 3 and of the patterns play have no rule that
// ends them: their scripts call time after these seconds.
inline constexpr float kSampleOpenRoundSeconds = 5.0f;

// The sample grid's further plays, each with a script of its own: the
// seekers and drifters, the hit waves among a crowd, the guards (the
// replicator pair, the clinger and the stun seeker), the named spawner's
// drones, and the play held at its start (the consumables are chosen before
// it runs). Each is a timed round of these seconds.
inline constexpr const char kSampleSeekersItemName[] = "seekers_play.lvl";
// The stem is wave_crowd_play, longer than the constant's name suggests, and the script's path has
// to carry the same stem.
inline constexpr const char kSampleCrowdItemName[] = "wave_crowd_play.lvl";
inline constexpr const char kSampleGuardsItemName[] = "guards_play.lvl";
inline constexpr const char kSampleSpawnerItemName[] = "spawner_play.lvl";
// The script of this item has no call that holds the round; it waits half a second and spawns like
// the others. The hold has to come from whoever runs the item.
inline constexpr const char kSampleHeldItemName[] = "held_play.lvl";
// One value for all five further plays, pasted into their rules as the whole number 20. A script
// that needs another length needs a rules line of its own.
inline constexpr float kSampleFurtherSeconds = 20.0f;

// Puts each mode's script together from three tables indexed by the mode (rules, about, body),
// then adds the team match and the patterns play, ten files in all. A new mode needs
// kSampleModeCount raised and an entry at the same index in each table. Too many entries do not
// compile, but too few do: the missing rules and body are then empty strings and the missing about
// is a null pointer.
inline std::vector<ScriptFile> sample_mode_script_files() {
  // Goes through int because std::to_string on a float prints six decimals: 3.0f gives "3" here
  // and would otherwise give "3.000000". The cast cuts a fraction off and does not round.
  auto number = [](float f) { return std::to_string(int(f)); };
  // The same "3" serves the timed rule of mode 2, the objective rule of mode 4 and the team rule
  // of mode 7.
  const std::string seconds = number(kSampleModeSeconds);
  // Each mode's rules, then what its round plays with.
  const std::string rules[kSampleModeCount] = {
      "{rule_kind = 0}",
      "{rule_kind = 1}",
      "{timed_rule = true, timed_rule_seconds = " + seconds + ", timed_rule_count = " +
          std::to_string(kSampleModeTimedCount) + "}",
      "{rule_kind = 3}",
      "{objective_rule = true, objective_rule_seconds = " + seconds + ", objective_rule_count = 1}",
      "{count_rule = true, count_rule_target = 0, shot_limit = " + std::to_string(kSampleModeShotLimit) + "}",
      "{best_rule = true, best_rule_target = " + std::to_string(kSampleModeBestTarget) + "}",
      "{team_rule_count = " + std::to_string(kSampleTeamCount) + ", team_rule_seconds = " + seconds +
          ", team_rule_overtime = " + number(kSampleModeOvertime) + "}",
  };
  // The Lua comment that heads each script. Every entry must end in a newline, because the
  // game.apply_settings call is appended straight after it; without the newline that call would
  // become part of the comment and the round would run without its rules. Each entry must also be
  // present, since the loop below makes a std::string of it and a null pointer is not allowed
  // there.
  const char* about[kSampleModeCount] = {
      "-- Mode 0: the round ends once no participant, free respawn or life is\n"
      "-- left. A ring of wanderers hunts the participants.\n",
      "-- Mode 1: no rule ends the round, and a dead participant respawns\n"
      "-- whatever its lives. A ring of wanderers; the script calls time.\n",
      "-- Mode 2: the round ends when its time is up.\n",
      "-- Mode 3: no rule ends the round. A ring of wanderers; the script\n"
      "-- calls time.\n",
      "-- Mode 4: the round ends when the objective is done (the scripted\n"
      "-- entity finished) or no participant is left.\n",
      "-- Mode 5: each participant has a limited number of shots; the count\n"
      "-- target is met from the start, so the round ends once a shot is in\n"
      "-- flight.\n",
      "-- Mode 6: the round ends when the best count reaches its target or no\n"
      "-- participant is left. The count is of the field's faces the\n"
      "-- travellers have tinted.\n",
      "-- Mode 7: two teams; alone, the round ends when its time is up.\n",
  };
  // A round no rule ends is called on time.
  const std::string call_time = "  wait(" + number(kSampleOpenRoundSeconds - 0.5f) +
                                ")\n  game.apply_settings({timed_rule = true, timed_rule_seconds = 0})\n";
  // The statements inside play_main(), in the order they run. Modes 1 and 3 have call_time
  // appended after their spawn, so the wanderers are out before the script waits and then switches
  // on a timed rule of 0 seconds to end the round. In mode 4 stage_count is 1 to match the single
  // entry of stages, and the objective is to finish that entity.
  const std::string body[kSampleModeCount] = {
      "  wait(0.5)\n  game.spawn_ring_at(1, 0, 0, 0, 40, 6)\n",
      "  wait(0.5)\n  game.spawn_ring_at(1, 0, 0, 0, 40, 6)\n" + call_time,
      "  wait(0.5)\n  game.spawn_at(2, 10, 20, 0)\n",
      "  wait(0.5)\n  game.spawn_ring_at(1, 0, 0, 0, 40, 6)\n" + call_time,
      "  wait(0.5)\n"
      "  game.scripted_create(0, 40, 0, {stage_count = 1, stages = {{strength = 3, chase = true, speed = 0.3,\n"
      "    colour = {1, 0.4, 0.2, 1}, points = 100}}})\n",
      "  wait(0.5)\n  game.spawn_at(2, 10, 20, 0)\n",
      "  wait(1.5)\n"
      "  -- Two on each end of the capsule: one end has fewer faces than the\n"
      "  -- target.\n"
      "  game.spawn_at(47, 4, 0, 14)\n"
      "  game.spawn_at(47, -4, 0, 14)\n"
      "  game.spawn_at(47, 0, 4, -14)\n"
      "  game.spawn_at(47, 0, -4, -14)\n",
      "  wait(0.5)\n  game.spawn_at(2, 10, 20, 0)\n",
  };
  // Filled in a fixed order: modes 0 to 7, the team match, the patterns play.
  std::vector<ScriptFile> files;
  // The settings call stands outside play_main(), so it takes effect when the chunk itself runs,
  // before anything calls the function. For mode 0 the text is its comment,
  // game.apply_settings({rule_kind = 0}), function play_main(), the wait and the ring, and end.
  // The comment is wrapped in std::string because two plain C strings cannot be joined with +.
  for (int mode = 0; mode < kSampleModeCount; ++mode)
    files.push_back({"scripts/mode_" + std::to_string(mode) + "_play.lua",
                     std::string(about[mode]) + "game.apply_settings(" + rules[mode] + ")\nfunction play_main()\n" +
                         body[mode] + "end\n"});
  // The numbers of the rules come from the kSampleTeam constants, while the position and size of
  // the capture zone are written out here. Neighbouring literals are joined by the compiler before
  // any + applies, so a + is needed only where a std::string comes in between.
  files.push_back({"scripts/team_play.lua",
                   "-- A team match: two teams, a minute and ten seconds of overtime on a\n"
                   "-- tie, and a capture zone to contest.\n"
                   "game.apply_settings({team_rule_count = " + std::to_string(kSampleTeamCount) +
                       ", team_rule_seconds = " + number(kSampleTeamSeconds) + ", team_rule_overtime = " +
                       number(kSampleTeamOvertime) + "})\n"
                       "function play_main()\n"
                       "  wait(0.5)\n"
                       "  game.capture_zone_create(0, -40, 0, 60)\n"
                       "end\n"});
  // The names 'vee' and 'square' must be those in sample_patterns(), whose files are named after
  // them. Both are loaded before the first wait, ahead of the spawns that use them. The vee has
  // five offsets and the square four, so changing a pattern there changes this play's crowd. It
  // uses rule_kind 3 like mode 3 and shares that mode's call_time.
  files.push_back({"scripts/patterns_play.lua",
                   "-- Spawns from the sample's patterns and shows message elements; no\n"
                   "-- rule ends the round, so the script calls time. A vee of wanderers,\n"
                   "-- a square of bursts moving right, then a message with the bonus\n"
                   "-- time's text and a plain one.\n"
                   "game.apply_settings({rule_kind = 3})\n"
                   "function play_main()\n"
                   "  game.pattern_load('vee')\n"
                   "  game.pattern_load('square')\n"
                   "  wait(0.5)\n"
                   "  game.pattern_spawn_kind(1, 'vee', 0, 30, 0, 8, 0, 0)\n"
                   "  game.pattern_spawn('square', 0, -30, 0, 6, 1, 0, 0)\n"
                   "  game.show_message('PLAY_BONUS_TIME', 2)\n"
                   "  game.show_message_plain('PLAY_BONUS_TIME', 1)\n"
                   "  game.update_message_elements()\n" +
                       call_time +
                   "end\n"});
  return files;
}

// The order of the steps matters at one point: the copies for the other levels are made last by
// searching the list for scripts/sample_play.lua, so that entry must already be in it. If its path
// were changed here alone, the search would find nothing and three of the grid's levels would
// silently have no script. The caller gets a list of its own and may move from it.
inline std::vector<ScriptFile> sample_script_files() {
  // A complete Lua line, newline included, set between the header comment and play_main() of the
  // five further plays: game.apply_settings({timed_rule = true, timed_rule_seconds = 20}). The
  // header literal before it must end in a newline too, or the rules would be commented out.
  const std::string further_rules = "game.apply_settings({timed_rule = true, timed_rule_seconds = " +
                                    std::to_string(int(kSampleFurtherSeconds)) + "})\n";
  // The prop and view names in the sample play must match sample_prop_templates() and
  // sample_view_definitions(). The loops space their kinds evenly about x = 0 for the present list
  // lengths: nine kinds at -45 + 9 * i run from -36 to 36, ten at -55 + 10 * i from -45 to 45.
  // Adding a kind shifts the row off centre unless the start moves too. In binding_cases.lua the
  // '\\n' is escaped twice so that Lua, not C++, turns it into a line break.
  std::vector<ScriptFile> files = {
      {"scripts/sample_play.lua",
       "-- The sample play: a round that ends when its time is up. After half\n"
       "-- a second, two linked teleporter pads, a spawner of two droppers,\n"
       "-- one entity at a point, one in each corner and a ring of eight\n"
       "-- around the centre. Half a second later one of each of the kinds\n"
       "-- below, a script zone, a direction marker to a spinner, a bonus\n"
       "-- pickup, a wedge of drifters and a cross of script targets. Half a\n"
       "-- second later one of each of the third group's kinds, a kind-43\n"
       "-- pair below the middle and a ring spawner that releases rings of\n"
       "-- four wanderers.\n"
       "-- Each participant has its ring and a gunner companion that fires\n"
       "-- with it; after half a second the ring pulses for three seconds.\n"
       "-- From the start three props stand in the field: an emitter box that\n"
       "-- blinks, an emitter cylinder lit after a second and a cross turned\n"
       "-- by 45 degrees, attached to scripted entity 1 while one lives; and a\n"
       "-- view object, placed and shown after a second. A second view object\n"
       "-- follows the scripted entity and, half a second after it came, holds\n"
       "-- its timer.\n"
       "game.apply_settings({timed_rule = true, timed_rule_seconds = 3, companion = true,\n"
       "                     companion_variant = 0, companion_level = 1})\n"
       "props = {}\n"
       "-- A scripted entity of three stages: it seeks a point, follows a path\n"
       "-- and chases, each stage ending after three hits; and a script-driven\n"
       "-- entity that drifts as its update handler says.\n"
       "scripted_entity = {\n"
       "  stage_count = 3,\n"
       "  stages = {\n"
       "    {strength = 3, seek = true, target = {30, 40, 0}, speed = 0.5, colour = {1, 0.4, 0.2, 1}, points = 100},\n"
       "    {strength = 3, path = true, path_count = 3, path_points = {{-30, 40, 0}, {0, 20, 0}, {30, 40, 0}},\n"
       "     speed = 0.5, colour = {0.4, 1, 0.2, 1}, points = 200},\n"
       "    {strength = 3, chase = true, speed = 0.3, colour = {0.2, 0.4, 1, 1}, points = 300},\n"
       "  },\n"
       "  behaviour = {\n"
       "    on_step = function(t) t.steps = (t.steps or 0) + 1 end,\n"
       "    on_hit = function(t) end,\n"
       "    on_stage = function(t) t.stage = (t.stage or 1) + 1 end,\n"
       "    on_finish = function(t) scripted_finished = true end,\n"
       "  },\n"
       "}\n"
       "script_entity = {radius = 6, uses_grid = true,\n"
       "  handlers = {on_update = function(t) t.velocity = {0, 0.2, 0} end}}\n"
       "function play_main()\n"
       "  props.box = game.prop_create('emitter_box', 1, 0, 0, 0)\n"
       "  game.prop_position(props.box, -30, 15, 0)\n"
       "  game.prop_blink(props.box)\n"
       "  props.cylinder = game.prop_create('emitter_cylinder', 1.5, 0, 0, 0, true, 2, 2.5, 4, 1)\n"
       "  game.prop_position(props.cylinder, 30, 15, 0)\n"
       "  game.prop_light(props.cylinder, true, 1)\n"
       "  props.cross = game.prop_create('cross')\n"
       "  game.prop_position(props.cross, 0, -30, 0)\n"
       "  game.prop_rotation(props.cross, 0, 0, 45)\n"
       "  game.prop_attach(props.cross, 1)\n"
       "  props.view = game.view_create('view_tuned', 2, 1, 2, 3)\n"
       "  game.view_point_1(props.view, 1, 2, 3)\n"
       "  game.view_point_2(props.view, 4, 5, 6)\n"
       "  game.view_point_3(props.view, 7, 8, 9)\n"
       "  game.view_angles_1(props.view, 90, 0, 0)\n"
       "  game.view_angles_2(props.view, 0, 180, 0)\n"
       "  game.view_state_1(props.view)\n"
       "  game.view_show(props.view, true, 1)\n"
       "  wait(0.5)\n"
       "  game.companion_run(3)\n"
       "  local a = game.teleporter_create(24, 0, 0)\n"
       "  local b = game.teleporter_create(-24, 0, 0)\n"
       "  game.teleporter_link(a, b)\n"
       "  game.teleporter_link(b, a)\n"
       "  game.spawner_create_at(46, 0, 30, 0, 2, 1, 0.5)\n"
       "  game.spawn_at(2, 10, 20, 0)\n"
       "  game.spawn_at_corners(5)\n"
       "  game.spawn_ring_at(3, 0, 0, 0, 30, 8)\n"
       "  wait(0.5)\n"
       "  game.spawn_at(16, -24, 22, 0)\n"
       "  local kinds = {26, 5, 2, 10, 32, 19, 50, 30, 22}\n"
       "  for i, kind in ipairs(kinds) do\n"
       "    game.spawn_at(kind, -45 + 9 * i, -24, 0)\n"
       "  end\n"
       "  game.zone_create(36, 20, 0)\n"
       "  game.marker_spawn(50, 40, -10, 0)\n"
       "  game.pickup_spawn()\n"
       "  game.formation_load('wedge')\n"
       "  game.formation_spawn_drifters('wedge', 20, 10, 0, 5, 0, 0, 0)\n"
       "  game.formation_spawn(4, 'cross', 0, 10, 0, 4, 4, 1)\n"
       "  wait(0.5)\n"
       "  local third = {6, 8, 12, 13, 17, 18, 27, 33, 34, 48}\n"
       "  for i, kind in ipairs(third) do\n"
       "    game.spawn_at(kind, -55 + 10 * i, 40, 0)\n"
       "  end\n"
       "  game.spawn_at(43, 0, -35, 0)\n"
       "  game.ring_spawner_create(1, 4, 2)\n"
       "  game.scripted_create(0, 40, 0, scripted_entity)\n"
       "  game.script_entity_create(-40, 40, 0, script_entity)\n"
       "  props.follower = game.view_create('view_plain')\n"
       "  game.scripted_attach_to_view(props.follower)\n"
       "  wait(0.5)\n"
       "  game.scripted_timer_to_view(props.follower)\n"
       "end\n"},
      {"scripts/capture_play.lua",
       "-- A contested play: a capture zone with two capture circles and a\n"
       "-- linked pair of teleporter pads, then one of each of the swarm,\n"
       "-- fuse, bouncer, seeker, alert, charge dropper and turn-and-travel\n"
       "-- kinds and a burst. The zone calls on_zone_decided with its index\n"
       "-- while it is decided.\n"
       "decided = -1\n"
       "function on_zone_decided(index)\n"
       "  decided = index\n"
       "end\n"
       "function play_main()\n"
       "  wait(0.5)\n"
       "  game.capture_zone_create(0, -40, 0, 60)\n"
       "  game.capture_circle_create()\n"
       "  game.capture_circle_create()\n"
       "  local a = game.teleporter_create(24, 0, 0)\n"
       "  local b = game.teleporter_create(-24, 0, 0)\n"
       "  game.teleporter_link(a, b)\n"
       "  game.teleporter_link(b, a)\n"
       "  local kinds = {11, 23, 24, 7, 20, 39, 47}\n"
       "  for i, kind in ipairs(kinds) do\n"
       "    game.spawn_at(kind, -40 + 10 * i, 40, 0)\n"
       "  end\n"
       "  game.spawn_cluster(1, 0, 20, 0, 4, 4, 30, 0, 0)\n"
       "end\n"},
      {"scripts/seekers_play.lua",
       "-- The seekers and drifters: after half a second one of each of the\n"
       "-- wanderer, swerving seeker, splitting chaser, drifting seeker, spiral\n"
       "-- orbiter, spiked seeker, shielded ring, shard and timed dart.\n" +
           further_rules +
       "function play_main()\n"
       "  wait(0.5)\n"
       "  local kinds = {1, 3, 4, 14, 15, 21, 25, 35, 38}\n"
       "  for i, kind in ipairs(kinds) do\n"
       "    game.spawn_at(kind, -50 + 10 * i, 30, 0)\n"
       "  end\n"
       "end\n"},
      {"scripts/wave_crowd_play.lua",
       "-- Hit waves among a crowd: a ring of wanderers and one of spiked\n"
       "-- seekers about the centre, with the kinds whose ends make waves in\n"
       "-- it: the tethered pair, the gravity ring and the charges.\n" +
           further_rules +
       "function play_main()\n"
       "  wait(0.5)\n"
       "  game.spawn_ring_at(1, 0, 0, 0, 40, 8)\n"
       "  game.spawn_ring_at(21, 0, 0, 0, 25, 6)\n"
       "  game.spawn_at(16, -10, 0, 0)\n"
       "  game.spawn_at(5, 10, 0, 0)\n"
       "  game.spawn_at(36, 0, 10, 0)\n"
       "  game.spawn_at(36, 0, -10, 0)\n"
       "end\n"},
      {"scripts/guards_play.lua",
       "-- The guards: after half a second a replicator pair, two clingers,\n"
       "-- two stun seekers and a splitter in the line of fire (a shot splits\n"
       "-- it into fragments), then a ring of wanderers for them to guard.\n" +
           further_rules +
       "function play_main()\n"
       "  wait(0.5)\n"
       "  game.spawn_at(9, 0, 25, 0)\n"
       "  game.spawn_at(44, -25, 0, 0)\n"
       "  game.spawn_at(44, 25, 0, 0)\n"
       "  game.spawn_at(45, 0, -25, 0)\n"
       "  game.spawn_at(45, 20, -20, 0)\n"
       "  game.spawn_at(30, 30, 0, 0)\n"
       "  wait(1)\n"
       "  game.spawn_ring_at(1, 0, 0, 0, 35, 6)\n"
       "end\n"},
      {"scripts/spawner_play.lua",
       "-- The named spawner's play: after half a second the play's named\n"
       "-- spawner places a spawner of four wanderers and one of three\n"
       "-- droppers, and a ring spawner releases rings of four swerving\n"
       "-- seekers.\n" +
           further_rules +
       "function play_main()\n"
       "  wait(0.5)\n"
       "  game.named_spawn(1, 4)\n"
       "  game.named_spawn(46, 3)\n"
       "  game.ring_spawner_create(3, 4, 3)\n"
       "end\n"},
      {"scripts/held_play.lua",
       "-- The held play: the round is held at its start while the player\n"
       "-- picks a consumable to take into it; then a ring of chasers and a\n"
       "-- gravity ring.\n" +
           further_rules +
       "function play_main()\n"
       "  wait(0.5)\n"
       "  game.spawn_ring_at(2, 0, 0, 0, 35, 6)\n"
       "  game.spawn_at(5, 0, 20, 0)\n"
       "end\n"},
      {"scripts/binding_cases.lua",
       "-- One call of each play-rule binding family with good, missing and\n"
       "-- out-of-range arguments: {family, call, the text its error names, or\n"
       "-- nil when the call goes through}. failed_binding_cases() runs them all\n"
       "-- and answers the cases that did not do as listed, one a line.\n"
       "binding_cases = {\n"
       "  {'values', function() return game.active_entity_count(), game.play_time(), game.corner(9) end},\n"
       "  {'values', function() game.position_table(1, 2, 3) end, 'position_table'},\n"
       "  {'objects', function() game.teleporter_link(game.teleporter_create(1, 2, 3), 99) end},\n"
       "  {'objects', function() game.teleporter_create(1, 2) end, 'teleporter_create'},\n"
       "  {'objects', function() game.capture_zone_create(0, 0, 0, -1) end, 'capture_zone_create'},\n"
       "  {'objects', function() return game.capture_zone_ratio(-5) end},\n"
       "  {'patterns', function() game.pattern_load('vee'); return game.pattern_count('vee') end},\n"
       "  {'patterns', function() game.pattern_spawn_kind(99, 'vee') end},\n"
       "  {'patterns', function() game.pattern_spawn() end},\n"
       "  {'records', function() game.set_record_values(1, 0.5); game.count_tally() end},\n"
       "  {'records', function() game.set_record_values('a') end, 'set_record_values'},\n"
       "  {'messages', function() game.show_message('PLAY_BONUS_TIME', 2); game.update_message_elements() end},\n"
       "  {'messages', function() game.show_message_counted({}, 2) end, 'show_message_counted'},\n"
       "  {'messages', function() game.show_message_plain('A') end, 'show_message_plain'},\n"
       "  {'participants', function() game.preset_first(-1); game.send_participants_value(1) end},\n"
       "  {'participants', function() game.send_opponents_value(); return game.participant_position(1e12) end},\n"
       "  {'counts', function() return game.count_entities(), game.count_marked(), game.collectible_total() end},\n"
       "  {'awards', function() game.award_a(-1); game.award_short() end},\n"
       "  {'events', function() game.bonus_time(1e9); game.post_spawn(2) end},\n"
       "  {'events', function() game.post_spawn_at(1, 2) end, 'post_spawn_event_at'},\n"
       "  {'teams', function() return game.own_team_score(), game.opponents(), game.counter_total_all() end},\n"
       "  {'context', function() game.notify_listeners(nil); return game.last_step(), game.play_field_name() end},\n"
       "  {'context', function() game.focus_event(1, 'x') end, 'focus_event'},\n"
       "}\n"
       "function failed_binding_cases()\n"
       "  local failed = {}\n"
       "  for i, c in ipairs(binding_cases) do\n"
       "    local ok, err = pcall(c[2])\n"
       "    local as_listed = (c[3] == nil and ok) or (c[3] ~= nil and not ok and string.find(err, c[3], 1, true))\n"
       "    if not as_listed then failed[#failed + 1] = c[1] .. ' ' .. i .. ': ' .. tostring(err) end\n"
       "  end\n"
       "  return table.concat(failed, '\\n')\n"
       "end\n"},
      {"scripts/runtime_error.lua",
       "-- Fails while it runs: the binding refuses a kind that is no number.\n"
       "game.spawn_at({}, 1, 2, 3)\n"},
      {"scripts/syntax_error.lua",
       "-- Does not compile.\n"
       "function play_main(\n"
       "  wait(1)\n"
       "end\n"},
      {"scripts/two_values.lua",
       "-- A chunk that returns two values; a run keeps the first.\n"
       "return 7, 'second'\n"},
  };
  // The returned vector is a temporary that lives until the loop ends, so its elements can be
  // taken by reference and their strings moved out.
  for (ScriptFile& f : sample_mode_script_files()) files.push_back(std::move(f));
  // The other files of the preload list: each play waits a second and
  // spawns a ring (the list's missing entry gets no file).
  for (int i = 1; i <= kScriptPreloadCount - 5; ++i) {
    // Both buffers have room to spare: a text comes to about 80 characters with a three-digit
    // number. snprintf cuts a longer one short without an error, and the lost tail would be the
    // closing end, leaving a script that does not compile. Enlarge the buffer when the template
    // grows.
    char path[64], text[160];
    // Pads the number to three digits, so 7 gives scripts/play_007.lua. Numbering starts at 1, and
    // from 1000 on the name would simply grow a digit.
    std::snprintf(path, sizeof path, "scripts/play_%03d.lua", i);
    // The remainders vary the plays while keeping the arguments in range: the first runs from 1 to
    // 50 and the second from 4 to 11, neither ever 0. Play 1 gets (2, 5), play 49 gets (50, 5) and
    // play 50 wraps round to (1, 6). The result depends on i alone, so every call yields the same
    // scripts.
    std::snprintf(text, sizeof text,
                  "-- Play %03d.\nfunction play_main()\n  wait(1)\n  game.spawn_ring_origin(%d, %d)\nend\n", i,
                  1 + i % 50, 4 + i % 8);
    // The two arrays are copied into the strings of the new ScriptFile, so the next turn can reuse
    // them.
    files.push_back({path, text});
  }
  // The first levels after the sample item play its script under their
  // own names.
  for (const ScriptFile& f : std::vector<ScriptFile>(files))
    if (f.path == "scripts/sample_play.lua")
      for (int level = 1; level < 4; ++level) {
        // Starts at level 1 because level 0 is the sample item, whose script is already in the
        // list. The bound of 4 is the length of kSampleLevelNames and has to follow it.
        const std::string name = kSampleLevelNames[level];
        // Drops the four characters of ".lvl", so "box_play.lvl" gives scripts/box_play.lua; a
        // name with an extension of another length would be cut in the wrong place. The outer loop
        // walks a copy of the list because this push_back may reallocate files, which would leave
        // the loop's iterators and f dangling.
        files.push_back({"scripts/" + name.substr(0, name.size() - 4) + ".lua", f.text});
      }
  // Holds the 11 scripts written out above, 10 from the modes, kScriptPreloadCount - 5 numbered
  // plays and 3 level copies, in that order and not sorted by path. Look a script up by its path,
  // not by its position.
  return files;
}

}  // namespace vantor::tools
