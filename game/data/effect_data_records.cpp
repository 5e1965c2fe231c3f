/*
 * Describes the effect records to the program's type table: a type name, the named fields with
 * their types and byte offsets, and a function that gives fresh memory its starting state. A
 * descriptor is built on the first call of its function and kept in a function-local static, so
 * later calls return the same pointer. Link fields name their target by calling that type's
 * descriptor function, which builds the target on demand. Such calls must not form a circle,
 * because re-entering a static's initialisation while it runs is undefined in C++. One last
 * function passes the seven descriptors to the global table.
 */
#include "game/data/effect_data_records.h"

#include <cstddef>
#include <vector>

#include "data/formats/descriptor_build.h"
#include "data/formats/program_types.h"
#include "game/data/data_constants.h"
#include "game/data/data_records.h"
#include "render/api/effect_records.h"
#include "render/instancing/instanced_draw.h"

namespace vantor {

namespace {

using namespace descriptor_build;

// The type passed has to match the member's real width. If a member became a double, f32() would
// still compile and the offset would be right, but only four of its eight bytes would be
// described.
TypeField value(const char* name, TypeDescriptor* t, size_t off) { return field(name, t, off, kFieldPrimitive); }
// Here t is the type of the record referred to, not of the member itself. The member at off is a
// handle, which the owning record's construct function has to pass to data_handle_init.
TypeField handle(const char* name, TypeDescriptor* t, size_t off) { return field(name, t, off, kFieldHandle); }

// Serves the records here that have neither a handle nor a name to set up. T{} also applies
// default member initialisers, so a member starts at zero only where its struct gives no other
// value.
template <typename T>
void zero_construct(void* a) {
  // Null is skipped. The value is assigned, not constructed in place, which suits plain structs
  // whose assignment ignores what the memory held before.
  if (a) *static_cast<T*>(a) = T{};
}

}  // namespace

TypeDescriptor* effect_definition_block_descriptor() {
  // b is static and declared before d, so it exists when build receives it, and whatever build
  // keeps there lasts as long as the returned pointer.
  static Built b;
  // The single member colour is described as three floats. If colour sat at byte 20, red, green
  // and blue would be at 20, 24 and 28, so it has to stay three packed floats in that order.
  static TypeDescriptor* d = build<EffectDefinitionBlock>(
      b, game_data::kEffectDefinitionType,
      {base_field(named_record_descriptor()), value("scale", f32(), offsetof(EffectDefinitionBlock, scale)),
       value("red", f32(), offsetof(EffectDefinitionBlock, colour)),
       value("green", f32(), offsetof(EffectDefinitionBlock, colour) + 4),
       value("blue", f32(), offsetof(EffectDefinitionBlock, colour) + 8)},
      [](void* a) {
        if (!a) return;
        auto* r = static_cast<EffectDefinitionBlock*>(a);
        *r = EffectDefinitionBlock{};
        // This has to follow the assignment above, which overwrites the whole record including the
        // name.
        r->name = game_data::kEmptyText;
      });
  return d;
}

// Offsets follow the struct when its members are moved, but the quoted names do not follow a
// renamed member and have to be changed by hand if the two should agree.
TypeDescriptor* effect_scatter_params_descriptor() {
  static Built b;
  using P = EffectScatterParams;
  static TypeDescriptor* d = build<P>(
      b, "EffectScatterParams",
      {base_field(record_root_descriptor()), value("node_count", s32(), offsetof(P, node_count)),
       value("link_limit_base", u32(), offsetof(P, link_limit_base)),
       value("scatter_spread", f32(), offsetof(P, scatter_spread)),
       value("scatter_depth", f32(), offsetof(P, scatter_depth)),
       value("point_alpha", f32(), offsetof(P, point_alpha)), value("link_alpha", f32(), offsetof(P, link_alpha)),
       value("distance_factor", f32(), offsetof(P, distance_factor)),
       value("scatter_life", f32(), offsetof(P, scatter_life)),
       value("fade_exponent", f32(), offsetof(P, fade_exponent)),
       value("point_size", f32(), offsetof(P, point_size)), value("link_width", f32(), offsetof(P, link_width)),
       value("ribbon_tail", f32(), offsetof(P, ribbon_tail)),
       value("ribbon_head_speed", f32(), offsetof(P, ribbon_head_speed)),
       value("ribbon_scroll_speed", f32(), offsetof(P, ribbon_scroll_speed)),
       value("ribbon_opacity_low", f32(), offsetof(P, ribbon_opacity_low)),
       value("ribbon_opacity_high", f32(), offsetof(P, ribbon_opacity_high)),
       value("ribbon_width_end", f32(), offsetof(P, ribbon_width_end)),
       value("ribbon_width_start", f32(), offsetof(P, ribbon_width_start)),
       value("ribbon_width_ramp", f32(), offsetof(P, ribbon_width_ramp)),
       value("ribbon_bright_start", f32(), offsetof(P, ribbon_bright_start)),
       value("ribbon_bright_end", f32(), offsetof(P, ribbon_bright_end)),
       value("ribbon_bright_ramp", f32(), offsetof(P, ribbon_bright_ramp)),
       value("ribbon_head_delay", f32(), offsetof(P, ribbon_head_delay)),
       value("ribbon_glow", f32(), offsetof(P, ribbon_glow))},
      zero_construct<P>);
  return d;
}

// Several field names also occur in the scatter record, yet the offsets belong to this struct, so
// one record cannot be read through the other's descriptor.
TypeDescriptor* effect_burst_params_descriptor() {
  static Built b;
  using P = EffectBurstParams;
  static TypeDescriptor* d = build<P>(
      b, "EffectBurstParams",
      {base_field(record_root_descriptor()), value("node_count", s32(), offsetof(P, node_count)),
       value("link_limit_base", u32(), offsetof(P, link_limit_base)),
       value("horizontal_factor", f32(), offsetof(P, horizontal_factor)),
       value("magnitude_range", f32(), offsetof(P, magnitude_range)),
       value("distance_factor", f32(), offsetof(P, distance_factor)),
       value("burst_life", f32(), offsetof(P, burst_life)), value("burst_push", f32(), offsetof(P, burst_push)),
       value("burst_spread", f32(), offsetof(P, burst_spread)),
       value("still_fraction", f32(), offsetof(P, still_fraction)),
       value("point_alpha", f32(), offsetof(P, point_alpha)), value("link_alpha", f32(), offsetof(P, link_alpha)),
       value("fade_exponent", f32(), offsetof(P, fade_exponent)),
       value("point_size", f32(), offsetof(P, point_size)), value("link_width", f32(), offsetof(P, link_width))},
      zero_construct<P>);
  return d;
}

TypeDescriptor* effect_params_descriptor() {
  static Built b;
  using P = EffectParams;
  static TypeDescriptor* d = build<P>(
      b, "EffectParams",
      {base_field(record_root_descriptor()), value("effect_brightness", f32(), offsetof(P, effect_brightness)),
       value("shatter_spin_max", f32(), offsetof(P, shatter_spin_max)),
       value("shatter_life_base", f32(), offsetof(P, shatter_life_base)),
       value("shatter_speed_loss_max", f32(), offsetof(P, shatter_speed_loss_max)),
       value("shatter_brightness", f32(), offsetof(P, shatter_brightness))},
      zero_construct<P>);
  return d;
}

TypeDescriptor* particle_tuning_descriptor() {
  static Built b;
  using P = ParticleTuning;
  static TypeDescriptor* d = build<P>(
      b, "ParticleTuning",
      {base_field(record_root_descriptor()), value("retention", f32(), offsetof(P, retention)),
       value("life_scale", f32(), offsetof(P, life_scale)), value("streak_width", f32(), offsetof(P, streak_width)),
       value("streak_extension", f32(), offsetof(P, streak_extension)),
       value("brightness", f32(), offsetof(P, brightness))},
      zero_construct<P>);
  return d;
}

TypeDescriptor* effect_param_links_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<EffectParamLinks>(
      b, "EffectParamLinks",
      {base_field(record_root_descriptor()),
       handle("scatter", effect_scatter_params_descriptor(), offsetof(EffectParamLinks, scatter)),
       handle("burst", effect_burst_params_descriptor(), offsetof(EffectParamLinks, burst)),
       handle("params", effect_params_descriptor(), offsetof(EffectParamLinks, params)),
       handle("particles", particle_tuning_descriptor(), offsetof(EffectParamLinks, particles))},
      [](void* a) {
        if (!a) return;
        auto* r = static_cast<EffectParamLinks*>(a);
        // Only the four handles are written and the record is not cleared first. A member added to
        // the struct needs its own line here, or it keeps whatever the memory held.
        data_handle_init(&r->scatter);
        data_handle_init(&r->burst);
        data_handle_init(&r->params);
        data_handle_init(&r->particles);
      });
  return d;
}

TypeDescriptor* instanced_render_params_descriptor() {
  static Built b;
  // The lambda runs once, as the initialiser of d. It can use b without a capture because b is
  // static.
  static TypeDescriptor* d = [] {
    using P = InstancedRenderParams;
    std::vector<TypeField> f = {base_field(record_root_descriptor())};
    static const char* values[4] = {"value0", "value1", "value2", "light_strength"};
    static const char* edges[4] = {"edge_width", "edge_brightness", "edge_fade_start", "edge_fade_length"};
    // With i = 3 this describes "light_strength" at byte 12 of the array, so that name stands for
    // the last element of values and not for a member of its own.
    for (int i = 0; i < 4; ++i) f.push_back(value(values[i], f32(), offsetof(P, values) + 4 * size_t(i)));
    // The two rim fields are the first two floats of face_fade_tail, at bytes 0 and 4. Code that
    // reads them has to be searched for under the member's name.
    f.push_back(value("face_rim_strength", f32(), offsetof(P, face_fade_tail)));
    f.push_back(value("face_rim_power", f32(), offsetof(P, face_fade_tail) + 4));
    // The order of the names is the memory order: edge_width at byte 0, edge_brightness at 4,
    // edge_fade_start at 8 and edge_fade_length at 12. Swapping two names would swap their values.
    for (int i = 0; i < 4; ++i) f.push_back(value(edges[i], f32(), offsetof(P, edge_fade) + 4 * size_t(i)));
    return build<P>(b, "InstancedRenderParams", std::move(f), zero_construct<P>);
  }();
  return d;
}

// A new descriptor function has to be listed here too, or its type is built only when something
// else asks for it and is not added by this call. Calling this twice passes the same seven
// pointers to the table again.
void effect_record_descriptors_add() {
  for (TypeDescriptor* d : {effect_definition_block_descriptor(), effect_scatter_params_descriptor(),
                            effect_burst_params_descriptor(), effect_params_descriptor(),
                            particle_tuning_descriptor(), effect_param_links_descriptor(),
                            instanced_render_params_descriptor()})
    global_table_add(d);
}

}  // namespace vantor
