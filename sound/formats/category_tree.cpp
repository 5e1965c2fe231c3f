// The category tree of a project, merged into the event system's tree.
#include <cstring>

#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/services.h"
#include "sound/formats/body_readers.h"
#include "sound/formats/categories.h"
#include "sound/formats/constants.h"

namespace vantor {

using namespace sound;

namespace {

// Only unlinks the child. The caller then holds it alone and must add it elsewhere or destroy it.
void detach(mw::SoundCategory* parent, mw::SoundCategory* child) {
  if (parent->children) parent->children->remove(child);
  child->parent = nullptr;
}

// `from` joins `into`: its levels under the override option, its children
// merged the same way.
int category_merge(mw::SoundCategory* into, mw::SoundCategory* from, bool override_levels) {
  if (override_levels) {
    into->volume = from->volume;
    into->pitch = from->pitch;
  }
  // Each round detaches the head, so the loop ends when `from` has no children left. `from` itself
  // remains for the caller to destroy.
  while (mw::SoundCategory* k = from->children ? from->children->head : nullptr) {
    detach(from, k);
    mw::SoundCategory* same = category_find_child(into, k->name);
    int r = mw::kOk;
    if (same) {
      r = category_merge(same, k, override_levels);
      // Its children have moved to `same` by now; after a failed merge, those left are still
      // attached to `k`.
      mw::category_destroy(k);
    } else {
      r = mw::category_add_child(into, k);
      if (r != mw::kOk) {
        mw::category_destroy(k);
      } else if (into->channel_group) {
        // A parent that already has a group means the tree is live, so the moved subtree needs its
        // groups at once.
        r = category_create_channel_groups(k, into);
      }
    }
    if (r != mw::kOk) return r;
  }
  return mw::kOk;
}

}  // namespace

int category_tree_read(mw::SoundCategory* c, ProjectIn& in, uint32_t version, const mw::LoadOptions* options,
                       mw::SoundCategory* parent, uint32_t depth) {
  // Bounds the recursion, so that a damaged file cannot nest records until the stack runs out.
  if (depth > kMaxNesting) return mw::kErrFileBad;
  mw::EventSystem* system = c->system;
  const uint32_t length = in.u32();
  if (in.status() != mw::kOk) return in.status();
  // The root keeps its existing name, so the stored one is skipped; elsewhere the record's name
  // replaces the category's.
  if (!parent) {
    if (!in.fits(length, 1)) return in.status();
    in.skip(length);
  } else {
    mw::mw_free(c->name);
    c->name = nullptr;
    // The length includes the terminator, so 0 is malformed, and it would make `length - 1` below
    // wrap around.
    if (length == 0 || !in.fits(length, 1)) return mw::kErrFileBad;
    c->name = static_cast<char*>(mw::mw_alloc_zeroed(length));
    if (!c->name) return mw::kErrMemory;
    in.bytes(c->name, length);
    if (in.status() != mw::kOk) return in.status();
    // Later lookups treat the name as a C string, so it must end inside its buffer.
    if (c->name[length - 1] != 0) return mw::kErrFileBad;
  }
  const float volume = in.f32();
  const float pitch = in.f32();
  if (in.status() != mw::kOk) return in.status();
  const bool override_levels = SOUNDMW_LOAD_OPTION(options, category_override) && options->category_override != 0;
  // The root is shared by the loaded projects, so its levels change only under the override
  // option. Unit 0 stores the file's pitch unscaled.
  if (parent || override_levels) {
    category_set_volume(c, volume);
    category_set_pitch(c, pitch, 0);
  }
  if (version >= 0x00290000) {
    c->playback_limit = in.u32();
    const uint32_t steal = in.u32();
    // Other values leave the steal bits unset, and category_make_room then picks the earliest
    // started instance.
    if (steal >= 1 && steal <= 4) c->flags |= steal;
  }
  const uint32_t children = in.u32();
  if (in.status() != mw::kOk) return in.status();
  if (system && !system->music_category && c->name && mw::mw_str_compare(c->name, kMusicCategoryName) == 0) {
    system->music_category = c;
  }
  // Six four-byte fields make 24 bytes, so a count of 10 needs 240 bytes remaining before any
  // child is created.
  if (!in.fits(children, 24)) return in.status();
  for (uint32_t i = 0; i < children; ++i) {
    mw::SoundCategory* child = mw::category_create(system);
    if (!child) return mw::kErrMemory;
    // The child is read with its whole subtree before it is attached, so a failure can destroy it
    // without touching `c`.
    const int r = category_tree_read(child, in, version, options, c, depth + 1);
    if (r != mw::kOk) {
      mw::category_destroy(child);
      return r;
    }
    // Only children of the root are matched by name; deeper ones go in as read, and category_merge
    // matches them if their ancestor joins an existing category.
    mw::SoundCategory* same = parent ? nullptr : category_find_child(c, child->name);
    int added = mw::kOk;
    if (same) {
      added = category_merge(same, child, override_levels);
      mw::category_destroy(child);
    } else {
      added = mw::category_add_child(c, child);
      if (added != mw::kOk) {
        mw::category_destroy(child);
      } else if (!parent && c->channel_group) {
        // Added under the system's root while the system runs.
        added = category_create_channel_groups(child, c);
      }
    }
    if (added != mw::kOk) return added;
  }
  return mw::kOk;
}

}  // namespace vantor
