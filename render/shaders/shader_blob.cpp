/*
 * Serialises a ShaderBlobDesc into one run of big-endian bytes and reads such bytes back with
 * validation. The sections follow one another without gaps: header, length word and constant
 * table, optional literal table, information section, data area. The writer builds both tables
 * first, because the header's offsets depend on their sizes. The reader takes the stage from the
 * magic, requires the sections to meet, and stops at the first mismatch with a reason. The two
 * sides mirror each other word for word, so a change of layout has to be made in both.
 */
#include "render/shaders/shader_blob.h"

#include <algorithm>

#include "platform/bytes/byte_io.h"

namespace vantor {
namespace {

constexpr uint8_t kPad = 0xAB;

// Pads by the distance from base: with base 0, a size of 74 gets two bytes and a size of 76 none.
void pad_to_4(ByteWriter& w, size_t base) {
  while ((w.size() - base) % 4 != 0) w.u8(kPad);
}

std::vector<uint8_t> write_constant_table(const ShaderBlobDesc& d) {
  ByteWriter w;
  uint32_t count = uint32_t(d.constants.size());
  // Header and records are reserved as zeros and patched at the end, since they point at strings
  // and types laid down later. Offsets count from the start of the table, not of the blob: with
  // two constants the first name lands at 28 + 2 * 20 = 68.
  w.zeros(kConstantTableHeaderSize + count * kConstantRecordSize);
  std::vector<uint32_t> name_at(count), type_at(count);
  std::vector<std::pair<ShaderConstantType, uint32_t>> types;
  for (uint32_t i = 0; i < count; ++i) {
    const ShaderConstant& c = d.constants[i];
    name_at[i] = uint32_t(w.size());
    w.text(c.name);
    w.u8(0);
    // Aligns the type record that may follow: a five-letter name at 68 ends with its NUL at 74, so
    // the type starts at 76.
    pad_to_4(w, 0);
    // Types are shared only when all five fields are equal; a later constant then stores the
    // offset of the record already written.
    auto found = std::find_if(types.begin(), types.end(), [&](const auto& t) { return t.first == c.type; });
    if (found != types.end()) {
      type_at[i] = found->second;
      continue;
    }
    type_at[i] = uint32_t(w.size());
    types.emplace_back(c.type, type_at[i]);
    w.u16be(c.type.cls);
    w.u16be(c.type.type);
    w.u16be(c.type.rows);
    w.u16be(c.type.columns);
    w.u16be(c.type.elements);
    // These zeros fill the type record up to its 16 bytes; read_constant_table rejects a record
    // where they are set.
    w.u16be(0);
    w.u32be(0);
  }
  uint32_t target_at = uint32_t(w.size());
  w.text(d.target);
  w.u8(0);
  uint32_t creator_at = uint32_t(w.size());
  w.text(d.creator);
  w.u8(0);
  // The two strings above need no alignment between them, but the table's size must be a multiple
  // of 4 or shader_blob_read refuses it.
  pad_to_4(w, 0);

  w.patch_u32be(0, kConstantTableHeaderSize);
  w.patch_u32be(4, creator_at);
  w.patch_u32be(8, d.stage == ShaderStage::Vertex ? kVertexTableVersion : kPixelTableVersion);
  w.patch_u32be(12, count);
  // With no constants the records offset has to be 0, not 28; the reader checks for exactly that.
  w.patch_u32be(16, count ? kConstantTableHeaderSize : 0);
  w.patch_u32be(20, d.table_flags);
  w.patch_u32be(24, target_at);
  for (uint32_t i = 0; i < count; ++i) {
    const ShaderConstant& c = d.constants[i];
    size_t at = kConstantTableHeaderSize + i * kConstantRecordSize;
    w.patch_u32be(at, name_at[i]);
    w.patch_u16be(at + 4, c.register_set);
    w.patch_u16be(at + 6, c.register_index);
    w.patch_u16be(at + 8, c.register_count);
    w.patch_u16be(at + 10, 0);
    w.patch_u32be(at + 12, type_at[i]);
    w.patch_u32be(at + 16, 0);
  }
  return w.take();
}

// Float definitions closed by a zero word, then integer definitions closed by another, then one
// more for the absent booleans. The body is built apart because its size stands in the header
// before it.
std::vector<uint8_t> write_literal_table(const ShaderBlobDesc& d) {
  ByteWriter body;
  for (const ShaderFloatDefinition& f : d.float_definitions) {
    body.u16be(f.first_register);
    body.u16be(f.float_count);
    body.u32be(f.data_offset);
  }
  body.u32be(0);
  for (const ShaderIntDefinition& i : d.int_definitions) {
    body.u16be(i.register_field);
    body.u16be(uint16_t(i.values.size()));
    for (uint32_t v : i.values) body.u32be(v);
  }
  body.u32be(0);
  body.u32be(0);  // no boolean definitions
  ByteWriter w;
  w.u32be(0);
  w.u32be(uint32_t(d.float_definitions.size()));
  w.u32be(uint32_t(d.int_definitions.size()));
  w.u32be(0);
  // Counts the body without the 20 header bytes: a single float definition makes 8 + 4 + 4 + 4 =
  // 20, so the whole table is 40 bytes.
  w.u32be(uint32_t(body.size()));
  w.bytes(body.bytes());
  return w.take();
}

// A NUL-terminated string at `at` inside the table.
bool table_string(std::span<const uint8_t> table, uint32_t at, std::string* out) {
  // Checked before the iterator is formed, as begin() + at beyond the end would be undefined.
  if (at >= table.size()) return false;
  auto end = std::find(table.begin() + at, table.end(), uint8_t(0));
  // A string that runs to the table's end without a NUL is refused, not cut off there.
  if (end == table.end()) return false;
  out->assign(table.begin() + at, end);
  return true;
}

// Returns false so that a check can set its reason and leave in one statement; error may be null.
bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

bool read_constant_table(std::span<const uint8_t> t, ShaderBlobDesc* d, std::string* error) {
  // Guarantees the seven header words read below.
  if (t.size() < kConstantTableHeaderSize) return fail(error, "constant table shorter than its header");
  ByteReader r(t);
  uint32_t header_size = r.u32be();
  uint32_t creator = r.u32be();
  uint32_t version = r.u32be();
  uint32_t count = r.u32be();
  uint32_t records = r.u32be();
  d->table_flags = r.u32be();
  uint32_t target = r.u32be();
  if (header_size != kConstantTableHeaderSize) return fail(error, "constant table header size is not 28");
  // Relies on d->stage, which the caller must have set from the magic before this call.
  uint32_t want = d->stage == ShaderStage::Vertex ? kVertexTableVersion : kPixelTableVersion;
  if (version != want) return fail(error, "constant table version does not match the stage");
  if (!table_string(t, creator, &d->creator)) return fail(error, "creator string outside the table");
  if (!table_string(t, target, &d->target)) return fail(error, "target string outside the table");
  if (count == 0 ? records != 0 : records != kConstantTableHeaderSize)
    return fail(error, "constant records offset does not match the count");
  // Summed in 64 bits so that a huge count cannot wrap round and pass; the subspan of each record
  // below depends on this check.
  if (uint64_t(records) + uint64_t(count) * kConstantRecordSize > t.size())
    return fail(error, "constant records outside the table");
  d->constants.clear();
  for (uint32_t i = 0; i < count; ++i) {
    ByteReader rec(t.subspan(records + size_t(i) * kConstantRecordSize, kConstantRecordSize));
    ShaderConstant c;
    uint32_t name = rec.u32be();
    c.register_set = rec.u16be();
    c.register_index = rec.u16be();
    c.register_count = rec.u16be();
    uint16_t reserved = rec.u16be();
    uint32_t type = rec.u32be();
    uint32_t default_value = rec.u32be();
    if (reserved != 0 || default_value != 0) return fail(error, "constant record with reserved or default fields set");
    if (!table_string(t, name, &c.name)) return fail(error, "constant name outside the table");
    // The type offset comes from the bytes and is also widened before the addition, so one near
    // 2^32 fails here.
    if (uint64_t(type) + kConstantTypeSize > t.size()) return fail(error, "constant type outside the table");
    ByteReader ty(t.subspan(type, kConstantTypeSize));
    c.type.cls = ty.u16be();
    c.type.type = ty.u16be();
    c.type.rows = ty.u16be();
    c.type.columns = ty.u16be();
    c.type.elements = ty.u16be();
    if (ty.u16be() != 0 || ty.u32be() != 0) return fail(error, "constant type with structure members");
    d->constants.push_back(std::move(c));
  }
  return true;
}

bool read_literal_table(std::span<const uint8_t> t, ShaderBlobDesc* d, std::string* error) {
  ByteReader r(t);
  uint32_t reserved = r.u32be();
  uint32_t floats = r.u32be();
  uint32_t ints = r.u32be();
  uint32_t bools = r.u32be();
  uint32_t body_size = r.u32be();
  // One test covers the five reads above, so a table shorter than its header ends here before its
  // counts are used.
  if (!r.ok() || reserved != 0) return fail(error, "bad literal table header");
  if (bools != 0) return fail(error, "boolean literal definitions are not supported");
  // The span given ends at the information section, so the 20 header bytes and the body must fill
  // it exactly.
  if (uint64_t(body_size) + 20 != t.size()) return fail(error, "literal table does not end at the information section");
  d->float_definitions.clear();
  d->int_definitions.clear();
  // The r.ok() test ends the loop once the reader has failed, so an overlarge count does not go on
  // filling the vector.
  for (uint32_t i = 0; i < floats && r.ok(); ++i) {
    ShaderFloatDefinition f;
    f.first_register = r.u16be();
    f.float_count = r.u16be();
    f.data_offset = r.u32be();
    d->float_definitions.push_back(f);
  }
  if (r.u32be() != 0) return fail(error, "literal float definitions not closed");
  for (uint32_t i = 0; i < ints && r.ok(); ++i) {
    ShaderIntDefinition def;
    def.register_field = r.u16be();
    uint16_t n = r.u16be();
    for (uint16_t k = 0; k < n && r.ok(); ++k) def.values.push_back(r.u32be());
    d->int_definitions.push_back(std::move(def));
  }
  if (r.u32be() != 0 || r.u32be() != 0) return fail(error, "literal definitions not closed");
  // Bytes left over are an error as well: the counts must use up the body exactly.
  if (!r.ok() || !r.at_end()) return fail(error, "literal table body does not match its counts");
  return true;
}

}  // namespace

std::vector<uint8_t> shader_blob_write(const ShaderBlobDesc& d) {
  bool vertex = d.stage == ShaderStage::Vertex;
  std::vector<uint8_t> table = write_constant_table(d);
  std::vector<uint8_t> literals = d.has_literal_table ? write_literal_table(d) : std::vector<uint8_t>{};
  uint32_t table_offset = kBlobHeaderSize;
  // 0 stands for no literal table. The 4 is the length word in front of the constant table, which
  // the table's own size leaves out.
  uint32_t literal_offset = d.has_literal_table ? table_offset + 4 + uint32_t(table.size()) : 0;
  uint32_t info_offset = table_offset + 4 + uint32_t(table.size()) + uint32_t(literals.size());
  // Ten fixed words for a vertex program, eight for a pixel one, then one word per record. With 2
  // elements, 3 interpolators and 3 exports that is 40 + 4 * 8 = 72 bytes.
  uint32_t info_size = vertex ? 40 + 4 * uint32_t(d.elements.size() + d.interpolators.size() + d.exports.size())
                              : 32 + 4 * uint32_t(d.interpolators.size());
  uint32_t data_offset = info_offset + info_size;
  uint32_t data_size = uint32_t(d.literal_data.size() + d.microcode.size());

  ByteWriter w(data_offset + data_size);
  w.u32be(vertex ? kVertexBlobMagic : kPixelBlobMagic);
  w.u32be(data_offset);
  w.u32be(data_size);
  w.u32be(0);
  w.u32be(table_offset);
  w.u32be(literal_offset);
  w.u32be(info_offset);
  w.u32be(0);
  w.u32be(0);
  w.u32be(uint32_t(table.size()));
  w.bytes(table);
  w.bytes(literals);
  // This size doubles as the program body's offset inside the data area. The reader accepts only 0
  // or 64 here.
  w.u32be(uint32_t(d.literal_data.size()));
  w.u32be(uint32_t(d.microcode.size()));
  w.u32be(d.control);
  w.u32be(d.interpolator_kinds);
  w.u32be(d.integer_flag);
  // The interpolator count is not written separately: the reader takes it from the low five bits
  // of this word, which must therefore equal d.interpolators.size().
  w.u32be(d.interpolators_word);
  w.u32be(d.masks);
  // One word with two meanings: the element count for a vertex program, the mask of colour outputs
  // for a pixel one.
  w.u32be(vertex ? uint32_t(d.elements.size()) : d.count_or_outputs);
  if (vertex) {
    w.u32be(uint32_t(d.exports.size()));
    w.u32be(d.vertex_word);
    for (uint32_t e : d.elements) w.u32be(e);
  }
  // The record order is fixed as elements, interpolators, exports; the reader tells them apart by
  // their counts alone.
  for (uint32_t i : d.interpolators) w.u32be(i);
  if (vertex)
    for (uint32_t e : d.exports) w.u32be(e);
  w.bytes(d.literal_data);
  w.bytes(d.microcode);
  return w.take();
}

uint32_t shader_blob_length(std::span<const uint8_t> b) {
  if (b.size() < kBlobHeaderSize) return 0;
  // Added in 64 bits so that the two words cannot wrap to a small length. The magic is not looked
  // at, so a non-zero result does not show that the bytes are a blob.
  uint64_t len = uint64_t(load_be32(b.data() + 4)) + load_be32(b.data() + 8);
  return len > b.size() ? 0 : uint32_t(len);
}

bool shader_blob_read(std::span<const uint8_t> b, ShaderBlobDesc* d, std::string* error) {
  if (b.size() < kBlobHeaderSize) return fail(error, "shorter than the blob header");
  ByteReader h(b.first(kBlobHeaderSize));
  uint32_t magic = h.u32be();
  uint32_t data_offset = h.u32be();
  uint32_t data_size = h.u32be();
  uint32_t reserved0 = h.u32be();
  uint32_t table_offset = h.u32be();
  uint32_t literal_offset = h.u32be();
  uint32_t info_offset = h.u32be();
  uint32_t reserved1 = h.u32be();
  uint32_t reserved2 = h.u32be();
  // Up to here a failure leaves *d untouched. After the reset below it may be left partly filled,
  // so its contents count only when the result is true.
  if (magic != kVertexBlobMagic && magic != kPixelBlobMagic) return fail(error, "bad magic");
  bool vertex = magic == kVertexBlobMagic;
  *d = ShaderBlobDesc{};
  d->stage = vertex ? ShaderStage::Vertex : ShaderStage::Pixel;
  if (reserved0 != 0 || reserved1 != 0 || reserved2 != 0) return fail(error, "reserved header words set");
  if (table_offset != kBlobHeaderSize) return fail(error, "constant table offset is not 36");
  if (uint64_t(data_offset) + data_size > b.size()) return fail(error, "data area runs past the bytes given");
  // Makes sure that the table's length word, read next, lies within the bytes.
  if (uint64_t(table_offset) + 4 > data_offset) return fail(error, "constant table past the data area");
  uint32_t table_size = load_be32(b.data() + table_offset);
  if (table_size % 4 != 0) return fail(error, "constant table size not a multiple of 4");
  uint64_t table_end = uint64_t(table_offset) + 4 + table_size;
  // The table must run right up to the literal table or, when that offset is 0, to the information
  // section.
  if (table_end != (literal_offset != 0 ? literal_offset : info_offset))
    return fail(error, "constant table does not end where the next section starts");
  // Keeps the lengths of the subspans taken below from going negative and wrapping.
  if (info_offset < table_end || info_offset > data_offset) return fail(error, "information section out of order");
  if (!read_constant_table(b.subspan(table_offset + 4, table_size), d, error)) return false;
  if (literal_offset != 0) {
    d->has_literal_table = true;
    if (!read_literal_table(b.subspan(literal_offset, info_offset - literal_offset), d, error)) return false;
  }

  std::span<const uint8_t> info = b.subspan(info_offset, data_offset - info_offset);
  // Covers the fixed words, so the reads up to the record counts stay inside the section.
  if (info.size() < (vertex ? 40u : 32u)) return fail(error, "information section too short");
  ByteReader r(info);
  uint32_t microcode_offset = r.u32be();
  uint32_t microcode_size = r.u32be();
  d->control = r.u32be();
  d->interpolator_kinds = r.u32be();
  d->integer_flag = r.u32be();
  d->interpolators_word = r.u32be();
  d->masks = r.u32be();
  d->count_or_outputs = r.u32be();
  uint32_t interpolator_count = d->interpolators_word & 0x1F;
  if (((d->interpolators_word >> 5) & 0x1F) != interpolator_count)
    return fail(error, "interpolator counts disagree");
  uint64_t expect = 0;
  uint32_t export_count = 0;
  if (vertex) {
    export_count = r.u32be();
    d->vertex_word = r.u32be();
    expect = 40 + 4 * (uint64_t(d->count_or_outputs) + interpolator_count + export_count);
  } else {
    expect = 32 + 4 * uint64_t(interpolator_count);
  }
  // Exact equality also bounds the counts: the loops below cannot ask for more words than the
  // section holds.
  if (expect != info.size()) return fail(error, "information section does not end at the data area");
  if (vertex)
    for (uint32_t i = 0; i < d->count_or_outputs; ++i) d->elements.push_back(r.u32be());
  for (uint32_t i = 0; i < interpolator_count; ++i) d->interpolators.push_back(r.u32be());
  for (uint32_t i = 0; i < export_count; ++i) d->exports.push_back(r.u32be());
  // Cleared so that a description read back can compare equal to the one written, where
  // fill_vertex_info leaves this field at 0.
  if (vertex) d->count_or_outputs = 0;  // the element count lives in elements.size()

  // Besides leaving no gap, this proves microcode_offset is at most data_size, which the iterator
  // arithmetic below needs.
  if (uint64_t(microcode_offset) + microcode_size != data_size)
    return fail(error, "microcode does not fill the data area");
  if (microcode_offset != 0 && microcode_offset != 64) return fail(error, "literal registers are not 64 bytes");
  std::span<const uint8_t> data = b.subspan(data_offset, data_size);
  d->literal_data.assign(data.begin(), data.begin() + microcode_offset);
  d->microcode.assign(data.begin() + microcode_offset, data.end());
  return true;
}

// The view points into d.microcode, so it is valid only while the description lives and that
// vector is unchanged.
std::string_view shader_blob_source_text(const ShaderBlobDesc& d) {
  auto end = std::find(d.microcode.begin(), d.microcode.end(), uint8_t(0));
  if (end == d.microcode.end()) return {};
  return std::string_view(reinterpret_cast<const char*>(d.microcode.data()), size_t(end - d.microcode.begin()));
}

}  // namespace vantor
