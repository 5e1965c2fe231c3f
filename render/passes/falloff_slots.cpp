#include "render/passes/falloff_slots.h"

namespace vantor {

FalloffRecord* active_falloff_record = nullptr;

void falloff_records_update(float) {}

}  // namespace vantor
