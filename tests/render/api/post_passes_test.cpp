// The post-processing passes on the recording device: what each step binds,
// samples, uploads and resolves; their refusals; the kernel weights; the
// parameter records, sets and pass objects; and the render-texture begin
// and end around them.
#include <cmath>
#include <string>
#include <vector>

#include "../hub_fixture.h"
#include "render/api/textures.h"
#include "render/batches/constants.h"
#include "render/batches/post_passes.h"
#include "render/camera/constants.h"
#include "render/camera/gaussian.h"
#include "render/passes/hub_operations.h"
#include "render/shaders/shader_catalogue.h"
#include "render/shape_mesh/render_texture.h"

namespace vantor {
namespace {
namespace bc = batch_constants;
namespace cc = camera_constants;
using Strings = std::vector<std::string>;

// Runs the post-processing passes against a recording device and compares the recorded calls, in
// order, with the expected ones. The fixture owns two quarter-size work targets, a and b, and a
// full-size one, big, whose texture is the source image. A test calls start() right before a pass,
// so that the log holds the pass's own calls; steps() then boils that log down to short strings,
// while reg() reads the constants the pass left on the device. The later tests turn to the shader
// catalogue, the kernel weights, the parameter records and sets, and the depth binding around a
// render texture.
class PostPasses : public testing::WorldTest {
 protected:
  // The targets come last because their sizes are taken from display_info. The expected texel
  // steps below rest on a display of 1280 by 720, which makes a and b 320 by 180.
  PostPasses() {
    with_shaders();
    EXPECT_EQ(render_device_setup(), 1);
    frame_begin();
    a = target(0.25f);
    b = target(0.25f);
    big = target(1.0f);
  }
  // The fixture owns the target objects as well as what they hold, so each is released first and
  // its own memory freed after that.
  ~PostPasses() override {
    for (RenderTarget* t : {a, b, big}) {
      render_target_release(t);
      delete t;
    }
  }
  // Each dimension is a pointer to a display dimension plus a factor, so the size follows the
  // display: 0.25 of a 1280 width gives 320. The caller must release and delete the result.
  RenderTarget* target(float factor) {
    TextureDesc d;
    texture_desc_init(&d);
    d.width = {&display_info.width, factor};
    d.height = {&display_info.height, factor};
    d.format = 1;
    return render_texture_target_create(d);
  }
  // Turns a device pointer into a label. A target's surface and its texture are different device
  // objects, so the texture gets the suffix ".tex"; an unknown pointer becomes "?" and shows up as
  // a mismatch in the compared list.
  std::string name(const void* s) {
    if (s == frame_colour_surface()->device_surface) return "dest";
    const std::pair<const char*, RenderTarget*> ts[] = {{"a", a}, {"b", b}, {"big", big}};
    for (const auto& [n, t] : ts) {
      if (s == t->surface->device_surface) return n;
      if (s == t->texture->device_texture) return std::string(n) + ".tex";
    }
    return "?";
  }
  // Per step: program, target, textures, pixel constants uploaded,
  // the rectangle's size and point flag, and resolves.
  Strings steps() {
    Strings out;
    for (const auto& e : dev().events()) {
      const std::string op = e.op;
      // Only slot 0 is listed, and a surface that is already bound produces no entry unless the
      // pass really binds it again.
      if (op == "set_render_target" && e.args[0] == 0) out.push_back("bind " + name(e.subject));
      // Events with a zero second argument are left out, so the lists show the textures a step
      // samples and not the clearing of a stage.
      if (op == "set_texture" && e.args[1]) out.push_back("tex" + std::to_string(e.args[0]) + " " + name(e.subject));
      if (op == "set_pixel_shader_constants") out.push_back("c" + std::to_string(e.args[0]));
      // Only a change of stage 0 to filter value 0 leaves an entry. A step that samples linearly
      // is therefore recognised by the absence of "point".
      if (op == "set_sampler_mag_filter" && e.args[0] == 0 && e.args[1] == 0) out.push_back("point");
      if (op == "begin_vertices") out.push_back("rect");
      if (op == "resolve") out.push_back("resolve " + name(e.subject));
    }
    return out;
  }
  // The device state keeps the last upload to a register, so after a pass of several steps this
  // shows the value from the last step that wrote it.
  const float* reg(int r) { return dev().state().ps_constants[r]; }
  // The x of every blur step vector uploaded (handle 4 of the blur programs).
  std::vector<float> step_vectors() {
    std::vector<float> out;
    // Handle 4 is also written by the glow prepass and by the combine, so the flag tracks whether
    // a blur program is current. In a blurred combine c4 is uploaded three times and two of them
    // are collected.
    bool blur = false;
    for (const auto& e : dev().events()) {
      const std::string op = e.op;
      // Either event works the flag out afresh from its own subject, so binding anything other
      // than the two blur pixel programs stops the collecting.
      if (op == "set_pixel_shader" || op == "bind_vertex_shader")
        blur = e.subject == built_in_shader_objects()[bc::pp_blur_axis1_shader].pixel_shader ||
               e.subject == built_in_shader_objects()[bc::pp_blur_axis2_shader].pixel_shader;
      if (op == "set_pixel_shader_constants" && e.args[0] == 4 && blur) out.push_back(e.values[0]);
    }
    return out;
  }
  // Stage 0's texture is cached: unbound first, each step's bind shows.
  void start() {
    // With the frame's surface already in slot 0, a single-step pass that draws to dest() logs no
    // bind. The log is cleared last so that these two calls do not appear in it.
    render_set_render_target(0, frame_colour_surface());
    render_set_texture(0, nullptr);
    dev().clear_events();
  }
  ColourSurface* dest() { return frame_colour_surface(); }
  // The source is four times as wide as the work targets, which lets a test tell from a texel step
  // (1/1280 or 1/320) which size it was taken from.
  Texture* source() { return big->texture; }

  RenderTarget* a = nullptr;
  RenderTarget* b = nullptr;
  RenderTarget* big = nullptr;
};

TEST_F(PostPasses, TheGlowIsAPrepassTwoBlursAndACombine) {
  GlowPass pass;
  glow_pass_init(&pass, a, b);
  const GlowParams g = testing::HubData::glow();
  start();
  ASSERT_EQ(glow_pass_run(&pass, &g, source(), dest()), 1);
  EXPECT_EQ(steps(), (Strings{"bind a", "tex0 big.tex", "c4", "rect", "resolve a.tex",            // prepass
                              "bind b", "tex0 a.tex", "c4", "c5", "c6", "rect", "resolve b.tex",  // axis 1
                              "bind a", "tex0 b.tex", "c4", "c5", "c6", "rect", "resolve a.tex",  // axis 2
                              "bind dest", "tex0 big.tex", "tex1 a.tex", "rect"}));               // combine
  // The combine is the last program bound but uploads no constants, so registers 4 to 6 still hold
  // what the second blur wrote and can be checked after the whole pass has run.
  EXPECT_EQ(dev().state().pixel_shader, built_in_shader_objects()[bc::pp_glow_combine_shader].pixel_shader);
  // The last blur's step: 1 / 320 and 1 / 180 of b, times the step scale.
  EXPECT_FLOAT_EQ(reg(4)[0], g.axis2.step_scale * (1.0f / 320.0f));
  EXPECT_FLOAT_EQ(reg(4)[1], g.axis2.step_scale * (1.0f / 180.0f));
  float w[8];
  // The 32 bytes are eight floats, which the pass spreads over two registers: weights 0 to 3 in
  // register 5 and 4 to 7 in register 6. Calling the same function with the same arguments allows
  // an exact comparison.
  gaussian_weights(w, 32, g.axis2.sigma, g.axis2.tap_spacing, true);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(reg(5)[i], w[i]);
    EXPECT_EQ(reg(6)[i], w[4 + i]);
  }
}

TEST_F(PostPasses, TheCombineIsOnePointSampledStepOrACopyTwoBlursAndACombine) {
  // The init builds the pass in storage the caller supplies, here raw memory from operator new.
  // That memory goes back through combine_pass_delete with the bit 1, not through a plain delete.
  CombinePass* pass = combine_pass_init(::operator new(sizeof(CombinePass)), nullptr, nullptr);
  const CombineParams single = testing::HubData::combine(0);
  start();
  ASSERT_EQ(pass->apply(&single, source(), dest()), 1) << "no work targets are needed";
  // No "bind dest" and no "resolve" are expected: the destination is bound already, and nothing
  // samples the result afterwards.
  EXPECT_EQ(steps(), (Strings{"tex0 big.tex", "c4", "c5", "c6", "point", "rect"}));
  // Registers 4, 5 and 6 carry parameters1, parameters2 and parameters3 in that order.
  EXPECT_EQ(reg(4)[2], single.parameters1[2]);
  EXPECT_EQ(reg(5)[1], single.parameters2[1]);
  EXPECT_EQ(reg(5)[2], 0.0f);
  EXPECT_EQ(reg(6)[3], single.parameters3[3]);

  const CombineParams blurred = testing::HubData::combine(1);
  start();
  // The refusal comes before the first device call, as the empty log shows, so a refused pass
  // leaves the bindings as the caller had them.
  EXPECT_EQ(pass->apply(&blurred, source(), dest()), 0) << "blurred needs both work targets";
  EXPECT_TRUE(dev().events().empty());
  combine_pass_delete(pass, 1);

  pass = combine_pass_init(::operator new(sizeof(CombinePass)), a, b);
  start();
  ASSERT_EQ(combine_pass_run(pass, &blurred, source(), dest()), 1);
  // The copy and the final combine are point sampled and the two blurs between them are not. The
  // combine reads the untouched source on stage 0 and the blurred copy on stage 1, which is why
  // the blurs have to end in a.
  EXPECT_EQ(steps(), (Strings{"bind a", "tex0 big.tex", "point", "rect", "resolve a.tex",
                              "bind b", "tex0 a.tex", "c4", "c5", "c6", "rect", "resolve b.tex",
                              "bind a", "tex0 b.tex", "c4", "c5", "c6", "rect", "resolve a.tex",
                              "bind dest", "tex0 big.tex", "tex1 a.tex", "c4", "c5", "c6", "point", "rect"}));
  combine_pass_delete(pass, 1);
}

// The first blur samples A but steps by the source's size; the second steps
// by the target it samples.
TEST_F(PostPasses, EachBlurStepTakesItsTexelStepFromItsReference) {
  CombineParams p = testing::HubData::combine(1);
  // A step scale of 1 leaves the bare texel step in the uploaded vector, so the expected values
  // are simply one over a width.
  p.axis1.step_scale = 1.0f;
  p.axis2.step_scale = 1.0f;
  CombinePass pass(a, b);
  start();
  ASSERT_EQ(combine_pass_run(&pass, &p, source(), dest()), 1);
  EXPECT_EQ(step_vectors(), (std::vector<float>{1.0f / 1280.0f, 1.0f / 320.0f})) << "the source's size, then B's";
  BlurPass blur;
  blur_pass_init(&blur, a, b);
  BlurParams bp;
  bp.axis1 = {2.0f, 1.0f, 1.0f};
  bp.axis2 = {2.0f, 1.0f, 1.0f};
  start();
  ASSERT_EQ(blur_pass_run(&blur, &bp, source(), dest()), 1);
  // This blur takes no separate copy first: its first axis reads the source directly, so the chain
  // ends in b and a last copy brings it to the destination.
  EXPECT_EQ(steps(), (Strings{"bind a", "tex0 big.tex", "c4", "c5", "c6", "rect", "resolve a.tex",
                              "bind b", "tex0 a.tex", "c4", "c5", "c6", "rect", "resolve b.tex",
                              "bind dest", "tex0 b.tex", "rect"}))
      << "the last copy samples linearly";
  EXPECT_EQ(step_vectors(), (std::vector<float>{1.0f / 1280.0f, 1.0f / 320.0f})) << "the source's, then A's";

  AxisBlurPass axis;
  axis_blur_pass_init(&axis);
  const AxisBlurParams ap = testing::HubData::axis_blur();
  start();
  ASSERT_EQ(axis_blur_pass_run(&axis, &ap, source(), dest()), 1);
  // One axis needs no work target, so the pass draws straight from the source into the
  // destination.
  EXPECT_EQ(steps(), (Strings{"tex0 big.tex", "c4", "c5", "c6", "rect"}));
  // The init sets progress to 0, and the blend of the two records at 0 is exactly the from record.
  EXPECT_FLOAT_EQ(reg(4)[0], ap.from.step_scale / 1280.0f) << "progress 0: the from record, by the source's size";
  EXPECT_EQ(dev().state().pixel_shader, built_in_shader_objects()[bc::pp_blur_axis1_shader].pixel_shader);
}

TEST_F(PostPasses, AMissingInputMakesAPassReturnZeroWithoutACall) {
  GlowPass glow;
  glow_pass_init(&glow, a, b);
  // Two passes are each short of one work target, this one of its second and the blur below of its
  // first, so a check of only one of them would be noticed.
  GlowPass glow_half;
  glow_pass_init(&glow_half, a, nullptr);
  BlurPass blur;
  blur_pass_init(&blur, nullptr, b);
  AxisBlurPass axis;
  axis_blur_pass_init(&axis);
  CopyPass copy;
  const GlowParams g = testing::HubData::glow();
  const BlurParams bp = testing::HubData::blur();
  const AxisBlurParams ap = testing::HubData::axis_blur();
  // The log is cleared once for all eight refusals; a device call from any of them would make the
  // single check of the empty log fail.
  start();
  EXPECT_EQ(copy_pass_run(&copy, nullptr, dest()), 0);
  EXPECT_EQ(copy_pass_run(&copy, source(), nullptr), 0);
  EXPECT_EQ(glow_pass_run(&glow, nullptr, source(), dest()), 0);
  EXPECT_EQ(glow_pass_run(&glow_half, &g, source(), dest()), 0);
  EXPECT_EQ(glow_pass_run(&glow, &g, nullptr, dest()), 0);
  EXPECT_EQ(blur_pass_run(&blur, &bp, source(), dest()), 0);
  EXPECT_EQ(axis_blur_pass_run(&axis, nullptr, source(), dest()), 0);
  EXPECT_EQ(axis_blur_pass_run(&axis, &ap, source(), nullptr), 0);
  EXPECT_TRUE(dev().events().empty());
  EXPECT_EQ(copy_pass_run(nullptr, source(), dest()), 1) << "the copy does not read its object";
  EXPECT_EQ(steps(), (Strings{"tex0 big.tex", "point", "rect"}));
}

// Each pass program is a screen-rectangle row whose pixel program has the
// samplers and the postProcessParameters constants its steps use.
TEST(PostPassPrograms, EachRoleIsARowWithItsSamplersAndConstants) {
  struct Role {
    int object;
    int samplers;  // textureSampler0 .. n-1
    int parameters;  // postProcessParameters1 .. n on handles 4 ..
  } roles[] = {{bc::pp_copy_shader, 1, 0},        {bc::pp_glow_prepass_shader, 1, 1},
               {bc::pp_blur_axis1_shader, 1, 3},   {bc::pp_blur_axis2_shader, 1, 3},
               {bc::pp_glow_combine_shader, 2, 0}, {bc::pp_combine_shader, 1, 3},
               {bc::pp_combine_blurred_shader, 2, 3}};
  for (const Role& r : roles) {
    const BuiltinShaderProgram* row = nullptr;
    int row_index = -1;
    // The row pointer and its index are set together by the comma expression, so they describe the
    // same row. The scan does not stop at a match; the last row with that object index is the one
    // checked.
    for (int i = 0; i < kBuiltInShaderRows; ++i)
      if (built_in_shader_catalogue[i].object_index == r.object) row = &built_in_shader_catalogue[i], row_index = i;
    ASSERT_NE(row, nullptr) << r.object;
    // Row 17 serves as the reference for the rectangle's vertex format, and the formats are
    // compared by name.
    EXPECT_STREQ(built_in_shader_format_name(row_index), built_in_shader_format_name(17)) << row->object_name
        << " draws the screen rectangle";
    int samplers = 0, parameters = 0;
    for (const CatalogueConstant& c : row->pixel) {
      // Entries of kind None are unused places in the fixed table and count for neither total.
      if (c.kind == ConstantKind::None) continue;
      const std::string n = c.name;
      if (n.rfind("textureSampler", 0) == 0) {
        // A sampler's number is its register, so textureSampler1 has to sit on register 1, the
        // stage to which the combines bind the blurred texture.
        EXPECT_EQ(n, "textureSampler" + std::to_string(c.reg)) << row->object_name;
        ++samplers;
      } else if (n.rfind("postProcessParameters", 0) == 0) {
        // Parameter numbers start at 1 and their registers at 4, hence the 3:
        // postProcessParameters3 is on register 6, the "c6" in the step lists.
        EXPECT_EQ(n, "postProcessParameters" + std::to_string(c.reg - 3)) << row->object_name;
        ++parameters;
      } else {
        ADD_FAILURE() << row->object_name << " reads " << n;
      }
    }
    EXPECT_EQ(samplers, r.samplers) << row->object_name;
    EXPECT_EQ(parameters, r.parameters) << row->object_name;
    for (const CatalogueConstant& c : row->vertex) EXPECT_EQ(c.kind, ConstantKind::None) << row->object_name;
  }
}

TEST_F(PostPasses, TheKernelWeightsByTapCount) {
  struct Case {
    double sigma;
    int taps;
  } cases[] = {{1.5, 3}, {9.0, 8}, {7.0, 8}, {2.2, 4}, {0.5, 2}, {3.0, 4}, {-1.0, 0}, {NAN, 0}, {3.0e9, 0}};
  for (const Case& c : cases) {
    float w[9];
    // The filler is not zero, so a weight that was neither written nor cleared would be counted as
    // a tap below, and the ninth float shows whether the function stays within its size.
    for (float& x : w) x = -7.0f;
    gaussian_weights(w, 32, c.sigma, 1.0, true);
    EXPECT_EQ(w[8], -7.0f) << "only the 32 bytes are cleared";
    int written = 0;
    for (int i = 0; i < 8; ++i) written += w[i] != 0.0f ? 1 : 0;
    EXPECT_EQ(written, c.taps) << c.sigma;
    if (c.taps == 0) continue;
    double sum = w[0];
    for (int i = 1; i < c.taps; ++i) {
      EXPECT_LT(w[i], w[i - 1]) << c.sigma;
      // The centre weight enters the sum once and every other weight kGaussDenominator times;
      // weighted like this, the kernel must add up to 1, or a blur would change the picture's
      // brightness.
      sum += cc::kGaussDenominator * w[i];
    }
    EXPECT_NEAR(sum, 1.0, 1e-6) << c.sigma;
  }
  float near[8], far[8];
  gaussian_weights(near, 32, 3.0, 1.0, false);
  gaussian_weights(far, 32, 3.0, 2.0, false);
  // With false as the last argument the centre weight is the same for both spacings, so the result
  // is not scaled to a sum.
  EXPECT_EQ(near[0], far[0]);
  EXPECT_LT(far[1] / far[0], near[1] / near[0]) << "a larger step falls faster";
  EXPECT_EQ(gaussian_2d(1.0, 2.0, 1.5), gaussian_2d(2.0, 1.0, 1.5));
  EXPECT_GT(gaussian_2d(0.0, 0.0, 1.5), gaussian_2d(0.1, 0.0, 1.5));
}

TEST_F(PostPasses, RecordAssignsLerpAndTheSets) {
  testing::HubData data;
  GlowParams g;
  glow_params_assign(&g, nullptr);
  EXPECT_EQ(g.prepass[0], 0.0f);
  const GlowParams src = testing::HubData::glow();
  glow_params_assign(&g, &src);
  EXPECT_EQ(g.prepass[1], src.prepass[1]);
  EXPECT_EQ(g.axis2.sigma, src.axis2.sigma);
  glow_params_assign(nullptr, &src);  // no destination: nothing, no crash
  CombineParams c;
  const CombineParams csrc = testing::HubData::combine(1);
  combine_params_assign(&c, &csrc);
  EXPECT_EQ(c.blurred, 1);
  EXPECT_EQ(c.parameters3[3], csrc.parameters3[3]);
  EXPECT_EQ(c.axis2.tap_spacing, csrc.axis2.tap_spacing);

  const AxisBlurParams ap = testing::HubData::axis_blur();
  // The last two values lie outside 0 to 1 on purpose, since the blend does not clamp: 2 gives
  // from + 2 * (to - from), and -1 gives from - (to - from).
  const float ts[] = {0.0f, 0.5f, 1.0f, 2.0f, -1.0f};
  for (float t : ts) {
    BlurAxisParams out;
    axis_blur_params_lerp(&out, &t, &ap);
    // The sigma is compared exactly with a fused multiply-add, which rounds once; a separate
    // multiply and add could differ in the last bit. The step scale is allowed that difference.
    EXPECT_EQ(out.sigma, std::fma(ap.to.sigma - ap.from.sigma, t, ap.from.sigma)) << t;
    EXPECT_FLOAT_EQ(out.step_scale, ap.from.step_scale + (ap.to.step_scale - ap.from.step_scale) * t) << t;
  }

  // Filling twice reuses the record; an entry that does not resolve leaves
  // the set's record as it was.
  PostProcessParamSet set;
  param_set_init(&set);
  ParamSetSource first;
  first.flag_a = 3;
  first.flag_b = 1;
  first.glow_params = data.add(testing::HubData::glow());
  param_set_assign(&set, &first);
  GlowParams* kept = set.glow_params;
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(set.flag_a, 3);
  EXPECT_EQ(set.flag_b, 1);
  GlowParams other = testing::HubData::glow();
  other.prepass[0] = 0.75f;
  ParamSetSource second;
  second.glow_params = data.add(other);
  second.blur_params = data.add(testing::HubData::blur());
  // The entry stays named in the source but no longer resolves, and as the set had no blur record
  // before, its pointer has to remain null.
  data.unload(second.blur_params);
  param_set_assign(&set, &second);
  EXPECT_EQ(set.glow_params, kept);
  EXPECT_EQ(kept->prepass[0], 0.75f);
  EXPECT_EQ(set.blur_params, nullptr);
  // The flags are copied on every assign: the second source leaves flag_b at its default, and that
  // 0 replaces the earlier 1.
  EXPECT_EQ(set.flag_b, 0);
  param_set_clear(&set);
  EXPECT_EQ(set.glow_params, nullptr);
}

TEST_F(PostPasses, TheSlotForwardersMakeAMissingRecordFirst) {
  EffectSet set;
  const GlowParams g = testing::HubData::glow();
  const CombineParams c = testing::HubData::combine(1);
  const AxisBlurParams ax = testing::HubData::axis_blur();
  const BlurParams bl = testing::HubData::blur();
  effect_set_assign_effect1(&set, nullptr, 1);
  EXPECT_EQ(set.glow_params, nullptr) << "a null source makes nothing";
  effect_set_assign_effect1(&set, &g, 1);
  // Slots 2 and 5 both take combine parameters and are given the same source here, yet each must
  // make a record of its own.
  effect_set_assign_effect2(&set, &c, 0);
  effect_set_assign_effect3(&set, &ax, 0);
  effect_set_assign_effect4(&set, &bl, 0);
  effect_set_assign_effect5(&set, &c, 0);
  ASSERT_NE(set.glow_params, nullptr);
  EXPECT_EQ(set.glow_params->prepass[0], g.prepass[0]);
  ASSERT_NE(set.combine2_params, nullptr);
  EXPECT_NE(set.combine2_params, set.combine_params);
  EXPECT_EQ(set.combine2_params->blurred, 1);
  EXPECT_EQ(set.axis_blur_params->to.sigma, ax.to.sigma);
  EXPECT_EQ(set.blur_params->axis1.sigma, bl.axis1.sigma);
  GlowParams* kept = set.glow_params;
  // The record exists now, so it is filled again in place and pointers to it stay valid. The last
  // argument differs from the first call's and makes no difference to that.
  effect_set_assign_effect1(&set, &g, 0);
  EXPECT_EQ(set.glow_params, kept);
  param_set_clear(&set);
}

TEST_F(PostPasses, ACombineDeletedWithoutTheFreeBitKeepsItsStorage) {
  void* storage = ::operator new(sizeof(CombinePass));
  CombinePass* pass = combine_pass_init(storage, a, b);
  EXPECT_EQ(pass->work_a, a);
  // Without the bit the call returns the same pointer and leaves the memory to the caller, which
  // is what allows the second init in the same storage.
  EXPECT_EQ(combine_pass_delete(pass, 0), pass);
  // Still ours: made again in place and freed with the bit.
  pass = combine_pass_init(storage, b, a);
  EXPECT_EQ(pass->work_a, b);
  combine_pass_delete(pass, 1);
  AxisBlurPass axis;
  // A stale value is put in first, so the 0 afterwards must come from the init.
  axis.progress = 3.0f;
  axis_blur_pass_init(&axis);
  EXPECT_EQ(axis.progress, 0.0f);
  entity_hook_noop();
}

TEST_F(PostPasses, TheRenderTextureEndRebindsOnlyTheDepthItsBeginSaved) {
  DepthSurfaceDesc dd;
  depth_surface_desc_init(&dd);
  dd.width = {&display_info.width, 0.25f};
  dd.height = {&display_info.height, 0.25f};
  dd.format = 10;
  // Only a receives a depth surface; b stays without one, so the two targets cover both ways
  // through begin.
  a->depth_surface = depth_surface_create(dd);
  DepthSurface* frame_depth = frame_depth_surface();
  render_set_targets(0, frame_colour_surface(), frame_depth);

  // Without depth: only the colour surface is bound; the end changes nothing.
  render_texture_begin(b, 1, 0);
  EXPECT_EQ(render_get_render_target(1), b->surface);
  EXPECT_EQ(b->slot, 1u);
  render_texture_begin(b, 0, 1);  // no depth of its own: as without
  EXPECT_EQ(render_get_depth_surface(), frame_depth);
  dev().clear_events();
  render_pass_resolve_and_restore(b);
  // The end still resolves the colour once but makes no depth call, because neither begin on b
  // saved a depth surface.
  EXPECT_EQ(dev().count("set_depth_stencil_surface"), 0u);
  EXPECT_EQ(dev().count("resolve"), 1u);

  // With depth: saved, replaced, and given back by every later end.
  render_texture_begin(a, 0, 1);
  EXPECT_EQ(a->saved_depth, frame_depth);
  EXPECT_EQ(render_get_depth_surface(), a->depth_surface);
  render_pass_resolve_and_restore(a);
  EXPECT_EQ(render_get_depth_surface(), frame_depth);
  EXPECT_EQ(render_get_render_target(0), a->surface) << "the colour binding is not restored";
  // This begin asks for no depth and so saves nothing, but the surface saved by the earlier begin
  // is still in the target. The end therefore replaces the depth bound by hand with frame_depth.
  render_texture_begin(a, 0, 0);
  render_set_targets(0, a->surface, a->depth_surface);
  render_pass_resolve_and_restore(a);
  EXPECT_EQ(render_get_depth_surface(), frame_depth);
  // Slot 0 and the depth binding still refer to work surfaces or would after a failure, so the
  // frame's own are put back before the fixture releases a.
  render_set_targets(0, frame_colour_surface(), frame_depth);
}

}  // namespace
}  // namespace vantor
