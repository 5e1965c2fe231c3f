#include "entities/entity/entity_draw.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "core/bases/model_record.h"
#include "core/bases/shaped_kind.h"
#include "entities/entity/constants.h"
#include "entities/entity/entity_helpers.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/vec4_ops.h"
#include "render/batches/shape_outline.h"
#include "render/hub/item_collector.h"
#include "render/hub/item_styles.h"
#include "render/hub/markers_settled.h"

namespace vantor {

namespace ec = entity_constants;

HubItemSink entity_hub_item_sink = &hub_add_item;

namespace {

const KindDataBlock* kind_data_of(const Entity* entity) {
  return static_cast<const KindDataBlock*>(data_handle_resolve(entity->kind_data));
}

const MarkerDefaults* marker_defaults() {
  const EntityParamLinks* links = world_services().entity_param_links();
  return links ? static_cast<const MarkerDefaults*>(data_handle_resolve(links->marker_defaults)) : nullptr;
}

const HubItemStyle* style_of(const DataHandle& handle) {
  return static_cast<const HubItemStyle*>(data_handle_resolve(handle));
}

// What the hub does with a keyed style without making its item depends on
// the kind alone (no field of the style). The kind's name is a literal:
// asked once, not once per entity.
struct KeyedKind {
  KeyedItemStyle style;
  const char* name = style.item_kind_name();
};
[[gnu::always_inline]] inline const KeyedKind& keyed_kind() {
  static const KeyedKind kind;
  return kind;
}

// The hub is asked first for a keyed style while it is the sink and the
// kind is not suppressed: the tinted copy need not be built when it is full.
[[gnu::always_inline]] inline bool keyed_without_item_asked(const KeyedKind& keyed) {
  return entity_hub_item_sink == &hub_add_item && keyed.style.is_suppressed() != 1;
}

// What a kind's parameters hand the hub: the record, the marker shape and
// the keyed style's image, each the kind's own or else the defaults'.
struct KindMarkers {
  DataHandle kind_params;
  const KindParamRecord* params = nullptr;
  const HubItemStyle* shape = nullptr;
  const HubItemStyle* image = nullptr;
  // The four texts the pair of markers asks the hub with, when the shape
  // names its kind and suffix with texts that never change and the keyed
  // kind is not suppressed; else null.
  const char* shape_kind = nullptr;
  const char* shape_suffix = nullptr;
  const char* keyed_name = nullptr;
  const char* keyed_suffix = nullptr;
  // The four texts and the image are there: the pair may be asked whether
  // it is settled. Found with them, once per kind.
  bool settle_asked = false;
  // The pair was last found settled as of this stamp of the hub's, in this
  // collector: while both hold it still is. 0: not found so.
  uint64_t settled_at = 0;
  const HubItemCollector* settled_in = nullptr;
};

// Asked once per kind: the shape's style answers the same every time, and
// the keyed kind's answer is its class's.
void pair_texts_find(KindMarkers* m) {
  const KeyedKind& keyed = keyed_kind();
  if (m->shape == nullptr || !m->shape->item_texts_fixed() || keyed.style.is_suppressed() == 1) return;
  m->shape_kind = m->shape->item_kind_name();
  m->shape_suffix = m->shape->group_suffix(false);
  m->keyed_name = keyed.name;
  m->keyed_suffix = keyed.style.group_suffix(false);
  m->settle_asked = m->shape_kind != nullptr && m->keyed_name != nullptr && m->image != nullptr;
}

// The defaults are found (by defaults_of) only for a record that resolves.
template <class DefaultsOf>
KindMarkers kind_markers(const DataHandle& kind_params, DefaultsOf&& defaults_of) {
  KindMarkers m;
  m.kind_params = kind_params;
  m.params = static_cast<const KindParamRecord*>(data_handle_resolve(kind_params));
  if (!m.params) return m;
  const MarkerDefaults* defaults = defaults_of();
  m.shape = style_of(m.params->marker_shape);
  if (!m.shape && defaults) m.shape = style_of(defaults->shape);
  m.image = style_of(m.params->marker_style);
  if (!m.image && defaults) m.image = style_of(defaults->style);
  return m;
}

// The EntityHubWalk standing, if one does: the marker defaults once asked
// for and the kinds met so far, as they resolved, in a table by handle.
bool walk_active = false;
bool walk_defaults_found = false;
const MarkerDefaults* walk_defaults = nullptr;
constexpr uint32_t kWalkKinds = 64;
KindMarkers walk_kinds[kWalkKinds];
bool walk_kind_known[kWalkKinds] = {};

const MarkerDefaults* walk_marker_defaults() {
  if (!walk_active) return marker_defaults();
  if (!walk_defaults_found) {
    walk_defaults = marker_defaults();
    walk_defaults_found = true;
  }
  return walk_defaults;
}

// The kind asked for last, by its handle's eight bytes: a walk's entities
// mostly come in runs of one kind. Null: none since the kinds were forgotten.
KindMarkers* walk_last = nullptr;
uint64_t walk_last_handle = 0;

// The handle's three fields, alike when its bytes are.
static_assert(sizeof(DataHandle) == sizeof(uint64_t));
uint64_t handle_bytes(const DataHandle& h) {
  uint64_t bytes;
  std::memcpy(&bytes, &h, sizeof bytes);
  return bytes;
}

// The table's entry for the handle, made when the slot holds another.
[[gnu::always_inline]] inline const KindMarkers& walk_kind_slot(const DataHandle& kind_params) {
  const uint64_t bytes = handle_bytes(kind_params);
  const uint32_t at = (kind_params.target * 7u + kind_params.offset) % kWalkKinds;
  if (!(walk_kind_known[at] && handle_bytes(walk_kinds[at].kind_params) == bytes)) {
    walk_kinds[at] = kind_markers(kind_params, walk_marker_defaults);
    pair_texts_find(&walk_kinds[at]);
    walk_kind_known[at] = true;
  }
  walk_last = &walk_kinds[at];
  walk_last_handle = bytes;
  return walk_kinds[at];
}

// The kind already in the table (made the last, or found in its slot and
// made the last, as walk_kind_slot makes it); null when it must be made.
[[gnu::always_inline]] inline KindMarkers* walk_kind_held(const DataHandle& kind_params) {
  const uint64_t bytes = handle_bytes(kind_params);
  if (walk_last != nullptr && bytes == walk_last_handle) return walk_last;
  const uint32_t at = (kind_params.target * 7u + kind_params.offset) % kWalkKinds;
  if (!(walk_kind_known[at] && handle_bytes(walk_kinds[at].kind_params) == bytes)) return nullptr;
  walk_last = &walk_kinds[at];
  walk_last_handle = bytes;
  return &walk_kinds[at];
}

// The last kind is the slot's last made (only a miss makes one, and it
// becomes the last).
[[gnu::always_inline]] inline const KindMarkers& walk_kind_found(const DataHandle& kind_params) {
  if (walk_last != nullptr && handle_bytes(kind_params) == walk_last_handle) return *walk_last;
  return walk_kind_slot(kind_params);
}
KindMarkers walk_kind_markers(const DataHandle& kind_params) { return walk_kind_found(kind_params); }

// The shapes of the kind data met so far in the walk, by the data's handle
// (null where it or the shape does not resolve).
struct KindShape {
  DataHandle kind_data;
  const ModelRecord* shape = nullptr;
};
KindShape walk_shapes[kWalkKinds];
bool walk_shape_known[kWalkKinds] = {};

void walk_kinds_forget() {
  for (bool& known : walk_kind_known) known = false;
  for (bool& known : walk_shape_known) known = false;
  walk_last = nullptr;
}

const ModelRecord* kind_shape(const Entity* entity) {
  const KindDataBlock* data = kind_data_of(entity);
  if (!data) return nullptr;
  // The kind data names its shape through a handle of any type.
  return static_cast<const ModelRecord*>(data_handle_resolve_typed(data->shape, ec::kShapeTypeName));
}

}  // namespace

const PulseDraw& entity_base_pulse() {
  static const PulseDraw pulse{ec::kPulseRate, ec::kPulsePeriod, ec::kPulseFold,
                               ec::kPulseFloor, ec::kPulseScaleSlope, ec::kPulseScaleBase};
  return pulse;
}

void entity_pulse_matrix(Mat44* out, const Mat44* matrix, float s) {
#if defined(__SSE2__)
  // The scale's rows are known, so they are not built: its diagonal is 1 x s
  // and the rest of its first three rows 0 x s, which may be -0 or no number.
  const float d = 1.0f * s;
  const float z = 0.0f * s;
  const __m128 b0 = _mm_loadu_ps(matrix->m[0]);
  const __m128 b1 = _mm_loadu_ps(matrix->m[1]);
  const __m128 b2 = _mm_loadu_ps(matrix->m[2]);
  const __m128 b3 = _mm_loadu_ps(matrix->m[3]);
  // One row of the product: ((x b0 + y b1) + z b2) + w b3.
  const auto row = [&](float x, float y, float zz, float w, float* to) __attribute__((always_inline)) {
    __m128 a = _mm_mul_ps(_mm_set1_ps(x), b0);
    a = _mm_add_ps(a, _mm_mul_ps(_mm_set1_ps(y), b1));
    a = _mm_add_ps(a, _mm_mul_ps(_mm_set1_ps(zz), b2));
    a = _mm_add_ps(a, _mm_mul_ps(_mm_set1_ps(w), b3));
    _mm_storeu_ps(to, a);
  };
  Mat44 t;
  row(d, z, z, z, t.m[0]);
  row(z, d, z, z, t.m[1]);
  row(z, z, d, z, t.m[2]);
  row(0.0f, 0.0f, 0.0f, 1.0f, t.m[3]);
  *out = t;
#else
  Mat44 scale;
  mat44_identity(&scale);
  const Vec4 k{s, s, s, s};
  matrix_scale(&scale, &scale, &k);
  matrix_multiply(out, &scale, matrix);
#endif
}

void entity_pulse_draw(const Mat44* matrix, const ModelRecord* shape, const Vec4& colour, float age,
                       const PulseDraw& p, bool alpha_times_u) {
  // Both copies' phase starts from the same remainder.
  const double phase = std::fmod(double(age * p.rate), p.period);
  for (int i = 0; i < 2; ++i) {
    const double t = phase + double(i);
    const float u = t < 1.0 ? float(t) : float(double(p.fold) - t);
    if (u < p.floor) continue;
    const float s = u * p.slope + p.base;
    Mat44 m;
    entity_pulse_matrix(&m, matrix, s);
    const Vec4 tint{colour.x, colour.y, colour.z, alpha_times_u ? colour.w * u : u};
    line_part_submit(&m, shape, &tint, 0);
  }
}

const ModelRecord* entity_kind_shape(const Entity* entity) {
  if (!walk_active) return kind_shape(entity);
  // Within a walk a kind's shape is found once: the typed lookup searches
  // the schema by name and the record's tree.
  const DataHandle& key = entity->kind_data;
  const uint32_t at = (key.target * 7u + key.offset) % kWalkKinds;
  KindShape& k = walk_shapes[at];
  if (walk_shape_known[at] && k.kind_data.target == key.target && k.kind_data.serial == key.serial &&
      k.kind_data.offset == key.offset)
    return k.shape;
  k.kind_data = key;
  k.shape = kind_shape(entity);
  walk_shape_known[at] = true;
  return k.shape;
}

void entity_base_draw(Entity* entity, const Mat44* matrix) {
  if (!kind_data_of(entity)) return;
  const ModelRecord* shape = entity_kind_shape(entity);
  const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
  if (!(entity->flags & kSpawning)) {
    line_part_submit(matrix, shape, &white, 0);
    return;
  }
  entity_pulse_draw(matrix, shape, white, entity->spawn_time, entity_base_pulse());
}

void entity_base_update_heading(Entity* entity) {
  const KindDataBlock* data = kind_data_of(entity);
  if (!data || data->heading_mode == 3) {
    entity->touch(nullptr);
    return;
  }
  if (data->heading_mode == 1) {
    entity->direction = entity->velocity;
    vec4_normalize(&entity->direction);
    return;
  }
  if (data->heading_mode != 2) return;
  const WorldObject* target = entity_find_linked_target(entity);
  if (!target) return;
  Vec4 h = v4_sub(target->position, entity->position);
  if (vec4_normalize_eps(&h) == 0.0f) {
    // The target stands on the entity: a heading across the surface.
    Vec4 n;
    if (ShapedKind* field = world_services().play_field_shape())
      field->surface_normal_at(&n, &entity->position, &entity->surface_index);
    if (std::fabs(n.z - n.y) > std::fabs(n.x - n.z)) h = Vec4{0.0f, n.z, -n.y, 0.0f};
    else h = Vec4{-n.z, 0.0f, n.x, 0.0f};
    vec4_normalize(&h);
  }
  entity->direction = h;
}

namespace {

// The keyed item of a style, tinted, made and handed to the sink.
[[gnu::noinline]] void keyed_image_made(const Vec4* position, const HubItemStyle* image, const float* scale) {
  KeyedItemStyle style;
  // A keyed style is copied whole, as the assignment copies it field by field.
  if (typeid(*image) == typeid(KeyedItemStyle)) style = *static_cast<const KeyedItemStyle*>(image);
  else hub_item_style_assign(&style, image);
  for (int i = 0; i < 3; ++i) style.base_colour[i] *= scale[i];
  entity_hub_item_sink(position, &style, 1, 1);
}

// The keyed item of a style, tinted; the marker defaults stand in for a
// style that does not resolve. While the hub is full the copy is not built
// for nothing.
void keyed_image_add(const Vec4* position, const HubItemStyle* image, const float* scale) {
  if (!image) return;
  const KeyedKind& keyed = keyed_kind();
  if (keyed_without_item_asked(keyed) && hub_add_without_item(keyed.name, keyed.style.group_suffix(false))) return;
  keyed_image_made(position, image, scale);
}

// The own style when it resolves, else the defaults' style.
void keyed_item_add(const Vec4* position, const DataHandle* own_style, const float* scale,
                    const MarkerDefaults* defaults) {
  const HubItemStyle* image = own_style ? style_of(*own_style) : nullptr;
  if (!image && defaults) image = style_of(defaults->style);
  keyed_image_add(position, image, scale);
}

// The markers asked whole.
[[gnu::noinline]] void hub_items_whole(Entity* entity) {
  // Within a walk a kind's markers are found once.
  const KindMarkers m =
      walk_active ? walk_kind_markers(entity->kind_params) : kind_markers(entity->kind_params, marker_defaults);
  if (!m.params) return;
  const Vec4 at = entity->position;
  if (m.shape && m.image) {
    const KeyedKind& keyed = keyed_kind();
    if (keyed_without_item_asked(keyed)) {
      // Both to the hub in one call: the keyed add asks what the shape's
      // was just told.
      if (!hub_add_item_then_without(&at, m.shape, keyed.name, keyed.style.group_suffix(false)))
        keyed_image_made(&at, m.image, m.params->colour_d);
      return;
    }
  }
  if (m.shape) entity_hub_item_sink(&at, m.shape, 1, 1);
  keyed_image_add(&at, m.image, m.params->colour_d);
}

}  // namespace

// Entity's own, with the body here: the draw walk calls it for nearly
// every entity, and a body elsewhere would cost each call a jump more.
void Entity::hub_items() {
  Entity* const entity = this;
  // A busy frame's pairs nearly all end at once: asked so first, from the
  // answers of a kind the walk holds, without the position and no call
  // before. Once so, the kind's answer stands until the hub changes what
  // it was found from (no hub at all answers the same).
  if (walk_active)
    if (KindMarkers* k = walk_kind_held(entity->kind_params)) {
      if (entity_hub_item_sink != &hub_add_item) return hub_items_whole(entity);
      if (k->settled_at == hub_settle_stamp) {
        const DrawingHub* hub = drawing_hub;
        if (hub == nullptr || hub->collector == k->settled_in) return;
      }
      if (k->settle_asked &&
          hub_markers_settled_here(k->shape_kind, k->shape_suffix, k->keyed_name, k->keyed_suffix)) {
        if (drawing_hub != nullptr && drawing_hub->collector != nullptr) {
          k->settled_at = hub_settle_stamp;
          k->settled_in = drawing_hub->collector;
        }
        return;
      }
    }
  hub_items_whole(entity);
}

void entity_base_hub_items(Entity* entity) { entity->Entity::hub_items(); }

void entity_keyed_item_add(const Vec4* position, const DataHandle* own_style, const float* scale) {
  keyed_item_add(position, own_style, scale, walk_marker_defaults());
}

// An inner walk starts afresh; the outer one finds again what it needs.
EntityHubWalk::EntityHubWalk() : outer_active_(walk_active) {
  walk_active = true;
  walk_defaults_found = false;
  walk_kinds_forget();
}
EntityHubWalk::~EntityHubWalk() {
  walk_active = outer_active_;
  walk_defaults_found = false;
  walk_kinds_forget();
}

}  // namespace vantor
