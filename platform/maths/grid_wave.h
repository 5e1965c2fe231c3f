// Grid waves: timed circles that spread from a centre over the play field's
// mesh (growing, or shrinking in mode 3), acting outside, inside or along
// their radius. While one runs it shades, tints and pushes the mesh points
// it reaches, and it can be asked for its strength at any point. The records
// and their maths only: the render passes own the waves, set them up over
// their mesh and hand in what the game and the camera say.
#pragma once

#include <cstdint>

#include "platform/maths/random.h"
#include "platform/maths/shape_part_record.h"
#include "platform/maths/vector_math.h"

namespace vantor {

// One mesh point a wave can move, with its displaced offset fixed at set-up.
struct GridWaveLink {
  ShapePartRecord* point = nullptr;
  Vec4 target_offset;
  Vec4 spare;
};

// A wave's definition: read-only data of the title.
struct GridWaveDef {
  float offset[3] = {};  // the centre's offset from the start place, in the camera's frame
  float push_amplitude = 0.0f;
  float jitter_scale = 0.0f;
  float speed = 0.0f;
  float lifetime = 0.0f;
  float push_width = 0.0f;
  float push_power = 0.0f;
  float falloff_width = 0.0f;
  float falloff_power = 0.0f;
  float time_power = 0.0f;
  float floor = 0.0f;
  uint8_t tint_enabled = 0;
  float tint[4] = {};
  int32_t mode = 0;
  // The play field's own waves take the field's wave position.
  uint8_t use_field_position = 0;
};

struct GridWave {
  constexpr GridWave() = default;
  // Frees the link storage.
  ~GridWave();
  GridWave(const GridWave&) = delete;
  GridWave& operator=(const GridWave&) = delete;
  // The links go with the values; the source keeps none.
  GridWave(GridWave&& other) noexcept;
  GridWave& operator=(GridWave&& other) noexcept;

  GridWaveLink* links = nullptr;  // kept when the count returns to 0
  int32_t link_count = 0;
  int32_t link_capacity = 0;
  Vec4 centre;  // w takes part in the distances: positions carry w = 1
  Vec4 spare;
  float speed = 0.0f;     // radius change per unit of time
  float age = 0.0f;       // negative during the start delay
  float lifetime = 0.0f;  // the wave ends once age exceeds it
  float radius = 0.0f;
  float push_width = 0.0f;
  float push_power = 0.0f;
  float falloff_width = 0.0f;
  float falloff_power = 0.0f;
  float time_power = 0.0f;  // 0 or less: no fade over the lifetime
  float floor = 0.0f;       // the shading factor at full strength
  // 0 outside the radius, 1 inside, 2 on the ring, 3 on the shrinking ring;
  // any other value acts nowhere.
  int32_t mode = 0;
  int32_t active = 0;
  uint8_t marker = 0;  // the play field's second wave holds the simulated meshes when it ends
  uint8_t tint_enabled = 0;
  Vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};
  const GridWaveDef* def = nullptr;
};

// The waves the queries walk, in order.
struct GridWaveList {
  GridWave* const* waves = nullptr;
  int32_t count = 0;
};

// Non-zero: steps change nothing (a value of the title; tests set it).
extern uint8_t grid_wave_step_disabled;

// The default state, over storage that holds no links.
void grid_wave_construct(GridWave* wave);
// Frees the links: count and capacity 0, no storage.
void grid_wave_destroy(GridWave* wave);
// Resets the wave and, with a definition, links every point of the grid
// with a jittered offset (three draws of game_random per point, each
// point's index written to its tag) and copies the definition. amplify: the
// game pushes ring waves harder (its flag byte is set or the play is a
// single-record one); it applies only when the previous set-up's mode was
// neither 0 nor 1.
void grid_wave_setup(GridWave* wave, const GridWaveDef* def, ShapePartRecord* grid, int32_t grid_count, bool amplify);
// Arms the wave after the delay; the caller has written the start place
// into centre. With a definition and a camera basis (rows right, up,
// forward, brought up to date by the caller) the definition's offset moves
// the centre.
void grid_wave_start(GridWave* wave, float delay, const Mat44* camera_basis);
void grid_wave_step(GridWave* wave, float dt);
void grid_wave_stop(GridWave* wave);
// Idle and empty: links, definition and the running values cleared; the
// storage, powers, mode and tint kept.
void grid_wave_clear(GridWave* wave);
void grid_wave_links_push(GridWave* wave, const GridWaveLink* link);
// Grows the storage for at least n links (powers of two); on a failed
// allocation the wave keeps what it had.
void grid_wave_links_reserve(GridWave* wave, int32_t n);
// Everything but the links, for a reader that only asks for factors.
void grid_wave_assign_state(GridWave* to, const GridWave* from);

// A wave acts only while its widths and lifetime are above 0: the title's
// definitions divide by them.
bool grid_wave_usable(const GridWave* wave);
// The shading factor at the point: 1.0 where the wave does not act (or has
// faded), its floor where it acts fully at the start of its life.
float grid_wave_factor(const GridWave* wave, const Vec4* point);
// The wave of the list that acts on the point: the first running wave of
// mode 0 or 1 past its delay, else the running ring whose circle passes
// closest (|R^2 - d^2| below the search threshold; written to distance), or
// null.
GridWave* grid_wave_find(const GridWaveList& list, const Vec4* point, float* distance);
// The shade, tint and push of the wave at one mesh point: the outputs
// written and the point's x, y, z moved (index: the point's link, as the
// set-up wrote it; outside the links the point stays).
void grid_wave_displace(const GridWave* wave, Vec4* point, int32_t index, float* shade, float* tint_keep,
                        Vec4* tint_add, uint8_t* tinted);
// grid_wave_displace with the wave that acts there: 1, or 0 with nothing
// written when none does.
int32_t grid_wave_apply(const GridWaveList& list, Vec4* point, int32_t index, float* shade, float* tint_keep,
                        Vec4* tint_add, uint8_t* tinted);

}  // namespace vantor
