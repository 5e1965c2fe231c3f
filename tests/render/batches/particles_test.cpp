// The spark particles on the recording device, one synchronous frame at a
// time: creation and its failures, spawning into the blocks, one update on
// a fixed step with its streak quad, pausing, the force points, death and
// compaction, the block order, and drawing the finished set a frame later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "kiln/kernel/kernel_faults.h"
#include "render/api/frame_step.h"
#include "render/batches/constants.h"
#include "render/batches/effect_requests.h"
#include "render/batches/particles.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

namespace bc = batch_constants;

// Stands in for the game's side of the particle system. The tests change its public fields before
// a frame or a creation, and the system reads them back through these overrides.
class ParticleSource : public testing::FakePlaySource {
 public:
  const ParticleTuning* particle_tuning() override { return &tuning; }
  uint8_t suspended_latch() override { return latch; }
  int32_t particle_detail_mode() override { return mode; }
  // Visits the points in list order, which decides the ones that are kept when there are more than
  // the system has room for.
  void force_points_visit(ForcePointVisit visit, void* context) override {
    for (const ForcePointView& p : points) visit(context, p);
  }
  // Retention 0.5 per step unit, life 2, half width 0.25, extension 1.
  ParticleTuning tuning{0.5f, 2.0f, 0.25f, 1.0f, 1.0f};
  uint8_t latch = 0;
  int32_t mode = -1;
  std::vector<ForcePointView> points;
};

// The plain form of a spark's streak: its vectors as small arrays, each
// quantity taken again where it is used.
void plain_streak_emit(const float* o, const float* n, float r, float g, float b, uint8_t* write_pointer) {
  // Builds one camera-facing quad from the old place o to the new place n. The result is compared
  // with the fast pass byte for byte, so the order of the operations matters here, not just their
  // mathematical value.
  const ParticleFrameInputs& in = particle_system->inputs;
  auto* out = reinterpret_cast<PrimitiveVertex*>(write_pointer);
  const float w = in.tuning.streak_width, l = in.tuning.streak_extension;
  const auto length3 = [](const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); };
  float d[3] = {n[0] - o[0], n[1] - o[1], n[2] - o[2]};
  const float length = length3(d);
  const float* view = in.view_direction;
  float e[3], side[3];
  // The reciprocal is taken before the length is checked. For a length of 0 it is infinite and the
  // values derived from it are meaningless, but the test further down rejects them before they
  // reach a vertex.
  const float inv = 1.0f / length;
  // The unit direction times the extension: the quad reaches this far past both the old and the
  // new place.
  for (int i = 0; i < 3; ++i) e[i] = d[i] * inv * l;
  // The cross product of the streak and the view direction gives the width its direction, so the
  // quad turns its face to the camera. It is zero when the spark moves straight along the view.
  side[0] = e[1] * view[2] - e[2] * view[1];
  side[1] = e[2] * view[0] - e[0] * view[2];
  side[2] = e[0] * view[1] - e[1] * view[0];
  const float side_length = length3(side);
  // Writing the comparisons as !(x > 0) also catches NaN. The finite checks catch lengths so small
  // that their reciprocal overflows. An extension of 0 ends here too, since it makes the side
  // vector zero.
  if (!(length > 0.0f) || !(side_length > 0.0f) || !std::isfinite(inv) || !std::isfinite(1.0f / side_length)) {
    // A streak without a direction becomes four equal corners, which cover no area. It is still
    // written, so every live spark takes up one quad and the counts stay in step.
    for (int k = 0; k < 4; ++k) out[k] = PrimitiveVertex{o[0], o[1], o[2], bc::kEdgeValue, 0.0f, 0.0f, 0.0f, 0.0f};
    return;
  }
  float t[3];
  const float inv_side = 1.0f / side_length;
  // The width is laid off to both sides of the line, so a streak_width of 0.25 gives a quad 0.5
  // wide.
  for (int i = 0; i < 3; ++i) t[i] = side[i] * inv_side * w;
  const float edge = bc::kEdgeValue;
  // The corners go round the quad: two behind the old place, then two beyond the new one with the
  // sides in reverse order. The fourth value tells the two sides apart and the last one the two
  // ends.
  out[0] = {o[0] - t[0] - e[0], o[1] - t[1] - e[1], o[2] - t[2] - e[2], edge, r, g, b, edge};
  out[1] = {o[0] + t[0] - e[0], o[1] + t[1] - e[1], o[2] + t[2] - e[2], 1.0f, r, g, b, edge};
  out[2] = {n[0] + e[0] + t[0], n[1] + e[1] + t[1], n[2] + e[2] + t[2], 1.0f, r, g, b, 1.0f};
  out[3] = {n[0] + e[0] - t[0], n[1] + e[1] - t[1], n[2] + e[2] - t[2], edge, r, g, b, 1.0f};
}

// The plain form of a spark's step: every value it shares with the other
// sparks (the retention's pow, the inputs) taken again for each of them.
void plain_update(const Particle* source, Particle* destination, uint8_t* write_pointer, Particle* scratch) {
  // Damps and moves the spark, then bends its velocity by the force points, then derives speed,
  // brightness and life. The streak is written from the old place to the new one. When paused the
  // same work is done for the streak alone and the spark is put back at the end.
  const ParticleSystem* sys = particle_system;
  const ParticleTuning& tuning = sys->inputs.tuning;
  const float s = particle_step;
  const bool paused = sys->paused != 0;
  const Particle p0 = *source;
  float v[3], p[3];
  if (!paused) {
    // The retention is given per step unit and raised to the step's length: 0.5 keeps half the
    // velocity over one unit and a quarter over two.
    const float d = float(std::pow(double(tuning.retention), double(s)));
    for (int i = 0; i < 3; ++i) {
      v[i] = p0.velocity[i] * d;
      // The move uses the damped velocity. A spark at x = 1 with velocity 1, retention 0.5 and a
      // step of 1 gets velocity 0.5 and lands at 1.5. Forces are added later and so move it from
      // the next step on.
      p[i] = p0.position[i] + v[i] * s;
    }
  } else {
    *scratch = p0;
    // A paused spark ignores the step's length: the exponent is a constant and the displacement is
    // the whole damped velocity. Its streak therefore looks the same however long the frame is.
    const float d = float(std::pow(double(tuning.retention), bc::kParticleC1));
    for (int i = 0; i < 3; ++i) {
      v[i] = p0.velocity[i] * d;
      p[i] = p0.position[i] + v[i];
    }
  }
  for (int32_t i = 0; i < sys->vortex_count; ++i) {
    const float* q = sys->vortex_positions[i];
    const float dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
    const float r2 = dx * dx + dy * dy + dz * dz;
    // Points closer than one unit are skipped, which keeps the divisions below well away from
    // zero. The negated form skips a NaN distance as well.
    if (!(r2 >= 1.0f)) continue;
    const float h = std::min(bc::kVortexStrength / r2, bc::kForceMax);
    // The pull is turned about the z axis by the strength h. In x and y this is (1 - h) * (dx, dy)
    // + h * (dy, -dx): straight towards the point for h = 0 and square to it for h = 1. The z part
    // is not turned.
    const float wx = dx + h * (dy - dx), wy = dy - h * (dx + dy), wz = dz;
    // Dividing by the length of the turned vector leaves h as the size of the push, apart from the
    // small epsilon under the root.
    const float k = h / std::sqrt(wx * wx + wy * wy + wz * wz + bc::kVortexEpsilon);
    v[0] += k * wx;
    v[1] += k * wy;
    v[2] += k * wz;
  }
  for (int32_t j = 0; j < sys->weighted_count; ++j) {
    const float* q = sys->weighted_positions[j];
    const float weight = sys->weights[j];
    const float dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
    const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(r >= 1.0f)) continue;
    // This strength falls with the distance itself, where the vortex strength falls with its
    // square. Both share the same upper limit.
    const float f = std::min(bc::kWeightedStrength / r, bc::kForceMax);
    // A positive weight pushes the spark away in x and y and a negative one draws it in. The z
    // part leaves the weight out, so there the push is away for either sign.
    v[0] -= weight * f * dx / r;
    v[1] -= weight * f * dy / r;
    v[2] -= f * dz / r;
  }
  for (int i = 0; i < 3; ++i) {
    // The stored position is the one from before the forces, while the stored velocity includes
    // them.
    destination->position[i] = p[i];
    destination->velocity[i] = v[i];
    destination->colour[i] = p0.colour[i];
  }
  const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // The stored speed follows the real one by a fixed fraction per update, whatever the step's
  // length, so brightness does not jump when a force acts suddenly.
  const float m = p0.speed + (n - p0.speed) * bc::kSpeedSmoothing;
  destination->speed = m;
  // The smoothing constant serves a second time as the scale from speed to brightness. Changing it
  // alters both how fast the speed follows and how bright a spark is.
  const float g = bc::kSpeedSmoothing * m;
  const float gc = std::min(g, 1.0f);
  const float h = (g - bc::kGlowHot) * bc::kForceMax;
  const float hc = h <= 0.0f ? float(bc::kParticleC0) : h >= 1.0f ? float(bc::kParticleC1) : h;
  const float boost = 1.0f + bc::kHotBoost * (hc * hc * hc);
  // The fade reads the life from before this step, and the new life in turn depends on the
  // intensity worked out from it, so the two cannot change places.
  const float fade = std::min(bc::kLifeFade * p0.life, bc::kLifeFadeMax);
  const float intensity = gc * gc * ((tuning.brightness * fade) * boost);
  if (!paused) destination->life = particle_life_step(p0.life, intensity);
  // Without a write pointer the spark is stepped but no quad is written.
  if (write_pointer != nullptr)
    plain_streak_emit(p0.position, p, p0.colour[0] * intensity, p0.colour[1] * intensity, p0.colour[2] * intensity,
                      write_pointer);
  // Putting the spark back must come last: the lines above have already filled the destination
  // with the moved values that the streak was drawn from.
  if (paused) *destination = *scratch;
}

// The plain pass of one worker claiming every block, its survivors moved
// down into the first block it claimed.
int32_t plain_pass(ParticleSystem* s, ParticleWorkerThread* worker) {
  // Reads the active blocks in order and writes the survivors packed together, starting at the
  // front of the first block. Writing cannot overtake reading, because each survivor is written
  // after it was read and dead ones only widen the gap.
  ParticleBlock* out = nullptr;
  int32_t fill = 0, quads = 0;
  for (int32_t slot = 0; slot <= s->last_slot; ++slot) {
    // The order entry is used directly as an index, so the entries up to last_slot must all belong
    // to active blocks, that is, be below block_count.
    ParticleBlock* block = &s->blocks[s->block_order[slot]];
    if (out == nullptr) {
      out = block;
      fill = 0;
    }
    for (int32_t i = 0; i < block->count; ++i) {
      const Particle source = block->slot(i);
      // A spark is dead by its sign bit, so -0.0 counts as dead, which a test for life < 0 would
      // miss.
      if (std::signbit(source.life)) continue;
      // The full block is closed only when another survivor needs room. Output then continues in
      // the block being read. With 64, 128 and 44 live sparks the first block fills up halfway
      // through the second, which takes the remaining 64 and then the 44, making 108.
      if (fill == bc::kParticlesPerBlock) {
        out->count = bc::kParticlesPerBlock;
        out = block;
        fill = 0;
      }
      Particle destination = source;  // every field is written over
      plain_update(&source, &destination, worker->write_pointer, &worker->scratch);
      out->slot_set(fill, destination);
      worker->write_pointer += bc::kQuadBytes;
      ++quads;
      ++fill;
    }
    // A block that is not the current output has had its survivors moved out, so it is emptied and
    // freed.
    if (block != out) {
      block->count = 0;
      // Adding block_count marks the entry as free and sorts it behind the active ones, while the
      // block's number can still be recovered. Of 3 blocks, a freed block 2 has the entry 5.
      s->block_order[slot] += s->block_count;
    }
  }
  // The last output block is usually only part full, and its count is not set inside the loop.
  if (out != nullptr) out->count = fill;
  return quads;
}

// What a pass leaves: the store, its order and the quads written.
struct PassResult {
  std::vector<ParticleBlock> blocks;
  std::vector<int32_t> order;
  std::vector<uint8_t> quads;
  int32_t quad_count = 0;
};

PassResult run_pass(ParticleSystem* s, bool plain) {
  PassResult r;
  // The bytes start as zeros so that whole arrays can be compared: a pass that writes beyond its
  // last quad shows up as a difference.
  r.quads.assign(size_t(s->capacity) * bc::kQuadBytes, 0);
  ParticleWorkerThread& w = s->workers[0];
  w.write_pointer = r.quads.data();
  w.vertex_count = 0;
  // The shared slot counter has to go back to 0 before each run, or a second pass would find the
  // blocks already claimed. The plain pass does not use it.
  s->next_slot.store(0);
  r.quad_count = plain ? plain_pass(s, &w) : particle_pass(s, &w);
  r.blocks.assign(s->blocks, s->blocks + s->block_count);
  r.order.assign(s->block_order, s->block_order + s->block_count);
  return r;
}

// A step of exactly one unit.
const float kUnitStep = 1.0f / bc::kParticleStepScale;

class ParticleTest : public testing::WorldTest {
 protected:
  ParticleTest() {
    render_play_source_set(&source);
    // The step length is a global that other tests rely on, so it is saved here and put back by
    // the destructor.
    saved_step_ = step_length;
    step_length = 0.5f;
    // The camera looks along +z.
    camera_block.free_camera_matrix.m[2][2] = 1.0f;
    // Without threads the whole frame runs on the calling thread, so the quads land in the first
    // worker's run and results can be read right after the finish.
    particle_threads_enabled = 0;
    particle_prime_pending = 0;
    // Detail and effect scale are set to 1 so that the expected counts and lives are the tuning's
    // own numbers.
    particle_detail_factor = 1.0f;
    effect_scale = 1.0f;
    effect_request_queue.clear();
  }
  ~ParticleTest() override {
    // The system goes first, while the device and heap of the base fixture still exist; the base
    // destructor runs after this one.
    particle_system_shutdown();
    effect_request_queue.clear();
    particle_max_count = bc::kParticleMaxCount;
    particle_detail_factor = bc::kParticleDetailStart;
    particle_prime_pending = bc::kParticlePrimeStart;
    particle_threads_enabled = bc::kParticleThreadsEnabled;
    kiln::kernel::ClearKernelFaults();
    step_length = saved_step_;
  }

  static void post(Vec4 p, Vec4 v, Vec4 c = {1.0f, 0.5f, 0.25f, 1.0f}) { effect_request_post(&p, &v, &c); }
  // Looks the block up through the order list, because the order of the slots need not be that of
  // the blocks in memory. It returns a copy, so a result held across a frame does not change with
  // the store.
  static Particle particle(int32_t block, int32_t slot) {
    return particle_system->blocks[particle_system->block_order[block]].slot(slot);
  }
  // The vertices worker k wrote in the frame that last wrote parity p.
  static std::vector<PrimitiveVertex> run_vertices(int32_t p, int k) {
    // Copies the vertices out while the buffer is locked, since the pointer must not be used after
    // the unlock. Each quad has four vertices.
    const VertexRun& run = particle_system->runs[p][k];
    auto* v = static_cast<const PrimitiveVertex*>(kiln::gfx::d3d_vertex_buffer_lock(run.buffer->resource, 0, 0, 0));
    std::vector<PrimitiveVertex> out(v, v + run.quad_count * 4);
    kiln::gfx::d3d_vertex_buffer_unlock(run.buffer->resource);
    return out;
  }

  ParticleSource source;
  float saved_step_ = 0.0f;
};

TEST_F(ParticleTest, ACountBelowOneBlockOrTooLargeForItsBuffersMakesNoSystem) {
  struct Case {
    int32_t count;
    bool made;
    int32_t blocks;
  };
  // The count is rounded down to whole blocks of 128: 127 gives none and so no system, and 300
  // gives 2 blocks with a capacity of 256.
  const Case cases[] = {{0, false, 0}, {127, false, 0}, {128, true, 1}, {300, true, 2},
                        {std::numeric_limits<int32_t>::max(), false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(particle_system_create(c.count), c.made);
    ASSERT_EQ(particle_system != nullptr, c.made);
    if (c.made) {
      EXPECT_EQ(particle_system->block_count, c.blocks);
      EXPECT_EQ(particle_system->capacity, c.blocks * 128);
      EXPECT_EQ(particle_system->draw_parity, 1);
    }
    // This also runs for the rows that made no system, so shutting down must be harmless then.
    particle_system_shutdown();
  }
  EXPECT_TRUE(live_vertex_buffers().empty());
  // With no system every entry point returns at once.
  post({}, {});
  // A request posted while no system exists is not kept, so it cannot turn up as a spark in a
  // system created later.
  EXPECT_TRUE(effect_request_queue.empty());
  particle_frame_begin(kUnitStep);
  particle_frame_sync();
  particle_system_clear();
  particle_system_draw();
  EXPECT_EQ(particle_frame_in_flight(), 0);
}

TEST_F(ParticleTest, AWorkerThatCannotStartLeavesTheSystemSynchronous) {
  // The fault must be in place before the creation, which is where the worker threads are started.
  kiln::kernel::InjectKernelFault(kiln::kernel::KernelFault::kCreateThread, 1);
  ASSERT_TRUE(particle_system_create(128));
  EXPECT_EQ(particle_system->workers_running, 0);
  // Threads are switched on by the setting, yet the frame must run without them and still produce
  // its spark and quad.
  particle_threads_enabled = 1;
  post({0, 0, 0, 1}, {1, 0, 0, 0});
  particle_frame_start(kUnitStep);
  EXPECT_EQ(particle_system->threaded, 0);
  particle_frame_finish();
  EXPECT_EQ(particle_system->blocks[0].count, 1);
  EXPECT_EQ(particle_system->runs[particle_system->parity][0].quad_count, 1);
}

TEST_F(ParticleTest, AStepMovesTheSparkAndItsStreakRunsFromTheOldToTheNewPlace) {
  ASSERT_TRUE(particle_system_create(128));
  post({1, 2, 3, 7}, {1, 0, 0, 9});
  particle_frame_start(kUnitStep);
  // The frame counts as in flight between start and finish even when it runs on this thread.
  EXPECT_EQ(particle_frame_in_flight(), 1);
  particle_frame_finish();
  EXPECT_TRUE(effect_request_queue.empty());
  const Particle& p = particle(0, 0);
  // Damped by the retention over one unit, then moved by it.
  EXPECT_FLOAT_EQ(p.velocity[0], 0.5f);
  EXPECT_FLOAT_EQ(p.position[0], 1.5f);
  EXPECT_EQ(p.position[1], 2.0f);
  EXPECT_LT(p.speed, 1.0f);  // smoothed toward 0.5
  EXPECT_GT(p.speed, 0.5f);
  // A dim spark loses life faster than the frame step.
  EXPECT_LT(p.life, 2.0f - kUnitStep * bc::kParticleStepScale * step_length);

  // After the finish, parity names the set of runs that this frame has just written.
  const int32_t written = particle_system->parity;
  ASSERT_EQ(particle_system->runs[written][0].quad_count, 1);
  EXPECT_EQ(particle_system->runs[written][1].quad_count, 0);
  const std::vector<PrimitiveVertex> v = run_vertices(written, 0);
  ASSERT_EQ(v.size(), 4u);
  // Lengthened by 1 at both ends, 0.5 wide, facing the view along +z.
  const float e = bc::kEdgeValue;
  // The spark goes from x = 1 to 1.5 and the extension of 1 on both ends makes that 0 to 2.5. Half
  // a width of 0.25 around y = 2 gives 1.75 and 2.25. The columns are x, y, z, the side value and
  // the end value.
  const float expected[4][6] = {{0.0f, 2.25f, 3.0f, e, e}, {0.0f, 1.75f, 3.0f, 1.0f, e},
                                {2.5f, 1.75f, 3.0f, 1.0f, 1.0f}, {2.5f, 2.25f, 3.0f, e, 1.0f}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(v[i].x, expected[i][0]);
    EXPECT_FLOAT_EQ(v[i].y, expected[i][1]);
    EXPECT_FLOAT_EQ(v[i].z, expected[i][2]);
    EXPECT_EQ(v[i].edge, expected[i][3]);
    EXPECT_EQ(v[i].a, expected[i][4]);
    // The request's colour times one intensity.
    EXPECT_GT(v[i].r, 0.0f);
    // The request's colour is 1, 0.5, 0.25, and one common intensity keeps those ratios whatever
    // its size.
    EXPECT_FLOAT_EQ(v[i].g * 2.0f, v[i].r);
    EXPECT_FLOAT_EQ(v[i].b * 4.0f, v[i].r);
  }
}

TEST_F(ParticleTest, WhilePlayIsSuspendedASparkStaysButItsStreakIsStillDrawn) {
  ASSERT_TRUE(particle_system_create(128));
  post({0, 0, 0, 1}, {4, 0, 0, 0});
  source.latch = 1;
  particle_frame_start(kUnitStep);
  particle_frame_finish();
  const Particle& p = particle(0, 0);
  EXPECT_EQ(p.position[0], 0.0f);
  EXPECT_EQ(p.velocity[0], 4.0f);
  // Life is untouched as well, so a long pause does not use up the sparks.
  EXPECT_EQ(p.life, 2.0f);
  EXPECT_EQ(p.speed, 4.0f);
  const std::vector<PrimitiveVertex> v = run_vertices(particle_system->parity, 0);
  ASSERT_EQ(v.size(), 4u);
  // From 0 to the damped velocity with no step factor, lengthened by 1.
  EXPECT_FLOAT_EQ(v[2].x, 4.0f * float(std::pow(0.5, bc::kParticleC1)) + 1.0f);
}

TEST_F(ParticleTest, ForcePointsBendTheSparksOnlyFromAUnitAway) {
  struct Case {
    ForcePointView point;
    bool bends;
  };
  const Case cases[] = {
      {{1, 0, 0, {10.0f, 0.5f, 0.0f}}, false},  // a vortex closer than 1 to the new place
      {{1, 0, 0, {10.0f, 5.0f, 0.0f}}, true},   // a vortex
      {{0, 0, 0, {10.0f, 5.0f, 0.0f}}, false},  // inactive
      {{1, 1, 0, {12.0f, 0.0f, 5.0f}}, true},   // a weighted point
      {{1, 0, 1, {12.0f, 0.0f, 5.0f}}, true},   // the other weight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.position[1] << " " << int(c.point.first_weight));
    ASSERT_TRUE(particle_system_create(128));
    source.points = {c.point};
    // Halved by the retention, the velocity is 1 and the spark moves from x = 9 to 10 before
    // distances are taken. The first vortex is then 0.5 away and is skipped, and the second is 5
    // away and acts.
    post({9.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 0.0f, 0.0f});
    particle_frame_start(kUnitStep);
    particle_frame_finish();
    const Particle& p = particle(0, 0);
    // With no force the velocity is exactly 2 * 0.5 = 1 along x, so any difference comes from the
    // point.
    EXPECT_EQ(p.velocity[0] != 1.0f || p.velocity[1] != 0.0f || p.velocity[2] != 0.0f, c.bends);
    if (c.point.first_weight || c.point.second_weight) {
      // The weight signs the pull in x but not in z: both push away in z.
      EXPECT_LT(p.velocity[2], 0.0f);
      // The point lies at larger x than the spark. A first weight pushes it back below 1, and a
      // second weight pulls it forward.
      EXPECT_EQ(p.velocity[0] < 1.0f, c.point.second_weight == 0) << p.velocity[0];
    }
    particle_system_shutdown();
  }
  // Sixteen of a kind at most.
  ASSERT_TRUE(particle_system_create(128));
  // The two kinds are counted apart: of 20 vortices 16 are kept, and the weighted point behind
  // them in the list still finds a place.
  source.points.assign(20, ForcePointView{1, 0, 0, {50.0f, 50.0f, 0.0f}});
  source.points.push_back(ForcePointView{1, 1, 0, {50.0f, 50.0f, 0.0f}});
  particle_force_points_snapshot();
  EXPECT_EQ(particle_system->vortex_count, 16);
  EXPECT_EQ(particle_system->weighted_count, 1);
  EXPECT_EQ(particle_system->weights[0], bc::kWeightFirst);
}

TEST_F(ParticleTest, RequestsFillTheBlocksInOrderAndTheRestAreDropped) {
  ASSERT_TRUE(particle_system_create(256));
  // One request more than the 256 places, so the last has to be dropped without harm.
  for (int i = 0; i < 257; ++i) post({float(i), 0, 0, 1}, {1, 0, 0, 0});
  particle_frame_start(kUnitStep);
  particle_frame_finish();
  EXPECT_EQ(particle_system->last_slot, 1);
  EXPECT_EQ(particle_system->blocks[0].count + particle_system->blocks[1].count, 256);
  EXPECT_EQ(particle_system->runs[particle_system->parity][0].quad_count, 256);
  // The next frame draws them in one call; nothing was drawn before.
  particle_system_draw();
  EXPECT_EQ(dev().count("draw_primitive"), 0u);
  // Starting the next frame is what makes the finished set drawable. The draw comes before the
  // finish, so it must use the earlier frame's quads and not those being written.
  particle_frame_start(kUnitStep);
  particle_system_draw();
  EXPECT_EQ(dev().count("draw_primitive"), 1u);
  particle_frame_finish();
  // A clear empties everything; nothing is drawn until a frame has run.
  particle_system_clear();
  EXPECT_EQ(particle_system->blocks[0].count, 0);
  particle_system_draw();
  EXPECT_EQ(dev().count("draw_primitive"), 1u);
}

TEST_F(ParticleTest, DeadSparksAreDroppedAndSurvivorsCompactIntoTheFirstClaimedBlock) {
  ASSERT_TRUE(particle_system_create(384));
  // 300 sparks take 128, 128 and 44 places, so three slots are active.
  for (int i = 0; i < 300; ++i) post({0, 0, 0, 1}, {1, 0, 0, 0});
  particle_frame_start(kUnitStep);
  particle_frame_finish();
  ASSERT_EQ(particle_system->last_slot, 2);
  // Every other spark of the first block dies, one with a life of -0.0.
  ParticleBlock& first = particle_system->blocks[particle_system->block_order[0]];
  // Half of the first block dies, 64 sparks, which leaves 236. Packed together they fill one block
  // and put 108 in the next, and the third block becomes free.
  for (int i = 0; i < 128; i += 2) first.life(i) = i == 0 ? -0.0f : -1.0f;
  particle_frame_start(kUnitStep);
  particle_frame_finish();
  EXPECT_EQ(particle_system->runs[particle_system->parity][0].quad_count, 236);
  EXPECT_EQ(particle_system->blocks[particle_system->block_order[0]].count, 128);
  EXPECT_EQ(particle_system->blocks[particle_system->block_order[1]].count, 108);
  EXPECT_EQ(particle_system->last_slot, 1);
  EXPECT_GE(particle_system->block_order[2], particle_system->block_count);
}

TEST_F(ParticleTest, SeededStoresStepAsThePlainFormStepsThem) {
  struct Case {
    uint32_t seed;
    int32_t sparks;
    int32_t vortices;
    int32_t weighted;
    bool paused;
    float dt;
    // Every few sparks still, or moving along the view: streaks with no
    // direction to face among the others.
    bool some_facing_nothing = false;
    // Non-zero: every spark lives but each this-many-th, whose life is -0
    // (dead by its sign bit), so long runs of live sparks sit between them.
    int32_t dead_every = 0;
  };
  const Case cases[] = {
      {1, 300, 0, 0, false, kUnitStep},        {2, 640, 3, 2, false, kUnitStep * 0.37f},
      {3, 1000, 16, 16, false, 1.0f / 60.0f},  {4, 200, 5, 1, true, kUnitStep},
      {5, 57, 1, 4, false, kUnitStep * 2.5f},  {6, 768, 2, 0, false, 0.0f},
      {7, 513, 0, 0, false, kUnitStep, true},  {8, 131, 4, 3, false, kUnitStep * 0.8f, true},
      {9, 3, 2, 2, false, kUnitStep},
      {10, 1024, 0, 0, false, kUnitStep, false, 100000},
      {11, 1000, 2, 1, false, kUnitStep * 0.6f, false, 13},
      {12, 777, 0, 3, false, kUnitStep, true, 9},
  };
  // Several steps in a row let the store pass through deaths, moved survivors and freed blocks,
  // each step starting from what the last one left.
  constexpr int kSteps = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    ASSERT_TRUE(particle_system_create(1024));
    ParticleSystem* s = particle_system;
    std::mt19937 rng(c.seed);
    std::uniform_real_distribution<float> spread(-40.0f, 40.0f), unit(0.0f, 1.0f);
    // The passes are called directly, without a frame start, so the inputs are filled in by hand.
    // Values inside braces are evaluated from left to right, which keeps the seeded draws in a
    // fixed order.
    s->inputs.tuning = {0.25f + 0.5f * unit(rng), 1.0f + unit(rng), 0.1f + unit(rng), unit(rng), 0.5f + unit(rng)};
    s->inputs.frame_step = 0.5f;
    s->inputs.view_direction[0] = 0.3f, s->inputs.view_direction[1] = -0.2f, s->inputs.view_direction[2] = 0.93f;
    if (c.some_facing_nothing)
      s->inputs.view_direction[0] = 0.0f, s->inputs.view_direction[1] = 0.0f, s->inputs.view_direction[2] = 1.0f;
    for (int32_t i = 0; i < c.sparks; ++i) {
      EffectRequest r{{spread(rng), spread(rng), spread(rng), 1.0f},
                      {spread(rng), spread(rng), 0.1f * spread(rng), 0.0f},
                      {unit(rng), unit(rng), unit(rng), 1.0f}};
      // The random velocity is drawn first and then replaced, so these rows use up the generator
      // in the same way as the others.
      if (c.some_facing_nothing && i % 3 == 0) r.velocity = {0.0f, 0.0f, 0.0f, 0.0f};
      if (c.some_facing_nothing && i % 5 == 1) r.velocity = {0.0f, 0.0f, spread(rng), 0.0f};
      particle_spawn(&r);
    }
    // Lives apart, so sparks die on different steps and the survivors move.
    for (int32_t b = 0; b <= s->last_slot; ++b) {
      ParticleBlock& block = s->blocks[s->block_order[b]];
      for (int32_t i = 0; i < block.count; ++i) {
        // Numbers the sparks across the blocks, which works because every active block but the
        // last is full. With dead_every at 13, number 12 is the first dead one; with 100000 none
        // of the 1024 starts dead.
        const int32_t n = b * bc::kParticlesPerBlock + i;
        block.life(i) = c.dead_every == 0                ? 3.0f * unit(rng) - 0.2f
                        : (n + 1) % c.dead_every == 0 ? -0.0f
                                                        : 2.0f + unit(rng);
      }
    }
    s->vortex_count = c.vortices;
    s->weighted_count = c.weighted;
    // Entries beyond the two counts are filled too, so a pass that reads too many points gives a
    // different result from the plain one.
    for (int32_t i = 0; i < 16; ++i) {
      for (int k = 0; k < 3; ++k) s->vortex_positions[i][k] = spread(rng);
      for (int k = 0; k < 3; ++k) s->weighted_positions[i][k] = spread(rng);
      s->weights[i] = i % 2 ? bc::kWeightFirst : bc::kWeightSecond;
    }
    s->paused = c.paused ? 1 : 0;
    // In the row with a dt of 0 the step is 0, no spark moves, and each streak takes the path
    // without a direction.
    particle_step = bc::kParticleStepScale * c.dt;
    for (int step = 0; step < kSteps; ++step) {
      SCOPED_TRACE(step);
      // Each pass compacts the store in place, so its start is kept here and copied back before
      // every further run on the same step.
      const std::vector<ParticleBlock> blocks(s->blocks, s->blocks + s->block_count);
      const std::vector<int32_t> order(s->block_order, s->block_order + s->block_count);
      const PassResult plain = run_pass(s, true);
      // Four sparks wide, then eight where the processor can: the store
      // goes on from the last one run.
      for (const bool wide : {false, true}) {
        if (wide && !particle_pass_allow_wide(true)) break;
        SCOPED_TRACE(wide ? "eight wide" : "four wide");
        (void)particle_pass_allow_wide(wide);
        std::copy(blocks.begin(), blocks.end(), s->blocks);
        std::copy(order.begin(), order.end(), s->block_order);
        const PassResult fast = run_pass(s, false);
        ASSERT_EQ(fast.quad_count, plain.quad_count);
        EXPECT_EQ(s->workers[0].vertex_count, 4 * fast.quad_count);
        EXPECT_EQ(fast.order, plain.order);
        // Whole blocks are compared, including the places past their counts, so the fast pass may
        // not leave anything different in unused slots either.
        EXPECT_EQ(std::memcmp(fast.blocks.data(), plain.blocks.data(), blocks.size() * sizeof(ParticleBlock)), 0);
        EXPECT_EQ(fast.quads, plain.quads);
      }
      (void)particle_pass_allow_wide(true);
      // The order must be sorted before the next pass: freed entries lie past the end of the block
      // array and may not stay among the active slots.
      block_order_sort(s->block_order, s->block_count);
      s->last_slot = particle_last_active_slot_find(s);
    }
    particle_system_shutdown();
  }
}

// Seeded queues of requests over stores claimed and filled to seeded
// depths, some past full: spawning the queue whole leaves the blocks, their
// order and the last slot as spawning each request in turn leaves them.
TEST_F(ParticleTest, SeededQueuesSpawnAsEachRequestInTurn) {
  // Counts the seeds whose store ends completely full, so the test can tell that both kinds of
  // queue occurred.
  int full = 0;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> spread(-40.0f, 40.0f), unit(0.0f, 1.0f);
    const int32_t blocks = 1 + int32_t(rng() % 6);
    ASSERT_TRUE(particle_system_create(blocks * bc::kParticlesPerBlock));
    ParticleSystem* s = particle_system;
    s->inputs.tuning.life_scale = 0.5f + unit(rng);
    particle_detail_factor = seed % 4 == 0 ? 0.6f : 1.0f;
    effect_scale = 0.5f + unit(rng);
    // The store as earlier frames leave it: some blocks claimed, the last
    // one part filled.
    s->last_slot = int32_t(rng() % uint32_t(s->block_count));
    // Takes block_count off the entry, which turns a free block into a claimed one.
    for (int32_t b = 1; b <= s->last_slot; ++b) s->block_order[b] -= s->block_count;
    for (int32_t b = 0; b <= s->last_slot; ++b)
      s->blocks[s->block_order[b]].count =
          b < s->last_slot ? bc::kParticlesPerBlock : int32_t(rng() % (bc::kParticlesPerBlock + 1));
    // The queue holds from none up to about one and a half times the capacity: with 2 blocks, 0 to
    // 385 requests for 256 places.
    std::vector<EffectRequest> queue(rng() % (3 * bc::kParticlesPerBlock * blocks / 2 + 2));
    for (EffectRequest& r : queue) {
      r.position = {spread(rng), spread(rng), spread(rng), 1.0f};
      r.velocity = {spread(rng), spread(rng), 0.1f * spread(rng), 0.0f};
      r.colour = {unit(rng), unit(rng), unit(rng), 1.0f};
    }
    const std::vector<ParticleBlock> before(s->blocks, s->blocks + s->block_count);
    const std::vector<int32_t> order_before(s->block_order, s->block_order + s->block_count);
    const int32_t last_before = s->last_slot;
    for (const EffectRequest& r : queue) particle_spawn(&r);
    const std::vector<ParticleBlock> plain(s->blocks, s->blocks + s->block_count);
    const std::vector<int32_t> plain_order(s->block_order, s->block_order + s->block_count);
    const int32_t plain_last = s->last_slot;
    // The store goes back to its state before the single spawns, so both ways start from the same
    // blocks, order and last slot.
    std::copy(before.begin(), before.end(), s->blocks);
    std::copy(order_before.begin(), order_before.end(), s->block_order);
    s->last_slot = last_before;
    particle_spawn_all(queue.data(), queue.size());
    EXPECT_EQ(std::memcmp(s->blocks, plain.data(), plain.size() * sizeof(ParticleBlock)), 0);
    EXPECT_EQ(std::vector<int32_t>(s->block_order, s->block_order + s->block_count), plain_order);
    EXPECT_EQ(s->last_slot, plain_last);
    const ParticleBlock& last = s->blocks[s->block_order[s->last_slot]];
    full += s->last_slot + 1 == s->block_count && last.count == bc::kParticlesPerBlock ? 1 : 0;
    particle_system_shutdown();
  }
  // Of the 16 seeds, some must overflow and some must not. A change to the draws above can move
  // this count out of its bounds.
  EXPECT_GT(full, 3);
  EXPECT_LT(full, 14);
}

TEST(ParticleBlockOrder, TheListSortsAscendingAndTheLastActiveEntryIsFound) {
  struct Case {
    // Entries below the number of blocks are active. {5, 0, 6, 2} sorts to {0, 2, 5, 6}, so the
    // last active slot is 1. An entry equal to the number of blocks is block 0 marked free and
    // must not count as active.
    std::vector<int32_t> order;
    int32_t last_slot;
    int32_t found;
  };
  const Case cases[] = {
      {{5, 0, 6, 2}, 3, 1},  // blocks 0 and 2 active (4 blocks)
      {{0, 5, 6, 7}, 3, 0},  {{3, 1, 0, 2}, 3, 3}, {{0, 4, 5, 6}, 0, 0}, {{1, 0, 7, 6}, 2, 1},
      {{4, 1, 6, 7}, 3, 0},  // free block 0 right after the last active one
  };
  for (const Case& c : cases) {
    std::vector<int32_t> order = c.order;
    block_order_sort(order.data(), int32_t(order.size()));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    ParticleSystem s;
    s.block_order = order.data();
    s.block_count = int32_t(order.size());
    s.last_slot = c.last_slot;
    EXPECT_EQ(particle_last_active_slot_find(&s), c.found);
    // The system only borrows the vector's storage, so the pointer is taken out before the system
    // is destroyed.
    s.block_order = nullptr;
  }
}

// Seeded orders, most already ascending as a frame leaves them, some with a
// few entries moved or repeated: the sort gives what std::sort gives.
TEST(ParticleBlockOrder, SeededOrdersSortAsStdSortSortsThem) {
  std::mt19937 rng(19);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    // Lengths run from 0 to 39, so empty and single-entry lists are sorted as well.
    const int32_t n = int32_t(rng() % 40);
    std::vector<int32_t> order(static_cast<size_t>(n));
    // About a third of the entries get n added, like the mark of a freed block.
    for (int32_t i = 0; i < n; ++i) order[size_t(i)] = i + (rng() % 3 == 0 ? n : 0);
    std::sort(order.begin(), order.end());
    // Every fourth round stays ascending, which covers input that needs no move at all.
    if (n > 1 && round % 4 != 0) {
      const int32_t moves = 1 + int32_t(rng() % 3);
      for (int32_t k = 0; k < moves; ++k) std::swap(order[rng() % size_t(n)], order[rng() % size_t(n)]);
    }
    if (n > 1 && round % 7 == 3) order[rng() % size_t(n)] = order[rng() % size_t(n)];
    std::vector<int32_t> expected = order;
    std::sort(expected.begin(), expected.end());
    block_order_sort(order.data(), n);
    EXPECT_EQ(order, expected);
  }
}

TEST_F(ParticleTest, TheDetailModeScalesTheCountAndTheLifeOfNewSparks) {
  struct Case {
    int32_t mode;
    float factor;
    int32_t blocks;
  };
  // At a factor of 1 the 4096 sparks make 32 blocks, and at 0.25 the 1024 make 8. The modes 5 and
  // -2 have no factor of their own and keep the one set before the creation.
  const Case cases[] = {{0, bc::kParticleDetailLow, 16},    {1, bc::kParticleDetailMedium, 24},
                        {3, 1.0f, 32},                      {5, 0.25f, 8},
                        {-2, 0.25f, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    source.mode = c.mode;
    particle_detail_factor = 0.25f;  // kept by modes outside 0-4
    particle_max_count = 4096;
    particle_system_create_scaled();
    ASSERT_NE(particle_system, nullptr);
    EXPECT_EQ(particle_detail_factor, c.factor);
    EXPECT_EQ(particle_system->block_count, c.blocks);
    EXPECT_FLOAT_EQ(particle_emit_scale_get(), c.factor);
    post({0, 0, 0, 1}, {0, 0, 0, 0});
    // A step of 0 leaves the new spark's life as it was spawned: at a factor of 0.25 and a
    // life_scale of 2 it is 0.5.
    particle_frame_start(0.0f);
    particle_frame_finish();
    EXPECT_FLOAT_EQ(particle(0, 0).life, c.factor * source.tuning.life_scale);
    particle_system_shutdown();
  }
}

}  // namespace
}  // namespace vantor
