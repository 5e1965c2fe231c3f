#include "data/records/json_document.h"

#include "data/requests/request_constants.h"

namespace vantor {

void json_document_new_empty(JsonDocument& document) {
  document.Parse(kRequestRootText);
}

namespace {

// Whether the arrays and objects of the text nest deeper than the limit;
// brackets inside texts do not count.
bool nests_too_deep(const char* text, size_t length) {
  int depth = 0;
  bool in_text = false;
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (in_text) {
      if (c == '\\') ++i;
      else if (c == '"') in_text = false;
    } else if (c == '"') {
      in_text = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kJsonDepthLimit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

bool json_document_parse(JsonDocument& document, const char* text, size_t length) {
  // The parse and the writer recurse once a level: a reply nested a million
  // deep would run them off the stack.
  if (nests_too_deep(text, length)) return false;
  document.Parse(text, length);
  return !document.HasParseError();
}

void json_write_compact(const JsonValue& value, std::string& out) {
  rapidjson::GenericStringBuffer<rapidjson::UTF8<>, JsonStackAllocator> buffer;
  rapidjson::Writer<decltype(buffer), rapidjson::UTF8<>, rapidjson::UTF8<>, JsonStackAllocator> writer(buffer);
  value.Accept(writer);
  out.assign(buffer.GetString(), buffer.GetSize());
}

}  // namespace vantor
