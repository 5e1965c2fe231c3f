// The level records page: the online records of the grid's selected entry
// beside its name, its three score tiers (by three, two and one marks), a
// hint and a turning preview of a model. Its root list plays the entry or
// opens the ranking; a button opens the entry's information.
#pragma once

#include <cstdint>

#include "frontend/model/menu_object.h"
#include "frontend/screens/result_screens.h"
#include "ui/elements/ui_effect_element.h"

namespace vantor {

class UiImage;
class UiListTextEntry;
class UiMenuColumn;
class UiText;
struct ObjectDefinition;

// A model that turns about its upright axis under a fixed tilt, fitted to
// the preview size by its largest extent.
class EntryPreview : public UiModelView {
 public:
  EntryPreview();
  void update(float dt) override;  // entry_preview_update, then the draw's transform

  float spin_angle = 0.0f;
  Mat44 shown = {};  // the transform last handed to the model
};
// One turn step: the angle grows by speed x dt and comes back by one period
// once past it.
float entry_preview_turn(float angle, float dt);
// The largest of the model's three extents (0 for an empty model).
float entry_preview_extent(const ObjectDefinition* definition);
// The model's transform: the tilt after the spin, then the element's world
// transform with its first two rows scaled by s and its third by -s.
Mat44 entry_preview_transform(const Mat44& world, float spin, float s);

class LevelRecordsScreen : public RecordsScreenBase {
 public:
  explicit LevelRecordsScreen(int32_t page_id);  // level_records_construct

  void build() override;                 // level_records_build
  UiElement* create_content() override;  // level_records_create_content
  void layout() override;                // level_records_layout
  void update(float dt) override;        // level_records_update
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // level_records_handle_input
  bool on_back() override;               // level_records_back
  void table_closed() override;          // level_records_table_closed
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;  // level_records_item_chosen
  const RecordsEntryRecord* entry_record() override;  // level_records_entry_record
  int32_t records_kind() override;                    // level_records_kind

  UiElement* mark_holders[6] = {};
  UiModelView* marks[6] = {};  // the mark shape, one in each holder
  UiText* tier_texts[3] = {};
  EntryPreview* preview = nullptr;
  UiText* hint_text = nullptr;
  UiText* name_text = nullptr;
  UiListTextEntry* row_89 = nullptr;
  UiListTextEntry* row_87 = nullptr;
  RecordsEntryRecord entry;
  bool has_entry = false;
  GridInputPause grid_paused;  // the grid behind takes no pads meanwhile
};
LevelRecordsScreen* level_records_create(int32_t page_id);
void level_records_open(int32_t page_id);

}  // namespace vantor
