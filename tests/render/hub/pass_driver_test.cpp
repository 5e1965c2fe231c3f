// The render-pass driver over hubs made from the fixture blocks, on the
// recording device: the passes' order, the scene target, the effect stages
// between the passes, the composition states, and the targets and effect
// objects the hub's sets make.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../hub_fixture.h"
#include "render/api/frame_step.h"
#include "render/batches/world_batches.h"
#include "render/hub/item_collector.h"
#include "render/hub/pass_switches.h"
#include "render/passes/constants.h"
#include "render/passes/hub_operations.h"
#include "render/batches/strip_batches.h"
#include "platform/system/service_registry.h"
#include "render/loader/resource_loader.h"
#include "render/shape_mesh/render_texture.h"

namespace vantor {
namespace {
namespace pc = pass_constants;
using testing::PassRecorder;
using Strings = std::vector<std::string>;

// Each test makes a hub, adds recorders to its passes, runs frame() and compares two logs: the
// recorders' calls and the device's events. A call carries the event index at which it ran, so
// call_index() can cut the event log into the stretch between two passes, which target_events()
// turns into readable names.
class PassDriver : public testing::HubTest {
 protected:
  PassDriver() {
    // play_field_shape is a global that borrows this fixture's member, so the destructor has to
    // null it or it would dangle into the next test. The walk callback submits the recording
    // object, which makes object.submits the count of times the world was drawn.
    play_field_shape = &field;
    play.walk = [this] { object.submit_shapes(); };
  }
  ~PassDriver() override { play_field_shape = nullptr; }

  // The passes the recorders saw, in order.
  static std::vector<int> passes_seen() {
    // The recorded text has to start with the pass number, because std::stoi throws on text
    // without one.
    std::vector<int> out;
    for (const auto& c : PassRecorder::calls()) out.push_back(std::stoi(c.text));
    return out;
  }
  // Gives the first call of the pass. A pass that did not run adds a non-fatal failure and yields
  // 0, so the caller goes on with a usable range in a test that has already failed.
  size_t call_index(int pass) const {
    for (const auto& c : PassRecorder::calls())
      if (std::stoi(c.text) == pass) return c.event_index;
    ADD_FAILURE() << "pass " << pass << " did not run";
    return 0;
  }
  // A name for the resource an event names.
  std::string subject(const void* s) {
    // Null is answered first, so it cannot match a null device pointer in the comparisons below.
    if (s == nullptr) return "none";
    if (s == frame_colour_surface()->device_surface) return "back buffer";
    const DrawingHub* h = drawing_hub;
    const std::pair<const char*, RenderTarget*> targets[] = {
        {"fx1", h->fx1_target},     {"work a", h->work_target_a}, {"work b", h->work_target_b},
        {"small a", h->small_target_a}, {"small b", h->small_target_b}};
    // A target's surface and its texture get different names, which tells a bind from a resolve:
    // drawing into the first target reads "bind fx1", copying it out reads "resolve fx1 texture".
    // Targets the hub did not make are null and skipped.
    for (const auto& [name, t] : targets) {
      if (t == nullptr) continue;
      if (s == t->surface->device_surface) return name;
      if (s == t->texture->device_texture) return std::string(name) + " texture";
    }
    return "other";
  }
  // Target binds, screen rectangles and resolves between two event indices.
  Strings target_events(size_t from, size_t to) {
    Strings out;
    const auto& ev = dev().events();
    // The range is half open and also stops at the end of the log. Two equal indices give an empty
    // list.
    for (size_t i = from; i < to && i < ev.size(); ++i) {
      const std::string op = ev[i].op;
      // Only colour slot 0 counts. Likewise the clear test below looks for the colour bit, so a
      // clear of depth or stencil alone leaves no entry in the list.
      if (op == "set_render_target" && ev[i].args[0] == 0) out.push_back("bind " + subject(ev[i].subject));
      if (op == "resolve") out.push_back("resolve " + subject(ev[i].subject));
      if (op == "begin_vertices" && ev[i].args[0] == kiln::gfx::kPrimitiveRectList) out.push_back("rect");
      if (op == "clear" && (ev[i].args[0] & kiln::gfx::kClearTarget)) out.push_back("clear " + subject(ev[i].subject));
    }
    return out;
  }
  Strings frame_target_events() { return target_events(0, dev().events().size()); }
  // The frame as the game's draw step draws it: the frame sequence, with
  // the passes inside it.
  void frame() {
    // Both logs are emptied together because the recorded event indices point into the device log;
    // clearing one alone would leave indices from an earlier frame. The logs therefore describe
    // the latest frame only.
    dev().clear_events();
    PassRecorder::calls().clear();
    frame_begin();
    pass_driver_hook(1);
  }

  testing::FlatField field;
  testing::RecordingObject object;
};

// Pass 7 runs before pass 6. A range meant to cover the step between them must go from
// call_index(7) to call_index(6); the other way round it would be empty.
const std::vector<int> kDriverOrder = {0, 1, 2, 3, 4, 5, 7, 6, 8, 9, 10};

TEST_F(PassDriver, TheHubsRowsAndTheCollectorsStageRecordsSitInTheirPasses) {
  DrawingHub* h = make_hub({});
  ASSERT_EQ(drawing_hub, h);
  EXPECT_STREQ(h->name, pc::kHubName);
  EXPECT_EQ(h->passes[2].camera_value, pc::kPass2CameraValue);
  EXPECT_EQ(h->passes[7].clear_depth, 1);
  EXPECT_EQ(h->capture_effect, pc::kCapturePlain);
  for (float c : h->clear_colour) EXPECT_EQ(c, pc::kClearColourValue);
  // The lists are sorted here because the check below expects ascending keys. Comparing keys and
  // not names lets the two rows with key 12 come in either order.
  render_pass_lists_sort(h);
  // Pass 3: rows 5, 6, 9, the collector's stage 3, rows 10 and 11 (equal
  // keys, either order) and 12.
  std::vector<int32_t> keys;
  for (const NamedRecord* r : h->pass_lists[3]) keys.push_back(r->order_key);
  EXPECT_EQ(keys, (std::vector<int32_t>{3, 5, 9, 10, 12, 12, 13}));
  // The counts include the collector's own stage record, which the loop finds in each pass. Passes
  // 1, 5 and 8, with a count of 1, thus hold nothing but that record, while pass 3 holds it and
  // six others.
  const size_t sizes[11] = {3, 1, 2, 7, 2, 1, 2, 3, 1, 2, 3};
  for (int p = 0; p < 11; ++p) {
    EXPECT_EQ(h->pass_lists[p].size(), sizes[p]) << p;
    int32_t index = 0;
    const NamedRecord* stage = named_record_find_in_pass(h, hub_collector_stage_name(p).c_str(), p, &index);
    ASSERT_NE(stage, nullptr) << p;
    // Mask 3 is bits 1 and 2 together. The two rows checked after the loop carry one bit each, 1
    // and 2.
    EXPECT_EQ(stage->set_mask, 3);
    EXPECT_EQ(stage->handler_arg, uint32_t(p));
    EXPECT_EQ(stage->order_key, 10);
  }
  int32_t index = 0;
  const NamedRecord* mesh = named_record_find(h, pc::kRowNames[4], &index);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->pass, 3);
  EXPECT_EQ(mesh->set_mask, 1);
  EXPECT_EQ(mesh->handler_arg, 1u);
  const NamedRecord* outside = named_record_find(h, pc::kRowNames[8], &index);
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(outside->set_mask, 2);
}

TEST_F(PassDriver, WithStaleHandlesTheSceneGoesStraightIntoTheBackBufferAndNoTargetIsMade) {
  // Counted before the hub is made, so that a surface created by the hub shows up even if no
  // target member points to it.
  const size_t surfaces_before = live_colour_surfaces().size();
  DrawingHub* h = make_hub({});
  EXPECT_EQ(live_colour_surfaces().size(), surfaces_before);
  for (RenderTarget* t : {h->fx1_target, h->work_target_a, h->work_target_b, h->small_target_a, h->small_target_b})
    EXPECT_EQ(t, nullptr);
  EXPECT_EQ(h->fx1_pass, nullptr);
  EXPECT_EQ(h->fx2_pass, nullptr);
  EXPECT_EQ(h->fx3_pass, nullptr);
  EXPECT_EQ(h->fx4_pass, nullptr);
  EXPECT_EQ(h->fx5_pass, nullptr);
  EXPECT_EQ(h->copy_token, nullptr);
  record_every_pass(h);
  frame();
  EXPECT_EQ(passes_seen(), kDriverOrder);
  // One entry for the whole frame means no scene target was bound, nothing was resolved and no
  // screen rectangle was drawn.
  EXPECT_EQ(frame_target_events(), Strings{"clear back buffer"});
  EXPECT_EQ(object.submits, 1) << "the world is drawn once, by the handler of its play phase";
  play.running = 1;
  frame();
  EXPECT_EQ(passes_seen(), kDriverOrder);
  EXPECT_EQ(object.submits, 2);
}

TEST_F(PassDriver, EverySwitchOffKeepsTheSceneInTheBackBufferWhateverTheSets) {
  const ParamSetSource glow = data.glow_only(), combine = data.combine_blurred();
  // The first handle is the set for play, the second the set for outside it. With both filled, the
  // first frame would use the glow and the second the combine, so each frame has an effect for its
  // switch to hold back.
  DrawingHub* h = make_hub(data.block(&combine, &glow));
  // Shows that the target exists, so the plain frame below is due to the switch and not to a
  // missing target.
  ASSERT_NE(h->fx1_target, nullptr);
  record_every_pass(h);
  h->fx_enabled = 0;
  frame();
  EXPECT_EQ(passes_seen(), kDriverOrder);
  EXPECT_EQ(frame_target_events(), Strings{"clear back buffer"});
  play.running = 1;
  h->fx_enabled = 1;
  h->fx2_enabled = 0;
  frame();
  EXPECT_EQ(frame_target_events(), Strings{"clear back buffer"});
}

TEST_F(PassDriver, TheFrameBeginsWithTheDepthClearAndStencilOffThenPassZero) {
  DrawingHub* h = make_hub({});
  record_every_pass(h);
  frame();
  const auto& ev = dev().events();
  // The log's size stands for "not found". It also makes the loop keep the first match only, since
  // a later one finds the index already changed.
  size_t depth_clear = ev.size(), stencil_off = ev.size();
  for (size_t i = 0; i < ev.size(); ++i) {
    const std::string s = ev[i].str();
    if (depth_clear == ev.size() && s.rfind("clear 48", 0) == 0) depth_clear = i;
    if (stencil_off == ev.size() && s == "set_stencil_enable 0") stencil_off = i;
  }
  ASSERT_LT(depth_clear, ev.size());
  ASSERT_LT(stencil_off, ev.size());
  EXPECT_LT(depth_clear, stencil_off);
  EXPECT_LE(stencil_off, call_index(0));
  EXPECT_EQ(dev().state().clear_depth, pc::kDepthClearValue);
}

TEST_F(PassDriver, TheGlowChainRunsBetweenPassesFourAndFive) {
  const ParamSetSource glow = data.glow_only();
  DrawingHub* h = make_hub(data.block(nullptr, &glow));
  PassRecorder::add(h, 4, "at four", 100);
  PassRecorder::add(h, 5, "at five", 100);
  frame();
  // The frame's clear takes the back buffer, the driver its own target.
  EXPECT_EQ(target_events(0, call_index(4)), (Strings{"clear back buffer", "bind fx1", "clear fx1"}));
  // The scene is resolved out of fx1 and drawn into small a, then goes to small b and back to
  // small a, and is last drawn over the back buffer. Each target is resolved before the next draw
  // because that draw reads the texture, not the surface.
  EXPECT_EQ(target_events(call_index(4), call_index(5)),
            (Strings{"resolve fx1 texture", "bind small a", "rect", "resolve small a texture", "bind small b", "rect",
                     "resolve small b texture", "bind small a", "rect", "resolve small a texture", "bind back buffer",
                     "rect"}));
  // The chain leaves the back buffer bound, so pass 5 and those after it draw there without
  // another bind.
  EXPECT_EQ(target_events(call_index(5), dev().events().size()), Strings{});
}

TEST_F(PassDriver, TheTargetsAndEffectObjectsFollowTheSetsOfBothPhases) {
  struct Case {
    const char* name;
    ParamSetSource set;
    bool in_play;  // the set is the block's first (in play) or second handle
    const char* made;  // f fx1, a/b work targets, s small targets; 1-5 slot objects, c copy token
  };
  // The expected letters must stand in the order in which the checks below append them. The two
  // combine cases differ only in the small targets: "abs2" with blur, "ab2" without. The collector
  // case needs work target A and the copy token but no slot object.
  const Case cases[] = {
      {"glow only", data.glow_only(), false, "fs1"},
      {"glow in play", data.glow_only(), true, "fs1"},
      {"combine blurred", data.combine_blurred(), false, "abs2"},
      {"combine plain", [&] {
         ParamSetSource s;
         s.combine_params = data.add(testing::HubData::combine(0));
         return s;
       }(), true, "ab2"},
      {"slot 3", data.slot3_strength(), false, "abs3"},
      {"slot 4", [&] {
         ParamSetSource s;
         s.blur_params = data.add(testing::HubData::blur());
         return s;
       }(), true, "as4c"},
      {"slot 5 in play", data.slot5_capture(), true, "abs5c"},
      {"collector", [] {
         ParamSetSource s;
         s.flag_b = 1;
         return s;
       }(), false, "ac"},
  };
  for (const Case& c : cases) {
    // The play state is not changed here, yet the in-play cases expect their objects too: what
    // gets made depends on both handles, not on the current phase.
    DrawingHub* h = make_hub(c.in_play ? data.block(&c.set, nullptr) : data.block(nullptr, &c.set));
    std::string made;
    if (h->fx1_target) made += 'f';
    if (h->work_target_a) made += 'a';
    if (h->work_target_b) made += 'b';
    // Small targets count only as a pair. If one were missing, the "s" would drop out and the
    // comparison would fail.
    if (h->small_target_a && h->small_target_b) made += 's';
    if (h->fx1_pass) made += '1';
    if (h->fx2_pass) made += '2';
    if (h->fx3_pass) made += '3';
    if (h->fx4_pass) made += '4';
    if (h->fx5_pass) made += '5';
    if (h->copy_token) made += 'c';
    EXPECT_EQ(made, c.made) << c.name;
    if (h->small_target_a) {
      EXPECT_EQ(h->small_target_a->surface->desc.width.factor, pc::kSmallTargetFactor) << c.name;
      // A quarter of the 1280 display width: 1280 / 4 = 320.
      EXPECT_EQ(surface_size_resolve(h->small_target_a->surface->desc.width), 320) << c.name;
    }
    if (h->fx1_pass) {
      EXPECT_EQ(h->fx1_pass->work_a, h->small_target_a);
    }
  }
}

// Work target B alone names the first-slot target's texture in its
// descriptor (0 without one).
TEST_F(PassDriver, OnlyWorkTargetBNamesTheFirstSlotTargetsTexture) {
  ParamSetSource both = data.glow_only();
  // Adding a combine to the glow set gives one hub that has the first-slot target and both work
  // targets, so their descriptors can be compared side by side.
  both.combine_params = data.add(testing::HubData::combine(0));
  DrawingHub* h = make_hub(data.block(nullptr, &both));
  ASSERT_NE(h->fx1_target, nullptr);
  ASSERT_NE(h->work_target_a, nullptr);
  ASSERT_NE(h->work_target_b, nullptr);
  EXPECT_EQ(h->work_target_b->texture->desc.word_a, reinterpret_cast<uintptr_t>(h->fx1_target->texture));
  EXPECT_EQ(h->work_target_a->texture->desc.word_a, 0u);
  EXPECT_EQ(h->fx1_target->texture->desc.word_a, 0u);
  EXPECT_EQ(h->small_target_a->texture->desc.word_a, 0u);
  const ParamSetSource combine = data.combine_blurred();
  h = make_hub(data.block(nullptr, &combine));
  ASSERT_EQ(h->fx1_target, nullptr);
  ASSERT_NE(h->work_target_b, nullptr);
  EXPECT_EQ(h->work_target_b->texture->desc.word_a, 0u);
}

TEST_F(PassDriver, APlayOnlySetStillFindsItsTargetsWhenPlayBegins) {
  // Made at start-up outside play, from a set that only play uses.
  const ParamSetSource combine = data.combine_blurred();
  // Only the play handle is filled. The targets exist from the start, but the first frame must
  // leave them alone, and the second must find them without the hub being made again.
  DrawingHub* h = make_hub(data.block(&combine, nullptr));
  PassRecorder::add(h, 4, "at four", 100);
  PassRecorder::add(h, 5, "at five", 100);
  frame();
  EXPECT_EQ(frame_target_events(), Strings{"clear back buffer"}) << "outside play the set is not used";
  play.running = 1;
  frame();
  EXPECT_EQ(target_events(0, call_index(4)), (Strings{"clear back buffer", "bind work a", "clear work a"}));
  // Copy into A, blur into B, blur into A, combine into the back buffer.
  EXPECT_EQ(target_events(call_index(4), call_index(5)),
            (Strings{"resolve work a texture", "bind small a", "rect", "resolve small a texture", "bind small b",
                     "rect", "resolve small b texture", "bind small a", "rect", "resolve small a texture",
                     "bind back buffer", "rect"}));
}

TEST_F(PassDriver, ACaptureWithoutItsTargetsIsSkippedAndTheSceneStillReachesTheBackBuffer) {
  DrawingHub* h = make_hub({});
  record_every_pass(h);
  h->freeze_after_capture = 1;  // set after start-up: no work target exists
  h->compose_request = pc::kComposeCapture;
  play.running = 1;
  frame();
  EXPECT_EQ(passes_seen(), kDriverOrder);
  EXPECT_EQ(frame_target_events(), Strings{"clear back buffer"});
  // With nothing captured, the state stays at capture and does not move on to frozen. Freezing
  // here would leave later frames without a picture to show.
  EXPECT_EQ(h->composed_target, nullptr);
  EXPECT_EQ(h->compose_state, pc::kComposeCapture);
}

TEST_F(PassDriver, ACaptureWithFreezeMovesIntoTheOtherTargetAndFreezesTheNextFrames) {
  const ParamSetSource capture = data.slot5_capture();
  DrawingHub* h = make_hub(data.block(&capture, nullptr));
  record_every_pass(h);
  h->freeze_after_capture = 1;
  h->capture_effect = pc::kCaptureSlot5;
  h->compose_request = pc::kComposeCapture;
  play.running = 1;
  frame();
  EXPECT_EQ(passes_seen(), kDriverOrder);
  // The slot-5 effect reads A and writes B, so the finished picture ends in B, and that is the
  // target kept for the frozen frames.
  EXPECT_EQ(h->composed_target, h->work_target_b);
  EXPECT_EQ(h->compose_state, pc::kComposeFrozen);
  // The request has to move along with the state, because the frame entry copies the request into
  // the state. Left at capture, it would start a new capture in the next frame.
  EXPECT_EQ(h->compose_request, pc::kComposeFrozen);
  // The scene into A; the slot-5 combine from A into B; B resolved and shown.
  EXPECT_EQ(target_events(call_index(8), call_index(9)),
            (Strings{"resolve work a texture", "bind work b", "rect", "resolve work b texture", "bind back buffer",
                     "rect"}));
  // Pass 0 runs while the back buffer is still the target; the scene target is bound only after
  // it.
  EXPECT_EQ(target_events(0, call_index(0)), Strings{"clear back buffer"});

  // Frozen: passes 0, 9 and 10 only, the captured picture copied between.
  frame();
  EXPECT_EQ(passes_seen(), (std::vector<int>{0, 9, 10}));
  // The back buffer is still bound from the frame's begin.
  EXPECT_EQ(target_events(call_index(0), call_index(9)), Strings{"rect"});
  EXPECT_EQ(dev().state().targets[0], frame_colour_surface()->device_surface);
  EXPECT_EQ(h->composed_target, h->work_target_b);
  // Frozen without a captured picture: nothing is copied.
  h->composed_target = nullptr;
  frame();
  EXPECT_EQ(passes_seen(), (std::vector<int>{0, 9, 10}));
  EXPECT_EQ(frame_target_events(), Strings{"clear back buffer"});
}

TEST_F(PassDriver, APlainCaptureKeepsTheCurrentTargetAndShowsIt) {
  const ParamSetSource capture = data.slot5_capture();
  DrawingHub* h = make_hub(data.block(&capture, nullptr));
  record_every_pass(h);
  h->capture_effect = pc::kCaptureSlot5;
  h->compose_request = pc::kComposeCapture;
  play.running = 1;
  h->capture_effect = pc::kCapturePlain;
  h->freeze_after_capture = 1;
  frame();
  // A plain capture draws no effect into B, so the picture stays in A: one resolve and one
  // rectangle bring it to the screen.
  EXPECT_EQ(h->composed_target, h->work_target_a);
  EXPECT_EQ(target_events(call_index(8), call_index(9)),
            (Strings{"resolve work a texture", "bind back buffer", "rect"}));
  // A single-record game does not freeze on its own: with no slot capture
  // the frame only composes.
  h->compose_request = pc::kComposeCapture;
  h->capture_effect = pc::kCaptureSlot4;
  play.single_record = 1;
  frame();
  EXPECT_EQ(h->composed_target, nullptr);
  EXPECT_EQ(h->compose_state, pc::kComposeCapture);
}

TEST_F(PassDriver, SlotThreeMarksPassSixInTheStencilAndBlursOverIt) {
  const ParamSetSource s3 = data.slot3_strength();
  DrawingHub* h = make_hub(data.block(nullptr, &s3));
  record_every_pass(h);
  frame();
  EXPECT_EQ(frame_target_events(), Strings{"clear back buffer"}) << "strength 0: slot 3 stays off";
  // The setter alone switches slot 3 on; the hub and its targets are the same as in the frame
  // before.
  fx3_strength_set(h, 0.5f);
  EXPECT_TRUE(fx_slot3_pass_active(h));
  frame();
  const auto stencil_modes = [&](size_t from, size_t to) {
    Strings out;
    for (size_t i = from; i < to; ++i) {
      const std::string s = dev().events()[i].str();
      if (s.rfind("set_stencil_enable", 0) == 0 || s.rfind("set_stencil_func", 0) == 0) out.push_back(s);
    }
    return out;
  };
  // Stencil writing is set up after pass 7 and switched off after pass 6, so only what pass 6
  // draws leaves marks.
  EXPECT_EQ(stencil_modes(call_index(7), call_index(6)), (Strings{"set_stencil_enable 1", "set_stencil_func 7"}));
  EXPECT_EQ(stencil_modes(call_index(6), call_index(8)), Strings{"set_stencil_enable 0"});
  // The scene in A, copied to the back buffer, then blurred over the marks.
  EXPECT_EQ(target_events(0, call_index(1)), (Strings{"clear back buffer", "bind work a", "clear work a"}));
  // The first rectangle copies the whole scene. The second is the blur, drawn with the stencil
  // test on so that it touches only the marked pixels.
  EXPECT_EQ(target_events(call_index(8), call_index(9)),
            (Strings{"resolve work a texture", "bind back buffer", "rect", "rect"}));
  EXPECT_EQ(stencil_modes(call_index(8), call_index(9)),
            (Strings{"set_stencil_enable 1", "set_stencil_func 1", "set_stencil_enable 0"}));
}

TEST_F(PassDriver, TheStrengthSetterClampsToItsBounds) {
  const ParamSetSource s3 = data.slot3_strength();
  DrawingHub* h = make_hub(data.block(nullptr, &s3));
  // Pairs of input and expected result. Both -2 and 0 end at the lower bound, 3 and 1 at the upper
  // one, and 0.5 passes through unchanged.
  const float cases[][2] = {{0.0f, float(pc::kStrengthLower)}, {1.0f, float(pc::kStrengthUpper)}, {0.5f, 0.5f},
                            {-2.0f, float(pc::kStrengthLower)}, {3.0f, float(pc::kStrengthUpper)}};
  for (const auto& c : cases) {
    fx3_strength_set(h, c[0]);
    EXPECT_EQ(h->fx3_pass->progress, c[1]) << c[0];
  }
  DrawingHub none;
  fx3_strength_set(&none, 0.5f);  // no slot-3 pass: nothing happens
  EXPECT_EQ(none.fx3_pass, nullptr);
}

TEST_F(PassDriver, TheFrameEntryTakesTheRequestAndClearsItsOneFrameBytes) {
  DrawingHub* h = make_hub({});
  h->compose_request = 1;
  hub_frame_flag = 1;
  pass_params_changed = 1;
  frame();
  EXPECT_EQ(h->compose_state, 1);
  EXPECT_EQ(hub_frame_flag, 0);
  EXPECT_EQ(pass_params_changed, 0);
  // The hook runs the passes for switch 1 only.
  for (int32_t s : {0, 2, -1}) {
    // Only the calls are cleared; the recorders stay in pass 0. Three rounds leave three of them,
    // which is why the hook with switch 1 then records exactly 3 calls.
    PassRecorder::calls().clear();
    PassRecorder::add(h, 0, "probe " + std::to_string(s));
    pass_driver_hook(s);
    EXPECT_TRUE(PassRecorder::calls().empty()) << s;
  }
  pass_driver_hook(1);
  EXPECT_EQ(PassRecorder::calls().size(), 3u);
}

TEST_F(PassDriver, TheSetUpMakesTheHubOnlyForSwitchOneAndFillsTheLoadersSlot) {
  // Deleting a null pointer does nothing, so this works whether or not a registry exists.
  delete service_registry;
  service_registry_create();
  const uint32_t slot = resource_loader_slot;
  // The display size and the loader's slot are filled for each switch, the hub for switch 1 alone.
  // The release must empty the slot even when no hub was made.
  for (int32_t s : {0, 2, 1}) {
    drawing_hub_setup(s);
    EXPECT_EQ(drawing_hub != nullptr, s == 1) << s;
    EXPECT_EQ(display_descriptor.width, 1280);
    EXPECT_NE(service_registry->slots.at(slot), nullptr);
    EXPECT_EQ(service_registry->slots.at(slot), resource_loader_get());
    drawing_hub_release();
    EXPECT_EQ(drawing_hub, nullptr);
    EXPECT_EQ(service_registry->slots.at(slot), nullptr);
  }
  delete service_registry;
  service_registry = nullptr;
}

TEST_F(PassDriver, TheSetUpRegistersBothStripBatchesPassesOnce) {
  // Set-up does nothing while the batches are marked ready, so a state left by an earlier test
  // would keep the passes out of this hub.
  strip_batches_teardown();  // an earlier set-up in this process
  strip_pass_table_init();
  EXPECT_STREQ(strip_pass_table[1].build_pass_name, "strips of the large objects build");
  EXPECT_STREQ(strip_pass_table[1].draw_pass_name, "strips of the large objects draw");
  delete service_registry;
  service_registry_create();
  drawing_hub_setup(1);
  DrawingHub* h = drawing_hub;
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(strip_batches_ready, 1);
  size_t sizes[11];
  // Taken after the first set-up, so that a second registration would show as a longer list.
  for (int p = 0; p < 11; ++p) sizes[p] = h->pass_lists[p].size();
  for (uint32_t i = 0; i < 2; ++i) {
    const StripPassRecord& r = strip_pass_table[i];
    EXPECT_EQ(r.batch, strip_batches[i]);
    ASSERT_NE(r.batch, nullptr);
    EXPECT_NE(r.batch->vertex_buffer, nullptr);
    const struct {
      const char* name;
      int32_t pass, key;
      NamedRecordHandler handler;
    } names[] = {{r.build_pass_name, r.build_mode, r.build_value, &strip_batch_build_pass},
                 {r.draw_pass_name, r.draw_mode, r.draw_value, &strip_batch_draw_pass}};
    for (const auto& n : names) {
      int32_t index = 0;
      const NamedRecord* found = named_record_find_in_pass(h, n.name, n.pass, &index);
      ASSERT_NE(found, nullptr) << n.name;
      EXPECT_EQ(found->order_key, n.key) << n.name;
      EXPECT_EQ(found->set_mask, r.state) << n.name;
      EXPECT_EQ(found->handler, n.handler) << n.name;
      // Both batches share the same two handlers; the argument is the table index that tells them
      // apart.
      EXPECT_EQ(found->handler_arg, i) << n.name;
    }
  }
  strip_batches_setup();  // set up already: nothing more
  for (int p = 0; p < 11; ++p) EXPECT_EQ(h->pass_lists[p].size(), sizes[p]) << p;
  // The teardown takes the passes out again and lets a later set-up run.
  strip_batches_teardown();
  EXPECT_EQ(strip_batches_ready, 0);
  // Checked before the hub is released, since the lookups still need its lists. They search by
  // name in the whole hub, not in one pass.
  for (const StripPassRecord& r : strip_pass_table) {
    int32_t index = 0;
    EXPECT_EQ(named_record_find(h, r.build_pass_name, &index), nullptr);
    EXPECT_EQ(named_record_find(h, r.draw_pass_name, &index), nullptr);
    EXPECT_EQ(r.batch, nullptr);
  }
  EXPECT_EQ(strip_batches[0], nullptr);
  drawing_hub_release();
  delete service_registry;
  service_registry = nullptr;
}

TEST_F(PassDriver, TheSwitchQueriesReadTheSetOfThePlayPhase) {
  ParamSetSource outside = data.glow_only();
  outside.combine_params = data.add(testing::HubData::combine(1));
  outside.flag_b = 1;
  const ParamSetSource in_play = data.slot5_capture();
  DrawingHub* h = make_hub(data.block(&in_play, &outside));
  using Query = uint8_t (*)(const DrawingHub*);
  // The order here fixes the columns of the expected values below: six pass queries, then the
  // object query, then the extra one.
  const Query queries[8] = {&hub_pass_active_1, &hub_pass_active_2, &hub_pass_active_3, &hub_pass_active_4,
                            &hub_pass_active_5, &hub_pass_active_6, &hub_pass2_object_on, &hub_pass2_extra_active};
  struct Case {
    uint8_t running, master;
    uint8_t want[8];
  } cases[] = {
      {0, 1, {1, 1, 0, 0, 0, 1, 1, 1}},
      {1, 1, {0, 0, 0, 0, 1, 0, 0, 0}},
      {0, 0, {0, 0, 0, 0, 0, 0, 1, 0}},  // the object query ignores the switches
  };
  for (const Case& c : cases) {
    play.running = c.running;
    h->fx_enabled = c.master;
    for (int q = 0; q < 8; ++q) EXPECT_EQ(queries[q](h), c.want[q]) << "query " << q << " running " << int(c.running);
  }
  // Now the master switch is on and only slot 2 is off. Query 2 and the extra query drop to 0,
  // while the object query still follows the set alone.
  play.running = 0;
  h->fx_enabled = 1;
  h->fx2_enabled = 0;
  EXPECT_EQ(hub_pass_active_2(h), 0);
  EXPECT_EQ(hub_pass2_object_on(h), 1);
  EXPECT_EQ(hub_pass2_extra_active(h), 0);
}

}  // namespace
}  // namespace vantor
