#include "render/resources/xml_text.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "render/resources/constants.h"

namespace vantor {

namespace {

// Behind the first occurrence of the end text, or null when there is none.
const char* past(const char* p, const char* end_text) {
  const char* e = std::strstr(p, end_text);
  return e != nullptr ? e + std::strlen(end_text) : nullptr;
}

}  // namespace

size_t xml_nesting_depth(const char* text) {
  size_t depth = 0, deepest = 0;
  const char* p = text != nullptr ? text : "";
  while ((p = std::strchr(p, '<')) != nullptr) {
    if (p[1] == '/') {
      if (depth > 0) --depth;
      ++p;
      continue;
    }
    if (std::strncmp(p, "<!--", 4) == 0) {
      p = past(p + 4, "-->");
    } else if (std::strncmp(p, "<![CDATA[", 9) == 0) {
      p = past(p + 9, "]]>");
    } else if (p[1] == '!' || p[1] == '?') {
      p = past(p + 2, ">");
    } else {
      deepest = std::max(deepest, ++depth);
      // The tag ends at the first '>' outside a quoted value.
      char quote = 0;
      const char* q = p + 1;
      for (; *q != '\0'; ++q) {
        if (quote != 0) {
          if (*q == quote) quote = 0;
        } else if (*q == '"' || *q == '\'') {
          quote = *q;
        } else if (*q == '>') {
          break;
        }
      }
      if (*q == '\0') return deepest;
      if (q[-1] == '/') --depth;
      p = q + 1;
    }
    if (p == nullptr) break;
  }
  return deepest;
}

bool xml_document_parse(TiXmlDocument* document, const char* text) {
  if (xml_nesting_depth(text) > resource_constants::kXmlDepthLimit) return false;
  // TinyXML steps over a whole UTF-8 sequence by its lead byte, so a lead
  // byte just before the end carries it past the terminator; the zero bytes
  // after the text stop it there.
  std::string padded(text ? text : "");
  padded.append(resource_constants::kParseTerminatorPadding, '\0');
  document->Parse(padded.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
  return true;
}

}  // namespace vantor
