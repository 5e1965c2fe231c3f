// The table of markers the entities track for the front end.
#pragma once

#include <array>
#include <cstdint>

namespace vantor {

struct TrackedMarker {
  uint32_t owner_key = 0;  // 0 = free
  int32_t kind = 0;
  float position[3] = {};
};

inline constexpr int kTrackedMarkers = 16;
// The kind of the marker that holds the front end's focus.
inline constexpr int32_t kFocusMarkerKind = 3;

std::array<TrackedMarker, kTrackedMarkers>& tracked_markers();

}  // namespace vantor
