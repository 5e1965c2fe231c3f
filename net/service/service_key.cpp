#include "net/service/service_key.h"

#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;

NetServiceKey::~NetServiceKey() { service_key_destruct(this); }

bool service_key_import(NetServiceKey* record, const uint8_t* blob, uint32_t length) {
  record->valid = 0;
  if (!blob) return false;
  record->valid = net_rsa_key_import(&record->key, blob, length) ? 1 : 0;
  if (!record->valid) NET_LOG(1, nc::kChannelService, "service key: the key was not imported");
  return record->valid != 0;
}

void service_key_destruct(NetServiceKey* record) {
  record->key_reader.owner = nullptr;
  net_rsa_key_release(&record->key);
  record->valid = 0;
}

}  // namespace vantor
