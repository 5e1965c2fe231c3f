/*
 * Backs world_services() with a pointer that falls back to g_none, so callers can dereference it
 * unchecked.
 */
#include "entities/world_services.h"

#include "entities/world_services_absent.h"

namespace vantor {

namespace {
AbsentWorldServices g_none;
}  // namespace

namespace world_services_detail {
// Constant-initialised, so static constructors elsewhere already find it set.
constinit WorldServices* installed = &g_none;
}  // namespace world_services_detail

ObstacleRing WorldServices::obstacle_ring() const {
  // Its own address, never a head.
  static const void* const kNoRing = &kNoRing;
  // maybe() reads back &kNoRing, which differs from the null head, so it answers true.
  if (!obstacle_link_) return ObstacleRing{&kNoRing, nullptr};
  return ObstacleRing{obstacle_link_, obstacle_head_};
}

void world_services_set(WorldServices* services) { world_services_detail::installed = services ? services : &g_none; }

}  // namespace vantor
