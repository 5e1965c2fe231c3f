/*
 * Gives the sound tests file callbacks over stdio, a middleware event system held by one object,
 * codec opens over memory images, and allocation callbacks that fail on a chosen call. The file
 * callbacks share a root folder and an open counter, so the root has to be set before a name is
 * opened. The allocation callbacks share a failure index and a call counter, both set when a
 * FailingMemory is made. Loads and bank opens hand back the middleware's result code for the test
 * to judge.
 */
#include "tests/sound/sound_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "kiln/audio/audio_system.h"
#include "kiln/cvar/cvar.h"
#include "kiln/soundmw/sound.h"
#include "sound/formats/project_load.h"
#include "sound/formats/registration.h"

namespace vantor::test {
namespace {

std::filesystem::path g_root;
int g_opened = 0;

int file_open(const char* name, int, uint32_t* size, void** handle, void**) {
  std::FILE* f = std::fopen((g_root / name).c_str(), "rb");
  if (!f) {
    *size = 0;
    *handle = nullptr;
    return mw::kErrFileNotFound;
  }
  // The end position gives the size; the stream is then rewound so that the first read starts at
  // byte 0.
  std::fseek(f, 0, SEEK_END);
  *size = uint32_t(std::ftell(f));
  std::fseek(f, 0, SEEK_SET);
  *handle = f;
  ++g_opened;
  return mw::kOk;
}

int file_close(void* handle, void*) {
  std::fclose(static_cast<std::FILE*>(handle));
  return mw::kOk;
}

int file_read(void* handle, void* buffer, uint32_t size, uint32_t* read, void*) {
  *read = uint32_t(std::fread(buffer, 1, size, static_cast<std::FILE*>(handle)));
  // With 100 bytes left, three reads of 64 give kOk with 64 bytes, kErrFileEof with 36, then
  // kErrFileBad with none. Asking for 0 bytes is kOk.
  if (*read == 0 && size) return mw::kErrFileBad;
  return *read < size ? mw::kErrFileEof : mw::kOk;
}

int file_seek(void* handle, uint32_t position, void*) {
  return std::fseek(static_cast<std::FILE*>(handle), long(position), SEEK_SET) == 0 ? mw::kOk
                                                                                      : mw::kErrFileSeek;
}

}  // namespace

void sound_files_root(const std::filesystem::path& root) { g_root = root; }
int sound_files_opened() { return g_opened; }

mw::FileCallbacks sound_file_callbacks() {
  mw::FileCallbacks c;
  c.open = &file_open;
  c.close = &file_close;
  c.read = &file_read;
  c.seek = &file_seek;
  return c;
}

SoundSystem::SoundSystem(uint32_t options, bool with_files) {
  // The destructor doesn't put this flag back, so it stays set for later tests in the process.
  kiln::cvar::SetFlag("sound_null_sink", "true");
  sound_formats_register();
  // EXPECT and not ASSERT, because ASSERT returns from the function and can't be used in a
  // constructor.
  EXPECT_EQ(mw::event_system_create(&handle), mw::kOk);
  mw::LowLevelHandle ll;
  EXPECT_EQ(mw::event_system_get_lowlevel(handle, &ll), mw::kOk);
  EXPECT_EQ(mw::lowlevel_set_output_mode(ll, mw::kOutputModeConsole), mw::kOk);
  EXPECT_EQ(mw::event_system_init(handle, 128, 128, nullptr, options), mw::kOk);
  if (with_files) {
    const mw::FileCallbacks c = sound_file_callbacks();
    EXPECT_EQ(mw::lowlevel_set_file_callbacks(ll, c.open, c.close, c.read, c.seek, nullptr, nullptr, -1), mw::kOk);
  }
  system = mw::event_system_get(handle);
}

SoundSystem::~SoundSystem() { mw::event_system_release(handle); }

int SoundSystem::load(const std::vector<uint8_t>& image, mw::ProjectHandle* out, mw::LoadOptions options) {
  // The image goes in through the name argument, so image_length has to carry its size. options is
  // a copy; the caller's other fields pass through.
  options.size = sizeof(mw::LoadOptions);
  options.image_length = uint32_t(image.size());
  return mw::event_system_load_project(handle, reinterpret_cast<const char*>(image.data()), &options, out);
}

int SoundSystem::load_raw(const std::vector<uint8_t>& image, mw::SoundProject** out, mw::LoadOptions options) {
  options.size = sizeof(mw::LoadOptions);
  options.image_length = uint32_t(image.size());
  return event_project_load(system, reinterpret_cast<const char*>(image.data()), &options, out);
}

std::vector<float> SoundSystem::pump(uint32_t frames) {
  EXPECT_TRUE(mw::event_system_pump(handle, frames));
  return mw::event_system_output(handle)->capture().latest(frames);
}

uint32_t SoundSystem::output_rate() const {
  return mw::event_system_output(handle)->sample_rate();
}

OpenedBank::~OpenedBank() {
  // The codec goes first because it points at the file. The image is a member and outlives this
  // body, so the file's bytes are still there when it closes.
  if (codec) mw::codec_release(codec);
  if (file) mw::mw_file_close(file);
}

void open_bank(OpenedBank& out, const mw::CodecDescription* description, std::vector<uint8_t> image,
               uint32_t mode, mw::SoundCreateInfo* info) {
  out.image = std::move(image);
  ASSERT_EQ(mw::mw_file_open_memory(out.image.data(), uint32_t(out.image.size()), &out.file), mw::kOk);
  if (info && info->key_text) {
    ASSERT_EQ(mw::mw_file_set_key(out.file, info->key_text), mw::kOk);
  }
  out.codec = mw::codec_create(description);
  ASSERT_NE(out.codec, nullptr);
  out.codec->file = out.file;
  out.codec->mode = mode;
  // Stored, not asserted, so a test can expect a failing open. If an ASSERT above returns early,
  // result keeps its initial -1.
  out.result = description->open(out.codec, mode, info);
}

std::vector<uint8_t> read_subsound(mw::CodecState* codec, int32_t subsound, uint32_t bytes, int* result) {
  std::vector<uint8_t> out(bytes);
  // As the middleware does: the sound exists before its data are read.
  if (codec->description->sound_created) {
    mw::MwSound sound;
    mw::sound_init(&sound);
    *result = codec->description->sound_created(codec, subsound, &sound);
    // Released before the result is checked, so the early return leaves no sound behind.
    mw::sound_release(&sound);
    if (*result != mw::kOk) return {};
  }
  *result = mw::codec_set_position(codec, subsound, 0, mw::kTimeUnitPcm);
  if (*result != mw::kOk) return {};
  uint32_t got = 0;
  *result = mw::codec_read(codec, out.data(), bytes, &got);
  // A read that ends early still returns the bytes it got, next to its result code.
  out.resize(got);
  return out;
}

void stereo_peaks(const std::vector<float>& frames, float* left, float* right) {
  *left = *right = 0.0f;
  // An odd last sample is ignored, and empty input leaves both peaks at 0.
  for (size_t i = 0; i + 1 < frames.size(); i += 2) {
    *left = std::max(*left, std::fabs(frames[i]));
    *right = std::max(*right, std::fabs(frames[i + 1]));
  }
}

}  // namespace vantor::test

namespace vantor::test {
namespace {

int g_fail_at = -1;
int g_allocations = 0;

void* failing_alloc(uint32_t size, uint32_t, const char*) {
  // Allocations and reallocations share one count. With g_fail_at 2 the third call fails and the
  // fourth succeeds again; a negative index never matches.
  if (g_allocations++ == g_fail_at) return nullptr;
  // malloc(0) may return null, which would look like a failure that wasn't asked for.
  return std::malloc(size ? size : 1);
}
void* failing_realloc(void* p, uint32_t size, uint32_t, const char*) {
  if (g_allocations++ == g_fail_at) return nullptr;
  return std::realloc(p, size);
}
void failing_free(void* p, uint32_t, const char*) { std::free(p); }

}  // namespace

FailingMemory::FailingMemory(int fail_at) {
  g_fail_at = fail_at;
  g_allocations = 0;
  active_ = mw::middleware_memory_setup(nullptr, 0, &failing_alloc, &failing_realloc, &failing_free, ~0u) == mw::kOk;
}

FailingMemory::~FailingMemory() {
  // Only an object whose callbacks were accepted takes them out again.
  if (active_) mw::middleware_memory_setup(nullptr, 0, nullptr, nullptr, nullptr, ~0u);
  g_fail_at = -1;
}

int FailingMemory::allocations() { return g_allocations; }

}  // namespace vantor::test
