// The words the front end's screens show, read through the sample's language
// files as the title loads them: each element's message id gives its own
// text, and no two elements that say different things share an id.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "core/text/text_constants.h"
#include "core/text_test_support.h"
#include "frontend/after_play/outcome_tiles_screen.h"
#include "frontend/constants.h"
#include "frontend/model/front_end_actions.h"
#include "frontend/online_screens/constants.h"
#include "online/constants.h"
#include "support/source_dir.h"
#include "ui/constants.h"

namespace vantor {
namespace {

namespace fc = frontend_constants;
namespace oc = online_constants;
namespace osc = online_screen_constants;
namespace uc = ui_constants;

// A row ties an element's name, printed when a check fails, to the id the front end uses and the
// words expected for it. Two rows may hold the same words, as BACK does, and may then share an id.
struct ElementText {
  const char* element;
  int32_t id;
  const char* text;  // English, as the table stores it
};

// Writes the sample's three text files through the base fixture, loads them, and installs the
// action table that the credits title's id is looked up in.
class ScreenTexts : public test::TextRootTest {
 protected:
  void SetUp() override {
    TextRootTest::SetUp();
    const std::filesystem::path root = std::filesystem::path(VANTOR_SOURCE_DIR) / "sample/game";
    for (const char* name : {kTextFileFirst, kTextFileSecond, kTextFileThird}) {
      // Binary mode hands the bytes on unchanged, with no line-ending translation on platforms
      // that do one.
      std::ifstream in(root / name, std::ios::binary);
      // A file that does not open ends the set-up here, and the test body is then not run.
      ASSERT_TRUE(in) << name;
      std::stringstream bytes;
      bytes << in.rdbuf();
      write(name, bytes.str());
    }
    // The load has to follow the writes above, as it reads what they put in place. Language 0 is
    // the one whose words the rows below quote.
    text_language = 0;
    message_texts_load();
    front_end_action_table_install();
  }
  void TearDown() override {
    // An empty table takes the place of the front end's, so a later test does not find these
    // actions installed.
    action_table_install(nullptr, 0);
    TextRootTest::TearDown();
  }
};

TEST_F(ScreenTexts, EachElementReadsItsOwnTextAndElementsThatDifferDoNotShareAnId) {
  // Built inside the test because some ids are results of calls: id_table_lookup needs the action
  // table that SetUp installed, and the outcome rows ask outcome_tiles_pick.
  const ElementText elements[] = {
      {"item play: buy button", fc::kBuyButtonMessage, "BUY"},
      {"list: back row", uc::kListBackText, "BACK"},
      {"menu list: close control", fc::kMenuListCloseMessage, "BACK"},
      {"main menu: credits entry", fc::kMainMenuCreditsMessage, "CREDITS"},
      {"credits page: title", id_table_lookup(fc::kActionDocument), "CREDITS"},
      {"records result: ranking row", fc::kRankingRowMessage, "VIEW RANKINGS"},
      {"item callout: ranking footer", uc::kCalloutFooterTexts[1], "VIEW RANKINGS"},
      {"online notice: lost session", int32_t(oc::kMessageSessionFailed), "THE ONLINE GAME STOPPED ANSWERING."},
      {"framed notice", uc::kFramedNoticeMessage, "CHECKING SAVED DATA..."},
      {"entry screen: text 0", fc::kEntryTextMessages[0], "MOVES FASTER ACROSS THE FIELD."},
      {"entry screen: text 1", fc::kEntryTextMessages[1], "TAKES LESS DAMAGE FROM HITS."},
      {"entry screen: text 2", fc::kEntryTextMessages[2], "SEES PICKUPS FROM FURTHER AWAY."},
      {"entry screen: text 3", fc::kEntryTextMessages[3], "FIRES HARDER SHOTS."},
      {"entry screen: text 4", fc::kEntryTextMessages[4], "HOLDS ON TO THE COMBO LONGER."},
      {"entry screen: text 5", fc::kEntryTextMessages[5], "TURNS MORE SHARPLY."},
      {"item callout: line of an item below its requirement", uc::kCalloutLockedMessage, "NOT OPEN YET."},
      {"outcome tiles: won", outcome_tiles_pick(2, 0).message, "YOUR TEAM WINS!"},
      {"outcome tiles: lost", outcome_tiles_pick(2, 1).message, "THE OTHER TEAM WINS"},
      {"outcome tiles: draw", outcome_tiles_pick(1, 0).message, "A DRAW"},
      {"online lobby: team game status", osc::kMsgKindAStatus, "TEAM GAME"},
      {"item details: badge label", fc::kBadgeLabelMessage, "AWARDS"},
      {"item details: unlock notice title", fc::kUnlockNoticeMessage, "NEW LEVEL OPEN"},
      {"item details: unlock notice text", fc::kUnlockNoticeFormatMessage, "%s CAN NOW BE PLAYED."},
  };
  for (const ElementText& e : elements) EXPECT_STREQ(get_message_text(e.id), e.text) << e.element << " (" << e.id << ")";
  // The address test takes a pair of rows once and skips a row against itself: 23 rows give 253
  // pairs. The std::string makes the texts compare by characters and not by pointer, so the two
  // CREDITS rows are passed over while CREDITS against BUY goes on to the id check.
  for (const ElementText& a : elements)
    for (const ElementText& b : elements)
      if (&a < &b && std::string(a.text) != b.text) {
        EXPECT_NE(a.id, b.id) << a.element << " and " << b.element << " share an id";
      }
}

}  // namespace
}  // namespace vantor
