// The state record on the wire and the state component that carries it:
// byte-exact little-endian round trips, and short streams that change
// nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "game/scoring/event_channels.h"

namespace vantor {
namespace {

// The seven integers all differ, so two fields swapped on the wire would show up. The -1 checks
// that the sign survives, and 0x01020304 has four different bytes, so it reveals the byte order.
StateRecord sample_record() {
  StateRecord r;
  r.position = Vec4{1.0f, 2.0f, -3.0f, 0.0f};
  r.facing = Vec4{0.0f, 0.0f, 1.0f, 0.5f};
  r.slot_word_a = 3;
  r.slot_word_b = -1;
  r.owner_value = 1;
  r.entry_index = 2;
  r.value_a = 0x01020304;
  r.value_b = 5;
  r.kind_value = 6;
  return r;
}

// Compares field by field, so padding in the struct cannot cause a false difference. The vectors
// are compared by their bytes, which makes the round trip bit-exact.
bool same(const StateRecord& a, const StateRecord& b) {
  return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
         std::memcmp(&a.facing, &b.facing, sizeof a.facing) == 0 && a.slot_word_a == b.slot_word_a &&
         a.slot_word_b == b.slot_word_b && a.owner_value == b.owner_value && a.entry_index == b.entry_index &&
         a.value_a == b.value_a && a.value_b == b.value_b && a.kind_value == b.kind_value;
}

// The buffer is larger than a record, and the result is cut to what the writer reports, so a
// record written too long would show in the size instead of being clipped.
std::vector<uint8_t> written(const StateRecord& r) {
  uint8_t buffer[128];
  MessageStream writer = MessageStream::writer(buffer, sizeof buffer);
  state_record_write(r, &writer);
  return std::vector<uint8_t>(buffer, buffer + writer.written());
}

TEST(StateRecordStream, TheRecordIsSixtyLittleEndianBytesAndReadsBackWhole) {
  const std::vector<uint8_t> bytes = written(sample_record());
  // This has to stop the test on failure, because the slices below index up to byte 52.
  ASSERT_EQ(bytes.size(), kStateRecordSize);
  // 1.0f is 0x3F800000, so its lowest byte comes first: 00 00 80 3F.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0, 0, 0x80, 0x3F}));
  // The two vectors take 32 bytes and the four integers before value_a take 16, which puts value_a
  // at offset 48. Two more integers follow it and end the record at 60.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 48, bytes.begin() + 52), (std::vector<uint8_t>{4, 3, 2, 1}));
  StateRecord back;
  MessageStream reader = MessageStream::reader(bytes.data(), bytes.size());
  ASSERT_TRUE(state_record_read(&back, &reader));
  EXPECT_TRUE(same(back, sample_record()));
  EXPECT_EQ(written(back), bytes);

  // One byte short: nothing of the record is taken.
  StateRecord kept;
  // With 59 bytes just the last integer is incomplete, yet the fields before it must not be stored
  // either.
  MessageStream short_reader = MessageStream::reader(bytes.data(), bytes.size() - 1);
  EXPECT_FALSE(state_record_read(&kept, &short_reader));
  EXPECT_TRUE(short_reader.failed());
  EXPECT_TRUE(same(kept, StateRecord{}));
}

TEST(StateRecordStream, TheComponentAppliesOnlyWhenAskedAndConsumesTheRecordEitherWay) {
  const std::vector<uint8_t> bytes = written(sample_record());
  StateComponent* component = named_component_construct(StateRecord{});
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->type_key, state_component_type_key());
  EXPECT_EQ(component->flag, 0);
  // Two records back to back show that the first read leaves the stream exactly at the start of
  // the second.
  std::vector<uint8_t> twice = bytes;
  twice.insert(twice.end(), bytes.begin(), bytes.end());
  MessageStream reader = MessageStream::reader(twice.data(), twice.size());
  component->read(&reader, false);
  // A read that is not applied must still move on by the full 60 bytes, or whatever follows in the
  // stream would be read from the wrong place.
  EXPECT_EQ(reader.position, kStateRecordSize);
  EXPECT_TRUE(same(component->record, StateRecord{}));
  component->read(&reader, true);
  EXPECT_EQ(reader.position, 2 * kStateRecordSize);
  EXPECT_TRUE(same(component->record, sample_record()));

  // The buffer has room for exactly one record, so the component can add nothing of its own around
  // it.
  uint8_t buffer[kStateRecordSize];
  MessageStream writer = MessageStream::writer(buffer, sizeof buffer);
  component->write(&writer);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + writer.written()), bytes);
  // No registry took this component, so the test still owns it.
  delete component;
}

// A registry that takes or refuses what it is handed, and says whether its
// components are gone.
class Registry : public ComponentRegistry {
 public:
  // Returning true means the registry now owns the component and has set made; returning false
  // leaves the component with the caller, who must destroy it. The key is noted before the
  // refusal, so refused calls are recorded too.
  bool component_register(uint32_t key, StateComponent* component, Destructible** made) override {
    keys.push_back(key);
    if (!take) return false;
    kept.reset(component);
    *made = &answer;
    return true;
  }
  bool take = true;
  std::vector<uint32_t> keys;
  std::unique_ptr<StateComponent> kept;
  Destructible answer;
};

TEST(StateRecordStream, AnAttachedComponentCarriesACopyUnderTheTypeKeyOrIsDestroyedWhenRefused) {
  Registry registry;
  // A null registry gives null and registers nothing, which is why the key list at the end has two
  // entries for three attach calls.
  EXPECT_EQ(named_component_attach(nullptr, sample_record()), nullptr);
  EXPECT_EQ(named_component_attach(&registry, sample_record()), &registry.answer);
  ASSERT_NE(registry.kept, nullptr);
  EXPECT_TRUE(same(registry.kept->record, sample_record()));
  EXPECT_EQ(registry.kept->flag, 0);
  // Refused: nothing made, and the component does not outlive the call
  // (the leak check would find it).
  registry.take = false;
  EXPECT_EQ(named_component_attach(&registry, StateRecord{}), nullptr);
  // The refused component carried a blank record, so this shows that the one kept earlier was not
  // replaced.
  EXPECT_TRUE(same(registry.kept->record, sample_record()));
  // One type key, computed once, for every attach.
  EXPECT_EQ(registry.keys, (std::vector<uint32_t>{state_component_type_key(), state_component_type_key()}));
}

}  // namespace
}  // namespace vantor
