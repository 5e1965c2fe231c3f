// The page after a play that climbs the played item's records: three award
// marks appear one after another, the score counts up towards the record
// shown in the record row, and each record the count passes flashes the
// highlight and gives way to the next better one, until the final score is
// reached; the score pulses and the menu (continue, replay) shows.
#pragma once

#include <cstdint>

#include "ui/elements/ui_composite.h"
#include "ui/elements/ui_effect_emitter.h"
#include "ui/toolkit/ui_screen.h"

namespace vantor {

class UiDoubleText;
class UiFramedWidgetA;
class UiImage;
class UiListTextEntry;
class UiMenuColumn;
class UiCustomElement;
class UiStack;
class UiText;
class AwardEmitter;
struct CatalogueResultList;
struct PlayResults;

// One award of the play: spins and appears only when achieved.
class AwardMark : public UiCompositeE {
 public:
  explicit AwardMark(uint8_t achieved);
  virtual void build(uint8_t flag);  // award_mark_build
  void update(float dt) override;    // award_mark_update
  // award_mark_appear: when achieved, the spin's burst, then the closing
  // step: the sparkle's start, which restarts the pulse and the pop and
  // sounds 39 (the sound alone for a mark built without them).
  virtual void appear();
  bool is_dim() const { return achieved == 0; }

  uint8_t achieved;
  AwardEmitter* emitter = nullptr;  // an achieved mark's sparkle
};

// The sparkle an achieved mark gives off as it appears: the shared block's
// emitter effect posted at its points round the mark for one run, the
// mark's pulse and pop restarted with it.
class AwardEmitter : public UiEffectEmitter {
 public:
  AwardEmitter(AwardMark* mark, int32_t index);
  void update(float dt) override;  // the run ends once its length is over
};

// Stages of the climb.
enum ScoreClimbStage : int32_t {
  kClimbIdle = 0,
  kClimbWait = 1,
  kClimbReveal = 2,
  kClimbCount = 3,
  kClimbPulse = 4,
  kClimbPass = 5,
  kClimbNextRecord = 6,
  kClimbDone = 7,
};

class ScoreClimbScreen : public UiScreen {
 public:
  explicit ScoreClimbScreen(int32_t page_id);  // score_climb_construct
  void build();                                // score_climb_build
  void layout() override;                      // score_climb_layout
  void on_stage_enter_end(UiStageRef* stage) override;  // score_climb_shown
  void update(float dt) override;                       // score_climb_update
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;  // score_climb_item_chosen
  bool on_back() override { return false; }

  void set_stage(int32_t s);           // score_climb_set_stage
  void advance();                      // score_climb_advance
  void show_record(bool own);          // score_climb_show_record
  // Hold a CatalogueEntriesLock while using the list.
  const CatalogueResultList* record_list() const;

  int32_t page_id;
  UiFramedWidgetA* frame = nullptr;
  AwardMark* marks[3] = {};
  AwardEmitter* mark_emitters[3] = {};  // for the achieved marks (each its mark's emitter)
  float reveal_delays[3] = {};
  uint8_t revealed[3] = {};
  UiDoubleText* score_line = nullptr;
  UiDoubleText* target_line = nullptr;
  UiStack* lines = nullptr;
  UiStack* record_row = nullptr;
  UiText* record_text = nullptr;
  UiCustomElement* record_card = nullptr;
  UiText* no_records_text = nullptr;
  UiImage* highlight = nullptr;
  float highlight_timer = 0.0f;
  uint64_t previous_best = 0;
  uint64_t final_score = 0;
  uint64_t tier_value = 0;
  uint64_t count_target = 0;
  int32_t record_index = 0;
  uint32_t final_rank = 0xFFFFFFFFu;
  uint64_t shown_value = 0;
  uint64_t count_start = 0;
  const PlayResults* session = nullptr;
  int32_t stage = kClimbIdle;
  int32_t pending_stage = kClimbIdle;
  uint8_t left = 0;
  float wait_timer = 0.0f;
  float pulse_phase = 0.0f;
  float count_timer = 0.0f;
  float highlight_alpha = 0.0f;
  UiMenuColumn* menu = nullptr;
  UiListTextEntry* continue_item = nullptr;
  UiListTextEntry* replay_item = nullptr;
  char summary[128] = {};
};
ScoreClimbScreen* score_climb_create(int32_t page_id);
void score_climb_open(int32_t page_id);

}  // namespace vantor
