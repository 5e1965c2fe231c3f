/*
 * Keeps a tree of categories whose levels live in two places: the fields of each category, which
 * the getters read, and its optional channel group, to which the setters also push. Levels set
 * before a group exists stay in the fields until category_create_channel_groups walks the tree and
 * applies them. Volume, pitch and mute act through the group alone, while pause and stop also
 * visit the event instances of the whole subtree. The recursive functions that return a code stop
 * at their first failing child, so a failure can leave a tree partly changed.
 */
#include "sound/formats/categories.h"

#include <cstring>

#include <cmath>

#include "kiln/soundmw/channel_group.h"
#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/event_system.h"
#include "kiln/soundmw/services.h"
#include "sound/formats/constants.h"

namespace vantor {

using namespace sound;

namespace {

// NaN fails both range tests and then `v == v`, so it ends as 0; 1.5 gives 1 and -0.2 gives 0.
float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : (v == v ? v : 0.0f)); }

mw::ChannelGroup* group_of(const mw::SoundCategory* c) { return static_cast<mw::ChannelGroup*>(c->channel_group); }

// The ratio a channel group plays at for a pitch in the internal unit.
float pitch_ratio(float pitch) { return std::exp2(pitch * kPitchReadFactor[1]); }

// Visits the instances filed under the category's events.
template <typename F>
int for_each_instance(mw::SoundCategory* c, F f) {
  for (mw::Event* e = c->events.head; e; e = e->category_link.next) {
    // An event may have no slot array yet, and single slots may be empty; both are passed over.
    for (uint32_t i = 0; e->instance_slots && i < e->instance_limit; ++i) {
      if (mw::EventInstance* inst = e->instance_slots[i]) {
        const int r = f(inst);
        // The first result other than kOk ends the whole walk and goes back to the caller, so a
        // visitor that must reach every instance has to return kOk.
        if (r != mw::kOk) return r;
      }
    }
  }
  return mw::kOk;
}

}  // namespace

// Either output may be null when the caller wants only the other. The name handed out is the
// category's own buffer, not a copy.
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
    // `part` need not end after `n` bytes, so only `name` is tested for its terminator here;
    // stopping at it also keeps the loop inside a shorter name.
    if (a == 0) return false;
    if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
    if (a != b) return false;
  }
  // Without this test a prefix would match: "mus" with n = 3 agrees with the first three letters
  // of "music", but name[3] is 'i', so the answer is false.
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

// Descends one level per path segment. For "sfx/steps" the first round looks for 3 bytes, "sfx",
// and moves `p` to "steps"; the second finds no slash, takes the rest and ends. An empty segment,
// as in "sfx//steps", matches only a child with an empty name. The output stays null on any
// failure after its own check.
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
  // A negative index has been turned into null above, so it gives kErrIndexRange, whereas a
  // category without a child list has already given kErrInvalidParam.
  return *out ? mw::kOk : mw::kErrIndexRange;
}

int category_get_category_count(mw::SoundCategory* c, int32_t* count) {
  if (!count || !c) return mw::kErrInvalidParam;
  *count = c->children ? int32_t(c->children->count) : 0;
  return mw::kOk;
}

// A category without a parent gives kOk with a null output, so callers must test the pointer as
// well as the code.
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
  // The group gets the product while the field keeps the plain volume: volume 0.8 with factor 0.5
  // sends 0.4, and category_get_volume still answers 0.8.
  if (mw::ChannelGroup* g = group_of(c)) return mw::channel_group_set_volume(g, c->volume * c->volume_factor);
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
  // Setting the unchanged volume again sends the new product to the group.
  return category_set_volume(c, c->volume);
}

int category_get_volume_factor(mw::SoundCategory* c, float* factor) {
  if (!factor || !c) return mw::kErrInvalidParam;
  *factor = c->volume_factor;
  return mw::kOk;
}

int category_set_pitch(mw::SoundCategory* c, float pitch, int32_t unit) {
  if (!c) return mw::kErrInvalidParam;
  // Units 1 to 3 are converted through the table; any other unit means the value is already in the
  // internal unit. The field holds the internal unit only, which category_get_pitch converts back.
  c->pitch = (unit >= 1 && unit <= 3) ? pitch * kPitchSetFactor[unit] : pitch;
  // The group takes a playback ratio, not a pitch: an internal pitch of 0 becomes exp2(0) = 1, the
  // unchanged speed.
  if (mw::ChannelGroup* g = group_of(c)) return mw::channel_group_set_pitch(g, pitch_ratio(c->pitch));
  return mw::kOk;
}

int category_get_pitch(mw::SoundCategory* c, float* pitch, int32_t unit) {
  if (!pitch || !c) return mw::kErrInvalidParam;
  *pitch = (unit >= 1 && unit <= 3) ? c->pitch * kPitchReadFactor[unit] : c->pitch;
  return mw::kOk;
}

// Runs over the subtree, but only the category it was first called for may change its flag;
// children are called with `set_own_flag` 0. A child's own pause thus survives the resuming of its
// parent, and category_paused_in_chain finds inherited pauses by walking upwards.
int category_pause_tree(mw::SoundCategory* c, uint8_t paused, uint8_t set_own_flag) {
  // Taken before the flag changes, since the test below compares the old state with the requested
  // one.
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
  // No change for this category's own instances. When a parent resumes, a child without its own
  // flag also leaves here, and its instances are refreshed by apply_subtree in
  // category_set_paused.
  if (was == (paused != 0)) return mw::kOk;
  return for_each_instance(c, [&](mw::EventInstance* inst) {
    // `was` and `paused` differ at this point, so this branch is the resume; the other one is a
    // new pause and notes the clock before the update.
    if (was || !paused) {
      mw::event_instance_update_pause(inst);
    } else {
      inst->pause_time = mw::event_clock_now(inst->system);
      mw::event_instance_update_pause(inst);
    }
    return mw::kOk;
  });
}

bool category_paused_in_chain(const mw::SoundCategory* c) {
  for (; c; c = c->parent) {
    if (c->flags & mw::kCategoryPaused) return true;
  }
  return false;
}

namespace {

// What pausing a category's channel group does: every voice below it holds
// at once, also while the worker's updates stand still.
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
  // The result is not checked, so the flag and the instances are still updated if the group call
  // fails.
  if (mw::ChannelGroup* g = group_of(c)) mw::channel_group_set_paused(g, paused != 0);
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
  if (mw::ChannelGroup* g = group_of(c)) mw::channel_group_set_mute(g, muted != 0);
  return mw::kOk;
}

int category_get_channel_group(mw::SoundCategory* c, mw::ChannelGroup** out) {
  if (!out || !c) return mw::kErrInvalidParam;
  *out = group_of(c);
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


int category_get_user_data(mw::SoundCategory* c, uint32_t* data) {
  if (!data || !c) return mw::kErrInvalidParam;
  *data = c->user_data;
  return mw::kOk;
}

int category_get_event_at(mw::SoundCategory* c, int32_t index, int32_t mode, mw::EventHandle* out) {
  // The index is checked against the count first, so index 3 of 3 events is kErrInvalidParam.
  if (!out || !c || index < 0 || c->events.empty() || uint32_t(index) >= c->events.count) return mw::kErrInvalidParam;
  mw::Event* e = c->events.at(uint32_t(index));
  if (!e) return mw::kErrIndexRange;
  return mw::event_get_instance(e, mode, out);
}

int category_stop_all_events(mw::SoundCategory* c) {
  if (!c) return mw::kErrInvalidParam;
  for (mw::SoundCategory* k = c->children ? c->children->head : nullptr; k; k = k->sibling.next) {
    const int r = category_stop_all_events(k);
    if (r != mw::kOk) return r;
  }
  for_each_instance(c, [](mw::EventInstance* inst) {
    // The result is dropped on purpose of the walk: one instance that fails to stop does not keep
    // the others from being stopped.
    mw::event_instance_stop(inst, false);
    return mw::kOk;
  });
  return mw::kOk;
}

int category_track_memory(mw::SoundCategory* c, mw::MemoryTracker* report) {
  if (!c) return mw::kErrInvalidParam;
  int r = mw::mw_memory_report_add(report, mw::kMemoryCategoryCategories, sizeof(mw::SoundCategory));
  if (r == mw::kOk && c->name) {
    r = mw::mw_memory_report_add(report, mw::kMemoryCategoryCategories, std::strlen(c->name) + 1);
  }
  if (r == mw::kOk && c->children) {
    // Only the list object is added here; each child adds its own size in the recursion below.
    r = mw::mw_memory_report_add(report, mw::kMemoryCategoryCategories, sizeof(mw::CategoryList));
  }
  for (mw::SoundCategory* k = c->children ? c->children->head : nullptr; k && r == mw::kOk; k = k->sibling.next) {
    r = category_track_memory(k, report);
  }
  return r;
}

int category_get_memory_info(mw::SoundCategory* c, uint32_t mask_low, uint32_t mask_high, uint32_t* total,
                             mw::MemoryTracker* report) {
  if (!c) return mw::kErrInvalidParam;
  if (total) *total = 0;
  mw::MemoryTracker tracker;
  mw::mw_memory_report_init(&tracker);
  // Two passes over the tree: the one without a tracker prepares it, the second one counts. The
  // caller's report is written only when both succeed, and the total stays 0 otherwise.
  int r = category_track_memory(c, nullptr);
  if (r == mw::kOk) r = category_track_memory(c, &tracker);
  if (r != mw::kOk) return r;
  if (report) *report = tracker;
  if (total) *total = uint32_t(mw::mw_memory_report_total(&tracker, mask_low, mask_high));
  return mw::kOk;
}

int category_create_channel_groups(mw::SoundCategory* c, mw::SoundCategory* parent) {
  if (!c) return mw::kErrInvalidParam;
  // A category that already has a group ends the descent, so its children are not visited either.
  if (c->channel_group) return mw::kOk;
  mw::EventSystem* system = c->system;
  const bool shared = c->name && mw::mw_str_compare(c->name, kSharedGroupName) == 0;
  bool own = true;
  if (shared && system && system->shared_group) {
    // `channel_group` stays null for this category, and its levels are not pushed, since the group
    // belongs to the category that created it.
    own = false;  // the shared group serves it
  } else {
    mw::ChannelGroup* g = nullptr;
    const int r = mw::lowlevel_create_channel_group(system, shared ? kSharedGroupName : c->name, &g);
    if (r != mw::kOk) return r;
    c->channel_group = g;
    if (shared && system) system->shared_group = g;
  }
  if (own) {
    if (parent) {
      mw::ChannelGroup* above = group_of(parent);
      // A parent with the shared name may have no group of its own, as above; its children are
      // then hung below the system's shared group.
      if (parent->name && mw::mw_str_compare(parent->name, kSharedGroupName) == 0 && system && system->shared_group) {
        above = system->shared_group;
      }
      if (above) {
        const int r = mw::channel_group_add_group(above, group_of(c));
        if (r != mw::kOk) return r;
      }
    }
    int r = category_set_volume(c, c->volume);
    // The stored pitch is already in the internal unit, so it goes straight to the group without
    // category_set_pitch.
    if (r == mw::kOk) r = mw::channel_group_set_pitch(group_of(c), pitch_ratio(c->pitch));
    if (r == mw::kOk && (c->flags & mw::kCategoryPaused)) r = mw::channel_group_set_paused(group_of(c), true);
    if (r == mw::kOk && (c->flags & mw::kCategoryMuted)) r = mw::channel_group_set_mute(group_of(c), true);
    if (r != mw::kOk) return r;
  }
  for (mw::SoundCategory* k = c->children ? c->children->head : nullptr; k; k = k->sibling.next) {
    const int r = category_create_channel_groups(k, c);
    if (r != mw::kOk) return r;
  }
  return mw::kOk;
}

int category_release_channel_groups(mw::SoundCategory* c) {
  if (!c) return mw::kErrInvalidParam;
  // Children release their groups before their parent does, the reverse of the order of creation.
  for (mw::SoundCategory* k = c->children ? c->children->head : nullptr; k; k = k->sibling.next) {
    const int r = category_release_channel_groups(k);
    if (r != mw::kOk) return r;
  }
  // Cleared before the release, so the system does not keep a pointer to a group that is gone.
  if (c->system && c->channel_group && c->system->shared_group == c->channel_group) c->system->shared_group = nullptr;
  if (mw::ChannelGroup* g = group_of(c)) {
    const int r = mw::channel_group_release(g);
    if (r != mw::kOk) return r;
    c->channel_group = nullptr;
  }
  return mw::kOk;
}

// Steal modes: 1 stops the latest started instance, 2 the lowest ranked below a fixed threshold, 3
// refuses, 4 the lowest ranked below the starting instance, and the rest stop the earliest
// started. A limit of 0 means no limit; with limit 4, three active instances leave room and a
// fourth makes the next start steal.
int category_make_room(mw::SoundCategory* c, mw::EventInstance* starting) {
  if (!c) return mw::kErrInvalidParam;
  // 1, 2.
  if (c->playback_limit == 0 || c->playback_limit > c->active_instances) return mw::kOk;
  const uint32_t mode = c->flags & mw::kCategoryStealMask;
  if (mode == 3) return mw::kErrCategoryFull;
  // 3, 4.
  uint32_t threshold = kRankThreshold;
  if (mode == 4) {
    // The starting instance's own rank becomes the bar. Since the test below is strict, an
    // instance of equal rank is not stopped for it.
    const int r = mw::event_instance_get_rank_value(starting, &threshold);
    if (r != mw::kOk) return r;
  }
  mw::EventSystem* system = c->system;
  if (!system || system->projects.empty()) return mw::kErrCategoryFull;
  // Ties keep the instance met first.
  mw::EventInstance* chosen = nullptr;
  uint32_t best = mode == 1 ? 0u : 0xFFFFFFFFu;
  for (mw::SoundProject* p = system->projects.head; p; p = p->link.next) {
    for (mw::EventInstance* inst = system->instances.head; inst; inst = inst->link.next) {
      // Only instances filed directly under this category count, not those of its children, and
      // the starting one can never be its own victim.
      if (inst == starting || !inst->playing || inst->category != c || !inst->event || inst->event->project != p) {
        continue;
      }
      const uint32_t upper = uint32_t(inst->start_time >> 32);
      if (mode == 1) {
        if (upper > best) {
          best = upper;
          chosen = inst;
        }
      } else if (mode == 2 || mode == 4) {
        uint32_t v = 0;
        const int r = mw::event_instance_get_rank_value(inst, &v);
        if (r != mw::kOk) return r;
        // The threshold drops to each new choice, so it serves as both the bar and the lowest
        // value found so far.
        if (v < threshold) {
          threshold = v;
          chosen = inst;
        }
      } else if (upper < best) {
        best = upper;
        chosen = inst;
      }
    }
  }
  // 6 to 8.
  if (!chosen) return mw::kErrCategoryFull;
  if (chosen->user_callback) {
    // The callback is told before the stop, and its failure leaves the instance playing and
    // refuses the room.
    const int r = mw::event_instance_notify(chosen, 3, nullptr, nullptr);
    if (r != mw::kOk) return r;
  }
  return mw::event_instance_stop(chosen, true);
}

}  // namespace vantor
