// Event groups and their events.
#include <bit>
#include <cstring>

#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/services.h"
#include "sound/formats/body_readers.h"
#include "sound/formats/constants.h"

namespace vantor {

using namespace sound;

namespace {

constexpr uint32_t kMinEventBytes = 120;

const char* project_string_of(const mw::SoundProject* p, uint32_t ref) {
  const char* s = mw::project_string(p, ref);
  return s ? s : "";
}

// Limits v to 0 through hi and returns the float's bit pattern, because an event's p slots are
// 32-bit words. With hi at 100, 250 gives the bits of 100 and -3 those of 0. The first test is a
// negated comparison since every ordered comparison with NaN is false.
uint32_t clamp_real(float v, float hi) {
  if (!(v >= 0.0f)) v = 0.0f;  // NaN too
  if (v > hi) v = hi;
  return std::bit_cast<uint32_t>(v);
}

// Reads one event in the file's field order. Each version test decides whether a field's bytes are
// present, so a wrong test shifts everything read after it. Once the event is created, failures go
// through fail, which releases it. It joins the group's list as the last step, so that list never
// holds a half-read event.
int event_read(mw::ProjectGroup* g, ProjectIn& in, uint32_t version, const mw::LoadOptions* options,
               uint32_t* counter) {
  mw::SoundProject* p = g->project;
  mw::EventSystem* system = p->event_system;
  // 1, 2.
  uint32_t kind = version >= 0x00340000 ? in.u32() : 8;
  if (in.status() != mw::kOk) return in.status();
  mw::Event* e = nullptr;
  int r = mw::event_system_create_event(system, kind, p->memory, &e);
  if (r != mw::kOk) return r;
  // With a reserve in the load options, a kind with bit 0x10 also gets 0x20, and for such kinds no
  // instance_slots array is allocated below.
  if (SOUNDMW_LOAD_OPTION(options, instance_reserve) && options->instance_reserve != 0 && (kind & 0x10)) {
    kind |= 0x20;
  }
  e->kind = uint16_t(kind);
  e->flags = kind & 0xFFFF;
  e->project = p;
  e->id = mw::event_system_event_id(system, counter);
  e->group = g;
  ++system->load_event_counter;
  const auto fail = [&](int code) {
    mw::event_release(e);
    return code;
  };
  // 4, 5.
  if (version >= 0x00410000) {
    e->name_ref = in.u32();
  } else {
    e->name_ref = in.old_name(p, (system->option_word & mw::kOptionDropNames) != 0);
  }
  if (version >= 0x003A0000) {
    // The 16 bytes are read whether or not identifiers are kept, since the fields after them are
    // found only by reading on in order.
    uint8_t id[16];
    in.bytes(id, 16);
    if (system->option_word & mw::kOptionIdentifiers) {
      e->has_identifier = true;
      std::memcpy(e->identifier, id, 16);
    }
  }
  // 6 to 9.
  e->p[1] = in.u32();
  e->p[2] = in.u32();
  if (version >= 0x001B0000) e->p[3] = in.u32();
  if (version >= 0x00200000) {
    e->p[4] = in.u32();
    // Files from 0x200000 up to 0x210000 hold the complement of this value: a stored 0.25 becomes
    // 0.75.
    if (version < 0x00210000) e->p[4] = std::bit_cast<uint32_t>(1.0f - std::bit_cast<float>(e->p[4]));
  }
  e->p[5] = version >= 0x000A0000 ? in.u32() : 128;
  const int32_t limit = in.i32();
  if (in.status() != mw::kOk) return fail(in.status());
  // Kept between 1 and kMaxInstanceLimit, so a stored 0 or -5 gives 1. The signed test has to come
  // first: taken as unsigned, -5 would look like a huge limit and end at the maximum.
  e->instance_limit = limit < 1 ? 1 : (uint32_t(limit) > mw::kMaxInstanceLimit ? mw::kMaxInstanceLimit : uint32_t(limit));
  if (!(kind & 0x20)) {
    e->instance_slots = mw::mw_new_array<mw::EventInstance*>(e->instance_limit);
    if (!e->instance_slots) return fail(mw::kErrMemory);
  }
  // 11 to 15.
  e->p[6] = version >= 0x00380000 ? in.u32() : 10000;
  e->p[7] = in.u32();
  e->p[8] = in.u32();
  e->p[9] = in.u32();
  if (version >= 0x00450000) {
    e->p10 = in.u32() != 0 ? 1 : 0;
    e->p10b = in.u32();
  }
  // Older files carry a music flag instead: the event goes into the
  // music category at once.
  if (version >= 0x000F0000) {
    // Both branches consume one word. In the older form the read stands first in the condition, so
    // it happens even without a music category.
    e->flags |= in.u32();
  } else if (in.u32() && system->music_category && !e->category) {
    e->category = system->music_category;
    system->music_category->events.push_back(e);
  }
  if (version < 0x00090000) {
    // The default speaker table, and the record goes on at the body.
    for (uint32_t& s : e->speakers) s = std::bit_cast<uint32_t>(kDefaultSpeakerLevel);
    e->p[11] = e->p[12] = std::bit_cast<uint32_t>(kDefaultP11);
    e->p[13] = e->p[14] = std::bit_cast<uint32_t>(1.0f);
  } else {
    for (uint32_t& s : e->speakers) s = in.u32();
    // With bit 0x8 of p[7], flag 0x4 is worked out from the speaker table and overrides the stored
    // flags: cleared when every level is bit for bit 1.0, set as soon as one differs.
    if (e->p[7] & 0x8) {
      bool same = true;
      for (uint32_t s : e->speakers) same &= s == std::bit_cast<uint32_t>(kDefaultSpeakerLevel);
      if (same) {
        e->flags &= ~uint32_t(0x4);
      } else {
        e->flags |= 0x4;
      }
    }
    e->p[11] = in.u32();
    e->p[12] = in.u32();
    e->p[13] = in.u32();
    if (version < 0x000B0000) {
      e->flags |= 0x100;
      e->p[14] = std::bit_cast<uint32_t>(1.0f);
    } else {
      uint32_t mode_3d = in.u32();
      // Before 0x230000 a value above 4 counts as 0; later files may also use 5. Values without a
      // case of their own get flag 0x100.
      if (version < 0x00230000 && mode_3d > 4) mode_3d = 0;
      e->mode_3d = mode_3d;
      switch (mode_3d) {
        case 2: e->flags |= 0x200; break;
        case 3: e->flags |= 0x400; break;
        case 4: e->flags |= 0x800; break;
        case 5: e->flags |= 0x800000; break;
        default: e->flags |= 0x100; break;
      }
      // 20, 21.
      e->p[14] = clamp_real(in.f32(), kMaxP14);
      e->p[15] = version >= 0x001C0000 ? in.u32() : 0;
      e->p[16] = in.u32();
      if (version >= 0x00120000) e->p[17] = in.u32();
      if (version >= 0x00130000) {
        e->s1 = uint16_t(in.u32());
        e->s2 = uint16_t(in.u32());
      }
      if (version >= 0x00160000) {
        if (version >= 0x002B0000) e->p[18] = in.u32();
        if (version >= 0x002D0000) e->p[19] = in.u32();
        e->p[20] = in.u32();
        if (version >= 0x00440000) e->p[21] = in.u32();
        if (version >= 0x00280000) e->p[22] = in.u32();
      }
    }
  }
  if (in.status() != mw::kOk) return fail(in.status());
  r = event_layered_body_read(e->body, in, version);
  if (r != mw::kOk) return fail(r);
  const uint32_t names = in.u32();
  if (in.status() != mw::kOk) return fail(in.status());
  // A name takes at least 5 bytes, its 4-byte length and one byte for the terminating zero, so the
  // count is tested on that basis before the loop.
  if (!in.fits(names, 5)) return fail(in.status());
  for (uint32_t i = 0; i < names; ++i) {
    const uint32_t length = in.u32();
    if (in.status() != mw::kOk) return fail(in.status());
    if (length >= kMaxCategoryNameBytes || length == 0) return fail(mw::kErrFileBad);
    char name[kMaxCategoryNameBytes];
    in.bytes(name, length);
    if (in.status() != mw::kOk) return fail(in.status());
    if (name[length - 1] != 0) return fail(mw::kErrFileBad);
    // The first name decides the category, unless the older music flag already did. Further names
    // are still read and checked, which keeps the reader in step.
    if (e->category) continue;
    mw::SoundCategory* c = nullptr;
    r = mw::event_system_get_category(system, name, &c);
    if (r != mw::kOk) return fail(r);
    e->category = c;
    c->events.push_back(e);
  }
  if (!e->category) {
    e->category = system->root_category;
    system->root_category->events.push_back(e);
  }
  g->events.push_back(e);
  return mw::kOk;
}

}  // namespace

// Reads a name, a type word and a value whose form depends on the type. For an unknown type no
// value bytes are read and the property is still listed; a failed read leaves the list unchanged.
int user_property_read(mw::ProjectMemory* memory, ProjectIn& in, mw::UserPropertyList* list) {
  mw::UserProperty* u = mw::user_property_create(memory);
  if (!u) return mw::kErrMemory;
  u->name = in.text(memory, 0xFFFFFFFFu);
  u->type = in.u32();
  if (in.status() != mw::kOk) return in.status();
  switch (u->type) {
    case 0: u->value.integer = in.i32(); break;
    case 1: u->value.real = in.f32(); break;
    case 2: u->value.text = in.text(memory, 0xFFFFFFFFu); break;
    default: break;
  }
  if (in.status() != mw::kOk) return in.status();
  list->push_back(u);
  return mw::kOk;
}

// Reads a group depth first: its name and properties, both counts, the subgroups with everything
// below them, then its own events. The depth limit keeps a damaged file from exhausting the stack.
// On failure the parts read so far stay attached to the group.
int event_group_read(mw::ProjectGroup* g, ProjectIn& in, uint32_t version, const mw::LoadOptions* options,
                     uint32_t* counter, uint32_t depth) {
  if (depth > kMaxNesting) return mw::kErrFileBad;
  mw::SoundProject* p = g->project;
  if (version >= 0x00410000) {
    g->name_ref = in.u32();
  } else {
    g->name_ref = in.old_name(p, (p->event_system->option_word & mw::kOptionDropNames) != 0);
  }
  if (version >= 0x00170000) {
    const uint32_t props = in.u32();
    if (in.status() != mw::kOk) return in.status();
    if (!in.fits(props, 9)) return in.status();
    for (uint32_t i = 0; i < props; ++i) {
      const int r = user_property_read(p->memory, in, &g->user_properties);
      if (r != mw::kOk) return r;
    }
  }
  const uint32_t subgroups = in.u32();
  const uint32_t events = in.u32();
  if (in.status() != mw::kOk) return in.status();
  // Added in 64 bits, because counts such as 0xFFFFFFFF and 1 would wrap to 0 in 32 bits and pass.
  if (!in.fits(uint64_t(subgroups) + events, 12)) return in.status();
  if (subgroups) {
    size_t bytes = 0;
    if (!mw::mw_array_bytes(subgroups, sizeof(mw::ProjectGroup), &bytes)) return mw::kErrMemory;
    g->subgroups = static_cast<mw::ProjectGroup*>(mw::project_memory_alloc(p->memory, uint32_t(bytes)));
    if (!g->subgroups) return mw::kErrMemory;
    g->subgroup_count = subgroups;
    for (uint32_t i = 0; i < subgroups; ++i) {
      mw::ProjectGroup* s = &g->subgroups[i];
      mw::group_construct(s);
      s->project = p;
      ++p->total_groups;
      s->parent = g;
      s->index = i;
      g->subgroup_list.push_back(s);
      const int r = event_group_read(s, in, version, options, counter, depth + 1);
      if (r != mw::kOk) return r;
    }
  }
  if (!in.fits(events, kMinEventBytes)) return in.status();
  for (uint32_t i = 0; i < events; ++i) {
    const int r = event_read(g, in, version, options, counter);
    if (r != mw::kOk) return r;
  }
  return mw::kOk;
}

// Turns each placement's set name or index into a pointer, subgroups first. The project's variant
// sets must be loaded before this runs and must stay where they are afterwards, since placements
// keep addresses into that array.
int group_events_link(mw::SoundProject* p, uint32_t version, mw::ProjectGroup* g, uint32_t depth) {
  if (depth > kMaxNesting) return mw::kErrFileBad;
  for (mw::ProjectGroup* s = g->subgroup_list.head; s; s = s->link.next) {
    const int r = group_events_link(p, version, s, depth + 1);
    if (r != mw::kOk) return r;
  }
  for (mw::Event* e = g->events.head; e; e = e->group_link.next) {
    for (mw::EventLayer* l = e->body ? e->body->layers.head : nullptr; l; l = l->link.next) {
      for (mw::SoundPlacement* pl = l->placements.head; pl; pl = pl->link.next) {
        // An older file's placement names its set.
        if (const char* name = pl->data->variant_set_name) {
          uint32_t k = 0;
          while (k < p->variant_set_count && mw::mw_str_compare(project_string_of(p, p->variant_sets[k].name_ref), name) != 0) {
            ++k;
          }
          // A name without a match ends the search at the set count, 40 in a project of 40 sets,
          // and the range check below refuses it. The cap keeps a large k from being cut to a
          // small index, as 65537 would become 1.
          pl->data->variant_set_index = uint16_t(k < 0xFFFF ? k : 0xFFFF);
          pl->data->variant_set_name = nullptr;
        }
        // A placement names a variant set the project has.
        if (pl->data->variant_set_index >= p->variant_set_count) return mw::kErrFileBad;
        pl->data->variant_set = &p->variant_sets[pl->data->variant_set_index];
      }
    }
  }
  return mw::kOk;
}

}  // namespace vantor
