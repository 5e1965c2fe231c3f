/*
 * Reverses fixed-width values byte by byte and builds path texts in buffers whose size the caller
 * gives. The path helpers find a piece with strrchr and write it whole with its terminator; a text
 * that does not fit leaves an empty string, and a size of 0 writes nothing.
 */
#include "platform/bytes/byte_order.h"

#include <cstring>
#include <utility>

namespace vantor {

namespace {

// The ranges must not overlap: with d equal to s, the later half would read bytes already
// replaced.
void reverse_copy(uint8_t* d, const uint8_t* s, int n) {
  for (int i = 0; i < n; ++i) d[i] = s[n - 1 - i];
}
void reverse(uint8_t* p, int n) {
  for (int i = 0; i < n / 2; ++i) std::swap(p[i], p[n - 1 - i]);
}

// Copies n bytes and the terminator when they fit; else leaves an empty text.
bool bounded_copy(char* destination, size_t size, const char* text, size_t n) {
  if (size == 0) return false;
  // Equality fails too, as the terminator needs a byte: four characters need a size of 5.
  if (n >= size) {
    destination[0] = '\0';
    return false;
  }
  // memmove lets text lie inside destination, so a path can be shortened in its own buffer.
  std::memmove(destination, text, n);
  destination[n] = '\0';
  return true;
}

}  // namespace

void swap_copy_8(uint8_t* destination, const uint8_t* source) { reverse_copy(destination, source, 8); }
void swap_copy_4(uint8_t* destination, const uint8_t* source) { reverse_copy(destination, source, 4); }
void swap_copy_2(uint8_t* destination, const uint8_t* source) { reverse_copy(destination, source, 2); }
uint8_t* swap_in_place_8(uint8_t* address) { reverse(address, 8); return address; }
uint8_t* swap_in_place_4(uint8_t* address) { reverse(address, 4); return address; }
uint8_t* swap_in_place_2(uint8_t* address) { reverse(address, 2); return address; }

bool path_copy_extension(char* destination, size_t size, const char* path) {
  const char* dot = std::strrchr(path, '.');
  if (dot == nullptr) return false;
  return bounded_copy(destination, size, dot + 1, std::strlen(dot + 1));
}

bool path_replace_extension(char* destination, size_t size, const char* path, const char* extension) {
  const size_t path_len = std::strlen(path);
  const char* dot = std::strrchr(path, '.');
  // The copy runs only for its effect; the result is false even when it fits.
  if (dot == nullptr) return bounded_copy(destination, size, path, path_len) && false;
  const size_t stem = size_t(dot - path) + 1;  // up to and including the dot
  const size_t ext_len = std::strlen(extension);
  // For "a.txt" and "json", stem is 2 and ext_len 4, so size must be at least 7.
  if (size == 0 || stem + ext_len >= size) {
    if (size > 0) destination[0] = '\0';
    return false;
  }
  std::memmove(destination, path, stem);
  // Unlike path, extension must not overlap destination.
  std::memcpy(destination + stem, extension, ext_len);
  destination[stem + ext_len] = '\0';
  return true;
}

bool path_copy_file_name(char* destination, size_t size, const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  return bounded_copy(destination, size, name, std::strlen(name));
}

bool path_to_forward_slashes(char* destination, size_t size, const char* source) {
  const size_t n = std::strlen(source);
  if (!bounded_copy(destination, size, source, n)) return false;
  for (size_t i = 0; i < n; ++i)
    if (destination[i] == '\\') destination[i] = '/';
  return true;
}

void zero_four_words(uint32_t* record) {
  for (int i = 0; i < 4; ++i) record[i] = 0;
}

}  // namespace vantor
