/*
 * Turns calls on handles into work on an event system's objects, its mixer and its music player.
 * Most entry points take one recursive lock, resolve an index and serial through a process-wide
 * table, check their arguments and then act. Starting an event picks its sounds and gives them to
 * the mixer as voices, or cues the music, and then applies gains. The periodic update rewrites
 * gains that changed, ends instances whose voices are gone and destroys finished ones, so handles
 * can go stale during it. A system has to be created and initialised before it can be updated, and
 * its release takes its projects, instances, mixer and handles with it.
 */
#include "kiln/soundmw/api.h"

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "kiln/cvar/cvar.h"
#include "kiln/soundmw/channel_group.h"
#include "kiln/soundmw/internal.h"
#include "kiln/soundmw/mixer.h"
#include "kiln/soundmw/music.h"
#include "kiln/soundmw/services.h"
#include "kiln/soundmw/spectrum.h"

namespace kiln::soundmw {

using internal::HandleKind;

namespace {

// ----- flag

std::atomic<bool> g_null_sink{false};

// Read when event_system_init opens the mixer, so a later change does not reach a mixer that is
// already open.
cvar::FlagRegistrar g_null_sink_flag(cvar::BoolFlag(
    "sound_null_sink", "Audio",
    "Mix the audio middleware into a sink without a device that mixes only when asked "
    "(deterministic tests).",
    &g_null_sink, cvar::kLifecycleStartup));

// ----- handle table

struct Slot {
  // Tells the successive lives of a slot apart: handle_free raises it, so a handle kept from an
  // earlier life fails the comparison in handle_object even when the slot holds a new object of
  // the same kind.
  uint32_t serial;
  HandleKind kind;
  void* object;
  // An extra word given at creation. Parameter handles keep the parameter's index here and the
  // owning instance in object.
  uint32_t aux;
  uint32_t next_free;
};

// Bookkeeping of the process, not of any system: kept out of the
// middleware's memory so a later memory set-up is not refused over it.
struct Handles {
  std::vector<Slot> slots;
  // First slot of the free list, linked through next_free. 0 ends the list, which works because
  // slot 0 is not handed out.
  uint32_t free_head = 0;
};

Handles& handles() {
  static Handles* h = new Handles();  // lives to the end of the process
  return *h;
}

constexpr char kRootCategoryName[] = "master";

uint64_t steady_ms() {
  return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}

// The kind must be the one that T's objects are registered under: the table stores untyped
// pointers and the cast checks nothing. An empty, stale or differently typed handle gives null.
template <typename T>
T* lookup(MwHandle h, HandleKind kind, uint32_t* aux = nullptr) {
  return static_cast<T*>(internal::handle_object(h.index, h.serial, kind, aux));
}

// Reads the slot's present serial, so it must be called while the object still holds the slot.
// Index 0 gives the empty handle with serial 0.
template <typename H>
H make_handle(uint32_t index) {
  H h;
  h.index = index;
  h.serial = index ? internal::handle_serial(index) : 0;
  return h;
}

EventSystem* system_of(LowLevelHandle h) {
  return static_cast<EventSystem*>(internal::handle_object(h.index, h.serial, HandleKind::kLowLevel));
}

// The volume is stored as the bits of a float in an integer word. NaN, infinity and negative
// values fall back to 1, while a finite value above 1 is kept, unlike in event_set_volume, which
// clamps to 1.
float event_initial_volume(const Event* e) {
  const float v = std::bit_cast<float>(e->p[1]);
  return (std::isfinite(v) && v >= 0.0f) ? v : 1.0f;
}

uint32_t event_parameter_count(const Event* e) { return e && e->body ? e->body->parameters.count : 0; }

// Whether the event's path ("group/.../event") in the project that brought
// the music is the name of a cue that starts a theme, and which cue.
bool event_music_cue(const EventSystem* s, const Event* e, uint32_t* cue) {
  const MusicTables t = music_tables();
  if (!e || !e->group || !s->music_owner || e->project != s->music_owner || !t.cues || !t.cues->names.entries) {
    return false;
  }
  const SoundProject* p = e->project;
  const char* parts[32];
  uint32_t n = 0;
  parts[n++] = project_string(p, e->name_ref);
  // Gathers the names from the event upwards, so the top group comes last. The bound on n keeps
  // the walk inside the array.
  for (const ProjectGroup* g = e->group; g && n < 32; g = g->parent) parts[n++] = project_string(p, g->name_ref);
  for (uint32_t i = 0; i < n; ++i) {
    if (!parts[i]) return false;
  }
  for (uint32_t c = 0; c < t.cues->names.count; ++c) {
    const char* name = t.cues->names.entries[c].name;
    // The cue's name against the parts from the top group down.
    bool same = name != nullptr;
    // Goes through the parts backwards and so reads the cue's name from its start. For the parts
    // "hit" and "boss" the cue "boss/hit" matches: "boss" must be followed by a slash and "hit",
    // at i = 0, by the terminator, which refuses "boss/hit2". The final step past the terminator
    // is not read, as the loop ends there.
    for (uint32_t i = n; same && i-- > 0;) {
      const size_t len = std::strlen(parts[i]);
      same = std::strncmp(name, parts[i], len) == 0 && name[len] == (i ? '/' : '\0');
      if (same) name += len + 1;
    }
    if (!same) continue;
    const uint32_t id = t.cues->names.entries[c].id;
    // The first cue with the right name settles the answer: without a theme the search does not go
    // on, and *cue keeps its old value.
    if (!music_theme_of_cue(id)) return false;
    *cue = id;
    return true;
  }
  return false;
}

// Builds an instance with its parameter storage and its handle, but puts it neither into an event
// slot nor on the system's list; event_for_mode does both. On failure, everything allocated so far
// is freed and null returned.
EventInstance* instance_new(Event* e, EventSystem* system, int32_t mode) {
  auto* inst = mw_new<EventInstance>();
  if (!inst) return nullptr;
  inst->event = e;
  inst->system = system;
  inst->mode = mode;
  inst->music_event = event_music_cue(system, e, &inst->music_cue);
  // A rising stamp by which event_for_mode finds the oldest instance when the event's slots are
  // full.
  inst->order = ++system->instance_order;
  inst->volume = event_initial_volume(e);
  inst->gain_factor = 1.0f;
  inst->category = e->category;
  inst->param_count = event_parameter_count(e);
  if (inst->param_count) {
    inst->param_values = mw_new_array<float>(inst->param_count);
    // An entry of 0 means that the parameter has no handle yet; parameter_handle makes one on the
    // first request.
    inst->param_handles = mw_new_array<uint32_t>(inst->param_count);
    if (!inst->param_values || !inst->param_handles) {
      mw_free(inst->param_values);
      mw_free(inst->param_handles);
      mw_delete(inst);
      return nullptr;
    }
  }
  const EventInstance* tpl = e->info;
  // The event's information-only instance acts as a template: volume, position, velocity, gain
  // factor and parameter values set on it carry over to instances made afterwards. Instances that
  // already exist are not changed.
  if (tpl && tpl != inst && mode != kEventModeInfoOnly) {
    inst->volume = tpl->volume;
    inst->position = tpl->position;
    inst->velocity = tpl->velocity;
    inst->gain_factor = tpl->gain_factor;
    for (uint32_t i = 0; i < inst->param_count && i < tpl->param_count; ++i) {
      inst->param_values[i] = tpl->param_values[i];
    }
  }
  inst->handle_index = internal::handle_new(HandleKind::kEvent, inst, 0);
  if (!inst->handle_index) {
    mw_free(inst->param_values);
    mw_free(inst->param_handles);
    mw_delete(inst);
    return nullptr;
  }
  return inst;
}

// Ends the bookkeeping of a play without touching voices, which are the caller's concern. Clearing
// counted lets this be called repeatedly: one start lowers the category's count at most once.
void instance_end(EventInstance* inst) {
  if (inst->counted && inst->category && inst->category->active_instances) {
    --inst->category->active_instances;
  }
  inst->counted = false;
  inst->playing = false;
  inst->flags &= ~kInstanceActive;
}

// The channel group an instance of the category plays through: the
// category's own, the shared group for a category of the shared name that
// has none, else the nearest above it.
const ChannelGroup* category_group(const SoundCategory* c) {
  const EventSystem* s = c ? c->system : nullptr;
  // Tested for the category that was asked about, not for the ancestors the loop below climbs
  // through. An ancestor counts only if it has a channel group of its own.
  if (c && !c->channel_group && s && s->shared_group && c->name && s->shared_group->name &&
      std::strcmp(c->name, s->shared_group->name) == 0) {
    return s->shared_group;
  }
  for (; c; c = c->parent) {
    if (c->channel_group) return static_cast<const ChannelGroup*>(c->channel_group);
  }
  return nullptr;
}

// What an update's walk works out once for all its instances: nothing it
// reads changes during the walk. The chain of the category last met,
// listener 0's unit right for world-relative pans.
struct WalkShared {
  const SoundCategory* category = nullptr;
  ChannelMix chain;
  bool chain_known = false;
  Vector3 right{};
  const EventSystem* right_of = nullptr;
  bool right_known = false;
  bool right_usable = false;
  const EventSystem* epoch_of = nullptr;
};

// The system's listener epoch for this walk: raised once when listener 0
// is not where the last walk found it.
uint64_t walk_listener_epoch(EventSystem* s, WalkShared* shared) {
  if (shared->epoch_of != s) {
    const Listener& l = s->listeners[0];
    const Vector3 now[3] = {l.position, l.forward, l.up};
    // An epoch of 0 means no walk has looked yet, so the first one raises it to 1 and a
    // world-relative pan cannot match the 0 that walk_gains uses for other kinds. The comparison
    // is by bytes: a change from 0 to -0 counts as a move, which costs one recalculation. Velocity
    // is left out because the pan does not read it.
    if (s->listener_epoch == 0 || std::memcmp(now, s->walk_listener, sizeof now) != 0) {
      std::memcpy(s->walk_listener, now, sizeof now);
      ++s->listener_epoch;
    }
    shared->epoch_of = s;
  }
  return s->listener_epoch;
}

ChannelMix instance_chain(const EventInstance* inst, WalkShared* shared) {
  if (!shared) return channel_group_chain(category_group(inst->category));
  // One category is remembered at a time, so neighbouring instances of the same category share a
  // chain. chain_known is needed because a null category is a possible key and equals the initial
  // value.
  if (!shared->chain_known || shared->category != inst->category) {
    shared->chain = channel_group_chain(category_group(inst->category));
    shared->category = inst->category;
    shared->chain_known = true;
  }
  return shared->chain;
}

// The instance's gain and pitch without its pan.
[[gnu::always_inline]] inline ChannelMix instance_mix(const EventInstance* inst, WalkShared* shared = nullptr) {
  ChannelMix mix = instance_chain(inst, shared);
  mix.paused |= inst->paused;
  float gain = mix.volume * inst->volume * inst->gain_factor;
  // A product that is NaN, infinite or negative becomes silence before it can reach the mixer.
  // event_set_property_at relies on this, as it stores the gain factor unchecked.
  if (!std::isfinite(gain) || gain < 0.0f) gain = 0.0f;
  mix.volume = gain;
  return mix;
}

Vector3 sub(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Listener 0's right (up x forward) made unit; false when it has no length.
bool listener_right(const EventSystem* s, Vector3* out) {
  const Listener& l = s->listeners[0];
  Vector3 right = cross(l.up, l.forward);
  const float rl = std::sqrt(dot(right, right));
  // Zero or parallel up and forward vectors have no cross product to normalise. The negated test
  // also refuses a NaN length, and instance_pan then centres the sound.
  if (!(rl > 0.0f)) return false;
  *out = {right.x / rl, right.y / rl, right.z / rl};
  return true;
}

// Pan from -1 (left) to 1 (right): a world-relative source against listener
// 0 (right = up x forward), a head-relative one in the listener's frame.
[[gnu::always_inline]] inline float instance_pan(const EventInstance* inst, WalkShared* shared = nullptr) {
  const Event* e = inst->event;
  const EventSystem* s = inst->system;
  Vector3 d;
  Vector3 right{1.0f, 0.0f, 0.0f};
  // Head-relative wins when both flags are set, and walk_gains picks its kind in the same order.
  // The position is then already an offset from the listener, with right along the x axis.
  if (e->flags & kEventFlag3DHeadRelative) {
    d = inst->position;
  } else if (e->flags & kEventFlag3DWorld) {
    const Listener& l = s->listeners[0];
    d = sub(inst->position, l.position);
    if (!shared) {
      if (!listener_right(s, &right)) return 0.0f;
    } else {
      // Worked out once for a system in a walk, including the answer that the listener has no
      // usable right, so that a bad orientation is not tried again for each instance.
      if (!shared->right_known || shared->right_of != s) {
        shared->right_usable = listener_right(s, &shared->right);
        shared->right_of = s;
        shared->right_known = true;
      }
      if (!shared->right_usable) return 0.0f;
      right = shared->right;
    }
  } else {
    return 0.0f;
  }
  const float dl = std::sqrt(dot(d, d));
  // A source at the listener's own place has no direction and is centred. Written as a negation,
  // the test also catches NaN.
  if (!(dl > 1e-6f)) return 0.0f;
  // The share of the unit direction that points right: an offset of (3, 0, 4) has length 5, which
  // with right at (1, 0, 0) gives 3 / 5 = 0.6. Sources straight ahead and straight behind both
  // give 0. Rounding can push the quotient slightly past 1, hence the clamp.
  const float pan = dot(d, right) / dl;
  if (!std::isfinite(pan)) return 0.0f;
  return pan < -1.0f ? -1.0f : (pan > 1.0f ? 1.0f : pan);
}

// Two ways of spreading one pan: left and right only turn down the side away from the source,
// while mono_left and mono_right divide the level by cosine and sine.
struct InstanceGains {
  float left, right, mono_left, mono_right;
  bool paused;
  float pitch;
};

// The pan's turn, from -1 (a quarter turn left) to 1.
[[gnu::always_inline]] inline float pan_angle(float pan) {
  constexpr float kQuarterPi = 0.78539816f;
  // Maps -1 to an angle of 0, 0 to a quarter of pi and 1 to half of pi. Cosine and sine then run
  // from (1, 0) through about (0.707, 0.707) to (0, 1), and their squares add up to 1 throughout.
  return (pan + 1.0f) * kQuarterPi;
}

// The gains of a mix at a pan whose turn has cosine c and sine sn.
[[gnu::always_inline]] inline InstanceGains gains_at(const ChannelMix& mix, float pan, float c, float sn) {
  const float gain = mix.volume;
  InstanceGains g;
  // With gain 1 and pan 0.5 the angle is about 1.178, so mono_left is about 0.38 and mono_right
  // about 0.92, while left is 0.5 and right stays at 1.
  g.mono_left = gain * c;
  g.mono_right = gain * sn;
  g.left = gain * (pan > 0.0f ? 1.0f - pan : 1.0f);
  g.right = gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
  g.paused = mix.paused;
  g.pitch = mix.pitch;
  return g;
}

// An instance's gains worked out afresh, as a change to one of its
// settings applies them.
InstanceGains instance_gains(const EventInstance* inst) {
  // Without a WalkShared the category chain and the listener are read anew. The turn is a local
  // one, so the pan cached in the instance for the walk stays as it was.
  const ChannelMix mix = instance_mix(inst);
  const float pan = instance_pan(inst);
  internal::AngleTurn turn;
  float c, sn;
  internal::angle_turn(turn, pan_angle(pan), &c, &sn);
  return gains_at(mix, pan, c, sn);
}

// Equal bits, not equal values: a -0 or a NaN is written as it is.
[[gnu::always_inline]] inline bool same_bits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// instance_gains for the update's walk: the pan kept from the instance's
// last update when nothing it is worked out from has moved (the pan reads
// its kind, its position, listener 0's place and axes). True, with *g left
// alone, when the voices hold these gains already: the mix's gain, pitch
// and paused and the pan's bits are those of the walk's last write, and
// nothing has written them since.
[[gnu::always_inline]] inline bool walk_gains(EventInstance* inst, WalkShared* shared, InstanceGains* g) {
  const ChannelMix mix = instance_mix(inst, shared);
  // Covers the mix only; the pan is added further down. walk_wrote has to come first, because
  // without it the wrote_ fields need not be what the voices hold.
  bool same = inst->walk_wrote && same_bits(mix.volume, inst->wrote_volume) &&
              same_bits(mix.pitch, inst->wrote_pitch) && mix.paused == inst->wrote_paused;
  const uint32_t flags = inst->event->flags;
  const uint32_t kind = (flags & kEventFlag3DHeadRelative) ? 2 : (flags & kEventFlag3DWorld) ? 3 : 1;
  // Only a world-relative pan depends on the listener. The other kinds use epoch 0 and so keep
  // their cached pan when the listener moves.
  const uint64_t epoch = kind == 3 ? walk_listener_epoch(inst->system, shared) : 0;
  float pan, c, sn;
  if (inst->pan_kind == kind && inst->pan_epoch == epoch &&
      std::memcmp(&inst->pan_position, &inst->position, sizeof(Vector3)) == 0) {
    if (same) return true;
    pan = inst->pan;
    c = inst->pan_turn.cos;
    sn = inst->pan_turn.sin;
  } else {
    pan = instance_pan(inst, shared);
    internal::angle_turn(inst->pan_turn, pan_angle(pan), &c, &sn);
    // The turn is that of the pan's bits: a pan come back to the written
    // one gives the written gains.
    same = same && same_bits(pan, inst->pan);
    // The cache may be overwritten only after the comparison above, which still needs the previous
    // pan. It is stored even when the gains turn out equal, so that the next walk finds the new
    // position and skips the work.
    inst->pan_kind = kind;
    inst->pan_epoch = epoch;
    inst->pan_position = inst->position;
    inst->pan = pan;
    if (same) return true;
  }
  // Noted before the mixer has taken the gains; event_system_update then sets walk_wrote according
  // to whether a live voice received them.
  inst->wrote_volume = mix.volume;
  inst->wrote_pitch = mix.pitch;
  inst->wrote_paused = mix.paused;
  *g = gains_at(mix, pan, c, sn);
  return false;
}

// The music's gains: those of the event that started it, or, for a cue
// started on its own, of the music's output group, centred.
MusicGains music_gains(const EventSystem* s) {
  InstanceGains g;
  if (const EventInstance* bound = music_player_bound(s->music_player)) {
    g = instance_gains(bound);
  } else {
    const ChannelMix mix = channel_group_chain(s->music_output);
    internal::AngleTurn turn;
    float c, sn;
    internal::angle_turn(turn, pan_angle(0.0f), &c, &sn);
    g = gains_at(mix, 0.0f, c, sn);
  }
  // Levels and pause state are handed over; the pitch of the mix is not passed on.
  MusicGains out;
  out.left = g.left;
  out.right = g.right;
  out.mono_left = g.mono_left;
  out.mono_right = g.mono_right;
  out.paused = g.paused;
  return out;
}

// The system's player, made on first need once the music's project has
// started it; none before.
MusicPlayer* music_player_of(EventSystem* s) {
  // Needs the started flag as well as a mixer, so starting the music before event_system_init
  // merely postpones the player. The result is null until both are there, and callers have to
  // check it.
  if (!s->music_player && s->music_player_started && s->mixer) {
    s->music_player = music_player_create(s, s->music_settings);
  }
  return s->music_player;
}

void instance_apply(EventInstance* inst) {
  EventSystem* s = inst->system;
  if (!s->mixer) return;
  const InstanceGains g = instance_gains(inst);
  // These gains go around the walk's record. Without clearing the flag, the next update could
  // compare with outdated values and wrongly skip its write.
  inst->walk_wrote = false;
  s->mixer->set_gains(inst, g.left, g.right, g.mono_left, g.mono_right, g.paused, g.pitch);
}

uint32_t next_random(EventSystem* s) { return internal::random_next(&s->random_state); }

// The variant a placement plays: by the set's play mode and the weights.
const Variant* pick_variant(EventSystem* s, VariantSet* set) {
  if (!set || !set->variants || set->kept == 0) return nullptr;
  const uint32_t mode = variant_play_mode(set->properties);
  // The mode without its two lowest bits selects the method: 1 goes through the variants in turn,
  // 0 draws by weight, and any other value takes the first variant.
  const uint32_t kind = mode >> 2;
  uint32_t index = 0;
  if (kind == 1) {
    // The cursor belongs to the set, not to an instance, so starts of different instances continue
    // one sequence. A table entry that is not below kept yields no variant at the return.
    const uint32_t at = set->cursor++ % set->kept;
    index = set->order_table ? set->order_table[at] : at;
  } else if (kind == 0) {
    uint64_t total = 0;
    for (uint32_t i = 0; i < set->kept; ++i) total += set->variants[i].weight;
    // With weights 2, 3 and 5 the total is 10; a draw of 4 passes the first variant, leaving 2,
    // which is below 3 and picks the second. If the weights add up to 0, the first variant is
    // taken and no random number is used up.
    if (total) {
      uint64_t r = next_random(s) % total;
      for (index = 0; index + 1 < set->kept && r >= set->variants[index].weight; ++index) {
        r -= set->variants[index].weight;
      }
    }
  }
  return index < set->kept ? &set->variants[index] : nullptr;
}

const DecodedSound* variant_sound(const SoundProject* p, const Variant* v) {
  // Kind 0 names a sound, with word_a as the bank and word_b as the sub-sound in it. Null also
  // covers a bank whose data is not loaded, in which case event_start adds no voice for the
  // placement.
  if (!v || v->kind != 0 || v->word_a >= p->bank_count) return nullptr;
  const BankData* d = p->banks[v->word_a].data;
  if (!d || int64_t(v->word_b) >= int64_t(d->subsound_count)) return nullptr;
  return d->sounds[v->word_b];
}

bool group_sounds(const ProjectGroup* g) {
  // Looks at the event slots only, so an information-only instance, which is kept in info, has no
  // influence on the answer.
  for (Event* e = g->events.head; e; e = e->group_link.next) {
    for (uint32_t i = 0; e->instance_slots && i < e->instance_limit; ++i) {
      EventInstance* inst = e->instance_slots[i];
      if (inst && inst->playing) return true;
    }
  }
  return false;
}

Event* group_event_at(ProjectGroup* g, int32_t index) {
  if (index < 0) return nullptr;
  // An emitter's play asks for its event twice, as the information-only
  // one and then as the one it starts.
  return g->events.at_from_last(uint32_t(index));
}

Event* group_event_named(ProjectGroup* g, const char* name) {
  if (!name) return nullptr;
  for (Event* e = g->events.head; e; e = e->group_link.next) {
    const char* n = project_string(g->project, e->name_ref);
    if (n && std::strcmp(n, name) == 0) return e;
  }
  return nullptr;
}

int group_handle(ProjectGroup* g, GroupHandle* out) {
  // Made on the first request and kept in the group, so asking again by name or index gives an
  // equal handle instead of using another slot.
  if (!g->handle_index) g->handle_index = internal::handle_new(HandleKind::kGroup, g, 0);
  if (!g->handle_index) return kErrMemory;
  *out = make_handle<GroupHandle>(g->handle_index);
  return kOk;
}

// Gives the instance that the mode asks for: the information-only one is made once for the event
// and shared by all who ask, while any other mode creates a new instance in one of the event's
// slots.
int event_for_mode(ProjectGroup* g, Event* e, int32_t mode, EventHandle* out) {
  *out = EventHandle{};
  if (!e) return kErrNotFound;
  EventSystem* s = g->project->event_system;
  if (!s) return kErrNotInitialised;
  if (mode & kEventModeInfoOnly) {
    if (!e->info) {
      e->info = instance_new(e, s, kEventModeInfoOnly);
      if (!e->info) return kErrMemory;
    }
    *out = make_handle<EventHandle>(e->info->handle_index);
    return kOk;
  }
  if (!e->instance_slots) {
    e->instance_slots = mw_new_array<EventInstance*>(e->instance_limit ? e->instance_limit : 1);
    if (!e->instance_slots) return kErrMemory;
  }
  const uint32_t limit = e->instance_limit ? e->instance_limit : 1;
  uint32_t slot = limit;
  for (uint32_t i = 0; i < limit && slot == limit; ++i) {
    if (!e->instance_slots[i]) slot = i;
  }
  if (slot == limit) {
    // Every slot in use: the oldest instance makes room.
    uint32_t oldest = 0;
    // No slot was empty, so each entry can be dereferenced. With orders 7, 4 and 9 the instance in
    // slot 1 gives way, even if it is playing, and its handle goes stale.
    for (uint32_t i = 1; i < limit; ++i) {
      if (e->instance_slots[i]->order < e->instance_slots[oldest]->order) oldest = i;
    }
    internal::instance_destroy(e->instance_slots[oldest]);
    slot = oldest;
  }
  // Reduced to one of two values because the update compares the mode for equality when it decides
  // whether to destroy a finished instance. Other bits passed by the caller would break that test.
  EventInstance* inst = instance_new(e, s, mode & kEventModeKeep ? kEventModeKeep : kEventModeDefault);
  if (!inst) return kErrMemory;
  inst->slot = slot;
  e->instance_slots[slot] = inst;
  s->instances.push_back(inst);
  *out = make_handle<EventHandle>(inst->handle_index);
  return kOk;
}

// Declared ahead because release_system calls it, while the definition needs MusicCueState from
// further down.
void music_cues_release(EventSystem* s);

void release_system(EventSystem* s) {
  // The order matters: cues, projects and instances go while the player and the mixer still exist,
  // because instance_destroy uses both. The categories go after the instances, whose end lowers a
  // category's count. Each loop takes the list's head until none is left, so it relies on the
  // destroy function unlinking its object.
  music_cues_release(s);
  while (SoundProject* p = s->projects.head) sound_project_destroy(p);
  while (EventInstance* inst = s->instances.head) internal::instance_destroy(inst);
  while (NamedPreset* preset = s->presets.head) preset_destroy(preset);
  music_player_stop(s);
  music_tables_release();
  if (s->mixer) {
    s->mixer->close();
    mw_delete(s->mixer);
    s->mixer = nullptr;
  }
  category_destroy(s->root_category);
  s->root_category = nullptr;
  // A creation that failed halfway also ends up here, so some of the handles can still be 0.
  for (uint32_t h : {s->handle_index, s->lowlevel_handle, s->music_handle, s->extra_handle}) {
    if (h) internal::handle_free(h);
  }
  mw_delete(s);
  internal::driver_generation_advance();
}

}  // namespace

// ----- internal

namespace internal {

// Recursive, so that code run under the lock, such as a hook called by event_start, can enter
// another locking function on the same thread. It is allocated once and not destroyed, which keeps
// it usable while the process shuts down.
std::recursive_mutex& api_mutex() {
  static std::recursive_mutex* m = new std::recursive_mutex();
  return *m;
}

void angle_cos_sin(float angle, float* cos, float* sin) {
  *cos = std::cos(angle);
  *sin = std::sin(angle);
}

uint32_t handle_new(HandleKind kind, void* object, uint32_t aux) {
  Handles& h = handles();
  try {
    // Slot 0 is a placeholder that stays free, so that index 0 can stand for no handle.
    if (h.slots.empty()) h.slots.push_back(Slot{0, HandleKind::kFree, nullptr, 0, 0});
    uint32_t index = h.free_head;
    // A reused slot keeps the serial that handle_free raised. A fresh one starts at 1, so a live
    // handle does not share the empty handle's serial 0.
    if (index) {
      h.free_head = h.slots[index].next_free;
    } else {
      index = uint32_t(h.slots.size());
      h.slots.push_back(Slot{1, HandleKind::kFree, nullptr, 0, 0});
    }
    Slot& s = h.slots[index];
    s.kind = kind;
    s.object = object;
    s.aux = aux;
    s.next_free = 0;
    return index;
  } catch (const std::bad_alloc&) {
    // Growing the table failed. 0 is no object's index, and callers treat it as being out of
    // memory.
    return 0;
  }
}

void handle_free(uint32_t index) {
  Handles& h = handles();
  // Zero, out-of-range and already freed indices are ignored, which lets instance_destroy pass on
  // parameter handles that were not made.
  if (index == 0 || index >= h.slots.size() || h.slots[index].kind == HandleKind::kFree) return;
  Slot& s = h.slots[index];
  s.kind = HandleKind::kFree;
  s.object = nullptr;
  // Copies of the old handle stop matching from here on. A serial of 0xFFFFFFFF would wrap to 0,
  // the empty handle's serial, so it goes on to 1 instead.
  s.serial = s.serial + 1 ? s.serial + 1 : 1;
  s.next_free = h.free_head;
  h.free_head = index;
}

void* handle_object(uint32_t index, uint32_t serial, HandleKind kind, uint32_t* aux) {
  Handles& h = handles();
  if (index == 0 || index >= h.slots.size()) return nullptr;
  const Slot& s = h.slots[index];
  // A freed slot has the kind kFree, so it does not match a lookup for a live kind even before its
  // serial is looked at.
  if (s.kind != kind || s.serial != serial) return nullptr;
  if (aux) *aux = s.aux;
  return s.object;
}

uint32_t handle_serial(uint32_t index) {
  Handles& h = handles();
  return index < h.slots.size() ? h.slots[index].serial : 0;
}

void instance_destroy(EventInstance* inst) {
  if (!inst) return;
  EventSystem* s = inst->system;
  // The player and the mixer know an instance by its address, so both have to let go of it before
  // the memory is freed.
  if (s) music_player_unbind(s->music_player, inst);
  if (s && s->mixer) {
    s->mixer->stop_voices(inst);
    s->mixer->capture_end(inst);
  }
  instance_end(inst);
  for (uint32_t i = 0; i < inst->param_count; ++i) handle_free(inst->param_handles[i]);
  handle_free(inst->output_group_handle);
  handle_free(inst->handle_index);
  Event* e = inst->event;
  if (e) {
    if (e->info == inst) e->info = nullptr;
    // Only an instance found in its own slot was put on the system's list. An information-only one
    // is not in a slot and must not be removed from a list it was not added to.
    if (e->instance_slots && inst->slot < e->instance_limit && e->instance_slots[inst->slot] == inst) {
      e->instance_slots[inst->slot] = nullptr;
      if (s) s->instances.remove(inst);
    }
  }
  mw_free(inst->param_values);
  mw_free(inst->param_handles);
  mw_delete(inst);
}

// Empties the slots and the information-only instance, but the slot array itself stays allocated
// and can be filled again.
void event_instances_destroy(Event* e) {
  if (!e) return;
  for (uint32_t i = 0; e->instance_slots && i < e->instance_limit; ++i) {
    instance_destroy(e->instance_slots[i]);
  }
  instance_destroy(e->info);
}

}  // namespace internal

// ----- start-up and update

int middleware_global_setting(int32_t) { return kOk; }

int event_system_create(EventSystemHandle* out) {
  if (!out) return kErrInvalidParam;
  *out = EventSystemHandle{};
  if (int f = fault_code(Fault::kCreate)) return f;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  auto* s = mw_new<EventSystem>();
  if (!s) return kErrMemory;
  s->output_mode = kOutputModeConsole;
  s->random_state = kRandomSeed;
  s->root_category = category_create(s);
  if (s->root_category) s->root_category->name = mw_str_duplicate(kRootCategoryName);
  s->handle_index = internal::handle_new(HandleKind::kSystem, s, 0);
  s->lowlevel_handle = internal::handle_new(HandleKind::kLowLevel, s, 0);
  internal::driver_generation_advance();
  s->music_handle = internal::handle_new(HandleKind::kMusic, s, 0);
  s->extra_handle = internal::handle_new(HandleKind::kExtra, s, 0);
  if (!s->root_category || !s->root_category->name || !s->handle_index || !s->lowlevel_handle ||
      !s->music_handle || !s->extra_handle) {
    release_system(s);
    return kErrMemory;
  }
  *out = make_handle<EventSystemHandle>(s->handle_index);
  return kOk;
}

EventSystem* event_system_get(EventSystemHandle system) {
  return lookup<EventSystem>(system, HandleKind::kSystem);
}

namespace {

// One of the handles the system keeps: cleared first, and the fault's
// answer taken before the lock.
template <typename H>
int kept_handle(EventSystemHandle system, H* out, Fault fault, uint32_t EventSystem::*handle) {
  if (!out) return kErrInvalidParam;
  *out = H{};
  if (int f = fault_code(fault)) return f;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = event_system_get(system);
  if (!s) return kErrInvalidHandle;
  *out = make_handle<H>(s->*handle);
  return kOk;
}

}  // namespace

int event_system_get_lowlevel(EventSystemHandle system, LowLevelHandle* out) {
  // Works before event_system_init, which matters because the output mode is set through this
  // handle and refused once the system is initialised.
  return kept_handle(system, out, Fault::kGetLowLevel, &EventSystem::lowlevel_handle);
}

int event_system_get_music_system(EventSystemHandle system, MusicSystemHandle* out) {
  return kept_handle(system, out, Fault::kGetMusicSystem, &EventSystem::music_handle);
}

int event_system_get_extra(EventSystemHandle system, ExtraHandle* out) {
  return kept_handle(system, out, Fault::kGetExtra, &EventSystem::extra_handle);
}

int event_system_init(EventSystemHandle system, int32_t max_channels, uint32_t init_flags,
                      const void*, uint32_t event_flags) {
  if (int f = fault_code(Fault::kInit)) return f;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = event_system_get(system);
  if (!s) return kErrInvalidHandle;
  if (s->initialised) return kErrAlreadySet;
  if (max_channels < 0) return kErrInvalidParam;
  s->max_channels = max_channels;
  s->init_flags = init_flags;
  s->option_word = event_flags;
  s->mixer = mw_new<Mixer>();
  if (!s->mixer) return kErrMemory;
  // An output mode other than the console one has the same effect as the flag: the mixer opens
  // without a device.
  s->mixer->open(g_null_sink.load() || s->output_mode != kOutputModeConsole);
  internal::driver_generation_advance();
  const MiddlewareHooks hooks = middleware_hooks();
  if (hooks.category_groups_create && s->root_category) {
    const int r = hooks.category_groups_create(s->root_category, nullptr);
    if (r != kOk) {
      // Takes the mixer down again so that the system is as uninitialised as before. Otherwise a
      // second call, which is allowed because initialised is still false, would overwrite the
      // pointer and lose the open mixer.
      s->mixer->close();
      mw_delete(s->mixer);
      s->mixer = nullptr;
      internal::driver_generation_advance();
      return r;
    }
  }
  // The system's clock counts milliseconds from this moment. Event start times and pause times are
  // taken from it.
  s->clock_start_ms = steady_ms();
  s->clock = 0;
  s->listener_count = 1;
  s->initialised = true;
  return kOk;
}

int event_system_set_media_path(EventSystemHandle system, const char* path) {
  if (int f = fault_code(Fault::kSetMediaPath)) return f;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = event_system_get(system);
  if (!s) return kErrInvalidHandle;
  // A null path clears the stored one, just as an empty string does.
  if (!path) path = "";
  // This is what bounds the copy below. The length leaves out the terminator, so media_path has to
  // hold one byte more than the limit.
  if (std::strlen(path) > kMaxPathLength) return kErrInvalidParam;
  std::strcpy(s->media_path, path);
  return kOk;
}

int event_system_update(EventSystemHandle system) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = event_system_get(system);
  if (!s) return kErrInvalidHandle;
  if (!s->initialised) return kErrNotInitialised;
  // Here the clock moves on, and not when it is read, so start times and reported positions are as
  // coarse as the interval between updates.
  s->clock = steady_ms() - s->clock_start_ms;
  // The mixer's lock once for the walk, not once for each instance's calls.
  struct Held {
    Mixer* mixer;
    ~Held() { mixer->release(); }
  } held{s->mixer};
  // The guard above releases the hold on return, so the music update and drop_finished still run
  // under it. The API lock is taken before the mixer's.
  s->mixer->hold();
  WalkShared shared;
  for (EventInstance* inst = s->instances.head; inst;) {
    // Read before the instance can be destroyed further down, which unlinks it and frees its
    // memory.
    EventInstance* next = inst->link.next;
    // The walk waits on each instance in turn: the next one's lines come in
    // while this one is applied.
    if (next) {
      for (size_t at = 0; at < sizeof(EventInstance); at += 64) __builtin_prefetch(reinterpret_cast<const char*>(next) + at);
    }
    if (inst->playing && inst->music_event) {
      // Its voices are the music's: it plays while the music does for it.
      if (!(music_player_bound(s->music_player) == inst && music_player_sounding(s->music_player))) {
        instance_end(inst);
      }
    } else if (inst->playing) {
      // The gains read nothing the mixer changes: worked out first, they
      // go in with the count of live voices.
      InstanceGains g;
      uint32_t live;
      if (walk_gains(inst, &shared, &g)) {
        // Counted only: a store of an equal value still dirties a line the
        // audio thread reads.
        live = s->mixer->held_live(inst, &inst->voice_place);
      } else {
        live = s->mixer->held_gains_if_live(inst, g.left, g.right, g.mono_left, g.mono_right, g.paused, g.pitch,
                                            &inst->voice_place);
        // With no live voice nobody received the gains, so they must not count as written.
        inst->walk_wrote = live != 0;
      }
      if (live == 0) instance_end(inst);
    }
    // A start time of 0 marks an instance that was obtained but not started yet; it must survive
    // updates until its owner starts it. Instances in keep mode also stay, so they can be started
    // again through the same handle.
    if (!inst->playing && inst->mode == kEventModeDefault && inst->start_time != 0) {
      internal::instance_destroy(inst);  // a finished instance; its handle goes stale
    }
    inst = next;
  }
  if (s->music_player) music_player_update(s->music_player, music_gains(s));
  s->mixer->drop_finished();
  return kOk;
}

int event_system_release(EventSystemHandle system) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = event_system_get(system);
  if (!s) return kErrInvalidHandle;
  release_system(s);
  return kOk;
}

int event_system_load_project(EventSystemHandle system, const char* name_or_image,
                              const LoadOptions* options, ProjectHandle* out) {
  if (out) *out = ProjectHandle{};
  if (int f = fault_code(Fault::kLoadProject)) return f;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = event_system_get(system);
  if (!s) return kErrInvalidHandle;
  if (!out) return kErrInvalidParam;
  const MiddlewareHooks hooks = middleware_hooks();
  if (!hooks.project_load) return s->initialised ? kErrFormat : kErrNotInitialised;
  SoundProject* p = nullptr;
  const int r = hooks.project_load(s, name_or_image, options, &p);
  if (r != kOk) return r;
  p->handle_index = internal::handle_new(HandleKind::kProject, p, 0);
  // The hook has already made the project, but without a handle the caller could not reach or
  // release it, so it is destroyed again.
  if (!p->handle_index) {
    sound_project_destroy(p);
    return kErrMemory;
  }
  *out = make_handle<ProjectHandle>(p->handle_index);
  return kOk;
}

int event_system_get_category(EventSystemHandle system, const char* path, SoundCategory** out) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (out) *out = nullptr;
  EventSystem* s = event_system_get(system);
  if (!s) return kErrInvalidHandle;
  return event_system_get_category(s, path, out);
}

int lowlevel_set_output_mode(LowLevelHandle lowlevel, int32_t mode) {
  if (int f = fault_code(Fault::kSetOutputMode)) return f;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = system_of(lowlevel);
  if (!s) return kErrInvalidHandle;
  // The mode is read when init opens the mixer. A later change would have no effect and is
  // therefore refused instead of stored.
  if (s->initialised) return kErrAlreadySet;
  s->output_mode = mode;
  return kOk;
}

int lowlevel_set_file_callbacks(LowLevelHandle lowlevel, FileOpenFn open, FileCloseFn close,
                                FileReadFn read, FileSeekFn seek, FileAsyncReadFn async_read,
                                FileAsyncCancelFn async_cancel, int32_t block_align) {
  if (int f = fault_code(Fault::kSetFileCallbacks)) return f;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = system_of(lowlevel);
  if (!s) return kErrInvalidHandle;
  // The four basic callbacks come together or not at all, and four nulls clear them. The two
  // asynchronous ones are stored without a check.
  if ((open || close || read || seek) && !(open && close && read && seek)) return kErrInvalidParam;
  s->file_callbacks = FileCallbacks{open, close, read, seek, async_read, async_cancel, block_align};
  return kOk;
}

// Reports one driver at most, and none until event_system_init has opened a mixer that has an
// output. lowlevel_set_driver accepts just the matching index 0.
int lowlevel_get_driver_count(LowLevelHandle lowlevel, int32_t* count) {
  if (!count) return kErrInvalidParam;
  if (int f = fault_code(Fault::kGetDriverCount)) return f;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = system_of(lowlevel);
  if (!s) return kErrInvalidHandle;
  *count = (s->mixer && s->mixer->output()) ? 1 : 0;
  return kOk;
}

int lowlevel_set_driver(LowLevelHandle lowlevel, int32_t driver) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = system_of(lowlevel);
  if (!s) return kErrInvalidHandle;
  if (driver != 0) return kErrInvalidParam;
  s->driver = driver;
  return kOk;
}

int lowlevel_set_listener_count(LowLevelHandle lowlevel, int32_t count) {
  if (int f = fault_code(Fault::kSetListenerCount)) return f;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = system_of(lowlevel);
  if (!s) return kErrInvalidHandle;
  if (count < 1 || count > int32_t(kMaxListeners)) return kErrInvalidParam;
  s->listener_count = uint32_t(count);
  return kOk;
}

int lowlevel_set_listener_attributes(LowLevelHandle lowlevel, int32_t listener, const Vector3* position,
                                     const Vector3* velocity, const Vector3* forward, const Vector3* up) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = system_of(lowlevel);
  if (!s) return kErrInvalidHandle;
  // The index is tested against the current count, so lowlevel_set_listener_count comes first when
  // there is more than one listener. A null pointer leaves its attribute as it was. Sounding
  // voices are not touched here: the next update notices that listener 0 has moved and reworks the
  // pans.
  if (listener < 0 || uint32_t(listener) >= s->listener_count) return kErrInvalidParam;
  Listener& l = s->listeners[listener];
  if (position) l.position = *position;
  if (velocity) l.velocity = *velocity;
  if (forward) l.forward = *forward;
  if (up) l.up = *up;
  return kOk;
}

// ----- projects and groups

SoundProject* project_get(ProjectHandle project) { return lookup<SoundProject>(project, HandleKind::kProject); }
ProjectGroup* group_get(GroupHandle group) { return lookup<ProjectGroup>(group, HandleKind::kGroup); }
EventInstance* event_instance_get(EventHandle event) { return lookup<EventInstance>(event, HandleKind::kEvent); }

int project_release(ProjectHandle project) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  SoundProject* p = project_get(project);
  if (!p) return kErrInvalidHandle;
  sound_project_destroy(p);
  return kOk;
}

int project_get_info(ProjectHandle project, ProjectInfo* info) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  SoundProject* p = project_get(project);
  if (!p) return kErrInvalidHandle;
  if (!info) return kErrInvalidParam;
  info->index = p->index;
  info->name = p->name;
  info->group_count = int32_t(p->group_list.count);
  info->event_count = int32_t(p->event_count);
  return kOk;
}

int project_get_group(ProjectHandle project, const char* name, int32_t, GroupHandle* out) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (out) *out = GroupHandle{};
  SoundProject* p = project_get(project);
  if (!p) return kErrInvalidHandle;
  if (!name || !out) return kErrInvalidParam;
  for (ProjectGroup* g = p->group_list.head; g; g = g->link.next) {
    const char* n = project_string(p, g->name_ref);
    if (n && std::strcmp(n, name) == 0) return group_handle(g, out);
  }
  return kErrNotFound;
}

int project_get_group_at(ProjectHandle project, int32_t index, int32_t, GroupHandle* out) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (out) *out = GroupHandle{};
  SoundProject* p = project_get(project);
  if (!p) return kErrInvalidHandle;
  if (!out) return kErrInvalidParam;
  if (index < 0) return kErrInvalidParam;
  // A bad index gives kErrInvalidParam, whereas a name that is not there gives kErrNotFound in
  // project_get_group.
  ProjectGroup* g = p->group_list.at(uint32_t(index));
  if (!g) return kErrInvalidParam;
  return group_handle(g, out);
}

int project_get_group_count(ProjectHandle project, int32_t* count) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  SoundProject* p = project_get(project);
  if (!p) return kErrInvalidHandle;
  if (!count) return kErrInvalidParam;
  *count = int32_t(p->group_list.count);
  return kOk;
}

int group_get_info(GroupHandle group, int32_t* index, const char** name) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  ProjectGroup* g = group_get(group);
  if (!g) return kErrInvalidHandle;
  if (index) {
    // The stored index is used for a group without a parent. A subgroup instead reports its place
    // among its siblings, counted from the head of the parent's list: the third one gets 2.
    int32_t i = int32_t(g->index);
    if (g->parent) {
      i = 0;
      for (ProjectGroup* s = g->parent->subgroup_list.head; s && s != g; s = s->link.next) ++i;
    }
    *index = i;
  }
  if (name) *name = project_string(g->project, g->name_ref);
  return kOk;
}

int group_get_group(GroupHandle group, const char* name, int32_t, GroupHandle* out) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (out) *out = GroupHandle{};
  ProjectGroup* g = group_get(group);
  if (!g) return kErrInvalidHandle;
  if (!name || !out) return kErrInvalidParam;
  for (ProjectGroup* s = g->subgroup_list.head; s; s = s->link.next) {
    const char* n = project_string(s->project, s->name_ref);
    if (n && std::strcmp(n, name) == 0) return group_handle(s, out);
  }
  return kErrNotFound;
}

int group_get_group_at(GroupHandle group, int32_t index, int32_t, GroupHandle* out) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (out) *out = GroupHandle{};
  ProjectGroup* g = group_get(group);
  if (!g) return kErrInvalidHandle;
  if (!out || index < 0) return kErrInvalidParam;
  ProjectGroup* s = g->subgroup_list.at(uint32_t(index));
  if (!s) return kErrInvalidParam;
  return group_handle(s, out);
}

int group_get_group_count(GroupHandle group, int32_t* count) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  ProjectGroup* g = group_get(group);
  if (!g) return kErrInvalidHandle;
  if (!count) return kErrInvalidParam;
  *count = int32_t(g->subgroup_list.count);
  return kOk;
}

int group_set_user_data(GroupHandle group, void* data) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  ProjectGroup* g = group_get(group);
  if (!g) return kErrInvalidHandle;
  g->user_data = data;
  return kOk;
}

int group_get_user_data(GroupHandle group, void** data) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  ProjectGroup* g = group_get(group);
  if (!g) return kErrInvalidHandle;
  if (!data) return kErrInvalidParam;
  *data = g->user_data;
  return kOk;
}

namespace {

// The banks the group's own events name, with the sub-sounds of each.
struct BankUse {
  ProjectBank* bank;
  std::vector<uint32_t, MwAllocator<uint32_t>> subsounds;
};

// Goes from events through layers and placements to variants and makes one entry for each bank. A
// sub-sound named by several variants is listed several times. The vectors can throw
// std::bad_alloc, which the callers must catch because the API reports errors as codes.
void collect_bank_uses(ProjectGroup* g, std::vector<BankUse, MwAllocator<BankUse>>& uses) {
  SoundProject* p = g->project;
  for (Event* e = g->events.head; e; e = e->group_link.next) {
    if (!e->body) continue;
    for (EventLayer* l = e->body->layers.head; l; l = l->link.next) {
      for (SoundPlacement* pl = l->placements.head; pl; pl = pl->link.next) {
        VariantSet* set = pl->data ? pl->data->variant_set : nullptr;
        for (uint32_t i = 0; set && set->variants && i < set->kept; ++i) {
          const Variant& v = set->variants[i];
          if (v.kind != 0 || v.word_a >= p->bank_count) continue;
          ProjectBank* bank = &p->banks[v.word_a];
          BankUse* use = nullptr;
          for (BankUse& u : uses) use = u.bank == bank ? &u : use;
          if (!use) {
            uses.push_back(BankUse{bank, {}});
            // Taken after push_back, which may move the entries and invalidate earlier pointers
            // into the vector.
            use = &uses.back();
          }
          use->subsounds.push_back(v.word_b);
        }
      }
    }
  }
}

void stop_group_instances(ProjectGroup* g) {
  for (Event* e = g->events.head; e; e = e->group_link.next) {
    for (uint32_t i = 0; e->instance_slots && i < e->instance_limit; ++i) {
      if (e->instance_slots[i]) event_instance_stop(e->instance_slots[i], true);
    }
  }
}

}  // namespace

int group_load_data(GroupHandle group, uint32_t, uint32_t) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  ProjectGroup* g = group_get(group);
  if (!g) return kErrInvalidHandle;
  EventSystem* s = g->project->event_system;
  if (!s || !s->initialised) return kErrNotInitialised;
  try {
    std::vector<BankUse, MwAllocator<BankUse>> uses;
    collect_bank_uses(g, uses);
    size_t done = 0;
    int r = kOk;
    // The break skips the increment, so on failure done is the number of banks acquired, and
    // exactly those are released. If the second of three banks fails, done is 1 and the first one
    // is given back.
    for (; done < uses.size() && r == kOk; ++done) {
      r = bank_data_acquire(s, uses[done].bank, uses[done].subsounds.data(), uint32_t(uses[done].subsounds.size()));
      if (r != kOk) break;
    }
    if (r != kOk) {
      for (size_t i = 0; i < done; ++i) bank_data_release(s, uses[i].bank);
      return r;
    }
  } catch (const std::bad_alloc&) {
    return kErrMemory;
  }
  // Counts successful loads, so that group_free_data can pair each of them with one release of the
  // banks.
  ++g->data_users;
  return kOk;
}

int group_free_data(GroupHandle group, uint32_t, int32_t) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  ProjectGroup* g = group_get(group);
  if (!g) return kErrInvalidHandle;
  EventSystem* s = g->project->event_system;
  // The voices play sounds that belong to the banks, so they are stopped before the data is
  // released. This happens on each call, even while other loads of the group are outstanding.
  stop_group_instances(g);
  // Without an outstanding load there is nothing to give back, and the call still succeeds. Going
  // on would release banks that this group did not acquire.
  if (g->data_users == 0) return kOk;
  --g->data_users;
  try {
    std::vector<BankUse, MwAllocator<BankUse>> uses;
    // The list from loading was not kept but is built again, so the release matches the load only
    // as long as the group's events name the same banks.
    collect_bank_uses(g, uses);
    for (BankUse& u : uses) bank_data_release(s, u.bank);
  } catch (const std::bad_alloc&) {
    return kErrMemory;
  }
  return kOk;
}

int group_get_state(GroupHandle group, uint32_t* state) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  ProjectGroup* g = group_get(group);
  if (!g) return kErrInvalidHandle;
  if (!state) return kErrInvalidParam;
  *state = group_sounds(g) ? kGroupStatePlaying : 0;
  return kOk;
}

int group_get_event(GroupHandle group, const char* name, int32_t mode, EventHandle* out) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (out) *out = EventHandle{};
  ProjectGroup* g = group_get(group);
  if (!g) return kErrInvalidHandle;
  if (!out) return kErrInvalidParam;
  return event_for_mode(g, group_event_named(g, name), mode, out);
}

int group_get_event_at(GroupHandle group, int32_t index, int32_t mode, EventHandle* out) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (out) *out = EventHandle{};
  ProjectGroup* g = group_get(group);
  if (!g) return kErrInvalidHandle;
  if (!out) return kErrInvalidParam;
  return event_for_mode(g, group_event_at(g, index), mode, out);
}

// ----- events

int event_instance_stop(EventInstance* inst, bool) {
  if (!inst) return kErrInvalidHandle;
  if (inst->mode == kEventModeInfoOnly) return kErrInvalidParam;
  MusicPlayer* player = inst->system ? inst->system->music_player : nullptr;
  if (inst->music_event && player && music_player_bound(player) == inst) {
    // The music plays on to its transition point; a start there may move it
    // to another theme instead.
    music_player_cue_stop(player, &inst->music_cue);
    // Unbinding lets the instance end now while the music plays on. From then on music_gains finds
    // no bound event and uses the music's output group.
    music_player_unbind(player, inst);
  }
  if (inst->system && inst->system->mixer) inst->system->mixer->stop_voices(inst);
  instance_end(inst);
  return kOk;
}

void event_instance_update_pause(EventInstance* inst) {
  // An instance that is not playing has nothing to change; it picks up the pause state when
  // event_start applies its gains.
  if (inst && inst->playing) instance_apply(inst);
}

int event_start(EventHandle event) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  if (inst->mode == kEventModeInfoOnly) return kErrInvalidParam;
  EventSystem* s = inst->system;
  Event* e = inst->event;
  if (!s->mixer) return kErrNotInitialised;
  // Starting an instance that plays restarts it. The stop drops the old voices and takes the
  // instance out of its category's count, which would otherwise rise twice.
  if (inst->playing) event_instance_stop(inst, true);
  inst->walk_wrote = false;  // new voices start paused
  const MiddlewareHooks hooks = middleware_hooks();
  // Asked before a voice is added or the instance counted, so a refusal by the category leaves
  // nothing started.
  if (hooks.category_make_room && inst->category) {
    const int r = hooks.category_make_room(inst->category, inst);
    if (r != kOk) return r;
  }
  if (inst->music_event) {
    MusicPlayer* player = music_player_of(s);
    if (!player) return kErrMemory;
    const int r = music_player_cue_start(player, inst->music_cue, inst);
    if (r != kOk) return r;
  } else {
    SoundProject* p = e->project;
    for (EventLayer* l = e->body ? e->body->layers.head : nullptr; l; l = l->link.next) {
      for (SoundPlacement* pl = l->placements.head; pl; pl = pl->link.next) {
        // Chosen again on each start, so one event can sound different from play to play. A
        // placement without a usable sound adds no voice; an event left with none still starts and
        // is ended by the next update.
        const Variant* v = pick_variant(s, pl->data ? pl->data->variant_set : nullptr);
        const DecodedSound* sound = variant_sound(p, v);
        // A bank need not say that its sound loops (a packed-header one
        // cannot): the event's placement may.
        if (sound && !s->mixer->add_voice(inst, sound, (pl->flags & kPlacementLoops) != 0)) return kErrMemory;
      }
    }
  }
  inst->playing = true;
  inst->flags |= kInstanceActive;
  // The event clock in the upper word (what a full category compares), a
  // non-zero lower word: a started instance never has start time 0.
  inst->start_time = (uint64_t(s->clock) << 32) | 1u;
  if (inst->category) {
    ++inst->category->active_instances;
    inst->counted = true;
  }
  if (inst->music_event) {
    // Gives the music its gains right away instead of at the next update.
    music_player_update(s->music_player, music_gains(s));
  } else {
    // Comes last because the voices were added paused: this call sends them their gains together
    // with the real pause state.
    instance_apply(inst);
  }
  return kOk;
}

int event_stop(EventHandle event, int32_t immediate) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  return event_instance_stop(inst, immediate != 0);
}

int event_get_info(EventHandle event, int32_t* index, const char** name, EventInfo* info) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  Event* e = inst->event;
  if (index) {
    int32_t i = 0;
    // Counts from the head of the group's event list, so an event without a group reports 0.
    for (Event* x = e->group ? e->group->events.head : nullptr; x && x != e; x = x->group_link.next) ++i;
    *index = i;
  }
  if (name) *name = project_string(e->project, e->name_ref);
  if (info) {
    info->project_index = e->project ? int32_t(e->project->index) : 0;
    int32_t active = 0;
    for (uint32_t i = 0; e->instance_slots && i < e->instance_limit; ++i) {
      active += (e->instance_slots[i] && e->instance_slots[i]->playing) ? 1 : 0;
    }
    info->instances_active = active;
    // The upper word of the start time is the clock at the start: a clock of 5000 and a start at
    // 4200 give 800. Time spent paused is not taken off, and the value moves on with
    // event_system_update.
    info->position_ms = inst->playing ? uint32_t(inst->system->clock - (inst->start_time >> 32)) : 0;
  }
  return kOk;
}

namespace {

int parameter_handle(EventInstance* inst, uint32_t index, ParameterHandle* out) {
  if (index >= inst->param_count) return kErrInvalidParam;
  if (!inst->param_handles[index]) {
    // The instance is the object and the parameter's index the extra word, so parameter calls find
    // both from the handle alone. instance_destroy frees these handles together with the instance.
    inst->param_handles[index] = internal::handle_new(HandleKind::kParameter, inst, index);
    if (!inst->param_handles[index]) return kErrMemory;
  }
  *out = make_handle<ParameterHandle>(inst->param_handles[index]);
  return kOk;
}

EventParameterDef* parameter_def(const EventInstance* inst, uint32_t index) {
  return inst->event->body ? inst->event->body->parameters.at(index) : nullptr;
}

}  // namespace

int event_get_parameter(EventHandle event, const char* name, ParameterHandle* out) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (out) *out = ParameterHandle{};
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  if (!name || !out) return kErrInvalidParam;
  // Counts along with the definitions, because param_values and param_handles are indexed in the
  // order of that list.
  uint32_t i = 0;
  for (EventParameterDef* d = inst->event->body ? inst->event->body->parameters.head : nullptr; d;
       d = d->link.next, ++i) {
    const char* n = project_string(inst->event->project, d->name_ref);
    if (n && std::strcmp(n, name) == 0) return parameter_handle(inst, i, out);
  }
  return kErrNotFound;
}

int event_get_parameter_at(EventHandle event, int32_t index, ParameterHandle* out) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (out) *out = ParameterHandle{};
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  if (!out || index < 0) return kErrInvalidParam;
  return parameter_handle(inst, uint32_t(index), out);
}

int event_get_parameter_count(EventHandle event, int32_t* count) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  if (!count) return kErrInvalidParam;
  *count = int32_t(inst->param_count);
  return kOk;
}

int event_set_property_at(EventHandle event, int32_t property, const void* value, int32_t) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  if (!value) return kErrInvalidParam;
  if (property != kPropertyGainFactor) return kOk;  // other properties have no effect here
  float v;
  // Copied as bytes, so the caller's pointer needs no particular alignment. A NaN or negative
  // factor is stored as it is and silenced by instance_mix.
  std::memcpy(&v, value, sizeof(v));
  inst->gain_factor = v;
  if (inst->playing) instance_apply(inst);
  return kOk;
}

int event_set_volume(EventHandle event, float volume) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  // Clamps to the range from 0 to 1. NaN fails both comparisons and is stored, and instance_mix
  // then makes the gain 0.
  inst->volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
  if (inst->playing) instance_apply(inst);
  return kOk;
}

int event_set_volume_until_update(EventHandle event, float volume) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  const float v = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
  // Setting the same bits again does not reach the mixer and leaves walk_wrote alone, so the next
  // update can skip the instance too. A caller that sets the volume on each frame thus costs
  // little.
  const bool same = std::bit_cast<uint32_t>(v) == std::bit_cast<uint32_t>(inst->volume);
  inst->volume = v;
  if (inst->playing && !same) instance_apply(inst);
  return kOk;
}

int event_get_volume(EventHandle event, float* volume) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  if (!volume) return kErrInvalidParam;
  *volume = inst->volume;
  return kOk;
}

int event_set_paused(EventHandle event, int32_t paused) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  inst->paused = paused != 0;
  if (inst->paused) inst->pause_time = inst->system->clock;
  if (inst->playing) instance_apply(inst);
  return kOk;
}

int event_get_paused(EventHandle event, int32_t* paused) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  if (!paused) return kErrInvalidParam;
  *paused = inst->paused ? 1 : 0;
  return kOk;
}

int event_set_3d_attributes(EventHandle event, const Vector3* position, const Vector3* velocity,
                            const Vector3*) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  // A null pointer keeps the previous value, so position and velocity can be set separately.
  if (position) inst->position = *position;
  if (velocity) inst->velocity = *velocity;
  if (inst->playing) instance_apply(inst);
  return kOk;
}

int event_get_output_group(EventHandle event, OutputGroupHandle* out) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (out) *out = OutputGroupHandle{};
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  if (!out) return kErrInvalidParam;
  // Capturing starts with the first request, so the spectrum has no samples from before it. The
  // handle lasts as long as the instance: instance_destroy frees it and ends the capture.
  if (!inst->output_group_handle) {
    inst->output_group_handle = internal::handle_new(HandleKind::kOutputGroup, inst, 0);
    if (!inst->output_group_handle) return kErrMemory;
    // Its voices' mix is kept from now on for the spectrum.
    if (inst->system && inst->system->mixer) inst->system->mixer->capture_begin(inst);
  }
  *out = make_handle<OutputGroupHandle>(inst->output_group_handle);
  return kOk;
}

int output_group_get_spectrum(OutputGroupHandle group, float* values, int32_t count, int32_t channel_offset,
                              int32_t window) {
  if (int f = fault_code(Fault::kSpectrum)) return f;
  try {
    std::vector<float, MwAllocator<float>> block;
    {
      std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
      EventInstance* inst = lookup<EventInstance>(group, HandleKind::kOutputGroup);
      if (!inst) return kErrInvalidHandle;
      // A power-of-two count of values from one channel, rectangular window.
      if (!values || count < 1 || uint32_t(count) > kMaxSpectrumValues || (count & (count - 1)) != 0 ||
          channel_offset < 0 || uint32_t(channel_offset) >= kNullSinkChannels || window != 0) {
        return kErrInvalidParam;
      }
      Mixer* mixer = inst->system ? inst->system->mixer : nullptr;
      if (!mixer) return kErrNotInitialised;
      // The transform takes twice as many samples as it gives values: 512 values need 1024
      // samples.
      block.resize(size_t(count) * 2);
      if (!mixer->capture_read(inst, block.data(), uint32_t(count) * 2)) return kErrNotFound;
    }
    // Works on a private copy after the inner block has released the lock, so a long transform
    // does not hold up other calls.
    spectrum_magnitudes(block.data(), uint32_t(count), values);
  } catch (const std::bad_alloc&) {
    return kErrMemory;
  }
  return kOk;
}

// ----- parameters

int parameter_get_info(ParameterHandle parameter, int32_t* index, const char** name) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  uint32_t i = 0;
  auto* inst = lookup<EventInstance>(parameter, HandleKind::kParameter, &i);
  if (!inst) return kErrInvalidHandle;
  if (index) *index = int32_t(i);
  if (name) {
    const EventParameterDef* d = parameter_def(inst, i);
    *name = d ? project_string(inst->event->project, d->name_ref) : nullptr;
  }
  return kOk;
}

int parameter_set_value(ParameterHandle parameter, float value) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  uint32_t i = 0;
  auto* inst = lookup<EventInstance>(parameter, HandleKind::kParameter, &i);
  if (!inst) return kErrInvalidHandle;
  if (i < inst->param_count) inst->param_values[i] = value;
  // For a music event the value also goes to the music parameter of the same name. That one lives
  // in the music tables and not in the instance, so other events and music_set_parameter_value
  // write to the same place.
  if (inst->music_event && i < inst->param_count) {
    uint32_t k = 0;
    const EventParameterDef* d = inst->event->body ? inst->event->body->parameters.head : nullptr;
    for (; d && k < i; d = d->link.next) ++k;
    MusicParameter* m = d ? music_parameter_named(project_string(inst->event->project, d->name_ref)) : nullptr;
    // An equal value does not disturb the player. Because the equality is negated, a NaN counts as
    // a change each time it is set.
    if (m && !(m->value == value)) {
      m->value = value;
      music_player_changed(inst->system->music_player);
    }
  }
  return kOk;
}

int parameter_get_value(ParameterHandle parameter, float* value) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  uint32_t i = 0;
  auto* inst = lookup<EventInstance>(parameter, HandleKind::kParameter, &i);
  if (!inst) return kErrInvalidHandle;
  if (!value) return kErrInvalidParam;
  *value = i < inst->param_count ? inst->param_values[i] : 0.0f;
  return kOk;
}

int parameter_trigger(ParameterHandle parameter) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (!lookup<EventInstance>(parameter, HandleKind::kParameter)) return kErrInvalidHandle;
  return kOk;
}

// ----- music

namespace {

// The first entry of a name list whose name begins with the filter (every
// name for a null or empty filter).
const MusicEntry* name_list_first(const MusicNameList& list, const char* filter) {
  // With length 0 strncmp finds any two strings equal, so a null or empty filter takes the first
  // entry that has a name.
  const size_t n = filter ? std::strlen(filter) : 0;
  for (uint32_t i = 0; list.entries && i < list.count; ++i) {
    const char* name = list.entries[i].name;
    if (name && std::strncmp(name, filter ? filter : "", n) == 0) return &list.entries[i];
  }
  return nullptr;
}

// A prepared cue.
struct MusicCueState {
  // Kept so that music_cues_release can find and delete the cues of a system that goes away; a cue
  // left behind would point to freed memory.
  EventSystem* system;
  uint32_t cue_id;
};

}  // namespace

namespace {

void music_cues_release(EventSystem* s) {
  Handles& h = handles();
  // The handle table is the only place that lists prepared cues, so it is searched in full, past
  // the placeholder slot. handle_free does not resize the table, which lets slots be freed during
  // the walk.
  for (uint32_t i = 1; i < h.slots.size(); ++i) {
    if (h.slots[i].kind != HandleKind::kMusicCue) continue;
    auto* c = static_cast<MusicCueState*>(h.slots[i].object);
    if (c->system != s) continue;
    internal::handle_free(i);
    mw_delete(c);
  }
}

}  // namespace

int music_get_cues(MusicSystemHandle music, MusicIterator* iterator, const char* filter) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (!lookup<EventSystem>(music, HandleKind::kMusic)) return kErrInvalidHandle;
  if (!iterator) return kErrInvalidParam;
  const MusicTables t = music_tables();
  // Missing tables or no match still count as success and leave a null entry, so callers must test
  // the entry and not the result code.
  iterator->entry = t.cues ? name_list_first(t.cues->names, filter) : nullptr;
  iterator->filter = filter;
  return kOk;
}

int music_get_parameters(MusicSystemHandle music, MusicIterator* iterator, const char* filter) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (!lookup<EventSystem>(music, HandleKind::kMusic)) return kErrInvalidHandle;
  if (!iterator) return kErrInvalidParam;
  const MusicTables t = music_tables();
  iterator->entry = t.parameters ? name_list_first(t.parameters->names, filter) : nullptr;
  iterator->filter = filter;
  return kOk;
}

int music_prepare_cue(MusicSystemHandle music, uint32_t cue_id, MusicCueHandle* out) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (out) *out = MusicCueHandle{};
  EventSystem* s = lookup<EventSystem>(music, HandleKind::kMusic);
  if (!s) return kErrInvalidHandle;
  if (!out) return kErrInvalidParam;
  const MusicTables t = music_tables();
  // An unknown id is refused here already, before anything is allocated. The cue keeps the id and
  // not the table entry found.
  if (!t.cues || !music_id_index_find(&t.cues->index, cue_id)) return kErrNotFound;
  auto* cue = mw_new<MusicCueState>();
  if (!cue) return kErrMemory;
  cue->system = s;
  cue->cue_id = cue_id;
  const uint32_t h = internal::handle_new(HandleKind::kMusicCue, cue, 0);
  if (!h) {
    mw_delete(cue);
    return kErrMemory;
  }
  out->index = h;
  out->serial = internal::handle_serial(h);
  return kOk;
}

int music_set_parameter_value(MusicSystemHandle music, uint32_t parameter_id, float value) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (!lookup<EventSystem>(music, HandleKind::kMusic)) return kErrInvalidHandle;
  const MusicTables t = music_tables();
  auto* p = t.parameters ? static_cast<MusicParameter*>(music_id_index_find(&t.parameters->index, parameter_id))
                         : nullptr;
  if (!p) return kErrNotFound;
  // The value lives in the music tables, which are fetched without naming a system. The player is
  // told about real changes only, and NaN counts as one.
  if (!(p->value == value)) {
    p->value = value;
    music_player_changed(lookup<EventSystem>(music, HandleKind::kMusic)->music_player);
  }
  return kOk;
}

int music_get_parameter_value(MusicSystemHandle music, uint32_t parameter_id, float* value) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  if (!lookup<EventSystem>(music, HandleKind::kMusic)) return kErrInvalidHandle;
  if (!value) return kErrInvalidParam;
  const MusicTables t = music_tables();
  auto* p = t.parameters ? static_cast<MusicParameter*>(music_id_index_find(&t.parameters->index, parameter_id))
                         : nullptr;
  if (!p) return kErrNotFound;
  *value = p->value;
  return kOk;
}

// A released cue that plays ends as a stop ends it.
int music_cue_release(MusicCueHandle cue) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  auto* c = lookup<MusicCueState>(cue, HandleKind::kMusicCue);
  if (!c) return kErrInvalidHandle;
  // While an event is bound, the music belongs to that event, and letting go of a prepared cue
  // must not stop it.
  if (!music_player_bound(c->system->music_player)) music_player_cue_stop(c->system->music_player, &c->cue_id);
  internal::handle_free(cue.index);
  mw_delete(c);
  return kOk;
}

int music_cue_start(MusicCueHandle cue) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  auto* c = lookup<MusicCueState>(cue, HandleKind::kMusicCue);
  if (!c) return kErrInvalidHandle;
  EventSystem* s = c->system;
  // Tested on its own so that music not yet started is reported differently from a player that
  // could not be made.
  if (!s->music_player_started) return kErrNotInitialised;
  MusicPlayer* player = music_player_of(s);
  if (!player) return kErrMemory;
  // Without an instance the cue plays for no event, so its gains come from the music's output
  // group.
  const int r = music_player_cue_start(player, c->cue_id, nullptr);
  if (r != kOk) return r;
  music_player_update(player, music_gains(s));
  return kOk;
}

int music_cue_stop(MusicCueHandle cue) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  auto* c = lookup<MusicCueState>(cue, HandleKind::kMusicCue);
  if (!c) return kErrInvalidHandle;
  music_player_cue_stop(c->system->music_player, &c->cue_id);
  return kOk;
}

int music_player_start(EventSystem* s, ChannelGroup* output, const MusicSettings* settings) {
  if (!s) return kErrInvalidParam;
  // A second start succeeds but keeps the first output and settings. The player itself is not made
  // here but by music_player_of, when a cue is first started.
  if (s->music_player_started) return kOk;
  if (settings && !s->music_settings) {
    s->music_settings = mw_new<MusicSettings>(*settings);
    if (!s->music_settings) return kErrMemory;
  }
  s->music_output = output;
  s->music_player_started = true;
  return kOk;
}

void music_player_stop(EventSystem* s) {
  if (!s) return;
  for (EventInstance* inst = s->instances.head; inst; inst = inst->link.next) {
    if (inst->music_event) {
      // Cleared so that the update no longer asks a player that is about to go whether it sounds
      // for this instance. The flag is worked out when an instance is made, so existing instances
      // do not turn into music again if the music is started later.
      inst->music_event = false;
      if (inst->playing) instance_end(inst);
    }
  }
  music_player_destroy(s->music_player);
  s->music_player = nullptr;
  s->music_player_started = false;
  s->music_output = nullptr;
  // Freed after the player, which was created with a pointer to these settings.
  mw_delete(s->music_settings);
  s->music_settings = nullptr;
}

// ----- presets

int preset_find(EventSystem* s, const char* name, NamedPreset** out) {
  if (out) *out = nullptr;
  if (!s || !name) return kErrInvalidParam;
  for (NamedPreset* p = s->presets.head; p; p = p->link.next) {
    if (p->name && std::strcmp(p->name, name) == 0) {
      if (out) *out = p;
      return kOk;
    }
  }
  // A name that is not found gives kErrInvalidParam, not kErrNotFound as in the group and event
  // lookups.
  return kErrInvalidParam;
}

void preset_destroy(NamedPreset* preset) {
  if (!preset) return;
  // The system's list has to lose the preset before it is freed; release_system also depends on
  // this to reach the end of its loop.
  if (preset->system) preset->system->presets.remove(preset);
  mw_free(preset->name);
  mw_free(preset);
}

int event_system_get_preset(EventSystemHandle system, const char* name, PresetValues* out) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = event_system_get(system);
  if (!s) return kErrInvalidHandle;
  NamedPreset* p = nullptr;
  if (!name || !out || preset_find(s, name, &p) != kOk) return kErrInvalidParam;
  *out = p->values;
  return kOk;
}

// ----- instances by event, rank and notification

int event_get_instance(Event* e, int32_t mode, EventHandle* out) {
  if (!out) return kErrInvalidParam;
  *out = EventHandle{};
  if (!e || !e->group) return kErrInvalidParam;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  return event_for_mode(e->group, e, mode, out);
}

int event_instance_get_rank_value(EventInstance* inst, uint32_t* rank) {
  if (!inst) return kErrInvalidHandle;
  if (!rank) return kErrInvalidParam;
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  const ChannelMix mix = instance_mix(inst);
  // A paused instance ranks 0 however loud it is set. Otherwise the rank follows the gain without
  // its pan, so a gain of 0.5 gives half of kRankFullScale.
  const float level = mix.paused ? 0.0f : mix.volume;
  *rank = uint32_t(std::lround(double(level) * kRankFullScale));
  return kOk;
}

int event_instance_notify(EventInstance* inst, uint32_t kind, void* param1, void* param2) {
  if (!inst) return kErrInvalidHandle;
  // Having no callback counts as success; otherwise the callback's own result is returned. No lock
  // is taken here, so the callback runs under the API lock only if the caller holds it.
  if (!inst->user_callback) return kOk;
  return inst->user_callback(inst, kind, param1, param2, inst->user_data);
}

int event_set_callback(EventHandle event, EventCallback callback, void* user_data) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventInstance* inst = event_instance_get(event);
  if (!inst) return kErrInvalidHandle;
  inst->user_callback = callback;
  inst->user_data = user_data;
  return kOk;
}

// ----- tests

audio::AudioSystem* event_system_output(EventSystemHandle system) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = event_system_get(system);
  return s && s->mixer ? s->mixer->output() : nullptr;
}

bool event_system_pump(EventSystemHandle system, uint32_t frames) {
  // Fetched under the lock but pumped without it, so mixing does not block other API calls. The
  // caller must therefore keep the system from being released until the pump returns.
  Mixer* mixer = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
    EventSystem* s = event_system_get(system);
    mixer = s ? s->mixer : nullptr;
  }
  return mixer && mixer->pump(frames);
}

uint32_t event_system_voice_count(EventSystemHandle system) {
  std::lock_guard<std::recursive_mutex> lock(internal::api_mutex());
  EventSystem* s = event_system_get(system);
  return s && s->mixer ? s->mixer->voice_count() : 0;
}

}  // namespace kiln::soundmw
