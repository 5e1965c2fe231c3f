// Feeds arbitrary downloads to the reader of the keyed-texts document, in a
// buffer of exactly their size with no terminator: a document it takes
// marks the texts loaded, one it refuses leaves nothing loaded, and each
// key of a taken document reads the last text stored under its hash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "data/records/json_document.h"
#include "data/requests/request_constants.h"
#include "data/requests/request_module.h"
#include "fuzz_check.h"

using vantor::fuzz::check;

namespace {

vantor::KeyText key_of(const char* name, uint32_t length) {
  vantor::KeyText key;
  key.length = std::min(length, vantor::kKeyTextChars);
  std::memcpy(key.text, name, key.length);
  return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantor::keyed_text_clear();
  auto text = std::make_unique<char[]>(size ? size : 1);
  if (size) std::memcpy(text.get(), data, size);
  const bool read = vantor::keyed_texts_document_read(size ? text.get() : nullptr, uint32_t(size));
  check(read == (vantor::keyed_texts_loaded() != 0));
  if (read) {
    vantor::JsonDocument document;
    vantor::json_document_new_empty(document);
    check(vantor::json_document_parse(document, text.get(), size) && document.IsObject());
    std::map<uint32_t, std::string> expected;
    for (auto m = document.MemberBegin(); m != document.MemberEnd(); ++m) {
      if (!m->value.IsString()) continue;
      const vantor::KeyText key = key_of(m->name.GetString(), m->name.GetStringLength());
      expected[vantor::key_text_hash(&key)] = std::string(m->value.GetString(), m->value.GetStringLength());
    }
    for (auto m = document.MemberBegin(); m != document.MemberEnd(); ++m) {
      if (!m->value.IsString()) continue;
      const vantor::KeyText key = key_of(m->name.GetString(), m->name.GetStringLength());
      std::string got;
      vantor::keyed_text_get(&got, &key);
      check(got == expected[vantor::key_text_hash(&key)]);
    }
  }
  vantor::keyed_text_clear();
  return 0;
}
