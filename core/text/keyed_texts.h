// The keyed-text store: the texts of the three language text files for one
// language, each under the 31 hash of its key, and the text-file reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantor {

class KeyedTextMap {
 public:
  // Empty codes, both columns -1, no texts, and the hashes of the keys whose
  // texts keep their case.
  KeyedTextMap();

  std::string language_code;
  std::string language_prefix;
  int32_t language_column = -1;
  int32_t prefix_column = -1;
  std::map<uint32_t, std::string> texts;
  std::set<uint32_t> verbatim_keys;
};

// Builds a store in the given memory; keyed_text_map_destroy releases its
// contents, the memory stays the caller's.
KeyedTextMap* keyed_text_map_construct(void* memory);
void keyed_text_map_destroy(KeyedTextMap* map);

// The program-wide store, created on first use.
KeyedTextMap* keyed_text_map_get();
// Drops the program-wide store (the next use creates a fresh one).
void keyed_text_map_release();

// The full code; the part before its first underscore becomes the prefix
// (a code without one keeps the earlier prefix).
void keyed_text_map_set_language(KeyedTextMap* map, std::string code);

// What the parse of one file refused: rows whose key or text is not UTF-8,
// or that the file's end cut short (no line end and fewer fields than the
// heading); the rows whose quotes do not pair up; and whether the heading
// named the language and the file had a row at all.
struct TextFileReport {
  size_t rows = 0;
  size_t refused_rows = 0;
  size_t first_refused_line = 0;  // 1 is the heading
  const char* first_refused_reason = nullptr;
  // Rows kept with a quote left open (its text keeps the quote and the
  // commas after it).
  size_t open_quote_rows = 0;
  size_t first_open_quote_line = 0;
  bool heading_named_language = false;
};

// Reads one language text file found through the search roots into the
// store. A missing or empty file, or one whose buffer cannot be had, adds
// nothing. Whatever was missing or refused is logged, once per file.
void text_file_load(KeyedTextMap* map, std::string file_name);
// The parse of a read file: size bytes at data, with one more writable byte
// at data[size] (fields are terminated in place).
void text_file_parse(KeyedTextMap* map, char* data, size_t size, TextFileReport* report = nullptr);
// The log's sentence for a report; empty when nothing was refused.
std::string text_file_report_text(const TextFileReport& report, const std::string& language_code);

// Cuts the record at *position into fields (commas outside double quotes;
// a line feed ends the record, also inside quotes; a zero byte ends a
// field's text). Field ends are overwritten with zero bytes, also at end,
// which must be writable. *position moves behind the record.
void text_csv_split_record(std::vector<std::string>* fields, char** position, char* end);

// Replaces every occurrence left to right, going on behind each inserted
// replacement. An empty needle is refused (false, text unchanged).
bool string_replace_all(std::string* text, const std::string& needle, const std::string& replacement);

// Upper-cases the UTF-8 text code point by code point into out, stopping at
// the end, at an invalid sequence or when fewer than five bytes of capacity
// remain; always terminated (capacity 0 writes nothing).
void text_to_upper(char* out, size_t capacity, const char* text);

// The stored text for storing into: an empty one is inserted when absent.
std::string& keyed_text_map_slot(std::map<uint32_t, std::string>& texts, uint32_t hash);
// The stored text, null when there is none; never inserts.
const char* keyed_text_map_find(const KeyedTextMap* map, uint32_t hash);
bool keyed_text_map_is_verbatim_key(const KeyedTextMap* map, uint32_t hash);

// The text stored under the key's hash in the program-wide store, else the
// key itself (after a line in the debug log).
const char* text_lookup_by_key(const char* key);

}  // namespace vantor
