// Delivers arbitrary argument bytes to a method of every remote-method
// signature (two words, one word, a float, a byte string, three words, none)
// and reads them into the value bindings (a word, a float, a vector, each
// applied or skipped), and to the scripted entity's one-word remote methods
// (its hit and its stage end) and its value bindings. The input is a run of
// frames {selector u8, length u8, payload}; the selector mod 11 picks the
// delivery, bit 7 the binding's apply flag. Each payload is copied into a
// buffer of exactly its size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/shared/remote_methods.h"
#include "core/shared/value_binding.h"
#include "entities/scripted/scripted_entity.h"

namespace {

using namespace vantor;

class Target : public Destructible {};

uint32_t g_sum = 0;
void on_int2(Destructible*, uint32_t a, uint32_t b) { g_sum += a ^ b; }
void on_int(Destructible*, uint32_t a) { g_sum += a; }
void on_float(Destructible*, float v) { g_sum += uint32_t(v == v); }
void on_bytes(Destructible*, const uint8_t* data, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) g_sum += data[i];
}
void on_int3(Destructible*, uint32_t a, uint32_t b, uint32_t c) { g_sum += a + b + c; }
void on_none(Destructible*) { g_sum += 1; }

template <typename Signature>
void deliver(typename Signature::Handler handler, Destructible* target, const uint8_t* data, size_t size) {
  const uint32_t key = 1;
  MethodDescriptor<Signature> d(handler, &key, 0, "fuzz", 1);
  MessageStream r = MessageStream::reader(data, size);
  (void)d.invoke(target, &r);
}

// One scripted entity for the whole run: the stage ends drive it to its
// finish and further ones change nothing.
ScriptedEntity& scripted() {
  static ScriptedEntity* entity = [] {
    const Vec4 at{0, 0, 0, 1};
    auto* e = new ScriptedEntity(&at, nullptr);
    e->spawn_timer = 0.0f;
    return e;
  }();
  return *entity;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Target target;
  uint32_t word = 0;
  float real = 0.0f;
  Vec4 vector;
  ValueBindingU32 word_binding(&word, true);
  ValueBindingFloat float_binding(&real, true);
  ValueBindingVec4 vector_binding(&vector, true);
  size_t at = 0;
  while (at + 2 <= size) {
    const uint8_t selector = data[at];
    const size_t length = data[at + 1] <= size - at - 2 ? data[at + 1] : size - at - 2;
    std::vector<uint8_t> payload(data + at + 2, data + at + 2 + length);
    at += 2 + length;
    const uint8_t* p = payload.empty() ? nullptr : payload.data();
    const bool apply = (selector & 0x80) != 0;
    MessageStream r = MessageStream::reader(p, payload.size());
    switch ((selector & 0x7F) % 11) {
      case 0: deliver<Int2Signature>(&on_int2, &target, p, payload.size()); break;
      case 1: deliver<IntSignature>(&on_int, &target, p, payload.size()); break;
      case 2: deliver<FloatSignature>(&on_float, &target, p, payload.size()); break;
      case 3: deliver<BytesSignature>(&on_bytes, &target, p, payload.size()); break;
      case 4: deliver<Int3Signature>(&on_int3, &target, p, payload.size()); break;
      case 5: deliver<NoneSignature>(&on_none, apply ? &target : nullptr, p, payload.size()); break;
      case 6: word_binding.read(&r, apply); break;
      case 7: float_binding.read(&r, apply); break;
      case 8: vector_binding.read(&r, apply); break;
      case 9:
        deliver<IntSignature>(apply ? &scripted_flow_hit : &scripted_stage_end, static_cast<Destructible*>(&scripted()), p,
                              payload.size());
        break;
      default:
        if (SharedObject* shared = scripted().shared_state)
          for (ObjectMember* m : shared->members) {
            MessageStream each = MessageStream::reader(p, payload.size());
            m->read(&each, apply);
          }
        break;
    }
  }
  return int(g_sum & 0);
}
