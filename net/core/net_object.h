// The network library's object model: every long-lived object is a
// NetObject, the shared-object layer's reference-counted base with its
// storage from net_alloc, owned through one-word holders. A NetRef is the
// holder as a value type: copying it adds a reference, destroying it
// releases one, so a holder passed by value is owned (and released) by the
// callee.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "core/network/net_memory.h"
#include "core/objects/ref_counted.h"

namespace vantor {

class NetObject : public RefCounted {
 public:
  NetObject() = default;
  ~NetObject() override = default;

  // Storage comes from the library's allocator; a refusal gives null.
  static void* operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
  static void* operator new(size_t, void* place) noexcept { return place; }
  static void operator delete(void* block) { net_free(block); }
};

// Atomically adds one reference (nothing for null).
inline void net_ref_add(RefCounted* object) {
  if (object) object->ref_count.fetch_add(1, std::memory_order_seq_cst);
}

template <class T>
class NetRef {
 public:
  NetRef() = default;
  // Takes a new reference to the object.
  explicit NetRef(T* object) { reset(object); }
  NetRef(const NetRef& other) { reset(other.get()); }
  NetRef(NetRef&& other) noexcept : holder_{other.holder_.object} { other.holder_.object = nullptr; }
  template <class U>
  NetRef(const NetRef<U>& other) { reset(other.get()); }
  ~NetRef() { ref_release(&holder_); }

  NetRef& operator=(const NetRef& other) {
    ref_ptr_assign(&holder_, &other.holder_);
    return *this;
  }
  NetRef& operator=(NetRef&& other) noexcept {
    if (this != &other) {
      ref_release(&holder_);
      holder_.object = other.holder_.object;
      other.holder_.object = nullptr;
    }
    return *this;
  }

  // The holder takes the object with a reference of its own.
  void reset(T* object = nullptr) { ref_ptr_reset(&holder_, object); }
  // The shared layer's release leaves a holder whose object lives on as it
  // was; this holder is empty afterwards in every case.
  void release() {
    ref_release(&holder_);
    holder_.object = nullptr;
  }

  T* get() const { return static_cast<T*>(holder_.object); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return holder_.object != nullptr; }

  RefHolder* holder() { return &holder_; }

 private:
  RefHolder holder_;
};

// A new object from the library's allocator, held with its first reference;
// empty when the allocation fails.
template <class T, class... Args>
NetRef<T> net_make(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  return NetRef<T>(object);
}

// x when x is a power of two, else the next higher one; 0 for 0 and above
// 0x80000000.
uint32_t next_pow2(uint32_t x);
// Index of the highest set bit (0 for 0 and 1).
uint32_t highest_bit_index(uint32_t x);
// Index of the first zero byte within max bytes, else max.
uint32_t str_nlen(const char* text, uint32_t max);
// Writes the poison word into the first word of a destroyed record.
void object_poison(void* object);
// Stores the value in an empty slot; a set slot keeps its value and the
// second setter is reported.
void net_slot_set_once(uint32_t* slot, uint32_t value);
// Destroys the object a slot names; the slot keeps its old value.
void owned_object_delete(NetObject** slot);
// Takes a holder by value and only lets it go.
void holder_arg_drop(void* object, NetRef<NetObject> holder);

}  // namespace vantor
