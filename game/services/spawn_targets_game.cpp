#include "game/services/spawn_targets_game.h"

#include "entities/participants/participant.h"
#include "game/play/play_state.h"

namespace vantor {

namespace {

// A participant as the patterns read it; its team is its play record's.
SpawnTarget target_view(const Participant* p) {
  SpawnTarget t;
  t.position = p->position;
  t.motion = p->velocity;
  t.flags = p->flags;
  t.surface_hint = p->surface_index;
  const ParticipantRecord* record = play_record_get(play_state(), p->player_index);
  t.team = record ? record->team : 0;
  return t;
}

// Each answer is a view taken when it is asked for, kept until the next
// answer of its kind: the callers read it at once.
class GameSpawnTargets final : public SpawnTargets {
 public:
  size_t target_count() override {
    size_t n = 0;
    for (const ObjectListNode* node = target_list().next; node->owner; node = node->next) ++n;
    return n;
  }
  SpawnTarget* target_at(size_t index) override {
    for (const ObjectListNode* node = target_list().next; node->owner; node = node->next) {
      if (index-- != 0) continue;
      at_ = target_view(static_cast<const Participant*>(node->owner));
      return &at_;
    }
    return nullptr;
  }
  SpawnTarget* target_find_lowest(int32_t filter) override {
    const Participant* p = vantor::target_find_lowest(filter != 0);
    if (p == nullptr) return nullptr;
    lowest_ = target_view(p);
    return &lowest_;
  }

 private:
  SpawnTarget at_;
  SpawnTarget lowest_;
};

}  // namespace

SpawnTargets& game_spawn_targets() {
  static GameSpawnTargets targets;
  return targets;
}

}  // namespace vantor
