// One voice chat step with three talking peers, in queued mode (the title's)
// and in direct mode: each step one packet arrives from every peer and the
// local talker captures once; sends go nowhere. Per-step cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/session/session_member.h"
#include "kiln/xam/xam_users.h"
#include "online/platform/pad_slots.h"
#include "online/platform/user_records.h"
#include "online/voice/platform_voice_chat.h"
#include "tests/support/session_member_fixture.h"

namespace {

using namespace vantor;

class QuietVoice : public PlatformVoiceChat {
 public:
  void send_voice(SessionMember*, const uint8_t*, uint32_t size) override { bytes += size; }
  uint64_t bytes = 0;
};

using test::loose_member;

void voice_step(benchmark::State& state) {
  const bool queued = state.range(0) != 0;
  user_record_set_identity(&user_records[0], kiln::xam::kStandInXuid);
  user_records[0].slot = 0;
  pad_slots[0].system_user_index = 0;
  QuietVoice voice;
  if (!queued) voice.queued = 0;
  voice.set_up();
  auto local = loose_member(kiln::xam::kStandInXuid, 0, true);
  std::vector<std::unique_ptr<SessionMember>> peers;
  for (int i = 0; i < 3; ++i) peers.push_back(loose_member(0xE000000000000201ull + uint64_t(i), i + 1, false));
  local->voice = &voice;
  voice.register_member(local.get());
  for (auto& p : peers) {
    p->voice = &voice;
    voice.register_member(p.get());
  }
  std::vector<uint8_t> packet(60, 0x5A);
  for (auto _ : state) {
    voice_chat_queue_local(&voice, packet.data(), uint32_t(packet.size()));
    for (auto& p : peers) voice.playback(p.get(), packet.data(), uint32_t(packet.size()));
    voice.step();
  }
  benchmark::DoNotOptimize(voice.bytes);
  state.SetLabel(queued ? "queued" : "direct");
}

}  // namespace

BENCHMARK(voice_step)->Arg(1)->Arg(0);
