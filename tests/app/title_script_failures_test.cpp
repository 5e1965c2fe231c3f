// The running title, headless on the null plug-in, plays the first level
// with a script of its own in place of the sample's, driven by pad 0: a
// script that loops without end (at load, in its main function, inside one
// library call that backtracks, or in 128 threads that keep every step
// busy), allocates without end (until its ceiling, or until its time),
// recurses without end, reaches for the registry, overwrites the host's
// global, loops in the lookup of its main function, hands the game's
// functions wrong values, fails or is empty ends with its log line while
// play goes on; the title presents its next frames and START opens the
// pause menu, from which A resumes. A script that failed or is empty has
// its notice over the play, whose OK (pad A) ends the play back to the
// grid. The messages a script shows hold play (and its script) until A
// closes each.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/objects/element_registry.h"
#include "frontend/menus/script_failure_notice.h"
#include "frontend/screens/front_screens.h"
#include "game/play/play_session.h"
#include "kiln/input/input_system.h"
#include "script/constants.h"
#include "script/host/script_host.h"
#include "front_flow.h"
#include "gl_title_capture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "ui/notices/notice_page.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;
using test::idle;
using test::on_stage;
using test::phase;
using test::playing;

constexpr int kFrameLimit = 6000;
// Frames the title presents after the line before the pad pauses it.
constexpr int kFramesAfterTheLine = 30;

struct Case {
  const char* name;
  const char* script;
  const char* line;  // a phrase of its log line
  bool notice;
  const char* other_line = nullptr;  // a phrase its log line may have instead
  int messages = 0;                  // messages it shows, each closed by A
};

const Case kCases[] = {
    {"endless loop at load", "local n = 0\nwhile true do n = n + 1 end\n", "the main chunk ran too long", true},
    {"endless loop in main", "function play_main()\n  while true do end\nend\n", "function 'play_main' ran too long",
     true},
    {"endless allocation",
     "hoard = {}\nfunction play_main()\n  local i = 0\n  while true do\n    i = i + 1\n"
     "    hoard[i] = string.rep('x', 65536) .. i\n  end\nend\n",
     "out of memory error", true, "function 'play_main' ran too long"},
    // Small strings: stopped by its time, long before the ceiling.
    {"endless allocation of small strings",
     "hoard = {}\nfunction play_main()\n  local i = 0\n  while true do\n    i = i + 1\n"
     "    hoard[i] = string.rep('k', 1024) .. i\n  end\nend\n",
     "out of memory error", true, "function 'play_main' ran too long"},
    {"a pattern that backtracks",
     "function play_main()\n  string.find(string.rep('a', 200), string.rep('a-', 10) .. 'b')\nend\n",
     "function 'play_main' ran too long", true},
    // The main function's start runs past its time; the threads it started
    // keep every step busy and are ended.
    {"128 busy threads",
     "function spin()\n  while true do\n    for i = 1, 60000 do local s = tostring(i) end\n    wait(0)\n  end\nend\n"
     "function play_main()\n  for i = 1, 127 do thread_start(spin) end\n  spin()\nend\n",
     "function 'spin' ran too long", true},
    {"the registry", "function play_main()\n  local r = debug.getregistry()\n  r[1] = nil\nend\n", "getregistry", true},
    {"the host's global",
     "__vantor_host = 42\nfunction play_main()\n  if thread_start(function() end) == nil then\n"
     "    error('the script reached no host')\n  end\nend\n",
     "the script reached no host", true},
    {"a globals lookup that loops", "setmetatable(_G, {__index = function(t, k)\n  while true do end\nend})\n",
     "function at line 1 ran too long", true},
    // Every wrong value the game's functions can be handed, and three
    // messages of wrong values that pass their tests.
    {"wrong values",
     "local wrong = {0/0, 1e308, -1e308, -1, -2^31, 2^32, 2^53, string.rep('w', 100000), {}, true, false}\n"
     "function play_main()\n  wait(0.2)\n"
     "  for _, v in ipairs(wrong) do\n    for _, u in ipairs(wrong) do\n"
     "      pcall(game.set_entry_values, v)\n      pcall(game.set_long_value, v, u)\n"
     "      pcall(game.set_record_values, v, u)\n    end\n  end\n"
     "  pcall(game.set_entry_values)\n  pcall(game.set_long_value)\n  pcall(game.set_record_values)\n"
     "  game.show_message(0/0, 1e308)\n  game.show_message(2^53, 0/0)\n  game.show_message(wrong[8], -1e308)\n"
     "  for _, v in ipairs(wrong) do pcall(game.show_message, v, {}) pcall(game.show_message, true, v) end\n"
     "  wait(0.1)\n  error('the wrong values went through')\nend\n",
     "the wrong values went through", true, nullptr, 3},
    {"endless recursion", "local function down(n) return 1 + down(n + 1) end\nfunction play_main()\n  down(0)\nend\n",
     "stack overflow", true},
    {"an error", "function play_main()\n  error('the level is broken')\nend\n", "the level is broken", true},
    {"an empty file", "", "is empty", true},
};

struct FailureRun {
  const Case* c = nullptr;
  test::StepWalk walk;
  std::vector<test::WalkStep> steps;
  LogCapture* log = nullptr;
  std::string lines;
  int line_frame = -1;
  int frame = 0;
  bool memory_bounded = true;
} g_run;

bool line_logged() {
  if (g_run.log != nullptr) g_run.lines += g_run.log->take();
  if (g_run.lines.find(g_run.c->line) != std::string::npos) return true;
  return g_run.c->other_line != nullptr && g_run.lines.find(g_run.c->other_line) != std::string::npos;
}

// The play's script state holds no more than its ceiling.
void note_memory() {
  const PlaySessionObject* s = play_session_current();
  if (s != nullptr && s->script_context != nullptr && s->script_context->host != nullptr)
    g_run.memory_bounded =
        g_run.memory_bounded && s->script_context->host->limits.used <= script_constants::kStateMemoryCeiling;
}

bool running() { return playing() && phase() == kPhaseRunning; }
bool paused() { return playing() && on_stage<PauseMenuScreen>() != nullptr && idle(); }
bool notice_up() {
  const ScriptFailureNotice* n = script_failure_notice();
  return running() && n != nullptr && n->shown != 0 && n->state == kNoticeOpen;
}

std::vector<test::WalkStep> steps_of(const Case& c) {
  std::vector<test::WalkStep> steps = {
      {"main menu", [] { return on_stage<MainMenuScreen>() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_A},
      {"grid", test::grid_ready, ki::X_INPUT_GAMEPAD_A},
      {"item play", [] { return on_stage<ItemPlayScreen>() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_A},
      {"play", running, 0},
  };
  // Each message holds play (and the script) until A closes it.
  for (int i = 0; i < c.messages; ++i)
    steps.push_back({"a message holding play", [] { return running() && element_registry_any_blocking() != 0 && idle(); },
                     ki::X_INPUT_GAMEPAD_A});
  const std::vector<test::WalkStep> rest = {
      {"its log line", line_logged, 0, [] { g_run.line_frame = g_run.frame; }},
      {"the next frames", [] { return running() && g_run.frame >= g_run.line_frame + kFramesAfterTheLine; },
       ki::X_INPUT_GAMEPAD_START},
      {"pause menu", paused, ki::X_INPUT_GAMEPAD_A},
      {"resumed", [] { return running() && on_stage<PauseMenuScreen>() == nullptr && idle(); }, 0},
  };
  steps.insert(steps.end(), rest.begin(), rest.end());
  if (c.notice) {
    steps.push_back({"the notice over the play", notice_up, ki::X_INPUT_GAMEPAD_A});
    steps.push_back({"back on the grid", [] { return !playing() && test::grid_ready(); }, 0});
  } else {
    steps.push_back({"no notice", [] { return running() && script_failure_notice() == nullptr; }, 0});
  }
  return steps;
}

void drive(int frame) {
  g_run.frame = frame;
  note_memory();
  g_run.walk.drive(frame, g_run.steps.data(), g_run.steps.size(), kFrameLimit);
}

TEST(TitleScriptFailuresTest, EachScriptEndsWithItsLineAndThePlayerCanPauseAndLeave) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_run = FailureRun{};
    g_run.c = &c;
    g_run.steps = steps_of(c);
    vantor::test::TempDir dir;
    namespace fs = std::filesystem;
    const fs::path root = dir.path() / "game";
    fs::copy(test::sample_game_root(), root, fs::copy_options::recursive);
    dir.write("game/scripts/sample_play.lua", c.script);
    LogCapture log;
    g_run.log = &log;
    const test::TitleScriptRun run = test::run_walk_on(root, dir.path() / "work", kFrameLimit + 1, &drive);
    g_run.log = nullptr;
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(g_run.walk.reached, test::StepWalk::names(g_run.steps.data(), g_run.steps.size()));
    EXPECT_TRUE(g_run.memory_bounded);
    EXPECT_EQ(script_failure_notice(), nullptr) << "the notice went with the play";
  }
}

}  // namespace
}  // namespace vantor::host
