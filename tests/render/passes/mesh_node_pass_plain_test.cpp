// The mesh node pass against its plain form (one library sine per ripple,
// each item's force worked out where it is applied): seeded grid meshes
// under seeded items, sources, focus points, the wave and push sources and
// a running grid wave, stepped for several frames, must end with the same
// bytes in every node.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "../mesh_fixture.h"
#include "../world_fixture.h"
#include "platform/maths/fma_paths.h"
#include "platform/maths/grid_wave.h"
#include "render/api/frame_step.h"
#include "render/passes/constants.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/mesh_node_pass.h"
#include "render/play/play_source.h"
#include "render/sim/item_grid.h"

namespace vantor {
namespace {

namespace wc = worker_constants;

namespace plain {

Vec4 add(const Vec4& a, const Vec4& b) { return Vec4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Vec4 sub(const Vec4& a, const Vec4& b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
Vec4 mul(const Vec4& a, float s) { return Vec4{a.x * s, a.y * s, a.z * s, a.w * s}; }
float dot(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Both tests are negated so that a NaN, which fails every comparison, leaves through the first
// return as the lower bound instead of passing through.
float clamp_velocity(float v) {
  if (!(v > wc::kVelocityLower)) return wc::kVelocityLower;
  if (!(v < wc::kVelocityUpper)) return wc::kVelocityUpper;
  return v;
}

// Returns the length of d over all four components, w included, and writes the unit vector to dir.
// At or under the epsilon, and for a NaN length, it gives 0 and a zero vector, so callers then
// divide by their distance offset alone and keep only the part along the normal.
float direction(const Vec4& d, Vec4* dir) {
  float dist = std::sqrt(dot(d, d));
  if (std::fabs(dist) > wc::kDirectionEpsilon) {
    *dir = mul(d, 1.0f / dist);
  } else {
    dist = 0.0f;
    *dir = Vec4{};
  }
  return dist;
}

// Works in three sweeps over the global mesh: clear the sums, add up linked neighbours' offsets,
// then move and light each node. The sums must be complete before the third sweep starts, because
// it overwrites the offsets they are made from.
void node_pass(const MeshPassParams* params) {
  for (int32_t i = 0; i < mesh_node_count; ++i) {
    // The offset's w has to be zero before the link sweep, since that sweep adds whole vectors and
    // uses the sum's w as its count of links.
    mesh_nodes[i].normal_offset.w = 0.0f;
    mesh_nodes[i].accumulator = Vec4{};
  }
  for (int32_t i = 0; i < mesh_link_count; ++i) {
    ShapePartRecord* a = mesh_links[i].point_a;
    ShapePartRecord* b = mesh_links[i].point_b;
    // Each link feeds both of its ends, adding 1 to w at each. A node on three links ends with the
    // sum of three neighbour offsets and w = 3.
    a->accumulator = add(a->accumulator, b->normal_offset);
    a->accumulator.w += 1.0f;
    b->accumulator = add(b->accumulator, a->normal_offset);
    b->accumulator.w += 1.0f;
  }
  const MeshColourBlockA* block_a = mesh_colour_block_a();
  const MeshColourBlockB* block_b = mesh_colour_block_b();
  const float heat_decay = mesh_step_scale * params->step_length * wc::kHeatDecayRate;
  const float* tint = render_play_source().tint_colour();
  const GridWaveList waves = active_falloff_list();
  for (int32_t i = 0; i < mesh_node_count; ++i) {
    ShapePartRecord* n = &mesh_nodes[i];
    const float dt = mesh_step_scale;
    Vec4& v = n->aux_vector;
    Vec4& d = n->normal_offset;
    // Only x, y and z are bounded. The w component goes unclamped through the damping, spring and
    // move below, which the wild cases use by putting huge and NaN values there too.
    v.x = clamp_velocity(v.x);
    v.y = clamp_velocity(v.y);
    v.z = clamp_velocity(v.z);
    v = mul(v, wc::kVelocityDamping);
    // The spring pulls by the offset as it stood before this step, and the updated velocity then
    // moves it. With a step scale of 0 the velocity still changes while a finite one adds nothing
    // to the offset.
    v = sub(v, mul(d, wc::kSpringConstant));
    d = add(d, mul(mul(v, n->weight), dt));
    // A node without links has w = 0 and skips the division. Otherwise a sum of (6, 0, 3) with w =
    // 3 becomes the average (2, 0, 1), and the offset is drawn towards it.
    if (n->accumulator.w > 0.0f) {
      const float r = 1.0f / n->accumulator.w;
      n->accumulator = mul(n->accumulator, r);
      d = add(d, mul(mul(sub(n->accumulator, d), n->weight), wc::kCouplingConstant));
      // After scaling, the average's w is 1, so the pull above leaks into the offset's w. It is
      // cleared because later distances and dot products count w.
      d.w = 0.0f;
    }
    // Finds the smallest squared distance to a focus point, capped by the start value, which also
    // stands when there are no focus points. It is measured from the rest position, not the
    // displaced one.
    float d2min = wc::kFocusDistanceStart;
    for (int32_t k = 0; k < params->focus_count; ++k) {
      const Vec4 e = sub(params->focus_points[k], n->position);
      const float d2 = dot(e, e);
      if (!(d2 > d2min)) d2min = d2;
    }
    // Bounds the displacement along the normal to plus or minus limit, which depends on the
    // nearest focus. With a unit normal, h = 5 and limit = 3, two normals are taken off and 3
    // remains. The fused multiply-add rounds once, so splitting it could change the last bit.
    const float h = dot(d, n->normal);
    const float limit = std::fma(d2min, wc::kHeightLimitSlope, wc::kHeightLimitBase);
    if (limit < h)
      d = sub(d, mul(n->normal, h - limit));
    else if (h < -limit)
      d = sub(d, mul(n->normal, h + limit));

    const Vec4 r = n->position;
    const Vec4 nv = n->normal;
    const float m = n->weight;
    // The displaced position is fixed here, before the items act. Items change d in the loop
    // below, yet each distance is still taken from this q, and the grid cell is looked up by it as
    // well.
    const Vec4 q = add(r, d);
    ItemGridCell cell;
    (void)item_grid_cell_get(&mesh_item_grid, &q, &cell);
    for (int32_t s = 0; s < params->source_count; ++s) {
      const Vec4 e = sub(r, params->sources[s].position);
      const float d2 = dot(e, e);
      // Skips a source lying exactly on the node, where the division would be by zero, and a NaN
      // distance as well. The at-rest case puts a source on a node to reach this.
      if (!(d2 > 0.0f)) continue;
      // The push runs along the normal and falls with the squared distance: twice as far gives a
      // quarter of k. It changes the velocity only, so it moves the node in the next frame.
      const float k = wc::kCouplingConstant * (wc::kSourceNumerator / (d2 * wc::kSourceDistanceScale));
      v = Vec4{std::fma(nv.x, k, v.x), std::fma(nv.y, k, v.y), std::fma(nv.z, k, v.z), std::fma(nv.w, k, v.w)};
    }
    n->fade = n->fade - heat_decay;
    // Stops the fade at zero; the negated test also turns a NaN fade into 0.
    if (!(n->fade > 0.0f)) n->fade = 0.0f;
    for (int c = 0; c < 4; ++c) {
      n->colour[c] = block_a->colour[c];
      n->base_colour[c] = block_b->colour[c];
    }
    for (uint32_t k = 0; k < cell.count; ++k) {
      const GridItem& item = cell.item(k);
      // Zero, negative and NaN strengths fail this test and leave both offset and velocity alone,
      // while a positive subnormal passes. The tint test further down does not depend on strength.
      if (item.strength > 0.0f) {
        Vec4 dir;
        const float dist = direction(sub(q, item.position), &dir);
        const float x = dist + wc::kDistanceOffset;
        // The argument is rounded to float before the sine is taken in double, and the result is
        // rounded back to float. Both roundings are part of the bits the other paths must match.
        const float s = float(std::sin(double(x * wc::kRippleFrequency)));
        const float a = (s * wc::kCouplingConstant) / (x * wc::kFalloffScale);
        const float t = m * item.strength;
        d = add(d, mul(mul(sub(mul(dir, wc::kRadialWeight), nv), t), a));
        // Applied once per acting item, so three ripples in a cell scale the velocity by the
        // damping factor cubed.
        v = mul(v, wc::kRippleDamping);
      }
      // param_a is compared with a squared distance from the rest position, so a value of 30
      // reaches about 5.5 units. Without a tint colour the highlight fields stay as they were.
      if (item.kind == wc::kTintItemKind && item.param_a > 0.0f && tint) {
        const Vec4 e = sub(item.position, r);
        if (!(dot(e, e) > item.param_a)) {
          for (int c = 0; c < 3; ++c) n->highlight_colour[c] = tint[c];
          n->highlight_on = 1;
        }
      }
    }
    // Unlike the item ripples, this acts on the velocity rather than the offset, and it is not
    // scaled by the node's weight. The push source below does use the weight and has no sine.
    if (params->wave_enable) {
      Vec4 dir;
      const float x = direction(sub(r, params->wave_position), &dir) + wc::kDistanceOffset;
      const float s = float(std::sin(double(x * wc::kWaveFrequency)));
      const float g = (wc::kWaveAmplitude * s) / (x * wc::kFalloffScale);
      v = add(v, mul(sub(mul(dir, wc::kRadialWeight), nv), g));
    }
    if (params->push_enable) {
      Vec4 dir;
      const float dist = direction(sub(r, params->push_position), &dir);
      const float k = wc::kPushAmplitude / ((dist + wc::kDistanceOffset) * wc::kFalloffScale);
      v = add(v, mul(mul(sub(mul(dir, wc::kRadialWeight), nv), m), k));
    }
    // The step inputs, the flag and the frame position are set before the grid wave call, which is
    // handed pointers to all of them.
    n->step_input[0] = 1.0f;
    n->step_input[1] = 1.0f;
    n->step_flag = 0;
    n->frame_position = add(r, d);
    Vec4 light;
    (void)grid_wave_apply(waves, &n->frame_position, int32_t(n->tag), &n->step_input[0], &n->step_input[1], &light,
                          &n->step_flag);
    n->tint[0] = light.x;
    n->tint[1] = light.y;
    n->tint[2] = light.z;
    n->tint[3] = light.w;
  }
}

}  // namespace plain

// The same bytes, a NaN matching any NaN (the sanitizer build orders NaN
// operands differently).
bool same_bits(const ShapePartRecord& a, const ShapePartRecord& b) {
  static_assert(sizeof(ShapePartRecord) % 4 == 0);
  for (size_t k = 0; k < sizeof(ShapePartRecord); k += 4) {
    float x, y;
    std::memcpy(&x, reinterpret_cast<const char*>(&a) + k, 4);
    std::memcpy(&y, reinterpret_cast<const char*>(&b) + k, 4);
    // Words are compared as bytes, not with ==, so 0.0 and -0.0 count as different. Only a pair of
    // NaNs may differ in bits.
    if (std::memcmp(&x, &y, 4) != 0 && !(std::isnan(x) && std::isnan(y))) return false;
  }
  return true;
}

// For each item path and case, the pass under test runs on the global mesh and the plain pass on a
// copy, side by side for six frames with the same items and parameters. The node records are
// compared only after the last frame, so a difference in an early frame has to survive until then
// to show.
TEST(MeshNodePassPlain, SeededFieldsEndWithTheNodesThePlainPassGives) {
  struct Case {
    const char* name;
    int32_t side;  // nodes side x side, 4 apart
    int32_t items;
    float radius;
    // at_rest zeroes offsets and velocities and puts the wave and a source exactly on nodes; split
    // runs the pass as tasks 0, 1 and 2 instead of one call with -1.
    bool wave, push, grid_wave, at_rest, split;
    int32_t sources, focus;
    uint32_t seed;
    bool next_links = false;  // each node's grid wave link is the next node's
    // 1: items of strength -0.0, below zero, NaN and subnormal too; 2: and
    // huge and infinite ones.
    int odd_strengths = 0;
    bool wild = false;  // velocities past the bounds, infinite and NaN, w too
    bool far_w = false;  // some items far off in w: sines past their short range
    int32_t wave_mode = 2;  // the grid wave's
  } cases[] = {
      {"a crowd of ripples over a small field", 8, 300, 6.0f, false, false, false, false, false, 0, 0, 3},
      {"wide spheres: hundreds of items a cell", 12, 400, 20.0f, false, false, false, false, true, 0, 4, 4},
      {"everything at once over both node tasks", 36, 600, 8.0f, true, true, true, false, true, 5, 3, 5},
      {"at rest: items, the wave and a source on nodes", 6, 50, 5.0f, true, false, false, true, false, 2, 1, 6},
      {"a running grid wave and the push source only", 10, 0, 1.0f, false, true, true, false, false, 0, 2, 7},
      {"many sparse cells, more than a call keeps laid out", 40, 3000, 2.5f, false, false, false, false, true, 1, 2, 8},
      {"cells of every size near a block's edge", 16, 900, 9.0f, true, false, false, false, false, 0, 1, 9},
      {"a few tints: most cells hold no item with a reach", 20, 30, 3.0f, false, false, false, false, false, 0, 1, 10},
      {"an odd count of nodes, rows ending mid-cell", 9, 500, 7.0f, true, false, true, false, true, 1, 2, 11},
      {"a grid wave lights each node from the next", 12, 400, 9.0f, false, false, true, false, false, 0, 1, 12, true},
      {"strengths of every kind among the ripples", 14, 160, 5.0f, true, false, false, false, true, 1, 1, 13, false, 2},
      {"strengths without any move in sparse cells", 24, 400, 3.0f, false, true, false, false, false, 0, 2, 14, false,
       1},
      {"velocities past the bounds in every component", 10, 200, 5.0f, true, false, false, false, true, 0, 2, 15, false,
       0, true},
      {"items far off in w: arguments past the short sines' range", 12, 300, 6.0f, false, false, false, false, true, 0,
       1, 16, false, 0, false, true},
      {"an ordinary grid wave shading inside its circle", 12, 200, 6.0f, false, true, true, false, true, 0, 1, 17,
       false, 0, false, false, 1},
      {"an ordinary grid wave outside its circle, from the next node", 10, 150, 6.0f, false, false, true, false, false,
       0, 1, 18, true, 0, false, false, 0},
  };
  testing::FieldColourBlocks blocks;
  ASSERT_TRUE(blocks.ready());
  testing::FakePlaySource play;
  const float tint[3] = {0.5f, 0.25f, 1.0f};
  play.tint = tint;
  render_play_source_set(&play);
  const float step_before = step_length;
  step_length = 1.0f / 60.0f;
  // Every item path: the AVX2 one with the AVX-512 sines, the fused ones
  // and its own (where the processor has them) and the baseline one.
  const bool wide_there = mesh_node_pass_allow_wide(true);
  const bool wider_there = mesh_node_pass_allow_wider(true);
  const bool fused_there = fma_fused();
  enum class Path { kWider, kFused, kWide, kBaseline };
  for (const Path path : {Path::kWider, Path::kFused, Path::kWide, Path::kBaseline})
  for (const Case& c : cases) {
    // Paths that are not available are skipped; the baseline has no condition, so every case runs
    // at least once.
    if (path == Path::kWider && !(wide_there && wider_there)) continue;
    if ((path == Path::kWide || path == Path::kFused) && !wide_there) continue;
    if (path == Path::kFused && !fused_there) continue;
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(path == Path::kWider   ? "AVX2 items, AVX-512 sines"
                 : path == Path::kFused ? "AVX2 items, fused sines"
                 : path == Path::kWide  ? "AVX2 items"
                                        : "baseline items");
    mesh_node_pass_allow_wide(path != Path::kBaseline);
    mesh_node_pass_allow_wider(path == Path::kWider);
    // The plain pass's own fused steps give the same bits either way.
    fma_paths_allowed.store(path == Path::kWide ? 0 : 1, std::memory_order_relaxed);
    testing::GridMesh grid(c.side, c.seed);
    if (c.at_rest) {
      for (int32_t i = 0; i < mesh_node_count; ++i) mesh_nodes[i].normal_offset = mesh_nodes[i].aux_vector = Vec4{};
    }
    if (c.wild) {
      const float wild[] = {1.0e3f, -1.0e3f, 50.0f, -50.0f, std::nanf(""), INFINITY, -INFINITY, -0.0f, 49.5f};
      for (int32_t i = 0; i < mesh_node_count; i += 2) {
        float* v = &mesh_nodes[i].aux_vector.x;
        // Assumes x, y, z and w lie in a row. Node 0 takes entries 0, 3, 6 and 0 (1000, -50,
        // -infinity, 1000) and node 2 takes 1, 4, 7 and 1; odd nodes keep their seeded velocities.
        for (int k = 0; k < 4; ++k) v[k] = wild[uint32_t(i / 2 + 3 * k) % 9];
      }
    }
    // Copied only after the at-rest and wild edits, so both passes start from equal nodes. The
    // links are rebuilt to point into the copy, which therefore must not be resized afterwards.
    std::vector<ShapePartRecord> copy = grid.nodes();
    std::vector<ShapeLinkRecord> links = testing::links_into(copy);
    const std::vector<ShapePartRecord> start = grid.nodes();
    const float span = 4.0f * float(c.side);
    testing::SeededItems items(span, c.items, c.radius, c.seed);
    // The plain pass reads the items whole.
    mesh_item_grid.keep_items = true;

    RandomMt19937 g;
    // Seeded from the case alone, so every path draws the same places in the same order.
    mt19937_seed(&g, c.seed * 31u);
    auto place = [&] {
      Vec4 p;
      random_vector_positive(&p, &g, span);
      p.z = 0.0f;
      p.w = 1.0f;
      return p;
    };
    MeshPassParams params;
    mesh_pass_params_init(&params);
    params.step_length = step_length;
    params.source_count = c.sources;
    for (int32_t i = 0; i < c.sources; ++i) params.sources[i].position = place();
    if (c.at_rest && c.sources > 0) params.sources[0].position = mesh_nodes[1].position;
    params.focus_count = c.focus;
    for (int32_t i = 0; i < c.focus; ++i) params.focus_points[i] = place();
    params.wave_enable = c.wave ? 1 : 0;
    params.wave_position = c.at_rest ? mesh_nodes[2].position : place();
    params.push_enable = c.push ? 1 : 0;
    params.push_position = place();

    // One wave over each copy of the nodes: a wave reads the nodes it links.
    GridWave waves[2];
    GridWave* lists[2][1] = {{&waves[0]}, {&waves[1]}};
    ShapePartRecord* wave_nodes[2] = {mesh_nodes, copy.data()};
    // The global list will point at waves local to this iteration, so the earlier one is kept and
    // put back before they go out of scope.
    const Pow2Array<GridWave*> kept = active_falloffs;
    for (int k = 0; k < 2 && c.grid_wave; ++k) {
      GridWaveDef def;
      def.push_amplitude = 1.5f;
      def.jitter_scale = 1.0f;
      def.lifetime = 4.0f;
      def.push_width = def.falloff_width = 8.0f;
      def.push_power = def.falloff_power = 1.0f;
      def.floor = 0.25f;
      def.mode = c.wave_mode;
      def.tint_enabled = 1;
      for (float& t : def.tint) t = 0.5f;
      grid_wave_construct(&waves[k]);
      // Reseeded before each setup so that any random draws made there are the same for both
      // waves.
      mt19937_seed(&game_random(), c.seed);
      grid_wave_setup(&waves[k], &def, wave_nodes[k], mesh_node_count, false);
      waves[k].centre = Vec4{0.5f * span, 0.5f * span, 0.0f, 1.0f};
      grid_wave_start(&waves[k], 0.0f, nullptr);
    }
    if (c.next_links) {
      // A wave then reads the next node's record while it lights a node.
      for (int32_t i = 0; i < mesh_node_count; ++i)
        mesh_nodes[i].tag = copy[size_t(i)].tag = uint32_t((i + 1) % mesh_node_count);
    }
    game_random_init();
    auto use_wave = [&](int k) {
      if (c.grid_wave) active_falloffs = Pow2Array<GridWave*>{lists[k], 1, 0};
    };

    for (int32_t frame = 0; frame < 6; ++frame) {
      // Frame 3 runs with a zero step, where velocity moves nothing and heat does not decay but
      // items still act.
      mesh_step_scale = frame == 3 ? 0.0f : 1.0f;
      for (int k = 0; k < 2 && c.grid_wave; ++k) {
        grid_wave_step(&waves[k], 1.0f / 60.0f);
        // Set after the step so that the passes see this radius. For a side of 10 the span is 40
        // and the radius grows from 4 to 24 over the six frames.
        waves[k].radius = span * 0.1f * float(frame + 1);
      }
      items.fill(frame);
      if (c.odd_strengths) {
        // Items that must not move a node (and the NaN, subnormal and
        // infinite ones that must move it as the plain pass does), mixed
        // into full and partial lane groups.
        const float odd[] = {-0.0f, 0.0f, -1.0f, std::nanf(""), -std::nanf(""), 1.0e-40f, -1.0e-40f};
        const Vec4 colour{};
        for (int32_t i = 0; i < 3 * c.items / 4; ++i) {
          const Vec4 at = place();
          // Strengths repeat every 7 items and kinds every 9. As these share no factor, 63 items
          // pair every strength with both kinds.
          item_grid_insert(&mesh_item_grid, i % 9 == 0 ? 66u : 9u, &at, c.radius, odd[uint32_t(i) % 7], &colour,
                           &colour, i % 9 == 0 ? 30.0f : 0.0f, 0.0f, 0);
        }
        // In the last frame one infinite and one huge strength: their cells'
        // nodes end NaN, the others not.
        for (int32_t i = 0; i < 2 && c.odd_strengths == 2 && frame == 5; ++i) {
          const Vec4 at = place();
          item_grid_insert(&mesh_item_grid, 9u, &at, 1.0f, i ? 3.0e38f : INFINITY, &colour, &colour, 0.0f, 0.0f, 0);
        }
      }
      if (c.far_w) {
        // A few cells get items whose distance makes the sine's argument
        // 65536 or more (far enough, and the short form is wrong), infinite
        // or NaN.
        const float far[] = {81919.0f, 81920.0f, 3.0e7f, -2.0e5f, 1.0e19f, -6.0e18f, INFINITY, std::nanf("")};
        const Vec4 colour{};
        for (int32_t i = 0; i < 8; ++i) {
          Vec4 at = place();
          // Distances count w, so this alone puts the item far away while x and y still place it
          // in a cell among the nodes. Eight items a frame use each value once.
          at.w = far[uint32_t(i + frame) % 8];
          item_grid_insert(&mesh_item_grid, 9u, &at, 3.0f, 1.0f, &colour, &colour, 0.0f, 0.0f, 0);
        }
      }
      // Done in frame 0 only, while offsets and velocities are still zero. Of every three nodes,
      // the first gets an item exactly on it, the second one about 5.4e-5 away, and the third
      // none.
      if (c.at_rest && frame == 0) {
        // Items on some nodes and a hair off others, nearer than a
        // direction needs: lanes without a direction among those with one.
        const Vec4 colour{};
        for (int32_t i = 0; i < mesh_node_count; i += 3) {
          item_grid_insert(&mesh_item_grid, 9, &mesh_nodes[i].position, 1.0f, 1.0f, &colour, &colour, 0.0f, 0.0f, 0);
          if (i + 1 >= mesh_node_count) break;
          const Vec4 r = mesh_nodes[i + 1].position;
          const Vec4 near{r.x + 3.0e-5f, r.y - 4.0e-5f, r.z - 2.0e-5f, r.w};
          item_grid_insert(&mesh_item_grid, 9, &near, 1.0f, 1.0f, &colour, &colour, 0.0f, 0.0f, 0);
        }
      }
      // Each pass needs the wave set up over its own nodes, so the active list is switched before
      // each of them.
      use_wave(0);
      if (c.split) {
        for (int32_t task = 0; task < 3; ++task) mesh_node_pass(&params, task);
      } else {
        mesh_node_pass(&params, -1);
      }
      use_wave(1);
      // Puts the copy and its links in place of the global mesh that the plain pass reads, until
      // the end of this frame's block.
      testing::MeshSwap swap(copy, links);
      plain::node_pass(&params);
    }
    active_falloffs = kept;
    ASSERT_EQ(int32_t(copy.size()), mesh_node_count);
    for (int32_t i = 0; i < mesh_node_count; ++i)
      ASSERT_TRUE(same_bits(copy[size_t(i)], mesh_nodes[i])) << "node " << i;
    // The forces acted: the nodes left their start.
    EXPECT_NE(std::memcmp(start.data(), mesh_nodes, start.size() * sizeof(ShapePartRecord)), 0);
  }
  mesh_node_pass_allow_wide(true);
  mesh_node_pass_allow_wider(true);
  fma_paths_allowed.store(1, std::memory_order_relaxed);
  step_length = step_before;
  mesh_step_scale = 0.0f;
  render_play_source_set(nullptr);
}

}  // namespace
}  // namespace vantor
