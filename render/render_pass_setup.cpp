#include "render/render_pass_setup.h"

namespace vantor {

// The randomised pass set-up arrives with the render passes.
void render_pass_play_setup() {}

}  // namespace vantor
