// The words the running title shows, read from its elements: the README's
// pad scripts played headless, and at every frame each visible text of the
// element tree kept in a table by the page it stood on. No text a player
// meets may be a message key, an element's id, an unfilled format, a
// placeholder, a button written as its letter, a word of the console, or in
// lower case (but for the profile's own name); a footer names what it
// counts, and the score climb's header names the item it climbs for.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/text/text_constants.h"
#include "frontend/after_play/score_climb_screen.h"
#include "game/flow/frame.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "kiln/xam/pad_script.h"
#include "kiln/xam/xam_input.h"
#include "kiln/xam/xam_users.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "ui/bars/bar_panels.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor::host {
namespace {

std::string type_name(const UiElement& e) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : typeid(e).name();
}

bool shown(const UiElement* e) {
  for (; e != nullptr; e = e->parent)
    if (e->visible == 0) return false;
  return true;
}

// Where a text stood: the page on the stage and, for the bars, the bar.
struct Seen {
  std::map<std::string, std::set<std::string>> by_page;
  // Rule broken -> "page: text" examples.
  std::map<std::string, std::set<std::string>> faults;
  // The header the score climb settled on, at each of its visits.
  std::vector<std::string> climb_headers;
  int frames = 0;
};

struct Rule {
  const char* name;
  std::regex pattern;
};

// What no shown text may match.
const std::vector<Rule>& rules() {
  static const std::vector<Rule> list = [] {
    std::vector<Rule> r;
    r.push_back({"a message key", std::regex(R"(^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$)")});
    r.push_back({"an element's id or file", std::regex(R"([a-z]+_[a-z_]+|\.png|\.csv|\.lua)")});
    r.push_back({"an unfilled format", std::regex(R"(%[-+ #0-9.]*[sdiuxXfgcSDlp])")});
    r.push_back({"a missing text", std::regex(R"(<MISSING>)")});
    r.push_back({"a placeholder", std::regex(R"(^-+$|\b(CHOICE|OPTION) [0-9]|\bOF FOUR\b)")});
    r.push_back({"stray punctuation", std::regex(R"([!?.:]:)")});
    r.push_back({"a button as its letter", std::regex(R"((^|\s)(A|B|X|Y|LB|RB|LT|RT): )")});
    r.push_back({"the console", std::regex(R"(CONSOLE|KONSOLE|TURN OFF)")});
    return r;
  }();
  return list;
}

// Texts that say nothing on the pages that show them: a result page's row
// that does not say what it starts.
struct PageWord {
  const char* page;
  const char* text;
};
constexpr PageWord kEmptyWords[] = {
    {"vantor::ScoreClimbScreen", "START"}, {"vantor::PlayResultScreen", "START"}, {"vantor::PlayResultsScreen", "START"}};

void check_text(Seen* seen, const std::string& page, const std::string& text) {
  seen->by_page[page].insert(text);
  for (const PageWord& w : kEmptyWords)
    if (page == w.page && text == w.text) seen->faults["a word that says nothing here"].insert(page + ": " + text);
  for (const Rule& r : rules())
    if (std::regex_search(text, r.pattern)) seen->faults[r.name].insert(page + ": " + text);
  // Every text is in capitals; the profile's name keeps its own case, and
  // an x by a number is the times sign.
  static const std::regex times(R"((^|[\s0-9])x([\s0-9]|$))");
  const std::string letters = std::regex_replace(text, times, "$1$2");
  if (text.find(kiln::xam::kStandInName) == std::string::npos) {
    for (const char c : letters)
      if (c >= 'a' && c <= 'z') {
        seen->faults["lower case"].insert(page + ": " + text);
        break;
      }
  }
}

// One frame's labelled texts ("LABEL: value") by label: one label shown
// twice with two values reads as a mistake.
using Labels = std::map<std::string, std::string>;

void check_label(Seen* seen, Labels* labels, const std::string& page, const std::string& text) {
  const size_t colon = text.find(": ");
  if (colon == std::string::npos || colon == 0) return;
  const auto [at, fresh] = labels->emplace(text.substr(0, colon), text);
  if (!fresh && at->second != text) seen->faults["one label twice"].insert(page + ": " + at->second + " / " + text);
}

void walk(Seen* seen, Labels* labels, const std::string& page, UiElement* e) {
  if (e == nullptr || e->visible == 0) return;
  if (auto* t = dynamic_cast<UiText*>(e); t != nullptr && !t->text.empty() && shown(t)) {
    check_text(seen, page, t->text);
    check_label(seen, labels, page, t->text);
  }
  // A footer's counts each after the word that says what is counted.
  if (auto* f = dynamic_cast<UiFooterPanelB*>(e); f != nullptr && shown(f) && (f->mode == 1 || f->mode == 2))
    for (int n = f->mode == 1 ? 0 : 1; n < 2; ++n) {
      const std::string& t = f->readouts[n]->text;
      if (!t.empty() && !std::regex_search(t, std::regex("[A-Z]")))
        seen->faults["a count without its word"].insert(page + ": " + t);
    }
  for (UiElement* c : e->children) walk(seen, labels, page, c);
}

class Watch : public FramePhaseRecorder {
 public:
  void phase_begin(FramePhase phase) override {
    if (phase != FramePhase::kCount) return;
    ++seen.frames;
    const UiStageRef* ref = ui_stage_current();
    std::string page = "(no page)";
    if (ref != nullptr && ref->stage != nullptr && ref->stage->root != nullptr) page = type_name(*ref->stage->root);
    Labels labels;
    walk(&seen, &labels, page, ui_manager_root_get());
    // The score climb's header names the played item, not its awards:
    // read once the page has stood for a second.
    const bool climb =
        ref != nullptr && ref->stage != nullptr && dynamic_cast<ScoreClimbScreen*>(ref->stage->root) != nullptr;
    climb_frames = climb ? climb_frames + 1 : 0;
    if (climb_frames == kSettled)
      if (UiPanelHost* host = ui_panel_host_get(); host != nullptr && host->header_bar != nullptr)
        seen.climb_headers.push_back(host->header_bar->title);
  }
  static constexpr int kSettled = 60;
  int climb_frames = 0;
  Seen seen;
};

std::string pad_script(const char* name) {
  std::ifstream in(std::filesystem::path(vantor::test::source_dir()) / "tools" / name);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

Seen play(const char* pad) {
  vantor::test::TempDir dir;
  Watch watch;
  frame_phase_recorder_set(&watch);
  test::HeadlessTitle title;
  title.extra_args = {"--pad_script=" + pad_script(pad), "--present_pacing=false"};
  const int result = test::run_headless_title(test::sample_game_root(), dir.path(), title);
  frame_phase_recorder_set(nullptr);
  kiln::xam::PadScriptSet({});
  kiln::xam::ClearVirtualPads();
  EXPECT_EQ(result, 0) << pad << ": the script ends at the exit entry";
  return watch.seen;
}

std::string table(const Seen& seen) {
  std::string out;
  for (const auto& [page, texts] : seen.by_page) {
    out += page + ":";
    for (const std::string& t : texts) out += " [" + t + "]";
    out += "\n";
  }
  return out;
}

TEST(TitleScreenTexts, TheReadmeWalksShowOnlyWordsAPlayerReads) {
  for (const char* pad : {"score_climb.pad", "second_play.pad", "four_players.pad"}) {
    SCOPED_TRACE(pad);
    const Seen seen = play(pad);
    ASSERT_GT(seen.frames, 0);
    EXPECT_GT(seen.by_page.size(), 3u) << "the walk saw its pages\n" << table(seen);
    for (const auto& [rule, examples] : seen.faults) {
      std::string list;
      for (const std::string& e : examples) list += "\n  " + e;
      ADD_FAILURE() << rule << ":" << list;
    }
    if (!seen.faults.empty()) std::cout << table(seen);
    if (std::string(pad) != "four_players.pad") {
      // The climb after the first play: its header is the item's name.
      EXPECT_FALSE(seen.climb_headers.empty());
      for (const std::string& h : seen.climb_headers) EXPECT_NE(h.find("SAMPLE PLAY"), std::string::npos) << h;
    }
  }
}

}  // namespace
}  // namespace vantor::host
