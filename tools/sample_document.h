// The sample scrolling document: headings, lines, one image and one group
// shown only on the desktop build.
#pragma once

#include <string>

namespace vantor::tools {

inline constexpr char kSampleDocumentFile[] = "documents/credits.xml";

inline std::string sample_document() {
  return "<?xml version=\"1.0\" ?>\n"
         "<document>\n"
         "  <heading text=\"Vantor\" />\n"
         "  <image text=\"shared/glow.png\" />\n"
         "  <subheading text=\"Design and code\" />\n"
         "  <line text=\"The Vantor team\" />\n"
         "  <subheading text=\"Sound\" />\n"
         "  <line text=\"The sample banks\" text2=\"Made by the project's own tools\" />\n"
         "  <group platform=\"desktop\" text=\"Desktop build\">\n"
         "    <line text=\"Thank you for playing\" />\n"
         "  </group>\n"
         "</document>\n";
}

}  // namespace vantor::tools
