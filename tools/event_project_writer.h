// Writes event projects, chunked ("RIFF") and flat ("FEV1"), from a model
// built in code; used by the tests, the fuzz seeds and the sample-data tool.
// Names the body gives by string reference are collected into "STRR".
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes/byte_io.h"
#include "sound/formats/constants.h"

namespace vantor::tools {

// Holds one value in the member that the type selects. The writer ignores the other two, so they
// can stay at their defaults.
struct EpUserProperty {
  std::string name;
  uint32_t type = 0;  // 0 integer, 1 real, 2 text, other: no value
  int32_t integer = 0;
  float real = 0.0f;
  std::string text;
};

// A node of the category tree, which owns its children by value. The explicit constructor allows
// EpCategory{"game"} but keeps a bare string from turning into a category unnoticed.
struct EpCategory {
  EpCategory() = default;
  explicit EpCategory(std::string n) : name(std::move(n)) {}
  std::string name;
  float volume = 1.0f;
  float pitch = 0.0f;
  uint32_t playback_limit = 0;
  uint32_t steal_mode = 0;
  std::vector<EpCategory> children;
};

// Ties a layer to a variant set. The fields are stored in the order layered_body writes them, and
// several are left out for older versions.
struct EpPlacement {
  // An index into the model's sets. Versions before 0x270000 store the set's name instead, so the
  // index has to be valid for the link to survive.
  uint16_t variant_set = 0;
  uint32_t v1 = 0, v2 = 0;
  uint32_t switch20 = 0;
  uint32_t play_flags = 0;
  int32_t v9 = -1;
  uint32_t flag100 = 0;
  uint32_t v3 = 0, v4 = 0, v5 = 0, v6 = 0, v7 = 0, v8 = 0;
  uint32_t g = 0, h = 0;
};

struct EpEnvelope {
  // The index of another envelope in the same layer; a negative value means no parent.
  int32_t parent = -1;
  std::string target;  // empty: none
  uint32_t e1 = 0;
  uint32_t flags = 0;
  uint32_t value5 = 0;
  // Indices into the model's properties, not values. From 0x410000 they are stored as they are;
  // older versions get the records they point to.
  std::vector<uint32_t> points;
  uint32_t e2 = 0;
  uint32_t option = 0;
};

struct EpLayer {
  uint16_t flags = 0;
  int16_t l1 = -1;
  // An index into the owning event's parameters. The default 0xFFFF lies past a list of ordinary
  // size, so older versions write an empty name for it.
  uint16_t parameter = 0xFFFF;
  std::vector<EpPlacement> placements;
  std::vector<EpEnvelope> envelopes;
};

struct EpParameter {
  EpParameter() = default;
  explicit EpParameter(std::string n) : name(std::move(n)) {}
  std::string name;
  float r1 = 0.0f, r2 = 1.0f, r3 = 0.0f;
  // Bits 0x1, 0x2, 0x4 and 0x8 matter one by one for versions before 0x100000, which have no flags
  // word and spread them over separate words.
  uint32_t flags = 0;
  float r4 = 0.0f, r5 = 0.0f;
  std::vector<float> stops;
};

// One event with its layers, parameters and links. Fields that a version lacks are dropped when
// writing, so one model can serve several versions.
struct EpEvent {
  uint32_t kind = 8;
  std::string name;
  std::array<uint8_t, 16> identifier{};
  // Sized 23 so that an index equals its number. Slots 0 and 10 are not written; p10 and p10b
  // below go out in the place of the tenth.
  std::array<uint32_t, 23> p{};  // P1 .. P22 at their numbers
  uint32_t instance_limit = 1;
  uint32_t p10 = 0;
  uint32_t p10b = 0;
  uint32_t mode_flags = 0;
  std::array<uint32_t, 8> speakers{};
  uint32_t mode_3d = 2;
  uint32_t s1 = 0, s2 = 0;
  std::vector<EpLayer> layers;
  std::vector<EpParameter> parameters;
  std::vector<EpUserProperty> user_properties;
  // Links by name in every version, written as texts and never through the string table.
  std::vector<std::string> categories;
};

// A node of the group tree; a group's subgroups are stored ahead of its own events.
struct EpGroup {
  EpGroup() = default;
  explicit EpGroup(std::string n) : name(std::move(n)) {}
  std::string name;
  std::vector<EpUserProperty> user_properties;
  std::vector<EpGroup> subgroups;
  std::vector<EpEvent> events;
};

struct EpPlatformValue {
  std::array<uint8_t, 8> bytes{};
  uint32_t word = 0;
};

struct EpBank {
  uint32_t mode = 0;
  uint32_t option = 0;
  // May differ in length from bank_value_count: missing values are written as zeros and surplus
  // ones are ignored.
  std::vector<EpPlatformValue> values;  // the project's value count of them
  std::string name;
};

struct EpPropertyBlock {
  // In the numbering used from 0x410000; old_play_mode converts it for earlier versions.
  uint32_t play_mode = 0;
  int32_t range_low = 0, range_high = 0;
  uint32_t value1 = 0, value2 = 0, flag_a = 0, value3 = 0, value4 = 0;
  float real1 = 0.0f;
  uint32_t value5 = 0, flag_b = 0, value6 = 0, value7 = 0;
  float real2 = 0.0f;
  uint32_t selector = 0;
  float real3 = 0.0f, real4 = 0.0f;
  uint16_t short1 = 0, short2 = 0, short3 = 0;
};

// The kind decides what is stored after the weight: kind 0 writes the file name, a, b and c, kind
// 1 writes a and b, and other kinds write nothing more. For kind 0, a is an index into the model's
// banks.
struct EpVariant {
  uint32_t kind = 0;
  uint32_t weight = 100;
  std::string file_name;
  uint32_t a = 0, b = 0, c = 0;
};

struct EpVariantSet {
  std::string name;
  // An index into the model's blocks. Before 0x2E0000 there is no block table, and the block is
  // written out inside the set instead.
  uint32_t properties = 0;
  std::vector<EpVariant> variants;
};

// A named preset: twenty values.
struct EpPreset {
  std::string name;
  // Indexed by slot number; the order in the file is different and is given by the tables in
  // presets().
  std::array<uint32_t, 20> values{};
};

// The interactive-music section: conditions, the seven tables and the
// settings record.
struct EpMusicCondition {
  // The kind picks the fields stored: "cprm" takes comparison to second, "cms " the three state
  // fields and "cc  " the value. The spaces count, as the text is compared whole and used as a
  // four-character chunk id.
  std::string kind;  // "cprm", "cms ", "cc  "; empty: none
  int8_t comparison = 0;
  uint8_t negate = 0;
  uint32_t parameter_id = 0;
  float first = 0.0f, second = 0.0f;
  int8_t state_kind = 0;
  uint32_t state_first = 0, state_second = 0;
  uint8_t value = 0;
};
struct EpMusicEntry {
  uint32_t id = 0;
  std::string name;
};
struct EpMusicScene {
  uint32_t id = 0;
  // The count is stored in 16 bits, so at most 65535 pairs fit.
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
};
struct EpMusicTheme {
  uint32_t id = 0;
  uint8_t settings[3] = {};
  uint32_t value_1 = 0, value_2 = 0;
  std::vector<uint32_t> ids;
  std::vector<uint32_t> conditional_ids;
  // Written one after another behind the theme's data with no count of their own, so the caller
  // has to keep this list as long as conditional_ids.
  std::vector<EpMusicCondition> conditions;  // one per conditional id
};
struct EpMusicLink {
  uint32_t first = 0, second = 0, flags = 0;
  EpMusicCondition condition;
};
struct EpMusicLinkList {
  uint32_t id = 0;
  std::vector<uint32_t> ids;
};
struct EpMusicSample {
  std::string bank;  // empty: none
  uint32_t index = 0;
};
struct EpMusicSegment {
  uint32_t id = 0, word_1 = 0, word_2 = 0;
  uint8_t byte_1 = 0, byte_2 = 0;
  float real_1 = 0.0f, real_2 = 0.0f;
  uint32_t word_3 = 0;
  uint8_t mode = 0;
  // Versions before 0x330000 have room for one sample and store the first, or an empty one when
  // the list is empty.
  std::vector<EpMusicSample> samples;
};
struct EpMusicSampleName {
  uint32_t segment = 0, sample = 0;
  std::string text;
  int64_t string = -1;  // stored instead of the text's own index when set (damaged files)
};
struct EpMusic {
  bool settings = false;
  float setting_1 = 0.0f, setting_2 = 0.0f;
  std::vector<EpMusicEntry> parameters;  // ids, and the names of the name list
  std::vector<EpMusicEntry> cues;
  std::vector<EpMusicScene> scenes;
  std::vector<EpMusicTheme> themes;
  std::vector<uint32_t> timelines;
  std::vector<EpMusicLink> links;
  std::vector<EpMusicLinkList> link_lists;
  std::vector<EpMusicSegment> segments;
  std::vector<EpMusicSampleName> sample_names;  // an "smpf" sub-chunk when any
  // Tells whether the table part of the section is needed. One filled table brings out all seven,
  // empty ones included. The sample names are not tested, because they are written inside the
  // segment table.
  bool any_table() const {
    return !parameters.empty() || !cues.empty() || !scenes.empty() || !themes.empty() || !timelines.empty() ||
           !links.empty() || !link_lists.empty() || !segments.empty();
  }
};

// The whole project by value. Its parts refer to one another by index into these vectors, so
// inserting or removing an element means updating the indices that point past it.
struct EventProjectModel {
  // Selects the layout of everything written; the model itself stays the same for all versions.
  uint32_t version = sound::kNewestVersion;
  std::string name;
  uint32_t bank_value_count = 1;
  std::vector<EpBank> banks;
  EpCategory root = EpCategory("master");
  std::vector<EpGroup> groups;
  std::vector<EpPropertyBlock> blocks;
  std::vector<EpVariantSet> sets;
  std::vector<EpPreset> presets;
  EpMusic music;
  // Chunked-form chunks around the body.
  std::vector<std::pair<uint32_t, uint32_t>> memory_sizes;  // {index, value}
  uint32_t arena_size = 0;
  // Used in two ways: stored as a chunk in the chunked form, and looked up by envelope points when
  // an older version needs the records in place.
  std::vector<std::array<uint32_t, 3>> properties;  // "EPRP" records
  std::vector<std::string> languages;
  uint32_t language_trailing = 0;
};

// Collects the texts named by reference, each once, in first-use order.
struct StringTable {
  std::vector<std::string> texts;
  // Mirrors the vector: it maps each text to its position there, so the two must grow together.
  std::map<std::string, uint32_t> index;
  // Returns the text's position and adds it at first sight: "a", "b", "a" give 0, 1, 0. Positions
  // are already written into the body, so texts must not be reordered or removed afterwards.
  uint32_t ref(const std::string& s) {
    auto it = index.find(s);
    if (it != index.end()) return it->second;
    const uint32_t i = uint32_t(texts.size());
    texts.push_back(s);
    index.emplace(s, i);
    return i;
  }
};

// Static functions without stored state: what a run collects lives in its own StringTable, and
// nested parts are built as byte vectors from the inside out, because a chunk's size comes before
// its content.
class EventProjectWriter {
 public:
  // The length includes the closing NUL: "ab" gives 3, a, b, 0. An empty text therefore still has
  // length 1 and one NUL, which differs from the bare 0 that some fields use for "none".
  static void text(ByteWriter& w, const std::string& s) {
    w.u32le(uint32_t(s.size() + 1));
    w.text(s);
    w.u8(0);
  }

  // Types other than 0, 1 and 2 end after the type word, so a reader must not expect a value
  // there.
  static void user_property(ByteWriter& w, const EpUserProperty& u) {
    text(w, u.name);
    w.u32le(u.type);
    if (u.type == 0) w.i32le(u.integer);
    if (u.type == 1) w.f32le(u.real);
    if (u.type == 2) text(w, u.text);
  }

  // Writes the tree depth first; the child count before the children is what tells a reader where
  // a level ends.
  static void category(ByteWriter& w, const EpCategory& c, uint32_t version) {
    text(w, c.name);
    w.f32le(c.volume);
    w.f32le(c.pitch);
    if (version >= 0x00290000) {
      w.u32le(c.playback_limit);
      w.u32le(c.steal_mode);
    }
    w.u32le(uint32_t(c.children.size()));
    for (const EpCategory& k : c.children) category(w, k, version);
  }

  // What the body's writers share: the model, its version and the strings
  // named by reference.
  struct Ctx {
    // Held by reference, so the context must not outlive the model or the table; body() makes it
    // for the length of one call.
    const EventProjectModel& m;
    uint32_t v;
    StringTable& strings;
  };

  // A name: a reference into "STRR" from 0x410000, else the text itself.
  static void name(ByteWriter& w, const Ctx& c, const std::string& s) {
    // From this version the call also has a side effect: it may add to the table, so the order of
    // name() calls sets the order of the strings.
    if (c.v >= 0x00410000) {
      w.u32le(c.strings.ref(s));
    } else {
      text(w, s);
    }
  }

  // Older files give envelope parents by name: each envelope is named by
  // its place in the layer.
  static std::string envelope_name(size_t k) { return "envelope " + std::to_string(k); }

  // The old play-mode numbers by the new ones they convert to.
  static uint32_t old_play_mode(uint32_t mode) {
    // The position is the old number and the content the new one: new mode 9 is old 0, new 3 is
    // old 1. A mode with no old number, such as 1, gives 8.
    constexpr uint32_t kNew[8] = {9, 3, 0, 8, 4, 12, 5, 11};
    for (uint32_t k = 0; k < 8; ++k) {
      if (kNew[k] == mode) return k;
    }
    return 8;  // reads as 0
  }

  // Writes one block in the version's layout. The fields have a fixed order, while the versions
  // that introduced them do not ascend, so each test stands alone.
  static void property_block(ByteWriter& w, const EpPropertyBlock& b, uint32_t v) {
    w.u32le(v >= 0x00410000 ? b.play_mode : old_play_mode(b.play_mode));
    // In this span of versions one real, 4 bytes, takes the place of the two range words, 8 bytes.
    // The range is lost here; versions before and after the span keep it.
    if (v >= 0x00220000 && v < 0x00260000) {
      w.f32le(0.0f);  // a rate: no range
    } else {
      w.i32le(b.range_low);
      w.i32le(b.range_high);
    }
    w.u32le(b.value1);
    w.u32le(b.value2);
    if (v >= 0x001B0000) w.u32le(b.flag_a);
    w.u32le(b.value3);
    w.u32le(b.value4);
    if (v >= 0x001B0000) w.f32le(b.real1);
    w.u32le(b.value5);
    if (v >= 0x001B0000) w.u32le(b.flag_b);
    w.u32le(b.value6);
    w.u32le(b.value7);
    if (v >= 0x001B0000) w.f32le(b.real2);
    if (v >= 0x003C0000) w.u32le(b.selector);
    if (v >= 0x00440000) w.f32le(b.real3);
    if (v >= 0x002A0000) w.f32le(b.real4);
    if (v >= 0x003E0000) {
      w.u16le(b.short1);
      w.u16le(b.short2);
    }
    if (v >= 0x003F0000) w.u16le(b.short3);
  }

  // Writes layers, then parameters, then user properties. Older versions link by name, so the
  // model and the event are consulted to turn indices into names.
  static void layered_body(ByteWriter& w, const EpEvent& e, const Ctx& c) {
    const uint32_t v = c.v;
    w.u32le(uint32_t(e.layers.size()));
    for (const EpLayer& l : e.layers) {
      // A zero length stands for the layer's name, since the model has none to give.
      if (v < 0x00270000) w.u32le(0);  // the layer's name
      if (v >= 0x001D0000) {
        w.u16le(l.flags);
      } else {
        // Before 0x1D0000 just bit 0x2 is kept, in a full word instead of a half one.
        w.u32le(l.flags & 0x2);
      }
      if (v >= 0x00250000) w.i16le(l.l1);
      if (v >= 0x00270000) {
        w.u16le(l.parameter);
      } else if (l.parameter < e.parameters.size()) {
        // The index becomes the parameter's name. Unlike text(), the length here leaves out the
        // NUL and none is written: "rpm" gives 3 and three bytes.
        const std::string& p = e.parameters[l.parameter].name;
        w.u32le(uint32_t(p.size()));
        w.text(p);
      } else {
        w.u32le(0);
      }
      if (v >= 0x001D0000) {
        // The counts narrow to 16 bits from this version, so a layer can hold at most 65535
        // placements and as many envelopes.
        w.u16le(uint16_t(l.placements.size()));
        w.u16le(uint16_t(l.envelopes.size()));
      } else {
        w.u32le(uint32_t(l.placements.size()));
        w.u32le(uint32_t(l.envelopes.size()));
      }
      for (const EpPlacement& p : l.placements) {
        if (v >= 0x00270000) {
          w.u16le(p.variant_set);
        } else {
          // An index past the sets gives an empty name rather than a read out of range. The
          // conditional yields a temporary string, and binding it to the const reference keeps it
          // alive to the end of the block.
          const std::string& set = p.variant_set < c.m.sets.size() ? c.m.sets[p.variant_set].name : std::string();
          w.u32le(uint32_t(set.size()));
          w.text(set);
        }
        w.u32le(p.v1);
        w.u32le(p.v2);
        if (v >= 0x001E0000) w.u32le(p.switch20);
        // Bit 0x200 is masked off for versions before 0x310000; the other bits pass unchanged.
        w.u32le(v >= 0x00310000 ? p.play_flags : p.play_flags & ~uint32_t(0x200));
        if (v >= 0x001F0000) w.i32le(p.v9);
        w.u32le(p.flag100);
        w.u32le(p.v3);
        if (v >= 0x00240000) w.u32le(p.v4);
        w.u32le(p.v5);
        // Older versions have two more words at this place. They must be filled, or the following
        // fields would be read 8 bytes early.
        if (v < 0x00340000) w.zeros(8);
        w.u32le(p.v6);
        w.u32le(p.v7);
        w.u32le(p.v8);
        if (v >= 0x00180000) {
          w.u32le(p.g);
          w.u32le(p.h);
        }
      }
      for (size_t k = 0; k < l.envelopes.size(); ++k) {
        const EpEnvelope& x = l.envelopes[k];
        if (v >= 0x00270000) {
          w.i32le(x.parent);
        } else {
          // Both names come from envelope_name, so a parent index of 0 gives "envelope 0", the
          // same text that the layer's first envelope was written with. No check is made that the
          // parent exists.
          text(w, envelope_name(k));
          if (x.parent >= 0) {
            text(w, envelope_name(size_t(x.parent)));
          } else {
            w.u32le(0);
          }
        }
        if (x.target.empty()) {
          // No target is a bare zero length, not text() of an empty string, which would store a
          // length of 1.
          w.u32le(0);
        } else {
          text(w, x.target);
        }
        w.u32le(x.e1);
        if (v >= 0x00260000) w.u32le(x.flags);
        if (v >= 0x00390000) w.u32le(x.value5);
        w.u32le(uint32_t(x.points.size()));
        for (uint32_t point : x.points) {
          // The count above is the same for both forms; only what a point takes differs: one word
          // here, two or three below.
          if (v >= 0x00410000) {
            w.u32le(point);
          } else {
            // Older files hold the entries themselves.
            const std::array<uint32_t, 3> entry = point < c.m.properties.size()
                                                       ? c.m.properties[point]
                                                       : std::array<uint32_t, 3>{0, 0, 1};
            // The fallback of 0, 0, 1 for an index past the records keeps the number of words
            // right. Below 0xD0000 the third word is dropped, giving 8 bytes a point instead of
            // 12.
            w.u32le(entry[0]);
            w.u32le(entry[1]);
            if (v >= 0x000D0000) w.u32le(entry[2]);
          }
        }
        w.u32le(x.e2);
        if (v >= 0x001A0000) w.u32le(x.option);
      }
    }
    // Parameters follow the layers that refer to them, so a reader meets the links before their
    // targets.
    w.u32le(uint32_t(e.parameters.size()));
    for (const EpParameter& p : e.parameters) {
      name(w, c, p.name);
      // Two words that later versions do not have, filled to keep the fields behind them in place.
      if (v < 0x00120000) w.zeros(8);
      w.f32le(p.r1);
      w.f32le(p.r2);
      w.f32le(p.r3);
      if (v >= 0x00100000) {
        w.u32le(p.flags);
        if (v >= 0x00120000) w.f32le(p.r4);
      } else {
        w.u32le(p.flags & 0x1);
        // Turns the bits into a number from 0 to 3, the lowest set bit winning: flags 0x5 write 1
        // above and then 1 here, because 0x2 is clear and 0x4 set. With none of the three set the
        // result is 3.
        if (v >= 0x000B0000) w.u32le((p.flags & 0x2) ? 0 : (p.flags & 0x4) ? 1 : (p.flags & 0x8) ? 2 : 3);
      }
      w.f32le(p.r5);
      if (v >= 0x000C0000) {
        w.u32le(uint32_t(p.stops.size()));
        for (float x : p.stops) w.f32le(x);
      }
    }
    w.u32le(uint32_t(e.user_properties.size()));
    for (const EpUserProperty& u : e.user_properties) user_property(w, u);
  }

  // Writes an event's fixed fields, its layered body and its category names. The numbered fields
  // go out in ascending order, with others between them.
  static void event(ByteWriter& w, const EpEvent& e, const Ctx& c) {
    const uint32_t v = c.v;
    if (v >= 0x00340000) w.u32le(e.kind);
    name(w, c, e.name);
    if (v >= 0x003A0000) w.bytes(e.identifier.data(), 16);
    w.u32le(e.p[1]);
    w.u32le(e.p[2]);
    if (v >= 0x001B0000) w.u32le(e.p[3]);
    if (v >= 0x00200000) w.u32le(e.p[4]);
    if (v >= 0x000A0000) w.u32le(e.p[5]);
    w.u32le(e.instance_limit);
    if (v >= 0x00380000) w.u32le(e.p[6]);
    // Starts at 7 because 6 has its own version test above.
    for (int i = 7; i <= 9; ++i) w.u32le(e.p[size_t(i)]);
    if (v >= 0x00450000) {
      w.u32le(e.p10);
      w.u32le(e.p10b);
    }
    w.u32le(e.mode_flags);  // older files: the music flag
    // The tests nest because each block came on top of the one around it: a version below 0x90000
    // skips to the layers, and one from 0x90000 but below 0xB0000 gets the speakers and three
    // fields.
    if (v >= 0x00090000) {
      for (uint32_t x : e.speakers) w.u32le(x);
      for (int i = 11; i <= 13; ++i) w.u32le(e.p[size_t(i)]);
      if (v >= 0x000B0000) {
        w.u32le(e.mode_3d);
        w.u32le(e.p[14]);
        if (v >= 0x001C0000) w.u32le(e.p[15]);
        w.u32le(e.p[16]);
        if (v >= 0x00120000) w.u32le(e.p[17]);
        if (v >= 0x00130000) {
          w.u32le(e.s1);
          w.u32le(e.s2);
        }
        // The inner tests do not ascend, as later fields were placed ahead of field 20, which is
        // the one present from 0x160000.
        if (v >= 0x00160000) {
          if (v >= 0x002B0000) w.u32le(e.p[18]);
          if (v >= 0x002D0000) w.u32le(e.p[19]);
          w.u32le(e.p[20]);
          if (v >= 0x00440000) w.u32le(e.p[21]);
          if (v >= 0x00280000) w.u32le(e.p[22]);
        }
      }
    }
    layered_body(w, e, c);
    w.u32le(uint32_t(e.categories.size()));
    for (const std::string& x : e.categories) text(w, x);
  }

  // Both counts come before either list. Subgroups are written first, recursively, so a group's
  // own events follow those of its whole subtree.
  static void group(ByteWriter& w, const EpGroup& g, const Ctx& c) {
    name(w, c, g.name);
    if (c.v >= 0x00170000) {
      w.u32le(uint32_t(g.user_properties.size()));
      for (const EpUserProperty& u : g.user_properties) user_property(w, u);
    }
    w.u32le(uint32_t(g.subgroups.size()));
    w.u32le(uint32_t(g.events.size()));
    for (const EpGroup& s : g.subgroups) group(w, s, c);
    for (const EpEvent& e : g.events) event(w, e, c);
  }

  // The body of either form; names by reference from 0x410000, as texts
  // before.
  static std::vector<uint8_t> body(const EventProjectModel& m, StringTable& strings) {
    // Builds the body and, as a side effect, fills the table with the names it refers to; callers
    // need both results.
    const uint32_t v = m.version;
    const Ctx c{m, v, strings};
    ByteWriter w;
    if (v >= 0x00190000) text(w, m.name);
    w.u32le(uint32_t(m.banks.size()));
    if (v >= 0x00410000) w.u32le(m.bank_value_count);
    for (const EpBank& b : m.banks) {
      w.u32le(b.mode);
      if (v >= 0x00140000) w.u32le(b.option);
      if (v >= 0x003D0000) {
        // From 0x3D0000 up to 0x410000 a bank has one value and no count; from 0x410000 the stored
        // count applies to every bank. A bank with too few values is filled up with zeros, so the
        // records stay equal in size.
        const uint32_t count = v >= 0x00410000 ? m.bank_value_count : 1;
        for (uint32_t k = 0; k < count; ++k) {
          const EpPlatformValue pv = k < b.values.size() ? b.values[k] : EpPlatformValue{};
          w.bytes(pv.bytes.data(), 8);
          if (v >= 0x00410000) w.u32le(pv.word);
        }
      }
      text(w, b.name);
    }
    category(w, m.root, v);
    w.u32le(uint32_t(m.groups.size()));
    for (const EpGroup& g : m.groups) group(w, g, c);
    // The block table comes before the sets, which refer to it by index.
    if (v >= 0x002E0000) {
      w.u32le(uint32_t(m.blocks.size()));
      for (const EpPropertyBlock& b : m.blocks) property_block(w, b, v);
    }
    w.u32le(uint32_t(m.sets.size()));
    for (const EpVariantSet& s : m.sets) {
      name(w, c, s.name);
      if (v >= 0x002E0000) {
        w.u32le(s.properties);
      } else {
        // A copy of the block goes into the set itself, so two sets with the same index store it
        // twice. An index past the table gives a block of default values.
        property_block(w, s.properties < m.blocks.size() ? m.blocks[s.properties] : EpPropertyBlock{}, v);
      }
      w.u32le(uint32_t(s.variants.size()));
      for (const EpVariant& x : s.variants) {
        w.u32le(x.kind);
        if (v >= 0x000E0000) w.u32le(x.weight);
        if (x.kind == 0) {
          text(w, x.file_name);
          if (v >= 0x00410000) {
            w.u32le(x.a);
          } else {
            // The bank is given by name; an index past the banks gives an empty text.
            text(w, x.a < m.banks.size() ? m.banks[x.a].name : std::string());
          }
          w.u32le(x.b);
          if (v >= 0x00080000) w.u32le(x.c);
        } else if (x.kind == 1) {
          w.u32le(x.a);
          w.u32le(x.b);
        }
      }
    }
    if (v >= 0x00150000) presets(w, m.presets, v);
    if (v >= 0x002F0000) w.bytes(music(m.music, v));
    return w.take();
  }

  // The values in the file's order (the words the reader skips are 0).
  static void presets(ByteWriter& w, const std::vector<EpPreset>& list, uint32_t version) {
    constexpr int kSkip = -1;
    constexpr int kFirst[] = {3, 4, kSkip, 6, 7, 9, 10, 11, 12, 17, 18, 15};
    constexpr int kExtra[] = {5, 16};
    // Together the tables cover all 20 slots. The file holds 12 + 19 = 31 words for a preset, or
    // 33 from 0x1C0000, where slots 5 and 16 are written a second time.
    constexpr int kLast[] = {0, 1, kSkip, 2, 5, 8, kSkip, kSkip, kSkip, kSkip, kSkip, kSkip, kSkip, kSkip, 13, 14,
                             kSkip, 16, 19};
    w.u32le(uint32_t(list.size()));
    for (const EpPreset& p : list) {
      text(w, p.name);
      // Writes one word, 0 for a skipped place, so that positions in the file stay fixed whatever
      // the preset holds.
      const auto put = [&](int slot) { w.u32le(slot == kSkip ? 0 : p.values[size_t(slot)]); };
      for (int slot : kFirst) put(slot);
      if (version >= 0x001C0000) {
        for (int slot : kExtra) put(slot);
      }
      for (int slot : kLast) put(slot);
    }
  }

  // A music sub-chunk: size (header included), id (reversed before
  // 0x300000), the body.
  static std::vector<uint8_t> music_chunk(const char* id, const std::vector<uint8_t>& body, uint32_t version) {
    ByteWriter w;
    // The size counts its own 8 bytes of header: a body of 2 bytes gives 10. That differs from
    // chunk() below, which stores the data size alone and pads; nothing is padded here.
    w.u32le(uint32_t(body.size() + 8));
    std::string text(id, 4);
    // The id is stored backwards before 0x300000: "prmh" becomes "hmrp".
    if (version < 0x00300000) text = std::string(text.rbegin(), text.rend());
    w.text(text);
    w.bytes(body.data(), body.size());
    return w.take();
  }

  // Texts are joined first because their total size goes ahead of the ids. For "a" and "bc" the
  // header holds 2 and 5. Ids and texts share one order, which is their only link; the total must
  // fit 16 bits.
  static std::vector<uint8_t> music_names(const std::vector<EpMusicEntry>& entries, uint32_t version) {
    ByteWriter names;
    for (const EpMusicEntry& e : entries) {
      names.text(e.name);
      names.u8(0);
    }
    ByteWriter w;
    w.u16le(uint16_t(entries.size()));
    w.u16le(uint16_t(names.size()));
    for (const EpMusicEntry& e : entries) w.u32le(e.id);
    w.bytes(names.bytes());
    return music_chunk("entl", w.bytes(), version);
  }

  static std::vector<uint8_t> music_count(const char* id, size_t n, uint32_t version) {
    ByteWriter w;
    w.u16le(uint16_t(n));
    return music_chunk(id, w.bytes(), version);
  }

  // Wraps the condition in two chunks, its kind inside "cond". A "cprm" body has 14 bytes, so its
  // chunk has 22 and the outer one 30.
  static std::vector<uint8_t> music_condition(const EpMusicCondition& c, uint32_t version) {
    ByteWriter inner;
    if (c.kind == "cprm") {
      inner.u8(uint8_t(c.comparison));
      inner.u8(c.negate);
      inner.u32le(c.parameter_id);
      inner.f32le(c.first);
      inner.f32le(c.second);
    } else if (c.kind == "cms ") {
      inner.u8(uint8_t(c.state_kind));
      inner.u32le(c.state_first);
      inner.u32le(c.state_second);
    } else if (c.kind == "cc  ") {
      inner.u8(c.value);
    }
    // No condition is still written, as a "cond" chunk of 8 bytes with nothing inside, so the
    // place after a link's data is filled either way.
    if (c.kind.empty()) return music_chunk("cond", {}, version);
    return music_chunk("cond", music_chunk(c.kind.c_str(), inner.bytes(), version), version);
  }

  // Builds the music section as nested chunks, each finished before it goes into its parent.
  // Without settings and tables it is a bare header of 8 bytes.
  static std::vector<uint8_t> music(const EpMusic& m, uint32_t v) {
    ByteWriter body;
    if (m.settings) {
      ByteWriter s;
      s.f32le(m.setting_1);
      s.f32le(m.setting_2);
      body.bytes(music_chunk("sett", s.bytes(), v));
    }
    if (m.any_table()) {
      ByteWriter t;
      // The pattern of the tables: a count chunk, then one data chunk for each element. The
      // parameters add their name list at the end.
      t.bytes(music_count("prmh", m.parameters.size(), v));
      for (const EpMusicEntry& p : m.parameters) {
        ByteWriter d;
        d.u32le(p.id);
        t.bytes(music_chunk("prmd", d.bytes(), v));
      }
      t.bytes(music_names(m.parameters, v));
      body.bytes(music_chunk("prms", t.bytes(), v));
      // Cues have no count chunk; their name list already holds the count and the ids.
      body.bytes(music_chunk("cues", music_names(m.cues, v), v));
      ByteWriter scenes;
      scenes.bytes(music_count("scnh", m.scenes.size(), v));
      for (const EpMusicScene& s : m.scenes) {
        ByteWriter d;
        d.u32le(s.id);
        d.u16le(uint16_t(s.pairs.size()));
        for (const auto& [a, b] : s.pairs) {
          d.u32le(a);
          d.u32le(b);
        }
        scenes.bytes(music_chunk("scnd", d.bytes(), v));
      }
      body.bytes(music_chunk("scns", scenes.bytes(), v));
      ByteWriter themes;
      themes.bytes(music_count("thmh", m.themes.size(), v));
      for (const EpMusicTheme& h : m.themes) {
        ByteWriter d;
        d.u32le(h.id);
        d.bytes(h.settings, 3);
        d.u32le(h.value_1);
        if (v >= 0x00350000) d.u32le(h.value_2);
        // The two id lists have a count each and lie back to back, and the conditions follow
        // outside this data chunk.
        d.u16le(uint16_t(h.ids.size()));
        for (uint32_t id : h.ids) d.u32le(id);
        d.u16le(uint16_t(h.conditional_ids.size()));
        for (uint32_t id : h.conditional_ids) d.u32le(id);
        ByteWriter theme;
        theme.bytes(music_chunk("thmd", d.bytes(), v));
        for (const EpMusicCondition& c : h.conditions) theme.bytes(music_condition(c, v));
        themes.bytes(music_chunk("thm ", theme.bytes(), v));
      }
      body.bytes(music_chunk("thms", themes.bytes(), v));
      ByteWriter timelines;
      timelines.bytes(music_count("tlnh", m.timelines.size(), v));
      for (uint32_t id : m.timelines) {
        ByteWriter d;
        d.u32le(id);
        timelines.bytes(music_chunk("tlnd", d.bytes(), v));
      }
      body.bytes(music_chunk("tlns", timelines.bytes(), v));
      ByteWriter links;
      links.bytes(music_count("lnkh", m.links.size(), v));
      for (const EpMusicLink& l : m.links) {
        ByteWriter d;
        d.u32le(l.first);
        d.u32le(l.second);
        if (v >= 0x003B0000) d.u32le(l.flags);
        ByteWriter link;
        link.bytes(music_chunk("lnkd", d.bytes(), v));
        link.bytes(music_condition(l.condition, v));
        links.bytes(music_chunk("lnk ", link.bytes(), v));
      }
      // The link lists have no table of their own: they follow the links inside "lnks", with a
      // separate count.
      links.bytes(music_count("lfsh", m.link_lists.size(), v));
      for (const EpMusicLinkList& l : m.link_lists) {
        ByteWriter d;
        d.u32le(l.id);
        d.u16le(uint16_t(l.ids.size()));
        for (uint32_t id : l.ids) d.u32le(id);
        links.bytes(music_chunk("lfsd", d.bytes(), v));
      }
      body.bytes(music_chunk("lnks", links.bytes(), v));
      ByteWriter segments;
      segments.bytes(music_count("sgmh", m.segments.size(), v));
      for (const EpMusicSegment& g : m.segments) {
        ByteWriter d;
        d.u32le(g.id);
        d.u32le(g.word_1);
        if (v >= 0x00350000) d.u32le(g.word_2);
        // Older files hold one sample, without a set.
        const auto sample = [&](ByteWriter& w, const EpMusicSample& s) {
          if (s.bank.empty()) {
            w.u32le(0);
          } else {
            text(w, s.bank);
          }
          w.u32le(s.index);
        };
        // In the older layout the sample sits here, ahead of the two bytes, not in a set at the
        // end.
        if (v < 0x00330000) sample(d, g.samples.empty() ? EpMusicSample{} : g.samples[0]);
        d.u8(g.byte_1);
        d.u8(g.byte_2);
        d.f32le(g.real_1);
        d.f32le(g.real_2);
        d.u32le(g.word_3);
        // An older segment is complete at this point; going on would add a sample set to it.
        if (v < 0x00330000) {
          segments.bytes(music_chunk("sgmd", d.bytes(), v));
          continue;
        }
        ByteWriter head;
        head.u8(g.mode);
        head.u32le(uint32_t(g.samples.size()));
        ByteWriter set;
        set.bytes(music_chunk("smph", head.bytes(), v));
        for (const EpMusicSample& s : g.samples) {
          ByteWriter smp;
          sample(smp, s);
          set.bytes(music_chunk("smp ", smp.bytes(), v));
        }
        // The sample set is a chunk inside the segment's own data, after its last word, so the
        // size of "sgmd" includes it.
        d.bytes(music_chunk("smps", set.bytes(), v));
        segments.bytes(music_chunk("sgmd", d.bytes(), v));
      }
      if (!m.sample_names.empty()) {
        ByteWriter table;
        table.u32le(uint32_t(m.sample_names.size()));
        // Offsets count from the start of the joined texts: "a" and "bc" give 0 and 2, and the
        // total after them is 5.
        uint32_t at = 0;
        ByteWriter texts;
        for (const EpMusicSampleName& n : m.sample_names) {
          table.u32le(at);
          texts.text(n.text);
          texts.u8(0);
          at += uint32_t(n.text.size() + 1);
        }
        table.u32le(uint32_t(texts.size()));
        table.bytes(texts.bytes());
        ByteWriter map;
        map.u32le(uint32_t(m.sample_names.size()));
        for (size_t i = 0; i < m.sample_names.size(); ++i) {
          map.u32le(m.sample_names[i].segment);
          map.u32le(m.sample_names[i].sample);
          // Texts are not merged, so a row's own position is its string index. The override is
          // narrowed to 32 bits and not checked against the table.
          map.u32le(m.sample_names[i].string >= 0 ? uint32_t(m.sample_names[i].string) : uint32_t(i));
        }
        ByteWriter smpf;
        smpf.bytes(music_chunk("str ", table.bytes(), v));
        smpf.bytes(music_chunk("smpm", map.bytes(), v));
        segments.bytes(music_chunk("smpf", smpf.bytes(), v));
      }
      body.bytes(music_chunk("sgms", segments.bytes(), v));
    }
    return music_chunk(sound::kCompId, body.bytes(), v);
  }

  // One chunk: id, size and the data, padded to an even length.
  static std::vector<uint8_t> chunk(const char* id, const std::vector<uint8_t>& data) {
    ByteWriter w;
    w.text(std::string(id, 4));
    w.u32le(uint32_t(data.size()));
    w.bytes(data.data(), data.size());
    if (data.size() & 1) w.u8(0);
    return w.take();
  }

  // Used in both forms: wrapped in a chunk, or bare in the flat layout from 0x400000.
  static std::vector<uint8_t> obct(const std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
    ByteWriter w;
    w.u32le(uint32_t(pairs.size()));
    for (const auto& p : pairs) {
      w.u32le(p.first);
      w.u32le(p.second);
    }
    return w.take();
  }

  // A count, one offset for each string, then the strings with their NULs. Offsets start at 0 for
  // the first text rather than at the chunk's start, and follow the order in which the body asked
  // for the names.
  static std::vector<uint8_t> strr(const StringTable& strings) {
    ByteWriter w;
    w.u32le(uint32_t(strings.texts.size()));
    uint32_t at = 0;
    for (const std::string& s : strings.texts) {
      w.u32le(at);
      at += uint32_t(s.size() + 1);
    }
    for (const std::string& s : strings.texts) {
      w.text(s);
      w.u8(0);
    }
    return w.take();
  }

  // Puts the size word and a zero word ahead of the body.
  static std::vector<uint8_t> lgcy(uint32_t arena_size, const std::vector<uint8_t>& body) {
    ByteWriter w;
    w.u32le(arena_size);
    w.u32le(0);
    w.bytes(body.data(), body.size());
    return w.take();
  }

  static std::vector<uint8_t> eprp(const std::vector<std::array<uint32_t, 3>>& records) {
    ByteWriter w;
    w.u32le(uint32_t(records.size()));
    for (const auto& r : records) {
      for (uint32_t v : r) w.u32le(v);
    }
    return w.take();
  }

  // The trailing word comes after the last name, so it is reached only by reading past all of
  // them.
  static std::vector<uint8_t> lang(const std::vector<std::string>& names, uint32_t trailing) {
    ByteWriter w;
    w.u32le(uint32_t(names.size()));
    for (const std::string& n : names) text(w, n);
    w.u32le(trailing);
    return w.take();
  }

  // RIFF / "FEV " / "FMT " / "LIST" of `list_type` holding `chunks`;
  // `form_delta` moves the stored form size off its true value.
  static std::vector<uint8_t> riff(uint32_t version, const std::vector<std::vector<uint8_t>>& chunks,
                                   const char* list_type = sound::kProjType, int64_t form_delta = 0) {
    ByteWriter list;
    list.text(std::string(list_type, 4));
    for (const auto& c : chunks) list.bytes(c.data(), c.size());
    const std::vector<uint8_t> list_chunk = chunk(sound::kListId, list.bytes());
    ByteWriter w;
    w.text(sound::kRiffId);
    // Counts what follows the size word: form type 4, format header 8, version 4 and the list
    // chunk. With no chunks the list takes 12 bytes, the form size is 28 and the file 36.
    const uint32_t form = uint32_t(4 + 8 + 4 + list_chunk.size());
    // The sum is made in 64 bits so that a negative delta works before the result is cut to 32.
    w.u32le(uint32_t(int64_t(form) + form_delta));
    w.text(sound::kFormType);
    w.text(sound::kFmtId);
    w.u32le(4);
    w.u32le(version);
    w.bytes(list_chunk.data(), list_chunk.size());
    return w.take();
  }

  // The chunked form: "OBCT", "STRR", "LGCY", "EPRP", "LANG".
  static std::vector<uint8_t> write(const EventProjectModel& m) {
    StringTable strings;
    // The body must be built before the chunk list below, because it fills the string table that
    // "STRR" is written from, although that chunk comes first in the file.
    const std::vector<uint8_t> b = body(m, strings);
    return riff(m.version, {chunk(sound::kObctId, obct(m.memory_sizes)), chunk(sound::kStrrId, strr(strings)),
                            chunk(sound::kLgcyId, lgcy(m.arena_size, b)), chunk(sound::kEprpId, eprp(m.properties)),
                            chunk(sound::kLangId, lang(m.languages, m.language_trailing))});
  }

  // The flat form: "FEV1", the version, the pool size word (from
  // 0x2E0000), a reserved word (from 0x320000), the memory-size table (from
  // 0x400000) and the body.
  static std::vector<uint8_t> write_flat(const EventProjectModel& m) {
    StringTable strings;
    const std::vector<uint8_t> b = body(m, strings);
    ByteWriter w;
    w.text(sound::kFlatMagic);
    w.u32le(m.version);
    // These three tests decide how far into the file the body starts, so they have to agree with
    // the version word just written.
    if (m.version >= 0x002E0000) w.u32le(m.arena_size);
    if (m.version >= 0x00320000) w.u32le(0);
    if (m.version >= 0x00400000) w.bytes(obct(m.memory_sizes));
    w.bytes(b.data(), b.size());
    return w.take();
  }
};

}  // namespace vantor::tools
