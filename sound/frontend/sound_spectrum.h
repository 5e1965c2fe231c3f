// Spectrum analysers: each follows the output of one sound instance's
// event. The worker fetches the spectrum into the back half once per running
// update and swaps the halves under the analyser's lock, so readers on any
// thread see a whole capture without waiting for the middleware.
#pragma once

#include <cstdint>

#include "kiln/soundmw/api.h"
#include "platform/threads/sync.h"
#include "sound/frontend/sound_command.h"

namespace vantor {

namespace mw = kiln::soundmw;

class SoundLayerBase;

// Options: normalise each capture to full scale, then take it to a
// logarithmic scale.
constexpr uint32_t kSpectrumNormalise = 1;
constexpr uint32_t kSpectrumLogScale = 2;

struct SpectrumAnalyser {
  uint32_t value_count = 0;
  float* values = nullptr;  // 2 x value_count; none without an output group
  float* front = nullptr;   // what the readers see
  float* back = nullptr;    // what the next capture fills
  mw::OutputGroupHandle output_group{};
  Lock value_lock{Lock::Deferred{}};
  uint32_t options = 0;
};

// An analyser of the live instance the handle names (null otherwise); one
// whose event has no output group is kept all the same, without values.
SpectrumAnalyser* spectrum_analyser_create(SoundLayerBase& layer, SoundHandle handle, uint32_t value_count);
// Takes the analyser out of the layer's table and destroys it; a pointer
// not in the table does nothing.
void spectrum_analyser_destroy(SoundLayerBase& layer, SpectrumAnalyser* analyser);
void spectrum_analyser_construct(SpectrumAnalyser* analyser, uint32_t value_count, mw::EventHandle event);
void spectrum_analyser_destruct(SpectrumAnalyser* analyser);
void spectrum_analyser_set_options(SpectrumAnalyser* analyser, uint32_t options);
// Destroys the analysers the last layer still holds (exit).
void spectrum_analysers_exit();

// The worker's capture of one running update, under the state lock.
void spectrum_capture(SpectrumAnalyser* analyser);
void spectrum_normalise(SpectrumAnalyser* analyser);
// log10 times the log factor; a value at or below 0 takes the log of the
// smallest positive normal float, so no capture holds an infinity.
void spectrum_to_log_scale(SpectrumAnalyser* analyser);
// One value of the last capture; 0 outside 0 .. value_count - 2.
float spectrum_value_at(SpectrumAnalyser* analyser, int32_t index);
// The values around `centre` weighted by a triangle falling from 1 at the
// centre to 0 at `half_width` away (not divided by the weights); a half
// width of 0 gives the value at the centre.
float spectrum_band_sum(SpectrumAnalyser* analyser, int32_t centre, int32_t half_width);

}  // namespace vantor
