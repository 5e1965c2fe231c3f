// The pads' rumble in play as the runtime's input layer sees it: a local
// player's defeat hands that player's pad the defeat's levels while the
// player's Vibration option is on and nothing while it is off; the levels
// fall to 0 once the rumble's time has run, or when the play ends.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "data/records/player_record.h"
#include "game/play/pad_rumble.h"
#include "game/play/play_constants.h"
#include "kiln/input/input_system.h"
#include "kiln/xam/xam_input.h"
#include "online/constants.h"
#include "online/platform/pad_slots.h"
#include "online/platform/user_records.h"

namespace vantor {
namespace {

namespace pc = play_constants;
namespace oc = online_constants;
using Levels = std::optional<std::pair<uint16_t, uint16_t>>;

class PadRumbleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input = kiln::input::CreateDefaultInputSystem(true);
    kiln::xam::SetInputSystem(input.get());
    input->InjectState(2, kiln::input::X_INPUT_GAMEPAD{});
    controller_slots_init();
    user_records_init();
    user_records[0].slot = 2;
    user_records[0].active = 1;
    player_record_set_install(&set);
  }
  void TearDown() override {
    pad_rumble_stop_all();
    player_record_set_install(nullptr);
    user_records_init();
    kiln::xam::ClearInputSystem(input.get());
  }
  Levels levels() const { return input->vibration(2); }

  PlayerRecordSet set;
  std::unique_ptr<kiln::input::InputSystem> input;
};

TEST_F(PadRumbleTest, TheVibrationOptionDecidesWhetherADefeatRumblesThePad) {
  const uint16_t left = uint16_t(pc::kDefeatRumbleLeft * oc::kRumbleScale);
  const uint16_t right = uint16_t(pc::kDefeatRumbleRight * oc::kRumbleScale);
  const struct {
    uint8_t vibration;
    Levels during;
  } cases[] = {{1, std::make_pair(left, right)}, {0, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.vibration));
    input->SetVibration(2, 0, 0);
    const Levels idle = levels();
    set.records[0].set_u8(rec::front_flag_b, c.vibration);
    pad_rumble_defeat(0);
    EXPECT_EQ(levels(), c.during.has_value() ? c.during : idle);
    pad_rumble_step(pc::kDefeatRumbleSeconds * 0.5f);
    EXPECT_EQ(levels(), c.during.has_value() ? c.during : idle) << "still running";
    pad_rumble_step(pc::kDefeatRumbleSeconds);
    EXPECT_EQ(levels(), std::make_pair(uint16_t(0), uint16_t(0))) << "stopped";
  }
}

TEST_F(PadRumbleTest, ThePlaysEndStopsARumbleAndAUserWithoutAPadFeelsNothing) {
  set.records[0].set_u8(rec::front_flag_b, 1);
  pad_rumble_defeat(0);
  ASSERT_TRUE(levels().has_value());
  EXPECT_NE(levels()->first, 0);
  pad_rumble_stop_all();
  EXPECT_EQ(levels(), std::make_pair(uint16_t(0), uint16_t(0)));
  user_records[0].slot = -1;
  input->SetVibration(2, 7, 7);
  pad_rumble_defeat(0);
  pad_rumble_defeat(9);
  EXPECT_EQ(levels(), std::make_pair(uint16_t(7), uint16_t(7)));
}

}  // namespace
}  // namespace vantor
