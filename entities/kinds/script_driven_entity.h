// The script-driven entity (type 41): an entity whose look and behaviour
// live in its script table. The set-up reads its size, colour, outline,
// settings and flags from the table; every step the table's update
// handler runs and the object pulls back the angle, velocity, colour and
// flags the script wrote, and publishes its velocity when it queries the
// grid. Contacts hand the script the reflected motion; the destroy handler
// runs from the destructor, which gives both registry references back.
#pragma once

#include <cstdint>

#include "core/bases/entity_script_bridge.h"
#include "entities/entity/entity.h"
#include "entities/rewards/entity_rewards.h"

namespace vantor {

class ScriptDrivenEntity : public Entity, public RewardCountSource {
 public:
  // The set-up: the table on top of the state goes into the registry.
  ScriptDrivenEntity(const Vec4* position, void* state);
  ~ScriptDrivenEntity() override;

  // kind29_update.
  void update() override;
  // kind29_contact.
  void on_contact(const Vec4* normal) override;
  // Ignored while the script's flag C is set.
  void hit(const HitRecord* record) override;
  // The heading turned by the script's angle about the field's normal.
  void update_heading() override;

  float script_param = 0.0f;
  float script_angle = 0.0f;
  EntityScriptRef script_ref;
  EntityScriptRef method_ref;
  uint8_t uses_grid = 0;
  uint8_t emits_trail = 0;
  uint8_t script_flag_c = 0;
  // The two integer settings the table may give; setting A is the units a
  // kill of it drops.
  int32_t setting_a = 2;
  int32_t setting_b = 50;
  int32_t reward_count_word() const override { return setting_a; }
  // The outline the set-up built (owned).
  float (*owned_outline)[3] = nullptr;
};

ScriptDrivenEntity* script_driven_entity_setup(void* storage, const Vec4* position, void* state);
// Reads the outline member of the table on top of the state: true when it
// is a table. Reading stops at the first missing or mistyped segment.
bool script_driven_read_outline(ScriptDrivenEntity* entity, void* state, const char* key);

// The description table pushed on the state's stack; nothing stays pushed
// (false) when the reference names no table.
bool script_driven_push_table(ScriptDrivenEntity* entity, void* state);
// Pops what the push left.
void script_driven_pop_table(ScriptDrivenEntity* entity, void* state);
// Whether the handler table has a function of the name.
bool script_driven_has_handler(ScriptDrivenEntity* entity, const char* name);
// Starts the handler of the name with the handler table as its one
// argument: 1, or 0 when there is none.
int32_t script_driven_call_handler(ScriptDrivenEntity* entity, const char* name);

bool kind29_call_method(ScriptDrivenEntity* entity, const char* name);
void kind29_pull_script_fields(ScriptDrivenEntity* entity);
void kind29_publish_velocity(ScriptDrivenEntity* entity);

}  // namespace vantor
