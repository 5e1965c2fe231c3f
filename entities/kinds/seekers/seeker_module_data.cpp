/*
 * Clears the three built flags, so the next object constructed of each kind fills its shared
 * outline table again.
 */
#include "entities/kinds/seekers/seeker_module_data.h"

#include "entities/kinds/seekers/drifting_seeker.h"
#include "entities/kinds/seekers/shielded_ring.h"
#include "entities/kinds/seekers/spiked_seeker.h"

namespace vantor {

void seeker_module_data_reset() {
  kind14_outline_built = 0;
  kind21_outline_built = 0;
  kind25_outline_built = 0;
}

}  // namespace vantor
