/*
 * Builds the one marker table on first use and hands every caller a reference to it.
 */
#include "game/world/tracked_markers.h"

namespace vantor {

std::array<TrackedMarker, kTrackedMarkers>& tracked_markers() {
  static std::array<TrackedMarker, kTrackedMarkers> table;
  return table;
}

}  // namespace vantor
