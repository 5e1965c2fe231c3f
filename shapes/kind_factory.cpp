/*
 * Turns a kind definition into a shape object in two stages. The kind word picks a constructor
 * from a table, and the constructor reads the kind's own values; then create_kind fills the
 * members that all kinds share. Start points are copied only after the data layer confirms that
 * their list is a loaded array of the right type and length.
 */
#include "shapes/kind_factory.h"

#include <new>

#include <spdlog/spdlog.h>

#include "data/formats/data_arena.h"
#include "render/play/play_source.h"
#include "shapes/constants.h"
#include "shapes/kind_definitions.h"
#include "shapes/kinds/shaped_kind1.h"
#include "shapes/kinds/shaped_kind10.h"
#include "shapes/kinds/shaped_kind11.h"
#include "shapes/kinds/shaped_kind12.h"
#include "shapes/kinds/shaped_kind13.h"
#include "shapes/kinds/shaped_kind14.h"
#include "shapes/kinds/shaped_kind15.h"
#include "shapes/kinds/shaped_kind16.h"
#include "shapes/kinds/shaped_kind17.h"
#include "shapes/kinds/shaped_kind18.h"
#include "shapes/kinds/shaped_kind2.h"
#include "shapes/kinds/shaped_kind3.h"
#include "shapes/kinds/shaped_kind4.h"
#include "shapes/kinds/shaped_kind5.h"
#include "shapes/kinds/shaped_kind6.h"
#include "shapes/kinds/shaped_kind7.h"
#include "shapes/kinds/shaped_kind8.h"
#include "shapes/kinds/shaped_kind9.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor {

namespace {

namespace sk = shape_constants;

using KindMaker = ShapedKind* (*)(const KindDefinition* definition, float spacing);

// Gives every class the same function signature, so that a constructor can be chosen from an
// array. The nothrow form returns null when memory runs out, which create_kind passes on to its
// caller.
template <typename T>
ShapedKind* make(const KindDefinition* definition, float spacing) {
  return new (std::nothrow) T(definition, spacing);
}

// The classes of kind words 1 to 18, in kind order; every other word gets
// the default rectangle.
constexpr KindMaker kKindMakers[sk::kKindWords] = {
    make<ShapedKind1>,
    make<ShapedKind2>,
    make<ShapedKind3>,
    make<ShapedKind4>,
    make<ShapedKind5>,
    make<ShapedKind6>,
    make<ShapedKind7>,
    make<ShapedKind8>,
    make<ShapedKind9>,
    make<ShapedKind10>,
    make<ShapedKind11>,
    make<ShapedKind12>,
    make<ShapedKind13>,
    make<ShapedKind14>,
    make<ShapedKind15>,
    make<ShapedKind16>,
    make<ShapedKind17>,
    make<ShapedKind18>,
};

// One unsigned comparison covers both ends of the range: word 0 wraps to the largest value and
// fails, 18 selects entry 17, and 19 goes to the default.
ShapedKind* make_for(uint32_t kind, const KindDefinition* definition, float spacing) {
  if (kind - 1u < sk::kKindWords) return kKindMakers[kind - 1u](definition, spacing);
  return make<ShapedKindDefault>(definition, spacing);
}

// The chosen list as the loader checked it: a count the loaded array holds;
// none for a list that is not a loaded array.
int32_t usable_start_points(const KindDefinition* d, const KindStartPoint* list, int32_t count) {
  // Must come before the cast below, which would turn a negative count into a huge unsigned one.
  if (count <= 0) return 0;
  if (!data_array_is_loaded(list, uint64_t(count), kind_start_point_type())) {
    // Null text is replaced by an empty string because the name goes to the logger as a C string.
    spdlog::warn(sk::kMsgStartPointsDropped, d->name ? d->name : "");
    return 0;
  }
  return count;
}

}  // namespace

ShapedKind* create_kind(const KindDefinition* d, float spacing) {
  if (!d) return nullptr;
  // The constructor runs before the shared members are filled, so a kind's constructor cannot use
  // the start points, the vector or the resolved data.
  ShapedKind* shape = make_for(d->kind, d, spacing);
  if (!shape) return nullptr;

  // An empty alternative list falls back to the main one. An alternative list that has a count but
  // fails the load check does not: the shape then gets no points from the definition.
  const bool alt = render_play_source().play_single_record_test() != 0 && d->alt_start_point_count > 0;
  const KindStartPoint* list = alt ? d->alt_start_points : d->start_points;
  const int32_t n = usable_start_points(d, list, alt ? d->alt_start_point_count : d->start_point_count);
  if (n > 0) {
    shape->start_points.resize(size_t(n));
    // Widens the three stored floats to four, with w at 1 to mark a position.
    for (int32_t i = 0; i < n; ++i) shape->start_points[size_t(i)] = Vec4{list[i].x, list[i].y, list[i].z, 1.0f};
  }
  shape->param_vector.x = d->param_vector[0];
  shape->param_vector.y = d->param_vector[1];
  shape->param_vector.z = d->param_vector[2];
  shape->param_scalar = d->param_scalar;
  // An unbound handle targets the null block, which resolves to nothing.
  shape->data_block = data_handle_resolve(d->data_handle);
  // Keeps the pointer and not a copy, so the definition has to stay loaded for as long as the
  // shape uses it.
  shape->definition = d;
  return shape;
}

}  // namespace vantor
