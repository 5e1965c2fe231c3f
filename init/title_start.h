// The title's start-up on its main thread: the program-wide hooks between the
// layers are installed, then main runs.
#pragma once

namespace vantor {

class FlowServices;

// The services that initialisation, the frame and the fixed step call.
FlowServices& title_flow_services();
// Installs the services, the user slots and the missing-controller pages.
void title_services_install();
// The title's entry: installs the services, runs game_main and answers its
// result (0 when the game ends).
int title_main();

}  // namespace vantor
