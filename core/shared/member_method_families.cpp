/*
 * Encodes and decodes the argument payloads of the remote member method families. Each write and
 * its read mirror each other field for field, so a change to one needs the same change to the
 * other and to the family's kPayloadSize. A family's read tests the whole payload size first, so
 * the reads that follow cannot run short and a refused payload leaves the argument untouched.
 * Writes return nothing: a full buffer shows only as a stream position beyond its end.
 */
#include "core/shared/member_method_families.h"

#include "platform/bytes/byte_io.h"

namespace vantor {

void vec4_write_le(MessageStream* writer, const Vec4& v) { writer_write_le_words4(v, writer); }

// The read's result is dropped: with fewer than 16 bytes left the initial value of v comes back,
// and only the stream's failed state tells.
Vec4 vec4_read_le(MessageStream* reader) {
  Vec4 v{};
  (void)reader_read_le_words4(&v, reader);
  return v;
}

namespace {

// The word takes 4 bytes and the three vectors 16 each, which puts the vectors at offsets 4, 20
// and 36.
constexpr size_t kVectorsBytes = 52;

void vec4_store_le(uint8_t* p, const Vec4& v) {
  store_le_f32(p, v.x);
  store_le_f32(p + 4, v.y);
  store_le_f32(p + 8, v.z);
  store_le_f32(p + 12, v.w);
}

Vec4 vec4_load_le(const uint8_t* p) {
  return Vec4{load_le_f32(p), load_le_f32(p + 4), load_le_f32(p + 8), load_le_f32(p + 12)};
}

// Every shot fired sends one: with room for all of it, the words go in one
// copy, the bytes and the advance the thirteen single writes would make.
void vectors_write(MessageStream* writer, const WordAndThreeVectors& a) {
  // The block copy is only for a record that fits whole, since write_raw would store part of a
  // word. With 50 bytes of room the single writes store twelve words and drop the thirteenth, and
  // the position still advances by 52.
  if (writer->room() >= kVectorsBytes) {
    uint8_t bytes[kVectorsBytes];
    store_le32(bytes, a.word);
    vec4_store_le(bytes + 4, a.first);
    vec4_store_le(bytes + 20, a.second);
    vec4_store_le(bytes + 36, a.third);
    writer->write_raw(bytes, kVectorsBytes);
    return;
  }
  writer->write_u32(a.word);
  vec4_write_le(writer, a.first);
  vec4_write_le(writer, a.second);
  vec4_write_le(writer, a.third);
}

// Only after the caller's test that the whole record is there: it is read
// in place, as the single reads would take it.
WordAndThreeVectors vectors_read(MessageStream* reader) {
  const uint8_t* p = reader->begin + reader->position;
  WordAndThreeVectors a;
  a.word = load_le32(p);
  a.first = vec4_load_le(p + 4);
  a.second = vec4_load_le(p + 20);
  a.third = vec4_load_le(p + 36);
  // The loads above do not move the stream, so the position is advanced by hand; otherwise a later
  // read would start at the record again.
  reader->position += kVectorsBytes;
  return a;
}

}  // namespace

void WordsFloatFamily::write(MessageStream* writer, const Argument& a) {
  writer->write_u32(a.first);
  writer->write_u32(a.second);
  writer->write_f32(a.value);
}

bool WordsFloatFamily::read(MessageStream* reader, Argument* a) {
  if (!reader->need(kPayloadSize)) return false;
  a->first = reader->read_u32();
  a->second = reader->read_u32();
  a->value = reader->read_f32();
  return true;
}

void WordRefFamily::write(MessageStream* writer, const Argument& a) { writer->write_u32(a); }

bool WordRefFamily::read(MessageStream* reader, Argument* a) {
  if (!reader->need(kPayloadSize)) return false;
  *a = reader->read_u32();
  return true;
}

void Words4Family::write(MessageStream* writer, const Argument& a) {
  for (uint32_t word : a.words) writer->write_u32(word);
}

bool Words4Family::read(MessageStream* reader, Argument* a) {
  if (!reader->need(kPayloadSize)) return false;
  for (uint32_t& word : a->words) word = reader->read_u32();
  return true;
}

// vectors_read trusts the length test of these two reads.
static_assert(WordVectorsFamily::kPayloadSize >= kVectorsBytes);
// The leading word is consumed before vectors_read runs, so its 4 bytes count on top of the
// record's 52.
static_assert(WordRecordFamily::kPayloadSize >= 4 + kVectorsBytes);

void WordVectorsFamily::write(MessageStream* writer, const Argument& a) { vectors_write(writer, a); }

bool WordVectorsFamily::read(MessageStream* reader, Argument* a) {
  if (!reader->need(kPayloadSize)) return false;
  *a = vectors_read(reader);
  return true;
}

void WordRecordFamily::write(MessageStream* writer, const Argument& a) {
  writer->write_u32(a.word);
  vectors_write(writer, a.record);
}

bool WordRecordFamily::read(MessageStream* reader, Argument* a) {
  if (!reader->need(kPayloadSize)) return false;
  a->word = reader->read_u32();
  a->record = vectors_read(reader);
  return true;
}

void Vec4WordFamily::write(MessageStream* writer, const Argument& a) {
  vec4_write_le(writer, a.vector);
  writer->write_u32(a.word);
}

bool Vec4WordFamily::read(MessageStream* reader, Argument* a) {
  if (!reader->need(kPayloadSize)) return false;
  a->vector = vec4_read_le(reader);
  a->word = reader->read_u32();
  return true;
}

void Words2Family::write(MessageStream* writer, const Argument& a) {
  writer->write_u32(a.first);
  writer->write_u32(a.second);
}

bool Words2Family::read(MessageStream* reader, Argument* a) {
  if (!reader->need(kPayloadSize)) return false;
  a->first = reader->read_u32();
  a->second = reader->read_u32();
  return true;
}

void WordIdListWordFamily::write(MessageStream* writer, const Argument& a) {
  writer->write_u32(a.first);
  writer->write_u32(a.list.count);
  // All twenty ids are sent whatever the count says, which keeps the payload fixed at 4 + 4 + 80 +
  // 4 = 92 bytes.
  for (uint32_t id : a.list.ids) writer->write_u32(id);
  writer->write_u32(a.last);
}

bool WordIdListWordFamily::read(MessageStream* reader, Argument* a) {
  if (!reader->need(kPayloadSize)) return false;
  a->first = reader->read_u32();
  a->list.count = reader->read_u32();
  // The loop runs over the array and not the count, so last is always found at offset 88.
  for (uint32_t& id : a->list.ids) id = reader->read_u32();
  a->last = reader->read_u32();
  return true;
}

}  // namespace vantor
