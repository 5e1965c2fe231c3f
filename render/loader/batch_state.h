// The draw pools' apply of a batch's state.
#pragma once

#include "render/device/render_state.h"

namespace vantor {

// render_state_apply(state), its setters of the filter, blend, depth and
// cull left out when caching is on and the cache already holds all four
// values (each setter would end at the cache); the program's bind, the
// texture's setter and the second UI program's constants are made as the
// apply makes them. A batch's state applied at its start and again at its
// draw is the common case.
void batch_state_apply(const RenderState* state);

// The same state applied again with only a buffer's lock and unlock since
// its last apply: that apply left the program bound and the texture (and
// its frame) set, so when caching is on and the cache holds the four modes
// only the second UI program's constants are made again; else
// render_state_apply(state).
void batch_state_reapply(const RenderState* state);

}  // namespace vantor
