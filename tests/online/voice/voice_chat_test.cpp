// The session's voice chat on the null voice engine with an injected local
// talker: queued sends in batches of fifteen captures, every received packet
// played at the next step, direct-mode pieces of 420 bytes, the mute mask
// and the system mute list in both directions, friends-only voice, partial
// consumption by the engine and the privilege rules of the local talker.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/session/session_member.h"
#include "kiln/audio/voice_engine.h"
#include "kiln/xam/xam_people.h"
#include "online/people/friends.h"
#include "online/platform/platform_services.h"
#include "online/voice/platform_voice_chat.h"
#include "support/session_member_fixture.h"
#include "../platform_fixture.h"
#include "support/neutral_voice_chat.h"

namespace vantor {
namespace {

namespace ka = kiln::audio;

class RecordingVoice : public PlatformVoiceChat {
 public:
  void send_voice(SessionMember* player, const uint8_t* data, uint32_t size) override {
    sent.push_back(std::vector<uint8_t>(data, data + size));
  }
  std::vector<std::vector<uint8_t>> sent;
};

using test::loose_member;

class Voice : public test::PlatformTest {
 protected:
  Voice() {
    sign_in_primary();
    ka::VoiceFaultsSet({});
  }
  ~Voice() override {
    friends_list.entries.clear();
    friends_list.enumeration_complete = 0;
    friends_max_release();
  }
  // A started voice chat with its local player and one remote talker.
  std::unique_ptr<RecordingVoice> started() {
    auto v = std::make_unique<RecordingVoice>();
    v->set_up();
    local->voice = remote->voice = v.get();
    v->register_member(local.get());
    v->register_member(remote.get());
    return v;
  }
  static ka::VoiceEngine* engine() { return ka::VoiceEnginesLive().back(); }

  std::unique_ptr<SessionMember> local = loose_member(xam::kStandInXuid, 0, true);
  std::unique_ptr<SessionMember> remote = loose_member(0xE000000000000101ull, 3, false);
};

TEST_F(Voice, QueuedCapturesLeaveInBatchesOfFifteenOldestFirst) {
  auto v = started();
  ASSERT_EQ(v->queued, 1);
  ASSERT_EQ(v->local_talker, local.get());
  // Steps with nothing waiting do not count.
  for (int step = 0; step < 5; ++step) v->step();
  for (int step = 0; step < 20; ++step) {
    engine()->inject_local(0, {uint8_t(step)});
    v->step();
    if (step < 14) {
      EXPECT_TRUE(v->sent.empty()) << step;
    }
  }
  ASSERT_EQ(v->sent.size(), 15u);
  EXPECT_EQ(v->sent.front(), std::vector<uint8_t>{0});
  EXPECT_EQ(v->sent.back(), std::vector<uint8_t>{14});
  EXPECT_EQ(v->outgoing.size(), 5u);
}

TEST_F(Voice, EveryPacketWaitingIsPlayedAtTheNextStepUnlessThePlayerIsMuted) {
  auto v = started();
  for (uint8_t i = 0; i < 3; ++i) v->playback(remote.get(), &i, 1);
  EXPECT_TRUE(engine()->played(0xE000000000000101ull).empty());
  v->step();
  EXPECT_EQ(engine()->played(0xE000000000000101ull), (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_TRUE(v->incoming.empty());
  remote->locally_muted = 1;
  const uint8_t more = 9;
  v->playback(remote.get(), &more, 1);
  v->step();
  EXPECT_EQ(engine()->played(0xE000000000000101ull).size(), 3u);
}

// The session's shut-down of its voice object, before deleting it, takes
// the local talker off the voice engine.
TEST_F(Voice, TheShutDownBeforeDeletionUnregistersTheLocalTalker) {
  auto v = started();
  ASSERT_TRUE(engine()->local_registered(0));
  PlatformSessionB* object = v.get();
  object->shut_down();
  EXPECT_FALSE(engine()->local_registered(0));
  EXPECT_TRUE(engine()->remote_registered(0xE000000000000101ull)) << "the remote talkers go with the chat";
}

TEST_F(Voice, DirectModeSendsPiecesOf420Bytes) {
  struct Sends : test::NeutralVoiceChat {
    void send_voice(SessionMember*, const uint8_t*, uint32_t size) override { sizes.push_back(size); }
    std::vector<uint32_t> sizes;
  } d;
  d.local_player = local.get();
  std::vector<uint8_t> chunk(300, 1);
  voice_chat_queue_local(&d, chunk.data(), 300);
  voice_chat_queue_local(&d, chunk.data(), 300);
  d.step();
  d.step();
  EXPECT_EQ(d.sizes, (std::vector<uint32_t>{420, 180}));
  // Under 250 bytes waits for the flush age.
  voice_chat_queue_local(&d, chunk.data(), 100);
  d.step();
  EXPECT_EQ(d.sizes.size(), 2u);
  net_clock_advance(d.flush_interval * 2.0f);
  d.step();
  EXPECT_EQ(d.sizes.back(), 100u);
}

TEST_F(Voice, TheMuteMaskAndTheSystemMuteListFollowTheGame) {
  auto v = started();
  member_toggle_mute(remote.get());  // slot 3, not on the list
  EXPECT_EQ(v->exclusion_mask(), 0x8u);
  EXPECT_EQ(xam::ProfileGet(xam::kStandInXuid)->muted, std::vector<uint64_t>{0xE000000000000101ull});
  member_toggle_mute(remote.get());
  EXPECT_EQ(v->exclusion_mask(), 0u);
  EXPECT_TRUE(xam::ProfileGet(xam::kStandInXuid)->muted.empty());
  auto far = loose_member(0x77, 40, false);
  far->locally_muted = 1;
  v->local_mute(far.get());
  EXPECT_EQ(v->exclusion_mask(), 0u);  // a value of 32 or more is no bit
  // Listed by the system but not muted in the game: the list follows the game.
  auto profile = *xam::ProfileGet(xam::kStandInXuid);
  profile.muted = {0xE000000000000101ull};
  xam::ProfileSet(xam::kStandInXuid, profile);
  v->apply_mute(remote.get());  // unmuted in the game: taken off the list
  EXPECT_TRUE(xam::ProfileGet(xam::kStandInXuid)->muted.empty());
}

TEST_F(Voice, FriendsOnlyVoiceMutesStrangersOnce) {
  xam::UserPrivilegeSet(0, 252, false);
  auto v = started();
  EXPECT_EQ(v->friends_only, 1);
  EXPECT_EQ(v->voice_data(nullptr, 0), 1u);  // voice is not plain speech
  EXPECT_EQ(v->local_talker, local.get());   // friends may still hear the user
  auto stranger = loose_member(0x5151, 4, false);
  v->register_member(stranger.get());
  v->step();
  EXPECT_EQ(remote->extra_flag, 0);    // Aster is a friend
  EXPECT_EQ(stranger->extra_flag, 1);  // muted for friends only
  EXPECT_TRUE(v->pending_friend_checks.empty());
}

TEST_F(Voice, PrivilegesDecideTheLocalTalker) {
  struct Case {
    bool comms, friends_only;
    uint8_t flag;
    bool talker;
  };
  for (const Case c : {Case{true, false, 0, true}, Case{false, true, 1, true}, Case{false, false, 0, false}}) {
    xam::UserPrivilegeSet(0, 252, c.comms);
    xam::UserPrivilegeSet(0, 251, c.friends_only);
    auto v = started();
    EXPECT_EQ(v->friends_only, c.flag);
    EXPECT_EQ(v->local_talker != nullptr, c.talker);
  }
  pad_slots[0].system_user_index = -1;
  user_records[0].slot = -1;
  auto v = std::make_unique<RecordingVoice>();
  EXPECT_EQ(v->friends_only, 0);
}

TEST_F(Voice, TheEngineIsOfferedWhatItLeavesAndFailedStartsLeaveNoVoice) {
  auto v = started();
  engine()->consume_limit = 3;
  const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  v->submit_remote(remote.get(), data, 8);
  EXPECT_EQ(engine()->played(0xE000000000000101ull).size(), 8u);
  engine()->consume_limit = 0;
  ka::VoiceFaultsSet({false, true});
  RecordingVoice silent;
  silent.set_up();
  EXPECT_EQ(silent.voice_engine, nullptr);
  silent.register_member(local.get());
  EXPECT_EQ(silent.local_talker, nullptr);
  ka::VoiceFaultsSet({});
}

// Removing the local talker unregisters it with the engine and keeps the
// pointer, as stopping it does.
TEST_F(Voice, RemovingTheLocalTalkerKeepsItsPointer) {
  auto v = started();
  v->remove_talker(local.get());
  EXPECT_EQ(v->local_talker, local.get());
}

TEST_F(Voice, DestroyingFreesThePacketsOfBothLists) {
  auto v = started();
  const uint8_t b = 1;
  v->playback(remote.get(), &b, 1);
  voice_chat_queue_local(v.get(), &b, 1);
  EXPECT_EQ(v->incoming.size(), 1u);
  EXPECT_EQ(v->outgoing.size(), 1u);
  const uint32_t live = ka::AudioObjectsLive();
  v.reset();
  EXPECT_EQ(ka::AudioObjectsLive(), live - 2);
}

}  // namespace
}  // namespace vantor
