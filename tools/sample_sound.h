// The sample sound data: the game's event project with its interactive
// music, a version-4 bank of short PCM sounds for the one-shot sound ids,
// the packed-header bank of the Vorbis-coded music (tools/sample_music.h),
// a version-4 bank of looping tones (PCM and IMA ADPCM) with a pure tone for
// the spectrum, and a packed-header ADPCM bank with the pause screen's
// sound. Everything is made here from formulas; the waveforms are exposed
// so tests can compare against them.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "sound/formats/constants.h"
#include "sound/frontend/sound_content.h"
#include "tools/bank4_writer.h"
#include "tools/event_project_writer.h"
#include "tools/ima_adpcm_encode.h"
#include "tools/packed_bank_writer.h"
#include "tools/sample_music.h"
#include "tools/vorbis_encode.h"

namespace vantor::tools {

constexpr int kSampleRate = 22050;
constexpr float kTwoPi = 6.28318530718f;
inline constexpr char kSfxBankName[] = "vantor_sfx";
inline constexpr char kProjectName[] = "vantor";
constexpr uint32_t kSfxEntries = 4;
inline constexpr char kTonesBankName[] = "vantor_tones";
inline constexpr char kPauseBankName[] = "vantor_pause";
// The tones bank: the front end's track (PCM), the play's track (mono
// ADPCM), a stereo ADPCM pair and the pure tone, all looping but the pair.
constexpr int kToneRate = 24000;
constexpr uint32_t kToneFrames = kToneRate;  // one second
constexpr float kMenuTone = 440.0f;
constexpr float kPlayTone = 330.0f;
constexpr float kPairLeftTone = 550.0f;
constexpr float kPairRightTone = 770.0f;
// The pure tone sits in the middle of bin 32 of a 1,024-point spectrum at
// 48 kHz (46.875 Hz per bin).
constexpr float kPureTone = 1500.0f;
constexpr float kToneAmplitude = 0.5f;
constexpr uint32_t kPureEntry = 3;
// The pause screen's sound: a stereo ADPCM chord of two seconds.
constexpr uint32_t kPauseFrames = 2 * kToneRate;
// The sample's named preset.
inline constexpr char kSamplePreset[] = "hall";
// Track events the front end and the sample item name.
inline constexpr char kFrontTrackTheme[] = "front_theme";
inline constexpr char kFrontTrackLoop[] = "front_loop";
inline constexpr char kSampleItemTrack[] = "sample_track";

inline std::vector<int16_t> sample_sine16(float hz, float amplitude, uint32_t frames, int rate) {
  std::vector<int16_t> out(frames);
  for (uint32_t i = 0; i < frames; ++i) {
    out[i] = int16_t(std::lround(32767.0f * amplitude * std::sin(kTwoPi * hz * float(i) / float(rate))));
  }
  return out;
}

// A short decaying burst.
inline std::vector<int16_t> sample_click16(uint32_t frames, int rate) {
  std::vector<int16_t> out(frames);
  for (uint32_t i = 0; i < frames; ++i) {
    const float t = float(i) / float(rate);
    out[i] = int16_t(std::lround(30000.0f * std::exp(-t * 120.0f) * std::sin(kTwoPi * 2000.0f * t)));
  }
  return out;
}

inline std::vector<uint8_t> pcm16_bytes(const std::vector<int16_t>& s, bool big_endian = false) {
  ByteWriter w;
  for (int16_t v : s) big_endian ? w.i16be(v) : w.i16le(v);
  return w.take();
}

inline Bank4Entry pcm16_entry(std::string name, const std::vector<int16_t>& interleaved, uint16_t channels,
                              bool big_endian = false) {
  Bank4Entry e;
  e.name = std::move(name);
  e.channels = channels;
  e.mode = sound::kEntryPcm16;
  e.frequency = kSampleRate;
  e.length_samples = uint32_t(interleaved.size() / channels);
  e.data = pcm16_bytes(interleaved, big_endian);
  e.length_bytes = uint32_t(e.data.size());
  return e;
}

// The one-shot sounds: a sine tone, a click, a stereo pair of tones and an
// 8-bit tone (stored unsigned).
inline Bank4Writer sample_sfx_bank(bool big_endian = false) {
  Bank4Writer b;
  if (big_endian) b.flags |= sound::kBankFlagBigEndian;
  const uint32_t frames = kSampleRate / 4;
  b.entries.push_back(pcm16_entry("tone", sample_sine16(440.0f, 0.5f, frames, kSampleRate), 1, big_endian));
  b.entries.push_back(pcm16_entry("click", sample_click16(kSampleRate / 20, kSampleRate), 1, big_endian));
  const auto left = sample_sine16(330.0f, 0.5f, frames, kSampleRate);
  const auto right = sample_sine16(660.0f, 0.25f, frames, kSampleRate);
  std::vector<int16_t> stereo;
  for (uint32_t i = 0; i < frames; ++i) {
    stereo.push_back(left[i]);
    stereo.push_back(right[i]);
  }
  b.entries.push_back(pcm16_entry("pair", stereo, 2, big_endian));
  Bank4Entry low;
  low.name = "low";
  low.mode = sound::kEntryPcm8;
  low.frequency = kSampleRate;
  low.length_samples = frames;
  for (uint32_t i = 0; i < frames; ++i) {
    low.data.push_back(uint8_t(128 + std::lround(100.0f * std::sin(kTwoPi * 220.0f * float(i) / float(kSampleRate)))));
  }
  low.length_bytes = uint32_t(low.data.size());
  b.entries.push_back(low);
  return b;
}

inline std::vector<int16_t> interleave(const std::vector<int16_t>& left, const std::vector<int16_t>& right) {
  std::vector<int16_t> out;
  for (size_t i = 0; i < left.size(); ++i) {
    out.push_back(left[i]);
    out.push_back(right[i]);
  }
  return out;
}

inline Bank4Entry adpcm_entry(std::string name, const std::vector<int16_t>& interleaved, uint16_t channels,
                              bool stereo_layout, int rate) {
  Bank4Entry e;
  e.name = std::move(name);
  e.channels = channels;
  e.mode = sound::kEntryAdpcm36 | (stereo_layout ? sound::kEntryAdpcmStereo : 0);
  e.frequency = rate;
  e.length_samples = uint32_t(interleaved.size() / channels);
  e.data = ima_adpcm_encode(interleaved, channels,
                            stereo_layout ? AdpcmBlockLayout::kStereo : AdpcmBlockLayout::kGathered);
  e.length_bytes = uint32_t(e.data.size());
  return e;
}

// The looping tones of the background tracks and the spectrum.
inline Bank4Writer sample_tones_bank() {
  Bank4Writer b;
  Bank4Entry menu = pcm16_entry("menu", sample_sine16(kMenuTone, kToneAmplitude, kToneFrames, kToneRate), 1);
  menu.frequency = kToneRate;
  menu.mode |= sound::kEntryLoopNormal;
  Bank4Entry play = adpcm_entry("play", sample_sine16(kPlayTone, kToneAmplitude, kToneFrames, kToneRate), 1, false,
                                kToneRate);
  play.mode |= sound::kEntryLoopNormal;
  const uint32_t pair_frames = kToneRate / 4;
  Bank4Entry pair = adpcm_entry("pair",
                                interleave(sample_sine16(kPairLeftTone, kToneAmplitude, pair_frames, kToneRate),
                                           sample_sine16(kPairRightTone, kToneAmplitude / 2, pair_frames, kToneRate)),
                                2, true, kToneRate);
  Bank4Entry pure = pcm16_entry("pure", sample_sine16(kPureTone, kToneAmplitude, kToneFrames, kToneRate), 1);
  pure.frequency = kToneRate;
  pure.mode |= sound::kEntryLoopNormal;
  b.entries = {menu, play, pair, pure};
  return b;
}

// The pause screen's sound in a packed-header bank of format 7.
inline PackedBankWriter sample_pause_bank() {
  PackedBankWriter b;
  b.data_format = 7;
  PackedRecord r;
  r.frequency_index = 6;  // 24000 Hz
  r.channel_code = 1;     // stereo
  r.length_samples = kPauseFrames;
  r.name = "pause";
  r.data = ima_adpcm_encode(interleave(sample_sine16(kMenuTone, 0.3f, kPauseFrames, kToneRate),
                                       sample_sine16(kPlayTone, 0.3f, kPauseFrames, kToneRate)),
                            2, AdpcmBlockLayout::kStereo);
  b.records.push_back(r);
  return b;
}

inline EpEvent sample_event(const std::string& name, uint16_t variant_set, const std::string& category) {
  EpEvent e;
  e.name = name;
  e.p[1] = std::bit_cast<uint32_t>(1.0f);  // volume
  e.p[2] = std::bit_cast<uint32_t>(0.0f);
  e.p[14] = std::bit_cast<uint32_t>(1.0f);
  e.instance_limit = 4;
  e.speakers.fill(std::bit_cast<uint32_t>(1.0f));
  e.mode_3d = 2;  // placed in the world
  EpLayer layer;
  EpPlacement placement;
  placement.variant_set = variant_set;
  layer.placements.push_back(placement);
  e.layers.push_back(layer);
  e.categories.push_back(category);
  return e;
}

inline EventProjectModel sample_project() {
  EventProjectModel m;
  m.name = kProjectName;
  m.memory_sizes = {{19, 4096}, {20, 1024}};
  m.arena_size = 4096;
  m.languages = {"en"};
  m.banks.push_back(EpBank{0, 0, {}, kSfxBankName});
  m.banks.push_back(EpBank{0, 0, {}, kMusicBankName});
  m.banks.push_back(EpBank{0, 0, {}, kTonesBankName});
  m.banks.push_back(EpBank{0, 0, {}, kPauseBankName});
  // root / game / {music / level, effects / level, interface}
  EpCategory game{"game"};
  EpCategory music{"music"};
  music.children.push_back(EpCategory{"level"});
  EpCategory effects{"effects"};
  effects.children.push_back(EpCategory{"level"});
  game.children = {music, effects, EpCategory{"interface"}};
  m.root.children.push_back(game);
  m.blocks.push_back(EpPropertyBlock{});
  // Each set plays the one file: the entry of a bank.
  auto add_set = [&m](const std::string& name, const std::string& file, uint32_t bank, uint32_t entry) {
    EpVariantSet s;
    s.name = name;
    s.variants.push_back(EpVariant{0, 100, file, bank, entry, 0});
    m.sets.push_back(s);
  };
  // Sets 0-3: the entries of the effects bank; set 4: the music's first
  // segment.
  for (uint32_t k = 0; k < kSfxEntries; ++k) add_set("sfx_entry_" + std::to_string(k), "sfx_" + std::to_string(k), 0, k);
  add_set("music_segment", "music_0", 1, 0);
  // Sets 5-8: the tones bank's entries; set 9: the pause screen's sound.
  for (uint32_t k = 0; k < 4; ++k) add_set("tone_" + std::to_string(k), "tone_" + std::to_string(k), 2, k);
  add_set("pause", "pause_0", 3, 0);
  EpGroup a{kSoundGroupA};
  EpGroup b{kSoundGroupB};
  EpGroup c{kSoundGroupC};
  for (int32_t id = 0; id < kSoundIdCount; ++id) {
    const std::string group = sound_group_for_id(id);
    EpGroup& g = group == kSoundGroupA ? a : group == kSoundGroupB ? b : c;
    g.events.push_back(sample_event(sound_event_name(id), uint16_t(uint32_t(id) % kSfxEntries), kFadeCategoryB));
  }
  // The tracks loop as their events say, whatever their banks say. Those a
  // cue names play the music's themes instead.
  const auto track = [&](const char* name, uint32_t set) {
    EpEvent e = sample_event(name, uint16_t(set), kFadeCategoryA);
    e.mode_3d = 0;  // not placed
    e.layers[0].placements[0].play_flags = 1;
    e.parameters.push_back(EpParameter{kTrackLevelParameter});
    e.parameters.push_back(EpParameter{kTrackValueParameter});
    for (const char* cue : kTrackCueParameters) e.parameters.push_back(EpParameter{cue});
    return e;
  };
  constexpr uint32_t kMenuSet = kSfxEntries + 1;
  constexpr uint32_t kPlaySet = kSfxEntries + 2;
  constexpr uint32_t kPureSet = kSfxEntries + 1 + kPureEntry;
  constexpr uint32_t kPauseSet = kSfxEntries + 5;
  EpGroup tracks{kTrackGroup};
  tracks.events.push_back(track(kStartupTrack, kMenuSet));
  tracks.events.push_back(track(kDefaultTrack, kPlaySet));
  tracks.events.push_back(track(kFrontTrackTheme, kMenuSet));
  tracks.events.push_back(track(kFrontTrackLoop, kMenuSet));
  tracks.events.push_back(track(kSampleItemTrack, kPlaySet));
  tracks.events.push_back(track("pure_tone", kPureSet));
  tracks.events.push_back(track("vorbis_tone", kSfxEntries));
  EpEvent pause = track(kPauseScreenEvent, kPauseSet);
  pause.layers[0].placements[0].play_flags = 0;
  tracks.events.push_back(pause);
  EpGroup fallback{kTrackFallbackGroup};
  fallback.events.push_back(track(kDefaultTrack, kPlaySet));
  m.groups = {a, b, c, tracks, fallback};
  // A named preset.
  EpPreset hall{kSamplePreset, {}};
  for (uint32_t i = 0; i < 20; ++i) hall.values[i] = 100 + i;
  m.presets.push_back(hall);
  m.music = sample_music(kSampleItemTrack);
  return m;
}

// A small project whose music section fills every table: settings,
// parameters, cues, scenes, themes with each kind of condition, timelines,
// links with their lists and segments whose samples name a bank and carry
// sample names. The music owner's bank lookup needs option bit 0 for the
// names ("smpf").
inline EventProjectModel sample_music_project() {
  EventProjectModel m;
  m.name = "music";
  m.memory_sizes = {{19, 1024}, {20, 256}};
  m.languages = {"en"};
  m.banks.push_back(EpBank{0, 0, {}, kTonesBankName});
  m.root.children.push_back(EpCategory{sound::kMusicCategoryName});
  m.blocks.push_back(EpPropertyBlock{});
  m.sets.push_back(EpVariantSet{"tone", 0, {EpVariant{0, 100, "tone", 0, 0, 0}}});
  EpGroup g{"music"};
  g.events.push_back(sample_event("theme", 0, sound::kMusicCategoryName));
  m.groups.push_back(g);
  m.presets.push_back(EpPreset{"room", {}});
  EpMusic& music = m.music;
  music.settings = true;
  music.setting_1 = 0.5f;
  music.setting_2 = 120.0f;
  music.parameters = {{1, "energy"}, {2, "danger"}};
  music.cues = {{10, "music/theme"}, {11, "music/none"}};
  music.scenes = {{1, {{10, 100}, {11, 200}}}};
  EpMusicCondition above;
  above.kind = "cprm";
  above.comparison = 1;
  above.parameter_id = 1;
  above.first = 0.25f;
  EpMusicCondition state;
  state.kind = "cms ";
  state.state_kind = 0;
  state.state_first = 100;
  EpMusicCondition always;
  always.kind = "cc  ";
  always.value = 1;
  EpMusicTheme theme;
  theme.id = 100;
  theme.settings[0] = 1;
  theme.value_1 = 4;
  theme.value_2 = 2500;
  theme.ids = {200, 201};
  theme.conditional_ids = {200, 201, 202};
  theme.conditions = {above, state, EpMusicCondition{}};
  music.themes = {theme};
  music.timelines = {300};
  music.links = {{200, 201, 0x5, always}, {201, 200, 0x2, EpMusicCondition{}}};
  music.link_lists = {{200, {0, 1}}};
  EpMusicSegment segment;
  segment.id = 200;
  segment.word_1 = 1;
  segment.word_2 = 2;
  segment.real_1 = 1.5f;
  segment.mode = 2;
  segment.samples = {{kTonesBankName, 0}, {"", 3}};
  EpMusicSegment empty;
  empty.id = 201;
  music.segments = {segment, empty};
  music.sample_names = {{200, 0, "intro"}, {200, 1, "loop"}};
  return m;
}

}  // namespace vantor::tools
