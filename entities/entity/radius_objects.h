// The program-wide list of the script zones (the zones a participant must
// stand in for some rules), and the test whether a point lies in one.
#pragma once

#include <cstdint>

#include "entities/world/object_list.h"
#include "platform/maths/vector_math.h"

namespace vantor {

// Every live zone, oldest first; members link and unlink their own nodes.
OwningObjectList& script_zone_list();
// The exit-time clear: deletes every zone, oldest first.
void script_zone_list_clear();
// 1 as soon as a member's position lies strictly within its radius plus the
// extra distance of the point (over all four components), else 0.
uint8_t object_find_in_radius(const Vec4* point, float extra_radius);

}  // namespace vantor
