// A person as the front end's lists and rows name one: a local user index,
// whose identity and name are read live from the platform's user records, or
// a stored identity with a stored name (user index -1). Also the identity
// hash that keys the gamer pictures and tells a row that its person changed.
#pragma once

#include <cstdint>

#include "platform/system/user_slot.h"

namespace vantor {

inline constexpr int32_t kUserRefNameSize = 256;

struct UserRef {
  int32_t user_index = -1;
  UserIdBlob identity;
  char name[kUserRefNameSize] = {};
};

// An identity with the user number it was taken for: the user index of a
// ref, or the sign-in slot of a record.
struct UserIdItem {
  UserIdBlob identity;
  int32_t user_number = -1;
};

// The identity's length as a count of bytes in use: a length that reads as
// negative counts as none, and no more than the 128 data bytes ever count.
int32_t user_identity_used(const UserIdBlob& identity);
// The data are zeroed, then the bytes in use copied; the length is stored as
// the source gives it (readers never go past the 128 bytes).
void user_identity_copy(UserIdBlob* destination, const UserIdBlob& source);

// h = h * 31 + byte (signed), over the bytes in use; 0 for none.
uint32_t user_id_hash(const UserIdBlob& identity);

void user_ref_init_empty(UserRef* ref);
void user_ref_init(UserRef* ref, int32_t user_index);
// A stored person: user index -1, the identity by the copy rule, the name cut
// to 255 characters (null: empty).
void user_ref_assign(UserRef* ref, const UserIdBlob& identity, const char* name);
// A local user's identity is read again from its record (all zero without
// one) and kept in the ref.
const UserIdBlob* user_ref_identity(UserRef* ref);
// A local user's shown name, or the default name of the index when the
// platform has none or an empty one.
const char* user_ref_name(UserRef* ref);
bool user_ref_has_user(const UserRef* ref);
int32_t user_ref_user_index(const UserRef* ref);
// A local user with a record who is signed in locally or online.
bool user_ref_is_signed_in(const UserRef* ref);
// The item of the ref's current identity and its user index.
UserIdItem user_ref_item(UserRef* ref);

// What a ref reads of the platform's users; the title installs it, and
// without one no user has a record or a name.
class UserRefSource {
 public:
  virtual ~UserRefSource() = default;
  virtual bool user_record_identity(int32_t index, UserIdBlob* out) = 0;
  virtual const char* user_display_name(int32_t index) = 0;
  virtual const char* user_default_name(int32_t index) = 0;
  // 2 signed in locally, 3 online, 0 otherwise.
  virtual uint32_t user_signin_level(int32_t index) = 0;
};
UserRefSource& user_ref_source();
void user_ref_source_set(UserRefSource* source);

}  // namespace vantor

namespace vantor {

// Told when the platform's record of a user changed (a sign-in, a new
// identity). Listeners register themselves and leave before they go.
class UserListener {
 public:
  virtual ~UserListener() = default;
  virtual void on_user_changed(int32_t user_index) = 0;
};
void user_listener_register(UserListener* listener);
void user_listener_unregister(UserListener* listener);
void user_listeners_notify(int32_t user_index);

}  // namespace vantor
