// The records of the title's data that kind parameters are read from, as the
// data loader lays them out in memory, and the entity links of the global
// parameter block. Their types are registered with the data store's schema.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"
#include "platform/maths/strip.h"
#include "platform/maths/vector_math.h"
#include "render/api/render_objects.h"

namespace vantor {

// A fixed piece of scenery hanging on an object.
struct EntryDescription {
  const char* entry_label;    // null gives an empty name
  DataHandle entry_resource;  // a PropItemDef: the resource it shows and what to request for it
  float entry_offset[3];
  float entry_angles[3];      // about x, y and z, in the data's angle unit
  float entry_scale[3];
  float entry_colour[4];
  float entry_param;
};

// Spin and colours of the object's parts of one name.
struct PartSetting {
  const char* name;
  float spin_axis[3];
  float spin_rate;  // in the data's angle unit per second
  uint8_t own_colour_c;
  float part_colour_c[4];
  uint8_t own_colour_d;
  float part_colour_d[4];
};

// Two lists of part names that the definition loader keeps as own parts.
struct PartGroup {
  DataArray names;        // const char* elements
  DataArray more_names;   // const char* elements
};

// A kind's parameter block, found by the kind's name in the data store's
// first registry (its head is the registry's named record).
struct KindParamRecord {
  const char* name;
  uint8_t disabled;
  float spawn_fade_length;  // used when above 0
  float radius;
  float scale;
  float kind_value;
  float colour_c[4];  // the alpha is not used
  float colour_d[4];
  float colour_b[4];  // the alpha is not used
  float outer_factor;
  DataHandle piece_draw_params;  // a PieceDrawParams record, or none
  DataHandle attachment;    // an AttachmentParams block
  DataHandle marker_shape;  // a drawing-hub style: the marker's shape item
  DataHandle marker_style;  // a keyed drawing-hub style
  DataArray entry_descriptions;  // EntryDescription elements
  DataArray part_descriptions;   // PartDescription elements
  DataArray part_settings;       // PartSetting elements
  DataArray part_groups;         // PartGroup elements
};

// What a kind's data names to play when one of its entities dies: its
// second operation plays the effect at a point (the loaded classes derive
// from it).
class KindEffect {
 public:
  virtual ~KindEffect() = default;
  virtual int32_t play(const Vec4* point) const = 0;
};

// A kind's data block in the data store's second registry, found by the
// data name an entity is built with.
struct KindDataBlock {
  const char* name;
  DataHandle shape;        // a ModelRecord: the kind's own shape
  int32_t heading_mode;    // 1 follow the motion, 2 face the target, 3 hand over
  DataHandle effect_object;  // a KindEffect, or none
};

// The sizes and style words of the parts' instances and the outline block.
struct PieceDrawParams {
  float draw_param_0;
  float draw_param_1;
  float draw_param_2;
};

// The spawn pieces' tuning: the sideways spread of their start, the depth
// factor of the spread, the largest start angle and the exponent of the
// colour fade.
struct PieceTuning {
  float piece_spread;
  float piece_depth;
  float piece_spin_range;
  float piece_fade_exponent;
};

struct AppearanceEffectBlock {
  float default_fade_length;  // the spawn fade of every world object
};

struct EntityDefaults {
  DataHandle piece_draw_params;
  DataHandle piece_tuning;  // PieceTuning
};

struct MarkerDefaults {
  DataHandle shape;
  DataHandle style;
};

// What a participant's defeat shows: the effect record (a keyed hub style)
// copied to the drawing hub at the defeat position.
struct DefeatBlock {
  DataHandle effect;  // KeyedItemStyle
};

// The entity section of the global parameter block.
struct EntityParamLinks {
  DataHandle appearance_effect;  // AppearanceEffectBlock
  DataHandle entity_defaults;    // EntityDefaults
  DataHandle marker_defaults;    // MarkerDefaults
  DataHandle defeat_block;       // DefeatBlock
};

// The look of the rolling pair's trail: two colours blended at random and
// brightened, the particles per step, their sideways spread and the range
// of their forward speed.
struct TrailParams {
  float colour_a[4];
  float colour_b[4];
  float brightness;
  int32_t count;
  float spread;
  float speed_min;
  float speed_max;
};

}  // namespace vantor
