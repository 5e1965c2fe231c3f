// Kind 8, the crawler: a head that crawls over the field, wobbling from side
// to side as it steers toward its target, and fifteen segments that follow
// it one after the other. A hit on the head or on any segment kills the head
// and lets the segments go; each then drifts for a while (longest at the
// tail end) and dies by itself, with its reward when the head's death was
// a rewarding one. Six segments, from the tail end on, carry the rewards.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"
#include "entities/rewards/entity_rewards.h"

namespace vantor {

class EntityKind8Segment;

class EntityKind8 : public Entity {
 public:
  // entity_kind8_setup: builds the chain.
  explicit EntityKind8(const Vec4* position);
  // entity_kind8_destruct: the segments go free without reward.
  ~EntityKind8() override;

  // entity_kind8_update.
  void update() override;
  // entity_kind8_steer.
  void post_update() override { update_heading(); }
  void update_heading() override;
  // entity_kind8_bounce.
  void on_contact(const Vec4* normal) override;
  // entity_kind8_on_hit.
  void kill(const HitRecord* record) override;
  // entity_kind8_play_sound, once its appearing is over.
  void on_spawn_complete() override;
  // entity_kind8_release_segments: each segment goes free, rewarding its
  // own death or not.
  void release_segments(uint8_t reward);

  Vec4 start_position;
  float phase;
  int32_t segment_count = 0;
  EntityKind8Segment* first_segment = nullptr;
  Vec4 base_heading;
  float steer_angle = 0.0f;
};

class EntityKind8Segment : public Entity, public RewardCountSource {
 public:
  // entity_kind8_segment_init.
  EntityKind8Segment(const Vec4* position, EntityKind8* head, EntityKind8Segment* next, float y_scale,
                     float brightness, float delay, float angle, float taper, int32_t chain_index);
  // entity_kind8_segment_destruct.
  ~EntityKind8Segment() override;

  // entity_kind8_segment_update.
  void update() override;
  // The segment sets its own heading.
  void update_heading() override {}
  // entity_kind8_segment_bounce: the inward motion is taken out.
  void on_contact(const Vec4* normal) override;
  // entity_kind8_segment_touch: a kind-1 hit only flashes.
  void hit(const HitRecord* record) override;
  // entity_kind8_segment_on_hit.
  void kill(const HitRecord* record) override;
  // entity_kind8_segment_draw.
  void prepare_draw(const Mat44* transform) override;
  void glow() override {}
  int32_t reward_count_word() const override { return reward_units; }

  ObjectListNode segment_node{this};
  float release_delay;
  float flash = 0.0f;
  float brightness;
  uint8_t reward_on_death = 0;
  float taper;
  float follow_spacing;
  float pull_min;
  float pull_max;
  float pull_gain;
  float follow_damping;
  float velocity_blend;
  int32_t chain_index;
  int32_t reward_units = 0;
  EntityKind8Segment* prev_segment = nullptr;
  EntityKind8Segment* next_segment;
};

EntityKind8* entity_kind8_setup(void* storage, const Vec4* position);

// Every live segment, oldest first.
OwningObjectList& kind8_segment_list();
void kind8_segment_list_clear();

}  // namespace vantor
