// The mixer: one voice per placed sound of a started event, reading decoded
// samples at their own rate into the output's rate and channel count, the
// sum then held within full scale by a limiter: a frame louder than the
// ceiling lowers the gain at once to just fit it, and the gain comes back to
// unity over the release time, so a mix that never reaches the ceiling is
// left as it is. The output thread pulls frames through render(); control
// calls take the same mutex.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "kiln/audio/audio_system.h"
#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/sound.h"

namespace kiln::audio {
class NullAudioSink;
}

namespace kiln::soundmw {

struct EventInstance;
struct ProjectBank;
struct EventSystem;

// One sub-sound's samples as its codec delivered them: 8-bit signed, 16-bit
// or float PCM in host order, interleaved.
struct DecodedSound {
  WaveFormat format;
  MwSound sound;
  uint8_t* pcm;
  uint32_t bytes;
  uint32_t frames;
  uint32_t channels;
  uint32_t sample_format;  // kFormatPcm8, kFormatPcm16 or kFormatPcmFloat
  uint32_t rate;
};

// A bank opened for the groups that use it.
struct BankData {
  MwFile* file;
  CodecState* codec;
  int32_t subsound_count;
  DecodedSound** sounds;  // per sub-sound, decoded on first need
  // Per sub-sound, set once its decode failed: a damaged one is tried and
  // logged once while the bank is open. Made at the first failure only.
  uint8_t* failed;
  uint32_t users;
  uint64_t decoded_bytes;  // the PCM of all its decoded sub-sounds
};

// The frames an owner of timed voices has had mixed while its voices were
// not paused: its timed voices start and end at frames of it, so a pause
// holds them all in step.
struct MixClock {
  const EventInstance* owner;
  uint64_t frames;
  bool paused;
};

struct Voice {
  EventInstance* owner;
  const DecodedSound* sound;
  double position;   // in source frames
  double base_step;  // source frames per output frame at pitch 1
  double step;       // base_step times the channel groups' pitch
  float gain_left;
  float gain_right;
  bool paused;
  bool finished;
  bool loop;
  // A timed voice: none for the others. It sounds from its clock's frame
  // start_at (its sound's first frame there) until end_at, excluded, or
  // its sound's end; its tag names it to its owner.
  bool begun;
  MixClock* clock;
  uint64_t start_at;
  uint64_t end_at;
  uint32_t tag;
};

// Adds `frames` output frames of the voice into out (interleaved, channels
// wide) from its position on, moving the position; the voice is finished
// when a sound that does not loop runs out. The plain form reads each
// sample through the format; both give the same bits.
void voice_mix(Voice& v, float* out, uint32_t frames, uint32_t channels);
void voice_mix_plain(Voice& v, float* out, uint32_t frames, uint32_t channels);

// Where the first entry not below the key is in [begin, begin + n), as
// std::lower_bound has it, found looking out from near: steps doubling
// away from it bound the answer, and a search between the bounds ends.
// below(e) is e < key.
template <typename T, typename Below>
size_t sorted_first_near(const T* begin, size_t n, size_t near, Below below) {
  if (near > n) near = n;
  // Every entry before lo is below the key, none from hi on is.
  size_t lo = 0, hi = n;
  if (near < n && below(begin[near])) {
    lo = near + 1;
    for (size_t step = 1; near + step < n; step *= 2) {
      const size_t q = near + step;
      if (!below(begin[q])) {
        hi = q;
        break;
      }
      lo = q + 1;
    }
  } else {
    hi = near;
    for (size_t step = 1; step <= near; step *= 2) {
      const size_t q = near - step;
      if (below(begin[q])) {
        lo = q + 1;
        break;
      }
      hi = q;
    }
  }
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (below(begin[mid])) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

class Mixer final : public audio::AudioSource {
 public:
  Mixer();
  ~Mixer() override;

  // Opens the output: the null sink when asked, else the console output,
  // else an SDL output of its own (the null sink when that fails too).
  bool open(bool null_sink);
  void close();

  void render(float* out, uint32_t frames, uint32_t channels) override;

  uint32_t rate() const { return rate_; }
  audio::AudioSystem* output() const { return output_; }
  bool pump(uint32_t frames);

  // Voice control, under the mixer's lock.
  // The voice loops when its sound does, or when `loop` asks it to.
  bool add_voice(EventInstance* owner, const DecodedSound* sound, bool loop = false);
  // Timed voices on an owner's clock (made by clock_open, which a second
  // call leaves as it is): each sounds from clock frame `start` until `end`
  // (excluded) or its sound's end, and the voices of a tag can be given a
  // new end or dropped before they have sounded. clock_close finishes the
  // owner's timed voices and forgets the clock.
  bool clock_open(const EventInstance* owner);
  void clock_close(const EventInstance* owner);
  // 0 for an owner without a clock.
  uint64_t clock_now(const EventInstance* owner);
  bool add_timed_voice(EventInstance* owner, const DecodedSound* sound, uint64_t start, uint64_t end, uint32_t tag);
  void timed_voices_end(const EventInstance* owner, uint32_t tag, uint64_t end);
  void timed_voices_drop(const EventInstance* owner, uint32_t tag);
  void stop_voices(const EventInstance* owner);
  void stop_voices_of(const DecodedSound* sound);
  void set_gains(const EventInstance* owner, float left, float right, float mono_left,
                 float mono_right, bool paused, float pitch = 1.0f);
  // The mixed frames of an owner's voices are kept (as one channel) from
  // capture_begin on; capture_read gives the last `frames` of them, zeros
  // for frames not mixed yet.
  bool capture_begin(const EventInstance* owner);
  void capture_end(const EventInstance* owner);
  bool capture_read(const EventInstance* owner, float* out, uint32_t frames);
  uint32_t live_voices(const EventInstance* owner);
  // live_voices, then set_gains when any is live, under one take of the
  // lock: an update's two calls for each playing instance.
  uint32_t set_gains_if_live(const EventInstance* owner, float left, float right, float mono_left,
                             float mono_right, bool paused, float pitch);
  // set_gains_if_live for a walk between hold and release. *place is where
  // the owner's entries began in the index at its last call: tried before
  // a search, and left where they begin now.
  // Inline, so the walk's gains go in without a call.
  [[gnu::always_inline]] uint32_t held_gains_if_live(const EventInstance* owner, float left, float right,
                                                     float mono_left, float mono_right, bool paused,
                                                     float pitch, uint32_t* place);
  // held_gains_if_live's count and look-up without the gains, for a walk
  // that knows the voices hold them already (live_voices when stale).
  [[gnu::always_inline]] uint32_t held_live(const EventInstance* owner, uint32_t* place);
  uint32_t voice_count();
  void drop_finished();
  // The lock taken once for a walk of many calls (an update's, over its
  // instances): the voice control called on this thread until release
  // finds it taken already.
  void hold();
  void release();

  // hold() for a caller's run of calls, unless this thread holds already.
  class Hold {
   public:
    explicit Hold(Mixer& m)
        : mixer_(m.holder_.load(std::memory_order_relaxed) == std::this_thread::get_id() ? nullptr : &m) {
      if (mixer_) mixer_->hold();
    }
    ~Hold() {
      if (mixer_) mixer_->release();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    Mixer* mixer_;
  };

 private:
  // The lock for a voice-control call, unless this thread holds it.
  class Guard {
   public:
    explicit Guard(Mixer& m)
        : mixer_(m.holder_.load(std::memory_order_relaxed) == std::this_thread::get_id() ? nullptr : &m) {
      if (mixer_) mixer_->mutex_.lock();
    }
    ~Guard() {
      if (mixer_) mixer_->mutex_.unlock();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    Mixer* mixer_;
  };
  struct Capture {
    const EventInstance* owner;
    std::vector<float, MwAllocator<float>> ring;  // kSpectrumCaptureFrames
    std::vector<float, MwAllocator<float>> block;  // this render's frames
    uint32_t at;                                   // next ring slot
  };
  Capture* capture_of(const EventInstance* owner);
  struct OwnedVoice {
    const EventInstance* owner;
    uint32_t index;
  };
  // Where the owner's entries of a whole by_owner_ begin, or would begin.
  const OwnedVoice* owner_search(const EventInstance* owner) const;
  // owner_search, looking out from where the entries began before: a voice
  // come or gone below them moves them by a few places, not far.
  const OwnedVoice* owner_search_near(const EventInstance* owner, size_t near) const;
  // The held calls' look-up of a whole index: the owner's entries from its
  // kept place or a search, and how many of their voices are live.
  [[gnu::always_inline]] uint32_t held_owned(const EventInstance* owner, uint32_t* place, const OwnedVoice** first,
                                             const OwnedVoice** last);
  static void gains_set(Voice& v, float left, float right, float mono_left, float mono_right, bool paused,
                        float pitch) {
    const bool mono = v.sound->channels < 2;
    v.gain_left = mono ? mono_left : left;
    v.gain_right = mono ? mono_right : right;
    v.paused = paused;
    v.step = v.base_step * double(pitch);
  }
  // The owner's entries of by_owner_ (under the lock), rebuilt first when
  // voices were dropped; false when no index could be had. Kept inside the
  // library, so the voice control takes it inline.
  [[gnu::visibility("hidden")]] bool owned(const EventInstance* owner, const OwnedVoice** first, const OwnedVoice** last);
  // Any change of by_owner_ forgets the range last looked up.
  void index_changed() { looked_valid_ = false; }
  // The range just looked up, kept for the instance's next call.
  void looked_keep(const EventInstance* owner, size_t first, size_t last) {
    looked_owner_ = owner;
    looked_first_ = first;
    looked_last_ = last;
    looked_valid_ = true;
  }
  // Drops the voices `drop` picks, the rest kept in their order, and keeps
  // by_owner_ in step with their new places.
  template <typename Drop>
  void voices_drop(Drop drop);
  void mix_voice(Voice& v, float* out, uint32_t frames, uint32_t channels);
  MixClock* clock_of(const EventInstance* owner);
  void clocks_advance(uint32_t frames);
  void limit(float* out, uint32_t frames, uint32_t channels);
  // A render's voices that play the same frames of the same sound, found
  // first: false when none do (or the mix cannot share). Then render_shared
  // mixes the first of each such group keeping its blends, which the
  // others add at their own gains in their own turn.
  bool shared_find(uint32_t frames, uint32_t channels);
  void render_shared(float* out, uint32_t frames);

  std::mutex mutex_;
  // Set and cleared by the thread holding the lock, between hold and release.
  std::atomic<std::thread::id> holder_{};
  std::vector<Voice, MwAllocator<Voice>> voices_;
  // Voice indices by owner, then by index: an instance's calls walk its own
  // voices, not all of them. Appended to as voices come; a drop marks it
  // stale and the next look rebuilds it. Each entry holds its owner, so a
  // look searches this array alone.
  std::vector<OwnedVoice> by_owner_;
  std::vector<uint32_t> new_places_;
  bool by_owner_stale_ = true;
  // Voices stopped since the finished were last dropped.
  uint32_t stopped_kept_ = 0;
  // The range of by_owner_ last looked up: an update asks for an
  // instance's live voices and then sets its gains.
  const EventInstance* looked_owner_ = nullptr;
  size_t looked_first_ = 0, looked_last_ = 0;
  bool looked_valid_ = false;
  std::vector<Capture*, MwAllocator<Capture*>> captures_;
  std::vector<MixClock*, MwAllocator<MixClock*>> clocks_;
  std::vector<float, MwAllocator<float>> scratch_;
  // A render's shared mixes: each voice's (kNotShared, or kCannotShare for
  // the first of a stretch that cannot share), the hash slots that found
  // them, and each one's kept blends, paired as stereo frames.
  struct SharedMix {
    uint32_t frames = 0;
    double position = 0.0;
    bool finished = false;
    bool mixed = false;
  };
  static constexpr uint32_t kNotShared = 0xFFFFFFFFu, kCannotShare = 0xFFFFFFFEu;
  std::vector<uint32_t> shared_of_, shared_slots_;
  std::vector<SharedMix> shared_;
  std::vector<float> shared_kept_;
  // Whether the last render shared a mix, and the voices added since.
  bool shared_last_ = false;
  uint32_t added_since_render_ = 0;
  audio::AudioSystem* output_ = nullptr;
  std::unique_ptr<audio::AudioSystem> own_output_;
  audio::NullAudioSink* null_sink_ = nullptr;
  uint32_t rate_ = 0;
  // The limiter's gain now, and how far it returns to unity each frame.
  float limiter_gain_ = 1.0f;
  float limiter_release_ = 1.0f;
};

inline uint32_t Mixer::held_gains_if_live(const EventInstance* owner, float left, float right, float mono_left,
                                          float mono_right, bool paused, float pitch, uint32_t* place) {
  // A stale index is rebuilt by the locked call (which finds the lock
  // held); a whole one is looked up here.
  if (by_owner_stale_) return set_gains_if_live(owner, left, right, mono_left, mono_right, paused, pitch);
  const OwnedVoice *first, *last;
  const uint32_t n = held_owned(owner, place, &first, &last);
  if (n == 0) return 0;
  for (const OwnedVoice* i = first; i != last; ++i)
    gains_set(voices_[i->index], left, right, mono_left, mono_right, paused, pitch);
  return n;
}

inline uint32_t Mixer::held_live(const EventInstance* owner, uint32_t* place) {
  if (by_owner_stale_) return live_voices(owner);
  const OwnedVoice *first, *last;
  return held_owned(owner, place, &first, &last);
}

inline uint32_t Mixer::held_owned(const EventInstance* owner, uint32_t* place, const OwnedVoice** first_out,
                                  const OwnedVoice** last_out) {
  const OwnedVoice* const begin = by_owner_.data();
  const OwnedVoice* const end = begin + by_owner_.size();
  // The place is where the search would land when the owner's entries
  // start there: the index is sorted, so the one before is someone lower.
  // Only a place that missed is written: the instance's line stays clean.
  const size_t p = *place;
  const OwnedVoice* first = begin + p;
  if (!(p < by_owner_.size() && begin[p].owner == owner && (p == 0 || begin[p - 1].owner != owner))) {
    first = p == 0 ? owner_search(owner) : owner_search_near(owner, p);
    *place = uint32_t(first - begin);
  }
  // The owner's entries counted live as they are found.
  uint32_t n = 0;
  const OwnedVoice* last = first;
  for (; last != end && last->owner == owner; ++last) n += voices_[last->index].finished ? 0 : 1;
  looked_keep(owner, size_t(first - begin), size_t(last - begin));
  *first_out = first;
  *last_out = last;
  return n;
}

// Bank data of a project's bank, opened and decoded for the listed
// sub-sounds; one more user each time.
int bank_data_acquire(EventSystem* system, ProjectBank* bank, const uint32_t* subsounds,
                      uint32_t count);
// One user less; the last stops the voices of its sounds and frees it.
void bank_data_release(EventSystem* system, ProjectBank* bank);

}  // namespace kiln::soundmw
