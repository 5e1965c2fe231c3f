#include "entities/world/definition_binding.h"

#include <strings.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/objects/hashes.h"
#include "core/bases/object_definition.h"
#include "entities/definitions/constants.h"
#include "entities/definitions/definition_cache.h"
#include "entities/world/constants.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/strip.h"
#include "render/api/render_objects.h"
#include "render/api/scene_view.h"
#include "render/resources/drawables.h"
#include "render/resources/shape_instance.h"

namespace vantor {

namespace wc = world_constants;

namespace {

template <typename T>
const T* array_at(const DataArray& array, uint32_t i) {
  return static_cast<const T*>(array.data) + i;
}

const KindParamRecord* kind_record(const WorldObject* object) {
  return static_cast<const KindParamRecord*>(data_handle_resolve(object->kind_params));
}

// The stride through the second part list: every part for type 59, else
// spread by the detail factor; never below 1.
[[gnu::always_inline]] inline uint32_t secondary_stride(int32_t type_number, uint32_t n) {
  if (type_number == 59) return 1;
  const float factor = world_services().part_detail_factor();
  const float t = std::fma(float(n) - 1.0f, 1.0f - factor, 1.0f);
  if (!(t >= 1.0f)) return 1;
  if (t >= float(n)) return n > 0 ? n : 1;
  return uint32_t(t);
}

constexpr size_t kKeyPrefix = sizeof wc::kDefinitionKeyPrefix - 1;
constexpr size_t kKeptText = 48;

// Every object made looks its definition up by one of a few constant texts:
// a slot keeps a text's two hashes and its prefixed key, taken while its
// copy still reads the same.
struct NameKeys {
  const char* name = nullptr;
  uint32_t length = 0;
  uint32_t name_hash = 0;  // string_hash31 of the text
  uint32_t key_hash = 0;   // the cache's key of the prefixed text
  char key[kKeyPrefix + kKeptText] = {};  // the prefix, then the text
  const char* text() const { return key + kKeyPrefix; }
};
// A play uses a few dozen texts: with one slot each for sixteen, pairs of
// them took each other's slot at every bind (a reward's two among them).
// A text may sit in any of four slots from its own; a new one takes the
// first free, or its own when none is. With 64 slots, where the texts lie
// could still leave four in a row taken, and two texts taking turns.
constexpr uint32_t kNameSlots = 256;
constexpr uint32_t kNameProbes = 4;
thread_local NameKeys t_name_keys[kNameSlots];

uint32_t name_home(const char* name) {
  return uint32_t((uint64_t(reinterpret_cast<uintptr_t>(name)) * 0x9E3779B97F4A7C15ull) >> 56);
}

NameKeys& name_slot(const char* name, bool& known) {
  const uint32_t home = name_home(name);
  NameKeys* free_slot = nullptr;
  for (uint32_t i = 0; i < kNameProbes; ++i) {
    NameKeys& slot = t_name_keys[(home + i) % kNameSlots];
    if (slot.name == name) {
      known = std::strcmp(slot.text(), name) == 0;
      return slot;
    }
    if (!slot.name && !free_slot) free_slot = &slot;
  }
  known = false;
  return free_slot ? *free_slot : t_name_keys[home];
}

// Every part starts from the same defaults: made once and copied, not
// built again field by field for each part of every object made.
[[gnu::always_inline]] inline const ObjectPart& part_defaults() {
  static const ObjectPart defaults = [] {
    ObjectPart p;
    object_part_init(&p);
    return p;
  }();
  return defaults;
}

// The parts of the definition's second list an object of the type keeps:
// one in every stride from the first.
struct SecondaryPick {
  uint32_t n = 0, stride = 1, count = 0;
};
[[gnu::always_inline]] inline SecondaryPick secondary_pick(const WorldObject* object,
                                                           const ObjectDefinition* definition) {
  SecondaryPick pick;
  pick.n = uint32_t(definition->tagged_parts.size());
  if (pick.n == 0) return pick;
  pick.stride = secondary_stride(object->type_number, pick.n);
  pick.count = (pick.n - 1) / pick.stride + 1;
  return pick;
}

// The definition's parts at the ends of the arrays, with the second list's
// pick made beforehand; the arrays are already sized for them.
[[gnu::always_inline]] inline void parts_append(WorldObject* object, const ObjectDefinition* definition,
                                                const SecondaryPick& pick) {
  const ObjectPart& defaults = part_defaults();
  for (const DefinitionPart& part : definition->parts) {
    object->primary_parts.push_back(defaults);
    object->primary_parts.back().definition_part = &part;
  }
  for (uint32_t i = 0; i < pick.n; i += pick.stride) {
    object->secondary_parts.push_back(defaults);
    object->secondary_parts.back().definition_part = &definition->tagged_parts[i];
  }
}

}  // namespace

// Flattened, as the binding of the kill's objects below is: the appends
// would otherwise call out for every part, as they share the code.
[[gnu::flatten]] void object_bind_definition(WorldObject* object, const char* name) {
  object->definition_name = name;
  object->definition = definition_lookup(object);
  const ObjectDefinition* definition = object->definition;
  if (!definition) return;
  // Sized once: growing by steps would take, copy and give back the array
  // several times over for every object made.
  object->primary_parts.reserve(object->primary_parts.size() + definition->parts.size());
  const ObjectPart& defaults = part_defaults();
  for (const DefinitionPart& part : definition->parts) {
    object->primary_parts.push_back(defaults);
    object->primary_parts.back().definition_part = &part;
  }
  const uint32_t n = uint32_t(definition->tagged_parts.size());
  if (n == 0) return;
  const uint32_t stride = secondary_stride(object->type_number, n);
  object->secondary_parts.reserve(object->secondary_parts.size() + (n - 1) / stride + 1);
  for (uint32_t i = 0; i < n; i += stride) {
    object->secondary_parts.push_back(defaults);
    object->secondary_parts.back().definition_part = &definition->tagged_parts[i];
  }
}

// The parts of both definitions in turn, as two binds one after the other
// append them, but each array sized once for both: the second bind would
// take larger arrays, copy the first's parts into them and give the first
// arrays back.
[[gnu::flatten]] void object_bind_definition_after(WorldObject* object, const char* name) {
  const ObjectDefinition* first = object->definition;
  object->definition_name = name;
  object->definition = definition_lookup(object);
  const ObjectDefinition* second = object->definition;
  const SecondaryPick none;
  const SecondaryPick first_pick = first ? secondary_pick(object, first) : none;
  const SecondaryPick second_pick = second ? secondary_pick(object, second) : none;
  const size_t primary = (first ? first->parts.size() : 0) + (second ? second->parts.size() : 0);
  object->primary_parts.reserve(object->primary_parts.size() + primary);
  if (const uint32_t secondary = first_pick.count + second_pick.count)
    object->secondary_parts.reserve(object->secondary_parts.size() + secondary);
  if (first) parts_append(object, first, first_pick);
  if (second) parts_append(object, second, second_pick);
}

namespace {

// A text not kept, or whose slot's copy no longer reads the same: hashed,
// keyed and given a slot.
[[gnu::noinline, gnu::cold]] const ObjectDefinition* definition_lookup_unkept(WorldObject* object, const char* name) {
  bool known = false;
  NameKeys& kept = name_slot(name, known);
  if (known) object->definition_name_hash = kept.name_hash;
  else string_hash31(&object->definition_name_hash, name);
  DefinitionCache* cache = definition_cache_service();
  if (!cache) return nullptr;
  // A kept text's key is already put together in its slot.
  if (known) return definition_cache_get_keyed(cache, kept.key, kKeyPrefix + kept.length, kept.key_hash, 0);
  // Otherwise on the stack where the cache could take it at all, not in a
  // string of its own on the heap.
  char key[definition_constants::kRequestNameSize];
  const size_t n = std::strlen(name);
  if (kKeyPrefix + n < sizeof key) {
    std::memcpy(key, wc::kDefinitionKeyPrefix, kKeyPrefix);
    std::memcpy(key + kKeyPrefix, name, n + 1);
    if (n >= kKeptText) return definition_cache_get(cache, key, 0);
    kept.name = name;
    std::memcpy(kept.key, key, kKeyPrefix + n + 1);
    kept.length = uint32_t(n);
    kept.name_hash = object->definition_name_hash;
    kept.key_hash = definition_cache_key(key, kKeyPrefix + n);
    return definition_cache_get_keyed(cache, key, kKeyPrefix + n, kept.key_hash, 0);
  }
  const std::string long_key = std::string(wc::kDefinitionKeyPrefix) + name;
  return definition_cache_get(cache, long_key.c_str(), 0);
}

}  // namespace

const ObjectDefinition* definition_lookup(WorldObject* object) {
  const char* name = object->definition_name;
  if (!name || !name[0]) return nullptr;
  // Nearly every lookup is of a kept text: that is done here, with few
  // registers to save, and the rest out of line, where the slots are
  // looked through again.
  const uint32_t home = name_home(name);
  for (uint32_t i = 0; i < kNameProbes; ++i) {
    const NameKeys& kept = t_name_keys[(home + i) % kNameSlots];
    if (kept.name != name) continue;
    if (std::strcmp(kept.text(), name) != 0) break;
    object->definition_name_hash = kept.name_hash;
    DefinitionCache* cache = definition_cache_service();
    if (!cache) return nullptr;
    return definition_cache_get_keyed(cache, kept.key, kKeyPrefix + kept.length, kept.key_hash, 0);
  }
  return definition_lookup_unkept(object, name);
}

void object_apply_params(WorldObject* object, const KindParamRecord* record) {
  if (record) {
    object->scale_x = object->scale_y = object->scale_z = record->scale;
    for (int i = 0; i < 3; ++i) {
      object->colour_c[i] = record->colour_c[i];
      object->colour_b[i] = record->colour_b[i];
    }
    object->colour_c[3] = 1.0f;
    for (int i = 0; i < 4; ++i) object->colour_d[i] = record->colour_d[i];
    object->colour_b[3] = 1.0f;
    object->kind_value = record->kind_value;
    object->base_radius = record->radius;
    object->radius = object->base_radius * object->scale_x;
    object->outer_radius = object->radius * record->outer_factor;

    if (const auto* params = static_cast<const AttachmentParams*>(data_handle_resolve(record->attachment)))
      object->set_attachment(*params);

    for (uint32_t s = 0; s < record->part_settings.count; ++s) {
      const PartSetting* setting = array_at<PartSetting>(record->part_settings, s);
      if (!setting->name) continue;
      for (ObjectPart& part : object->primary_parts) {
        if (!part.definition_part || strcasecmp(part.definition_part->name.c_str(), setting->name) != 0) continue;
        part.spin_axis = Vec4{setting->spin_axis[0], setting->spin_axis[1], setting->spin_axis[2], 0.0f};
        part.spin_rate = setting->spin_rate * wc::kSpinRateScale;
        part.spinning = part.spin_rate == 0.0f ? 0 : 1;
        if (part.spinning) object->parts_may_spin = 1;
        part.own_colour_c = setting->own_colour_c;
        part.own_colour_d = setting->own_colour_d;
        for (int i = 0; i < 4; ++i) {
          part.part_colour_c[i] = setting->part_colour_c[i];
          part.part_colour_d[i] = setting->part_colour_d[i];
        }
      }
    }
    object_build_render_entries(object);
  }
  // A bound definition replaces the kind's outline table.
  if (object->definition) {
    object->outline_point_count = 0;
    object->outline_points = nullptr;
  }
}

void entity_apply_kind_params(WorldObject* object) {
  WorldServices& services = world_services();
  services.data_handle_find(&object->kind_params, object->definition_name);
  object_apply_params(object, kind_record(object));
  object->surface_param = wc::kSurfaceParam;
  if (const EntityParamLinks* links = services.entity_param_links()) {
    if (const auto* effect = static_cast<const AppearanceEffectBlock*>(data_handle_resolve(links->appearance_effect)))
      object->spawn_duration = effect->default_fade_length;
  }
  const KindParamRecord* record = kind_record(object);
  if (!record) return;
  if (record->spawn_fade_length > 0.0f) object->spawn_duration = record->spawn_fade_length;
  // Most kinds have no drawables: the placement is made for the first. The
  // handle is asked again after each drawable made, which may load, but the
  // first ask is the one just made.
  Mat44 placement;
  bool placed = false;
  for (uint32_t i = 0;; ++i) {
    if (i != 0) record = kind_record(object);
    if (!record || i >= record->part_descriptions.count) break;
    if (!placed) {
      mat44_identity(&placement);
      placement.m[3][0] = object->position.x;
      placement.m[3][1] = object->position.y;
      placement.m[3][2] = object->position.z;
      placement.m[3][3] = object->position.w;
      placed = true;
    }
    RenderObject* drawable = render_object_create(array_at<PartDescription>(record->part_descriptions, i));
    if (!drawable) continue;
    const float k = wc::kDefaultBaseRadius;
    const float size[4] = {k * object->scale_x, k * object->scale_y, k * object->scale_z, 1.0f};
    drawable_set_scale(drawable, size);
    drawable_set_matrix(drawable, &placement);
    object->drawable_parts.push_back(drawable);
    object->step_extras_maybe = 1;
  }
}

void object_parts_apply(WorldObject* object, const PartDescription* resource) {
  for (RenderObject* drawable : object->drawable_parts) render_object_apply_def(drawable, resource);
}

}  // namespace vantor
