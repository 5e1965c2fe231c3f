/*
 * Captures the spectrum of an event's output group and serves single values or weighted band sums
 * from it. The layer's table of analysers is guarded by its state lock, the captured values by
 * each analyser's own lock. A capture fills the back half without the value lock, since readers
 * use only the front, then swaps and rescales with it held. The last of the value_count slots
 * stays out of the results: it is zeroed, not scaled, and not given to readers.
 */
#include "sound/frontend/sound_spectrum.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_layer.h"

namespace vantor {

SpectrumAnalyser* spectrum_analyser_create(SoundLayerBase& layer, SoundHandle h, uint32_t value_count) {
  LockGuard guard(&layer.state_lock);
  if (h.slot < 0 || size_t(h.slot) >= layer.instances.size()) return nullptr;
  SoundInstance* instance = layer.instances[size_t(h.slot)];
  // The serial must match too: the slot number alone does not prove that the handle means the
  // instance now in it.
  if (instance->serial != h.serial || instance->event.is_null()) return nullptr;
  auto* analyser = new SpectrumAnalyser;
  spectrum_analyser_construct(analyser, value_count, instance->event);
  layer.analysers.push_back(analyser);
  return analyser;
}

void spectrum_analyser_destroy(SoundLayerBase& layer, SpectrumAnalyser* analyser) {
  LockGuard guard(&layer.state_lock);
  auto& table = layer.analysers;
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i] != analyser) continue;
    // The last entry fills the gap, so the table's order is not kept.
    table[i] = table.back();
    table.pop_back();
    if (analyser) {
      spectrum_analyser_destruct(analyser);
      delete analyser;
    }
    return;
  }
}

void spectrum_analyser_construct(SpectrumAnalyser* a, uint32_t value_count, mw::EventHandle event) {
  a->value_count = value_count;
  a->values = a->front = a->back = nullptr;
  a->output_group = mw::OutputGroupHandle{};
  a->options = 0;
  lock_create(a->value_lock);
  if (mw::event_get_output_group(event, &a->output_group) != mw::kOk) return;
  // A doubled count of 2^30 or more cannot be allocated.
  if (uint64_t(value_count) * 2 >= (uint64_t(1) << 30)) {
    a->output_group = mw::OutputGroupHandle{};
    return;
  }
  // The trailing parentheses zero the block, so readers get 0 until the first capture.
  a->values = new (std::nothrow) float[size_t(value_count) * 2]();
  if (!a->values) {
    a->output_group = mw::OutputGroupHandle{};
    return;
  }
  a->front = a->values;
  a->back = a->values + value_count;
}

void spectrum_analyser_destruct(SpectrumAnalyser* a) {
  delete[] a->values;
  a->values = a->front = a->back = nullptr;
  lock_destroy(a->value_lock);
}

void spectrum_analyser_set_options(SpectrumAnalyser* a, uint32_t options) {
  lock_enter(a->value_lock);
  // Takes effect at the next capture; the values already in front are not reworked.
  a->options = options;
  lock_leave(a->value_lock);
}

void spectrum_analysers_exit() {
  SoundLayerBase* layer = sound_layer_instance;
  if (!layer) return;
  while (!layer->analysers.empty()) spectrum_analyser_destroy(*layer, layer->analysers.back());
}

void spectrum_capture(SpectrumAnalyser* a) {
  if (a->output_group.is_null() || !a->values) return;
  // A refused fetch keeps the previous capture in front.
  if (mw::output_group_get_spectrum(a->output_group, a->back, int32_t(a->value_count), 0, 0) != mw::kOk) return;
  // Held until the rescaling is done, so no reader sees a capture half converted.
  lock_enter(a->value_lock);
  std::swap(a->front, a->back);
  a->front[a->value_count - 1] = 0.0f;
  if (a->options & kSpectrumNormalise) spectrum_normalise(a);
  if (a->options & kSpectrumLogScale) spectrum_to_log_scale(a);
  lock_leave(a->value_lock);
}

void spectrum_normalise(SpectrumAnalyser* a) {
  if (a->value_count < 2) return;
  float m = 0.0f;
  for (uint32_t i = 0; i + 1 < a->value_count; ++i) m = std::max(m, a->front[i]);
  if (!(m > 0.0f)) return;
  // The peak lands on kSpectrumFullScale: with a peak of 0.25, a value of 0.125 becomes half of
  // full scale. A capture with no positive value has already returned, which avoids dividing by 0.
  const float factor = kSpectrumFullScale / m;
  for (uint32_t i = 0; i + 1 < a->value_count; ++i) a->front[i] = factor * a->front[i];
}

void spectrum_to_log_scale(SpectrumAnalyser* a) {
  if (a->value_count <= 1) return;
  // About -37.93, the log10 of roughly 1.18e-38.
  const float floor = std::log10(std::numeric_limits<float>::min());
  for (uint32_t i = 0; i + 1 < a->value_count; ++i) {
    const float v = a->front[i];
    const float l = v > 0.0f ? float(std::log10(v)) : floor;
    a->front[i] = l * kSpectrumLogFactor;
  }
}

float spectrum_value_at(SpectrumAnalyser* a, int32_t index) {
  // The signed 64-bit subtraction matters: a count of 0 gives a limit of -1 and refuses the index,
  // where unsigned arithmetic would wrap to a huge one.
  if (!a->front || index < 0 || int64_t(index) >= int64_t(a->value_count) - 1) return 0.0f;
  lock_enter(a->value_lock);
  const float v = a->front[index];
  lock_leave(a->value_lock);
  return v;
}

float spectrum_band_sum(SpectrumAnalyser* a, int32_t centre, int32_t half_width) {
  if (!a->front || half_width < 0) return 0.0f;
  if (half_width == 0) return spectrum_value_at(a, centre);
  const int64_t lo = std::max<int64_t>(int64_t(centre) - half_width, 0);
  const int64_t hi = std::min<int64_t>(int64_t(centre) + half_width, int64_t(a->value_count) - 2);
  const float inverse = 1.0f / float(half_width);
  const auto weighted = [&](int64_t k) {
    // With centre 10 and half width 4 the full range is 6 to 14: index 10 weighs 1, index 8 weighs
    // (4 - 2) / 4 = 0.5, and both ends weigh 0.
    const float weight = float(half_width - std::llabs(int64_t(centre) - k)) * inverse;
    return weight * a->front[k];
  };
  // One lock over the whole sum keeps its values from the same capture.
  lock_enter(a->value_lock);
  float even = 0.0f;
  float odd = 0.0f;
  int64_t k = lo;
  for (; k + 1 <= hi; k += 2) {
    even += weighted(k);
    odd += weighted(k + 1);
  }
  float sum = even + odd;
  // An odd number of values leaves one after the pairs; an empty range leaves k above hi and the
  // sum at 0.
  if (k <= hi) sum += weighted(k);
  lock_leave(a->value_lock);
  return sum;
}

}  // namespace vantor
