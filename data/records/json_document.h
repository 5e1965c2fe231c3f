// The JSON documents of the request builders, the progress documents and the
// replies: a rapidjson document with its own memory pool and a 1,024-byte
// parse stack, and the compact writer over a string buffer.
//
// Every stack of these documents, readers and writers uses JsonStackAllocator.
// This rapidjson release compares "null + size" on the first push onto a stack
// that has no storage yet, which UndefinedBehaviorSanitizer reports; the one
// member below tests for the missing storage first. Include this header
// before any other use of these types.
#pragma once

#include <cstddef>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace vantor {
class JsonStackAllocator : public rapidjson::CrtAllocator {};
}  // namespace vantor

namespace rapidjson::internal {
template <>
template <typename T>
inline void Stack<vantor::JsonStackAllocator>::Reserve(size_t count) {
  if (stackTop_ == nullptr || static_cast<size_t>(stackEnd_ - stackTop_) < sizeof(T) * count) Expand<T>(count);
}
}  // namespace rapidjson::internal

namespace vantor {

inline constexpr size_t kJsonParseStackBytes = 1024;
// Deepest nesting of arrays and objects a parsed text may have.
inline constexpr int kJsonDepthLimit = 64;

using JsonValue = rapidjson::Value;
using JsonAllocator = rapidjson::MemoryPoolAllocator<>;
using JsonDocumentBase = rapidjson::GenericDocument<rapidjson::UTF8<>, JsonAllocator, JsonStackAllocator>;

// A document owning its pool allocator, with the 1,024-byte parse stack.
class JsonDocument : public JsonDocumentBase {
 public:
  JsonDocument() : JsonDocumentBase(nullptr, kJsonParseStackBytes, nullptr) {}
};

// Parses the fixed root text (the empty object) into the document.
void json_document_new_empty(JsonDocument& document);
// Parses exactly `length` bytes of text; false on a parse error.
bool json_document_parse(JsonDocument& document, const char* text, size_t length);
// Writes the value as compact text (no spaces, no line breaks) into out.
void json_write_compact(const JsonValue& value, std::string& out);

}  // namespace vantor
