// The title's function table and image description.
#pragma once

#include <cstddef>

#include "kiln/runtime/ppc_image_info.h"

namespace vantor::guest {

// Zero-terminated, ascending by guest address.
extern const kiln::FunctionTableEntry function_table[];
// Records before the terminator.
extern const std::size_t function_table_size;

// The title's image description, pointing at function_table.
const kiln::PPCImageInfo& image_info();

// The native start-up and main the title's guest main thread runs; its
// result is the thread's result. The host installs it before the launch.
using TitleMain = int (*)();
void SetTitleMain(TitleMain main);
TitleMain GetTitleMain();

}  // namespace vantor::guest
