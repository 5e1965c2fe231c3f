/*
 * Keeps three program-wide lists: request entries, online player names and the links of confirmed
 * requests. Each is a function-local static handed out by reference, so callers share one copy.
 * Confirming an entry looks it up by index and appends its link to the record, leaving the entry
 * itself in the table.
 */
#include "data/requests/request_entries.h"

#include <spdlog/spdlog.h>

#include "data/requests/request_constants.h"
#include "data/requests/request_services.h"

namespace vantor {

namespace {

std::vector<std::string>& submitted() {
  static std::vector<std::string> links;
  return links;
}

}  // namespace

std::vector<RequestEntry>& request_entry_vector() {
  static std::vector<RequestEntry> entries;
  return entries;
}

void request_entries_replace(std::vector<RequestEntry> entries) { request_entry_vector() = std::move(entries); }

int32_t request_entry_count() { return int32_t(request_entry_vector().size()); }

// The pointer goes into the vector's own storage, so it must not be kept across a replace, a reset
// or a change made through request_entry_vector(). With three entries, indexes 0 to 2 give a
// pointer, while 3 and -1 give null.
const RequestEntry* request_entry_get(int32_t index) {
  const std::vector<RequestEntry>& entries = request_entry_vector();
  if (index < 0 || size_t(index) >= entries.size()) return nullptr;
  return &entries[size_t(index)];
}

int32_t request_entry_submit(int32_t index) {
  const RequestEntry* entry = request_entry_get(index);
  if (entry == nullptr) return 0;
  request_link_stub(entry->link);
  return 1;
}

// Duplicates are kept: submitting the same index twice records its link twice.
void request_link_stub(const std::string& link) {
  spdlog::info("request confirmed: {}", link);
  submitted().push_back(link);
}

const std::vector<std::string>& request_links_submitted() { return submitted(); }

Texture* request_icon_get(const std::string& icon_key) {
  if (icon_key.empty()) return nullptr;
  std::string name = kRequestIconPrefix;
  name += icon_key;
  name += kRequestIconSuffix;
  return request_services().resource_request(name.c_str());
}

std::vector<std::string>& online_player_entries() {
  static std::vector<std::string> names;
  return names;
}

int32_t online_player_entry_count() { return int32_t(online_player_entries().size()); }

const char* online_player_entry_name(int32_t index) {
  const std::vector<std::string>& names = online_player_entries();
  if (index < 0 || size_t(index) >= names.size()) return nullptr;
  return names[size_t(index)].c_str();
}

void online_player_entry_log(int32_t index) {
  if (const char* name = online_player_entry_name(index)) spdlog::debug("online player ticked: {}", name);
}

void request_entries_reset() {
  request_entry_vector().clear();
  online_player_entries().clear();
  submitted().clear();
}

}  // namespace vantor
