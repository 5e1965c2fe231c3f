/*
 * Loads an event project from a path or a memory image and hands the finished project to the
 * caller. The first four bytes choose between a flat layout, read straight through, and a RIFF
 * layout, walked chunk by chunk through a small tree of handlers. Both first create the project
 * from its object counts and then give the file to event_project_read_body. A ProjectHolder owns
 * the project until the load succeeds, so an error at any later step destroys it. In the RIFF
 * layout the handlers share that holder, and the counts chunk must come first because the other
 * project chunks store into the project it creates.
 */
#include "sound/formats/project_load.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/memory.h"
#include "platform/bytes/byte_io.h"
#include "sound/formats/constants.h"
#include "sound/formats/project_reader.h"

namespace vantor {

using namespace sound;

// Reads exactly four characters, the first as the lowest byte, so "thms" becomes 0x736D6874. No
// terminator is needed, but four bytes must be readable.
uint32_t fourcc(const char* t) {
  return load_le32(reinterpret_cast<const uint8_t*>(t));
}

namespace {

// ----- project creation

struct ProjectHolder {
  // Owns `project` while it is set. A successful load clears the pointer after handing the project
  // over, which turns the final release into a no-op.
  mw::EventSystem* system = nullptr;
  const mw::LoadOptions* options = nullptr;
  mw::SoundProject* project = nullptr;
};

void project_holder_release(ProjectHolder* holder) {
  if (holder->project) mw::sound_project_destroy(holder->project);
  holder->project = nullptr;
}

int project_reserve_instances(mw::SoundProject* project, uint32_t count) {
  if (count > kMaxInstanceReserve) return mw::kErrInvalidParam;
  project->instance_reserve = count;
  return mw::kOk;
}

// The project from its object counts, in project memory.
int sound_project_create(ProjectHolder* holder, const mw::ObjectCounts& counts, const uint32_t slots[33]) {
  mw::ProjectMemory* memory = mw::project_memory_construct();
  if (!memory) return mw::kErrMemory;
  int r = mw::project_memory_init(memory, counts);
  // Cleanup changes hands in this function. Until the project object exists, the memory is
  // released directly; once holder->project is set, errors go through the holder and the memory is
  // left to the project's destruction. Doing both would release it twice.
  if (r != mw::kOk) {
    mw::project_memory_release(memory);
    return r;
  }
  mw::SoundProject* p = mw::sound_project_create_object(memory, "project", 0);
  if (!p) {
    mw::project_memory_release(memory);
    return mw::kErrMemory;
  }
  holder->project = p;
  p->memory = memory;
  p->event_system = holder->system;
  // The size comes from the destination, so `slots` must have at least as many words as
  // memory_sizes.
  std::memcpy(p->memory_sizes, slots, sizeof(p->memory_sizes));
  r = mw::event_system_assign_project_index(holder->system, &p->index);
  if (r == mw::kOk && SOUNDMW_LOAD_OPTION(holder->options, instance_reserve) &&
      holder->options->instance_reserve != 0) {
    r = project_reserve_instances(p, holder->options->instance_reserve);
  }
  if (r != mw::kOk) {
    project_holder_release(holder);
    return r;
  }
  p->loaded = 1;
  return mw::kOk;
}

uint32_t saturated_sum(std::initializer_list<uint32_t> values) {
  // The sum is kept in 64 bits and clamped. In 32 bits 0xFFFFFFFF + 2 would wrap to 1 and a huge
  // request would look tiny; here it stays 0xFFFFFFFF.
  uint64_t sum = 0;
  for (uint32_t v : values) sum += v;
  return sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(sum);
}

mw::ObjectCounts counts_from_slots(const uint32_t s[33], bool chunked) {
  // The two layouts differ only in kind 1: the flat one also counts slots 22, 25 and 27. With
  // s[19] = 2, s[20] = 1, s[22] = 5 and the rest zero, a chunked file gives 3 and a flat one 8.
  // Kind 0 is left at zero.
  mw::ObjectCounts c{};
  c.kinds[1].count = chunked ? saturated_sum({s[19], s[20], s[23], s[24]})
                             : saturated_sum({s[19], s[20], s[22], s[23], s[24], s[25], s[27]});
  c.kinds[2].count = s[0];
  c.kinds[3].count = saturated_sum({s[10], s[11]});
  c.kinds[4].count = s[7];
  c.kinds[5].count = s[8];
  c.kinds[6].count = s[8];
  c.kinds[7].count = s[9];
  c.kinds[8].count = s[6];
  c.kinds[9].count = s[6];
  c.kinds[10].count = s[5];
  c.kinds[11].count = s[5];
  return c;
}

// ----- the chunk readers

struct ReadContext;

// Top of the handler tree. It accepts nothing but a chunk its one child matches, so a file whose
// first chunk after the version is not a list fails at once.
class RootHandler final : public ChunkHandler {
 public:
  bool matches(const ChunkHeader&) override { return true; }
  int resolve(const ChunkHeader& h, ChunkHandler** out) override {
    if (child && child->matches(h)) {
      *out = child;
      return mw::kOk;
    }
    return mw::kErrFileBad;
  }
  int read(mw::MwFile*, const ChunkHeader&) override { return mw::kOk; }
  bool has_children() const override { return true; }
  ChunkHandler* child = nullptr;
};

// Stands for whichever list type was found. read() takes the type word and sets `selected`, and
// resolve() then forwards nested chunks to it, so read() has to run first, as chunk_walk does.
class ListHandler final : public ChunkHandler {
 public:
  bool matches(const ChunkHeader& h) override { return h.id == fourcc(kListId); }
  int resolve(const ChunkHeader& h, ChunkHandler** out) override {
    if (!selected) return mw::kErrFileBad;
    return selected->resolve(h, out);
  }
  int read(mw::MwFile* file, const ChunkHeader& h) override;
  bool has_children() const override { return true; }

  ChunkHandler* selected = nullptr;
  mw::List<ChunkHandler, &ChunkHandler::link> types;
  uint32_t reserved2 = 0;
};

class SkipHandler final : public ChunkHandler {
 public:
  bool matches(const ChunkHeader&) override { return true; }
  int resolve(const ChunkHeader&, ChunkHandler**) override { return mw::kErrNotFound; }
  int read(mw::MwFile* file, const ChunkHeader& h) override {
    // Seeks from the file's start to the exact end of the data, so it does not depend on how much
    // was read. chunk_walk adds the padding byte.
    return mw::mw_file_seek(file, int64_t(h.data_start) + h.size, 0);
  }
};

// Base of the handlers that read one kind of chunk and have no nested ones. It keeps the holder
// and not the project, because the project does not exist yet when the handlers are constructed.
class LeafHandler : public ChunkHandler {
 public:
  LeafHandler(const char* id, ProjectHolder* holder) : id_(fourcc(id)), holder_(holder) {}
  bool matches(const ChunkHeader& h) override { return h.id == id_; }
  int resolve(const ChunkHeader&, ChunkHandler**) override { return mw::kErrNotFound; }

 protected:
  mw::SoundProject* project() const { return holder_->project; }
  uint32_t id_;
  ProjectHolder* holder_;
};

class ObctHandler final : public LeafHandler {
 public:
  explicit ObctHandler(ProjectHolder* holder) : LeafHandler(kObctId, holder) {}
  int read(mw::MwFile* file, const ChunkHeader&) override {
    // The slots start at zero because the file lists only tagged values; a tag that is absent then
    // counts as zero objects.
    uint32_t slots[kMemorySizeSlots] = {};
    const int r = tagged_values_read(file, slots);
    if (r != mw::kOk) return r;
    counts = counts_from_slots(slots, true);
    return sound_project_create(holder_, counts, slots);
  }
  mw::ObjectCounts counts{};
};

class EprpHandler final : public LeafHandler {
 public:
  explicit EprpHandler(ProjectHolder* holder) : LeafHandler(kEprpId, holder) {}
  int read(mw::MwFile* file, const ChunkHeader& h) override {
    ProjectIn in(file);
    const int32_t n = in.i32();
    if (in.status() != mw::kOk) return in.status();
    if (n <= 0) return mw::kOk;
    // The first test keeps h.size - 4 from wrapping below zero. An entry takes 12 bytes, so n = 3
    // needs a chunk of at least 4 + 36 = 40 bytes. Checking before the pool grows keeps a false
    // count from reserving memory.
    if (h.size < 4 || uint64_t(n) * 12 > h.size - 4) return mw::kErrFileBad;  // cannot be in the chunk
    mw::SoundProject* p = project();
    // The pool is grown for all n entries first, and the loop then takes them one at a time in
    // file order.
    int r = mw::entry_pool_grow(&p->property_entries, n, nullptr);
    if (r != mw::kOk) return r;
    for (int32_t i = 0; i < n; ++i) {
      mw::PoolEntry* e = nullptr;
      r = mw::entry_pool_take(&p->property_entries, &e, nullptr);
      if (r != mw::kOk) return r;
      e->data[0] = in.u32();
      e->data[1] = in.u32();
      e->data[2] = in.u32();
      if (in.status() != mw::kOk) return in.status();
    }
    return mw::kOk;
  }
};

// Wraps the same body the flat layout has, after two words of its own. The body reader knows
// nothing of the chunk's size; chunk_walk compares the end position afterwards. `name` is kept as
// a pointer and must outlive the handler.
class LgcyHandler final : public LeafHandler {
 public:
  LgcyHandler(ProjectHolder* holder, const char* name, uint32_t version)
      : LeafHandler(kLgcyId, holder), name_(name), version_(version) {}
  int read(mw::MwFile* file, const ChunkHeader&) override {
    ProjectIn in(file);
    const uint32_t arena = in.u32();
    in.skip(4);
    if (in.status() != mw::kOk) return in.status();
    project()->arena_size = arena;
    return event_project_read_body(holder_->system, file, name_, holder_->options, version_, arena, project());
  }

 private:
  const char* name_;
  uint32_t version_;
};

class StrrHandler final : public LeafHandler {
 public:
  explicit StrrHandler(ProjectHolder* holder) : LeafHandler(kStrrId, holder) {}
  int read(mw::MwFile* file, const ChunkHeader& h) override {
    mw::SoundProject* p = project();
    if (h.size < 4) return mw::kErrFileBad;
    ProjectIn in(file);
    const uint32_t count = in.u32();
    if (in.status() != mw::kOk) return in.status();
    // The old block goes first and the fields are cleared, so a second chunk of this kind replaces
    // the first, and an error below leaves a count of zero and no pointers into freed memory.
    mw::mw_free(p->string_block);
    p->string_block = nullptr;
    p->string_offsets = nullptr;
    p->string_text = nullptr;
    p->string_count = p->string_text_size = 0;
    if (count == 0) return mw::kOk;
    const uint64_t rest = h.size - 4;
    if (uint64_t(count) * 4 > rest) return mw::kErrFileBad;  // the table does not fit
    auto* block = static_cast<uint8_t*>(mw::mw_alloc(size_t(rest)));
    if (!block) return mw::kErrMemory;
    // The project owns the block from here on, so the error returns below need not free it.
    p->string_block = block;
    in.bytes(block, uint32_t(rest));
    if (in.status() != mw::kOk) return in.status();
    // The block is a table of `count` offsets followed by the text area. With h.size 24 and count
    // 2, rest is 20, the table takes 8 bytes and the text 12, so offsets 0 to 11 are valid.
    const uint32_t text_size = uint32_t(rest - uint64_t(count) * 4);
    auto* offsets = reinterpret_cast<uint32_t*>(block);
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t at = load_le32(block + size_t(i) * 4);
      if (at >= text_size) return mw::kErrFileBad;  // outside the text area
      // The decoded offset is written over its own four bytes, so the table needs no second
      // allocation.
      offsets[i] = at;
    }
    const auto* text = reinterpret_cast<const char*>(block + size_t(count) * 4);
    // One final zero is enough: with all offsets inside the text area, a string read from any of
    // them stops at the last byte at the latest. text_size cannot be 0 here, since the loop would
    // have refused the first offset.
    if (text[text_size - 1] != 0) return mw::kErrFileBad;  // the last text has no end
    p->string_count = count;
    p->string_offsets = offsets;
    p->string_text = text;
    p->string_text_size = text_size;
    return mw::kOk;
  }
};

class LangHandler final : public LeafHandler {
 public:
  explicit LangHandler(ProjectHolder* holder) : LeafHandler(kLangId, holder) {}
  int read(mw::MwFile* file, const ChunkHeader& h) override {
    mw::SoundProject* p = project();
    // An empty chunk still gets one byte, so that a null pointer means only a lack of memory. The
    // new block is obtained before the old one is freed, so a failed allocation leaves the
    // previous texts in place.
    auto* block = static_cast<uint8_t*>(mw::mw_alloc_zeroed(h.size ? h.size : 1));
    if (!block) return mw::kErrMemory;
    mw::mw_free(p->lang_block);
    p->lang_block = block;
    p->lang_block_size = h.size;
    p->lang_count = 0;
    std::memset(p->lang_texts, 0, sizeof(p->lang_texts));
    ProjectIn in(file);
    in.bytes(block, h.size);
    if (in.status() != mw::kOk) return in.status();
    const uint32_t size = h.size;
    if (size < 4) return mw::kErrFileBad;
    const uint32_t count = load_le32(block);
    // This is the file's count and can exceed kMaxLanguageSlots. Texts beyond the slots are
    // checked and stepped over but not stored, so an index into lang_texts must be limited by both
    // numbers.
    p->lang_count = count;
    uint64_t cursor = 4;
    for (uint32_t i = 0; i < count; ++i) {
      if (cursor + 4 > size) return mw::kErrFileBad;
      const uint32_t length = load_le32(block + cursor);
      // The length includes the terminating zero, so an empty text has length 1 and 0 is invalid.
      // A text "en" at cursor 4 has length 3 and moves the cursor to 4 + 4 + 3 = 11. Later words
      // may thus be unaligned, which is why they are read with load_le32. The 64-bit cursor keeps
      // the sums from wrapping.
      if (length == 0 || cursor + 4 + length > size) return mw::kErrFileBad;
      const uint8_t* text = block + cursor + 4;
      if (text[length - 1] != 0) return mw::kErrFileBad;
      if (i < mw::kMaxLanguageSlots) p->lang_texts[i] = reinterpret_cast<const char*>(text);
      cursor += 4 + uint64_t(length);
    }
    // One more word has to follow the last text, even when the count is zero.
    if (cursor + 4 > size) return mw::kErrFileBad;
    p->lang_trailing = load_le32(block + cursor);
    return mw::kOk;
  }
};

// Gives the project list its order rule: the first nested chunk must be the one `first` matches,
// and after that the known kinds may come in any order. Unknown kinds go to `skip`. `first` is not
// among `children`, so a second counts chunk is skipped and cannot create another project.
class ProjHandler final : public ChunkHandler {
 public:
  bool matches(const ChunkHeader& h) override { return h.id == fourcc(kProjType); }
  bool matches_type(uint32_t type) const { return type == fourcc(kProjType); }
  int resolve(const ChunkHeader& h, ChunkHandler** out) override {
    if (!first_seen) {
      if (!first || !first->matches(h)) return mw::kErrFormat;
      first_seen = 1;
      *out = first;
      return mw::kOk;
    }
    for (ChunkHandler* c = children.head; c; c = c->link.next) {
      if (c->matches(h)) {
        *out = c;
        return mw::kOk;
      }
    }
    *out = skip;
    return mw::kOk;
  }
  int read(mw::MwFile*, const ChunkHeader&) override { return mw::kOk; }
  bool has_children() const override { return true; }

  uint8_t first_seen = 0;
  ChunkHandler* first = nullptr;
  mw::List<ChunkHandler, &ChunkHandler::link> children;
  ChunkHandler* skip = nullptr;
  uint32_t reserved2 = 0;
};

int ListHandler::read(mw::MwFile* file, const ChunkHeader& h) {
  ProjectIn in(file);
  const uint32_t type = in.u32();
  if (in.status() != mw::kOk) return in.status();
  selected = nullptr;
  for (ChunkHandler* c = types.head; c; c = c->link.next) {
    // The cast relies on `types` holding nothing but ProjHandler objects, which is all that
    // handler_tree_link puts there. Another kind of list handler would need a virtual type test.
    if (static_cast<ProjHandler*>(c)->matches_type(type)) selected = c;
  }
  // A list of another type is skipped whole.
  if (!selected) return mw::mw_file_seek(file, int64_t(h.data_start) + h.size, 0);
  return mw::kOk;
}

// Everything one chunked load needs, kept together for the length of that load. The handlers point
// at the holder and at one another, so the object must not be copied or moved once it is linked.
// It does not destroy the project itself; the load function releases the holder.
struct ReadContext {
  ReadContext(mw::EventSystem* system, const char* name, const mw::LoadOptions* options, uint32_t v)
      : version(v),
        obct(&holder),
        lgcy(&holder, name, v),
        eprp(&holder),
        strr(&holder),
        lang(&holder) {
    holder.system = system;
    holder.options = options;
  }

  uint32_t version;
  ProjectHolder holder;
  RootHandler root;
  ListHandler list;
  ProjHandler proj;
  ObctHandler obct;
  LgcyHandler lgcy;
  EprpHandler eprp;
  StrrHandler strr;
  LangHandler lang;
  SkipHandler skip;
};

int handler_tree_link_project(ReadContext* c, ProjHandler** out) {
  // All six are tested before any is marked, so a refusal here changes none of them. The mark
  // keeps a handler from being put into a second list through its single link.
  for (ChunkHandler* h : std::initializer_list<ChunkHandler*>{&c->proj, &c->obct, &c->lgcy, &c->eprp, &c->strr, &c->lang}) {
    if (h->attached) return mw::kErrNotFound;
  }
  for (ChunkHandler* h : std::initializer_list<ChunkHandler*>{&c->proj, &c->obct, &c->lgcy, &c->eprp, &c->strr, &c->lang}) {
    h->attached = 1;
  }
  c->proj.first = &c->obct;
  c->proj.children.push_back(&c->lgcy);
  c->proj.children.push_back(&c->eprp);
  c->proj.children.push_back(&c->strr);
  c->proj.children.push_back(&c->lang);
  c->proj.skip = &c->skip;
  *out = &c->proj;
  return mw::kOk;
}

// Builds the tree that chunk_walk descends: root, then list, then the project type with its leaf
// handlers. A context can be linked only once.
int handler_tree_link(ReadContext* c, RootHandler** out) {
  if (c->root.attached || c->list.attached) return mw::kErrNotFound;
  c->root.attached = c->list.attached = 1;
  ProjHandler* proj = nullptr;
  const int r = handler_tree_link_project(c, &proj);
  if (r != mw::kOk) return r;
  c->list.types.push_back(proj);
  c->root.child = &c->list;
  *out = &c->root;
  return mw::kOk;
}

}  // namespace

int tagged_values_read(mw::MwFile* file, uint32_t slots[33]) {
  ProjectIn in(file);
  const uint32_t count = in.u32();
  if (in.status() != mw::kOk) return in.status();
  // Returning early leaves `slots` as the caller set them, so the caller must have zeroed them.
  if (count == 0 || (count & 0x80000000u)) return mw::kOk;
  if (!in.fits(count, 8)) return in.status();
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t tag = in.u32();
    const uint32_t value = in.u32();
    if (in.status() != mw::kOk) return in.status();
    // A tag with the top bit set is an error, while other tags past the table are read and
    // dropped, so new kinds of values do not stop a load. If a tag comes twice, the last value
    // wins.
    if (tag & 0x80000000u) return mw::kErrFileBad;
    if (tag < kMemorySizeSlots) slots[tag] = value;
  }
  return mw::kOk;
}

int chunk_header_read(mw::MwFile* file, ChunkHeader* h) {
  ProjectIn in(file);
  h->id = in.u32();
  h->size = in.u32();
  // data_start lies after the 8 header bytes, and `size` does not include them, unlike the sizes
  // of the music chunks in the project body.
  h->data_start = in.tell();
  return in.status();
}

// Reads one chunk and, by calling itself, the chunks nested in it. The parent picks the handler,
// the handler reads its own part, and the loop goes on until the position reaches the end of the
// data. With the handlers linked here it goes two calls deep: the list, then its leaves.
int chunk_walk(mw::MwFile* file, ChunkHandler* parent) {
  ChunkHeader h;
  int r = chunk_header_read(file, &h);
  if (r != mw::kOk) return r;
  uint32_t file_size = 0;
  r = mw::mw_file_size(file, &file_size);
  if (r != mw::kOk) return r;
  if (uint64_t(h.data_start) + h.size > file_size) return mw::kErrFileBad;  // cannot be in the file
  ChunkHandler* handler = nullptr;
  r = parent->resolve(h, &handler);
  if (r != mw::kOk) return r;
  r = handler->read(file, h);
  if (r != mw::kOk) return r;
  const uint64_t end = uint64_t(h.data_start) + h.size;
  uint32_t at = 0;
  for (;;) {
    r = mw::mw_file_tell(file, &at);
    if (r != mw::kOk) return r;
    if (at >= end) break;
    // Bytes a leaf reader left are no nested chunk.
    if (!handler->has_children()) return mw::kErrNotFound;
    r = chunk_walk(file, handler);
    if (r != mw::kOk) return r;
  }
  // Catches a reader that went too far and also a nested chunk whose size runs past its parent,
  // since a child's size is checked only against the file before it is read.
  if (at > end) return mw::kErrFileBad;
  // Chunks start at even positions: data that ends at 105 continues at 106, and 106 stays 106. The
  // parent's size has to include a child's padding byte, or the test above fails when control
  // returns to the parent.
  r = mw::mw_file_seek(file, int64_t((end + 1) & ~uint64_t(1)), 0);
  if (r != mw::kOk) return r;
  return handler->finish();
}

int event_project_load_riff(mw::EventSystem* system, mw::MwFile* file, const char* name,
                            const mw::LoadOptions* options, mw::SoundProject** out) {
  ProjectIn in(file);
  const uint32_t riff_size = in.u32();
  // Expects the file to stand just after the magic word. The size counts from behind its own word,
  // so the form type is part of it.
  const uint64_t riff_end = uint64_t(in.tell()) + riff_size;
  if (in.status() != mw::kOk) return in.status();
  const uint32_t form = in.u32();
  if (in.status() != mw::kOk) return in.status();
  if (form != fourcc(kFormType)) return mw::kErrFormat;
  ChunkHeader fmt;
  int r = chunk_header_read(file, &fmt);
  if (r != mw::kOk) return r;
  if (fmt.id != fourcc(kFmtId)) return mw::kErrFileBad;
  uint32_t version = 0;
  uint32_t got = 0;
  r = mw::mw_file_read(file, &version, 4, 1, &got);
  if (r != mw::kOk) return r;
  if (version < kChunkedMinVersion) return mw::kErrFileBad;
  if (version > kNewestVersion) return mw::kErrVersion;
  ReadContext context(system, name, options, version);
  RootHandler* root = nullptr;
  r = handler_tree_link(&context, &root);
  if (r == mw::kOk) r = chunk_walk(file, root);
  uint32_t at = 0;
  if (r == mw::kOk) r = mw::mw_file_tell(file, &at);
  // The walk reads a single top-level chunk, which therefore has to fill the rest of the form
  // exactly, padding included.
  if (r == mw::kOk && at != riff_end) r = mw::kErrFileBad;
  // A list of another kind than the project's leaves no project.
  if (r == mw::kOk && !context.holder.project) r = mw::kErrFormat;
  if (r == mw::kOk) {
    context.holder.project->format_version = version;
    if (out) *out = context.holder.project;
    // Ownership passes on here. Without this line the release below would destroy the project the
    // caller was just given.
    context.holder.project = nullptr;
  }
  project_holder_release(&context.holder);
  return r;
}

int fev1_header_read(mw::EventSystem* system, mw::MwFile* file, const char* name,
                     const mw::LoadOptions* options, mw::SoundProject** out) {
  ProjectIn in(file);
  const uint32_t version = in.u32();
  if (in.status() != mw::kOk) return in.status();
  if (version < kFlatMinVersion || version > kNewestVersion) return mw::kErrVersion;
  uint32_t arena = 0;
  // The header grew with the versions. At 0x00300000 only the arena size is read here and the
  // slots stay zero; from 0x00320000 one more word is passed over, and from 0x00400000 the tagged
  // counts follow.
  if (version >= 0x002E0000) arena = in.u32();
  if (version >= 0x00320000) in.skip(4);
  if (in.status() != mw::kOk) return in.status();
  uint32_t slots[kMemorySizeSlots] = {};
  if (version >= 0x00400000) {
    const int r = tagged_values_read(file, slots);
    if (r != mw::kOk) return r;
  }
  ProjectHolder holder;
  holder.system = system;
  holder.options = options;
  int r = sound_project_create(&holder, counts_from_slots(slots, false), slots);
  // Nothing is left to release on this path, because sound_project_create has already cleaned up
  // after its own error.
  if (r != mw::kOk) return r;
  holder.project->format_version = version;
  holder.project->arena_size = arena;
  r = event_project_read_body(system, file, name, options, version, arena, holder.project);
  if (r == mw::kOk) {
    if (out) *out = holder.project;
    holder.project = nullptr;
  }
  project_holder_release(&holder);
  return r;
}

int event_project_load(mw::EventSystem* system, const char* name, const mw::LoadOptions* options,
                       mw::SoundProject** out) {
  if (!system || !system->initialised) return mw::kErrNotInitialised;
  if (!name) return mw::kErrInvalidParam;
  mw::MwFile* file = nullptr;
  int r = mw::kOk;
  const char* file_name = name;
  // With image_length set, `name` points to the file's bytes and is not a string. It must not
  // reach code that treats it as a path, hence the replaced file_name.
  if (SOUNDMW_LOAD_OPTION(options, image_length) && options->image_length != 0) {
    if (options->image_length > mw::kMaxImageLength) return mw::kErrInvalidParam;
    r = mw::mw_file_open_memory(name, options->image_length, &file);
    file_name = "";
  } else {
    char path[mw::kMaxPathLength + 1];
    const int n = std::snprintf(path, sizeof(path), "%s%s", system->media_path, name);
    // snprintf returns the length the full path would have had, so a value of sizeof(path) or more
    // means it was cut. Such a path is refused, since a shortened one could name another file.
    if (n < 0 || size_t(n) >= sizeof(path)) return mw::kErrInvalidParam;
    r = mw::mw_file_open(&system->file_callbacks, path, &file);
  }
  if (r != mw::kOk) return r;
  uint32_t magic = 0;
  uint32_t got = 0;
  r = mw::mw_file_read(file, &magic, 4, 1, &got);
  if (r == mw::kOk) {
    if (magic == fourcc(kFlatMagic)) {
      r = fev1_header_read(system, file, file_name, options, out);
    } else if (magic == fourcc(kRiffId)) {
      r = event_project_load_riff(system, file, file_name, options, out);
    } else {
      r = mw::kErrFormat;
    }
  }
  // The only close. The two readers return without closing the file, so code added after the open
  // must come through here and not return early.
  mw::mw_file_close(file);
  return r;
}

}  // namespace vantor
