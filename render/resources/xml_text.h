// Hands a file's text to TinyXML so that no text, whatever its last bytes,
// makes the parser read past its end.
#pragma once

class TiXmlDocument;

namespace vantor {

void xml_document_parse(TiXmlDocument* document, const char* text);

}  // namespace vantor
