/*
 * Hashes bytes with MD5 by two routes that end in the same hex text. Piecewise, md5_update carries
 * state, bit count and a partial block between calls, and md5_final pads through it;
 * md5_compute_hex takes the whole input in one pass and needs nothing set beforehand. Both routes
 * end by zeroing state and count, which must hold MD5's starting values before md5_update can
 * begin another digest.
 */
#include "platform/maths/md5.h"

#include <tomcrypt.h>

#include <cstdio>
#include <cstring>

#include "platform/bytes/byte_io.h"
#include "platform/system/layer_constants.h"

namespace vantor {

namespace {

const uint8_t kPadding[64] = {0x80};

// Whole 64-byte blocks through LibTomCrypt's transform, on our four words.
void md5_blocks(uint32_t state[4], const uint8_t* blocks, size_t count) {
  hash_state md;
  md5_init(&md);
  for (int i = 0; i < 4; ++i) md.md5.state[i] = state[i];
  // Nothing is buffered, so every whole block is compressed straight away.
  md5_process(&md, blocks, static_cast<unsigned long>(count * 64));
  for (int i = 0; i < 4; ++i) state[i] = uint32_t(md.md5.state[i]);
}

}  // namespace

void md5_transform(uint32_t state[4], const uint8_t block[64]) { md5_blocks(state, block, 1); }

void md5_update(Md5Context* context, const void* data, uint32_t length) {
  const uint8_t* in = static_cast<const uint8_t*>(data);
  uint32_t index = (context->count[0] >> 3) & 0x3F;
  const uint32_t bits = length << 3;
  context->count[0] += bits;
  // A sum below what was added means the low word wrapped; the next line adds the top three bits
  // of length, lost in the shift.
  if (context->count[0] < bits) context->count[1] += 1;
  context->count[1] += length >> 29;
  const uint32_t part = 64 - index;
  uint32_t i = 0;
  // With 60 bytes waiting and 70 more, 4 complete the buffer, one block is read straight from the
  // input and 2 are left waiting.
  if (length >= part) {
    std::memcpy(context->buffer + index, in, part);
    md5_transform(context->state, context->buffer);
    const uint32_t blocks = (length - part) / 64;
    if (blocks != 0) md5_blocks(context->state, in + part, blocks);
    i = part + blocks * 64;
    index = 0;
  }
  if (length > i) std::memcpy(context->buffer + index, in + i, length - i);
}

void md5_final(Md5Context* context) {
  // Saved before padding, because md5_update counts the padding too.
  uint8_t bits[8];
  store_le32(bits, context->count[0]);
  store_le32(bits + 4, context->count[1]);
  const uint32_t index = (context->count[0] >> 3) & 0x3F;
  // From 1 to 64 bytes, leaving 8 for the length: index 55 gives 1, index 56 gives 64.
  const uint32_t pad = index < 56 ? 56 - index : 120 - index;
  md5_update(context, kPadding, pad);
  md5_update(context, bits, 8);
  for (int i = 0; i < 4; ++i) store_le32(context->digest + 4 * i, context->state[i]);
  std::memset(context->state, 0, sizeof context->state);
  std::memset(context->count, 0, sizeof context->count);
  std::memset(context->buffer, 0, sizeof context->buffer);
  md5_digest_hex(context);
}

void md5_digest_hex(Md5Context* context) {
  // Each terminator is overwritten by the next pair; the last lands in hex[32].
  for (int i = 0; i < 16; ++i)
    std::snprintf(context->hex + 2 * i, sizeof context->hex - 2 * i, kMd5HexFormat, context->digest[i]);
}

const char* md5_compute_hex(Md5Context* context, const void* data, uint32_t length) {
  // One pass through LibTomCrypt; what is left in the context is what
  // md5_update and md5_final would leave.
  hash_state md;
  md5_init(&md);
  md5_process(&md, static_cast<const unsigned char*>(data), length);
  md5_done(&md, context->digest);
  std::memset(context->state, 0, sizeof context->state);
  std::memset(context->count, 0, sizeof context->count);
  std::memset(context->buffer, 0, sizeof context->buffer);
  md5_digest_hex(context);
  return context->hex;
}

void md5_hex_string(const char* text, std::string* out) {
  Md5Context context;
  md5_compute_hex(&context, text, uint32_t(std::strlen(text)));
  out->assign(context.hex);
}

}  // namespace vantor
