/*
 * Builds, swaps and removes the panels of a header and a footer bar, all under one content root.
 * ui_panel_host_setup has to run first, as it makes the bars and the root; ui_panel_host_show then
 * puts a layer holding the root on the host's stage. The bar setters store their text or mode at
 * once but build a panel only while the host is ready. Entering the layer sets ready and refreshes
 * both bars, which sends the stored values through the same setters again. A change made through
 * them puts a new panel in a new layer on the bar's stage.
 */
#include "ui/bars/ui_panel_host.h"

#include <cstring>

#include "ui/animation/stage_transitions.h"
#include "ui/animation/turn_transition.h"
#include "ui/bars/bar_panels.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// A shown panel: its layer hangs under the content root, or waits on the
// bar's stage to be switched in (a change in the same frame keeps it).
bool attached(const UiPanelHost* host, const UiElement* panel, const UiStageRef* stage) {
  if (panel == nullptr || panel->parent == nullptr) return false;
  const UiElement* layer = panel->parent;
  if (layer->parent != nullptr) return layer->parent == host->content_root;
  const UiStage* s = stage->stage;
  // The stage's host is compared as well, so a layer waiting on a stage that points at another
  // root does not count as shown.
  return s->host == host->content_root && (layer == s->pending || layer == s->incoming);
}

// Only 1 gives the turn; every other flag value gets the plain transition.
UiStageTransition* transition_for(int32_t flag) {
  if (flag == 1) return ui_turn_transition_create();
  return ui_new_element_c();
}

// Takes the bar's pointer by reference and clears it, so a second call returns at once. Without
// the turn the panel is hidden immediately; with it the panel stays visible, as the turn has to
// show it leaving.
void remove_panel(UiElement*& panel, UiStageRef* stage, int32_t flag) {
  if (panel == nullptr) return;
  if (flag != 1) ui_element_set_visible(panel, 0);
  ui_stage_new_content(stage, transition_for(flag));
  panel = nullptr;
}

void show_panel(UiPanelHost* host, UiStageRef* stage, UiElement* panel, int32_t flag) {
  // The stage gets its host before its content, so the new layer goes in under the current root.
  ui_stage_ref_set_value(stage, host->content_root);
  ui_stage_set_content(stage, new UiPanelLayer(panel), transition_for(flag));
}

// ready alone is not enough: ui_panel_host_set_ready can raise it before the setup has made the
// root.
bool can_build(const UiPanelHost* host) { return host->ready != 0 && host->content_root != nullptr; }

}  // namespace

bool operator==(const UiHeaderDescription& a, const UiHeaderDescription& b) {
  // Compares the texts up to their terminators, so leftover characters behind a shorter text do
  // not count as a change.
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
  // The setter copies its argument into this same field, so it is given a local copy; otherwise
  // source and target would overlap.
  std::memcpy(text, subtitle, sizeof text);
  ui_header_bar_set_subtitle(this, text, 0);
  std::memcpy(text, title, sizeof text);
  ui_header_bar_set_title(this, text, 0);
  const UiHeaderDescription d = description;
  ui_header_bar_show_description(this, &d, 0);
}

void UiHeaderBar::hide_all(int32_t flag) {
  // Any non-zero flag becomes 1 for the subtitle and the title, while the description gets the
  // flag as it is. With 2, the first two turn and the description leaves by the plain transition.
  remove_panel(subtitle_panel, subtitle_stage, flag != 0 ? 1 : 0);
  remove_panel(title_panel, title_stage, flag != 0 ? 1 : 0);
  remove_panel(description_panel, description_stage, flag);
}

UiFooterBar::UiFooterBar(UiPanelHost* h) : owner(h), footer_stage(ui_stage_create()) {}

UiFooterBar::~UiFooterBar() { ui_stage_release(footer_stage); }

// Passing the stored mode again still builds a panel, since an equal mode is skipped only while
// its panel is attached.
void UiFooterBar::refresh() { ui_footer_bar_set_mode(this, footer_mode, 0); }

void UiFooterBar::hide_all(int32_t flag) { ui_footer_bar_hide(this, flag); }

UiHostLayer::UiHostLayer(UiHeaderBar* h, UiFooterBar* f) : UiLayer(uc::kHostLayerName), header(h), footer(f) {}

void UiHostLayer::on_stage_enter_begin(UiStageRef* stage) {
  UiLayer::on_stage_enter_begin(stage);
  // Must come before the two refreshes: with ready still 0 the setters would only store their
  // values and no panel would appear.
  header->host->ready = 1;
  header->refresh();
  footer->refresh();
}

// Takes the children out one by one, always the first, until none is left. One of them is the
// content root, which belongs to the host and hangs under a new layer at the next show.
void UiHostLayer::on_stage_leave_end(UiStageRef* stage) {
  UiLayer::on_stage_leave_end(stage);
  while (ui_element_child_count(this) > 0) ui_element_remove_child(this, ui_element_get_child(this, 0));
}

UiPanelLayer::UiPanelLayer(UiElement* p) : UiLayer(uc::kPanelLayerName), panel(p) { ui_element_add_child(this, p); }

bool UiPanelLayer::is_kind(int32_t kind) { return kind == uc::kPanelLayerKind || kind == 0; }

UiElement* ui_panel_layer_panel_of(UiElement* layer) {
  if (layer == nullptr || !layer->is_kind(uc::kPanelLayerKind)) return nullptr;
  // The cast is unchecked and relies on the kind test above it, so no other element class may
  // answer true to kPanelLayerKind.
  return static_cast<UiPanelLayer*>(layer)->panel;
}

// The header bar. A text stored while the host is not ready, or whose panel
// is no longer shown, gets a panel at the next call: the bar's refresh
// passes the stored texts again once the host layer enters.

void ui_header_bar_set_title(UiHeaderBar* bar, const char* text, int32_t flag) {
  const char* t = text != nullptr ? text : "";
  const bool shown = attached(bar->host, bar->title_panel, bar->title_stage);
  // Only the part that fits the stored copy is compared, so a text that differs further on counts
  // as the same.
  if (shown && std::strncmp(bar->title, t, kText128 - 1) == 0) return;
  // Stored before the build test, so a title set too early is kept for the refresh.
  str_copy_trunc128(bar->title, t);
  if (!can_build(bar->host)) return;
  auto* panel = new UiTitlePanel(bar);
  // Both texts go in before the setup, which centres the title text in its frame.
  ui_title_panel_rename(panel, bar->title);
  ui_title_panel_set_second_text(panel, bar->second_text);
  ui_title_panel_setup(panel);
  show_panel(bar->host, bar->title_stage, panel, flag);
  bar->title_panel = panel;
}

void ui_header_bar_set_subtitle(UiHeaderBar* bar, const char* text, int32_t flag) {
  const char* t = text != nullptr ? text : "";
  const bool shown = attached(bar->host, bar->subtitle_panel, bar->subtitle_stage);
  // The whole texts are compared: one non-empty subtitle replacing another
  // is a change too.
  if (shown && std::strncmp(bar->subtitle, t, kText128 - 1) == 0) return;
  str_copy_trunc128(bar->subtitle, t);
  // With the display flag set the subtitle is stored but gets no panel.
  if (!can_build(bar->host) || ui_game_services().display_flag() != 0) return;
  auto* panel = new UiSubtitlePanel(bar);
  bar->subtitle_panel = panel;
  ui_subtitle_panel_mark_shown(panel);
  show_panel(bar->host, bar->subtitle_stage, panel, flag);
  // Tests the stored copy, so a null argument counts as an empty subtitle too.
  ui_subtitle_panel_set_empty(panel, bar->subtitle[0] == '\0' ? uc::kSubtitleEmptyFlag : 0);
}

bool ui_header_bar_has_subtitle(const UiHeaderBar* bar) { return bar->subtitle_panel != nullptr; }

// Works without a title panel as well: the next one built reads the stored text.
void ui_header_bar_set_second_text(UiHeaderBar* bar, const char* text) {
  str_copy_trunc128(bar->second_text, text);
  if (auto* panel = dynamic_cast<UiTitlePanel*>(bar->title_panel))
    ui_title_panel_set_second_text(panel, bar->second_text);
}

void ui_header_bar_clear_second_text(UiHeaderBar* bar) { ui_header_bar_set_second_text(bar, uc::kBarClearedSecond); }

void ui_header_bar_show_description(UiHeaderBar* bar, const UiHeaderDescription* description, int32_t flag) {
  const bool wanted = description->kind == 1 || description->kind == 2;
  const bool shown = attached(bar->host, bar->description_panel, bar->description_stage);
  const bool stale = bar->description_panel != nullptr && !shown;
  // Skips only when nothing would change: an equal description that is already shown, or an equal
  // one of a kind without a panel. A wanted kind with no panel goes on even when equal, which is
  // how the refresh gets it built. A stale pointer also goes on.
  if (!stale && (shown || !wanted) && *description == bar->description) return;
  UiElement* old = bar->description_panel;
  bar->description_panel = nullptr;
  bar->description = *description;
  if (bar->host->content_root == nullptr) return;
  UiBarPanel* panel = nullptr;
  if (can_build(bar->host)) {
    if (description->kind == 1) panel = new UiDescriptionPanelA(bar);
    if (description->kind == 2) panel = new UiDescriptionPanelB(bar);
  }
  bar->description_panel = panel;
  if (panel != nullptr) {
    panel->build_complete();
    show_panel(bar->host, bar->description_stage, panel, flag);
  } else {
    // Reached for a kind without a panel, or while the host is not ready. The bar's pointer is
    // already null, so the saved one is used to clear the stage.
    remove_panel(old, bar->description_stage, flag);
  }
  // Both casts give null for a null panel, so nothing is written when none was built.
  if (auto* a = dynamic_cast<UiDescriptionPanelA*>(panel))
    ui_description_panel_a_set_texts(a, bar->description.first, bar->description.second);
  if (auto* b = dynamic_cast<UiDescriptionPanelB*>(panel)) ui_description_panel_b_set_text(b, bar->description.first);
}

// Keeps the stored description, so a later refresh builds the panel again;
// ui_header_bar_clear_description forgets it as well.
void ui_header_bar_hide_description(UiHeaderBar* bar, int32_t flag) {
  remove_panel(bar->description_panel, bar->description_stage, flag);
}

void ui_header_bar_clear_description(UiHeaderBar* bar, int32_t flag) {
  bar->description = UiHeaderDescription{};
  remove_panel(bar->description_panel, bar->description_stage, flag);
}

void ui_header_bar_hide_subtitle_now(UiHeaderBar* bar) { remove_panel(bar->subtitle_panel, bar->subtitle_stage, 0); }

// Resets all three texts but removes only the title panel; a subtitle panel on screen stays as it
// is.
void ui_header_bar_reset_title(UiHeaderBar* bar, int32_t flag) {
  str_copy_trunc128(bar->title, uc::kBarResetTitle);
  str_copy_trunc128(bar->second_text, uc::kBarResetSecond);
  str_copy_trunc128(bar->subtitle, uc::kBarResetSubtitle);
  remove_panel(bar->title_panel, bar->title_stage, flag);
}

void ui_header_bar_reset(UiHeaderBar* bar, int32_t flag) {
  str_copy_trunc128(bar->title, uc::kBarResetTitle);
  str_copy_trunc128(bar->second_text, uc::kBarResetSecond);
  str_copy_trunc128(bar->subtitle, uc::kBarResetSubtitle);
  bar->description = UiHeaderDescription{};
  bar->hide_all(flag);
}

// The footer bar.

void ui_footer_bar_set_mode(UiFooterBar* bar, int32_t mode, int32_t flag) {
  const bool same = mode == bar->footer_mode;
  bar->footer_mode = mode;
  UiPanelHost* host = bar->owner;
  // An equal mode is skipped only while its panel is shown; after a hide it builds a new one.
  if (same && attached(host, bar->footer_panel, bar->footer_stage)) return;
  if (!can_build(host)) return;
  UiBarPanel* panel;
  // The display flag is read only here, so a panel already up keeps its kind until the next build.
  if (ui_game_services().display_flag() != 0) {
    auto* a = new UiFooterPanelA(bar);
    // UiFooterPanelA does not override set_mode, so this runs the base's empty one and the mode
    // has no effect on this kind.
    a->set_mode(mode);
    ui_footer_panel_a_refresh_shown(a);
    panel = a;
  } else {
    auto* b = new UiFooterPanelB(bar);
    b->set_mode(mode);
    // Fills in the readout before the panel goes on its stage, without waiting for its first
    // update.
    ui_points_readout_update(b);
    panel = b;
  }
  show_panel(host, bar->footer_stage, panel, flag);
  bar->footer_panel = panel;
}

void ui_footer_bar_hide(UiFooterBar* bar, int32_t flag) { remove_panel(bar->footer_panel, bar->footer_stage, flag); }
void ui_footer_bar_hide_now(UiFooterBar* bar) { remove_panel(bar->footer_panel, bar->footer_stage, 0); }
bool ui_footer_bar_has_panel(const UiFooterBar* bar) { return bar->footer_panel != nullptr; }

// The host.

void ui_panel_host_construct(UiPanelHost* host) {
  *host = UiPanelHost{};
  // The reset above drops old pointers without freeing them, so a host in use has to go through
  // ui_panel_host_destruct first.
  host->stage = ui_stage_create();
}

void ui_panel_host_destruct(UiPanelHost* host) {
  // A root that still has a parent is left to that parent; only a loose one is released here.
  if (host->content_root != nullptr && host->content_root->parent == nullptr) ui_element_release(host->content_root);
  host->content_root = nullptr;
  delete host->header_bar;
  delete host->footer_bar;
  host->header_bar = nullptr;
  host->footer_bar = nullptr;
  ui_stage_release(host->stage);
  host->stage = nullptr;
}

// Meant to run once per construct, since a second call would overwrite the bars and the root
// without freeing them. The bars only store the host pointer when made, so the root may follow
// after them.
void ui_panel_host_setup(UiPanelHost* host) {
  ui_stage_ref_set_value(host->stage, ui_manager_word_get());
  host->footer_bar = new UiFooterBar(host);
  host->header_bar = new UiHeaderBar(host);
  host->content_root = new UiElement(uc::kHostContentName);
}

void ui_panel_host_show(UiPanelHost* host, int32_t selector) {
  if (host->open != 0) return;
  // After a quick close and show the root may still hang under the leaving layer, and it has to
  // leave that parent before it joins the new one.
  if (host->content_root->parent != nullptr) ui_element_detach(host->content_root);
  auto* layer = new UiHostLayer(host->header_bar, host->footer_bar);
  layer->add_child(host->content_root);
  UiStageTransition* transition = selector == 1 ? static_cast<UiStageTransition*>(ui_new_element_b())
                                                : static_cast<UiStageTransition*>(ui_new_element_c());
  ui_stage_set_content(host->stage, layer, transition);
  // open is set at once, but ready only when the layer enters, so between the two the setters just
  // store.
  host->open = 1;
}

// texts is a block of three slots of kText128 characters: the title in the first, the subtitle in
// the third. The second slot is not read; the second text gets its cleared value instead.
void ui_panel_host_open(UiPanelHost* host, const char* texts) {
  ui_header_bar_set_subtitle(host->header_bar, texts + 2 * kText128, 1);
  ui_header_bar_set_title(host->header_bar, texts, 1);
  ui_header_bar_clear_second_text(host->header_bar);
  ui_panel_host_show(host, 1);
}

void ui_panel_host_close(UiPanelHost* host, int32_t argument) {
  if (host->open == 0) return;
  // The bars drop their panels but keep their texts and mode, so the next show brings the same
  // content back unless it is set anew.
  host->header_bar->hide_all(argument);
  host->footer_bar->hide_all(argument);
  ui_stage_new_content(host->stage, ui_new_element_b());
  host->open = 0;
  // From here on the setters only store, until a host layer enters again or
  // ui_panel_host_set_ready is called.
  host->ready = 0;
}

// The header forgets its texts and description, but the footer only loses its panel: its mode
// stays stored and returns with the next refresh.
void ui_panel_host_reset_bars(UiPanelHost* host) {
  ui_header_bar_reset(host->header_bar, 1);
  ui_footer_bar_hide(host->footer_bar, 1);
}

void ui_panel_host_set_default_subtitle(UiPanelHost* host) {
  ui_header_bar_set_subtitle(host->header_bar, uc::kBarDefaultSubtitle, 1);
}

void ui_panel_host_hide_subtitle(UiPanelHost* host) { ui_header_bar_hide_subtitle_now(host->header_bar); }

void ui_panel_host_reset_title(UiPanelHost* host) { ui_header_bar_reset_title(host->header_bar, 0); }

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

// Unlike ui_panel_host_open, leaves the stored subtitle and second text alone, so they appear with
// the new title.
void ui_panel_host_open_info(UiPanelHost* host, const char* name) {
  ui_header_bar_set_title(host->header_bar, name, 1);
  ui_panel_host_show(host, 1);
}

void ui_panel_host_set_info_name(UiPanelHost* host, const char* name) {
  UiHeaderBar* bar = host->header_bar;
  auto* panel = dynamic_cast<UiTitlePanel*>(bar->title_panel);
  if (panel == nullptr) {
    ui_header_bar_set_title(bar, name, 1);
    return;
  }
  // With a title panel present the text is changed in place, with no new panel and no transition.
  // The stored title is updated too, so a refresh does not bring the old name back.
  str_copy_trunc128(bar->title, name);
  ui_title_panel_rename(panel, bar->title);
}

void ui_panel_host_close_kind(UiPanelHost* host) { ui_footer_bar_hide(host->footer_bar, 1); }
void ui_panel_host_close_kind_now(UiPanelHost* host) { ui_footer_bar_hide_now(host->footer_bar); }

// The value goes only into the present panel and is not stored in the bar. A newly built panel
// starts again from 0, so this has to be called after each ui_panel_host_set_footer_mode that
// builds one.
void ui_panel_host_set_kind_value(UiPanelHost* host, int32_t value) {
  UiElement* panel = host->footer_bar->footer_panel;
  if (auto* a = dynamic_cast<UiFooterPanelA*>(panel)) a->value = value;
  if (auto* b = dynamic_cast<UiFooterPanelB*>(panel)) b->base_value = value;
}

UiElement* ui_panel_host_root(const UiPanelHost* host) { return host->content_root; }
uint8_t ui_panel_host_is_live(const UiPanelHost* host) { return host->ready; }
int32_t ui_panel_host_is_open(const UiPanelHost* host) { return host->open != 0 ? 1 : 0; }

// These three tell whether the bar holds a panel pointer, not whether the panel is attached to the
// root.
bool ui_panel_host_has_title(const UiPanelHost* host) { return host->header_bar->title_panel != nullptr; }
bool ui_panel_host_has_subtitle(const UiPanelHost* host) { return host->header_bar->subtitle_panel != nullptr; }
bool ui_panel_host_has_footer(const UiPanelHost* host) { return host->footer_bar->footer_panel != nullptr; }

}  // namespace vantor
