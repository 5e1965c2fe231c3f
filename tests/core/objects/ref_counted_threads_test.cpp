/*
 * Races two threads to release the last two references to one object, over 200 rounds, and checks
 * that it is destroyed exactly once. The counter is atomic because either thread may run the
 * destructor.
 */
#include "core/objects/ref_counted.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vantor {
namespace {

class Counted : public RefCounted {
 public:
  explicit Counted(std::atomic<int>* destroyed) : destroyed_(destroyed) {}
  ~Counted() override { destroyed_->fetch_add(1); }

 private:
  std::atomic<int>* destroyed_;
};

TEST(RefReleaseThreads, ExactlyOneReleaseDestroys) {
  for (int round = 0; round < 200; ++round) {
    std::atomic<int> destroyed{0};
    auto* object = new Counted(&destroyed);
    object->ref_count = 2;
    RefHolder a{object}, b{object};
    std::thread t1([&] { ref_release(&a); });
    std::thread t2([&] { ref_release(&b); });
    t1.join();
    t2.join();
    ASSERT_EQ(destroyed.load(), 1);
    // The other holder may still point at the destroyed object, so the pointers are compared but
    // not followed.
    ASSERT_TRUE(a.object == nullptr || b.object == nullptr);
  }
}

}  // namespace
}  // namespace vantor
