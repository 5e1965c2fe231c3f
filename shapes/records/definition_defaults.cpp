/*
 * Writes default values into raw definition and handle records, and offers the per-kind constructs
 * through a table indexed by kind. kind_def_construct_value picks a table entry, which runs the
 * shared defaults and then stores its kind word.
 */
#include "shapes/records/definition_defaults.h"

#include <array>
#include <cstddef>
#include <utility>

#include "data/formats/data_arena.h"
#include "shapes/constants.h"

namespace vantor {

namespace sk = shape_constants;

void* kind_def_construct(void* record) {
  if (!record) return nullptr;
  auto* d = static_cast<KindDefinition*>(record);
  d->name = sk::kDefaultNameText;
  d->start_points = nullptr;
  d->start_point_count = 0;
  d->alt_start_points = nullptr;
  d->alt_start_point_count = 0;
  for (float& v : d->param_vector) v = 0.0f;
  data_handle_init(&d->data_handle);
  d->first_list = nullptr;
  d->first_count = 0;
  d->second_list = nullptr;
  d->second_count = 0;
  // The texts all point at one shared constant, so none of them may be freed or written through.
  for (const char*& text : d->texts) text = sk::kDefaultNameText;
  return record;
}

namespace {

// Drops the returned address so that the function fits the table's ValueFunc type.
template <uint32_t Kind>
void construct_as(void* record) {
  kind_def_construct_kind<Kind>(record);
}

template <size_t... Kind>
constexpr std::array<ValueFunc, sizeof...(Kind)> construct_table(std::index_sequence<Kind...>) {
  return {&construct_as<uint32_t(Kind)>...};
}

// Built at compile time with entry k constructing kind k, so the length also sets the highest kind
// accepted by the lookup below.
constexpr auto kConstructs = construct_table(std::make_index_sequence<sk::kKindWords + 1>{});

}  // namespace

ValueFunc kind_def_construct_value(uint32_t kind) { return kind < kConstructs.size() ? kConstructs[kind] : nullptr; }

void* shape_handle_record_construct(void* record) {
  if (!record) return nullptr;
  auto* r = static_cast<ShapeHandleRecord*>(record);
  r->words[0] = r->words[1] = 0;
  data_handle_init(&r->handle);
  for (uint32_t& v : r->values) v = 0;
  for (DataHandle& h : r->handles) data_handle_init(&h);
  return record;
}

}  // namespace vantor
