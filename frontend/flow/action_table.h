// The front end's flow: a small state machine of numbered actions (0 to 12),
// one callback object per id. Entering an action runs its enter once; while
// it is current its update runs every frame and names the action to go on
// with. Action 0 is idle: the table then neither steps nor draws anything.
#pragma once

#include <cstdint>

namespace vantor {

inline constexpr int32_t kActionTableSize = 13;

class ActionCallback {
 public:
  virtual ~ActionCallback() = default;
  // `previous` is the id current until now; setting *handled consumes the
  // event that caused the switch.
  virtual void enter(int32_t previous, uint8_t* handled) {}
  // The id to continue with (its own to stay).
  virtual int32_t update(float seconds) = 0;
};

struct ActionTable {
  int32_t current_id = 0;
  float time_in_state = 0.0f;
  // 13 entries once front_setup ran; an entry is null for an id the variant
  // does not use.
  ActionCallback** states = nullptr;
  // Cleared by every unsuspended play step.
  uint32_t action_state_word = 0;
};

// The program-wide table.
extern ActionTable action_state;

void action_table_construct(ActionTable* table);
// Destroys every state object and the array.
void action_table_destroy(ActionTable* table);
// An id outside 0-12 counts as one without a callback.
void action_table_invoke(ActionTable* table, int32_t id, uint8_t* handled);
void action_dispatch_event(ActionTable* table, int32_t event);
void action_invoke_id10(ActionTable* table);
void action_table_reset(ActionTable* table);
// Once per frame with the frame time.
void action_table_step(ActionTable* table, float seconds);
void action_table_draw(ActionTable* table);
void action_table_auto_advance(ActionTable* table);
// Opens the front end: the menu object, camera and scene on first use, the
// scene's opening, mode 1, the front state prepared and set to 0, the state
// objects of the variant on first use.
void front_setup(ActionTable* table);
// Whether the selected grid item may be opened (actions 3, 4 and 6 only).
bool front_selected_item_unlocked(const ActionTable* table);

// The shared step of action 11's update: the result page of the menu state.
void menu_state_action_push();
// The page after an online game (outcome tiles or level progress); -1
// without an online session.
int32_t online_after_play_action();

}  // namespace vantor
