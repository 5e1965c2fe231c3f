// hub_markers_settled inline, for the entity walk that asks it once an
// entity (a full collector answers in a few loads; the call was a quarter).
#pragma once

#include "render/camera/constants.h"
#include "render/hub/item_collector.h"
#include "render/passes/pass_driver.h"

namespace vantor {

// Bumped wherever a collector changes what hub_markers_settled reads (its
// count, its marks' answer, the node pool, its fixed-texts groups) and when
// one is made: an answer kept with the stamp and the collector still holds
// while both are unchanged.
extern uint64_t hub_settle_stamp;

// hub_markers_settled's body (it is this).
inline bool hub_markers_settled_here(const char* style_kind, const char* style_suffix, const char* kind_name,
                                     const char* suffix) {
  if (drawing_hub == nullptr || drawing_hub->collector == nullptr) return true;
  const HubItemCollector* c = drawing_hub->collector;
  if (c->item_count >= camera_constants::kMaxHubItems) {
    // Marks not yet found would be found (and made) by the add.
    if (c->evictable_marks == 0) return true;
    if (c->evictable_marks < 0) return false;
  }
  // The pool keeps its last node.
  if (hub_item_node_pool.free_head != nullptr && hub_item_node_pool.free_head->next != nullptr) return false;
  const HubItemCollector::FixedTextsGroup& shape = c->fixed_texts_groups[0];
  const HubItemCollector::FixedTextsGroup& keyed = c->fixed_texts_groups[1];
  return shape.group != nullptr && shape.kind == style_kind && shape.suffix == style_suffix &&
         keyed.group != nullptr && keyed.kind == kind_name && keyed.suffix == suffix;
}

}  // namespace vantor
