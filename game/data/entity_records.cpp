/*
 * Builds the type descriptors of the entity layer's records and adds them to the global table. The
 * small records come first, in an unnamed namespace, and the larger ones refer to them as inline
 * structs, lists or handles by calling their descriptor functions. These functions build once and
 * then return the same pointer, so two records that mention a type share one descriptor, and the
 * call order does not matter as long as no type leads back to itself. A few thin functions near
 * the end give other source files access to the hidden sub-record types. The construct functions
 * differ by need: a plain reset, an in-place constructor, or a reset followed by handle and name
 * setup.
 */
#include "game/data/entity_records.h"

#include <cstddef>
#include <new>
#include <vector>

#include "data/formats/descriptor_build.h"
#include "data/formats/program_types.h"
#include "core/bases/model_record.h"
#include "entities/world/kind_params.h"
#include "game/world/effect_emitters.h"
#include "render/hub/item_styles.h"
#include "shapes/kind_definitions.h"
#include "game/data/data_constants.h"
#include "game/data/data_records.h"

namespace vantor {

namespace {

using namespace descriptor_build;

// A single number or text held in the record, at a byte offset from the record's start.
TypeField value(const char* name, TypeDescriptor* t, size_t off) { return field(name, t, off, kFieldPrimitive); }
// Used for small structs stored inline, such as vec3 and vec4 members. The whole struct lies at
// off, with no handle in between.
TypeField vector(const char* name, TypeDescriptor* t, size_t off) { return field(name, t, off, kFieldStruct); }
// The type given is that of the target record. A record that uses this needs a construct function
// that initialises the handle, so zero_construct alone is not used for such records here.
TypeField handle(const char* name, TypeDescriptor* t, size_t off) { return field(name, t, off, kFieldHandle); }
// Differs from vector only by the trailing 1, which marks a list whose elements have type t.
// Leaving it out would describe the member as one inline struct.
TypeField list(const char* name, TypeDescriptor* t, size_t off) { return field(name, t, off, kFieldStruct, 1); }

template <typename T>
void zero_construct(void* a) {
  // A null pointer leaves nothing to do. Members with default initialisers in T receive those
  // values, not zero.
  if (a) *static_cast<T*>(a) = T{};
}

// Only key and side_sign are described. The construct function still runs the full ModelRecord
// constructor, so the members without a field entry get their starting state too.
TypeDescriptor* model_record_descriptor() {
  static Built b;
  // The parts and the shape set are the render side's: a loaded model starts without.
  static TypeDescriptor* d = build<ModelRecord>(
      b, "ModelRecord",
      {base_field(record_root_descriptor()), value("key", primitive_descriptor(kCodeU32), offsetof(ModelRecord, key)),
       value("side_sign", f32(), offsetof(ModelRecord, side_sign))},
      [](void* a) { if (a) new (a) ModelRecord; });
  return d;
}

// This is both a record type of its own, reached through handles, and the base of the four styles
// below. A field added here therefore becomes part of the described base of those styles as well.
TypeDescriptor* hub_item_style_descriptor() {
  static Built b;
  // Offsets are taken from member pointers through member_offset, because C++ guarantees offsetof
  // only for standard-layout types. Placement new runs the real constructor, so state outside the
  // six described fields is set up as well.
  static TypeDescriptor* d = build<HubItemStyle>(
      b, "HubItemStyle",
      {base_field(record_root_descriptor()), vector("size", vec3_descriptor(), member_offset(&HubItemStyle::size)),
       value("lifetime", f32(), member_offset(&HubItemStyle::lifetime)),
       value("projection_mode", s32(), member_offset(&HubItemStyle::projection_mode)),
       value("depth_mode", s32(), member_offset(&HubItemStyle::depth_mode)),
       value("draw_layer", s32(), member_offset(&HubItemStyle::draw_layer)),
       value("distance_fade", u8(), member_offset(&HubItemStyle::distance_fade))},
      [](void* a) { if (a) new (a) HubItemStyle; });
  return d;
}

// There is no base entry, as these frames are the elements of a keyed style's list and not records
// that are linked to. The scale and colour are inline vec3 values, so one frame is self-contained.
TypeDescriptor* item_key_frame_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<ItemKeyFrame>(
      b, "ItemKeyFrame",
      {value("time", f32(), offsetof(ItemKeyFrame, time)), vector("scale", vec3_descriptor(), offsetof(ItemKeyFrame, scale)),
       vector("colour", vec3_descriptor(), offsetof(ItemKeyFrame, colour)),
       value("alpha", f32(), offsetof(ItemKeyFrame, alpha)),
       value("colour_weight", f32(), offsetof(ItemKeyFrame, colour_weight))},
      zero_construct<ItemKeyFrame>);
  return d;
}

// The loaded key list lands on the style's keys and key_count, laid out as
// a data array (item_styles.h).
TypeDescriptor* keyed_item_style_descriptor() {
  static Built b;
  // The base entry brings in the fields of the hub item style, so only the additions are listed
  // here. The list's element type is the key frame descriptor, built by the call if it does not
  // exist yet.
  static TypeDescriptor* d = build<KeyedItemStyle>(
      b, "KeyedItemStyle",
      {base_field(hub_item_style_descriptor()),
       vector("base_colour", vec3_descriptor(), member_offset(&KeyedItemStyle::base_colour)),
       value("texture_name", text(), member_offset(&KeyedItemStyle::texture_name)),
       value("key_rate", f32(), member_offset(&KeyedItemStyle::key_rate)),
       list("keys", item_key_frame_descriptor(), member_offset(&KeyedItemStyle::keys))},
      hub_item_style_construct_b);
  return d;
}

// The params field is a vec4 here and a vec3 in the aged style below. The shared name hides
// different sizes, so neither the descriptors nor the construct functions of the two can be
// exchanged.
TypeDescriptor* shader_item_style_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<ShaderItemStyle>(
      b, "ShaderItemStyle",
      {base_field(hub_item_style_descriptor()),
       vector("params", vec4_descriptor(), member_offset(&ShaderItemStyle::params))},
      hub_item_style_construct_d);
  return d;
}

// Adds three floats to the common style, one fewer than the shader style. If the member grew a
// fourth component, this descriptor would go on covering only the first three until the type is
// changed to vec4.
TypeDescriptor* aged_shader_item_style_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<AgedShaderItemStyle>(
      b, "AgedShaderItemStyle",
      {base_field(hub_item_style_descriptor()),
       vector("params", vec3_descriptor(), member_offset(&AgedShaderItemStyle::params))},
      hub_item_style_construct_a);
  return d;
}

// Its six additions are separate floats with their own offsets, so they need not be adjacent or in
// this order inside the struct.
TypeDescriptor* pulse_item_style_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<PulseItemStyle>(
      b, "PulseItemStyle",
      {base_field(hub_item_style_descriptor()),
       value("pulse_param", f32(), member_offset(&PulseItemStyle::pulse_param)),
       value("ramp_rate", f32(), member_offset(&PulseItemStyle::ramp_rate)),
       value("wobble_rate", f32(), member_offset(&PulseItemStyle::wobble_rate)),
       value("ramp_start", f32(), member_offset(&PulseItemStyle::ramp_start)),
       value("ramp_end", f32(), member_offset(&PulseItemStyle::ramp_end)),
       value("wobble_amplitude", f32(), member_offset(&PulseItemStyle::wobble_amplitude))},
      hub_item_style_construct_e);
  return d;
}

// Two records refer to this type by handle: the kind parameters and the entity defaults. A change
// to its fields therefore affects the data behind both.
TypeDescriptor* piece_draw_params_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<PieceDrawParams>(
      b, "PieceDrawParams",
      {base_field(record_root_descriptor()),
       value("draw_param_0", f32(), offsetof(PieceDrawParams, draw_param_0)),
       value("draw_param_1", f32(), offsetof(PieceDrawParams, draw_param_1)),
       value("draw_param_2", f32(), offsetof(PieceDrawParams, draw_param_2))},
      zero_construct<PieceDrawParams>);
  return d;
}

// Reached only through the entity defaults' piece_tuning handle in this code. It holds four plain
// floats and no handle, so the plain reset is enough to start it.
TypeDescriptor* piece_tuning_descriptor() {
  static Built b;
  using P = PieceTuning;
  static TypeDescriptor* d = build<P>(
      b, "PieceTuning",
      {base_field(record_root_descriptor()), value("piece_spread", f32(), offsetof(P, piece_spread)),
       value("piece_depth", f32(), offsetof(P, piece_depth)),
       value("piece_spin_range", f32(), offsetof(P, piece_spin_range)),
       value("piece_fade_exponent", f32(), offsetof(P, piece_fade_exponent))},
      zero_construct<P>);
  return d;
}

TypeDescriptor* burst_effect_descriptor() {
  static Built b;
  // The described names differ from the C++ ones: the type BurstRecord is called "BurstEffect",
  // and its member first_colour is called "colour". Renaming either quoted text changes the name
  // under which the type or field is described, not the C++ side.
  static TypeDescriptor* d = build<BurstRecord>(
      b, "BurstEffect",
      {base_field(record_root_descriptor()), value("count", s32(), member_offset(&BurstRecord::count)),
       value("speed", f32(), member_offset(&BurstRecord::speed)),
       vector("colour", vec4_descriptor(), member_offset(&BurstRecord::first_colour)),
       vector("second_colour", vec4_descriptor(), member_offset(&BurstRecord::second_colour))},
      [](void* a) { if (a) new (a) BurstRecord; });
  return d;
}

// Elements of the kind parameters' entry list. An entry holds its own placement, colour and
// parameter inline, while entry_resource is a handle to a separate prop item record.
TypeDescriptor* entry_description_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<EntryDescription>(
      b, "EntryDescription",
      {value("entry_label", text(), offsetof(EntryDescription, entry_label)),
       handle("entry_resource", prop_item_def_descriptor(), offsetof(EntryDescription, entry_resource)),
       vector("entry_offset", vec3_descriptor(), offsetof(EntryDescription, entry_offset)),
       vector("entry_angles", vec3_descriptor(), offsetof(EntryDescription, entry_angles)),
       vector("entry_scale", vec3_descriptor(), offsetof(EntryDescription, entry_scale)),
       vector("entry_colour", vec4_descriptor(), offsetof(EntryDescription, entry_colour)),
       value("entry_param", f32(), offsetof(EntryDescription, entry_param))},
      [](void* a) {
        if (!a) return;
        *static_cast<EntryDescription*>(a) = EntryDescription{};
        // The handle setup has to come after the reset above, which would otherwise overwrite it.
        // This handle is the reason the plain zero_construct is not enough here.
        data_handle_init(&static_cast<EntryDescription*>(a)->entry_resource);
      });
  return d;
}

// Used in two ways: as inline elements of a kind's part_descriptions list and, through the
// accessor further down, as the target of handles in the participant records. The resource is
// named by text, so no handle setup is needed.
TypeDescriptor* part_description_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<PartDescription>(
      b, "PartDescription",
      {value("resource_name", text(), offsetof(PartDescription, resource_name)),
       vector("offset", vec3_descriptor(), offsetof(PartDescription, offset)),
       vector("scale", vec3_descriptor(), offsetof(PartDescription, scale)),
       vector("colour", vec4_descriptor(), offsetof(PartDescription, colour)),
       value("param", f32(), offsetof(PartDescription, param))},
      zero_construct<PartDescription>);
  return d;
}

// The own_colour fields are single bytes, described with u8(), and sit beside the vec4 colours
// they are paired with by suffix. Widening one of them to an int in the struct would leave the
// descriptor covering just one byte of it.
TypeDescriptor* part_setting_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<PartSetting>(
      b, "PartSetting",
      {value("name", text(), offsetof(PartSetting, name)),
       vector("spin_axis", vec3_descriptor(), offsetof(PartSetting, spin_axis)),
       value("spin_rate", f32(), offsetof(PartSetting, spin_rate)),
       value("own_colour_c", u8(), offsetof(PartSetting, own_colour_c)),
       vector("part_colour_c", vec4_descriptor(), offsetof(PartSetting, part_colour_c)),
       value("own_colour_d", u8(), offsetof(PartSetting, own_colour_d)),
       vector("part_colour_d", vec4_descriptor(), offsetof(PartSetting, part_colour_d))},
      zero_construct<PartSetting>);
  return d;
}

TypeDescriptor* part_group_descriptor() {
  static Built b;
  // These fields call field directly because the list helper marks its elements as structs. Here
  // the elements are texts, so the primitive kind is combined with the trailing 1 that marks a
  // list.
  static TypeDescriptor* d = build<PartGroup>(
      b, "PartGroup",
      {field("names", text(), offsetof(PartGroup, names), kFieldPrimitive, 1),
       field("more_names", text(), offsetof(PartGroup, more_names), kFieldPrimitive, 1)},
      zero_construct<PartGroup>);
  return d;
}

// Holds the scalar settings inline and a list of vec4 keys. Both the kind parameters here and the
// player styles in the participant data refer to this type by handle.
TypeDescriptor* attachment_params_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<AttachmentParams>(
      b, "AttachmentParams",
      {base_field(record_root_descriptor()), value("enabled", u8(), offsetof(AttachmentParams, enabled)),
       vector("offset", vec3_descriptor(), offsetof(AttachmentParams, offset)),
       value("lifetime", f32(), offsetof(AttachmentParams, lifetime)),
       value("width_start", f32(), offsetof(AttachmentParams, width_start)),
       value("width_end", f32(), offsetof(AttachmentParams, width_end)),
       value("alpha_start", f32(), offsetof(AttachmentParams, alpha_start)),
       value("alpha_end", f32(), offsetof(AttachmentParams, alpha_end)),
       value("min_spacing", f32(), offsetof(AttachmentParams, min_spacing)),
       value("phase_rate", f32(), offsetof(AttachmentParams, phase_rate)),
       list("keys", vec4_descriptor(), offsetof(AttachmentParams, keys))},
      zero_construct<AttachmentParams>);
  return d;
}

}  // namespace

// The central record of this code: it mixes inline numbers and colours, four handles to shared
// sub-records and four lists. The colours are listed as c, d, b, which is harmless to their
// positions because the offsets come from the struct.
TypeDescriptor* kind_param_record_descriptor() {
  static Built b;
  // The two marker handles have different targets: marker_shape refers to a plain hub item style
  // and marker_style to a keyed one. Mixing them up would have the extra keyed fields described
  // for a record that lacks them.
  static TypeDescriptor* d = build<KindParamRecord>(
      b, "KindParamRecord",
      {base_field(named_record_descriptor()),
       value("spawn_fade_length", f32(), offsetof(KindParamRecord, spawn_fade_length)),
       value("radius", f32(), offsetof(KindParamRecord, radius)),
       value("scale", f32(), offsetof(KindParamRecord, scale)),
       value("kind_value", f32(), offsetof(KindParamRecord, kind_value)),
       vector("colour_c", vec4_descriptor(), offsetof(KindParamRecord, colour_c)),
       vector("colour_d", vec4_descriptor(), offsetof(KindParamRecord, colour_d)),
       vector("colour_b", vec4_descriptor(), offsetof(KindParamRecord, colour_b)),
       value("outer_factor", f32(), offsetof(KindParamRecord, outer_factor)),
       handle("piece_draw_params", piece_draw_params_descriptor(), offsetof(KindParamRecord, piece_draw_params)),
       handle("attachment", attachment_params_descriptor(), offsetof(KindParamRecord, attachment)),
       handle("marker_shape", hub_item_style_descriptor(), offsetof(KindParamRecord, marker_shape)),
       handle("marker_style", keyed_item_style_descriptor(), offsetof(KindParamRecord, marker_style)),
       list("entry_descriptions", entry_description_descriptor(), offsetof(KindParamRecord, entry_descriptions)),
       list("part_descriptions", part_description_descriptor(), offsetof(KindParamRecord, part_descriptions)),
       list("part_settings", part_setting_descriptor(), offsetof(KindParamRecord, part_settings)),
       list("part_groups", part_group_descriptor(), offsetof(KindParamRecord, part_groups))},
      [](void* a) {
        if (!a) return;
        auto* r = static_cast<KindParamRecord*>(a);
        *r = KindParamRecord{};
        // The name and the four handles are set only after the whole record has been reset,
        // because the reset would wipe them. A handle added to the struct needs a matching
        // data_handle_init line below.
        r->name = game_data::kEmptyText;
        data_handle_init(&r->piece_draw_params);
        data_handle_init(&r->attachment);
        data_handle_init(&r->marker_shape);
        data_handle_init(&r->marker_style);
      });
  return d;
}

// The participant kind data uses this type as its base and runs this construct function on its own
// memory. Changes to the fields or to the starting state carry over to that type.
TypeDescriptor* kind_data_block_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<KindDataBlock>(
      b, "KindDataBlock",
      {base_field(named_link_descriptor()),
       value("heading_mode", s32(), offsetof(KindDataBlock, heading_mode)),
       handle("effect_object", burst_effect_descriptor(), offsetof(KindDataBlock, effect_object))},
      [](void* a) {
        if (!a) return;
        // The members are set one at a time and the block is not cleared as a whole, so a new
        // member needs its own line to get a defined value.
        auto* r = static_cast<KindDataBlock*>(a);
        r->name = game_data::kEmptyText;
        // shape has no entry in the field list above, but it is still a handle in this block and
        // needs its starting state from here.
        data_handle_init(&r->shape);
        r->heading_mode = 0;
        data_handle_init(&r->effect_object);
      });
  return d;
}

// A single float on top of the record root, without a handle, so the plain reset covers it.
TypeDescriptor* appearance_effect_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<AppearanceEffectBlock>(
      b, "AppearanceEffect",
      {base_field(record_root_descriptor()),
       value("default_fade_length", f32(), offsetof(AppearanceEffectBlock, default_fade_length))},
      zero_construct<AppearanceEffectBlock>);
  return d;
}

TypeDescriptor* entity_defaults_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<EntityDefaults>(
      b, "EntityDefaults",
      {base_field(record_root_descriptor()),
       handle("piece_draw_params", piece_draw_params_descriptor(), offsetof(EntityDefaults, piece_draw_params)),
       handle("piece_tuning", piece_tuning_descriptor(), offsetof(EntityDefaults, piece_tuning))},
      [](void* a) {
        if (!a) return;
        // Just these two handles are written. Other memory in the record stays as it was, so a
        // member added later has to be set here as well.
        data_handle_init(&static_cast<EntityDefaults*>(a)->piece_draw_params);
        data_handle_init(&static_cast<EntityDefaults*>(a)->piece_tuning);
      });
  return d;
}

// Pairs a plain hub item style with a keyed one, the same two target types as marker_shape and
// marker_style in the kind parameters.
TypeDescriptor* marker_defaults_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<MarkerDefaults>(
      b, "MarkerDefaults",
      {base_field(record_root_descriptor()), handle("shape", hub_item_style_descriptor(), offsetof(MarkerDefaults, shape)),
       handle("style", keyed_item_style_descriptor(), offsetof(MarkerDefaults, style))},
      [](void* a) {
        if (!a) return;
        data_handle_init(&static_cast<MarkerDefaults*>(a)->shape);
        data_handle_init(&static_cast<MarkerDefaults*>(a)->style);
      });
  return d;
}

// The function behind this one has internal linkage, so other source files cannot call it. Passing
// on its pointer, instead of building a second descriptor, keeps handle fields elsewhere tied to
// the same type object that is registered here.
TypeDescriptor* entity_hub_item_style_descriptor() { return hub_item_style_descriptor(); }
TypeDescriptor* entity_part_description_descriptor() { return part_description_descriptor(); }
TypeDescriptor* entity_attachment_params_descriptor() { return attachment_params_descriptor(); }
TypeDescriptor* defeat_block_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<DefeatBlock>(
      b, "DefeatBlock",
      {base_field(record_root_descriptor()), handle("effect", keyed_item_style_descriptor(), offsetof(DefeatBlock, effect))},
      [](void* a) {
        // The effect handle is the only thing set up, and null memory is skipped.
        if (a) data_handle_init(&static_cast<DefeatBlock*>(a)->effect);
      });
  return d;
}

TypeDescriptor* trail_params_descriptor() {
  static Built b;
  // The order of these names has to match the component order in memory, since the loops below
  // pair them by index: the first four go with colour_a and the last four with colour_b.
  static const char* names[8] = {"colour_a_x", "colour_a_y", "colour_a_z", "colour_a_w",
                                 "colour_b_x", "colour_b_y", "colour_b_z", "colour_b_w"};
  static TypeDescriptor* d = [] {
    std::vector<TypeField> f = {base_field(record_root_descriptor())};
    // Describes a colour as four floats with a step of four bytes, so i = 3 pairs "colour_a_w"
    // with byte 12 of colour_a.
    for (size_t i = 0; i < 4; ++i) f.push_back(value(names[i], f32(), offsetof(TrailParams, colour_a) + 4 * i));
    // The same step, with names shifted by four: i = 2 takes names[6], "colour_b_z", at byte 8 of
    // colour_b.
    for (size_t i = 0; i < 4; ++i) f.push_back(value(names[4 + i], f32(), offsetof(TrailParams, colour_b) + 4 * i));
    f.push_back(value("brightness", f32(), offsetof(TrailParams, brightness)));
    // The only integer in this record. The fields around it are floats, so the type needs care
    // when lines are copied.
    f.push_back(value("count", s32(), offsetof(TrailParams, count)));
    f.push_back(value("spread", f32(), offsetof(TrailParams, spread)));
    f.push_back(value("speed_min", f32(), offsetof(TrailParams, speed_min)));
    f.push_back(value("speed_max", f32(), offsetof(TrailParams, speed_max)));
    // By now f holds fourteen entries: the base, eight colour components and five scalars. It is
    // not needed afterwards, so it is moved and not copied.
    return build<TrailParams>(b, "TrailParams", std::move(f), zero_construct<TrailParams>);
  }();
  return d;
}

// Adds the 22 types built here, including the ones hidden in the unnamed namespace, which cannot
// be registered from another source file.
void entity_record_descriptors_add() {
  // The braced list is evaluated in full before the loop starts, so the descriptors exist before
  // the first one is added. The prop item type used by the entry descriptions is not in this list.
  for (TypeDescriptor* d :
       {model_record_descriptor(), hub_item_style_descriptor(), item_key_frame_descriptor(),
        keyed_item_style_descriptor(), shader_item_style_descriptor(), aged_shader_item_style_descriptor(),
        pulse_item_style_descriptor(),
        piece_draw_params_descriptor(), piece_tuning_descriptor(), burst_effect_descriptor(),
        entry_description_descriptor(), part_description_descriptor(),
        part_setting_descriptor(), part_group_descriptor(), attachment_params_descriptor(),
        kind_param_record_descriptor(), kind_data_block_descriptor(), appearance_effect_descriptor(),
        entity_defaults_descriptor(), marker_defaults_descriptor(), defeat_block_descriptor(),
        trail_params_descriptor()})
    global_table_add(d);
}

}  // namespace vantor
