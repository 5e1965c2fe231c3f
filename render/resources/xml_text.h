// Hands a file's text to TinyXML so that no text, whatever its last bytes or
// its nesting, makes the parser read past its end or recurse past its stack.
#pragma once

#include <cstddef>

class TiXmlDocument;

namespace vantor {

// False, the document left unparsed, when the text nests its elements
// deeper than the limit.
bool xml_document_parse(TiXmlDocument* document, const char* text);

// How deep the text nests its elements at most (comments, sections,
// declarations and quoted attribute values do not count).
size_t xml_nesting_depth(const char* text);

}  // namespace vantor
