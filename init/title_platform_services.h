// What the platform services reach above them in the running title: the
// play's users and flow, and the UI's platform dialogs.
#pragma once

namespace vantor {

class PlatformDialogHost;
class PlatformGameServices;

PlatformGameServices& title_platform_game_services();
PlatformDialogHost& title_platform_dialogs();
// Installs both.
void title_platform_services_install();

}  // namespace vantor
