// The system stand-in's profile table as text: the tool's table written,
// read and written again byte for byte; the sample root's file is that
// table; bad texts are refused with a reason and change nothing; the tile
// reads answer pending for their polls and colour the picture by the key.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>

#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_people.h"
#include "kiln/xam/xam_users.h"
#include "support/log_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "support/pipe_wait.h"

namespace kiln::xam {
namespace {

TEST(StandInProfiles, TheTableRoundTripsByteForByteAndTheSampleFileIsIt) {
  const std::string text = ProfilesWriteText(StandInProfilesDefault());
  std::map<uint64_t, StandInProfile> read;
  std::string error;
  ASSERT_TRUE(ProfilesParseText(text, &read, &error)) << error;
  EXPECT_EQ(ProfilesWriteText(read), text);
  ASSERT_EQ(read.count(kStandInXuid), 1u);
  EXPECT_EQ(read[kStandInXuid].friends.size(), 5u);
  EXPECT_EQ(read[kStandInXuid].friends[1].state_flags, kFriendRequestSent);
  EXPECT_EQ(read[kStandInXuid].friends[3].state_flags, kFriendRequestReceived);
  ASSERT_EQ(read[kStandInXuid].requests.size(), 2u);
  EXPECT_EQ(read[kStandInXuid].requests[1].state, 1u);
  EXPECT_EQ(read[kStandInXuid].requests[0].link, StandInProfilesDefault()[kStandInXuid].requests[0].link);
  std::ifstream sample(std::string(VANTOR_SOURCE_DIR) + "/sample/game/stand_in/profiles.toml", std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file, text) << "the sample table is written by vantor_profiletool";
}

// The file is read whole: a pipe is refused without waiting for a writer, and
// a file past the limit (sparse here) without being read.
TEST(StandInProfiles, APipeOrAFilePastTheLimitIsRefusedUnread) {
  const auto before = ProfilesAll();
  vantor::test::TempDir dir;
  const std::string text = ProfilesWriteText(StandInProfilesDefault());
  std::filesystem::resize_file(dir.write("huge.toml", text), (4u << 20) + 1);
  const std::filesystem::path pipe = dir.path() / "pipe.toml";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  vantor::LogCapture log;
  EXPECT_FALSE(ProfilesLoadFile(dir.path() / "huge.toml"));
  auto loaded = std::async(std::launch::async, [&pipe] { return ProfilesLoadFile(pipe); });
  EXPECT_FALSE(waited_for_writer(loaded, pipe)) << "the read of a pipe waited for a writer";
  EXPECT_FALSE(loaded.get());
  const std::string logged = log.take();
  EXPECT_EQ(vantor::LogCapture::count(logged, "it is not a file of at most 4194304 bytes"), 2u) << logged;
  EXPECT_EQ(ProfilesAll().size(), before.size());
}

TEST(StandInProfiles, BadTextsAreRefusedWithAReason) {
  const char* bad[] = {
      "[[profile]\n",                                                        // no TOML
      "name = 1\n",                                                          // no profiles
      "[[profile]]\nxuid = \"xyz\"\nname = \"a\"\npicture_key = 0\n",          // xuid
      "[[profile]]\nxuid = \"1\"\nname = \"a\"\npicture_key = -1\n",           // key
      "[[profile]]\nxuid = \"1\"\nname = \"a\"\npicture_key = 0\n[[profile.friend]]\nxuid = \"2\"\n"
      "gamertag = \"0123456789abcdef\"\nstate = \"friend\"\n",                  // a 16-character tag
      "[[profile]]\nxuid = \"1\"\nname = \"a\"\npicture_key = 0\n[[profile.friend]]\nxuid = \"2\"\n"
      "gamertag = \"b\"\nstate = \"maybe\"\n",                                  // state
      "[[profile]]\nxuid = \"1\"\nname = \"a\"\npicture_key = 0\n[[profile]]\nxuid = \"01\"\nname = \"b\"\n"
      "picture_key = 0\n",                                                   // twice
      "[[profile]]\nxuid = \"1\"\nname = \"a\"\npicture_key = 0\n[[profile.request]]\nname = \"r\"\n"
      "icon = \"i\"\nstate = -1\nlink = \"l\"\n",                              // request state
      "[[profile]]\nxuid = \"1\"\nname = \"a\"\npicture_key = 0\n[[profile.request]]\nname = \"r\"\n"
      "state = 0\nlink = \"l\"\n",                                              // request without icon
  };
  for (const char* text : bad) {
    std::map<uint64_t, StandInProfile> read{{7, StandInProfile{}}};
    std::string error;
    EXPECT_FALSE(ProfilesParseText(text, &read, &error)) << text;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read.size(), 1u);
  }
}

TEST(StandInTiles, PendingForTheirPollsThenTheKeysColour) {
  AsyncResetForTest();
  UsersResetForTest(true);
  ProfilesResetForTest();
  uint8_t pixels[256 * 32] = {};
  XOVERLAPPED o;
  ASSERT_EQ(XamReadTileToTexture(kTileSmall, 0, 0, 0, pixels, 256, 32, &o), kErrorIoPending);
  for (uint32_t i = 1; i < kTilePollsToComplete; ++i) {
    PumpAsync();
    EXPECT_EQ(o.status, kErrorIoPending);
  }
  PumpAsync();
  EXPECT_EQ(o.status, 0u);
  uint32_t colour = 0;
  std::memcpy(&colour, pixels + 31 * 256 + 31 * 4, 4);
  EXPECT_EQ(colour, TileColour(PictureKeyOfXuid(kStandInXuid)));
  // Nobody signed in there: the read fails; a fault fails it too.
  ASSERT_EQ(XamReadTileToTexture(kTileSmall, 0, 0, 2, pixels, 256, 32, &o), kErrorIoPending);
  EXPECT_NE(XGetOverlappedResult(&o, nullptr, true), 0u);
  SetXamFault("XamReadTileToTexture", {0, 0x80004005u, 1});
  ASSERT_EQ(XamReadTileToTexture(kTileSmall, 0, 0, 0, pixels, 256, 32, &o), kErrorIoPending);
  EXPECT_EQ(XGetOverlappedResult(&o, nullptr, true), 0x80004005u);
  AsyncResetForTest();
}

}  // namespace
}  // namespace kiln::xam
