// A voice chat whose platform part does nothing: its own queues, sends and
// mute mask work, no voice is captured or played. A test's chat overrides
// only what it looks at.
#pragma once

#include <cstdint>

#include "online/voice/voice_chat.h"

namespace vantor::test {

class NeutralVoiceChat : public VoiceChat {
 public:
  void start() override {}
  void stop_local_talker() override {}
  void submit_remote(SessionMember*, const uint8_t*, uint32_t) override {}
  void apply_mute(SessionMember*) override {}
  void add_talker(SessionMember*) override {}
  void remove_talker(SessionMember*) override {}
  void capture_local() override {}
};

}  // namespace vantor::test
