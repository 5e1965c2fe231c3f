// The sample's music: three themes (the front end's, its loop and the
// play's), each a few segments of a bar or two with a held chord over its
// key note, a bass line, a lead and a beat, made from sine tones, a swept
// kick and noise with simple envelopes. The segments are Vorbis-coded into
// the music bank and laid out as the event project's interactive music:
// cues for the front end's two tracks (the first played before the first
// play, the loop after every play) and the play's start the themes; the
// play's theme turns to a busier segment while the play is busy. The
// waveforms are exposed so tests can compare against them.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "sound/formats/constants.h"
#include "sound/frontend/sound_content.h"
#include "tools/event_project_writer.h"
#include "tools/packed_bank_writer.h"
#include "tools/vorbis_encode.h"

namespace vantor::tools {

constexpr int kMusicRate = 22050;
constexpr float kMusicQuality = 0.0f;
inline constexpr char kMusicBankName[] = "vantor_music";
// The key notes the held chords sit on, loudest of each theme.
constexpr float kFrontKeyTone = 146.832f;  // D3, the loop's too
constexpr float kPlayKeyTone = 164.814f;  // E3

// One note of a voice, in beats from the segment's start.
struct MusicNote {
  double at;
  double beats;
  int midi;
  float level;
};

// One segment's score: its tempo and bars, the chord held over the key
// note, and the notes of the bass and the lead; the beat by its pattern.
struct MusicScore {
  double tempo = 120.0;
  int bars = 2;
  int key_midi = 57;
  std::vector<int> chord;  // held under the key note, softer
  std::vector<MusicNote> bass;
  std::vector<MusicNote> lead;
  int hats_per_beat = 2;  // hi-hat strokes per beat
  bool busy = false;      // the kick on every beat, not on 1 and 3
};

struct SampleSegment {
  uint32_t id;
  MusicScore score;
};

inline double music_hz(int midi) { return 440.0 * std::pow(2.0, double(midi - 69) / 12.0); }

inline uint32_t music_beat_frames(const MusicScore& s) { return uint32_t(std::lround(kMusicRate * 60.0 / s.tempo)); }
inline uint32_t music_frames(const MusicScore& s) { return music_beat_frames(s) * 4 * uint32_t(s.bars); }

// A tone with a short rise and an exponential fall (decay 0: held, with a
// short release at its end).
inline void music_tone(std::vector<float>& out, double start, double length, double hz, float level, double decay,
                       double third = 0.0) {
  const size_t from = size_t(start * kMusicRate);
  const size_t n = size_t(length * kMusicRate);
  constexpr double kRise = 0.01, kRelease = 0.05;
  for (size_t i = 0; i < n && from + i < out.size(); ++i) {
    const double t = double(i) / kMusicRate;
    double env = t < kRise ? t / kRise : 1.0;
    if (decay > 0.0) env *= std::exp(-decay * t);
    if (length - t < kRelease) env *= (length - t) / kRelease;
    const double phase = 2.0 * M_PI * hz * t;
    out[from + i] += float(level * env * (std::sin(phase) + third * std::sin(3.0 * phase)));
  }
}

// The noise of the beat: the same strokes every time.
struct MusicNoise {
  uint32_t state = 0x1234567u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(int32_t(state)) / 2147483648.0f;
  }
};

inline void music_hit(std::vector<float>& out, double start, double decay, float level, MusicNoise& noise,
                      bool bright) {
  const size_t from = size_t(start * kMusicRate);
  float last = 0.0f;
  for (size_t i = 0; i < size_t(0.25 * kMusicRate) && from + i < out.size(); ++i) {
    const float n = noise.next();
    // A hat's noise is its own difference: only the high part is left.
    const float v = bright ? n - last : n;
    last = n;
    out[from + i] += level * float(std::exp(-decay * double(i) / kMusicRate)) * v;
  }
}

inline void music_kick(std::vector<float>& out, double start) {
  const size_t from = size_t(start * kMusicRate);
  double phase = 0.0;
  for (size_t i = 0; i < size_t(0.2 * kMusicRate) && from + i < out.size(); ++i) {
    const double t = double(i) / kMusicRate;
    const double hz = 50.0 + 70.0 * std::exp(-t * 30.0);
    phase += 2.0 * M_PI * hz / kMusicRate;
    out[from + i] += float(0.3 * std::exp(-t * 18.0) * std::sin(phase));
  }
}

inline std::vector<float> music_render(const MusicScore& s) {
  std::vector<float> out(music_frames(s), 0.0f);
  const double beat = 60.0 / s.tempo;
  const double length = double(out.size()) / kMusicRate;
  music_tone(out, 0.0, length, music_hz(s.key_midi), 0.22f, 0.0);
  for (int midi : s.chord) music_tone(out, 0.0, length, music_hz(midi), 0.05f, 0.0);
  for (const MusicNote& n : s.bass) music_tone(out, n.at * beat, n.beats * beat, music_hz(n.midi), n.level, 3.0, 0.2);
  for (const MusicNote& n : s.lead) music_tone(out, n.at * beat, n.beats * beat, music_hz(n.midi), n.level, 1.5, 0.15);
  MusicNoise noise;
  const int beats = 4 * s.bars;
  for (int b = 0; b < beats; ++b) {
    if (s.busy || b % 2 == 0) music_kick(out, b * beat);
    if (b % 2 == 1) music_hit(out, b * beat, 25.0, 0.12f, noise, false);
    for (int h = 0; h < s.hats_per_beat; ++h) music_hit(out, (b + double(h) / s.hats_per_beat) * beat, 70.0, 0.06f, noise, true);
  }
  return out;
}

// A line of notes of equal length from `at`, one per midi number.
inline std::vector<MusicNote> music_line(double at, double beats, std::initializer_list<int> midis, float level) {
  std::vector<MusicNote> out;
  for (int m : midis) {
    out.push_back(MusicNote{at, beats, m, level});
    at += beats;
  }
  return out;
}

inline std::vector<MusicNote> music_join(std::vector<MusicNote> a, const std::vector<MusicNote>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Theme, cue and segment ids of the sample's music.
constexpr uint32_t kFrontTheme = 100, kFrontLoopTheme = 110, kPlayTheme = 200;
constexpr uint32_t kBusySegment = 23;
constexpr uint32_t kIntensityParameter = 1, kLevelParameter = 2;
// The play's theme turns busy above this much activity.
constexpr float kBusyIntensity = 0.15f;

// Every segment, in the bank's order.
inline std::vector<SampleSegment> sample_music_segments() {
  std::vector<SampleSegment> out;
  // The front end: D minor at 120 beats a minute, two bars a segment.
  const auto front = [](std::vector<int> chord, int root, std::initializer_list<int> lead) {
    MusicScore s;
    s.tempo = 120.0;
    s.key_midi = 50;
    s.chord = std::move(chord);
    s.bass = music_line(0.0, 1.0, {root, root, root + 7, root, root, root, root + 7, root + 12}, 0.16f);
    s.lead = music_line(0.0, 1.0, lead, 0.09f);
    return s;
  };
  out.push_back({11, front({53, 57}, 38, {62, 65, 69, 67, 65, 64, 62, 0})});
  out.push_back({12, front({53, 58}, 34, {65, 67, 65, 62, 58, 62, 65, 0})});
  out.push_back({13, front({55, 58}, 31, {67, 65, 64, 62, 64, 65, 64, 61})});
  // The front end's loop, back in the menus after a play: the same key and
  // tempo, a calmer lead.
  out.push_back({14, front({53, 57}, 38, {69, 0, 67, 65, 62, 0, 65, 64})});
  out.push_back({15, front({55, 58}, 43, {67, 0, 65, 62, 60, 0, 62, 0})});
  // The play: E minor at 140, two bars a segment, and a busier one.
  const auto play = [](std::vector<int> chord, int root, std::initializer_list<int> lead, bool busy) {
    MusicScore s;
    s.tempo = 140.0;
    s.key_midi = 52;
    s.chord = std::move(chord);
    std::vector<MusicNote> bass;
    for (int i = 0; i < 16; ++i) bass.push_back(MusicNote{0.5 * i, 0.5, root + (i % 4 == 3 ? 12 : 0), 0.15f});
    s.bass = bass;
    s.lead = music_line(0.0, busy ? 0.5 : 1.0, lead, 0.08f);
    s.hats_per_beat = busy ? 4 : 2;
    s.busy = busy;
    return s;
  };
  out.push_back({21, play({55, 59}, 40, {64, 67, 71, 69, 67, 66, 64, 0}, false)});
  out.push_back({22, play({55, 60}, 36, {72, 71, 69, 67, 69, 71, 67, 0}, false)});
  out.push_back({kBusySegment, play({59, 62}, 40, {76, 74, 71, 74, 76, 79, 78, 76, 74, 71, 74, 76, 79, 76, 74, 71}, true)});
  // A rest of the lead (midi 0) is no note.
  for (SampleSegment& seg : out) {
    std::erase_if(seg.score.lead, [](const MusicNote& n) { return n.midi == 0; });
  }
  return out;
}

// The music bank: one Vorbis-coded entry per segment, in order. The
// entries share one decoder set-up, carried by the first.
inline bool sample_music_bank(PackedBankWriter* out) {
  PackedBankWriter b;
  b.data_format = sound::kPackedFormatSetupKeyed;
  b.codec_version = 0;
  uint32_t first_key = 0;
  for (const SampleSegment& seg : sample_music_segments()) {
    VorbisStream stream;
    const std::vector<float> wave = music_render(seg.score);
    if (!vorbis_encode(wave, 1, kMusicRate, kMusicQuality, &stream)) return false;
    PackedRecord r;
    r.frequency_index = 5;  // 22050 Hz
    r.channel_code = 0;
    r.length_samples = uint32_t(wave.size());
    r.name = "segment_" + std::to_string(seg.id);
    const bool shared = !b.records.empty() && stream.key == first_key;
    if (b.records.empty()) first_key = stream.key;
    r.chunks.push_back(PackedChunk{11, packed_setup_chunk(stream.key, {0, 0}, shared ? std::vector<uint8_t>{} : stream.setup)});
    r.data = stream.data;
    b.records.push_back(r);
  }
  *out = b;
  return true;
}

// The cues: the tracks the front end, the play item and the sound front
// end start, by their events' paths.
struct SampleCue {
  uint32_t id;
  const char* group;
  const char* event;
  uint32_t theme;
};

inline std::vector<SampleCue> sample_music_cues(const char* play_track) {
  return {{1, kTrackGroup, kStartupTrack, kFrontTheme},         {2, kTrackGroup, "front_theme", kFrontTheme},
          {3, kTrackGroup, "front_loop", kFrontLoopTheme},      {4, kTrackGroup, play_track, kPlayTheme},
          {5, kTrackGroup, kDefaultTrack, kPlayTheme},          {6, kTrackFallbackGroup, kDefaultTrack, kPlayTheme}};
}

// A theme of the segments in play order, moving in at `timing` (0 the end
// of the segment that plays, 1 its next bar, 2 its next beat, 3 at once)
// after waiting no more than `wait_ms` (0: no limit).
inline EpMusicTheme music_theme(uint32_t id, std::vector<uint32_t> ids, uint8_t timing, uint32_t wait_ms) {
  EpMusicTheme t;
  t.id = id;
  t.settings[0] = timing;
  t.value_2 = wait_ms;
  t.ids = std::move(ids);
  return t;
}

// The interactive music of the sample project. The front end's themes move
// in at the next bar (the loop after a play at the end of the play's
// segment), the play's at the next bar of the front end's segment; each
// waits no more than its longest wait. After the play's second segment its busy one
// follows while the activity is above kBusyIntensity.
inline EpMusic sample_music(const char* play_track) {
  EpMusic m;
  m.settings = true;
  m.setting_1 = 1.0f;
  m.setting_2 = 120.0f;
  m.parameters = {{kIntensityParameter, kTrackValueParameter}, {kLevelParameter, kTrackLevelParameter}};
  EpMusicScene scene{1, {}};
  for (const SampleCue& c : sample_music_cues(play_track)) {
    m.cues.push_back(EpMusicEntry{c.id, std::string(c.group) + "/" + c.event});
    scene.pairs.push_back({c.id, c.theme});
  }
  m.scenes = {scene};
  m.themes = {music_theme(kFrontTheme, {11, 12, 13}, 1, 2500), music_theme(kFrontLoopTheme, {14, 15}, 0, 4000),
              music_theme(kPlayTheme, {21, 22}, 1, 2500)};
  EpMusicCondition busy;
  busy.kind = "cprm";
  busy.comparison = 1;
  busy.parameter_id = kIntensityParameter;
  busy.first = kBusyIntensity;
  m.links = {{22, kBusySegment, 0x1, busy}};
  const std::vector<SampleSegment> segments = sample_music_segments();
  for (uint32_t i = 0; i < segments.size(); ++i) {
    EpMusicSegment s;
    s.id = segments[i].id;
    s.word_1 = music_frames(segments[i].score);
    s.byte_1 = 4;
    s.real_1 = float(segments[i].score.tempo);
    s.samples = {{kMusicBankName, i}};
    m.segments.push_back(s);
  }
  return m;
}

}  // namespace vantor::tools
