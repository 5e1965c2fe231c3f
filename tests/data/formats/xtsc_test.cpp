/*
 * Checks the binary schema format from both ends: schemas built in memory are written, validated,
 * loaded and written again, and hand-made or patched images probe the validator's limits. An image
 * is a 24-byte header, then type, base and member records, then the names, with indices and name
 * offsets in place of pointers. The later cases cover types that contain each other, the counting
 * of references through shared types, and name lookups compared with a plain scan. The value type,
 * CRC and scrambling helpers are tested here as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "data/formats/data_arena.h"
#include "data/formats/data_helpers.h"
#include "data/formats/schema.h"
#include "data/formats/schema_lookup.h"
#include "data/formats/value_types.h"
#include "platform/bytes/byte_io.h"

namespace vantor {
namespace {

// The writer hands over an array the caller must release with `delete[]`, so it is copied into a
// vector first. EXPECT is used because ASSERT needs a function returning void.
std::vector<uint8_t> write_schema(const Schema* s) {
  uint8_t* out = nullptr;
  uint32_t size = 0;
  EXPECT_EQ(xtsc_write(s, &out, &size), 1);
  std::vector<uint8_t> v(out, out + size);
  delete[] out;
  return v;
}

// A primitive "u32" and a structure "Item" with base "Item" at 0 would cycle,
// so: u32, Base {id}, Item : Base {speed, count}.
Schema* two_type_schema() {
  Schema* s = schema_alloc(3, 1, 3, 0);
  s->types[0] = SchemaType{"u32", 4, nullptr, nullptr, schema_type_pack(0, false, 0, 0, 8, 4)};
  // Types own slices of shared arrays: Base starts at member 0 and Item at member 1, and the
  // packed counts say how far each slice runs.
  s->types[1] = SchemaType{"Base", 4, nullptr, &s->members[0], schema_type_pack(1, false, 0, 3, 0, 4)};
  s->types[2] = SchemaType{"Item", 12, &s->bases[0], &s->members[1], schema_type_pack(2, true, 1, 3, 0, 4)};
  s->bases[0] = SchemaBase{&s->types[1], 0};
  // The value 7 serves no layout purpose here; it lets the round trip show that member values
  // survive.
  s->members[0] = SchemaMember{"id", &s->types[0], 7, nullptr, (0u << 8) | 0};
  s->members[1] = SchemaMember{"speed", &s->types[0], 0, nullptr, (4u << 8) | 0};
  // A packed member holds its offset from bit 8 up, the array flag in bit 7 and the kind below.
  // Offset 8 with the flag and kind 0 gives 0x880. Base fills bytes 0 to 3, so Item's own members
  // start at 4.
  s->members[2] = SchemaMember{"count", &s->types[0], 0, nullptr, (8u << 8) | (1u << 7) | 0};
  return s;
}

TEST(Xtsc, EmptySchemaWritesTheFixedHeader) {
  Schema* s = schema_alloc(0, 0, 0, 0);
  const std::vector<uint8_t> image = write_schema(s);
  // The magic, two 16-bit words of 4 and 1, then four zero counts for types, bases, members and
  // name bytes. The magic is a little-endian word, which is why its letters appear reversed.
  const std::vector<uint8_t> expected = {'C', 'S', 'T', 'X', 4, 0, 1, 0, 0, 0, 0, 0,
                                         0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(image, expected);
  Schema* back = xtsc_load(image.data(), int64_t(image.size()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->type_count, 0u);
  EXPECT_EQ(write_schema(back), image);
  schema_free(back);
  schema_free(s);
}

TEST(Xtsc, RoundTripIsByteExactAndKeepsFields) {
  Schema* s = two_type_schema();
  s->tag = 0x1234;
  const std::vector<uint8_t> image = write_schema(s);
  // Three type and three member records of 24 bytes, one base record of 8 and 29 bytes of names
  // with their NULs: 24 + 72 + 8 + 72 + 29 = 205.
  ASSERT_EQ(image.size(), 24u + 24 * 3 + 8 + 24 * 3 + (4 + 5 + 5 + 3 + 6 + 6));
  // Reserved bytes of the member records are zero.
  for (int m = 0; m < 3; ++m) EXPECT_EQ(load_le32(image.data() + 24 + 72 + 8 + 24 * m + 16), 0u);
  Schema* back = xtsc_load(image.data(), int64_t(image.size()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->tag, 0x1234u);
  // One loop serves both arrays because this schema has three types and three members.
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_STREQ(back->types[i].name, s->types[i].name);
    EXPECT_EQ(back->types[i].size, s->types[i].size);
    EXPECT_EQ(back->types[i].packed, s->types[i].packed);
    EXPECT_STREQ(back->members[i].name, s->members[i].name);
    EXPECT_EQ(back->members[i].packed, s->members[i].packed);
  }
  // Loaded pointers must lead into the new schema's own arrays, not back to the one that was
  // written.
  EXPECT_EQ(back->bases[0].type, &back->types[1]);
  EXPECT_EQ(back->types[2].bases, &back->bases[0]);
  EXPECT_EQ(back->members[0].value, 7u);
  EXPECT_EQ(write_schema(back), image);

  EXPECT_EQ(schema_type_find_by_name(back, "Item"), &back->types[2]);
  EXPECT_EQ(schema_type_find_by_name(back, "Ite"), nullptr);
  EXPECT_EQ(schema_type_find_by_name(back, ""), nullptr);
  EXPECT_EQ(schema_member_find_by_name(&back->types[2], "count"), &back->members[2]);
  // The member lookup covers a type's own members only: `id` belongs to Base and is not found
  // through Item.
  EXPECT_EQ(schema_member_find_by_name(&back->types[2], "id"), nullptr);
  // The possible ancestor comes first, then the type being asked about.
  EXPECT_EQ(schema_type_derives_from(&back->types[1], &back->types[2]), 1);
  EXPECT_EQ(schema_type_derives_from(&back->types[2], &back->types[1]), 0);
  EXPECT_EQ(schema_type_derives_from(&back->types[1], nullptr), 0);
  schema_free(back);
  schema_free(s);
}

TEST(Xtsc, NamelessMemberIsWrittenUnnamedAndRefused) {
  Schema* s = two_type_schema();
  s->members[2].name = nullptr;
  const std::vector<uint8_t> image = write_schema(s);
  // The third member record starts at 24 + 72 + 8 + 48 = 152, and its first word is the name
  // offset, where all ones stands for no name. The writer accepts such a member, the validator
  // does not.
  EXPECT_EQ(load_le32(image.data() + 24 + 72 + 8 + 48), 0xFFFFFFFFu);
  EXPECT_EQ(xtsc_validate(image.data(), int64_t(image.size())), 0);
  schema_free(s);
}

// A header with the given counts and a names area of `names` NUL bytes'
// worth, followed by zeroed records that name nothing.
std::vector<uint8_t> header(uint32_t types, uint32_t bases, uint32_t members, uint32_t names) {
  // Produces just the 24 header bytes; the callers append records and names to match the counts.
  ByteWriter w;
  w.u32le(0x58545343);
  w.u16le(4);
  w.u16le(1);
  w.u32le(types);
  w.u32le(bases);
  w.u32le(members);
  w.u32le(names);
  return w.take();
}

// `types` unnamed-free types "a\0" each, all kind 3 without bases or members.
std::vector<uint8_t> many_types(uint32_t types, uint32_t extra_names) {
  std::vector<uint8_t> image = header(types, 0, 0, 2 * types + extra_names);
  ByteWriter w;
  for (uint32_t i = 0; i < types; ++i) {
    // Each name takes two bytes, so type i finds its own at 2 * i and the names follow one another
    // without a gap.
    w.u32le(2 * i);
    w.u32le(4);
    w.u8(0); w.u8(0); w.u16le(0);
    // All ones marks the absence of a first base and a first member, in step with the zero counts
    // just written.
    w.u32le(0xFFFFFFFF); w.u32le(0xFFFFFFFF);
    w.u8(3); w.u8(0); w.u16le(4);
  }
  for (uint32_t i = 0; i < types; ++i) { w.u8('a'); w.u8(0); }
  // Padding that no type refers to lets the names area reach its size limit with a single type.
  w.zeros(extra_names);
  image.insert(image.end(), w.bytes().begin(), w.bytes().end());
  return image;
}

TEST(Xtsc, ValidatorLimitsAtTheBoundaryAndOnePast) {
  // `size_delta` changes only the length told to the validator; the bytes stay as they are.
  struct Case { const char* what; std::vector<uint8_t> image; int64_t size_delta; int valid; };
  std::vector<Case> cases;
  cases.push_back({"4096 types", many_types(4096, 0), 0, 1});
  cases.push_back({"4097 types", many_types(4097, 0), 0, 0});
  // The one name uses 2 bytes, so 262142 bytes of padding bring the area to exactly 262144.
  cases.push_back({"names 262144", many_types(1, 262144 - 2), 0, 1});
  cases.push_back({"names 262145", many_types(1, 262145 - 2), 0, 0});
  cases.push_back({"one byte short", many_types(2, 0), -1, 0});
  cases.push_back({"longer image", many_types(2, 0), 0, 1});
  std::vector<uint8_t> bases = header(0, 4097, 0, 0);
  // The image is made as long as its counts demand, so it is not refused for being short.
  bases.resize(24 + 8 * 4097);
  cases.push_back({"4097 bases", bases, 0, 0});
  // The base table at its limit needs one type for its entries to name. That type itself claims no
  // bases, so entries belonging to no type are accepted.
  std::vector<uint8_t> bases_ok = header(1, 4096, 0, 2);
  ByteWriter t;
  t.u32le(0); t.u32le(4); t.u8(0); t.u8(0); t.u16le(0); t.u32le(0xFFFFFFFF); t.u32le(0xFFFFFFFF);
  t.u8(3); t.u8(0); t.u16le(4);
  bases_ok.insert(bases_ok.end(), t.bytes().begin(), t.bytes().end());
  bases_ok.resize(bases_ok.size() + 8 * 4096, 0);  // every base names type 0
  bases_ok.push_back('a');
  bases_ok.push_back(0);
  cases.push_back({"4096 bases", bases_ok, 0, 1});
  std::vector<uint8_t> members = header(0, 0, 16385, 0);
  members.resize(24 + 24 * 16385);
  cases.push_back({"16385 members", members, 0, 0});
  std::vector<uint8_t> short_image = header(0, 0, 0, 0);
  // The bare header is a valid image at 24 bytes; told that it has 23, the validator must refuse
  // it.
  cases.push_back({"23 bytes", short_image, -1, 0});
  std::vector<uint8_t> magic = short_image;
  // Spelled forwards the magic is wrong, since a valid file begins with the letters CSTX.
  std::memcpy(magic.data(), "XTSC", 4);
  cases.push_back({"magic in file order", magic, 0, 0});
  for (uint16_t v : {3, 5}) {
    std::vector<uint8_t> ver = short_image;
    store_le16(ver.data() + 4, v);
    cases.push_back({"version", ver, 0, 0});
  }
  // A name without its NUL, and a gap between names.
  std::vector<uint8_t> no_nul = many_types(1, 0);
  // The last byte of the image is the NUL of the only name.
  no_nul.back() = 'b';
  cases.push_back({"name without NUL", no_nul, 0, 0});
  std::vector<uint8_t> gap = many_types(2, 0);
  // This is the name offset of the second type. Moving it from 2 to 3 leaves byte 2 of the names
  // unclaimed.
  store_le32(gap.data() + 24 + 24, 3);
  cases.push_back({"gap between names", gap, 0, 0});
  std::vector<uint8_t> first_base = many_types(1, 0);
  // Byte 9 of a type record is its base count.
  first_base[24 + 9] = 1;  // base count 1 with first index 0xFFFFFFFF
  cases.push_back({"no first base with a count", first_base, 0, 0});

  for (auto& c : cases) {
    std::vector<uint8_t> image = c.image;
    // The extra byte is chosen by the case's label, so renaming that case would silently drop it.
    // Bytes after the counted parts are allowed.
    if (c.size_delta == 0 && std::string(c.what) == "longer image") image.push_back(0xEE);
    EXPECT_EQ(xtsc_validate(image.data(), int64_t(image.size()) + c.size_delta), c.valid) << c.what;
  }
}

TEST(Xtsc, MemberKindRules) {
  Schema* s = two_type_schema();
  std::vector<uint8_t> image = write_schema(s);
  // Start of the first member record, after the header, three types and one base. Within it the
  // type index is at 4, the value at 8 and the kind at 22.
  const size_t m0 = 24 + 72 + 8;
  struct Case { const char* what; uint32_t type, value; uint16_t kind; int valid; };
  // Kind 6 must name no type. Kind 2 also uses its value as a type index: with three types 2 is
  // the last valid index and 3 is refused. Kind 7 is not accepted at all.
  const Case cases[] = {
      {"constant without type", 0xFFFFFFFF, 0, 6, 1},
      {"constant with type", 0, 0, 6, 0},
      {"flags naming a type", 0, 2, 2, 1},
      {"flags naming no type", 0, 3, 2, 0},
      {"kind 7", 0, 0, 7, 0},
      {"type out of range", 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> v = image;
    store_le32(v.data() + m0 + 4, c.type);
    store_le32(v.data() + m0 + 8, c.value);
    store_le16(v.data() + m0 + 22, c.kind);
    EXPECT_EQ(xtsc_validate(v.data(), int64_t(v.size())), c.valid) << c.what;
  }
  schema_free(s);
}

// Structure types given by their base type indices and their members
// {kind, type index, array flag}, each member at offset 4 × its place.
struct Part { uint32_t kind, type; bool array; };
struct StructSpec { std::vector<uint32_t> bases; std::vector<Part> members; };

// Writes the schema without validating it, so that cyclic specs can be turned into images for the
// validator to refuse.
std::vector<uint8_t> struct_schema(const std::vector<StructSpec>& specs) {
  uint32_t bases = 0, members = 0;
  for (const StructSpec& t : specs) {
    bases += uint32_t(t.bases.size());
    members += uint32_t(t.members.size());
  }
  Schema* s = schema_alloc(uint32_t(specs.size()), bases, members, 0);
  std::vector<std::string> names;
  // The types and members keep `c_str()` pointers into these strings. If the vector grew, short
  // strings would move and those pointers would dangle, so room for every name is reserved at the
  // start.
  names.reserve(specs.size() + members);
  uint32_t b = 0, m = 0;
  for (size_t i = 0; i < specs.size(); ++i) {
    const StructSpec& t = specs[i];
    names.push_back("T" + std::to_string(i));
    // One word more than the members need, so a type without members still has size 4 and one with
    // two members has 12.
    s->types[i] = SchemaType{names.back().c_str(), 4 * uint32_t(t.members.size() + 1),
                             t.bases.empty() ? nullptr : &s->bases[b],
                             t.members.empty() ? nullptr : &s->members[m],
                             schema_type_pack(uint32_t(t.members.size()), false, uint32_t(t.bases.size()), 3, 0, 4)};
    // `b` and `m` run on across all types, which keeps each type's bases and members contiguous
    // behind the first pointer taken above.
    for (uint32_t base : t.bases) s->bases[b++] = SchemaBase{&s->types[base], 0};
    for (size_t k = 0; k < t.members.size(); ++k) {
      const Part& p = t.members[k];
      names.push_back("m" + std::to_string(m));
      // The third member of a type, k = 2, of kind 5 and no array packs to 0x805: offset 8, flag
      // clear, kind 5.
      s->members[m++] = SchemaMember{names.back().c_str(), &s->types[p.type], 0, nullptr,
                                     (uint32_t(4 * k) << 8) | (uint32_t(p.array) << 7) | p.kind};
    }
  }
  // Must happen while `names` is alive, as the writer reads the texts through the stored pointers.
  std::vector<uint8_t> image = write_schema(s);
  schema_free(s);
  return image;
}

// Bases and embedded members of kind 3 put one type inside another, so a cycle through them has no
// finite size. Counted arrays and kinds 4 and 5 may refer back to their own type. In the cycle of
// three, T0 is not part of the loop T1, T2, T3, so the search has to go beyond the first type.
TEST(Xtsc, TypesHoldingThemselvesByValueAreRefused) {
  struct Case { const char* what; std::vector<StructSpec> types; int valid; };
  const Case cases[] = {
      {"own base", {{{0}, {}}}, 0},
      {"own embedded member", {{{}, {{3, 0, false}}}}, 0},
      {"own base and member", {{{0}, {{3, 0, false}, {4, 0, false}}}}, 0},
      {"embeds a type based on it", {{{}, {{3, 1, false}}}, {{0}, {}}}, 0},
      {"cycle of three behind a plain type", {{{1}, {}}, {{}, {{3, 2, false}}}, {{}, {{3, 3, false}}}, {{1}, {}}}, 0},
      {"own counted array, pointer and handle", {{{}, {{3, 0, true}, {4, 0, false}, {5, 0, false}}}}, 1},
      {"same type embedded twice, no cycle", {{{1}, {{3, 1, false}, {3, 1, false}}}, {{}, {{4, 1, false}}}}, 1},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> image = struct_schema(c.types);
    EXPECT_EQ(xtsc_validate(image.data(), int64_t(image.size())), c.valid) << c.what;
    // The loader must reach the same verdict as the validator; on a refusal the pointer is null,
    // and freeing it has to be harmless.
    Schema* s = xtsc_load(image.data(), int64_t(image.size()));
    EXPECT_EQ(s != nullptr, c.valid == 1) << c.what;
    schema_free(s);
  }
}

// T0 embeds T1 twice, T1 embeds T2 twice, ... : 2^31 paths to the deepest type.
std::vector<StructSpec> member_diamond(uint32_t levels, const std::vector<Part>& leaf) {
  std::vector<StructSpec> types(levels);
  for (uint32_t i = 0; i + 1 < levels; ++i) types[i].members = {{3, i + 1, false}, {3, i + 1, false}};
  // Only the deepest type gets the leaf members, so what they hold is multiplied by the paths
  // leading down. At least one level is needed for this index to exist.
  types[levels - 1].members = leaf;
  return types;
}

TEST(Xtsc, SharedEmbeddedTypesAreWalkedOncePerType) {
  const std::vector<uint8_t> image = struct_schema(member_diamond(32, {{4, 0, false}}));
  Schema* s = xtsc_load(image.data(), int64_t(image.size()));
  ASSERT_NE(s, nullptr);
  // The leaf holds one reference and each level doubles it: T31 has 1, T30 has 2 and T0 has 2^31,
  // which still fits 32 bits. Following each path separately would take billions of steps, so the
  // count has to be reused per type.
  EXPECT_EQ(schema_type_reference_count(&s->types[0]), 1u << 31);
  EXPECT_EQ(schema_type_reference_count(&s->types[30]), 2u);
  schema_free(s);

  // One reference at the top over a deep tree holding none: the collect
  // writes exactly it, without visiting the empty parts.
  std::vector<StructSpec> types = member_diamond(32, {});
  // Added as the third member of T0, behind the two embedded ones, and therefore at offset 8.
  types[0].members.push_back({4, 0, false});
  const std::vector<uint8_t> image2 = struct_schema(types);
  s = xtsc_load(image2.data(), int64_t(image2.size()));
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(schema_type_reference_count(&s->types[0]), 1u);
  uint32_t offsets[2] = {0, 0xDEAD};
  uint32_t* cursor = offsets;
  // Offsets are written relative to the given start, here 100 + 8 = 108, and the cursor is left
  // behind the last one written. The array has room for two, but the cursor may advance by one
  // only.
  schema_type_reference_collect(&s->types[0], 100, cursor);
  EXPECT_EQ(cursor, offsets + 1);
  EXPECT_EQ(offsets[0], 108u);
  schema_free(s);
}

TEST(Xtsc, BaseDiamondsPastTheWorkBoundAreRefused) {
  // Every type derives twice from the next: the base walks of 18 levels
  // (2^19 parts) stay within the bound of a small file, 21 levels do not.
  for (uint32_t levels : {18u, 21u}) {
    std::vector<StructSpec> types(levels);
    // No type reaches itself, so neither graph has a cycle; the deeper one is refused for the work
    // it would cause.
    for (uint32_t i = 0; i + 1 < levels; ++i) types[i].bases = {i + 1, i + 1};
    const std::vector<uint8_t> image = struct_schema(types);
    EXPECT_EQ(xtsc_validate(image.data(), int64_t(image.size())), levels == 18 ? 1 : 0) << levels;
  }
}

TEST(DataHelpers, ScramblerAndCrc) {
  uint8_t buf[4] = {'a', 'b', 'c', 0};
  byte_scramble(buf, 4);
  EXPECT_NE(std::memcmp(buf, "abc", 3), 0);
  // Filled with nines so that the closing NUL has to come from the call itself.
  uint8_t out[4] = {9, 9, 9, 9};
  byte_unscramble(out, buf, 4);
  EXPECT_STREQ(reinterpret_cast<char*>(out), "abc");
  uint8_t one = 7;
  // With a length of 1 the output is a zero byte and not the first letter of the text.
  byte_unscramble(&one, buf, 1);
  EXPECT_EQ(one, 0);
  byte_unscramble(&one, buf, 0);
  EXPECT_EQ(one, 0);

  const char* text = "123456789";
  // The well-known check value of CRC-32 for these nine digits.
  EXPECT_EQ(data_crc32_compute(text, 9), 0xCBF43926u);
  EXPECT_EQ(data_crc32_compute(text, 0), 0u);
  // No input leaves the running state as it was.
  EXPECT_EQ(data_crc32_update(0x1234u, text, 0), 0x1234u);
  // The running form starts from all ones and is inverted only once, after the last piece.
  // Splitting the text into 4 and 5 bytes must then give the same result as one call.
  const uint32_t part = data_crc32_update(0xFFFFFFFFu, text, 4);
  EXPECT_EQ(~data_crc32_update(part, text + 4, 5), 0xCBF43926u);
  std::vector<uint8_t> big(10000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 7);
  const uint32_t a = data_crc32_update(0xFFFFFFFFu, big.data(), 5000);
  EXPECT_EQ(~data_crc32_update(a, big.data() + 5000, 5000), data_crc32_compute(big.data(), 10000));

  EXPECT_EQ(storage_kind_for_member_kind(3), 0u);
  EXPECT_EQ(storage_kind_for_member_kind(4), 1u);
  EXPECT_EQ(storage_kind_for_member_kind(5), 2u);
  EXPECT_EQ(storage_kind_for_member_kind(6), 0u);
}

TEST(ValueTypes, ConstructorsAndClassifiers) {
  float m[16];
  mat4_identity_construct(m);
  // In a 4 by 4 matrix the diagonal lies at 0, 5, 10 and 15, the multiples of five.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f);
  float v[8];
  vec4_pair_zw_one_construct(v);
  const float want[8] = {0, 0, 1, 1, 0, 0, 1, 1};
  EXPECT_EQ(std::memcmp(v, want, sizeof v), 0);
  uint32_t words[6] = {1, 2, 3, 4, 5, 6};
  tail_words_zero_construct(words);
  // The first two words must survive, since this constructor clears only what follows them.
  EXPECT_EQ(words[0], 1u);
  EXPECT_EQ(words[1], 2u);
  EXPECT_EQ(words[5], 0u);
  for (auto fn : {vec2_zero_construct, mat3_identity_plus6_construct, u32_zero_construct,
                  tail_words_zero_construct, object_vtable_construct})
    fn(nullptr);  // null is left alone
  EXPECT_EQ(is_identifier_start_char('9'), 0);
  EXPECT_EQ(is_identifier_char('9'), 1);
  // The second character is outside ASCII and negative where `char` is signed, so a classifier
  // must not treat its value as a plain index.
  for (char c : {'-', char(0xC3)}) {
    EXPECT_EQ(is_identifier_start_char(c), 0);
    EXPECT_EQ(is_identifier_char(c), 0);
  }
  EXPECT_EQ(always_zero(), 0);
}


TEST(SchemaNames, TheTypeLookupMatchesAPlainScanOfTheNames) {
  // The scan as first written: strcmp on every named type.
  auto plain = [](const Schema* s, const char* name) -> SchemaType* {
    // Returns the lowest matching index, which fixes the answer when several types share a name.
    for (uint32_t i = 0; i < s->type_count; ++i)
      if (s->types[i].name && std::strcmp(s->types[i].name, name) == 0) return &s->types[i];
    return nullptr;
  };
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    // Fixed seeds make a failure repeatable, and the trace names the seed.
    std::mt19937 rng(seed);
    // Short names over few letters: shared first letters and prefixes,
    // repeats, empty and missing names.
    auto draw = [&] {
      std::string n;
      // Lengths run from 0 to 4, so empty names occur among the types as well as among the
      // queries.
      const uint32_t length = rng() % 5;
      for (uint32_t k = 0; k < length; ++k) n += char("AaBb\xc3"[rng() % 5]);
      return n;
    };
    const uint32_t count = 1 + rng() % 60;
    // Sized once and never grown, so the pointers stored in the types stay valid until the schema
    // is freed.
    std::vector<std::string> names(count);
    Schema* s = schema_alloc(count, 0, 0, 0);
    for (uint32_t i = 0; i < count; ++i) {
      names[i] = draw();
      // About one type in nine has no name and must be skipped, not compared.
      s->types[i].name = (rng() % 9 == 0) ? nullptr : names[i].c_str();
    }
    for (int q = 0; q < 300; ++q) {
      const std::string name = draw();
      // Compares the pointers, so among equal names the first type is required, and an empty query
      // must find a type with an empty name.
      ASSERT_EQ(schema_type_find_by_name(s, name.c_str()), plain(s, name.c_str())) << name;
    }
    schema_free(s);
  }
}

TEST(SchemaNames, TheKeptTypeLookupMatchesAPlainScanAcrossTextsAndSchemas) {
  auto plain = [](const Schema* s, const char* name) -> const SchemaType* {
    // Unlike the scan in the test before, this one takes a null schema or a null name and answers
    // null, which the kept lookup has to match.
    for (uint32_t i = 0; s && name && i < s->type_count; ++i)
      if (s->types[i].name && std::strcmp(s->types[i].name, name) == 0) return &s->types[i];
    return nullptr;
  };
  // Fixed texts (as the callers' constants) and one buffer whose text
  // changes under the same pointer.
  static const char* const kFixed[] = {"A", "Ab", "", "ba", "Bb", "aA", "AAAA", "b"};
  // A drawn text has at most 4 letters, so 5 bytes with its NUL fit.
  char buffer[8] = {};
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto draw = [&] {
      std::string n;
      const uint32_t length = rng() % 5;
      for (uint32_t k = 0; k < length; ++k) n += char("AaBb"[rng() % 4]);
      return n;
    };
    // Each round frees the schema and makes one of the same size, so the
    // next one is often at the same address with other names.
    const uint32_t count = 1 + rng() % 40;
    // The fixed texts and the buffer keep their addresses over all rounds. An answer remembered by
    // name pointer alone would therefore be wrong as soon as the schema changes.
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(round);
      std::vector<std::string> names(count);
      Schema* s = schema_alloc(count, 0, 0, 0);
      for (uint32_t i = 0; i < count; ++i) {
        names[i] = draw();
        s->types[i].name = (rng() % 9 == 0) ? nullptr : names[i].c_str();
      }
      for (int q = 0; q < 200; ++q) {
        const char* name = nullptr;
        switch (rng() % 4) {
          case 0: name = kFixed[rng() % std::size(kFixed)]; break;
          case 1: {
            const std::string t = draw();
            // Rewrites the text in place, so the same pointer may ask for a different name than a
            // moment ago.
            std::memcpy(buffer, t.c_str(), t.size() + 1);
            name = buffer;
            break;
          }
          // The text may belong to a type that was left unnamed above, so even a name from the
          // list can be missing. The other half of these queries pass null.
          case 2: name = rng() % 2 ? names[rng() % count].c_str() : nullptr; break;
          default: name = "missing"; break;
        }
        // One query in eight has no schema, mixed between the others so that it also follows
        // answers already kept.
        const Schema* in = rng() % 8 == 0 ? nullptr : s;
        ASSERT_EQ(schema_type_find_by_name_cached(in, name), plain(in, name)) << (name ? name : "(null)");
      }
      // The lookup is not told that the schema is gone; it has to notice by itself when the next
      // one takes its place.
      schema_free(s);
    }
  }
}

}  // namespace
}  // namespace vantor
