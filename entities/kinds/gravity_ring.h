// Kind 5, the gravity ring: a ring of 24 segments that takes ten hits. Its
// first hit switches it to its struck look and makes it a gravity well
// that turns, pulls and swirls the entities around it, absorbs those that
// come within its radius (each adds a hit), bends the shots' courses and
// posts a ring item at a fixed period. At sixteen hits left it warns; past
// sixteen it splits into fifteen kind-14 entities in three rings and leaves
// on the next step. Every hit pushes its neighbours away. It holds one
// sound instance for its whole life.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"
#include "entities/rewards/entity_rewards.h"
#include "sound/frontend/sound_command.h"

namespace vantor {

struct ForcePointView;
struct KindParamRecord;

class EntityKind5 : public Entity, public RewardCountSource {
 public:
  // entity_kind5_setup.
  explicit EntityKind5(const Vec4* position);
  // entity_kind5_destroy: hands the sound instance back, leaves kind5_list.
  ~EntityKind5() override;

  // entity_kind5_step.
  void update() override;
  void on_contact(const Vec4* normal) override;
  void hit(const HitRecord* record) override;
  void kill(const HitRecord* record) override;
  // The hits that do not kill do nothing more.
  void damaged(const HitRecord* record) override {}
  // entity_kind5_burst: the kill's effects.
  void kill_effects(const HitRecord* record, uint32_t options) override;
  // entity_kind5_glow.
  void glow() override;
  // entity_kind5_draw.
  void prepare_draw(const Mat44* matrix) override;
  // entity_kind5_sound, once its spawning is over.
  void on_spawn_complete() override;
  // The kind keeps its heading to the field's turns.
  void update_heading() override {}
  // A kill's reward grows with the entities the ring absorbed.
  int32_t reward_count_word() const override { return absorbed_count; }

  int32_t hits_left = 0;
  uint8_t struck = 0;
  uint8_t silent_death = 0;
  int32_t warn_steps = 0;
  float pulse_phase = 0.0f;
  uint8_t pushed = 0;
  uint8_t grew = 0;
  float pulse_value = 0.0f;
  uint8_t split_pending = 0;
  int32_t absorbed_count = 0;
  float swirl_angle = 0.0f;
  float ring_timer = 0.0f;
  ObjectListNode kind_link{this};
  SoundHandle sound;
  const KindParamRecord* params_base = nullptr;
  const KindParamRecord* params_alt = nullptr;
  const KindParamRecord* params_current = nullptr;
};

// Every live ring, oldest first; the sound step walks it when play is
// suspended or resumed.
OwningObjectList& kind5_list();
void kind5_list_clear();
// The 24 segments of every ring, built by the first set-up.
extern float kind5_outline[48][3];
// The angle of one full turn for the kind (the title's data, not read-only).
extern float kind5_turn;
extern uint8_t kind5_outline_ready;

EntityKind5* entity_kind5_setup(void* storage, const Vec4* position);
// The gravity field: the entities and shots of the grid cells in reach.
void entity_kind5_field(EntityKind5* ring);
// Pushes every world object in reach away (not type 14, nor those flagged
// 0x1, 0x80 or 0x1000).
void entity_push_neighbours(EntityKind5* ring);
// Whether every member of the world order is an entity, reward, fade, shot or
// hit wave, each in its own class's list: the push and the frame's submission
// pass then walk those lists.
bool world_members_all_listed();
// Whether the push measures its members eight at a time (where the processor
// can) or four; both push every member alike.
extern bool ring_push_lanes_eight;
// struck and silent_death set, the outline dropped.
void entity_kind5_quiet(EntityKind5* ring);
// The ring as the sparks read it: a force point once struck, weighted by
// this step's push (first) or absorption (second).
ForcePointView gravity_ring_force_point(const EntityKind5& ring);

}  // namespace vantor
