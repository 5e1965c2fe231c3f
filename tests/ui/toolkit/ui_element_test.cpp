// The element core: transforms and their caches, centring, hit tests, the
// tree, visibility, flags, the manager's dirty marks and the rectangle
// outline.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

#include "render/batches/line_appenders.h"
#include "render/batches/primitive_batches.h"
#include "render/api_fixture.h"
#include "support/seeded_draws.h"
#include "ui/toolkit/ui_element.h"
#include "ui/toolkit/ui_manager.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

// Stands in for an element with content of a known size. The base bounds are filled from a fixed
// box whenever update_bounds runs, and the count lets a test tell a fresh request from a reused
// result.
class Sized : public UiElement {
 public:
  Sized(float l, float t, float r, float b) : box{l, t, r, b} {}
  void update_bounds() override {
    ++bounds_calls;
    for (int i = 0; i < 4; ++i) bounds[i] = box[i];
  }
  float box[4];
  int bounds_calls = 0;
};

// The translation sits in row 3 of the matrix. It is returned by value, so a position read earlier
// keeps its numbers when the element's matrix is worked out again.
Vec4 position_of(const Mat44* m) { return {m->m[3][0], m->m[3][1], m->m[3][2], m->m[3][3]}; }

// Checks that a cached world matrix goes out of use when an ancestor moves, then which parts of
// the local transform each setter keeps. The elements live on the stack, so the links are undone
// by hand at the end, lowest first, while both ends of each link still exist.
TEST(UiElementTransforms, WorldFollowsAncestorsAndTheSettersKeepOrReplaceAsTheyShould) {
  UiElement root, child, grandchild;
  ui_element_add_child(&root, &child);
  ui_element_add_child(&child, &grandchild);
  ui_element_set_position(&root, 10, 20, 0);
  EXPECT_EQ(position_of(ui_element_world_matrix(&root)).x, 10.0f);  // a root's world is its local
  ui_element_set_position(&child, 1, 2, 3);
  // The result is dropped on purpose: the call only fills the cache. Without it the next read
  // would compute the matrix for the first time and could not show that moving the root outdates
  // it. Afterwards x is 100 + 0 + 1 and y is 200 + 0 + 2, with child still at (1, 2, 3) and
  // grandchild at its own origin.
  ui_element_world_matrix(&grandchild);  // cached now
  ui_element_set_position(&root, 100, 200, 0);  // nothing is called on the descendants
  const Vec4 p = position_of(ui_element_world_matrix(&grandchild));
  EXPECT_EQ(p.x, 101.0f);
  EXPECT_EQ(p.y, 202.0f);
  EXPECT_EQ(p.z, 3.0f);

  UiElement e;
  ui_element_set_scale(&e, 2.0f);
  ui_element_set_position(&e, 5, 6, 7);  // keeps the scale
  EXPECT_EQ(e.local_transform.m[0][0], 2.0f);
  EXPECT_EQ(e.local_transform.m[3][1], 6.0f);
  ui_element_set_scale_x(&e, 3.0f);  // replaces element 0 only
  EXPECT_EQ(e.local_transform.m[0][0], 3.0f);
  EXPECT_EQ(e.local_transform.m[1][1], 2.0f);
  // A quarter turn puts its sine, 1, in m[0][1] and its cosine in m[0][0]. Had the x scale of 3
  // survived, m[0][1] would be 3, and a kept position would leave 5 in m[3][0]. The cosine of a
  // float pi / 2 is not exactly zero, hence the tolerance.
  ui_element_set_rotation_z(&e, std::numbers::pi_v<float> / 2);  // replaces the whole transform
  EXPECT_EQ(e.local_transform.m[3][0], 0.0f);
  EXPECT_NEAR(e.local_transform.m[0][1], 1.0f, 1e-6f);
  EXPECT_NEAR(e.local_transform.m[0][0], 0.0f, 1e-6f);
  ui_element_detach(&grandchild);
  ui_element_detach(&child);
}

// A world matrix kept from before the element (and what hangs below it)
// went to another parent is not used after.
TEST(UiElementTransforms, AChildMovedToAnotherParentTakesItsWorld) {
  UiElement first, second, child, grandchild;
  ui_element_set_position(&first, 10, 20, 0);
  ui_element_set_position(&second, 100, 200, 0);
  ui_element_set_position(&grandchild, 1, 2, 3);
  ui_element_add_child(&child, &grandchild);
  ui_element_add_child(&first, &child);
  // These two reads also cache both matrices under the first parent, so the reads after the move
  // would return 10 and 22 again if changing parents left the caches alone.
  EXPECT_EQ(position_of(ui_element_world_matrix(&child)).x, 10.0f);
  EXPECT_EQ(position_of(ui_element_world_matrix(&grandchild)).y, 22.0f);
  // Added straight to the second parent, with no detach before it. The grandchild is not touched
  // by any call, yet its world has to become (100 + 1, 200 + 2, 3).
  ui_element_add_child(&second, &child);
  const Vec4 c = position_of(ui_element_world_matrix(&child));
  EXPECT_EQ(c.x, 100.0f);
  EXPECT_EQ(c.y, 200.0f);
  const Vec4 g = position_of(ui_element_world_matrix(&grandchild));
  EXPECT_EQ(g.x, 101.0f);
  EXPECT_EQ(g.y, 202.0f);
  EXPECT_EQ(g.z, 3.0f);
  ui_element_detach(&grandchild);
  ui_element_detach(&child);
}

// Kept world and inverse matrices against the ones made from the tree as it
// stands, on seeded sequences of moves (to the same place too), scales,
// rotations, new parents and removals.
TEST(UiElementTransforms, KeptMatricesAreTheTreesOwn) {
  constexpr int kCount = 8;
  for (uint32_t seed : {2u, 31u, 555u}) {
    SCOPED_TRACE(seed);
    test::SeededDraws next{seed};
    UiElement e[kCount];
    for (int step = 0; step < 400; ++step) {
      UiElement& a = e[next(kCount)];
      switch (next(6)) {
        case 0: {
          // Writes back the position the element already has. The value is unchanged, so whether
          // or not the setter drops its caches, the matrices must still match.
          const Vec4 p = position_of(&a.local_transform);
          ui_element_set_position(&a, p.x, p.y, p.z);
          break;
        }
        case 1:
          ui_element_set_position(&a, float(next(64)), float(next(64)) * 0.5f, 0.0f);
          break;
        case 2:
          ui_element_set_scale(&a, next(2) ? 1.0f : 1.5f);
          break;
        case 3:
          ui_element_set_rotation_z(&a, float(next(4)) * 0.25f);
          break;
        case 4: {
          // A parent below the child in the array: the trees have no loops.
          const int i = int(&a - e);
          // Element 0 is skipped because no lower index is left for a parent, so it stays a root
          // throughout. Element 5, for instance, can only go under 0 to 4.
          if (i > 0) ui_element_add_child(&e[next(uint32_t(i))], &a);
          break;
        }
        default:
          ui_element_detach(&a);
          break;
      }
      for (int k = 0; k < kCount; ++k) {
        const UiElement* probe = &e[next(kCount)];
        // The index wraps round the array: probe 6 with k = 5 gives 11 % 8 = 3. A new probe is
        // drawn each time, so a step may read one element twice and miss another. Caches therefore
        // fill in varying order, before or after those of their ancestors, and some stay unread
        // over several changes.
        UiElement& c = e[(int(probe - e) + k) % kCount];
        Mat44 fresh, inverse;
        // With no ancestor given the walk runs up to the root, which makes this the world
        // transform built anew from the local ones.
        ui_element_transform_to_ancestor(&fresh, &c, nullptr);
        matrix_invert_gauss_jordan(&inverse, &fresh);
        // Compared byte for byte, with no tolerance. The cached path has to multiply in the same
        // order as the fresh one, since another order could round differently, and even 0.0
        // against -0.0 would fail.
        ASSERT_EQ(std::memcmp(ui_element_world_matrix(&c), &fresh, sizeof(Mat44)), 0) << "step " << step;
        ASSERT_EQ(std::memcmp(ui_element_inverse_world_matrix(&c), &inverse, sizeof(Mat44)), 0) << "step " << step;
      }
    }
    // A parent always has a lower index than its child, so going down from the last element
    // detaches every child before its parent.
    for (int i = kCount - 1; i >= 0; --i) ui_element_detach(&e[i]);
  }
}

// The position is the target less the centre of the box. The first box has its centre at (50, 20),
// so a target of (300, 200) gives (250, 180); the third has it at (30, 30), so a target of (0, 0)
// gives (-30, -30).
TEST(UiElementTransforms, CentringPlacesTheBoundsCentre) {
  struct Case {
    float box[4];
    float x, y;
    float expect_x, expect_y;
  } cases[] = {
      {{0, 0, 100, 40}, 300, 200, 250, 180},
      {{-10, -10, 10, 10}, 300, 200, 300, 200},
      {{20, 10, 40, 50}, 0, 0, -30, -30},
  };
  for (const Case& c : cases) {
    // Built anew for each case so that the count starts at zero. The three centring calls and
    // ui_element_get_bounds each ask for the bounds once, which makes the four expected at the
    // end.
    Sized e(c.box[0], c.box[1], c.box[2], c.box[3]);
    ui_element_set_centre(&e, c.x, c.y);
    EXPECT_FLOAT_EQ(e.local_transform.m[3][0], c.expect_x);
    EXPECT_FLOAT_EQ(e.local_transform.m[3][1], c.expect_y);
    EXPECT_EQ(e.bounds_calls, 1);
    // Centres x only and takes y as given; the vertical form below does the reverse.
    ui_element_set_position_hcentred(&e, c.x, 7);
    EXPECT_FLOAT_EQ(e.local_transform.m[3][0], c.expect_x);
    EXPECT_FLOAT_EQ(e.local_transform.m[3][1], 7);
    ui_element_set_position_vcentred(&e, 7, c.y);
    EXPECT_FLOAT_EQ(e.local_transform.m[3][1], c.expect_y);
    float b[4];
    ui_element_get_bounds(b, &e);  // always asks the element first
    EXPECT_EQ(e.bounds_calls, 4);
  }
}

TEST(UiElementTransforms, HitTestsInTheElementsOwnSpaceWithInclusiveEdges) {
  UiElement parent, e;
  ui_element_add_child(&parent, &e);
  ui_element_set_position(&parent, 100, 50, 0);
  ui_element_set_scale(&e, 2.0f);
  const float rect[4] = {0, 0, 10, 5};  // 20 x 10 on screen from (100, 50)
  ui_element_set_hit_rect(&e, rect);
  struct Case {
    float x, y;
    uint8_t hit;
  } cases[] = {{100, 50, 1}, {120, 60, 1}, {110, 55, 1}, {120.5f, 55, 0}, {99.5f, 55, 0}, {110, 60.5f, 0}};
  // The point is taken back through the inverse world matrix before it meets the rectangle. (120,
  // 60) becomes (20 / 2, 10 / 2) = (10, 5), the far corner, and still hits; 120.5 becomes 10.25
  // and misses, as 99.5 does at -0.25.
  for (const Case& c : cases) {
    const float p[2] = {c.x, c.y};
    EXPECT_EQ(ui_element_hit_test(&e, p), c.hit) << c.x << "," << c.y;
  }
  // Scaled to zero the world is singular and the inverse the identity:
  // screen points are compared as they are.
  ui_element_set_scale(&e, 0.0f);
  // Inside the rectangle only when taken as it is: with the parent's offset removed, x would be
  // -95.
  const float origin[2] = {5, 2};
  EXPECT_EQ(ui_element_hit_test(&e, origin), 1);
  ui_element_detach(&e);
}

TEST(UiElementTransforms, AncestorAndRelativeTransforms) {
  UiElement root, mid, leaf;
  ui_element_add_child(&root, &mid);
  ui_element_add_child(&mid, &leaf);
  ui_element_set_position(&root, 1000, 0, 0);
  ui_element_set_position(&mid, 100, 0, 0);
  ui_element_set_position(&leaf, 10, 0, 0);
  Mat44 m;
  ui_element_transform_to_ancestor(&m, &leaf, &leaf);
  EXPECT_EQ(m.m[3][0], 0.0f);  // the identity
  ui_element_transform_to_ancestor(&m, &leaf, &mid);
  EXPECT_EQ(m.m[3][0], 10.0f);  // the local transform alone
  // Not in the leaf's chain of parents, so the walk never meets it and ends at the root, giving 10
  // + 100 + 1000.
  UiElement stranger;
  ui_element_transform_to_ancestor(&m, &leaf, &stranger);
  EXPECT_EQ(m.m[3][0], 1110.0f);  // up to the root, as the world
  // The relative transform includes the ancestor and stops below the root.
  ui_element_relative_transform(&m, &leaf, &mid);
  EXPECT_EQ(m.m[3][0], 110.0f);
  // Here too the walk finds no match, but the root's own 1000 is left out, so the result equals
  // the one for mid. This is where the two functions differ for an unrelated ancestor.
  ui_element_relative_transform(&m, &leaf, &stranger);
  EXPECT_EQ(m.m[3][0], 110.0f);
  ui_element_detach(&leaf);
  ui_element_detach(&mid);
}

class UiElementTree : public UiTest {};

// Each element holds its own visible flag and a parent_visible copy pushed down from above; both
// have to be set for it to count as visible. Hiding the parent therefore leaves child.visible at
// 1.
TEST_F(UiElementTree, VisibilityIsPushedDownAndKeptByRemovedChildren) {
  UiElement parent, child, grandchild;
  ui_element_set_visible(&parent, 0);
  ui_element_add_child(&child, &grandchild);
  ui_element_add_child(&parent, &child);
  EXPECT_EQ(child.parent_visible, 0);
  EXPECT_EQ(child.visible, 1);
  EXPECT_EQ(ui_element_is_visible(&grandchild), 0);
  ui_element_set_visible(&parent, 1);
  EXPECT_EQ(ui_element_is_visible(&grandchild), 1);
  // Put out of step by hand, so the next call can show that it walks the subtree even when the
  // value is not new.
  grandchild.parent_visible = 0;
  ui_element_set_visible(&parent, 1);  // the same value still pushes down
  EXPECT_EQ(grandchild.parent_visible, 1);
  ui_element_set_visible(&parent, 0);
  ui_element_remove_child(&parent, &child);
  EXPECT_EQ(child.parent_visible, 0);  // a removed child keeps what it had
  ui_element_detach(&grandchild);
}

// The cases run in order on the same two elements, each starting from what the one before left: b
// must be under a until the final removal, and the offset of 0 counts as unchanged only before 3
// is set. Removing an element that was never a child still marks the manager.
TEST_F(UiElementTree, DirtyMarksOnlyOnStructuralChanges) {
  UiManager* m = ui_manager_get();
  UiElement a, b, stranger;
  auto settled = [m] {
    m->rebuild_needed = 0;
    return m;
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    uint8_t dirty;
  } cases[] = {
      {"add", [&] { ui_element_add_child(&a, &b); }, 1},
      {"remove a stranger", [&] { ui_element_remove_child(&a, &stranger); }, 1},
      {"same depth offset", [&] { ui_element_set_depth_offset(&b, 0); }, 0},
      {"new depth offset", [&] { ui_element_set_depth_offset(&b, 3); }, 1},
      {"same pointer target", [&] { ui_element_set_pointer_target(&b, 0); }, 0},
      {"new pointer target", [&] { ui_element_set_pointer_target(&b, 1); }, 1},
      {"same clip bytes", [&] { ui_element_set_clip_rect(&b, b.clip_rect); }, 0},
      {"negative zero", [&] {
         // Equal to 0.0f as a number but with the sign bit set, so comparing bytes sees a change
         // that comparing values would miss.
         const float r[4] = {-0.0f, 0, 0, 0};
         ui_element_set_clip_rect(&b, r);
       }, 1},
      {"visibility", [&] { ui_element_set_visible(&b, 0); }, 0},
      {"layer", [&] { ui_element_set_layer(&b, 7); }, 0},
      {"position", [&] { ui_element_set_position(&b, 1, 2, 3); }, 0},
      {"clip scope", [&] { ui_element_set_clip_scope(&b, 1); }, 0},
      {"remove", [&] { ui_element_remove_child(&a, &b); }, 1},
  };
  for (const Case& c : cases) {
    settled();
    c.change();
    EXPECT_EQ(m->rebuild_needed, c.dirty) << c.name;
  }
}

// A depth key adds the number of links above the element to the offsets along the way: the
// grandchild has 2, then 2 + 4 = 6 once the root's offset is 4. An element with no layer of its
// own takes the one set above it.
TEST_F(UiElementTree, KeysLayersClipDepthsAndSerials) {
  UiElement root, child, grandchild;
  EXPECT_EQ(grandchild.serial, child.serial + 1);  // rising in construction order
  ui_element_add_child(&root, &child);
  ui_element_add_child(&child, &grandchild);
  EXPECT_EQ(ui_element_depth_key(&grandchild), 2);
  ui_element_set_depth_offset(&root, 4);
  EXPECT_EQ(ui_element_depth_key(&root), 4);
  EXPECT_EQ(ui_element_depth_key(&grandchild), 6);
  EXPECT_EQ(ui_element_effective_layer(&grandchild), 0);
  ui_element_set_layer(&child, 9);
  EXPECT_EQ(ui_element_effective_layer(&grandchild), 9);

  // Changing the scope adds or subtracts 1 across the subtree as it stands at that moment; nothing
  // is counted afresh from the ancestors. An element attached in between misses the addition but
  // gets the subtraction, so it ends at 0 - 1 = -1.
  ui_element_set_clip_scope(&root, 1);
  EXPECT_EQ(grandchild.clip_depth, 1);
  EXPECT_EQ(ui_element_clip_depth(&root), 1);
  UiElement late;
  ui_element_add_child(&grandchild, &late);  // attaching adjusts nothing
  EXPECT_EQ(late.clip_depth, 0);
  ui_element_set_clip_scope(&root, 0);
  EXPECT_EQ(grandchild.clip_depth, 0);
  EXPECT_EQ(late.clip_depth, -1);

  // The manager's root does not count as attached to itself, and a tree that hangs nowhere has no
  // root to report.
  EXPECT_EQ(ui_element_root_if_attached(ui_manager_root_get()), nullptr);
  EXPECT_EQ(ui_element_root_if_attached(&grandchild), nullptr);
  ui_element_add_child(ui_manager_screen_parent_get(), &root);
  EXPECT_EQ(ui_element_root_if_attached(&grandchild), ui_manager_root_get());
  // The manager's tree outlives these stack elements, so the link to it must be cut before they go
  // out of scope.
  ui_element_detach(&root);
  ui_element_detach(&late);
  ui_element_detach(&grandchild);
  ui_element_detach(&child);
}

TEST_F(UiElementTree, AChildWithAParentMovesInsteadOfHangingTwice) {
  UiElement first, second, child;
  ui_element_add_child(&first, &child);
  ui_element_add_child(&second, &child);
  EXPECT_EQ(ui_element_child_count(&first), 0);
  EXPECT_EQ(ui_element_get_parent(&child), &second);
  EXPECT_EQ(ui_element_get_child(&second, 0), &child);
  EXPECT_EQ(ui_element_get_child(&second, 1), nullptr);
  ui_element_detach(&child);
}

TEST_F(UiElementTree, HandlerEventsAndOwnership) {
  // Counts its destructions through a pointer to the test's own variable, which can still be read
  // once the handler is gone. Doubling the code tells a handler's answer, 10, from the 0 given
  // when none is set.
  struct Handler : UiEventHandler {
    explicit Handler(int* gone) : gone(gone) {}
    ~Handler() override { ++*gone; }
    int32_t handle_event(UiElement*, int32_t code, const void*) override { return code * 2; }
    int* gone;
  };
  int gone = 0;
  auto* e = new UiElement;
  EXPECT_EQ(ui_element_notify_handler(e, 5, nullptr), 0);
  auto* first = new Handler(&gone);
  ui_element_set_handler(e, first);
  EXPECT_EQ(ui_element_notify_handler(e, 5, nullptr), 10);
  // Replacing a handler hands the old one back to the caller, which is why the test deletes the
  // first itself at the end.
  ui_element_set_handler(e, new Handler(&gone));  // the first is not destroyed
  EXPECT_EQ(gone, 0);
  ui_element_release(e);
  step();
  EXPECT_EQ(gone, 1);  // the element destroyed the one it held
  delete first;
}

// The outline's four edges are screen lines between the placed corners,
// white at both ends, in the open UI batch; with the screen-line appender
// off nothing is written.
class UiOutlineTest : public ApiTest {
 protected:
  // The batch has to be open before anything is drawn into it. The destructor undoes this in
  // reverse, closing the buffer before the batches are reset.
  UiOutlineTest() {
    primitive_batches_setup();
    batch_frame_begin();
    batch_open_next_buffer(ui_batch_a);
  }
  ~UiOutlineTest() override {
    batch_close_buffer(ui_batch_a);
    primitive_batches_reset();
  }
};

TEST_F(UiOutlineTest, TheFourEdgesOfThePlacedRectangle) {
  Mat44 m;
  mat44_identity(&m);
  m.m[3][0] = 100.0f;  // moved 100 across
  const float rect[4] = {0.0f, 0.0f, 20.0f, 10.0f};
  ui_rect_outline_draw(rect, &m);
  // Four edges of four vertices each. The assertion ends the test here on any other count, before
  // the loop reads vertices that were not written.
  ASSERT_EQ(ui_batch_a->current_count, 16);
  const auto* v = reinterpret_cast<const PrimitiveVertex*>(ui_batch_a->write_base);
  // Each band runs from its edge's first corner to its second, beyond both.
  const float ends[4][4] = {{100, 0, 120, 0}, {120, 0, 120, 10}, {120, 10, 100, 10}, {100, 10, 100, 0}};
  for (int e = 0; e < 4; ++e) {
    const PrimitiveVertex* q = v + 4 * e;
    // Vertices 0 and 1 lie either side of the band's start and 2 and 3 either side of its end, so
    // each pair's average is on the middle line. The cross product with the edge is zero when the
    // start is on the edge's line, and a positive dot product means the band runs the right way
    // round.
    const float mx0 = (q[0].x + q[1].x) * 0.5f, my0 = (q[0].y + q[1].y) * 0.5f;
    const float mx1 = (q[2].x + q[3].x) * 0.5f, my1 = (q[2].y + q[3].y) * 0.5f;
    const float dx = ends[e][2] - ends[e][0], dy = ends[e][3] - ends[e][1];
    // The band's middle line lies on the edge and points its way.
    EXPECT_NEAR((mx0 - ends[e][0]) * dy - (my0 - ends[e][1]) * dx, 0.0f, 1e-3f) << e;
    EXPECT_GT((mx1 - mx0) * dx + (my1 - my0) * dy, 0.0f) << e;
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(q[i].r, 1.0f) << e;
      EXPECT_FLOAT_EQ(q[i].a, 1.0f) << e;
    }
  }
  // The count staying at 16 shows that the second draw added nothing. The switch is shared beyond
  // this fixture, so it is put back afterwards.
  primitive_switches[batch_constants::kSwitchScreenLineGradient] = 0;
  ui_rect_outline_draw(rect, &m);
  EXPECT_EQ(ui_batch_a->current_count, 16);
  primitive_switches[batch_constants::kSwitchScreenLineGradient] = batch_constants::kSwitchDefault;
}

}  // namespace
}  // namespace vantor
