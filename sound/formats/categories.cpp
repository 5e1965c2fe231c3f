#include "sound/formats/categories.h"

#include <cstring>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/event_system.h"
#include "kiln/soundmw/services.h"
#include "sound/formats/constants.h"

namespace vantor {

using namespace sound;

namespace {

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : (v == v ? v : 0.0f)); }

// Visits the instances filed under the category's events.
template <typename F>
int for_each_instance(mw::SoundCategory* c, F f) {
  for (mw::Event* e = c->events.head; e; e = e->category_link.next) {
    for (uint32_t i = 0; e->instance_slots && i < e->instance_limit; ++i) {
      if (mw::EventInstance* inst = e->instance_slots[i]) {
        const int r = f(inst);
        if (r != mw::kOk) return r;
      }
    }
  }
  return mw::kOk;
}

}  // namespace

int category_get_info(mw::SoundCategory* c, uint32_t* index, const char** name) {
  if (!c) return mw::kErrInvalidHandle;
  if (index) *index = c->index;
  if (name) *name = c->name;
  return mw::kOk;
}

namespace {

// ASCII case-insensitive equality of a name and `n` bytes of a path.
bool same_name(const char* name, const char* part, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    char a = name[i];
    char b = part[i];
    if (a == 0) return false;
    if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
    if (a != b) return false;
  }
  return name[n] == 0;
}

mw::SoundCategory* find_child(mw::SoundCategory* c, const char* part, size_t n) {
  if (!c || !c->children) return nullptr;
  for (mw::SoundCategory* k = c->children->head; k; k = k->sibling.next) {
    if (k->name && same_name(k->name, part, n)) return k;
  }
  return nullptr;
}

}  // namespace

mw::SoundCategory* category_find_child(mw::SoundCategory* c, const char* name) {
  return name ? find_child(c, name, std::strlen(name)) : nullptr;
}

int category_get_category(mw::SoundCategory* c, const char* path, mw::SoundCategory** out) {
  if (!out) return mw::kErrInvalidParam;
  *out = nullptr;
  if (!c || !path) return mw::kErrInvalidParam;
  mw::SoundCategory* at = c;
  for (const char* p = path;;) {
    const char* slash = std::strchr(p, '/');
    const size_t n = slash ? size_t(slash - p) : std::strlen(p);
    at = find_child(at, p, n);
    if (!at) return mw::kErrNotFound;
    if (!slash) break;
    p = slash + 1;
  }
  *out = at;
  return mw::kOk;
}

int category_get_category_at(mw::SoundCategory* c, int32_t index, mw::SoundCategory** out) {
  if (!out || !c || !c->children) return mw::kErrInvalidParam;
  *out = index >= 0 ? c->children->at(uint32_t(index)) : nullptr;
  return *out ? mw::kOk : mw::kErrIndexRange;
}

int category_get_category_count(mw::SoundCategory* c, int32_t* count) {
  if (!count || !c) return mw::kErrInvalidParam;
  *count = c->children ? int32_t(c->children->count) : 0;
  return mw::kOk;
}

int category_get_parent(mw::SoundCategory* c, mw::SoundCategory** out) {
  if (!out || !c) return mw::kErrInvalidParam;
  *out = c->parent;
  return mw::kOk;
}

int category_get_event_count(mw::SoundCategory* c, int32_t* count) {
  if (!count || !c) return mw::kErrInvalidParam;
  *count = int32_t(c->events.count);
  return mw::kOk;
}

int category_set_volume(mw::SoundCategory* c, float volume) {
  if (!c) return mw::kErrInvalidParam;
  c->volume = clamp01(volume);
  return mw::kOk;
}

int category_get_volume(mw::SoundCategory* c, float* volume) {
  if (!volume || !c) return mw::kErrInvalidParam;
  *volume = c->volume;
  return mw::kOk;
}

int category_set_volume_factor(mw::SoundCategory* c, float factor) {
  if (!c) return mw::kErrInvalidParam;
  c->volume_factor = clamp01(factor);
  return category_set_volume(c, c->volume);
}

int category_get_volume_factor(mw::SoundCategory* c, float* factor) {
  if (!factor || !c) return mw::kErrInvalidParam;
  *factor = c->volume_factor;
  return mw::kOk;
}

int category_set_pitch(mw::SoundCategory* c, float pitch, int32_t unit) {
  if (!c) return mw::kErrInvalidParam;
  c->pitch = (unit >= 1 && unit <= 3) ? pitch * kPitchSetFactor[unit] : pitch;
  return mw::kOk;
}

int category_get_pitch(mw::SoundCategory* c, float* pitch, int32_t unit) {
  if (!pitch || !c) return mw::kErrInvalidParam;
  *pitch = (unit >= 1 && unit <= 3) ? c->pitch * kPitchReadFactor[unit] : c->pitch;
  return mw::kOk;
}

int category_pause_tree(mw::SoundCategory* c, uint8_t paused, uint8_t set_own_flag) {
  const uint32_t before = c->flags;
  if (set_own_flag) {
    if (paused) {
      c->flags |= mw::kCategoryPaused;
    } else {
      c->flags &= ~mw::kCategoryPaused;
    }
  }
  for (mw::SoundCategory* k = c->children ? c->children->head : nullptr; k; k = k->sibling.next) {
    const int r = category_pause_tree(k, paused, 0);
    if (r != mw::kOk) return r;
  }
  const bool was = (before & mw::kCategoryPaused) != 0;
  if (was == (paused != 0)) return mw::kOk;
  return for_each_instance(c, [&](mw::EventInstance* inst) {
    if (was || !paused) {
      mw::event_instance_update_pause(inst);
    } else {
      inst->pause_time = mw::event_clock_now(inst->system);
      mw::event_instance_update_pause(inst);
    }
    return mw::kOk;
  });
}

namespace {

// What pausing a category's channel group does: every voice below it holds.
void apply_subtree(mw::SoundCategory* c) {
  for_each_instance(c, [](mw::EventInstance* inst) {
    mw::event_instance_update_pause(inst);
    return mw::kOk;
  });
  for (mw::SoundCategory* k = c->children ? c->children->head : nullptr; k; k = k->sibling.next) {
    apply_subtree(k);
  }
}

}  // namespace

int category_set_paused(mw::SoundCategory* c, uint8_t paused) {
  if (!c) return mw::kErrInvalidParam;
  if (paused) {
    c->flags |= mw::kCategoryPaused;
  } else {
    c->flags &= ~mw::kCategoryPaused;
  }
  apply_subtree(c);
  return category_pause_tree(c, paused, 1);
}

int category_get_paused(mw::SoundCategory* c, uint8_t* paused) {
  if (!paused || !c) return mw::kErrInvalidParam;
  *paused = (c->flags & mw::kCategoryPaused) ? 1 : 0;
  return mw::kOk;
}

int category_set_mute(mw::SoundCategory* c, uint8_t muted) {
  if (!c) return mw::kErrInvalidParam;
  if (muted) {
    c->flags |= mw::kCategoryMuted;
  } else {
    c->flags &= ~mw::kCategoryMuted;
  }
  return mw::kOk;
}

int category_get_mute(mw::SoundCategory* c, uint8_t* muted) {
  if (!muted || !c) return mw::kErrInvalidParam;
  *muted = (c->flags & mw::kCategoryMuted) ? 1 : 0;
  return mw::kOk;
}

int category_set_user_data(mw::SoundCategory* c, uint32_t data) {
  if (!c) return mw::kErrInvalidParam;
  c->user_data = data;
  return mw::kOk;
}

int category_make_room(mw::SoundCategory*, mw::EventInstance*) { return mw::kOk; }

int category_get_user_data(mw::SoundCategory* c, uint32_t* data) {
  if (!data || !c) return mw::kErrInvalidParam;
  *data = c->user_data;
  return mw::kOk;
}

}  // namespace vantor
