// What the world objects and entities need of the layers above them (game
// flow, the play state, the data store, the removal queue, the statistics,
// the kill booking, the effect emitters and the factory): one interface
// that the title's start-up installs. With nothing installed every call
// answers "absent": no data blocks, no play field, no removal queue
// (AbsentWorldServices).
#pragma once

#include <cstdint>
#include <cstring>

#include "data/formats/data_arena.h"
#include "platform/maths/vector_math.h"

namespace vantor {

class KindEffect;
class Entity;
class ScriptProp;
class ShapedKind;
class WorldObject;
struct EntityParamLinks;
struct CompanionTable;
struct HitRecord;
struct StyleBlock;
class EffectDescription;

// Where WorldServices::obstacles_maybe looks, taken once by a walk that asks
// it for every object: the ring's link and head are the services' own from
// the start and stay so; only what the link holds changes.
struct ObstacleRing {
  const void* link = nullptr;
  const void* head = nullptr;
  // obstacles_maybe's answer as it stands now.
  bool maybe() const {
    const void* first;
    std::memcpy(&first, link, sizeof first);  // the owner's own pointer, read as bytes
    return first != head;
  }
};

// Told of each obstacle whose contact test reported a contact.
class ObstacleVisitor {
 public:
  virtual ~ObstacleVisitor() = default;
  // armed: the obstacle's special-contact byte.
  virtual void contact(ScriptProp* obstacle, uint8_t armed) = 0;
};

// The counters of one participant record that the kinds change: the
// tether crossings with the time of the first, the zone touches, and the
// two reward counters with their highlights. Null when there is no record.
struct KindRecordRefs {
  int32_t* crossing_count = nullptr;
  float* first_crossing_time = nullptr;
  int32_t* zone_touches = nullptr;
  int32_t* reward_first = nullptr;
  int32_t* reward_second = nullptr;
  float* highlight_first = nullptr;
  float* highlight_second = nullptr;
};

class WorldServices {
 public:
  virtual ~WorldServices() = default;
  // The handle of the data block registered under the name, or the null handle.
  virtual DataHandle* data_handle_find(DataHandle* out, const char* name) = 0;
  // The same over the data store's second registry of named blocks.
  virtual DataHandle* data_handle_find_second(DataHandle* out, const char* name) = 0;
  // The entity links of the global parameter block; null while its handle is stale.
  virtual const EntityParamLinks* entity_param_links() = 0;
  // Queues the object once for deferred removal (flag 0x1).
  virtual void entity_queue_removal(WorldObject* object) = 0;
  // The current play field, null when none exists.
  virtual ShapedKind* play_field_shape() = 0;
  // The length of one fixed step in seconds.
  virtual float step_length() = 0;
  // The share of a definition's second part list that objects keep.
  virtual float part_detail_factor() = 0;
  // The game object's mode word; 2 scales ordinary motion.
  virtual uint32_t game_mode_word() = 0;
  // The script game variables' null-toucher flag, and the flag that keeps
  // type-59 victims from leaving fade objects.
  virtual uint8_t null_toucher_flag() = 0;
  virtual uint8_t fade_objects_off() = 0;
  // Tests the sphere against every obstacle in list order through the
  // obstacle's mode gate; each one that reports a contact (the position
  // pushed out and the contact vector written) goes to the visitor at once.
  virtual void obstacle_contacts(Vec4* position, Vec4* contact, float radius, ObstacleVisitor& visitor) = 0;
  // False where obstacle_contacts would find no obstacle at all, known
  // without a call: every world object asks every step, mostly of none.
  bool obstacles_maybe() const {
    if (!obstacle_link_) return true;
    const void* first;
    std::memcpy(&first, obstacle_link_, sizeof first);  // the owner's own pointer, read as bytes
    return first != obstacle_head_;
  }
  // The same answer for a walk to ask again and again. Services without a
  // ring give one whose link never holds its head: always ask.
  ObstacleRing obstacle_ring() const;
  // Raises best_a of the current statistics record to the count when the
  // count is larger (unsigned).
  virtual void stats_best_a_raise(uint32_t count) = 0;

  // What the shots read and change above them: the scripts' contact rule,
  // record 0's shot hit count, the style block of the shared parameter block
  // (null while its handle is stale) and the two-colour burst.
  virtual int32_t contact_rule() = 0;
  virtual void projectile_hit_count_add() = 0;
  virtual const StyleBlock* style_block() = 0;
  virtual void effect_burst_two_colour(const Vec4* position, int32_t count, const Vec4* colour_a,
                                       const Vec4* colour_b, float scale) = 0;

  // Books a kill for the record's owner: counters, statistics, the scripts'
  // notice, points, milestones and the popup.
  virtual void kill_record_stats(const HitRecord* record, Entity* victim) = 0;
  // Plays the object's effect at the point; 0 and nothing for a null object.
  virtual int32_t hook_notify_if_set(const KindEffect* object, const Vec4* point) = 0;
  // A burst of count sparks in the colour, thrown out at up to the speed.
  virtual void effect_burst_emit_coloured(const Vec4* position, float speed, int32_t count, const Vec4* colour) = 0;
  // The wave colour field at the point.
  virtual void wave_vectors_compute(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float saturation) = 0;
  // The factory, for kinds that spawn kinds.
  virtual Entity* create_entity(int32_t kind, const Vec4* position, float heading) = 0;
  // Count entities of the kind on a ring of the distance around the centre
  // in the field's surface plane.
  virtual void spawn_entity_ring(int32_t kind, const Vec4* centre, int32_t count, float distance) = 0;

  // What the kinds keep in the play: the play clock the scripts share,
  // play entry 0's chain of quick crossings (false without the entry) and
  // the counters of the participant record of an index (-1 the current).
  virtual float play_clock() = 0;
  virtual bool play_chain(float** time, int32_t** count) = 0;
  virtual KindRecordRefs play_record(int32_t index) = 0;
  // The colours of the shared block's colour scheme of the index, in the
  // order first, third, second and fourth colour of an object; false for
  // an index outside the table or a stale table.
  virtual bool colour_scheme(int32_t index, float out[4][4]) = 0;
  // Raises the game service's spinner byte.
  virtual void spinner_hit_flag_set() = 0;
  // Calls the named function in every script of the play that defines it
  // (nothing without a script service).
  virtual void script_list_call(const char* function) = 0;
  // The same with one number as the argument.
  virtual void script_list_call_number(const char* function, int32_t number) = 0;
  // The same with two numbers.
  virtual void script_list_call_two_numbers(const char* function, int32_t first, int32_t second) = 0;
  // Whether the play's script service is there to be called.
  virtual bool script_service_ready() = 0;
  // The handle of the rolling pair's trail record (TrailParams); an empty
  // one while the parameter block does not resolve.
  virtual DataHandle trail_params() = 0;
  // Whether the play counts a single record (the rolling pair's start
  // heading follows the surface then).
  virtual bool play_single_record() = 0;
  // The game variable that shows the script targets' markers.
  virtual uint8_t script_target_marker_flag() = 0;
  // A burst of count sparks thrown out at up to the speed.
  virtual void effect_burst_emit(const Vec4* position, float speed, int32_t count) = 0;
  // The play's participants of a team.
  virtual int32_t play_team_member_count(int32_t team) = 0;
  // The zone colours: three records (side 0, side 1, neutral) of four
  // colours each, colour 0 to 3; false while the block is stale.
  virtual bool zone_colours(float out[3][4][4]) = 0;
  // The game variables the capture zones read: the script's inverted sides
  // and the halt of spawning.
  virtual uint8_t inverse_sides_flag() = 0;
  // The team of a participant's play record; 0 without one.
  virtual int32_t participant_team(const WorldObject* participant) = 0;
  virtual uint8_t spawn_halt_flag() = 0;
  // Whether game flow has stopped spawning (the round is over).
  virtual uint8_t spawning_stopped() = 0;
  // A point of the play field clear of the participants, where a spawn the
  // game places goes; the point given stays without a play.
  virtual void spawn_anchor(Vec4* out) = 0;

  // What the companions read above them. The tuning table behind the
  // handle of the slot (0 to 5) of the current mode's parameter block; the
  // ability table of the key; false when the data has none.
  virtual bool companion_tuning_table(int32_t slot, CompanionTable* out) = 0;
  virtual bool ability_table_find(uint32_t key, CompanionTable* out) = 0;
  // The default kind record's set-up (0) or removal (1) effect; null when
  // either handle is stale.
  virtual const EffectDescription* companion_effect(int32_t which) = 0;
  // True when an obstacle lies on the segment between the two points.
  virtual bool obstacle_segment_blocked(const Vec4* from, const Vec4* to) = 0;
  // The scripts' companion contact flag.
  virtual uint8_t companion_contact_flag() = 0;
  // A new entity of the kind whose type number is given; null when the
  // factory has no such kind.
  virtual Entity* create_entity_of_type(int32_t type_number, const Vec4* position) = 0;
  // A ring burst of count particles in the frame's plane, in a palette
  // colour.
  virtual void effect_burst_at(const Mat44* frame, int32_t count, float size) = 0;

 protected:
  // Services that keep their obstacles in a ring of links headed by
  // obstacle_head_ point obstacle_link_ at the head's link to the first:
  // while it links the head itself there is none (null: always ask). Set
  // as the services are made, never after: a walk keeps them.
  const void* obstacle_link_ = nullptr;
  const void* obstacle_head_ = nullptr;
};

namespace world_services_detail {
// The installed services; here so that world_services, asked for many
// times a frame, inlines.
extern WorldServices* installed;
}  // namespace world_services_detail

// The installed services (a do-nothing instance when none is installed).
inline WorldServices& world_services() { return *world_services_detail::installed; }
// Installs services (null restores the do-nothing instance); not owned.
void world_services_set(WorldServices* services);

}  // namespace vantor
