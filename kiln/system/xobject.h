// Reference-counted runtime objects that guest code can wait on.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>

#include "kiln/kernel/kernel_types.h"

namespace kiln::system {

class XObject {
 public:
  XObject(const XObject&) = delete;
  XObject& operator=(const XObject&) = delete;

  void Retain();
  // Destroys the object when the last reference goes.
  void Release();
  uint32_t ref_count() const { return ref_count_.load(); }

  // Waits until the object is signalled. timeout in 100 ns units: null
  // waits without limit, 0 polls, negative is relative. Returns 0 when
  // signalled, X_STATUS_TIMEOUT otherwise.
  kernel::X_STATUS Wait(uint32_t wait_reason, uint32_t processor_mode, bool alertable,
                        const int64_t* timeout);
  bool is_signalled() const;

 protected:
  XObject() = default;
  virtual ~XObject();
  void Signal();

 private:
  std::atomic<uint32_t> ref_count_{1};
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  bool signalled_ = false;
};

// A counted reference.
template <typename T>
class object_ref {
 public:
  object_ref() = default;
  // Adopts a reference the caller already holds.
  explicit object_ref(T* adopted) : p_(adopted) {}
  object_ref(const object_ref& o) : p_(o.p_) { if (p_) p_->Retain(); }
  object_ref(object_ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  object_ref& operator=(object_ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~object_ref() { reset(); }

  void reset() {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  T* release() { return std::exchange(p_, nullptr); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

template <typename T>
object_ref<T> retain_object(T* p) {
  if (p) p->Retain();
  return object_ref<T>(p);
}

}  // namespace kiln::system
