// The UI toolkit over the sample root's fonts, with the services its texts
// need on the recording device: for the benchmarks that draw texts. Only
// sources given the checkout's path (VANTOR_SOURCE_DIR) include it.
#pragma once

#include <cstdint>
#include <string>

#include "bench_device.h"
#include "tests/ui/ui_services.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_toolkit.h"
#include "tests/support/null_ui_services.h"

namespace vantor::bench {

// The screen and the display mode the fonts are found by.
class BenchGame : public vantor::test::NullUiGameServices {
 public:
  void screen_rect(int32_t n, float out[4]) override {
    static const float rects[3][4] = {{0, 0, 1280, 720}, {32, 18, 1248, 702}, {64, 36, 1216, 684}};
    for (int i = 0; i < 4; ++i) out[i] = rects[n][i];
  }
  uint32_t mode_word() override { return 1; }
  float step_length() override { return 1.0f / 60.0f; }
};

struct SampleFontsFrame {
  SampleFontsFrame() {
    ui_game_services_set(&game);
    ui_setup();
    ui_setup_fonts_and_persistent_element();
  }
  ~SampleFontsFrame() {
    ui_teardown();
    ui_game_services_set(nullptr);
  }
  UiServices<RecordingDevice> services{std::string(VANTOR_SOURCE_DIR) + "/sample/game"};
  BenchGame game;
};

}  // namespace vantor::bench
