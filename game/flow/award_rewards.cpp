/*
 * Carries out the rewards of completed awards: each grant changes the slot's player record or the
 * platform's achievements, and most also append a row for the results display. Row texts come from
 * the message table, and two kinds attach an action picked by their parameter. RewardGroup passes
 * the same slot and row list to its children, so their rows land in child order.
 */
#include "game/flow/award_rewards.h"

#include <cstdio>

#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/player_record_profile.h"
#include "data/records/player_record_wallet.h"
#include "data/requests/request_module.h"
#include "game/flow/constants.h"
#include "online/people/friends.h"

namespace vantor {

namespace fc = flow_constants;

// Both tables start out null; until an entry is filled, its reward's row simply carries no action.
RewardRowAction reward_screens_b[6] = {};
RewardRowAction reward_screens_d[6] = {};

namespace {

const char* message(int32_t id) {
  const char* text = get_message_text(id);
  // A missing text becomes an empty one, because a std::string must not be built from null.
  return text ? text : "";
}

void add_row(RewardRowList* rows, std::string label, RewardRowAction action = nullptr) {
  RewardRow row;
  row.label = std::move(label);
  row.action = action;
  reward_row_list_append(rows, row);
}

// The message used as a format with one number: only a single %d (or %i)
// takes the number; the text is data, so anything else is shown as it is.
std::string with_number(const char* text, int32_t n) {
  std::string out = text;
  for (const char* spec : {"%d", "%i"}) {
    const size_t at = out.find(spec);
    if (at != std::string::npos) {
      // Both specifiers are two characters long. "Got %d" with 50 becomes "Got 50"; only the first
      // match is replaced, and %i is tried only when there is no %d.
      out.replace(at, 2, std::to_string(n));
      break;
    }
  }
  return out;
}

RewardRowAction screen(RewardRowAction (&table)[6], int32_t param) {
  return param >= 0 && param < fc::kRewardScreenCount ? table[param] : nullptr;
}

}  // namespace

void reward_row_copy(RewardRow* target, const RewardRow& source) {
  target->label = source.label;
  target->detail = source.detail;
  target->action = source.action;
}

void reward_row_list_append(RewardRowList* list, const RewardRow& row) {
  RewardRow copy;
  reward_row_copy(&copy, row);  // before the storage can move
  list->push_back(std::move(copy));
}

RewardRowList& pending_result_lines() {
  // One list shared by all callers, built on first use; rows stay in it until a caller removes
  // them.
  static RewardRowList rows;
  return rows;
}

int32_t RewardItemA::grant(int32_t slot, RewardRowList* rows) {
  // Without a record only this change is skipped; the row is still added and the answer is still
  // 1.
  if (PlayerRecord* r = player_record_of_slot(slot)) profile_entry_announce(*r, param);
  add_row(rows, message(fc::kRowItemA));
  return 1;
}

int32_t RewardItemB::grant(int32_t slot, RewardRowList* rows) {
  if (PlayerRecord* r = player_record_of_slot(slot)) profile_entry_complete(*r, param);
  add_row(rows, message(fc::kRowItemB), screen(reward_screens_b, param));
  return 1;
}

int32_t RewardItemC::grant(int32_t slot, RewardRowList* rows) {
  if (PlayerRecord* r = player_record_of_slot(slot)) upgrade_entry_announce(*r, param);
  add_row(rows, message(fc::kRowItemC));
  return 1;
}

int32_t RewardItemD::grant(int32_t slot, RewardRowList* rows) {
  if (PlayerRecord* r = player_record_of_slot(slot)) upgrade_entry_mark_done(*r, param);
  add_row(rows, message(fc::kRowItemD), screen(reward_screens_d, param));
  return 1;
}

int32_t RewardAdd::grant(int32_t slot, RewardRowList* rows) {
  if (PlayerRecord* r = player_record_of_slot(slot)) credits_add(*r, param);
  add_row(rows, with_number(message(fc::kRowAdd), param));
  return 1;
}

int32_t RewardEnable::grant(int32_t slot, RewardRowList* rows) {
  if (PlayerRecord* r = player_record_of_slot(slot); r && param >= 0 && param < 6) unlock_set(*r, param);
  char label[256];
  // A longer text is cut to 255 characters plus the terminator.
  std::snprintf(label, sizeof label, fc::kEnableRowFormat, message(fc::kRowEnable));
  add_row(rows, label);
  return 1;
}

int32_t RewardFlag::grant(int32_t slot, RewardRowList* rows) {
  if (PlayerRecord* r = player_record_of_slot(slot)) profile_entry_mark_seen(*r, param);
  add_row(rows, message(fc::kRowFlag));
  return 1;
}

int32_t RewardBit::grant(int32_t slot, RewardRowList* rows) {
  PlayerRecord* r = player_record_of_slot(slot);
  // A param with bit 0x20 set changes nothing: 3 sets mask bit 0x8, while 35 is ignored. The & 31
  // keeps the shift inside the 32-bit word.
  if (r && !(param & 0x20)) r->set_u32(rec::item_mask, r->u32(rec::item_mask) | (1u << (param & 31)));
  add_row(rows, message(fc::kRowBit));
  return 1;
}

int32_t RewardFlagByte::grant(int32_t slot, RewardRowList*) {
  if (PlayerRecord* r = player_record_of_slot(slot)) r->set_u8(rec::one_shot_armed, 1);
  return 1;
}

int32_t RewardMaskBit::grant(int32_t slot, RewardRowList*) {
  if (PlayerRecord* r = player_record_of_slot(slot); r && !(param & 0x20)) reward_mask_set(*r, param & 31);
  return 1;
}

int32_t RewardPlatformAward::grant(int32_t slot, RewardRowList*) {
  // Awarded at full progress, and only for a signed-in user; the answer is 1 either way.
  if (user_signed_in(slot)) achievement_award(slot, uint32_t(param), 1.0f);
  return 1;
}

int32_t RewardGroup::grant(int32_t slot, RewardRowList* rows) {
  for (size_t i = 0; i < children.size(); ++i) {
    // Null children are skipped and the children's answers are not used.
    if (children[i]) children[i]->grant(slot, rows);
  }
  return 1;
}

}  // namespace vantor
