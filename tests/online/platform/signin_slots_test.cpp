// The sign-in slots against the stand-in's user table: start-up's default
// names and record resets, a sign-in, a sign-out kept through the grace, a
// profile switch under the same name, a new user in an occupied position
// (listeners see the new identity), names cut to 15 bytes, and the
// start-up's order (one network start-up, a listener, then the refresh).
#include <cstring>

#include "data/records/player_record.h"
#include "data/requests/request_module.h"
#include "platform/system/startup.h"
#include "../platform_fixture.h"

namespace vantor {
namespace {

class Changes : public UserChangeListener {
 public:
  void user_changed(int32_t index) override {
    indices.push_back(index);
    identities.push_back(default_user_identity_get());
  }
  std::vector<int32_t> indices;
  std::vector<uint64_t> identities;
};

class SigninSlots : public test::PlatformTest {
 protected:
  SigninSlots() { user_change_listener_set(0, &changes); }
  ~SigninSlots() override { user_change_listener_set(0, nullptr); }
  static void refresh(int n = 1) {
    for (int i = 0; i < n; ++i) signin_slots_refresh();
  }
  Changes changes;
};

TEST_F(SigninSlots, StartUpNamesEverySlotResetsTheRecordsAndStartsTheNetworkOnce) {
  const int32_t starts = net_start_count();
  const uint32_t before = notify_listener;
  platform_services_init();
  EXPECT_EQ(net_start_count(), starts + 1);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(std::string(signin_slots[i].display_name), "P" + std::to_string(i + 1));
    EXPECT_EQ(signin_slots[i].state, 0);
  }
  EXPECT_NE(notify_listener, before);
  kiln::kernel::NtClose(before);
  net_shutdown();
}

TEST_F(SigninSlots, SignInSignOutThroughTheGraceAndBack) {
  user_records[0].slot = 2;
  sign_in(2, 0xAA, "Ann", 2);
  refresh();
  EXPECT_EQ(signin_slots[2].xuid, 0xAAu);
  EXPECT_EQ(signin_slots[2].state, 2);
  EXPECT_STREQ(signin_slots[2].display_name, "Ann");
  EXPECT_STREQ(signin_slots[2].gamertag, "Ann");
  EXPECT_EQ(default_user_identity_get(), 0xAAu);
  EXPECT_EQ(changes.indices, std::vector<int32_t>({0}));
  EXPECT_EQ(changes.identities, std::vector<uint64_t>({0xAA}));  // the new identity, not the old one

  xam::UserSignOut(2);
  refresh(119);
  EXPECT_EQ(signin_slots[2].missing_steps, 119);
  EXPECT_EQ(signin_slots[2].state, 2);
  EXPECT_STREQ(signin_slots[2].display_name, "Ann");
  EXPECT_EQ(user_records[0].identity.length, 8u);
  refresh();
  EXPECT_EQ(signin_slots[2].xuid, 0u);
  EXPECT_EQ(signin_slots[2].state, 0);
  EXPECT_STREQ(signin_slots[2].display_name, "P3");
  EXPECT_EQ(user_records[0].identity.length, 0u);
  EXPECT_EQ(changes.indices.size(), 2u);

  // Back within the grace: the count starts again.
  sign_in(1, 0xBB, "Bo");
  refresh();
  xam::UserSignOut(1);
  refresh(50);
  sign_in(1, 0xBB, "Bo");
  refresh();
  EXPECT_EQ(signin_slots[1].missing_steps, 0);
  EXPECT_STREQ(signin_slots[1].display_name, "Bo");
}

TEST_F(SigninSlots, ASwitchUnderTheSameNameKeepsTheSlotANewUserResetsIt) {
  user_records[0].slot = 0;
  sign_in(0, 0x11, "Cat");
  refresh();
  selected_device = 1;
  changes = Changes{};

  sign_in(0, 0x12, "Cat");  // same name, new identity
  refresh();
  EXPECT_EQ(signin_slots[0].xuid, 0x12u);
  EXPECT_EQ(signin_slots[0].missing_steps, 0);
  EXPECT_TRUE(changes.indices.empty());
  EXPECT_EQ(selected_device, 1u);
  EXPECT_EQ(default_user_identity_get(), 0x12u);

  sign_in(0, 0x99, "Dan", 2);  // another user at once: no grace
  refresh();
  EXPECT_EQ(signin_slots[0].xuid, 0x99u);
  EXPECT_STREQ(signin_slots[0].display_name, "Dan");
  EXPECT_EQ(signin_slots[0].state, 2);
  EXPECT_EQ(selected_device, 0u);  // the default user's device is chosen again
  EXPECT_EQ(changes.identities, std::vector<uint64_t>({0x99}));
}

TEST_F(SigninSlots, NamesAreCutTo15BytesAndAFailedNameGivesTheDefault) {
  sign_in(3, 0x33, "ABCDEFGHIJKLMNOPQRST");
  refresh();
  EXPECT_STREQ(signin_slots[3].display_name, "ABCDEFGHIJKLMNO");
  EXPECT_STREQ(signin_slots[3].gamertag, "ABCDEFGHIJKLMNO");

  xam::SetXamFault("XamUserGetName", {0x80004005});
  sign_in(1, 0x44, "Eve");
  refresh();
  EXPECT_STREQ(signin_slots[1].display_name, "P2");
  EXPECT_STREQ(signin_slots[1].gamertag, "");
}

TEST_F(SigninSlots, AFailedIdentityQueryCountsAsNobodyAndFeedsTheGrace) {
  sign_in(0, 0x55, "Fay");
  refresh();
  xam::SetXamFault("XamUserGetXUID", {0x80070525, 0, 3});
  refresh();
  EXPECT_EQ(signin_slots[0].missing_steps, 1);
  EXPECT_EQ(signin_slots[0].xuid, 0x55u);
  EXPECT_EQ(signin_slots[0].state, 1);
}

TEST_F(SigninSlots, OnlineChecksAndTheSlotOfAnyOtherIndex) {
  EXPECT_EQ(signin_slot_get(7), &signin_slots[0]);
  EXPECT_EQ(signin_slot_get(-1), &signin_slots[0]);
  EXPECT_EQ(signin_slot_get(3), &signin_slots[3]);
  user_records[0].slot = 1;
  sign_in(1, 0x66, "Gus", 2);
  refresh();
  game.active_user = 0;
  EXPECT_TRUE(active_user_online());
  game.local_peer = 1;  // no record 1
  EXPECT_FALSE(local_user_online());
  EXPECT_EQ(title_id_get(), online_constants::kTitleId);
}

TEST_F(SigninSlots, GoingOnlineAtTheDefaultUsersPositionStartsItsContentQueries) {
  user_records[0].slot = 0;
  selected_device = 1;
  sign_in(0, 0x77, "Hal", 2);
  refresh();
  // The close of everything mounted and the mount for position 0.
  int queued = 0;
  for (RequestNode* n = storage_request_queue.pending.next; n->request; n = n->next) ++queued;
  EXPECT_EQ(queued, 2);
  refresh();  // still online: nothing more
  queued = 0;
  for (RequestNode* n = storage_request_queue.pending.next; n->request; n = n->next) ++queued;
  EXPECT_EQ(queued, 2);
}

}  // namespace
}  // namespace vantor
