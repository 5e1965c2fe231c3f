/*
 * Describes awards, their progress providers and their rewards as typed records, then turns a
 * loaded award set into the lists that the award walk takes. Each descriptor function builds its
 * descriptor on the first call and returns the same pointer afterwards, and building a kind first
 * builds the base it refers to. award_record_descriptors_add enters all of them in the global
 * table. Once data is loaded, award_set_loaded goes from the shared parameter block to the set
 * record, resolves its award handles and writes an id into each award it finds.
 */
#include "game/data/award_records.h"

#include <cstddef>
#include <new>
#include <vector>

#include "data/formats/descriptor_build.h"
#include "game/data/data_lookup.h"
#include "game/data/data_records.h"
#include "game/flow/award_check.h"
#include "game/flow/award_progress.h"
#include "game/flow/award_rewards.h"

namespace vantor {

using namespace descriptor_build;

namespace {

// The place of a base's member in the kind, measured on one made object.
template <typename T, typename B, typename M>
size_t at_base(M B::*member) {
  // Binding the probe to B& applies whatever shift the base has inside T, so the result counts
  // from the start of the whole object and not from the start of B. T must be default
  // constructible; the probe is made once for each combination of template arguments.
  static const T probe{};
  const B& base = probe;
  return size_t(reinterpret_cast<const unsigned char*>(&(base.*member)) -
                reinterpret_cast<const unsigned char*>(&probe));
}

TypeDescriptor* u64() { return primitive_descriptor(kCodeU64); }

// The in-place constructor: the class identity and the fields' defaults
// (the level handles null); the loader fills the fields from the data.
template <typename T>
void construct_in_place(void* a) {
  // The caller owns the storage, which must be large enough and aligned for T. Null is skipped
  // because constructing an object at a null address is undefined.
  if (a) new (a) T();
}

// The base has no fields of its own and passes no constructor: objects are made as a concrete
// kind, through the constructor that kind() supplies. The Built object is static like the pointer,
// so what build keeps in it lasts as long as the descriptor.
TypeDescriptor* progress_base() {
  static Built b;
  static TypeDescriptor* d = build<AwardProgress>(b, "AwardProgress", {base_field(record_root_descriptor())}, nullptr);
  return d;
}
TypeDescriptor* reward_base() {
  static Built b;
  // The offset of param is measured on RewardAdd but serves every reward kind, as they all share
  // this descriptor. Reward must therefore sit at the same place in each of those classes; a kind
  // that put another base with data before it would have param read from the wrong bytes.
  static TypeDescriptor* d = build<Reward>(
      b, "Reward",
      {base_field(record_root_descriptor()),
       field("param", s32(), at_base<RewardAdd>(&Reward::param), kFieldPrimitive)},
      nullptr);
  return d;
}

// One kind on its base with its fields.
template <typename T>
TypeDescriptor* kind(Built& b, const char* name, TypeDescriptor* base, std::vector<TypeField> fields) {
  // The base entry goes in front of the kind's own fields, so ScriptCounterProgress ends up as
  // base, index, target, and a kind without fields, such as MarkerFlagProgress, has the base entry
  // alone. The vector is taken by value, so the insertion touches only this copy.
  fields.insert(fields.begin(), base_field(base));
  return build<T>(b, name, std::move(fields), construct_in_place<T>);
}

// Defines the descriptor function of one progress kind. The stringized class name becomes the
// record's type name, so renaming the class also renames the type that the data has to match. The
// static Built belongs to the generated function, which gives each kind storage of its own. With
// no field arguments the list is simply empty.
#define PROGRESS_KIND(Name, ...)                                                     \
  TypeDescriptor* Name##_descriptor() {                                              \
    static Built b;                                                                  \
    static TypeDescriptor* d = kind<Name>(b, #Name, progress_base(), {__VA_ARGS__}); \
    return d;                                                                        \
  }
// The reward kinds add no fields: the one value each takes from the data is the param described by
// reward_base. They differ in type name and in the class that is constructed.
#define REWARD_KIND(Name)                                                \
  TypeDescriptor* Name##_descriptor() {                                  \
    static Built b;                                                      \
    static TypeDescriptor* d = kind<Name>(b, #Name, reward_base(), {}); \
    return d;                                                            \
  }

// Each entry gives its own offset, so the order of the list need not follow the class:
// LevelScoreProgress lists level before threshold, LevelScoreAProgress the other way round. The
// primitive type has to agree with the member's width and sign, as nothing here checks one against
// the other; score thresholds are 64-bit integers, while time, rate and entry value thresholds are
// floats. Level handles are declared against the record root, not against a particular level type.
PROGRESS_KIND(ProfileEntriesDoneProgress,
              field("target", s32(), member_offset(&ProfileEntriesDoneProgress::target), kFieldPrimitive))
PROGRESS_KIND(ProfileEntriesReachingProgress,
              field("target", s32(), member_offset(&ProfileEntriesReachingProgress::target), kFieldPrimitive),
              field("minimum", s32(), member_offset(&ProfileEntriesReachingProgress::minimum), kFieldPrimitive))
PROGRESS_KIND(StatCountAProgress,
              field("target", s32(), member_offset(&StatCountAProgress::target), kFieldPrimitive))
PROGRESS_KIND(StatCountBProgress,
              field("target", s32(), member_offset(&StatCountBProgress::target), kFieldPrimitive))
PROGRESS_KIND(PlaySummaryProgress,
              field("target", s32(), member_offset(&PlaySummaryProgress::target), kFieldPrimitive))
PROGRESS_KIND(TableTierCountProgress,
              field("table", s32(), member_offset(&TableTierCountProgress::table), kFieldPrimitive),
              field("tier", s32(), member_offset(&TableTierCountProgress::tier), kFieldPrimitive),
              field("target", u32(), member_offset(&TableTierCountProgress::target), kFieldPrimitive))
PROGRESS_KIND(PlayTagProgress,
              field("target", u32(), member_offset(&PlayTagProgress::target), kFieldPrimitive))
PROGRESS_KIND(StatCountCProgress,
              field("target", s32(), member_offset(&StatCountCProgress::target), kFieldPrimitive))
PROGRESS_KIND(RecordTallyProgress,
              field("target", s32(), member_offset(&RecordTallyProgress::target), kFieldPrimitive))
PROGRESS_KIND(KillsByGroupProgress,
              field("index", s32(), member_offset(&KillsByGroupProgress::index), kFieldPrimitive),
              field("target", s32(), member_offset(&KillsByGroupProgress::target), kFieldPrimitive))
PROGRESS_KIND(GroupCountBProgress,
              field("index", s32(), member_offset(&GroupCountBProgress::index), kFieldPrimitive),
              field("target", s32(), member_offset(&GroupCountBProgress::target), kFieldPrimitive))
PROGRESS_KIND(ScriptCounterProgress,
              field("index", s32(), member_offset(&ScriptCounterProgress::index), kFieldPrimitive),
              field("target", s32(), member_offset(&ScriptCounterProgress::target), kFieldPrimitive))
PROGRESS_KIND(MatchWinsProgress,
              field("index", s32(), member_offset(&MatchWinsProgress::index), kFieldPrimitive),
              field("target", s32(), member_offset(&MatchWinsProgress::target), kFieldPrimitive))
PROGRESS_KIND(MatchZeroAuxProgress,
              field("index", s32(), member_offset(&MatchZeroAuxProgress::index), kFieldPrimitive))
PROGRESS_KIND(RankProgress,
              field("target", s32(), member_offset(&RankProgress::target), kFieldPrimitive))
PROGRESS_KIND(TopTierShareProgress)
PROGRESS_KIND(StatCountDProgress,
              field("target", s32(), member_offset(&StatCountDProgress::target), kFieldPrimitive))
PROGRESS_KIND(StatCountEProgress,
              field("target", s32(), member_offset(&StatCountEProgress::target), kFieldPrimitive))
PROGRESS_KIND(MarkerFlagProgress)
PROGRESS_KIND(PlayValueRatioProgress,
              field("target", f32(), member_offset(&PlayValueRatioProgress::target), kFieldPrimitive))
PROGRESS_KIND(LevelScoreProgress,
              field("level", record_root_descriptor(), member_offset(&LevelScoreProgress::level), kFieldHandle),
              field("threshold", u64(), member_offset(&LevelScoreProgress::threshold), kFieldPrimitive))
PROGRESS_KIND(LevelPassedProgress,
              field("level", record_root_descriptor(), member_offset(&LevelPassedProgress::level), kFieldHandle))
PROGRESS_KIND(LevelTierProgress,
              field("level", record_root_descriptor(), member_offset(&LevelTierProgress::level), kFieldHandle),
              field("tier", s32(), member_offset(&LevelTierProgress::tier), kFieldPrimitive))
PROGRESS_KIND(LevelNoAuxProgress,
              field("level", record_root_descriptor(), member_offset(&LevelNoAuxProgress::level), kFieldHandle))
PROGRESS_KIND(LevelNoMarkerProgress,
              field("level", record_root_descriptor(), member_offset(&LevelNoMarkerProgress::level), kFieldHandle))
PROGRESS_KIND(LevelScoreAProgress,
              field("threshold", u64(), member_offset(&LevelScoreAProgress::threshold), kFieldPrimitive),
              field("level", record_root_descriptor(), member_offset(&LevelScoreAProgress::level), kFieldHandle))
PROGRESS_KIND(LevelNoAuxFlagProgress,
              field("level", record_root_descriptor(), member_offset(&LevelNoAuxFlagProgress::level), kFieldHandle))
PROGRESS_KIND(LevelEntryValueProgress,
              field("threshold", f32(), member_offset(&LevelEntryValueProgress::threshold), kFieldPrimitive),
              field("level", record_root_descriptor(), member_offset(&LevelEntryValueProgress::level), kFieldHandle))
PROGRESS_KIND(LevelTimeProgress,
              field("threshold", f32(), member_offset(&LevelTimeProgress::threshold), kFieldPrimitive),
              field("level", record_root_descriptor(), member_offset(&LevelTimeProgress::level), kFieldHandle))
PROGRESS_KIND(LevelRateProgress,
              field("threshold", f32(), member_offset(&LevelRateProgress::threshold), kFieldPrimitive),
              field("level", record_root_descriptor(), member_offset(&LevelRateProgress::level), kFieldHandle))
PROGRESS_KIND(LevelScoreBProgress,
              field("threshold", u64(), member_offset(&LevelScoreBProgress::threshold), kFieldPrimitive),
              field("level", record_root_descriptor(), member_offset(&LevelScoreBProgress::level), kFieldHandle))
REWARD_KIND(RewardItemA)
REWARD_KIND(RewardItemB)
REWARD_KIND(RewardItemC)
REWARD_KIND(RewardItemD)
REWARD_KIND(RewardAdd)
REWARD_KIND(RewardEnable)
REWARD_KIND(RewardFlag)
REWARD_KIND(RewardBit)
REWARD_KIND(RewardFlagByte)
REWARD_KIND(RewardMaskBit)
REWARD_KIND(RewardPlatformAward)

TypeDescriptor* MeanProgress_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    // The children are declared as the progress base, which lets a mean combine different kinds.
    // Naming MeanProgress_descriptor here instead would enter this function again while its static
    // is still being initialized, which is undefined.
    TypeField children = field("children", progress_base(), member_offset(&MeanProgress::children), kFieldPointer, 1);
    return kind<MeanProgress>(b, "MeanProgress", progress_base(), {children});
  }();
  return d;
}

TypeDescriptor* award_descriptor() {
  static Built b;
  // The provider and the action are pointers declared by their base descriptors, so the data picks
  // the concrete kind. Award's id is deliberately no field: it does not come from the record's
  // contents but is filled in by awards_collect.
  static TypeDescriptor* d = build<Award>(
      b, "Award",
      {base_field(record_root_descriptor()), field("provider", progress_base(), offsetof(Award, provider), kFieldPointer),
       field("action", reward_base(), offsetof(Award, action), kFieldPointer),
       field("notify_progress", u8(), offsetof(Award, notify_progress), kFieldPrimitive)},
      construct_in_place<Award>);
  return d;
}

TypeDescriptor* award_set_descriptor() {
  static Built b;
  // The trailing 1 accompanies the members held as a DataArray; single values leave it out. The
  // elements are handles, so an award is a block of its own that the set refers to, unlike the
  // provider and action inside an award, which are pointers.
  static TypeDescriptor* d = build<AwardSetRecord>(
      b, "AwardSet",
      {base_field(record_root_descriptor()),
       field("until_complete", award_descriptor(), offsetof(AwardSetRecord, until_complete), kFieldHandle, 1),
       field("always", award_descriptor(), offsetof(AwardSetRecord, always), kFieldHandle, 1)},
      construct_in_place<AwardSetRecord>);
  return d;
}

#undef PROGRESS_KIND
#undef REWARD_KIND

// One list of the loaded set: each award takes its block's key as its id.
void awards_collect(const DataArray& handles, std::vector<const Award*>* out) {
  // The list is reused between calls, so it is emptied first; otherwise each call would append the
  // same awards again.
  out->clear();
  const auto* h = static_cast<const DataHandle*>(handles.data);
  // The test of h covers an array whose data pointer is null while its count is not zero.
  for (uint32_t i = 0; h && i < handles.count; ++i) {
    // The cast drops const because the id is written into the loaded record itself, not into a
    // copy.
    auto* award = static_cast<Award*>(data_handle_resolve_typed(h[i], "Award"));
    if (award) award->id = data_handle_block_id(h[i]);
    // Nulls are kept so that positions still match the record: three handles whose second does not
    // resolve give award, null, award. Whoever walks the list has to test each element.
    out->push_back(award);
  }
}

}  // namespace

// A new kind needs a line here as well as its macro line above, since the macro only defines the
// function and registers nothing.
void award_record_descriptors_add() {
  global_table_add(progress_base());
  global_table_add(reward_base());

  global_table_add(ProfileEntriesDoneProgress_descriptor());
  global_table_add(ProfileEntriesReachingProgress_descriptor());
  global_table_add(StatCountAProgress_descriptor());
  global_table_add(StatCountBProgress_descriptor());
  global_table_add(PlaySummaryProgress_descriptor());
  global_table_add(TableTierCountProgress_descriptor());
  global_table_add(PlayTagProgress_descriptor());
  global_table_add(StatCountCProgress_descriptor());
  global_table_add(RecordTallyProgress_descriptor());
  global_table_add(KillsByGroupProgress_descriptor());
  global_table_add(GroupCountBProgress_descriptor());
  global_table_add(ScriptCounterProgress_descriptor());
  global_table_add(MatchWinsProgress_descriptor());
  global_table_add(MatchZeroAuxProgress_descriptor());
  global_table_add(RankProgress_descriptor());
  global_table_add(TopTierShareProgress_descriptor());
  global_table_add(StatCountDProgress_descriptor());
  global_table_add(StatCountEProgress_descriptor());
  global_table_add(MarkerFlagProgress_descriptor());
  global_table_add(PlayValueRatioProgress_descriptor());
  global_table_add(LevelScoreProgress_descriptor());
  global_table_add(LevelPassedProgress_descriptor());
  global_table_add(LevelTierProgress_descriptor());
  global_table_add(LevelNoAuxProgress_descriptor());
  global_table_add(LevelNoMarkerProgress_descriptor());
  global_table_add(LevelScoreAProgress_descriptor());
  global_table_add(LevelNoAuxFlagProgress_descriptor());
  global_table_add(LevelEntryValueProgress_descriptor());
  global_table_add(LevelTimeProgress_descriptor());
  global_table_add(LevelRateProgress_descriptor());
  global_table_add(LevelScoreBProgress_descriptor());
  // MeanProgress is written out by hand above, but it is registered like the other kinds.
  global_table_add(MeanProgress_descriptor());
  global_table_add(RewardItemA_descriptor());
  global_table_add(RewardItemB_descriptor());
  global_table_add(RewardItemC_descriptor());
  global_table_add(RewardItemD_descriptor());
  global_table_add(RewardAdd_descriptor());
  global_table_add(RewardEnable_descriptor());
  global_table_add(RewardFlag_descriptor());
  global_table_add(RewardBit_descriptor());
  global_table_add(RewardFlagByte_descriptor());
  global_table_add(RewardMaskBit_descriptor());
  global_table_add(RewardPlatformAward_descriptor());
  // The award and the set come last, after the bases and kinds that their fields lead to.
  global_table_add(award_descriptor());
  global_table_add(award_set_descriptor());
}

const AwardSet* award_set_loaded() {
  // One static set serves every caller: each successful call refills it and returns the same
  // address, so iterators or element references kept from an earlier call do not survive the next
  // one. The award pointers are borrowed from the loaded data and are not owned by the set.
  static AwardSet set;
  const auto* params = static_cast<const SharedParams*>(global_params_get());
  const auto* record =
      params ? static_cast<const AwardSetRecord*>(data_handle_resolve_typed(params->award_set, "AwardSet")) : nullptr;
  // A missing parameter block and a link that does not resolve to an AwardSet both end here. The
  // static set then keeps its earlier contents, but they are not handed out.
  if (!record) return nullptr;
  awards_collect(record->until_complete, &set.until_complete);
  awards_collect(record->always, &set.always);
  return &set;
}

}  // namespace vantor
