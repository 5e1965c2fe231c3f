// The per-step service held in the registry's front-end service slot.
#pragma once

namespace vantor {

class FrontendService;

// Accepts an empty registry slot.
void frontend_service_step(FrontendService* service);

}  // namespace vantor
