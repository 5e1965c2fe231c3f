// The projection selectors, the matrix inverse, the screen camera and the
// game camera on the recording device.
#include <bit>
#include <cmath>
#include <functional>
#include <random>
#include <vector>
#include <limits>
#include <numbers>
#include <string>

#include "core/bases/script_camera.h"
#include "render/api/device_setup.h"
#include "render/api/frame.h"
#include "render/api/targets.h"
#include "render/api/view_constants.h"
#include "render/camera/constants.h"
#include "render/camera/matrix_inverse.h"
#include "render/camera/screen_camera.h"
#include "render/math/render_math.h"
#include "../world_fixture.h"

namespace vantor {
namespace {
namespace cc = camera_constants;
using testing::FlatField;
using testing::WorldTest;

constexpr float kPi = std::numbers::pi_v<float>;

Vec4 row(const Mat44& m, int r) { return {m.m[r][0], m.m[r][1], m.m[r][2], m.m[r][3]}; }
// Points are row vectors here: the result is v times m, and a translation sits in the fourth row.
// A matrix read back in the device's layout has to be transposed before it is passed in.
Vec4 xform(const Vec4& v, const Mat44& m) {
  Vec4 out;
  vec4_transform_mat4(&out, &v, &m);
  return out;
}
// An eps of 0 asks for equal values, and a NaN in either vector fails at any eps.
void expect_vec(const Vec4& a, const Vec4& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
  EXPECT_NEAR(a.w, b.w, eps);
}
void expect_mat(const Mat44& a, const Mat44& b, float eps = 1e-4f) {
  for (int r = 0; r < 4; ++r) expect_vec(row(a, r), row(b, r), eps);
}
// Gives a matrix of one repeated value, used as a marker that shows whether a later call wrote
// over it.
Mat44 filled(float v) {
  Mat44 m;
  for (auto& r : m.m)
    for (float& x : r) x = v;
  return m;
}
// Compares exactly, without a tolerance, so it suits matrices that were copied or left alone. A
// NaN differs from itself, so a matrix holding one is not even the same as itself.
bool same(const Mat44& a, const Mat44& b) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (a.m[r][c] != b.m[r][c]) return false;
  return true;
}
// Reads the camera block as an array of matrices that begins at free_camera_matrix. This holds
// only while the block's eight matrices lie next to each other, and their order gives the bit
// numbers in the selector test below.
Mat44* block_matrix(int i) { return &(&camera_block.free_camera_matrix)[i]; }

// A rigid placement: rotation about z by 90 degrees, eye at (5, 6, 7).
Mat44 placement() {
  Mat44 m;
  const Vec4 z{0, 0, 1, 0};
  rotation_from_axis_angle(&m, &z, kPi / 2);
  // The row's w is not set here but has to be 1, since the tests read this row back as the point
  // (5, 6, 7, 1).
  m.m[3][0] = 5, m.m[3][1] = 6, m.m[3][2] = 7;
  return m;
}

class CameraTest : public WorldTest {
 protected:
  // Counts whole-string matches, so the register range in the text must agree as well as the
  // call's name.
  size_t count_event(const std::string& e) {
    size_t n = 0;
    for (const std::string& s : dev().event_strings()) n += s == e;
    return n;
  }
  PassView view;
  // A vertex register as the device holds it.
  Vec4 vs(int reg) {
    const float* r = dev().state().vs_constants[reg];
    return {r[0], r[1], r[2], r[3]};
  }
};

// --- Projection modes -------------------------------------------------------

TEST_F(CameraTest, EachSelectorLoadsOncePerResetAndChangesOnlyItsMatrices) {
  view.world = placement();
  view.view_projection = filled(0.5f);
  pass_view = &view;
  play_field_shape = nullptr;  // the game camera at the identity
  struct Case {
    const char* name;
    void (*select)();
    ProjectionMode mode;
    unsigned changed;  // bit i: matrix i of the camera block
  } cases[] = {
      {"game", [] { view_select_game(true); }, ProjectionMode::Game, 0xFF},
      {"world", view_select_world, ProjectionMode::World, 0x01},
      {"flat", view_select_flat, ProjectionMode::Flat, 0x00},
      {"screen", view_select_screen, ProjectionMode::Screen, 0x1E},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    projection_mode = ProjectionMode::None;
    // The marker value shows which matrices a selector writes. Mask 0x1E, for example, has bits 1
    // to 4 set, so the screen selector must replace matrices 1 to 4 and leave 0, 5, 6 and 7 at 9.
    // World sets only bit 0, its copy into the free camera.
    for (int i = 0; i < 8; ++i) *block_matrix(i) = filled(9.0f);
    dev().clear_events();
    c.select();
    EXPECT_EQ(projection_mode, c.mode);
    EXPECT_GE(count_event("set_vertex_shader_constants 0 4"), 1u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(!same(*block_matrix(i), filled(9.0f)), bool(c.changed >> i & 1)) << i;
    const size_t events = dev().events().size();
    c.select();
    EXPECT_EQ(dev().events().size(), events) << "a second selection loads nothing";
    // Another mode, then this one again: loaded again.
    if (c.mode != ProjectionMode::Flat) view_select_flat(); else view_select_world();
    dev().clear_events();
    c.select();
    EXPECT_GE(count_event("set_vertex_shader_constants 0 4"), 1u);
  }
}

TEST_F(CameraTest, TheFrameBeginForgetsTheLoadedMode) {
  view_select_flat();
  // Without this call the second view_select_flat would find its mode already loaded and send
  // nothing.
  frame_begin();
  EXPECT_EQ(projection_mode, ProjectionMode::None);
  dev().clear_events();
  view_select_flat();
  EXPECT_EQ(count_event("set_vertex_shader_constants 0 4"), 1u);
}

TEST_F(CameraTest, WorldWithoutAPassViewLoadsNothingForTheRestOfTheMode) {
  dev().clear_events();
  view_select_world();
  EXPECT_EQ(projection_mode, ProjectionMode::World);
  EXPECT_EQ(dev().events().size(), 0u);
  view.world = placement();
  pass_view = &view;
  // The first call recorded the World mode although there was no pass view to load. This one
  // therefore counts as a repeat, and the view set in between stays unused until the mode changes
  // or is reset.
  view_select_world();
  EXPECT_EQ(dev().events().size(), 0u);
}

TEST_F(CameraTest, WorldLoadsThePassViewAndCopiesItIntoTheFreeCameraWhileThatIsOff) {
  view.world = placement();
  view.view_projection = placement();
  view.near_plane = 2.0f, view.far_plane = 50.0f;
  pass_view = &view;
  // The enabled case runs first and must keep the marker of 3. The disabled case runs last, so the
  // register and matrix checks after the loop see its upload.
  for (uint8_t free_on : {uint8_t(1), uint8_t(0)}) {
    projection_mode = ProjectionMode::None;
    free_camera_enabled = free_on;
    free_camera_matrix = filled(3.0f);
    view_select_world();
    EXPECT_EQ(same(free_camera_matrix, view.world), free_on == 0);
    EXPECT_EQ(same(free_camera_matrix, filled(3.0f)), free_on != 0);
  }
  Mat44 uploaded;
  // render_view_matrix is held transposed for the shader. Transposing only moves values, so
  // turning it back allows an exact comparison.
  matrix4_transpose(&uploaded, &render_view_matrix);
  EXPECT_TRUE(same(uploaded, view.view_projection));
  expect_vec(vs(4), {5, 6, 7, 1});        // eye: the world's fourth row
  expect_vec(vs(5), row(view.world, 2));  // forward: its third
  EXPECT_TRUE(dev().state().viewport_transform);
}

TEST_F(CameraTest, FlatPointsReachClipSpaceByTheTwoScalesWhateverTheirDepth) {
  view_select_flat();
  Mat44 m;
  matrix4_transpose(&m, &render_view_matrix);
  // Depth must drop out altogether: z comes out as 0 and w as 1 for each of the three depths, so
  // there is no perspective divide to move the point.
  for (float z : {0.0f, 5.0f, -300.0f})
    expect_vec(xform({320, -180, z, 1}, m), {320 * cc::kFlatScaleX, -180 * cc::kFlatScaleY, 0, 1}, 1e-6f);
}

TEST_F(CameraTest, TheDispatcherIgnoresUnknownModes) {
  for (int32_t mode : {0, 5, -1}) {
    projection_mode = ProjectionMode::None;
    dev().clear_events();
    view_select(mode);
    EXPECT_EQ(projection_mode, ProjectionMode::None) << mode;
    EXPECT_EQ(dev().events().size(), 0u) << mode;
  }
  for (int32_t mode : {1, 2, 3, 4}) {
    projection_mode = ProjectionMode::None;
    // No pass view is set in this test, yet mode 2 must still be recorded, just as when World is
    // selected directly.
    view_select(mode);
    EXPECT_EQ(int32_t(projection_mode), mode);
  }
}

// --- Matrix inverse ---------------------------------------------------------

TEST(MatrixInverse, GivesTheInverseByCofactors) {
  Mat44 id;
  mat44_identity(&id);
  expect_mat(matrix_inverse(id), id, 0);
  Mat44 t = id;
  t.m[3][0] = 5, t.m[3][1] = 6, t.m[3][2] = 7;
  Mat44 want = id;
  want.m[3][0] = -5, want.m[3][1] = -6, want.m[3][2] = -7;
  expect_mat(matrix_inverse(t), want, 0);

  // An orthonormal basis with an eye row: the transposed rotation, and the
  // eye maps to the origin.
  const Mat44 basis = placement();
  const Mat44 inv = matrix_inverse(basis);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(inv.m[r][c], basis.m[c][r], 1e-6f);
  // With row vectors, the inverse of a rotation R with eye t has the transpose of R on top and -t
  // times that transpose in the fourth row, which takes the eye itself to the origin.
  expect_vec(xform(row(basis, 3), inv), {0, 0, 0, 1}, 1e-5f);

  Mat44 g;
  // r * 7 drops out modulo 7, so the rows are all (-3, 0, 3, -1) before 4 is added on the
  // diagonal. The determinant is then 256 * (1 - 1/4) = 192, so the matrix has an inverse although
  // the rows are so alike.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) g.m[r][c] = float((r * 7 + c * 3) % 7) - 3.0f + (r == c ? 4.0f : 0.0f);
  Mat44 product;
  const Mat44 gi = matrix_inverse(g);
  matrix_multiply(&product, &g, &gi);
  expect_mat(product, id, 1e-5f);
  Vec4 det;
  (void)matrix_inverse_det(g, &det);
  EXPECT_NE(det.x, 0.0f);
  // The determinant is expected in more than one lane of the vector; the first and last are
  // compared.
  EXPECT_EQ(det.x, det.w);
}

TEST(MatrixInverse, ASingularMatrixGivesInfinitiesAndNansUnreported) {
  Mat44 m;
  for (int c = 0; c < 4; ++c) {
    m.m[0][c] = float(c + 1);
    // Row 1 is twice row 0, which makes the determinant 0. The entries are small whole numbers, so
    // the products cancel exactly and no rounding residue is left.
    m.m[1][c] = 2.0f * float(c + 1);
    m.m[2][c] = float(c * c);
    m.m[3][c] = c == 3 ? 1.0f : 0.0f;
  }
  // Starts at 1 so that the zeros checked below must have been written by the call.
  Vec4 det{1, 1, 1, 1};
  const Mat44 inv = matrix_inverse_det(m, &det);
  expect_vec(det, {0, 0, 0, 0}, 0);
  bool inf = false, nan = false;
  // Dividing by the zero determinant turns nonzero cofactors into infinities and zero cofactors
  // into NaNs. Both kinds occur, since a cofactor taken from row 2 or 3 still contains the two
  // proportional rows and is 0.
  for (auto& r : inv.m)
    for (float x : r) inf |= std::isinf(x), nan |= std::isnan(x);
  EXPECT_TRUE(inf);
  EXPECT_TRUE(nan);
}

// --- Screen camera ----------------------------------------------------------

// The screen camera as it is made every time: the matrices from the aspect
// and the display scale, then the device loads.
void plain_screen_camera_build(Mat44* out) {
  const float aspect = screen_aspect_ratio();
  const float t = float(std::tan(cc::kScreenHalfAngle));
  // The distance at which half the screen height exactly fills half the view angle: tan(angle) =
  // height / d.
  const float d = cc::kScreenHalfHeight / t;
  const Vec4 eye{0.0f, 0.0f, d, 1.0f};
  const Vec4 towards{0.0f, 0.0f, -d, 0.0f};
  Vec4 forward;
  vec4_normalize_to(&forward, &towards);
  const Vec4 up{0.0f, cc::kScreenUp, 0.0f, 0.0f};
  matrix_from_forward_up(&camera_world_matrix, &eye, &forward, &up);
  const Mat44 view = matrix_inverse(camera_world_matrix);
  Mat44 projection;
  matrix_perspective_fov_lh(&projection, cc::kScreenFov, aspect, 1.0f, cc::kScreenFar);
  Mat44 s;
  mat44_identity(&s);
  const Vec4 k{cc::kScreenScale, cc::kScreenScale, cc::kScreenScale, 1.0f};
  matrix_scale(&s, &s, &k);
  s.m[3][0] += -cc::kScreenOriginX;
  s.m[3][1] += -cc::kScreenOriginY;
  s.m[3][2] += 0.0f;
  // The identity already holds 1 here, so w becomes 2. A screen point (0, 0, 0, 1) turns into
  // (-kScreenOriginX, -kScreenOriginY, 0, 2), which after the divide by w stands for minus half
  // the origin on each axis.
  s.m[3][3] += 1.0f;
  Mat44 c;
  // With row vectors the leftmost matrix acts first: screen scale and shift, then view, then
  // projection. The display scale is multiplied in last and so works on clip-space x and y.
  matrix_multiply(&c, &s, &view);
  matrix_multiply(&c, &c, &projection);
  float scale[4];
  display_scale_vector_get(scale);
  Mat44 display;
  mat44_identity(&display);
  const Vec4 ds{scale[0], scale[1], 1.0f, 1.0f};
  matrix_scale(&display, &display, &ds);
  matrix_multiply(&c, &c, &display);
  camera_view_projection = c;
  camera_view_matrix = view;
  camera_projection_matrix = projection;
  view_depth_pair_set(1.0f, cc::kScreenFar);
  Mat44 transposed;
  matrix4_transpose(&transposed, &c);
  // The seeded test compares the device events in sequence, so the order of these loads is part of
  // what the tested build has to reproduce.
  view_matrix_set(&transposed);
  shader_constant1_set(camera_world_matrix.m[3]);
  shader_constant2_set(camera_world_matrix.m[2]);
  render_set_viewport_transform(1);
  *out = transposed;
}

// Seeded display sizes, repeated and changed, with the camera block and the
// view scribbled over between builds: each build leaves the plain build's
// matrices, depth pair and device log, bit for bit (a NaN matches a NaN).
TEST_F(CameraTest, SeededScreenCamerasAreThePlainOnes) {
  const DisplayInfo saved = display_info;
  auto bits = [](const Mat44& m) {
    // NaNs can differ in sign and payload, so they are all mapped to one pattern. Other values
    // keep their bits, which tells 0 from -0.
    std::vector<uint32_t> out;
    for (const auto& r : m.m)
      for (float f : r) out.push_back(std::isnan(f) ? 0x7FC00000u : std::bit_cast<uint32_t>(f));
    return out;
  };
  std::mt19937 random(7);
  const int32_t sizes[][2] = {{1280, 720}, {640, 480}, {0, 0}, {1, 3}, {1920, 1080}, {7, 0}, {100000, 1}};
  int repeats = 0;
  for (int i = 0; i < 200; ++i) {
    // About one build in three draws a size at random. The others use blocks of 40 builds that
    // alternate between the first two sizes: 0 to 39 take 1280x720, 40 to 79 take 640x480, and so
    // on.
    const auto& size = sizes[random() % 3 == 0 ? random() % std::size(sizes) : i / 40 % 2];
    repeats += display_info.width == size[0] && display_info.height == size[1];
    display_info.width = size[0];
    display_info.height = size[1];
    // Runs from -50.5 to 48.5 and is never a whole number, so leftovers do not look like the zeros
    // and ones of a real matrix.
    const Mat44 scribble = filled(float(int(random() % 100)) - 50.5f);
    std::vector<uint32_t> got[7], want[7];
    // Form 0 is the plain build and fills want, form 1 is the tested one and fills got. Both start
    // from the same scribble, so a matrix that screen_camera_build left unwritten on a repeated
    // size would show up as a difference.
    for (int form = 0; form < 2; ++form) {
      camera_world_matrix = camera_view_projection = camera_view_matrix = camera_projection_matrix = scribble;
      render_view_matrix = scribble;
      render_view_depth_pair[0] = render_view_depth_pair[1] = -3.0f;
      dev().clear_events();
      Mat44 out = scribble;
      form == 0 ? plain_screen_camera_build(&out) : screen_camera_build(&out);
      // Declares a reference to an array of seven vectors, so the lines below fill want or got in
      // place.
      std::vector<uint32_t>(&into)[7] = form == 0 ? want : got;
      into[0] = bits(out);
      into[1] = bits(camera_world_matrix);
      into[2] = bits(camera_view_projection);
      into[3] = bits(camera_view_matrix);
      into[4] = bits(camera_projection_matrix);
      into[5] = bits(render_view_matrix);
      // Part 6 gathers what is not a matrix: the depth pair, a hash of each device event in order,
      // and vertex registers 0 to 5.
      into[6] = {std::bit_cast<uint32_t>(render_view_depth_pair[0]), std::bit_cast<uint32_t>(render_view_depth_pair[1])};
      for (const std::string& e : dev().event_strings()) into[6].push_back(uint32_t(std::hash<std::string>{}(e)));
      for (int reg : {0, 1, 2, 3, 4, 5})
        for (int j = 0; j < 4; ++j) into[6].push_back(std::bit_cast<uint32_t>(dev().state().vs_constants[reg][j]));
    }
    for (int j = 0; j < 7; ++j) ASSERT_EQ(got[j], want[j]) << "build " << i << " part " << j;
  }
  // Makes sure the run really held many builds at an unchanged size, counted against the size of
  // the build before.
  EXPECT_GT(repeats, 100);
  display_info = saved;
}

TEST_F(CameraTest, TheScreenCameraFillsTheViewWithTheScreenPlane) {
  Mat44 out;
  screen_camera_build(&out);
  const float d = cc::kScreenHalfHeight / float(std::tan(cc::kScreenHalfAngle));
  expect_vec(row(camera_world_matrix, 0), {1, 0, 0, 0});
  expect_vec(row(camera_world_matrix, 1), {0, -1, 0, 0});  // screen y grows downwards
  expect_vec(row(camera_world_matrix, 2), {0, 0, -1, 0});
  expect_vec(row(camera_world_matrix, 3), {0, 0, d, 1});
  expect_mat(camera_view_matrix, matrix_inverse(camera_world_matrix));
  Mat44 transposed;
  matrix4_transpose(&transposed, &camera_view_projection);
  EXPECT_TRUE(same(out, transposed));
  EXPECT_TRUE(same(render_view_matrix, out));
  expect_vec(vs(4), {0, 0, d, 1});
  expect_vec(vs(5), {0, 0, -1, 0});

  // The screen origin lands on the centre; the corners on the view's
  // corners, which the fourth row's w of 2 makes so.
  auto ndc = [](Vec4 p) {
    const Vec4 c = xform(p, camera_view_projection);
    return Vec4{c.x / c.w, c.y / c.w, 0, 0};
  };
  // The shift is applied after the scale, so the point that lands on zero is the origin divided by
  // the scale.
  const float cx = cc::kScreenOriginX / cc::kScreenScale, cy = cc::kScreenOriginY / cc::kScreenScale;
  expect_vec(ndc({cx, cy, 0, 1}), {0, 0, 0, 0});
  expect_vec(ndc({0, 0, 0, 1}), {-1, 1, 0, 0});
  expect_vec(ndc({cc::kScreenOriginX, cc::kScreenOriginY, 0, 1}), {1, -1, 0, 0});
}

// --- Game camera ------------------------------------------------------------

PlayEntryView participant(Vec4 position, float fade_in, float fade_out = 10.0f) {
  // Builds a participant that is still present. In the cases below a fade_in of 2 counts with
  // weight 1 and a fade_in of 1 with weight 0.5. The hint of 7 is there to be recognised in the
  // field's queries.
  PlayEntryView e;
  e.has_object = true;
  e.object.position = position;
  e.object.camera_up = Vec4{1, 0, 0, 0};
  e.object.surface_hint = 7;
  e.fade_in_time = fade_in;
  e.fade_out_time = fade_out;
  return e;
}
// A participant without an object: only its last position and up vector remain. A fade_out of 1
// gives it weight 0.5 in the anchor test.
PlayEntryView departed(Vec4 last, float fade_out) {
  PlayEntryView e;
  e.last_position = last;
  e.last_up = Vec4{1, 0, 0, 0};
  e.fade_out_time = fade_out;
  return e;
}

class GameCameraTest : public CameraTest {
 protected:
  GameCameraTest() { play_field_shape = &field; }
  void build(bool upload = true) {
    // Clearing the mode forces a full rebuild; otherwise a second build in the same test would
    // return early and leave the old camera standing.
    projection_mode = ProjectionMode::None;
    view_select_game(upload);
  }
  Vec4 eye() { return row(camera_world_matrix, 3); }
  FlatField field;
};

TEST_F(GameCameraTest, ASecondSelectionRebuildsNothingEvenWhenParticipantsMoved) {
  play.count = 1;
  play.entries = {participant({10, 0, 0, 1}, 2)};
  build();
  play.entries[0].object.position = Vec4{20, 0, 0, 1};
  dev().clear_events();
  // The Game mode is still loaded, so neither this call nor camera_update looks at the
  // participants, and the anchor stays at 10 although the entry moved to 20.
  view_select_game(true);
  camera_update(0, 1);
  expect_vec(follow_anchor, {10, 0, 0, 1});
  EXPECT_EQ(dev().events().size(), 0u);
}

TEST_F(GameCameraTest, TheAnchorIsTheWeightedAverageOfPresentAndDepartedParticipants) {
  // The sum is divided by the total weight, so one entry at half weight still gives its own
  // position. Weights 1 and 0.5 give (0 * 1 + 30 * 0.5) / 1.5 = 10 in x, and a departed entry at
  // 60 gives 60 * 0.5 / 1.5 = 20.
  struct Case {
    const char* name;
    int32_t count;
    std::vector<PlayEntryView> entries;
    Vec4 anchor;
  } cases[] = {
      {"one at half weight", 1, {participant({40, 30, 0, 1}, 1.0f)}, {40, 30, 0, 1}},
      {"weights 1 and 0.5", 2, {participant({0, 0, 0, 1}, 2), participant({30, 60, 0, 1}, 1.0f)}, {10, 20, 0, 1}},
      {"departed with half weight", 2, {participant({0, 0, 0, 1}, 2), departed({60, 0, 0, 1}, 1.0f)}, {20, 0, 0, 1}},
      {"departed never count alone", 1, {[] {
         PlayEntryView e = participant({10, 0, 0, 1}, 2, 0);
         // This position must leave no trace while the object is present: averaged in at equal
         // weight it would move the anchor from 10 to 505.
         e.last_position = Vec4{1000, 0, 0, 1};
         return e;
       }()},
       {10, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play.count = c.count;
    play.entries = c.entries;
    play.count_reads = 0;
    field.hints.clear();
    build();
    expect_vec(follow_anchor, c.anchor);
    EXPECT_EQ(play.count_reads, 1 + c.count) << "read once, then again at every entry";
    EXPECT_EQ(field.hints.front(), 7) << "the participant's hint";
    expect_vec(eye(), {c.anchor.x, c.anchor.y, -cc::kGameCameraDistance, 1});
  }
}

TEST_F(GameCameraTest, OnlyDepartedWeightHoldsOverTheTeamsStartPoint) {
  play.count = 2;
  play.team = 1;
  // Nobody is present, so the last positions at 60 are ignored, and with no participant to supply
  // a hint the field is asked with kNoPartHint.
  play.entries = {departed({60, 0, 0, 1}, 0), departed({0, 60, 0, 1}, 0)};
  build();
  expect_vec(follow_anchor, field.start_points[1]);
  expect_vec(eye(), {50, 20, -cc::kGameCameraDistance, 1});
  EXPECT_EQ(field.hints.front(), cc::kNoPartHint);
}

TEST_F(GameCameraTest, TheTargetIsPulledTowardsTheFieldCentreByTheMargins) {
  // Each axis is scaled by (half size - margin) / half size. At the edge x = 200 * 180 / 200 =
  // 180; doubled margins leave 200 * 160 / 200 = 160. A margin of 250 against a half size of 200
  // stops at 0 instead of turning negative, and a half size of 0 skips the scaling, which would
  // divide by it.
  struct Case {
    const char* name;
    Vec4 at;
    float margin_x, half_x;
    int32_t run_mode;
    Vec4 target;
  } cases[] = {
      {"edge", {200, 150, 0, 1}, 20, 200, 1, {180, 135, 0, 1}},
      {"run mode 2 doubles the margins", {200, 150, 0, 1}, 20, 200, 2, {160, 120, 0, 1}},
      {"margin above the half size", {100, 0, 0, 1}, 250, 200, 1, {0, 0, 0, 1}},
      {"no half size", {100, 0, 0, 1}, 20, 0, 1, {100, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field.param_vector.x = c.margin_x;
    field.bounds.x = c.half_x;
    play.mode = c.run_mode;
    play.count = 1;
    play.entries = {participant(c.at, 2)};
    build();
    expect_vec(follow_target, c.target);
  }
}

TEST_F(GameCameraTest, AFocusEventDrawsTheTargetAndChangesTheDistance) {
  const Vec4 p{100, 50, 0, 1};
  const float half_pull[2] = {180.0f / 200.0f, 135.0f / 150.0f};  // the margins' scale per axis
  // At 0.5 the target is halfway from the participant at the origin to p, and from 1.0 on it is p
  // itself. The distance falls to the floor at kFocusZoomTime, where a floor of 200 is cut to the
  // ceiling, and has grown again by the later times.
  struct Case {
    float t, floor;
    bool on;
    Vec4 target;  // before the pull
    float distance;
    bool held;
  } cases[] = {
      {0.5f, 50, true, {50, 25, 0, 1}, 95, false},
      {1.0f, 50, true, p, 90, false},
      {cc::kFocusZoomTime, 50, true, p, 50, false},
      {cc::kFocusZoomTime, 200, true, p, cc::kFocusDistanceCeiling, false},
      {cc::kFocusHoldTime, 50, true, p, 60, false},
      {4.0f, 50, true, p, 70, true},
      {0.5f, 50, false, {0, 0, 0, 1}, cc::kGameCameraDistance, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    PlayEntryView e = participant({0, 0, 0, 1}, 2);
    e.object.focus_active = 1;
    e.object.focus_point = p;
    e.object.focus_time = c.t;
    play.count = 1;
    play.entries = {e};
    play.game_service = true;
    play.focus_on = c.on;
    play.focus_floor = c.floor;
    // An anchor no participant would produce. The held case must keep it, while the others replace
    // it with the participant's (0, 0).
    follow_anchor = Vec4{7, 7, 0, 1};
    build();
    const Vec4 anchor = c.held ? Vec4{7, 7, 0, 1} : Vec4{0, 0, 0, 1};
    expect_vec(follow_anchor, anchor);
    // The pull is 0.9 on both axes, so the target (50, 25) at time 0.5 ends at (45, 22.5).
    expect_vec(follow_target, {c.target.x * half_pull[0], c.target.y * half_pull[1], 0, 1});
    expect_vec(eye(), {anchor.x, anchor.y, -c.distance, 1});
  }
}

TEST_F(GameCameraTest, FramingModeLooksAtTheFramingPointUnclamped) {
  play.count = 1;
  play.entries = {participant({0, 0, 0, 1}, 2)};
  play.framing = 1;
  play.point[0] = 190, play.point[1] = 40;
  build();
  expect_vec(follow_target, {0, 0, 0, 0});
  expect_vec(field.queried.back(), {190, 40, 0, 0});
  // The margins would have pulled this point to (171, 36); framing mode takes it as it is.
  expect_vec(eye(), {190, 40, -cc::kGameCameraDistance, 1});
  expect_vec(row(camera_world_matrix, 2), {0, 0, 1, 0});
}

TEST_F(GameCameraTest, ANewFieldWithNobodyStartsOverItsStartPointWithItsStartRoll) {
  build();
  // The normal (0, 0, -1) ties the two differences: Q = (1, 0, 0).
  expect_vec(follow_up, {1, 0, 0, 0});
  expect_vec(follow_normal, field.normal);
  EXPECT_EQ(follow_play_field, &field);
  expect_vec(row(camera_world_matrix, 0), {0, -1, 0, 0});
  expect_vec(row(camera_world_matrix, 1), {1, 0, 0, 0});
  expect_vec(row(camera_world_matrix, 2), {0, 0, 1, 0});
  expect_vec(eye(), {0, 0, -cc::kGameCameraDistance, 1});
  // The same field again: the start roll is not applied a second time.
  field.param_scalar = kPi / 2;
  build();
  expect_vec(follow_up, {1, 0, 0, 0});
  // Another field: the roll turns Q about the normal.
  FlatField other;
  other.param_scalar = kPi / 2;
  play_field_shape = &other;
  build();
  // A quarter turn about the normal (0, 0, -1) carries (1, 0, 0) to (0, -1, 0).
  expect_vec(follow_up, {0, -1, 0, 0});
}

TEST_F(GameCameraTest, ParticipantsWithoutAFieldLeaveTheIdentityAndTheFollowState) {
  play_field_shape = nullptr;
  play.count = 1;
  play.entries = {participant({10, 0, 0, 1}, 2)};
  follow_anchor = Vec4{3, 3, 3, 1};
  build();
  Mat44 id;
  mat44_identity(&id);
  EXPECT_TRUE(same(camera_world_matrix, id));
  // The seeded anchor must survive, and follow_play_field stays null, so a field that appears
  // later still counts as new.
  expect_vec(follow_anchor, {3, 3, 3, 1});
  EXPECT_EQ(follow_play_field, nullptr);
}

TEST_F(GameCameraTest, TheScriptAndFreeCamerasTakeOver) {
  ScriptCamera record;
  script_camera_init(&record);
  record.world = placement();
  build();  // not in control yet: the follow camera stands
  EXPECT_FALSE(same(camera_world_matrix, record.world));
  record.active = 1;
  build();
  EXPECT_TRUE(same(camera_world_matrix, record.world));
  EXPECT_TRUE(same(free_camera_matrix, record.world));
  // The record is still active, so it has to be dropped before the free camera can be seen to take
  // over.
  script_camera_clear_current();
  free_camera_enabled = 1;
  free_camera_matrix = filled(0.25f);
  // The first three rows are equal, so this matrix has no inverse, and only the world matrix is
  // compared.
  free_camera_matrix.m[3][3] = 1.0f;
  const Mat44 free_view = free_camera_matrix;
  build();
  EXPECT_TRUE(same(camera_world_matrix, free_view));
}

TEST_F(GameCameraTest, TheProjectionFollowsTheParametersAndUploadsOnlyWhenAsked) {
  camera_zoom = 2.0f;
  lens_shift_x = 0.1f;
  lens_shift_y = 0.2f;
  camera_fov_factor = 0.5f;
  camera_projection_matrix = filled(4.0f);
  dev().clear_events();
  // Without upload the view, world and view-projection are still worked out, but the marker in
  // camera_projection_matrix and the device stay untouched.
  build(false);
  EXPECT_EQ(dev().events().size(), 0u);
  EXPECT_TRUE(same(camera_projection_matrix, filled(4.0f)));
  const Mat44 v = matrix_inverse(camera_world_matrix);
  expect_mat(game_camera_view_matrix, v);
  expect_mat(camera_view_matrix, v);
  EXPECT_TRUE(same(game_camera_world_matrix, camera_world_matrix));
  EXPECT_TRUE(same(game_camera_view_projection, camera_view_projection));

  build(true);
  // c is the cotangent of 22.5 degrees, about 2.414. The zoom of 2 multiplies both axes: [1][1] is
  // about 4.83, and [0][0] is that divided by the aspect of 1.778, about 2.72.
  const float c = 1.0f / float(std::tan(double(0.5f * (kPi / 4))));  // fov factor 0.5: 45 degrees
  const float aspect = 1280.0f / 720.0f;
  EXPECT_NEAR(camera_projection_matrix.m[0][0], 2 * c / aspect, 1e-4f);
  EXPECT_NEAR(camera_projection_matrix.m[1][1], 2 * c, 1e-4f);
  // The horizontal shift enters with its sign reversed, the vertical one as given.
  EXPECT_NEAR(camera_projection_matrix.m[2][0], -0.1f, 1e-6f);
  EXPECT_NEAR(camera_projection_matrix.m[2][1], 0.2f, 1e-6f);
  Mat44 vp;
  matrix_multiply(&vp, &v, &camera_projection_matrix);
  expect_mat(camera_view_projection, vp);
  // The device: the view-projection and the view transposed, eye, forward.
  Mat44 loaded;
  matrix4_transpose(&loaded, &render_view_matrix);
  expect_mat(loaded, vp);
  // Registers 18 to 21 hold the transposed view, so register 18 + r is column r of v.
  for (int r = 0; r < 4; ++r) expect_vec(vs(18 + r), {v.m[0][r], v.m[1][r], v.m[2][r], v.m[3][r]});
  expect_vec(vs(4), eye());
  expect_vec(vs(5), row(camera_world_matrix, 2));
  EXPECT_TRUE(dev().state().viewport_transform);
}

TEST_F(GameCameraTest, PassValuesAreTheNearAndFarDistances) {
  camera_pass_word = 5.0f;
  camera_pass_value = 500.0f;
  build();
  // q is about 1.0101. A depth of 5 gives 5q - 5q = 0, and a depth of 500 gives 505.05 - 5.05 =
  // 500, which the divide by w = 500 turns into 1.
  const float q = 500.0f / (500.0f - 5.0f);
  EXPECT_NEAR(camera_projection_matrix.m[2][2], q, 1e-5f);
  EXPECT_NEAR(camera_projection_matrix.m[3][2], -5.0f * q, 1e-4f);
}

}  // namespace
}  // namespace vantor
