/*
 * Mixes silence or a source's frames into the capture buffer, synchronously on the thread that
 * calls pump.
 */
#include "kiln/audio/null_audio_sink.h"

#include <algorithm>

#include "kiln/audio/constants.h"

namespace kiln::audio {

NullAudioSink::NullAudioSink(uint32_t sample_rate, uint32_t channels)
    : sample_rate_(sample_rate), channels_(channels ? channels : 1),
      capture_(channels_, kCaptureFrames) {}

// Waits for a running pump, which holds the lock through render, so the old source may be freed on
// return.
void NullAudioSink::set_source(AudioSource* source) {
  std::lock_guard<std::mutex> lock(mutex_);
  source_ = source;
}

void NullAudioSink::pump(uint32_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  scratch_.assign(size_t(frames) * channels_, 0.0f);
  if (source_ && frames) source_->render(scratch_.data(), frames, channels_);
  capture_.append(scratch_.data(), frames);
}

}  // namespace kiln::audio
