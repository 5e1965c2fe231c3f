// The platform services' test bed: the system-service stand-ins and every
// platform global back at their start, short distinct message texts for the
// ids the platform uses, a recorder of the dialogs the platform opens, a
// play with settable users and flow, and helpers that run pumps and steps.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/text/message_texts.h"
#include "kiln/kernel/kernel_objects.h"
#include "kiln/xam/content.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_enum.h"
#include "online/constants.h"
#include "online/platform/network_start.h"
#include "kiln/xam/xam_input.h"
#include "kiln/xam/xam_people.h"
#include "kiln/xam/xam_session.h"
#include "kiln/xam/xam_users.h"
#include "online/platform/content_packages.h"
#include "online/platform/frontend_users.h"
#include "online/services/online_services.h"
#include "online/platform/pad_slots.h"
#include "online/platform/platform_host.h"
#include "online/platform/platform_starters.h"
#include "online/platform/platform_step.h"
#include "online/platform/request_kinds.h"
#include "online/platform/request_queue.h"
#include "online/platform/session_jobs.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_queries.h"
#include "online/platform/user_records.h"
#include "support/neutral_online_services.h"

namespace vantor {
namespace xam = kiln::xam;
}  // namespace vantor

namespace vantor::test {


// The texts of the platform's message ids; 560 formats a package's name.
inline const std::vector<std::pair<int32_t, const char*>>& platform_texts() {
  // Built on the first call and kept, so the returned reference stays valid for later fixtures.
  static const std::vector<std::pair<int32_t, const char*>> texts = {
      {47, "P"},         {175, "ok"},       {205, "t205"},     {272, "t272"},     {410, "Nobody"},
      {411, "Second"},   {412, "Third"},    {413, "Fourth"},   {434, "Lost"},     {435, "Lost text"},
      {436, "Continue"}, {437, "Restart"},  {557, "Gone"},     {558, "Gone text"}, {559, "Damaged"},
      {560, "Broken: %s"},
  };
  return texts;
}

// Answers from plain fields that a test sets, and logs requests in place of acting on them; calls
// not overridden here fall to the neutral base.
class FakeGame : public test::NeutralPlatformGameServices {
 public:
  int32_t active_user_index() override { return active_user; }
  int32_t local_peer_index() override { return local_peer; }
  int32_t active_user_slot() override { return active_slot; }
  int32_t flow_state_id() override { return flow_id; }
  void state_request_first(uint8_t reason) override { first_state_requests.push_back(reason); }
  void data_file_table_load() override { ++data_reloads; }
  int32_t participant_count() override { return int32_t(participants.size()); }
  // No range check: k must lie in 0 to participant_count() - 1, since a negative k turns into a
  // huge size_t index.
  int32_t participant_user(int32_t k) override { return participants[size_t(k)]; }

  int32_t active_user = 0;
  int32_t local_peer = 0;
  int32_t active_slot = 0;
  int32_t flow_id = 0;
  std::vector<uint8_t> first_state_requests;
  int data_reloads = 0;
  std::vector<int32_t> participants;
};

class FakeDialogs : public test::NeutralPlatformDialogHost {
 public:
  void* device_lost_dialog_open() override {
    opened.push_back("device lost");
    // The address serves as a handle to compare with popped or closed_with_sound; the int's value
    // carries nothing.
    return &device_lost_page;
  }
  bool content_lost_dialog_open() override {
    opened.push_back("content lost");
    return true;
  }
  bool content_error_dialog_open(const char* message) override {
    opened.push_back(std::string("content error: ") + message);
    return true;
  }
  void dialog_pop(void* dialog) override { popped.push_back(dialog); }
  void dialog_close_with_sound(void* dialog) override { closed_with_sound.push_back(dialog); }

  int device_lost_page = 0;
  std::vector<std::string> opened;
  std::vector<void*> popped;
  std::vector<void*> closed_with_sound;
};

// Records what requests report.
class Listener : public PlatformRequestListener {
 public:
  // Keeps the code alone and not the request pointer, so the recorded results stay readable after
  // the request is deleted.
  void user_request_done(uint32_t code, PlatformRequest*) override { user_codes.push_back(code); }
  void content_request_done(uint32_t code) override { content_codes.push_back(code); }
  std::vector<uint32_t> user_codes;
  std::vector<uint32_t> content_codes;
};

// The current request is held apart from the pending list, so it is deleted separately. Setting
// current to null makes a second drop harmless, since deleting null does nothing.
inline void drop_queue(RequestQueue& q) {
  request_queue_clear(&q.pending);
  delete q.current;
  q.current = nullptr;
}

class PlatformTest : public ::testing::Test {
 protected:
  // Done in the constructor, not in SetUp, so a derived fixture's constructor already finds the
  // globals reset. reset_all comes first because the globals outlive each test; the texts and
  // fakes are put in after it.
  PlatformTest() {
    reset_all();
    for (const auto& [id, text] : platform_texts())
      std::snprintf(message_texts[id].text, sizeof message_texts[id].text, "%s", text);
    platform_game_services_set(&game);
    platform_dialog_host_set(&dialogs);
    notify_listener = xam::XamNotifyCreateListener(7);
  }
  ~PlatformTest() override {
    // Closes whichever listener the global holds at the end. A test that runs
    // platform_services_init has had it replaced and must close the earlier handle itself.
    kiln::kernel::NtClose(notify_listener);
    reset_all();
    message_texts_reset();
    // game and dialogs are members, destroyed after this body, so the globals must let go of them
    // here.
    platform_game_services_set(nullptr);
    platform_dialog_host_set(nullptr);
  }

  static void reset_all() {
    drop_queue(session_request_queue);
    drop_queue(storage_request_queue);
    xam::AsyncResetForTest();
    xam::UsersResetForTest(false);
    xam::ProfilesResetForTest();
    xam::ClearVirtualPads();
    xam::ContentDevicesResetForTest();
    xam::SessionMessagesResetForTest();
    signin_slots_reset();
    for (UserRecord& r : user_records) user_record_default_init(&r);
    user_record_count = 0;
    primary_online_id = 0;
    for (int32_t i = 0; i < 4; ++i) {
      // -1 stands for no system user on the pad, as 0 is a valid position.
      pad_slots[i].system_user_index = -1;
      pad_slots[i].connected = 0;
      if (pad_slots[i].state) *pad_slots[i].state = PadInputState{};
    }
    connected_pad_count = 0;
    frontend_user_state = 1;
    presence_mode = 0;
    platform_step_reset();
    session_jobs_clear();
    member_set_init(&session_member_set);
    known_packages.clear();
    for (uint32_t& e : content_last_error) e = 0;
    // The services object is kept and just these fields go back, so a test that sets another one,
    // such as record.game_session, has to restore it.
    OnlineServices* online = get_online_services();
    online->link_status = 0;
    online->modes_reapply_pending = 0;
    online->notifications_suspended = 0;
    online->error_pending = 0;
    online->listeners.clear();
    TitleServerLookup* lookup = title_server_lookup();
    // The operation is abandoned before its handle is closed and its block zeroed, so that nothing
    // still pending completes into the cleared block.
    xam::AsyncAbandon(&lookup->overlapped);
    if (lookup->enumeration_handle) xam::XCloseHandle(lookup->enumeration_handle);
    lookup->enumeration_handle = 0;
    lookup->overlapped = xam::XOVERLAPPED{};
    lookup->requester = nullptr;
    lookup->server_in_addr = 0;
    lookup->listening = 0;
    xam::TitleServersResetForTest();
  }

  // Pumps the stand-ins' operations and the request queues n times.
  static void pump(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Operations are pumped before requests, so a request can see a result in the same round; an
      // operation begun by the request pump gets its turn only in the next round, which takes n of
      // 2 or more.
      xam::PumpAsync();
      platform_requests_pump();
    }
  }

  static void sign_in(uint32_t position, uint64_t xuid, const char* name, uint32_t state = 1) {
    xam::UserSet(position, xuid, name, state);
  }
  // The stand-in's profile signed in as user 0, with its record in slot 0
  // and, when asked, on controller slot 0.
  static void sign_in_primary(bool with_pad = true) {
    sign_in(0, xam::kStandInXuid, "Vantor");
    // The identity is written straight into the record and the slots are not refreshed here;
    // with_pad false leaves the pad's index at the -1 from reset_all.
    user_record_set_identity(&user_records[0], xam::kStandInXuid);
    user_records[0].slot = 0;
    if (with_pad) pad_slots[0].system_user_index = 0;
  }

  FakeGame game;
  FakeDialogs dialogs;
};

}  // namespace vantor::test
