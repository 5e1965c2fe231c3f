/*
 * Reads the music chunks of a project into the middleware's shared music tables, and implements
 * the conditions that themes and links carry. Apart from the settings and the cues, each reader
 * clears its table, takes a count from a header sub-chunk, allocates the items in one array and
 * then fills and indexes them in turn. The index keeps pointers into that array, so it must not
 * move afterwards. Tables are filled in place: a failed read returns its code and leaves the table
 * partly filled. A parameter condition finds its parameter only when evaluated, so it does not
 * depend on the order in which the chunks are read.
 */
#include "sound/formats/music_tables.h"

#include <cmath>
#include <cstring>
#include <new>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/services.h"
#include "sound/formats/constants.h"
#include "sound/formats/project_load.h"

namespace vantor {

using namespace sound;

namespace {

// The cues' index only tells that an id is a cue; its names may be gone.
const char kIndexedCue = 0;

// The reads of one table chunk, bounded by the chunk's end: a count whose
// records cannot fit in the bytes left is 33 before anything is allocated.
class TableIn {
 public:
  // Must be built right after the chunk's header was read: the size counts those 8 bytes. With
  // size 100 and the reader at 208, the end is 300. A size below 8 leaves nothing to read.
  TableIn(ProjectIn& in, const MusicChunkHeader& chunk) : in_(in) {
    const uint64_t at = in.tell();
    end_ = chunk.size >= 8 ? at + chunk.size - 8 : at;
  }
  ProjectIn& in() { return in_; }
  uint64_t end() const { return end_; }
  // 0 once the reader is past the end, where the unsigned difference would wrap to a huge number.
  uint64_t left() {
    const uint64_t at = in_.tell();
    return at < end_ ? end_ - at : 0;
  }
  // Five records of at least 12 bytes need 60, so 59 left is a failure. A minimum of 0 would let
  // any count through, so then the count itself is held against the bytes left. The error is put
  // on the reader, which is why callers return in.status() after a false.
  bool fits(uint64_t count, uint64_t min_bytes) {
    if (in_.status() != mw::kOk) return false;
    if (count * min_bytes > left() || (min_bytes == 0 && count > left())) {
      in_.fail(mw::kErrNotFound);
      return false;
    }
    return true;
  }

 private:
  ProjectIn& in_;
  uint64_t end_;
};

// A sub-chunk of the expected id; 33 for another.
int expect(ProjectIn& in, uint32_t version, const char* id, MusicChunkHeader* out = nullptr) {
  MusicChunkHeader h;
  const int r = music_chunk_header_read(&h, in, version);
  if (r != mw::kOk) return r;
  // On a match the reader stands behind the header, at the content. The size is not looked at
  // here; a caller that needs it passes `out`.
  if (h.id != fourcc(id)) return mw::kErrNotFound;
  if (out) *out = h;
  return mw::kOk;
}

int skip_rest(ProjectIn& in, const MusicChunkHeader& h) {
  if (h.size < 8) return mw::kErrFileBad;  // would step back over itself
  // The size includes the header already read: a size of 20 skips 12 bytes.
  in.skip(int64_t(h.size) - 8);
  return in.status();
}

// u16 N and N u32 into a new array (none for 0).
int u32_array_read(TableIn& t, uint32_t** out, uint32_t* count) {
  ProjectIn& in = t.in();
  const uint32_t n = in.u16();
  if (in.status() != mw::kOk) return in.status();
  // Checked before the array is allocated, so a count too large for the chunk costs no memory.
  if (!t.fits(n, 4)) return in.status();
  *count = n;
  if (n == 0) return mw::kOk;
  *out = mw::mw_new_array<uint32_t>(n);
  if (!*out) return mw::kErrMemory;
  for (uint32_t i = 0; i < n; ++i) (*out)[i] = in.u32();
  return in.status();
}

// Replaces the list: the old one is released first, and the new one is built in a local and handed
// over only when whole. A failure on the way frees the local, so `list` does not receive half-read
// names.
int name_list_read(TableIn& t, mw::MusicNameList* list) {
  ProjectIn& in = t.in();
  mw::music_name_list_release(list);
  const uint32_t n = in.u16();
  const uint32_t size = in.u16();
  if (in.status() != mw::kOk) return in.status();
  if (!t.fits(uint64_t(n) * 4 + size, 1)) return in.status();
  mw::MusicNameList fresh{};
  fresh.entries = mw::mw_new_array<mw::MusicEntry>(n);
  // At least one byte is asked for, so an empty name block is not mistaken for a lack of memory.
  fresh.names = static_cast<char*>(mw::mw_alloc_zeroed(size ? size : 1));
  if (!fresh.entries || !fresh.names) {
    mw::music_name_list_release(&fresh);
    return mw::kErrMemory;
  }
  fresh.names_size = size;
  for (uint32_t i = 0; i < n; ++i) fresh.entries[i].id = in.u32();
  in.bytes(fresh.names, size);
  if (in.status() != mw::kOk) {
    mw::music_name_list_release(&fresh);
    return in.status();
  }
  // Entry i's name follows the zero of entry i - 1; every one must end
  // inside the block.
  uint32_t at = 0;
  // For the bytes "ab", 0, "c", 0 the size is 5: entry 0 starts at 0, entry 1 at 3, and `at` ends
  // on 5. A third entry would find no bytes left and make the file bad.
  for (uint32_t i = 0; i < n; ++i) {
    const void* zero = at < size ? std::memchr(fresh.names + at, 0, size - at) : nullptr;
    if (!zero) {
      mw::music_name_list_release(&fresh);
      return mw::kErrFileBad;
    }
    // The names point into the block, so the entries are good only as long as the block lives.
    fresh.entries[i].name = fresh.names + at;
    at = uint32_t(static_cast<const char*>(zero) - fresh.names) + 1;
  }
  fresh.count = n;
  *list = fresh;
  return mw::kOk;
}

// Constructs a condition in memory from the middleware's allocator. Null when there is none, which
// the callers must test.
template <typename T>
T* condition_new() {
  void* p = mw::mw_alloc(sizeof(T));
  return p ? new (p) T() : nullptr;
}

// Reads one "cond" chunk, whose inner chunk picks the condition's type. The slot must hold null or
// a condition of its own on entry, since that one is destroyed first. Success may leave the slot
// null, so callers have to allow for no condition.
int condition_read(mw::MusicCondition** slot, ProjectIn& in, uint32_t version) {
  mw::music_condition_destroy(*slot);
  *slot = nullptr;
  MusicChunkHeader cond;
  int r = expect(in, version, "cond", &cond);
  if (r != mw::kOk) return r;
  // 8 is the bare header with nothing inside.
  if (cond.size == 8) return mw::kOk;  // an empty slot
  MusicChunkHeader inner;
  r = music_chunk_header_read(&inner, in, version);
  if (r != mw::kOk) return r;
  if (inner.id == fourcc("cprm")) {
    auto* c = condition_new<MusicParameterCondition>();
    if (!c) return mw::kErrMemory;
    uint8_t bytes[2] = {};
    in.bytes(bytes, 2);
    // Kept without a range check; evaluate treats a value outside 0 to 6 as a comparison that does
    // not hold.
    c->comparison = int8_t(bytes[0]);
    // Only the exact value 1 negates; a 2 counts as no.
    c->negate = bytes[1] == 1;
    c->parameter_id = in.u32();
    c->first_value = in.f32();
    c->second_value = in.f32();
    *slot = c;
  } else if (inner.id == fourcc("cms ")) {
    auto* c = condition_new<MusicStateCondition>();
    if (!c) return mw::kErrMemory;
    uint8_t kind = 0;
    in.bytes(&kind, 1);
    c->state_kind = int8_t(kind);
    c->first_value = in.u32();
    c->second_value = in.u32();
    *slot = c;
  } else if (inner.id == fourcc("cc  ")) {
    auto* c = condition_new<MusicConstantCondition>();
    if (!c) return mw::kErrMemory;
    uint8_t value = 0;
    in.bytes(&value, 1);
    c->value = value == 1;
    *slot = c;
  } else {
    return mw::kErrNotFound;
  }
  // Checked after the condition is in the slot, so on a short read the slot's owner has it and can
  // destroy it.
  return in.status();
}

// Header sub-chunk of a table: u16 N, the id index for N.
int table_header_read(TableIn& t, uint32_t version, const char* id, uint64_t min_item_bytes, mw::MusicIdIndex* index,
                      uint32_t* count) {
  ProjectIn& in = t.in();
  int r = expect(in, version, id);
  if (r != mw::kOk) return r;
  const uint32_t n = in.u16();
  if (in.status() != mw::kOk) return in.status();
  // The count must pass before the index is sized by it.
  if (!t.fits(n, min_item_bytes)) return in.status();
  *count = n;
  return mw::music_id_index_init(index, n);
}

// The header sub-chunk and the table's items for its count (none for 0).
template <typename T>
int table_items_begin(TableIn& t, uint32_t version, const char* id, uint64_t min_item_bytes, mw::MusicIdIndex* index,
                      T** items, uint32_t* count) {
  uint32_t n = 0;
  const int r = table_header_read(t, version, id, min_item_bytes, index, &n);
  if (r != mw::kOk) return r;
  // The table's count is written only once the array exists, so a loop up to that count does not
  // meet a null array.
  if (n) {
    *items = mw::mw_new_array<T>(n);
    if (!*items) return mw::kErrMemory;
  }
  *count = n;
  return mw::kOk;
}

// Equal within a tolerance, the bound itself excluded; a NaN is near nothing.
bool near(float x, float a) { return std::fabs(x - a) < mw::kMusicComparisonTolerance; }

// The bank of a sample: none for an empty name, else by name among the
// music owner's banks.
int sample_bank_read(mw::EventSystem* system, ProjectIn& in, mw::MusicSample* sample) {
  const uint32_t length = in.u32();
  if (in.status() != mw::kOk) return in.status();
  // Tested before the bytes are read, because they go into a fixed buffer on the stack. The length
  // counts the closing zero: "abc" is stored with length 4.
  if (length > kMaxMusicBankNameBytes) return mw::kErrMemory;
  char name[kMaxMusicBankNameBytes + 1] = {};
  in.bytes(name, length);
  sample->index = in.u32();
  if (in.status() != mw::kOk) return in.status();
  // The name stays null unless sample_names_read later maps a string to this sample.
  sample->name = nullptr;
  sample->bank = nullptr;
  if (length == 0) return mw::kOk;
  if (name[length - 1] != 0) return mw::kErrFileBad;
  if (!system->music_owner) return mw::kErrNotFound;
  return mw::project_bank_find(system->music_owner, name, &sample->bank);
}

// Reads a set's mode and samples into a set that the segment already owns, so a failure part way
// needs no cleanup here.
int sample_set_read(mw::EventSystem* system, TableIn& t, uint32_t version, mw::MusicSampleSet* set) {
  ProjectIn& in = t.in();
  int r = expect(in, version, "smps");
  if (r == mw::kOk) r = expect(in, version, "smph");
  if (r != mw::kOk) return r;
  uint8_t mode = 0;
  in.bytes(&mode, 1);
  const uint32_t count = in.u32();
  if (in.status() != mw::kOk) return in.status();
  if (mode > 6) return mw::kErrNotFound;
  set->mode = mode;
  if (count == 0) return mw::kOk;
  // 16 is the least a sample takes: 8 bytes of header, the name's length and the index.
  if (!t.fits(count, 16)) return in.status();
  set->samples = mw::mw_new_array<mw::MusicSample>(count);
  if (!set->samples) return mw::kErrMemory;
  // Set after the array exists, because segment_names_clear walks the samples by this count.
  set->sample_count = count;
  for (uint32_t i = 0; i < count; ++i) {
    r = expect(in, version, "smp ");
    if (r == mw::kOk) r = sample_bank_read(system, in, &set->samples[i]);
    if (r != mw::kOk) return r;
  }
  return mw::kOk;
}

// Drops the name pointers of all samples in the table. It has to run before the string block they
// may point into is freed. The null tests allow for segments without a set.
void segment_names_clear(mw::MusicSegmentTable* table) {
  for (uint32_t i = 0; table->items && i < table->count; ++i) {
    mw::MusicSampleSet* set = table->items[i].samples;
    for (uint32_t k = 0; set && k < set->sample_count; ++k) set->samples[k].name = nullptr;
  }
}

// "smpf": the string table, then the mapping of strings to samples.
int sample_names_read(mw::EventSystem* system, mw::MusicSegmentTable* table, TableIn& t, uint32_t version,
                      const MusicChunkHeader& h) {
  ProjectIn& in = t.in();
  // Without the option the whole chunk is passed over by its size, and the samples keep no names.
  if (!(system->option_word & mw::kOptionFindBankByName)) return skip_rest(in, h);
  int r = expect(in, version, "str ");
  if (r != mw::kOk) return r;
  const uint32_t count = in.u32();
  if (in.status() != mw::kOk) return in.status();
  if (!t.fits(count, 4)) return in.status();
  // One word per string is passed over; the strings are found below by their closing zeros
  // instead.
  in.skip(int64_t(count) * 4);
  const uint32_t size = in.u32();
  if (in.status() != mw::kOk) return in.status();
  if (!t.fits(size, 1)) return in.status();
  char* block = static_cast<char*>(mw::mw_alloc(size ? size : 1));
  const char** strings = mw::mw_new_array<const char*>(count ? count : 1);
  // The one way out after the allocations. Some samples may already point into the block, so their
  // names are cleared before it is freed.
  const auto fail = [&](int code) {
    segment_names_clear(table);
    mw::mw_free(block);
    mw::mw_free(strings);
    return code;
  };
  if (!block || !strings) return fail(mw::kErrMemory);
  in.bytes(block, size);
  if (in.status() != mw::kOk) return fail(in.status());
  // C strings back to back; the block must hold them all.
  uint32_t at = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const void* zero = at < size ? std::memchr(block + at, 0, size - at) : nullptr;
    if (!zero) return fail(mw::kErrNotFound);
    strings[i] = block + at;
    at = uint32_t(static_cast<const char*>(zero) - block) + 1;
  }
  r = expect(in, version, "smpm");
  if (r != mw::kOk) return fail(r);
  const uint32_t mappings = in.u32();
  if (in.status() != mw::kOk) return fail(in.status());
  if (!t.fits(mappings, 12)) return fail(in.status());
  for (uint32_t i = 0; i < mappings; ++i) {
    const uint32_t segment_id = in.u32();
    const uint32_t sample = in.u32();
    const uint32_t string = in.u32();
    if (in.status() != mw::kOk) return fail(in.status());
    // The lookup needs the segments indexed already, so this chunk has to come after the segment
    // items.
    auto* segment = static_cast<mw::MusicSegment*>(mw::music_id_index_find(&table->index, segment_id));
    // Both numbers come from the file and are used as array indexes, so each is held against its
    // count first.
    if (!segment || !segment->samples || sample >= segment->samples->sample_count || string >= count) {
      return fail(mw::kErrFileBad);
    }
    segment->samples->samples[sample].name = strings[string];
  }
  // Only the pointer array was temporary. The characters pass to the table, because the samples'
  // names point into them.
  mw::mw_free(strings);
  mw::mw_free(table->sample_names);
  table->sample_names = block;
  return mw::kOk;
}

}  // namespace

// Reads size, then id. Files before 0x300000 store the id's bytes the other way round, so
// 0x61626364 becomes 0x64636261; callers can then compare with fourcc() whatever the version. The
// size is taken as it is.
int music_chunk_header_read(MusicChunkHeader* header, ProjectIn& in, uint32_t version) {
  header->size = in.u32();
  header->id = in.u32();
  if (in.status() != mw::kOk) return in.status();
  if (version < 0x00300000) header->id = __builtin_bswap32(header->id);
  return mw::kOk;
}

// Both values are read and the new object allocated before the old one is deleted, so a failure
// leaves `*out` as it was. `*out` must be null or an object this may delete.
int music_settings_read(ProjectIn& in, mw::MusicSettings** out) {
  const float first = in.f32();
  const float second = in.f32();
  if (in.status() != mw::kOk) return in.status();
  auto* s = mw::mw_new<mw::MusicSettings>();
  if (!s) return mw::kErrMemory;
  s->first = first;
  s->second = second;
  mw::mw_delete(*out);
  *out = s;
  return mw::kOk;
}

// Each item holds only an id in the file, and its value starts at the default. The minimum of 12
// bytes is the "prmd" header's 8 and the u32 id.
int music_parameters_read(mw::EventSystem* system, const MusicChunkHeader& chunk, ProjectIn& in, uint32_t version) {
  mw::MusicParameterTable* table = mw::music_parameters_table();
  if (!table) return mw::kErrMemory;
  TableIn t(in, chunk);
  mw::music_table_clear(table);
  int r = table_items_begin(t, version, "prmh", 12, &table->index, &table->items, &table->count);
  if (r != mw::kOk) return r;
  for (uint32_t i = 0; i < table->count; ++i) {
    table->items[i].value = mw::kMusicDefaultParameterValue;
    r = expect(in, version, "prmd");
    if (r != mw::kOk) return r;
    table->items[i].id = in.u32();
    if (in.status() != mw::kOk) return in.status();
    r = mw::music_id_index_add(&table->index, table->items[i].id, &table->items[i]);
    if (r != mw::kOk) return r;
  }
  // What follows the items is optional. Names are read unless the option drops them, and a
  // sub-chunk of another id is skipped by its size, so it does not stop the load.
  while (in.tell() < t.end() && in.status() == mw::kOk) {
    MusicChunkHeader h;
    r = music_chunk_header_read(&h, in, version);
    if (r != mw::kOk) return r;
    if (h.id == fourcc("entl") && !(system->option_word & mw::kOptionDropNames)) {
      r = name_list_read(t, &table->names);
    } else {
      r = skip_rest(in, h);
    }
    if (r != mw::kOk) return r;
  }
  return in.status();
}

// A scene takes at least 14 bytes: 8 of header, the u32 id and the u16 pair count, with no pairs.
int music_scenes_read(mw::EventSystem*, const MusicChunkHeader& chunk, ProjectIn& in, uint32_t version) {
  mw::MusicSceneTable* table = mw::music_scenes_table();
  if (!table) return mw::kErrMemory;
  TableIn t(in, chunk);
  mw::music_table_clear(table);
  int r = table_items_begin(t, version, "scnh", 14, &table->index, &table->items, &table->count);
  if (r != mw::kOk) return r;
  for (uint32_t i = 0; i < table->count; ++i) {
    mw::MusicScene& s = table->items[i];
    r = expect(in, version, "scnd");
    if (r != mw::kOk) return r;
    s.id = in.u32();
    const uint32_t m = in.u16();
    if (in.status() != mw::kOk) return in.status();
    if (!t.fits(m, 8)) return in.status();
    if (m) {
      s.pairs = mw::mw_new_array<uint32_t>(size_t(m) * 2);
      if (!s.pairs) return mw::kErrMemory;
      // A pair is two words, so three pairs are six reads and 24 bytes, matching the 8 per pair
      // checked above.
      for (uint32_t k = 0; k < 2 * m; ++k) s.pairs[k] = in.u32();
      if (in.status() != mw::kOk) return in.status();
    }
    s.pair_count = uint16_t(m);
    r = mw::music_id_index_add(&table->index, s.id, &s);
    if (r != mw::kOk) return r;
  }
  return mw::kOk;
}

// The minimum of 31 bytes is two headers (16), the id (4), three setting bytes, value_1 (4) and
// two empty arrays' counts (4). value_2 is left out of the sum because older files do not have it.
int music_themes_read(mw::EventSystem*, const MusicChunkHeader& chunk, ProjectIn& in, uint32_t version) {
  mw::MusicThemeTable* table = mw::music_themes_table();
  if (!table) return mw::kErrMemory;
  TableIn t(in, chunk);
  mw::music_table_clear(table);
  int r = table_items_begin(t, version, "thmh", 31, &table->index, &table->items, &table->count);
  if (r != mw::kOk) return r;
  for (uint32_t i = 0; i < table->count; ++i) {
    mw::MusicTheme& m = table->items[i];
    r = expect(in, version, "thm ");
    if (r == mw::kOk) r = expect(in, version, "thmd");
    if (r != mw::kOk) return r;
    m.id = in.u32();
    uint8_t settings[3] = {};
    in.bytes(settings, 3);
    m.setting_1 = settings[0];
    m.setting_2 = settings[1];
    m.setting_3 = settings[2];
    m.value_1 = in.u32();
    m.value_2 = version >= 0x00350000 ? in.u32() : kOldThemeValue2;
    if (in.status() != mw::kOk) return in.status();
    r = u32_array_read(t, &m.ids, &m.id_count);
    if (r != mw::kOk) return r;
    uint32_t b = 0;
    // The count goes into a local first. The theme gets it only when the conditions' array exists
    // as well, since conditional_ids and conditions are parallel and share one count.
    r = u32_array_read(t, &m.conditional_ids, &b);
    if (r != mw::kOk) return r;
    if (b) {
      // 8 bytes is an empty condition, a header alone.
      if (!t.fits(b, 8)) return in.status();
      m.conditions = mw::mw_new_array<mw::MusicCondition*>(b);
      if (!m.conditions) return mw::kErrMemory;
    }
    m.conditional_count = b;
    for (uint32_t k = 0; k < b; ++k) {
      r = condition_read(&m.conditions[k], in, version);
      if (r != mw::kOk) return r;
    }
    r = mw::music_id_index_add(&table->index, m.id, &m);
    if (r != mw::kOk) return r;
  }
  return mw::kOk;
}

// An item is an id and nothing more, hence the minimum of 12 bytes: header and id.
int music_timelines_read(mw::EventSystem*, const MusicChunkHeader& chunk, ProjectIn& in, uint32_t version) {
  mw::MusicTimelineTable* table = mw::music_timelines_table();
  if (!table) return mw::kErrMemory;
  TableIn t(in, chunk);
  mw::music_table_clear(table);
  int r = table_items_begin(t, version, "tlnh", 12, &table->index, &table->items, &table->count);
  if (r != mw::kOk) return r;
  for (uint32_t i = 0; i < table->count; ++i) {
    r = expect(in, version, "tlnd");
    if (r != mw::kOk) return r;
    table->items[i].id = in.u32();
    if (in.status() != mw::kOk) return in.status();
    r = mw::music_id_index_add(&table->index, table->items[i].id, &table->items[i]);
    if (r != mw::kOk) return r;
  }
  return mw::kOk;
}

// Unlike the other tables this one has no items: it keeps a name list and an index of the ids,
// both set up anew by each "entl" sub-chunk. Other sub-chunks are skipped.
int music_cues_read(mw::EventSystem* system, const MusicChunkHeader& chunk, ProjectIn& in, uint32_t version) {
  mw::MusicCueTable* table = mw::music_cues_table();
  if (!table) return mw::kErrMemory;
  TableIn t(in, chunk);
  while (in.tell() < t.end() && in.status() == mw::kOk) {
    MusicChunkHeader h;
    int r = music_chunk_header_read(&h, in, version);
    if (r != mw::kOk) return r;
    if (h.id != fourcc("entl")) {
      r = skip_rest(in, h);
      if (r != mw::kOk) return r;
      continue;
    }
    r = name_list_read(t, &table->names);
    if (r == mw::kOk) r = mw::music_id_index_init(&table->index, table->names.count);
    // The test of r in the condition ends the loop at the first failure and also covers a failed
    // list or index above.
    for (uint32_t i = 0; r == mw::kOk && i < table->names.count; ++i) {
      // Every id gets the same address, so a lookup can only answer whether the cue exists. The
      // cast merely fits the index's pointer type.
      r = mw::music_id_index_add(&table->index, table->names.entries[i].id, const_cast<char*>(&kIndexedCue));
    }
    if (r != mw::kOk) return r;
    // The names may go only now, after their ids were indexed. The index does not point into the
    // list, so it stays usable.
    if (system->option_word & mw::kOptionDropNames) mw::music_name_list_release(&table->names);
  }
  return in.status();
}

// Fills two tables from one chunk, the links and then the link lists, each with its own header and
// index. A link's minimum of 32 bytes is two headers (16), two ids (8) and an empty condition (8);
// the flags are not counted, as files before 0x3B0000 lack them and get the default.
int music_links_read(mw::EventSystem*, const MusicChunkHeader& chunk, ProjectIn& in, uint32_t version) {
  mw::MusicLinkTable* table = mw::music_links_table();
  if (!table) return mw::kErrMemory;
  TableIn t(in, chunk);
  mw::music_table_clear(table);
  // 1, 2.
  int r = table_items_begin(t, version, "lnkh", 32, &table->index, &table->items, &table->count);
  if (r != mw::kOk) return r;
  for (uint32_t i = 0; i < table->count; ++i) {
    mw::MusicLink& link = table->items[i];
    r = expect(in, version, "lnk ");
    if (r == mw::kOk) r = expect(in, version, "lnkd");
    if (r != mw::kOk) return r;
    link.first_id = in.u32();
    link.second_id = in.u32();
    link.flags = version >= 0x003B0000 ? in.u32() & mw::kMusicLinkFlagMask : mw::kMusicLinkFlagDefault;
    if (in.status() != mw::kOk) return in.status();
    // Read into a temporary, and the link receives a copy. The temporary is destroyed on success
    // and failure alike. An empty condition leaves `read` null and the link without one.
    mw::MusicCondition* read = nullptr;
    r = condition_read(&read, in, version);
    if (r == mw::kOk && read) {
      link.condition = read->copy();
      if (!link.condition) r = mw::kErrMemory;
    }
    mw::music_condition_destroy(read);
    if (r != mw::kOk) return r;
    r = mw::music_id_index_add(&table->index, link.first_id, &link);
    if (r != mw::kOk) return r;
  }
  // 3, 4.
  r = table_items_begin(t, version, "lfsh", 14, &table->list_index, &table->lists, &table->list_count);
  if (r != mw::kOk) return r;
  for (uint32_t i = 0; i < table->list_count; ++i) {
    mw::MusicLinkList& list = table->lists[i];
    r = expect(in, version, "lfsd");
    if (r != mw::kOk) return r;
    list.id = in.u32();
    if (in.status() != mw::kOk) return in.status();
    r = u32_array_read(t, &list.ids, &list.count);
    if (r != mw::kOk) return r;
    r = mw::music_id_index_add(&table->list_index, list.id, &list);
    if (r != mw::kOk) return r;
  }
  return mw::kOk;
}

// Reads the segments with their samples, then the optional sub-chunks. All segments are indexed
// before the first "smpf" can be met, as sample_names_read finds them by id.
int music_segments_read(mw::EventSystem* system, const MusicChunkHeader& chunk, ProjectIn& in, uint32_t version) {
  mw::MusicSegmentTable* table = mw::music_segments_table();
  if (!table) return mw::kErrMemory;
  TableIn t(in, chunk);
  mw::music_table_clear(table);
  // 1, 2.
  int r = table_items_begin(t, version, "sgmh", 30, &table->index, &table->items, &table->count);
  if (r != mw::kOk) return r;
  for (uint32_t i = 0; i < table->count; ++i) {
    mw::MusicSegment& g = table->items[i];
    r = expect(in, version, "sgmd");
    if (r != mw::kOk) return r;
    g.id = in.u32();
    g.word_1 = in.u32();
    g.word_2 = version >= 0x00350000 ? in.u32() : 0;
    if (in.status() != mw::kOk) return in.status();
    // The set exists before its samples are read, so a failure frees them.
    g.samples = mw::mw_new_array<mw::MusicSampleSet>(1);
    if (!g.samples) return mw::kErrMemory;
    // An older segment has exactly one sample, stored here ahead of the two bytes; it becomes a
    // set of one. From 0x330000 on a whole set follows word_3 instead, so the two branches stand
    // at different points of the record.
    if (version < 0x00330000) {
      g.samples->samples = mw::mw_new_array<mw::MusicSample>(1);
      if (!g.samples->samples) return mw::kErrMemory;
      g.samples->sample_count = 1;
      r = sample_bank_read(system, in, &g.samples->samples[0]);
      if (r != mw::kOk) return r;
    }
    uint8_t bytes[2] = {};
    in.bytes(bytes, 2);
    g.byte_1 = bytes[0];
    g.byte_2 = bytes[1];
    g.real_1 = in.f32();
    g.real_2 = in.f32();
    g.word_3 = in.u32();
    if (in.status() != mw::kOk) return in.status();
    if (version >= 0x00330000) {
      r = sample_set_read(system, t, version, g.samples);
      if (r != mw::kOk) return r;
    }
    r = mw::music_id_index_add(&table->index, g.id, &g);
    if (r != mw::kOk) return r;
  }
  while (in.tell() < t.end() && in.status() == mw::kOk) {
    MusicChunkHeader h;
    r = music_chunk_header_read(&h, in, version);
    if (r != mw::kOk) return r;
    // A bare header has no content. sample_names_read would take the next chunk's header for its
    // string table.
    if (h.size == 8) continue;
    r = h.id == fourcc("smpf") ? sample_names_read(system, table, t, version, h) : skip_rest(in, h);
    if (r != mw::kOk) return r;
  }
  return in.status();
}

// ----- conditions

int MusicParameterCondition::evaluate(const mw::MusicState&, bool* answer) const {
  // The table is asked for at each evaluation, so the condition sees the parameter's present value
  // and holds no pointer to it. An unknown id is an error, and `answer` is then left untouched.
  const mw::MusicTables tables = mw::music_tables();
  const auto* p = tables.parameters
                      ? static_cast<const mw::MusicParameter*>(mw::music_id_index_find(&tables.parameters->index, parameter_id))
                      : nullptr;
  if (!p) return mw::kErrNotFound;
  const float x = p->value;
  const float a = first_value;
  const float b = second_value;
  bool holds = false;
  // Cases 5 and 6 are a range without and with its ends: for 1 to 3, x = 1 fails case 5 and passes
  // case 6. The plain > and < use no tolerance, so an x just above a is both equal in case 0 and
  // greater in case 1. Negation comes last and also turns round the false of an unknown
  // comparison.
  switch (comparison) {
    case 0: holds = near(x, a); break;
    case 1: holds = x > a; break;
    case 2: holds = x > a || near(x, a); break;
    case 3: holds = x < a; break;
    case 4: holds = x < a || near(x, a); break;
    case 5: holds = a < x && x < b; break;
    case 6: holds = (a < x && x < b) || near(x, a) || near(x, b); break;
    default: holds = false; break;
  }
  *answer = negate ? !holds : holds;
  return mw::kOk;
}

// The kind is compared first because the cast below is valid only for the same type. The values
// must match exactly here, without the tolerance that evaluate uses.
bool MusicParameterCondition::equals(const mw::MusicCondition& other) const {
  if (other.kind() != kind()) return false;
  const auto& o = static_cast<const MusicParameterCondition&>(other);
  return first_value == o.first_value && second_value == o.second_value && parameter_id == o.parameter_id &&
         comparison == o.comparison && negate == o.negate;
}

// The caller owns the copy and must test for null, which means no memory.
mw::MusicCondition* MusicParameterCondition::copy() const {
  auto* c = condition_new<MusicParameterCondition>();
  if (c) *c = *this;
  return c;
}

// Kind 0 uses only first_value and kind 1 only second_value; kind 2 needs neither and holds when
// the current id is 0. Any other kind answers false without an error.
int MusicStateCondition::evaluate(const mw::MusicState& state, bool* answer) const {
  switch (state_kind) {
    case 0: *answer = state.current_id == first_value; break;
    // The test callback is optional: without one the answer is false.
    case 1: *answer = state.test && state.test(&state, second_value); break;
    case 2: *answer = state.current_id == 0; break;
    default: *answer = false; break;
  }
  return mw::kOk;
}

// Both values count even where the kind ignores them, so two conditions of kind 2 with different
// values are not equal.
bool MusicStateCondition::equals(const mw::MusicCondition& other) const {
  if (other.kind() != kind()) return false;
  const auto& o = static_cast<const MusicStateCondition&>(other);
  return state_kind == o.state_kind && first_value == o.first_value && second_value == o.second_value;
}

mw::MusicCondition* MusicStateCondition::copy() const {
  auto* c = condition_new<MusicStateCondition>();
  if (c) *c = *this;
  return c;
}

// The state plays no part: the answer was fixed when the condition was read.
int MusicConstantCondition::evaluate(const mw::MusicState&, bool* answer) const {
  *answer = value;
  return mw::kOk;
}

bool MusicConstantCondition::equals(const mw::MusicCondition& other) const {
  // The kind test must stay on the left, as it guards the cast on the right.
  return other.kind() == kind() && static_cast<const MusicConstantCondition&>(other).value == value;
}

mw::MusicCondition* MusicConstantCondition::copy() const {
  auto* c = condition_new<MusicConstantCondition>();
  if (c) *c = *this;
  return c;
}

}  // namespace vantor
