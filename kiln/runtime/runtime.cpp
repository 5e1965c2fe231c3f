/*
 * Brings up a translated title: Setup reserves guest memory, registers the function table, fills
 * the in-memory table for indirect calls and takes over or creates the kernel, graphics, audio and
 * input objects. LoadXexImage then resolves a guest path, checks the module header against the
 * image and records what it says, and PrepareModuleLaunch wraps the module's entry point in a
 * guest thread. The calls must come in this order, since the later ones return early when the
 * state left by the one before is missing. Destruction takes the parts down in a fixed order
 * around the guest threads.
 */
#include "kiln/runtime/runtime.h"

#include <cstring>

#include <fmt/format.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "kiln/audio/audio_system.h"
#include "kiln/filesystem/filesystem.h"
#include "kiln/gpu/graphics_system.h"
#include "kiln/input/input_system.h"
#include "kiln/logging/logging.h"
#include "kiln/runtime/constants.h"
#include "kiln/runtime/guest_memory.h"
#include "kiln/runtime/indirect.h"
#include "kiln/system/kernel_state.h"
#include "kiln/system/xthread.h"
#include "kiln/xam/xam_input.h"
#include "kiln/runtime/xex_module.h"

#include <fstream>

namespace kiln {

RuntimeConfig::RuntimeConfig() = default;
RuntimeConfig::RuntimeConfig(RuntimeConfig&&) noexcept = default;
RuntimeConfig& RuntimeConfig::operator=(RuntimeConfig&&) noexcept = default;
RuntimeConfig::~RuntimeConfig() = default;

Runtime::Runtime(std::filesystem::path game_data_root, std::filesystem::path user_data_root,
                 std::filesystem::path update_data_root, std::filesystem::path cache_root,
                 std::filesystem::path metadata_root)
    : game_data_root_(std::move(game_data_root)),
      user_data_root_(std::move(user_data_root)),
      update_data_root_(std::move(update_data_root)),
      cache_root_(std::move(cache_root)),
      metadata_root_(std::move(metadata_root)),
      dispatcher_(this) {}

Runtime::~Runtime() {
  input_system_.reset();
  // The console output is process-wide, so it is withdrawn only if it still points to this
  // runtime's system, and before that system is destroyed.
  if (audio::ConsoleOutput() == audio_system_.get()) audio::SetConsoleOutput(nullptr);
  audio_system_.reset();
  kernel_state_.reset();  // waits for guest threads still running
  graphics_system_.reset();
  if (set_up_) runtime::ClearFunctionTable();
  // Released after the kernel state, because guest threads run on a raw pointer into this memory.
  memory_.reset();
}

uint32_t Runtime::IndirectTableSlot(uint32_t guest_address) const {
  // The table follows the image, with an 8-byte slot per 4-byte code word, hence the factor 2.
  // With code_base 0x82000000 and the image ending at 0x82100000, address 0x82000010 gets slot
  // 0x82100020.
  return image_info_.image_base + image_info_.image_size +
         (guest_address - image_info_.code_base) * 2;
}

Status Runtime::Setup(const PPCImageInfo& image_info, RuntimeConfig&& config) {
  if (knobs_.fail_setup) return knobs_.setup_status;
  if (set_up_) return kernel::X_STATUS_UNSUCCESSFUL;
  if (!image_info.function_table || image_info.code_size == 0) {
    return kernel::X_STATUS_INVALID_PARAMETER;
  }
  // The indirect-call table (8 bytes per 4-byte code word) must fit below
  // the high region.
  const uint64_t table_base = uint64_t{image_info.image_base} + image_info.image_size;
  // Computed in 64 bits, so a sum beyond 4 GiB is refused instead of wrapping to a small address.
  const uint64_t table_end = table_base + uint64_t{image_info.code_size} * 2;
  if (uint64_t{image_info.code_base} + image_info.code_size > 0x100000000ull ||
      table_end > kGuestHighRegion) {
    return kernel::X_STATUS_INVALID_PARAMETER;
  }

  memory_ = std::make_unique<Memory>();
  if (knobs_.fail_memory || !memory_->Initialize()) {
    // Each failure from here to set_up_ drops the memory again, so Setup can be called anew.
    memory_.reset();
    return kernel::X_STATUS_NO_MEMORY;
  }
  // The limit is one record more than there are code words: 0x1000 bytes of code allow 1025
  // records before the terminator.
  const Status table_status =
      runtime::RegisterFunctionTable(image_info.function_table, image_info.code_size / 4 + 1);
  if (!kernel::XSucceeded(table_status)) {
    memory_.reset();
    return table_status;
  }
  image_info_ = image_info;
  set_up_ = true;

  // The walk needs no bound, as registration has just proved that a terminator exists.
  for (const FunctionTableEntry* e = image_info.function_table; e->guest_address != 0; ++e) {
    const uint64_t guest = e->guest_address;
    if (guest < image_info.code_base || guest >= uint64_t{image_info.code_base} + image_info.code_size)
      continue;  // import slots outside the code range resolve by lookup
    uint8_t* slot = memory_->TranslateVirtual(IndirectTableSlot(static_cast<uint32_t>(guest)));
    GuestFunction fn = e->host_function;
    std::memcpy(slot, &fn, sizeof(fn));
  }

  kernel_state_ = std::make_unique<system::KernelState>(this);
  if (config.kernel_initializer) config.kernel_initializer(this, kernel_state_.get());

  graphics_system_ = std::move(config.graphics_system);
  gpu_plugin_name_ = std::move(config.gpu_plugin_name);
  option_flag_ = config.option_flag;
  if (config.audio_system_factory) audio_system_ = config.audio_system_factory(&dispatcher_);
  // The console's audio (the middleware's output mode) plays through it.
  if (audio_system_) audio::SetConsoleOutput(audio_system_.get());
  if (config.input_system_factory) input_system_ = config.input_system_factory(option_flag_);
  // The title's pad reads go to this system from now on.
  if (input_system_) xam::SetInputSystem(input_system_.get());
  config = RuntimeConfig();
  return kernel::X_STATUS_SUCCESS;
}

std::filesystem::path Runtime::ResolveGuestPath(const std::string& guest_path) const {
  std::string relative;
  const std::string game = runtime::kGamePrefix;
  const std::string disc = runtime::kDiscPrefix;
  if (guest_path.compare(0, game.size(), game) == 0) {
    relative = guest_path.substr(game.size());
  } else if (guest_path.compare(0, disc.size(), disc) == 0) {
    relative = guest_path.substr(disc.size());
  } else {
    return {};
  }
  for (char& c : relative)
    if (c == '\\') c = '/';
  // Stay under the game root.
  std::filesystem::path rel = path_from_utf8(relative).lexically_normal();
  // Normalising moves any surviving ".." to the front, so only the first part needs a look:
  // "a/../b.bin" becomes "b.bin" and passes, while "a/../../b.bin" becomes "../b.bin" and is
  // refused.
  if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") return {};
  return game_data_root_ / rel;
}

Status Runtime::LoadXexImage(const std::string& guest_path) {
  if (!set_up_) return kernel::X_STATUS_UNSUCCESSFUL;
  const std::filesystem::path full = ResolveGuestPath(guest_path);
  if (full.empty()) return kernel::X_STATUS_OBJECT_NAME_NOT_FOUND;
  const std::optional<std::filesystem::path> found = filesystem::FindFileCaseInsensitive(full);
  if (!found) return kernel::X_STATUS_NO_SUCH_FILE;
  if (knobs_.fail_load_xex) return knobs_.load_xex_status;

  // The status the host reports is a bare number: the cause goes to the log
  // first, in words.
  const auto refuse = [&](const std::string& why) {
    static const LogCategoryId category = RegisterLogCategory("runtime");
    if (auto* log = GetLoggerRaw(category))
      log->error("module {} ({}) not loaded: {}", guest_path, path_to_utf8(*found), why);
    return runtime::kStatusInvalidImageFormat;
  };
  std::vector<uint8_t> header;
  if (!ReadModuleHeader(*found, header)) return refuse("not an image: no module header can be read from it");
  std::string error;
  const std::optional<XexModuleInfo> info = ParseXexHeader(header, &error);
  if (!info) return refuse("not an image: " + error);
  // The native code was built for this image's layout.
  if (info->image_base != image_info_.image_base)
    return refuse(fmt::format("the image is based at {:08X}, not at {:08X} as this build of the title",
                              info->image_base, image_info_.image_base));
  // Nothing is stored until each check has passed, so a refused image leaves the previously loaded
  // one in place.
  module_info_ = *info;
  if (kernel_state_) kernel_state_->set_title_id(info->title_id);
  loaded_module_path_ = guest_path;
  return kernel::X_STATUS_SUCCESS;
}

bool Runtime::ReadModuleHeader(const std::filesystem::path& path, std::vector<uint8_t>& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  out.assign(kXexFixedHeaderSize, 0);
  if (!file.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size()))) return false;
  // The size is stored big-endian: bytes 00 00 30 00 give 0x3000.
  const uint32_t header_size = (uint32_t(out[8]) << 24) | (uint32_t(out[9]) << 16) |
                               (uint32_t(out[10]) << 8) | uint32_t(out[11]);
  // An implausible size is not followed: the fixed header alone goes to the parser, and no huge
  // buffer is allocated.
  if (header_size < kXexFixedHeaderSize || header_size > kXexMaxHeaderSize) return true;
  out.resize(header_size);
  const auto rest = std::streamsize(header_size - kXexFixedHeaderSize);
  file.read(reinterpret_cast<char*>(out.data() + kXexFixedHeaderSize), rest);
  // A short file keeps what it had: the parse reports it as truncated.
  out.resize(kXexFixedHeaderSize + size_t(file.gcount()));
  return true;
}

system::object_ref<system::XThread> Runtime::PrepareModuleLaunch() {
  if (knobs_.fail_prepare_launch || loaded_module_path_.empty() || !kernel_state_) return {};
  GuestFunction entry = runtime::ResolveIndirectFunction(module_info_.entry_point);
  // The resolver returns the stub for an unknown address, so a miss is recognised by comparing
  // with it and not with null.
  if (entry == &runtime::UnresolvedIndirectCall) return {};
  uint8_t* base = memory_->virtual_membase();
  // Captures plain copies of the entry and the base, so the body does not touch this runtime
  // object.
  auto body = [entry, base]() -> uint32_t {
    auto ctx = std::make_unique<GuestContext>();
#if defined(__x86_64__) || defined(__i386__)
    // Read inside the body, so it is the new thread's control word and not the creator's.
    ctx->fpcr = _mm_getcsr();
#endif
    entry(*ctx, base);
    // The low 32 bits of r3, where the entry leaves its return value, become the body's result.
    return static_cast<uint32_t>(ctx->r3);
  };
  return system::object_ref<system::XThread>(
      system::XThread::Create(kernel_state_.get(), runtime::kMainThreadName, std::move(body)));
}

}  // namespace kiln
