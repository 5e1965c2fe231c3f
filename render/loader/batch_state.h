// The draw pools' second look at a batch's state, at its draw.
#pragma once

#include "render/device/render_state.h"

namespace vantor {

// What render_state_apply(state) does again when it was the last thing to
// reach the state, with only a vertex buffer locked and unlocked since.
// With caching on, the cache already holds the texture, filter, blend, depth
// and cull just set, so their setters would end at the cache: only the
// program's bind and the second UI program's constants are made again (a
// texture's last-used frame is the one just written). Without caching it
// is the whole apply.
void render_state_apply_again(const RenderState* state);

}  // namespace vantor
