/*
 * Resolves a person to an identity and a name, and tells registered listeners when a user changed.
 * A user index of -1 makes the stored fields the answer; with another index the getters ask the
 * installed source and write its answer into the ref before handing out a pointer to it. The
 * source, a neutral one until another is set, and the listener list are shared by the whole
 * program and carry no lock here.
 */
#include "core/people/user_ref.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vantor {

namespace {

// Without the title no user has a record or a name.
class NoUsers final : public UserRefSource {
 public:
  bool user_record_identity(int32_t index, UserIdBlob* out) override { return false; }
  const char* user_display_name(int32_t index) override { return ""; }
  const char* user_default_name(int32_t index) override { return ""; }
  uint32_t user_signin_level(int32_t index) override { return 0; }
};

NoUsers g_neutral_source;
UserRefSource* g_source = &g_neutral_source;

// Clearing all 256 bytes and copying at most 255 keeps a terminating zero: a text of 300
// characters ends as 255. The text must not lie in the destination, which is wiped first.
void copy_name(char* destination, const char* text) {
  std::memset(destination, 0, kUserRefNameSize);
  if (text) std::memcpy(destination, text, strnlen(text, kUserRefNameSize - 1));
}

}  // namespace

UserRefSource& user_ref_source() { return *g_source; }
// Only the pointer is kept, so a source has to outlive its installation; null brings the neutral
// source back.
void user_ref_source_set(UserRefSource* source) { g_source = source ? source : &g_neutral_source; }

// A length of 200 counts as 128, and 0xFFFFFFFF reads as -1 and counts as 0.
int32_t user_identity_used(const UserIdBlob& identity) {
  const int32_t n = int32_t(identity.length);
  if (n <= 0) return 0;
  return std::min<int32_t>(n, int32_t(sizeof identity.block));
}

void user_identity_copy(UserIdBlob* destination, const UserIdBlob& source) {
  // Copying onto itself has to stop here, since the next step wipes the block the bytes would come
  // from.
  if (destination == &source) return;
  std::memset(destination->block, 0, sizeof destination->block);
  const int32_t n = int32_t(source.length);
  if (n >= 0 && n <= int32_t(sizeof source.block)) std::memcpy(destination->block, source.block, size_t(n));
  destination->length = source.length;
}

uint32_t user_id_hash(const UserIdBlob& identity) {
  uint32_t h = 0;
  const int32_t n = user_identity_used(identity);
  // Bytes enter sign-extended and the sum wraps at 32 bits: bytes 1 and 2 give 1 * 31 + 2 = 33, a
  // lone 0xFF gives 0xFFFFFFFF.
  for (int32_t i = 0; i < n; ++i) h = h * 31u + uint32_t(int32_t(int8_t(identity.block[i])));
  return h;
}

void user_ref_init_empty(UserRef* ref) { user_ref_init(ref, -1); }

void user_ref_init(UserRef* ref, int32_t user_index) {
  *ref = UserRef{};
  ref->user_index = user_index;
}

void user_ref_assign(UserRef* ref, const UserIdBlob& identity, const char* name) {
  ref->user_index = -1;
  user_identity_copy(&ref->identity, identity);
  copy_name(ref->name, name);
}

const UserIdBlob* user_ref_identity(UserRef* ref) {
  if (ref->user_index == -1) return &ref->identity;
  UserIdBlob live;
  if (!user_ref_source().user_record_identity(ref->user_index, &live)) live = UserIdBlob{};
  ref->identity = live;
  return &ref->identity;
}

// The answer points into the ref, so for a local user the next call overwrites the text.
const char* user_ref_name(UserRef* ref) {
  if (ref->user_index == -1) return ref->name;
  UserRefSource& source = user_ref_source();
  const char* shown = source.user_display_name(ref->user_index);
  copy_name(ref->name, shown && shown[0] != '\0' ? shown : source.user_default_name(ref->user_index));
  return ref->name;
}

bool user_ref_has_user(const UserRef* ref) { return ref->user_index != -1; }
int32_t user_ref_user_index(const UserRef* ref) { return ref->user_index; }

bool user_ref_is_signed_in(const UserRef* ref) {
  if (ref->user_index == -1) return false;
  UserIdBlob ignored;
  UserRefSource& source = user_ref_source();
  if (!source.user_record_identity(ref->user_index, &ignored)) return false;
  const uint32_t level = source.user_signin_level(ref->user_index);
  return level == 2 || level == 3;
}

UserIdItem user_ref_item(UserRef* ref) {
  UserIdItem item;
  user_identity_copy(&item.identity, *user_ref_identity(ref));
  item.user_number = ref->user_index;
  return item;
}

}  // namespace vantor

namespace vantor {

namespace {
std::vector<UserListener*>& user_listeners() {
  static std::vector<UserListener*> listeners;
  return listeners;
}
}  // namespace

void user_listener_register(UserListener* listener) { user_listeners().push_back(listener); }

void user_listener_unregister(UserListener* listener) {
  auto& l = user_listeners();
  // Takes out every entry of the listener, so one registered twice leaves with a single call.
  l.erase(std::remove(l.begin(), l.end(), listener), l.end());
}

void user_listeners_notify(int32_t user_index) {
  // A copy: a listener may leave while it is told.
  const std::vector<UserListener*> listeners = user_listeners();
  // A listener registered during this round is not in the copy and first hears of the next change.
  for (UserListener* l : listeners) l->on_user_changed(user_index);
}

}  // namespace vantor
