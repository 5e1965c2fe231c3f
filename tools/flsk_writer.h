// Writes "FLSK" table files from tables built in code; used by the tests, the
// fuzz seeds, the benchmark and the sample-data tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/formats/data_helpers.h"
#include "platform/bytes/byte_io.h"

namespace vantor::tools {

class FlskWriter {
 public:
  struct Base { uint16_t type, offset; };
  struct Member {
    std::string name;
    uint16_t type;  // 0xFFFF for a named constant
    uint16_t offset;
    uint8_t kind;
    uint8_t array;
  };
  struct Type {
    std::string name;
    uint16_t kind, code, size;
    std::vector<Base> bases;
    std::vector<Member> members;
  };
  struct Segment { uint16_t type, count, kind; };
  struct Instance {
    uint32_t object;
    std::vector<Segment> segments;
    std::vector<uint8_t> fixed;  // padded to the segments' size
    std::vector<uint8_t> extra;  // variable data
  };
  struct Object { uint32_t key; uint16_t type; uint16_t instance; };

  uint32_t version = 1;
  std::vector<Type> types;
  std::vector<Object> objects;
  std::vector<Instance> instances;

  uint16_t add_type(std::string name, uint16_t kind, uint16_t code, uint16_t size) {
    types.push_back(Type{std::move(name), kind, code, size, {}, {}});
    return uint16_t(types.size() - 1);
  }
  uint16_t primitive(std::string name, uint16_t code, uint16_t size) { return add_type(std::move(name), 0, code, size); }
  void member(uint16_t owner, std::string name, uint16_t type, uint16_t offset, uint8_t kind, uint8_t array = 0) {
    types[owner].members.push_back(Member{std::move(name), type, offset, kind, array});
  }
  void constant(uint16_t owner, std::string name) { member(owner, std::move(name), 0xFFFF, 0, 6); }
  void base(uint16_t owner, uint16_t type, uint16_t offset) { types[owner].bases.push_back(Base{type, offset}); }
  // An object without an instance.
  void object(uint32_t key, uint16_t type) { objects.push_back(Object{key, type, 0xFFFF}); }
  // An object with one instance; returns the instance for its bytes.
  Instance& object_with_instance(uint32_t key, uint16_t type, std::vector<Segment> segments) {
    objects.push_back(Object{key, type, uint16_t(instances.size())});
    instances.push_back(Instance{uint32_t(objects.size() - 1), std::move(segments), {}, {}});
    return instances.back();
  }

  uint32_t segment_bytes(const Segment& s) const {
    const uint32_t elem = s.kind == 0 ? types[s.type].size : 4;
    return (elem * s.count + 3) & ~3u;
  }
  uint32_t fixed_size(const Instance& in) const {
    uint32_t n = 0;
    for (const Segment& s : in.segments) n += segment_bytes(s);
    return n;
  }

  std::vector<uint8_t> write() const {
    std::vector<uint8_t> pool;
    auto name_at = [&](const std::string& n) {
      const uint16_t at = uint16_t(pool.size());
      pool.insert(pool.end(), n.begin(), n.end());
      pool.push_back(0);
      return at;
    };
    std::vector<uint16_t> type_names;
    std::vector<std::vector<uint16_t>> member_names(types.size());
    for (const Type& t : types) type_names.push_back(name_at(t.name));
    for (size_t i = 0; i < types.size(); ++i)
      for (const Member& m : types[i].members) member_names[i].push_back(name_at(m.name));
    uint32_t base_count = 0, member_count = 0, segment_count = 0, data_size = 0;
    for (const Type& t : types) { base_count += uint32_t(t.bases.size()); member_count += uint32_t(t.members.size()); }
    for (const Instance& in : instances) {
      segment_count += uint32_t(in.segments.size());
      data_size += fixed_size(in) + uint32_t(in.extra.size());
    }
    auto pad4 = [](uint32_t v) { return (v + 3) & ~3u; };
    const uint32_t type_off = 72;
    const uint32_t base_off = type_off + 12 * uint32_t(types.size());
    const uint32_t member_off = base_off + 4 * base_count;
    const uint32_t object_off = member_off + 8 * member_count;
    const uint32_t instance_off = object_off + 8 * uint32_t(objects.size());
    const uint32_t segment_off = instance_off + 16 * uint32_t(instances.size());
    const uint32_t pool_off = pad4(segment_off + 6 * segment_count);
    const uint32_t data_off = pad4(pool_off + uint32_t(pool.size()));

    ByteWriter w;
    w.text("FLSK");
    w.u32be(version);
    auto pair = [&](uint32_t off, uint32_t count) { w.u32be(off); w.u32be(count); };
    pair(type_off, uint32_t(types.size()));
    pair(base_off, base_count);
    pair(member_off, member_count);
    pair(pool_off, uint32_t(pool.size()));
    pair(object_off, uint32_t(objects.size()));
    pair(instance_off, uint32_t(instances.size()));
    pair(segment_off, segment_count);
    pair(data_off, data_size);
    for (size_t i = 0; i < types.size(); ++i) {
      const Type& t = types[i];
      w.u16be(type_names[i]);
      w.u16be(uint16_t(t.members.size()));
      w.u16be(uint16_t(t.bases.size()));
      w.u16be(t.kind);
      w.u16be(t.code);
      w.u16be(t.size);
    }
    for (const Type& t : types)
      for (const Base& b : t.bases) { w.u16be(b.type); w.u16be(b.offset); }
    for (size_t i = 0; i < types.size(); ++i)
      for (size_t k = 0; k < types[i].members.size(); ++k) {
        const Member& m = types[i].members[k];
        w.u16be(member_names[i][k]);
        w.u16be(m.type);
        w.u16be(m.offset);
        w.u8(m.kind);
        w.u8(m.array);
      }
    for (const Object& o : objects) { w.u32be(o.key); w.u16be(o.type); w.u16be(o.instance); }
    for (const Instance& in : instances) {
      w.u32be(in.object);
      w.u32be(uint32_t(in.segments.size()));
      w.u32be(fixed_size(in));
      w.u32be(uint32_t(in.extra.size()));
    }
    for (const Instance& in : instances)
      for (const Segment& s : in.segments) { w.u16be(s.type); w.u16be(s.count); w.u16be(s.kind); }
    w.zeros(pool_off - w.size());
    std::vector<uint8_t> stored_pool = pool;
    if (version == 2) byte_scramble(stored_pool.data(), int64_t(stored_pool.size()));
    w.bytes(stored_pool.data(), stored_pool.size());
    w.zeros(data_off - w.size());
    for (const Instance& in : instances) {
      std::vector<uint8_t> fixed = in.fixed;
      fixed.resize(fixed_size(in), 0);
      w.bytes(fixed.data(), fixed.size());
      std::vector<uint8_t> extra = in.extra;
      if (version == 2) byte_scramble(extra.data(), int64_t(extra.size()));
      w.bytes(extra.data(), extra.size());
    }
    return w.take();
  }
};

}  // namespace vantor::tools
