// The grid's online records in the running title, headless on the null
// plug-in, with the player signed in online and the title server answered by
// the loopback stand-in: a friend's progress document lists a record on
// every item; once the friends' documents have arrived and the catalogue
// has settled, the grid's items carry the friend's record (name, value and
// player) and the drum shows the friend's picture on them.
#include <gtest/gtest.h>

#include <string>

#include "core/text/action_queue.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "kiln/input/input_system.h"
#include "support/loopback_records.h"
#include "support/loopback_service.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 12000;
constexpr uint64_t kFriend = 0xE000000000000101ull;  // Aster, a friend of the stand-in's first profile
constexpr uint64_t kFriendScore = 424242;

bool queue_idle() { return action_queue_flag(action_queue_get()) == 0; }

// A record on entries 0-31 of every table, the player's name as its data
// ("QXN0ZXI=" is "Aster").
std::string friend_document() { return testing::LoopbackRecords::progress_document(kFriendScore, "QXN0ZXI=", 5); }

// The first grid item that carries the friend's record.
const MenuGridItem* recorded_item() {
  if (menu_object == nullptr) return nullptr;
  for (const auto& [key, item] : menu_object->item_map)
    if (item.value == kFriendScore && item.display_name == "Aster" && item.data_length == 5 &&
        std::string(reinterpret_cast<const char*>(item.data), 5) == "Aster")
      return &item;
  return nullptr;
}

// The drum lists a picture on a cell whose item carries the record.
bool picture_shown() {
  if (menu_scene == nullptr || menu_object == nullptr) return false;
  for (const SceneTextureEntry& e : menu_scene->textures) {
    const MenuGridItem* item = grid_item_at(menu_object, int32_t(e.words[0]), int32_t(e.words[1]));
    if (item != nullptr && item->value == kFriendScore) return true;
  }
  return false;
}

test::StepWalk g_walk;

const test::WalkStep kSteps[] = {
    {"main menu", [] { return test::on_stage<MainMenuScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"grid", [] { return test::on_stage<GridItemDetailsScreen>() && queue_idle(); }, 0},
    {"the friend's record on the grid", [] { return recorded_item() != nullptr; }, 0},
    {"the friend's picture on the drum", picture_shown, 0},
};

void drive(int frame) { g_walk.drive(frame, kSteps, std::size(kSteps), kFrameLimit); }

TEST(TitleGridRecords, AFriendsProgressDocumentPutsTheirRecordsOnTheGrid) {
  testing::LoopbackService title_server(&testing::tiger_check_value);
  testing::LoopbackRecords records(&title_server);
  records.set_document(kFriend, friend_document());
  g_walk = test::StepWalk{};
  const test::TitleScriptRun run = test::run_online_walk(title_server.port(), kFrameLimit + 1, &drive);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_walk.reached, test::StepWalk::names(kSteps, std::size(kSteps)));
}

}  // namespace
}  // namespace vantor::host
