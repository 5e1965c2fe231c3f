/*
 * Compares two strings by folding each into a temporary, normalised copy and comparing the copies.
 */
#include "kiln/string/utf8.h"

#include <cstdlib>
#include <memory>
#include <utf8proc.h>

namespace kiln::string {
namespace {

// utf8proc_map allocates its result with malloc, so it has to go back through free, not delete.
struct FreeDeleter {
  void operator()(utf8proc_uint8_t* p) const { std::free(p); }
};

std::unique_ptr<utf8proc_uint8_t, FreeDeleter> Fold(std::string_view s, bool* ok) {
  utf8proc_uint8_t* out = nullptr;
  // Composition makes "e" plus a combining acute match the single accented letter, and folding
  // makes a sharp s match "ss". A negative result is an error code.
  const auto n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(s.data()),
                              static_cast<utf8proc_ssize_t>(s.size()), &out,
                              static_cast<utf8proc_option_t>(UTF8PROC_CASEFOLD | UTF8PROC_COMPOSE |
                                                             UTF8PROC_STABLE));
  *ok = n >= 0 && out != nullptr;
  if (!*ok) {
    std::free(out);
    return nullptr;
  }
  return std::unique_ptr<utf8proc_uint8_t, FreeDeleter>(out);
}

}  // namespace

bool utf8_equal_case(std::string_view a, std::string_view b) {
  bool ok_a = false, ok_b = false;
  auto fa = Fold(a, &ok_a);
  auto fb = Fold(b, &ok_b);
  // One invalid side is enough to send both to the raw comparison.
  if (!ok_a || !ok_b) return a == b;
  return std::string_view(reinterpret_cast<const char*>(fa.get())) ==
         std::string_view(reinterpret_cast<const char*>(fb.get()));
}

}  // namespace kiln::string
