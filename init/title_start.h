// The title's start-up on its main thread: the program-wide hooks between the
// layers are installed, then main runs.
#pragma once

#include <functional>

namespace vantor {

class FlowServices;
class UiGameServices;

// The services that initialisation, the frame and the fixed step call.
FlowServices& title_flow_services();
// What the widget toolkit reads of the game (installed by the next).
UiGameServices& title_ui_game_services();
// Installs the services, the user slots and the missing-controller pages.
void title_services_install();
// Binds the game flow's interruption handlers and dialogs to the platform's
// notifications (once; part of the services' install).
void title_flow_listener_register();
// One run of the title on its main thread: the start-up table's globals,
// the services, the graphics back end, then body, then the exit thunks; a
// later run in the same process starts from the same state. Answers body's
// result.
int title_run(const std::function<int()>& body);
// The title's entry: title_run of game_main (0 when the game ends).
int title_main();

}  // namespace vantor
