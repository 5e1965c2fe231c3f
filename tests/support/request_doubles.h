// Doubles of what the requests reach above the data layer: a scripted HTTP
// client that records every post and fetch, request services with settable
// users, clock, readiness, notice data and pictures, helpers over the job
// queue's main-thread list, a log capture, and a small JSON reader that keeps
// member order and duplicates.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/sinks/base_sink.h>

#include "data/records/pending_notices.h"
#include "data/requests/picture_downloads.h"
#include "data/requests/request_constants.h"
#include "data/requests/request_pipeline.h"
#include "data/requests/request_services.h"
#include "data/requests/request_settings.h"
#include "data/requests/request_values.h"
#include "kiln/logging/logging.h"
#include "platform/threads/job_queue.h"
#include "support/neutral_request_services.h"

namespace vantor::test {

// What one attempt of the scripted client does.
struct Attempt {
  // Counted down by status(): with 2 here, the first two polls answer 1 and the third answers the
  // status below.
  uint32_t polls_running = 0;  // polls that answer "running" first
  uint32_t status = 2;         // then this status: 2 completed, 3 failed
  // Returned by status_code() as it stands, even when the status is 2.
  uint32_t code = 500;         // status code of a failed attempt
  // Not derived from the reply's size, so a test that scripts a reply also sets the length it
  // wants reported.
  uint32_t finish_length = 0;  // what finish answers
  // Copied when the attempt begins, before the first poll, so the bytes are in the buffer while
  // status() still answers "running".
  std::string reply{};         // bytes written into the response buffer
};

// Holds copies of the texts and the body, so a record stays readable after the job that posted has
// freed its buffers.
struct PostRecord {
  std::string address;
  std::string body;
  uint32_t length = 0;
  // The room the caller offered for the response, not the number of bytes written there.
  uint32_t capacity = 0;
  std::string type;
  uint64_t number = 0;
};

struct FetchRecord {
  std::string address;
  uint32_t capacity = 0;
};

// Each post or fetch is recorded and then takes the next scripted attempt. status(), finish() and
// status_code() answer for that latest attempt until another one begins.
class ScriptedHttpClient : public RequestHttpClient {
 public:
  // Attempts past the script complete at once.
  std::deque<Attempt> script;
  // Posts and fetches are listed apart but draw on the same script, in the order the calls come.
  std::vector<PostRecord> posts;
  std::vector<FetchRecord> fetches;
  int releases = 0;
  int finishes = 0;

  // The poll is what moves an attempt on, with no clock or thread involved, so a test decides
  // exactly how many steps a request takes.
  uint32_t status() override {
    if (current.polls_running > 0) {
      --current.polls_running;
      return 1;
    }
    return current.status;
  }
  // Only counted: the current attempt and its answers stay as they were.
  void release() override { ++releases; }
  uint32_t finish() override {
    ++finishes;
    return current.finish_length;
  }
  uint32_t status_code() override { return current.code; }
  void fetch(const char* address, uint8_t* response, uint32_t capacity) override {
    fetches.push_back({address, capacity});
    begin(response, capacity);
  }
  void post(const char* address, const uint8_t* body, uint32_t length, uint8_t* response, uint32_t capacity,
            const char* type_text, uint64_t request_number) override {
    // The body is taken by its length and not up to a zero byte, so embedded zeros are recorded
    // too.
    posts.push_back({address, std::string(reinterpret_cast<const char*>(body), length), length, capacity, type_text,
                     request_number});
    begin(response, capacity);
  }

 private:
  void begin(uint8_t* response, uint32_t capacity) {
    // Starting from the defaults keeps the previous attempt's reply and status out of a request
    // made after the script has run out.
    current = Attempt{};
    if (!script.empty()) {
      current = script.front();
      script.pop_front();
    }
    // Cuts the reply to the caller's room: 10 bytes into a capacity of 4 write the first 4. No
    // terminator is added, and an empty reply leaves the buffer untouched.
    std::memcpy(response, current.reply.data(), std::min<size_t>(current.reply.size(), capacity));
  }
  // Before the first request this is a default attempt, so status() answers 2 at once.
  Attempt current;
};

// A client handed out to one job, recording into a client the test keeps
// after the job has gone.
class SharedClient : public RequestHttpClient {
 public:
  // Shares ownership of the scripted client: destroying this wrapper leaves the script and the
  // records with whoever else holds the pointer.
  explicit SharedClient(std::shared_ptr<ScriptedHttpClient> c) : c_(std::move(c)) {}
  uint32_t status() override { return c_->status(); }
  void release() override { c_->release(); }
  uint32_t finish() override { return c_->finish(); }
  uint32_t status_code() override { return c_->status_code(); }
  void fetch(const char* a, uint8_t* r, uint32_t n) override { c_->fetch(a, r, n); }
  void post(const char* a, const uint8_t* b, uint32_t l, uint8_t* r, uint32_t n, const char* t, uint64_t k) override {
    c_->post(a, b, l, r, n, t, k);
  }

 private:
  std::shared_ptr<ScriptedHttpClient> c_;
};

// Stand-ins for pictures: addresses that are never dereferenced.
inline Texture* fake_picture(int n) {
  // Being static, the array gives the same address for the same n in every call, so pictures can
  // be compared by pointer. n must be 0 to 7.
  static char storage[8];
  return reinterpret_cast<Texture*>(&storage[n]);
}

// The bytes the picture double accepts as a picture.
inline constexpr char kPictureBytes[] = "PICTURE";

// Installs itself as the program's request services while it lives. Keep one alive at a time,
// since the destructor sets the global pointer to null and doesn't restore an earlier one.
class TestRequestServices : public NeutralRequestServices {
 public:
  TestRequestServices() {
    request_services_set(this);
    session_text_reset();
    request_base_address_set(kBase);
    request_signing_text_set(kSigningText);
  }
  // Undoes what the constructor set, so the base address, signing text and session text of one
  // test don't reach the next.
  ~TestRequestServices() override {
    request_services_set(nullptr);
    request_base_address_set("");
    request_signing_text_set("");
    session_text_reset();
  }

  // 87 characters.
  static constexpr const char* kBase =
      "http://127.0.0.1:8080/events/v1/report?title=vantor&build=desktop&channel=tests&digest=";
  static constexpr const char* kSigningText = "not-a-real-secret-17";

  // The client is a member of this object: the pointer is lent, and it is valid only as long as
  // these services are.
  RequestHttpClient* http_client_get() override { return has_client ? &client : nullptr; }
  std::unique_ptr<RequestHttpClient> http_client_create() override {
    // Without a script left, no client is made. A test therefore queues one inner script for each
    // client it expects, even if that script is empty.
    if (picture_scripts.empty()) return nullptr;
    auto c = std::make_shared<ScriptedHttpClient>();
    c->script = picture_scripts.front();
    picture_scripts.pop_front();
    // Kept here in creation order, so the test can still read a client's fetches when the job has
    // destroyed its wrapper.
    picture_clients.push_back(c);
    return std::make_unique<SharedClient>(c);
  }
  bool net_member_state_ready() override { return ready; }
  int64_t time_now() override { return now; }
  double clock_seconds() override { return clock; }
  int32_t active_user_index_get() override { return active_user; }
  int32_t local_peer_index_get() override { return local_peer; }
  const char* user_display_name(int32_t user) override {
    // Users 0 to 3 have names in the table. Any other index, -1 included, gets the fallback
    // instead of reading outside it.
    if (user >= 0 && user < 4) return names[size_t(user)].c_str();
    return "Player";
  }
  uint32_t user_signin_level(int32_t user) override {
    return user >= 0 && user < 4 ? signin_levels[size_t(user)] : 0;
  }
  const char* platform_text_get() override { return "desktop"; }
  void platform_sessions_step() override { ++session_steps; }
  void platform_sessions_submit(const std::vector<uint8_t>& contents, uint32_t argument) override {
    submitted.emplace_back(contents, argument);
  }
  void online_enumeration_start(uint32_t argument) override { enumerations.push_back(argument); }
  const void* notice_block_get() override {
    // Delays the block by a number of calls: with 2, the first two answer null and the third gives
    // the block, provided block_present is true.
    if (block_after_calls > 0) {
      --block_after_calls;
      return nullptr;
    }
    return block_present ? &block : nullptr;
  }
  std::string value_record_format(const ValueRecord& v) override {
    // A plain text that shows which record was passed: kind 3, value 40 and index 1 give "value
    // 3/40/1".
    return "value " + std::to_string(v.kind) + "/" + std::to_string(v.value) + "/" + std::to_string(v.index);
  }
  void notice_dialog_show(const std::string& label, std::shared_ptr<uint8_t> closed) override {
    // Holding the shared flag keeps it alive after the caller lets go, and lets a test read or
    // write it later.
    dialogs.push_back({label, std::move(closed)});
  }
  void tip_popup_show_once(uint32_t tip) override { tips.push_back(tip); }
  Texture* resource_request(const char* name) override {
    // Recorded before the name is compared, so requests that end in null are listed as well.
    requested.push_back(name);
    if (std::strcmp(name, kPicturePlaceholderName) == 0) return placeholder;
    if (std::strcmp(name, kPictureDefaultName) == 0) return default_picture;
    return nullptr;
  }
  float picture_scale(Texture*) override { return scale; }
  Texture* picture_from_memory(const uint8_t* bytes, uint32_t length, float s) override {
    // Recorded before the bytes are judged, so refused pictures can be checked too, along with the
    // scale they were asked at.
    decodes.push_back({std::string(reinterpret_cast<const char*>(bytes), length), s});
    // The size leaves out the literal's terminator, so exactly 7 bytes match. Comparing the length
    // first keeps memcmp from reading past a shorter input.
    if (length == sizeof kPictureBytes - 1 && std::memcmp(bytes, kPictureBytes, length) == 0) return decoded;
    return nullptr;
  }

  struct Dialog {
    std::string label;
    std::shared_ptr<uint8_t> closed;
  };
  struct Decode {
    std::string bytes;
    float scale;
  };

  ScriptedHttpClient client;
  bool has_client = true;
  bool ready = true;
  int64_t now = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
  double clock = 0.0;  // the program clock's seconds; tests move it on
  int32_t active_user = 0;
  int32_t local_peer = 0;
  // The last two names hold a quote and a backslash, which JSON text must escape, so bodies built
  // from them exercise the escaping.
  std::string names[4] = {"Ann", "Bob", "Cy \"Q\"", "Dee\\"};
  uint32_t signin_levels[4] = {3, 2, 0, 1};
  int session_steps = 0;
  std::vector<std::pair<std::vector<uint8_t>, uint32_t>> submitted;
  std::vector<uint32_t> enumerations;
  // Only its address is handed out, as the notice block; the number itself isn't read here.
  int block = 7;
  bool block_present = true;
  int block_after_calls = 0;
  std::vector<Dialog> dialogs;
  std::vector<uint32_t> tips;
  // The outer queue has one entry per client to be created, the inner one that client's attempts.
  std::deque<std::deque<Attempt>> picture_scripts;
  std::vector<std::shared_ptr<ScriptedHttpClient>> picture_clients;
  // Three different addresses, so a test can tell by pointer which picture was chosen.
  Texture* placeholder = fake_picture(1);
  Texture* default_picture = fake_picture(2);
  Texture* decoded = fake_picture(3);
  float scale = 1.5f;
  std::vector<std::string> requested;
  std::vector<Decode> decodes;
};

// The job queue's main-thread list.
inline std::list<Task*>& main_jobs() { return job_queue_instance()->list_a; }

// Deletes every listed job (tests end with an empty list).
inline void clear_main_jobs() {
  // The list holds raw pointers that dangle after this loop, so it must be cleared before anything
  // walks it again.
  for (Task* t : main_jobs()) delete t;
  main_jobs().clear();
}

// The bodies of the request tasks listed now, in order.
inline std::vector<std::string> queued_bodies() {
  std::vector<std::string> out;
  for (Task* t : main_jobs()) {
    // Tasks of other types are passed over, so positions in the result can differ from positions
    // in the job list.
    if (auto* r = dynamic_cast<RequestTask*>(t)) out.push_back(r->body);
  }
  return out;
}

// The builder number of a body, from its event kind text; 0 when unknown.
inline int builder_of(const std::string& body) {
  const std::string head = "{\"" + std::string(request_text::kKeyEventKind.text) + "\":\"";
  // The event kind must be the very first member, with no spaces around the colon; any other body
  // gives 0.
  if (body.compare(0, head.size(), head) != 0) return 0;
  const size_t end = body.find('"', head.size());
  const std::string kind = body.substr(head.size(), end - head.size());
  // Starts at 1, which leaves 0 free to mean "unknown". The whole text between the quotes must
  // match, not just its start.
  for (int b = 1; b <= 16; ++b) {
    if (kind == request_text::kEventKind[b].text) return b;
  }
  return 0;
}

// Every log record of every category while it lives.
class LogCapture {
 public:
  // The base class takes its mutex around sink_it_, so records logged from several threads are
  // added one at a time. Reading lines takes no lock.
  class Sink : public spdlog::sinks::base_sink<std::mutex> {
   public:
    std::vector<std::string> lines;

   protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
      // The payload is a view that ends with the call, so it is copied. It is the bare message,
      // without the time or level a pattern would add.
      lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
  };
  LogCapture() : sink(std::make_shared<Sink>()) { kiln::AddSink(sink); }
  // The logger shares the sink, so it has to be taken out here; otherwise it would go on
  // collecting after the capture has ended.
  ~LogCapture() { kiln::RemoveSink(sink); }
  std::shared_ptr<Sink> sink;
};

// An ordered JSON tree: members keep their order and duplicates.
struct JsonNode {
  enum Kind { String, Number, Bool, Null, Object, Array } kind = Null;
  // For null read from text this holds "null", whereas a node that was never filled has it empty.
  std::string text;  // string contents (unescaped), number literal, "true"/"false"
  std::vector<std::pair<std::string, JsonNode>> members;
  std::vector<JsonNode> elements;

  // Finds the first member of that name; later duplicates are reached through members. A missing
  // key gives an empty Null node, so chained lookups such as n["a"]["b"] work without checks.
  const JsonNode& operator[](const std::string& key) const {
    for (auto& m : members)
      if (m.first == key) return m.second;
    // Static because a reference to it is returned, which must outlive the call.
    static const JsonNode none;
    return none;
  }
};

// A recursive descent reader: value() looks at one character to choose the form and calls itself
// for nested values, while pos_ moves forward through the text.
class JsonReader {
 public:
  // Throws std::runtime_error on malformed text or trailing bytes.
  static JsonNode read(const std::string& text) {
    JsonReader r(text);
    JsonNode n = r.value();
    r.space();
    if (r.pos_ != text.size()) throw std::runtime_error("trailing bytes");
    return n;
  }

 private:
  // Keeps a reference and no copy, so the text must outlive the reader. read() ensures this, as
  // its reader is a local.
  explicit JsonReader(const std::string& t) : t_(t) {}
  void space() {
    while (pos_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[pos_]))) ++pos_;
  }
  // Answers a zero character at the end, so expect() throws there instead of reading beyond the
  // text.
  char peek() { return pos_ < t_.size() ? t_[pos_] : '\0'; }
  void expect(char c) {
    if (peek() != c) throw std::runtime_error(std::string("expected ") + c);
    ++pos_;
  }
  std::string string() {
    expect('"');
    std::string out;
    while (true) {
      // Reached when the closing quote is missing, which also covers a text that ends straight
      // after a backslash.
      if (pos_ >= t_.size()) throw std::runtime_error("open string");
      char c = t_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      char e = t_[pos_++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': out += char(std::strtol(t_.substr(pos_, 4).c_str(), nullptr, 16)); pos_ += 4; break;
        // Quote, backslash and slash stand for themselves, so dropping the backslash is enough.
        default: out += e; break;
      }
    }
  }
  JsonNode value() {
    space();
    JsonNode n;
    char c = peek();
    if (c == '{') {
      n.kind = JsonNode::Object;
      ++pos_;
      space();
      // The empty object is handled apart, because the loop below insists on a key. For the same
      // reason a comma before the closing brace throws.
      if (peek() == '}') {
        ++pos_;
        return n;
      }
      while (true) {
        space();
        std::string key = string();
        space();
        expect(':');
        n.members.emplace_back(key, value());
        space();
        if (peek() == ',') {
          ++pos_;
          continue;
        }
        expect('}');
        return n;
      }
    }
    if (c == '[') {
      n.kind = JsonNode::Array;
      ++pos_;
      space();
      // As with objects, empty is tested first: after a comma the loop needs another value, so
      // "[1,]" throws "bad value".
      if (peek() == ']') {
        ++pos_;
        return n;
      }
      while (true) {
        n.elements.push_back(value());
        space();
        if (peek() == ',') {
          ++pos_;
          continue;
        }
        expect(']');
        return n;
      }
    }
    if (c == '"') {
      n.kind = JsonNode::String;
      n.text = string();
      return n;
    }
    for (const char* word : {"true", "false", "null"}) {
      if (t_.compare(pos_, std::strlen(word), word) == 0) {
        pos_ += std::strlen(word);
        // The first letter is enough to part null from the two truth words, since the whole word
        // has already matched.
        n.kind = word[0] == 'n' ? JsonNode::Null : JsonNode::Bool;
        n.text = word;
        return n;
      }
    }
    // Reads an optional minus and digits only. Of "12.5" it takes 12, and the rest then fails at
    // the caller's expect() or at the trailing bytes check.
    size_t start = pos_;
    if (peek() == '-') ++pos_;
    while (pos_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[pos_]))) ++pos_;
    if (start == pos_) throw std::runtime_error("bad value");
    n.kind = JsonNode::Number;
    // The literal is kept as text, so large numbers lose no digits in a conversion.
    n.text = t_.substr(start, pos_ - start);
    return n;
  }

  const std::string& t_;
  size_t pos_ = 0;
};

}  // namespace vantor::test
