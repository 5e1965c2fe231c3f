#include "data/records/json_document.h"

#include "data/requests/request_constants.h"

namespace vantor {

void json_document_new_empty(JsonDocument& document) {
  document.Parse(kRequestRootText);
}

bool json_document_parse(JsonDocument& document, const char* text, size_t length) {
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
