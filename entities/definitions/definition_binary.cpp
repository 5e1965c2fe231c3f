/*
 * Reads and writes object definitions as versioned little-endian binary. The order is version,
 * name, parts, tagged parts and then optional sections, and the write functions mirror the read
 * functions field by field, so both sides have to change together. Reading checks a count against
 * the bytes left before allocating for it, and checks point and colour indices against the part's
 * own counts. The first failure puts a reason in the error string and passes false up through the
 * callers, leaving the definition partly filled.
 */
#include "entities/definitions/definition_binary.h"

#include <new>
#include <vector>

#include "entities/definitions/constants.h"
#include "platform/system/file_layer.h"

namespace vantor {

namespace dc = definition_constants;

namespace {

// Sizes in the file, not in memory: three floats, four floats, four indices and a float, and for a
// triangle six indices and eight floats, 24 + 32 = 56. They must match what the readers below
// consume, because the count checks rely on them.
constexpr size_t kPositionBytes = 12;
constexpr size_t kColourBytes = 16;
constexpr size_t kLineBytes = 20;
constexpr size_t kTriangleBytes = 56;

// Returns false so that callers can refuse and return in one statement; error may be null when no
// reason is wanted.
bool refuse(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

// A name: its length (below the limit), then its bytes up to the first zero.
bool name_read(ByteReader* r, std::string* out, std::string* error) {
  const uint32_t n = r->u32le();
  if (!r->ok()) return refuse(error, "it ends inside a name's length");
  if (n >= dc::kBinaryNameLimit) return refuse(error, "a name is too long");
  // All n bytes are consumed even when a zero cuts the name short, so the next field is read from
  // the right place.
  const std::string text = r->text(n);
  if (!r->ok()) return refuse(error, "a name runs past its end");
  *out = text.substr(0, text.find('\0'));
  return true;
}

// A count of records of `size` bytes that must all fit in what is left.
bool count_read(ByteReader* r, size_t size, uint32_t* count, std::string* error) {
  *count = r->u32le();
  if (!r->ok()) return refuse(error, "it ends inside a count");
  // The product is taken in 64 bits, as 32 could wrap: 0x10000000 colours of 16 bytes make 2^32,
  // which would wrap to 0 and pass. Passing this check also bounds the allocation that follows by
  // the size of the input.
  if (uint64_t(*count) * size > r->remaining()) return refuse(error, "a count runs past its end");
  return true;
}

void floats_read(ByteReader* r, float* out, int n) {
  for (int i = 0; i < n; ++i) out[i] = r->f32le();
}

void floats_write(ByteWriter* w, const float* in, int n) {
  for (int i = 0; i < n; ++i) w->f32le(in[i]);
}

bool list_read(std::vector<DefinitionPart>* list, ByteReader* r, std::string* error) {
  uint32_t count;
  // A part takes at least its three words of counts, two names' lengths and
  // its two colours.
  if (!count_read(r, 4 * 5 + 2 * kColourBytes, &count, error)) return false;
  // The parts are created first and filled in place, so after a refusal the list still has its
  // full length, with the later parts unread.
  list->resize(count);
  for (DefinitionPart& part : *list)
    if (!definition_part_read(&part, r, error)) return false;
  return true;
}

void list_write(const std::vector<DefinitionPart>& list, ByteWriter* w) {
  w->u32le(uint32_t(list.size()));
  for (const DefinitionPart& part : list) definition_part_write(&part, w);
}

bool names_read(std::vector<std::string>* names, ByteReader* r, std::string* error) {
  uint32_t count;
  // A name takes at least the four bytes of its length, even when it is empty.
  if (!count_read(r, 4, &count, error)) return false;
  names->resize(count);
  for (std::string& name : *names)
    if (!name_read(r, &name, error)) return false;
  return true;
}

void names_write(const std::vector<std::string>& names, ByteWriter* w) {
  w->u32le(uint32_t(names.size()));
  for (const std::string& name : names) {
    w->u32le(uint32_t(name.size()));
    w->text(name);
  }
}

// The sections follow the tagged parts; a file that ends there has none,
// so a form without sections stays as it was.
bool sections_read(std::vector<DefinitionSection>* sections, ByteReader* r, std::string* error) {
  if (r->remaining() == 0) return true;
  uint32_t count;
  // A section takes at least its two name counts.
  if (!count_read(r, 8, &count, error)) return false;
  sections->resize(count);
  for (DefinitionSection& s : *sections)
    if (!names_read(&s.hide_names, r, error) || !names_read(&s.launch_names, r, error)) return false;
  return true;
}

}  // namespace

bool definition_line_read(DefinitionLine* l, ByteReader* r) {
  l->position_a = r->u32le();
  l->position_b = r->u32le();
  l->colour_index_a = r->u32le();
  l->colour_index_b = r->u32le();
  l->line_value = r->f32le();
  // The file holds no colour for a line, so it starts out white.
  for (float& c : l->colour) c = 1.0f;
  return r->ok();
}

bool definition_triangle_read(DefinitionTriangle* t, ByteReader* r) {
  t->position_a = r->u32le();
  t->position_b = r->u32le();
  t->position_c = r->u32le();
  t->colour_index_a = r->u32le();
  t->colour_index_b = r->u32le();
  t->colour_index_c = r->u32le();
  floats_read(r, t->normal, 4);
  floats_read(r, t->colour, 4);
  return r->ok();
}

// Positions and colours come before lines and triangles, because the indices of the latter are
// checked against those counts. The arrays are allocated here and held by the part's plain
// pointers; a zero count allocates nothing and leaves its pointer as it was.
bool definition_part_read(DefinitionPart* p, ByteReader* r, std::string* error) {
  if (!name_read(r, &p->name, error)) return false;
  if (!count_read(r, kPositionBytes, &p->position_count, error)) return false;
  if (p->position_count) {
    p->positions = new float[p->position_count][3];
    for (uint32_t i = 0; i < p->position_count; ++i) floats_read(r, p->positions[i], 3);
  }
  if (!count_read(r, kColourBytes, &p->colour_count, error)) return false;
  if (p->colour_count) {
    p->colours = new float[p->colour_count][4];
    for (uint32_t i = 0; i < p->colour_count; ++i) floats_read(r, p->colours[i], 4);
  }
  if (!count_read(r, kLineBytes, &p->line_count, error)) return false;
  if (p->line_count) {
    p->lines = new DefinitionLine[p->line_count];
    // The count check has already shown that all the lines fit, which is why the result of each
    // read is dropped.
    for (uint32_t i = 0; i < p->line_count; ++i) {
      DefinitionLine& l = p->lines[i];
      (void)definition_line_read(&l, r);
      // An index must be below its count, so with 4 positions the highest allowed is 3. A part
      // without colours cannot have lines at all.
      if (l.position_a >= p->position_count || l.position_b >= p->position_count ||
          l.colour_index_a >= p->colour_count || l.colour_index_b >= p->colour_count)
        return refuse(error, "a line names a point its part does not have");
    }
  }
  floats_read(r, p->extra_colour_a, 4);
  if (!count_read(r, kTriangleBytes, &p->triangle_count, error)) return false;
  if (p->triangle_count) {
    p->triangles = new DefinitionTriangle[p->triangle_count];
    for (uint32_t i = 0; i < p->triangle_count; ++i) {
      DefinitionTriangle& t = p->triangles[i];
      (void)definition_triangle_read(&t, r);
      // The same rule holds for all six indices of a triangle, so code that draws the part can
      // index its arrays directly.
      if (t.position_a >= p->position_count || t.position_b >= p->position_count ||
          t.position_c >= p->position_count || t.colour_index_a >= p->colour_count ||
          t.colour_index_b >= p->colour_count || t.colour_index_c >= p->colour_count)
        return refuse(error, "a triangle names a point its part does not have");
    }
  }
  floats_read(r, p->extra_colour_b, 4);
  // The second extra colour has no count check ahead of it, so a short input shows up here.
  if (!r->ok()) return refuse(error, "it ends inside a part");
  return true;
}

bool definition_read_binary(ObjectDefinition* d, std::span<const uint8_t> bytes, std::string* error) {
  ByteReader r(bytes);
  const uint32_t version = r.u32le();
  if (!r.ok()) return refuse(error, "it ends before its version");
  // The version must match exactly; older and newer forms are both refused.
  if (version != dc::kBinaryVersion) return refuse(error, "its version is not the one read");
  std::string name;
  if (!name_read(&r, &name, error)) return false;
  // An empty name in the file keeps the name the definition already has.
  if (!name.empty()) d->name = name;
  if (!list_read(&d->parts, &r, error)) return false;
  if (!list_read(&d->tagged_parts, &r, error)) return false;
  return sections_read(&d->sections, &r, error);
}

bool definition_read_binary(ObjectDefinition* d, const WholeFile& file, std::string* error) {
  // Being too large is told apart from other read failures so that the reason given is the
  // specific one.
  if (file.result == WholeFile::Result::kTooLarge) return refuse(error, "it is too large");
  if (!file.whole()) return refuse(error, "it could not be read whole");
  return definition_read_binary(d, file.view(), error);
}

// The line's colour is not written; reading sets it to white again.
void definition_line_write(const DefinitionLine* l, ByteWriter* w) {
  w->u32le(l->position_a);
  w->u32le(l->position_b);
  w->u32le(l->colour_index_a);
  w->u32le(l->colour_index_b);
  w->f32le(l->line_value);
}

void definition_triangle_write(const DefinitionTriangle* t, ByteWriter* w) {
  w->u32le(t->position_a);
  w->u32le(t->position_b);
  w->u32le(t->position_c);
  w->u32le(t->colour_index_a);
  w->u32le(t->colour_index_b);
  w->u32le(t->colour_index_c);
  floats_write(w, t->normal, 4);
  floats_write(w, t->colour, 4);
}

void definition_part_write(const DefinitionPart* p, ByteWriter* w) {
  // The length goes out unchecked, while name_read refuses 512 bytes or more, so names have to
  // stay below that to be read back.
  w->u32le(uint32_t(p->name.size()));
  w->text(p->name);
  w->u32le(p->position_count);
  for (uint32_t i = 0; i < p->position_count; ++i) floats_write(w, p->positions[i], 3);
  w->u32le(p->colour_count);
  for (uint32_t i = 0; i < p->colour_count; ++i) floats_write(w, p->colours[i], 4);
  w->u32le(p->line_count);
  for (uint32_t i = 0; i < p->line_count; ++i) definition_line_write(&p->lines[i], w);
  floats_write(w, p->extra_colour_a, 4);
  w->u32le(p->triangle_count);
  for (uint32_t i = 0; i < p->triangle_count; ++i) definition_triangle_write(&p->triangles[i], w);
  floats_write(w, p->extra_colour_b, 4);
}

void definition_write_binary(const ObjectDefinition* d, ByteWriter* w) {
  w->u32le(dc::kBinaryVersion);
  w->u32le(uint32_t(d->name.size()));
  w->text(d->name);
  list_write(d->parts, w);
  list_write(d->tagged_parts, w);
  // Without sections nothing more is written, not even a zero count, and sections_read takes the
  // end of the input as having none. With an empty name and no parts the output is then 16 bytes:
  // the version, the name's length and two counts.
  if (d->sections.empty()) return;
  w->u32le(uint32_t(d->sections.size()));
  for (const DefinitionSection& s : d->sections) {
    names_write(s.hide_names, w);
    names_write(s.launch_names, w);
  }
}

bool definition_write_binary(const ObjectDefinition* d, GameFile* file) {
  ByteWriter w;
  definition_write_binary(d, &w);
  const std::vector<uint8_t>& bytes = w.bytes();
  // The whole form is built in memory and handed over in one write, and a short write counts as
  // failure.
  return file_write(file, bytes.data(), uint32_t(bytes.size())) == bytes.size();
}

}  // namespace vantor
