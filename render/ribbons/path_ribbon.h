// Path ribbons: textured strips that travel along, or fill, a path of
// points. A base class and three kinds; paths are built in code (points
// added, then finished, optionally smoothed) or read from XML path files
// shared by name; textures are requested by name from the resource loader.
// Every frame the owner calls update, which writes the strip into the
// ribbon's vertex buffer, and draw; an update returning 0 means finished.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/maths/vector_math.h"
#include "render/strips/strip_ring.h"

namespace vantor {

struct Texture;

struct RibbonPoint {
  Vec4 position;
  Vec4 frame_position;  // copied from position by the finish
  float along = 0.0f;   // 0 at the first point, 1 at the last
  float edge_a = 0.0f;
  float along_b = 0.0f;
  float edge_b = 0.0f;
  float width = 0.0f;
  float fade = 1.0f;
};

struct RibbonPath {
  std::string name;
  std::vector<RibbonPoint> points;
  uint8_t loaded = 0;  // its file has been asked for once
};
// Frees the points and the name.
void ribbon_path_destruct(RibbonPath* path);

// The strip's vertex: position, two texture pairs, colour, end fade.
struct RibbonVertex {
  float x, y, z;
  float u0, v0;
  float u1, v1;
  float r, g, b;
  float end_fade;
};
static_assert(sizeof(RibbonVertex) == 44);

class PathRibbon {
 public:
  PathRibbon();
  PathRibbon(const PathRibbon&) = delete;
  PathRibbon& operator=(const PathRibbon&) = delete;
  virtual ~PathRibbon();
  // New random orientation, width, twist, speed and length.
  virtual void rearm();
  virtual void draw();
  // 1 while the ribbon goes on, 0 when finished.
  virtual uint8_t update(float dt);
  // The texture requests a kind makes (reached through the object).
  virtual void request_textures(const char* first, const char* second);
  virtual int32_t kind_code() const;
  // Called once the path is ready: claims a vertex buffer for the strip of
  // that many points.
  virtual void prepare(uint32_t point_count);

  Mat44 transform;
  std::vector<Vec4> owned_list;
  RibbonPath* path = nullptr;
  Texture* texture = nullptr;
  StripBufferSlot* vertex_slot = nullptr;
  uint32_t draw_stride = 0;
  uint32_t draw_vertices = 0;
  uint32_t draw_extra = 0;
  float twist_divisor = 0.0f;
  float path_length = 0.0f;
  float tail = 1.0f;
  float head = 0.0f;
  float point_scale = 1.0f;
  float wait_timer = 0.0f;
  float width = 1.0f;
  float speed = 1.0f;
  float length;
  int32_t mode = 0;
  uint8_t smooth = 1;
  uint8_t finished = 0;
  uint32_t vertex_count = 0;
  uint32_t primitive_count = 0;
  float work[5] = {};
  // The buffer prepare made, and how many vertices it holds.
  StripBufferSlot own_slot;
  uint32_t vertex_capacity = 0;

 protected:
  // Sizes own_slot's buffer for the vertices and points vertex_slot at it.
  void claim_buffer(uint32_t vertices);
  // The kinds' buffer: a pair per point, all drawn.
  void prepare_pairs(uint32_t point_count);
  void release_buffer();
};

// The part every kind adds: its own path (the current one until a path
// file replaces it), the second texture, the placement, the strip's colour
// and the values the update animates for the draw.
struct RibbonKindFields {
  RibbonPath own_path;
  Texture* second_texture = nullptr;
  Mat44 placement;
  float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float scroll = 0.0f;
  float flicker = 1.0f;
  float opacity = 1.0f;
  float life_left = 0.0f;
  float fade_time = 0.0f;
  uint8_t drawn_once = 0;
};

class PathRibbonA final : public PathRibbon, public RibbonKindFields {
 public:
  PathRibbonA();
  ~PathRibbonA() override;
  void draw() override;
  uint8_t update(float dt) override;
  void request_textures(const char* first, const char* second) override;
  int32_t kind_code() const override;
  void prepare(uint32_t point_count) override;

  float scale = 1.0f;
  float life = 0.0f;
  float rate_divisor = 1.0f;
};

class PathRibbonB final : public PathRibbon, public RibbonKindFields {
 public:
  PathRibbonB();
  ~PathRibbonB() override;
  void draw() override;
  uint8_t update(float dt) override;
  void request_textures(const char* first, const char* second) override;
  int32_t kind_code() const override;
  void prepare(uint32_t point_count) override;
};

class PathRibbonC final : public PathRibbon, public RibbonKindFields {
 public:
  PathRibbonC();
  ~PathRibbonC() override;
  void draw() override;
  uint8_t update(float dt) override;
  void request_textures(const char* first, const char* second) override;
  int32_t kind_code() const override;
  void prepare(uint32_t point_count) override;

  uint8_t draw_enabled = 0;
};

// Appends a point (fade 1) to the current path and lengthens path_length.
void ribbon_add_point(PathRibbon* ribbon, const Vec4* position, float width);
// Gives every point its parameter and edges and copies its position into
// frame_position; with smooth set, resamples a path of 4 or more points
// into a curve with faded ends.
void ribbon_finish_path(PathRibbon* ribbon);
// The sum of the distances between consecutive points of the path.
float path_length(const RibbonPath* path);

// Clamp to 0..1; NaN gives 0.
float unit_clamp(float x);
// The one camera-facing side vector of a kind's strip.
Vec4 ribbon_side_vector(const PathRibbon* ribbon);
// Writes a pair of vertices per point (at most capacity vertices) and
// returns how many; half_width null takes each point's width.
uint32_t ribbon_strip_fill(const PathRibbon* ribbon, RibbonVertex* out, uint32_t capacity, const Vec4& side,
                           const float* half_width, const float* tint);

// The shared path of a named XML file (read once per run). 1 with the
// ribbon's path set and prepare called, 0 with no path.
int32_t ribbon_load_path_file(PathRibbon* ribbon, const char* name);
// The document walk of a path file's text: the points in link order. False,
// with the reason, when the text does not parse or a link names no point.
bool ribbon_path_document_walk(const char* text, size_t size, std::vector<Vec4>* points, std::string* error);
void ribbon_path_table_clear();
size_t ribbon_path_table_size();

// Textures by name, each name asked of the loader once per run.
void ribbon_request_texture_1(PathRibbon* ribbon, const char* name);
void ribbon_request_texture_2(PathRibbon* ribbon, const char* name);
void ribbon_a_request_second_texture(PathRibbonA* ribbon, const char* name);
void ribbon_bc_request_second_texture_1(PathRibbon* ribbon, const char* name);
void ribbon_bc_request_second_texture_2(PathRibbon* ribbon, const char* name);
void ribbon_texture_cache_clear();
size_t ribbon_texture_cache_size();

}  // namespace vantor
