// The network library's memory hooks are the online services' to install;
// a test executable that uses the library without them starts with the
// tracked defaults through this.
#pragma once

namespace vantor::test {

// Stores the six tracked defaults through the hook setters; the one-time
// set-up is left to the online services.
void net_default_hooks_install();

}  // namespace vantor::test
