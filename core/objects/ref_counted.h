// Intrusive reference counting for objects shared between subsystems: each
// object carries its count, each reference is a one-word holder, and
// ref_release ends a reference, destroying the object with the last one.
//
// A function that takes a reference by value receives a holder its caller
// filled and counted, and releases that holder itself before it returns, on
// every path; callers never release a holder they passed by value.
#pragma once

#include <atomic>
#include <cstdint>

namespace vantor {

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;
  // The deleting destructor; ref_release destroys and frees through it.
  virtual ~RefCounted() = default;

  // Only ever changed by an atomic read-modify-write; 0 when constructed.
  std::atomic<uint32_t> ref_count{0};
};

struct RefHolder {
  RefCounted* object = nullptr;
};

// Drops one reference; the release that brings the count to 0 destroys the
// object and only then clears the holder. An empty holder does nothing.
void ref_release(RefHolder* holder);
// The same on its second argument; the first is ignored.
void ref_release_second(void* context, RefHolder* holder);

// The holder takes the source's object with a reference of its own and
// releases what it held; the same holder on both sides changes nothing.
void ref_ptr_assign(RefHolder* holder, const RefHolder* source);
// The holder ends holding the object with one added reference; the object it
// held before is released (the new reference is taken first, so holding the
// same object again keeps it alive).
void ref_ptr_reset(RefHolder* holder, RefCounted* object);

}  // namespace vantor
