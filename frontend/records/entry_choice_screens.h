// The entry choice screens: small lists of choices, each choice turned into
// a front-end event. Four list the entries of a parameter table and keep
// the chosen entry as the records view's selection before asking for its
// records (event 5); one lists the six groups of the grouped list; one is
// a fixed menu of three or four commands. The descriptor screen is made the
// same way with its own descriptor.
#pragma once

#include <cstdint>

#include "frontend/screens/screen_pattern.h"
#include "ui/toolkit/ui_screen.h"

namespace vantor {

class UiListTextEntry;

// The base of the family: a list widget as the root, its entries by list
// position; a chosen entry found by position runs the member's action.
class EntryChoiceScreen : public UiScreen {
 public:
  EntryChoiceScreen(int32_t argument, const char* name);
  virtual void build();  // the common steps around add_entries
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;
  // The list position of the element (-1: none of the entries).
  int32_t position_of(const UiElement* item) const;

  UiListTextEntry* entries[10] = {};

 protected:
  virtual void add_entries(UiElement* list) = 0;
  virtual void chosen(int32_t position) = 0;
  UiListTextEntry* add(UiElement* list, int32_t position, const char* text);
};

// A list of one parameter table's entries from `start`; a position whose
// handle does not resolve gets no entry.
class TableEntryScreen : public EntryChoiceScreen {
 public:
  TableEntryScreen(int32_t argument, const char* name, int32_t table, uint8_t numbered);
  uint32_t values[10] = {};
  int32_t table;
  int32_t start = 0;
  int32_t count = 0;

 protected:
  void add_entries(UiElement* list) override;
  void chosen(int32_t position) override;  // the selection, then event 5
  uint8_t numbered;
};

class GroupedEntryScreen : public TableEntryScreen {
 public:
  explicit GroupedEntryScreen(int32_t argument);

 protected:
  void add_entries(UiElement* list) override;  // start and count by the group choice
};
// Group 0: entries 0-4, 1: 5-9, g of 2 or more: 10 (g - 1) and ten entries.
void grouped_entry_range(int32_t group, int32_t* start, int32_t* count);

class TripleEntryScreen : public TableEntryScreen {
 public:
  explicit TripleEntryScreen(int32_t argument);

 protected:
  void add_entries(UiElement* list) override;  // the data file table loaded first
};

class FiveEntryScreen : public TableEntryScreen {
 public:
  explicit FiveEntryScreen(int32_t argument);
};

class TenEntryScreen : public TableEntryScreen {
 public:
  explicit TenEntryScreen(int32_t argument);
};

class GroupChoiceScreen : public EntryChoiceScreen {
 public:
  explicit GroupChoiceScreen(int32_t argument);
  void layout() override;  // centred

 protected:
  void add_entries(UiElement* list) override;
  void chosen(int32_t position) override;  // the group choice, then event 42
};

class CommandMenuScreen : public EntryChoiceScreen {
 public:
  explicit CommandMenuScreen(int32_t argument);

 protected:
  void add_entries(UiElement* list) override;  // the fourth only with an unlocked entry
  void chosen(int32_t position) override;      // events 41, 43, 44, 45
};

class DescriptorScreen : public UiScreen {
 public:
  explicit DescriptorScreen(int32_t argument);
  virtual void build();
};

template <typename Screen>
Screen* entry_choice_create(int32_t argument) {
  return screen_create<Screen>(argument);
}
void grouped_entry_open(int32_t argument);
void group_choice_open(int32_t argument);
void triple_entry_open(int32_t argument);
void five_entry_open(int32_t argument);
void ten_entry_open(int32_t argument);
void command_menu_open(int32_t argument);
void descriptor_screen_open(int32_t argument);

}  // namespace vantor
