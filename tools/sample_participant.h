// The participant's sample data: its kind parameters and kind data under
// every data name it may be built with (with the protection marker as an
// entry), its section of the shared block, the style block with two player
// and two colour styles, their part and appearance records, the effects
// block, and its definition document with the marker part.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "entities/participants/constants.h"
#include "tools/flsk_writer.h"
#include "tools/sample_level.h"

namespace vantor::tools {

struct ParticipantTypes {
  uint16_t kind_data, params, style, style_block, effects, award_behaviour, award_records, award_looks;
};

// Object keys of the participant's records, after the level's.
enum ParticipantKey : uint32_t {
  kParticipantKindParams = kLevelLast + 1,  // five, one per data name
  kParticipantKindData = kParticipantKindParams + 5,  // five
  kParticipantSection = kParticipantKindData + 5,
  kParticipantStyles = kParticipantSection + 1,
  kParticipantPart = kParticipantStyles + 1,
  kParticipantLookA = kParticipantPart + 1,  // the player styles' appearance
  kParticipantLookB = kParticipantLookA + 1,  // the colour styles'
  kParticipantEffects = kParticipantLookB + 1,
  kParticipantLastKey = kParticipantEffects,
};

// The shared block's offsets of the participant's three handles.
inline constexpr uint16_t kSharedParticipantAt = 132;
inline constexpr uint16_t kSharedStyleAt = 136;
inline constexpr uint16_t kSharedEffectsAt = 140;
// ... and of the award records' two slot blocks.
inline constexpr uint16_t kSharedAwardRecordsAt = 396;
inline constexpr uint16_t kSharedAwardLooksAt = 400;
inline constexpr int kAwardSlots = 7;

// The award records of slots 0 to 6: the glow level and protection seconds
// of each award, and the colour its parts take.
inline constexpr float kSampleAwardBehaviour[kAwardSlots][2] = {{1.5f, 1.0f}, {1.75f, 1.5f}, {2.0f, 2.0f},
                                                               {2.25f, 2.5f}, {2.5f, 3.0f},  {2.75f, 3.5f},
                                                               {3.0f, 4.0f}};
inline constexpr float kSampleAwardColours[kAwardSlots][4] = {
    {1.0f, 0.9f, 0.2f, 1.0f}, {0.2f, 1.0f, 0.4f, 1.0f}, {0.3f, 0.6f, 1.0f, 1.0f}, {1.0f, 0.4f, 0.9f, 1.0f},
    {1.0f, 0.5f, 0.1f, 1.0f}, {0.6f, 0.3f, 1.0f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f}};

inline constexpr float kSampleTurnThreshold = 0.01f;
inline constexpr float kSampleLifetimeBonus = 2.0f;
inline constexpr char kSampleParticipantPart[] = "parts/participant_body.png";

// The names participant_data_name gives: the three variants, then the
// shared and the ordinary player name.
inline std::array<std::string, 5> participant_data_names() {
  namespace pc = participant_constants;
  return {pc::kVariantDataNames[0], pc::kVariantDataNames[1], pc::kVariantDataNames[2], pc::kPlayerDataNameShared,
          pc::kPlayerDataName};
}

// The kind colours (red, green, blue, intensity) of the five names.
inline constexpr float kSampleGlowIntensity = 1.5f;
inline constexpr float kSampleGlowSize = 4.0f;
inline constexpr float kSampleParticipantColours[5][4] = {
    {1.0f, 0.3f, 0.3f, 1.0f}, {0.3f, 1.0f, 0.3f, 1.0f}, {0.3f, 0.3f, 1.0f, 1.0f},
    {1.0f, 1.0f, 0.4f, 0.8f}, {0.4f, 0.9f, 1.0f, 1.0f}};

// Table A (two player styles) then table B (two colour styles): colours a,
// c, b and d.
inline constexpr float kSampleStyles[4][4][4] = {
    {{1.0f, 0.5f, 0.2f, 1}, {1.0f, 0.6f, 0.3f, 1}, {0.9f, 0.4f, 0.1f, 1}, {1.0f, 0.8f, 0.5f, 1}},
    {{0.2f, 0.5f, 1.0f, 1}, {0.3f, 0.6f, 1.0f, 1}, {0.1f, 0.4f, 0.9f, 1}, {0.5f, 0.8f, 1.0f, 1}},
    {{1.0f, 0.2f, 0.6f, 1}, {1.0f, 0.3f, 0.7f, 1}, {0.9f, 0.1f, 0.5f, 1}, {1.0f, 0.5f, 0.8f, 1}},
    {{0.4f, 1.0f, 0.3f, 1}, {0.5f, 1.0f, 0.4f, 1}, {0.3f, 0.9f, 0.2f, 1}, {0.7f, 1.0f, 0.6f, 1}}};

// The participants' trails: the player styles' in a warm white that cools to
// their orange, the colour styles' in a pale cyan that deepens to blue.
inline const StripKeys kSampleTrailKeysA = {{1.0f, 0.9f, 0.7f, 1.0f}, {1.0f, 0.6f, 0.25f, 0.7f}};
inline const StripKeys kSampleTrailKeysB = {{0.7f, 1.0f, 1.0f, 1.0f}, {0.2f, 0.5f, 1.0f, 0.7f}};

inline ParticipantTypes participant_types(FlskWriter& w, const LevelTypes& level, uint16_t record, uint16_t named,
                                          uint16_t shared) {
  ParticipantTypes t;
  t.kind_data = w.add_type("ParticipantKindData", 3, 0, 108);
  w.base(t.kind_data, level.kind_data, 0);
  const char* colours[9] = {"red",        "green",          "blue",     "intensity", "glow_red",
                            "glow_green", "glow_blue", "glow_intensity", "glow_size"};
  for (int i = 0; i < 9; ++i) w.member(t.kind_data, colours[i], level.f32, uint16_t(72 + 4 * i), 0);
  t.params = w.add_type("ParticipantParams", 3, 0, 32);
  w.base(t.params, named, 0);
  w.member(t.params, "turn_threshold", level.f32, 28, 0);
  t.style = w.add_type("PlayerStyle", 3, 0, 120);
  w.member(t.style, "colour_a", level.vec4, 0, 3);
  w.member(t.style, "colour_c", level.vec4, 48, 3);
  w.member(t.style, "colour_b", level.vec4, 64, 3);
  w.member(t.style, "colour_d", level.vec4, 80, 3);
  w.member(t.style, "part_resource", level.part_description, 96, 5);
  w.member(t.style, "appearance", level.attachment, 104, 5);
  t.style_block = w.add_type("StyleBlock", 3, 0, 40);
  w.base(t.style_block, record, 0);
  w.member(t.style_block, "table_a", t.style, 0, 3, 1);
  w.member(t.style_block, "table_b", t.style, 32, 3, 1);
  t.effects = w.add_type("ParticipantEffects", 3, 0, 28);
  w.base(t.effects, record, 0);
  w.member(t.effects, "effect_item_1", level.hub_style, 0, 5);
  w.member(t.effects, "effect_item_2", level.hub_style, 8, 5);
  w.member(t.effects, "effect_item_3", level.hub_style, 16, 5);
  w.member(t.effects, "lifetime_bonus", level.f32, 24, 0);
  w.member(shared, "participant", t.params, kSharedParticipantAt, 5);
  w.member(shared, "style", t.style_block, kSharedStyleAt, 5);
  w.member(shared, "effects", t.effects, kSharedEffectsAt, 5);
  t.award_behaviour = w.add_type("AwardBehaviourRecord", 3, 0, 8);
  w.member(t.award_behaviour, "glow_level", level.f32, 0, 0);
  w.member(t.award_behaviour, "protection_time", level.f32, 4, 0);
  t.award_records = w.add_type("AwardRecordBlock", 3, 0, 4 * kAwardSlots);
  t.award_looks = w.add_type("AwardLookBlock", 3, 0, 4 * kAwardSlots);
  for (int i = 0; i < kAwardSlots; ++i) {
    w.member(t.award_records, "slot" + std::to_string(i), t.award_behaviour, uint16_t(4 * i), 5);
    w.member(t.award_looks, "slot" + std::to_string(i), level.part_description, uint16_t(4 * i), 5);
  }
  w.member(shared, "participant_record_handle", t.award_records, kSharedAwardRecordsAt, 5);
  w.member(shared, "participant_parts_handle", t.award_looks, kSharedAwardLooksAt, 5);
  return t;
}

// The participant's kinds: sized 1, the drone's appearance, the marker as
// an entry of the level's glow resource.
// The parts take the kind's colour (their edges and faces), so the
// participant shows it.
inline SampleKind sample_participant_kind(const std::string& name, const float c[4]) {
  const std::array<float, 4> colour{c[0], c[1], c[2], 1.0f};
  return SampleKind{name, 0.5f, 1.0f, 1.0f, 1.0f, colour, colour, {1, 1, 1, 1}, 1.5f,
                    kLevelDroneAttachment,
                    {{participant_constants::kParticipantMarkerName, kLevelResource, {0, 0, 0}, {0, 0, 0},
                      {1, 1, 1}, {1, 1, 1, 1}, 0.0f}},
                    {}, {}, {}, kLevelShape, 0, 0, 0, 0, kLevelDrawParams};
}

inline void write_participant_kind_data(FlskWriter& w, const ParticipantTypes& t, uint32_t key,
                                        const SampleKind& k, const float colour[4]) {
  write_kind_data_block(w, t.kind_data, key, k, kNoObject, [&](RecordBytes& b) {
    for (int i = 0; i < 4; ++i) b.fixed.f32be(colour[i]);
    // The glow: the body colour brightened, its intensity and size.
    for (int i = 0; i < 3; ++i) b.fixed.f32be(0.5f + 0.5f * colour[i]);
    b.fixed.f32be(kSampleGlowIntensity);
    b.fixed.f32be(kSampleGlowSize);
  });
}

// Appends the participant's objects (kParticipantKindParams to
// kParticipantLastKey); call right after the level's.
inline void add_sample_participant(FlskWriter& w, const LevelTypes& level, const ParticipantTypes& t,
                                   uint16_t text_type) {
  const auto names = participant_data_names();
  for (uint32_t i = 0; i < 5; ++i)
    write_kind_params(w, level, text_type, kParticipantKindParams + i,
                      sample_participant_kind(names[i], kSampleParticipantColours[i]));
  for (uint32_t i = 0; i < 5; ++i)
    write_participant_kind_data(w, t, kParticipantKindData + i,
                                sample_participant_kind(names[i], kSampleParticipantColours[i]),
                                kSampleParticipantColours[i]);
  {
    auto& in = w.object_with_instance(kParticipantSection, t.params, {{t.params, 1, 0}});
    RecordBytes b;
    b.fixed.u32be(b.text("participant_section"));
    b.fixed.u8(0);
    b.fixed.zeros(23);
    b.fixed.f32be(kSampleTurnThreshold);
    in.fixed = b.fixed.take();
    in.extra = std::move(b.extra);
  }
  {
    auto& in = w.object_with_instance(kParticipantStyles, t.style_block, {{t.style_block, 1, 0}, {t.style, 4, 0}});
    RecordBytes b;
    b.array(1, 0, 2);
    b.fixed.zeros(24);
    b.array(1, 2, 2);
    for (int s = 0; s < 4; ++s) {
      const auto& c = kSampleStyles[s];
      for (float v : c[0]) b.fixed.f32be(v);
      b.fixed.zeros(32);
      for (float v : c[1]) b.fixed.f32be(v);
      for (float v : c[2]) b.fixed.f32be(v);
      for (float v : c[3]) b.fixed.f32be(v);
      b.handle(kParticipantPart - 1);
      b.handle((s < 2 ? kParticipantLookA : kParticipantLookB) - 1);
      b.fixed.zeros(8);
    }
    in.fixed = b.fixed.take();
  }
  {
    auto& in = w.object_with_instance(kParticipantPart, level.part_description, {{level.part_description, 1, 0}});
    RecordBytes b;
    b.fixed.u32be(b.text(kSampleParticipantPart));
    b.floats({0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0});
    in.fixed = b.fixed.take();
    in.extra = std::move(b.extra);
  }
  for (uint32_t key : {uint32_t(kParticipantLookA), uint32_t(kParticipantLookB)}) {
    const bool a = key == kParticipantLookA;
    write_attachment(w, level, key, {0, 0, 0, a ? 0.75f : 0.5f, 1.5f, 0, 1, 0, 2, 0.5f},
                     a ? kSampleTrailKeysA : kSampleTrailKeysB);
  }
  {
    auto& in = w.object_with_instance(kParticipantEffects, t.effects, {{t.effects, 1, 0}});
    RecordBytes b;
    b.handle(kLevelMarkerShape - 1);
    b.handle(kLevelMarkerShape - 1);
    b.handle(kLevelMarkerShape - 1);
    b.fixed.f32be(kSampleLifetimeBonus);
    in.fixed = b.fixed.take();
  }
}

// The shared block's three participant handles, at their offsets.
inline void write_shared_participant_links(ByteWriter& b) {
  b.u32be(kParticipantSection - 1);
  b.u32be(kParticipantStyles - 1);
  b.u32be(kParticipantEffects - 1);
}

// The award records: the two slot blocks, then the seven behaviour records
// and the seven parts, from the key first on.
inline void add_award_records(FlskWriter& w, const LevelTypes& level, const ParticipantTypes& t, uint32_t first) {
  const uint32_t behaviour = first + 2, parts = first + 2 + kAwardSlots;
  for (const auto& [key, type, slot_first] :
       {std::tuple{first, t.award_records, behaviour}, std::tuple{first + 1, t.award_looks, parts}}) {
    auto& in = w.object_with_instance(key, type, {{type, 1, 0}});
    ByteWriter b;
    for (int i = 0; i < kAwardSlots; ++i) b.u32be(slot_first - 1 + uint32_t(i));
    in.fixed = b.take();
  }
  for (int i = 0; i < kAwardSlots; ++i) {
    auto& in = w.object_with_instance(behaviour + uint32_t(i), t.award_behaviour, {{t.award_behaviour, 1, 0}});
    ByteWriter b;
    b.f32be(kSampleAwardBehaviour[i][0]);
    b.f32be(kSampleAwardBehaviour[i][1]);
    in.fixed = b.take();
  }
  for (int i = 0; i < kAwardSlots; ++i) {
    auto& in = w.object_with_instance(parts + uint32_t(i), level.part_description, {{level.part_description, 1, 0}});
    RecordBytes b;
    b.fixed.u32be(b.text(kSampleParticipantPart));
    const float* c = kSampleAwardColours[i];
    b.floats({0, 0, 0, 1, 1, 1, c[0], c[1], c[2], c[3], 0});
    in.fixed = b.fixed.take();
    in.extra = std::move(b.extra);
  }
}

// The participant's definition: one part, the marker.
inline std::string participant_document() {
  return std::string("<object>\n  <lines file=\"") + participant_constants::kParticipantMarkerName +
         ".part\">\n"
         "    <point id=\"0\" x=\"-1\" y=\"0\" z=\"0\" red=\"1\" green=\"1\" blue=\"1\" alpha=\"1\"/>\n"
         "    <point id=\"1\" x=\"1\" y=\"0\" z=\"0\" red=\"1\" green=\"1\" blue=\"1\" alpha=\"1\"/>\n"
         "    <point id=\"2\" x=\"0\" y=\"2\" z=\"0\" red=\"1\" green=\"1\" blue=\"1\" alpha=\"1\"/>\n"
         "    <link first=\"0\" second=\"1\"/>\n"
         "    <link first=\"1\" second=\"2\"/>\n"
         "    <link first=\"2\" second=\"0\"/>\n"
         "  </lines>\n"
         "</object>\n";
}

}  // namespace vantor::tools
