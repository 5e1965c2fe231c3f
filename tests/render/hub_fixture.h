// Fixtures of the drawing hub tests: hub parameter blocks held in a small
// arena of their own (both handles stale, glow only, combine blurred, the
// slot-3 strength set and the slot-5 capture set), a recording pass handler
// that logs (pass, record name, argument) with where in the device log it
// ran, and a recording device with the frame surfaces, shaders and batches.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "render/batches/post_params.h"
#include "render/hub/drawing_hub.h"
#include "render/passes/hub_create.h"
#include "render/passes/named_record.h"
#include "world_fixture.h"

namespace vantor::testing {

// Records behind typed handles: each record a block of the arena, which is
// the program's arena while the object lives.
class HubData {
 public:
  HubData() : previous_(data_arena_get()) {
    arena_.slots.resize(64);
    data_arena_set(&arena_);
  }
  ~HubData() { data_arena_set(previous_); }
  HubData(const HubData&) = delete;
  HubData& operator=(const HubData&) = delete;

  template <class T>
  DataHandle add(const T& record) {
    auto holder = std::make_shared<T>(record);
    keep_.push_back(holder);
    DataBlock& b = arena_.slots[used_++];
    b.serial = 1;
    b.data = holder.get();
    return DataHandle{used_, 1, 0};
  }
  // Stops a handle from resolving, as an unloaded block does.
  void unload(const DataHandle& h) { arena_.slots[h.target - 1].data = nullptr; }

  static GlowParams glow() {
    GlowParams g;
    g.prepass[0] = 0.25f;  // threshold
    g.prepass[1] = 2.0f;   // scale
    g.axis1 = {3.0f, 1.0f, 1.0f};
    g.axis2 = {3.0f, 1.0f, 1.0f};
    return g;
  }
  static CombineParams combine(uint8_t blurred) {
    CombineParams c;
    for (int i = 0; i < 4; ++i) c.parameters1[i] = 0.1f * float(i + 1), c.parameters3[i] = float(i);
    c.parameters2[0] = 0.5f;
    c.parameters2[1] = 0.5f;
    c.blurred = blurred;
    c.axis1 = {2.0f, 1.0f, 1.0f};
    c.axis2 = {1.5f, 2.0f, 0.5f};
    return c;
  }
  static AxisBlurParams axis_blur() {
    AxisBlurParams a;
    a.use_first_axis = 1;
    a.from = {1.0f, 1.0f, 1.0f};
    a.to = {5.0f, 3.0f, 2.0f};
    return a;
  }
  static BlurParams blur() {
    BlurParams b;
    b.axis1 = {2.0f, 1.0f, 1.0f};
    b.axis2 = {2.0f, 1.0f, 1.0f};
    return b;
  }

  // The fixture sets; each handle of the block names a ParamSetSource.
  ParamSetSource glow_only() {
    ParamSetSource s;
    s.glow_params = add(glow());
    return s;
  }
  ParamSetSource combine_blurred() {
    ParamSetSource s;
    s.combine_params = add(combine(1));
    return s;
  }
  ParamSetSource slot3_strength() {
    ParamSetSource s;
    s.axis_blur_params = add(axis_blur());
    return s;
  }
  ParamSetSource slot5_capture() {
    ParamSetSource s;
    s.combine2_params = add(combine(0));
    return s;
  }
  // in_play is the block's first handle, outside its second; null is stale.
  HubParamBlock block(const ParamSetSource* in_play, const ParamSetSource* outside) {
    HubParamBlock b;
    if (in_play) b.first = add(*in_play);
    if (outside) b.second = add(*outside);
    return b;
  }

 private:
  DataArena arena_;
  DataArena* previous_;
  uint32_t used_ = 0;
  std::vector<std::shared_ptr<void>> keep_;
};

// A pass handler that logs "pass name argument" and the device log's length
// when it ran. Records are found by their handler argument.
struct PassRecorder {
  struct Entry {
    int32_t pass;
    std::string name;
    uint32_t argument;
  };
  struct Call {
    std::string text;
    size_t event_index;
  };
  static std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
  }
  static std::vector<Call>& calls() {
    static std::vector<Call> c;
    return c;
  }
  static kiln::gfx::NullBackend*& device() {
    static kiln::gfx::NullBackend* d = nullptr;
    return d;
  }
  static uint32_t handler(uint32_t argument) {
    const Entry& e = entries().at(argument);
    calls().push_back({std::to_string(e.pass) + " " + e.name + " " + std::to_string(e.argument),
                       device() ? device()->events().size() : 0});
    return 0;
  }
  static std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const Call& c : calls()) out.push_back(c.text);
    return out;
  }
  // Registers a recorder in the pass; its argument is its entry's index.
  static NamedRecord* add(DrawingHub* hub, int32_t pass, const std::string& name, int32_t key = 0,
                          uint8_t mask = 255) {
    NamedRecord r;
    named_record_init(&r, name.c_str());
    named_record_store_value(&r, key);
    named_record_set_mode(&r, pass);
    r.set_mask = mask;
    r.handler = &handler;
    r.handler_arg = uint32_t(entries().size());
    entries().push_back({pass, name, r.handler_arg});
    return named_record_create(hub, r);
  }
  static void reset() {
    entries().clear();
    calls().clear();
    device() = nullptr;
  }
};

// A recording device with its frame surfaces, the built-in shaders and the
// batches, the fake play source, and the hub made from a fixture block.
class HubTest : public WorldTest {
 protected:
  HubTest() {
    with_shaders();
    EXPECT_EQ(render_device_setup(), 1);
    primitive_batches_setup();
    PassRecorder::reset();
    PassRecorder::device() = &dev();
    frame_begin();
  }
  ~HubTest() override {
    release_hub();
    PassRecorder::reset();
  }
  DrawingHub* make_hub(const HubParamBlock& block) {
    release_hub();
    play.hub_block = block;
    hub_create();
    return drawing_hub;
  }
  void release_hub() {
    if (drawing_hub == nullptr) return;
    hub_render_release(drawing_hub);
    delete drawing_hub;
    drawing_hub = nullptr;
  }
  // Registers a recorder in every pass.
  void record_every_pass(DrawingHub* hub) {
    for (int p = 0; p < 11; ++p) PassRecorder::add(hub, p, "recorder " + std::to_string(p), 100);
  }

  HubData data;
};

}  // namespace vantor::testing
