// The sample award set: one award of each kind of progress, each granting
// a credit, with targets no short sample play reaches, save the low award of
// the first level, within reach of its play, which opens the grid's item
// entry (the item definition's bit) instead; the set's first list holds
// them all, its second the mean award.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/flsk_writer.h"

namespace vantor::tools {

struct AwardField {
  const char* name;
  char kind;  // i s32, u u32, f f32, q u64, h a level handle
  double value;
};
struct AwardKind {
  const char* name;
  std::vector<AwardField> fields;
  // The item bit the award sets; -1: it grants a credit.
  int32_t item_bit = -1;
};
// The bit of the item entry that the award within reach opens.
inline constexpr int32_t kSampleAwardItemBit = 4;

// A target no sample play reaches.
inline constexpr double kAwardFar = 100000.0;

inline const std::vector<AwardKind>& sample_award_kinds() {
  static const std::vector<AwardKind> kinds = {
      {"ProfileEntriesDoneProgress", {{"target", 'i', 6}}},
      {"ProfileEntriesReachingProgress", {{"target", 'i', 6}, {"minimum", 'i', 9}}},
      {"StatCountAProgress", {{"target", 'i', kAwardFar}}},
      {"StatCountBProgress", {{"target", 'i', kAwardFar}}},
      {"PlaySummaryProgress", {{"target", 'i', kAwardFar}}},
      {"TableTierCountProgress", {{"table", 'i', 0}, {"tier", 'i', 2}, {"target", 'u', 4}}},
      {"PlayTagProgress", {{"target", 'u', kAwardFar}}},
      {"StatCountCProgress", {{"target", 'i', kAwardFar}}},
      {"RecordTallyProgress", {{"target", 'i', kAwardFar}}},
      {"KillsByGroupProgress", {{"index", 'i', 3}, {"target", 'i', kAwardFar}}},
      {"GroupCountBProgress", {{"index", 'i', 3}, {"target", 'i', kAwardFar}}},
      {"ScriptCounterProgress", {{"index", 'i', 1}, {"target", 'i', kAwardFar}}},
      {"MatchWinsProgress", {{"index", 'i', 2}, {"target", 'i', kAwardFar}}},
      {"MatchZeroAuxProgress", {{"index", 'i', 2}}},
      {"RankProgress", {{"target", 'i', kAwardFar}}},
      {"TopTierShareProgress", {}},
      {"StatCountDProgress", {{"target", 'i', kAwardFar}}},
      {"StatCountEProgress", {{"target", 'i', kAwardFar}}},
      {"MarkerFlagProgress", {}},
      {"PlayValueRatioProgress", {{"target", 'f', kAwardFar}}},
      {"LevelScoreProgress", {{"level", 'h', 0}, {"threshold", 'q', kAwardFar}}},
      {"LevelPassedProgress", {{"level", 'h', 0}}},
      {"LevelTierProgress", {{"level", 'h', 0}, {"tier", 'i', 0}}, kSampleAwardItemBit},
      {"LevelNoAuxProgress", {{"level", 'h', 0}}},
      {"LevelNoMarkerProgress", {{"level", 'h', 0}}},
      {"LevelScoreAProgress", {{"threshold", 'q', kAwardFar}, {"level", 'h', 0}}},
      {"LevelNoAuxFlagProgress", {{"level", 'h', 0}}},
      {"LevelEntryValueProgress", {{"threshold", 'f', kAwardFar}, {"level", 'h', 0}}},
      {"LevelTimeProgress", {{"threshold", 'f', kAwardFar}, {"level", 'h', 0}}},
      {"LevelRateProgress", {{"threshold", 'f', kAwardFar}, {"level", 'h', 0}}},
      {"LevelScoreBProgress", {{"threshold", 'q', kAwardFar}, {"level", 'h', 0}}},
  };
  return kinds;
}

// The award types of the file: the provider base and every kind, the
// reward base with the credit and the item-bit kinds, the award and the set.
struct AwardTypes {
  uint16_t progress, mean, reward, reward_add, reward_bit, award, set;
  std::vector<uint16_t> kinds;
};

inline uint32_t award_field_size(char kind) { return kind == 'q' ? 8 : 4; }

inline AwardTypes award_types(FlskWriter& w, uint16_t record, uint16_t s32, uint16_t u32, uint16_t f32,
                              uint16_t u8) {
  AwardTypes t;
  const uint16_t u64 = w.primitive("u64", 9, 8);
  t.progress = w.add_type("AwardProgress", 3, 0, 0);
  w.base(t.progress, record, 0);
  for (const AwardKind& k : sample_award_kinds()) {
    uint32_t at = 0;
    for (const AwardField& f : k.fields) at = (at + award_field_size(f.kind) - 1) / award_field_size(f.kind) * award_field_size(f.kind) + award_field_size(f.kind);
    const uint16_t type = w.add_type(k.name, 3, 0, uint16_t((at + 7) / 8 * 8));
    w.base(type, t.progress, 0);
    at = 0;
    for (const AwardField& f : k.fields) {
      const uint32_t size = award_field_size(f.kind);
      at = (at + size - 1) / size * size;
      const uint16_t ft = f.kind == 'i' ? s32 : f.kind == 'u' ? u32 : f.kind == 'f' ? f32 : f.kind == 'q' ? u64 : record;
      w.member(type, f.name, ft, uint16_t(at), f.kind == 'h' ? 5 : 0);
      at += size;
    }
    t.kinds.push_back(type);
  }
  t.mean = w.add_type("MeanProgress", 3, 0, 8);
  w.base(t.mean, t.progress, 0);
  w.member(t.mean, "children", t.progress, 0, 4, 1);
  t.reward = w.add_type("Reward", 3, 0, 4);
  w.base(t.reward, record, 0);
  w.member(t.reward, "param", s32, 0, 0);
  t.reward_add = w.add_type("RewardAdd", 3, 0, 4);
  w.base(t.reward_add, t.reward, 0);
  t.reward_bit = w.add_type("RewardBit", 3, 0, 4);
  w.base(t.reward_bit, t.reward, 0);
  t.award = w.add_type("Award", 3, 0, 12);
  w.base(t.award, record, 0);
  w.member(t.award, "provider", t.progress, 0, 4);
  w.member(t.award, "action", t.reward, 4, 4);
  w.member(t.award, "notify_progress", u8, 8, 0);
  t.set = w.add_type("AwardSet", 3, 0, 16);
  w.base(t.set, record, 0);
  w.member(t.set, "until_complete", t.award, 0, 5, 1);
  w.member(t.set, "always", t.award, 8, 5, 1);
  return t;
}

// The bytes of one kind's fields; the level handle names the object.
inline std::vector<uint8_t> award_kind_bytes(const AwardKind& k, uint32_t level_object, uint32_t size) {
  ByteWriter b;
  uint32_t at = 0;
  for (const AwardField& f : k.fields) {
    const uint32_t s = award_field_size(f.kind);
    while (at % s) { b.u8(0); ++at; }
    switch (f.kind) {
      case 'i': b.u32be(uint32_t(int32_t(f.value))); break;
      case 'u': b.u32be(uint32_t(f.value)); break;
      case 'f': b.f32be(float(f.value)); break;
      case 'q': b.u64be(uint64_t(f.value)); break;
      default: b.u32be(level_object); break;
    }
    at += s;
  }
  while (at < size) { b.u8(0); ++at; }
  return b.take();
}

// One award object: the award (provider in segment 1, its reward in
// segment 2), then its kind, then its reward (a credit, or the item bit
// when there is one); a mean award's children follow as a pointer segment
// and the children's own segments.
inline void award_object(FlskWriter& w, const AwardTypes& t, uint32_t key, uint16_t kind_type,
                         const std::vector<uint8_t>& kind_bytes, const std::vector<uint16_t>& child_types = {},
                         const std::vector<std::vector<uint8_t>>& child_bytes = {}, int32_t item_bit = -1) {
  std::vector<FlskWriter::Segment> segments = {
      {t.award, 1, 0}, {kind_type, 1, 0}, {item_bit >= 0 ? t.reward_bit : t.reward_add, 1, 0}};
  if (!child_types.empty()) segments.push_back({t.progress, uint16_t(child_types.size()), 1});
  for (uint16_t c : child_types) segments.push_back({c, 1, 0});
  auto& in = w.object_with_instance(key, t.award, std::move(segments));
  ByteWriter b;
  b.u16be(1); b.u16be(0);  // provider
  b.u16be(2); b.u16be(0);  // action
  b.u8(0); b.zeros(3);     // notify_progress
  b.bytes(kind_bytes);
  b.u32be(item_bit >= 0 ? uint32_t(item_bit) : 1u);  // the bit, or one credit
  for (size_t i = 0; i < child_types.size(); ++i) { b.u16be(uint16_t(4 + i)); b.u16be(0); }
  for (const std::vector<uint8_t>& c : child_bytes) b.bytes(c);
  in.fixed = b.take();
}

// The award objects from the first key on, then the set; answers the set's
// object index (its handle value).
inline uint32_t sample_award_objects(FlskWriter& w, const AwardTypes& t, uint32_t first_key, uint32_t level_object) {
  std::vector<uint32_t> awards;
  uint32_t key = first_key;
  const auto& kinds = sample_award_kinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    const uint32_t size = w.types[t.kinds[i]].size;
    awards.push_back(uint32_t(w.objects.size()));
    award_object(w, t, key++, t.kinds[i], award_kind_bytes(kinds[i], level_object, size), {}, {},
                 kinds[i].item_bit);
  }
  // The mean of the first two counter kinds.
  const uint32_t mean = uint32_t(w.objects.size());
  ByteWriter children;
  children.u16be(3); children.u16be(0); children.u32be(2);
  award_object(w, t, key++, t.mean, children.take(), {t.kinds[2], t.kinds[3]},
               {award_kind_bytes(kinds[2], level_object, w.types[t.kinds[2]].size),
                award_kind_bytes(kinds[3], level_object, w.types[t.kinds[3]].size)});
  const uint32_t set = uint32_t(w.objects.size());
  auto& in = w.object_with_instance(key, t.set, {{t.set, 1, 0}, {t.award, uint16_t(awards.size()), 2}, {t.award, 1, 2}});
  ByteWriter b;
  b.u16be(1); b.u16be(0); b.u32be(uint32_t(awards.size()));
  b.u16be(2); b.u16be(0); b.u32be(1);
  for (uint32_t a : awards) b.u32be(a);
  b.u32be(mean);
  in.fixed = b.take();
  return set;
}

// How many keys the award objects and the set take.
inline uint32_t sample_award_key_count() { return uint32_t(sample_award_kinds().size()) + 2; }

}  // namespace vantor::tools
