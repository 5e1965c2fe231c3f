// The game's side of what the render layer reads of the play: the play
// phase, the play state and its participants, the shared parameter block's
// world pass record and the walk over the world's objects.
#pragma once

#include "render/play/play_source.h"

namespace vantor {

// The instance the title's start-up installs with render_play_source_set.
RenderPlaySource& game_render_play_source();

}  // namespace vantor
