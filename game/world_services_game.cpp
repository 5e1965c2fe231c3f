/*
 * Implements the entity layer's WorldServices by forwarding its calls to the game's own functions
 * through one shared, stateless object.
 */
#include "game/world_services_game.h"

#include "game/data_lookup.h"
#include "game/frame.h"
#include "game/kill_stats.h"
#include "game/removal_queue.h"

namespace vantor {

namespace {

class GameWorldServices : public WorldServices {
 public:
  DataHandle* data_handle_find(DataHandle* out, const char* name) override {
    // The vantor:: qualifier is needed here and below: the bare name would find this member and
    // call itself without end.
    return vantor::data_handle_find(out, name);
  }
  void entity_queue_removal(WorldObject* object) override { vantor::entity_queue_removal(object); }
  float step_length() override { return vantor::step_length; }
  void stats_best_a_raise(uint32_t count) override { vantor::stats_best_a_raise(stats_record_get(), count); }
};

}  // namespace

WorldServices& game_world_services() {
  static GameWorldServices services;
  return services;
}

}  // namespace vantor
