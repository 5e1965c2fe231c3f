/*
 * Spawns, updates, draws and destroys path ribbons of three kinds, each kept in a fixed pool of
 * its own, so a full pool refuses new ribbons of that kind only. ribbon_spawn takes a slot, fills
 * in the fields of the kind and builds the path, giving the slot back if that fails. Afterwards
 * the pool alone decides a ribbon's lifetime: a pointer from ribbon_spawn is good until the update
 * that ends the ribbon or ribbon_pools_clear.
 */
#include "render/api/ribbon_pools.h"

#include <array>
#include <new>

#include "render/api/constants.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/ribbons/constants.h"
#include "render/ribbons/path_ribbon.h"

namespace vantor {
namespace rc = ribbon_constants;
namespace rac = render_api_constants;

namespace {

// Storage for ribbons of one kind, built in place and destroyed by kind.
template <class Kind>
struct RibbonPool {
  // Raw bytes, so no ribbon is constructed until its slot is taken. A type's size is a multiple of
  // its alignment, which keeps every row aligned once the first is.
  alignas(Kind) unsigned char storage[rc::kPoolSize][sizeof(Kind)];
  // Null marks slot i as free; otherwise the entry points at the ribbon built in storage[i].
  std::array<Kind*, rc::kPoolSize> live{};

  Kind* take() {
    for (uint32_t i = 0; i < rc::kPoolSize; ++i)
      if (live[i] == nullptr) return live[i] = new (storage[i]) Kind();
    return nullptr;
  }
  void give_back(uint32_t i) {
    // The slot must be occupied. The destructor is called directly because the memory belongs to
    // the pool and must not be deleted.
    live[i]->~Kind();
    live[i] = nullptr;
  }
};

struct RibbonPools {
  RibbonPool<PathRibbon> base;
  RibbonPool<PathRibbonA> a;
  RibbonPool<PathRibbonB> b;
};

RibbonPools& pools() {
  // Never deleted, so ribbons still live at program end are not destroyed unless
  // ribbon_pools_clear has run.
  static auto* p = new RibbonPools();
  return *p;
}

template <class Fn>
void each_pool(Fn&& fn) {
  fn(pools().base);
  fn(pools().a);
  fn(pools().b);
}

template <class Kind>
void kind_fields(Kind* r, const RibbonSpawn& s) {
  if (s.placement != nullptr) r->placement = *s.placement;
  r->life_left = s.life;
  r->fade_time = s.fade_time;
}

// Builds the path, asks for the textures and prepares the ribbon.
bool ribbon_build(PathRibbon* r, const RibbonSpawn& s) {
  // A path file takes precedence; the points given in the spawn are then ignored.
  if (s.path_file != nullptr) {
    if (ribbon_load_path_file(r, s.path_file) == 0) return false;
  } else {
    for (int32_t i = 0; i < s.point_count; ++i) ribbon_add_point(r, &s.points[i], s.point_width);
    ribbon_finish_path(r);
    r->prepare(r->path != nullptr ? uint32_t(r->path->points.size()) : 0);
  }
  r->request_textures(s.texture != nullptr ? s.texture : "", s.second_texture != nullptr ? s.second_texture : "");
  // One segment needs two points, so a path of a single point counts as a failed build.
  return r->path != nullptr && r->path->points.size() >= 2;
}

template <class Kind>
PathRibbon* spawn_in(RibbonPool<Kind>& pool, const RibbonSpawn& s) {
  Kind* r = pool.take();
  if (r == nullptr) return nullptr;
  // The kind's fields are set before the build so that prepare already finds them filled in.
  if constexpr (!std::is_same_v<Kind, PathRibbon>) kind_fields(r, s);
  if constexpr (std::is_same_v<Kind, PathRibbonA>) {
    r->scale = s.scale;
    r->life = s.life;
  }
  if (!ribbon_build(r, s)) {
    for (uint32_t i = 0; i < rc::kPoolSize; ++i)
      if (pool.live[i] == r) pool.give_back(i);
    return nullptr;
  }
  return r;
}

}  // namespace

PathRibbon* ribbon_spawn(const RibbonSpawn& spawn) {
  shared_quad_index_buffer_init();
  switch (spawn.kind) {
    case rc::kKindBase: return spawn_in(pools().base, spawn);
    case rc::kKindA: return spawn_in(pools().a, spawn);
    case rc::kKindB: return spawn_in(pools().b, spawn);
    default: return nullptr;
  }
}

void ribbon_pools_update(float dt) {
  each_pool([dt](auto& pool) {
    for (uint32_t i = 0; i < rc::kPoolSize; ++i) {
      if (pool.live[i] == nullptr) continue;
      // An update that returns 0 ends the ribbon. Slots do not shift when one is freed, so the
      // loop goes on with the next index.
      if (pool.live[i]->update(dt) == 0) pool.give_back(i);
    }
  });
}

void ribbon_pools_draw() {
  // With no ribbon live the render states are left untouched.
  if (ribbon_pools_live() == 0) return;
  render_set_depth_mode(rac::kRibbonsDepthMode);
  render_set_blend_mode(0, rac::kRibbonsBlendMode, nullptr);
  render_set_cull_mode(rac::kRibbonsCullMode);
  each_pool([](auto& pool) {
    for (auto* r : pool.live)
      if (r != nullptr) r->draw();
  });
}

uint32_t ribbons_draw_handler(uint32_t) {
  ribbon_pools_draw();
  return 1;
}

uint32_t ribbon_pools_live() {
  uint32_t n = 0;
  each_pool([&n](auto& pool) {
    for (auto* r : pool.live) n += r != nullptr ? 1 : 0;
  });
  return n;
}

void ribbon_pools_clear() {
  each_pool([](auto& pool) {
    for (uint32_t i = 0; i < rc::kPoolSize; ++i)
      if (pool.live[i] != nullptr) pool.give_back(i);
  });
}

}  // namespace vantor
