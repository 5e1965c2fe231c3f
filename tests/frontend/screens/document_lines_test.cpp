// The document's walk: lines in file order with their spacers, groups whose
// condition fails keep their own lines only, and a load that starts again
// from an empty list; a missing file gives no lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frontend/screens/document_lines.h"
#include "platform/system/file_layer.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace vantor::testing {
namespace {

using Lines = std::vector<std::pair<uint32_t, std::string>>;

Lines walked(const char* text) {
  DocumentWalker walker;
  document_load_text(&walker, text);
  Lines out;
  for (const DocumentLine& l : document_lines) out.emplace_back(l.kind, l.text);
  return out;
}

TEST(DocumentLinesTest, TheWalkGivesLinesInFileOrderWithTheirSpacers) {
  struct Case {
    const char* name;
    const char* text;
    Lines lines;
  };
  const Case cases[] = {
      {"empty root", "<document/>", {}},
      {"missing root", "<other><heading text=\"a\"/></other>", {}},
      {"not xml", "<document><heading", {}},
      {"both texts", "<document><heading text=\"a\" text2=\"b\"/></document>", {{0, "a"}, {0, "b"}, {3, ""}}},
      {"two subheadings",
       "<document><subheading text=\"a\"/><subheading text=\"b\"/></document>",
       {{1, "a"}, {3, ""}, {3, ""}, {1, "b"}, {3, ""}}},
      {"image", "<document><image text=\"pic\"/></document>", {{5, "pic"}, {4, ""}}},
      {"siblings out of name order",
       "<document>\n<line text=\"first\"/>\n<heading text=\"second\"/>\n</document>",
       {{2, "first"}, {4, ""}, {3, ""}, {0, "second"}, {3, ""}}},
      {"unnamed elements skipped",
       "<document><note text=\"x\"><line text=\"y\"/></note><line text=\"z\"/></document>", {{2, "z"}, {4, ""}}},
      {"group without its condition",
       "<document><group text=\"g\"><line text=\"hidden\"/></group></document>", {{6, "g"}}},
      {"nested groups, the inner failing",
       "<document>\n<group platform=\"desktop\" text=\"outer\">\n<group platform=\"console\" text=\"inner\">\n"
       "<line text=\"hidden\"/>\n</group>\n<line text=\"shown\"/>\n</group>\n</document>",
       {{6, "outer"}, {6, "inner"}, {2, "shown"}, {4, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(walked(c.text), c.lines);
  }
}

TEST(DocumentLinesTest, ASecondLoadShowsTheDocumentOnceAndAMissingFileNone) {
  const char* text = "<document><line text=\"a\"/></document>";
  walked(text);
  EXPECT_EQ(walked(text).size(), 2u);
  // No search roots here: the file is not found, and the old lines go.
  DocumentWalker walker;
  EXPECT_FALSE(document_load(&walker));
  EXPECT_TRUE(document_lines.empty());
}

// The document is read whole: one past the limit (sparse here) is refused
// unread and shows no lines.
TEST(DocumentLinesTest, AFilePastTheLimitIsRefusedUnreadAndShowsNoLines) {
  test::TempDir dir;
  std::filesystem::resize_file(dir.write("documents/credits.xml", "<document><line text=\"a\"/></document>"),
                               (16u << 20) + 1);
  const std::string root = dir.path().string() + "/";
  ASSERT_TRUE(search_root_add(root.c_str()));
  const char* saved = search_subdirs()[0];
  search_subdirs()[0] = "";
  LogCapture log;
  DocumentWalker walker;
  EXPECT_FALSE(document_load(&walker));
  EXPECT_TRUE(document_lines.empty());
  search_root_remove(root.c_str());
  search_subdirs()[0] = saved;
  const std::string logged = log.take();
  EXPECT_NE(logged.find("is 16777217 bytes, more than the 16777216"), std::string::npos) << logged;
}

}  // namespace
}  // namespace vantor::testing
