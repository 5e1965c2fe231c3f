// What the play start will do, for the running title's field mesh tests: a
// default-kind play field of 200 x 150 in play_field_shape, the play phase
// running, the scene's set-up, and a recording object whose outline square
// the world batches draw (the play source the title installed, with the
// object added to its world walk). Called on the title thread.
#pragma once

#include <functional>

#include "platform/maths/vector_math.h"

namespace vantor {
struct NamedRecord;
}

namespace vantor::host::test {

// The recording object's half size: its outline lies outside the sample's
// scene sphere (radius 60 about the origin).
inline constexpr float kOutlineHalf = 120.0f;

void play_scene_start();
// What the world walk draws besides the recording object, each frame until
// play_scene_stop (the world batches are open while it runs).
void play_scene_also_submit(std::function<void()> submit);
// Before game shutdown: the field mesh, the play source, the field and the
// play phase back as they were.
void play_scene_stop();

// The drawing hub's record of the play field's mesh (null before the hub).
NamedRecord* play_field_mesh_record();
// Play runs with the first participant past its spawn, and the play
// field's mesh has faded in.
bool play_field_mesh_shown();

}  // namespace vantor::host::test
