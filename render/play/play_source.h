// What the render side reads of the play and the world above it: the play
// phase, the participants the game camera follows, the world pass
// parameters and the field's render record of the shared parameter block,
// the walk over the world's objects and the model services. The title's
// start-up installs the game's implementation; tests install a fake. With
// nothing installed there is no play: no participants, nothing to walk, no
// models (AbsentRenderPlaySource).
#pragma once

#include <cstdint>
#include <vector>

#include "data/formats/data_arena.h"
#include "platform/maths/vector_math.h"
#include "render/api/effect_records.h"
#include "render/api/render_objects.h"

namespace vantor {

struct FieldRenderRecord;

struct ModelInstanceRecord;
struct ObjectDefinition;

// The participant object of a play entry, as the game camera reads it.
struct ParticipantView {
  Vec4 position;
  Vec4 camera_up;
  int32_t surface_hint = -1;
  uint8_t focus_active = 0;
  Vec4 focus_point;
  float focus_time = 0.0f;
};

// A play entry as the game camera reads it.
struct PlayEntryView {
  bool has_object = false;
  ParticipantView object;
  float fade_in_time = 0.0f;
  float fade_out_time = 0.0f;
  Vec4 last_position;
  Vec4 last_up;
};

// The drawing hub's parameter block: handles to the descriptions of its
// effect sets in play (first) and outside play (second).
struct HubParamBlock {
  DataHandle first;
  DataHandle second;
};

// A force point of the play field as the particles read it: its active
// flag, its two weight flags and its position.
struct ForcePointView {
  uint8_t active = 0;
  uint8_t first_weight = 0;
  uint8_t second_weight = 0;
  float position[3] = {};
};
using ForcePointVisit = void (*)(void* context, const ForcePointView& point);

struct EffectParams;
struct ParticleTuning;

// The world's object lists the play field's main-side pass walks, in the
// order it walks them.
enum class FieldObjectList : uint8_t {
  PushSources,    // entities that may push the mesh (type 3)
  Players,        // the participants
  Owned,          // the owned objects; the first one pushes
  TintObjects,    // entities of type 66, which tint the mesh
  Entities,       // every entity
  RadiusObjects,  // the zones marked by their radius
  LargeObjects,   // the shots
};

// One object of such a list, as the pass reads it.
struct FieldObjectView {
  Vec4 position;
  Vec4 position_copy;  // the second position vector
  float radius = 0.0f;
  uint32_t object_flags = 0;
  float colour[3] = {};
  float colour2[3] = {};
  int32_t type_number = 0;
  int32_t entity_type = 0;
  // Push-source entities: act as a source unless held; the variant takes
  // fixed values; the level scales the source.
  uint8_t source_enable = 0;
  uint8_t source_hold = 0;
  uint8_t source_variant = 0;
  float source_level = 0.0f;
  // Players: bit 11 of the status object's flags.
  uint8_t status_bit11 = 0;
  // Shots: the radius of their grid item.
  float item_radius = 0.0f;
};

// Visits the objects of a list in order; false ends the walk.
class FieldObjectVisitor {
 public:
  virtual ~FieldObjectVisitor() = default;
  virtual bool visit(const FieldObjectView& object) = 0;
};

class RenderPlaySource {
 public:
  virtual ~RenderPlaySource() = default;

  // The play phase.
  virtual uint8_t play_is_suspended(uint8_t flag) = 0;
  virtual uint8_t play_phase_is_running(uint8_t flag) = 0;
  virtual uint8_t play_single_record_test() = 0;

  // The world pass parameter handle of the shared parameter block; null
  // while the block itself does not resolve.
  virtual const DataHandle* world_pass_params_handle() = 0;
  // The play field's render record handle of the shared parameter block
  // (the scene parameter block of scene mode 2); null while the block
  // itself does not resolve.
  virtual const DataHandle* field_render_handle() = 0;
  // The default scene's parameter block handle (scene mode 0), the same way.
  virtual const DataHandle* scene_default_handle() = 0;

  // The play field's grid waves: the wave-kind handle k (0 to 23) of the
  // shared parameter block (null while the block does not resolve); whether
  // the field's waves take the default set's overrides; whether ring waves
  // push harder; the tint colour of tint items (null without one).
  virtual const DataHandle* falloff_kind_handle(int32_t kind) = 0;
  // Kept 0: nothing holds the service whose byte would switch the overrides on.
  virtual uint8_t falloff_override() { return 0; }
  virtual uint8_t grid_wave_amplify() = 0;
  virtual const float* tint_colour() = 0;
  // The objects of one list for the play field's main-side pass.
  virtual void field_objects_walk(FieldObjectList list, FieldObjectVisitor& visitor) = 0;

  // The drawing hub's parameter block; both handles stale while it is absent.
  virtual HubParamBlock named_block_cached_get() = 0;

  // The game camera's inputs. participant_count is read again at every entry.
  virtual int32_t participant_count() = 0;
  virtual void play_entry_get(int32_t index, PlayEntryView* out) = 0;
  // The team of participant record 0.
  virtual int32_t record_team() = 0;
  virtual int32_t run_mode() = 0;
  virtual uint8_t framing_mode() = 0;
  virtual void frame_point(float* x, float* y) = 0;
  // The game service's focus values; false while there is no game service.
  virtual bool focus_camera(uint8_t* on, float* distance_floor) = 0;

  // The object walk of the world batch fill, in this order: the pickups,
  // the entities, the entity layer's tethers and beams, the hit waves, the
  // large objects, the fade objects, the participants, the rewards and the
  // props, each member writing its shapes into the open batches.
  virtual void world_objects_submit() = 0;

  // The model instance map: kept false, nothing makes a model record known
  // to it, so a submission is dropped as an unknown model's is.
  virtual bool model_instance_map_insert(const ModelInstanceRecord* record) { return false; }
  // The entity layer's model list: every queued model instance submitted.
  virtual void model_instances_collect() = 0;

  // The instanced passes' render-parameter record handle of the shared
  // parameter block and the render-parameter handle of an instance's tag;
  // null when there is none.
  virtual const DataHandle* instanced_params_handle() = 0;
  virtual const DataHandle* instance_tag_params_handle(const void* tag) = 0;

  // The part descriptions of every kind record of the data store's named
  // registry, in registry order (a stale record gives none), and those the
  // shared parameter block links to (the players' styles; a stale link
  // gives a null).
  virtual void registry_part_descriptions(std::vector<const RenderObjectDef*>* out) = 0;
  virtual void shared_part_descriptions(std::vector<const RenderObjectDef*>* out) = 0;
  // The definition handles of the prop items of every block of the data
  // store's named registry that carries an item list, in registry order and
  // list order; a stale entry, or a block of a kind that holds no such list,
  // gives none.
  virtual void registry_prop_item_defs(std::vector<DataHandle>* out) = 0;
  // The effect definition of the name in the data store, or null.
  virtual const EffectDefinitionBlock* effect_definition_find(const char* name) = 0;
  // The mesh definition of the name from the definition cache (loaded on a
  // miss); null without the cache or for a name that does not load.
  virtual const ObjectDefinition* effect_mesh_definition(const char* name) = 0;
  // The scatter and burst tuning blocks of the shared parameter block; null
  // while they do not resolve.
  virtual const EffectScatterParams* params_link128_link80_get() = 0;
  // The scene's one-shot target burst: the transform of the last listed
  // target (left as given when there is none) and the burst there.
  virtual void target_transform_last(Mat44* out) = 0;
  // A ring burst of count particles in the transform's plane, in a palette
  // colour.
  virtual void effect_burst_at(const Mat44* transform, int32_t count, float size) = 0;
  // The scene's reset: the entity layer's two spawn-piece lists emptied.
  virtual void entity_lists_reset() = 0;
  virtual const EffectBurstParams* params_link128_link88_get() = 0;
  // The game's wave function at a point (zero without play).
  virtual void wave_vectors_compute(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float factor) = 0;

  // The particle tuning record and the effect parameter record of the
  // shared parameter block; null while they do not resolve.
  virtual const ParticleTuning* particle_tuning() = 0;
  virtual const EffectParams* effect_params_get() = 0;
  // The settings' particle detail mode (-1: none, the factor stays).
  virtual int32_t particle_detail_mode() = 0;
  // The play's suspension as the last world update latched it.
  virtual uint8_t suspended_latch() = 0;
  // Every force-point object in list order.
  virtual void force_points_visit(ForcePointVisit visit, void* context) = 0;
  // The wave colour field at the point (x, y, z), with the phase added to
  // its animation; the flag normalises a bright result first.
  virtual void wave_vectors_compute(Vec4* out, const Vec4* position, uint8_t flag, float phase) = 0;
};

namespace play_source_detail {
// The installed source; here so that render_play_source, asked for many
// times a frame, inlines.
extern RenderPlaySource* installed;
}  // namespace play_source_detail

// The installed source (a do-nothing instance when none is installed).
inline RenderPlaySource& render_play_source() { return *play_source_detail::installed; }
// Installs a source (null restores the do-nothing one); not owned.
void render_play_source_set(RenderPlaySource* source);

}  // namespace vantor
