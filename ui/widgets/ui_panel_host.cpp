/*
 * Keeps the header and footer state of a screen and stages it as one layer around a reusable
 * content root. Setup must follow construct and come before the calls that show the host or change
 * its bars. Show wraps the root in a new host layer; when that layer begins to enter, it marks the
 * host ready and has both bars refresh from their stored values. Close hides the bars' panels and
 * takes the layer off the stage, while the host keeps the root for the next show.
 */
#include "ui/widgets/ui_panel_host.h"

#include <cstring>

#include "ui/constants.h"
#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// A panel counts as attached only two levels below the content root, with its layer in between;
// one placed directly under the root does not.
bool attached(const UiPanelHost* host, const UiElement* panel) {
  if (panel == nullptr || panel->parent == nullptr) return false;
  return panel->parent->parent == host->content_root;
}

// The turn transition arrives with the bar panels; until then every panel
// change cuts.
UiStageTransition* transition_for(int32_t) { return ui_new_element_c(); }

// The pointer is taken by reference, so the bar forgets its panel here. Flag 1 leaves the panel
// visible for the stage change; another value hides it at once.
void remove_panel(UiElement*& panel, UiStageRef* stage, int32_t flag) {
  if (panel == nullptr) return;
  if (flag != 1) ui_element_set_visible(panel, 0);
  ui_stage_new_content(stage, transition_for(flag));
  panel = nullptr;
}

}  // namespace

// Compares the characters of both texts and not their addresses, so a copy of a description equals
// its source.
bool operator==(const UiHeaderDescription& a, const UiHeaderDescription& b) {
  return std::strcmp(a.first, b.first) == 0 && std::strcmp(a.second, b.second) == 0 && a.kind == b.kind;
}

UiHeaderBar::UiHeaderBar(UiPanelHost* h)
    : owner(h), host(h), description_stage(ui_stage_create()), subtitle_stage(ui_stage_create()),
      title_stage(ui_stage_create()) {}

UiHeaderBar::~UiHeaderBar() {
  ui_stage_release(description_stage);
  ui_stage_release(subtitle_stage);
  ui_stage_release(title_stage);
}

void UiHeaderBar::refresh() {
  ui_stage_ref_set_value(title_stage, host->content_root);
  ui_stage_ref_set_value(subtitle_stage, host->content_root);
  char text[kText128];
  // The setters write into the same members that are being passed on, so each value goes through a
  // local copy to keep source and target apart.
  std::memcpy(text, subtitle, sizeof text);
  ui_header_bar_set_subtitle(this, text, 0);
  std::memcpy(text, title, sizeof text);
  ui_header_bar_set_title(this, text, 0);
  const UiHeaderDescription d = description;
  ui_header_bar_show_description(this, &d, 0);
}

// Title and subtitle get the flag reduced to 0 or 1, the description gets it as it is. With flag 2
// the first two stay visible for the change and the description is hidden at once.
void UiHeaderBar::hide_all(int32_t flag) {
  remove_panel(subtitle_panel, subtitle_stage, flag != 0 ? 1 : 0);
  remove_panel(title_panel, title_stage, flag != 0 ? 1 : 0);
  remove_panel(description_panel, description_stage, flag);
}

UiFooterBar::UiFooterBar(UiPanelHost* h) : owner(h), footer_stage(ui_stage_create()) {}

UiFooterBar::~UiFooterBar() { ui_stage_release(footer_stage); }

void UiFooterBar::refresh() { ui_footer_bar_set_mode(this, footer_mode, 0); }

void UiFooterBar::hide_all(int32_t flag) { remove_panel(footer_panel, footer_stage, flag); }

UiHostLayer::UiHostLayer(UiHeaderBar* h, UiFooterBar* f) : UiLayer(uc::kHostLayerName), header(h), footer(f) {}

// The bars are refreshed only now because their panels belong under the content root, which comes
// onto the stage with this layer.
void UiHostLayer::on_stage_enter_begin(UiStageRef* stage) {
  UiLayer::on_stage_enter_begin(stage);
  header->host->ready = 1;
  header->refresh();
  footer->refresh();
}

// Empties the layer once it has left, so the content root, which the host uses again, does not
// stay its child.
void UiHostLayer::on_stage_leave_end(UiStageRef* stage) {
  UiLayer::on_stage_leave_end(stage);
  while (ui_element_child_count(this) > 0) ui_element_remove_child(this, ui_element_get_child(this, 0));
}

// Supplies the level between a panel and the content root that attached() counts on.
UiPanelLayer::UiPanelLayer(UiElement* p) : UiLayer(uc::kPanelLayerName), panel(p) { ui_element_add_child(this, p); }

// The header bar.

void ui_header_bar_set_title(UiHeaderBar* bar, const char* text, int32_t) {
  const char* t = text != nullptr ? text : "";
  const bool stale = bar->title_panel != nullptr && !attached(bar->host, bar->title_panel);
  // Only the part that fits the buffer is compared: two texts that differ after the first kText128
  // - 1 characters count as equal. A stale panel skips the comparison.
  if (!stale && std::strncmp(bar->title, t, kText128 - 1) == 0) return;
  str_copy_trunc128(bar->title, t);
}

void ui_header_bar_set_subtitle(UiHeaderBar* bar, const char* text, int32_t) {
  const char* t = text != nullptr ? text : "";
  const bool stale = bar->subtitle_panel != nullptr && !attached(bar->host, bar->subtitle_panel);
  // The whole texts are compared: one non-empty subtitle replacing another
  // is a change too.
  if (!stale && std::strncmp(bar->subtitle, t, kText128 - 1) == 0) return;
  str_copy_trunc128(bar->subtitle, t);
}

void ui_header_bar_set_second_text(UiHeaderBar* bar, const char* text) { str_copy_trunc128(bar->second_text, text); }

void ui_header_bar_clear_second_text(UiHeaderBar* bar) { str_copy_trunc128(bar->second_text, uc::kBarClearedSecond); }

void ui_header_bar_show_description(UiHeaderBar* bar, const UiHeaderDescription* description, int32_t flag) {
  const bool stale = bar->description_panel != nullptr && !attached(bar->host, bar->description_panel);
  if (!stale && *description == bar->description) return;
  UiElement* old = bar->description_panel;
  bar->description_panel = nullptr;
  // Stored before the content root is tested, so a description given without a root is still
  // remembered.
  bar->description = *description;
  if (bar->host->content_root == nullptr) return;
  // No description panel kind is built yet: a panel shown before leaves.
  remove_panel(old, bar->description_stage, flag);
}

void ui_header_bar_clear_description(UiHeaderBar* bar, int32_t flag) {
  // Going back to the default value also makes a later show of the same description count as a
  // change.
  bar->description = UiHeaderDescription{};
  remove_panel(bar->description_panel, bar->description_stage, flag);
}

void ui_header_bar_reset(UiHeaderBar* bar, int32_t flag) {
  str_copy_trunc128(bar->title, uc::kBarResetTitle);
  str_copy_trunc128(bar->second_text, uc::kBarResetSecond);
  str_copy_trunc128(bar->subtitle, uc::kBarResetSubtitle);
  bar->description = UiHeaderDescription{};
  bar->hide_all(flag);
}

void ui_footer_bar_set_mode(UiFooterBar* bar, int32_t mode, int32_t) { bar->footer_mode = mode; }

// The host.

void ui_panel_host_construct(UiPanelHost* host) {
  *host = UiPanelHost{};
  // The stage must be made after the assignment above, which would overwrite its pointer.
  host->stage = ui_stage_create();
}

void ui_panel_host_destruct(UiPanelHost* host) {
  // Released here only while it has no parent; inside a layer it is left to that layer.
  if (host->content_root != nullptr && host->content_root->parent == nullptr) ui_element_release(host->content_root);
  host->content_root = nullptr;
  delete host->header_bar;
  delete host->footer_bar;
  host->header_bar = nullptr;
  host->footer_bar = nullptr;
  ui_stage_release(host->stage);
  host->stage = nullptr;
}

// Needs the stage from construct, and must run once per host, since each call overwrites the
// pointers to the bars and the root.
void ui_panel_host_setup(UiPanelHost* host) {
  ui_stage_ref_set_value(host->stage, ui_manager_word_get());
  host->footer_bar = new UiFooterBar(host);
  host->header_bar = new UiHeaderBar(host);
  host->content_root = new UiElement(uc::kHostContentName);
}

void ui_panel_host_show(UiPanelHost* host, int32_t selector) {
  if (host->open != 0) return;
  // After a quick close and show the root may still sit in the old layer, which gives up its
  // children only when its leave ends.
  if (host->content_root->parent != nullptr) ui_element_detach(host->content_root);
  auto* layer = new UiHostLayer(host->header_bar, host->footer_bar);
  layer->add_child(host->content_root);
  UiStageTransition* transition = selector == 1 ? static_cast<UiStageTransition*>(ui_new_element_b())
                                                : static_cast<UiStageTransition*>(ui_new_element_c());
  ui_stage_set_content(host->stage, layer, transition);
  // `open` is set at once, but `ready` waits until the layer begins to enter.
  host->open = 1;
}

// `texts` is a block of fields kText128 long: the title is the first and the subtitle the third;
// the second is not read. On an open host the texts are still stored, though show does nothing.
void ui_panel_host_open(UiPanelHost* host, const char* texts) {
  ui_header_bar_set_subtitle(host->header_bar, texts + 2 * kText128, 1);
  ui_header_bar_set_title(host->header_bar, texts, 1);
  ui_header_bar_clear_second_text(host->header_bar);
  ui_panel_host_show(host, 1);
}

// Does nothing on a host that is not open. The stored texts and mode survive, so the next show
// brings them back.
void ui_panel_host_close(UiPanelHost* host, int32_t argument) {
  if (host->open == 0) return;
  host->header_bar->hide_all(argument);
  host->footer_bar->hide_all(argument);
  ui_stage_new_content(host->stage, ui_new_element_b());
  host->open = 0;
  host->ready = 0;
}

// The footer loses its panel but keeps its mode; the header's texts go back to their reset values.
void ui_panel_host_reset_bars(UiPanelHost* host) {
  ui_header_bar_reset(host->header_bar, 1);
  host->footer_bar->hide_all(1);
}

void ui_panel_host_set_footer_mode(UiPanelHost* host, int32_t mode) {
  ui_footer_bar_set_mode(host->footer_bar, mode, 1);
}

void ui_panel_host_show_description(UiPanelHost* host, const UiHeaderDescription* description) {
  ui_header_bar_show_description(host->header_bar, description, 1);
}

void ui_panel_host_clear_description(UiPanelHost* host) { ui_header_bar_clear_description(host->header_bar, 1); }

void ui_panel_host_set_text(UiPanelHost* host, const char* text) {
  ui_header_bar_set_second_text(host->header_bar, text);
}

void ui_panel_host_clear_text(UiPanelHost* host) { ui_header_bar_clear_second_text(host->header_bar); }

void ui_panel_host_set_ready(UiPanelHost* host) { host->ready = 1; }

// These three ask for a panel and not for a text: a stored title alone does not make the answer
// true.
bool ui_panel_host_has_title(const UiPanelHost* host) { return host->header_bar->title_panel != nullptr; }
bool ui_panel_host_has_subtitle(const UiPanelHost* host) { return host->header_bar->subtitle_panel != nullptr; }
bool ui_panel_host_has_footer(const UiPanelHost* host) { return host->footer_bar->footer_panel != nullptr; }

}  // namespace vantor
