#include "sound/sound_layer.h"

namespace vantor {

namespace {
SoundTriggerObserver g_observer = nullptr;

std::vector<uint32_t>& pending() {
  static std::vector<uint32_t> ids;
  return ids;
}
}  // namespace

// No event system plays them yet: the step only retires this step's triggers.
void sound_layer_step() { pending().clear(); }

void sound_trigger(uint32_t id) {
  pending().push_back(id);
  if (g_observer) g_observer(id);
}

void sound_trigger_at(uint32_t id, const Vec4*) { sound_trigger(id); }

void sound_trigger_observer_set(SoundTriggerObserver observer) { g_observer = observer; }

const std::vector<uint32_t>& sound_triggers_pending() { return pending(); }

}  // namespace vantor
