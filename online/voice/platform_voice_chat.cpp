/*
 * Carries out the voice chat's platform operations with the voice engine, the user's privileges
 * and the system mute list. Construction reads the privileges for user slot 0 and selects queued
 * mode; start then builds the audio engine, the output voice and the voice engine in that order.
 * Captured bytes go from the engine through local_voice_buffer into voice_chat_queue_local, and
 * received bytes reach the engine through submit_remote. Methods skip their engine calls while
 * voice_engine is null. Mutes travel both ways: apply_mute pushes the game's flag to the list, and
 * voice_chat_sync_mute_list pulls the list into the game.
 */
#include "online/voice/platform_voice_chat.h"

#include <cstring>
#include <new>

#include "core/session/roster.h"
#include "core/session/session_member.h"
#include "kiln/xam/xam_people.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/platform/user_records.h"

namespace vantor {

namespace oc = online_constants;
namespace xam = kiln::xam;

namespace {

// The answer of a privilege check; a failed check answers `failed`.
bool privilege_answer(uint32_t user, uint32_t privilege, uint32_t* answer) {
  *answer = 0;
  // True means the check itself succeeded, not that the privilege is granted; the grant is in
  // *answer.
  return xam::XamUserCheckPrivilege(user, privilege, answer) == 0;
}

// Returns 0 when the query succeeds. *on_list is zeroed first, so a caller that ignores the result
// reads an unanswered query as not listed.
uint32_t mute_list_query(uint32_t user, uint64_t xuid, uint32_t* on_list) {
  xam::XMUTELIST_BLOCK block;
  block.user_index = user;
  block.xuid = xuid;
  *on_list = 0;
  return xam::XMsgInProcessCall(xam::kMuteListApp, xam::kMsgMuteListQuery, &block, on_list);
}

}  // namespace

PlatformVoiceChat* platform_voice_chat_create() { return new (std::nothrow) PlatformVoiceChat; }

PlatformVoiceChat::PlatformVoiceChat() {
  if (const PadSlot* entry = get_user_slot_entry(0)) {
    const uint32_t user = uint32_t(entry->system_user_index);
    uint32_t answer = 0;
    privilege_answer(user, oc::kCommunicationsPrivilege, &answer);
    // The friends-only privilege matters just when general communication is not granted, so
    // friends_only keeps its default of 0 if the first answer is 1.
    if (answer == 0) {
      privilege_answer(user, oc::kFriendsOnlyPrivilege, &answer);
      voice_chat_set_friends_only(this, answer == 1 ? 1 : 0);
    }
  }
  voice_chat_set_queued(this);
}

// The null checks cover a start that never ran or stopped partway. The base destructor runs after
// this and discards the packets still waiting.
PlatformVoiceChat::~PlatformVoiceChat() {
  if (voice_engine) voice_engine->release();
  if (output_voice) output_voice->destroy();
  if (audio_engine) audio_engine->release();
  voice_engine = nullptr;
  output_voice = nullptr;
  audio_engine = nullptr;
}

void PlatformVoiceChat::start() {
  if (kiln::audio::AudioEngineCreate(&audio_engine, 0, oc::kVoiceAudioProcessors) < 0) return;
  if (audio_engine && audio_engine->create_output_voice(&output_voice) < 0) return;
  if (!output_voice) return;
  // Static storage keeps the mode pointers placed in init valid after start returns.
  static const uint32_t modes[1] = {oc::kVoiceProcessingMode};
  kiln::audio::VoiceEngineInit init;
  init.modes = modes;
  init.mode_count = 1;
  init.modes_again = modes;
  init.mode_count_again = 1;
  init.audio_engine = audio_engine;
  kiln::audio::VoiceEngineCreate(&init, &voice_worker, &voice_engine);
}

// A local player is registered by system user index and a remote one by XUID. Mode processing
// starts only after the registration returned 0.
void PlatformVoiceChat::add_talker(SessionMember* player) {
  const uint32_t modes[1] = {oc::kVoiceProcessingMode};
  if (voice_player_is_local(player)) {
    const PadSlot* entry = get_user_slot_entry(0);
    if (!entry || !voice_engine) return;
    const uint32_t user = uint32_t(entry->system_user_index);
    uint32_t answer = 0;
    if (!privilege_answer(user, oc::kCommunicationsPrivilege, &answer)) return;
    // Asked only when the first answer was 0, so either privilege is enough: answers 0 then 1
    // register the talker, 0 then 0 leave it out.
    if (answer == 0 && !privilege_answer(user, oc::kFriendsOnlyPrivilege, &answer)) return;
    if (answer != 1) return;
    if (voice_engine->register_local_talker(user) == 0) {
      voice_engine->start_local_processing(user, modes, 1);
      // capture_local queues nothing until this is set, so a refused registration also keeps
      // captured data from being sent.
      local_talker = player;
    }
    return;
  }
  const uint64_t xuid = voice_player_xuid(player);
  if (voice_engine && voice_engine->register_remote_talker(xuid) == 0)
    voice_engine->start_remote_processing(xuid, modes, 1);
  // Runs even when the registration failed or there is no engine, and covers the whole roster, not
  // just the new player.
  voice_chat_sync_mute_list(this);
}

void PlatformVoiceChat::remove_talker(SessionMember* player) {
  if (!voice_engine) return;
  if (voice_player_is_local(player)) {
    if (const PadSlot* entry = get_user_slot_entry(0))
      voice_engine->unregister_local_talker(uint32_t(entry->system_user_index));
    return;
  }
  voice_engine->unregister_remote_talker(voice_player_xuid(player));
}

void PlatformVoiceChat::stop_local_talker() {
  const PadSlot* entry = get_user_slot_entry(0);
  if (local_talker && entry && voice_engine) voice_engine->unregister_local_talker(uint32_t(entry->system_user_index));
}

void PlatformVoiceChat::capture_local() {
  const PadSlot* entry = get_user_slot_entry(0);
  if (!entry || !voice_engine) return;
  const uint32_t user = uint32_t(entry->system_user_index);
  if (!voice_engine->local_talker_active(user)) return;
  uint32_t size = oc::kVoiceCaptureSize;
  uint32_t packets = 0;
  std::memset(local_voice_buffer, 0, sizeof local_voice_buffer);
  // The queue copies the bytes, so the same buffer can be cleared and filled again on the next
  // capture.
  if (voice_engine->fetch_local_data(user, local_voice_buffer, &size, &packets) == 0 && local_talker)
    voice_chat_queue_local(this, local_voice_buffer, size);
}

void PlatformVoiceChat::submit_remote(SessionMember* player, const uint8_t* data, uint32_t size) {
  if (!voice_engine) return;
  const uint64_t xuid = voice_player_xuid(player);
  // What the engine leaves is offered again until it takes all or nothing.
  while (size != 0) {
    uint32_t consumed = size;
    voice_engine->submit_remote_data(xuid, data, &consumed);
    // Also keeps the subtraction below from wrapping. With 100 bytes offered and 60 taken, the
    // next pass offers the last 40; if none of those is taken, they are dropped.
    if (consumed == 0 || consumed >= size) return;
    data += consumed;
    size -= consumed;
  }
}

void PlatformVoiceChat::apply_mute(SessionMember* player) {
  const UserRecord* primary = get_user_record(0);
  if (!player || !primary) return;
  const uint32_t m = voice_player_muted(player);
  const uint64_t xuid = voice_player_xuid(player);
  uint32_t on_list = 0;
  mute_list_query(uint32_t(primary->slot), xuid, &on_list);
  // Both sides are 0 or 1 here when the list answers so; agreement sends no message to the system.
  if (on_list == m) return;
  xam::XMUTELIST_BLOCK block;
  block.user_index = uint32_t(primary->slot);
  block.xuid = xuid;
  xam::XMsgInProcessCall(xam::kMuteListApp, m ? xam::kMsgMuteListAdd : xam::kMsgMuteListRemove, &block, nullptr);
}

void voice_chat_sync_mute_list(VoiceChat* chat) {
  const UserRecord* primary = get_user_record(0);
  Roster* roster = session_layer_get();
  if (!primary || !roster) return;
  MemberVector players;
  roster_members(roster, &players);
  for (SessionMember* player : players) {
    if (!player || voice_player_is_local(player)) continue;
    uint32_t on_list = 0;
    // A failed query leaves the player's flag as it is, rather than reading the zeroed answer as
    // an unmute.
    if (mute_list_query(uint32_t(primary->slot), voice_player_xuid(player), &on_list) != 0) continue;
    // Toggling is right only because the two states are known to differ at this point. The
    // comparison uses locally_muted alone, while apply_mute also counts extra_flag.
    if ((on_list == 1) != (player->locally_muted != 0)) member_toggle_mute(player);
  }
}

}  // namespace vantor
