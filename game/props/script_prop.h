// The props that level scripts place in the play field: solid scenery made
// from named templates (emitter props, a box or a cylinder with an animated
// mesh effect; cross props, three crossed bars), each on the program-wide
// prop_list in creation order. World objects bump into them, the frame
// draws them, scripts move, attach, light and switch them by id.
//
// The list is walked by the entity worker's obstacle step and by the
// frame's drawing; props are created and deleted only by script calls and
// game flow on the main thread, outside the worker's job.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths/vector_math.h"

namespace vantor {

class ScriptProp;
class WorldObject;
struct ItemGrid;
struct PropTemplate;
struct SimMesh;

// A node of prop_list; the list's head is a node whose owner is null.
struct PropListNode {
  ScriptProp* owner = nullptr;
  PropListNode* next = this;
  PropListNode* previous = this;

  PropListNode() = default;
  explicit PropListNode(ScriptProp* o) : owner(o) {}
  PropListNode(const PropListNode&) = delete;
  PropListNode& operator=(const PropListNode&) = delete;
};

// Scale, angles about x, y and z (radians) and position (w = 1).
struct SrtBlock {
  Vec4 scale{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 rotation;
  Vec4 position{0.0f, 0.0f, 0.0f, 1.0f};
};

struct PropTriangle {
  uint32_t index[3] = {};
  float normal[3] = {};
  float offset = 0.0f;
};

struct PropEdge {
  uint32_t index[2] = {};
  float direction[3] = {};
  float spare = 0.0f;
};

class ScriptProp {
 public:
  // A prop without a template: zero styles, dark (tests and bare props).
  ScriptProp();
  ScriptProp(const ScriptProp&) = delete;
  ScriptProp& operator=(const ScriptProp&) = delete;
  // Destroys the effect, unlinks the prop and releases its mesh.
  virtual ~ScriptProp();

  // The template kind the prop was made from (0 emitter, 1 cross); -1 for
  // a bare prop.
  virtual int32_t get_kind() const { return -1; }
  // Posts the prop's influences into the grid. A bare prop has none.
  virtual void emit_influences(ItemGrid* grid) {}
  // Pushes a touching sphere out of the prop: true with the centre moved and
  // the surface normal written. A bare prop has no shape and touches nothing.
  virtual bool collide_sphere(Vec4* centre, Vec4* normal, float radius) { return false; }
  // True when the segment meets the prop, with the entry parameter along
  // it. A bare prop blocks nothing.
  virtual bool intersect_segment(const Vec4* start, const Vec4* end, float* parameter) { return false; }
  // Makes the mesh (and the effect) from the size fields; run once, right
  // after construction.
  virtual void build() {}

  // 0 shown and solid; 1 blinking, solid only while delay_timer is not 0.0;
  // 2 hidden and not solid.
  int32_t mode = 0;
  // 1 kept through a purge and drawn blinking and lit; 2 hidden.
  // Participants' defeats set it on every prop.
  int32_t override_state = 0;
  float blink_timer = 0.0f;
  float delay_timer = 0.0f;
  uint8_t blink_on = 1;
  // Emitter: the cylinder instead of the box, and the tube profile.
  uint8_t variant = 0;
  std::vector<Vec4> vertices;  // prop space, w = 1
  std::vector<PropEdge> edges;
  std::vector<PropTriangle> triangles;
  // The template's vectors with its second and third swapped.
  Vec4 style_vectors[8];
  Vec4 current_style{1.0f, 1.0f, 1.0f, 1.0f};
  uint32_t style_word = 0;
  SrtBlock attach_offset;
  SrtBlock shape_transform;
  // Prop to world without the scale, for the collision tests.
  Mat44 collision_matrix;
  uint8_t lit = 0;
  uint8_t pending_lit = 1;
  uint8_t visible = 1;
  // While set, a participant's contact is a hazard contact.
  uint8_t contact_armed = 0;
  SimMesh* sim_object = nullptr;  // the emitter's effect; owned
  float effect_scale = 1.0f;
  int32_t effect_words[3] = {};
  PropListNode list_node{this};
  int32_t id = 0;
  int32_t spare_word = -1;
  WorldObject* parent = nullptr;  // attached to it; null: placed in the world

 protected:
  // Base construction from a template (null: zero styles, dark).
  ScriptProp(const PropTemplate* source, float effect_scale, const int32_t words[3], uint8_t variant);

 private:
  void init(const PropTemplate* source, float scale, const int32_t words[3], uint8_t variant_byte);
};

class EmitterProp final : public ScriptProp {
 public:
  // With the variant the sizes and ratio numerator are the script's (the
  // ratio its numerator over size x), else the template's sizes and the
  // numerator itself.
  EmitterProp(const PropTemplate* source, float effect_scale, const int32_t words[3], uint8_t variant, float size_x,
              float size_y, float size_z, float ratio_numerator);

  int32_t get_kind() const override { return 0; }
  void emit_influences(ItemGrid*) override {}
  bool collide_sphere(Vec4* centre, Vec4* normal, float radius) override;
  bool intersect_segment(const Vec4* start, const Vec4* end, float* parameter) override;
  void build() override;

  float size[3] = {};
  float ratio = 0.0f;
};

class CrossProp final : public ScriptProp {
 public:
  explicit CrossProp(const PropTemplate* source);

  int32_t get_kind() const override { return 1; }
  void emit_influences(ItemGrid* grid) override;
  bool collide_sphere(Vec4* centre, Vec4* normal, float radius) override;
  bool intersect_segment(const Vec4* start, const Vec4* end, float* parameter) override;
  void build() override;

  float bar_half_width = 0.0f;
  float bar_half_length = 0.0f;
};

// Every live prop in creation order.
PropListNode& prop_list();
// The last id handed out; never reused while the game runs.
extern uint32_t prop_id_counter;

// Deletes every prop of the list, reading each next node first (members
// unlink themselves); a node without a prop ends the walk. The caller
// resets the head afterwards.
void obstacle_list_delete_all(PropListNode* list);
void prop_list_clear();
// The play purge: every prop whose override state is not 1.
void prop_list_purge();

// A prop from the named template: kind 0 an emitter with the arguments,
// kind 1 a cross from the template alone; built at once. Null for a name
// without a template or a template of another kind.
ScriptProp* script_prop_make(const char* name, float effect_scale, const int32_t words[3], uint8_t variant,
                             float size_x, float size_y, float size_z, float ratio_numerator);

// The first prop with the id, or null.
ScriptProp* prop_find(int32_t id);
// The delay and blink clocks and the collision matrix.
void prop_step(ScriptProp* prop, float dt);
void prop_list_step(float dt);
// The collision matrix from the placement as it stands (the step's last
// part; the script functions that place a prop run it too, so a prop
// placed during a step is solid where it stands before its next step).
void prop_collision_matrix_update(ScriptProp* prop);
// Lights or darkens the prop, at once or (delay above 0.0) after the delay
// while it blinks; lighting a dark prop sounds once.
void prop_set_lit(ScriptProp* prop, uint8_t on, float delay);
// A change to mode 1 restarts the blink.
void prop_set_mode(ScriptProp* prop, int32_t mode);
void prop_set_override_state(ScriptProp* prop, int32_t value);

// The mode gates of the collision tests: mode 0 tests, mode 1 tests only
// while the delay timer is not 0.0, other modes never touch. Without a test
// the centre, normal and parameter are left as they are.
bool prop_collide_sphere(ScriptProp* prop, Vec4* centre, Vec4* normal, float radius);
bool prop_intersect_segment(ScriptProp* prop, const Vec4* start, const Vec4* end, float* parameter);

// Writes the prop's triangles into the world's open batches and advances
// its effect (the world batch fill calls it for every prop).
void prop_draw(ScriptProp* prop);

// Placement matrices: scale, turn about x, then y, then z, then move; the
// rigid form leaves the scale out.
Mat44* srt_matrix(Mat44* out, const SrtBlock* block);
Mat44* srt_matrix_rigid(Mat44* out, const SrtBlock* block);
// The frame the prop's shape hangs in: the world placement of its attach
// offset, or glued to its parent and aligned with the field's surface there.
Mat44* prop_attach_frame(Mat44* out, const ScriptProp* prop);

// The emitter's meshes and a triangle's plane from its vertices.
void emitter_box_mesh(EmitterProp* prop);
void emitter_cylinder_mesh(EmitterProp* prop, bool sign_normals = true);
void triangle_plane(PropTriangle* triangle, const std::vector<Vec4>& vertices);

}  // namespace vantor
