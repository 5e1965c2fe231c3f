#include "render/loader/draw_commands.h"

namespace vantor {

// pending: the draw-command pools; until they exist there are no shapes.
void draw_command_batches_fill() {}

}  // namespace vantor
