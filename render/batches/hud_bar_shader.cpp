#include "render/shaders/builtin_shaders.h"
#include "render/device/render_state.h"

namespace vantor {

// The bars are plain textured quads: the UI image program draws them.
ShaderObject* hud_bar_shader() { return ui_image_program_one(); }

}  // namespace vantor
