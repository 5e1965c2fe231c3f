// The asynchronous named-resource loader's per-step service.
#pragma once

namespace vantor {

class ResourceLoader;

// Accepts an empty registry slot.
void resource_loader_step(ResourceLoader* loader);

}  // namespace vantor
