// The deployment's settings of the online service the requests go to: the
// base address (87 characters, which the signature follows) and the signing
// text shared with the service. Both come from the flags (command line,
// environment, vantor.toml); the signing text has no built-in value and is
// never logged, shown or sent.
#pragma once

#include <string>

namespace vantor {

void request_base_address_set(const std::string& address);
void request_signing_text_set(const std::string& text);

// The signed address of a body: the base address followed by the MD5 digest
// of the body and the signing text. Empty (with one log line per problem)
// when the settings do not allow signing.
std::string request_address_make(const std::string& body);

}  // namespace vantor
