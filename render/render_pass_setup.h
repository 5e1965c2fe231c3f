// The render-pass side's set-up for a new play.
#pragma once

namespace vantor {

void render_pass_play_setup();

}  // namespace vantor
