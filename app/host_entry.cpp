#include "app/host_entry.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <malloc.h>
#include <new>
#include <system_error>
#include <unistd.h>

#include "app/com_shim.h"
#include "app/constants.h"
#include "app/host_flags.h"
#include "app/host_log.h"
#include "kiln/cvar/cvar.h"
#include "kiln/logging/logging.h"
#include "kiln/ui/sdl_windowed_app_context.h"

namespace vantor::host {

namespace {

std::terminate_handler g_previous_terminate = nullptr;

// An allocation or a thread start that nothing took ends the process with a
// line that says so and the failed start-up's code, not with a bare abort.
[[noreturn]] void OnTerminate() {
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::bad_alloc& e) {
      try {
        VANTOR_HOST_LOG("core", spdlog::level::err, kTextOutOfMemory, e.what());
        kiln::FlushLogging();
      } catch (...) {
      }
      _exit(kExitFailure);
    } catch (const std::system_error& e) {
      if (e.code() == std::errc::resource_unavailable_try_again) {
        try {
          VANTOR_HOST_LOG("core", spdlog::level::err, kTextNoThread, e.what());
          kiln::FlushLogging();
        } catch (...) {
        }
        _exit(kExitFailure);
      }
    } catch (...) {
    }
  }
  if (g_previous_terminate) g_previous_terminate();
  std::abort();
}

void PrepareProcess() {
  static const bool prepared = [] {
    // An arena limit given in the environment is the user's.
    if (std::getenv("MALLOC_ARENA_MAX") == nullptr) mallopt(M_ARENA_MAX, kHeapArenas);
    g_previous_terminate = std::set_terminate(&OnTerminate);
    return true;
  }();
  (void)prepared;
}

}  // namespace

std::map<std::string, std::string> MapPositionalOptions(const std::vector<std::string>& names,
                                                        const std::vector<std::string>& args) {
  std::map<std::string, std::string> options;
  const std::size_t n = std::min(names.size(), args.size());
  for (std::size_t i = 0; i < n; ++i) options[names[i]] = args[i];
  return options;
}

int host_entry(const std::vector<std::string>& args) {
  HostEntryServices services;
  services.make_context = [] { return std::make_unique<kiln::ui::SDLWindowedAppContext>(); };
  services.create_application = create_application();
  return host_entry(args, services);
}

int host_entry(const std::vector<std::string>& args, const HostEntryServices& services) {
  PrepareProcess();
  EnsureHostFlagsRegistered();

  std::vector<const char*> argv;
  argv.reserve(args.size() + 1);
  for (const auto& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const uint32_t rejected_before = kiln::cvar::RejectedValueCount();
  const std::vector<std::string> positional =
      kiln::cvar::Init(static_cast<int>(args.size()), argv.data());
  kiln::cvar::ApplyEnvironment();
  kiln::InitLoggingEarly();
  // A flag value that was not taken would run the title otherwise than asked;
  // the parser has named the flag and the value.
  if (kiln::cvar::RejectedValueCount() != rejected_before) return kExitFailure;

  std::unique_ptr<kiln::ui::WindowedAppContext> context = services.make_context();
  if (!context || !context->Initialize()) return kExitFailure;
  if (!ComInitializeApartment()) return kExitFailure;  // the apartment was never entered

  std::unique_ptr<KilnApp> app = services.create_application(*context);
  if (!app) {
    ComUninitialize();
    return kExitFailure;
  }
  app->SetOptions(MapPositionalOptions(app->GetPositionalOptions(), positional));

  int result = kExitFailure;
  if (app->OnInitialize()) result = context->RunMainMessageLoop();
  context->ExecutePendingFunctionsFromUIThread(false);
  app->OnDestroy();
  // A title whose own start-up failed ends the process as a failed start-up.
  if (app->title_failed()) result = kExitFailure;
  app.reset();
  context.reset();
  ComUninitialize();
  return result;
}

}  // namespace vantor::host
