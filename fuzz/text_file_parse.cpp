// Parses arbitrary bytes as a language text file, twice over one store as
// the message table reads its files: the parse stays inside the buffer and
// its one terminator byte, whatever the quotes, line ends and values hold.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/text/keyed_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kCodes[] = {"en_US", "fr", "en_GB", "ja", ""};
  vantor::KeyedTextMap map;
  vantor::keyed_text_map_set_language(&map, kCodes[size > 0 ? data[0] % 5 : 0]);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<char> buffer(data, data + size);
    buffer.push_back('\0');
    vantor::text_file_parse(&map, buffer.data(), size);
  }
  if (map.language_column < 0 && map.language_column != -1) __builtin_trap();
  for (const auto& [hash, text] : map.texts) (void)vantor::keyed_text_map_find(&map, hash);
  return 0;
}
