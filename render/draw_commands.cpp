#include "render/draw_commands.h"

namespace vantor {

// pending: the draw-command pools; until they exist there are no shapes.
void draw_command_batches_fill() {}
void draw_pool_pass_a() {}
void draw_pool_pass_b() {}

}  // namespace vantor
