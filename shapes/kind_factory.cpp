#include "shapes/kind_factory.h"

#include <new>

#include <spdlog/spdlog.h>

#include "data/formats/data_arena.h"
#include "render/play/play_source.h"
#include "shapes/constants.h"
#include "shapes/kind_definitions.h"
#include "shapes/shaped_kind13.h"
#include "shapes/shaped_kind18.h"
#include "shapes/shaped_kind5.h"
#include "shapes/shaped_kind8.h"
#include "shapes/shaped_kind9.h"
#include "shapes/shaped_kind_default.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

using KindMaker = ShapedKind* (*)(const KindDefinition* definition, float spacing);

template <typename T>
ShapedKind* make(const KindDefinition* definition, float spacing) {
  return new (std::nothrow) T(definition, spacing);
}

// The classes of kind words 1 to 18, each wired in here as it is built; a
// kind without one gets the default rectangle.
constexpr KindMaker kKindMakers[sk::kKindWords] = {
    nullptr,  // 1
    nullptr,  // 2
    nullptr,  // 3
    nullptr,  // 4
    make<ShapedKind5>,  // 5
    nullptr,  // 6
    nullptr,  // 7
    make<ShapedKind8>,  // 8
    make<ShapedKind9>,  // 9
    nullptr,  // 10
    nullptr,  // 11
    nullptr,  // 12
    make<ShapedKind13>,  // 13
    nullptr,  // 14
    nullptr,  // 15
    nullptr,  // 16
    nullptr,  // 17
    make<ShapedKind18>,  // 18
};

ShapedKind* make_for(uint32_t kind, const KindDefinition* definition, float spacing) {
  if (kind - 1u < sk::kKindWords) {
    if (KindMaker m = kKindMakers[kind - 1u]) return m(definition, spacing);
    static bool warned[sk::kKindWords] = {};
    if (!warned[kind - 1u]) {
      warned[kind - 1u] = true;
      spdlog::warn(sk::kMsgKindNotBuilt, kind);
    }
  }
  return make<ShapedKindDefault>(definition, spacing);
}

// The chosen list as the loader checked it: a count the loaded array holds,
// capped; none for a list that is not a loaded array.
int32_t usable_start_points(const KindDefinition* d, const KindStartPoint* list, int32_t count) {
  if (count <= 0) return 0;
  if (!data_array_is_loaded(list, uint64_t(count), kind_start_point_type())) {
    spdlog::warn(sk::kMsgStartPointsDropped, d->name ? d->name : "");
    return 0;
  }
  if (count > sk::kStartPointLimit) {
    spdlog::warn(sk::kMsgStartPointsCapped, d->name ? d->name : "", count, sk::kStartPointLimit);
    return sk::kStartPointLimit;
  }
  return count;
}

}  // namespace

ShapedKind* create_kind(const KindDefinition* d, float spacing) {
  if (!d) return nullptr;
  ShapedKind* shape = make_for(d->kind, d, spacing);
  if (!shape) return nullptr;

  const bool alt = render_play_source().play_single_record_test() != 0 && d->alt_start_point_count > 0;
  const KindStartPoint* list = alt ? d->alt_start_points : d->start_points;
  const int32_t n = usable_start_points(d, list, alt ? d->alt_start_point_count : d->start_point_count);
  if (n > 0) {
    shape->points.resize(size_t(n));
    for (int32_t i = 0; i < n; ++i) shape->points[size_t(i)] = Vec4{list[i].x, list[i].y, list[i].z, 1.0f};
  }
  shape->def_vector.x = d->param_vector[0];
  shape->def_vector.y = d->param_vector[1];
  shape->def_vector.z = d->param_vector[2];
  shape->def_value = d->param_scalar;
  // An unbound handle targets the null block, which resolves to nothing.
  shape->linked_data = data_handle_resolve(d->data_handle);
  shape->definition = d;
  return shape;
}

}  // namespace vantor
