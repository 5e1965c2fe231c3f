#include "entities/world_services.h"

namespace vantor {

namespace {
WorldServices g_none;
WorldServices* g_services = &g_none;
}  // namespace

ObstacleRing WorldServices::obstacle_ring() const {
  // Its own address, never a head.
  static const void* const kNoRing = &kNoRing;
  if (!obstacle_link_) return ObstacleRing{&kNoRing, nullptr};
  return ObstacleRing{obstacle_link_, obstacle_head_};
}

WorldServices& world_services() { return *g_services; }
void world_services_set(WorldServices* services) { g_services = services ? services : &g_none; }

}  // namespace vantor
