// The sample sound data: the game's event project, a version-4 bank of
// short PCM sounds for the one-shot sound ids and a packed-header bank with
// a Vorbis tone for the background tracks. Everything is made here from
// formulas; the waveforms are exposed so tests can compare against them.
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
#include "tools/packed_bank_writer.h"
#include "tools/vorbis_encode.h"

namespace vantor::tools {

constexpr int kSampleRate = 22050;
constexpr int kTrackRate = 22050;
constexpr float kTwoPi = 6.28318530718f;
constexpr float kTrackTone = 440.0f;
constexpr float kTrackAmplitude = 0.5f;
constexpr uint32_t kTrackFrames = kTrackRate / 2;
inline constexpr char kSfxBankName[] = "vantor_sfx";
inline constexpr char kMusicBankName[] = "vantor_music";
inline constexpr char kProjectName[] = "vantor";
constexpr uint32_t kSfxEntries = 4;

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

inline std::vector<float> sample_track_waveform() {
  std::vector<float> out(kTrackFrames);
  for (uint32_t i = 0; i < kTrackFrames; ++i) {
    out[i] = kTrackAmplitude * std::sin(kTwoPi * kTrackTone * float(i) / float(kTrackRate));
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

// One Vorbis tone, its set-up carried in the bank (codec version word 0).
inline bool sample_music_bank(PackedBankWriter* out) {
  VorbisStream stream;
  if (!vorbis_encode(sample_track_waveform(), 1, kTrackRate, 0.4f, &stream)) return false;
  PackedBankWriter b;
  b.data_format = sound::kPackedFormatSetupKeyed;
  b.codec_version = 0;
  PackedRecord r;
  r.frequency_index = 5;  // 22050 Hz
  r.channel_code = 0;
  r.length_samples = kTrackFrames;
  r.name = "tone";
  r.chunks.push_back(PackedChunk{11, packed_setup_chunk(stream.key, {0, 0}, stream.setup)});
  r.data = stream.data;
  b.records.push_back(r);
  *out = b;
  return true;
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
  // root / game / {music / level, effects / level, interface}
  EpCategory game{"game"};
  EpCategory music{"music"};
  music.children.push_back(EpCategory{"level"});
  EpCategory effects{"effects"};
  effects.children.push_back(EpCategory{"level"});
  game.children = {music, effects, EpCategory{"interface"}};
  m.root.children.push_back(game);
  m.blocks.push_back(EpPropertyBlock{});
  // Sets 0-3: the entries of the effects bank; set 4: the music tone.
  for (uint32_t k = 0; k < kSfxEntries; ++k) {
    EpVariantSet s;
    s.name = "sfx_entry_" + std::to_string(k);
    s.variants.push_back(EpVariant{0, 100, "sfx_" + std::to_string(k), 0, k, 0});
    m.sets.push_back(s);
  }
  EpVariantSet tone;
  tone.name = "music_tone";
  tone.variants.push_back(EpVariant{0, 100, "music_0", 1, 0, 0});
  m.sets.push_back(tone);
  EpGroup a{kSoundGroupA};
  EpGroup b{kSoundGroupB};
  EpGroup c{kSoundGroupC};
  for (int32_t id = 0; id < kSoundIdCount; ++id) {
    const std::string group = sound_group_for_id(id);
    EpGroup& g = group == kSoundGroupA ? a : group == kSoundGroupB ? b : c;
    g.events.push_back(sample_event(sound_event_name(id), uint16_t(uint32_t(id) % kSfxEntries), kFadeCategoryB));
  }
  const auto track = [&](const char* name) {
    EpEvent e = sample_event(name, uint16_t(kSfxEntries), kFadeCategoryA);
    e.mode_3d = 0;  // not placed
    e.parameters.push_back(EpParameter{kTrackLevelParameter});
    e.parameters.push_back(EpParameter{kTrackValueParameter});
    for (const char* cue : kTrackCueParameters) e.parameters.push_back(EpParameter{cue});
    return e;
  };
  EpGroup tracks{kTrackGroup};
  tracks.events.push_back(track(kStartupTrack));
  tracks.events.push_back(track(kDefaultTrack));
  EpGroup fallback{kTrackFallbackGroup};
  fallback.events.push_back(track(kDefaultTrack));
  m.groups = {a, b, c, tracks, fallback};
  return m;
}

}  // namespace vantor::tools
