#include "render/resources/xml_text.h"

#include <tinyxml.h>

#include <string>

#include "render/resources/constants.h"

namespace vantor {

void xml_document_parse(TiXmlDocument* document, const char* text) {
  // TinyXML steps over a whole UTF-8 sequence by its lead byte, so a lead
  // byte just before the end carries it past the terminator; the zero bytes
  // after the text stop it there.
  std::string padded(text ? text : "");
  padded.append(resource_constants::kParseTerminatorPadding, '\0');
  document->Parse(padded.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
}

}  // namespace vantor
