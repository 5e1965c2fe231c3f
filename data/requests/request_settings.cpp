/*
 * Holds the two texts that signing needs and turns a request body into a signed address. The texts
 * arrive either through the registered string flags or through the two set functions, and all of
 * these write one mutex-guarded object. Nothing is validated on the way in: request_address_make
 * checks both texts at the time of use and yields an empty string when they don't allow signing. A
 * problem is logged once and then kept quiet until a text is set again.
 */
#include "data/requests/request_settings.h"

#include <mutex>

#include "data/requests/request_constants.h"
#include "kiln/cvar/cvar.h"
#include "kiln/logging/logging.h"
#include "platform/maths/md5.h"

namespace vantor {

namespace {

// The mutex guards the other three members; the setters, the getters and request_address_make all
// take it before touching them.
struct Settings {
  std::mutex mutex;
  std::string base_address;
  std::string signing_text;
  // The last problem logged, so each is reported once until a setting changes.
  int reported = 0;
};

// A function-local static is built at the first call, so the object exists whenever a flag's
// setter or getter first needs it, whatever the order in which global objects are constructed.
Settings& settings() {
  static Settings s;
  return s;
}

enum Problem { kNone = 0, kBaseLength = 1, kNoSigningText = 2, kSigningTooLong = 3, kNoBase = 4 };

// Called with the settings mutex already released, so the logging doesn't hold up a thread that
// sets or reads a flag. The length is passed in because reading it again here would need the lock.
void report(Problem problem, size_t base_length) {
  auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core"));
  if (!log) return;
  switch (problem) {
    // Unset is how a player without the online service runs: said plainly.
    case kNoBase:
      log->info("requests: {} is not set, so event reports are not sent", kRequestBaseAddressFlag);
      break;
    case kBaseLength:
      log->warn("requests: {} must be {} characters long, not {}; requests are not sent",
                kRequestBaseAddressFlag, kRequestBaseAddressLength, base_length);
      break;
    case kNoSigningText:
      log->info("requests: {} is not set, so event reports are not sent", kRequestSigningTextFlag);
      break;
    case kSigningTooLong:
      log->warn("requests: {} is longer than {} characters; requests are not sent", kRequestSigningTextFlag,
                kRequestSigningTextMax);
      break;
    default: break;
  }
}

// The pointer to member lets one builder serve both texts: the lambdas keep the pointer and apply
// it to the shared object at each call.
kiln::cvar::FlagEntry text_flag(const char* name, const char* help, std::string Settings::*field, bool secret) {
  kiln::cvar::FlagEntry e;
  e.name = name;
  e.type = kiln::cvar::FlagType::kString;
  e.group = "Online";
  e.help = help;
  // Accepts any text, including one of the wrong length. Clearing the reported problem lets the
  // next failed request log again, even if the same value was set twice.
  e.setter = [field](const std::string& value) {
    Settings& s = settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.*field = value;
    s.reported = kNone;
    return true;
  };
  // The secret is never handed out: the settings overlay and every listing
  // see only whether it is set.
  e.getter = [field, secret]() -> std::string {
    Settings& s = settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (secret) return (s.*field).empty() ? std::string() : std::string("(set)");
    return s.*field;
  };
  e.on_applied = [] {};
  e.lifecycle = secret ? kiln::cvar::kLifecycleStartup : kiln::cvar::kLifecycleLive;
  e.default_value = "";
  return e;
}

kiln::cvar::FlagRegistrar g_base_address_flag(text_flag(
    kRequestBaseAddressFlag,
    "Start of the address every event report is posted to (exactly 87 characters; the body's "
    "signature follows it). Empty: no reports are sent.",
    &Settings::base_address, false));
kiln::cvar::FlagRegistrar g_signing_text_flag(text_flag(
    kRequestSigningTextFlag,
    "Signing text shared with the online service (at most 35 characters). It signs the event "
    "reports and is never sent, logged or shown. Empty: no reports are sent.",
    &Settings::signing_text, true));

}  // namespace

void request_base_address_set(const std::string& address) {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.base_address = address;
  s.reported = kNone;
}

void request_signing_text_set(const std::string& text) {
  Settings& s = settings();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.signing_text = text;
  s.reported = kNone;
}

// The checks run in a fixed order and the first that fails is the one reported: with an unset base
// and an unset signing text, only the base is mentioned.
std::string request_address_make(const std::string& body) {
  Settings& s = settings();
  std::string address;
  std::string signing_input;
  Problem problem = kNone;
  size_t base_length = 0;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    base_length = s.base_address.size();
    if (base_length == 0) {
      problem = kNoBase;
    } else if (base_length != kRequestBaseAddressLength) {
      problem = kBaseLength;
    } else if (s.signing_text.empty()) {
      problem = kNoSigningText;
    } else if (s.signing_text.size() > kRequestSigningTextMax) {
      problem = kSigningTooLong;
    } else {
      address = s.base_address;
      // Both results are copies taken under the lock, so the digest below can run unlocked while
      // another thread replaces the texts. The body comes first and the signing text last;
      // swapping them changes the digest.
      signing_input = body + s.signing_text;
    }
    if (problem != kNone) {
      // The same problem has been logged already: leave silently, with the same empty result as a
      // fresh failure.
      if (s.reported == problem) return {};
      s.reported = problem;
    }
  }
  if (problem != kNone) {
    report(problem, base_length);
    return {};
  }
  std::string digest;
  // Only the combined text is hashed, not the base address. The digest is 32 hex digits, so an
  // 87-character base gives an address of 119 characters.
  md5_hex_string(signing_input.c_str(), &digest);
  address += digest;
  return address;
}

}  // namespace vantor
