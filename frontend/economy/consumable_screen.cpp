/*
 * Runs the screen where the player picks one of six consumables before play goes on, and the
 * dialog that buys a single one. Pointer events reach consumable_screen_on_event through handler
 * adaptors, and pad presses are passed to the same function, so both inputs follow one path. The
 * choice lives in the player's record: a toggle writes it, refresh reads it back into the tiles,
 * and consumable_use_chosen spends it. A constructed screen still needs a refresh to place its
 * tile row and fill its labels, which consumable_screen_create takes care of.
 */
#include "frontend/economy/consumable_screen.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/player_record_statistics.h"
#include "data/records/player_record_wallet.h"
#include "data/records/profile_store.h"
#include "frontend/constants.h"
#include "frontend/economy/choice_tile.h"
#include "frontend/flow/action_table.h"
#include "frontend/menus/menu_list_screen.h"
#include "frontend/screens/economy_dialogs.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/screen_pattern.h"
#include "game/data/data_lookup.h"
#include "game/play/play_continue.h"
#include "game/play/play_phase.h"
#include "platform/system/service_registry.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/animation/stage_transitions.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/popup_layers.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

// Also turns away -1, the record's value for no choice, so a stored choice can be tested here
// before it is used as an index.
bool index_ok(int32_t i) { return i >= 0 && i < 6; }

// These two follow the last tile index, 5, so a single integer names every place the pad's focus
// can be.
constexpr int32_t kPlayFocus = 6;
constexpr int32_t kImageFocus = 7;

// The pad's elements in order: the six tiles, the play control, the
// picture button (null where there is none).
UiElement* focus_element(ConsumableScreen* screen, int32_t index) {
  if (index_ok(index)) return screen->tiles[index];
  if (index == kPlayFocus) return screen->play_button;
  if (index == kImageFocus) return screen->image_button;
  return nullptr;
}

void focus_on(ConsumableScreen* screen, int32_t index) {
  // The old element is cleared before the new one is lit, so focusing the same index again leaves
  // it lit. A new screen's focus is -1, which has no element, and nothing is cleared then.
  if (UiElement* old = focus_element(screen, screen->focus)) ui_element_set_pointer_inside(old, 0);
  screen->focus = index;
  if (index_ok(index)) screen->last_tile = index;
  if (UiElement* now = focus_element(screen, index)) ui_element_set_pointer_inside(now, 1);
}

// Where a move of the pad leads from the focus; -1: nowhere.
int32_t focus_after(const ConsumableScreen* screen, uint32_t key) {
  const int32_t at = screen->focus;
  if (index_ok(at)) {
    if ((key & kUiKeyRight) != 0) return (at + 1) % 6;
    // Adding 5 steps one tile back without going below zero: from tile 3 it gives 8 % 6 = 2, and
    // from tile 0 it gives 5, the far end. Right wraps the other way, from tile 5 to 6 % 6 = 0.
    if ((key & kUiKeyLeft) != 0) return (at + 5) % 6;
    if ((key & kUiKeyDown) != 0) return kPlayFocus;
    return -1;
  }
  if ((key & kUiKeyUp) != 0) return screen->last_tile;
  // With two controls in this line, left and right both mean the other one. Without a picture
  // button the move is refused, as the focus would land on an index with no element.
  if ((key & (kUiKeyLeft | kUiKeyRight)) != 0 && screen->image_button != nullptr)
    return at == kPlayFocus ? kImageFocus : kPlayFocus;
  return -1;
}

// Makes a new adaptor at each call, all with the same screen and function; the function tells the
// senders apart by the element it receives.
UiHandlerAdaptor* to_screen(ConsumableScreen* screen) {
  return new UiHandlerAdaptor(screen, &consumable_screen_on_event);
}

// A plain area whose pointer gestures go to its handler.
class PressArea : public UiElement {
 public:
  bool handle_input(int32_t kind, const UiInputEvent* event) override {
    if (kind == kUiInputList) return false;
    return ui_element_notify_handler(this, kind, event) != 0;
  }
};

UiText* centred_text(ConsumableScreen* screen, int32_t message, float y) {
  auto* text = new UiText;
  ui_text_set_halign(text, 2);
  ui_text_set_string(text, get_message_text(message));
  ui_element_set_centre(text, fc::kPlainPageX, y);
  ui_element_add_child(screen, text);
  return text;
}

}  // namespace

// Gives null when there is no record set or the local index is outside the slots, and every caller
// here tests for that. The record is looked up at each use rather than kept in the screen, so a
// change of the local index counts from the next call.
PlayerRecord* consumable_record_get() {
  PlayerRecordSet* set = profile_store_get();
  const int32_t slot = local_peer_index_get();
  if (set == nullptr || slot < 0 || slot >= kRecordSlots) return nullptr;
  return &set->records[size_t(slot)];
}

// ---- The screen.

ConsumableScreen::ConsumableScreen(int32_t)
    : UiContentPage(nullptr, fc::kConsumableScreenName,
                    ScreenRecord(fc::kPlainPageHeaderMode, fc::kConsumableOpenSound).get()) {
  const MenuFrame frame = menu_frame_add(this, fc::kConsumablePanelStyle, fc::kConsumablePanelWidth,
                                         fc::kConsumablePanelHeight, fc::kConsumableCaptionMessage);
  panel = frame.panel;
  caption = frame.caption;
  // The event function has no branch for the panel, so an event from it is answered with 1 and
  // changes nothing.
  ui_element_set_handler(panel, to_screen(this));
  backdrop = new PressArea;
  const float display[4] = {0.0f, 0.0f, ui_constants::kScreenWidth, ui_constants::kScreenHeight};
  ui_element_set_hit_rect(backdrop, display);
  ui_element_set_pointer_target(backdrop, 1);
  ui_element_set_handler(backdrop, to_screen(this));
  ui_element_add_child(this, backdrop);
  // A new screen starts with nothing chosen.
  if (PlayerRecord* r = consumable_record_get()) r->set_i32(rec::chosen_consumable, -1);
  tile_row = ui_hstack_construct();
  ui_hstack_set_spacing(tile_row, fc::kConsumableTileGap);
  const float whole_tile[4] = {0.0f, 0.0f, fc::kConsumableTileSize, fc::kConsumableTileSize};
  // Until the record has had a consumable, every tile stays disabled.
  const PlayerRecord* local = consumable_record_get();
  const bool shown = local != nullptr && local->u8(rec::consumables_shown) != 0;
  // The index i ties a tile to the rest: the same number selects its picture, its count in the
  // record, its description and the consumable that is bought or applied.
  for (int32_t i = 0; i < 6; ++i) {
    auto* tile = new ChoiceTile;
    ui_image_set_texture(tile, fc::kConsumableImages[i], 0);
    // The size comes before choice_tile_show_frame, which centres the frame by the tile's width
    // and height.
    ui_image_set_size(tile, fc::kConsumableTileSize, fc::kConsumableTileSize);
    choice_tile_show_frame(tile, fc::kConsumableTileSize, fc::kConsumableLabelHeight);
    ui_element_set_pointer_target(tile, 1);
    ui_element_set_hit_rect(tile, whole_tile);
    ui_element_set_handler(tile, to_screen(this));
    tiles[i] = tile;
    tile_row->add_child(tile);
    // Decided once, here: refresh changes labels and marks but does not enable a tile again.
    if (!shown) ui_element_set_enabled(tile, 0);
  }
  description_frame = new UiFramedWidgetA(fc::kConsumableFrameName, 2);
  ui_element_add_child(this, description_frame);
  description_text = centred_text(this, fc::kConsumableDefaultMessage, fc::kConsumableDescriptionY);
  chosen_marker = centred_text(this, fc::kConsumableChosenMessage, fc::kConsumableMarkerY);
  ui_element_add_child(this, tile_row);
  // While the tiles are disabled the tip call is skipped altogether, so the tip is not used up on
  // a screen where nothing can be chosen. The result matters twice more: it keeps the picture
  // button away, and it makes a press on the backdrop wait for a choice.
  tip_shown = shown && tip_popup_show_once(fc::kConsumableIntroTip) ? 1 : 0;
  // Its event shows the teams' outcome: only an online game in teams has one.
  if (tip_shown == 0 && online_after_play_action() == fc::kActionOutcomeTiles) {
    image_button = new UiImageButton;
    ui_image_set_texture(image_button, fc::kConsumableImagePicture, 0);
    ui_image_set_size(image_button, fc::kConsumableImageSize, fc::kConsumableImageSize);
    const float whole[4] = {0.0f, 0.0f, fc::kConsumableImageSize, fc::kConsumableImageSize};
    ui_element_set_hit_rect(image_button, whole);
    ui_element_set_handler(image_button, to_screen(this));
    ui_element_add_child(this, image_button);
  }
  play_button = ui_button_a_create(get_message_text(fc::kPlayButtonMessage));
  ui_element_set_handler(play_button, to_screen(this));
  ui_element_add_child(this, play_button);
  ui_element_set_pointer_target(this, 1);
  // The pad's focus shows from the start, on the first tile.
  focus_on(this, 0);
  tip_popup_show_once(fc::kConsumableScreenTip);
}

void ConsumableScreen::layout() {
  // The base layout runs first, so the positions set below are the ones that stand.
  UiContentPage::layout();
  ui_element_set_centre(caption, fc::kPlainPageX, fc::kConsumableCaptionY);
  ui_element_set_centre(play_button, fc::kPlainPageX, fc::kConsumablePlayY);
}

void consumable_labels_update(ConsumableScreen* screen) {
  const PlayerRecord* r = consumable_record_get();
  for (int32_t i = 0; i < 6; ++i) {
    const char* text = "";
    if (r != nullptr && r->u8(rec::consumables_shown) != 0)
      text = get_message_text(consumable_count(*r, i) != 0 ? fc::kConsumableHeldMessage : fc::kConsumableBuyMessage);
    choice_tile_set_label(screen->tiles[i], text);
  }
}

void ConsumableScreen::refresh() {
  consumable_labels_update(this);
  if (image_button != nullptr) ui_element_set_centre(image_button, fc::kConsumableImageX, fc::kConsumablePlayY);
  // Arranged first: the centring goes by the row's arranged bounds.
  ui_hstack_arrange(tile_row);
  ui_element_set_centre(tile_row, fc::kPlainPageX, fc::kConsumableTileRowY);
  // Hidden first and shown again only when a tile matches the record, so the marker goes away once
  // the choice is dropped.
  ui_element_set_visible(chosen_marker, 0);
  for (int32_t i = 0; i < 6; ++i) {
    const PlayerRecord* r = consumable_record_get();
    // With 2 chosen, tile 2 is marked and the other five are cleared, which is how choosing a
    // second tile releases the first. With -1 neither branch runs and the marks stay as they are,
    // so whoever drops the choice must clear the tile's own mark, as consumable_toggle does.
    const int32_t chosen = r != nullptr ? r->i32(rec::chosen_consumable) : -1;
    if (chosen == i) {
      tiles[i]->selected = 1;
      ui_element_set_visible(chosen_marker, 1);
    } else if (chosen != -1) {
      tiles[i]->selected = 0;
    }
  }
  description_frame->set_size(fc::kConsumableDescriptionWidth, fc::kConsumableDescriptionHeight);
  description_frame->layout();
  ui_element_set_centre(description_frame, fc::kPlainPageX, fc::kConsumableDescriptionY);
}

// Flips the tile's mark and writes the outcome to the record. A tile chosen earlier keeps its mark
// until the next refresh, so a caller has to refresh afterwards, as the event function does.
void consumable_toggle(ConsumableScreen* screen, int32_t index) {
  PlayerRecord* r = consumable_record_get();
  if (r == nullptr || !index_ok(index)) return;
  ChoiceTile* tile = screen->tiles[index];
  tile->selected = tile->selected != 0 ? 0 : 1;
  if (tile->selected == 0) {
    r->set_i32(rec::chosen_consumable, -1);
    ui_text_set_string(screen->description_text, get_message_text(fc::kConsumableDefaultMessage));
  } else {
    r->set_i32(rec::chosen_consumable, index);
    ui_text_set_string(screen->description_text, get_message_text(fc::kConsumableTextMessages[index]));
  }
  // The new text can differ in size from the old one, so it is centred again after each change.
  ui_element_set_centre(screen->description_text, fc::kPlainPageX, fc::kConsumableDescriptionY);
  local_record_save();
  tip_popup_show_once(fc::kConsumableChoiceTip);
}

void consumable_use_chosen(ConsumableScreen* screen) {
  // Set before anything else: the event function and on_back both test it, so a second press
  // cannot spend a second unit.
  screen->closed = 1;
  play_phase_resume();
  ui_overlay_show(action_queue_get(), 1, nullptr);
  PlayerRecord* r = consumable_record_get();
  // Play has already resumed by now, so a missing record only means that nothing is spent.
  if (r == nullptr) return;
  const int32_t chosen = r->i32(rec::chosen_consumable);
  if (chosen == -1) return;
  // A stored value outside 0 to 5 has no effect on the play, but is still reset to -1 and saved
  // below.
  if (index_ok(chosen)) {
    // The event function toggles a tile only when its count is not zero, so there is a unit to
    // take: a count of 3 becomes 2.
    consumable_count_set(*r, chosen, consumable_count(*r, chosen) - 1);
    consumable_apply(static_cast<PlaySessionObject*>(service_registry_get(play_rules_slot)), chosen);
    spdlog::info("consumables: {} used", chosen);
  }
  r->set_i32(rec::chosen_consumable, -1);
  local_record_save();
}

int32_t consumable_screen_on_event(void* target, UiElement* element, int32_t kind, const UiInputEvent*) {
  auto* screen = static_cast<ConsumableScreen*>(target);
  if (element == nullptr || screen->closed) return 1;
  // The backdrop acts on the press itself, while the tiles and buttons below wait for a release
  // inside them, so a press that is dragged off one of those does nothing.
  if (kind == kUiPointerPress && element == screen->backdrop) {
    // With the tip showing, the player chooses first.
    const PlayerRecord* r = consumable_record_get();
    if (screen->tip_shown != 0 && (r == nullptr || r->i32(rec::chosen_consumable) == -1)) return 1;
    consumable_use_chosen(screen);
    return 1;
  }
  if (kind != kUiPointerReleaseInside) return 1;
  // Unlike the backdrop, this does not wait for a choice while the tip is showing.
  if (element == screen->play_button) {
    consumable_use_chosen(screen);
    return 1;
  }
  // The picture button can be null, but a null element was turned away at the top, so the two
  // cannot match by both being null.
  if (element == screen->image_button) {
    action_dispatch_event(&action_state, fc::kActionOutcomeTiles);
    return 1;
  }
  for (int32_t i = 0; i < 6; ++i) {
    if (element != screen->tiles[i]) continue;
    PlayerRecord* r = consumable_record_get();
    // focus_on lets the pad stand on a disabled tile, so the test here keeps a press on one from
    // buying or choosing.
    if (r == nullptr || ui_element_is_enabled(element) == 0) return 1;
    // One press either buys or toggles, not both: on a tile without units it buys, and it takes
    // another press to choose the unit. A purchase that fails returns before the save and the
    // refresh.
    if (consumable_count(*r, i) == 0) {
      if (consumable_buy(*r, i) == 0) {
        shortfall_dialog_open(1, nullptr, i);
        return 1;
      }
      stats_changed_raise();
      local_record_save();
    } else {
      consumable_toggle(screen, i);
    }
    screen->refresh();
    return 1;
  }
  return 1;
}

bool ConsumableScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  bool answer = true;
  uint32_t key = 0;
  // When the helper returns true the event is settled and answer holds the result; otherwise key
  // holds the buttons to test below.
  if (ui_page_pad_input_begin(this, kind, event, &answer, &key)) return answer;
  if ((key & (kUiKeyUp | kUiKeyDown | kUiKeyLeft | kUiKeyRight)) != 0) {
    const int32_t next = focus_after(this, key);
    // A move that leads nowhere is still claimed, but makes no sound and leaves the focus alone.
    if (next < 0) return true;
    focus_on(this, next);
    sound_trigger(ui_constants::kSoundMove);
    return true;
  }
  if (pad_press_focused(this, &consumable_screen_on_event, focus_element(this, focus), nullptr, event)) return true;
  return UiContentPage::handle_input(kind, event);
}

bool ConsumableScreen::on_back() {
  // Going back spends a chosen consumable just as the play control does; it does not cancel the
  // choice.
  if (!closed) consumable_use_chosen(this);
  return true;
}

ConsumableScreen* consumable_screen_create(int32_t page_id) {
  auto* screen = screen_create<ConsumableScreen>(page_id);
  screen->refresh();
  return screen;
}

void consumable_screen_open(int32_t page_id) {
  // With no stage to show it on, the screen is not created at all, and the choice in the record is
  // not reset.
  if (ui_stage_current() == nullptr) return;
  const Vec4 start{fc::kScreenWidth, 0.0f, 0.0f, 0.0f};
  ui_stage_show(consumable_screen_create(page_id), ui_new_element_d(&start, 0));
  spdlog::info("consumables: open");
}

// ---- The buy dialog.

namespace {
bool held(int32_t index) {
  const PlayerRecord* r = consumable_record_get();
  return r != nullptr && consumable_count(*r, index) == 1;
}
}  // namespace

ConsumableBuyDialog::ConsumableBuyDialog(int32_t index)
    : UiMessageDialog(0, 1, get_message_text(fc::kConsumableBuyTitleMessage)), index(index) {
  // consumable_buy_dialog_create turns away an index outside 0 to 5; in a dialog constructed
  // directly, the picture and the name fall back to the first consumable.
  const int32_t i = index_ok(index) ? index : 0;
  ui_message_dialog_set_image(this, fc::kConsumableImages[i]);
  const char* name = get_message_text(fc::kConsumableNameMessages[i]);
  if (held(index)) {
    ui_message_dialog_set_text(this, name);
    ui_message_dialog_add_accept_button(this, get_message_text(fc::kConsumableOwnedMessage));
  } else {
    // held also answers false without a record, so r can be null here and the balance is then
    // printed as 0.
    const PlayerRecord* r = consumable_record_get();
    const char* tokens = get_message_text(fc::kEconomyTokensMessage);
    char text[256];
    // Bounded by the buffer: a message text that makes the whole longer than 255 characters is
    // cut, not written past the end.
    std::snprintf(text, sizeof text, fc::kConsumableBuyTextFormat, name, get_message_text(fc::kConsumableBuyPriceMessage),
                  params_six_word(global_params_get(), index), tokens, get_message_text(fc::kEconomyBalanceMessage),
                  r != nullptr ? r->u32(rec::tokens) : 0u, tokens);
    ui_message_dialog_set_text(this, text);
    ui_message_dialog_add_accept_button(this, get_message_text(fc::kConsumableBuyAcceptMessage));
  }
  ui_message_dialog_finish(this);
}

int32_t ConsumableBuyDialog::on_accept() {
  PlayerRecord* r = consumable_record_get();
  // Tested again at the press, not remembered from construction, so a unit gained while the dialog
  // was open is not paid for a second time.
  if (!held(index)) {
    if (r == nullptr || consumable_buy(*r, index) == 0) {
      shortfall_dialog_open(1, nullptr, index);
      return 1;
    }
    stats_changed_raise();
    local_record_save();
  }
  // Also reached when the unit was already held, where accepting does no more than close the
  // dialog.
  ui_modal_pop(this);
  return 1;
}

// Gives null for an index outside 0 to 5, which the caller has to expect.
ConsumableBuyDialog* consumable_buy_dialog_create(int32_t index) {
  if (!index_ok(index)) return nullptr;
  return new ConsumableBuyDialog(index);
}

}  // namespace vantor
