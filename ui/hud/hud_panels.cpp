/*
 * Builds and refreshes three HUD panels that share one pattern: a row panel supplies the rows, and
 * texts, counters, cards or images are placed inside them. A create function allocates the
 * elements once, and each panel's update override forwards to a free function that reads the game
 * services again and rewrites the contents. The award panel sets its texts before laying out the
 * bar and marks, because their positions depend on the caption's width. The rival panel refreshes
 * its record first and then advances the pulse with the score that refresh stored.
 */
#include "ui/hud/hud_panels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "platform/system/user_slot.h"
#include "ui/hud/hud_caption.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_counters.h"
#include "ui/hud/hud_rows.h"
#include "ui/hud/play_hud.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/widgets/ui_image.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/elements/user_row_element.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace hc = hud_constants;

namespace {

// The callers read the result as edges: the score panel starts at out[0], out[1], and the award
// panel ends at out[2].
void safe_area(float out[4]) { ui_game_services().screen_rect(2, out); }

// A missing row counts as width 0, so a card can still be built when the row panel has no such
// row.
float row_width(const UiHudRowPanel* panel, int32_t row) {
  if (panel->rows[row] == nullptr) return 0.0f;
  float b[4];
  ui_element_get_bounds(b, panel->rows[row]);
  return b[2] - b[0];
}

// Bounds come as left, top, right, bottom, so a box of 10, 5, 110, 45 gives a width of 100 and a
// height of 40.
void bounds_of(UiElement* element, float* w, float* h) {
  float b[4];
  ui_element_get_bounds(b, element);
  *w = b[2] - b[0];
  *h = b[3] - b[1];
}

// Content of a row at the margin, centred on the row's anchor.
void place_in_row(UiHudRowPanel* panel, int32_t row, UiElement* content) {
  if (panel->rows[row] == nullptr) return;
  panel->rows[row]->add_child(content);
  ui_element_set_position_vcentred(content, hc::kRowMargin, ui_hud_row_anchor_y(panel, row));
}

UiImage* panel_image(UiElement* parent, const char* name) {
  auto* image = new UiImage;
  ui_image_set_texture(image, name, 0);
  ui_element_add_child(parent, image);
  return image;
}

}  // namespace

// ---- The score panel.

UiHudScorePanel::UiHudScorePanel() = default;
void UiHudScorePanel::update(float dt) { ui_hud_score_panel_update(this, dt); }

UiHudScorePanel* ui_hud_score_panel_create(PlayHud* owner) {
  auto* panel = new UiHudScorePanel;
  ui_hud_score_panel_build(panel, owner);
  return panel;
}

void ui_hud_score_panel_build(UiHudScorePanel* panel, PlayHud* owner) {
  UiGameServices& game = ui_game_services();
  panel->owner = owner;
  panel->row_panel = new UiHudRowPanel;
  ui_hud_row_panel_set_rows(panel->row_panel, 0, 1, 0, 0);
  ui_element_add_child(panel, panel->row_panel);
  ui_hud_row_panel_layout(panel->row_panel);
  float area[4];
  safe_area(area);
  ui_element_set_position(panel, area[0], area[1], 0.0f);

  UiHudRowPanel* rows = panel->row_panel;
  // The flow state is read once, at build time. The update only moves whichever element was made
  // here, so identity is held as a plain UiElement and keeps its kind for the panel's life.
  if (game.flow_state_id() == hc::kFlowRosterPlay) {
    UiHudCaption* caption = ui_hud_caption_create(hc::kHudFont, get_message_text(hc::kFlow6CaptionMessage));
    panel->identity = caption;
    place_in_row(rows, 0, caption);
  } else {
    auto* card = new UserRowElement;
    panel->identity = card;
    UserRef user;
    user_ref_init(&user, game.local_peer_index());
    ui_composite_row_build(card, user, 1, 0, 0, row_width(rows, 0));
    user_row_set_name_colour(card, ui_colour_palette[hc::kTextColour]);
    if (rows->rows[0] != nullptr) rows->rows[0]->add_child(card);
    user_row_set_name_colour(card, ui_colour_palette[hc::kTextColour]);
    user_row_set_name_colour3(card, ui_colour_palette[hc::kTextColour3]);
  }
  panel->score_counter = ui_hud_plain_counter_create(hc::kHudFont);
  place_in_row(rows, 1, panel->score_counter);
  panel->team_counter = ui_hud_label_counter_create(hc::kHudFont, hc::kTeamCounterLabel);
  place_in_row(rows, 2, panel->team_counter);
}

void ui_hud_score_panel_update(UiHudScorePanel* panel, float dt) {
  // The qualified call runs the base class update alone. An unqualified call would dispatch to the
  // override, which calls this function again and would never return.
  panel->UiElement::update(dt);
  UiGameServices& game = ui_game_services();
  UiHudRowPanel* rows = panel->row_panel;
  if (panel->identity != nullptr && rows->rows[0] != nullptr) {
    // Centred on row 0 by its box: a caption's text box lies above its
    // origin, a card's below.
    float w, h0, h1, b[4];
    bounds_of(rows->rows[0], &w, &h0);
    ui_element_get_bounds(b, panel->identity);
    h1 = b[3] - b[1];
    // Subtracting b[1] cancels the box's offset from its origin. In a row 40 high, a caption box
    // from -20 to 0 gets y = 10 + 20 = 30 and so covers 10 to 30; a card box from 0 to 20 gets y =
    // 10 and covers the same span.
    ui_element_set_position(panel->identity, hc::kRowMargin, (h0 - h1) * hc::kCentring - b[1], 0.0f);
  }
  ui_hud_counter_set_value_grouped(panel->score_counter, game.own_score());
  ui_hud_counter_set_value(panel->team_counter, game.own_team_count());
}

// ---- The award panel.

UiHudAwardPanel::UiHudAwardPanel() = default;
void UiHudAwardPanel::update(float dt) { ui_hud_award_panel_update(this, dt); }

UiHudAwardPanel* ui_hud_award_panel_create(PlayHud* owner) {
  auto* panel = new UiHudAwardPanel;
  ui_hud_award_panel_build(panel, owner);
  return panel;
}

void ui_hud_award_panel_build(UiHudAwardPanel* panel, PlayHud* owner) {
  panel->owner = owner;
  panel->row_panel = new UiHudRowPanel;
  ui_hud_row_panel_set_rows(panel->row_panel, 1, 1, 0, 3);
  // Nothing of the award panel goes on the third row: hidden, it leaves
  // the panel's bounds and the status counters hang right under the goal.
  if (UiHudRowElement* spare = panel->row_panel->rows[2]) {
    ui_element_set_visible(spare, 0);
    panel->row_panel->update_bounds();
  }
  ui_element_add_child(panel, panel->row_panel);
  ui_hud_award_panel_build_texts(panel);
  // The bar and the marks live in the upper row, beside the upper text.
  UiElement* row = panel->row_panel->rows[0] != nullptr ? static_cast<UiElement*>(panel->row_panel->rows[0])
                                                        : static_cast<UiElement*>(panel);
  for (int32_t i = 0; i < 3; ++i) panel->bar_body[i] = panel_image(row, hc::kAwardBodyImages[i]);
  panel->bar = panel_image(row, hc::kAwardFillImage);
  // Each tier gets two images at the same place, a reached and a pending mark. The layout shows
  // one and hides the other, so nothing is created or freed when an award is reached.
  for (int32_t i = 0; i < hc::kAwardTiers; ++i) {
    panel->reached_marks[i] = panel_image(row, hc::kAwardReachedImage);
    ui_element_set_visible(panel->reached_marks[i], 0);
  }
  for (int32_t i = 0; i < hc::kAwardTiers; ++i) {
    panel->pending_marks[i] = panel_image(row, hc::kAwardPendingImage);
    // The lowest tier keeps this alpha, since the layout later changes only the pending marks of
    // the two higher tiers.
    ui_image_set_alpha(panel->pending_marks[i], hc::kAwardFull);
  }
  float area[4];
  safe_area(area);
  float w, h;
  bounds_of(panel, &w, &h);
  bounds_of(panel->row_panel, &w, &h);
  // The panel is right-aligned by the row panel's width, so this has to come after the spare row
  // is hidden and the bounds are updated.
  ui_element_set_position(panel, area[2] - w, area[1], 0.0f);
}

void ui_hud_award_panel_build_texts(UiHudAwardPanel* panel) {
  for (int32_t r = 0; r < 2; ++r) {
    UiHudRowElement* row = panel->row_panel->rows[r];
    // A missing row leaves its text pointer null, which the update checks before it touches either
    // text.
    if (row == nullptr) continue;
    auto* text = new UiText;
    ui_text_set_colour(text, &ui_colour_palette[hc::kTextColour]);
    ui_text_set_colour3(text, &ui_colour_palette[hc::kTextColour3]);
    ui_text_set_font(text, hc::kHudFont);
    ui_text_set_halign(text, 1);
    if (r == 0) {
      panel->upper_text = text;
      ui_element_set_visible(text, 0);
      ui_text_set_valign(text, 2);
    } else {
      panel->lower_text = text;
      ui_text_set_valign(text, 1);
    }
    row->add_child(text);
  }
}

void ui_hud_award_panel_update(UiHudAwardPanel* panel, float dt) {
  panel->UiElement::update(dt);
  // Both functions below use the two texts without a check of their own. If either is missing, the
  // bar and the marks are not refreshed either.
  if (panel->upper_text == nullptr || panel->lower_text == nullptr) return;
  // The texts go first: the layout measures the upper text and shifts the bar and the marks left
  // by its width, so it needs this frame's caption.
  ui_hud_award_panel_update_texts(panel);
  ui_hud_award_panel_layout(panel);
}

int64_t hud_goal_shown(int64_t score, const uint32_t goals[3], bool* all_reached) {
  *all_reached = score >= int64_t(goals[2]);
  // Reaching a goal exactly moves on to the next. With goals 100, 200 and 300, a score of 100
  // shows 200, and a score of 300 returns 300 with all_reached set. The goals are widened to
  // signed 64 bits so that a negative score compares as below the first.
  if (score < int64_t(goals[0])) return goals[0];
  if (score < int64_t(goals[1])) return goals[1];
  return goals[2];
}

// The caption over the next goal not reached, or message 406 once the
// highest is; both placed in their rows every frame.
void ui_hud_award_panel_update_texts(UiHudAwardPanel* panel) {
  UiGameServices& game = ui_game_services();
  const float k = hc::kCentring;
  for (UiText* text : {panel->upper_text, panel->lower_text}) {
    ui_text_set_colour(text, &ui_colour_palette[hc::kTextColour]);
    ui_text_set_colour3(text, &ui_colour_palette[hc::kTextColour3]);
    ui_element_set_visible(text, 0);
  }
  float w_cap, h_cap, w1 = 0.0f, h1 = 0.0f, w2 = 0.0f, h2 = 0.0f;
  bounds_of(panel->upper_text, &w_cap, &h_cap);
  if (panel->row_panel->rows[0] != nullptr) bounds_of(panel->row_panel->rows[0], &w1, &h1);
  if (panel->row_panel->rows[1] != nullptr) bounds_of(panel->row_panel->rows[1], &w2, &h2);
  ui_element_set_visible(panel->upper_text, 1);
  ui_text_set_string(panel->upper_text, get_message_text(hc::kGoalCaptionMessage));
  // Right-aligned at the row margin: the award marks line up left of it.
  ui_element_set_position(panel->upper_text, w1 - hc::kRowMargin, (h1 - h_cap) * k, 0.0f);

  ui_element_set_visible(panel->lower_text, 1);
  const bool service = game.award_service_present();
  uint32_t goals[3];
  // The layout picks its thresholds by the same rule, which keeps the printed goal and the bar's
  // segments in step. Change both together.
  for (int32_t t = 0; t < 3; ++t) goals[t] = service ? game.award_threshold(t) : hc::kAwardDefaultThresholds[t];
  bool all_reached = false;
  const int64_t goal = hud_goal_shown(game.own_score(), goals, &all_reached);
  if (all_reached) {
    ui_text_set_string(panel->lower_text, get_message_text(hc::kGoalReachedMessage));
  } else {
    // The goal comes from a 32-bit threshold, so it has at most ten digits and three group
    // separators, well within the buffer.
    char buffer[32];
    format_number_grouped(buffer, sizeof(buffer), goal);
    ui_text_set_string(panel->lower_text, buffer);
  }
  // The anchor sits at the row's middle with no text height taken off, unlike the upper text,
  // which was built with a different vertical alignment.
  ui_element_set_position(panel->lower_text, w2 - hc::kRowMargin, h2 * k, 0.0f);
}

void ui_hud_award_panel_layout(UiHudAwardPanel* panel) {
  UiGameServices& game = ui_game_services();
  const bool service = game.award_service_present();
  uint32_t t[3];
  for (int32_t k = 0; k < 3; ++k) t[k] = service ? game.award_threshold(k) : hc::kAwardDefaultThresholds[k];
  const uint64_t s = uint64_t(game.own_score());
  const float k = hc::kCentring;

  float w0 = 0.0f, h0 = 0.0f, wu, hu;
  if (panel->row_panel->rows[0] != nullptr) bounds_of(panel->row_panel->rows[0], &w0, &h0);
  bounds_of(panel->upper_text, &wu, &hu);

  // 1-3: the body and the fill's origin at the body's top-left corner.
  ui_element_set_visible(panel->bar, 1);
  for (UiImage* body : panel->bar_body) ui_element_set_visible(body, 1);
  const float xc = hc::kAwardBarX + w0 * k - wu;
  const float yc = h0 * k + hc::kAwardBarY;
  for (UiImage* body : panel->bar_body) ui_element_set_centre(body, xc, yc);
  float wb, hb;
  bounds_of(panel->bar_body[0], &wb, &hb);
  ui_element_set_position(panel->bar, xc - wb * k, yc - hb * k, 0.0f);

  // 4-5: the fill, segment by segment.
  auto lerp = [](float a, float b, float r) { return a + (b - a) * r; };
  float f = 0.0f;
  bool framed = false;
  // Each branch maps its share of the score onto its own stretch of the bar. With thresholds 1000,
  // 3000 and 6000, a score of 2000 gives (2000 - 1000) / (3000 - 1000) = 0.5, halfway along the
  // second stretch. A branch is entered only when its upper threshold exceeds its lower one, so no
  // divisor is zero.
  if (s == 0) {
    f = 0.0f;
  } else if (s < t[0]) {
    f = lerp(hc::kAwardFill[0][0], hc::kAwardFill[0][1], float(double(s) / double(t[0])));
  } else if (s < t[1]) {
    f = lerp(hc::kAwardFill[1][0], hc::kAwardFill[1][1], float(double(s - t[0]) / double(t[1] - t[0])));
    framed = true;
  } else if (s < t[2]) {
    f = lerp(hc::kAwardFill[2][0], hc::kAwardFill[2][1], float(double(s - t[1]) / double(t[2] - t[1])));
    framed = true;
  } else {
    f = hc::kAwardFull;
    framed = true;
  }
  // The middle and front body images take the frame colour from the first threshold on.
  if (framed) {
    ui_image_set_colour(panel->bar_body[1], ui_colour_palette[hc::kFrameColour]);
    ui_image_set_colour(panel->bar_body[2], ui_colour_palette[hc::kFrameColour]);
  }
  // The same fraction crops the texture and scales the image, so the fill is cut off at its end
  // instead of being squeezed.
  ui_image_set_uv_rect(panel->bar, 0.0f, 0.0f, f, hc::kAwardFull);
  ui_element_set_scale_x(panel->bar, f);

  // 6: the marks from the highest award down, right to left.
  bool reached[3];
  // The marks follow the service's own record of awards, not the score. Without the service all
  // three stay pending, even though the bar still fills against the default thresholds.
  for (int32_t i = 0; i < 3; ++i) reached[i] = service && game.award_reached(i);
  // The caption ends at the row margin, so this is its left edge less the inset. The marks run
  // leftwards from there, highest tier first.
  float x = w0 - hc::kRowMargin - wu - hc::kAwardMarkInset;
  const float y = h0 * k;
  for (int32_t i = 2; i >= 0; --i) {
    UiImage* shown = reached[i] ? panel->reached_marks[i] : panel->pending_marks[i];
    UiImage* hidden = reached[i] ? panel->pending_marks[i] : panel->reached_marks[i];
    ui_element_set_visible(shown, 1);
    ui_element_set_visible(hidden, 0);
    ui_element_set_centre(shown, x, y);
    // Later passes of the loop override earlier ones, so the order matters. The outcome is that
    // the next award to earn is at full alpha and those beyond it are dim: with only the lowest
    // reached, the middle mark is full and the highest dim; with none reached, both are dim.
    if (i == 2) ui_image_set_alpha(panel->pending_marks[2], hc::kAwardFull);
    if (i == 1) ui_image_set_alpha(panel->pending_marks[2], reached[1] ? hc::kAwardFull : hc::kAwardDimAlpha);
    if (i == 0) {
      if (reached[0]) {
        ui_image_set_alpha(panel->pending_marks[1], hc::kAwardFull);
      } else {
        ui_image_set_alpha(panel->pending_marks[1], hc::kAwardDimAlpha);
        ui_image_set_alpha(panel->pending_marks[2], hc::kAwardDimAlpha);
      }
    }
    // The step is measured on the pending mark whichever of the two is shown, so the spacing does
    // not depend on the reached image's size.
    float wp, hp;
    bounds_of(panel->pending_marks[i], &wp, &hp);
    x -= wp + hc::kAwardMarkGap;
  }
}

// ---- The rival panel.

UiHudRivalPanel::UiHudRivalPanel() : shown_record_hash(hc::kRivalNothingShown) {}
void UiHudRivalPanel::update(float dt) { ui_hud_rival_panel_update(this, dt); }

// Only the row panel decides the bounds, so other children cannot widen them. They are cleared
// while there is no row panel, as between construction and build.
void UiHudAwardPanel::update_bounds() {
  if (row_panel != nullptr) ui_element_bounds_from(this, row_panel);
  else ui_element_clear_bounds(this);
}

void UiHudRivalPanel::update_bounds() {
  if (row_panel != nullptr) ui_element_bounds_from(this, row_panel);
  else ui_element_clear_bounds(this);
}

UiHudRivalPanel* ui_hud_rival_panel_create(PlayHud*) {
  auto* panel = new UiHudRivalPanel;
  panel->row_panel = new UiHudRowPanel;
  ui_hud_row_panel_set_rows(panel->row_panel, 0, 1, 0, 4);
  ui_element_add_child(panel, panel->row_panel);
  panel->rival_card = new UserRowElement;
  if (panel->row_panel->rows[0] != nullptr) panel->row_panel->rows[0]->add_child(panel->rival_card);
  ui_element_set_visible(panel->rival_card, 0);
  panel->record_counter = ui_hud_plain_counter_create(hc::kHudFont);
  place_in_row(panel->row_panel, 1, panel->record_counter);
  ui_element_set_visible(panel->record_counter, 0);
  // This text shares row 0 with the rival card. Both start hidden, and the refresh shows one or
  // the other depending on whether a record was found.
  panel->empty_text = new UiText;
  ui_text_set_colour(panel->empty_text, &ui_colour_palette[hc::kTextColour]);
  ui_text_set_colour3(panel->empty_text, &ui_colour_palette[hc::kTextColour3]);
  ui_text_set_font(panel->empty_text, hc::kHudFont);
  ui_text_set_string(panel->empty_text, get_message_text(hc::kRivalNoneMessage));
  place_in_row(panel->row_panel, 0, panel->empty_text);
  ui_element_set_visible(panel->empty_text, 0);
  panel->shown_record_hash = hc::kRivalNothingShown;
  panel->pulse_phase = 0.0f;
  return panel;
}

uint32_t ui_hud_name_hash(const uint8_t* name, int32_t length) {
  uint32_t h = 0;
  // For the bytes of "ab" the hash is 97 * 31 + 98 = 3105. A byte of 0xFF adds -1, not 255, so
  // dropping the signed cast would change the hash of names with bytes above 127.
  for (int32_t i = 0; i < length; ++i) h = h * 31u + uint32_t(int32_t(int8_t(name[i])));
  return h;
}

void ui_hud_rival_panel_refresh(UiHudRivalPanel* panel) {
  UiGameServices& game = ui_game_services();
  UiRivalRecord record;
  const bool found = game.rival_record_find(game.own_score(), &record);
  panel->found = found ? 1 : 0;
  panel->found_score = found ? record.score : 0;
  UiHudRowPanel* rows = panel->row_panel;
  if (found) {
    const int32_t length = std::min<int32_t>(record.name_length, int32_t(sizeof(record.name)));
    const uint32_t h = length > 0 ? ui_hud_name_hash(record.name, length) : 0;
    // A record with no name that is not the player's own gives nothing to build a card from. The
    // previous card and its hash stay, while the score beside it still changes.
    const bool nameless_other = record.name_length <= 0 && !record.own_record;
    // The refresh runs every frame, so the card is rebuilt only when the name hash differs from
    // the one shown.
    if (h != panel->shown_record_hash && !nameless_other) {
      const int32_t local = game.local_peer_index();
      UserSlotSource* users = user_slot_source();
      const UserRecord* user = users != nullptr ? users->get_user_record(local) : nullptr;
      // This must run before shown_record_hash is overwritten, because it asks whose card is being
      // replaced. Going from rival A to rival B reports a pass; replacing the player's own card or
      // the initial sentinel does not. Without a user record that has an identity, nothing is
      // reported.
      if (user != nullptr && user->identity.length > 0) {
        const int32_t n = int32_t(std::min<uint32_t>(user->identity.length, sizeof(user->identity.block)));
        const uint32_t own = ui_hud_name_hash(user->identity.block, n);
        // The card moves on from someone else's record: that rival is passed.
        if (own != panel->shown_record_hash && panel->shown_record_hash != hc::kRivalNothingShown)
          game.own_rival_passed_set();
      }
      panel->shown_record_hash = h;
      UserRef card;
      // The player's own record may carry no name, in which case the card is made from the local
      // peer instead of the record's bytes.
      if (record.own_record && record.name_length <= 0) {
        user_ref_init(&card, local);
      } else {
        UserIdBlob identity;
        // The length already fits the record's name buffer; this second clamp fits it to the
        // identity block, whose size is a separate matter.
        const uint32_t n = uint32_t(std::clamp<int32_t>(length, 0, int32_t(sizeof identity.block)));
        std::memcpy(identity.block, record.name, n);
        identity.length = n;
        user_ref_assign(&card, identity, record.text.c_str());
      }
      ui_composite_row_build(panel->rival_card, card, 1, 0, 0, row_width(rows, 0));
      ui_element_set_position_vcentred(panel->rival_card, hc::kRowMargin, ui_hud_row_anchor_y(rows, 0));
    }
    ui_hud_counter_set_value_grouped(panel->record_counter, record.score);
    ui_element_set_visible(panel->record_counter, 1);
    ui_element_set_visible(panel->rival_card, 1);
  } else {
    // The card is only hidden and its hash kept, so if the same record is found again it reappears
    // without a rebuild.
    ui_element_set_visible(panel->record_counter, 0);
    ui_element_set_visible(panel->rival_card, 0);
  }
  const uint32_t flow = game.flow_state_id();
  // In the two top flow states the panel stays up without a record, which is when the empty text
  // can be seen.
  const uint8_t shown = found || flow == hc::kFlowRivalTopA || flow == hc::kFlowRivalTopB ? 1 : 0;
  if (panel->visible != shown) ui_element_set_visible(panel, shown);
  // Standing with nothing to chase, the panel says so rather than showing
  // empty rows.
  if (panel->empty_text != nullptr) {
    ui_element_set_visible(panel->empty_text, found ? 0 : 1);
    if (!found) ui_element_set_position_vcentred(panel->empty_text, hc::kRowMargin, ui_hud_row_anchor_y(rows, 0));
  }

  // At phase 0 the frame colour rests at the base brightness. Once the phase is positive,
  // brightness swings around twice the base, up to 1 above and 1 below it.
  const float phase = panel->pulse_phase;
  const float brightness =
      phase <= 0.0f ? hc::kRivalPulseBase + phase : 2.0f * hc::kRivalPulseBase + std::sin(phase);
  const Vec4& frame = ui_colour_palette[hc::kFrameColour];
  const Vec4 colour{brightness * frame.x, brightness * frame.y, brightness * frame.z, hc::kRivalPulseAlpha};
  if (rows->rows[1] != nullptr) rows->rows[1]->set_colour(&colour);
}

void ui_hud_rival_panel_update(UiHudRivalPanel* panel, float dt) {
  panel->UiElement::update(dt);
  // The refresh comes first because the step below needs its found flag and score. The colour
  // drawn this frame therefore uses the phase from the previous update.
  ui_hud_rival_panel_refresh(panel);
  // Without a record the chase time keeps its value.
  if (!panel->found) return;
  panel->pulse_phase = hud_chase_time_step(panel->pulse_phase, ui_game_services().own_score(), panel->found_score, dt);
}

float hud_chase_time_step(float chase, int64_t score, int64_t record, float dt) {
  // A negative score chases nothing: it counts as 0, not as a huge value.
  const float ratio = float(double(uint64_t(std::max<int64_t>(score, 0)))) / float(double(uint64_t(record)));
  // Both ends of the band are excluded. A score of 900 against a record of 1000 gives 0.9; inside
  // the band the phase grows with elapsed time, not per frame, and leaving the band drops it to 0,
  // so the next chase starts its pulse afresh.
  if (hc::kRivalChaseLow < ratio && ratio < hc::kRivalChaseHigh) return chase + dt * hc::kRivalPulseRate;
  return 0.0f;
}

}  // namespace vantor
