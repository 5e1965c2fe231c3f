// What the two linked kinds (16 and 43) share: the pair's link, its drift
// and walk, the test that finds the participant that passed through the band
// between a pair's nodes since the last step, and the chain of quick
// crossings with its rising sounds.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"
#include "entities/kinds/constants.h"
#include "platform/maths/random.h"

namespace vantor {

class Participant;

// Node is a linked kind: leader, partner (a Node*) and drift.

// The factory's link: first leads, each points at the other.
template <class Node>
void pair_link(Entity* first, Entity* second) {
  auto* a = static_cast<Node*>(first);
  auto* b = static_cast<Node*>(second);
  a->partner = b;
  b->partner = a;
  a->leader = 1;
}

// A node's turning sense, drawn: -1 past one half, else 1.
inline float pair_spin_sign_draw() {
  const float r = float(mt19937_next(&game_random())) * kind_constants::kUnitDraw;
  return kind_constants::kHalf < r ? -1.0f : 1.0f;
}

// The link cleared on both sides.
template <class Node>
void pair_unlink(Node* node) {
  if (node->partner) node->partner->partner = nullptr;
  node->partner = nullptr;
}

// The heading toward the partner, kept while there is none.
template <class Node>
void pair_face_partner(Node* node) {
  if (!node->partner) return;
  node->direction = v4_sub(node->partner->position, node->position);
  vec4_normalize(&node->direction);
}

// The follower takes the leader's drift; the leader draws it afresh, kept on
// the field's face (normal n).
template <class Node>
void pair_drift(Node* node, const Vec4& n, float jitter, float decay) {
  if (!node->leader) {
    node->velocity = v4_add(node->velocity, node->partner->drift);
    return;
  }
  Vec4 v;
  random_vector(&v, &game_random(), jitter);
  node->drift = v4_mul(v4_add(node->drift, v), decay);
  node->drift = v4_sub(node->drift, v4_mul(n, v4_dot(node->drift, n)));
  node->velocity = v4_add(node->velocity, node->drift);
}

// A kind-1 hit only flashes the node; any other kills it.
template <class Node>
void pair_node_hit(Node* node, const HitRecord* record) {
  if (record->kind == 1) {
    node->flash = 1.0f;
    return;
  }
  node->kill(record);
}

// A node's kill, once: a crossing (record kind crossing_kind) fires the
// kind's effect at the node and kills it with no effects and no sound, the
// partner left to the crossing; any other kill takes options, and true says
// the partner goes with it.
bool pair_node_kill(Entity* node, const HitRecord* record, uint32_t crossing_kind, uint32_t options);

// Every leader of a linked pair in the list, neither queued, oldest first.
// The next node is taken before f runs: a crossing queues both nodes but
// unlinks neither, so the walk goes on.
template <class Node, class F>
void for_each_linked_leader(OwningObjectList& list, F f) {
  ObjectListNode* node = list.next;
  while (node->owner) {
    auto* a = static_cast<Node*>(static_cast<Entity*>(node->owner));
    node = node->next;
    if ((a->flags & kObjectQueued) || !a->leader || !a->partner) continue;
    f(a);
  }
}

struct PairBand {
  Vec4 a, b;              // the two nodes now
  Vec4 a_prior, b_prior;  // and at the start of the step
  WorldObject* hint;      // whose surface word the field's queries take
  float half_width;
};

// The first participant of target_list (not queued, on the pair's face of
// the field, between the two ends) that was on one side of the band at the
// start of the step and is not wholly on that side now; null when none, or
// when the nodes are less than 1 apart.
Participant* pair_band_crosser(const PairBand& band);

// A crossing's link in the chain of play entry 0: the count starts again
// after a pause of more than 1 s or a chain of five; sounds 64 to 68 by the
// count, at the point. Nothing without the entry.
void pair_chain_sound(const Vec4* at);

}  // namespace vantor
