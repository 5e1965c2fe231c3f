// The checkout the tests were built from (its sample data root, its tools'
// inputs). A function, not a compile-time text, so that only one object file
// of the tests depends on the checkout's folder.
#pragma once

namespace vantor::test {

const char* source_dir();

}  // namespace vantor::test

#define VANTOR_SOURCE_DIR (::vantor::test::source_dir())
