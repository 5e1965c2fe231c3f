// The layered body of an event: layers of sound placements and envelopes,
// the event's parameters and its user properties.
#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/services.h"
#include "sound/formats/body_readers.h"
#include "sound/formats/constants.h"

namespace vantor {

using namespace sound;

namespace {

// The index of a layer that no parameter controls. 0 cannot stand for that, because it is the
// first parameter's index.
constexpr uint16_t kNoParameter = 0xFFFF;

// Fills a placement's flags and its data in the file's order. Every version test here decides
// whether bytes are present at all, so a read that is moved or left out shifts each field behind
// it.
int layer_sound_read(mw::SoundPlacement* holder, ProjectIn& in, uint32_t version, mw::ProjectMemory* memory) {
  mw::PlacementData* d = holder->data;
  if (version >= 0x00270000) {
    d->variant_set_index = in.u16();
  } else {
    // Older files name the set; the link step finds it.
    d->variant_set_name = in.old_text(memory);
    // The status goes first, so a failed read reports its own code; a null name after a good read
    // is a bad file.
    if (in.status() != mw::kOk) return in.status();
    if (!d->variant_set_name) return mw::kErrFileBad;
  }
  d->v1 = in.u32();
  d->v2 = in.u32();
  // The version test must stand on the left: an older file has no such word, and reading one would
  // eat the play word.
  if (version >= 0x001E0000 && in.u32()) holder->flags |= 0x20;
  const uint32_t play = in.u32();
  // Bit 0x2 wins over bit 0x1: play 3 sets only 0x10, play 1 sets the loop flag, and play 0 sets
  // 0x02.
  if (play & 0x2) {
    holder->flags |= 0x10;
  } else {
    holder->flags |= (play & 0x1) ? mw::kPlacementLoops : 0x02;
  }
  if (version >= 0x00310000 && (play & 0x200)) d->data_flags |= 0x200;
  d->v9 = version >= 0x001F0000 ? in.i32() : -1;
  if (in.u32()) d->data_flags |= 0x100;
  d->v3 = in.u32();
  if (version >= 0x00240000) d->v4 = in.u32();
  d->v5 = in.u32();
  // Files before 0x340000 hold eight more bytes here, passed over so that v6 starts at the right
  // place.
  if (version < 0x00340000) in.skip(8);
  d->v6 = in.u32();
  d->v7 = in.u32();
  d->v8 = in.u32();
  if (version >= 0x00180000) {
    // Or-ed in, not assigned, so that 0x100 and 0x200 set above survive. The second word lands
    // four bits higher: its bit 0x1 becomes 0x10.
    d->data_flags |= in.u32();
    d->data_flags |= in.u32() << 4;
  }
  return in.status();
}

// In files older than 0x270000 one old target name means another, and
// ten names are not kept as names but as flags of the envelope.
void old_target_to_flag(mw::Envelope* v) {
  if (!v->target_name) return;
  // The rename comes before the table search, so the new name is looked up there too. It is
  // written in place: the zeros laid over the old name also end the new one, which therefore must
  // not be longer than the old.
  if (std::strcmp(v->target_name, kOldEnvelopeTarget) == 0) {
    std::memset(v->target_name, 0, sizeof(kOldEnvelopeTarget));
    std::memcpy(v->target_name, kOldEnvelopeTargetNow, std::strlen(kOldEnvelopeTargetNow));
  }
  for (size_t k = 0; k < std::size(kEnvelopeTargetNames); ++k) {
    if (std::strcmp(v->target_name, kEnvelopeTargetNames[k]) != 0) continue;
    v->flags |= kEnvelopeTargetFlags[k];
    // The flag now stands for the name. The return has to follow, since another turn of the loop
    // would compare through the null pointer.
    v->target_name = nullptr;
    return;
  }
}

// Appends `count` envelopes to the layer, each one only after it has been read whole. Parents are
// left as indexes here; the caller turns them into pointers once the whole list exists, because an
// index may point at a later envelope.
int layer_envelopes_read(mw::Event* e, ProjectIn& in, uint32_t version, mw::EventLayer* layer, uint32_t count) {
  mw::SoundProject* p = e->project;
  mw::ProjectMemory* memory = p->memory;
  if (!in.fits(count, 24)) return in.status();
  // Older files give each envelope a name and its parent's name.
  std::vector<const char*, mw::MwAllocator<const char*>> names;
  // Room for all names is taken here, so the push_back further down does not allocate and cannot
  // throw outside this try.
  try {
    if (version < 0x00270000) names.reserve(count);
  } catch (const std::bad_alloc&) {
    return mw::kErrMemory;
  }
  for (uint32_t i = 0; i < count; ++i) {
    mw::Envelope* v = mw::envelope_create(memory);
    if (!v) return mw::kErrMemory;
    if (version >= 0x00270000) {
      v->parent_index = in.i32();
    } else {
      const char* own = in.old_text(memory);
      const char* parent = in.old_text(memory);
      if (in.status() != mw::kOk) return in.status();
      v->parent_index = -1;
      // Only the envelopes before this one are searched, as its own name is added afterwards; an
      // older file must therefore store a parent ahead of its children. With equal names the first
      // wins: after "a", "b", "a", the parent "a" gives index 0.
      if (parent && parent[0]) {
        int32_t found = -1;
        for (size_t k = 0; k < names.size() && found < 0; ++k) {
          if (names[k] && std::strcmp(names[k], parent) == 0) found = int32_t(k);
        }
        if (found < 0) return mw::kErrNotFound;
        v->parent_index = found;
      }
      // Added even when null, so that a position in `names` remains the envelope's position in the
      // layer.
      names.push_back(own);
    }
    const uint32_t length = in.u32();
    if (in.status() != mw::kOk) return in.status();
    if (length) {
      if (!in.fits(length, 1)) return in.status();
      v->target_name = static_cast<char*>(mw::project_memory_alloc(memory, length));
      if (!v->target_name) return mw::kErrMemory;
      in.bytes(v->target_name, length);
      if (in.status() != mw::kOk) return in.status();
      // The length counts the closing zero. Without it the string compares in old_target_to_flag
      // would run past the buffer.
      if (v->target_name[length - 1] != 0) return mw::kErrFileBad;
      if (version < 0x00270000) old_target_to_flag(v);
    }
    v->e1 = in.u32();
    if (version >= 0x00260000) v->flags |= in.u32();
    // Bit 0 of flags2 is masked out, so the file cannot set it.
    if (version >= 0x00390000) v->flags2 |= in.u32() & ~uint32_t(1);
    const uint32_t points = in.u32();
    if (in.status() != mw::kOk) return in.status();
    v->point_count = uint16_t(points);
    if (v->point_count) {
      if (!in.fits(v->point_count, 4)) return in.status();
      v->points = static_cast<uint32_t*>(mw::project_memory_alloc(memory, uint32_t(v->point_count) * 4));
      if (!v->points) return mw::kErrMemory;
    }
    if (version >= 0x00410000) {
      // References to the project's property entries.
      for (uint16_t k = 0; k < v->point_count; ++k) v->points[k] = in.u32();
      v->flags2 |= 0x04;
    } else if (v->point_count) {
      // Older files hold the entries here: the pool grows by them.
      int r = mw::entry_pool_grow(&p->property_entries, v->point_count, nullptr);
      if (r != mw::kOk) return r;
      // Each point takes a pool entry of its own and keeps that entry's index, so `points` holds
      // indexes into the property entries in either form. Files before 0xD0000 have no third word
      // and get 1.
      for (uint16_t k = 0; k < v->point_count; ++k) {
        mw::PoolEntry* entry = nullptr;
        int32_t index = 0;
        r = mw::entry_pool_take(&p->property_entries, &entry, &index);
        if (r != mw::kOk) return r;
        entry->data[0] = in.u32();
        entry->data[1] = in.u32();
        entry->data[2] = version >= 0x000D0000 ? in.u32() : 1;
        v->points[k] = uint32_t(index);
      }
    }
    v->e2 = in.u32();
    if (version >= 0x001A0000 && in.u32()) v->option = 1;
    if (in.status() != mw::kOk) return in.status();
    layer->envelopes.push_back(v);
  }
  return mw::kOk;
}

}  // namespace

// Reads the body in four steps whose order matters: layers first, then the parameters, which
// attach themselves to the layers already listed, then the check that each layer found its
// parameter. An error returns at once and leaves on the body what was appended so far.
int event_layered_body_read(mw::LayeredBody* body, ProjectIn& in, uint32_t version) {
  mw::Event* e = body->event;
  mw::ProjectMemory* memory = e->project->memory;
  // 1. Layers.
  const uint32_t layers = in.u32();
  if (in.status() != mw::kOk) return in.status();
  // 10 bytes is the least a layer takes: five u16 in the newer form, for flags, l1, parameter
  // index and the two counts.
  if (!in.fits(layers, 10)) return in.status();
  for (uint32_t i = 0; i < layers; ++i) {
    mw::EventLayer* l = mw::layer_create(memory);
    if (!l) return mw::kErrMemory;
    l->event = e;
    if (version < 0x00270000) {
      const uint32_t name = in.u32();
      // The layer's old name is passed over and not kept.
      if (in.status() == mw::kOk && in.fits(name, 1)) in.skip(name);
    }
    if (version >= 0x001D0000) {
      l->flags = in.u16();
    } else if (in.u32()) {
      l->flags = 0x2;
    }
    if (version >= 0x00250000) l->l1 = int16_t(in.u16());
    if (version >= 0x00270000) {
      l->parameter_index = in.u16();
    } else {
      // 0 none; 1 none and one byte more; longer a parameter's name.
      const uint32_t length = in.u32();
      if (in.status() != mw::kOk) return in.status();
      if (length == 1) {
        in.skip(1);
      } else if (length > 1) {
        if (!in.fits(length, 1)) return in.status();
        // One byte more than the file gives, all zeroed, so the name is ended even if its stored
        // bytes are not.
        l->parameter_name = static_cast<char*>(mw::project_memory_alloc(memory, length + 1));
        if (!l->parameter_name) return mw::kErrMemory;
        std::memset(l->parameter_name, 0, size_t(length) + 1);
        in.bytes(l->parameter_name, length);
      }
    }
    const uint32_t sounds = version >= 0x001D0000 ? in.u16() : in.u32();
    const uint32_t envelopes = version >= 0x001D0000 ? in.u16() : in.u32();
    if (in.status() != mw::kOk) return in.status();
    if (!in.fits(sounds, 50)) return in.status();
    for (uint32_t k = 0; k < sounds; ++k) {
      mw::SoundPlacement* pl = mw::placement_create(memory);
      if (!pl) return mw::kErrMemory;
      const int r = layer_sound_read(pl, in, version, memory);
      if (r != mw::kOk) return r;
      l->placements.push_back(pl);
    }
    if (envelopes) {
      const int r = layer_envelopes_read(e, in, version, l, envelopes);
      if (r != mw::kOk) return r;
    }
    // A parent is an envelope of the layer, or none.
    const int32_t count = int32_t(l->envelopes.count);
    for (mw::Envelope* v = l->envelopes.head; v; v = v->link.next) {
      // With three envelopes the indexes 0 to 2 are good, -1 means no parent, and 3 is a bad file.
      if (v->parent_index == -1) continue;
      if (v->parent_index < 0 || v->parent_index >= count) return mw::kErrFileBad;
      v->parent = l->envelopes.at(uint32_t(v->parent_index));
    }
    // A chain of parents that comes back to itself has no root.
    for (mw::Envelope* v = l->envelopes.head; v; v = v->link.next) {
      // Meeting v again finds a loop that v is part of; the step count finds one that v only leads
      // into. With three envelopes where A's parent is B, B's is C and C's is B, the walk from A
      // goes B, C, B, C, and the fourth step exceeds 3.
      int32_t steps = 0;
      for (const mw::Envelope* up = v->parent; up; up = up->parent) {
        if (up == v || ++steps > count) return mw::kErrFileBad;
      }
    }
    body->layers.push_back(l);
  }
  // 2. Parameters.
  const uint32_t parameters = in.u32();
  if (in.status() != mw::kOk) return in.status();
  if (!in.fits(parameters, 28)) return in.status();
  for (uint32_t i = 0; i < parameters; ++i) {
    mw::EventParameterDef* d = mw::parameter_create(memory);
    if (!d) return mw::kErrMemory;
    d->position = i;
    d->name_ref = version >= 0x00410000 ? in.u32() : in.old_name(e->project, false);
    if (version < 0x00120000) in.skip(8);
    d->r1 = in.f32();
    d->r2 = in.f32();
    d->r3 = in.f32();
    if (version >= 0x00100000) {
      d->flags = in.u32();
      d->r4 = version >= 0x00120000 ? in.f32() : 0.0f;
    } else {
      if (in.u32()) d->flags |= 0x1;
      if (version >= 0x000B0000) {
        const uint32_t mode = in.u32();
        // Modes 0, 1 and 2 become the bits 0x2, 0x4 and 0x8; a larger mode sets none.
        if (mode <= 2) d->flags |= 0x2u << mode;
      }
    }
    d->r5 = in.f32();
    if (version >= 0x000C0000) {
      d->stop_count = in.u32();
      if (in.status() != mw::kOk) return in.status();
      if (d->stop_count) {
        if (!in.fits(d->stop_count, 4)) return in.status();
        d->stop_points = static_cast<float*>(mw::project_memory_alloc(memory, d->stop_count * 4));
        if (!d->stop_points) return mw::kErrMemory;
        for (uint32_t k = 0; k < d->stop_count; ++k) {
          float v = in.f32();
          // Written as a negated test so that a NaN, which fails every comparison, also becomes 0.
          // Stop points end up within 0 to 1.
          if (!(v >= 0.0f)) v = 0.0f;
          if (v > 1.0f) v = 1.0f;
          d->stop_points[k] = v;
        }
      }
    }
    if (in.status() != mw::kOk) return in.status();
    if (!mw::parameter_companion_create(memory, d)) return mw::kErrMemory;
    body->parameters.push_back(d);
    const char* name = mw::project_string(e->project, d->name_ref);
    // The search goes on after a match, because several layers may share one parameter. In an
    // older file with two parameters of the same name, the later one replaces the earlier.
    for (mw::EventLayer* l = body->layers.head; l; l = l->link.next) {
      if (version >= 0x00270000) {
        if (l->parameter_index == i) l->parameter = d;
      } else if (l->parameter_name && name && std::strcmp(l->parameter_name, name) == 0) {
        l->parameter = d;
        l->parameter_index = uint16_t(i);
      }
    }
  }
  // 3. A controlling index (or an older file's name) must name a parameter
  // of the event.
  for (mw::EventLayer* l = body->layers.head; l; l = l->link.next) {
    // This can be judged only after the last parameter, since a layer may refer to any of them.
    if ((l->parameter_index != kNoParameter || l->parameter_name) && !l->parameter) return mw::kErrFileBad;
    // The name served only for the match; the pointer and the index carry the link from here on.
    l->parameter_name = nullptr;
  }
  // 4. User properties.
  const uint32_t props = in.u32();
  if (in.status() != mw::kOk) return in.status();
  if (!in.fits(props, 9)) return in.status();
  for (uint32_t i = 0; i < props; ++i) {
    const int r = user_property_read(memory, in, &body->user_properties);
    if (r != mw::kOk) return r;
  }
  return mw::kOk;
}

}  // namespace vantor
