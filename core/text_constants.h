// Read-only data of the localised texts: the message keys, the language
// names, the text files and their format characters, the bitmap-font
// descriptor keys and the UTF-8 tables of the converters.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

// ---- Message-text table.

inline constexpr int32_t kMessageTextCount = 561;
inline constexpr size_t kMessageTextSize = 2048;

struct MessageKey {
  int32_t id;
  const char* key;
};

// Which key each message id has; ended by id 0.
inline constexpr MessageKey default_message_keys[] = {
    {183, "SAVE_NOTICE_SAVING"},
    {184, "SAVE_NOTICE_LOADING"},
    {360, "CONTROLLER_MISSING"},
    {361, "CONTROLLER_MISSING_OTHER"},
    {362, "CONTROLLER_MISSING_PRIMARY"},
    {363, "CHOICE_1_TITLE"},
    {364, "CHOICE_1_TEXT"},
    {365, "CHOICE_2_TITLE"},
    {366, "CHOICE_2_TEXT"},
    {367, "CHOICE_3_TITLE"},
    {368, "CHOICE_3_TEXT"},
    {369, "CHOICE_4_TITLE"},
    {370, "CHOICE_4_TEXT"},
    {410, "PLAYER_NAME"},
    {411, "PLAYER_2_NAME"},
    {412, "PLAYER_3_NAME"},
    {413, "PLAYER_4_NAME"},
    {0, nullptr},
};

// The column headings of the text files, by language index: 0 English,
// 1 French, 2 Italian, 3 German, 4 Spanish.
inline constexpr int32_t kLanguageCount = 5;
inline constexpr const char* language_names[kLanguageCount] = {"en_US", "fr_FR", "it_IT", "de_DE", "es_ES"};

// The three text files, read in this order; later files win.
inline constexpr const char kTextFileFirst[] = "lang/gui.csv";
inline constexpr const char kTextFileSecond[] = "lang/messages.csv";
inline constexpr const char kTextFileThird[] = "lang/network.csv";
static_assert(sizeof kTextFileFirst - 1 == 12 && sizeof kTextFileSecond - 1 == 17 && sizeof kTextFileThird - 1 == 16);

// Given for ids outside the table.
inline constexpr const char kMessageTextFallback[] = "";
inline constexpr const char kMessageKeyFormat[] = "%s";
inline constexpr const char kMessageTextFormat[] = "%s";
inline constexpr const char kUnusedMessageFormat[] = "message text %s was never asked for\n";
inline constexpr const char kUnusedCountFormat[] = "%d message texts were never asked for\n";

// ---- Keyed texts and the text file format.

// Letter case: every text is stored upper-cased except the texts of the keys
// below, which are stored as written. (Read the other way, only the listed
// keys would be upper-cased; the broad folding is what the conversion-marker
// repair is for.)
inline constexpr bool kListedKeysKeepTheirCase = true;
inline constexpr size_t kVerbatimKeyCount = 17;
inline constexpr const char* kVerbatimKeys[kVerbatimKeyCount] = {
    "PLAYER_NAME",   "PLAYER_2_NAME", "PLAYER_3_NAME", "PLAYER_4_NAME", "LEGAL_NOTICE",  "CREDITS_TEXT",
    "ONLINE_TERMS",  "PRIVACY_TEXT",  "GAMERTAG_HINT", "SUPPORT_URL",   "HOME_URL",      "VERSION_TEXT",
    "COPYRIGHT_TEXT", "NAME_ENTRY_HINT", "CHAT_HINT", "EMAIL_HINT",    "SIGNATURE_TEXT",
};

// The quote of the splitter.
inline constexpr char kTextQuote = '"';
inline constexpr char kTextFieldSeparator = ',';
inline constexpr char kTextLineFeed = '\n';
inline constexpr char kTextCarriageReturn = '\r';

// Cleanup characters of headings, keys and texts: a trailing character
// dropped at the end, then an enclosing pair.
struct TextMarkers {
  char trailing;
  char opening;
  char closing;
};
inline constexpr TextMarkers kHeadingMarkers = {'\r', '"', '"'};
inline constexpr TextMarkers kKeyMarkers = {'\r', '"', '"'};
inline constexpr TextMarkers kValueMarkers = {'\r', '"', '"'};
// Texts of this language carry one character after their closing quote.
inline constexpr const char kAlternateCloseLanguage[] = "ja";

// A row without the chosen column.
inline constexpr const char kMissingTextPlaceholder[] = "<MISSING>";
static_assert(sizeof kMissingTextPlaceholder - 1 == 9);

// Escapes, replaced in this order: a written line break, a doubled quote and
// a soft break that is dropped.
struct TextEscape {
  const char* sequence;
  const char* replacement;
};
inline constexpr TextEscape kTextEscapes[3] = {{"\\n", "\n"}, {"\"\"", "\""}, {"\\-", ""}};

// Upper-casing turns the conversions %s and %d into these; they are put back.
inline constexpr const char kStringConversionMarker[] = "%S";
inline constexpr const char kIntegerConversionMarker[] = "%D";
inline constexpr char kStringConversionLetter = 's';
inline constexpr char kIntegerConversionLetter = 'd';
static_assert(kStringConversionMarker[1] != 's' && kIntegerConversionMarker[1] != 'd');

inline constexpr size_t kUpperWorkBufferSize = 20480;
// A code point is written only while this many bytes and a terminator fit.
inline constexpr size_t kUpperCodePointRoom = 4;

inline constexpr const char kKeyWithoutTextFormat[] = "no text for the key %s\n";

// ---- Bitmap-font descriptors (the text form of the common bitmap-font
// format).

inline constexpr const char kFontInfoPrefix[] = "info face";
inline constexpr const char kFontCommonPrefix[] = "common lineHeight";
inline constexpr const char kFontPagePrefix[] = "page id";
inline constexpr const char kFontCharsCountPrefix[] = "chars c";
inline constexpr const char kFontCharPrefix[] = "char";
inline constexpr const char kFontKerningPrefix[] = "kerning first";
static_assert(sizeof kFontInfoPrefix - 1 == 9 && sizeof kFontCommonPrefix - 1 == 17 &&
              sizeof kFontPagePrefix - 1 == 7 && sizeof kFontCharsCountPrefix - 1 == 7 &&
              sizeof kFontCharPrefix - 1 == 4 && sizeof kFontKerningPrefix - 1 == 13);

inline constexpr const char kFontPaddingKey[] = "padding=";
inline constexpr const char kFontPaddingFormat[] = "padding=%d,%d,%d,%d";
inline constexpr const char kFontIdKey[] = "id=";
inline constexpr const char kFontIdFormat[] = "id=%u";
inline constexpr const char kFontXKey[] = "x=";
inline constexpr const char kFontXFormat[] = "x=%f";
inline constexpr const char kFontYKey[] = "y=";
inline constexpr const char kFontYFormat[] = "y=%f";
inline constexpr const char kFontWidthKey[] = "width=";
inline constexpr const char kFontWidthFormat[] = "width=%f";
inline constexpr const char kFontHeightKey[] = "height=";
inline constexpr const char kFontHeightFormat[] = "height=%f";
inline constexpr const char kFontXOffsetKey[] = "xoffset=";
inline constexpr const char kFontXOffsetFormat[] = "xoffset=%hd";
inline constexpr const char kFontYOffsetKey[] = "yoffset=";
inline constexpr const char kFontYOffsetFormat[] = "yoffset=%hd";
inline constexpr const char kFontXAdvanceKey[] = "xadvance=";
inline constexpr const char kFontXAdvanceFormat[] = "xadvance=%hd";
inline constexpr const char kFontLineHeightKey[] = "lineHeight=";
inline constexpr const char kFontLineHeightFormat[] = "lineHeight=%d";
inline constexpr const char kFontFirstKey[] = "first=";
inline constexpr const char kFontFirstFormat[] = "first=%d";
inline constexpr const char kFontSecondKey[] = "second=";
inline constexpr const char kFontSecondFormat[] = "second=%d";
inline constexpr const char kFontAmountKey[] = "amount=";
inline constexpr const char kFontAmountFormat[] = "amount=%d";
static_assert(sizeof kFontPaddingKey - 1 == 8 && sizeof kFontIdKey - 1 == 3 && sizeof kFontXKey - 1 == 2 &&
              sizeof kFontYKey - 1 == 2 && sizeof kFontWidthKey - 1 == 6 && sizeof kFontHeightKey - 1 == 7 &&
              sizeof kFontXOffsetKey - 1 == 8 && sizeof kFontYOffsetKey - 1 == 8 &&
              sizeof kFontXAdvanceKey - 1 == 9 && sizeof kFontLineHeightKey - 1 == 11 &&
              sizeof kFontFirstKey - 1 == 6 && sizeof kFontSecondKey - 1 == 7 && sizeof kFontAmountKey - 1 == 7);

// ---- UTF converters.

inline constexpr uint32_t kHighSurrogateFirst = 0xD800;
inline constexpr uint32_t kHighSurrogateLast = 0xDBFF;
inline constexpr uint32_t kLowSurrogateFirst = 0xDC00;
inline constexpr uint32_t kLowSurrogateLast = 0xDFFF;
inline constexpr uint32_t kHighestCodePoint = 0x10FFFF;
inline constexpr uint32_t kFirstSupplementary = 0x10000;
inline constexpr uint32_t kReplacementCharacter = 0xFFFD;
inline constexpr int kSurrogateHalfShift = 10;
inline constexpr uint32_t kSurrogateHalfMask = 0x3FF;

// Bytes following a lead byte (the five- and six-byte forms are counted and
// then refused as illegal).
inline constexpr uint8_t utf8_trailing_bytes[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5,
};

// Subtracted from a sequence's accumulated value, by trailing-byte count, to
// remove its marker bits.
inline constexpr uint32_t utf8_offsets[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                             0x03C82080u, 0xFA082080u, 0x82082080u};

// ORed into the lead byte, by byte count.
inline constexpr uint8_t utf8_first_byte_mark[7] = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

}  // namespace vantor
