// The sample's rewards, collectibles and script objects: the kind
// parameters of the reward's base and its five looks, the collectible's
// three looks, the teleporter pad (with its kind data and the level's shape)
// and the script spawner, and the definition documents of the looks.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "entities/collectibles/constants.h"
#include "entities/rewards/constants.h"
#include "entities/script_objects/constants.h"
#include "tools/sample_participant.h"

namespace vantor::tools {

// Object keys, after the participant's.
enum PickupKey : uint32_t {
  kPickupKindParamsFirst = kParticipantLastKey + 1,  // one per look
  kPickupKindParamsEnd = kPickupKindParamsFirst + 11,
  kPickupTeleporterData = kPickupKindParamsEnd,
  kPickupSpawnerData = kPickupTeleporterData + 1,
  kPickupLastKey = kPickupSpawnerData,
};

inline SampleKind sample_pickup_kind(const std::string& name, float radius, std::array<float, 4> colour,
                                     uint32_t shape = 0) {
  return SampleKind{name, 0.25f, radius, 1.0f, 1.0f, colour, colour, colour, radius, 0, {}, {}, {}, {},
                    shape, 0, 0, 0, 0, kLevelDrawParams};
}

// The looks in key order: the reward's base and five looks, the
// collectible's three, the teleporter and the spawner.
inline const std::vector<SampleKind>& sample_pickup_kinds() {
  namespace rc = reward_constants;
  namespace cc = collectible_constants;
  namespace so = script_object_constants;
  static const std::vector<SampleKind> kinds = {
      sample_pickup_kind(rc::kRewardBaseName, 1.0f, {1.0f, 0.85f, 0.2f, 1}),
      sample_pickup_kind(rc::kLookNames[0], 1.0f, {1.0f, 0.85f, 0.2f, 1}),
      sample_pickup_kind(rc::kLookNames[1], 1.0f, {0.4f, 1.0f, 0.4f, 1}),
      sample_pickup_kind(rc::kLookNames[2], 1.2f, {0.4f, 0.7f, 1.0f, 1}),
      sample_pickup_kind(rc::kLookNames[3], 1.5f, {1.0f, 0.4f, 1.0f, 1}),
      sample_pickup_kind(rc::kLookNames[4], 1.2f, {1.0f, 1.0f, 1.0f, 1}),
      sample_pickup_kind(cc::kSmallName, 1.5f, {0.6f, 1.0f, 1.0f, 1}),
      sample_pickup_kind(cc::kMediumName, 1.8f, {0.6f, 1.0f, 0.8f, 1}),
      sample_pickup_kind(cc::kLargeName, 2.2f, {0.6f, 1.0f, 0.6f, 1}),
      sample_pickup_kind(so::kTeleporterDataName, 6.0f, {0.3f, 0.3f, 1.0f, 1}, kLevelShape),
      sample_pickup_kind(so::kSpawnerDataName, 2.0f, {1.0f, 0.5f, 0.2f, 1}, kLevelShape),
  };
  return kinds;
}

inline void add_sample_pickups(FlskWriter& w, const LevelTypes& t, uint16_t text_type) {
  const auto& kinds = sample_pickup_kinds();
  for (uint32_t i = 0; i < kinds.size(); ++i) write_kind_params(w, t, text_type, kPickupKindParamsFirst + i, kinds[i]);
  write_kind_data(w, t, kPickupTeleporterData, kinds[9]);
  write_kind_data(w, t, kPickupSpawnerData, kinds[10]);
}

// A small diamond of the colour, of the half size.
inline std::string pickup_document(const char* red, const char* half) {
  const std::string h = half, m = std::string("-") + half;
  return "<object>\n"
         "  <lines file=\"pickup.part\">\n"
         "    <point id=\"0\" x=\"" + m + "\" y=\"0\" z=\"0\" red=\"" + red + "\"/>\n"
         "    <point id=\"1\" x=\"0\" y=\"" + m + "\" z=\"0\"/>\n"
         "    <point id=\"2\" x=\"" + h + "\" y=\"0\" z=\"0\"/>\n"
         "    <point id=\"3\" x=\"0\" y=\"" + h + "\" z=\"0\"/>\n"
         "    <link first=\"0\" second=\"1\"/>\n"
         "    <link first=\"1\" second=\"2\"/>\n"
         "    <link first=\"2\" second=\"3\"/>\n"
         "    <link first=\"3\" second=\"0\"/>\n"
         "  </lines>\n"
         "</object>\n";
}

inline std::vector<SampleDocument> sample_pickup_documents() {
  std::vector<SampleDocument> docs;
  const auto& kinds = sample_pickup_kinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    const bool large = i >= 9;
    docs.push_back({kinds[i].name, pickup_document(i % 2 ? "0.75" : "0.5", large ? "4" : "1")});
  }
  return docs;
}

}  // namespace vantor::tools
