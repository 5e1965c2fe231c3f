#include "kiln/soundmw/channel_group.h"

#include <cmath>
#include <mutex>
#include <new>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/event_system.h"
#include "kiln/soundmw/internal.h"
#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/services.h"

namespace kiln::soundmw {

namespace {

void detach(ChannelGroup* g) {
  if (g->parent) g->parent->children.remove(g);
  g->parent = nullptr;
}

}  // namespace

int lowlevel_create_channel_group(EventSystem* system, const char* name, ChannelGroup** out) {
  if (!out) return kErrInvalidParam;
  *out = nullptr;
  if (int f = fault_code(Fault::kCreateChannelGroup)) return f;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  auto* g = mw_new<ChannelGroup>();
  if (!g) return kErrMemory;
  g->system = system;
  g->volume = 1.0f;
  g->pitch = 1.0f;
  if (name) {
    g->name = mw_str_duplicate(name);
    if (!g->name) {
      mw_delete(g);
      return kErrMemory;
    }
  }
  *out = g;
  return kOk;
}

int channel_group_add_group(ChannelGroup* parent, ChannelGroup* child) {
  if (!parent || !child || parent == child) return kErrInvalidParam;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  // A group cannot go below one of its own descendants.
  for (const ChannelGroup* g = parent; g; g = g->parent) {
    if (g == child) return kErrInvalidParam;
  }
  detach(child);
  child->parent = parent;
  parent->children.push_back(child);
  return kOk;
}

int channel_group_set_volume(ChannelGroup* g, float volume) {
  if (!g) return kErrInvalidHandle;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  g->volume = std::isfinite(volume) ? (volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume)) : 0.0f;
  return kOk;
}

int channel_group_get_volume(const ChannelGroup* g, float* volume) {
  if (!g) return kErrInvalidHandle;
  if (!volume) return kErrInvalidParam;
  *volume = g->volume;
  return kOk;
}

int channel_group_set_pitch(ChannelGroup* g, float ratio) {
  if (!g) return kErrInvalidHandle;
  if (!(ratio > 0.0f) || !std::isfinite(ratio)) return kErrInvalidParam;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  g->pitch = ratio;
  return kOk;
}

int channel_group_get_pitch(const ChannelGroup* g, float* ratio) {
  if (!g) return kErrInvalidHandle;
  if (!ratio) return kErrInvalidParam;
  *ratio = g->pitch;
  return kOk;
}

int channel_group_set_paused(ChannelGroup* g, bool paused) {
  if (!g) return kErrInvalidHandle;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  g->paused = paused;
  return kOk;
}

int channel_group_get_paused(const ChannelGroup* g, bool* paused) {
  if (!g) return kErrInvalidHandle;
  if (!paused) return kErrInvalidParam;
  *paused = g->paused;
  return kOk;
}

int channel_group_set_mute(ChannelGroup* g, bool muted) {
  if (!g) return kErrInvalidHandle;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  g->muted = muted;
  return kOk;
}

int channel_group_release(ChannelGroup* g) {
  if (!g) return kErrInvalidHandle;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  while (ChannelGroup* child = g->children.head) detach(child);
  detach(g);
  mw_free(g->name);
  mw_delete(g);
  return kOk;
}

ChannelMix channel_group_chain(const ChannelGroup* g) {
  ChannelMix mix;
  for (; g; g = g->parent) {
    mix.volume *= g->muted ? 0.0f : g->volume;
    mix.pitch *= g->pitch;
    mix.paused |= g->paused;
  }
  return mix;
}

}  // namespace kiln::soundmw
