// The sixteen request builders. Each reports one game event as a JSON object
// (the common head: event kind, display name, session text, date-time text,
// then the parameters object, which starts with the platform text) and hands
// the compact text to request_submit. They run on the main thread, keep
// nothing between calls and report nothing to their callers.
#pragma once

#include <cstdint>

namespace vantor {

// The three figures of the front-end user's record that many requests carry:
// all 0 while no user controls the front end.
struct RecordFigures {
  int32_t play_counter = 0;
  int32_t award_points = 0;
  int32_t balance = 0;
};
RecordFigures record_figures_front_end_user();

// A saved record was read and accepted: builders 1 and 2 while the loaded
// record's sent flags are 0 (their completions mark that record's slot), then
// builder 3.
void json_request_build_1(int32_t record_slot);
void json_request_build_2(int32_t record_slot);
void request_1_mark_sent(int32_t record_slot);
void request_2_mark_sent(int32_t record_slot);
void json_request_build_3();
// The game-flow teardown begins.
void json_request_build_4();
// A front-end screen was left by its back control.
void json_request_build_5(const char* screen_name);
// An action was accepted into the front-end action queue.
void json_request_build_6(const char* action_name);
// The currency balance changed: what was spent, what was received, why.
void json_request_build_7(const char* transaction_text, int32_t spent, int32_t received, int32_t item_count,
                          const char* item_kind_text, const char* item_name_text);
// A play started (the start record's flag byte clear).
void json_request_build_8(uint32_t flag, uint32_t start_word, const char* first_item_name,
                          const char* second_item_name);
// A level was cleared.
void json_request_build_9(int32_t amount_earned, uint64_t score, int32_t result_word, int32_t award_points,
                          uint32_t flag, uint32_t entry_index);
// A level result without a clear.
void json_request_build_10(uint32_t flag, uint32_t entry_index, int32_t amount_earned, uint32_t score_low,
                           int32_t result_word);
// A play started (flag byte set), was won, or ended in a draw or a loss.
void json_request_build_11(const char* play_kind, const char* play_name, uint32_t mode_word);
void json_request_build_12(const char* play_kind, const char* play_name, uint32_t mode_word);
void json_request_build_13(const char* play_kind, const char* play_name, uint32_t mode_word);
// An item's state word changed.
void json_request_build_14(const char* change_text, const char* item_name);
// A counted value went up by one.
void json_request_build_15(const char* subject_text, int32_t new_value);
// A result's score.
void json_request_build_16(uint32_t entry_index, uint64_t score);

}  // namespace vantor
