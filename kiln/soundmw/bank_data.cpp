// Opening a project's bank for the groups that use it and decoding the
// sub-sounds their variants name, through the registered bank codecs.
#include <cstdio>
#include <cstring>

#include "kiln/logging/logging.h"
#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/event_system.h"
#include "kiln/soundmw/mixer.h"
#include "kiln/soundmw/services.h"

namespace kiln::soundmw {
namespace {

constexpr uint32_t kReadChunk = 16384;
// For all the decoded sub-sounds of one bank together: the lengths are the
// headers' word, and a small bank naming many long sounds must not claim
// gigabytes.
constexpr uint64_t kMaxDecodedBytes = 256u << 20;

uint32_t bytes_per_sample(uint32_t format) {
  switch (format) {
    case kFormatPcm8: return 1;
    case kFormatPcm16: return 2;
    case kFormatPcmFloat: return 4;
    default: return 0;
  }
}

void decoded_free(DecodedSound* d) {
  if (!d) return;
  sound_release(&d->sound);
  mw_free(d->pcm);
  mw_free(d);
}

int decode_subsound(BankData* data, int32_t s, DecodedSound** out) {
  *out = nullptr;
  const CodecDescription* desc = data->codec->description;
  auto* d = static_cast<DecodedSound*>(mw_alloc_zeroed(sizeof(DecodedSound)));
  if (!d) return kErrMemory;
  sound_init(&d->sound);
  int r = desc->get_wave_format ? desc->get_wave_format(data->codec, s, &d->format) : kErrFormat;
  if (r == kOk && desc->sound_created) r = desc->sound_created(data->codec, s, &d->sound);
  const uint32_t sample_bytes = bytes_per_sample(d->format.format);
  if (r == kOk && (sample_bytes == 0 || d->format.channels == 0)) r = kErrFormat;
  if (r == kOk) r = codec_set_position(data->codec, s, 0, kTimeUnitPcm);
  uint64_t want = 0;
  if (r == kOk) {
    want = uint64_t(d->format.length_samples) * d->format.channels * sample_bytes;
    if (want > kMaxDecodedBytes - data->decoded_bytes) r = kErrMemory;
  }
  if (r == kOk) {
    d->pcm = static_cast<uint8_t*>(mw_alloc_zeroed(size_t(want ? want : 1)));
    if (!d->pcm) r = kErrMemory;
  }
  uint32_t done = 0;
  const uint32_t frame_bytes = d->format.channels * sample_bytes;
  while (r == kOk && done < want) {
    uint32_t ask = uint32_t(want - done);
    if (ask > kReadChunk) ask = kReadChunk - kReadChunk % frame_bytes;
    uint32_t got = 0;
    const int rr = codec_read(data->codec, d->pcm + done, ask, &got);
    if (got > ask) got = ask;
    done += got;
    if (rr == kErrFileEof || got == 0) break;
    if (rr != kOk) r = rr;
  }
  if (r != kOk) {
    decoded_free(d);
    return r;
  }
  data->decoded_bytes += want;
  d->bytes = uint32_t(want);
  d->channels = d->format.channels;
  d->frames = d->format.length_samples;
  d->sample_format = d->format.format;
  d->rate = d->format.frequency;
  *out = d;
  return kOk;
}

void bank_data_free(EventSystem* system, BankData* data) {
  if (!data) return;
  if (data->sounds) {
    for (int32_t s = 0; s < data->subsound_count; ++s) {
      if (!data->sounds[s]) continue;
      if (system && system->mixer) system->mixer->stop_voices_of(data->sounds[s]);
      decoded_free(data->sounds[s]);
    }
    mw_free(data->sounds);
  }
  mw_free(data->failed);
  codec_release(data->codec);
  if (data->file) mw_file_close(data->file);
  mw_free(data);
}

int bank_open(EventSystem* system, ProjectBank* bank, BankData** out) {
  *out = nullptr;
  char path[kMaxPathLength + 1];
  const MiddlewareHooks hooks = middleware_hooks();
  const int n = std::snprintf(path, sizeof(path), "%s%s%s", system->media_path, bank->name ? bank->name : "",
                              hooks.bank_extension ? hooks.bank_extension : "");
  if (n < 0 || size_t(n) >= sizeof(path)) return kErrInvalidParam;
  auto* data = static_cast<BankData*>(mw_alloc_zeroed(sizeof(BankData)));
  if (!data) return kErrMemory;
  int r = mw_file_open(&system->file_callbacks, path, &data->file);
  SoundCreateInfo info;
  info.key_text = bank->option_text;
  if (r == kOk) r = codec_open_file(data->file, 0, &info, &data->codec);
  if (r == kOk) {
    data->subsound_count = data->codec->subsound_count;
    data->sounds = mw_new_array<DecodedSound*>(size_t(data->subsound_count > 0 ? data->subsound_count : 1));
    if (!data->sounds) r = kErrMemory;
  }
  if (r != kOk) {
    if (auto* log = GetLoggerRaw(RegisterLogCategory("audio"))) {
      log->warn("sound bank {}: cannot open ({})", path, r);
    }
    bank_data_free(system, data);
    return r;
  }
  *out = data;
  return kOk;
}

}  // namespace

int bank_data_acquire(EventSystem* system, ProjectBank* bank, const uint32_t* subsounds,
                      uint32_t count) {
  if (!system || !bank) return kErrInvalidParam;
  const bool fresh = bank->data == nullptr;
  if (fresh) {
    const int r = bank_open(system, bank, &bank->data);
    if (r != kOk) return r;
  }
  BankData* data = bank->data;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t s = subsounds[i];
    if (int64_t(s) >= int64_t(data->subsound_count) || data->sounds[s]) continue;
    if (data->failed && data->failed[s]) continue;
    const int r = decode_subsound(data, int32_t(s), &data->sounds[s]);
    if (r != kOk) {
      if (!data->failed) data->failed = mw_new_array<uint8_t>(size_t(data->subsound_count));
      if (data->failed) data->failed[s] = 1;
      if (auto* log = GetLoggerRaw(RegisterLogCategory("audio"))) {
        log->warn("sound bank {}: sub-sound {} cannot be decoded ({})", bank->name ? bank->name : "", s, r);
      }
    }
  }
  ++data->users;
  return kOk;
}

void bank_data_release(EventSystem* system, ProjectBank* bank) {
  if (!bank || !bank->data) return;
  if (bank->data->users > 1) {
    --bank->data->users;
    return;
  }
  bank_data_free(system, bank->data);
  bank->data = nullptr;
}

}  // namespace kiln::soundmw
