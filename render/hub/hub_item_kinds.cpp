/*
 * Gives the four item kinds their creation, ageing, shader values and group render state. A
 * style's create_item builds an item holding a copy of that style; update then advances the age,
 * sets marked once a positive lifetime is passed and refreshes the sizes or values that vary with
 * age. Keyed items sample their track both in update and in shader_params, at age times key_rate,
 * so size and colour agree. Keyed and pulse items draw their memory from per-thread lists of freed
 * blocks.
 */
#include "render/hub/hub_item_kinds.h"

#include <cmath>
#include <cstring>
#include <new>

#include "platform/maths/fma_paths.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/camera/constants.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/device/shader_object.h"
#include "render/hub/item_collector.h"
#include "render/loader/resource_loader.h"

namespace vantor {

namespace cc = camera_constants;

namespace {
constexpr const char* kEmptyName = "";

// Freed item memory of one size, kept for the next item of that size (the
// thread's own: an item freed on another goes to that one's list).
struct KeptBlocks {
  // The link is written into the freed item's own memory, so a kept block needs no storage besides
  // itself.
  struct Block {
    Block* next;
  };
  // Bounds what a thread holds on to: once a list has this many blocks, further ones go back to
  // the heap.
  static constexpr unsigned kMost = 128;
  Block* head = nullptr;
  std::size_t size = 0;
  unsigned count = 0;
  KeptBlocks() = default;
  KeptBlocks(const KeptBlocks&) = delete;
  KeptBlocks& operator=(const KeptBlocks&) = delete;
  // Items freed after this (at exit) go straight back.
  ~KeptBlocks() {
    while (head != nullptr) {
      Block* b = head;
      head = b->next;
      ::operator delete(b);
    }
    // A full count with a null head turns the list off: give then deletes every block and take
    // falls through to operator new.
    count = kMost;
  }
  void* take(std::size_t n) {
    // The list holds blocks of one size, so a request for another size must not be served from it.
    if (head == nullptr || n != size) return ::operator new(n);
    Block* b = head;
    head = b->next;
    --count;
    return b;
  }
  void give(void* memory, std::size_t n) {
    if (memory == nullptr) return;
    // An empty list adopts the size of the next block given; until it drains again, blocks of
    // other sizes are deleted.
    if (head == nullptr && count == 0) size = n;
    if (n != size || count >= kMost) return ::operator delete(memory);
    auto* b = static_cast<Block*>(memory);
    b->next = head;
    head = b;
    ++count;
  }
};
thread_local KeptBlocks kept_keyed;
thread_local KeptBlocks kept_pulse;

void bind_item_shader(int index) { shader_object_bind(&built_in_shader_objects()[index], 1, 1, 1); }
}  // namespace

// With bit 0 clear only the destructor runs and the memory stays with the caller. Both paths are
// virtual, so the item's real kind is destroyed.
void hub_item_root_destroy(HubItem* item, uint32_t flags) {
  if (item == nullptr) return;
  if (flags & 1u) delete item;
  else item->~HubItem();
}

float item_visible_threshold() { return cc::kItemVisibleThreshold; }

float item_fade(const Vec4& position) {
  const float* c = camera_world_matrix.m[3];
  const float dx = position.x - c[0], dy = position.y - c[1], dz = position.z - c[2], dw = position.w - c[3];
  const float d = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
  // Distance past the fade start times the rate is the alpha lost: a product of 0.25 gives alpha
  // 0.75, a negative one gives 1, and 1 or more gives 0.
  const float t = cc::kItemFadeRate * (std::fabs(d) - cc::kItemFadeStart);
  const float u = t > 0.0f ? t : 0.0f;
  return 1.0f - u <= 0.0f ? 0.0f : 1.0f - u;
}

bool item_style_on_screen(const HubItemStyle& style) { return style.projection_mode == cc::kScreenProjection; }

float item_style_fade(const HubItemStyle& style, const Vec4& position) {
  return item_style_on_screen(style) ? 1.0f : item_fade(position);
}

void item_select_view(const HubItemStyle& style) {
  view_select(style.projection_mode);
  render_set_depth_mode(style.depth_mode);
}

namespace {
// The first part of the three shader set-ups: the pass's texture under
// blend mode 3.
void shader_setup_start(const HubItemStyle& style, const HubItemCollector* collector) {
  // Kinds that need another blend mode set it after this call, since the mode 3 set here would
  // otherwise replace theirs. Without a collector the texture is left as it was.
  item_select_view(style);
  if (collector != nullptr) render_set_texture(0, collector->main_pass_arg);
  render_set_blend_mode(0, 3, nullptr);
}
}  // namespace

namespace {
// Treats a key as nine consecutive floats, so its time is interpolated along with the rest. The
// result is gathered in a local array first, which lets out be the same key as a or b.
VANTOR_FMA_BODY void lerp_words(ItemKeyFrame* out, const ItemKeyFrame& a, const ItemKeyFrame& b, float f) {
  float av[9], bv[9], ov[9];
  std::memcpy(av, &a, sizeof av);
  std::memcpy(bv, &b, sizeof bv);
  for (int i = 0; i < 9; ++i) ov[i] = std::fma(bv[i] - av[i], f, av[i]);
  std::memcpy(out, ov, sizeof ov);
}
VANTOR_FMA_TARGET void lerp_words_fused(ItemKeyFrame* out, const ItemKeyFrame& a, const ItemKeyFrame& b, float f) {
  lerp_words(out, a, b, f);
}
void lerp_words_plain(ItemKeyFrame* out, const ItemKeyFrame& a, const ItemKeyFrame& b, float f) {
  lerp_words(out, a, b, f);
}
}  // namespace

void keyframe_lerp(ItemKeyFrame* out, const ItemKeyFrame& a, const ItemKeyFrame& b, float f) {
  if (fma_fused())
    lerp_words_fused(out, a, b, f);
  else
    lerp_words_plain(out, a, b, f);
}

void keyframe_sample(ItemKeyFrame* out, const KeyedItemStyle& style, float t) {
  const int32_t n = style.key_count;
  if (n <= 0 || style.keys == nullptr || t < style.keys[0].time) {
    *out = ItemKeyFrame{};
    out->time = t;
    out->alpha = 1.0f;
    return;
  }
  // Searches from the end, so among keys sharing a time the last one wins and a doubled key makes
  // a step. With keys at 0, 2 and 4 and t = 3, after stops at the key at 4 and a at the key at 2,
  // giving f = (3 - 2) / (4 - 2) = 0.5.
  int32_t after = 0;
  int32_t a = n - 1;
  for (; a >= 0; --a) {
    if (style.keys[a].time <= t) break;
    after = a;
  }
  const ItemKeyFrame& ka = style.keys[a];
  const ItemKeyFrame& kb = style.keys[after];
  const float span = kb.time - ka.time;
  // A one-key track (or two keys at one time) stays on its key.
  const float f = span != 0.0f ? (t - ka.time) / span : 0.0f;
  keyframe_lerp(out, ka, kb, f);
}

KeyedItem::KeyedItem(const KeyedItemStyle& style)
    : StyledItem(cc::kKeyedItemName, style), loaded_texture_name(kEmptyName) {
  // A negative lifetime asks for the track's own length: a last key at time 6 with key_rate 2
  // gives 3. Only the item's copy changes. A lifetime of 0 never expires.
  if (style_copy.lifetime < 0.0f && style_copy.key_count > 0)
    style_copy.lifetime = style_copy.keys[style_copy.key_count - 1].time / style_copy.key_rate;
}

void keyed_item_update(KeyedItem* item, float time_step, bool suspended) {
  if (suspended) return;
  item->age += time_step;
  const KeyedItemStyle& s = item->style_copy;
  if (s.lifetime > 0.0f && item->age > s.lifetime) item->marked = 1;
  ItemKeyFrame sample;
  keyframe_sample(&sample, s, item->age * s.key_rate);
  // Scales from the style's size, not the current one, so the key scale does not build up over
  // updates.
  for (int i = 0; i < 3; ++i) item->current_size[i] = s.size[i] * sample.scale[i];
}

void KeyedItem::update(float time_step, bool suspended) { keyed_item_update(this, time_step, suspended); }

// The key's colour is mixed over the base by its weight: base 0.2, key 1.0 and weight 0.5 give
// 0.6, and weight 0 leaves the base. The key's alpha goes out fourth, apart from the distance fade
// in the quad's alpha.
Vec4 KeyedItem::shader_params() const {
  ItemKeyFrame sample;
  keyframe_sample(&sample, style_copy, style_copy.key_rate * age);
  float r[3];
  for (int i = 0; i < 3; ++i)
    r[i] = std::fma(sample.colour[i] - style_copy.base_colour[i], sample.colour_weight, style_copy.base_colour[i]);
  return {r[0], r[1], r[2], sample.alpha};
}

void KeyedItem::apply_draw_state() {
  item_select_view(style_copy);
  const char* name = style_copy.texture_name ? style_copy.texture_name : kEmptyName;
  // Names are compared by text, so an equal name at another address causes no new request. A
  // request that returned null is repeated at the next call.
  const bool loaded = texture != nullptr && std::strcmp(loaded_texture_name, name) == 0;
  if (!loaded && std::strcmp(name, cc::kNoTextureName) != 0) {
    texture = resource_request(resource_loader_get(), name, 0);
    // Keeps the pointer, not the text: the name's characters must stay valid while the item may
    // compare against them.
    loaded_texture_name = name;
  }
  bind_item_shader(cc::kItemShaderKeyed);
  render_set_blend_mode(0, 2, nullptr);
  if (texture != nullptr) render_set_texture(0, texture);
  render_set_filter_mode(0, 15);
}

static_assert(alignof(KeyedItem) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ &&
              alignof(PulseItem) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
// The sized delete gets the size of the real kind through the virtual destructor, so it matches
// the size passed to new.
void* KeyedItem::operator new(std::size_t size) { return kept_keyed.take(size); }
void KeyedItem::operator delete(void* memory, std::size_t size) { kept_keyed.give(memory, size); }
void* PulseItem::operator new(std::size_t size) { return kept_pulse.take(size); }
void PulseItem::operator delete(void* memory, std::size_t size) { kept_pulse.give(memory, size); }

// Must be the name the constructor gives its items, because a full collector files under it
// without making one.
const char* KeyedItemStyle::item_kind_name() const { return cc::kKeyedItemName; }
HubItem* KeyedItemStyle::create_item(const Vec4& position, HubItemCollector* collector, int32_t arg_a,
                                     int32_t arg_b) const {
  return styled_item_create<KeyedItem>(*this, position, collector, arg_a, arg_b);
}

const char* ShaderItem::kind_name_of() { return cc::kShaderItemName; }
Vec4 ShaderItem::shader_params() const {
  return {style_copy.params[0], style_copy.params[1], style_copy.params[2], style_copy.params[3]};
}
void ShaderItem::apply_draw_state() {
  shader_setup_start(style_copy, collector);
  bind_item_shader(cc::kItemShaderPixel);
  render_set_filter_mode(0, 15);
  const float values[4] = {1.0f, 1.0f, cc::kItemPixelParamZ, 0.0f};
  shader_constants_set(1, 4, values, 4);
}
const char* ShaderItemStyle::item_kind_name() const { return ShaderItem::kind_name_of(); }
HubItem* ShaderItemStyle::create_item(const Vec4& position, HubItemCollector* collector, int32_t arg_a,
                                      int32_t arg_b) const {
  return styled_item_create<ShaderItem>(*this, position, collector, arg_a, arg_b);
}

const char* AgedShaderItem::kind_name_of() { return cc::kAgedShaderItemName; }
// The age takes the first place, so the style's first three values move along by one.
Vec4 AgedShaderItem::shader_params() const {
  return {age, style_copy.params[0], style_copy.params[1], style_copy.params[2]};
}
void AgedShaderItem::apply_draw_state() {
  shader_setup_start(style_copy, collector);
  bind_item_shader(cc::kItemShaderBlend0);
  render_set_blend_mode(0, 0, nullptr);
  render_set_filter_mode(0, 15);
}
const char* AgedShaderItemStyle::item_kind_name() const { return AgedShaderItem::kind_name_of(); }
HubItem* AgedShaderItemStyle::create_item(const Vec4& position, HubItemCollector* collector, int32_t arg_a,
                                          int32_t arg_b) const {
  return styled_item_create<AgedShaderItem>(*this, position, collector, arg_a, arg_b);
}

const char* PulseItem::kind_name_of() { return cc::kPulseItemName; }
Vec4 PulseItem::shader_params() const { return {age, style_copy.pulse_param, 0.0f, pulse_value}; }
void PulseItem::apply_draw_state() {
  shader_setup_start(style_copy, collector);
  bind_item_shader(cc::kItemShaderGame);
  render_set_blend_mode(0, 2, nullptr);
  render_set_filter_mode(0, 3);
  view_select_game(true);
}
// Without a positive lifetime f stays 0, so the wobble is 0 and the ramp rests at its lower limit.
void PulseItem::update(float time_step, bool suspended) {
  if (suspended) return;
  const PulseItemStyle& s = style_copy;
  age += time_step;
  if (s.lifetime > 0.0f && age > s.lifetime) marked = 1;
  const float f = s.lifetime > 0.0f ? age / s.lifetime : 0.0f;
  const float r = s.ramp_rate * f;
  // Limits the ramp before mixing: age 1 of lifetime 4 gives f = 0.25, ramp_rate 2 gives k = 0.5,
  // and a ramp from 1 to 3 yields 2.
  const float k = r <= 0.0f ? float(cc::kPulseLowerLimit) : r >= 1.0f ? float(cc::kPulseUpperLimit) : r;
  const float w = s.wobble_amplitude * float(std::sin(s.wobble_rate * f));
  // The same amount comes off width and height, so a negative wobble enlarges both; the third size
  // is untouched.
  current_size[0] = s.size[0] - w;
  current_size[1] = s.size[1] - w;
  pulse_value = std::fma(k, s.ramp_end - s.ramp_start, s.ramp_start);
}
const char* PulseItemStyle::item_kind_name() const { return PulseItem::kind_name_of(); }
HubItem* PulseItemStyle::create_item(const Vec4& position, HubItemCollector* collector, int32_t arg_a,
                                     int32_t arg_b) const {
  return styled_item_create<PulseItem>(*this, position, collector, arg_a, arg_b);
}

}  // namespace vantor
