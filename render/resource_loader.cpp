#include "render/resource_loader.h"

namespace vantor {

void resource_loader_step(ResourceLoader* loader) {
  if (!loader) return;
}

}  // namespace vantor
