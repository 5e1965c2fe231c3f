#include "frontend/economy/consumable_screen.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/player_record_wallet.h"
#include "data/records/profile_store.h"
#include "frontend/constants.h"
#include "frontend/economy/choice_tile.h"
#include "frontend/screens/economy_dialogs.h"
#include "frontend/screens/screen_pattern.h"
#include "game/data/data_lookup.h"
#include "game/play/play_continue.h"
#include "game/play/play_phase.h"
#include "platform/system/service_registry.h"
#include "ui/animation/stage_transitions.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/popup_layers.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

bool index_ok(int32_t i) { return i >= 0 && i < 6; }

void local_record_save() {
  PlayerRecordSet* set = profile_store_get();
  const int32_t slot = local_peer_index_get();
  if (set == nullptr || slot < 0 || slot >= kRecordSlots) return;
  profile_mark_dirty(*set, slot);
  profile_slot_flush(*set, slot);
}

void row_label(ConsumableScreen* screen, int32_t i) {
  const PlayerRecord* r = consumable_record_get();
  char label[128];
  const int32_t count = r != nullptr ? consumable_count(*r, i) : 0;
  if (count != 0)
    std::snprintf(label, sizeof label, fc::kConsumableRowHeld, get_message_text(fc::kConsumableNameMessages[i]),
                  count);
  else
    std::snprintf(label, sizeof label, fc::kConsumableRowPrice, get_message_text(fc::kConsumableNameMessages[i]),
                  params_six_word(global_params_get(), i));
  ui_list_widget_set_item_text(screen->list, screen->rows[i], label);
}

}  // namespace

PlayerRecord* consumable_record_get() {
  PlayerRecordSet* set = profile_store_get();
  const int32_t slot = local_peer_index_get();
  if (set == nullptr || slot < 0 || slot >= kRecordSlots) return nullptr;
  return &set->records[size_t(slot)];
}

// ---- The screen.

ConsumableScreen::ConsumableScreen(int32_t, ElementParams* record) : UiScreen(nullptr, fc::kConsumableScreenName, record) {
  ui_screen_prepare(this);
  // A new screen starts with nothing chosen.
  if (PlayerRecord* r = consumable_record_get()) r->set_i32(rec::chosen_consumable, -1);
  tile_row = ui_hstack_construct();
  ui_hstack_set_spacing(tile_row, fc::kConsumableTileGap);
  for (int32_t i = 0; i < 6; ++i) {
    auto* tile = new ChoiceTile;
    ui_image_set_texture(tile, fc::kConsumableImages[i], 0);
    ui_image_set_size(tile, fc::kConsumableTileSize, fc::kConsumableTileSize);
    choice_tile_show_frame(tile, fc::kConsumableTileSize, fc::kConsumableLabelHeight);
    tiles[i] = tile;
    tile_row->add_child(tile);
  }
  add_child(tile_row);
  description_frame = new UiFramedWidgetA(fc::kConsumableFrameName, 2);
  add_child(description_frame);
  description_text = new UiText;
  ui_text_set_halign(description_text, 2);
  ui_text_set_string(description_text, get_message_text(fc::kConsumableDefaultMessage));
  ui_element_set_centre(description_text, fc::kPlainPageX, fc::kConsumableDescriptionY);
  add_child(description_text);
  chosen_marker = new UiText;
  ui_text_set_halign(chosen_marker, 2);
  ui_text_set_string(chosen_marker, get_message_text(fc::kConsumableChosenMessage));
  ui_element_set_centre(chosen_marker, fc::kPlainPageX, fc::kConsumableMarkerY);
  add_child(chosen_marker);

  list = ui_list_widget_create(this);
  for (int32_t i = 0; i < 6; ++i) rows[i] = ui_list_widget_add_text_item(list, "");
  play_row = ui_list_widget_add_text_item(list, get_message_text(fc::kPlayButtonMessage));
  root_centre_y = fc::kConsumableRowsY;
  ui_screen_attach_root(this, list);
  for (int32_t i = 0; i < 6; ++i) row_label(this, i);
  ui_menu_list_measure(list);
  ui_screen_centre_elements(this);
}

void consumable_labels_update(ConsumableScreen* screen) {
  const PlayerRecord* r = consumable_record_get();
  for (int32_t i = 0; i < 6; ++i) {
    const char* text = "";
    if (r != nullptr && r->u8(rec::consumables_shown) != 0)
      text = get_message_text(consumable_count(*r, i) != 0 ? fc::kConsumableHeldMessage : fc::kConsumableBuyMessage);
    choice_tile_set_label(screen->tiles[i], text);
    row_label(screen, i);
  }
}

void ConsumableScreen::refresh() {
  consumable_labels_update(this);
  ui_element_set_centre(tile_row, fc::kPlainPageX, fc::kConsumableTileRowY);
  ui_hstack_arrange(tile_row);
  ui_element_set_visible(chosen_marker, 0);
  for (int32_t i = 0; i < 6; ++i) {
    const PlayerRecord* r = consumable_record_get();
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
  ui_element_set_centre(screen->description_text, fc::kPlainPageX, fc::kConsumableDescriptionY);
  local_record_save();
  tip_popup_show_once(fc::kConsumableChoiceTip);
}

void consumable_use_chosen(ConsumableScreen* screen) {
  screen->closed = 1;
  play_phase_resume();
  ui_overlay_show(action_queue_get(), 1, nullptr);
  PlayerRecord* r = consumable_record_get();
  if (r == nullptr) return;
  const int32_t chosen = r->i32(rec::chosen_consumable);
  if (chosen == -1) return;
  if (index_ok(chosen)) {
    consumable_count_set(*r, chosen, consumable_count(*r, chosen) - 1);
    consumable_apply(static_cast<PlaySessionObject*>(service_registry_get(play_rules_slot)), chosen);
    spdlog::info("consumables: {} used", chosen);
  }
  r->set_i32(rec::chosen_consumable, -1);
  local_record_save();
}

bool ConsumableScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (UiScreen::on_item_event(item, kind, event)) return true;
  if (item == nullptr || closed) return false;
  if (item == play_row) {
    consumable_use_chosen(this);
    return true;
  }
  for (int32_t i = 0; i < 6; ++i) {
    if (item != rows[i]) continue;
    PlayerRecord* r = consumable_record_get();
    if (r == nullptr) return true;
    if (consumable_count(*r, i) == 0) {
      if (consumable_buy(*r, i) == 0) {
        shortfall_dialog_open(1, nullptr, i);
        return true;
      }
      local_record_save();
    } else {
      consumable_toggle(this, i);
    }
    refresh();
    return true;
  }
  return false;
}

bool ConsumableScreen::on_back() {
  if (!closed) consumable_use_chosen(this);
  return true;
}

ConsumableScreen* consumable_screen_create(int32_t page_id) {
  auto* screen = screen_from_record<ConsumableScreen>(fc::kPlainPageHeaderMode, fc::kConsumableOpenSound, page_id);
  screen->layout();
  screen->refresh();
  return screen;
}

void consumable_screen_open(int32_t page_id) {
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
  const int32_t i = index_ok(index) ? index : 0;
  ui_message_dialog_set_image(this, fc::kConsumableImages[i]);
  const char* name = get_message_text(fc::kConsumableNameMessages[i]);
  if (held(index)) {
    ui_message_dialog_set_text(this, name);
    ui_message_dialog_add_accept_button(this, get_message_text(fc::kConsumableOwnedMessage));
  } else {
    const PlayerRecord* r = consumable_record_get();
    const char* tokens = get_message_text(fc::kEconomyTokensMessage);
    char text[256];
    std::snprintf(text, sizeof text, fc::kConsumableBuyTextFormat, name, get_message_text(fc::kConsumableBuyPriceMessage),
                  params_six_word(global_params_get(), index), tokens, get_message_text(fc::kEconomyBalanceMessage),
                  r != nullptr ? r->u32(rec::rush_balance) : 0u, tokens);
    ui_message_dialog_set_text(this, text);
    ui_message_dialog_add_accept_button(this, get_message_text(fc::kConsumableBuyAcceptMessage));
  }
  ui_message_dialog_finish(this);
}

int32_t ConsumableBuyDialog::on_accept() {
  PlayerRecord* r = consumable_record_get();
  if (!held(index)) {
    if (r == nullptr || consumable_buy(*r, index) == 0) {
      shortfall_dialog_open(1, nullptr, index);
      return 1;
    }
    local_record_save();
  }
  ui_modal_pop(this);
  return 1;
}

ConsumableBuyDialog* consumable_buy_dialog_create(int32_t index) {
  if (!index_ok(index)) return nullptr;
  return new ConsumableBuyDialog(index);
}

}  // namespace vantor
