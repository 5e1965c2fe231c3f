// Plain and member remote methods: registration, call building, delivery on
// every machine, authority, byte strings and the eight-word argument.
#include "core/shared/remote_methods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/objects/hashes.h"
#include "core/shared/member_methods.h"
#include "core/shared/object_message.h"
#include "core/session/session_constants.h"
#include "core/session/session_manager.h"
#include "core/session/session_messages.h"
#include "../net_game.h"
#include "platform/bytes/byte_io.h"

namespace vantor {
namespace {

namespace sc = session_constants;
using testing::NetGame;
using testing::NetWorld;

int local_calls = 0;
void counted_a(Destructible*, uint32_t) { local_calls += 1; }
void counted_b(Destructible*, uint32_t) { local_calls += 1; }
void counted_c(Destructible*, uint32_t) { local_calls += 1; }

TEST(RemoteMethodRegistration, OnceByHandlerAndOnceByKey) {
  MethodTypeMap map;
  MethodRegistry<IntSignature>* registry = method_registry_int();
  const size_t before = registry->size();
  const uint32_t k1 = name_key("registration.first");
  const uint32_t k2 = name_key("registration.second");
  remote_method_register_int(&map, &counted_a, &k1, 0, "first", 1);
  remote_method_register_int(&map, &counted_a, &k2, 0, "first again", 1);  // the same handler
  EXPECT_EQ(registry->size(), before + 1);
  EXPECT_EQ(map.size(), 1u);
  remote_method_register_int(&map, &counted_b, &k1, 0, "collides", 1);  // a taken key
  EXPECT_EQ(registry->size(), before + 1);
  EXPECT_EQ(map.size(), 1u);
  NamedEntry* entry = map_find_value(&map, &k1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name, "first");
  EXPECT_EQ(entry->key, k1);
  EXPECT_EQ(map_find_value(&map, &k2), nullptr);
  // The key of an empty name.
  EXPECT_EQ(name_key(""), 0xFFFFFFFFu);
  // A method that lost its key builds only null messages.
  NetWorld w(1);
  NetGame* game = w.make(0, 0, 1);
  CallMessageInt message;
  call_message_make_int(&message, &game->shared, game, &counted_b);
  EXPECT_EQ(message.kind, sc::kNoKey);
  EXPECT_EQ(message.target, nullptr);
  EXPECT_STREQ(message.name, sc::kEmptyMethodName);
  // With the registry's own map the first handler builds a message.
  remote_method_register_int(static_map_get(), &counted_c, &k2, 0, "third", 0);
  call_message_make_int(&message, &game->shared, game, &counted_c);
  EXPECT_EQ(message.kind, k2);
  EXPECT_EQ(message.target_id, game->shared.key);
  EXPECT_EQ(message.target, game);
  EXPECT_STREQ(message.name, "third");
}

TEST(RemoteMethodCalls, BuiltOnlyForTheOwnerAndWhereAllowed) {
  NetWorld w(2);
  w.hub.place_all();
  NetGame* remote_owned = w.make(0, 1, 1);  // machine 0 sees slot 1's object
  NetGame* other = w.make(0, 0, 2);
  SessionContextScope scope(w.context(0));
  struct Case {
    const char* what;
    NetGame* object;
    Destructible* target;
    Int2Signature::Handler handler;
    bool full;
  };
  for (const Case& c : std::vector<Case>{
           {"open, remote object", remote_owned, remote_owned, &NetGame::pair_open, true},
           {"owner only, remote object", remote_owned, remote_owned, &NetGame::pair_owner, false},
           {"owner only, local object", other, other, &NetGame::pair_owner, true},
           {"null target", other, nullptr, &NetGame::pair_open, false},
           {"not the object's owner", other, remote_owned, &NetGame::pair_open, false},
       }) {
    CallMessageInt2 message;
    call_message_make_int2(&message, &c.object->shared, c.target, c.handler);
    EXPECT_EQ(message.kind != sc::kNoKey, c.full) << c.what;
    EXPECT_EQ(message.target != nullptr, c.full) << c.what;
  }
  // A null message sends nothing and runs nothing.
  CallMessageInt2 refused;
  call_message_make_int2(&refused, &remote_owned->shared, remote_owned, &NetGame::pair_owner);
  EXPECT_FALSE(remote_call_send_u32_u32(&refused, 1, 2));
  EXPECT_TRUE(w.hub.wire.empty());
  EXPECT_TRUE(remote_owned->calls.empty());
}

// Every signature, called on one machine, runs once on each of three.
TEST(RemoteMethodCalls, EverySignatureRunsOnceEverywhereWithTheSameArguments) {
  NetWorld w(3);
  w.hub.join_all();
  NetGame* host = w.create(0, 11);
  w.hub.manager_steps(2);
  std::vector<NetGame*> everywhere = {host, w.received(1), w.received(2)};
  for (NetGame* g : everywhere) ASSERT_NE(g, nullptr);

  const uint8_t blob[] = {9, 8, 7, 6, 5};
  IdRecord slots;
  for (uint32_t i = 0; i < 8; ++i) slots.words[i] = 0x1000 * i + 1;
  slots.id.value = 77;  // does not travel
  // caller machine, then the call; the open methods from a client, the
  // owner-only ones from the host.
  const auto call_all = [&](int caller) {
    SessionContextScope scope(w.context(caller));
    NetGame* g = everywhere[size_t(caller)];
    const bool host_side = caller == 0;
    CallMessageInt2 pair;
    call_message_make_int2(&pair, &g->shared, g, host_side ? &NetGame::pair_owner : &NetGame::pair_open);
    EXPECT_TRUE(remote_call_send_u32_u32(&pair, 0xDEADBEEF, 7));
    CallMessageInt one;
    call_message_make_int(&one, &g->shared, g, host_side ? &NetGame::int_owner : &NetGame::int_open);
    EXPECT_TRUE(remote_call_send_u32(&one, 0x01020304));
    CallMessageFloat real;
    call_message_make_float(&real, &g->shared, g, host_side ? &NetGame::float_owner : &NetGame::float_open);
    uint8_t buffer[sc::kMessageBufferSize];
    MessageStream args = MessageStream::writer(buffer, sizeof(buffer));
    args.write_f32(-2.5f);
    EXPECT_TRUE(object_message_send(&real, &args));
    CallMessageBytes bytes;
    call_message_make_bytes(&bytes, &g->shared, g, host_side ? &NetGame::bytes_owner : &NetGame::bytes_open);
    EXPECT_TRUE(message_send_bytes(&bytes, blob, sizeof(blob)));
    MemberCallMessageU32 word;
    member_call_message_make_a(&word, &g->shared, g,
                                 host_side ? member_method_reference<&NetGame::word_owner>()
                                           : member_method_reference<&NetGame::word_open>());
    EXPECT_TRUE(remote_call_send_u32(&word, 42));
    MemberCallMessageF32 f;
    member_call_message_make_b(&f, &g->shared, g,
                                 host_side ? member_method_reference<&NetGame::real_owner>()
                                           : member_method_reference<&NetGame::real_open>());
    EXPECT_TRUE(member_call_send_f32(&f, 0.25f));
    MemberCallMessageWords8 table;
    member_call_message_make_c(&table, &g->shared, g,
                    host_side ? member_method_reference<&NetGame::slots_owner>()
                              : member_method_reference<&NetGame::slots_open>());
    EXPECT_TRUE(member_call_send_words8(&table, slots));
  };
  call_all(1);
  call_all(0);
  w.hub.pump();
  const std::vector<uint32_t> slot_words(std::begin(slots.words), std::end(slots.words));
  for (size_t m = 0; m < everywhere.size(); ++m) {
    const std::vector<testing::CallRecord>& calls = everywhere[m]->calls;
    std::vector<std::string> names;
    for (const auto& c : calls) names.push_back(c.method);
    std::vector<std::string> expected;
    for (const char* kind : {"pair", "int", "float", "bytes", "word", "real", "slots"}) {
      expected.push_back(std::string(kind) + "_open");
      expected.push_back(std::string(kind) + "_owner");
    }
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << m;
    const std::map<std::string, std::vector<uint32_t>> words = {
        {"pair", {0xDEADBEEF, 7}}, {"int", {0x01020304}}, {"word", {42}}, {"slots", slot_words}};
    for (const auto& c : calls) {
      SCOPED_TRACE(c.method);
      const std::string kind = c.method.substr(0, c.method.find('_'));
      if (kind == "float" || kind == "real") {
        EXPECT_EQ(c.real, kind == "float" ? -2.5f : 0.25f);
      } else if (kind == "bytes") {
        EXPECT_EQ(c.bytes, std::vector<uint8_t>(blob, blob + sizeof(blob)));
      } else {
        EXPECT_EQ(c.words, words.at(kind));
      }
    }
  }
  // The wire form of the pair call: header, kind, the two words.
  const auto wire = w.sent_by(1, sc::kTypeObjectMessage);
  ASSERT_FALSE(wire.empty());
  const std::vector<uint8_t>& b = wire[0]->bytes;
  ASSERT_EQ(b.size(), 24u);
  EXPECT_EQ(load_le16(&b[2]), 12);
  EXPECT_EQ(load_le32(&b[4]), host->shared.key);
  EXPECT_EQ(load_le32(&b[8]), 1u);
  EXPECT_EQ(load_le32(&b[12]), NetGame::key("pair_open"));
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 16, b.end()),
            (std::vector<uint8_t>{0xEF, 0xBE, 0xAD, 0xDE, 7, 0, 0, 0}));
}

// The three-word and no-argument calls: run once on every machine, the
// three words little-endian on the wire; refused calls and short payloads
// run nothing.
TEST(RemoteMethodCalls, ThreeWordAndNoArgumentCalls) {
  NetWorld w(2);
  w.hub.join_all();
  NetGame* host = w.create(0, 21);
  w.hub.manager_steps(2);
  NetGame* client = w.received(1);
  ASSERT_NE(client, nullptr);
  {
    SessionContextScope scope(w.context(1));
    RemoteCall3 triple;
    remote_call3_init(&triple, &client->shared, client, &NetGame::triple_open);
    EXPECT_TRUE(remote_call3_send(&triple, 1, 2, 3));
    RemoteCall0 none;
    remote_call0_init(&none, &client->shared, client, &NetGame::none_open);
    EXPECT_TRUE(remote_call0_send(&none));
    // Not the owner's object, and owner-only from a machine without
    // authority: null calls.
    RemoteCall3 refused;
    remote_call3_init(&refused, &client->shared, host, &NetGame::triple_open);
    EXPECT_EQ(refused.kind, sc::kNoKey);
    EXPECT_FALSE(remote_call3_send(&refused, 4, 5, 6));
    RemoteCall0 restricted;
    remote_call0_init(&restricted, &client->shared, client, &NetGame::none_owner);
    EXPECT_EQ(restricted.kind, sc::kNoKey);
  }
  w.hub.pump();
  for (NetGame* g : {host, client}) {
    ASSERT_EQ(g->calls.size(), 2u);
    EXPECT_EQ(g->calls[0].method, "triple_open");
    EXPECT_EQ(g->calls[0].words, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(g->calls[1].method, "none_open");
  }
  const auto wire = w.sent_by(1, sc::kTypeObjectMessage);
  ASSERT_EQ(wire.size(), 2u);
  const std::vector<uint8_t>& b = wire[0]->bytes;
  ASSERT_EQ(b.size(), 28u);
  EXPECT_EQ(load_le32(&b[12]), NetGame::key("triple_open"));
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 16, b.end()),
            (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));
  EXPECT_EQ(wire[1]->bytes.size(), 16u);
  EXPECT_EQ(load_le32(&wire[1]->bytes[12]), NetGame::key("none_open"));
  // A payload shorter than three words calls nothing; the descriptor
  // delivers from the bytes alone.
  RemoteMethod3* d = method_descriptor_find(remote_methods3_get(), &NetGame::triple_open);
  ASSERT_NE(d, nullptr);
  const uint8_t shortp[8] = {1, 0, 0, 0, 2, 0, 0, 0};
  MessageStream r = MessageStream::reader(shortp, sizeof shortp);
  EXPECT_FALSE(d->invoke(host, &r));
  EXPECT_TRUE(r.failed());
  const uint8_t full[12] = {9, 0, 0, 0, 8, 0, 0, 0, 7, 0, 0, 0};
  MessageStream r2 = MessageStream::reader(full, sizeof full);
  EXPECT_TRUE(d->invoke(host, &r2));
  EXPECT_FALSE(d->invoke(nullptr, &r2));
  EXPECT_EQ(host->calls.back().words, (std::vector<uint32_t>{9, 8, 7}));
}

TEST(RemoteMethodCalls, OwnerOnlyCallsFromANonOwnerAreDropped) {
  NetWorld w(3);
  w.hub.join_all();
  NetGame* host = w.create(0, 12);
  w.hub.manager_steps(2);
  NetGame* copy = w.received(2);
  ASSERT_NE(copy, nullptr);
  // Machine 1 forges the owner's calls, and a state update, to machine 2.
  auto forged = [&](uint32_t kind, std::vector<uint8_t> args) {
    std::vector<uint8_t> m(16);
    m[0] = sc::kTypeObjectMessage;
    store_le16(&m[2], uint16_t(4 + args.size()));
    store_le32(&m[4], host->shared.key);
    store_le32(&m[8], 1);
    store_le32(&m[12], kind);
    for (uint8_t b : args) m.push_back(b);
    return m;
  };
  w.hub.inject(1, 2, forged(NetGame::key("int_owner"), {1, 0, 0, 0}));
  w.hub.inject(1, 2, forged(NetGame::key("word_owner"), {1, 0, 0, 0}));
  std::vector<uint8_t> update = {0, 1, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 99};
  store_le32(&update[4], host->shared.key);
  w.hub.inject(1, 2, update);
  EXPECT_TRUE(copy->calls.empty());
  EXPECT_NE(copy->health, 99);
  // The same open call is accepted from anyone.
  w.hub.inject(1, 2, forged(NetGame::key("int_open"), {1, 0, 0, 0}));
  ASSERT_EQ(copy->calls.size(), 1u);
  EXPECT_EQ(copy->calls[0].method, "int_open");
}

TEST(RemoteMethodCalls, TargetsByObjectKey) {
  NetWorld w(2);
  w.hub.place_all();
  NetGame* g = w.make(0, 1, 3);
  const uint32_t open = NetGame::key("int_open");
  auto call = [&](uint32_t key) {
    std::vector<uint8_t> m(20);
    m[0] = sc::kTypeObjectMessage;
    store_le16(&m[2], 8);
    store_le32(&m[4], key);
    store_le32(&m[8], 1);
    store_le32(&m[12], open);
    store_le32(&m[16], 5);
    w.hub.inject(1, 0, m);
  };
  call(sc::kNoKey);  // no target: the handler is not called
  call(0x12345678);  // no such object
  EXPECT_TRUE(g->calls.empty());
  object_set_flag_bit1(&g->shared, false);
  call(g->shared.key);  // not replicating
  EXPECT_TRUE(g->calls.empty());
  object_set_flag_bit1(&g->shared, true);
  call(g->shared.key);
  EXPECT_EQ(g->calls.size(), 1u);
}

TEST(RemoteMethodCalls, ByteStrings) {
  NetWorld w(2);
  w.hub.join_all();
  NetGame* host = w.create(0, 13);
  w.hub.manager_steps(2);
  NetGame* copy = w.received(1);
  ASSERT_NE(copy, nullptr);
  SessionContextScope scope(w.context(0));
  CallMessageBytes message;
  call_message_make_bytes(&message, &host->shared, host, &NetGame::bytes_open);
  // An empty string: null data and count 0, everywhere.
  EXPECT_TRUE(message_send_bytes(&message, nullptr, 0));
  w.hub.pump();
  for (NetGame* g : {host, copy}) {
    ASSERT_EQ(g->calls.size(), 1u);
    EXPECT_TRUE(g->calls[0].null_bytes);
    EXPECT_EQ(g->calls[0].words, std::vector<uint32_t>{0});
  }
  // 2000 bytes: the length word says 2000, 1276 follow; nothing is sent,
  // and locally too the string is longer than what remains.
  const size_t sent_before = w.hub.wire.size();
  std::vector<uint8_t> big(2000, 0x55);
  EXPECT_FALSE(message_send_bytes(&message, big.data(), uint32_t(big.size())));
  w.hub.pump();
  EXPECT_EQ(w.hub.wire.size(), sent_before);
  EXPECT_EQ(host->calls.size(), 1u);
  // A received count beyond the body is not delivered.
  std::vector<uint8_t> m(24);
  m[0] = sc::kTypeObjectMessage;
  store_le16(&m[2], 12);
  store_le32(&m[4], copy->shared.key);
  store_le32(&m[8], 0);
  store_le32(&m[12], NetGame::key("bytes_open"));
  store_le32(&m[16], 5);  // five bytes announced, four follow
  w.hub.inject(0, 1, m);
  EXPECT_EQ(copy->calls.size(), 1u);
}

std::vector<uint8_t> invoked_bytes;
bool invoked_null = false;
int invoked_count = 0;
void record_bytes(Destructible*, const uint8_t* data, uint32_t count) {
  invoked_count += 1;
  invoked_null = data == nullptr;
  invoked_bytes.assign(data, data + count);
}

TEST(RemoteMethodCalls, ADescriptorInvokesItsHandlerOnlyWithATargetAndTheWholeString) {
  alignas(MethodDescriptor<BytesSignature>) unsigned char storage[sizeof(MethodDescriptor<BytesSignature>)];
  const uint32_t key = name_key("invoke.bytes");
  MethodDescriptor<BytesSignature>* d = method_descriptor_init_bytes(storage, &record_bytes, &key, 0, "bytes", 1);
  EXPECT_EQ(d->key, key);
  Destructible target;
  struct Case {
    const char* what;
    std::vector<uint8_t> body;
    Destructible* target;
    int calls;
    bool null_data;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"count 0: a null address", {0, 0, 0, 0}, &target, 1, true, {}},
      {"the whole string", {3, 0, 0, 0, 7, 8, 9}, &target, 1, false, {7, 8, 9}},
      {"count beyond the body", {4, 0, 0, 0, 7, 8, 9}, &target, 0, false, {}},
      {"no target", {1, 0, 0, 0, 7}, nullptr, 0, false, {}},
  };
  for (const Case& c : cases) {
    invoked_count = 0;
    invoked_bytes.clear();
    MessageStream reader = MessageStream::reader(c.body.data(), c.body.size());
    method_invoke_bytes(d, c.target, &reader);
    EXPECT_EQ(invoked_count, c.calls) << c.what;
    if (c.calls) {
      EXPECT_EQ(invoked_null, c.null_data) << c.what;
      EXPECT_EQ(invoked_bytes, c.bytes) << c.what;
    }
  }
  // A message aimed by hand applies the same way.
  CallMessageBytes message;
  d->aim(&message, &target);
  const std::vector<uint8_t> body = {2, 0, 0, 0, 5, 6};
  MessageStream reader = MessageStream::reader(body.data(), body.size());
  invoked_count = 0;
  call_apply_bytes(&message, &reader);
  EXPECT_EQ(invoked_count, 1);
  EXPECT_EQ(invoked_bytes, (std::vector<uint8_t>{5, 6}));
  d->~MethodDescriptor<BytesSignature>();
}

TEST(MemberMethods, ReferencesRegistrationAndTheEightWordArgument) {
  const MethodFunction f = member_method_reference<&NetGame::word_open>().function;
  const MethodFunction g = member_method_reference<&NetGame::word_owner>().function;
  struct Case {
    MethodReference a, b;
    bool equal;
  };
  for (const Case& c : std::vector<Case>{{{nullptr, 0}, {nullptr, 8}, true},
                                          {{f, 0}, {f, 0}, true},
                                          {{f, 0}, {f, 4}, false},
                                          {{f, 0}, {g, 0}, false},
                                          {{f, 0}, {nullptr, 0}, false}}) {
    EXPECT_EQ(method_reference_equal(c.a, c.b), c.equal);
  }
  testing::net_game_register_methods();
  MemberMethodRegistry<U32Family>* registry = member_method_registry_a();
  const size_t size = registry->size();
  const MethodTypeMap* map = static_map_get();
  const size_t keys = map->size();
  // The same reference under a new key, a new reference under a taken key.
  const uint32_t fresh = name_key("member.fresh");
  member_method_register_a(static_map_get(), member_method_reference<&NetGame::word_open>(), &fresh, 0, "x", 1);
  const uint32_t taken = NetGame::key("word_open");
  member_method_register_a(static_map_get(), {g, 12}, &taken, 0, "y", 1);
  EXPECT_EQ(registry->size(), size);
  EXPECT_EQ(map->size(), keys);
  MemberMethodDescriptor<U32Family>* d =
      member_method_descriptor_find(registry, member_method_reference<&NetGame::word_open>());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(*method_reference_find(registry, d->method), d);
  EXPECT_EQ(method_reference_find(registry, MethodReference{g, 12}), registry->end());
  EXPECT_EQ(d->key, taken);
  EXPECT_EQ(method_descriptor_create(registry, d->method, &fresh, 0, "again", 1), nullptr);

  // Invoked directly and through a reader.
  NetWorld w(1);
  NetGame* game = w.make(0, 0, 1);
  EXPECT_TRUE(member_method_invoke(d, game, 5u));
  uint8_t four[4];
  store_le32(four, 6);
  MessageStream r = MessageStream::reader(four, 4);
  EXPECT_TRUE(method_entry_dispatch_u32(d, game, &r));
  MessageStream r3 = MessageStream::reader(four, 3);
  EXPECT_FALSE(method_entry_dispatch_u32(d, game, &r3));
  EXPECT_FALSE(method_entry_dispatch_u32(d, nullptr, &r));
  ASSERT_EQ(game->calls.size(), 2u);
  EXPECT_EQ(game->calls[1].words, std::vector<uint32_t>{6});

  // The eight words: 32 bytes little-endian; a short writer stores what fits.
  IdRecord a;
  for (uint32_t i = 0; i < 8; ++i) a.words[i] = 0x11111111u * (i + 1);
  uint8_t ten[10] = {};
  MessageStream w10 = MessageStream::writer(ten, sizeof(ten));
  words8_write(&w10, &a);
  EXPECT_EQ(w10.position, 32u);
  EXPECT_EQ(load_le32(ten), 0x11111111u);
  EXPECT_EQ(load_le32(ten + 4), 0x22222222u);
  EXPECT_EQ(ten[8], 0);
  uint8_t full[32];
  MessageStream w32 = MessageStream::writer(full, sizeof(full));
  words8_write(&w32, &a);
  IdRecord b;
  MessageStream back = MessageStream::reader(full, 31);
  EXPECT_FALSE(words8_read(&back, &b));
  EXPECT_EQ(b.words[0], 0u);
  back = MessageStream::reader(full, 32);
  ASSERT_TRUE(words8_read(&back, &b));
  EXPECT_EQ(std::memcmp(a.words, b.words, sizeof(a.words)), 0);
  alignas(IdRecord) uint8_t storage[sizeof(IdRecord)];
  a.id.value = 99;
  IdRecord* copy = words8_copy_construct(storage, &a);
  EXPECT_EQ(copy->id.value, 99u);
  EXPECT_EQ(copy->words[7], a.words[7]);
  copy->~IdRecord();
}

TEST(ListenerEntries, ReplaceTheHandlerAndNeedATarget) {
  SharedObject o;
  int calls = 0;
  static int* counter = nullptr;
  counter = &calls;
  ListenerEntry* entry = object_set_listener(&o, [](Destructible*, MessageStream*) { *counter += 1; });
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(o.handler, entry);
  EXPECT_EQ(entry->key, sc::kNoKey);
  EXPECT_EQ(entry->authority_only, 0);
  EXPECT_EQ(entry->reliable, 1);
  listener_entry_invoke(entry, nullptr, nullptr);
  EXPECT_EQ(calls, 0);
  KindObject target;
  listener_entry_invoke(entry, &target, nullptr);
  EXPECT_EQ(calls, 1);
  // A second install deletes the first (the leak checker sees it).
  object_set_listener(&o, nullptr);
  listener_entry_invoke(static_cast<ListenerEntry*>(o.handler), &target, nullptr);
  EXPECT_EQ(calls, 1);
}

TEST(OwnedPointerVectors, ClearSkipsNullsAndFreesTheStorage) {
  int destroyed = 0;
  struct Counted : Destructible {
    explicit Counted(int* d) : d_(d) {}
    ~Counted() override { *d_ += 1; }
    int* d_;
  };
  std::vector<Counted*> v = {new Counted(&destroyed), nullptr, new Counted(&destroyed)};
  owned_ptr_vector_clear(&v);
  EXPECT_EQ(destroyed, 2);
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(v.capacity(), 0u);
}

}  // namespace
}  // namespace vantor
