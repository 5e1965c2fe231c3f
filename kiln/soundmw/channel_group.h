// Channel groups of the low-level system: a tree of named mixing groups
// whose volume, pitch, pause and mute apply to every voice filed below them.
// The category tree owns one group per category; the mixer reads the chain
// of groups above a voice each time its instance is applied.
#pragma once

#include <cstdint>

#include "kiln/soundmw/list.h"

namespace kiln::soundmw {

struct EventSystem;

struct ChannelGroup {
  ListLink<ChannelGroup> sibling;
  List<ChannelGroup, &ChannelGroup::sibling> children;
  ChannelGroup* parent;
  EventSystem* system;
  char* name;
  float volume;  // 0..1
  float pitch;   // frequency ratio
  bool paused;
  bool muted;
};

// What the chain from a group up to its root gives a voice.
struct ChannelMix {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool paused = false;
};

// A new root group with its own copy of the name (none allowed); 43 when
// memory runs out.
int lowlevel_create_channel_group(EventSystem* system, const char* name, ChannelGroup** out);
// Moves `child` under `parent` (out of any group it was under).
int channel_group_add_group(ChannelGroup* parent, ChannelGroup* child);
int channel_group_set_volume(ChannelGroup* group, float volume);
int channel_group_get_volume(const ChannelGroup* group, float* volume);
int channel_group_set_pitch(ChannelGroup* group, float ratio);
int channel_group_get_pitch(const ChannelGroup* group, float* ratio);
int channel_group_set_paused(ChannelGroup* group, bool paused);
int channel_group_get_paused(const ChannelGroup* group, bool* paused);
int channel_group_set_mute(ChannelGroup* group, bool muted);
// Frees the group; its children become roots of their own.
int channel_group_release(ChannelGroup* group);
// Volume and pitch multiplied along the chain (a muted group gives volume
// 0), paused when any group of it is.
ChannelMix channel_group_chain(const ChannelGroup* group);

}  // namespace kiln::soundmw
