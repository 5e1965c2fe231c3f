// The module data the seekers and drifters share across their objects: the
// outlines the first object of kinds 14, 21 and 25 builds.
#pragma once

namespace vantor {

// Back to the load state: no outline built yet.
void seeker_module_data_reset();

}  // namespace vantor
