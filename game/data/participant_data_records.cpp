/*
 * Describes the participants' records, their styles, effects and awards, in terms of the base
 * types and sub-records that the entity records supply. Descriptors are built once, on first use,
 * and later calls return the same pointer. Construct functions first bring the record to a known
 * state and then set up its handles, since the opposite order would undo the handles. Besides
 * registering its own eight types, the code can append five handle fields to a larger record's
 * field list, which lets that record embed the participant links at an offset of its choice.
 */
#include "game/data/participant_data_records.h"

#include <cstddef>

#include "data/formats/descriptor_build.h"
#include "data/formats/program_types.h"
#include "entities/participants/participant_records.h"
#include "game/data/data_records.h"
#include "game/data/entity_records.h"

namespace vantor {

namespace {

using namespace descriptor_build;

}  // namespace

// Extends the kind data block with two colour groups and a glow size. Only the additions are
// listed, as the base entry supplies the block's own fields.
TypeDescriptor* participant_kind_data_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<ParticipantKindData>(
      b, kParticipantKindDataType,
      {base_field(kind_data_block_descriptor()),
       field("red", f32(), offsetof(ParticipantKindData, red), kFieldPrimitive),
       field("green", f32(), offsetof(ParticipantKindData, green), kFieldPrimitive),
       field("blue", f32(), offsetof(ParticipantKindData, blue), kFieldPrimitive),
       field("intensity", f32(), offsetof(ParticipantKindData, intensity), kFieldPrimitive),
       field("glow_red", f32(), offsetof(ParticipantKindData, glow_red), kFieldPrimitive),
       field("glow_green", f32(), offsetof(ParticipantKindData, glow_green), kFieldPrimitive),
       field("glow_blue", f32(), offsetof(ParticipantKindData, glow_blue), kFieldPrimitive),
       field("glow_intensity", f32(), offsetof(ParticipantKindData, glow_intensity), kFieldPrimitive),
       field("glow_size", f32(), offsetof(ParticipantKindData, glow_size), kFieldPrimitive)},
      [](void* a) {
        if (!a) return;
        // The base's construct function gets the same address, so KindDataBlock has to lie at the
        // very start of ParticipantKindData. It sets the name, handles and heading mode, which the
        // lines below leave alone.
        kind_data_block_descriptor()->construct(a);
        auto* r = static_cast<ParticipantKindData*>(a);
        // These floats start at 1 and not 0, and the base step does not touch them. A float added
        // to the struct needs its own assignment, or it starts with whatever the memory held.
        r->red = r->green = r->blue = r->intensity = 1.0f;
        r->glow_red = r->glow_green = r->glow_blue = r->glow_intensity = 1.0f;
        r->glow_size = 1.0f;
      });
  return d;
}

TypeDescriptor* participant_params_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<ParticipantParams>(
      b, "ParticipantParams",
      {base_field(named_record_descriptor()),
       field("turn_threshold", f32(), offsetof(ParticipantParams, turn_threshold), kFieldPrimitive)},
      [](void* a) {
        if (a) *static_cast<ParticipantParams*>(a) = ParticipantParams{};
      });
  return d;
}

// Has no base entry: styles are stored inline as elements of the style block's two tables. The
// colours are part of the element, while the part and the attachment settings are handles to
// separate records.
TypeDescriptor* player_style_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<PlayerStyle>(
      b, "PlayerStyle",
      {field("colour_a", vec4_descriptor(), offsetof(PlayerStyle, colour_a), kFieldStruct),
       field("colour_c", vec4_descriptor(), offsetof(PlayerStyle, colour_c), kFieldStruct),
       field("colour_b", vec4_descriptor(), offsetof(PlayerStyle, colour_b), kFieldStruct),
       field("colour_d", vec4_descriptor(), offsetof(PlayerStyle, colour_d), kFieldStruct),
       field("part_resource", entity_part_description_descriptor(), offsetof(PlayerStyle, part_resource),
             kFieldHandle),
       field("appearance", entity_attachment_params_descriptor(), offsetof(PlayerStyle, appearance), kFieldHandle)},
      [](void* a) {
        if (!a) return;
        auto* r = static_cast<PlayerStyle*>(a);
        *r = PlayerStyle{};
        // Both handles are set up after the reset above, which writes over the whole style.
        data_handle_init(&r->part_resource);
        data_handle_init(&r->appearance);
      });
  return d;
}

// Both tables hold elements of the same player style type, and the trailing 1 marks them as lists.
// The block has no handle of its own to initialise, because the handles belong to the elements.
TypeDescriptor* style_block_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<StyleBlock>(
      b, "StyleBlock",
      {base_field(record_root_descriptor()),
       field("table_a", player_style_descriptor(), offsetof(StyleBlock, table_a), kFieldStruct, 1),
       field("table_b", player_style_descriptor(), offsetof(StyleBlock, table_b), kFieldStruct, 1)},
      [](void* a) {
        if (a) *static_cast<StyleBlock*>(a) = StyleBlock{};
      });
  return d;
}

// The three item handles refer to the plain hub item style through the entity accessor. That type
// is registered with the entity records, not by the add function at the end of this code.
TypeDescriptor* participant_effects_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<ParticipantEffects>(
      b, "ParticipantEffects",
      {base_field(record_root_descriptor()),
       field("effect_item_1", entity_hub_item_style_descriptor(), offsetof(ParticipantEffects, effect_item_1),
             kFieldHandle),
       field("effect_item_2", entity_hub_item_style_descriptor(), offsetof(ParticipantEffects, effect_item_2),
             kFieldHandle),
       field("effect_item_3", entity_hub_item_style_descriptor(), offsetof(ParticipantEffects, effect_item_3),
             kFieldHandle),
       field("lifetime_bonus", f32(), offsetof(ParticipantEffects, lifetime_bonus), kFieldPrimitive)},
      [](void* a) {
        if (!a) return;
        auto* r = static_cast<ParticipantEffects*>(a);
        *r = ParticipantEffects{};
        // One line for each handle, after the reset. A fourth effect item would need both a field
        // entry and a line here.
        data_handle_init(&r->effect_item_1);
        data_handle_init(&r->effect_item_2);
        data_handle_init(&r->effect_item_3);
      });
  return d;
}

// Two floats without a base entry. The slots of the award record block refer to records of this
// type by handle.
TypeDescriptor* award_behaviour_record_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<AwardBehaviourRecord>(
      b, "AwardBehaviourRecord",
      {field("glow_level", f32(), offsetof(AwardBehaviourRecord, glow_level), kFieldPrimitive),
       field("protection_time", f32(), offsetof(AwardBehaviourRecord, protection_time), kFieldPrimitive)},
      [](void* a) {
        if (a) *static_cast<AwardBehaviourRecord*>(a) = AwardBehaviourRecord{};
      });
  return d;
}

namespace {

// Seven slot handles to records of the type.
template <typename Block>
TypeDescriptor* award_block_descriptor(Built& b, const char* name, TypeDescriptor* slot_type) {
  // The array size comes from the constant. Lowering it below seven stops compilation because
  // there are too many names, while raising it leaves null pointers for the extra slots until
  // names are added.
  static const char* names[kAwardRecordSlots] = {"slot0", "slot1", "slot2", "slot3", "slot4", "slot5", "slot6"};
  std::vector<TypeField> f;
  // The handles lie side by side in slots, so slot i is i handle sizes from the start: "slot3"
  // begins after three handles.
  for (int i = 0; i < kAwardRecordSlots; ++i)
    f.push_back(field(names[i], slot_type, offsetof(Block, slots) + sizeof(DataHandle) * size_t(i), kFieldHandle));
  return build<Block>(b, name, std::move(f), [](void* a) {
    if (!a) return;
    // Walks the whole slots array, so this part follows a changed slot count without an edit.
    for (DataHandle& h : static_cast<Block*>(a)->slots) data_handle_init(&h);
  });
}

}  // namespace

TypeDescriptor* award_record_block_descriptor() {
  static Built b;
  // The static b is owned by this function and passed by reference, so the two award blocks keep
  // separate build storage although they share the template.
  static TypeDescriptor* d =
      award_block_descriptor<AwardRecordBlock>(b, "AwardRecordBlock", award_behaviour_record_descriptor());
  return d;
}

// Has the same slot layout as the record block, but its handles refer to part descriptions and not
// to award behaviour records.
TypeDescriptor* award_look_block_descriptor() {
  static Built b;
  static TypeDescriptor* d =
      award_block_descriptor<AwardLookBlock>(b, "AwardLookBlock", entity_part_description_descriptor());
  return d;
}

// Appends to the caller's list and leaves existing entries in place. The parameter at is the byte
// position of the embedded ParticipantParamLinks in the outer record: with at = 100, a link 8
// bytes into the struct is described at byte 108.
void participant_param_fields_add(std::vector<TypeField>& f, size_t at) {
  f.push_back(field("participant", participant_params_descriptor(), at + offsetof(ParticipantParamLinks, participant),
                    kFieldHandle));
  f.push_back(field("style", style_block_descriptor(), at + offsetof(ParticipantParamLinks, style), kFieldHandle));
  f.push_back(
      field("effects", participant_effects_descriptor(), at + offsetof(ParticipantParamLinks, effects), kFieldHandle));
  // The described name does not mention awards, but the target is the block of award behaviour
  // slots. The next field, participant_parts_handle, likewise leads to the award look block.
  f.push_back(field("participant_record_handle", award_record_block_descriptor(),
                    at + offsetof(ParticipantParamLinks, participant_record_handle), kFieldHandle));
  f.push_back(field("participant_parts_handle", award_look_block_descriptor(),
                    at + offsetof(ParticipantParamLinks, participant_parts_handle), kFieldHandle));
}

// Adds only the types built here. The part description, attachment and hub item style types they
// refer to are added by entity_record_descriptors_add, so both functions have to run for the table
// to hold the complete set.
void participant_record_descriptors_add() {
  for (TypeDescriptor* d : {participant_kind_data_descriptor(), participant_params_descriptor(), player_style_descriptor(), style_block_descriptor(),
                            participant_effects_descriptor(), award_behaviour_record_descriptor(),
                            award_record_block_descriptor(), award_look_block_descriptor()})
    global_table_add(d);
}

}  // namespace vantor
