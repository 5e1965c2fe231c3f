// Variant sets and their property blocks.
#include <cmath>
#include <cstring>

#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/services.h"
#include "platform/maths/float_convert.h"
#include "sound/formats/body_readers.h"
#include "sound/formats/constants.h"

namespace vantor {

using namespace sound;

namespace {

// Indexed by the mode number stored before version 0x00410000: old mode 6 becomes 5, for instance.
constexpr uint32_t kOldPlayModes[8] = {9, 3, 0, 8, 4, 12, 5, 11};

int32_t rate_range(float g, float k) { return float_to_int32_saturating(g * k); }

// One variant into `v`; kinds other than 0 to 3 read nothing more.
int variant_read(mw::EventSystem* system, mw::SoundProject* p, ProjectIn& in, uint32_t version,
                 mw::Variant* v, bool keep) {
  *v = mw::Variant{};
  v->kind = in.u32();
  v->weight = version >= 0x000E0000 ? in.u32() : 100;
  // Checked before the switch because reads after a failure yield 0, which would otherwise pass
  // for kind 0.
  if (in.status() != mw::kOk) return in.status();
  switch (v->kind) {
    case 0: {
      // The weight stored by versions 0x000E0000 up to here is still read above, to keep the
      // position, and then replaced by 100.
      if (version < 0x00110000) v->weight = 100;
      char* name = in.text(nullptr, kMaxWaveNameBytes);
      if (in.status() != mw::kOk) return in.status();
      if (version >= 0x00410000) {
        v->word_a = in.u32();
      } else {
        // Older files name the bank: its index among the project's banks.
        char* bank_name = in.text(nullptr, kMaxBankNameBytes);
        // With the find-by-name option set, the bank name is read and freed without a lookup, and
        // word_a keeps its default.
        int r = in.status();
        if (r == mw::kOk && !(system->option_word & mw::kOptionFindBankByName)) {
          mw::ProjectBank* bank = nullptr;
          r = mw::project_bank_find(p, bank_name, &bank);
          // The pointer difference turns the bank found into its index in p->banks, the third bank
          // giving 2.
          if (r == mw::kOk) v->word_a = uint32_t(bank - p->banks);
        }
        mw::mw_free(bank_name);
        if (r != mw::kOk) {
          mw::mw_free(name);
          return r;
        }
      }
      // Ownership of the string moves to the variant; clearing the local keeps the free below from
      // releasing it. Otherwise the name was read only to get past it.
      if ((system->option_word & (mw::kOptionFindBankByName | mw::kOptionKeepFileNames)) && keep) {
        v->file_name = name;
        name = nullptr;
      }
      mw::mw_free(name);
      v->word_b = in.u32();
      if (version >= 0x00080000) v->word_c = in.u32();
      break;
    }
    case 1:
      v->word_a = in.u32();
      v->word_b = in.u32();
      break;
    default:
      break;
  }
  return in.status();
}

}  // namespace

// Fields are read strictly in file order, and each version test decides whether bytes are consumed
// at all, so moving or dropping one shifts every later field. The caller constructs the block
// first, since fields a version lacks are not written here.
int variant_properties_read(mw::EventSystem*, ProjectIn& in, uint32_t version, mw::VariantProperties* b) {
  uint32_t mode = in.u32();
  if (version < 0x00410000) mode = mode < 8 ? kOldPlayModes[mode] : 0;
  // The mode takes bits 4 to 7, leaving the low four bits for the flags OR-ed in below; mode 5
  // becomes 0x50.
  b->mode_word = (mode & 0xF) << 4;
  if (version >= 0x00220000 && version < 0x00260000) {
    const float r = in.f32();
    // These versions store one value whose reciprocal scales both limits: 2.0 gives a factor of
    // 0.5. Zero, negative or NaN leaves the limits as constructed.
    if (r > 0.0f) {
      const float g = 1.0f / r;
      b->range_low = rate_range(g, kRateRangeLow);
      b->range_high = rate_range(g, kRateRangeHigh);
    }
  } else {
    b->range_low = in.i32();
    b->range_high = in.i32();
    // The upper limit is raised to 0 first and then caps the lower one, so a stored pair of 50 and
    // -10 ends as 0 and 0.
    if (b->range_high < 0) b->range_high = 0;
    if (b->range_low > b->range_high) b->range_low = b->range_high;
  }
  b->value1 = in.u32();
  b->value2 = in.u32();
  // The version test must come first: its short circuit keeps the extra word from being consumed
  // in older files.
  if (version >= 0x001B0000 && in.u32()) b->mode_word |= 0x8;
  b->value3 = in.u32();
  b->value4 = in.u32();
  if (version >= 0x001B0000) b->real1 = in.f32();
  b->value5 = in.u32();
  if (version >= 0x001B0000 && in.u32()) b->mode_word |= 0x4;
  b->value6 = in.u32();
  b->value7 = in.u32();
  if (version >= 0x001B0000) b->real2 = in.f32();
  if (version >= 0x003C0000) b->mode_word |= in.u32() & 0x3;
  if (version >= 0x00440000) b->real3 = in.f32();
  if (version >= 0x002A0000) b->real4 = in.f32();
  if (version >= 0x003E0000) {
    b->short1 = in.u16();
    b->short2 = in.u16();
  }
  if (version >= 0x003F0000) b->short3 = in.u16();
  return in.status();
}

// Fills the project's property blocks and then its variant sets, each set pointing into the block
// array. Blocks therefore have to exist before the sets that refer to them.
int variant_sections_read(mw::SoundProject* p, ProjectIn& in, uint32_t version, const mw::LoadOptions* options) {
  mw::EventSystem* system = p->event_system;
  // Property blocks.
  if (version >= 0x002E0000) {
    const uint32_t count = in.u32();
    if (in.status() != mw::kOk) return in.status();
    if (count) {
      if (!in.fits(count, 48)) return in.status();
      size_t bytes = 0;
      if (!mw::mw_array_bytes(count, sizeof(mw::VariantProperties), &bytes)) return mw::kErrMemory;
      p->property_blocks = static_cast<mw::VariantProperties*>(mw::project_memory_alloc(p->memory, uint32_t(bytes)));
      if (!p->property_blocks) return mw::kErrMemory;
      p->property_block_bytes = uint32_t(bytes);
      p->property_block_count = count;
      for (uint32_t i = 0; i < count; ++i) {
        mw::variant_properties_construct(&p->property_blocks[i]);
        const int r = variant_properties_read(system, in, version, &p->property_blocks[i]);
        if (r != mw::kOk) return r;
      }
    }
  }
  // Variant sets.
  const uint32_t sets = in.u32();
  if (in.status() != mw::kOk) return in.status();
  if (sets == 0) return mw::kOk;
  // Twelve bytes is the smallest set: name, block index and variant count, four bytes each.
  if (!in.fits(sets, 12)) return in.status();
  size_t bytes = 0;
  if (!mw::mw_array_bytes(sets, sizeof(mw::VariantSet), &bytes)) return mw::kErrMemory;
  p->variant_sets = static_cast<mw::VariantSet*>(mw::project_memory_alloc(p->memory, uint32_t(bytes)));
  if (!p->variant_sets) return mw::kErrMemory;
  p->variant_set_bytes = uint32_t(bytes);
  p->variant_set_count = sets;
  // A fraction of 0, 1 or anything outside that range leaves every variant kept.
  const bool fraction = SOUNDMW_LOAD_OPTION(options, entry_fraction) && options->entry_fraction > 0.0f &&
                        options->entry_fraction < 1.0f;
  // Older files give every set a block of its own, read with the set.
  if (version < 0x002E0000) {
    if (!mw::mw_array_bytes(sets, sizeof(mw::VariantProperties), &bytes)) return mw::kErrMemory;
    p->property_blocks = static_cast<mw::VariantProperties*>(mw::project_memory_alloc(p->memory, uint32_t(bytes)));
    if (!p->property_blocks) return mw::kErrMemory;
    p->property_block_bytes = uint32_t(bytes);
    p->property_block_count = sets;
  }
  for (uint32_t i = 0; i < sets; ++i) {
    mw::VariantSet* s = &p->variant_sets[i];
    mw::variant_set_construct(s);
    // The set joins the list first, so a failure below still frees it.
    p->variant_set_list.push_back(s);
    // A failure inside either read stays in the status and is picked up by the checks below.
    s->name_ref = version >= 0x00410000 ? in.u32() : in.old_name(p, false);
    if (version >= 0x002E0000) {
      s->properties_index = in.u32();
      if (in.status() != mw::kOk) return in.status();
      // The index comes from the file and is used to form a pointer below; several sets may name
      // the same block.
      if (s->properties_index >= p->property_block_count) return mw::kErrFileBad;
    } else {
      if (in.status() != mw::kOk) return in.status();
      s->properties_index = i;
      mw::variant_properties_construct(&p->property_blocks[i]);
      const int r = variant_properties_read(system, in, version, &p->property_blocks[i]);
      if (r != mw::kOk) return r;
    }
    s->properties = &p->property_blocks[s->properties_index];
    const uint32_t n = in.u32();
    if (in.status() != mw::kOk) return in.status();
    if (!in.fits(n, 8)) return in.status();
    uint32_t kept = n;
    if (fraction && n != 0) {
      // Ten variants at 0.25 give 2.5 plus kEntryRounding, cut to a whole number. The clamps below
      // keep the result between 1 and n.
      kept = uint32_t(std::truncf(std::fmaf(float(n), options->entry_fraction, kEntryRounding)));
      if (kept == 0) kept = 1;
      if (kept > n) kept = n;
    }
    if (kept) {
      size_t vbytes = 0;
      if (!mw::mw_array_bytes(kept, sizeof(mw::Variant), &vbytes)) return mw::kErrMemory;
      s->variants = static_cast<mw::Variant*>(mw::object_alloc_zeroed(p->name_arena, uint32_t(vbytes), "variants", 0));
      if (!s->variants) return mw::kErrMemory;
    }
    // Runs over all n stored variants, not just the kept ones, so the file ends up at the next
    // set. With n 10 and kept 4, the last six are read and dropped.
    for (uint32_t k = 0; k < n; ++k) {
      mw::Variant v;
      const int r = variant_read(system, p, in, version, &v, k < kept);
      if (r != mw::kOk) {
        // On failure the variant may already own its file name and has not been copied into the
        // set, so it is released here.
        mw::mw_free(v.file_name);
        return r;
      }
      if (k < kept) {
        s->variants[k] = v;
        // Raised one at a time, so after a failure the count covers only the variants actually
        // filled in.
        s->kept = k + 1;
      }
    }
    const uint32_t play = s->properties->mode_word;
    // Passes for play modes 5 and 7 only: mode 5 is stored as 0x50, where 0x50 >> 6 is 1 and bit
    // 0x10 is set. The table starts in file order, 0 to kept - 1, and a set with fewer than two
    // variants gets none.
    if (((play >> 6) & 0x3) == 1 && (play & 0x10) && kept >= 2) {
      s->order_table = static_cast<uint32_t*>(mw::mw_alloc_zeroed(sizeof(uint32_t) * size_t(kept)));
      if (!s->order_table) return mw::kErrMemory;
      for (uint32_t k = 0; k < kept; ++k) s->order_table[k] = k;
    }
    // Sets sharing a block repeat this store with the same project, which changes nothing.
    s->properties->project = p;
  }
  return mw::kOk;
}

}  // namespace vantor
