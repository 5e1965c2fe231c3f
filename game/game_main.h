// Program start: the start-up block, application and game initialisation,
// the frame loop and the shutdown that stops every worker started.
#pragma once

#include <cstdint>

namespace vantor {

struct StartupBlock;

// Fills the start-up block, initialises, runs frames until one reports quit,
// then shuts down; returns 0.
int game_main();
void app_init(const StartupBlock& block);
uint8_t game_init(const StartupBlock& block);
// Releases what game_init created and joins its workers; safe to call twice.
void game_shutdown();

}  // namespace vantor
