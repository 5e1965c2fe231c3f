// The UI thread's COM apartment: nothing to do on this platform, but the
// entry keeps its failure path.
#pragma once

namespace vantor::host {

// False when the apartment cannot be entered.
bool ComInitializeApartment();
void ComUninitialize();
// Test knob: the next initialisations fail.
void SetComFailureForTesting(bool fail);

}  // namespace vantor::host
