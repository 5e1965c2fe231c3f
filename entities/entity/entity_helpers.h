// Shared entity helpers: the target an entity aims at and the nearest
// reward piece.
#pragma once

#include "entities/entity/entity.h"
#include "entities/participants/participant.h"

namespace vantor {

// Without a link the nearest available player; a linked entity aims at the
// first available player other than its claimant. Null when none.
WorldObject* entity_find_linked_target(const Entity* entity);
// Every live entity whose flag word has none of 0x8000003 and that is not a
// scripted entity (type 59) takes a hit of its own: {it, it, 0, 0}.
void entities_strike_others();
// The same target with its squared distance from the entity, for an entity
// that goes on to normalise the difference (vec4_normalize_squared).
TargetDistance entity_find_linked_target_squared(const Entity* entity);
// A seeker's first motion: from the point toward that target at the speed
// (none without one), then a random push of up to scatter.
void entity_launch_at_target(Entity* entity, const Vec4& from, float speed, float scatter);
// The nearest reward piece not queued for removal, strictly within the search
// limit (squared, over all four components); ties keep the older piece.
WorldObject* reward_piece_find_nearest(const WorldObject* object);

}  // namespace vantor
