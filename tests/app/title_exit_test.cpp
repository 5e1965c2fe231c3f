// The title binary on the sample data root with scripted pads: A at the
// sign-in boots it to the main menu, three turns to the left reach the exit
// entry, A on it opens its confirmation and B closes it; A opens it again
// and A on it ends the program with exit code 0. Its sound goes to SDL's
// disk driver: the front end's background track is heard while the menu is
// idle. A run through the sample item's play and back to the menu is heard
// as the front end's music, then the play's, then the result's: each
// theme's held chord sits on its own key note.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "tools/sample_music.h"

namespace vantor::host {
namespace {

std::filesystem::path title_binary() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path().parent_path() / "app" / "vantor";
}

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The title run with the pad script until it ends, its sound written by the
// disk driver: its exit status, its log and its output's float stereo
// frames.
struct TitleRun {
  int status = -1;
  std::string log;
  std::string frames;
};

TitleRun run_title(const std::string& script, int seconds) {
  TitleRun run;
  vantor::test::TempDir dir;
  const std::filesystem::path log = dir.path() / "run.log";
  const std::filesystem::path audio = dir.path() / "audio.raw";
  const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + audio.string() +
                              "' timeout " + std::to_string(seconds) + " '" + title_binary().string() +
                              "' --gpu_plugin=null --game_data_root='" +
                              (std::filesystem::path(VANTOR_SOURCE_DIR) / "sample/game").string() +
                              "' --user_data_root='" + (dir.path() / "user").string() + "' --cache_root='" +
                              (dir.path() / "cache").string() + "' --log_file='" + log.string() +
                              "' '--pad_script=" + script + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.log = slurp(log);
  run.frames = slurp(audio);
  return run;
}

bool title_binary_found() {
  const std::filesystem::path binary = title_binary();
  return !binary.empty() && std::filesystem::exists(binary);
}

TEST(TitleExitTest, TheExitEntryAndItsConfirmationEndTheProgramWithCodeZero) {
  if (!title_binary_found()) GTEST_SKIP() << "no title binary beside the tests";
  const TitleRun run = run_title(
      "120:0:A;124:0:;540:0:LEFT;543:0:;580:0:LEFT;583:0:;620:0:LEFT;623:0:;660:0:A;663:0:;700:0:B;703:0:;"
      "740:0:A;743:0:;780:0:A;783:0:",
      60);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.log.find("main menu: open"), std::string::npos);
  EXPECT_NE(run.log.find("main menu: exit confirmed"), std::string::npos);
  // The disk driver writes the output's float stereo frames: after the
  // first second, while the menu stands idle, the track sounds throughout.
  const std::string& frames = run.frames;
  const size_t second = 48000 * 2 * sizeof(float);
  ASSERT_GT(frames.size(), 4 * second);
  // The driver takes the mixer's frames in real time: on a loaded machine
  // (a sanitized build among many) a window can come out silent, so most
  // of the windows, not each one, must sound.
  int windows = 0, sounding = 0;
  for (size_t at = second; at + second / 2 <= 4 * second; at += second / 2) {
    float peak = 0.0f;
    for (size_t i = at; i + sizeof(float) <= at + second / 2; i += sizeof(float)) {
      float v;
      std::memcpy(&v, frames.data() + i, sizeof v);
      peak = std::max(peak, std::fabs(v));
    }
    ++windows;
    sounding += peak > 0.1f ? 1 : 0;
  }
  EXPECT_GT(sounding * 2, windows) << sounding << " of " << windows << " half seconds sound";
}

// The semitone from MIDI 48 to 84 (131 to 1047 Hz, above the bass and the
// kick) that sounds loudest in each half second of the frames; 0 for a
// half second that is nearly silent.
std::vector<int> loudest_semitones(const std::string& frames) {
  constexpr size_t kRate = 48000, kWindow = kRate / 2;
  const size_t n = frames.size() / (2 * sizeof(float));
  std::vector<float> mono(n);
  for (size_t i = 0; i < n; ++i) {
    float v[2];
    std::memcpy(v, frames.data() + i * sizeof v, sizeof v);
    mono[i] = v[0] + v[1];
  }
  std::vector<int> out;
  for (size_t at = 0; at + kWindow <= n; at += kWindow) {
    float peak = 0.0f;
    for (size_t i = at; i < at + kWindow; ++i) peak = std::max(peak, std::fabs(mono[i]));
    int best = 0;
    double best_power = 0.0;
    for (int midi = 48; midi <= 84; ++midi) {
      // Goertzel's power at the semitone.
      const double k = 2.0 * std::cos(2.0 * M_PI * 440.0 * std::pow(2.0, (midi - 69) / 12.0) / kRate);
      double s1 = 0.0, s2 = 0.0;
      for (size_t i = at; i < at + kWindow; ++i) {
        const double s = mono[i] + k * s1 - s2;
        s2 = s1;
        s1 = s;
      }
      const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
      if (power > best_power) {
        best_power = power;
        best = midi;
      }
    }
    out.push_back(peak > 0.02f ? best : 0);
  }
  return out;
}

int semitone_of(float hz) { return int(std::lround(69.0 + 12.0 * std::log2(hz / 440.0))); }

TEST(TitleMusicTest, TheFrontEndsThemeTurnsToThePlaysAtTheStartOfPlayAndBackToTheFrontEndsAfterIt) {
  if (!title_binary_found()) GTEST_SKIP() << "no title binary beside the tests";
  // The first item played from the main menu (the play ends on its own),
  // then back through the result and the grid to the main menu, and out.
  // The script holds at the main menu, the play and the score climb until
  // the title logs them, so slow loads don't shift its presses.
  const TitleRun run = run_title(
      "120:0:A;124:0:;130:WAIT:main menu: open with;300:0:A;304:0:;480:0:A;484:0:;660:0:A;664:0:;840:0:A;"
      "844:0:;1020:0:A;1024:0:;1030:WAIT:item play: play requested;1500:0:B;1504:0:;1510:WAIT:score climb:;"
      "1700:0:A;1704:0:;1800:0:A;1804:0:;2000:0:B;2004:0:;2150:0:B;2154:0:;2250:0:B;2254:0:;"
      "2260:WAIT:main menu: open with;2500:0:LEFT;2503:0:;2540:0:LEFT;2543:0:;2580:0:LEFT;2583:0:;2620:0:A;"
      "2623:0:;2660:0:B;2663:0:;2700:0:A;2703:0:;2740:0:A;2743:0:",
      // Only a bound on a hung run: the frames are paced at 60 a second,
      // and a loaded machine may run them well below that.
      280);
  EXPECT_EQ(run.status, 0);
  ASSERT_NE(run.log.find("item play: play requested"), std::string::npos);
  ASSERT_NE(run.log.find("play end:"), std::string::npos);
  // The front end's loop, played after the play, sits on the front end's key.
  const int front = semitone_of(tools::kFrontKeyTone), play = semitone_of(tools::kPlayKeyTone);
  ASSERT_NE(front, play);
  const std::vector<int> heard = loudest_semitones(run.frames);
  std::string seen;
  for (int s : heard) seen += std::to_string(s) + " ";
  // The play's sounds and the menu's may outsound the music now and then:
  // each theme is the one most heard over the half seconds that follow its
  // first.
  // Where a theme comes in: the first half second from which it is the
  // one most heard.
  const auto comes_in = [&](int semitone, size_t from, size_t count) {
    for (size_t i = from; i < heard.size(); ++i) {
      if (heard[i] != semitone) continue;
      int hits = 0, others = 0;
      for (size_t k = i; k < std::min(heard.size(), i + count); ++k) {
        if (heard[k] == semitone) ++hits;
        if (heard[k] == front || heard[k] == play) others += heard[k] != semitone;
      }
      if (hits > others) return i;
    }
    return heard.size();
  };
  const size_t play_at = comes_in(play, 0, 6);
  ASSERT_LT(play_at, heard.size()) << seen;
  EXPECT_GT(std::count(heard.begin(), heard.begin() + std::ptrdiff_t(play_at), front), 4) << seen;
  EXPECT_LT(comes_in(front, play_at, 10), heard.size()) << seen;
}

}  // namespace
}  // namespace vantor::host
