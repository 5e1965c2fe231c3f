// The view-facing draw switch: an object on the far side of the play field,
// whose surface faces away from the camera, is left out of the drawing. A
// world-object class that uses it installs it as its transform_changed
// operation, which the update runs right after refreshing surface_normal.
#pragma once

namespace vantor {

class WorldObject;

// draw_disabled = 1 when the surface normal's dot product with the view axis
// of the frame's game camera (its third row) is at or above the threshold,
// or is not a number; else 0.
void view_facing_test(WorldObject* object);
// The same against a threshold of the caller's; answers the byte it wrote.
int view_facing_test_at(WorldObject* object, float threshold);

}  // namespace vantor
