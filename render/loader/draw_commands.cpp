#include "render/loader/draw_commands.h"

#include "render/play/shatter.h"

namespace vantor {

// The shatter fragments' shapes; the pools' own commands draw through
// draw_pools_render.
void draw_command_batches_fill() { shatter_draw_pass(); }

}  // namespace vantor
