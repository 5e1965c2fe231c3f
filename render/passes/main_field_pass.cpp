#include "render/passes/main_field_pass.h"

#include <cstddef>

#include "core/bases/shaped_kind.h"
#include "platform/maths/cpu_lanes.h"
#include "render/api/frame_step.h"
#include "render/passes/constants.h"
#include "render/passes/mesh_geometry_pass.h"
#include "render/passes/mesh_node_pass.h"
#include "render/play/field_object_runs.h"
#include "render/play/play_source.h"
#include "render/sim/item_grid.h"
#include "render/sim/item_grid_insert.h"

namespace vantor {

namespace fc = field_pass_constants;

namespace {

template <typename F>
class Visit final : public FieldObjectVisitor {
 public:
  explicit Visit(F f) : f_(f) {}
  bool visit(const FieldObjectView& object) override { return f_(object); }

 private:
  F f_;
};

template <typename F>
void walk(FieldObjectList list, F f) {
  Visit<F> visitor(f);
  render_play_source().field_objects_walk(list, visitor);
}

Vec4 coloured(const float* colour, float factor) {
  return Vec4{factor * colour[0], factor * colour[1], factor * colour[2], 1.0f};
}

float larger(float p, float q) { return p > q ? p : q; }

// One object's sphere; false once the grid is full (or its blocks cannot
// be had): nothing more goes in this frame. An object wholly outside the
// grid is only skipped.
bool insert(const Vec4& position, uint32_t kind, float radius, float strength, const Vec4& a, const Vec4& b, float pa,
            float pb) {
  return item_grid_insert(&mesh_item_grid, kind, &position, radius, strength, &a, &b, pa, pb, 0) != kItemGridFull;
}

[[gnu::always_inline]] inline bool ordinary_item(const FieldObjectView& o, float radius, float strength, float pa) {
  return insert(o.position_copy, uint32_t(o.type_number), radius, strength, coloured(o.colour, fc::kColourFactorA),
                coloured(o.colour, fc::kColourFactorB), pa, fc::kItemParamB);
}

// Nearly every item of a frame is an entity's of these two kinds: the
// insertion is taken in at each, its radius and parameters folded and its
// colours written straight into the item.
#if defined(__SSE2__)
// What the spheres share through a fill, in lanes: their radii, and the
// lanes that make the items' two colours of the entity's three (the first
// factor is 1: the colour as it is; both end in 1).
struct SphereLanes {
  __m128 ordinary_radius = _mm_set1_ps(fc::kItemRadius);
  __m128 strong_radius = _mm_set1_ps(fc::kType67Radius);
  __m128 ones = _mm_set1_ps(1.0f);
  __m128 second_factor = _mm_setr_ps(fc::kColourFactorB, fc::kColourFactorB, fc::kColourFactorB, 1.0f);
  // The radii for boxes made in eight lanes.
  item_grid_detail::NearReach ordinary_reach{fc::kItemRadius};
  item_grid_detail::NearReach strong_reach{fc::kType67Radius};
};
static_assert(fc::kColourFactorA == 1.0f);

template <bool Eight, class Radius>
[[gnu::always_inline]] inline bool entity_sphere(const item_grid_detail::NearCells& near, const SphereLanes& lanes,
                                                 const FieldEntityView& o, float radius, const Radius& radius_lanes,
                                                 float strength) {
  // The three and the flags after them, which every view holds; then 1
  // in the flags' place.
  static_assert(offsetof(FieldEntityView, object_flags) == offsetof(FieldEntityView, colour) + 12);
  const __m128 colour = _mm_loadu_ps(o.colour);
  // The eight-lane build blends the one in; the plain one has no blend,
  // and its two shuffles are fewer than the blend's stand-ins.
  __m128 a;
  if constexpr (Eight) a = __builtin_shufflevector(colour, lanes.ones, 0, 1, 2, 7);
  else a = _mm_shuffle_ps(colour, _mm_unpackhi_ps(colour, lanes.ones), _MM_SHUFFLE(1, 0, 1, 0));
  const __m128 b = _mm_mul_ps(a, lanes.second_factor);
  return item_grid_detail::insert_near4(&mesh_item_grid, near, uint32_t(o.type_number), &o.position_copy, radius,
                                        radius_lanes, strength, a, b, fc::kItemParamA, fc::kItemParamB,
                                        0) != kItemGridFull;
}
#else
struct SphereLanes {
  float ordinary_radius = fc::kItemRadius, strong_radius = fc::kType67Radius;
  float ordinary_reach = fc::kItemRadius, strong_reach = fc::kType67Radius;
};

template <bool Eight>
[[gnu::always_inline]] inline bool entity_sphere(const item_grid_detail::NearCells& near, const SphereLanes&,
                                                 const FieldEntityView& o, float radius, float, float strength) {
  const Vec4 a = coloured(o.colour, fc::kColourFactorA), b = coloured(o.colour, fc::kColourFactorB);
  return item_grid_detail::insert_near(&mesh_item_grid, near, uint32_t(o.type_number), &o.position_copy, radius,
                                       strength, &a, &b, fc::kItemParamA, fc::kItemParamB, 0) != kItemGridFull;
}
#endif

// Of a source alone its radius and second colour are read (its run view
// holds them only).
// Eight: the spheres' boxes made in eight lanes.
static_assert(fc::kSourceType == kFieldRunSourceType);
template <bool Eight>
[[gnu::always_inline]] inline bool entity_item(const item_grid_detail::NearCells& near, const SphereLanes& lanes,
                                               const FieldEntityView& o) {
  // Two tests, not a flag kept for the way out.
  switch (o.type_number) {
    case fc::kTintType:
    case fc::kPlayerType:
      return true;
    default:
      break;
  }
  if (o.object_flags & fc::kFlagNoGridItem) return true;
  if (o.type_number == fc::kSourceType)
    return insert(o.position_copy, uint32_t(o.type_number), larger(o.radius, fc::kType3LeastRadius), 1.0f,
                  coloured(o.colour2, fc::kType3ColourFactorA), coloured(o.colour2, fc::kType3ColourFactorB),
                  fc::kType3Param, fc::kType3Param);
  const auto& strong = [&]() -> const auto& {
    if constexpr (Eight) return lanes.strong_reach;
    else return lanes.strong_radius;
  }();
  const auto& ordinary = [&]() -> const auto& {
    if constexpr (Eight) return lanes.ordinary_reach;
    else return lanes.ordinary_radius;
  }();
  if (o.entity_type == fc::kStrongEntityType)
    return entity_sphere<Eight>(near, lanes, o, fc::kType67Radius, strong, fc::kType67Strength);
  if (o.entity_type == fc::kSkippedEntityType) return true;
  return entity_sphere<Eight>(near, lanes, o, fc::kItemRadius, ordinary, 1.0f);
}

// A run's entities in turn; false once one of them found no room.
template <bool Eight>
[[gnu::always_inline]] inline bool entity_items(const item_grid_detail::NearCells& near, const SphereLanes& lanes,
                                                const FieldEntityView* views, std::size_t count) {
  for (const FieldEntityView *v = views, *end = views + count; v != end; ++v)
    if (!entity_item<Eight>(near, lanes, *v)) return false;
  return true;
}

// The entities' fill, a thousand a frame: one call a run, not one an
// entity. It changes no object, so it may take them a run at a time.
class EntityFill : public FieldObjectRunVisitor {
 public:
  // The fill starts only with room left, so the flag changes only when an
  // item finds none. The grid keeps its size through the fill.
  explicit EntityFill(bool* room) : room_(room), near_(item_grid_detail::near_cells(&mesh_item_grid)) {}
  // One site of the visit, taken in there.
  bool visit(const FieldObjectView& object) override {
    const FieldEntityView view = field_entity_view(object);
    return visit_run(&view, 1);
  }
  bool visit_run(const FieldEntityView* views, std::size_t count) override {
    return entity_items<false>(near_, lanes_, views, count) || (*room_ = false);
  }

 protected:
  bool* room_;
  const item_grid_detail::NearCells near_;
  const SphereLanes lanes_;
};

#if defined(__GNUC__) && defined(__x86_64__)
// The same fill in the three-operand forms, with shifts by any register
// and both corners of a box in one pass of eight lanes: fewer
// instructions, the same operations on the same values.
class EntityFillWide final : public EntityFill {
 public:
  using EntityFill::EntityFill;
  [[gnu::target("avx2,bmi,bmi2")]] bool visit_run(const FieldEntityView* views, std::size_t count) override {
    return entity_items<true>(near_, lanes_, views, count) || (*room_ = false);
  }
};

bool wide_fill_allowed = true;

bool fill_wide() {
  static const bool has = cpu_has_avx2() && (__builtin_cpu_init(), __builtin_cpu_supports("bmi") != 0) &&
                          __builtin_cpu_supports("bmi2") != 0;
  return has && wide_fill_allowed;
}
#endif

}  // namespace

void main_field_pass_wide_fill(bool allow) {
#if defined(__GNUC__) && defined(__x86_64__)
  wide_fill_allowed = allow;
#else
  (void)allow;
#endif
}

void main_field_pass(MeshPassParams* params) {
  RenderPlaySource& source = render_play_source();
  params->skip = source.play_is_suspended(0) ? 1 : 0;
  params->step_length = step_length;
  params->ribbon_width_scale = ribbon_width_scale.load(std::memory_order_relaxed);
  params->source_count = 0;
  params->wave_enable = 0;
  params->push_enable = 0;
  // Entry k: the field's colour of index k - 1.
  for (int32_t k = 0; k < 5; ++k) shape_colour_get(&params->link_colours[k], play_field_shape, k - 1);
  walk(FieldObjectList::PushSources, [&](const FieldObjectView& o) {
    if (params->source_count >= fc::kMaxSources) return false;
    if (!o.source_enable || o.source_hold) return true;
    PushSource& s = params->sources[params->source_count++];
    s.position = o.position;
    if (o.source_variant) {
      s.value_a = fc::kVariantValueA;
      s.value_b = fc::kVariantValueB;
    } else {
      s.value_a = fc::kSourceValueA;
      s.value_b = (o.source_level + 1.0f) * fc::kSourceValueBFactor;
    }
    return true;
  });
  walk(FieldObjectList::Players, [&](const FieldObjectView& o) {
    if ((o.object_flags & fc::kFlagQueued) || !(o.object_flags & fc::kFlagSpawning) || !o.status_bit11) return true;
    params->wave_enable = 1;
    params->wave_position = o.position;
    return false;
  });
  params->focus_count = 0;
  // The count is read again before every entry.
  for (int32_t j = 0; j < source.participant_count(); ++j) {
    PlayEntryView e;
    source.play_entry_get(j, &e);
    if (!e.has_object) continue;
    params->focus_points[params->focus_count++] = e.object.position;
    if (params->focus_count >= fc::kMaxFocusPoints) break;
  }
  walk(FieldObjectList::Owned, [&](const FieldObjectView& o) {
    params->push_enable = 1;
    params->push_position = o.position;
    return false;
  });

  item_grid_begin_frame(&mesh_item_grid);
  bool room = true;
  auto fill = [&](FieldObjectList list, auto item) {
    if (!room) return;
    walk(list, [&](const FieldObjectView& o) { return room = item(o); });
  };
  fill(FieldObjectList::Players, [](const FieldObjectView& o) {
    return !o.status_bit11 || ordinary_item(o, fc::kItemRadius, 1.0f, fc::kItemParamA);
  });
  fill(FieldObjectList::TintObjects,
       [](const FieldObjectView& o) { return ordinary_item(o, fc::kItemRadius, 1.0f, fc::kTintParamA); });
  if (room) {
#if defined(__GNUC__) && defined(__x86_64__)
    if (fill_wide()) {
      EntityFillWide entities(&room);
      render_play_source().field_objects_walk(FieldObjectList::Entities, entities);
    } else
#endif
    {
      EntityFill entities(&room);
      render_play_source().field_objects_walk(FieldObjectList::Entities, entities);
    }
  }
  fill(FieldObjectList::RadiusObjects, [](const FieldObjectView& o) {
    return item_grid_insert_plain(&mesh_item_grid, &o.position, o.radius, 1.0f) != kItemGridFull;
  });
  fill(FieldObjectList::LargeObjects, [](const FieldObjectView& o) {
    return insert(o.position_copy, uint32_t(o.type_number), larger(o.item_radius, fc::kLargeLeastRadius),
                  fc::kLargeStrength, coloured(o.colour, fc::kType3ColourFactorB), coloured(o.colour, fc::kColourFactorA),
                  fc::kLargeParam, fc::kLargeParam);
  });
}

}  // namespace vantor
