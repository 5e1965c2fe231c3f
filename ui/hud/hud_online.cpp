/*
 * Runs the HUD of an online match: team rows, clock, roster, name tags, objective markers and a
 * sliding message feed. build creates the elements and one slot per participant, and registers the
 * HUD as a listener for online events. Events only store a text in pending_message; the next
 * update posts it to the feed. Each update then refreshes the panels from the game services, and a
 * second pass places the name tags. The slots tie these together, holding each participant's
 * roster row, tag, last counter and flash time.
 */
#include "ui/hud/hud_online.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include <spdlog/spdlog.h>

#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "core/text/text_copy.h"
#include "platform/maths/float_convert.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/elements/message_log.h"
#include "ui/hud/hud_caption.h"
#include "ui/hud/hud_cards.h"
#include "ui/hud/hud_globals.h"
#include "ui/hud/hud_team_rows.h"
#include "ui/hud/hud_mode_panels.h"
#include "ui/hud/hud_panels.h"
#include "ui/hud/hud_roster.h"
#include "ui/hud/hud_slot.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/toolkit/ui_toolkit.h"
#include "ui/widgets/ui_image.h"

namespace vantor {

namespace hc = hud_constants;

// A nonzero value makes the next overlay update post the banner text once; that update clears it.
uint8_t hud_banner_request = 0;

namespace {

UiText* new_text(UiElement* parent, int32_t font, int32_t align, uint8_t visible) {
  auto* text = new UiText;
  ui_text_set_colour(text, &ui_colour_palette[hc::kTextColour]);
  ui_text_set_font(text, font);
  ui_text_set_halign(text, align);
  ui_element_set_visible(text, visible);
  ui_element_add_child(parent, text);
  return text;
}

// The two team colours: ours, unless the parameter block has its own.
void team_colours(Vec4 out[2]) {
  out[0] = ui_team_colours[0];
  out[1] = ui_team_colours[1];
  ui_game_services().params_read_colours(&out[0], &out[1]);
}

// Gives the feed's x for its age. It slides in up to kFeedSlideInEnd, rests, and after
// kFeedSlideOutStart runs the same path backwards. If those were 0.5 and 4.0, an age of 4.2 would
// map back to 0.5 - 0.2 = 0.3, the place it had at 0.3 on the way in.
float feed_x(float t) {
  float at = t;
  if (t < hc::kFeedSlideInEnd) {
    at = t;
  } else if (t > hc::kFeedSlideOutStart) {
    at = hc::kFeedSlideInEnd - (t - hc::kFeedSlideOutStart);
  } else {
    return hc::kFeedRestX;
  }
  return at * hc::kFeedTimeScale * hc::kFeedDistanceScale - hc::kFeedOffset;
}

}  // namespace

UiMatchOverlay::UiMatchOverlay() : PlayHud(hc::kOnlineHudName) {}

// Ends the registration made at the end of build, so that no event is sent to a destroyed HUD.
UiMatchOverlay::~UiMatchOverlay() { ui_game_services().online_listener_remove(this); }

void UiMatchOverlay::build() {
  PlayHud::build();
  UiGameServices& game = ui_game_services();
  float safe[4];
  game.screen_rect(2, safe);

  const int32_t type = game.play_game_type();
  // The ordinary types get both the team rows and the general panel. kGameTypeRemaining gets only
  // the goal panel in slot 1, and kGameTypeNoPanels gets neither, so team_panel can be null later
  // on.
  if (type != hc::kGameTypeNoPanels && type != hc::kGameTypeRemaining) {
    team_panel = ui_team_rows_create();
    ui_hud_slot_set_content(slots[0], team_panel);
    clock_panel = new UiHudGeneralPanel;
    ui_hud_slot_set_content(slots[1], clock_panel);
  } else if (type == hc::kGameTypeRemaining) {
    ui_hud_slot_set_content(slots[1], ui_hud_mode5_panel_create());
  }

  // One slot per participant of the map, in its order; the table holds eight.
  UiMatchParticipant people[hc::kMatchSlots];
  const int32_t total = game.match_participants(people, hc::kMatchSlots);
  // The service may report more participants than the array holds, so the count is cut before it
  // is used as an index limit.
  slot_count = std::min(total, hc::kMatchSlots);
  if (total > hc::kMatchSlots) spdlog::warn("hud: {} participants; the online HUD shows the first {}", total, hc::kMatchSlots);
  const int32_t own = game.own_team();
  const Vec4& card_colour = own == 0 ? ui_text_colour_red : ui_text_colour_yellow;
  UiElement* entries[hc::kMatchSlots] = {};
  int32_t entry_count = 0;
  for (int32_t i = 0; i < slot_count; ++i) {
    const UiMatchParticipant& p = people[i];
    UiMatchSlot& slot = match_slots[i];
    slot = UiMatchSlot{};
    slot.participant = p.key;
    // Starting from the present counter keeps the first update from taking it for a drop and
    // flashing.
    slot.last_counter = p.counter;
    slot_of_participant[p.key] = i;
    // The slot and its key are kept even for someone unlinked or gone, so the indexes still match
    // the participant list. Such a slot has a null row and name tag, and the updates test for
    // that.
    if (!p.linked || p.left) continue;
    // Roster rows are made for our own team only, while name tags are made for both teams.
    if (p.team == own) {
      UiObjectRecord record;
      // An identity longer than its buffer is passed on with length 0 instead of being read past
      // the end.
      const uint32_t length = p.identity_length <= sizeof p.identity ? p.identity_length : 0;
      ui_object_record_fill(&record, p.identity, length, p.name);
      slot.row = ui_hud_roster_entry_create(&record);
      ui_participant_card_set_colour(slot.row->card, &card_colour);
      entries[entry_count++] = slot.row;
    }
    slot.name_tag = ui_hud_caption_create(hc::kHudFont, p.name);
    ui_element_set_layer(slot.name_tag, hc::kNameTagLayer);
    ui_element_set_visible(slot.name_tag, 0);
    ui_element_add_child(this, slot.name_tag);
  }
  // Built after the loop because it takes the finished list of our team's rows; entry_count may be
  // smaller than slot_count.
  bottom_row = ui_hud_bottom_row_create(entries, entry_count);
  ui_hud_slot_set_content(slots[4], bottom_row);

  mode_caption = new_text(this, hc::kCountFont, 1, 0);
  mode_value = new_text(this, hc::kHudFont, 1, 1);
  ratio_text = new_text(this, hc::kRatioFont, 2, 0);
  detail_text = new_text(this, hc::kRatioFont, 2, 0);

  marker_row = new UiElement;
  ui_hud_slot_set_content(slots[2], marker_row);
  for (UiImage*& marker : markers) {
    marker = new UiImage;
    ui_image_set_texture(marker, hc::kObjectiveMarkerImage, 1);
    ui_element_set_visible(marker, 0);
    ui_element_add_child(marker_row, marker);
  }

  rival_panel = ui_hud_rival_panel_create(this);
  if (rival_panel != nullptr) {
    float b[4];
    ui_element_get_bounds(b, rival_panel);
    // Subtracting the panel's height puts its lower edge kRivalAboveRow above the bottom of the
    // screen rectangle.
    ui_element_set_position(rival_panel, safe[0], safe[3] - (b[3] - b[1]) - hc::kRivalAboveRow, 0.0f);
    ui_hud_slot_set_content(slots[3], rival_panel);
  }

  feed = new UiMessageLog;
  ui_message_log_setup(feed, hc::kFeedLineSpacing, hc::kFeedWidth, hc::kFeedHeight, hc::kHudFont);
  ui_element_set_visible(feed, 0);
  ui_element_set_layer(feed, hc::kNameTagLayer);
  ui_element_add_child(this, feed);
  feed_shown = 0;
  // The feed starts out as already expired, so the first message begins a fresh slide from age 0.
  feed_time = hc::kFeedHideTime;

  game.online_listener_add(this);
}

// The name tags come second, after the base HUD and the panels have been updated.
void UiMatchOverlay::update(float dt) {
  ui_match_overlay_update(this, dt);
  ui_match_overlay_update_name_tags(this);
}

// Only one message can wait: a second one arriving before the next update replaces the first. A
// null record formats with an empty name.
void UiMatchOverlay::log_message(int32_t message, const UiOnlineNotice* record) {
  char line[256];
  format_one_string(line, sizeof line, get_message_text(message), record != nullptr ? record->name : "");
  line[sizeof line - 1] = '\0';
  std::memcpy(pending_message, line, sizeof pending_message);
}

void UiMatchOverlay::log_formatted(const UiOnlineNotice* record) {
  ui_match_overlay_on_peer_event(this, record != nullptr ? record->name : "");
}

// The constructor creates no elements, and update uses the feed and the texts without null checks,
// so build has to run before the first update.
UiMatchOverlay* ui_match_overlay_create() {
  auto* hud = new UiMatchOverlay;
  hud->build();
  return hud;
}

void ui_match_overlay_on_peer_event(UiMatchOverlay* hud, const char* name) {
  // Without the language's text the name alone is shown.
  const char* format = get_message_text(hc::kPeerEventMessage);
  if (format == nullptr || format[0] == '\0') format = hc::kPeerEventFormat;
  format_one_string(hud->pending_message, sizeof hud->pending_message, format, name);
  hud->pending_message[sizeof hud->pending_message - 1] = '\0';
}

// Where the feed is in its slide decides how it reacts. When hidden it starts from 0, and when
// resting it goes back to the start of the rest, so the new line gets the full time. When sliding
// out it turns round at the matching point of the slide in: with the ends at 0.5 and 4.0, an age
// of 4.2 becomes 0.3, and the feed does not jump. A message during the slide in changes neither
// the age nor plays the sound.
void ui_hud_online_post_message(UiMatchOverlay* hud, const char* text) {
  ui_element_set_visible(hud->feed, 1);
  hud->feed_shown = 1;
  const float t = hud->feed_time;
  if (t >= hc::kFeedSlideInEnd) sound_trigger(hc::kFeedSound);
  if (t >= hc::kFeedHideTime)
    hud->feed_time = 0.0f;
  else if (t > hc::kFeedSlideOutStart)
    hud->feed_time = hc::kFeedSlideInEnd - (t - hc::kFeedSlideOutStart);
  else if (t > hc::kFeedSlideInEnd)
    hud->feed_time = hc::kFeedSlideInEnd;
  ui_message_log_add_line(hud->feed, text);
}

// Works on the squared distance, which saves a square root and makes the fade steeper further out.
// If kNameTagFade were 0.01, a distance of 5 would give 1 - 0.25 = 0.75, and 10 or more would give
// 0.
float hud_name_tag_alpha(float distance_squared) {
  return std::max(0.0f, 1.0f - distance_squared * hc::kNameTagFade);
}

void ui_match_overlay_update(UiMatchOverlay* hud, float dt) {
  UiGameServices& game = ui_game_services();
  // The qualified call is needed: a plain update(dt) would dispatch to UiMatchOverlay::update,
  // which calls this function again without end.
  hud->PlayHud::update(dt);

  if (hud_banner_request) {
    hud_banner_request = 0;
    ui_hud_online_post_message(hud, hc::kBannerText);
  }
  // An empty string means nothing is waiting, so the text is cleared once posted; otherwise it
  // would be posted on every update.
  if (hud->pending_message[0] != '\0') {
    ui_hud_online_post_message(hud, hud->pending_message);
    hud->pending_message[0] = '\0';
  }

  // Flashes run down before the counters are compared, so one that starts in this update keeps its
  // full time.
  for (UiMatchSlot& slot : hud->match_slots) {
    if (slot.flash_time > 0.0f) {
      slot.flash_time -= dt;
      if (!(slot.flash_time > 0.0f)) slot.flash_time = 0.0f;
    }
  }

  UiMatchParticipant people[hc::kMatchSlots];
  // Also limited to slot_count, since anyone who joined after build has no slot prepared.
  const int32_t count = std::min(game.match_participants(people, hc::kMatchSlots), hud->slot_count);
  const int32_t own = game.own_team();
  for (int32_t i = 0; i < count; ++i) {
    if (people[i].team != own) continue;
    UiMatchSlot& slot = hud->match_slots[i];
    // Only a fall starts the flash: 5 to 4 does, 4 to 5 just moves the stored value. List position
    // i is taken as slot i here, so the list has to keep the order it had in build.
    if (people[i].counter < slot.last_counter) slot.flash_time = hc::kSlotFlashTime;
    slot.last_counter = people[i].counter;
  }

  // Posting comes before this step, so a new message is already placed for its first dt in the
  // same update.
  hud->feed_time += dt;
  if (hud->feed_time < hc::kFeedHideTime) {
    ui_element_set_position(hud->feed, feed_x(hud->feed_time), hc::kFeedY, 0.0f);
  } else if (hud->feed_shown) {
    hud->feed_shown = 0;
    ui_element_set_visible(hud->feed, 0);
  }

  // Hidden first on each update; only the kGameTypeNoPanels branch below shows them again.
  ui_element_set_visible(hud->mode_caption, 0);
  ui_element_set_visible(hud->mode_value, 0);

  Vec4 colours[2];
  team_colours(colours);
  int64_t totals[2];
  game.team_totals(&totals[0], &totals[1]);
  const int32_t members[2] = {game.team_member_count(0), game.team_member_count(1)};
  // A tie puts team 1 on top: 30 to 30 gives lead 1, and row 0 then shows team 1.
  const int32_t lead = totals[0] > totals[1] ? 0 : 1;

  const int32_t type = game.play_game_type();
  if (type == hc::kGameTypeRemaining) {
    // Nothing of the rows in this type.
  } else if (type == hc::kGameTypeNoPanels) {
    float r[4];
    game.screen_rect(0, r);
    ui_element_set_visible(hud->mode_caption, 1);
    ui_text_set_string(hud->mode_caption, get_message_text(hc::kModeCaptionMessage));
    ui_element_set_position(hud->mode_caption, r[2] - hc::kModeTextX[0], hc::kModeTextY[0], 0.0f);
    char value[48];
    format_number_grouped(value, sizeof value, game.own_second_total());
    ui_element_set_visible(hud->mode_value, 1);
    ui_text_set_string(hud->mode_value, value);
    ui_element_set_position(hud->mode_value, r[2] - hc::kModeTextX[1], hc::kModeTextY[1], 0.0f);
  } else {
    if (hud->team_panel != nullptr) {
      for (int32_t row = 0; row < 2; ++row) {
        const int32_t team = row == 0 ? lead : 1 - lead;
        // The alpha is forced to 1, whatever the parameter block supplied.
        const Vec4 colour{colours[team].x, colours[team].y, colours[team].z, 1.0f};
        ui_team_rows_set_value(hud->team_panel, row, totals[team]);
        ui_team_rows_set_count(hud->team_panel, row, members[team]);
        ui_team_rows_set_colour(hud->team_panel, row, &colour);
      }
    }
    for (int32_t i = 0; i < count; ++i) {
      const UiMatchParticipant& p = people[i];
      if (p.team != own) continue;
      UiHudRosterEntry* row = hud->match_slots[i].row;
      // A teammate who left during the match loses the row, and it is shown again if the flag
      // clears. Anyone without a row from build is passed over.
      if (p.linked && p.left) {
        if (row != nullptr) ui_element_set_visible(row, 0);
        continue;
      }
      if (row == nullptr) continue;
      ui_element_set_visible(row, 1);
      ui_hud_roster_entry_set_score(row, p.score);
      ui_hud_roster_entry_set_number(row, p.counter);
      ui_hud_roster_entry_show_marker(row, p.linked && p.talking && !p.muted ? 1 : 0);
    }
  }

  ui_match_overlay_update_ratio_texts(hud);

  int32_t owners[hc::kMatchMarkers];
  // The reported number may exceed the markers that exist, so it is cut to the size of the array.
  const int32_t objectives = std::min(game.objective_teams(owners, hc::kMatchMarkers), hc::kMatchMarkers);
  float safe[4];
  game.screen_rect(2, safe);
  for (int32_t i = 0; i < objectives; ++i) {
    UiImage* marker = hud->markers[i];
    float b[4];
    ui_element_get_bounds(b, marker);
    const float w = b[2] - b[0];
    // Markers step leftwards from the right side of the screen rectangle. With a width of 20 and a
    // gap of 4 they lie 0, 24 and 48 units from it.
    ui_element_set_position(marker, safe[2] - float(i) * (w + hc::kMarkerGap), safe[1], 0.0f);
    // Only owners 0 and 1 index the team colours; any other value, such as an unowned objective,
    // takes the neutral colour.
    const Vec4 colour = owners[i] == 0 || owners[i] == 1 ? colours[owners[i]] : ui_colour_palette[hc::kNeutralColour];
    ui_image_set_colour_only(marker, colour);
    ui_image_set_vec4_a(marker, colour);
    ui_element_set_visible(marker, 1);
  }
}

void ui_match_overlay_update_ratio_texts(UiMatchOverlay* hud) {
  UiRatioRecord r;
  // Without a record both texts keep their last content and visibility.
  if (!ui_game_services().own_ratio(&r)) return;
  const float ratio = r.current / r.full;
  // Either a running warning or a value below full switches both lines to the alert colour.
  const bool alert = r.warning > 0.0f || ratio < 1.0f;
  const Vec4& colour = ui_colour_palette[alert ? hc::kAlertColour : hc::kTextColour];
  char line[256];
  ui_element_set_visible(hud->ratio_text, 1);
  ui_element_set_position(hud->ratio_text, hc::kRatioAnchorX + hc::kRatioOffsetX, hc::kRatioAnchorY + hc::kRatioOffsetY[0],
                          0.0f);
  ui_text_set_colour(hud->ratio_text, &colour);
  std::snprintf(line, sizeof line, hc::kRatioFormat, get_message_text(hc::kRatioMessage),
                float_to_int32_saturating(ratio));
  ui_text_set_string(hud->ratio_text, line);
  ui_element_set_visible(hud->detail_text, 1);
  ui_element_set_position(hud->detail_text, hc::kRatioAnchorX + hc::kRatioOffsetX,
                          hc::kRatioAnchorY + hc::kRatioOffsetY[1], 0.0f);
  ui_text_set_colour(hud->detail_text, &colour);
  format_one_string(line, sizeof line, hc::kDetailFormat, r.kind_name != nullptr ? r.kind_name : "");
  ui_text_set_string(hud->detail_text, line);
}

void ui_match_overlay_update_name_tags(UiMatchOverlay* hud) {
  UiGameServices& game = ui_game_services();
  // Each tag counts as hidden until the loop places it. Without a reference point the loop does
  // not run, so all tags go dark.
  uint8_t shown[hc::kMatchSlots] = {};
  Vec4 reference;
  int32_t reference_team = 0;
  const bool has_reference = game.target_find_lowest(&reference, &reference_team);
  UiMatchParticipant people[hc::kMatchSlots];
  const int32_t count = std::min(game.match_participants(people, hc::kMatchSlots), hud->slot_count);
  for (int32_t i = 0; i < count && has_reference; ++i) {
    const UiMatchParticipant& p = people[i];
    if (!p.in_world || (p.linked && p.left)) continue;
    // Only exact keys have a slot.
    const auto found = hud->slot_of_participant.find(p.key);
    if (found == hud->slot_of_participant.end()) continue;
    UiHudCaption* tag = hud->match_slots[found->second].name_tag;
    if (tag == nullptr) continue;
    const float dx = p.position.x - reference.x, dy = p.position.y - reference.y;
    const float dz = p.position.z - reference.z, dw = p.position.w - reference.w;
    Vec4 colour{p.colour.x, p.colour.y, p.colour.z, hud_name_tag_alpha(dx * dx + dy * dy + dz * dz + dw * dw)};
    ui_hud_caption_set_colour(tag, &colour);
    // The second and third colours keep the participant's tint but are fully transparent; only the
    // first carries the distance fade.
    colour.w = 0.0f;
    ui_hud_caption_set_colour2(tag, &colour);
    ui_hud_caption_set_colour3(tag, &colour);
    Vec4 screen;
    ui_project_to_screen(&screen, &p.position);
    ui_element_set_centre(tag, screen.x, screen.y - hc::kNameTagOffsetY);
    shown[found->second] = 1;
  }
  // Goes over the whole table, not just count, so tags of participants no longer listed are hidden
  // as well.
  for (int32_t i = 0; i < hc::kMatchSlots; ++i)
    if (hud->match_slots[i].name_tag != nullptr) ui_element_set_visible(hud->match_slots[i].name_tag, shown[i]);
}

}  // namespace vantor
