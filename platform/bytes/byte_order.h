// Byte reversal of 2-, 4- and 8-byte values (no alignment needed), path-name
// helpers for '/'-separated texts and a four-word zero fill. The path helpers
// take the destination's size and never write past it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

void swap_copy_8(uint8_t* destination, const uint8_t* source);
void swap_copy_4(uint8_t* destination, const uint8_t* source);
void swap_copy_2(uint8_t* destination, const uint8_t* source);
uint8_t* swap_in_place_8(uint8_t* address);
uint8_t* swap_in_place_4(uint8_t* address);
uint8_t* swap_in_place_2(uint8_t* address);

// The text after the last '.'. False with destination untouched when there is
// no dot; false with an empty destination when the text does not fit.
bool path_copy_extension(char* destination, size_t size, const char* path);
// path with the text after its last '.' replaced by extension. False when there
// is no dot (destination holds the copy) or when the result does not fit
// (destination is empty).
bool path_replace_extension(char* destination, size_t size, const char* path, const char* extension);
// The text after the last '/' (or the whole path). False, with an empty
// destination, when it does not fit.
bool path_copy_file_name(char* destination, size_t size, const char* path);
// The source with every '\' turned into '/'. False, with an empty
// destination, when it does not fit.
bool path_to_forward_slashes(char* destination, size_t size, const char* source);

void zero_four_words(uint32_t* record);

}  // namespace vantor
