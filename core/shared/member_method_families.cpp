#include "core/shared/member_method_families.h"

namespace vantor {

void vec4_write_le(MessageStream* writer, const Vec4& v) { writer_write_le_words4(v, writer); }

Vec4 vec4_read_le(MessageStream* reader) {
  Vec4 v{};
  (void)reader_read_le_words4(&v, reader);
  return v;
}

namespace {

void vectors_write(MessageStream* writer, const WordAndThreeVectors& a) {
  writer->write_u32(a.word);
  vec4_write_le(writer, a.first);
  vec4_write_le(writer, a.second);
  vec4_write_le(writer, a.third);
}

WordAndThreeVectors vectors_read(MessageStream* reader) {
  WordAndThreeVectors a;
  a.word = reader->read_u32();
  a.first = vec4_read_le(reader);
  a.second = vec4_read_le(reader);
  a.third = vec4_read_le(reader);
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
  for (uint32_t id : a.list.ids) writer->write_u32(id);
  writer->write_u32(a.last);
}

bool WordIdListWordFamily::read(MessageStream* reader, Argument* a) {
  if (!reader->need(kPayloadSize)) return false;
  a->first = reader->read_u32();
  a->list.count = reader->read_u32();
  for (uint32_t& id : a->list.ids) id = reader->read_u32();
  a->last = reader->read_u32();
  return true;
}

}  // namespace vantor
