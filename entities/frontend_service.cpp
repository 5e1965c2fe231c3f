/*
 * The step leaves the service untouched, whether null or not.
 */
#include "entities/frontend_service.h"

namespace vantor {

void frontend_service_step(FrontendService* service) {
  if (!service) return;
}

}  // namespace vantor
