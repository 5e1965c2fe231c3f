#include "kiln/soundmw/mixer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "kiln/audio/null_audio_sink.h"
#include "kiln/audio/sdl/sdl_audio_system.h"
#include "kiln/logging/logging.h"
#include "kiln/soundmw/constants.h"

namespace kiln::soundmw {
namespace {

bool owner_before(const EventInstance* a, const EventInstance* b) { return std::less<const EventInstance*>()(a, b); }

// Where an owner's entries begin in the sorted index, or would begin.
template <typename It>
It owner_first(It begin, It end, const EventInstance* owner) {
  return std::lower_bound(begin, end, owner,
                          [](const auto& e, const EventInstance* o) { return owner_before(e.owner, o); });
}

float sample_at(const DecodedSound* s, uint32_t frame, uint32_t channel) {
  const size_t i = size_t(frame) * s->channels + channel;
  switch (s->sample_format) {
    case kFormatPcm8:
      return float(int8_t(s->pcm[i])) / 128.0f;
    case kFormatPcm16: {
      int16_t v;
      std::memcpy(&v, s->pcm + i * 2, 2);
      return float(v) / 32768.0f;
    }
    case kFormatPcmFloat: {
      float v;
      std::memcpy(&v, s->pcm + i * 4, 4);
      return v;
    }
    default:
      return 0.0f;
  }
}

}  // namespace

Mixer::Mixer() = default;

Mixer::~Mixer() { close(); }

bool Mixer::open(bool null_sink) {
  close();
  if (!null_sink) {
    output_ = audio::ConsoleOutput();
    if (!output_) {
      own_output_ = audio::sdl::SDLAudioSystem::Create(nullptr);
      output_ = own_output_.get();
    }
    if (!output_) {
      if (auto* log = GetLoggerRaw(RegisterLogCategory("audio"))) {
        log->warn("sound output: no audio device; mixing into the null sink");
      }
    }
  }
  if (!output_) {
    auto sink = std::make_unique<audio::NullAudioSink>(kNullSinkRate, kNullSinkChannels);
    null_sink_ = sink.get();
    own_output_ = std::move(sink);
    output_ = own_output_.get();
  }
  rate_ = output_->sample_rate() ? output_->sample_rate() : kNullSinkRate;
  limiter_gain_ = 1.0f;
  limiter_release_ = float(1.0 - std::exp(-1.0 / (kLimiterReleaseSeconds * double(rate_))));
  output_->set_source(this);
  return true;
}

void Mixer::close() {
  if (output_) {
    // The runtime's output may already be gone at exit.
    if (own_output_ || audio::ConsoleOutput() == output_) output_->set_source(nullptr);
  }
  own_output_.reset();
  output_ = nullptr;
  null_sink_ = nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.clear();
  by_owner_.clear();
  by_owner_stale_ = true;
  index_changed();
  stopped_kept_ = 0;
  for (Capture* c : captures_) mw_delete(c);
  captures_.clear();
  for (MixClock* c : clocks_) mw_delete(c);
  clocks_.clear();
}

bool Mixer::pump(uint32_t frames) {
  if (!null_sink_) return false;
  null_sink_->pump(frames);
  return true;
}

namespace {

// A voice's last frame and loop, clamped to its sound; false (and the voice
// finished) when the sound holds no samples.
bool voice_bounds(Voice& v, uint32_t* last, uint32_t* loop_start, uint32_t* loop_end) {
  const DecodedSound* s = v.sound;
  if (!s->frames || !s->channels) {
    v.finished = true;
    return false;
  }
  *last = s->frames - 1;
  *loop_start = s->format.loop_start;
  *loop_end = s->format.loop_end;
  if (*loop_end > *last) *loop_end = *last;
  if (*loop_start >= *loop_end) *loop_start = 0;
  return true;
}

// A position past the loop's end, back into the loop by whole loops. One
// loop back is enough for a step shorter than the loop; a longer step or a
// start far past the end must not leave the position beyond the sound.
double loop_wrap(double position, uint32_t loop_start, uint32_t loop_end) {
  const double start = double(loop_start), end = double(loop_end), length = double(loop_end - loop_start + 1);
  position -= length;
  if (position > end) {
    position = start + std::fmod(position - start, length);
    if (position > end) position -= length;
  }
  if (position < start) position = start;
  return position;
}

// A position past the end: a looping voice goes back into its loop, any
// other ends there. False once the voice has ended.
[[gnu::always_inline]] inline bool wrap_or_end(Voice& v, double& position, double end, bool loop, uint32_t loop_start,
                                               uint32_t loop_end) {
  if (!(position > end)) return true;
  if (loop) {
    position = loop_wrap(position, loop_start, loop_end);
    return true;
  }
  v.position = position;
  v.finished = true;
  return false;
}

}  // namespace

void voice_mix_plain(Voice& v, float* out, uint32_t frames, uint32_t channels) {
  const DecodedSound* s = v.sound;
  uint32_t last, loop_start, loop_end;
  if (!voice_bounds(v, &last, &loop_start, &loop_end)) return;
  const bool stereo_source = s->channels >= 2;
  for (uint32_t f = 0; f < frames; ++f) {
    if (v.position > double(v.loop ? loop_end : last) + 0.0) {
      if (v.loop) {
        v.position = loop_wrap(v.position, loop_start, loop_end);
      } else {
        v.finished = true;
        return;
      }
    }
    const uint32_t i0 = uint32_t(v.position);
    const uint32_t i1 = i0 < last ? i0 + 1 : i0;
    const float t = float(v.position - double(i0));
    float left = 0.0f;
    float right = 0.0f;
    if (stereo_source) {
      left = sample_at(s, i0, 0) * (1.0f - t) + sample_at(s, i1, 0) * t;
      right = sample_at(s, i0, 1) * (1.0f - t) + sample_at(s, i1, 1) * t;
    } else {
      left = right = sample_at(s, i0, 0) * (1.0f - t) + sample_at(s, i1, 0) * t;
    }
    float* frame = out + size_t(f) * channels;
    if (channels >= 2) {
      frame[0] += left * v.gain_left;
      frame[1] += right * v.gain_right;
    } else {
      frame[0] += 0.5f * (left * v.gain_left + right * v.gain_right);
    }
    v.position += v.step;
  }
}


namespace {

// The sample readers of the formats, for a loop that knows its format.
struct Pcm8 {
  static float at(const uint8_t* pcm, size_t i) { return float(int8_t(pcm[i])) / 128.0f; }
};
struct Pcm16 {
  static float at(const uint8_t* pcm, size_t i) {
    int16_t v;
    std::memcpy(&v, pcm + i * 2, 2);
    return float(v) / 32768.0f;
  }
};
struct PcmFloat {
  static float at(const uint8_t* pcm, size_t i) {
    float v;
    std::memcpy(&v, pcm + i * 4, 4);
    return v;
  }
};
struct NoSamples {
  static float at(const uint8_t*, size_t) { return 0.0f; }
};

// Where a mix keeps its frames' blended samples before the gains, left and
// right as a stereo output holds them, frame at on: voices that play the
// same stretch of a sound add them at their own gains instead of blending
// it again.
struct Kept {
  float* pairs = nullptr;
  uint32_t at = 0;
};

// One output frame of voice_mix_plain's loop at `position`, added into frame;
// with kKeep its blended samples kept as frame f.
template <typename Read, bool kStereoSource, bool kStereoOut, bool kKeep = false>
[[gnu::always_inline]] inline void mix_one(const uint8_t* pcm, size_t stride, uint32_t last, double position,
                                           float gain_left, float gain_right, float* frame, const Kept& kept = {},
                                           uint32_t f = 0) {
  const uint32_t i0 = uint32_t(position);
  const uint32_t i1 = i0 < last ? i0 + 1 : i0;
  const float t = float(position - double(i0));
  float left = 0.0f;
  float right = 0.0f;
  if constexpr (kStereoSource) {
    left = Read::at(pcm, size_t(i0) * stride) * (1.0f - t) + Read::at(pcm, size_t(i1) * stride) * t;
    right = Read::at(pcm, size_t(i0) * stride + 1) * (1.0f - t) + Read::at(pcm, size_t(i1) * stride + 1) * t;
  } else {
    left = right = Read::at(pcm, size_t(i0) * stride) * (1.0f - t) + Read::at(pcm, size_t(i1) * stride) * t;
  }
  if constexpr (kKeep) {
    kept.pairs[size_t(kept.at + f) * 2] = left;
    kept.pairs[size_t(kept.at + f) * 2 + 1] = right;
  }
  if constexpr (kStereoOut) {
    frame[0] += left * gain_left;
    frame[1] += right * gain_right;
  } else {
    frame[0] += 0.5f * (left * gain_left + right * gain_right);
  }
}

// voice_mix_plain's loop, step for step, with the format, the source's
// channels and the output's layout fixed outside it. Gives the frames mixed.
template <typename Read, bool kStereoSource, bool kStereoOut, bool kKeep = false>
uint32_t mix_frames(Voice& v, const DecodedSound* s, float* out, uint32_t frames, uint32_t channels, uint32_t last,
                    uint32_t loop_start, uint32_t loop_end, const Kept& kept = {}) {
  const uint8_t* pcm = s->pcm;
  const size_t stride = s->channels;
  const bool loop = v.loop;
  const double end = double(loop ? loop_end : last) + 0.0;
  const float gain_left = v.gain_left;
  const float gain_right = v.gain_right;
  const double step = v.step;
  double position = v.position;
  for (uint32_t f = 0; f < frames; ++f) {
    if (!wrap_or_end(v, position, end, loop, loop_start, loop_end)) return f;
    mix_one<Read, kStereoSource, kStereoOut, kKeep>(pcm, stride, last, position, gain_left, gain_right,
                                                    out + size_t(f) * channels, kept, f);
    position += step;
  }
  v.position = position;
  return frames;
}

#if defined(__x86_64__)
// Eight frames' samples at i0 (a) and i0 + 1 (b), each gather reading four
// bytes from a sample's start. Integer samples scale by a power of two, so
// the multiply by its inverse is the plain form's divide, bit for bit.
struct WideSamples {
  __m256 a_left, b_left, a_right, b_right;
};

[[gnu::target("avx2"), gnu::always_inline]] inline __m256 pcm16_low(__m256i g) {
  const __m256i low = _mm256_srai_epi32(_mm256_slli_epi32(g, 16), 16);
  return _mm256_mul_ps(_mm256_cvtepi32_ps(low), _mm256_set1_ps(1.0f / 32768.0f));
}
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 pcm16_high(__m256i g) {
  return _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srai_epi32(g, 16)), _mm256_set1_ps(1.0f / 32768.0f));
}
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 pcm8_byte0(__m256i g) {
  const __m256i byte = _mm256_srai_epi32(_mm256_slli_epi32(g, 24), 24);
  return _mm256_mul_ps(_mm256_cvtepi32_ps(byte), _mm256_set1_ps(1.0f / 128.0f));
}
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 pcm8_byte1(__m256i g) {
  const __m256i byte = _mm256_srai_epi32(_mm256_slli_epi32(g, 16), 24);
  return _mm256_mul_ps(_mm256_cvtepi32_ps(byte), _mm256_set1_ps(1.0f / 128.0f));
}

template <typename Read, bool kStereoSource>
[[gnu::target("avx2"), gnu::always_inline]] inline WideSamples wide_samples(const uint8_t* pcm, __m256i i0,
                                                                           int stride) {
  WideSamples w;
  const int* base = reinterpret_cast<const int*>(pcm);
  const float* floats = reinterpret_cast<const float*>(pcm);
  if constexpr (!kStereoSource) {
    if constexpr (std::is_same_v<Read, Pcm16>) {
      const __m256i g = _mm256_i32gather_epi32(base, i0, 2);
      w.a_left = pcm16_low(g);
      w.b_left = pcm16_high(g);
    } else if constexpr (std::is_same_v<Read, Pcm8>) {
      const __m256i g = _mm256_i32gather_epi32(base, i0, 1);
      w.a_left = pcm8_byte0(g);
      w.b_left = pcm8_byte1(g);
    } else {
      w.a_left = _mm256_i32gather_ps(floats, i0, 4);
      w.b_left = _mm256_i32gather_ps(floats, _mm256_add_epi32(i0, _mm256_set1_epi32(1)), 4);
    }
    w.a_right = w.a_left;
    w.b_right = w.b_left;
  } else {
    const __m256i at0 = _mm256_mullo_epi32(i0, _mm256_set1_epi32(stride));
    const __m256i at1 = _mm256_add_epi32(at0, _mm256_set1_epi32(stride));
    if constexpr (std::is_same_v<Read, Pcm16>) {
      const __m256i g0 = _mm256_i32gather_epi32(base, at0, 2), g1 = _mm256_i32gather_epi32(base, at1, 2);
      w.a_left = pcm16_low(g0);
      w.a_right = pcm16_high(g0);
      w.b_left = pcm16_low(g1);
      w.b_right = pcm16_high(g1);
    } else if constexpr (std::is_same_v<Read, Pcm8>) {
      const __m256i g0 = _mm256_i32gather_epi32(base, at0, 1), g1 = _mm256_i32gather_epi32(base, at1, 1);
      w.a_left = pcm8_byte0(g0);
      w.a_right = pcm8_byte1(g0);
      w.b_left = pcm8_byte0(g1);
      w.b_right = pcm8_byte1(g1);
    } else {
      const __m256i one = _mm256_set1_epi32(1);
      w.a_left = _mm256_i32gather_ps(floats, at0, 4);
      w.a_right = _mm256_i32gather_ps(floats, _mm256_add_epi32(at0, one), 4);
      w.b_left = _mm256_i32gather_ps(floats, at1, 4);
      w.b_right = _mm256_i32gather_ps(floats, _mm256_add_epi32(at1, one), 4);
    }
  }
  return w;
}

// Whether eight frames' samples can come from one stretch of the sound
// instead of a gather: the format's layout allows it.
template <typename Read, bool kStereoSource>
constexpr bool kNearReads = kStereoSource ? std::is_same_v<Read, Pcm16> : !std::is_same_v<Read, NoSamples>;

// A mono integer stretch: frames first .. first + 7 and first + 1 ..
// first + 8, each converted once, for lanes to pick from.
struct MonoStretch {
  __m256 now, after;
};

template <typename Read>
[[gnu::target("avx2"), gnu::always_inline]] inline MonoStretch mono_stretch(const uint8_t* pcm, uint32_t first) {
  __m256i now, after;
  __m256 scale;
  if constexpr (std::is_same_v<Read, Pcm16>) {
    const uint8_t* at = pcm + size_t(first) * 2;
    scale = _mm256_set1_ps(1.0f / 32768.0f);
    now = _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
    after = _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 2)));
  } else {
    const uint8_t* at = pcm + first;
    scale = _mm256_set1_ps(1.0f / 128.0f);
    now = _mm256_cvtepi8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)));
    after = _mm256_cvtepi8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + 1)));
  }
  return {_mm256_mul_ps(_mm256_cvtepi32_ps(now), scale), _mm256_mul_ps(_mm256_cvtepi32_ps(after), scale)};
}

[[gnu::target("avx2"), gnu::always_inline]] inline WideSamples mono_pick(const MonoStretch& m, __m256i lane) {
  WideSamples w;
  w.a_left = _mm256_permutevar8x32_ps(m.now, lane);
  w.b_left = _mm256_permutevar8x32_ps(m.after, lane);
  w.a_right = w.a_left;
  w.b_right = w.b_left;
  return w;
}

// wide_samples for i0 within first .. first + 7 with frames first .. first + 8
// inside the sound (and, from a stereo source, two channels a frame): the
// stretch loaded once, each lane's samples picked from it.
template <typename Read, bool kStereoSource>
[[gnu::target("avx2"), gnu::always_inline]] inline WideSamples near_samples(const uint8_t* pcm, __m256i i0,
                                                                           uint32_t first) {
  WideSamples w;
  const __m256i lane = _mm256_sub_epi32(i0, _mm256_set1_epi32(int(first)));
  if constexpr (!std::is_same_v<Read, PcmFloat> && !kStereoSource) {
    w = mono_pick(mono_stretch<Read>(pcm, first), lane);
  } else if constexpr (std::is_same_v<Read, Pcm16>) {
    const uint8_t* at = pcm + size_t(first) * 4;
    const __m256i g0 = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), lane);
    const __m256i g1 = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 4)), lane);
    w.a_left = pcm16_low(g0);
    w.a_right = pcm16_high(g0);
    w.b_left = pcm16_low(g1);
    w.b_right = pcm16_high(g1);
  } else {
    const float* at = reinterpret_cast<const float*>(pcm) + first;
    w.a_left = _mm256_permutevar8x32_ps(_mm256_loadu_ps(at), lane);
    w.b_left = _mm256_permutevar8x32_ps(_mm256_loadu_ps(at + 1), lane);
    w.a_right = w.a_left;
    w.b_right = w.b_left;
  }
  return w;
}

// The highest i0 a run may read from: frame i0 + 1 must exist, and the
// four-byte gathers of 8-bit samples must end inside the sound.
template <typename Read, bool kStereoSource>
int64_t wide_last_read(uint32_t sound_frames, uint32_t stride) {
  const int64_t frames = sound_frames;
  if constexpr (std::is_same_v<Read, Pcm8>) {
    if constexpr (!kStereoSource) return frames - 4;
    return frames - 1 - (4 + int64_t(stride) - 1) / int64_t(stride);
  }
  return frames - 2;
}

// Which NaN an operation on two of them gives is the compiler's choice of
// operand order: lanes that make one are mixed by the plain loop's code.
[[gnu::target("avx2"), gnu::always_inline]] inline bool has_nan(__m256 a, __m256 b) {
  return _mm256_movemask_ps(_mm256_or_ps(_mm256_cmp_ps(a, a, _CMP_UNORD_Q), _mm256_cmp_ps(b, b, _CMP_UNORD_Q))) != 0;
}

// Frames of a run by the plain loop's code: from the first's position its
// adds give the others', and none meets the end.
template <typename Read, bool kStereoSource, bool kStereoOut, bool kKeep>
void mix_one_by_one(const Voice& v, const DecodedSound* s, double position, uint32_t count, float* frame,
                    uint32_t channels, uint32_t last, uint32_t loop_start, uint32_t loop_end, const Kept& kept,
                    uint32_t f) {
  Voice run = v;
  run.position = position;
  mix_frames<Read, kStereoSource, kStereoOut, kKeep>(run, s, frame, count, channels, last, loop_start, loop_end,
                                                     Kept{kept.pairs, kept.at + f});
}

// Positions of one binade [low, high) all lie on its spacing `unit`: a
// step adds the same rounded amount to each (unless it falls halfway
// between two, when the rounding asks the position's last bit), so while
// eight steps stay inside it a frame's position is the first's plus its
// count of rounded steps, exactly what the adds one after another give.
struct StepBinade {
  double low = 0.0, high = 0.0;  // empty until first set
  double rounded_step = 0.0;
  double steps[8] = {};  // 0 to 7 rounded steps
  double eight_steps = 0.0;
  double last_start = 0.0;  // the last first position whose nine stay inside
  bool usable = false;
};

// For a position of 1 or more; by its bits, as no library call is needed.
void step_binade_set(StepBinade& b, double position, double step) {
  b.low = std::bit_cast<double>(std::bit_cast<uint64_t>(position) & 0xFFF0000000000000u);
  b.high = 2.0 * b.low;
  const double unit = b.low * 0x1p-52;
  // Taken at the binade's start: from near its end a step leaves it.
  b.rounded_step = (b.low + step) - b.low;
  for (int k = 0; k < 8; ++k) b.steps[k] = double(k) * b.rounded_step;
  b.eight_steps = 8.0 * b.rounded_step;
  b.last_start = b.high - 8.0 * step - 64.0 * unit;
  b.usable = std::fabs(b.rounded_step - step) != 0.5 * unit;
}

// How many blocks from position on, each `span` further, surely pass a run's
// checks: the block's lead position below last_start and that plus
// seventh below near_bound. Below the binade's end the adds are exact, so
// the last block starts at position + (n - 1) * span, and checks met there
// are met by every block before it. At most `most`; fewer is always safe.
inline uint32_t blocks_inside(double position, double span, double lead, double seventh, double last_start,
                              double near_bound, uint32_t most) {
  uint32_t n = most;
  if (span > 0.0) {
    const double room = std::min(last_start - lead, (near_bound - seventh) - lead) - position;
    const double m = room / span;
    if (!(m >= double(n))) n = m > 1.0 ? uint32_t(m) : 0;
  }
  for (int tries = 0; tries < 2 && n != 0; ++tries, --n) {
    const double at = position + double(n - 1) * span;
    if (at + lead < last_start && (at + lead) + seventh < near_bound) return n;
  }
  return 0;
}

// Eight frames' source frames (i0, the first's alone) and blend weights at
// positions p0 and p1.
struct EightAt {
  __m256 t, u;
  __m256i i0;
  uint32_t first;
  uint32_t last_i0;
};

[[gnu::target("avx2"), gnu::always_inline]] inline EightAt eight_at(__m256d p0, __m256d p1) {
  EightAt e;
  const __m128i j0 = _mm256_cvttpd_epi32(p0), j1 = _mm256_cvttpd_epi32(p1);
  e.t = _mm256_set_m128(_mm256_cvtpd_ps(_mm256_sub_pd(p1, _mm256_cvtepi32_pd(j1))),
                        _mm256_cvtpd_ps(_mm256_sub_pd(p0, _mm256_cvtepi32_pd(j0))));
  e.u = _mm256_sub_ps(_mm256_set1_ps(1.0f), e.t);
  e.i0 = _mm256_set_m128i(j1, j0);
  e.first = uint32_t(_mm_cvtsi128_si32(j0));
  e.last_i0 = uint32_t(_mm_extract_epi32(j1, 3));
  return e;
}

// The eight frames' blend of their samples, scaled by the gains and added
// into frame; false, with nothing stored, when check_nan finds a lane that
// made a NaN. With kKeep the blends are kept as frames f on.
template <bool kStereoSource, bool kStereoOut, bool kKeep = false>
[[gnu::target("avx2"), gnu::always_inline]] inline bool blend_add(const WideSamples& w, __m256 t, __m256 u,
                                                                 __m256 wide_left, __m256 wide_right, bool check_nan,
                                                                 float* frame, const Kept& kept = {},
                                                                 uint32_t f = 0) {
  static_assert(kStereoOut || !kKeep, "kept blends are stereo frames");
  const __m256 left = _mm256_add_ps(_mm256_mul_ps(w.a_left, u), _mm256_mul_ps(w.b_left, t));
  const __m256 right =
      kStereoSource ? _mm256_add_ps(_mm256_mul_ps(w.a_right, u), _mm256_mul_ps(w.b_right, t)) : left;
  if constexpr (kKeep) {
    // Paired before the gains, which then scale each pair: the same
    // products, kept as the frames hold them.
    const __m256 lo = _mm256_unpacklo_ps(left, right), hi = _mm256_unpackhi_ps(left, right);
    const __m256 first = _mm256_permute2f128_ps(lo, hi, 0x20), second = _mm256_permute2f128_ps(lo, hi, 0x31);
    const __m256 gains = _mm256_unpacklo_ps(wide_left, wide_right);
    const __m256 x = _mm256_mul_ps(first, gains), y = _mm256_mul_ps(second, gains);
    if (check_nan && has_nan(x, y)) return false;
    float* at = kept.pairs + size_t(kept.at + f) * 2;
    _mm256_storeu_ps(at, first);
    _mm256_storeu_ps(at + 8, second);
    _mm256_storeu_ps(frame, _mm256_add_ps(_mm256_loadu_ps(frame), x));
    _mm256_storeu_ps(frame + 8, _mm256_add_ps(_mm256_loadu_ps(frame + 8), y));
  } else if constexpr (kStereoOut) {
    const __m256 l = _mm256_mul_ps(left, wide_left), r = _mm256_mul_ps(right, wide_right);
    if (check_nan && has_nan(l, r)) return false;
    const __m256 lo = _mm256_unpacklo_ps(l, r), hi = _mm256_unpackhi_ps(l, r);
    _mm256_storeu_ps(frame, _mm256_add_ps(_mm256_loadu_ps(frame), _mm256_permute2f128_ps(lo, hi, 0x20)));
    _mm256_storeu_ps(frame + 8, _mm256_add_ps(_mm256_loadu_ps(frame + 8), _mm256_permute2f128_ps(lo, hi, 0x31)));
  } else {
    const __m256 mono = _mm256_mul_ps(_mm256_set1_ps(0.5f), _mm256_add_ps(_mm256_mul_ps(left, wide_left),
                                                                         _mm256_mul_ps(right, wide_right)));
    if (check_nan && has_nan(mono, mono)) return false;
    _mm256_storeu_ps(frame, _mm256_add_ps(_mm256_loadu_ps(frame), mono));
  }
  return true;
}

// Eight frames at positions p0 and p1 (all below the run's bound) added
// into frame, each lane by the plain loop's operations in its order; false,
// with nothing stored, when a lane makes a NaN. kNear: the caller knows the
// frames are one stretch of the sound (see near_samples) and no lane can
// make a NaN.
template <typename Read, bool kStereoSource, bool kStereoOut, bool kNear, bool kKeep>
[[gnu::target("avx2"), gnu::always_inline]] inline bool mix_eight(const uint8_t* pcm, uint32_t sound_frames,
                                                                 size_t stride, __m256d p0, __m256d p1,
                                                                 __m256 wide_left, __m256 wide_right, bool nan_free,
                                                                 float* frame, const Kept& kept, uint32_t f) {
  const EightAt e = eight_at(p0, p1);
  WideSamples w;
  if constexpr (kNear) {
    w = near_samples<Read, kStereoSource>(pcm, e.i0, e.first);
  } else {
    if (kNearReads<Read, kStereoSource> && (!kStereoSource || stride == 2) && e.last_i0 - e.first <= 7 &&
        e.first + 9 <= sound_frames)
      w = near_samples<Read, kStereoSource>(pcm, e.i0, e.first);
    else
      w = wide_samples<Read, kStereoSource>(pcm, e.i0, int(stride));
  }
  return blend_add<kStereoSource, kStereoOut, kKeep>(w, e.t, e.u, wide_left, wide_right, !kNear && !nan_free, frame,
                                                     kept, f);
}

// Sixteen frames of a mono integer source whose sixteen read one stretch:
// both halves' lanes pick from one conversion of it, each half as
// mix_eight<..., true> mixes it.
template <typename Read, bool kStereoOut, bool kKeep>
[[gnu::target("avx2"), gnu::always_inline]] inline void mix_sixteen(const uint8_t* pcm, __m256d p0, __m256d p1,
                                                                   __m256d p2, __m256d p3, __m256 wide_left,
                                                                   __m256 wide_right, float* frame, uint32_t channels,
                                                                   const Kept& kept, uint32_t f) {
  const EightAt e = eight_at(p0, p1), g = eight_at(p2, p3);
  const MonoStretch m = mono_stretch<Read>(pcm, e.first);
  const __m256i first = _mm256_set1_epi32(int(e.first));
  blend_add<false, kStereoOut, kKeep>(mono_pick(m, _mm256_sub_epi32(e.i0, first)), e.t, e.u, wide_left, wide_right,
                                      false, frame, kept, f);
  blend_add<false, kStereoOut, kKeep>(mono_pick(m, _mm256_sub_epi32(g.i0, first)), g.t, g.u, wide_left, wide_right,
                                      false, frame + 8 * channels, kept, f + 8);
}

// A 16-bit stereo stretch: frames first .. first + 7 and first + 1 ..
// first + 8, each channel converted once, for lanes to pick from.
struct StereoStretch {
  __m256 now_left, now_right, after_left, after_right;
};

[[gnu::target("avx2"), gnu::always_inline]] inline WideSamples stereo_pick(const StereoStretch& m, __m256i lane) {
  WideSamples w;
  w.a_left = _mm256_permutevar8x32_ps(m.now_left, lane);
  w.a_right = _mm256_permutevar8x32_ps(m.now_right, lane);
  w.b_left = _mm256_permutevar8x32_ps(m.after_left, lane);
  w.b_right = _mm256_permutevar8x32_ps(m.after_right, lane);
  return w;
}

// mix_sixteen for a 16-bit stereo source: a lane's samples are converted
// before they are picked instead of after, which is the same for each.
template <bool kStereoOut, bool kKeep>
[[gnu::target("avx2"), gnu::always_inline]] inline void mix_sixteen_stereo(const uint8_t* pcm, __m256d p0, __m256d p1,
                                                                          __m256d p2, __m256d p3, __m256 wide_left,
                                                                          __m256 wide_right, float* frame,
                                                                          uint32_t channels, const Kept& kept,
                                                                          uint32_t f) {
  const EightAt e = eight_at(p0, p1), g = eight_at(p2, p3);
  const uint8_t* at = pcm + size_t(e.first) * 4;
  const __m256i now = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i after = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 4));
  const StereoStretch m{pcm16_low(now), pcm16_high(now), pcm16_low(after), pcm16_high(after)};
  const __m256i first = _mm256_set1_epi32(int(e.first));
  blend_add<true, kStereoOut, kKeep>(stereo_pick(m, _mm256_sub_epi32(e.i0, first)), e.t, e.u, wide_left, wide_right,
                                     false, frame, kept, f);
  blend_add<true, kStereoOut, kKeep>(stereo_pick(m, _mm256_sub_epi32(g.i0, first)), g.t, g.u, wide_left, wide_right,
                                     false, frame + 8 * channels, kept, f + 8);
}

// mix_frames with the frames between the end checks mixed eight at a time:
// each lane does the plain loop's operations in its order, on the positions
// the plain loop's adds give. Gives the frames mixed.
template <typename Read, bool kStereoSource, bool kStereoOut, bool kKeep = false>
[[gnu::target("avx2")]] uint32_t mix_frames_wide(Voice& v, const DecodedSound* s, float* out, uint32_t frames,
                                                 uint32_t channels, uint32_t last, uint32_t loop_start,
                                                 uint32_t loop_end, const Kept& kept = {}) {
  const uint8_t* pcm = s->pcm;
  const size_t stride = s->channels;
  const bool loop = v.loop;
  const double end = double(loop ? loop_end : last) + 0.0;
  const double step = v.step;
  double position = v.position;
  // Positions below bound are at or before the end and read i0 + 1 inside
  // the sound.
  // (The end is a whole frame, never negative: the next double up is one
  // more in its bits.)
  const double past_end = std::bit_cast<double>(std::bit_cast<uint64_t>(end) + 1);
  const double bound = std::min(double(wide_last_read<Read, kStereoSource>(s->frames, s->channels) + 1), past_end);
  // From here on up a binade holds many steps and their multiples up to
  // eight without rounding.
  const double binade_from = std::max(1.0, 16.0 * step);
  StepBinade binade;
  const __m256 wide_left = _mm256_set1_ps(v.gain_left), wide_right = _mm256_set1_ps(v.gain_right);
  // Integer samples blend to at most full scale: with finite gains no lane
  // can make a NaN.
  const bool nan_free = (std::is_same_v<Read, Pcm8> || std::is_same_v<Read, Pcm16>) && std::isfinite(v.gain_left) &&
                        std::isfinite(v.gain_right);
  // The blocks of near_run read frames first .. first + 8 of one stretch:
  // positions below near_bound start there, and a step of at most one
  // frame spans no more than seven in eight frames.
  const bool near_run = nan_free && step <= 1.0 && (!kStereoSource || stride == 2);
  const double near_bound = std::min(bound, double(s->frames) - 8.0);
  float* frame = out;
  uint32_t f = 0;
  while (f < frames) {
    if (!wrap_or_end(v, position, end, loop, loop_start, loop_end)) return f;
    if (position < bound && frames - f >= 8) {
      __m256d p0, p1;
      double seventh, next;
      if (position >= binade_from && !(position >= binade.low && position < binade.high))
        step_binade_set(binade, position, step);
      if constexpr (kNearReads<Read, kStereoSource>) {
        // Blocks that need none of the checks below: inside the binade, every
        // frame before the end and one stretch of the sound.
        if (near_run && binade.usable && position >= binade.low) {
          const __m256d steps_low = _mm256_loadu_pd(binade.steps), steps_high = _mm256_loadu_pd(binade.steps + 4);
          const double seventh_step = binade.steps[7], eight_steps = binade.eight_steps;
          const double last_start = binade.last_start;
          const bool sixteen_in_stretch = 15.0 * binade.rounded_step < 7.0;
          const uint32_t run_from = f;
          if constexpr (!std::is_same_v<Read, PcmFloat>) {
            // Sixteen frames' sources within nine frames: fifteen steps
            // (rounded up if anything) under seven frames keep their first
            // and last i0 at most seven apart.
            if (sixteen_in_stretch) {
              uint32_t sure = blocks_inside(position, 2.0 * eight_steps, eight_steps, seventh_step, last_start,
                                            near_bound, (frames - f) / 16);
              while (sure != 0 || (frames - f >= 16 && position + eight_steps < last_start &&
                                   (position + eight_steps) + seventh_step < near_bound)) {
                sure -= sure != 0;
                const __m256d from = _mm256_set1_pd(position);
                const double middle = position + eight_steps;
                const __m256d later = _mm256_set1_pd(middle);
                const __m256d q0 = _mm256_add_pd(from, steps_low), q1 = _mm256_add_pd(from, steps_high);
                const __m256d q2 = _mm256_add_pd(later, steps_low), q3 = _mm256_add_pd(later, steps_high);
                if constexpr (kStereoSource)
                  mix_sixteen_stereo<kStereoOut, kKeep>(pcm, q0, q1, q2, q3, wide_left, wide_right, frame, channels,
                                                        kept, f);
                else
                  mix_sixteen<Read, kStereoOut, kKeep>(pcm, q0, q1, q2, q3, wide_left, wide_right, frame, channels,
                                                       kept, f);
                position = middle + eight_steps;
                f += 16;
                frame += 16 * channels;
              }
            }
          }
          uint32_t sure = blocks_inside(position, eight_steps, 0.0, seventh_step, last_start, near_bound, (frames - f) / 8);
          while (sure != 0 || (frames - f >= 8 && position < last_start && position + seventh_step < near_bound)) {
            sure -= sure != 0;
            const __m256d from = _mm256_set1_pd(position);
            mix_eight<Read, kStereoSource, kStereoOut, true, kKeep>(pcm, s->frames, stride,
                                                                   _mm256_add_pd(from, steps_low),
                                                                   _mm256_add_pd(from, steps_high), wide_left,
                                                                   wide_right, true, frame, kept, f);
            position = position + eight_steps;
            f += 8;
            frame += 8 * channels;
          }
          // The frames after the run go through the checks again.
          if (f != run_from) continue;
        }
      }
      if (binade.usable && position >= binade.low && position < binade.last_start) {
        const __m256d from = _mm256_set1_pd(position);
        p0 = _mm256_add_pd(from, _mm256_loadu_pd(binade.steps));
        p1 = _mm256_add_pd(from, _mm256_loadu_pd(binade.steps + 4));
        seventh = position + binade.steps[7];
        next = position + binade.eight_steps;
      } else {
        const double q1 = position + step, q2 = q1 + step, q3 = q2 + step, q4 = q3 + step;
        const double q5 = q4 + step, q6 = q5 + step;
        seventh = q6 + step;
        next = seventh + step;
        p0 = _mm256_set_pd(q3, q2, q1, position);
        p1 = _mm256_set_pd(seventh, q6, q5, q4);
      }
      // The step never lowers a position: the eighth below bound, all are.
      if (seventh < bound) {
        if (!mix_eight<Read, kStereoSource, kStereoOut, false, kKeep>(pcm, s->frames, stride, p0, p1, wide_left,
                                                                     wide_right, nan_free, frame, kept, f))
          mix_one_by_one<Read, kStereoSource, kStereoOut, kKeep>(v, s, position, 8, frame, channels, last,
                                                                 loop_start, loop_end, kept, f);
        position = next;
        f += 8;
        frame += 8 * channels;
        continue;
      }
    }
    mix_one_by_one<Read, kStereoSource, kStereoOut, kKeep>(v, s, position, 1, frame, channels, last, loop_start,
                                                           loop_end, kept, f);
    position += step;
    ++f;
    frame += channels;
  }
  v.position = position;
  return frames;
}

// Read once: each mix only loads it.
const bool g_wide_mix = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

// The wide loop takes positions from zero up with a step that never lowers
// them, its lanes' indices in 32 bits, and a one- or two-channel output.
bool wide_fits(const Voice& v, const DecodedSound* s, uint32_t channels) {
  return g_wide_mix && (channels == 1 || channels == 2) && v.position >= 0.0 && v.step >= 0.0 &&
         uint64_t(s->frames) * s->channels + s->channels < (uint64_t(1) << 31);
}
#endif

template <typename Read>
void mix_format(Voice& v, const DecodedSound* s, float* out, uint32_t frames, uint32_t channels, uint32_t last,
                uint32_t loop_start, uint32_t loop_end) {
  const bool stereo_source = s->channels >= 2;
#if defined(__x86_64__)
  if constexpr (!std::is_same_v<Read, NoSamples>) {
    if (wide_fits(v, s, channels)) {
      if (stereo_source && channels == 2)
        mix_frames_wide<Read, true, true>(v, s, out, frames, channels, last, loop_start, loop_end);
      else if (stereo_source)
        mix_frames_wide<Read, true, false>(v, s, out, frames, channels, last, loop_start, loop_end);
      else if (channels == 2)
        mix_frames_wide<Read, false, true>(v, s, out, frames, channels, last, loop_start, loop_end);
      else
        mix_frames_wide<Read, false, false>(v, s, out, frames, channels, last, loop_start, loop_end);
      return;
    }
  }
#endif
  if (stereo_source && channels >= 2)
    mix_frames<Read, true, true>(v, s, out, frames, channels, last, loop_start, loop_end);
  else if (stereo_source)
    mix_frames<Read, true, false>(v, s, out, frames, channels, last, loop_start, loop_end);
  else if (channels >= 2)
    mix_frames<Read, false, true>(v, s, out, frames, channels, last, loop_start, loop_end);
  else
    mix_frames<Read, false, false>(v, s, out, frames, channels, last, loop_start, loop_end);
}

#if defined(__x86_64__)
// A stretch whose blends voices may share: integer samples, mixed wide into
// stereo. Its blends are finite, so a voice of finite gains adding them
// scaled makes no NaN and adds what its own mix adds.
bool stretch_shares(const Voice& v, uint32_t channels) {
  const DecodedSound* s = v.sound;
  return (s->sample_format == kFormatPcm8 || s->sample_format == kFormatPcm16) && wide_fits(v, s, channels);
}

// Voices that blend the same samples of the same sound, frame for frame.
bool same_stretch(const Voice& a, const Voice& b) {
  return a.sound == b.sound && std::bit_cast<uint64_t>(a.position) == std::bit_cast<uint64_t>(b.position) &&
         std::bit_cast<uint64_t>(a.step) == std::bit_cast<uint64_t>(b.step) && a.loop == b.loop;
}

// voice_mix of a voice whose stretch shares, its blends kept. Gives the
// frames mixed.
uint32_t voice_mix_kept(Voice& v, float* out, uint32_t frames, const Kept& kept) {
  const DecodedSound* s = v.sound;
  uint32_t last, loop_start, loop_end;
  if (!voice_bounds(v, &last, &loop_start, &loop_end)) return 0;
  const bool stereo_source = s->channels >= 2;
  if (s->sample_format == kFormatPcm8) {
    return stereo_source
               ? mix_frames_wide<Pcm8, true, true, true>(v, s, out, frames, 2, last, loop_start, loop_end, kept)
               : mix_frames_wide<Pcm8, false, true, true>(v, s, out, frames, 2, last, loop_start, loop_end, kept);
  }
  return stereo_source
             ? mix_frames_wide<Pcm16, true, true, true>(v, s, out, frames, 2, last, loop_start, loop_end, kept)
             : mix_frames_wide<Pcm16, false, true, true>(v, s, out, frames, 2, last, loop_start, loop_end, kept);
}

// A shared mix's kept blends of its first `frames` frames, times a voice's
// gains, added into stereo frames as the voice's own mix adds them.
[[gnu::target("avx2")]] void kept_add(const float* pairs, uint32_t frames, float gain_left, float gain_right,
                                      float* out) {
  const __m256 gains = _mm256_setr_ps(gain_left, gain_right, gain_left, gain_right, gain_left, gain_right, gain_left,
                                      gain_right);
  const size_t n = size_t(frames) * 2;
  size_t i = 0;
  for (; n - i >= 16; i += 16) {
    const __m256 x = _mm256_mul_ps(_mm256_loadu_ps(pairs + i), gains);
    const __m256 y = _mm256_mul_ps(_mm256_loadu_ps(pairs + i + 8), gains);
    _mm256_storeu_ps(out + i, _mm256_add_ps(_mm256_loadu_ps(out + i), x));
    _mm256_storeu_ps(out + i + 8, _mm256_add_ps(_mm256_loadu_ps(out + i + 8), y));
  }
  for (; i < n; i += 2) {
    out[i] += pairs[i] * gain_left;
    out[i + 1] += pairs[i + 1] * gain_right;
  }
}
#endif

}  // namespace

void voice_mix(Voice& v, float* out, uint32_t frames, uint32_t channels) {
  const DecodedSound* s = v.sound;
  uint32_t last, loop_start, loop_end;
  if (!voice_bounds(v, &last, &loop_start, &loop_end)) return;
  switch (s->sample_format) {
    case kFormatPcm8:
      return mix_format<Pcm8>(v, s, out, frames, channels, last, loop_start, loop_end);
    case kFormatPcm16:
      return mix_format<Pcm16>(v, s, out, frames, channels, last, loop_start, loop_end);
    case kFormatPcmFloat:
      return mix_format<PcmFloat>(v, s, out, frames, channels, last, loop_start, loop_end);
    default:
      return mix_format<NoSamples>(v, s, out, frames, channels, last, loop_start, loop_end);
  }
}

void Mixer::mix_voice(Voice& v, float* out, uint32_t frames, uint32_t channels) {
  if (!v.clock) {
    voice_mix(v, out, frames, channels);
    return;
  }
  // A timed voice: the part of this render between its start and its end.
  const uint64_t now = v.clock->frames, until = now + frames;
  if (v.end_at <= now) {
    v.finished = true;
    return;
  }
  if (v.start_at >= until) return;
  uint32_t lead = 0;
  if (v.start_at > now) {
    lead = uint32_t(v.start_at - now);
  } else if (!v.begun && v.start_at < now) {
    // Added after its start: it sounds from where it would be by now.
    v.position = double(now - v.start_at) * v.step;
  }
  v.begun = true;
  const uint64_t stop = std::min(until, v.end_at);
  voice_mix(v, out + size_t(lead) * channels, uint32_t(stop - now - lead), channels);
  if (stop == v.end_at) v.finished = true;
}

MixClock* Mixer::clock_of(const EventInstance* owner) {
  for (MixClock* c : clocks_) {
    if (c->owner == owner) return c;
  }
  return nullptr;
}

bool Mixer::clock_open(const EventInstance* owner) {
  Guard lock(*this);
  if (clock_of(owner)) return true;
  MixClock* c = mw_new<MixClock>();
  if (!c) return false;
  *c = MixClock{owner, 0, false};
  try {
    clocks_.push_back(c);
  } catch (const std::bad_alloc&) {
    mw_delete(c);
    return false;
  }
  return true;
}

void Mixer::clock_close(const EventInstance* owner) {
  Guard lock(*this);
  MixClock* c = clock_of(owner);
  if (!c) return;
  for (Voice& v : voices_) {
    if (v.clock != c) continue;
    v.finished = true;
    v.clock = nullptr;
  }
  clocks_.erase(std::find(clocks_.begin(), clocks_.end(), c));
  mw_delete(c);
}

uint64_t Mixer::clock_now(const EventInstance* owner) {
  Guard lock(*this);
  const MixClock* c = clock_of(owner);
  return c ? c->frames : 0;
}

bool Mixer::add_timed_voice(EventInstance* owner, const DecodedSound* sound, uint64_t start, uint64_t end,
                            uint32_t tag) {
  Hold hold(*this);
  MixClock* c = clock_of(owner);
  if (!c || !add_voice(owner, sound)) return false;
  Voice& v = voices_.back();
  v.clock = c;
  v.start_at = start;
  v.end_at = end;
  v.tag = tag;
  v.loop = false;
  v.paused = c->paused;
  return true;
}

void Mixer::timed_voices_end(const EventInstance* owner, uint32_t tag, uint64_t end) {
  Guard lock(*this);
  for (Voice& v : voices_) {
    if (v.owner == owner && v.clock && v.tag == tag && !v.finished) v.end_at = end;
  }
}

void Mixer::timed_voices_drop(const EventInstance* owner, uint32_t tag) {
  Guard lock(*this);
  for (Voice& v : voices_) {
    if (v.owner == owner && v.clock && v.tag == tag) v.finished = true;
  }
}

namespace {

// The gain's return to unity alone, for frames none of which lowers it.
// Answers whether the gain stayed where it was.
inline bool limiter_return(float& gain, float release) {
  const float before = gain;
  gain += (1.0f - gain) * release;
  return gain == before;
}

// One frame's limiter gain: back towards unity by the release, then down to
// what keeps the frame's peak under the ceiling. Answers whether the gain
// stayed where it was.
inline bool limiter_step(float& gain, float peak, float release) {
  bool settled = limiter_return(gain, release);
  if (peak * gain > kMixCeiling) {
    gain = kMixCeiling / peak;
    settled = false;
  }
  return settled;
}

#if defined(__x86_64__)
// Mixer::limit for stereo: while the gain is where its return to unity no
// longer moves it and no frame needs it lowered, four frames at a time
// take the same finite check, peak test and scaled, clamped samples; the
// frames around a change go one by one as before. Gives the gain after.
[[gnu::target("avx2")]] float limit_stereo(float* out, uint32_t frames, float gain, float release) {
  const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
  const __m256 infinity = _mm256_set1_ps(INFINITY);
  const __m256 ceiling = _mm256_set1_ps(kMixCeiling), floor = _mm256_set1_ps(-kMixCeiling);
  bool settled = gain + (1.0f - gain) * release == gain;
  // A release within [0, 1] keeps a gain within [0, 1] there (a lowering
  // too), so a frame whose peak is at most the ceiling is never lowered.
  const bool gain_bounded = release >= 0.0f && release <= 1.0f && gain >= 0.0f && gain <= 1.0f;
  uint32_t f = 0;
  while (f < frames) {
    float* frame = out + size_t(f) * 2;
    if (settled && frames - f >= 4) {
      const __m256 scale = _mm256_set1_ps(gain);
      __m256 x = _mm256_loadu_ps(frame);
      const __m256 size = _mm256_and_ps(x, magnitude);
      // Not finite: zero, as the plain loop sets it.
      const __m256 finite = _mm256_cmp_ps(size, infinity, _CMP_LT_OQ);
      x = _mm256_and_ps(x, finite);
      // A frame's peak over the ceiling is one of its samples over it.
      const __m256 peak = _mm256_and_ps(size, finite);
      if (_mm256_movemask_ps(_mm256_cmp_ps(_mm256_mul_ps(peak, scale), ceiling, _CMP_GT_OQ)) == 0) {
        _mm256_storeu_ps(frame, _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(x, scale), floor), ceiling));
        f += 4;
        continue;
      }
    }
    if (frames - f >= 8) {
      // As the four frames below, eight at a time until the gain settles:
      // its steps are what they were, the work around them is shared.
      do {
        __m256 x = _mm256_loadu_ps(frame), y = _mm256_loadu_ps(frame + 8);
        const __m256 x_size = _mm256_and_ps(x, magnitude), y_size = _mm256_and_ps(y, magnitude);
        const __m256 x_finite = _mm256_cmp_ps(x_size, infinity, _CMP_LT_OQ);
        const __m256 y_finite = _mm256_cmp_ps(y_size, infinity, _CMP_LT_OQ);
        x = _mm256_and_ps(x, x_finite);
        y = _mm256_and_ps(y, y_finite);
        const __m256 x_sizes = _mm256_and_ps(x_size, x_finite), y_sizes = _mm256_and_ps(y_size, y_finite);
        const __m256 x_peaks = _mm256_max_ps(x_sizes, _mm256_permute_ps(x_sizes, 0xB1));
        const __m256 y_peaks = _mm256_max_ps(y_sizes, _mm256_permute_ps(y_sizes, 0xB1));
        // The gain's return to unity first: if no frame's peak then goes
        // over the ceiling, no frame lowered it and these are its steps.
        // Otherwise the eight go by limiter_step.
        const float start = gain;
        float gains[8];
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) {
          settled = limiter_return(gain, release);
          gains[k] = gain;
        }
        // Each frame's gain twice, for its two samples.
        const __m256i x_lanes = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
        const __m256i y_lanes = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
        __m256 all = _mm256_setr_ps(gains[0], gains[1], gains[2], gains[3], gains[4], gains[5], gains[6], gains[7]);
        __m256 x_scale = _mm256_permutevar8x32_ps(all, x_lanes), y_scale = _mm256_permutevar8x32_ps(all, y_lanes);
        // No peak over the ceiling (the gain within [0, 1]) leaves none over.
        const bool under = gain_bounded &&
            _mm256_movemask_ps(_mm256_cmp_ps(_mm256_max_ps(x_peaks, y_peaks), ceiling, _CMP_GT_OQ)) == 0;
        if (!under &&
            _mm256_movemask_ps(_mm256_or_ps(_mm256_cmp_ps(_mm256_mul_ps(x_peaks, x_scale), ceiling, _CMP_GT_OQ),
                                            _mm256_cmp_ps(_mm256_mul_ps(y_peaks, y_scale), ceiling, _CMP_GT_OQ))) != 0) {
          gain = start;
          alignas(32) float peaks[16];
          _mm256_store_ps(peaks, x_peaks);
          _mm256_store_ps(peaks + 8, y_peaks);
          float stepped[8];
          for (int k = 0; k < 8; ++k) {
            settled = limiter_step(gain, peaks[2 * k], release);
            stepped[k] = gain;
          }
          all = _mm256_loadu_ps(stepped);
          x_scale = _mm256_permutevar8x32_ps(all, x_lanes);
          y_scale = _mm256_permutevar8x32_ps(all, y_lanes);
        }
        _mm256_storeu_ps(frame, _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(x, x_scale), floor), ceiling));
        _mm256_storeu_ps(frame + 8, _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(y, y_scale), floor), ceiling));
        f += 8;
        frame += 16;
      } while (!settled && frames - f >= 8);
      continue;
    }
    if (frames - f >= 4) {
      // The gain moves frame by frame: only its steps go one by one, the
      // four frames' finite checks, peaks and scaled samples side by side.
      __m256 x = _mm256_loadu_ps(frame);
      const __m256 size = _mm256_and_ps(x, magnitude);
      const __m256 finite = _mm256_cmp_ps(size, infinity, _CMP_LT_OQ);
      x = _mm256_and_ps(x, finite);
      const __m256 sizes = _mm256_and_ps(size, finite);
      const __m256 pair_peaks = _mm256_max_ps(sizes, _mm256_permute_ps(sizes, 0xB1));
      float gains[4];
      if (gain_bounded && _mm256_movemask_ps(_mm256_cmp_ps(pair_peaks, ceiling, _CMP_GT_OQ)) == 0) {
        // No frame of the four is lowered: the gain only returns to unity.
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
          settled = limiter_return(gain, release);
          gains[k] = gain;
        }
      } else {
        alignas(32) float peaks[8];
        _mm256_store_ps(peaks, pair_peaks);
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
          settled = limiter_step(gain, peaks[2 * k], release);
          gains[k] = gain;
        }
      }
      const __m256 scale = _mm256_setr_ps(gains[0], gains[0], gains[1], gains[1], gains[2], gains[2], gains[3], gains[3]);
      _mm256_storeu_ps(frame, _mm256_min_ps(_mm256_max_ps(_mm256_mul_ps(x, scale), floor), ceiling));
      f += 4;
      continue;
    }
    float peak = 0.0f;
    for (uint32_t c = 0; c < 2; ++c) {
      if (!std::isfinite(frame[c])) frame[c] = 0.0f;
      peak = std::max(peak, std::fabs(frame[c]));
    }
    settled = limiter_step(gain, peak, release);
    for (uint32_t c = 0; c < 2; ++c) frame[c] = std::clamp(frame[c] * gain, -kMixCeiling, kMixCeiling);
    ++f;
  }
  return gain;
}
#endif

}  // namespace

void Mixer::limit(float* out, uint32_t frames, uint32_t channels) {
#if defined(__x86_64__)
  if (g_wide_mix && channels == 2) {
    limiter_gain_ = limit_stereo(out, frames, limiter_gain_, limiter_release_);
    return;
  }
#endif
  float gain = limiter_gain_;
  for (uint32_t f = 0; f < frames; ++f) {
    float* frame = out + size_t(f) * channels;
    float peak = 0.0f;
    for (uint32_t c = 0; c < channels; ++c) {
      // Float data of a damaged bank may hold what no output can play.
      if (!std::isfinite(frame[c])) frame[c] = 0.0f;
      peak = std::max(peak, std::fabs(frame[c]));
    }
    (void)limiter_step(gain, peak, limiter_release_);
    for (uint32_t c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * gain, -kMixCeiling, kMixCeiling);
  }
  limiter_gain_ = gain;
}

#if defined(__x86_64__)
bool Mixer::shared_find(uint32_t frames, uint32_t channels) {
  const size_t n = voices_.size();
  if (n < 2 || channels != 2 || !g_wide_mix || !captures_.empty()) return false;
  size_t slots = 16;
  while (slots < 2 * n) slots *= 2;
  try {
    // Cleared to all ones, kNotShared, by bytes: assign's fill goes word by word.
    shared_slots_.resize(slots);
    shared_of_.resize(n);
    std::memset(shared_slots_.data(), 0xFF, slots * sizeof(uint32_t));
    std::memset(shared_of_.data(), 0xFF, n * sizeof(uint32_t));
    shared_.clear();
    // Each slot holds the first voice of its stretch; whether it shares is
    // asked once another voice plays it too.
    for (size_t i = 0; i < n; ++i) {
      const Voice& v = voices_[i];
      // A timed voice starts and ends on its own frames: mixed alone.
      if (v.finished || v.paused || v.clock) continue;
      const uint64_t key =
          (uint64_t(reinterpret_cast<uintptr_t>(v.sound)) ^ std::bit_cast<uint64_t>(v.position)) * 0x9E3779B97F4A7C15u;
      for (size_t k = size_t(key >> 32) & (slots - 1);; k = (k + 1) & (slots - 1)) {
        const uint32_t first = shared_slots_[k];
        if (first == kNotShared) {
          shared_slots_[k] = uint32_t(i);
          break;
        }
        if (!same_stretch(voices_[first], v)) continue;
        uint32_t& group = shared_of_[first];
        if (group == kNotShared) {
          if (stretch_shares(voices_[first], channels)) {
            group = uint32_t(shared_.size());
            shared_.push_back(SharedMix{});
          } else {
            group = kCannotShare;
          }
        }
        if (group != kCannotShare) shared_of_[i] = group;
        break;
      }
    }
    if (shared_.empty()) return false;
    // Grown only: a resize down and up again would clear it each time.
    const size_t need = shared_.size() * 2 * size_t(frames);
    if (shared_kept_.size() < need) shared_kept_.resize(need);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void Mixer::render_shared(float* out, uint32_t frames) {
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (v.finished || v.paused) continue;
    const uint32_t g = shared_of_[i];
    if (g >= kCannotShare) {
      mix_voice(v, out, frames, 2);
      continue;
    }
    SharedMix& m = shared_[g];
    float* pairs = shared_kept_.data() + size_t(g) * 2 * frames;
    if (!m.mixed) {
      m.frames = voice_mix_kept(v, out, frames, Kept{pairs, 0});
      m.position = v.position;
      m.finished = v.finished;
      m.mixed = true;
      continue;
    }
    if (!std::isfinite(v.gain_left) || !std::isfinite(v.gain_right)) {
      mix_voice(v, out, frames, 2);
      continue;
    }
    // The same frames its own mix would blend, and the same end.
    kept_add(pairs, m.frames, v.gain_left, v.gain_right, out);
    v.position = m.position;
    v.finished = m.finished;
  }
}
#endif

void Mixer::render(float* out, uint32_t frames, uint32_t channels) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Capture* c : captures_) {
    c->block.assign(frames, 0.0f);
  }
#if defined(__x86_64__)
  // Voices of one sound started together blend the same samples: the first
  // of them keeps its blends for the others. Such voices stay together, and
  // new ones start at their sound's first frame: with none shared last
  // time and fewer than two come since, there are none to look for.
  const bool look = shared_last_ || added_since_render_ >= 2;
  added_since_render_ = 0;
  shared_last_ = look && shared_find(frames, channels);
  if (shared_last_) {
    render_shared(out, frames);
    clocks_advance(frames);
    limit(out, frames, channels);
    return;
  }
#endif
  for (Voice& v : voices_) {
    if (v.finished || v.paused) continue;
    Capture* c = captures_.empty() ? nullptr : capture_of(v.owner);
    if (!c) {
      mix_voice(v, out, frames, channels);
      continue;
    }
    // A captured voice is mixed on its own first, then added.
    scratch_.assign(size_t(frames) * channels, 0.0f);
    mix_voice(v, scratch_.data(), frames, channels);
    for (uint32_t f = 0; f < frames; ++f) {
      float mono = 0.0f;
      for (uint32_t k = 0; k < channels; ++k) {
        out[size_t(f) * channels + k] += scratch_[size_t(f) * channels + k];
        mono += scratch_[size_t(f) * channels + k];
      }
      c->block[f] += mono / float(channels ? channels : 1);
    }
  }
  for (Capture* c : captures_) {
    for (float v : c->block) {
      c->ring[c->at] = v;
      c->at = (c->at + 1) % kSpectrumCaptureFrames;
    }
  }
  clocks_advance(frames);
  limit(out, frames, channels);
}

void Mixer::clocks_advance(uint32_t frames) {
  for (MixClock* c : clocks_) {
    if (!c->paused) c->frames += frames;
  }
}

Mixer::Capture* Mixer::capture_of(const EventInstance* owner) {
  for (Capture* c : captures_) {
    if (c->owner == owner) return c;
  }
  return nullptr;
}

bool Mixer::capture_begin(const EventInstance* owner) {
  Guard lock(*this);
  if (capture_of(owner)) return true;
  Capture* c = mw_new<Capture>();
  if (!c) return false;
  c->owner = owner;
  c->at = 0;
  try {
    c->ring.assign(kSpectrumCaptureFrames, 0.0f);
    c->block.reserve(4096);
    captures_.push_back(c);
  } catch (const std::bad_alloc&) {
    mw_delete(c);
    return false;
  }
  return true;
}

void Mixer::capture_end(const EventInstance* owner) {
  Guard lock(*this);
  for (size_t i = 0; i < captures_.size(); ++i) {
    if (captures_[i]->owner != owner) continue;
    mw_delete(captures_[i]);
    captures_.erase(captures_.begin() + std::ptrdiff_t(i));
    return;
  }
}

bool Mixer::capture_read(const EventInstance* owner, float* out, uint32_t frames) {
  Guard lock(*this);
  Capture* c = capture_of(owner);
  if (!c || frames > kSpectrumCaptureFrames) return false;
  uint32_t from = (c->at + kSpectrumCaptureFrames - frames) % kSpectrumCaptureFrames;
  for (uint32_t i = 0; i < frames; ++i) {
    out[i] = c->ring[from];
    from = (from + 1) % kSpectrumCaptureFrames;
  }
  return true;
}

bool Mixer::add_voice(EventInstance* owner, const DecodedSound* sound, bool loop) {
  if (!sound || !sound->frames) return false;
  Voice v{};
  v.owner = owner;
  v.sound = sound;
  v.position = 0.0;
  v.base_step = double(sound->rate ? sound->rate : rate_) / double(rate_ ? rate_ : kNullSinkRate);
  v.step = v.base_step;
  v.loop = loop || (sound->format.mode & kModeLoopNormal) != 0;
  v.paused = true;  // until the first gains are applied
  Guard lock(*this);
  try {
    voices_.push_back(v);
  } catch (const std::bad_alloc&) {
    return false;
  }
  ++added_since_render_;
  if (!by_owner_stale_) {
    // The newest voice goes last among its owner's.
    const auto at = std::upper_bound(by_owner_.begin(), by_owner_.end(), owner,
                                     [](const EventInstance* o, const OwnedVoice& e) { return owner_before(o, e.owner); });
    index_changed();
    try {
      by_owner_.insert(at, OwnedVoice{owner, uint32_t(voices_.size() - 1)});
    } catch (const std::bad_alloc&) {
      by_owner_stale_ = true;
    }
  }
  return true;
}

[[gnu::always_inline]] inline bool Mixer::owned(const EventInstance* owner, const OwnedVoice** first,
                                                const OwnedVoice** last) {
  if (by_owner_stale_) {
    index_changed();
    try {
      by_owner_.resize(voices_.size());
    } catch (const std::bad_alloc&) {
      return false;
    }
    for (size_t i = 0; i < voices_.size(); ++i) by_owner_[i] = OwnedVoice{voices_[i].owner, uint32_t(i)};
    std::stable_sort(by_owner_.begin(), by_owner_.end(),
                     [](const OwnedVoice& a, const OwnedVoice& b) { return owner_before(a.owner, b.owner); });
    by_owner_stale_ = false;
  }
  if (!looked_valid_ || looked_owner_ != owner) {
    const auto lo = owner_first(by_owner_.begin(), by_owner_.end(), owner);
    auto hi = lo;
    while (hi != by_owner_.end() && hi->owner == owner) ++hi;
    looked_keep(owner, size_t(lo - by_owner_.begin()), size_t(hi - by_owner_.begin()));
  }
  *first = by_owner_.data() + looked_first_;
  *last = by_owner_.data() + looked_last_;
  return true;
}

template <typename Drop>
void Mixer::voices_drop(Drop drop) {
  constexpr uint32_t kDropped = 0xFFFFFFFFu;
  const size_t n = voices_.size();
  // Most updates finish no voice: the voices before the first dropped one
  // keep their places.
  size_t first = 0;
  while (first < n && !drop(voices_[first])) ++first;
  if (first == n) return;
  bool keep_index = !by_owner_stale_;
  if (keep_index) {
    try {
      new_places_.resize(n);
    } catch (const std::bad_alloc&) {
      keep_index = false;
    }
  }
  if (keep_index) {
    for (size_t i = 0; i < first; ++i) new_places_[i] = uint32_t(i);
  }
  // What remove_if leaves: the kept voices moved down in their order.
  size_t kept = first;
  for (size_t i = first; i < n; ++i) {
    if (drop(voices_[i])) {
      if (keep_index) new_places_[i] = kDropped;
      continue;
    }
    if (keep_index) new_places_[i] = uint32_t(kept);
    if (kept != i) voices_[kept] = voices_[i];
    ++kept;
  }
  voices_.erase(voices_.begin() + std::ptrdiff_t(kept), voices_.end());
  index_changed();
  if (!keep_index) {
    by_owner_stale_ = true;
    return;
  }
  // The places only move down and keep their order: the index stays sorted.
  size_t at = 0;
  for (const OwnedVoice& e : by_owner_) {
    if (new_places_[e.index] != kDropped) by_owner_[at++] = OwnedVoice{e.owner, new_places_[e.index]};
  }
  by_owner_.resize(at);
}

void Mixer::stop_voices(const EventInstance* owner) {
  Guard lock(*this);
  const OwnedVoice *first, *last;
  if (!owned(owner, &first, &last)) {
    voices_drop([&](const Voice& v) { return v.owner == owner; });
    return;
  }
  // Stopped voices are finished ones: unheard, uncounted, and gone at the
  // next drop of the finished, without moving every later voice now.
  for (const OwnedVoice* i = first; i != last; ++i) voices_[i->index].finished = true;
  stopped_kept_ += uint32_t(last - first);
  if (stopped_kept_ > kStoppedVoicesKept) {
    voices_drop([](const Voice& v) { return v.finished; });
    stopped_kept_ = 0;
  }
}

void Mixer::stop_voices_of(const DecodedSound* sound) {
  Guard lock(*this);
  voices_drop([&](const Voice& v) { return v.sound == sound; });
}

void Mixer::set_gains(const EventInstance* owner, float left, float right, float mono_left,
                      float mono_right, bool paused, float pitch) {
  Guard lock(*this);
  if (MixClock* c = clocks_.empty() ? nullptr : clock_of(owner)) c->paused = paused;
  const OwnedVoice *first, *last;
  if (owned(owner, &first, &last)) {
    for (const OwnedVoice* i = first; i != last; ++i)
      gains_set(voices_[i->index], left, right, mono_left, mono_right, paused, pitch);
    return;
  }
  for (Voice& v : voices_) {
    if (v.owner == owner) gains_set(v, left, right, mono_left, mono_right, paused, pitch);
  }
}

uint32_t Mixer::live_voices(const EventInstance* owner) {
  Guard lock(*this);
  uint32_t n = 0;
  const OwnedVoice *first, *last;
  if (owned(owner, &first, &last)) {
    for (const OwnedVoice* i = first; i != last; ++i) n += voices_[i->index].finished ? 0 : 1;
    return n;
  }
  for (const Voice& v : voices_) n += (v.owner == owner && !v.finished) ? 1 : 0;
  return n;
}

uint32_t Mixer::set_gains_if_live(const EventInstance* owner, float left, float right, float mono_left,
                                  float mono_right, bool paused, float pitch) {
  Guard lock(*this);
  uint32_t n = 0;
  const OwnedVoice *first, *last;
  if (owned(owner, &first, &last)) {
    for (const OwnedVoice* i = first; i != last; ++i) n += voices_[i->index].finished ? 0 : 1;
    if (n == 0) return 0;
    for (const OwnedVoice* i = first; i != last; ++i)
      gains_set(voices_[i->index], left, right, mono_left, mono_right, paused, pitch);
    return n;
  }
  for (const Voice& v : voices_) n += (v.owner == owner && !v.finished) ? 1 : 0;
  if (n == 0) return 0;
  for (Voice& v : voices_) {
    if (v.owner == owner) gains_set(v, left, right, mono_left, mono_right, paused, pitch);
  }
  return n;
}

const Mixer::OwnedVoice* Mixer::owner_search(const EventInstance* owner) const {
  return owner_first(by_owner_.data(), by_owner_.data() + by_owner_.size(), owner);
}

const Mixer::OwnedVoice* Mixer::owner_search_near(const EventInstance* owner, size_t near) const {
  return by_owner_.data() + sorted_first_near(by_owner_.data(), by_owner_.size(), near, [owner](const OwnedVoice& e) {
           return owner_before(e.owner, owner);
         });
}

uint32_t Mixer::voice_count() {
  Guard lock(*this);
  uint32_t n = 0;
  for (const Voice& v : voices_) n += v.finished ? 0 : 1;
  return n;
}

void Mixer::hold() {
  mutex_.lock();
  holder_.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

void Mixer::release() {
  holder_.store(std::thread::id(), std::memory_order_relaxed);
  mutex_.unlock();
}

void Mixer::drop_finished() {
  Guard lock(*this);
  voices_drop([](const Voice& v) { return v.finished; });
  stopped_kept_ = 0;
}

}  // namespace kiln::soundmw
