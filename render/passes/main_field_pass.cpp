#include "render/passes/main_field_pass.h"

#include <cstddef>

#include "core/bases/shaped_kind.h"
#include "render/api/frame_step.h"
#include "render/passes/constants.h"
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
};
static_assert(fc::kColourFactorA == 1.0f);

[[gnu::always_inline]] inline bool entity_sphere(const item_grid_detail::NearCells& near, const SphereLanes& lanes,
                                                 const FieldEntityView& o, float radius, __m128 radius_lanes,
                                                 float strength) {
  // The three and the flags after them, which every view holds; then 1
  // in the flags' place.
  static_assert(offsetof(FieldEntityView, object_flags) == offsetof(FieldEntityView, colour) + 12);
  const __m128 colour = _mm_loadu_ps(o.colour);
  const __m128 a = _mm_shuffle_ps(colour, _mm_unpackhi_ps(colour, lanes.ones), _MM_SHUFFLE(1, 0, 1, 0));
  const __m128 b = _mm_mul_ps(a, lanes.second_factor);
  return item_grid_detail::insert_near4(&mesh_item_grid, near, uint32_t(o.type_number), &o.position_copy, radius,
                                        radius_lanes, strength, a, b, fc::kItemParamA, fc::kItemParamB,
                                        0) != kItemGridFull;
}
#else
struct SphereLanes {
  float ordinary_radius = fc::kItemRadius, strong_radius = fc::kType67Radius;
};

[[gnu::always_inline]] inline bool entity_sphere(const item_grid_detail::NearCells& near, const SphereLanes&,
                                                 const FieldEntityView& o, float radius, float, float strength) {
  const Vec4 a = coloured(o.colour, fc::kColourFactorA), b = coloured(o.colour, fc::kColourFactorB);
  return item_grid_detail::insert_near(&mesh_item_grid, near, uint32_t(o.type_number), &o.position_copy, radius,
                                       strength, &a, &b, fc::kItemParamA, fc::kItemParamB, 0) != kItemGridFull;
}
#endif

// Of a source alone its radius and second colour are read (its run view
// holds them only).
static_assert(fc::kSourceType == kFieldRunSourceType);
[[gnu::always_inline]] inline bool entity_item(const item_grid_detail::NearCells& near, const SphereLanes& lanes,
                                               const FieldEntityView& o) {
  if (o.type_number == fc::kTintType || o.type_number == fc::kPlayerType) return true;
  if (o.object_flags & fc::kFlagNoGridItem) return true;
  if (o.type_number == fc::kSourceType)
    return insert(o.position_copy, uint32_t(o.type_number), larger(o.radius, fc::kType3LeastRadius), 1.0f,
                  coloured(o.colour2, fc::kType3ColourFactorA), coloured(o.colour2, fc::kType3ColourFactorB),
                  fc::kType3Param, fc::kType3Param);
  if (o.entity_type == fc::kStrongEntityType)
    return entity_sphere(near, lanes, o, fc::kType67Radius, lanes.strong_radius, fc::kType67Strength);
  if (o.entity_type == fc::kSkippedEntityType) return true;
  return entity_sphere(near, lanes, o, fc::kItemRadius, lanes.ordinary_radius, 1.0f);
}

// The entities' fill, a thousand a frame: one call a run, not one an
// entity. It changes no object, so it may take them a run at a time.
class EntityFill final : public FieldObjectRunVisitor {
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
    for (std::size_t i = 0; i < count; ++i)
      if (!entity_item(near_, lanes_, views[i])) return *room_ = false;
    return true;
  }

 private:
  bool* room_;
  const item_grid_detail::NearCells near_;
  const SphereLanes lanes_;
};

}  // namespace

void main_field_pass(MeshPassParams* params) {
  RenderPlaySource& source = render_play_source();
  params->skip = source.play_is_suspended(0) ? 1 : 0;
  params->step_length = step_length;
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
    EntityFill entities(&room);
    render_play_source().field_objects_walk(FieldObjectList::Entities, entities);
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
