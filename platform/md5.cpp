/*
 * Computes the MD5 digest of a run of bytes and writes it as hex text. md5_compute_hex sets the
 * starting state, md5_update gathers input into 64-byte blocks for md5_transform, and md5_final
 * pads, appends the bit length and stores the digest. State, bit count and the partial block live
 * in the context between calls, so updates may split the input anywhere. md5_final wipes those
 * three, so the context needs its starting state again before more input; digest and hex remain.
 */
#include "platform/md5.h"

#include <cstdio>
#include <cstring>

#include "platform/byte_io.h"
#include "platform/layer_constants.h"

namespace vantor {

namespace {

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

inline uint32_t rotl(uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

const uint8_t kPadding[64] = {0x80};

}  // namespace

void md5_transform(uint32_t state[4], const uint8_t block[64]) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = load_le32(block + 4 * i);
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; ++i) {
    const int round = i / 16;
    uint32_t f;
    int g;
    switch (round) {
      case 0: f = (b & c) | (~b & d); g = i; break;
      case 1: f = (b & d) | (c & ~d); g = (5 * i + 1) % 16; break;
      case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
      default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
    }
    const uint32_t t = d;
    d = c;
    c = b;
    // b still has its old value here, and a is read before the old d replaces it, so t carries d
    // across this step.
    b = b + rotl(a + f + kSine[i] + x[g], kShift[round][i % 4]);
    a = t;
  }
  state[0] += a; state[1] += b; state[2] += c; state[3] += d;
}

void md5_update(Md5Context* context, const void* data, uint32_t length) {
  const uint8_t* in = static_cast<const uint8_t*>(data);
  // The count is in bits: after 70 bytes count[0] is 560, which gives 70 bytes and an index of 6
  // in the buffer.
  uint32_t index = (context->count[0] >> 3) & 0x3F;
  const uint32_t bits = length << 3;
  context->count[0] += bits;
  // A sum below the amount added means the low word wrapped, so one is carried; length >> 29 then
  // brings in the bits that length << 3 pushed out.
  if (context->count[0] < bits) context->count[1] += 1;
  context->count[1] += length >> 29;
  const uint32_t part = 64 - index;
  uint32_t i = 0;
  if (length >= part) {
    std::memcpy(context->buffer + index, in, part);
    md5_transform(context->state, context->buffer);
    for (i = part; i + 63 < length; i += 64) md5_transform(context->state, in + i);
    index = 0;
  }
  if (length > i) std::memcpy(context->buffer + index, in + i, length - i);
}

void md5_final(Md5Context* context) {
  uint8_t bits[8];
  // The length is taken before padding, because md5_update counts the padding as well.
  store_le32(bits, context->count[0]);
  store_le32(bits + 4, context->count[1]);
  const uint32_t index = (context->count[0] >> 3) & 0x3F;
  // Fills up to byte 56 of a block, leaving eight for the length. The 0x80 byte must go in even at
  // index 56, so that case pads 64; index 3 pads 53.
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
  for (int i = 0; i < 16; ++i)
    std::snprintf(context->hex + 2 * i, sizeof context->hex - 2 * i, kMd5HexFormat, context->digest[i]);
}

const char* md5_compute_hex(Md5Context* context, const void* data, uint32_t length) {
  context->state[0] = 0x67452301u;
  context->state[1] = 0xEFCDAB89u;
  context->state[2] = 0x98BADCFEu;
  context->state[3] = 0x10325476u;
  context->count[0] = context->count[1] = 0;
  md5_update(context, data, length);
  md5_final(context);
  return context->hex;
}

void md5_hex_string(const char* text, std::string* out) {
  Md5Context context;
  md5_compute_hex(&context, text, uint32_t(std::strlen(text)));
  out->assign(context.hex);
}

}  // namespace vantor
