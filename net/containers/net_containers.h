// The network library's containers: the FNV-keyed hash table template with
// its 64-bit and counted-string instances, string lists, reference arrays
// (elements own references), plain pointer arrays, and the doubly linked
// list of holders.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/network/net_memory.h"
#include "net/core/net_basics.h"
#include "net/core/net_object.h"

namespace vantor {

void net_hash_report_load(float max_load);
float net_hash_checked_load(float max_load);

// Keys: 64-bit ids hashed over their bytes from the most significant, and
// counted strings hashed over their characters.
struct NetU64Key {
  // Leading zero bytes leave h at 0, so keys below 256 hash to themselves; 0x0102 gives (1 *
  // 16777619) ^ 2 = 0x01000191.
  static uint32_t hash(uint64_t key) {
    uint32_t h = 0;
    for (int i = 7; i >= 0; --i) h = (h * 16777619u) ^ uint8_t(key >> (8 * i));
    return h;
  }
  static bool equal(uint64_t a, uint64_t b) { return a == b; }
  static void copy(uint64_t* dst, const uint64_t& src) { *dst = src; }
  static void destroy(uint64_t*) {}
};

uint32_t net_string_key_hash(const NetSharedString& key);
// Each node has its own hold on the key string: insert takes it through copy and free_node gives
// it up through destroy.
struct NetStringKey {
  static uint32_t hash(const NetSharedString& key) { return net_string_key_hash(key); }
  static bool equal(const NetSharedString& a, const NetSharedString& b) { return shared_string_equal(&a, &b); }
  static void copy(NetSharedString* dst, const NetSharedString& src) { shared_string_copy(dst, &src); }
  static void destroy(NetSharedString* key) { shared_string_release(key); }
};

// Values: reference holders (a node owns one reference) or plain words.
template <class T>
struct NetRefValue {
  using Type = NetRef<T>;
};

// A chained hash table with unique keys. bucket_count has to be a power of two, since h &
// (bucket_count - 1) picks the bucket. A table without buckets has count 0, which is why find,
// remove and first test count before they touch the bucket array.
template <class Key, class Value, class KeyOps>
class NetHashTable {
 public:
  struct Node {
    Value value;
    Key key;
    Node* next;
  };

  NetHashTable() = default;
  NetHashTable(const NetHashTable&) = delete;
  NetHashTable& operator=(const NetHashTable&) = delete;
  ~NetHashTable() { destroy(); }

  // Needed before the first insert, and meant for a table that holds no buckets, because an old
  // array is not freed here. If the array can't be had, bucket_count becomes 0 and insert refuses
  // entries.
  void init(uint32_t initial_buckets, float load) {
    max_load = net_hash_checked_load(load);
    count = 0;
    bucket_count = next_pow2(initial_buckets);
    // With 16 buckets and a load of 0.75 this is 12, so the insert that would make count 13 first
    // doubles the table to 32.
    grow_threshold = uint32_t(float(bucket_count) * max_load);
    buckets = static_cast<Node**>(net_alloc(uint32_t(sizeof(Node*)) * (bucket_count ? bucket_count : 1)));
    if (buckets) std::memset(buckets, 0, sizeof(Node*) * bucket_count);
    else bucket_count = 0;
  }

  // False means that the key is already present, in which case its old value stays, or that there
  // are no buckets or no memory for the node.
  bool insert(const Key& key, const Value& value) {
    if (!buckets || bucket_count == 0) return false;
    const uint32_t h = KeyOps::hash(key);
    for (Node* n = buckets[h & (bucket_count - 1)]; n; n = n->next)
      if (KeyOps::equal(n->key, key)) return false;
    // Allocated before the growth: a refused entry leaves the table as it was.
    auto* node = static_cast<Node*>(net_alloc(uint32_t(sizeof(Node))));
    if (!node) return false;
    // If the larger array can't be had, the old buckets stay in use and the entry goes onto a
    // longer chain. The head is looked up after this call because a rehash changes both the array
    // and the mask.
    if (count + 1 > grow_threshold) rehash(bucket_count * 2);
    // The node is raw memory, so the value is built in place; free_node runs its destructor by
    // hand.
    new (&node->value) Value(value);
    KeyOps::copy(&node->key, key);
    Node*& head = buckets[h & (bucket_count - 1)];
    node->next = head;
    head = node;
    count += 1;
    return true;
  }

  Node* find(const Key& key) const {
    if (count == 0) return nullptr;
    const uint32_t h = KeyOps::hash(key);
    for (Node* n = buckets[h & (bucket_count - 1)]; n; n = n->next)
      if (KeyOps::equal(n->key, key)) return n;
    return nullptr;
  }

  bool remove(const Key& key) {
    if (count == 0) return false;
    const uint32_t h = KeyOps::hash(key);
    // link is the address of the pointer that leads to n, either the bucket head or the previous
    // node's next, so the first node of a chain needs no special case.
    Node** link = &buckets[h & (bucket_count - 1)];
    for (Node* n = *link; n; link = &n->next, n = n->next) {
      if (!KeyOps::equal(n->key, key)) continue;
      *link = n->next;
      free_node(n);
      count -= 1;
      return true;
    }
    return false;
  }

  // The value is copied out before remove destroys the node's own, so with reference values the
  // object stays held throughout.
  bool take(const Key& key, Value* out) {
    Node* n = find(key);
    if (!n) return false;
    *out = n->value;
    return remove(key);
  }

  // Only grows: a request that rounds to the present size or less changes nothing. Entries move
  // through insert into new nodes and the old nodes are freed, so Node pointers from find, first
  // or next do not survive a growth.
  void rehash(uint32_t requested) {
    const uint32_t n = next_pow2(requested);
    if (n <= bucket_count) return;
    auto* fresh = static_cast<Node**>(net_alloc(uint32_t(sizeof(Node*)) * n));
    if (!fresh) return;
    std::memset(fresh, 0, sizeof(Node*) * n);
    Node** old = buckets;
    const uint32_t old_count = bucket_count;
    buckets = fresh;
    bucket_count = n;
    grow_threshold = uint32_t(float(n) * max_load);
    // insert counts the entries again as they move; it also uses the new array and mask, so those
    // are set before the loop.
    count = 0;
    for (uint32_t b = 0; b < old_count; ++b) {
      for (Node* node = old[b]; node;) {
        Node* next = node->next;
        insert(node->key, node->value);
        free_node(node);
        node = next;
      }
    }
    net_free(old);
  }

  // Keeps the bucket array, so the table can be filled again without init.
  void clear() {
    for (uint32_t b = 0; b < bucket_count; ++b) {
      for (Node* node = buckets[b]; node;) {
        Node* next = node->next;
        free_node(node);
        node = next;
      }
      buckets[b] = nullptr;
    }
    count = 0;
  }

  // A second call finds buckets null and does nothing; init makes the table usable again.
  void destroy() {
    if (!buckets) return;
    clear();
    net_free(buckets);
    buckets = nullptr;
    bucket_count = 0;
  }

  Node* first() const {
    if (count == 0) return nullptr;
    for (uint32_t b = 0; b < bucket_count; ++b)
      if (buckets[b]) return buckets[b];
    return nullptr;
  }

  // Walks in bucket order, not in insertion order, and leaves iterator null after the last node.
  // Step on before removing the current node, because its next pointer and key are read here.
  void next(Node*& iterator) const {
    if (!iterator) return;
    if (iterator->next) {
      iterator = iterator->next;
      return;
    }
    // Nodes don't record their bucket, so it is worked out again from the key.
    const uint32_t b = KeyOps::hash(iterator->key) & (bucket_count - 1);
    iterator = nullptr;
    for (uint32_t i = b + 1; i < bucket_count; ++i) {
      if (buckets[i]) {
        iterator = buckets[i];
        return;
      }
    }
  }

  uint32_t count = 0;
  uint32_t bucket_count = 0;
  float max_load = 0.0f;
  // The highest count that insert reaches without asking for a larger array.
  uint32_t grow_threshold = 0;
  Node** buckets = nullptr;

 private:
  void free_node(Node* n) {
    n->value.~Value();
    KeyOps::destroy(&n->key);
    net_free(n);
  }
};

// The shared-string list.
struct NetStringList {
  NetStringList() = default;
  NetStringList(const NetStringList&) = delete;
  NetStringList& operator=(const NetStringList&) = delete;
  ~NetStringList();

  // Slots 0 to count - 1 hold live strings; the slots from there to capacity have nothing to
  // release.
  NetSharedString* data = nullptr;
  uint32_t capacity = 0;
  uint32_t count = 0;
};
void strlist_grow(NetStringList* list, uint32_t extra);
void strlist_shrink(NetStringList* list, uint32_t hint);
void strlist_push(NetStringList* list, const NetSharedString& text);
void strlist_push_text(NetStringList* list, const char* text);
void strlist_assign(NetStringList* list, const NetStringList& source);
void strlist_clear(NetStringList* list);

// The reference array: elements hold references.
template <class T>
struct NetRefArray {
  NetRefArray() = default;
  NetRefArray(const NetRefArray&) = delete;
  NetRefArray& operator=(const NetRefArray&) = delete;
  ~NetRefArray() { clear(); }

  void clear() {
    for (uint32_t i = 0; i < count; ++i) data[i].~NetRef<T>();
    net_free(data);
    data = nullptr;
    capacity = count = 0;
  }
  // Each holder is copied before the old one is destroyed, so the object keeps a reference during
  // the move. c must not be below count, and a failed allocation leaves the array unchanged.
  void reallocate(uint32_t c) {
    auto* fresh = c ? static_cast<NetRef<T>*>(net_alloc(uint32_t(sizeof(NetRef<T>)) * c)) : nullptr;
    if (c && !fresh) return;
    for (uint32_t i = 0; i < count; ++i) {
      new (&fresh[i]) NetRef<T>(data[i]);
      data[i].~NetRef<T>();
    }
    net_free(data);
    data = fresh;
    capacity = c;
  }
  void grow(uint32_t extra) { reallocate(capacity + (capacity > extra ? capacity : extra)); }
  // Acts only when less than a quarter of the slots are used: capacity 16 with 3 elements drops to
  // 8. A larger at_least can cut more, but free_slots limits it, so the capacity never falls below
  // count.
  void shrink(uint32_t at_least) {
    if (4 * count >= capacity) return;
    const uint32_t free_slots = capacity - count;
    const uint32_t half = capacity / 2;
    const uint32_t floor = free_slots < at_least ? free_slots : at_least;
    reallocate(capacity - (half > floor ? half : floor));
  }
  void append(const NetRef<T>& holder) {
    if (capacity == count) grow(1);
    // Still full means that growing failed; the holder is not added and count stays the same.
    if (capacity == count) return;
    new (&data[count]) NetRef<T>(holder);
    count += 1;
  }
  // k is how many elements to drop from the end, not the length to keep; a k past count empties
  // the array. n is fixed first because count falls inside the loop.
  void truncate(uint32_t k) {
    const uint32_t n = k >= count ? count : k;
    for (uint32_t i = 0; i < n; ++i) data[--count].~NetRef<T>();
    shrink(0);
  }
  void pop_back() {
    if (count == 0) return;
    data[--count].~NetRef<T>();
    shrink(0);
  }
  // last is exclusive. With 5 elements, erasing 1 to 3 assigns elements 3 and 4 to slots 1 and 2,
  // then truncates the 2 left over at the end. An empty or out-of-range request does nothing.
  void erase_range(uint32_t first, uint32_t last) {
    if (!(first < count && last <= count && first < last)) return;
    for (uint32_t k = 0; last + k < count; ++k) data[first + k] = data[last + k];
    truncate(last - first);
  }
  // Fills the gap with the last element, so the cost doesn't depend on the length but the order is
  // not kept.
  void erase_swap(uint32_t index) {
    if (index >= count) return;
    data[index] = data[count - 1];
    pop_back();
  }

  NetRef<T>* data = nullptr;
  uint32_t capacity = 0;
  uint32_t count = 0;
};

// The plain pointer array; it owns its storage, not what the entries name.
template <class T>
struct NetPtrArray {
  NetPtrArray() = default;
  NetPtrArray(const NetPtrArray&) = delete;
  NetPtrArray& operator=(const NetPtrArray&) = delete;
  ~NetPtrArray() { free(); }

  void free() {
    net_free(data);
    data = nullptr;
    capacity = count = 0;
  }
  void grow(uint32_t extra) {
    const uint32_t c = capacity + (capacity > extra ? capacity : extra);
    auto* fresh = c ? static_cast<T**>(net_alloc(uint32_t(sizeof(T*)) * c)) : nullptr;
    if (c && !fresh) return;
    // Plain pointers can be copied as bytes; the test skips the copy while data is still null.
    if (count) std::memcpy(fresh, data, sizeof(T*) * count);
    net_free(data);
    data = fresh;
    capacity = c;
  }
  void shrink(uint32_t extra) {
    if (capacity <= 4 * count) return;
    const uint32_t half = capacity / 2;
    const uint32_t spare = capacity - count;
    const uint32_t floor = spare < extra ? spare : extra;
    const uint32_t c = capacity - (half > floor ? half : floor);
    // A null result with c above 0 leaves the old block and capacity in place; with c 0 it is
    // taken as the empty array.
    void* fresh = net_realloc(data, uint32_t(sizeof(T*)) * c);
    if (!fresh && c) return;
    data = static_cast<T**>(fresh);
    capacity = c;
  }
  void push(T* value) {
    if (count == capacity) grow(1);
    if (count == capacity) return;
    data[count++] = value;
  }
  void erase_range(uint32_t first, uint32_t end) {
    if (!(first < end && end <= count)) return;
    // The ranges can overlap, hence memmove. Erasing 1 to 3 of 5 entries moves 2 pointers down and
    // leaves 3.
    std::memmove(data + first, data + end, sizeof(T*) * (count - end));
    count -= end - first;
    shrink(0);
  }
  // Removes every match. After an erase i stays put, because the next entry has slid into that
  // slot; the erase may also have moved the block, so data is read afresh each round.
  void remove_value(T* value) {
    for (uint32_t i = 0; i < count;) {
      if (data[i] == value) erase_range(i, i + 1);
      else ++i;
    }
  }
  bool contains(const T* value) const {
    for (uint32_t i = 0; i < count; ++i)
      if (data[i] == value) return true;
    return false;
  }

  T** data = nullptr;
  uint32_t capacity = 0;
  uint32_t count = 0;
};

// The links of the library's doubly linked lists, whose nodes carry next
// and prev: fresh goes in after position, or at the end when position is
// null.
template <class Node>
void node_link_after(Node*& head, Node*& tail, Node* position, Node* fresh) {
  // fresh takes its links from position before position->next changes, or the old successor would
  // be lost. A position without a successor was the tail, so fresh becomes the new one.
  if (position) {
    fresh->prev = position;
    fresh->next = position->next;
    if (position->next) position->next->prev = fresh;
    else tail = fresh;
    position->next = fresh;
  } else {
    fresh->next = nullptr;
    fresh->prev = tail;
    if (tail) tail->next = fresh;
    else head = fresh;
    tail = fresh;
  }
}

// Takes a node of the list out of the chain; its own links stay.
template <class Node>
void node_unlink(Node*& head, Node*& tail, Node* node) {
  // A missing neighbour means the node stood at that end, so head or tail moves instead; unlinking
  // the sole node makes both null.
  if (node->prev) node->prev->next = node->next;
  else head = node->next;
  if (node->next) node->next->prev = node->prev;
  else tail = node->prev;
}

// The doubly linked list of holders.
template <class T>
struct NetRefList {
  struct Node {
    NetRef<T> value;
    Node* next;
    Node* prev;
  };

  NetRefList() = default;
  NetRefList(const NetRefList&) = delete;
  NetRefList& operator=(const NetRefList&) = delete;
  ~NetRefList() { clear(); }

  // Null position appends; false when no node could be had.
  bool insert_after(Node* position, const NetRef<T>& source) {
    auto* node = static_cast<Node*>(net_alloc(uint32_t(sizeof(Node))));
    if (!node) return false;
    new (&node->value) NetRef<T>(source);
    node_link_after(first, last, position, node);
    count += 1;
    return true;
  }

  // Moves iterator on before the node is freed, so a loop that erases must not step again itself.
  void erase(Node*& iterator) {
    Node* node = iterator;
    if (!node) return;
    iterator = node->next;
    node_unlink(first, last, node);
    node->value.~NetRef<T>();
    net_free(node);
    count -= 1;
  }

  void clear() {
    while (first) {
      Node* next = first->next;
      first->value.~NetRef<T>();
      net_free(first);
      first = next;
    }
    last = nullptr;
    count = 0;
  }

  Node* first = nullptr;
  Node* last = nullptr;
  uint32_t count = 0;
};

}  // namespace vantor
