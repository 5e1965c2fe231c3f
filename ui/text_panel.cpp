#include "ui/text_panel.h"

#include <memory>

#include "ui/ui_palette.h"

namespace vantor {

namespace {
constexpr int32_t kPanelUsers = 5;
std::unique_ptr<TextPanel> g_current;
uint32_t g_panel_words[kPanelUsers] = {};
}  // namespace

void ui_text_panel_create(int32_t user_index, int32_t value_a, TextPanelRoutine routine,
                          uint8_t flag, int32_t value_b, int32_t value_c) {
  auto panel = std::make_unique<TextPanel>();
  panel->user_index = user_index;
  panel->value_a = value_a;
  panel->routine = routine;
  panel->value_b = value_b;
  panel->value_c = value_c;
  if (flag || user_index == 0) ui_text_panel_word_set(user_index, 0);
  g_current = std::move(panel);
}

const TextPanel* ui_text_panel_current() { return g_current.get(); }

uint32_t ui_text_panel_word(int32_t user_index) {
  return user_index >= 0 && user_index < kPanelUsers ? g_panel_words[user_index] : 0;
}

void ui_text_panel_word_set(int32_t user_index, uint32_t word) {
  if (user_index >= 0 && user_index < kPanelUsers) g_panel_words[user_index] = word;
}

// The panel's own step arrives with the front end's input pump; the palette
// is rebuilt here on every UI update, so a changed source shows at once.
void ui_text_panel_update(float) { ui_colour_palette_refresh(); }

// The panel's contents arrive with the front end's screens.
void play_resume_panel_routine(int32_t) {}

}  // namespace vantor
