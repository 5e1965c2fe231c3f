/*
 * Brings up a Runtime over a tiny made-up image and follows it from Setup to a finished guest
 * thread, then checks the XEX header, kernel state and heap start-up by themselves. Host functions
 * take the place of guest code: a table pairs them with guest addresses, Setup enters them in the
 * indirect table in guest memory, and the module's entry point selects the one that runs. The
 * working order is Setup, LoadXexImage, PrepareModuleLaunch, then Resume on the thread it returns.
 * Test knobs on the runtime force single steps to fail.
 */
#include "kiln/runtime/runtime.h"

#include <cstring>
#include <gtest/gtest.h>

#include "kiln/input/input_system.h"
#include "kiln/kernel/kernel_bugcheck.h"
#include "kiln/kernel/kernel_init.h"
#include "kiln/runtime/guest_memory.h"
#include "kiln/runtime/constants.h"
#include "kiln/runtime/indirect.h"
#include "kiln/runtime/xex_module.h"
#include "kiln/system/kernel_state.h"
#include "kiln/system/xthread.h"
#include "kiln/xam/xam_input.h"
#include "support/temp_dir.h"

namespace kiln {
namespace {

constexpr uint32_t kCodeBase = 0x82160000;

// The value left in r3 becomes the thread's exit code when the entry returns.
void EntryReturns42(GuestContext& ctx, uint8_t*) { ctx.r3 = 42; }
// Sets r3 on both sides of the bug check, so an exit code of 5 or 99 would show that the thread
// ended in the wrong way.
void EntryBugChecks(GuestContext& ctx, uint8_t*) {
  ctx.r3 = 5;
  kernel::KeBugCheck(0);
  ctx.r3 = 99;  // never reached
}
void Other(GuestContext& ctx, uint8_t*) { ctx.r3 = 7; }

// Entries must ascend by guest address, and the pair of zero and null ends the table.
const FunctionTableEntry kTable[] = {
    {kCodeBase, &EntryReturns42}, {kCodeBase + 0x40, &Other}, {0, nullptr}};
const FunctionTableEntry kBugCheckTable[] = {{kCodeBase, &EntryBugChecks}, {0, nullptr}};

// A header-only entry module for the test image.
std::string Module(uint32_t entry = kCodeBase, uint32_t title_id = 0x56540801,
                   uint32_t image_base = 0x82000000) {
  XexModuleInfo info;
  info.entry_point = entry;
  info.image_base = image_base;
  // The title id is part of the execution info and reads back as 0 without it.
  info.has_execution_info = true;
  info.title_id = title_id;
  const std::vector<uint8_t> bytes = BuildXexHeader(info);
  return std::string(bytes.begin(), bytes.end());
}

// The image ends at 0x82000000 + 0x00A90000 = 0x82A90000, and the indirect table starts there. The
// code range covers 0x82160000 up to 0x82161000, which holds both functions of kTable.
PPCImageInfo Image(const FunctionTableEntry* table) {
  PPCImageInfo info{};
  info.code_base = kCodeBase;
  info.code_size = 0x1000;
  info.image_base = 0x82000000;
  info.image_size = 0x00A90000;
  info.function_table = table;
  info.flags = 1;
  return info;
}

class RuntimeTest : public ::testing::Test {
 protected:
  // The temporary folder itself is the game root, so a file written with dir.write is found under
  // "game:\".
  std::unique_ptr<Runtime> Make() {
    return std::make_unique<Runtime>(dir.path(), dir.path() / "user", "", dir.path() / "cache", "");
  }
  // A fixture member, so the folder outlives the runtimes created inside the test bodies.
  vantor::test::TempDir dir;
};

TEST_F(RuntimeTest, SetupFillsIndirectTableAndRunsInitialiserAndFactories) {
  auto rt = Make();
  bool initialised = false;
  RuntimeConfig config;
  config.gpu_plugin_name = "null";
  // Runs during Setup, when rt is already assigned, so the captured reference can be compared with
  // the pointer passed in.
  config.kernel_initializer = [&](Runtime* r, system::KernelState* ks) {
    initialised = r == rt.get() && ks != nullptr;
    kernel::InitializeKernel(r, ks);
  };
  ASSERT_EQ(rt->Setup(Image(kTable), std::move(config)), kernel::X_STATUS_SUCCESS);
  EXPECT_TRUE(initialised);
  EXPECT_TRUE(rt->kernel_state()->kernel_initialized());
  EXPECT_EQ(rt->gpu_plugin_name(), "null");
  EXPECT_EQ(rt->cache_root(), dir.path() / "cache");
  // Slot of kCodeBase + 0x40 at 0x82A90000 + 0x80.
  EXPECT_EQ(rt->IndirectTableSlot(kCodeBase + 0x40), 0x82A90080u);
  GuestFunction fn = nullptr;
  std::memcpy(&fn, rt->memory()->TranslateVirtual(0x82A90080u), sizeof(fn));
  EXPECT_EQ(fn, &Other);
  EXPECT_EQ(runtime::ResolveIndirectFunction(kCodeBase + 0x40), &Other);
  // An address without a function resolves to a real handler, not to null, so an indirect call
  // always has a target.
  EXPECT_EQ(runtime::ResolveIndirectFunction(kCodeBase + 0x44), &runtime::UnresolvedIndirectCall);
}

TEST_F(RuntimeTest, SetupBindsTheInputExportToItsInputSystem) {
  {
    auto rt = Make();
    RuntimeConfig config;
    config.input_system_factory = [](bool) { return input::CreateDefaultInputSystem(true); };
    ASSERT_EQ(rt->Setup(Image(kTable), std::move(config)), kernel::X_STATUS_SUCCESS);
    input::X_INPUT_GAMEPAD pad;
    pad.buttons = input::X_INPUT_GAMEPAD_A;
    rt->input_system()->InjectState(0, pad);
    input::X_INPUT_STATE state;
    EXPECT_EQ(xam::XamInputGetState(0, 0, &state), input::X_ERROR_SUCCESS);
    EXPECT_EQ(state.gamepad.buttons, input::X_INPUT_GAMEPAD_A);
  }
  // Gone with the runtime.
  input::X_INPUT_STATE state;
  // XamInputGetState reaches the input system through a process-wide binding. The runtime has to
  // clear it when it is destroyed, or this call would use a dead object.
  EXPECT_EQ(xam::XamInputGetState(0, 0, &state), input::X_ERROR_DEVICE_NOT_CONNECTED);
}

TEST_F(RuntimeTest, SetupFailures) {
  const FunctionTableEntry unsorted[] = {{kCodeBase + 8, &Other}, {kCodeBase, &Other}, {0, nullptr}};
  // A null host function at a nonzero guest address is an invalid entry, not the end of the table.
  const FunctionTableEntry null_host[] = {{kCodeBase, nullptr}, {kCodeBase + 4, &Other}, {0, nullptr}};
  {
    auto rt = Make();
    rt->test_knobs().fail_setup = true;
    // The knob's status comes back from Setup unchanged.
    rt->test_knobs().setup_status = 0x40000000;
    EXPECT_EQ(rt->Setup(Image(kTable), RuntimeConfig()), 0x40000000u);
  }
  for (const FunctionTableEntry* t : {unsorted, null_host}) {
    auto rt = Make();
    EXPECT_EQ(rt->Setup(Image(t), RuntimeConfig()), kernel::X_STATUS_INVALID_PARAMETER);
  }
  {
    auto rt = Make();
    EXPECT_EQ(rt->Setup(Image(nullptr), RuntimeConfig()), kernel::X_STATUS_INVALID_PARAMETER);
  }
  {
    auto rt = Make();
    rt->test_knobs().fail_memory = true;
    EXPECT_EQ(rt->Setup(Image(kTable), RuntimeConfig()), kernel::X_STATUS_NO_MEMORY);
  }
}

TEST_F(RuntimeTest, LoadXexMapsGamePrefixAndFindsCaselessName) {
  auto rt = Make();
  ASSERT_EQ(rt->Setup(Image(kTable), RuntimeConfig()), kernel::X_STATUS_SUCCESS);
  EXPECT_EQ(rt->LoadXexImage("game:\\default.xex"), kernel::X_STATUS_NO_SUCH_FILE);
  EXPECT_FALSE(rt->PrepareModuleLaunch());
  // The name on disk is upper case while the request is lower case, so the lookup has to ignore
  // case even on a case-sensitive file system.
  dir.write("DEFAULT.XEX", Module());
  EXPECT_EQ(rt->LoadXexImage("game:\\default.xex"), kernel::X_STATUS_SUCCESS);
  EXPECT_EQ(rt->kernel_state()->title_id(), 0x56540801u);
  EXPECT_EQ(rt->module_info().entry_point, kCodeBase);
  // An unknown device and a path that climbs out of the game root are refused with the same
  // status, unlike a file that is merely missing.
  EXPECT_EQ(rt->LoadXexImage("host:\\default.xex"), kernel::X_STATUS_OBJECT_NAME_NOT_FOUND);
  EXPECT_EQ(rt->LoadXexImage("game:\\..\\outside.xex"), kernel::X_STATUS_OBJECT_NAME_NOT_FOUND);
  // A good file is still in place, so the failure can only come from the knob.
  rt->test_knobs().fail_load_xex = true;
  EXPECT_EQ(rt->LoadXexImage("game:\\default.xex"), kernel::X_STATUS_UNSUCCESSFUL);
}

TEST_F(RuntimeTest, LoadXexRefusesWhatIsNoModuleForThisImage) {
  auto rt = Make();
  ASSERT_EQ(rt->Setup(Image(kTable), RuntimeConfig()), kernel::X_STATUS_SUCCESS);
  const std::string good = Module();
  // The truncated file lacks one byte, the 24-byte one still promises optional headers that are
  // not there, and the last is well formed but based at 0x90000000 while the image is at
  // 0x82000000.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"garbage", "opaque module bytes that are not a header"},
      {"truncated", good.substr(0, good.size() - 1)},
      {"fixed part only", good.substr(0, 24)},
      {"other image base", Module(kCodeBase, 1, 0x90000000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("default.xex", c.bytes);
    EXPECT_EQ(rt->LoadXexImage("game:\\default.xex"), runtime::kStatusInvalidImageFormat);
    EXPECT_FALSE(rt->PrepareModuleLaunch());
  }
  // An entry point without a function loads but cannot launch.
  dir.write("default.xex", Module(kCodeBase + 4));
  // kTable has functions at offsets 0 and 0x40 only. Loading does not look up the entry point, so
  // offset 4 is first noticed at launch.
  ASSERT_EQ(rt->LoadXexImage("game:\\default.xex"), kernel::X_STATUS_SUCCESS);
  EXPECT_FALSE(rt->PrepareModuleLaunch());
}

TEST(XexHeaderTest, RoundTripAndBoundedOffsets) {
  XexModuleInfo info;
  info.module_flags = 1;
  info.image_size = 0x00A90000;
  info.entry_point = kCodeBase;
  info.image_base = 0x82000000;
  info.has_execution_info = true;
  info.media_id = 2;
  info.version = 3;
  info.base_version = 4;
  info.title_id = 0x56540801;
  info.platform = 5;
  info.executable_type = 6;
  info.disc_number = 1;
  info.disc_count = 1;
  info.savegame_id = 7;
  std::vector<uint8_t> bytes = BuildXexHeader(info);
  // 24 bytes of fixed part, three 8-byte optional entries, 8 more bytes and 24 of execution info
  // make 80.
  ASSERT_EQ(bytes.size(), 24u + 3 * 8 + 8 + 24);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "XEX2");
  auto parsed = ParseXexHeader(bytes);
  ASSERT_TRUE(parsed);
  // Rebuilding from the parsed values compares all the written fields at once.
  EXPECT_EQ(BuildXexHeader(*parsed), bytes);
  EXPECT_EQ(parsed->title_id, 0x56540801u);
  EXPECT_EQ(parsed->savegame_id, 7u);
  EXPECT_EQ(parsed->header_size, bytes.size());

  // The execution info's offset pointing past the header is refused.
  std::vector<uint8_t> bad = bytes;
  // Byte 47 is the low byte of the third entry's big-endian value. It turns the offset into 0xF0 =
  // 240, past the 80 bytes of the header.
  bad[24 + 2 * 8 + 7] = 0xF0;
  std::string error;
  EXPECT_FALSE(ParseXexHeader(bad, &error));
  EXPECT_EQ(error, "execution info outside the header");
  // A header count beyond the header is refused.
  bad = bytes;
  // The low byte of the optional header count: 64 entries of 8 bytes would need 512 bytes after
  // the fixed part.
  bad[23] = 0x40;
  EXPECT_FALSE(ParseXexHeader(bad, &error));
  EXPECT_EQ(error, "optional headers outside the header");
  // No execution info: title id 0.
  info.has_execution_info = false;
  parsed = ParseXexHeader(BuildXexHeader(info));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->title_id, 0u);
}

TEST_F(RuntimeTest, MainThreadRunsSuspendedEntryAndWakesWaiters) {
  auto rt = Make();
  ASSERT_EQ(rt->Setup(Image(kTable), RuntimeConfig()), kernel::X_STATUS_SUCCESS);
  dir.write("default.xex", Module());
  ASSERT_EQ(rt->LoadXexImage("game:\\default.xex"), kernel::X_STATUS_SUCCESS);
  rt->test_knobs().fail_prepare_launch = true;
  EXPECT_FALSE(rt->PrepareModuleLaunch());
  rt->test_knobs().fail_prepare_launch = false;
  auto thread = rt->PrepareModuleLaunch();
  ASSERT_TRUE(thread);
  // A zero timeout polls and returns at once, while the null timeout further down waits without
  // limit. The thread must therefore be resumed before that second wait.
  const int64_t poll = 0;
  EXPECT_EQ(thread->Wait(0, 0, false, &poll), kernel::X_STATUS_TIMEOUT);  // suspended
  EXPECT_EQ(thread->Resume(), kernel::X_STATUS_SUCCESS);
  EXPECT_EQ(thread->Wait(0, 0, false, nullptr), kernel::X_STATUS_SUCCESS);
  EXPECT_EQ(thread->exit_code(), 42u);
}

TEST_F(RuntimeTest, BugCheckEndsTheGuestThreadNotTheProcess) {
  auto rt = Make();
  ASSERT_EQ(rt->Setup(Image(kBugCheckTable), RuntimeConfig()), kernel::X_STATUS_SUCCESS);
  dir.write("default.xex", Module());
  ASSERT_EQ(rt->LoadXexImage("game:\\default.xex"), kernel::X_STATUS_SUCCESS);
  auto thread = rt->PrepareModuleLaunch();
  ASSERT_TRUE(thread);
  thread->Resume();
  EXPECT_EQ(thread->Wait(0, 0, false, nullptr), kernel::X_STATUS_SUCCESS);
  // The exit code is 0, so the 5 that was in r3 at the bug check is not taken over.
  EXPECT_EQ(thread->exit_code(), 0u);
  // Outside a guest thread it returns.
  kernel::KeBugCheck(0);
}

TEST(KernelStateTest, TitleIdTerminateAndAchievementCallbacks) {
  system::KernelState ks(nullptr);
  EXPECT_EQ(ks.title_id(), 0u);
  ks.set_title_id(0x4D5307E6);
  EXPECT_EQ(ks.title_id(), 0x4D5307E6u);
  ks.TerminateTitle();
  EXPECT_TRUE(ks.is_terminating());
  auto* am = ks.achievement_manager();
  int calls = 0;
  const uint64_t id = am->RegisterNotificationCallback([&](const system::AchievementEvent& e) {
    // Adds the id instead of counting calls: one delivery of achievement 3 gives 3, and a second
    // after the removal would give 6.
    calls += static_cast<int>(e.achievement_id);
  });
  EXPECT_NE(id, 0u);
  am->NotifyUnlocked({3, "n", "d", 10});
  am->UnregisterCallback(id);
  // Removing an id that was never registered has no effect.
  am->UnregisterCallback(12345);
  am->NotifyUnlocked({3, "n", "d", 10});
  EXPECT_EQ(calls, 3);
}

TEST(KernelInitTest, CrtHeapStub) {
  Memory memory;
  // The heap needs guest memory that has been initialised, so the same call fails here and
  // succeeds after Initialize.
  EXPECT_FALSE(kernel::crt::InitHeap(64, &memory));  // not reserved yet
  ASSERT_TRUE(memory.Initialize());
  EXPECT_TRUE(kernel::crt::InitHeap(64, &memory));
  EXPECT_FALSE(kernel::crt::InitHeap(0, &memory));
  kernel::crt::SetInitHeapFailureForTesting(true);
  EXPECT_FALSE(kernel::crt::InitHeap(64, &memory));
  // The switch is not tied to the Memory object and stays on until cleared, so it is reset for
  // whatever runs next.
  kernel::crt::SetInitHeapFailureForTesting(false);
}

}  // namespace
}  // namespace kiln
