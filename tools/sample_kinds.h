// The sample's entity kinds of the factory and the objects that scripts and
// kills make: a kind parameter record and (for the entities and the pickup)
// a kind data block each, one object definition document each, the
// formation images the level script lays out, and the binary twin of one
// definition.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "entities/capture/constants.h"
#include "entities/collectibles/constants.h"
#include "entities/companion/constants.h"
#include "entities/entity/constants.h"
#include "entities/kind_modules/constants.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/seekers/constants.h"
#include "entities/participants/constants.h"
#include "entities/script_objects/constants.h"
#include "entities/scripted/constants.h"
#include "entities/world/constants.h"
#include "platform/bytes/byte_io.h"
#include "tools/sample_pickups.h"

namespace vantor::tools {

struct SampleKindEntry {
  SampleKind kind;
  bool has_data;  // a kind data block of the same name
};

inline SampleKind sample_factory_kind(const std::string& name, float radius, float scale, std::array<float, 4> colour) {
  return SampleKind{name, 0.5f, radius, scale, 1.0f, colour, colour, colour, 1.0f, 0, {}, {}, {}, {},
                    kLevelShape, 0, kLevelBurst, 0, 0, kLevelDrawParams};
}

// The scripted entity's kind: its named parts are its own.
inline SampleKind sample_scripted_kind() {
  namespace sc = scripted_constants;
  SampleKind kind = sample_factory_kind(sc::kDataName, sc::kCollisionRadius, 1.0f, {1.0f, 0.6f, 0.3f, 1});
  kind.groups = {{"ring_a", "ring_b", "ring_c", "core_marked"}};
  return kind;
}

// The scripted entity's definition: three rings, a core that charges in,
// breakable shards, and one section per stage.
inline std::string scripted_entity_document() {
  auto ring = [](const char* part, float r, const char* red) {
    std::string text = std::string("  <lines file=\"") + part + ".part\">\n";
    for (int i = 0; i < 6; ++i) {
      const float a = 6.28318530718f * float(i) / 6.0f;
      char line[160];
      std::snprintf(line, sizeof line, "    <point id=\"%d\" x=\"%g\" y=\"%g\" z=\"0\" red=\"%s\"/>\n", i,
                    double(r * std::cos(a)), double(r * std::sin(a)), red);
      text += line;
    }
    for (int i = 0; i < 6; ++i)
      text += "    <link first=\"" + std::to_string(i) + "\" second=\"" + std::to_string((i + 1) % 6) + "\"/>\n";
    return text + "  </lines>\n";
  };
  std::string text = "<object>\n";
  text += ring("ring_a", 20.0f, "1");
  text += ring("ring_b", 14.0f, "0.8");
  text += ring("ring_c", 8.0f, "0.6");
  text += ring("core_marked", 3.0f, "1");
  text += ring("shard_pieces", 24.0f, "0.5");
  text += "  <section hide=\"ring_a\" launch=\"shard\"/>\n";
  text += "  <section hide=\"ring_b\"/>\n";
  text += "  <section hide=\"ring_c core\" launch=\"shard\"/>\n";
  return text + "</object>\n";
}

// In key order: the factory kinds, then the scripted objects, then the fade
// objects (no kind data).
inline const std::vector<SampleKindEntry>& sample_kind_entries() {
  namespace kc = kind_constants;
  namespace so = script_object_constants;
  namespace cc = collectible_constants;
  namespace ec = entity_constants;
  namespace mc = kind_module_constants;
  namespace pc = capture_constants;
  namespace wc = world_constants;
  namespace cm = companion_constants;
  namespace pt = participant_constants;
  namespace sk = seeker_constants;
  // The sample's own radii of the companions' and the attackers' records
  // (not their set-ups' defaults, which their records replace).
  constexpr float kCompanionRecordRadius = 3.0f;
  constexpr float kAttackerRecordRadius = 2.0f;
  static const std::vector<SampleKindEntry> entries = {
      {sample_factory_kind(kc::kPairDataName, kc::kPairRadius, 1.0f, {1.0f, 0.35f, 0.8f, 1}), true},
      {sample_factory_kind(kc::kTakerDataName, kc::kTakerRadius, 1.0f, {0.3f, 1.0f, 0.5f, 1}), true},
      {sample_factory_kind(kc::kRingDataName, 1.0f, 12.0f, {0.6f, 0.6f, 1.0f, 1}), true},
      {sample_factory_kind(kc::kRingAltName, 1.0f, 12.0f, {1.0f, 0.5f, 0.3f, 1}), false},
      {sample_factory_kind(kc::kChaserDataName, kc::kChaserRadius, 1.0f, {0.4f, 0.6f, 1.0f, 1}), true},
      {sample_factory_kind(kc::kInterceptorDataName, kc::kInterceptorRadius, 1.0f, {0.2f, 0.4f, 1.0f, 1}), true},
      {sample_factory_kind(kc::kHomerDataName, kc::kHomerRadius, 1.0f, {1.0f, 0.9f, 0.3f, 1}), true},
      {sample_factory_kind(kc::kChainHeadDataName, kc::kChainHeadRadius, 1.0f, {1.0f, 0.5f, 0.4f, 1}), true},
      {sample_factory_kind(kc::kChainSegmentDataName, kc::kChainSpacing, 1.0f, {1.0f, 0.8f, 0.4f, 1}), true},
      {sample_factory_kind(kc::kSpinnerDataName, kc::kCommonRadius, 1.0f, {0.9f, 0.9f, 0.9f, 1}), true},
      {sample_factory_kind(kc::kSplitterDataName, kc::kCommonRadius, 1.0f, {0.9f, 0.5f, 1.0f, 1}), true},
      {sample_factory_kind(kc::kFragmentDataName, kc::kFragmentRadius, 0.6f, {1.0f, 0.7f, 1.0f, 1}), true},
      {sample_factory_kind(kc::kTumblerDataName, kc::kCommonRadius, 1.0f, {0.9f, 0.9f, 0.3f, 1}), true},
      {sample_factory_kind(so::kZoneDataName, 1.0f, 1.0f, {0.3f, 0.5f, 1.0f, 1}), true},
      {sample_factory_kind(so::kMarkerKindNames[0], 1.0f, 1.0f, {0.5f, 1.0f, 0.5f, 1}), true},
      {sample_factory_kind(so::kDrifterDataName, so::kDrifterRadius, 1.0f, {1.0f, 1.0f, 1.0f, 1}), true},
      {sample_factory_kind(cc::kPickupDefinitionName, cc::kPickupRadius, 1.0f, {0.4f, 1.0f, 1.0f, 1}), true},
      {sample_factory_kind(kc::kSwarmCarrierDataName, kc::kSwarmCarrierRadius, 1.0f, {0.4f, 0.6f, 1.0f, 1}), true},
      {sample_factory_kind(kc::kSwarmMemberDataName, 1.0f, 1.0f, {0.9f, 0.3f, 0.2f, 1}), true},
      {sample_factory_kind(kc::kFuseDataName, kc::kFuseRadius, 1.0f, {1.0f, 0.5f, 0.1f, 1}), true},
      {sample_factory_kind(kc::kBouncerDataName, kc::kCommonRadius, 1.0f, {0.5f, 1.0f, 0.9f, 1}), true},
      {sample_factory_kind(mc::kSeekerDataName, mc::kStandardRadius, 1.0f, {0.3f, 0.3f, 1.0f, 1}), true},
      {sample_factory_kind(mc::kAlertDataName, mc::kAlertCalmRadius, 1.0f, {0.3f, 1.0f, 0.3f, 1}), true},
      {sample_factory_kind(mc::kChargeDataName, mc::kStandardRadius, 1.0f, {1.0f, 0.2f, 0.2f, 1}), true},
      {sample_factory_kind(mc::kChargeDropperDataName, mc::kStandardRadius, 1.0f, {1.0f, 0.6f, 0.6f, 1}), true},
      {sample_factory_kind(mc::kBurstDataName, mc::kStandardRadius, 1.0f, {0.6f, 0.8f, 1.0f, 1}), true},
      {sample_factory_kind(mc::kTravellerDataName, mc::kStandardRadius, 1.0f, {0.9f, 0.9f, 0.2f, 1}), true},
      {sample_factory_kind(pc::kCircleDataName, 1.0f, 1.0f, {0.1f, 0.1f, 1.0f, 1}), true},
      {sample_factory_kind(pc::kZoneDataName, pc::kZoneRadius, 1.0f, {1.0f, 1.0f, 1.0f, 1}), true},
      {sample_factory_kind(wc::kListedObjectDataName, 1.0f, 1.0f, {1.0f, 1.0f, 1.0f, 1}), false},
      {sample_factory_kind(ec::kFadeDefinitionName, 0.0f, 1.0f, {1.0f, 1.0f, 1.0f, 1}), false},
      {sample_factory_kind(ec::kFadeLinkDefinitionName, 0.0f, 1.0f, {1.0f, 0.45f, 0.9f, 1}), false},
      // The companion's family: its six variants, the participant ring and
      // the two attackers.
      {sample_factory_kind(cm::kVariantDataNames[0], kCompanionRecordRadius, 1.0f, {0.4f, 0.9f, 1.0f, 1}), true},
      {sample_factory_kind(cm::kVariantDataNames[1], kCompanionRecordRadius, 1.0f, {0.4f, 1.0f, 0.7f, 1}), true},
      {sample_factory_kind(cm::kVariantDataNames[2], kCompanionRecordRadius, 1.0f, {1.0f, 0.9f, 0.4f, 1}), true},
      {sample_factory_kind(cm::kVariantDataNames[3], kCompanionRecordRadius, 1.0f, {1.0f, 0.5f, 0.4f, 1}), true},
      {sample_factory_kind(cm::kVariantDataNames[4], kCompanionRecordRadius, 1.0f, {0.7f, 0.5f, 1.0f, 1}), true},
      {sample_factory_kind(cm::kVariantDataNames[5], kCompanionRecordRadius, 1.0f, {1.0f, 1.0f, 1.0f, 1}), true},
      {sample_factory_kind(pt::kRingDataName, pt::kRingOutlineRadius, 1.0f, {0.3f, 1.0f, 0.6f, 1}), true},
      {sample_factory_kind(kc::kSeekerDataName, kAttackerRecordRadius, 1.0f, {1.0f, 0.3f, 0.8f, 1}), true},
      {sample_factory_kind(kc::kClingerDataName, kAttackerRecordRadius, 1.0f, {0.9f, 0.9f, 0.2f, 1}), true},
      // The seekers and drifters.
      {sample_factory_kind(sk::kWandererDataName, sk::kWandererRadius, 1.0f, {0.4f, 1.0f, 0.4f, 1}), true},
      {sample_factory_kind(sk::kSwerverDataName, sk::kSwerverRadius, 1.0f, {1.0f, 0.6f, 0.2f, 1}), true},
      {sample_factory_kind(sk::kSplitterDataName, sk::kSplitterRadius, 1.0f, {1.0f, 0.3f, 0.8f, 1}), true},
      {sample_factory_kind(sk::kShardDataName, sk::kShardRadius, 1.0f, {1.0f, 0.5f, 0.9f, 1}), true},
      {sample_factory_kind(sk::kDrifterDataName, sk::kDrifterRadius, 1.0f, {0.3f, 0.6f, 1.0f, 1}), true},
      {sample_factory_kind(sk::kOrbiterDataName, sk::kOrbiterRadius, sk::kOrbiterScale, {0.8f, 0.8f, 1.0f, 1}), true},
      {sample_factory_kind(sk::kSpikedDataName, sk::kSpikedRadius, sk::kSpikedScale, {1.0f, 1.0f, 0.3f, 1}), true},
      {sample_factory_kind(sk::kRingDataName, sk::kRingRadius / sk::kRingScale, sk::kRingScale, {0.3f, 0.8f, 1.0f, 1}), true},
      {sample_factory_kind(sk::kDartDataName, sk::kDartRadius, sk::kDartScale, {1.0f, 0.2f, 0.2f, 1}), true},
      // The scripted entity, whose named parts its definition's sections
      // hide stage by stage, and the script-driven entity.
      {sample_scripted_kind(), true},
      {sample_factory_kind(kc::kScriptDrivenDataName, kc::kScriptDrivenRadius, 1.0f, {0.8f, 0.6f, 1.0f, 1}), true},
      // The linked, segmented, stepping and shooting kinds and the script
      // target; the ring spawner's charge look is a record of its own.
      {sample_factory_kind(kc::kLinkedDataName, kc::kLinkedRadius, 1.0f, {0.3f, 1.0f, 0.6f, 1}), true},
      {sample_factory_kind(kc::kCrawlerDataName, kc::kCrawlerRadius, 1.0f, {1.0f, 0.5f, 0.1f, 1}), true},
      {sample_factory_kind(kc::kCrawlerSegmentDataName, 2.0f, 1.0f, {1.0f, 0.7f, 0.2f, 1}), true},
      {sample_factory_kind(kc::kBlockDataName, 3.0f, 1.0f, {0.4f, 0.6f, 1.0f, 1}), true},
      {sample_factory_kind(kc::kChargerDataName, kc::kChargerRadius, 1.0f, {1.0f, 0.0f, 0.0f, 1}), true},
      {sample_factory_kind(kc::kRollerDataName, kc::kRollerRadius, 1.0f, {0.2f, 1.0f, 1.0f, 1}), true},
      {sample_factory_kind(kc::kPusherDataName, kc::kDrifterRadius, 1.0f, {0.3f, 1.0f, 0.3f, 1}), true},
      {sample_factory_kind(kc::kShooterDataName, kc::kDrifterRadius, 1.0f, {1.0f, 1.0f, 0.3f, 1}), true},
      {sample_factory_kind(kc::kRingSpawnerDataName, kc::kRingSpawnerRadius, 1.0f, {0.5f, 0.5f, 1.0f, 1}), true},
      {sample_factory_kind(kc::kRingSpawnerChargeName, kc::kRingSpawnerRadius, 1.0f, {1.0f, 0.3f, 0.3f, 1}), false},
      {sample_factory_kind(so::kTargetDataName, so::kTargetRadius, 1.0f, {1.0f, 1.0f, 1.0f, 1}), true},
      {sample_factory_kind(kc::kDasherDataName, kc::kDasherRadius, 1.0f, {0.8f, 0.4f, 1.0f, 1}), true},
      {sample_factory_kind(kc::kDasherChargeName, kc::kDasherRadius, 1.2f, {1.0f, 1.0f, 1.0f, 1}), false},
      {sample_factory_kind(kc::kShellDataName, kc::kShellRadius, 1.0f, {0.8f, 0.8f, 0.8f, 1}), true},
  };
  return entries;
}

// Object keys, after the pickups': the records, then the data blocks.
inline constexpr uint32_t kKindParamsFirst = kPickupLastKey + 1;
inline constexpr uint32_t kKindDataFirst = kKindParamsFirst + 66;
inline constexpr uint32_t kKindLastKey = kKindDataFirst + 60 - 1;

inline void add_sample_kinds(FlskWriter& w, const LevelTypes& t, uint16_t text_type) {
  const auto& entries = sample_kind_entries();
  for (uint32_t i = 0; i < entries.size(); ++i) write_kind_params(w, t, text_type, kKindParamsFirst + i, entries[i].kind);
  uint32_t key = kKindDataFirst;
  for (const SampleKindEntry& e : entries)
    if (e.has_data) write_kind_data(w, t, key++, e.kind);
}

// A closed outline of n corners of radius r, in one colour.
inline std::string polygon_document(const char* part, int n, float r, const char* red) {
  std::string text = "<object>\n  <lines file=\"" + std::string(part) + ".part\">\n";
  for (int i = 0; i < n; ++i) {
    const float a = 6.28318530718f * float(i) / float(n);
    char line[160];
    std::snprintf(line, sizeof line, "    <point id=\"%d\" x=\"%g\" y=\"%g\" z=\"0\" red=\"%s\"/>\n", i,
                  double(r * std::cos(a)), double(r * std::sin(a)), red);
    text += line;
  }
  for (int i = 0; i < n; ++i) text += "    <link first=\"" + std::to_string(i) + "\" second=\"" + std::to_string((i + 1) % n) + "\"/>\n";
  return text + "  </lines>\n</object>\n";
}

inline std::vector<SampleDocument> sample_kind_documents() {
  std::vector<SampleDocument> docs;
  int n = 3;
  for (const SampleKindEntry& e : sample_kind_entries()) {
    if (e.kind.name == scripted_constants::kDataName) {
      docs.push_back({e.kind.name, scripted_entity_document()});
      continue;
    }
    docs.push_back({e.kind.name, polygon_document(e.kind.name.c_str(), n, e.kind.radius > 0.0f ? e.kind.radius : 1.0f,
                                                  n % 2 ? "0.5" : "1")});
    n = n < 8 ? n + 1 : 3;
  }
  return docs;
}

// The definition the sample also carries in its binary form.
inline constexpr char kSampleBinaryTwin[] = "tethered_pair";

// An 8-bit colour-mapped Truevision image: the id text, a 256-entry 24-bit
// map (blue, green, red) and one index per pixel, rows in file order.
inline std::vector<uint8_t> formation_tga(uint16_t width, uint16_t height, const std::vector<uint8_t>& pixels,
                                          const std::string& id = "") {
  ByteWriter w;
  w.u8(uint8_t(id.size()));
  w.u8(1);
  w.u8(1);
  w.u16le(0);
  w.u16le(256);
  w.u8(24);
  w.u16le(0);
  w.u16le(0);
  w.u16le(width);
  w.u16le(height);
  w.u8(8);
  w.u8(0);
  w.text(id);
  for (int i = 0; i < 256; ++i) {
    w.u8(uint8_t(255 - i));  // blue
    w.u8(uint8_t(i * 7));    // green
    w.u8(uint8_t(i));        // red
  }
  w.bytes(pixels.data(), pixels.size());
  return w.take();
}

struct FormationFile {
  std::string name;  // under formations/
  std::vector<uint8_t> bytes;
};

// Two formations: a 4 x 3 wedge with a mark image (marking two of its
// points) and a 5 x 5 cross with one.
inline std::vector<FormationFile> sample_formation_files() {
  const std::vector<uint8_t> wedge = {0, 0, 0, 200, 0, 0, 150, 150, 100, 100, 100, 100};
  const std::vector<uint8_t> wedge_mark = {0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0};
  std::vector<uint8_t> cross(25, 0), cross_mark(25, 0);
  for (int i = 0; i < 5; ++i) {
    cross[size_t(2 * 5 + i)] = 60;
    cross[size_t(i * 5 + 2)] = 250;
  }
  cross_mark[12] = 1;
  return {{"wedge.tga", formation_tga(4, 3, wedge, "wedge")},
          {"wedge_mark.tga", formation_tga(4, 3, wedge_mark)},
          {"cross.tga", formation_tga(5, 5, cross)},
          {"cross_mark.tga", formation_tga(5, 5, cross_mark)}};
}

}  // namespace vantor::tools
