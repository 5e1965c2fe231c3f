/*
 * Builds list screens and turns a picked entry into a front-end event. The base's build makes the
 * list, lets the subclass fill it through add_entries and attaches it as the root; a later item
 * event is looked up in entries and handed on to chosen as a list position. The grouped list reads
 * its group from the action queue while it is being built, so the group list stores that choice
 * before it dispatches its event.
 */
#include "frontend/records/entry_choice_screens.h"

#include <cstdio>

#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "data/formats/data_arena.h"
#include "data/records/player_record.h"
#include "data/records/player_record_wallet.h"
#include "data/records/profile_store.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/item_descriptor.h"
#include "frontend/screens/screen_pattern.h"
#include "game/data/data_files.h"
#include "game/data/data_params.h"
#include "game/play/play_phase.h"
#include "ui/animation/stage_transitions.h"
#include "ui/records/record_table.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

constexpr size_t kEntryText = 128;

template <typename Screen>
void open_on_stage(int32_t argument, UiStageTransition* (*transition)()) {
  // Without a current stage neither the transition nor the screen is made.
  if (ui_stage_current() == nullptr) return;
  UiStageTransition* t = transition();
  ui_stage_show(entry_choice_create<Screen>(argument), t);
}
UiStageTransition* transition_b() { return ui_new_element_b(); }
UiStageTransition* transition_a() { return ui_new_element_a(); }

}  // namespace

EntryChoiceScreen::EntryChoiceScreen(int32_t argument, const char* name)
    : UiScreen(nullptr, name, ScreenRecord(1, fc::kEntryChoiceOpenSound).get()) {
  (void)argument;
}

void EntryChoiceScreen::build() {
  ui_screen_prepare(this);
  root_centre_y = fc::kEntryChoiceRootY;
  UiMenuColumn* list = ui_list_widget_create(this);
  add_entries(list);
  ui_screen_attach_root(this, list);
}

UiListTextEntry* EntryChoiceScreen::add(UiElement* list, int32_t position, const char* text) {
  UiListTextEntry* entry = ui_list_widget_add_text_item(static_cast<UiMenuColumn*>(list), text);
  // A position outside 0 to 9 still gets its row in the list, but no slot; position_of then
  // answers -1 for it and picking it runs no action.
  if (position >= 0 && position < int32_t(std::size(entries))) entries[position] = entry;
  return entry;
}

int32_t EntryChoiceScreen::position_of(const UiElement* item) const {
  // Unfilled slots are null too, so without this test a null item would match the first empty slot
  // and count as a choice.
  if (item == nullptr) return -1;
  for (int32_t i = 0; i < int32_t(std::size(entries)); ++i)
    if (entries[i] == item) return i;
  return -1;
}

bool EntryChoiceScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  // An event the base consumes never reaches chosen. The kind is not tested afterwards, so
  // whatever event the base leaves over for an entry runs its action.
  if (UiScreen::on_item_event(item, kind, event)) return true;
  const int32_t position = position_of(item);
  if (position < 0) return false;
  chosen(position);
  return true;
}

// --- The parameter-table lists ---

TableEntryScreen::TableEntryScreen(int32_t argument, const char* name, int32_t table, uint8_t numbered)
    : EntryChoiceScreen(argument, name), table(table), numbered(numbered) {}

void TableEntryScreen::add_entries(UiElement* list) {
  for (int32_t i = 0; i < count && i < int32_t(std::size(entries)); ++i) {
    DataHandle handle;
    params_table_handle_at(&handle, uint32_t(table), start + i);
    GridItemDescriptor d;
    const void* record = data_handle_resolve(handle);
    // A skipped entry leaves its slot null and the later ones keep their index, so position i
    // stands for table entry start + i even when the list has gaps. With start 10, position 3 is
    // entry 13 whether or not entry 12 resolved.
    if (record == nullptr || !grid_item_descriptor(record, &d)) continue;
    const char* name = text_lookup_by_key(d.name_key);
    if (numbered != 0) {
      char text[kEntryText];
      // The number shown counts from one across the whole table, not within the group: start 10
      // and i 0 give 11.
      std::snprintf(text, kEntryText, fc::kEntryChoiceNumberFormat, start + i + 1, name);
      text[kEntryText - 1] = '\0';
      add(list, i, text);
    } else {
      add(list, i, name);
    }
    values[i] = d.value_word;
  }
}

void TableEntryScreen::chosen(int32_t position) {
  UiRecordTable* t = get_static_table_columns();
  // A position found in entries has its value filled in by the same pass of add_entries. The
  // selection is written before the dispatch so that it is in place when the event is handled.
  t->request_key = values[position];
  t->request_arg_a = table;
  t->request_arg_b = position;
  action_dispatch_event(&action_state, fc::kEntryChoiceEvent);
}

// Groups 0 and 1 share the first ten entries, which is why the ranges join without a gap: group 1
// ends at entry 9, group 2 covers 10 to 19 and group 5 covers 40 to 49. A negative group counts as
// group 0, and no upper limit is applied here.
void grouped_entry_range(int32_t group, int32_t* start, int32_t* count) {
  if (group <= 0) {
    *start = 0;
    *count = 5;
  } else if (group == 1) {
    *start = 5;
    *count = 5;
  } else {
    *start = 10 * (group - 1);
    *count = 10;
  }
}

GroupedEntryScreen::GroupedEntryScreen(int32_t argument) : TableEntryScreen(argument, fc::kGroupedEntryName, 0, 1) {}

void GroupedEntryScreen::add_entries(UiElement* list) {
  // The range has to be set before the base call, whose loop runs on it; with the initial count of
  // 0 the list would stay empty.
  grouped_entry_range(action_queue_get_choice(action_queue_get()), &start, &count);
  TableEntryScreen::add_entries(list);
}

TripleEntryScreen::TripleEntryScreen(int32_t argument) : TableEntryScreen(argument, fc::kTripleEntryName, 3, 0) {
  count = 3;
}

void TripleEntryScreen::add_entries(UiElement* list) {
  data_file_table_load();
  TableEntryScreen::add_entries(list);
}

FiveEntryScreen::FiveEntryScreen(int32_t argument) : TableEntryScreen(argument, fc::kFiveEntryName, 2, 0) {
  count = 5;
}

TenEntryScreen::TenEntryScreen(int32_t argument) : TableEntryScreen(argument, fc::kTenEntryName, 1, 1) { count = 10; }

// --- The group list ---

GroupChoiceScreen::GroupChoiceScreen(int32_t argument) : EntryChoiceScreen(argument, fc::kGroupChoiceName) {}

void GroupChoiceScreen::add_entries(UiElement* list) {
  for (int32_t i = 0; i < 6; ++i) {
    char text[kEntryText];
    std::snprintf(text, kEntryText, fc::kGroupChoiceFormats[i], get_message_text(fc::kGroupChoiceMessages[i]));
    text[kEntryText - 1] = '\0';
    add(list, i, text);
  }
}

void GroupChoiceScreen::layout() {
  UiScreen::layout();
  ui_screen_centre_elements(this);
}

void GroupChoiceScreen::chosen(int32_t position) {
  // The list position serves as the group number unchanged: the fourth row stores 3, which
  // grouped_entry_range turns into entries 20 to 29.
  action_queue_set_choice(action_queue_get(), position);
  action_dispatch_event(&action_state, fc::kGroupChoiceEvent);
}

// --- The command menu ---

CommandMenuScreen::CommandMenuScreen(int32_t argument) : EntryChoiceScreen(argument, fc::kCommandMenuName) {}

void CommandMenuScreen::add_entries(UiElement* list) {
  for (int32_t i = 0; i < 3; ++i) add(list, i, get_message_text(fc::kCommandMenuMessages[i]));
  // Without a controlling user there is no record to ask: three entries.
  const int32_t user = active_user_index_get();
  const PlayerRecordSet* set = profile_store_get();
  // The range test protects the index below: a user of -1 cast to size_t would become a huge
  // number.
  if (user < 0 || user >= kRecordSlots || set == nullptr) return;
  if (any_item_available(set->records[size_t(user)])) add(list, 3, get_message_text(fc::kCommandMenuMessages[3]));
}

void CommandMenuScreen::chosen(int32_t position) {
  // The test keeps the lookup inside the four events, since entries has room for ten positions.
  if (position < 4) action_dispatch_event(&action_state, fc::kCommandMenuEvents[position]);
}

// --- The descriptor screen ---

DescriptorScreen::DescriptorScreen(int32_t argument)
    : UiScreen(nullptr, fc::kDescriptorScreenName, ScreenRecord(1, fc::kEntryChoiceOpenSound).get()) {
  (void)argument;
}

// Only the common preparation is done; no list is made or attached here.
void DescriptorScreen::build() { ui_screen_prepare(this); }

void grouped_entry_open(int32_t argument) { open_on_stage<GroupedEntryScreen>(argument, &transition_b); }
void group_choice_open(int32_t argument) { open_on_stage<GroupChoiceScreen>(argument, &transition_b); }
void triple_entry_open(int32_t argument) { open_on_stage<TripleEntryScreen>(argument, &transition_b); }
void five_entry_open(int32_t argument) { open_on_stage<FiveEntryScreen>(argument, &transition_b); }
void ten_entry_open(int32_t argument) { open_on_stage<TenEntryScreen>(argument, &transition_b); }
void command_menu_open(int32_t argument) { open_on_stage<CommandMenuScreen>(argument, &transition_b); }
void descriptor_screen_open(int32_t argument) { open_on_stage<DescriptorScreen>(argument, &transition_a); }

}  // namespace vantor
