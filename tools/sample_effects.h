// The sample's effect objects: the shared block's effect links to a scatter
// and a burst tuning block, and the effect definitions of two kinds, each
// named as the render side names its kind: the replicator's (a burst and a
// scatter of nodes at random in a box, linked) and the dropper's (its
// shape nodes on the vertices of its effect mesh document, objects/effect65). Every other
// kind has no definition.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/flsk_writer.h"
#include "tools/sample_level.h"

namespace vantor::tools {

struct EffectTypes {
  uint16_t definition, scatter, burst, params, particles, links;
};

// The shared block's offset of its effect links.
inline constexpr uint16_t kSharedEffectLinksAt = 144;
// The links block's offsets of its four handles.
inline constexpr uint16_t kEffectLinksParamsAt = 64;
inline constexpr uint16_t kEffectLinksParticlesAt = 72;
inline constexpr uint16_t kEffectLinksScatterAt = 80;
inline constexpr uint16_t kEffectLinksBurstAt = 88;

struct SampleEffectDefinition {
  int32_t kind;
  std::string name;  // the kind's name, lower-cased
  float scale;
  std::array<float, 3> colour;
};

// The links, the scatter and burst blocks, the effect parameters, the
// particle tuning, the spawn pieces' tuning and the definitions below.
inline constexpr uint32_t kSampleEffectObjectCount = 8;
// The spawn pieces' tuning, counted from the links.
inline constexpr uint32_t kEffectPieceTuningOffset = 5;

// The effect parameters: the emitters' brightness, then the shatter
// fragments' largest spin rate, base lifetime (seconds), largest speed loss
// and brightness.
inline constexpr float kSampleEffectParams[5] = {1.0f, 6.0f, 1.0f, 0.5f, 1.0f};
// The sparks: velocity kept per second, life, streak half width and
// extension, brightness.
inline constexpr float kSampleParticleTuning[5] = {0.05f, 1.0f / 60.0f, 1.0f, 2.0f, 1.5f};

inline const std::vector<SampleEffectDefinition>& sample_effect_definitions() {
  static const std::vector<SampleEffectDefinition> defs = {
      {17, "effect17", 12.0f, {0.3f, 1.0f, 0.3f}},
      {65, "effect65", 1.0f, {1.0f, 0.7f, 0.2f}},
  };
  return defs;
}

// The scatter block's values in member order: node count, link-limit base,
// spread, depth, point and link alpha, distance factor, life, fade
// exponent, point size, link width.
struct SampleScatter {
  int32_t node_count = 24;
  uint32_t link_limit_base = 3;
  float values[9] = {0.5f, 0.5f, 1.0f, 0.6f, 0.6f, 1.0f, 1.0f, 1.5f, 0.5f};
};
// The ribbon tuning behind the scatter's values, from byte 76 of the block:
// window length, head and scroll speeds, opacity at no and full flicker,
// half width at the ramp's end and start and the ramp's length, brightness
// at the ramp's start and end and its length, the head's start age, glow.
inline constexpr uint16_t kRibbonTuningAt = 76;
inline constexpr uint16_t kScatterBlockBytes = 128;
inline constexpr const char* kRibbonTuningNames[13] = {
    "ribbon_tail",         "ribbon_head_speed", "ribbon_scroll_speed", "ribbon_opacity_low", "ribbon_opacity_high",
    "ribbon_width_end",    "ribbon_width_start", "ribbon_width_ramp",  "ribbon_bright_start", "ribbon_bright_end",
    "ribbon_bright_ramp",  "ribbon_head_delay", "ribbon_glow"};
inline constexpr float kRibbonTuning[13] = {0.3f, 0.5f, 0.8f, 0.6f, 1.0f, 1.0f, 0.4f, 0.5f,
                                            0.5f, 1.0f, 0.5f, 0.0f, 1.2f};
// The burst block's: node count, link-limit base, horizontal factor,
// magnitude range, distance factor, life, push, spread, still fraction,
// point and link alpha, fade exponent, point size, link width.
struct SampleBurst {
  int32_t node_count = 32;
  uint32_t link_limit_base = 3;
  float values[12] = {1.0f, 1.0f, 0.5f, 1.5f, 10.0f, 30.0f, 0.1f, 1.0f, 0.6f, 1.0f, 2.0f, 0.5f};
};

inline constexpr const char* kScatterFloatNames[9] = {"scatter_spread", "scatter_depth", "point_alpha",
                                                      "link_alpha",     "distance_factor", "scatter_life",
                                                      "fade_exponent",  "point_size",    "link_width"};
inline constexpr const char* kBurstFloatNames[12] = {
    "horizontal_factor", "magnitude_range", "distance_factor", "burst_life",  "burst_push",    "burst_spread",
    "still_fraction",    "point_alpha",     "link_alpha",      "fade_exponent", "point_size", "link_width"};

inline EffectTypes effect_types(FlskWriter& w, uint16_t record, uint16_t named, uint16_t f32, uint16_t u32,
                                uint16_t s32) {
  EffectTypes t;
  t.definition = w.add_type("EffectDefinition", 3, 0, 36);
  w.base(t.definition, named, 0);
  w.member(t.definition, "scale", f32, 16, 0);
  w.member(t.definition, "red", f32, 24, 0);
  w.member(t.definition, "green", f32, 28, 0);
  w.member(t.definition, "blue", f32, 32, 0);
  t.scatter = w.add_type("EffectScatterParams", 3, 0, kScatterBlockBytes);
  w.base(t.scatter, record, 0);
  w.member(t.scatter, "node_count", s32, 4, 0);
  w.member(t.scatter, "link_limit_base", u32, 8, 0);
  for (uint16_t i = 0; i < 9; ++i) w.member(t.scatter, kScatterFloatNames[i], f32, uint16_t(12 + 4 * i), 0);
  for (uint16_t i = 0; i < 13; ++i)
    w.member(t.scatter, kRibbonTuningNames[i], f32, uint16_t(kRibbonTuningAt + 4 * i), 0);
  t.burst = w.add_type("EffectBurstParams", 3, 0, 60);
  w.base(t.burst, record, 0);
  w.member(t.burst, "node_count", s32, 4, 0);
  w.member(t.burst, "link_limit_base", u32, 8, 0);
  for (uint16_t i = 0; i < 12; ++i) w.member(t.burst, kBurstFloatNames[i], f32, uint16_t(12 + 4 * i), 0);
  t.params = w.add_type("EffectParams", 3, 0, 24);
  w.base(t.params, record, 0);
  const char* params[5] = {"effect_brightness", "shatter_spin_max", "shatter_life_base", "shatter_speed_loss_max",
                           "shatter_brightness"};
  for (uint16_t i = 0; i < 5; ++i) w.member(t.params, params[i], f32, uint16_t(4 + 4 * i), 0);
  // Its first two words are not read.
  t.particles = w.add_type("ParticleTuning", 3, 0, 28);
  w.base(t.particles, record, 0);
  const char* particles[5] = {"retention", "life_scale", "streak_width", "streak_extension", "brightness"};
  for (uint16_t i = 0; i < 5; ++i) w.member(t.particles, particles[i], f32, uint16_t(8 + 4 * i), 0);
  t.links = w.add_type("EffectParamLinks", 3, 0, 96);
  w.base(t.links, record, 0);
  w.member(t.links, "params", t.params, kEffectLinksParamsAt, 5);
  w.member(t.links, "particles", t.particles, kEffectLinksParticlesAt, 5);
  w.member(t.links, "scatter", t.scatter, kEffectLinksScatterAt, 5);
  w.member(t.links, "burst", t.burst, kEffectLinksBurstAt, 5);
  return t;
}

// The links, the blocks and the definitions, at consecutive keys from the
// first.
inline void effect_objects(FlskWriter& w, const EffectTypes& t, uint16_t piece_tuning_type, uint32_t first_key) {
  const uint32_t links = first_key, scatter = first_key + 1, burst = first_key + 2, params = first_key + 3,
                 particles = first_key + 4, pieces = first_key + kEffectPieceTuningOffset;
  {
    auto& in = w.object_with_instance(links, t.links, {{t.links, 1, 0}});
    RecordBytes b;
    b.fixed.zeros(kEffectLinksParamsAt);
    b.handle(params - 1);
    b.handle(particles - 1);
    b.handle(scatter - 1);
    b.handle(burst - 1);
    in.fixed = b.fixed.take();
  }
  // Both blocks: a word, the node count, the link-limit base, the floats.
  auto tuning = [&w](uint32_t key, uint16_t type, const auto& s) {
    auto& in = w.object_with_instance(key, type, {{type, 1, 0}});
    RecordBytes b;
    b.fixed.zeros(4);
    b.fixed.u32be(uint32_t(s.node_count));
    b.fixed.u32be(s.link_limit_base);
    for (float v : s.values) b.fixed.f32be(v);
    in.fixed = b.fixed.take();
  };
  {
    auto& in = w.object_with_instance(scatter, t.scatter, {{t.scatter, 1, 0}});
    RecordBytes b;
    const SampleScatter s;
    b.fixed.zeros(4);
    b.fixed.u32be(uint32_t(s.node_count));
    b.fixed.u32be(s.link_limit_base);
    for (float v : s.values) b.fixed.f32be(v);
    b.fixed.zeros(kRibbonTuningAt - 48);
    for (float v : kRibbonTuning) b.fixed.f32be(v);
    in.fixed = b.fixed.take();
  }
  tuning(burst, t.burst, SampleBurst{});
  {
    auto& in = w.object_with_instance(params, t.params, {{t.params, 1, 0}});
    RecordBytes b;
    b.fixed.zeros(4);
    for (float v : kSampleEffectParams) b.fixed.f32be(v);
    in.fixed = b.fixed.take();
  }
  {
    auto& in = w.object_with_instance(particles, t.particles, {{t.particles, 1, 0}});
    RecordBytes b;
    b.fixed.zeros(8);
    for (float v : kSampleParticleTuning) b.fixed.f32be(v);
    in.fixed = b.fixed.take();
  }
  {
    auto& in = w.object_with_instance(pieces, piece_tuning_type, {{piece_tuning_type, 1, 0}});
    RecordBytes b;
    for (float v : kSamplePieceTuning) b.fixed.f32be(v);
    in.fixed = b.fixed.take();
  }
  uint32_t key = pieces + 1;
  for (const SampleEffectDefinition& d : sample_effect_definitions()) {
    auto& in = w.object_with_instance(key++, t.definition, {{t.definition, 1, 0}});
    RecordBytes b;
    b.fixed.u32be(b.text(d.name));
    b.fixed.u8(0);
    b.fixed.zeros(11);
    b.fixed.f32be(d.scale);
    b.fixed.zeros(4);
    for (float v : d.colour) b.fixed.f32be(v);
    in.fixed = b.fixed.take();
    in.extra = std::move(b.extra);
  }
}

}  // namespace vantor::tools
