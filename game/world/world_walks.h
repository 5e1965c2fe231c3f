// The per-step walks of play that run the per-object update: the
// participants of target_list and the other world objects. The play
// session's step calls them in that order, after the removal flush.
#pragma once

namespace vantor {

class PlaySessionObject;

// Every participant not queued for removal, unless play is suspended; in
// single-record play a suspended participant keeps its own reduced step.
void participants_step(PlaySessionObject* session, float dt);
// Every world object flagged neither 0x1 (queued) nor 0x2 (participant-style).
void world_objects_step(PlaySessionObject* session, float dt);
// Every prop's step, after a prop whose parent has left the world (or is
// queued to) lets go of it and stays where the world placement puts it.
void props_step(float dt);

}  // namespace vantor
