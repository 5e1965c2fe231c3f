// The callbacks of the action table: one class per id and variant. Their
// enters put the menu into the arrangement of the new action (scene mode,
// camera move, front state, grid focus, the action queue's busy flag); their
// updates watch the arrangement and name the action to go on with.
#pragma once

#include <cstdint>

#include "frontend/flow/action_table.h"

namespace vantor {

class FrontAction0 : public ActionCallback {
 public:
  void enter(int32_t previous, uint8_t* handled) override;  // idle_state_enter
  int32_t update(float) override { return 0; }
};

class FrontAction1 : public ActionCallback {
 public:
  void enter(int32_t previous, uint8_t* handled) override;
  int32_t update(float) override;
};

// Actions 2 to 6 keep the id they were entered from.
class PreviousActionCallback : public ActionCallback {
 public:
  int32_t previous_action = 0;
};

class FrontAction2 : public PreviousActionCallback {
 public:
  void enter(int32_t previous, uint8_t* handled) override;  // state2_enter
  int32_t update(float) override;
};

class FrontAction3 : public PreviousActionCallback {
 public:
  void enter(int32_t previous, uint8_t* handled) override;  // state3_enter
  int32_t update(float) override;                           // state3_update
};

class FrontAction4 : public PreviousActionCallback {
 public:
  void enter(int32_t previous, uint8_t* handled) override;
  int32_t update(float) override;
};

// Actions 5 and 6 (state5_enter, state5_update, state6_enter): the same
// steps for the menu of their kind, 3 and 4.
class FrontAction5 : public PreviousActionCallback {
 public:
  FrontAction5() : FrontAction5(5, 3) {}
  void enter(int32_t previous, uint8_t* handled) override;
  int32_t update(float) override;

  const int32_t id;
  const int32_t menu_kind;
  // The cell the camera's item view was last built for; -1 for none.
  int32_t viewed_cell = -1;

 protected:
  FrontAction5(int32_t id, int32_t menu_kind) : id(id), menu_kind(menu_kind) {}
};

class FrontAction6 : public FrontAction5 {
 public:
  FrontAction6() : FrontAction5(6, 4) {}
};

struct CameraRecord {
  float values[10];
};

class FrontAction7 : public ActionCallback {
 public:
  FrontAction7();  // action_state7_construct
  void enter(int32_t previous, uint8_t* handled) override;  // state7_enter
  int32_t update(float) override;                           // state7_update
  CameraRecord records[3];
};

class FrontAction9 : public ActionCallback {
 public:
  void enter(int32_t previous, uint8_t* handled) override;  // state9_enter
  int32_t update(float) override;
};

class FrontAction10 : public ActionCallback {
 public:
  void enter(int32_t previous, uint8_t* handled) override;  // state10_enter
  int32_t update(float) override;
};

class FrontAction11 : public ActionCallback {
 public:
  void enter(int32_t previous, uint8_t* handled) override;
  int32_t update(float) override;
  int32_t phase = 0;
  uint8_t alternate = 0;
};

class FrontAction12 : public ActionCallback {
 public:
  void enter(int32_t previous, uint8_t* handled) override;
  int32_t update(float) override;
};

class ReducedAction0 : public ActionCallback {
 public:
  void enter(int32_t previous, uint8_t* handled) override;
  int32_t update(float) override { return 0; }  // state_update_to_idle
};

class ReducedAction1 : public ActionCallback {
 public:
  void enter(int32_t previous, uint8_t* handled) override;
  int32_t update(float) override { return 3; }  // alt_state1_update
};

class ReducedAction3 : public ActionCallback {
 public:
  int32_t update(float) override;
};

class ReducedAction8 : public ActionCallback {
 public:
  void enter(int32_t previous, uint8_t* handled) override;
  int32_t update(float) override { return 8; }
};

class ReducedAction9 : public ActionCallback {
 public:
  void enter(int32_t previous, uint8_t* handled) override;  // alt_state9_enter
  int32_t update(float) override;                           // alt_state9_update
};

// Fills the table's 13 entries with the variant's callbacks.
void front_actions_create(ActionCallback** states, bool alternate);
// The front end's step after a player dismissed the play notice: nothing of
// its own yet.
void frontend_notice_dismissed();

}  // namespace vantor
