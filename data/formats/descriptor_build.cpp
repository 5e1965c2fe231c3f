/*
 * Builds the shared "Record" descriptor on first use and returns the same pointer afterwards.
 */
#include "data/formats/descriptor_build.h"

namespace vantor::descriptor_build {

namespace {
struct EmptyRecord {
  uint8_t unused;
};
}  // namespace

TypeDescriptor* record_root() {
  static Built b;
  static TypeDescriptor* d = [] {
    TypeDescriptor* t = build<EmptyRecord>(b, "Record", {}, nullptr);
    // Replaces sizeof(EmptyRecord), which cannot be 0.
    t->size = 0;
    return t;
  }();
  return d;
}

}  // namespace vantor::descriptor_build
