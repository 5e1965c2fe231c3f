/*
 * Applies the result of a level run to a player's record and passes it on to the online services
 * and statistics. The public functions choose a table and a variant and hand over to one shared
 * routine. It updates the table entry first, then credits, cursor and charges, and ends by merging
 * the running game's statistics into the lifetime ones. The order matters, since later steps read
 * what earlier ones stored.
 */
#include "data/records/progress_commit.h"

#include "data/records/json_document.h"
#include "data/requests/json_requests.h"
#include "data/records/player_record_constants.h"
#include "data/records/player_record_services.h"
#include "data/records/player_record_statistics.h"
#include "data/records/progress_documents.h"
#include "data/records/progress_tables.h"

namespace vantor {

using namespace record_const;

namespace {

// Full also handles grants, credits and charges. Short stores bests even for a run that was not
// completed and leaves the cursor alone. Table1 moves the cursor, carries on without an entry and
// does not fill previous_best.
enum class Variant { Full, Short, Table1 };

void raise_u64(const ProgressEntry& e, size_t off, uint64_t v) {
  if (v > e.u64(off)) e.set_u64(off, v);
}
void raise_f32(const ProgressEntry& e, size_t off, float v) {
  if (v > e.f32(off)) e.set_f32(off, v);  // NaN never replaces
}

// Runs for uncompleted results too. An equal score is no new best, so nothing is stored or sent
// for it.
void record_new_best(PlayerRecord& r, int32_t slot, uint32_t table, int32_t entry, const LevelResult& result,
                     uint64_t now) {
  RecordServices& s = record_services();
  ProgressEntry e = progress_entry_get(r, table, entry);
  if (!(result.score > e.u64(pent::score))) return;
  e.set_u64(pent::score, result.score);
  e.set_u64(pent::score_extra, now);
  // Marked before the upload starts, because a successful upload clears the mark; setting it
  // afterwards could leave a finished upload pending.
  e.set_u8(pent::submit_pending, 1);
  // The board's row goes online; its success clears the upload mark.
  s.stats_write_score(slot, s.level_board_id_get(table, entry), table, entry, result.score);
  std::string text;
  // Built after the entry has its new score, so the document is made from the updated record. The
  // parse below serves only as a check: text that fails it is not queued, yet still goes to
  // stats_submit_text.
  progress_document_table(text, r, table, entry);
  JsonDocument doc;
  if (json_document_parse(doc, text.c_str(), text.size())) s.catalogue_queue_document(text, s.player_online_id(), 1);
  s.stats_upload_record(r);
  s.stats_submit_text(slot, text);
}

void commit(PlayerRecordSet& set, int32_t slot, uint32_t table, int32_t entry, LevelResult& result, Variant v) {
  // Must precede the indexing of set.records, which has kRecordSlots as its limit here.
  if (slot < 0 || slot >= kRecordSlots) return;
  RecordServices& s = record_services();
  PlayerRecord& r = set.records[size_t(slot)];
  StatsRecord* run = s.run_statistics();
  bool completed = result.completed != 0;

  // Read before record_new_best can overwrite the score; later it would return the new one. Full
  // does this ahead of the entry test, so the caller gets a value even when the commit stops
  // there.
  if (v == Variant::Full) result.previous_best = progress_entry_score(r, table, entry);
  ProgressEntry e = progress_entry_get(r, table, entry);
  // Table1 continues without an entry: the entry and cursor steps are skipped, but the extra
  // report and the statistics merge still happen.
  if (!e && v != Variant::Table1) return;
  if (v == Variant::Short) result.previous_best = progress_entry_score(r, table, entry);

  int tier_code = 0;
  if (e) {
    s.level_flags_or(1, table, entry);
    if (!kReadOnlyRecords) s.catalogue_record_score(slot, table, entry, result.score);
    uint64_t now = s.online_time_now();
    record_new_best(r, slot, table, entry, result, now);

    if (completed) {
      s.level_flags_or(2, table, entry);
      if (v == Variant::Full) s.statistics_event_flags_or(0x80000);
      if (v == Variant::Table1) s.statistics_event_flags_or(0x100000);
      if (v == Variant::Full && result.grant_present) {
        reward_item_grant(r, result.grant);
        // Clearing the fired byte lets one_shot_take succeed again if the one-shot is armed.
        r.set_u8(rec::one_shot_fired, 0);
      }
      uint8_t* flags = e.data() + pent::flags;
      // The highest tier wins, and its level flags include those of the lower ones: tier1 raises
      // 4, 8 and 16, tier2 raises 8 and 16, tier3 only 16.
      if (result.tier1) {
        progress_flags_set_tier1(flags);
        s.level_flags_or(4 | 8 | 16, table, entry);
        tier_code = 3;
      } else if (result.tier2) {
        progress_flags_set_tier2(flags);
        s.level_flags_or(8 | 16, table, entry);
        tier_code = 2;
      } else if (result.tier3) {
        progress_flags_set_tier3(flags);
        s.level_flags_or(16, table, entry);
        tier_code = 1;
      }
      progress_flags_set_result(flags);
    }

    if (completed || v == Variant::Short) {
      raise_u64(e, pent::best_a, result.best_a);
      raise_u64(e, pent::best_b, result.best_b);
      raise_f32(e, pent::ratio_a, result.ratio_a);
      raise_f32(e, pent::ratio_b, result.ratio_b);
      raise_f32(e, pent::ratio_c, result.ratio_c);
      // Goals are sticky: a goal byte goes from 0 to 1 when the run did not miss it, and a later
      // miss does not clear it.
      if (e.u8(pent::goal_a) == 0 && result.goal_a_missed == 0) e.set_u8(pent::goal_a, 1);
      if (e.u8(pent::goal_b) == 0 && result.goal_b_missed == 0) e.set_u8(pent::goal_b, 1);
      if (e.u8(pent::goal_c) == 0 && result.goal_c_missed == 0) e.set_u8(pent::goal_c, 1);
      // Collects the bits so that one call raises them together. A missed goal_a with a nonzero
      // best_a gives 32 + 128 = 160; with no bit set the call is left out.
      uint32_t masks = 0;
      if (result.goal_a_missed) masks |= 32;
      if (result.goal_b_missed) masks |= 64;
      if (result.best_a != 0) masks |= 128;
      if (result.goal_c_missed) masks |= 256;
      if (result.ratio_b > 0.0f) masks |= 512;
      if (result.ratio_c > 0.0f) masks |= 1024;
      if (result.best_b != 0) masks |= 2048;
      if (masks) s.level_flags_or(masks, table, entry);
      if (run) {
        uint8_t* st = run->data();
        if (v == Variant::Full) stats_raise_best_score(st, result.score);
        // Set here but never cleared, so one matching result marks the rest of the running game's
        // statistics.
        if (st[stat_off::sticky_flag] == 0 && result.special_code == 1) st[stat_off::sticky_flag] = 1;
        if (result.stat_peak > load_be_f32(st + stat_off::best_real))
          store_be_f32(st + stat_off::best_real, result.stat_peak);
      }
      stats_changed_raise();
    }
  }

  if (v == Variant::Full) {
    if (completed && s.flow_state_id() == 4 && run)
      store_be32(run->data() + stat_off::tally_c, load_be32(run->data() + stat_off::tally_c) + 1);
    // Added whether or not the level was completed. The balance is read afresh because a grant
    // above may have changed it, and the unsigned sum keeps an overflow defined.
    r.set_i32(rec::credits, int32_t(uint32_t(r.i32(rec::credits)) + uint32_t(result.credits_earned)));
    if (run) stats_add_tally_d(run->data(), uint32_t(result.credits_earned));
    json_request_build_7(kCreditsEventName, 0, result.credits_earned, 0, kCreditsEventTextA, kCreditsEventTextB);
    r.set_u32(rec::last_table_points, progress_table_points(r, table));
  }

  // The cursor step needs a real entry: entry -1 would wrap to level 0.
  if ((v == Variant::Full || v == Variant::Table1) && e && completed) {
    size_t c = PlayerRecord::cursor(table);
    // Replaying a level below the reached one leaves the cursor alone. In a table of 10 levels,
    // completing entry 4 with reached level 4 moves it to 5; completing entry 9, the last, sets
    // the flag instead. A stale table changes nothing.
    if (uint32_t(entry) >= r.u32(c + rec::cursor_reached_level)) {
      if (std::optional<uint32_t> levels = s.params_table_levels(table)) {
        if (*levels != 0 && uint32_t(entry) == *levels - 1) {
          r.set_u8(c + rec::cursor_flag, 1);
        } else {
          r.set_u32(c + rec::cursor_reached_level, uint32_t(entry) + 1);
        }
      }
    }
  }

  if (v == Variant::Full) {
    // Only an uncompleted run costs a charge, and only while the timer flag is set. The test above
    // 0 keeps the unsigned word from wrapping to 4294967295.
    if (s.game_timer_flag() && !completed && r.u32(rec::charges) > 0) r.set_u32(rec::charges, r.u32(rec::charges) - 1);
    if (completed) {
      json_request_build_9(result.credits_earned, result.score, result.report_value, tier_code, 0, uint32_t(entry));
    } else {
      json_request_build_10(0, uint32_t(entry), result.credits_earned, uint32_t(result.score), result.report_value);
    }
  }

  if (result.extra_report) json_request_build_16(uint32_t(entry), result.score);
  // Comes after the last change to the running statistics, so the tallies raised above are part of
  // this merge.
  s.stats_merge(r.statistics(), run);
  stats_changed_raise();
}

}  // namespace

void level_result_commit(PlayerRecordSet& set, int32_t slot, uint32_t table, int32_t entry, LevelResult& result) {
  commit(set, slot, table, entry, result, Variant::Full);
}
void level_result_commit_short(PlayerRecordSet& set, int32_t slot, uint32_t table, int32_t entry,
                               LevelResult& result) {
  commit(set, slot, table, entry, result, Variant::Short);
}
// The table is fixed at 1, and the result's previous_best stays as the caller left it.
void level_result_commit_table1(PlayerRecordSet& set, int32_t slot, int32_t entry, LevelResult& result) {
  commit(set, slot, 1, entry, result, Variant::Table1);
}
void level_result_commit_table2(PlayerRecordSet& set, int32_t slot, int32_t entry, LevelResult& result) {
  level_result_commit_short(set, slot, 2, entry, result);
}
void level_result_commit_table3(PlayerRecordSet& set, int32_t slot, int32_t entry, LevelResult& result) {
  level_result_commit_short(set, slot, 3, entry, result);
}

// A null set makes this and the two functions below do nothing, so callers can pass on a failed
// lookup.
void progress_update_table(PlayerRecordSet* set, int32_t slot, uint32_t t, int32_t n, LevelResult& result) {
  if (set) level_result_commit(*set, slot, t, n, result);
}
void progress_update_kind(PlayerRecordSet* set, int32_t slot, uint32_t kind, int32_t n, LevelResult& result) {
  if (set) level_result_commit_short(*set, slot, kind, n, result);
}
void progress_update_flow6(PlayerRecordSet* set, int32_t slot, int32_t n, LevelResult& result) {
  if (set) level_result_commit_table1(*set, slot, n, result);
}

void statistics_items_check(uint8_t*) { record_services().statistics_items_evaluate(); }

}  // namespace vantor
