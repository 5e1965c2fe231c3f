// The front-end panel host: the one owner of the header and footer bars that
// frame every menu page. It shows its host layer on a stage of its own under
// the manager's overlay; the layer carries the content root under which the
// bars' panel stages live. The bars keep the texts, modes and description
// they are given and, while the host is ready, show them as bar panels, each
// change through a stage switch that turns the panels (flag 1) or cuts.
#pragma once

#include <cstdint>

#include "core/text/text_copy.h"
#include "ui/toolkit/ui_layer.h"

namespace vantor {

struct UiPanelHost;
struct UiStageRef;

// The description block a page may show under its title.
struct UiHeaderDescription {
  char first[kText128] = {};
  char second[kText128] = {};
  int32_t kind = 0;  // 1 or 2 select a description panel kind; others none
};
bool operator==(const UiHeaderDescription& a, const UiHeaderDescription& b);

class UiBarBase {
 public:
  virtual ~UiBarBase() = default;
  // Re-shows what the bar holds once the host layer has entered.
  virtual void refresh() {}
  // Takes every panel of the bar away (flag 1: the turn transition).
  virtual void hide_all(int32_t flag) {}
};

class UiHeaderBar : public UiBarBase {
 public:
  explicit UiHeaderBar(UiPanelHost* host);
  ~UiHeaderBar() override;
  void refresh() override;   // ui_header_bar_refresh
  void hide_all(int32_t flag) override;

  UiPanelHost* owner;
  UiPanelHost* host;
  UiHeaderDescription description;
  UiElement* description_panel = nullptr;
  UiStageRef* description_stage;
  UiElement* subtitle_panel = nullptr;
  UiStageRef* subtitle_stage;
  char title[kText128] = {};
  char second_text[kText128] = {};
  char subtitle[kText128] = {};
  UiElement* title_panel = nullptr;
  UiStageRef* title_stage;
};

class UiFooterBar : public UiBarBase {
 public:
  explicit UiFooterBar(UiPanelHost* host);
  ~UiFooterBar() override;
  void refresh() override;
  void hide_all(int32_t flag) override;  // ui_footer_bar_hide

  UiPanelHost* owner;
  int32_t unused_word = -1;
  int32_t footer_mode = 1;
  UiElement* footer_panel = nullptr;
  UiStageRef* footer_stage;
};

// The layer the host shows; entering its stage makes the host ready.
class UiHostLayer : public UiLayer {
 public:
  UiHostLayer(UiHeaderBar* header, UiFooterBar* footer);
  void on_stage_enter_begin(UiStageRef* stage) override;
  // Lets go of its children, so the content root outlives the layer.
  void on_stage_leave_end(UiStageRef* stage) override;

  UiHeaderBar* header;
  UiFooterBar* footer;
};

// A layer carrying one bar panel, its only child; it answers the kind query
// for kinds 0 and 2 (the panel layer kind).
class UiPanelLayer : public UiLayer {
 public:
  explicit UiPanelLayer(UiElement* panel);
  bool is_kind(int32_t kind) override;
  UiElement* panel;
};
// The panel of a panel layer, else null.
UiElement* ui_panel_layer_panel_of(UiElement* layer);

struct UiPanelHost {
  uint8_t open = 0;
  UiFooterBar* footer_bar = nullptr;
  UiHeaderBar* header_bar = nullptr;
  UiElement* content_root = nullptr;
  UiStageRef* stage = nullptr;
  uint8_t ready = 0;
};

// The host's stage; open and ready 0, no bars and no content root.
void ui_panel_host_construct(UiPanelHost* host);
// Gives back the host's stage and deletes the bars (teardown).
void ui_panel_host_destruct(UiPanelHost* host);
// The bars and the content root; the host's stage shows under the overlay.
void ui_panel_host_setup(UiPanelHost* host);
// Nothing while open; else the host layer with the content root goes on the
// host's stage (selector 1: the blink transition, else a cut).
void ui_panel_host_show(UiPanelHost* host, int32_t selector);
// texts: three 128-byte texts in a row (title, unused, subtitle).
void ui_panel_host_open(UiPanelHost* host, const char* texts);
// While open: both bars hide with the argument, the host's stage switches to
// an empty layer with the blink transition, open and ready clear.
void ui_panel_host_close(UiPanelHost* host, int32_t argument);
void ui_panel_host_reset_bars(UiPanelHost* host);
void ui_panel_host_set_footer_mode(UiPanelHost* host, int32_t mode);
void ui_panel_host_show_description(UiPanelHost* host, const UiHeaderDescription* description);
void ui_panel_host_clear_description(UiPanelHost* host);
void ui_panel_host_set_text(UiPanelHost* host, const char* text);
void ui_panel_host_clear_text(UiPanelHost* host);
void ui_panel_host_set_ready(UiPanelHost* host);
void ui_panel_host_set_default_subtitle(UiPanelHost* host);
void ui_panel_host_hide_subtitle(UiPanelHost* host);
void ui_panel_host_reset_title(UiPanelHost* host);
// The named places' forwarders: the title (info) place, the footer (kind)
// place and the host's state.
void ui_panel_host_open_info(UiPanelHost* host, const char* name);
// A shown title panel is renamed in place; else a title panel turns in.
void ui_panel_host_set_info_name(UiPanelHost* host, const char* name);
void ui_panel_host_close_kind(UiPanelHost* host);
void ui_panel_host_close_kind_now(UiPanelHost* host);
// Adds the value to the shown footer panel's count.
void ui_panel_host_set_kind_value(UiPanelHost* host, int32_t value);
UiElement* ui_panel_host_root(const UiPanelHost* host);
uint8_t ui_panel_host_is_live(const UiPanelHost* host);
// 1 for any non-zero open byte.
int32_t ui_panel_host_is_open(const UiPanelHost* host);
bool ui_panel_host_has_title(const UiPanelHost* host);
bool ui_panel_host_has_subtitle(const UiPanelHost* host);
bool ui_panel_host_has_footer(const UiPanelHost* host);

// The bars' setters. A text differing from the stored one in any byte is
// stored (a title shown over another one must not keep the old text).
void ui_header_bar_set_title(UiHeaderBar* bar, const char* text, int32_t flag);
void ui_header_bar_set_subtitle(UiHeaderBar* bar, const char* text, int32_t flag);
void ui_header_bar_set_second_text(UiHeaderBar* bar, const char* text);
void ui_header_bar_clear_second_text(UiHeaderBar* bar);
void ui_header_bar_show_description(UiHeaderBar* bar, const UiHeaderDescription* description, int32_t flag);
void ui_header_bar_clear_description(UiHeaderBar* bar, int32_t flag);
void ui_header_bar_hide_description(UiHeaderBar* bar, int32_t flag);
void ui_header_bar_hide_subtitle_now(UiHeaderBar* bar);
void ui_header_bar_reset_title(UiHeaderBar* bar, int32_t flag);
void ui_header_bar_reset(UiHeaderBar* bar, int32_t flag);
bool ui_header_bar_has_subtitle(const UiHeaderBar* bar);
// Builds the footer panel of the display flag's kind for the mode unless the
// same mode's panel is shown.
void ui_footer_bar_set_mode(UiFooterBar* bar, int32_t mode, int32_t flag);
void ui_footer_bar_hide(UiFooterBar* bar, int32_t flag);
void ui_footer_bar_hide_now(UiFooterBar* bar);
bool ui_footer_bar_has_panel(const UiFooterBar* bar);

}  // namespace vantor
