/*
 * Turns a language text file into a map from key hash to text for one chosen language.
 * text_file_load reads the file and text_file_parse splits it record by record: the heading fixes
 * the columns to read, then each row's key and text are cleaned, checked as UTF-8 and stored,
 * upper-cased or as written depending on the key. The language has to be set before a file is
 * loaded, since the heading is compared with it. Refused rows are counted in a report that ends as
 * one log line, and text_lookup_by_key answers from the program-wide store.
 */
#include "core/text/keyed_texts.h"

#include <algorithm>

#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include <spdlog/spdlog.h>
#include <utf8proc.h>

#include "core/objects/hashes.h"
#include "core/text/text_constants.h"
#include "platform/system/file_layer.h"
#include "platform/system/startup.h"

namespace vantor {

namespace {

KeyedTextMap* g_map = nullptr;

// Headings and keys: a trailing character dropped, then an enclosing pair
// (one character that is both leaves nothing).
void clean_name(std::string* text, const TextMarkers& m) {
  if (text->size() < 2) return;
  if (text->back() == m.trailing) text->pop_back();
  if (text->empty() || text->front() != m.opening || text->back() != m.closing) return;
  if (text->size() == 1) {
    text->clear();
  } else {
    text->pop_back();
    text->erase(0, 1);
  }
}

// Texts: the trailing character, then the enclosing pair, in some languages
// with one character after the closing one. A text too short to hold the pair
// at those places stays as it is.
void clean_value(std::string* text, const std::string& language_code) {
  if (text->size() < 2) return;
  if (text->back() == kValueMarkers.trailing) text->pop_back();
  if (text->empty() || text->front() != kValueMarkers.opening) return;
  const size_t after_close = language_code == kAlternateCloseLanguage ? 1 : 0;
  if (text->size() < after_close + 2) return;
  // With five characters and one allowed after the closing one, close is 3: the first erase cuts
  // characters 3 and 4, the second the opening one, and two remain. The tail goes first because
  // erasing the front would shift close.
  const size_t close = text->size() - 1 - after_close;
  if ((*text)[close] != kValueMarkers.closing) return;
  text->erase(close);
  text->erase(0, 1);
}

// Puts the conversion letter back into every occurrence of the marker; the
// change cannot make a new occurrence, so the search goes on from there.
void restore_marker(char* buffer, const char* marker, char letter) {
  for (char* p = std::strstr(buffer, marker); p != nullptr; p = std::strstr(p + 1, marker)) p[1] = letter;
}

bool field_in_row(int32_t column, size_t count) { return column >= 0 && size_t(column) < count; }

bool ascii_byte(utf8proc_uint8_t c) { return c < 0x80; }

// Runs of ASCII, which every byte below 0x80 is whole, are passed eight
// bytes a step; the decoder takes the rest a code point at a time.
bool valid_utf8(const std::string& text) {
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t left = utf8proc_ssize_t(text.size());
  while (left > 0) {
    uint64_t eight = 0;
    // The copy allows the read at an address that is not aligned for eight bytes, and the mask
    // tests the top bit of all eight at once. Twenty ASCII bytes take two of these steps and four
    // single ones.
    while (left >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080ull) == 0)) {
      p += 8;
      left -= 8;
    }
    while (left > 0 && ascii_byte(*p)) {
      ++p;
      --left;
    }
    // Text that ends in ASCII leaves here: the decoder returns 0 for no input, which the test
    // below would take for an invalid sequence.
    if (left == 0) break;
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    if (n <= 0 || cp < 0) return false;
    p += n;
    left -= n;
  }
  return true;
}

// Returns end, not null, when the byte is absent, so the record splitter can compare positions
// directly: an absent comma or quote lies behind every one found.
char* find_byte(char* from, char* end, char c) {
  void* at = std::memchr(from, c, size_t(end - from));
  return at != nullptr ? static_cast<char*>(at) : end;
}

}  // namespace

KeyedTextMap::KeyedTextMap() {
  for (const char* key : kVerbatimKeys) verbatim_keys.insert(string_hash31(key));
}

KeyedTextMap* keyed_text_map_construct(void* memory) { return new (memory) KeyedTextMap; }

// Runs the destructor without freeing, so it fits a store built by keyed_text_map_construct; the
// program-wide one comes from new and goes through keyed_text_map_release.
void keyed_text_map_destroy(KeyedTextMap* map) {
  if (map != nullptr) map->~KeyedTextMap();
}

KeyedTextMap* keyed_text_map_get() {
  if (g_map == nullptr) g_map = new KeyedTextMap;
  return g_map;
}

void keyed_text_map_release() {
  delete g_map;
  g_map = nullptr;
}

void keyed_text_map_set_language(KeyedTextMap* map, std::string code) {
  const size_t underscore = code.find('_');
  // "pt_BR" gives the prefix "pt"; it is cut here because code is moved from on the next line.
  if (underscore != std::string::npos) map->language_prefix = code.substr(0, underscore);
  map->language_code = std::move(code);
}

// The record's line end, commas and quotes are found by memchr, not byte by
// byte; the fields' strings are assigned in place, keeping their storage
// from one record to the next.
void text_csv_split_record(std::vector<std::string>* fields, char** position, char* end) {
  size_t count = 0;
  const auto put = [fields, &count](const char* text) {
    if (count < fields->size()) {
      (*fields)[count].assign(text);
    } else {
      fields->emplace_back(text);
    }
    ++count;
  };
  char* const start = *position;
  char* const line_end = find_byte(start, end, kTextLineFeed);
  char* field = start;
  char* comma = find_byte(start, line_end, kTextFieldSeparator);
  char* quote = find_byte(start, line_end, kTextQuote);
  bool quoted = false;
  // Each pass handles whichever comes first, comma or quote. For a,"b,c",d the comma at 1 ends the
  // field a; the quote at 2 opens and the next is found at 6; that one closes, and the comma at 4,
  // now passed over, is searched again from 7. The second field ends there with its quotes still
  // on it, and d is stored after the loop. A quote left open ends the loop at line_end, with the
  // remaining commas inside the last field.
  for (;;) {
    if (!quoted && comma < quote) {
      *comma = '\0';
      put(field);
      field = comma + 1;
      comma = find_byte(field, line_end, kTextFieldSeparator);
      continue;
    }
    if (quote == line_end) break;
    // A quote opens or closes; the commas it passes over, inside the
    // quotes, are text.
    quoted = !quoted;
    char* const after = quote + 1;
    quote = find_byte(after, line_end, kTextQuote);
    if (!quoted && comma < after) comma = find_byte(after, line_end, kTextFieldSeparator);
  }
  *line_end = '\0';
  // Stored even when empty, so a record has at least one field and the parser may read fields[0]
  // unchecked.
  put(field);
  *position = line_end == end ? end : line_end + 1;
  // Drops the fields left over from a longer record before this one.
  fields->resize(count);
}

bool string_replace_all(std::string* text, const std::string& needle, const std::string& replacement) {
  if (needle.empty()) return false;
  size_t at = text->find(needle);
  if (at == std::string::npos) return true;
  std::string out;
  out.reserve(text->size());
  size_t from = 0;
  while (at != std::string::npos) {
    out.append(*text, from, at - from);
    out += replacement;
    from = at + needle.size();
    at = text->find(needle, from);
  }
  out.append(*text, from, std::string::npos);
  *text = std::move(out);
  return true;
}

void text_to_upper(char* out, size_t capacity, const char* text) {
  // Also keeps capacity - 1 below from wrapping around.
  if (capacity == 0) return;
  size_t written = 0;
  if (text != nullptr) {
    const auto* src = reinterpret_cast<const utf8proc_uint8_t*>(text);
    utf8proc_ssize_t left = utf8proc_ssize_t(std::strlen(text));
    while (left > 0) {
      // ASCII without the decoder: only a to z change.
      if (const utf8proc_uint8_t c = *src; ascii_byte(c)) {
        // The same room is demanded for one ASCII byte as for the longest code point, so the cut
        // does not depend on the path taken. With capacity 10 and room 4, ASCII stops after six
        // bytes: 6 + 4 exceeds 9.
        if (written + kUpperCodePointRoom > capacity - 1) break;
        out[written++] = char(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
        ++src;
        --left;
        continue;
      }
      utf8proc_int32_t cp = 0;
      const utf8proc_ssize_t n = utf8proc_iterate(src, left, &cp);
      if (n <= 0 || cp < 0) break;
      // The upper-case form may take a different number of bytes, so reading advances by n and
      // writing by the encoded length.
      cp = utf8proc_toupper(cp);
      if (written + kUpperCodePointRoom > capacity - 1) break;
      written += size_t(utf8proc_encode_char(cp, reinterpret_cast<utf8proc_uint8_t*>(out + written)));
      src += n;
      left -= n;
    }
  }
  out[written] = '\0';
}

std::string& keyed_text_map_slot(std::map<uint32_t, std::string>& texts, uint32_t hash) { return texts[hash]; }

// The pointer leads into the stored string: it holds until that key's text is stored again or the
// store is destroyed.
const char* keyed_text_map_find(const KeyedTextMap* map, uint32_t hash) {
  const auto it = map->texts.find(hash);
  return it == map->texts.end() ? nullptr : it->second.c_str();
}

bool keyed_text_map_is_verbatim_key(const KeyedTextMap* map, uint32_t hash) {
  return map->verbatim_keys.count(hash) != 0;
}

void text_file_parse(KeyedTextMap* map, char* data, size_t size, TextFileReport* report) {
  TextFileReport unused;
  TextFileReport& r = report != nullptr ? *report : unused;
  r = TextFileReport{};
  char* position = data;
  char* const end = data + size;
  // Read before the splits terminate the fields in place.
  const bool ends_with_line_feed = size > 0 && data[size - 1] == kTextLineFeed;
  std::vector<std::string> fields;
  text_csv_split_record(&fields, &position, end);
  const size_t heading_fields = fields.size();
  for (size_t t = 1; t < fields.size(); ++t) {
    std::string name = fields[t];
    clean_name(&name, kHeadingMarkers);
    if (name == map->language_code) map->language_column = int32_t(t);
    if (name == map->language_prefix) map->prefix_column = int32_t(t);
    if (name == map->language_code || name == map->language_prefix) r.heading_named_language = true;
  }
  // The exact code's column wins, then the prefix's, then the third field. The columns stay in the
  // map after the parse, so a later heading that names neither leaves them as they are.
  if (map->language_column == -1) map->language_column = map->prefix_column;
  if (map->language_column == -1) map->language_column = 2;

  const std::unique_ptr<char[]> work(new char[kUpperWorkBufferSize]);
  const int32_t exact = map->language_column;
  const int32_t prefix = map->prefix_column;
  size_t line = 1;
  // Kept from row to row with their storage.
  std::string key;
  std::string value;
  while (position < end) {
    text_csv_split_record(&fields, &position, end);
    ++line;
    ++r.rows;
    const size_t count = fields.size();
    // A row the file's end cut off mid-way: what it holds is not its text.
    const bool cut = position == end && !ends_with_line_feed && count < heading_fields;
    // A quote that never closes takes the rest of its line into one field.
    size_t quotes = 0;
    for (const std::string& f : fields) quotes += size_t(std::count(f.begin(), f.end(), kTextQuote));
    if (quotes % 2 != 0 && r.open_quote_rows++ == 0) r.first_open_quote_line = line;
    key = fields[0];
    clean_name(&key, kKeyMarkers);
    const char* refused = cut ? kRefusedCutRow : !valid_utf8(key) ? kRefusedKeyNotUtf8 : nullptr;

    // An empty text in the exact column gives way to the prefix column. With exact 3 and prefix 1,
    // the row k,x,y, yields x. The prefix text is taken even when empty, and the placeholder only
    // when the row reaches neither column.
    if (field_in_row(exact, count) && !fields[size_t(exact)].empty()) {
      value = fields[size_t(exact)];
    } else if (field_in_row(prefix, count)) {
      value = fields[size_t(prefix)];
    } else if (field_in_row(exact, count)) {
      value = fields[size_t(exact)];
    } else {
      value = kMissingTextPlaceholder;
    }
    clean_value(&value, map->language_code);
    for (const TextEscape& e : kTextEscapes) string_replace_all(&value, e.sequence, e.replacement);
    // Checked after the escapes are replaced, so it is the text about to be stored that is tested.
    // A refused row stores nothing, and an earlier text under the same key stays.
    if (refused == nullptr && !valid_utf8(value)) refused = kRefusedTextNotUtf8;
    if (refused != nullptr) {
      if (r.refused_rows++ == 0) {
        r.first_refused_line = line;
        r.first_refused_reason = refused;
      }
      continue;
    }

    const uint32_t hash = string_hash31(key.c_str());
    // With lines ending in carriage return and line feed, an empty last field holds just the
    // carriage return, which clean_value leaves alone because it skips texts shorter than two
    // characters.
    if (!value.empty() && value.front() == kTextCarriageReturn) value.clear();

    const bool listed = keyed_text_map_is_verbatim_key(map, hash);
    // The constant decides which side of the key list is stored as written: true keeps the case of
    // listed keys, false that of all the others. A repeated key overwrites the earlier text either
    // way.
    if (listed == kListedKeysKeepTheirCase) {
      keyed_text_map_slot(map->texts, hash) = std::move(value);
      continue;
    }
    text_to_upper(work.get(), kUpperWorkBufferSize, value.c_str());
    // Upper-casing also changes the letters of format conversions, so they are put back before the
    // text is stored.
    restore_marker(work.get(), kStringConversionMarker, kStringConversionLetter);
    restore_marker(work.get(), kIntegerConversionMarker, kIntegerConversionLetter);
    keyed_text_map_slot(map->texts, hash) = work.get();
  }
}

std::string text_file_report_text(const TextFileReport& r, const std::string& language_code) {
  std::string out;
  const auto add = [&out](const std::string& part) { out += (out.empty() ? "" : "; ") + part; };
  if (r.rows == 0) add(kReportNoRows);
  if (!r.heading_named_language) add(std::string(kReportNoColumn) + language_code);
  if (r.refused_rows > 0)
    add(std::to_string(r.refused_rows) + kReportRowsRefused + std::to_string(r.first_refused_line) + ": " +
        r.first_refused_reason + ")");
  if (r.open_quote_rows > 0)
    add(std::to_string(r.open_quote_rows) + kReportOpenQuoteRows + std::to_string(r.first_open_quote_line) + ")");
  return out;
}

void text_file_load(KeyedTextMap* map, std::string file_name) {
  const WholeFile whole = file_read_whole(file_name.c_str(), kTextFileLimit);
  if (whole.result == WholeFile::Result::kMissing) {
    spdlog::warn(kTextFileMissingFormat, file_name);
    return;
  }
  if (whole.result == WholeFile::Result::kTooLarge) {
    spdlog::warn(kTextFileTooLargeFormat, file_name, whole.size, kTextFileLimit);
    return;
  }
  if (whole.got == 0) {
    spdlog::warn(kTextFileUnreadFormat, file_name);
    return;
  }
  TextFileReport report;
  // The parse writes a zero byte at bytes[got], so the buffer must be longer than got by at least
  // one.
  text_file_parse(map, whole.bytes.get(), whole.got, &report);
  const std::string refused = text_file_report_text(report, map->language_code);
  if (!refused.empty()) spdlog::warn(kTextFileRefusedFormat, file_name, refused);
}

// Without a stored text the caller gets its own pointer back, so the result may live no longer
// than key does.
const char* text_lookup_by_key(const char* key) {
  const KeyedTextMap* map = keyed_text_map_get();
  if (const char* text = keyed_text_map_find(map, string_hash31(key))) return text;
  debug_print(kKeyWithoutTextFormat, key != nullptr ? key : "");
  return key;
}

}  // namespace vantor
