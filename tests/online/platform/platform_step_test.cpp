// The platform step against the stand-in: one notification per step in
// order, the system screens' flag, the storage check (one dialog for a lost
// device, a content-removed dialog for a lost package's device), the
// connection, an accepted invitation, installed content, friends changes,
// the content reload; the session jobs one at a time; the title-server
// lookup's completion in each of its outcomes.
#include <arpa/inet.h>

#include "data/requests/request_module.h"
#include "kiln/kernel/xnet.h"
#include "net/core/net_address.h"
#include "online/platform/network_start.h"
#include "online/platform/platform_services.h"
#include "kiln/xam/xam_async.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_records.h"
#include "../platform_fixture.h"

namespace vantor {
namespace {

namespace oc = online_constants;

class Events : public OnlineListener {
 public:
  void on_result(uint8_t flag, uint32_t message) override { seen.emplace_back(flag, message); }
  std::vector<std::pair<uint32_t, uint32_t>> seen;
};

class PlatformStep : public test::PlatformTest {
 protected:
  PlatformStep() { online_services_add_listener(get_online_services(), &events); }
  static void step() { platform_services_step(); }
  Events events;
};

TEST_F(PlatformStep, OneNotificationIsHandledPerStepInOrder) {
  xam::XNotifyPost(oc::kNotifySystemUi, 1);
  xam::XNotifyPost(oc::kNotifySystemUi, 0);
  step();
  EXPECT_EQ(system_ui_visible, 1);
  step();
  EXPECT_EQ(system_ui_visible, 0);
}

TEST_F(PlatformStep, ASignInTheTitleAskedForPendsUntilTheSystemScreensClose) {
  EXPECT_EQ(signin_prompt_pending(), 0);
  xam::SigninScreenScript(0, std::nullopt, xam::UserPosition{});
  const uint32_t shown = xam::SigninScreensShown();
  signin_ui_show(0);
  EXPECT_EQ(signin_prompt_pending(), 1) << "asked, not yet shown";
  signin_ui_show(0);
  EXPECT_EQ(xam::SigninScreensShown(), shown + 1) << "one screen at a time";
  step();  // the screens open
  EXPECT_EQ(system_ui_visible, 1);
  EXPECT_EQ(signin_prompt_pending(), 1);
  xam::PumpAsync();
  for (int i = 0; i < 3; ++i) step();  // signed in, the screens close
  EXPECT_EQ(system_ui_visible, 0);
  EXPECT_EQ(signin_prompt_pending(), 0);
  // A screen the platform could not show asks nothing.
  xam::SetXamFault("XamShowSigninUI", xam::XamFault{0x80004005u});
  signin_ui_show(0);
  EXPECT_EQ(signin_prompt_pending(), 0);
}

TEST_F(PlatformStep, ThePlatformTakesTheUserSignedInAtItsController) {
  user_records_init();
  xam::UserSet(2, 0x22, "Two", 1);
  signin_slots_refresh();
  user_records[0].slot = 3;  // nobody signed in there
  platform_user_take(0);
  EXPECT_EQ(default_user_identity_get(), 0u);
  user_records[0].slot = 2;
  platform_user_take(0);
  EXPECT_EQ(default_user_identity_get(), 0x22u);
  EXPECT_EQ(primary_online_id, 0x22u);
  platform_user_take(-1);  // no record: nothing
}

TEST_F(PlatformStep, TheStorageCheckOpensOneDialogForALostDevice) {
  selected_device = xam::kContentDevice;
  xam::XNotifyPost(oc::kNotifyStorageChanged, 0);
  step();
  EXPECT_TRUE(dialogs.opened.empty());  // still there

  xam::ContentDeviceRemoveForTest(xam::kContentDevice);
  xam::XNotifyPost(oc::kNotifyStorageChanged, 0);
  step();
  EXPECT_EQ(selected_device, 0u);
  EXPECT_EQ(lost_device_id, xam::kContentDevice);
  EXPECT_EQ(device_lost_dialog, &dialogs.device_lost_page);
  // Lost again while the dialog is open: recorded, no second dialog.
  selected_device = 7;
  xam::XNotifyPost(oc::kNotifyStorageChanged, 0);
  step();
  EXPECT_EQ(lost_device_id, 7u);
  EXPECT_EQ(dialogs.opened, std::vector<std::string>{"device lost"});

  // The restart choice closes it, goes to the first state and closes the content.
  EXPECT_EQ(device_lost_dialog_restart(device_lost_dialog), 1);
  EXPECT_EQ(device_lost_dialog, nullptr);
  EXPECT_EQ(dialogs.popped, std::vector<void*>{&dialogs.device_lost_page});
  EXPECT_EQ(game.first_state_requests, std::vector<uint8_t>{0});
  EXPECT_NE(dynamic_cast<ContentCloseAllRequest*>(storage_request_queue.pending.next->request), nullptr);
}

TEST_F(PlatformStep, WithoutADeviceTheMountedPackagesDevicesAreChecked) {
  MountedPackage p;
  p.content.device_id = 5;  // no such device: it answers not connected
  known_packages.push_back(p);
  known_packages.push_back(p);
  xam::XNotifyPost(oc::kNotifyStorageChanged, 0);
  step();
  EXPECT_EQ(dialogs.opened, std::vector<std::string>{"content lost"});

  // The continue choice shows a content-removed dialog only for a package on the lost device.
  dialogs.opened.clear();
  lost_device_id = 9;
  EXPECT_EQ(device_lost_dialog_continue(&dialogs.device_lost_page), 1);
  EXPECT_TRUE(dialogs.opened.empty());
  lost_device_id = 5;
  device_lost_dialog_continue(&dialogs.device_lost_page);
  EXPECT_EQ(dialogs.opened, std::vector<std::string>{"content lost"});

  // Its confirmation: close with the sound, reload, link down, close all, first state.
  get_online_services()->link_status = 9;
  EXPECT_EQ(content_removed_dialog_confirm(&dialogs.device_lost_page), 1);
  EXPECT_EQ(dialogs.closed_with_sound.size(), 1u);
  EXPECT_EQ(game.data_reloads, 1);
  EXPECT_EQ(get_online_services()->link_status, 0u);
  EXPECT_EQ(game.first_state_requests, std::vector<uint8_t>{0});
}

TEST_F(PlatformStep, ConnectionInvitationContentAndFriendsNotifications) {
  xam::XNotifyPost(oc::kNotifyConnectionChanged, 0x1234);
  step();
  EXPECT_EQ(get_online_services()->modes_reapply_pending, 0);
  xam::XNotifyPost(oc::kNotifyConnectionChanged, oc::kConnectionEstablished);
  step();
  EXPECT_EQ(get_online_services()->modes_reapply_pending, 1);

  // The invitation's record is used only when the query answered it.
  get_online_services()->link_status = 3;
  xam::XNotifyPost(oc::kNotifyInviteAccepted, 1);
  step();
  EXPECT_EQ(accepted_invite_id, 0u);
  EXPECT_EQ(get_online_services()->link_status, 3u);
  xam::AcceptedInviteSetForTest(1, xam::XINVITE_INFO{0xAB, 0xCD});
  xam::XNotifyPost(oc::kNotifyInviteAccepted, 1);
  step();
  EXPECT_EQ(accepted_invite_id, 0xABu);
  EXPECT_EQ(get_online_services()->link_status, 0xCDu);

  user_records[0].slot = 0;
  xam::XNotifyPost(oc::kNotifyContentInstalled, 0);
  step();
  auto* mount = dynamic_cast<ContentMountRequest*>(storage_request_queue.current);
  ASSERT_NE(mount, nullptr);
  EXPECT_EQ(mount->done_flag, &content_mounted_flag);

  friends_list.enumeration_complete = 1;
  xam::XNotifyPost(oc::kNotifyFriendRemoved, 0);
  step();
  EXPECT_EQ(friends_list.enumeration_complete, 0);

  content_mounted_flag = 1;
  step();
  EXPECT_EQ(content_mounted_flag, 0);
  EXPECT_EQ(game.data_reloads, 1);
}

TEST_F(PlatformStep, SignInChangesResendThePresence) {
  xam::UserSet(2, 0x22, "Two", 1);
  user_records[0].slot = 2;
  user_records[0].active = 1;
  step();
  user_slots_send_mode(4);
  xam::UserSet(2, 0x22, "Two", 1);
  xam::XamUserSetContext(2, oc::kPresenceContext, 0);
  xam::XNotifyPost(oc::kNotifySigninChanged, 0);
  step();
  EXPECT_EQ(xam::UserContextGet(2, oc::kPresenceContext), 7u);
}

TEST_F(PlatformStep, SessionJobsRunOneAtATimeOldestFirst) {
  session_job_add_local(0, 1);  // no session: nothing
  EXPECT_TRUE(session_jobs.empty());
  session_job_add_local(0x50, 1);
  session_job_add_remote(0x50, 0xFEED);
  session_job_add_details(0x50, nullptr, 3);
  ASSERT_EQ(session_jobs.size(), 3u);
  EXPECT_EQ(session_jobs[1]->identity, 0xFEEDu);
  std::vector<size_t> sizes;
  std::vector<uint32_t> leaves;
  for (int i = 0; i < 12; ++i) {
    step();
    xam::PumpAsync();
    sizes.push_back(session_jobs.size());
    leaves.push_back(xam::SessionMessageCount(xam::kMsgSessionLeave));
  }
  // Start, completion, deletion: three steps each; the next starts after the deletion.
  EXPECT_EQ(sizes, (std::vector<size_t>{3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(leaves, (std::vector<uint32_t>{1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(xam::SessionMessageCount(xam::kMsgSessionDetails), 1u);

  // A call that failed at once is finished at its first poll.
  xam::SetXamFault("XMsg 000B0013", {87});
  session_job_add_local(0x50, 1);
  step();
  EXPECT_EQ(session_jobs[0]->state, 1);
  step();
  EXPECT_EQ(session_jobs[0]->state, 4);
  step();
  EXPECT_TRUE(session_jobs.empty());
}

class Lookup : public PlatformStep {
 protected:
  void start(std::vector<xam::XTITLE_SERVER_INFO> servers) {
    xam::TitleServersSetForTest(std::move(servers));
    lookup = title_server_lookup();
    sockaddr_reset(&address);
    title_server_lookup_start(lookup, &address);
  }
  TitleServerLookup* lookup = nullptr;
  NetSockAddr address;
};

TEST_F(Lookup, AFoundServerGivesItsAddressWithPort1020) {
  xam::XTITLE_SERVER_INFO server;
  server.in_addr = 0x0A000001;
  start({server});
  const uint32_t enumerator = lookup->enumeration_handle;
  step();  // still pending
  EXPECT_EQ(lookup->requester, &address);
  xam::PumpAsync();
  step();
  EXPECT_EQ(lookup->requester, nullptr);
  EXPECT_EQ(sockaddr_ipv4(&address), 0x0A000001u);
  EXPECT_EQ(sockaddr_get_port(&address), 1020);
  EXPECT_EQ(lookup->server_in_addr, 0x0A000001u);
  EXPECT_EQ(lookup->item_count, 1u);
  EXPECT_EQ(lookup->enumeration_handle, 0u);
  EXPECT_FALSE(kiln::kernel::ObHandleIsOpen(enumerator));
  EXPECT_TRUE(events.seen.empty());
}

TEST_F(Lookup, NoServersAFailureOrAnUnresolvedAddressTellTheListenersAndEndTheLookup) {
  start({});
  xam::PumpAsync();
  step();
  EXPECT_EQ(events.seen, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 272}}));
  EXPECT_EQ(lookup->requester, nullptr);

  events.seen.clear();
  xam::SetXamFault("XamEnumerate", {0, 0x80004005});
  start({xam::XTITLE_SERVER_INFO{}});
  xam::PumpAsync();
  step();
  EXPECT_EQ(events.seen.size(), 1u);
  EXPECT_EQ(lookup->requester, nullptr);

  events.seen.clear();
  kiln::kernel::SetServerToInAddrFailure(true);
  start({xam::XTITLE_SERVER_INFO{}});
  xam::PumpAsync();
  step();
  kiln::kernel::SetServerToInAddrFailure(false);
  EXPECT_EQ(events.seen.size(), 1u);
  EXPECT_FALSE(sockaddr_is_set(&address));  // the requester is not written
  EXPECT_EQ(lookup->requester, nullptr);
}

TEST_F(Lookup, APlatformCountPastTheTableIsHeldToIt) {
  start({});
  for (auto& s : lookup->results) s.in_addr = 0x0A000009;
  // The completion claims more records than the table holds.
  xam::AsyncAbandon(&lookup->overlapped);
  lookup->overlapped = xam::XOVERLAPPED{};
  lookup->overlapped.length = 4000;
  step();
  EXPECT_EQ(lookup->requester, nullptr);
  EXPECT_EQ(sockaddr_ipv4(&address), 0x0A000009u);
  EXPECT_EQ(lookup->item_count, 10u);
  EXPECT_TRUE(events.seen.empty());
}

TEST_F(Lookup, TheStarterStartsTheOneLookup) {
  NetSockAddr requester;
  sockaddr_reset(&requester);
  EXPECT_EQ(server_lookup_start(&requester), 1);
  EXPECT_EQ(title_server_lookup()->requester, &requester);
  xam::PumpAsync();
  step();
  EXPECT_EQ(sockaddr_ipv4(&requester), htonl(0x7F000001u));
}

}  // namespace
}  // namespace vantor
