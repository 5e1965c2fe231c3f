// The JSON document parse of replies and received documents.
#include <gtest/gtest.h>

#include <string>

#include "data/records/json_document.h"

namespace vantor {
namespace {

std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A reply nests as deep as its sender likes; the parse and the writer recurse
// once a level, so a deep one is refused before either runs.
TEST(JsonDocumentTest, ADocumentNestedPastTheLimitIsRefusedAndOneAtTheLimitIsRead) {
  JsonDocument document;
  json_document_new_empty(document);
  EXPECT_FALSE(json_document_parse(document, nested(1'000'000).c_str(), 2'000'000));
  EXPECT_TRUE(document.IsObject()) << "a refused text leaves the document as it was";
  EXPECT_FALSE(json_document_parse(document, nested(kJsonDepthLimit + 1).c_str(), 2 * (kJsonDepthLimit + 1)));

  const std::string deepest = "{\"a\":" + nested(kJsonDepthLimit - 1) + "}";
  ASSERT_TRUE(json_document_parse(document, deepest.c_str(), deepest.size()));
  std::string written;
  json_write_compact(document, written);
  EXPECT_EQ(written, deepest);

  // Brackets inside texts, escaped quotes among them, are no nesting.
  const std::string in_text = "[\"\\\"" + nested(1000) + "\",\"{{{\"]";
  ASSERT_TRUE(json_document_parse(document, in_text.c_str(), in_text.size()));
  EXPECT_EQ(document.Size(), 2u);
}

}  // namespace
}  // namespace vantor
