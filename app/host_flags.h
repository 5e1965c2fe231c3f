// The flags the host adds to the runtime's flag system.
#pragma once

#include <string>

namespace vantor::host {

std::string window_title();
bool window_title_build_stamp();
std::string gpu_plugin();

// Makes sure the registration in this file is linked in.
void EnsureHostFlagsRegistered();

}  // namespace vantor::host
