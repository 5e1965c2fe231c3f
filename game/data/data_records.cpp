/*
 * Builds the type descriptors that lay out the game's loaded data records, and the construct
 * functions that put raw storage into a known state before loading fills it. Each descriptor
 * function keeps its result in function-local statics, so the first call builds it and later calls
 * return the same pointer; a function that needs another record's type calls that type's function,
 * which builds dependencies first. Field entries pair a name with a type, a byte offset and a
 * storage kind, and a trailing 1 marks array members. Control enters through
 * data_record_types_install, which hands over module_descriptors_register; that function fills the
 * global table once and then binds record types to the numbered lists their hooks use.
 */
#include "game/data/data_records.h"

#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "data/formats/descriptor_build.h"
#include "data/formats/program_types.h"
#include "game/data/award_records.h"
#include "game/data/companion_records.h"
#include "game/spawn/named_spawner.h"
#include "game/data/data_constants.h"
#include "game/data/data_param_records.h"
#include "game/data/data_params.h"
#include "game/data/data_registration.h"
#include "game/data/effect_data_records.h"
#include "game/play/play_constants.h"
#include "game/data/entity_records.h"
#include "game/data/participant_data_records.h"
#include "game/props/prop_templates.h"
#include "game/views/view_definitions.h"
#include "render/batches/post_params.h"
#include "render/batches/world_batches.h"
#include "shapes/kind_definitions.h"

namespace vantor {

// Adds an id to a set of at most four, keeping insertion order and ignoring repeats. With ids {7,
// 9} and count 2, adding 9 changes nothing, while adding 5 writes ids[2] and raises count to 3.
// Nothing is returned, so a caller that must know whether the id went in has to compare count
// before and after.
void id_set4_add(IdSetRecord* r, uint32_t id) {
  // A full set drops the new id silently. This test also bounds the write at the end: count is at
  // most 3 there, so the highest index used is 3.
  if (r->count >= 4) return;
  for (int32_t i = 0; i < r->count; ++i)
    if (r->ids[i] == id) return;
  // The post-increment stores at the old count and then raises it, so entries below count are the
  // valid ones.
  r->ids[r->count++] = id;
}

// Like the other construct functions, accepts null and does nothing with it. The name starts as
// the shared empty text rather than null, so it can be read as a string even when no name has been
// loaded.
void named_record_construct(void* a) {
  if (!a) return;
  auto* r = static_cast<NamedDataRecord*>(a);
  r->name = game_data::kEmptyText;
  r->disabled = 0;
}
// The target must be put into the unbound state through data_handle_init, since the storage
// arrives raw and its old bytes could otherwise pass for a bound handle.
void named_handle_record_construct(void* a) {
  if (!a) return;
  auto* r = static_cast<NamedHandleRecord*>(a);
  r->name = game_data::kEmptyText;
  data_handle_init(&r->target);
}
// Placement new value-initialises the whole table in storage the caller owns; nothing is allocated
// for the table itself. It is paired with params_table_destroy in params_table_descriptor.
void params_table_construct(void* a) {
  if (a) new (a) ParamsTable{};
}
// The one destroy function passed to build in these descriptors. The other descriptors here pass
// only a construct function or null, so a record type that gains something to release needs a
// function like this one as an extra argument.
void params_table_destroy(void* a) {
  if (a) params_table_release(static_cast<ParamsTable*>(a));
}
// Leaves the set with no names, both parameter handles unbound and the detail mode at
// kDetailModeNone, which holds until loading or other code writes another mode.
void named_set_construct(void* a) {
  if (!a) return;
  auto* r = static_cast<NamedSet*>(a);
  r->names = DataArray{};
  data_handle_init(&r->first);
  data_handle_init(&r->second);
  r->detail_mode = game_data::kDetailModeNone;
}
// Initialises only the handle. The slot, the two values and the mode mask keep whatever the
// storage held until loading writes them, so they must not be read before that. The item
// definition's construct function also calls this for its embedded base.
void mode_slot_record_construct(void* a) {
  if (a) data_handle_init(&static_cast<ModeSlotRecord*>(a)->target);
}
// Unbinds the handles one by one and sets the plain numbers to zero. The member kinds is not
// touched, in line with the null construct function of its own descriptor, so its words mean
// nothing until loaded. A handle added to SharedParams needs a line here as well as a field entry
// in shared_params_descriptor; without this line it would start with stale bytes.
void shared_params_construct(void* a) {
  if (!a) return;
  auto* p = static_cast<SharedParams*>(a);
  for (DataHandle& h : p->tables) data_handle_init(&h);
  data_handle_init(&p->award_set);
  data_handle_init(&p->extra_link);
  data_handle_init(&p->secondary);
  data_handle_init(&p->vector_list);
  p->charge_cap = 0;
  p->initial_tokens = 0;
  p->one_shot_price = 0;
  // Resets the consumable prices and the refill and continue numbers in one assignment, taking
  // whatever member defaults EconomyParams declares instead of repeating zeros here.
  p->economy = EconomyParams{};
  data_handle_init(&p->rank_table);
  data_handle_init(&p->rank_points);
  data_handle_init(&p->upgrade_costs);
  data_handle_init(&p->world_pass);
  data_handle_init(&p->field_render);
  data_handle_init(&p->scene_default);
  data_handle_init(&p->effect_links);
  data_handle_init(&p->instanced_params);
  data_handle_init(&p->entity.appearance_effect);
  data_handle_init(&p->entity.entity_defaults);
  data_handle_init(&p->entity.marker_defaults);
  // These five participant handles have no entries of their own in shared_params_descriptor;
  // participant_param_fields_add supplies the fields for that part of the record.
  data_handle_init(&p->participant.participant);
  data_handle_init(&p->participant.style);
  data_handle_init(&p->participant.effects);
  data_handle_init(&p->participant.participant_record_handle);
  data_handle_init(&p->participant.participant_parts_handle);
  data_handle_init(&p->entity.defeat_block);
  p->bonus_value = 0;
  p->bonus_lives = 0;
  p->bonus_time = 0.0f;
  // The loop follows the declared size of falloff_kinds, whereas the descriptor spells out 24
  // names by hand. A change to the array's size therefore has to be carried over to the name list
  // and its loop there.
  for (DataHandle& h : p->falloff_kinds) data_handle_init(&h);
  data_handle_init(&p->tint_block);
  p->result_base_points = p->result_time_bonus = 0;
  p->result_time_threshold = 0.0f;
  p->result_low_bonus = p->result_middle_bonus = p->result_top_bonus = 0;
  data_handle_init(&p->emitter_data);
  // Both tracks share one empty text, so they point at readable characters from the start. That
  // text is shared and must not be written to or freed through either member.
  p->startup_track = p->default_track = game_data::kEmptyText;
  data_handle_init(&p->zone_colours);
  data_handle_init(&p->companion);
  data_handle_init(&p->trail);
}
void secondary_params_construct(void* a) {
  if (!a) return;
  auto* p = static_cast<SecondaryParams*>(a);
  data_handle_init(&p->link_a);
  data_handle_init(&p->link_b);
}
// Clears the ids as well as the count, though id_set4_add reads only entries below count. The
// zeros therefore do not count as members: adding id 0 to a fresh set finds nothing to compare,
// stores 0 in ids[0] and makes count 1.
void id_set_construct(void* a) {
  if (!a) return;
  auto* r = static_cast<IdSetRecord*>(a);
  r->count = 0;
  for (uint32_t& id : r->ids) id = 0;
}

namespace {

using namespace descriptor_build;

// The number 2 given to the hook must match the list bound to this type in
// module_descriptors_register. Play items and level groups use this type as their base, so a
// change to its layout or hook reaches them too. There is no construct function, so the two values
// are undefined until loaded.
TypeDescriptor* table_item_descriptor() {
  // Declared before the pointer because the pointer's initialiser passes it to build. Both are
  // static, so the descriptor outlives the call and the language runs the initialiser once even
  // when first calls race. The other descriptor functions follow the same pattern.
  static Built b;
  static TypeDescriptor* d = build<TableItem>(
      b, "TableItem",
      {base_field(record_root()), hook_field(type_list_register(2)),
       field("first_value", u32(), offsetof(TableItem, first_value), kFieldPrimitive),
       field("second_value", u32(), offsetof(TableItem, second_value), kFieldPrimitive)},
      nullptr);
  return d;
}

// Has no record root as base, because valued items are stored by value inside the valued_items
// array of ParamsTable and are not records in their own right. Only the handle needs a defined
// starting state; the two numbers wait for loading.
TypeDescriptor* valued_item_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<ValuedItem>(
      b, "ValuedItem",
      {field("item", table_item_descriptor(), offsetof(ValuedItem, item), kFieldHandle),
       field("first_value", u32(), offsetof(ValuedItem, first_value), kFieldPrimitive),
       field("second_value", u32(), offsetof(ValuedItem, second_value), kFieldPrimitive)},
      [](void* a) { if (a) data_handle_init(&static_cast<ValuedItem*>(a)->item); });
  return d;
}

// The type is registered under the name NamedLink, which differs from the C++ struct name. Data
// refers to the string, so renaming the struct is harmless while changing the string is not.
TypeDescriptor* named_handle_record_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<NamedHandleRecord>(
      b, "NamedLink",
      {base_field(record_root()), hook_field(type_list_register(1)),
       field("name", text(), offsetof(NamedHandleRecord, name), kFieldPrimitive),
       field("target", record_root(), offsetof(NamedHandleRecord, target), kFieldHandle)},
      named_handle_record_construct);
  return d;
}

TypeDescriptor* secondary_params_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<SecondaryParams>(
      b, "SecondaryParams",
      {base_field(record_root()),
       field("link_a", record_root(), offsetof(SecondaryParams, link_a), kFieldHandle),
       field("link_b", record_root(), offsetof(SecondaryParams, link_b), kFieldHandle)},
      secondary_params_construct);
  return d;
}

// Flattens an array of six pairs into twelve named fields. Each pair takes 8 bytes, the kind first
// and the extra 4 bytes later: for k = 3, kind3 lies at pairs + 24 and extra3 at pairs + 28. The
// pairs must stay two adjacent 32-bit words, or these computed offsets would point at the wrong
// data.
TypeDescriptor* kind_record_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    std::vector<TypeField> f;
    static const char* names[6] = {"kind0", "kind1", "kind2", "kind3", "kind4", "kind5"};
    static const char* extras[6] = {"extra0", "extra1", "extra2", "extra3", "extra4", "extra5"};
    for (int k = 0; k < 6; ++k) {
      f.push_back(field(names[k], u32(), offsetof(KindRecord, pairs) + 8 * k, kFieldPrimitive));
      f.push_back(field(extras[k], u32(), offsetof(KindRecord, pairs) + 8 * k + 4, kFieldPrimitive));
    }
    // The construct argument is null, so an embedding record has to set the pairs itself if it
    // needs them defined before loading.
    return build<KindRecord>(b, "KindRecord", std::move(f), nullptr);
  }();
  return d;
}

// Wraps one four-component vector in a struct, which gives the entries array of VectorList an
// element type with a named field.
TypeDescriptor* vector_list_entry_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<VectorListEntry>(
      b, "VectorListEntry", {field("vector", vec4_descriptor(), offsetof(VectorListEntry, vector), kFieldStruct)},
      nullptr);
  return d;
}

// The array header must be emptied before loading, because raw bytes there would read as a pointer
// and a length. Each entry is stored by value, not through a handle.
TypeDescriptor* vector_list_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<VectorList>(
      b, "VectorList",
      {base_field(record_root()),
       field("entries", vector_list_entry_descriptor(), offsetof(VectorList, entries), kFieldStruct, 1)},
      [](void* a) { if (a) static_cast<VectorList*>(a)->entries = DataArray{}; });
  return d;
}

// The construct function touches only the member that has no field entry. The key and the
// threshold stay undefined until the data supplies them.
TypeDescriptor* threshold_entry_descriptor() {
  static Built b;
  // The action objects are made by code, never loaded: they stay null.
  static TypeDescriptor* d = build<ThresholdEntry>(
      b, "ThresholdEntry",
      {field("key", s32(), offsetof(ThresholdEntry, key), kFieldPrimitive),
       field("threshold", s32(), offsetof(ThresholdEntry, threshold), kFieldPrimitive)},
      [](void* a) { if (a) static_cast<ThresholdEntry*>(a)->action = nullptr; });
  return d;
}

// Assigns a default-constructed table over the whole record, so members without a field entry are
// reset along with the entries array.
TypeDescriptor* threshold_table_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<ThresholdTable>(
      b, "ThresholdTable",
      {base_field(record_root()),
       field("entries", threshold_entry_descriptor(), offsetof(ThresholdTable, entries), kFieldStruct, 1)},
      [](void* a) { if (a) *static_cast<ThresholdTable*>(a) = ThresholdTable{}; });
  return d;
}

// The three named fields are consecutive elements of the words array: price is words[0],
// wait_minutes is words[1] at + 4 and rush_price is words[2] at + 8. With the key they make
// sixteen bytes of loaded data. Profile definitions store these as the elements of their levels
// array.
TypeDescriptor* keyed_record16_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<KeyedRecord16>(
      b, "KeyedRecord16",
      {field("key", u32(), offsetof(KeyedRecord16, key), kFieldPrimitive),
       field("price", u32(), offsetof(KeyedRecord16, words), kFieldPrimitive),
       field("wait_minutes", u32(), offsetof(KeyedRecord16, words) + 4, kFieldPrimitive),
       field("rush_price", u32(), offsetof(KeyedRecord16, words) + 8, kFieldPrimitive)},
      nullptr);
  return d;
}

// Each cost owns a nested array of prices. Elements are themselves stored in an array, so the
// construct function has to empty the prices header of each one before it is filled.
TypeDescriptor* upgrade_cost_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<UpgradeCost>(
      b, "UpgradeCost",
      {field("id", u32(), offsetof(UpgradeCost, id), kFieldPrimitive),
       field("prices", u32(), offsetof(UpgradeCost, prices), kFieldPrimitive, 1)},
      [](void* a) { if (a) static_cast<UpgradeCost*>(a)->prices = DataArray{}; });
  return d;
}

// Two levels of arrays meet here: the list holds costs by value, and each cost holds its own
// prices. Emptying costs is enough at this level, because the elements have their own construct
// function.
TypeDescriptor* upgrade_cost_list_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<UpgradeCostList>(
      b, "UpgradeCostList",
      {base_field(record_root()),
       field("costs", upgrade_cost_descriptor(), offsetof(UpgradeCostList, costs), kFieldStruct, 1)},
      [](void* a) { if (a) static_cast<UpgradeCostList*>(a)->costs = DataArray{}; });
  return d;
}

// The points are plain unsigned numbers, so the array uses the primitive kind and needs no element
// struct, unlike the threshold table.
TypeDescriptor* rank_points_table_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<RankPointsTable>(
      b, "RankPointsTable",
      {base_field(record_root()),
       field("points", u32(), offsetof(RankPointsTable, points), kFieldPrimitive, 1),
       field("minimum", u32(), offsetof(RankPointsTable, minimum), kFieldPrimitive)},
      [](void* a) { if (a) *static_cast<RankPointsTable*>(a) = RankPointsTable{}; });
  return d;
}

// Splits each colour into three float fields at + 0, + 4 and + 8, so both colour members must
// remain packed floats in red, green, blue order. The record uses its own register hook instead of
// a numbered list, and its descriptor is also given to data_singleton_roots_bind.
TypeDescriptor* frontend_params_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<FrontendParams>(
      b, "FrontendParams",
      {base_field(record_root()), hook_field(frontend_params_register),
       field("spin_rate", f32(), offsetof(FrontendParams, spin_rate), kFieldPrimitive),
       field("highlight_r", f32(), offsetof(FrontendParams, highlight_colour), kFieldPrimitive),
       field("highlight_g", f32(), offsetof(FrontendParams, highlight_colour) + 4, kFieldPrimitive),
       field("highlight_b", f32(), offsetof(FrontendParams, highlight_colour) + 8, kFieldPrimitive),
       field("base_r", f32(), offsetof(FrontendParams, base_colour), kFieldPrimitive),
       field("base_g", f32(), offsetof(FrontendParams, base_colour) + 4, kFieldPrimitive),
       field("base_b", f32(), offsetof(FrontendParams, base_colour) + 8, kFieldPrimitive),
       field("plate_half_size", f32(), offsetof(FrontendParams, plate_half_size), kFieldPrimitive),
       field("rim_width_low", f32(), offsetof(FrontendParams, rim_width_low), kFieldPrimitive),
       field("rim_width_high", f32(), offsetof(FrontendParams, rim_width_high), kFieldPrimitive),
       field("plate_depth", f32(), offsetof(FrontendParams, plate_depth), kFieldPrimitive),
       field("plate_param", f32(), offsetof(FrontendParams, plate_param), kFieldPrimitive),
       field("plate_spread", f32(), offsetof(FrontendParams, plate_spread), kFieldPrimitive)},
      [](void* a) {
        // Starts from the member defaults of FrontendParams, so a value that loading does not
        // write keeps its default.
        if (a) *static_cast<FrontendParams*>(a) = FrontendParams{};
      });
  return d;
}

}  // namespace

TypeDescriptor* record_root_descriptor() { return record_root(); }
// Gives code outside this unit access to a function kept in the unnamed namespace. The result is
// the same pointer, not a second descriptor, so comparing descriptors by address still works.
TypeDescriptor* named_link_descriptor() { return named_handle_record_descriptor(); }

// Records of this type go through list 0. The disabled flag is loaded as a single byte, so the
// member has to stay one byte wide.
TypeDescriptor* named_record_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<NamedDataRecord>(
      b, "NamedRecord",
      {base_field(record_root()), hook_field(type_list_register(0)),
       field("name", text(), offsetof(NamedDataRecord, name), kFieldPrimitive),
       field("disabled", u8(), offsetof(NamedDataRecord, disabled), kFieldPrimitive)},
      named_record_construct);
  return d;
}

// Holds its items in two ways: simple_items is an array of handles to table items kept elsewhere,
// while valued_items stores structs by value, each with a handle and two numbers of its own. The
// destroy function goes in after the construct function.
TypeDescriptor* params_table_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<ParamsTable>(
      b, "ParamsTable",
      {base_field(record_root()), hook_field(type_list_register(5)),
       field("first", u32(), offsetof(ParamsTable, first), kFieldPrimitive),
       field("simple_items", table_item_descriptor(), offsetof(ParamsTable, simple_items), kFieldHandle, 1),
       field("valued_items", valued_item_descriptor(), offsetof(ParamsTable, valued_items), kFieldStruct, 1)},
      params_table_construct, params_table_destroy);
  return d;
}

namespace {
// The members side<r>_colour<k>_<x|y|z|w> of the zone colours.
TypeDescriptor* zone_colour_block_descriptor() {
  static Built b;
  // Static because the field entries are given raw c_str() pointers, and the strings behind them
  // have to live as long as the descriptor.
  static std::vector<std::string> names;
  static TypeDescriptor* d = [] {
    std::vector<TypeField> f;
    static const char axes[4] = {'x', 'y', 'z', 'w'};
    // Creates all 48 names (3 sides, 4 colours, 4 axes) before a pointer to any of them is taken.
    // Growing the vector moves its strings, and a short string such as side0_colour0_x may keep
    // its characters inside the object, so a pointer taken during growth could be left dangling.
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i)
          names.push_back("side" + std::to_string(r) + "_colour" + std::to_string(k) + "_" + axes[i]);
    // Walks the names in the order they were pushed, so the loops below must nest exactly like the
    // ones above. For r = 2, k = 1, i = 3 the name index is 39, the name is side2_colour1_w, and
    // the offset is 4 * (32 + 4 + 3) = 156 bytes into colours.
    size_t n = 0;
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i)
          f.push_back(field(names[n++].c_str(), f32(), offsetof(ZoneColourBlock, colours) + 4 * size_t(16 * r + 4 * k + i),
                            kFieldPrimitive));
    return build<ZoneColourBlock>(b, "ZoneColourBlock", std::move(f), nullptr);
  }();
  return d;
}
}  // namespace

// The effect handle is typed by a descriptor from another module, so calling this function first
// builds that one if needed. The points are bare floats with no element struct, and any grouping
// of them is up to the code that reads them.
TypeDescriptor* emitter_data_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<EmitterDataRecord>(
      b, "EmitterData",
      {base_field(record_root()),
       field("effect", entity_hub_item_style_descriptor(), offsetof(EmitterDataRecord, effect), kFieldHandle),
       field("points", f32(), offsetof(EmitterDataRecord, points), kFieldPrimitive, 1)},
      [](void* a) {
        if (!a) return;
        auto* r = static_cast<EmitterDataRecord*>(a);
        data_handle_init(&r->effect);
        r->points = DataArray{};
      });
  return d;
}

// Collects the fields in a vector because several groups come from loops and one from a helper.
// Members of nested structs such as entity and economy appear as flat names, with offsets measured
// from the start of SharedParams. The first call builds a long chain of other descriptors, and
// none of them may call back here: re-entering the initialiser of a function-local static is
// undefined behaviour.
TypeDescriptor* shared_params_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    std::vector<TypeField> f = {base_field(record_root()), hook_field(global_params_register)};
    static const char* names[4] = {"table0", "table1", "table2", "table3"};
    // Handles are 8 bytes wide, so table0 to table3 lie at + 0, + 8, + 16 and + 24 within tables.
    for (int i = 0; i < 4; ++i)
      f.push_back(field(names[i], params_table_descriptor(), offsetof(SharedParams, tables) + 8 * i, kFieldHandle));
    // This field and extra_link are declared with the record root as target type, so the
    // descriptor itself does not say which kind of record they lead to.
    f.push_back(field("award_set", record_root(), offsetof(SharedParams, award_set), kFieldHandle));
    f.push_back(field("extra_link", record_root(), offsetof(SharedParams, extra_link), kFieldHandle));
    f.push_back(field("secondary", secondary_params_descriptor(), offsetof(SharedParams, secondary), kFieldHandle));
    // Embedded by value, unlike the handles around it: the twelve words of the kind record are
    // part of SharedParams itself.
    f.push_back(field("kinds", kind_record_descriptor(), offsetof(SharedParams, kinds), kFieldStruct));
    f.push_back(field("vector_list", vector_list_descriptor(), offsetof(SharedParams, vector_list), kFieldHandle));
    f.push_back(field("charge_cap", u32(), offsetof(SharedParams, charge_cap), kFieldPrimitive));
    f.push_back(field("initial_tokens", u32(), offsetof(SharedParams, initial_tokens), kFieldPrimitive));
    f.push_back(field("one_shot_price", s32(), offsetof(SharedParams, one_shot_price), kFieldPrimitive));
    f.push_back(field("rank_table", threshold_table_descriptor(), offsetof(SharedParams, rank_table), kFieldHandle));
    f.push_back(
        field("rank_points", rank_points_table_descriptor(), offsetof(SharedParams, rank_points), kFieldHandle));
    f.push_back(
        field("upgrade_costs", upgrade_cost_list_descriptor(), offsetof(SharedParams, upgrade_costs), kFieldHandle));
    f.push_back(field("world_pass", world_pass_params_descriptor(), offsetof(SharedParams, world_pass), kFieldHandle));
    // This field and scene_default use the same entry of kind_statics, so both take the same
    // record type and differ only in which record they are bound to.
    f.push_back(field("field_render", kind_statics(kFieldRenderRecordStatic), offsetof(SharedParams, field_render),
                      kFieldHandle));
    f.push_back(field("scene_default", kind_statics(kFieldRenderRecordStatic), offsetof(SharedParams, scene_default),
                      kFieldHandle));
    f.push_back(field("appearance_effect", appearance_effect_descriptor(),
                      offsetof(SharedParams, entity.appearance_effect), kFieldHandle));
    f.push_back(field("entity_defaults", entity_defaults_descriptor(), offsetof(SharedParams, entity.entity_defaults),
                      kFieldHandle));
    f.push_back(field("marker_defaults", marker_defaults_descriptor(), offsetof(SharedParams, entity.marker_defaults),
                      kFieldHandle));
    // Appends the participant entries to the same vector. It is given the offset of the
    // participant part within SharedParams, so its entries can be expressed relative to the outer
    // record like the others.
    participant_param_fields_add(f, offsetof(SharedParams, participant));
    f.push_back(field("defeat_block", defeat_block_descriptor(), offsetof(SharedParams, entity.defeat_block),
                      kFieldHandle));
    f.push_back(field("effect_links", effect_param_links_descriptor(), offsetof(SharedParams, effect_links),
                      kFieldHandle));
    f.push_back(field("instanced_params", instanced_render_params_descriptor(),
                      offsetof(SharedParams, instanced_params), kFieldHandle));
    f.push_back(field("bonus_value", s32(), offsetof(SharedParams, bonus_value), kFieldPrimitive));
    f.push_back(field("bonus_lives", s32(), offsetof(SharedParams, bonus_lives), kFieldPrimitive));
    f.push_back(field("bonus_time", f32(), offsetof(SharedParams, bonus_time), kFieldPrimitive));
    // The array length, the loop bound below and the size of falloff_kinds have to agree. Handles
    // are 8 bytes apart, so falloff_kind5 lies at + 40 and the last one, falloff_kind23, at + 184.
    static const char* kinds[24] = {
        "falloff_kind0",  "falloff_kind1",  "falloff_kind2",  "falloff_kind3",  "falloff_kind4",  "falloff_kind5",
        "falloff_kind6",  "falloff_kind7",  "falloff_kind8",  "falloff_kind9",  "falloff_kind10", "falloff_kind11",
        "falloff_kind12", "falloff_kind13", "falloff_kind14", "falloff_kind15", "falloff_kind16", "falloff_kind17",
        "falloff_kind18", "falloff_kind19", "falloff_kind20", "falloff_kind21", "falloff_kind22", "falloff_kind23"};
    for (int k = 0; k < 24; ++k)
      f.push_back(field(kinds[k], grid_wave_def_descriptor(), offsetof(SharedParams, falloff_kinds) + 8 * size_t(k),
                        kFieldHandle));
    // The target type here is a bare three-component vector, so the handle leads to plain values
    // and not to a record descriptor defined in this unit.
    f.push_back(field("tint_block", vec3_descriptor(), offsetof(SharedParams, tint_block), kFieldHandle));
    f.push_back(field("result_base_points", s32(), offsetof(SharedParams, result_base_points), kFieldPrimitive));
    f.push_back(field("result_time_bonus", s32(), offsetof(SharedParams, result_time_bonus), kFieldPrimitive));
    f.push_back(
        field("result_time_threshold", f32(), offsetof(SharedParams, result_time_threshold), kFieldPrimitive));
    f.push_back(field("result_low_bonus", s32(), offsetof(SharedParams, result_low_bonus), kFieldPrimitive));
    f.push_back(field("result_middle_bonus", s32(), offsetof(SharedParams, result_middle_bonus), kFieldPrimitive));
    f.push_back(field("result_top_bonus", s32(), offsetof(SharedParams, result_top_bonus), kFieldPrimitive));
    f.push_back(field("zone_colours", zone_colour_block_descriptor(), offsetof(SharedParams, zone_colours), kFieldHandle));
    // The prices are 32-bit numbers inside the nested economy struct, so they step by 4 bytes and
    // not by 8 like the handle arrays; consumable_price5 lies at + 20.
    static const char* prices[6] = {"consumable_price0", "consumable_price1", "consumable_price2",
                                    "consumable_price3", "consumable_price4", "consumable_price5"};
    for (int k = 0; k < 6; ++k)
      f.push_back(field(prices[k], s32(), offsetof(SharedParams, economy.consumable_prices) + 4 * size_t(k),
                        kFieldPrimitive));
    f.push_back(field("refill_amount", s32(), offsetof(SharedParams, economy.refill_amount), kFieldPrimitive));
    f.push_back(field("refill_rush_price", s32(), offsetof(SharedParams, economy.refill_rush_price), kFieldPrimitive));
    f.push_back(field("refill_badge_count", s32(), offsetof(SharedParams, economy.refill_badge_count), kFieldPrimitive));
    f.push_back(field("continue_price", s32(), offsetof(SharedParams, economy.continue_price), kFieldPrimitive));
    f.push_back(field("continue_seconds", s32(), offsetof(SharedParams, economy.continue_seconds), kFieldPrimitive));
    f.push_back(field("companion", companion_params_descriptor(), offsetof(SharedParams, companion), kFieldHandle));
    f.push_back(field("emitter_data", emitter_data_descriptor(), offsetof(SharedParams, emitter_data), kFieldHandle));
    f.push_back(field("trail", trail_params_descriptor(), offsetof(SharedParams, trail), kFieldHandle));
    f.push_back(field("startup_track", text(), offsetof(SharedParams, startup_track), kFieldPrimitive));
    f.push_back(field("default_track", text(), offsetof(SharedParams, default_track), kFieldPrimitive));
    // The vector is local to the lambda and not used again, so it is moved into build instead of
    // copied.
    return build<SharedParams>(b, "SharedParams", std::move(f), shared_params_construct);
  }();
  return d;
}

namespace {
// A newly loaded record refreshes the world pass's cached copy.
void world_pass_params_register(uint32_t op, DataBlock*, void*, void*) {
  // Only the register operation raises the flag; for other operations the hook does nothing. The
  // record pointer is ignored, so the flag says that something changed but not which record.
  if (op == kRegister) pass_params_changed = 1;
}
}  // namespace

// The two wide members are pairs of floats, each split into x at + 0 and y at + 4. Construction
// uses placement new, so the record begins with the member defaults of WorldPassParams.
TypeDescriptor* world_pass_params_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<WorldPassParams>(
      b, "WorldPassParams",
      {base_field(record_root()), hook_field(world_pass_params_register),
       field("kind", u32(), offsetof(WorldPassParams, kind), kFieldPrimitive),
       field("lit_vertex_z", f32(), offsetof(WorldPassParams, lit_vertex_z), kFieldPrimitive),
       field("lit_vertex_w", f32(), offsetof(WorldPassParams, lit_vertex_w), kFieldPrimitive),
       field("light_w", f32(), offsetof(WorldPassParams, light_w), kFieldPrimitive),
       field("wide_first_x", f32(), offsetof(WorldPassParams, wide_first), kFieldPrimitive),
       field("wide_first_y", f32(), offsetof(WorldPassParams, wide_first) + 4, kFieldPrimitive),
       field("wide_second_x", f32(), offsetof(WorldPassParams, wide_second), kFieldPrimitive),
       field("wide_second_y", f32(), offsetof(WorldPassParams, wide_second) + 4, kFieldPrimitive)},
      [](void* a) { if (a) new (a) WorldPassParams{}; });
  return d;
}

namespace {
// Gives build a plain function pointer for any type whose default state is simply T{}. It
// value-initialises in place and, like the handwritten construct functions, tolerates null. Types
// that need handles unbound explicitly use their own function unless their member defaults already
// take care of it.
template <typename T>
void construct_default(void* a) {
  if (a) new (a) T{};
}

// Describes one blur axis embedded by value at the given offset. Because it calls
// blur_axis_params_descriptor, the axis type is built before whichever record first uses it.
TypeField axis_field(const char* name, size_t off) {
  return field(name, blur_axis_params_descriptor(), off, kFieldStruct);
}
}  // namespace

// Without a record root as base, since the axis parameters are embedded in the blur, glow and
// combine records through axis_field and are not loaded on their own there.
TypeDescriptor* blur_axis_params_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<BlurAxisParams>(
      b, "BlurAxisParams",
      {field("sigma", f32(), offsetof(BlurAxisParams, sigma), kFieldPrimitive),
       field("step_scale", f32(), offsetof(BlurAxisParams, step_scale), kFieldPrimitive),
       field("tap_spacing", f32(), offsetof(BlurAxisParams, tap_spacing), kFieldPrimitive)},
      construct_default<BlurAxisParams>);
  return d;
}

// The prepass pair is split into x and y at + 0 and + 4, while each axis stays a nested struct, so
// its three floats are addressed by name inside axis1 or axis2.
TypeDescriptor* glow_params_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<GlowParams>(
      b, "GlowParams",
      {base_field(record_root()),
       field("prepass_x", f32(), offsetof(GlowParams, prepass), kFieldPrimitive),
       field("prepass_y", f32(), offsetof(GlowParams, prepass) + 4, kFieldPrimitive),
       axis_field("axis1", offsetof(GlowParams, axis1)), axis_field("axis2", offsetof(GlowParams, axis2))},
      construct_default<GlowParams>);
  return d;
}

// The first and third parameter groups have four named components each and the second has two.
// Components are floats stepping by 4 bytes, so parameters3_w lies at parameters3 + 12. Names,
// loop bounds and member sizes have to change together.
TypeDescriptor* combine_params_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    std::vector<TypeField> f = {base_field(record_root())};
    static const char* p1[4] = {"parameters1_x", "parameters1_y", "parameters1_z", "parameters1_w"};
    static const char* p2[2] = {"parameters2_x", "parameters2_y"};
    static const char* p3[4] = {"parameters3_x", "parameters3_y", "parameters3_z", "parameters3_w"};
    for (int i = 0; i < 4; ++i)
      f.push_back(field(p1[i], f32(), offsetof(CombineParams, parameters1) + 4 * i, kFieldPrimitive));
    for (int i = 0; i < 2; ++i)
      f.push_back(field(p2[i], f32(), offsetof(CombineParams, parameters2) + 4 * i, kFieldPrimitive));
    for (int i = 0; i < 4; ++i)
      f.push_back(field(p3[i], f32(), offsetof(CombineParams, parameters3) + 4 * i, kFieldPrimitive));
    f.push_back(field("blurred", u8(), offsetof(CombineParams, blurred), kFieldPrimitive));
    f.push_back(axis_field("axis1", offsetof(CombineParams, axis1)));
    f.push_back(axis_field("axis2", offsetof(CombineParams, axis2)));
    return build<CombineParams>(b, "CombineParams", std::move(f), construct_default<CombineParams>);
  }();
  return d;
}

TypeDescriptor* blur_params_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<BlurParams>(
      b, "BlurParams",
      {base_field(record_root()), axis_field("axis1", offsetof(BlurParams, axis1)),
       axis_field("axis2", offsetof(BlurParams, axis2))},
      construct_default<BlurParams>);
  return d;
}

// Both axis structs are part of the record, and use_first_axis is a separate one-byte flag, so a
// change to the flag never alters the loaded axis values.
TypeDescriptor* axis_blur_params_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<AxisBlurParams>(
      b, "AxisBlurParams",
      {base_field(record_root()),
       field("use_first_axis", u8(), offsetof(AxisBlurParams, use_first_axis), kFieldPrimitive),
       axis_field("from", offsetof(AxisBlurParams, from)), axis_field("to", offsetof(AxisBlurParams, to))},
      construct_default<AxisBlurParams>);
  return d;
}

// Each entry is typed: it resolves only to a record of its own kind.
TypeDescriptor* param_set_source_descriptor() {
  static Built b;
  // The combine and combine2 entries share one record type, so a single CombineParams record can
  // be bound to either of them or to both; the other three handles each have a type of their own.
  static TypeDescriptor* d = build<ParamSetSource>(
      b, "ParamSetSource",
      {base_field(record_root()),
       field("flag_a", u8(), offsetof(ParamSetSource, flag_a), kFieldPrimitive),
       field("flag_b", u8(), offsetof(ParamSetSource, flag_b), kFieldPrimitive),
       field("glow", glow_params_descriptor(), offsetof(ParamSetSource, glow_params), kFieldHandle),
       field("combine", combine_params_descriptor(), offsetof(ParamSetSource, combine_params), kFieldHandle),
       field("axis_blur", axis_blur_params_descriptor(), offsetof(ParamSetSource, axis_blur_params), kFieldHandle),
       field("blur", blur_params_descriptor(), offsetof(ParamSetSource, blur_params), kFieldHandle),
       field("combine2", combine_params_descriptor(), offsetof(ParamSetSource, combine2_params), kFieldHandle)},
      construct_default<ParamSetSource>);
  return d;
}

// The render side's parameter block: the effect-set descriptions in play
// (first) and outside play (second).
TypeDescriptor* named_set_descriptor() {
  static Built b;
  // The names are an array of texts, stored as primitives. The hook number 7 has to match the list
  // bound to this type during registration, and detail_mode is loaded as a signed 32-bit value.
  static TypeDescriptor* d = build<NamedSet>(
      b, "NamedSet",
      {base_field(record_root()), hook_field(type_list_register(7)),
       field("names", text(), offsetof(NamedSet, names), kFieldPrimitive, 1),
       field("first", param_set_source_descriptor(), offsetof(NamedSet, first), kFieldHandle),
       field("second", param_set_source_descriptor(), offsetof(NamedSet, second), kFieldHandle),
       field("detail_mode", primitive_descriptor(kCodeS32), offsetof(NamedSet, detail_mode), kFieldPrimitive)},
      named_set_construct);
  return d;
}

// Uses its own register hook instead of a numbered list. The target is typed as a table item,
// which also covers the types built on that base. This descriptor is the base of the item
// definition, so a changed hook here affects those records as well.
TypeDescriptor* mode_slot_record_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<ModeSlotRecord>(
      b, "ModeSlot",
      {base_field(record_root()), hook_field(mode_slot_register),
       field("slot", u32(), offsetof(ModeSlotRecord, slot), kFieldPrimitive),
       field("target", table_item_descriptor(), offsetof(ModeSlotRecord, target), kFieldHandle),
       field("first_value", u32(), offsetof(ModeSlotRecord, first_value), kFieldPrimitive),
       field("second_value", u32(), offsetof(ModeSlotRecord, second_value), kFieldPrimitive),
       field("mode_mask", u32(), offsetof(ModeSlotRecord, mode_mask), kFieldPrimitive)},
      mode_slot_record_construct);
  return d;
}

// The level count is loaded as a number separate from the levels array, and nothing here ties the
// two together, so code that walks the levels should be bounded by the array's own length.
TypeDescriptor* profile_definition_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<ProfileDefinitionRecord>(
      b, "ProfileDefinition",
      {base_field(record_root()), hook_field(type_list_register(3)),
       field("name_key", u32(), offsetof(ProfileDefinitionRecord, name_key), kFieldPrimitive),
       field("mode", u8(), offsetof(ProfileDefinitionRecord, mode), kFieldPrimitive),
       field("slot", u32(), offsetof(ProfileDefinitionRecord, slot), kFieldPrimitive),
       field("run_minutes", u32(), offsetof(ProfileDefinitionRecord, run_minutes), kFieldPrimitive),
       field("level_count", u32(), offsetof(ProfileDefinitionRecord, level_count), kFieldPrimitive),
       field("levels", keyed_record16_descriptor(), offsetof(ProfileDefinitionRecord, levels), kFieldStruct, 1),
       field("name", text(), offsetof(ProfileDefinitionRecord, name), kFieldPrimitive),
       field("owned_text", text(), offsetof(ProfileDefinitionRecord, owned_text), kFieldPrimitive),
       field("locked_text", text(), offsetof(ProfileDefinitionRecord, locked_text), kFieldPrimitive)},
      [](void* a) {
        if (!a) return;
        auto* r = static_cast<ProfileDefinitionRecord*>(a);
        r->levels = KeyedRecordList{};
        // These texts start as null, unlike the shared empty text used for named records and play
        // items. Code that may see the record before its texts are loaded has to test for null.
        // The numeric members are not set here at all.
        r->name = r->owned_text = r->locked_text = nullptr;
      });
  return d;
}

TypeDescriptor* item_definition_descriptor() {
  static Built b;
  // No hook of its own: loading registers its mode slot base.
  static TypeDescriptor* d = build<ItemDefinitionRecord>(
      b, "ItemDefinition",
      {base_field(mode_slot_record_descriptor()),
       field("bit_index", u32(), offsetof(ItemDefinitionRecord, bit_index), kFieldPrimitive),
       field("second", record_root(), offsetof(ItemDefinitionRecord, second), kFieldHandle),
       field("needs_unlock", u8(), offsetof(ItemDefinitionRecord, needs_unlock), kFieldPrimitive)},
      [](void* a) {
        if (!a) return;
        auto* r = static_cast<ItemDefinitionRecord*>(a);
        // The descriptor carries one construct function for the entire record, so the base part
        // has to be constructed explicitly. Without this call the base's target handle would start
        // with stale bytes.
        mode_slot_record_construct(&r->mode_slot);
        data_handle_init(&r->second);
      });
  return d;
}

// Combines the base's key data with play settings, two arrays and two scene handles. The
// consumables are signed and the excluded entries unsigned, and both arrays are reset by the
// whole-record assignment in the construct function.
TypeDescriptor* play_item_descriptor() {
  static Built b;
  // No hook of its own: loading registers its table item base, so the item
  // is found by its key.
  static TypeDescriptor* d = build<PlayItemRecord>(
      b, "PlayItem",
      {base_field(table_item_descriptor()),
       field("name", text(), offsetof(PlayItemRecord, name), kFieldPrimitive),
       field("field_kind", text(), offsetof(PlayItemRecord, field_kind), kFieldPrimitive),
       field("mode_id", s32(), offsetof(PlayItemRecord, mode_id), kFieldPrimitive),
       field("sound_track", text(), offsetof(PlayItemRecord, sound_track), kFieldPrimitive),
       field("threshold_top", u32(), offsetof(PlayItemRecord, threshold_top), kFieldPrimitive),
       field("threshold_middle", u32(), offsetof(PlayItemRecord, threshold_middle), kFieldPrimitive),
       field("threshold_low", u32(), offsetof(PlayItemRecord, threshold_low), kFieldPrimitive),
       field("objective_mode", u8(), offsetof(PlayItemRecord, objective_mode), kFieldPrimitive),
       field("option_byte", u8(), offsetof(PlayItemRecord, option_byte), kFieldPrimitive),
       field("closed", u8(), offsetof(PlayItemRecord, closed), kFieldPrimitive),
       field("large", u8(), offsetof(PlayItemRecord, large), kFieldPrimitive),
       field("bonus", u8(), offsetof(PlayItemRecord, bonus), kFieldPrimitive),
       field("held_start", u8(), offsetof(PlayItemRecord, held_start), kFieldPrimitive),
       field("description", text(), offsetof(PlayItemRecord, description), kFieldPrimitive),
       field("row_a_limit", s32(), offsetof(PlayItemRecord, row_a_limit), kFieldPrimitive),
       field("required_points", s32(), offsetof(PlayItemRecord, required_points), kFieldPrimitive),
       field("consumables", s32(), offsetof(PlayItemRecord, consumables), kFieldPrimitive, 1),
       field("excluded_entries", u32(), offsetof(PlayItemRecord, excluded_entries), kFieldPrimitive, 1),
       field("scene_fallback", record_root(), offsetof(PlayItemRecord, scene_fallback), kFieldHandle),
       field("scene", record_root(), offsetof(PlayItemRecord, scene), kFieldHandle)},
      [](void* a) {
        if (!a) return;
        auto* r = static_cast<PlayItemRecord*>(a);
        *r = PlayItemRecord{};
        // From here on the order matters: the assignment above overwrites the entire record, so
        // the handles, texts and thresholds have to be set after it or they would be lost.
        data_handle_init(&r->scene_fallback);
        data_handle_init(&r->scene);
        r->name = r->field_kind = r->sound_track = r->description = game_data::kEmptyText;
        // The three thresholds start from named constants, so an item whose data leaves them out
        // still has usable limits instead of zeros.
        r->threshold_top = play_constants::kThresholdTop;
        r->threshold_middle = play_constants::kThresholdMiddle;
        r->threshold_low = play_constants::kThresholdLow;
      });
  return d;
}

// The type name comes from a constant instead of a literal, so other code that looks the type up
// by that constant stays in step. The table item base brings the key fields and the hook for list
// 2.
TypeDescriptor* level_group_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<LevelGroupRecord>(
      b, play_constants::kLevelGroupTypeName,
      {base_field(table_item_descriptor()),
       field("level_count", s32(), offsetof(LevelGroupRecord, level_count), kFieldPrimitive)},
      [](void* a) {
        if (a) *static_cast<LevelGroupRecord*>(a) = LevelGroupRecord{};
      });
  return d;
}

// Nonzero once registration has started. It is a plain byte with no synchronisation, so the first
// registration must not be run from two threads at once.
uint8_t type_descriptors_registered = 0;

// Runs in three stages: adds this unit's descriptors to the global table, lets the other modules
// register theirs, then binds the lists and the singleton roots. Second and later calls return at
// once.
void module_descriptors_register() {
  if (type_descriptors_registered) return;
  // Set before the work begins, so a nested call made during registration returns immediately
  // instead of adding everything twice.
  type_descriptors_registered = 1;
  // The braced list is evaluated completely before the loop body first runs, so all these
  // descriptors exist before one is added to the table. The order of the entries does not have to
  // follow dependencies, because each function builds what it needs. A new descriptor function in
  // this unit needs an entry here to be added.
  for (TypeDescriptor* d :
       {table_item_descriptor(), valued_item_descriptor(), named_record_descriptor(),
        named_handle_record_descriptor(), params_table_descriptor(), secondary_params_descriptor(),
        kind_record_descriptor(), vector_list_entry_descriptor(), vector_list_descriptor(),
        threshold_entry_descriptor(), threshold_table_descriptor(), upgrade_cost_descriptor(),
        upgrade_cost_list_descriptor(), rank_points_table_descriptor(), shared_params_descriptor(), named_set_descriptor(),
        mode_slot_record_descriptor(), keyed_record16_descriptor(), profile_definition_descriptor(),
        item_definition_descriptor(), frontend_params_descriptor(), world_pass_params_descriptor(), level_group_descriptor(),
        blur_axis_params_descriptor(), glow_params_descriptor(), combine_params_descriptor(),
        blur_params_descriptor(), axis_blur_params_descriptor(), param_set_source_descriptor(),
        play_item_descriptor(), zone_colour_block_descriptor(), emitter_data_descriptor()})
    global_table_add(d);
  // The other modules register their own types from here. Some descriptors from elsewhere, such as
  // companion_params_descriptor, were already called while SharedParams was being built; being
  // built does not by itself put a descriptor in the global table.
  kind_statics_register();
  field_render_types_register();
  prop_template_types_register();
  view_definition_types_register();
  award_record_descriptors_add();
  entity_record_descriptors_add();
  companion_record_descriptors_add();
  participant_record_descriptors_add();
  effect_record_descriptors_add();
  // The entity factory module's own: its one descriptor, then its sixteen.
  module_static_register_a();
  module_static_register_b();
  // Each number has to equal the one passed to type_list_register in that type's descriptor: 0, 1,
  // 2, 3, 5 and 7. Changing one side alone would send loaded records to a list bound to another
  // type, or to none. Numbers 4 and 6 are not bound here.
  data_list_bind(0, named_record_descriptor());
  data_list_bind(1, named_handle_record_descriptor());
  data_list_bind(2, table_item_descriptor());
  data_list_bind(3, profile_definition_descriptor());
  data_list_bind(5, params_table_descriptor());
  data_list_bind(7, named_set_descriptor());
  // The global handle table holds the item definitions among the mode slots.
  data_singleton_roots_bind(shared_params_descriptor(), nullptr, frontend_params_descriptor(),
                            mode_slot_record_descriptor(), item_definition_descriptor());
}

// Builds nothing itself; it only passes the registration function on. The 5 is a type group number
// and has nothing to do with list 5, which is bound to ParamsTable.
void data_record_types_install() { type_group_install(5, module_descriptors_register); }

}  // namespace vantor
