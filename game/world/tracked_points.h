// A fixed table of 16 points tracked by a caller's non-zero id: each keeps
// where it started, where it is, where it was one report earlier, how far
// it is from its start and the largest such distance so far. Reports come
// as two fractions of the game view; kind 4 ends a point once measured,
// and the clear forgets the points whose last kind was 3 or 4. The front
// end's input snapshot reads the table.
#pragma once

#include <array>
#include <cstdint>

namespace vantor {

struct TrackedPoint {
  uint32_t id = 0;   // 0: free
  int32_t kind = -1;  // -1 while free or just created, else the last report's kind
  float current[3] = {};
  float start[3] = {};
  float previous[3] = {};
  float distance = 0.0f;
  float largest_distance = 0.0f;
};

inline constexpr int kTrackedPoints = 16;
// The kind of the point that holds the front end's focus.
inline constexpr int32_t kFocusMarkerKind = 3;
// A report of this kind ends its point; the clear forgets this kind and the focus kind.
inline constexpr int32_t kFinalPointKind = 4;

std::array<TrackedPoint, kTrackedPoints>& tracked_points();

// The first record of the id; with 0 the first free one; null when none.
TrackedPoint* tracked_point_find(uint32_t id);
// Claims the first free record for a non-zero id, every value 0 and the
// three positions the given one; null for id 0 or a full table.
TrackedPoint* tracked_point_create(uint32_t id, const float position[3]);
// Moves the id's point (previous = current, current = the position), or
// creates it; null for id 0 and when it can be neither found nor made.
TrackedPoint* tracked_point_move(uint32_t id, const float position[3]);
// A report at (u, v) of the game view: the point moves there, takes the
// kind and measures its distance from its start; kind 4 then frees it.
// Id 0 and a report for a new id while the table is full do nothing.
void tracked_point_report(uint32_t id, int32_t kind, float u, float v);
// Frees every point whose last kind is 3 or 4.
void tracked_points_clear();

}  // namespace vantor
