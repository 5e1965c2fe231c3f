/*
 * Compares method references and reads a family's argument, answering false when a word or float
 * is short of its four bytes.
 */
#include "core/shared/member_methods.h"

namespace vantor {

bool method_reference_equal(const MethodReference& a, const MethodReference& b) {
  // {null, 4} equals {null, 8}, but {f, 4} differs from {f, 8}.
  return a.function == b.function && (a.function == nullptr || a.adjustment == b.adjustment);
}

bool U32Family::read(MessageStream* reader, Argument* argument) {
  if (!reader->need(4)) return false;
  *argument = reader->read_u32();
  return true;
}

bool F32Family::read(MessageStream* reader, Argument* argument) {
  if (!reader->need(4)) return false;
  *argument = reader->read_f32();
  return true;
}

bool Words8Family::read(MessageStream* reader, Argument* argument) { return words8_read(reader, argument); }

}  // namespace vantor
