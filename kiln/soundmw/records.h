// The records of an event project as the sound-data readers fill them and
// the mixer plays them: projects, banks, event groups, events with their
// layered bodies, variant sets and categories.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kiln/soundmw/list.h"
#include "kiln/soundmw/project_memory.h"

namespace kiln::soundmw {

struct EventSystem;
struct SoundProject;
struct ProjectGroup;
struct Event;
struct EventInstance;
struct SoundCategory;
struct BankData;
struct VariantSet;

// The caller's load options; a field counts only when `size` reaches past it.
struct LoadOptions {
  uint32_t size = 0;
  const char* option_text = nullptr;  // copied into every bank of the project
  float entry_fraction = 0.0f;        // share of each variant set's entries kept
  uint32_t image_length = 0;          // non-zero: the name is a memory image
  uint32_t category_override = 0;     // non-zero: the root category's levels apply
  uint32_t instance_reserve = 0;      // event instances the project reserves
};

#define SOUNDMW_LOAD_OPTION(options, field) \
  ((options) && (options)->size >= offsetof(::kiln::soundmw::LoadOptions, field) + sizeof((options)->field))

struct UserProperty {
  ListLink<UserProperty> link;
  char* name;
  uint32_t type;  // 0 integer, 1 real, 2 text
  union {
    int32_t integer;
    float real;
    char* text;
  } value;
};
using UserPropertyList = List<UserProperty, &UserProperty::link>;

struct PlatformValue {
  uint8_t bytes[8];
  uint32_t word;
};

struct ProjectBank {
  ListLink<ProjectBank> link;
  uint32_t mode;
  char* name;
  uint32_t option;
  char* option_text;
  SoundProject* project;
  uint32_t platform_value_count;
  PlatformValue platform_values[32];
  BankData* data;  // decoded samples while a group holds them
};

struct VariantProperties {
  uint32_t mode_word;  // bits 0-1 selector, 2 flag B, 3 flag A, 4-7 play mode
  uint32_t value1;
  int32_t range_low;
  int32_t range_high;
  uint32_t value2;
  uint32_t value3;
  uint32_t value4;
  float real1;
  uint32_t value5;
  uint32_t value6;
  uint32_t value7;
  float real2;
  float real3;
  float real4;
  uint16_t short1;
  uint16_t short2;
  uint16_t short3;
  SoundProject* project;
};

// Play mode of a property block: bits 6-7 its kind, bits 4-5 its options.
inline uint32_t variant_play_mode(const VariantProperties* p) { return p ? (p->mode_word >> 4) & 0xF : 0; }

struct Variant {
  uint32_t kind;    // 0 wave, 1, 2, 3
  uint32_t weight;
  uint32_t word_a;  // bank index
  uint32_t word_b;  // sub-sound index
  uint32_t word_c;
  char* file_name;
};

struct VariantSet {
  ListLink<VariantSet> link;
  VariantProperties* properties;
  uint32_t properties_index;
  uint32_t name_ref;
  uint32_t kept;
  uint32_t* order_table;
  Variant* variants;
  uint32_t cursor;  // the mixer's place in a sequence
};

struct PlacementData {
  uint16_t variant_set_index;
  VariantSet* variant_set;
  char* variant_set_name;  // older files name the set; the link step finds it
  uint32_t v1, v2, v3, v4, v5, v6, v7, v8;
  int32_t v9;
  uint32_t data_flags;
};

struct SoundPlacement {
  ListLink<SoundPlacement> link;
  uint32_t flags;  // 0x02, 0x04, 0x10, 0x20 from the file
  PlacementData* data;
};

struct Envelope {
  ListLink<Envelope> link;
  uint32_t flags;
  uint32_t flags2;
  char* target_name;
  uint32_t e1;
  int32_t parent_index;
  Envelope* parent;
  uint32_t* points;  // indexes into the project's property entries
  uint16_t point_count;
  uint32_t e2;
  uint8_t option;
};

struct EventParameterDef {
  ListLink<EventParameterDef> link;
  uint32_t name_ref;
  float r1, r2, r3, r4;
  uint32_t flags;
  float r5;
  uint32_t stop_count;
  float* stop_points;
  void* companion;
  uint32_t position;
};

struct EventLayer {
  ListLink<EventLayer> link;
  Event* event;
  uint32_t flags;
  int32_t l1;
  uint16_t parameter_index;  // 0xFFFF: none
  EventParameterDef* parameter;
  char* parameter_name;  // older files name the parameter; linked when it is read
  List<SoundPlacement, &SoundPlacement::link> placements;
  List<Envelope, &Envelope::link> envelopes;
};

struct LayeredBody {
  Event* event;
  List<EventLayer, &EventLayer::link> layers;
  List<EventParameterDef, &EventParameterDef::link> parameters;
  UserPropertyList user_properties;
};

// An event of a project: the reader fills it; the mixer plays its instances.
struct Event {
  ListLink<Event> group_link;
  ListLink<Event> category_link;
  ProjectGroup* group;
  SoundCategory* category;
  SoundProject* project;
  // info record
  uint32_t instance_limit;
  EventInstance** instance_slots;  // none when the kind pools its instances
  uint32_t id;
  uint32_t name_ref;
  bool has_identifier;
  uint8_t identifier[16];
  uint16_t kind;
  uint32_t flags;
  uint32_t p[23];  // P1 .. P22 at their numbers
  uint8_t p10;
  uint32_t p10b;
  uint16_t s1, s2;
  uint32_t speakers[8];
  uint32_t mode_3d;  // the stored 3-D selector
  uint32_t table_index;
  LayeredBody* body;
  EventInstance* info;  // the information-only template, made on first use
  uint64_t instance_serial;
};
using EventGroupList = List<Event, &Event::group_link>;
using EventCategoryList = List<Event, &Event::category_link>;

struct ProjectGroup {
  ListLink<ProjectGroup> link;
  uint32_t name_ref;
  uint32_t index;
  List<ProjectGroup, &ProjectGroup::link> subgroup_list;
  ProjectGroup* parent;
  SoundProject* project;
  EventGroupList events;
  UserPropertyList user_properties;
  ProjectGroup* subgroups;
  uint32_t subgroup_count;
  void* user_data;
  uint32_t data_users;  // group_load_data without a matching free
  uint32_t handle_index;
};

struct SoundCategory {
  ListLink<SoundCategory> sibling;
  uint32_t base_words[2];
  char* name;
  uint32_t index;
  float volume;
  float volume_factor;
  float pitch;
  uint32_t playback_limit;
  uint16_t active_instances;
  uint32_t flags;  // bits 0-2 steal mode, 0x10000 paused, 0x20000 muted
  EventCategoryList events;
  uint32_t reserved;
  void* channel_group;
  List<SoundCategory, &SoundCategory::sibling>* children;  // none without children
  SoundCategory* parent;
  uint32_t user_data;
  EventSystem* system;
};

using CategoryList = List<SoundCategory, &SoundCategory::sibling>;

constexpr uint32_t kCategoryStealMask = 0x7;
constexpr uint32_t kCategoryPaused = 0x10000;
constexpr uint32_t kCategoryMuted = 0x20000;

struct SoundProject {
  ListLink<SoundProject> link;  // the event system's project list
  EventSystem* event_system;
  ObjectAllocator* created_by;
  uint32_t index;
  uint8_t loaded;
  char* name;
  ProjectMemory* memory;
  uint32_t memory_sizes[33];  // the memory-size table as read
  uint32_t format_version;
  uint32_t arena_size;
  // banks
  ProjectBank* banks;
  uint32_t bank_array_bytes;
  uint32_t bank_count;
  uint32_t bank_value_count;
  List<ProjectBank, &ProjectBank::link> bank_list;
  // groups
  ProjectGroup* groups;
  uint32_t group_array_bytes;
  List<ProjectGroup, &ProjectGroup::link> group_list;
  uint32_t total_groups;
  ArenaAllocator* name_arena;
  // variant sets
  VariantProperties* property_blocks;
  uint32_t property_block_bytes;
  uint32_t property_block_count;
  VariantSet* variant_sets;
  uint32_t variant_set_bytes;
  uint32_t variant_set_count;
  List<VariantSet, &VariantSet::link> variant_set_list;
  uint8_t has_music;
  // events
  Event** event_table;
  uint32_t event_count;
  // chunked form
  EntryPool property_entries;
  uint32_t string_count;
  uint32_t* string_offsets;
  const char* string_text;
  uint32_t string_text_size;
  uint8_t* string_block;
  uint8_t* lang_block;
  uint32_t lang_block_size;
  uint32_t lang_count;
  const char* lang_texts[32];
  uint32_t lang_trailing;
  uint32_t instance_reserve;
  uint32_t handle_index;
  // Names older bodies store as texts; their references follow the string
  // table's.
  char** inline_names;
  uint32_t inline_name_count;
  uint32_t inline_name_capacity;
};

// The reference of no name.
constexpr uint32_t kNoName = 0xFFFFFFFFu;

// A named block of twenty values the event system keeps across projects and
// hands out by name.
struct PresetValues {
  uint32_t value[20];
};

struct NamedPreset {
  ListLink<NamedPreset> link;
  char* name;
  PresetValues values;
  SoundProject* project;  // cleared when that project goes
  EventSystem* system;    // whose list holds it
};

// The music settings a project brings ("sett"): two values the player takes.
struct MusicSettings {
  float first;
  float second;
};

// Text of a string reference, or none when the project has no such string.
const char* project_string(const SoundProject* project, uint32_t ref);
// A name of an older body (the text stays the caller's, in project memory)
// gets the next reference; 43 when memory runs out.
int project_name_add(SoundProject* project, char* text, uint32_t* ref);

}  // namespace kiln::soundmw
