/*
 * Pins down the binary container of a shader program: the writer's exact byte positions, the round
 * trip through the reader, and the reader's refusal of damaged input. A description goes through
 * shader_blob_write to bytes and through shader_blob_read back to a description, and both
 * directions must agree. Offsets in the header count from the start of the blob, while those in
 * the constant table count from the table's start at byte 40. The built-in programs serve as real
 * input for the round trip and for the damaged copies.
 */
#include "render/shaders/shader_blob.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/bytes/byte_io.h"
#include "render/shaders/built_in_shaders.h"
#include "render/shaders/shader_catalogue.h"

namespace vantor {
namespace {

// The target and creator texts are stored in the blob, so their lengths take part in the offsets
// the tests expect: 7 and 12 bytes with the closing zero.
ShaderBlobDesc base(ShaderStage stage) {
  ShaderBlobDesc d;
  d.stage = stage;
  d.target = stage == ShaderStage::Vertex ? "vs_3_0" : "ps_3_0";
  d.creator = "2.0.21256.0";
  return d;
}

// Reads up to the closing zero, so a text at a wrong offset shows up as a different string.
std::string text_at(const std::vector<uint8_t>& b, size_t at) { return reinterpret_cast<const char*>(&b[at]); }

// The pixel program that writes one constant colour: every byte position of
// the container is fixed.
TEST(ShaderBlob, SingleConstantPixelBlobHasTheFixedLayout) {
  ShaderBlobDesc d = base(ShaderStage::Pixel);
  d.constants = {{"velocity", kRegisterSetFloat4, 14, 1, {1, 3, 1, 4, 1}}};
  d.control = 0x10000000;
  d.count_or_outputs = 1;
  d.microcode.assign(36, 0x5A);
  std::vector<uint8_t> b = shader_blob_write(d);
  ASSERT_EQ(b.size(), 204u);
  // The second and third words split the blob: 168 bytes of header and sections, then 36 bytes of
  // microcode, 204 in all. Word 4 points at the table size at byte 36, word 5 is 0 because there
  // is no literal table, and word 6 is the information section at 136.
  const uint32_t header[9] = {kPixelBlobMagic, 168, 36, 0, 36, 0, 136, 0, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(load_be32(&b[i * 4]), header[i]) << i;
  EXPECT_EQ(load_be32(&b[36]), 96u);
  // Offsets from byte 40: the creator text at 83 is byte 123, the records at 28 are byte 68, and
  // the target text at 76 is byte 116.
  const uint32_t table[7] = {28, 83, 0xFFFF0300, 1, 28, 0, 76};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(load_be32(&b[40 + i * 4]), table[i]) << i;
  // The record takes 20 bytes from 68, so the name follows at 28 + 20 = 48, which is byte 88.
  EXPECT_EQ(load_be32(&b[68]), 48u);
  EXPECT_EQ(load_be16(&b[72]), 2);
  EXPECT_EQ(load_be16(&b[74]), 14);
  EXPECT_EQ(load_be16(&b[76]), 1);
  EXPECT_EQ(load_be32(&b[80]), 60u);
  EXPECT_EQ(text_at(b, 88), "velocity");
  // The name and its zero fill bytes 88 to 96. Bytes 97 to 99 are padding with 0xAB, which puts
  // the type record on the four-byte boundary at 100.
  EXPECT_EQ(b[97], 0xAB);
  EXPECT_EQ(b[99], 0xAB);
  EXPECT_EQ(load_be16(&b[100]), 1);
  EXPECT_EQ(load_be16(&b[106]), 4);
  EXPECT_EQ(text_at(b, 116), "ps_3_0");
  EXPECT_EQ(text_at(b, 123), "2.0.21256.0");
  EXPECT_EQ(b[135], 0xAB);
  // Eight words from byte 136 end at 168, where the microcode starts. The microcode size, control
  // and count_or_outputs appear as words 1, 2 and 7.
  const uint32_t info[8] = {0, 36, 0x10000000, 0, 0, 0, 0, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(load_be32(&b[136 + i * 4]), info[i]) << i;
  EXPECT_EQ(b[168], 0x5A);
}

TEST(ShaderBlob, ConstantTableSizes) {
  ShaderBlobDesc one = base(ShaderStage::Vertex);
  one.constants = {{"worldViewProjection", kRegisterSetFloat4, 0, 4, {3, 3, 4, 4, 1}}};
  std::vector<uint8_t> b = shader_blob_write(one);
  // Here nothing is padded after the name: 19 letters and a zero take 20 bytes, 48 + 20 = 68. The
  // type record ends at 84, the target text at 91 and the creator text at 103, and one padding
  // byte rounds the table up to 104.
  EXPECT_EQ(load_be32(&b[36]), 104u);
  EXPECT_EQ(text_at(b, 40 + 48), "worldViewProjection");
  EXPECT_EQ(load_be32(&b[40 + 28 + 12]), 68u);  // type record right after the name
  EXPECT_EQ(text_at(b, 40 + 84), "vs_3_0");
  EXPECT_EQ(text_at(b, 40 + 91), "2.0.21256.0");
  EXPECT_EQ(b[40 + 103], 0xAB);
  // A vertex program that only writes the position: 44-byte information section.
  EXPECT_EQ(load_be32(&b[4]) - load_be32(&b[24]), 40u);

  // Without constants the texts follow the 28-byte table head directly: target at 28, creator at
  // 35, end at 47, padded to 48. The offset of the records is then 0, not 28.
  std::vector<uint8_t> empty = shader_blob_write(base(ShaderStage::Pixel));
  EXPECT_EQ(load_be32(&empty[36]), 48u);
  EXPECT_EQ(load_be32(&empty[40 + 12]), 0u);  // count
  EXPECT_EQ(load_be32(&empty[40 + 16]), 0u);  // records
  EXPECT_EQ(load_be32(&empty[40 + 24]), 28u);
  EXPECT_EQ(load_be32(&empty[40 + 4]), 35u);

  // Two constants of one type share its record.
  ShaderBlobDesc two = base(ShaderStage::Vertex);
  two.constants = {{"a", 2, 4, 1, {1, 3, 1, 4, 1}}, {"b", 2, 5, 1, {1, 3, 1, 4, 1}}};
  std::vector<uint8_t> t = shader_blob_write(two);
  // The second record starts 20 bytes after the first, at 48; both hold the same type offset.
  EXPECT_EQ(load_be32(&t[40 + 28 + 12]), load_be32(&t[40 + 48 + 12]));
}

TEST(ShaderBlob, LiteralTableRoundTripsByteForByte) {
  ShaderBlobDesc d = base(ShaderStage::Pixel);
  d.has_literal_table = true;
  d.float_definitions = {{508, 16, 0}};
  d.integer_flag = 1;
  d.int_definitions = {{0x239C, {14}}};
  d.literal_data.assign(64, 0);
  store_be_f32(&d.literal_data[0], 0.0666667f);
  d.microcode.assign(24, 1);
  std::vector<uint8_t> b = shader_blob_write(d);
  uint32_t lit = load_be32(&b[20]);
  EXPECT_EQ(load_be32(&b[24]) - lit, 48u);
  // The first information word is 64, the length of literal_data; in the blob without literals
  // above it was 0.
  EXPECT_EQ(load_be32(&b[load_be32(&b[24])]), 64u);  // microcode after the literal registers
  ShaderBlobDesc back;
  std::string error;
  ASSERT_TRUE(shader_blob_read(b, &back, &error)) << error;
  // Comparing the description shows that the reader lost nothing, and comparing the bytes shows
  // that the writer has only one form for it.
  EXPECT_EQ(back, d);
  EXPECT_EQ(shader_blob_write(back), b);
}

TEST(ShaderBlob, EveryBuiltInBlobReadsAndRewritesExactly) {
  for (int row = 0; row < kShaderCatalogueRows; ++row) {
    for (ShaderStage stage : {ShaderStage::Vertex, ShaderStage::Pixel}) {
      std::vector<uint8_t> b;
      std::string error;
      ASSERT_TRUE(built_in_shader_blob(row, stage, &b, &error)) << row << " " << error;
      ShaderBlobDesc d;
      ASSERT_TRUE(shader_blob_read(b, &d, &error)) << row << " " << error;
      // The length worked out from the blob itself must match the bytes held, with nothing left
      // over.
      EXPECT_EQ(shader_blob_length(b), b.size());
      EXPECT_EQ(load_be32(&b[0]), stage == ShaderStage::Vertex ? kVertexBlobMagic : kPixelBlobMagic);
      EXPECT_EQ(d.constants, built_in_shader_constants(row, stage)) << row;
      EXPECT_EQ(d.microcode.size() % kMicrocodeSlotBytes, 0u);
      EXPECT_EQ(shader_blob_source_text(d).substr(0, 17), "#version 330 core");
      EXPECT_EQ(shader_blob_write(d), b) << row;
    }
  }
}

// Each broken copy of a valid blob is refused.
TEST(ShaderBlob, ReaderRefusesBrokenBlobs) {
  std::vector<uint8_t> good;
  std::string error;
  ASSERT_TRUE(built_in_shader_blob(9, ShaderStage::Vertex, &good, &error));  // several constants and records
  uint32_t info = load_be32(&good[24]);
  uint32_t table = 40;
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> change;
  };
  // Each entry damages one field of a fresh copy. Some sit right at a limit: the name offset is
  // set to the table size, the first position outside it, and the type offset to 8 bytes before
  // the end, where a 16-byte record no longer fits. The version entry puts the pixel value into a
  // vertex blob.
  const Case cases[] = {
      {"magic", [](auto& b) { store_be32(&b[0], 0x102A1102); }},
      {"table offset", [](auto& b) { store_be32(&b[16], 40); }},
      {"reserved", [](auto& b) { store_be32(&b[12], 1); }},
      {"table size", [](auto& b) { store_be32(&b[36], load_be32(&b[36]) + 2); }},
      {"data past end", [](auto& b) { store_be32(&b[8], load_be32(&b[8]) + 1); }},
      {"info offset", [](auto& b) { store_be32(&b[24], load_be32(&b[24]) + 4); }},
      {"literal offset", [](auto& b) { store_be32(&b[20], 40); }},
      {"microcode size", [&](auto& b) { store_be32(&b[info + 4], load_be32(&b[info + 4]) - 12); }},
      {"interpolator counts", [&](auto& b) { store_be32(&b[info + 20], load_be32(&b[info + 20]) ^ 0x20); }},
      {"element count", [&](auto& b) { store_be32(&b[info + 28], load_be32(&b[info + 28]) + 1); }},
      {"version", [&](auto& b) { store_be32(&b[table + 8], 0xFFFF0300); }},
      {"creator offset", [&](auto& b) { store_be32(&b[table + 4], 0xFFFFFF00); }},
      {"name offset", [&](auto& b) { store_be32(&b[table + 28], load_be32(&b[36])); }},
      {"type offset", [&](auto& b) { store_be32(&b[table + 28 + 12], load_be32(&b[36]) - 8); }},
      {"records offset", [&](auto& b) { store_be32(&b[table + 16], 0); }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = good;
    c.change(b);
    ShaderBlobDesc d;
    EXPECT_FALSE(shader_blob_read(b, &d, &error)) << c.what;
  }
  // Every truncation is refused without reading past the bytes given.
  for (size_t n = 0; n < good.size(); ++n) {
    ShaderBlobDesc d;
    EXPECT_FALSE(shader_blob_read(std::span<const uint8_t>(good.data(), n), &d, &error)) << n;
  }
  ShaderBlobDesc d;
  // The unchanged blob is still accepted, so the refusals above come from the changes and not from
  // the blob.
  EXPECT_TRUE(shader_blob_read(good, &d, &error)) << error;
}

}  // namespace
}  // namespace vantor
