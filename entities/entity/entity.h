// The base of every factory kind and of the players: membership in
// entity_list and in one cell of the wrap-around entity grid, the kind's
// data block, and the state of the entity worker's grid queries.
#pragma once

#include <cstdint>

#include "entities/world/world_object.h"

namespace vantor {

// What a field clear hands an entity it asks to go: {entity, entity, 0, 0},
// read as the hit record {source, owner, kind, flags} of the kill.
struct DestroyRecord {
  WorldObject* target = nullptr;
  WorldObject* source = nullptr;
  uint32_t words[2] = {};
};

// What killed or hit an entity.
struct HitRecord {
  WorldObject* source = nullptr;  // dealt the hit
  WorldObject* owner = nullptr;   // credited with the kill
  uint32_t kind = 0;              // 0 and 2 give no reward; 0, 2 and 4 no statistics
  uint32_t flags = 0;             // 0x11: the kill plays no effects
};

class Entity : public WorldObject {
 public:
  // entity_init.
  Entity(const Vec4* position, int32_t type_number, const char* data_name);
  // entity_destroy.
  ~Entity() override;

  // entity_submit_shapes: the parts to the instance batches, the outline
  // to the primitive batch.
  void submit_shapes() override;
  // entity_base_draw: the kind's own shape at the matrix.
  void prepare_draw(const Mat44* local) override;
  // The grid cell follows the position after each motion step.
  void update_after_move() override;
  // object_virtual_68_call: by default a hit kills.
  void hit(const HitRecord* record) override;
  // entity_kill with no options.
  void kill(const HitRecord* record) override;
  // entity_base_update_heading: as the kind data's heading mode says.
  virtual void update_heading();
  // entity_base_hub_items: the marker shape and style to the drawing hub.
  virtual void hub_items();
  // entity_base_glow: no glow.
  virtual void glow();
  // The value of its own that a kind lends the kill points: the step index
  // (type 3), the variant byte (22), the count byte (24), the points value
  // (41), the override byte (59), and as the kill's source the mode value
  // (15) or the counter (5). 0 for the base class.
  virtual int32_t kill_score_value() const { return 0; }
  // The state word a kind's update branches on; 0 for kinds that keep none.
  virtual int32_t state_word() const { return 0; }
  // How a shot tells a touched entity under the scripts' contact rules 1
  // (with the shot's participant owner) and 2 (with the shot).
  virtual void contact_rule1_hit(WorldObject* owner) {}
  virtual void contact_rule2_hit(WorldObject* shot) {}
  // Three operations of the base that do nothing: no kind gives them work,
  // so their empty bodies are the whole of them.
  virtual void entity_noop_a() {}
  virtual void entity_noop_b() {}
  virtual void entity_noop_c() {}
  // A field clear asks the entity to go; it stays linked in its lists. The
  // base calls the kill operation with the record as its hit.
  virtual void on_destroy_request(const DestroyRecord* record);

  ObjectListNode entity_link{this};
  DataHandle kind_data;
  // The entity's status word, apart from the world object's flags: bit 0x1
  // is set by some set-ups.
  uint32_t status_word = 0;
  // The entity's place in entity_walk_order.
  uint32_t entity_slot = 0;
  uint8_t kill_debris = 1;
  uint8_t kill_extra_effect = 1;
  float burst_scale = 1.0f;
  // Next to its cell and place below, which a move to another cell reads
  // with it.
  ObjectListNode cell_link{this};
  // What the entity worker reads of every member (the query states), of
  // each that asks (its cell, its place and the query's radius and
  // strength), and the field's entity type: 32 bytes from a 16-byte
  // boundary, so never on more than two lines, and last, on the line of a
  // kind's first members, which its update reads as it asks.
  uint32_t query_state = 0;
  uint32_t solid_query_state = 0;
  uint32_t linked_query_state = 0;
  int32_t cell_index = -1;
  // Where the entity stands in its cell's member array (grid_members.h).
  int32_t cell_slot = -1;
  float query_radius = 0.0f;
  float query_strength = 0.0f;
  int32_t entity_type;
};

// Constructs an Entity in the storage.
Entity* entity_init(void* storage, const Vec4* position, int32_t type_number, const char* data_name);
// Counts the entity in active_entity_count once.
void entity_mark_active(Entity* entity);
// The usual close of a kind's set-up: entity_mark_active, then
// entity_apply_kind_params.
void entity_activate_kind(Entity* entity);
// A player claims a claimable entity: the entity links to it and takes the
// tint of its side.
void entity_claim_by_player(Entity* entity, WorldObject* other);
void object_virtual_68_call(Entity* entity, const HitRecord* record);

OwningObjectList& entity_list();
// The same members in the same order, for the per-frame walks.
using EntityWalkOrder = WalkOrder<Entity, &Entity::entity_slot>;
EntityWalkOrder& entity_walk_order();
extern uint32_t active_entity_count;

// A grid cell: a list head and a word that stays -1.
struct EntityGridCell {
  ObjectListNode head;
  int32_t tail = -1;
};
// The 1,024 cells, null until the step that prepares play allocates them.
extern EntityGridCell* entity_grid;
// The first time it runs: frees any earlier grid and allocates an empty one,
// and the same for the large objects' grid.
void play_prepare_grids();
// The start-up table's entry: registers the thunk that frees the cells.
void entity_grid_cells_init();
// The cell of a point: x and y truncated toward zero (saturating), shifted by
// five and wrapped to 32.
int32_t entity_grid_cell_of(const Vec4* point);
// Toward zero to 32 bits: NaN and values below the range give the lowest
// integer, values at or above 2^31 - 1 the highest.
int32_t grid_truncate(float f);


}  // namespace vantor
