// Program start: the start-up block, application and game initialisation,
// the frame loop and the shutdown that stops every worker started.
#pragma once

#include <cstdint>

namespace vantor {

struct StartupBlock;

// Fills the start-up block, initialises, runs frames until one reports quit,
// then shuts down; returns 0, or 1 when initialisation failed.
int game_main();
// False when initialisation stopped on a failed step (the render set-up).
bool app_init(const StartupBlock& block);
bool game_init(const StartupBlock& block);
// Releases what game_init created and joins its workers; safe to call twice.
void game_shutdown();

}  // namespace vantor
