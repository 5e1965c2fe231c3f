// The five UI fonts over the sample data root: font 1 at set-up, the others
// in their order at the loading step, their records and names, paths from the
// mode word's folder, and fonts that cannot be loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/objects/hashes.h"
#include "support/log_capture.h"
#include "ui/text/ui_fonts.h"
#include "ui/text/ui_text.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

std::vector<std::string> g_paths;
// The path is recorded before the real maker runs, so an attempt is listed even when no font comes
// of it, and the fonts made are real ones.
Font* recording_maker(const char* path, const FontDefinition& d) {
  g_paths.push_back(path);
  return bitmap_font_make(path, d);
}

class Fonts : public UiTest {
 protected:
  void SetUp() override {
    // The list is global and would otherwise carry paths over from an earlier test.
    g_paths.clear();
    // This must come before the base set-up, which loads font 1; set later, the recorder would
    // miss that first path.
    font_maker_set(&recording_maker);
    UiTest::SetUp();
  }
  // As a member, this is built with the fixture, so the sample root is already in place when SetUp
  // runs.
  UiServicesScope services_{sample_game_root()};
};

TEST_F(Fonts, FontOneAtSetUpThenTheRestInTheirOrder) {
  ASSERT_EQ(g_paths, std::vector<std::string>{"media/hd/fonts/ui_font_system.fnt"});
  for (int32_t f = 0; f < uc::kUiFontCount; ++f)
    EXPECT_EQ(ui_font_record_is_zero(ui_font_record_addr(f)), f != 1) << f;
  const UiFontRecord& one = *ui_font_record_addr(1);
  EXPECT_EQ(one.texture_scale, 1.0f);  // the page descriptor's factor
  EXPECT_EQ(one.float_a, 1.0f);
  EXPECT_EQ(one.int_a, 7);
  EXPECT_EQ(one.int_b, -8);

  ui_setup_fonts_and_persistent_element();
  // The list has not been cleared since set-up, so font 1's path leads it, and its single
  // appearance shows that the loading step does not load it again.
  const std::vector<std::string> want = {"media/hd/fonts/ui_font_system.fnt", "media/hd/fonts/ui_font_large.fnt",
                                         "media/hd/fonts/ui_font_medium.fnt", "media/hd/fonts/ui_font_body.fnt",
                                         "media/hd/fonts/ui_font_small.fnt"};
  EXPECT_EQ(g_paths, want);
  struct {
    int32_t font, int_a, int_b;
  } rows[] = {{0, 15, -15}, {4, 12, -12}, {3, 10, -10}, {2, 5, -5}};
  for (const auto& r : rows) {
    const UiFontRecord& rec = *ui_font_record_addr(r.font);
    EXPECT_EQ(rec.texture_scale, 1.0f) << r.font;
    EXPECT_EQ(rec.int_a, r.int_a) << r.font;
    EXPECT_EQ(rec.int_b, r.int_b) << r.font;
    EXPECT_EQ(rec.float_c, uc::kUiFontValues[r.font].float_c) << r.font;
  }
  // The names the texts push, and the fallback for numbers out of range.
  EXPECT_STREQ(*ui_font_table_word(3), uc::kUiFontNames[3]);
  // These compare addresses, so a number outside 0 to 4 must give font 3's own entry, not an equal
  // copy.
  EXPECT_EQ(ui_font_table_word(-1), ui_font_table_word(3));
  EXPECT_EQ(ui_font_record_addr(5), ui_font_record_addr(3));
  // Runs from -2 to 6, two numbers past each end, so an out-of-range number must hash to the same
  // value as font 3's name.
  for (int32_t f = -2; f < uc::kUiFontCount + 2; ++f)
    EXPECT_EQ(ui_font_name_hash(f), string_hash31(*ui_font_table_word(f))) << f;

  NamedResourceRequest request;
  // The name and word start out filled so that the checks prove the init overwrites them.
  request.name = "x";
  request.word = 4;
  named_resource_request_init(&request);
  EXPECT_TRUE(request.name.empty());
  EXPECT_EQ(request.word, 0u);
  EXPECT_EQ(request.value_a, 0.0f);
  EXPECT_EQ(request.value_b, uc::kNamedResourceRequestValue);
}

TEST_F(Fonts, FontsThatCannotLoadAreLoggedAndStayZero) {
  LogCapture log;
  struct Case {
    const char* what;
    uint32_t mode;
    std::string file;
    const char* expect;
  } cases[] = {
      {"another mode word's folder has no such font", 0, uc::kUiFontFiles[3], "media/sd/fonts/ui_font_body.fnt"},
      {"a mode word without a folder", 7, uc::kUiFontFiles[3], "no path for mode 7"},
      {"a file that is not a font", 1, "fonts/ui_font_body.png", "gives no font"},
      {"a path that does not fit", 1, std::string(400, 'a') + ".fnt", "no path for mode 1"},
  };
  // Only the mode word differs from the fake game, so each case can pick its folder without other
  // changes.
  class ModeGame : public FakeUiGame {
   public:
    uint32_t mode_word() override { return mode; }
    uint32_t mode = 1;
  } game;
  ui_game_services_set(&game);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.mode = c.mode;
    ui_font_load(3, c.file.c_str(), 0.0f, 10, -10, 0.0f, 16.0f);
    // The load was passed non-zero numbers (10, -10, 16), so a zero record shows that a failure
    // stores none of them.
    EXPECT_TRUE(ui_font_record_is_zero(ui_font_record_addr(3)));
    const std::string lines = log.take();
    EXPECT_NE(lines.find("[core] [error]"), std::string::npos) << lines;
    EXPECT_NE(lines.find(c.expect), std::string::npos) << lines;
  }
  // The local game dies with this test body, so the fixture's own is put back before anything
  // later can reach it.
  ui_game_services_set(&game_);

  // A text in a font that did not load draws nothing.
  UiText text;
  // The font is left at its default, 3, the one whose loads failed above.
  ui_text_set_string(&text, "HELLO");
  // Emptying the pools first means that the zero count below speaks for this draw alone.
  draw_pools_clear();
  text.draw();
  EXPECT_EQ(draw_command_pools()[0].count, 0);
}

}  // namespace
}  // namespace vantor
