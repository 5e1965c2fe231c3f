// The tests use the network library without the online services' set-up:
// they start with its tracked memory hooks.
#include "support/net_hooks.h"

namespace {
[[maybe_unused]] const bool g_hooks_installed = (vantor::test::net_default_hooks_install(), true);
}  // namespace
