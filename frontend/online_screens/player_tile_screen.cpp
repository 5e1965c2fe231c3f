#include "frontend/online_screens/player_tile_screen.h"

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/flow/action_table.h"
#include "frontend/online_screens/constants.h"
#include "frontend/online_screens/online_lobby_screen.h"
#include "online/platform/player_slots.h"
#include "ui/animation/stage_transitions.h"
#include "ui/elements/persistent_overlay.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_player_card.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace osc = online_screen_constants;

PlayerTile::PlayerTile(const UiObjectRecord* row_record, const char* label, const char* image_name, float width_,
                       float height_)
    : UiElement(osc::kTileName), width(width_), height(height_) {
  stack = new UiStack(0);
  stack->align = 2;
  ui_element_add_child(this, stack);
  row = new UiCustomElement;
  ui_composite_row_build(row, row_record, 3, nullptr, nullptr, width - osc::kTileRowMargin);
  stack->add_child(row);
  image = new UiImage(osc::kTileImageName);
  ui_image_set_texture(image, image_name, 0);
  stack->add_child(image);
  label_text = new UiText(osc::kTileTextName);
  ui_text_set_string(label_text, label);
  stack->add_child(label_text);
  ui_vstack_arrange(stack);
  ui_element_set_position(row, 0.0f, osc::kTileRowOffset, 0.0f);
  ui_element_set_centre(stack, 0.5f * width, 0.5f * height);
}

void PlayerTile::update_bounds() {
  ui_element_set_bounds_size(this, width, height);
}

void player_tile_grid_build(PlayerTileScreen* screen, const PlayerTable* table) {
  UiFramedLabel* frame = screen->title_frame;
  const float h = frame != nullptr ? osc::kTileFactor * frame->content_height() : 0.0f;
  screen->tile_count = 0;
  struct Pick {
    int32_t slot;
  } picks[osc::kTileCount];
  if (table != nullptr) {
    for (int32_t slot = 0; slot < osc::kPlayerSlots; ++slot) {
      if (table->identities[slot].length <= 0) continue;
      if (screen->tile_count == osc::kTileCount) break;
      picks[screen->tile_count++].slot = slot;
    }
  }
  for (int32_t i = 0; i < screen->tile_count; ++i) {
    const int32_t slot = picks[i].slot;
    const PlayerTableIdentity& id = table->identities[slot];
    UiObjectRecord record;
    ui_object_record_fill(&record, id.data, uint32_t(id.length), table->names[slot].name);
    screen->tiles[i] =
        new PlayerTile(&record, player_slot_label(slot), player_slot_image(slot), osc::kTileWidth, h);
  }
  screen->tile_row_count = screen->tile_count / osc::kTilesPerRow + (screen->tile_count % osc::kTilesPerRow ? 1 : 0);
  if (screen->tile_row_count == 0 || frame == nullptr) return;
  for (int32_t r = 0; r < screen->tile_row_count; ++r) {
    screen->rows[r] = new UiStack(1);
    frame->add_child(screen->rows[r]);
  }
  for (int32_t i = 0; i < screen->tile_count; ++i) screen->rows[i / osc::kTilesPerRow]->add_child(screen->tiles[i]);
  for (int32_t r = 0; r < screen->tile_row_count; ++r) ui_hstack_arrange(screen->rows[r]);
  float y = frame->top_offset();
  if (screen->tile_count <= osc::kTilesPerRow) {
    float b[4];
    ui_element_get_bounds(b, screen->rows[0]);
    y += osc::kTileFactor * (b[3] - b[1]);
  }
  float fb[4];
  ui_element_get_bounds(fb, frame);
  for (int32_t r = 0; r < screen->tile_row_count; ++r) {
    float b[4];
    ui_element_get_bounds(b, screen->rows[r]);
    const float x = ui_element_child_count(screen->rows[r]) >= osc::kTilesPerRow
                        ? 0.0f
                        : osc::kTileFactor * ((fb[2] - fb[0]) - (b[2] - b[0]));
    ui_element_set_position(screen->rows[r], x, y, 0.0f);
    ui_element_get_bounds(b, screen->rows[r]);
    y += b[3] - b[1];
  }
}

PlayerTileScreen::PlayerTileScreen(int32_t argument) : FrontScreen(argument, osc::kPlayerTileName, 1) {}

bool PlayerTileScreen::build() {
  FrontScreen::build();
  UiMenuColumn* list = ui_list_widget_create(this);
  continue_entry = ui_list_widget_add_text_item(list, get_message_text(osc::kMsgLeave));
  ui_list_widget_select_entry(list, continue_entry);
  ui_screen_attach_root(this, list);
  ui_menu_list_measure(list);
  title_frame =
      new UiFramedLabel(get_message_text(osc::kMsgTilesTitle), osc::kPanelTitleFont, osc::kPanelLabelName, 2);
  add_child(title_frame);
  UiPersistentOverlay* o = ui_overlay_get();
  if (o != nullptr && ui_overlay_countdown_running(o) == 0) {
    ui_overlay_show_countdown(o, 1);
    ui_overlay_set_countdown_time(o, osc::kTileFadeStart);
    o->countdown_running = 1;
  }
  return true;
}

void PlayerTileScreen::arrange() {
  ui_screen_centre_elements(this);
  if (title_frame == nullptr) return;
  title_frame->set_size(osc::kTilesFrameWidth, osc::kTilesFrameHeight);
  title_frame->layout();
  ui_element_set_position(title_frame, osc::kTilesFrameX, osc::kTilesFrameY, 0.0f);
  // The grid is built once: a second build would stack new tiles.
  if (grid_built != 0) return;
  grid_built = 1;
  player_tile_grid_build(this, player_tiles_table_get());
}

void PlayerTileScreen::update(float dt) {
  UiPersistentOverlay* o = ui_overlay_get();
  if ((o == nullptr || ui_overlay_countdown_over(o)) && fade_event_sent == 0) {
    // Out of a session there is no lobby to go to: the tiles stay until
    // their entry or B moves on.
    if (lobby_session() != nullptr) action_dispatch_event(&action_state, osc::kEventLobby);
    fade_event_sent = 1;
  }
  FrontScreen::update(dt);
}

bool PlayerTileScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (!FrontScreen::on_item_event(item, kind, event) && item != nullptr && item == continue_entry)
    action_dispatch_event(&action_state, osc::kEventTileContinue);
  return true;
}

namespace {
void drop_friend_dialog(ActionQueue* queue) {
  if (queue->count > 1 && action_queue_last_action(queue) == osc::kEventTileContinue) --queue->count;
}
}  // namespace

void PlayerTileScreen::focus_gained() {
  drop_friend_dialog(action_queue_get());
  FrontScreen::focus_gained();
}

bool PlayerTileScreen::on_back() {
  drop_friend_dialog(action_queue_get());
  return FrontScreen::on_back();
}

PlayerTileScreen* player_tile_screen_create(int32_t argument) {
  return front_screen_create<PlayerTileScreen>(argument);
}

void player_tile_screen_open(int32_t argument) {
  UiSwingTransition* transition = ui_new_element_a();
  PlayerTileScreen* screen = player_tile_screen_create(argument);
  ui_stage_show(screen, transition);
  spdlog::info("player tiles: open with {} tiles", screen->tile_count);
}

}  // namespace vantor
