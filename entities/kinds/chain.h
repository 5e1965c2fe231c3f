// The chain (kind 19): a head that stands still and grows up to twelve
// segments, one every spawn period, each placed in front of the newest one
// (or of the head) in a random direction within the surface. Hits on the
// head go to the newest segment, so the chain is shot away from its outer
// end; the head dies only once no segment is left. A destroyed segment
// destroys every newer one beyond it; segments share the head's glow and
// destroy themselves when their head is gone.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class ChainSegment;

class ChainHead : public Entity {
 public:
  // chain_head_setup.
  ChainHead(const Vec4* position, float angle);
  // chain_head_destroy: the segments are let go, not destroyed.
  ~ChainHead() override;

  // chain_head_update.
  void update() override;
  // chain_head_receive_hit: the head's hits reach the newest segment first.
  void hit(const HitRecord* record) override;
  // The head's one empty operation.
  void glow() override {}

  ObjectListNode head_list_node{this};
  ObjectListNode segment_list;  // sentinel: oldest first, newest last
  float spawn_timer = 0.0f;
  int32_t segment_count = 0;
  float hit_pause_timer = 0.0f;
  float glow_level = 0.0f;  // the flash of every hit, shared by the segments
};

class ChainSegment : public Entity {
 public:
  // chain_segment_setup.
  ChainSegment(const Vec4* position, ChainHead* head, const Vec4* direction);
  // chain_segment_destroy.
  ~ChainSegment() override;

  // chain_segment_update.
  void update() override;
  // chain_segment_hit: the newer segments first, then itself.
  void hit(const HitRecord* record) override;

  ObjectListNode chain_node{this};
  ChainHead* head = nullptr;
};

// Every live head, oldest first.
OwningObjectList& chain_head_list();
void chain_head_list_clear();

ChainHead* chain_head_setup(void* storage, const Vec4* position, float angle);
ChainSegment* chain_segment_setup(void* storage, const Vec4* position, ChainHead* head, const Vec4* direction);
// Takes the segment off its head.
void chain_segment_detach(ChainSegment* segment);
// Lets every segment go without destroying it.
void chain_head_release_segments(ChainHead* head);
// Empties a node list from its newest end, deleting each owner.
void object_list_delete_all(ObjectListNode* sentinel);

}  // namespace vantor
