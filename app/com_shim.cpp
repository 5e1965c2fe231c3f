/*
 * Entering the apartment succeeds unless the atomic test switch is set; leaving does nothing.
 */
#include "app/com_shim.h"

#include <atomic>

namespace vantor::host {
namespace {
std::atomic<bool> g_fail{false};
}

bool ComInitializeApartment() { return !g_fail.load(); }
void ComUninitialize() {}
void SetComFailureForTesting(bool fail) { g_fail.store(fail); }

}  // namespace vantor::host
