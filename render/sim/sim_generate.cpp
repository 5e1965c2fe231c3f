/*
 * Turns a description and a stream of random draws into one element's nodes and links.
 * sim_element_generate takes the description over, draws the two rotations and runs one of three
 * strategies through a short-lived Generator. Nodes are placed first and links then join them by
 * pointer; a node's link_count decides whether it may take more links and whether prune() keeps
 * it. All three strategies end in finish(), which randomises what is left. The draws come from one
 * generator in a fixed order, so moving, adding or dropping one changes what the later steps
 * receive.
 */
#include "render/sim/sim_generate.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "render/camera/projection.h"
#include "render/passes/render_workers.h"
#include "render/sim/sim_constants.h"

namespace vantor {

namespace sc = sim_constants;

uint8_t sim_camera_line_switch = sc::kCameraLineSwitch;

namespace {

// u x k - 1.0 as one fused step in double precision, rounded to single.
float signed_draw(RandomMt19937* g) {
  return float(std::fma(double(mt19937_next(g)), double(sc::kSignedDrawFactor), -1.0));
}
float unit_fraction(RandomMt19937* g) { return float(mt19937_next(g)) * sc::kUnitFraction; }

// The w difference counts too. A wander target has w 0, so a rest position with another w adds to
// its wander_distance.
float distance4(const Vec4& a, const Vec4& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
  return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
}

// Truncation toward zero, saturating at the s32 limits; NaN gives 0.
int32_t truncate_s32(double v) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it, as it is
  // for values outside the int32_t range.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

// The element's count, held to the cap (said once per element).
int32_t capped_count(int32_t wanted) {
  // Zero and negative counts pass through; node_cloud() then places nothing.
  if (wanted <= sc::kMaxElementNodes) return wanted;
  spdlog::warn(sc::kMsgNodeCap, wanted, sc::kMaxElementNodes);
  return sc::kMaxElementNodes;
}

// Borrows the element, its description and the generator, and owns none of them. The description
// is read from the element at construction, so e->desc must be set before a Generator is made.
class Generator {
 public:
  Generator(SimElement* e, RandomMt19937* g) : e_(e), d_(e->desc), g_(g) {}

  void camera_line();
  void field_segments_walk();
  void node_cloud();
  void frame();
  void finish();

 private:
  using Capacity = bool (*)(const SimNode*);

  SimNode* node(int32_t i) const { return e_->nodes.data[i]; }
  int32_t count() const { return e_->nodes.count; }
  bool room() const { return count() < sc::kMaxElementNodes; }
  bool link_room() const { return e_->links.count < sc::kMaxElementLinks; }
  // sim_node_init receives the generator, so making a node may take draws: keep the call where it
  // stands among the other draws.
  SimNode* new_node() {
    auto* n = new SimNode;
    sim_node_init(n, g_);
    return n;
  }
  // Leaves both link_counts alone. camera_line() raises both itself, attachments() the cloud
  // node's, and the two frame builders neither.
  void add_link(SimNode* a, SimNode* b) {
    SimLink link;
    link.node_a = a;
    link.node_b = b;
    link_array_append(&e_->links, &link);
  }
  // Max links, wander target by the offset scale, its distance and rate.
  void wander_setup(SimNode* n, float offset_scale, bool constrain);
  void link_pass(int32_t first, int32_t end, int32_t cand_first, int32_t cand_end, float reach, Capacity fits) {
    sim_link_pass(e_, first, end, cand_first, cand_end, reach, fits);
  }
  void prune();
  void box_frame(const float* h, const Vec4& c);
  void template_wireframe();
  void attachments(int32_t cloud_count, float largest_extent);

  SimElement* e_;
  SimElementDesc* d_;
  RandomMt19937* g_;
};

// Needs rest_position set. The offsets are drawn in the order z, y, x: with scale 2 and draws 0.5,
// 0 and -1 the target is the rest position plus (-2, 0, 1).
void Generator::wander_setup(SimNode* n, float scale, bool constrain) {
  n->max_links = random_range_int_redraw(&d_->max_links_range, g_);
  const float o1 = random_triple_float_redraw_scaled(&d_->wander_offset_range, g_);
  const float o2 = random_triple_float_redraw_scaled(&d_->wander_offset_range, g_);
  const float o3 = random_triple_float_redraw_scaled(&d_->wander_offset_range, g_);
  const Vec4& q = n->rest_position;
  n->wander_target = Vec4{q.x + scale * o3, q.y + scale * o2, q.z + scale * o1, 0.0f};
  // Comes before the distance is taken, so that wander_distance fits the constrained target.
  if (constrain) sim_point_constrain(e_, &n->wander_target);
  n->wander_angle = 0.0f;
  n->wander_distance = distance4(n->wander_target, n->rest_position);
  const float w = random_triple_float_redraw(&d_->wander_rate_range, g_);
  n->wander_rate = w;
  n->base_wander_rate = w;
  n->retarget_mark = 1.0f;
}

// Unlinked nodes go; the others close up, each index its new slot.
void Generator::prune() {
  // Links hold node pointers, so a node may be freed here only because its count says no link
  // names it. With link counts 1, 0, 2 the first and third nodes stay and get indices 0 and 1.
  // kept never passes s, so no unread slot is overwritten.
  int32_t kept = 0;
  for (int32_t s = 0; s < count(); ++s) {
    SimNode* n = node(s);
    if (n->link_count == 0) {
      sim_node_destruct(n);
      delete n;
      continue;
    }
    n->index = kept;
    e_->nodes.data[kept++] = n;
  }
  e_->nodes.count = kept;
}

// Node i stands i spacings along matrix row 2 from the position in row 3, so the first is at the
// camera itself. Each node links to the one before it: the ends have one link and the inner ones
// two, whatever max_links says, since no link pass runs here.
void Generator::camera_line() {
  const float* f = camera_world_matrix.m[2];
  const float* t = camera_world_matrix.m[3];
  const float g = sc::kCameraLineSpacing;
  SimNode* previous = nullptr;
  for (uint32_t i = 0; i < sc::kCameraLineLength && room(); ++i) {
    const float fi = float(i);
    // The factors are grouped differently for y than for x and z. Float products depend on
    // grouping, so a tidier form can change the last bit.
    const Vec4 q{t[0] + g * (f[0] * fi), t[1] + fi * f[1] * g, t[2] + g * (f[2] * fi), g * (0.0f * fi)};
    SimNode* n = new_node();
    n->rest_position = n->display_position = q;
    n->link_count = 0;
    n->max_links = 1;
    n->wander_target = Vec4{q.x, q.y, q.z, 0.0f};
    n->wander_angle = 0.0f;
    n->wander_rate = 0.0f;
    sim_node_array_append(&e_->nodes, n);
    if (previous) {
      add_link(n, previous);
      ++n->link_count;
      ++previous->link_count;
    }
    previous = n;
  }
  finish();
}

bool fits_once(const SimNode* n) { return uint32_t(n->link_count) < uint32_t(n->max_links); }
// Gives the closing pass of the outline room on nodes that earlier passes have filled: with
// max_links 3, fits_once accepts counts 0 to 2 and this one 0 to 5.
bool fits_twice(const SimNode* n) { return uint32_t(n->link_count) < 2u * uint32_t(n->max_links); }

// Walks the outline segment by segment. A segment is cut into k pieces, each piece gets c
// scattered nodes, and the segment's nodes are linked among themselves and with those of recent
// segments. A last pass joins the outline's end to its start.
void Generator::field_segments_walk() {
  const float d = d_->density_range.value;
  const float S = sc::kSegmentSubdivisionRate, U = sc::kSegmentSubdivisionLength, J = sc::kSegmentScatter;
  const float reach = sc::kSegmentReachMultiplier * U;
  // Node counts of the latest segments, the newest in the last slot.
  int32_t history[sc::kSegmentHistory] = {};
  // Nodes in the first piece of the first segment and in the last piece of the last one; the
  // closing pass joins these two groups.
  int32_t p0 = 0, pl = 0;
  bool capped = false;
  for (size_t s = 0; s < field_segments.size(); ++s) {
    const ShapeEdgeRecord& seg = field_segments[s];
    const Vec4& A = seg.start;
    const Vec4& C = seg.normal;
    Vec4 D{seg.end.x - A.x, seg.end.y - A.y, seg.end.z - A.z, seg.end.w - A.w};
    const float ls = std::sqrt(D.x * D.x + D.y * D.y + D.z * D.z + D.w * D.w);
    if (ls > sc::kNormaliseEpsilon) D = Vec4{D.x / ls, D.y / ls, D.z / ls, D.w / ls};
    // P is the cross product of the direction and the segment's normal. The scatter runs against P
    // and along the normal, so the nodes lie to one side of the line on both axes and do not
    // straddle it.
    const Vec4 P{D.y * C.z - D.z * C.y, D.z * C.x - D.x * C.z, D.x * C.y - D.y * C.x, 0.0f};
    const int32_t m = truncate_s32(double(ls * S));
    const int32_t k = m != 0 ? m : 1;
    int32_t made = 0;
    const bool last = s + 1 == field_segments.size();
    for (int32_t i = 0; i < k && !capped; ++i) {
      // A segment cut into one piece gets nodes in proportion to its length: with density 10, ls *
      // S of 1.6 gives 16 nodes and 0.9 gives 9. From two pieces on, each piece gets the full 10.
      const float l = k == 1 ? ls * S : 1.0f;
      int32_t c = truncate_s32(double(l * d));
      // Even a very short segment or a low density then leaves a pair that can link.
      if (c < 2) c = 2;
      for (int32_t j = 0; j < c; ++j) {
        if (!room()) {
          spdlog::warn(sc::kMsgNodeCap, count() + 1, sc::kMaxElementNodes);
          capped = true;
          break;
        }
        // Separate declarators run from left to right. As arguments of one call the three draws
        // would have no fixed order.
        const float f1 = unit_fraction(g_), f2 = unit_fraction(g_), f3 = unit_fraction(g_);
        const float t = U * (float(i) + f1), a = J * f2, b = J * f3;
        const Vec4 q{A.x + D.x * t - P.x * a + C.x * b, A.y + D.y * t - P.y * a + C.y * b,
                     A.z + D.z * t - P.z * a + C.z * b, A.w + D.w * t - P.w * a + C.w * b};
        SimNode* n = new_node();
        n->rest_position = n->display_position = q;
        n->link_count = 0;
        wander_setup(n, J, false);
        sim_node_array_append(&e_->nodes, n);
      }
      if (capped) break;
      made += c;
      if (s == 0 && i == 0) p0 = c;
      if (last && i == k - 1) pl = c;
    }
    const int32_t n = count();
    // From four pieces on, the window reaches back over the previous segment alone. A shorter
    // segment adds up the whole history, so that nodes several short segments back can still be
    // linked.
    int32_t earlier = history[sc::kSegmentHistory - 1];
    if (k < 4) {
      earlier = 0;
      for (int32_t h : history) earlier += h;
    }
    // With 100 nodes so far, 20 made here and 30 earlier, nodes 50 to 99 are both initiators and
    // candidates.
    const int32_t start = std::max(n - made - earlier, 0);
    link_pass(start, n, start, n, reach, &fits_once);
    for (int32_t h = 0; h + 1 < sc::kSegmentHistory; ++h) history[h] = history[h + 1];
    history[sc::kSegmentHistory - 1] = made;
    if (capped) break;
  }
  // Relies on the nodes still lying in the order they were made, so it must run before prune()
  // closes the gaps. If the cap ended the walk, pl is 0, the candidate range is empty and nothing
  // is linked.
  if (p0 != 0) link_pass(0, p0, count() - pl, count(), reach, &fits_twice);
  prune();
  finish();
}

// Places n nodes by the bounds mode, links those within reach, prunes the unlinked ones and then
// adds the optional frame.
void Generator::node_cloud() {
  const float* h = d_->half_extents;
  const float* f = d_->inner_box;
  const Vec4& c = d_->bounds_centre;
  const float ex = sc::kExtentFactor * h[0], ey = sc::kExtentFactor * h[1], ez = sc::kExtentFactor * h[2];
  const float largest = std::max(std::max(ex, ey), ez);
  int32_t n = d_->node_count_range.value;
  const float density = d_->density_range.value;
  // A density above 0 replaces the drawn node count: density 0.5 and a scaled volume of 101 give
  // 50.5, so 50 nodes. A huge product saturates in truncate_s32 and is then cut to the cap.
  if (density > 0.0f) {
    const float volume = sc::kDensityFactor * (ex * (ez * ey));
    n = truncate_s32(double(float(double(density) * double(volume))));
  }
  n = capped_count(n);
  // Both radii must be set before the loop: wander_setup scales its offsets by outer_radius, and
  // the constrain calls are handed the element.
  e_->outer_radius = largest;
  e_->inner_radius = std::max(std::max(f[0], f[1]), f[2]);
  // In shell mode the outer radius comes from the half extents without the extent factor, and the
  // first inner_box value serves as the inner radius.
  if (d_->bounds_mode == sc::kBoundsShell) {
    e_->outer_radius = std::max(std::max(h[0], h[1]), h[2]);
    e_->inner_radius = f[0];
  }
  if (n >= 1) {
    // Sums for the pivot, which is the mean of the nodes as placed, including those that prune()
    // removes later.
    float sx = 0.0f, sy = 0.0f, sz = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
      Vec4 p{};
      switch (d_->bounds_mode) {
        case sc::kBoundsBox:
        case sc::kBoundsShell: {
          // The first draw goes to z and the last to x, here as in the hollow box.
          const float r1 = signed_draw(g_), r2 = signed_draw(g_), r3 = signed_draw(g_);
          p.z = h[2] * r1;
          p.y = h[1] * r2;
          p.x = h[0] * r3;
          if (d_->bounds_mode == sc::kBoundsShell) sim_offset_constrain(e_, &p);
          break;
        }
        case sc::kBoundsHollowBox: {
          p.z = random_float_scaled(g_, h[2]);
          p.y = random_float_scaled(g_, h[1]);
          p.x = random_float_scaled(g_, h[0]);
          const float ix = f[0] * h[0], iy = f[1] * h[1], iz = f[2] * h[2];
          const bool inside = -ix < p.x && p.x < ix && -iy < p.y && p.y < iy && -iz < p.z && p.z < iz;
          // Leaves the switch, not the loop: a point outside the hollow, or exactly on its wall,
          // becomes a node where it is.
          if (!inside) break;
          const float gx = ix - std::fabs(p.x), gy = iy - std::fabs(p.y), gz = iz - std::fabs(p.z);
          float* moved = nullptr;
          float wall = 0.0f;
          // A fraction of 1 or more means the hollow runs through the box on that axis and has no
          // wall there, so the point moves to the nearer wall of the other two. With half extents
          // 10 and fractions (1, 0.5, 0.5), the point (0, 4, 1) is 1 from the y wall and 4 from
          // the z wall and goes to y = 5. With no such fraction, only the constraint below acts.
          if (f[0] >= 1.0f) {
            if (gy > gz) moved = &p.z, wall = iz;
            else moved = &p.y, wall = iy;
          } else if (f[1] >= 1.0f) {
            if (gx > gz) moved = &p.z, wall = iz;
            else moved = &p.x, wall = ix;
          } else if (f[2] >= 1.0f) {
            if (gy < gx) moved = &p.y, wall = iy;
            else moved = &p.x, wall = ix;
          }
          if (moved) *moved = *moved > 0.0f ? wall : -wall;
          sim_offset_constrain(e_, &p);
          break;
        }
        default:
          // No placement of its own: every node starts at the bounds centre.
          sim_offset_constrain(e_, &p);
          break;
      }
      const Vec4 q{p.x + c.x, p.y + c.y, p.z + c.z, p.w + c.w};
      sx += q.x;
      sy += q.y;
      sz += q.z;
      SimNode* node = new_node();
      node->rest_position = node->display_position = q;
      node->link_count = 0;
      wander_setup(node, e_->outer_radius, true);
      sim_node_array_append(&e_->nodes, node);
    }
    const float s = 1.0f / float(n);
    e_->pivot = Vec4{sx * s, sy * s, sz * s, 1.0f};
  }
  // The cloud's reach: the box's largest full extent scaled by the link
  // reach, never more than the extent, the fallback at or below 0.
  const float t = largest * d_->link_reach;
  float reach = t;
  // Written as a negation so that a NaN product also takes the full extent.
  if (!(t < largest)) reach = largest;
  else if (t <= 0.0f) reach = sc::kReachFallback;
  if (reach == 0.0f) reach = largest;
  link_pass(0, count(), 0, count(), reach, &fits_once);
  prune();
  if (d_->frame_enabled) {
    // Taken after prune(), which must not run once the frame exists: frame links are not counted,
    // so it would delete nodes that links still name. Frame nodes start at this index.
    const int32_t cloud = count();
    if (d_->template_points.count == 0) box_frame(h, c);
    else template_wireframe();
    attachments(cloud, largest);
  }
  finish();
}

// Corners 0 to 3 form the lower face and corner i + 4 stands above corner i. With the centre at
// the origin and half extents (2, 1, 3), corner 0 is (-2, -1, -3) and corner 6 is (2, 1, 3).
void Generator::box_frame(const float* h, const Vec4& c) {
  static constexpr float kSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1},
                                         {-1, 1, -1},  {1, 1, -1},  {1, 1, 1},  {-1, 1, 1}};
  SimNode* corner[8];
  for (int i = 0; i < 8; ++i) {
    SimNode* n = new_node();
    n->rest_position = n->display_position =
        Vec4{c.x + kSigns[i][0] * h[0], c.y + kSigns[i][1] * h[1], c.z + kSigns[i][2] * h[2], 0.0f};
    n->max_links = 3;
    sim_node_array_append(&e_->nodes, n);
    corner[i] = n;
  }
  const int32_t* steps = d_->frame_steps;
  // The twelve chains in their build order: X1, Z1, X2, Z2, X3, Z3, X4, Z4,
  // then Y1 to Y4; each {from corner, to corner, axis}.
  static constexpr int kChains[12][3] = {{0, 1, 0}, {1, 2, 2}, {2, 3, 0}, {3, 0, 2}, {4, 5, 0}, {5, 6, 2},
                                         {6, 7, 0}, {7, 4, 2}, {0, 4, 1}, {1, 5, 1}, {2, 6, 1}, {3, 7, 1}};
  Pow2Array<SimNode*> chain[12];
  for (int i = 0; i < 12; ++i)
    sim_node_chain_fill(&e_->nodes, corner[kChains[i][0]], corner[kChains[i][1]], steps[kChains[i][2]], 2,
                        &chain[i], g_);
  Pow2Array<SimNode*>&X1 = chain[0], &Z1 = chain[1], &X2 = chain[2], &Z2 = chain[3], &X3 = chain[4],
                      &Z3 = chain[5], &X4 = chain[6], &Z4 = chain[7], &Y1 = chain[8], &Y2 = chain[9],
                      &Y3 = chain[10], &Y4 = chain[11];
  // A ring's nodes by position; a chain that made fewer has no node there.
  const auto at = [](const Pow2Array<SimNode*>& list, int32_t i) {
    return i >= 0 && i < list.count ? list.data[i] : nullptr;
  };
  const auto ring = [&](SimNode* a, SimNode* b) {
    if (a && b) add_link(a, b);
  };
  // X1 and X2 run in opposite directions, as do X3 and X4, so position i faces n - 1 - i: with
  // four steps X1[0] pairs with X2[3]. X1 and X3 run the same way and pair by equal index.
  for (int32_t i = 0; i < d_->frame_steps[0]; ++i) {
    const int32_t n = d_->frame_steps[0];
    ring(at(X1, i), at(X2, n - 1 - i));
    ring(at(X3, i), at(X4, n - 1 - i));
    ring(at(X1, i), at(X3, i));
    ring(at(X2, i), at(X4, i));
  }
  // The four upright chains all run from the lower face to the upper one, so equal indices lie at
  // one level and the four links close a ring there.
  for (int32_t i = 0; i < d_->frame_steps[1]; ++i) {
    ring(at(Y2, i), at(Y3, i));
    ring(at(Y1, i), at(Y2, i));
    ring(at(Y3, i), at(Y4, i));
    ring(at(Y1, i), at(Y4, i));
  }
  for (int32_t i = 0; i < d_->frame_steps[2]; ++i) {
    const int32_t n = d_->frame_steps[2];
    ring(at(Z1, i), at(Z2, n - 1 - i));
    ring(at(Z3, i), at(Z4, n - 1 - i));
    ring(at(Z2, i), at(Z4, i));
    ring(at(Z1, i), at(Z3, i));
  }
  static constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                        {6, 7}, {7, 4}, {4, 0}, {5, 1}, {6, 2}, {7, 3}};
  for (const auto& edge : kEdges) add_link(corner[edge[0]], corner[edge[1]]);
  for (Pow2Array<SimNode*>& list : chain) pow2_array_release(&list);
}

void Generator::template_wireframe() {
  // Template indices count from 0, so they are shifted by the nodes already present: with 40 in
  // place, the pair 0 and 3 links nodes 40 and 43.
  const int32_t first = count();
  for (int32_t i = 0; i < d_->template_points.count; ++i) {
    const Vec4& t = d_->template_points.data[i];
    SimNode* n = new_node();
    // Points are used as given; unlike the box corners, they do not get the bounds centre added.
    n->rest_position = n->display_position = Vec4{t.x, t.y, t.z, 0.0f};
    n->max_links = 1;
    sim_node_array_append(&e_->nodes, n);
  }
  const int32_t points = d_->template_points.count;
  for (int32_t i = 0; i < d_->template_links.count; ++i) {
    const SimTemplateLink& pair = d_->template_links.data[i];
    // The pairs come from data: one naming no template point is skipped.
    if (pair.a < 0 || pair.a >= points || pair.b < 0 || pair.b >= points) continue;
    add_link(node(first + pair.a), node(first + pair.b));
  }
}

void Generator::attachments(int32_t cloud, float largest) {
  const int32_t outline = count() - cloud;
  if (outline == 0) return;
  const float reach = sc::kExtentFactor * (d_->blend_factor * largest);
  // The cloud nodes the current outline node has linked to, marked by its
  // index + 1.
  std::vector<int32_t> visited(size_t(std::max(cloud, 0)), 0);
  for (int32_t f = cloud; f < cloud + outline; ++f) {
    SimNode* nf = node(f);
    const RandomRangeInt& r = d_->attach_links_range;
    // A range with equal ends gives no attachments and takes no draw.
    const int32_t n = r.low != r.high ? random_range_int_redraw(&d_->attach_links_range, g_) : 0;
    // An attempt that finds nobody changes nothing: the later ones would not
    // find anybody either.
    for (int32_t k = 0; k < n && link_room(); ++k) {
      bool linked = false;
      for (int32_t u = 0; u < cloud && d_->bounds_mode != 0; ++u) {
        // A mark left by an earlier outline node differs from f + 1, so the marks need no clearing
        // between outline nodes.
        if (visited[size_t(u)] == f + 1) continue;
        SimNode* nu = node(u);
        if (distance4(nf->rest_position, nu->rest_position) > reach) continue;
        // A node exactly at its maximum still takes one more: with max_links 2, a count of 2 is
        // accepted and becomes 3, which is then refused.
        if (nu->link_count > nu->max_links) continue;
        add_link(nf, nu);
        ++nu->link_count;
        visited[size_t(u)] = f + 1;
        linked = true;
        break;
      }
      if (!linked) break;
    }
  }
}

// Runs last, when no node or link is added or removed any more: all nodes draw first, then all
// links.
void Generator::finish() {
  for (int32_t i = 0; i < count(); ++i) sim_node_randomise(node(i), d_, g_);
  for (int32_t i = 0; i < e_->links.count; ++i) sim_link_randomise(&e_->links.data[i], d_, g_);
}

// A unit axis from three draws (w 1.0), undivided when not longer than the
// epsilon.
void random_axis(Vec4* axis, RandomMt19937* g) {
  Vec4 v;
  random_vector(&v, g, 1.0f);
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length > sc::kNormaliseEpsilon) {
    const float inv = 1.0f / length;
    v = Vec4{v.x * inv, v.y * inv, v.z * inv, 0.0f};
  }
  *axis = Vec4{v.x, v.y, v.z, 1.0f};
}

// v x r + v, with one signed draw r, when the range's value v is above 0.
void random_rate(float* rate, float v, RandomMt19937* g) {
  // With v 3 and a draw of -0.5 the rate is 1.5. At 0 or below no draw is taken and the rate keeps
  // the value it had.
  if (v > 0.0f) *rate = std::fma(v, signed_draw(g), v);
}

}  // namespace

// Each initiator makes up to its max links attempts, each linking the first
// qualifying candidate. An attempt that finds none changes nothing, so every
// later one would find none either: the attempts stop there.
//
// An attempt goes on from just past the candidate the one before it linked:
// the candidates before that one failed for this initiator and still do
// (a full node only fills further, the distance stays, the linked one is
// taken), so a rescan from the first candidate finds the same node. One
// walk over the candidates per initiator instead of one per attempt.
void sim_link_pass(SimElement* e, int32_t first, int32_t end, int32_t cand_first, int32_t cand_end, float reach,
                   bool (*fits)(const SimNode*)) {
  const int32_t count = e->nodes.count;
  const int32_t candidates_end = std::min(cand_end, count);
  const auto link_room = [e] { return e->links.count < sc::kMaxElementLinks; };
  for (int32_t a = std::max(first, 0); a < end && a < count && link_room(); ++a) {
    SimNode* na = e->nodes.data[a];
    int32_t b = std::max(cand_first, 0);
    // The initiator's own count is not tested. With max_links 2 a node can receive two links as a
    // candidate and then make two more, ending at 4.
    for (int32_t k = 0; k < na->max_links && link_room(); ++k) {
      for (; b < candidates_end; ++b) {
        if (b == a) continue;
        const SimNode* nb = e->nodes.data[b];
        if (!fits(nb)) continue;
        if (distance4(na->rest_position, nb->rest_position) > reach) continue;
        break;
      }
      if (b >= candidates_end) break;
      SimNode* nb = e->nodes.data[b];
      SimLink link;
      link.node_a = na;
      link.node_b = nb;
      link_array_append(&e->links, &link);
      ++na->link_count;
      ++nb->link_count;
      ++b;
    }
  }
}

// Adds to whatever nodes and links the element holds, so it expects an element without them.
void sim_element_generate(SimElement* e, SimElementDesc* desc, RandomMt19937* generator) {
  RandomMt19937* g = generator ? generator : &game_random();
  // desc must not be the description the element already holds, since that one is released here.
  sim_element_desc_delete(e->desc);
  e->desc = desc;
  random_axis(&e->orbit_axis, g);
  e->orbit_angle = 0.0f;
  random_rate(&e->orbit_rate, desc->orbit_rate_range.value, g);
  random_axis(&e->spin_axis, g);
  e->spin_angle = 0.0f;
  random_rate(&e->spin_rate, desc->spin_rate_range.value, g);
  Generator run(e, g);
  // The switch outranks the bounds mode.
  if (sim_camera_line_switch) run.camera_line();
  else if (desc->bounds_mode == sc::kBoundsFree) run.field_segments_walk();
  else run.node_cloud();
}

}  // namespace vantor
