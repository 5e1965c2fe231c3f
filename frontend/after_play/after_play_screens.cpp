#include "frontend/after_play/after_play_screens.h"

#include <algorithm>
#include <cstdio>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/item_descriptor.h"
#include "frontend/model/menu_object.h"
#include "frontend/after_play/ranked_entry_list.h"
#include "frontend/screens/screen_pattern.h"
#include "game/data/data_params.h"
#include "game/flow/state_requests.h"
#include "game/scoring/play_results.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/elements/ui_double_text.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

UiDoubleText* value_row(UiStack* stack, int32_t message, const char* value) {
  auto* row = new UiDoubleText;
  ui_double_text_build(row, 3, fc::kAfterPlayRowGap);
  ui_double_text_set_string(row, get_message_text(message), value);
  ui_element_add_child(stack, row);
  return row;
}

UiStack* summary_column() {
  UiStack* stack = ui_vstack_construct();
  ui_vstack_set_spacing(stack, fc::kAfterPlaySpacing);
  return stack;
}

int32_t record_kind(const void* record) {
  GridItemDescriptor descriptor;
  return grid_item_descriptor(record, &descriptor) ? descriptor.kind : -1;
}

}  // namespace

uint64_t summary_shown_score(uint64_t score, float t) {
  if (t >= 1.0f) return score;
  const float shown = float(score) * t;
  return shown > 0.0f ? uint64_t(shown) : 0;
}

const char* summary_field_picture(int32_t kind) {
  for (const auto& p : fc::kSummaryFieldPictures)
    if (p.kind == kind) return p.picture;
  return nullptr;
}

const void* selected_params_record(int32_t selector, int32_t index) {
  DataHandle handle;
  params_table_handle_at(&handle, uint32_t(selector), index);
  return data_handle_resolve(handle);
}

void summary_return_to_menu() {
  action_queue_restart(action_queue_get(), fc::kActionMainMenu, -1);
  const int32_t state = menu_object != nullptr ? menu_object->mode : 0;
  if (state == 3) action_dispatch_event(&action_state, 11);
  else if (state == 4) action_dispatch_event(&action_state, 12);
}

// --- The session summary ---

SessionSummaryScreen::SessionSummaryScreen(void* owner) : OnlineListScreen(owner, fc::kSummaryScreenName) {}

void SessionSummaryScreen::build() {
  OnlineListScreen::build();
  params.footer_mode = fc::kSummaryPanelMode;
  UiMenuColumn* list = ui_list_widget_create(this);
  choice_109 = ui_list_widget_add_text_item(list, get_message_text(109));
  choice_89 = ui_list_widget_add_text_item(list, get_message_text(89));
  choice_87 = ui_list_widget_add_text_item(list, get_message_text(fc::kRankingRowMessage));
  ui_screen_attach_root(this, list);
  finish();
}

const void* SessionSummaryScreen::selected_record() {
  return selected_params_record(selected_table_get(), selected_item_get());
}

UiElement* SessionSummaryScreen::build_summary() {
  auto* label = new UiFramedLabel(get_message_text(438), 3, fc::kAfterPlayLabelName, 2);
  image = new UiImage(fc::kSummaryImageName);
  // A stale record or a kind without a picture keeps the default.
  const char* picture = summary_field_picture(record_kind(selected_record()));
  ui_image_set_texture(image, picture != nullptr ? picture : fc::kSummaryDefaultPicture, 1);
  label->add_child(image);
  stack = summary_column();
  label->add_child(stack);
  const PlayResults* session = session_object_get();
  score = session != nullptr && session->final_score > 0 ? uint64_t(session->final_score) : 0;
  score_row = value_row(stack, 438, format_number_grouped(score));
  // The second value is the play's kills, under their caption.
  char text[32];
  std::snprintf(text, 31, fc::kSummaryValueFormat,
                format_number_grouped(uint64_t(uint32_t(session != nullptr ? session->kills : 0))));
  text[31] = '\0';
  second_row = value_row(stack, 44, text);
  return label;
}

void SessionSummaryScreen::layout() {
  OnlineListScreen::layout();
  float w = 0.0f, h = 0.0f;
  online_list_content_size(this, &w, &h);
  // The summary's label fills the container, its title a band at the top:
  // at its 0 x 0 the title stood alone past the container's left edge.
  if (auto* label = dynamic_cast<UiFramedLabel*>(summary)) {
    label->set_size(w, h);
    label->layout();
  }
  if (stack != nullptr) {
    ui_element_set_position(stack, w * fc::kSummaryHorizontalFactor, fc::kSummaryStackY, 0.0f);
    ui_vstack_arrange(stack);
  }
  if (image != nullptr) ui_element_set_centre(image, w * fc::kSummaryHorizontalFactor, fc::kSummaryImageY);
}

void SessionSummaryScreen::update(float dt) {
  online_update(dt);
  timer += dt;
  if (score_row != nullptr) ui_double_text_set_right_string(score_row, format_number_grouped(summary_shown_score(score, timer)));
  poll();
}

bool SessionSummaryScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (UiScreen::on_item_event(item, kind, event)) return true;
  if (item == nullptr) return false;
  if (item == choice_87) {
    action_dispatch_event(&action_state, 5);
    return true;
  }
  if (item == choice_89) {
    summary_return_to_menu();
    return true;
  }
  if (item == choice_109) {
    if (menu_object != nullptr && grid_selected_item(menu_object) != nullptr) action_invoke_id10(&action_state);
    return true;
  }
  return false;
}

bool SessionSummaryScreen::on_back() {
  action_queue_go_back();
  summary_return_to_menu();
  return true;
}

SessionSummaryScreen* summary_screen_create(void* owner) { return screen_create<SessionSummaryScreen>(owner); }

void summary_screen_show(int32_t) { screen_open_swing<SessionSummaryScreen, void*>(&summary_screen_create, nullptr); }

// --- The play results ---

int32_t results_award_count(const void* session) {
  const auto* r = static_cast<const PlayResults*>(session);
  if (r == nullptr) return 0;
  return (r->tier_top != 0 ? 1 : 0) + (r->tier_middle != 0 ? 1 : 0) + (r->tier_low != 0 ? 1 : 0);
}

uint64_t results_target_pick(int32_t awards, const uint32_t targets[3]) {
  if (awards <= 0) return targets[2];
  if (awards == 1) return targets[1];
  return targets[0];
}

PlayResultsScreen::PlayResultsScreen(void* owner) : OnlineListScreen(owner, fc::kPlayResultsScreenName) {}

void PlayResultsScreen::build() {
  OnlineListScreen::build();
  UiMenuColumn* list = ui_list_widget_create(this);
  first_item = ui_list_widget_add_text_item(list, get_message_text(89));
  second_item = ui_list_widget_add_text_item(list, get_message_text(405));
  third_item = ui_list_widget_add_text_item(list, get_message_text(fc::kRankingRowMessage));
  ui_screen_attach_root(this, list);
  content->layout();
  ranked_list = new RankedEntryList;
  online_list_content_size(this, &ranked_list->width, &ranked_list->height);
  ui_clip_panel_set_size(ranked_list->list, ranked_list->width, ranked_list->height * fc::kRankedListHeightFactor);
  ranked_list->fill(session_object_get());
  content->add_child(ranked_list);
  finish();
}

const void* PlayResultsScreen::selected_record() {
  return selected_params_record(fc::kResultsParamsTable, selected_item_get());
}

UiElement* PlayResultsScreen::build_summary() {
  const PlayResults* session = session_object_get();
  // A play of several players leaves their total here.
  score = session != nullptr ? session->final_score : 0;
  const int32_t n = results_award_count(session);
  char text[256];
  if (n == 0) std::snprintf(text, 255, fc::kResultsTitleNone, get_message_text(415));
  else std::snprintf(text, 255, fc::kResultsTitleSome, n, get_message_text(414));
  text[255] = '\0';
  auto* label = new UiFramedLabel(text, 3, fc::kAfterPlayLabelName, 2);
  title = label->title;
  // Without a record there is no target: its line is left out.
  GridItemDescriptor descriptor;
  const bool has_record = grid_item_descriptor(selected_record(), &descriptor);
  summary_stack = summary_column();
  const int64_t shown = score;
  // The score under the total's caption, the target under the target's, as
  // every other page and the HUD caption them.
  score_row = value_row(summary_stack, fc::kResultsScoreMessage, format_number_grouped(uint64_t(shown < 0 ? 0 : shown)));
  // A team play adds each team's total.
  if (session != nullptr && session->players.teamed != 0)
    for (int32_t t = 0; t < 2; ++t) {
      const int64_t total = session->players.team_totals[t];
      team_rows[t] = value_row(summary_stack, fc::kResultsTeamMessages[t],
                               format_number_grouped(uint64_t(total < 0 ? 0 : total)));
    }
  // An item with no award targets has no target to show.
  if (has_record && (descriptor.thresholds[0] | descriptor.thresholds[1] | descriptor.thresholds[2]) != 0) {
    target = results_target_pick(n, descriptor.thresholds);
    target_row = value_row(summary_stack, fc::kResultsTargetMessage, format_number_grouped(target));
  }
  label->add_child(summary_stack);
  return label;
}

void PlayResultsScreen::layout() {
  OnlineListScreen::layout();
  float w = 0.0f, h = 0.0f;
  online_list_content_size(this, &w, &h);
  if (ranked_list != nullptr) {
    ranked_list->width = w;
    ranked_list->height = h;
    ranked_list->layout();
  }
  // The ranked rows fill the lower part from h x factor down: the summary
  // stands in the part above them. Placed at h x factor it lay over the
  // first rows.
  // The summary's label fills the part above the rows, less the ranked
  // list's caption band: at its 0 x 0 its title was centred on the
  // container's left edge, over the caption and the frame's title.
  // A gap keeps the caption off the label's bright rim.
  auto* label = dynamic_cast<UiFramedLabel*>(summary);
  if (label != nullptr) {
    const float caption = ranked_list != nullptr && ranked_list->caption != nullptr
                              ? ui_element_bounds_height(ranked_list->caption)
                              : 0.0f;
    label->set_size(w, std::max(0.0f, h * fc::kRankedListHeightFactor - caption - fc::kResultsCaptionGap));
    label->layout();
  }
  if (summary_stack != nullptr) {
    ui_vstack_arrange(summary_stack);
    // Centred in the label's body, under its title band: centred on the
    // whole label its first row touched the band's rim.
    float top = 0.0f, body = h * fc::kRankedListHeightFactor;
    if (label != nullptr) {
      top = label->top_offset();
      body = label->content_height();
    }
    const float y = top + std::max(0.0f, (body - ui_element_bounds_height(summary_stack)) * fc::kCentring);
    ui_element_set_position(summary_stack, w * fc::kRankedListHeightFactor + fc::kResultsSummaryOffset, y, 0.0f);
  }
}

bool PlayResultsScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (UiScreen::on_item_event(item, kind, event)) return true;
  if (item == nullptr) return false;
  if (item == third_item) {
    action_dispatch_event(&action_state, 5);
    return true;
  }
  if (item == first_item) {
    action_queue_restart(action_queue_get(), fc::kActionMainMenu, -1);
    action_dispatch_event(&action_state, 23);
    return true;
  }
  if (item == second_item) {
    action_invoke_id10(&action_state);
    if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_close(host, 1);
    return true;
  }
  return false;
}

PlayResultsScreen* results_screen_create(void* owner) { return screen_create<PlayResultsScreen>(owner); }

void results_screen_show(int32_t) { screen_open_swing<PlayResultsScreen, void*>(&results_screen_create, nullptr); }

}  // namespace vantor
