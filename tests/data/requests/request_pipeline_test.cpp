// The request pipeline driven by the job queue's fixed-step stepping with a
// scripted client: signed addresses, one job step per fixed step in order,
// retries with doubling buffers, completions, offline waiting and the cap,
// and the settings that make the address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/requests/json_requests.h"
#include "data/records/pending_notices.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "data/requests/request_pipeline.h"
#include "kiln/cvar/cvar.h"
#include "platform/maths/md5.h"
#include "platform/system/service_registry.h"
#include "render/loader/job_queue_step.h"
#include "support/request_doubles.h"

namespace vantor {
namespace {

using test::Attempt;

class Pipeline : public ::testing::Test {
 protected:
  void SetUp() override { test::clear_main_jobs(); }
  void TearDown() override { test::clear_main_jobs(); }
  // One fixed step's job queue step; the program clock moves on with it.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      services.clock += 1.0 / 60.0;
      job_queue_step(job_queue_instance(), 1.0 / 60.0);
    }
  }
  // Steps until the main-thread list is empty (a minute at most).
  void step_until_done() {
    for (int i = 0; i < 3600 && !test::main_jobs().empty(); ++i) step();
  }
  std::string signature(const std::string& body) {
    std::string digest;
    md5_hex_string((body + test::TestRequestServices::kSigningText).c_str(), &digest);
    return digest;
  }
  test::TestRequestServices services;
};

TEST_F(Pipeline, AddressIsTheBaseAndTheDigestOfBodyAndSigningText) {
  request_submit("{\"a\":1}");
  request_submit("{\"a\":1}");
  request_submit("{\"a\":2}");
  step(9);
  ASSERT_EQ(services.client.posts.size(), 3u);
  const std::string& address = services.client.posts[0].address;
  EXPECT_EQ(address.size(), 119u);
  EXPECT_EQ(address, std::string(test::TestRequestServices::kBase) + signature("{\"a\":1}"));
  EXPECT_EQ(address.find_first_not_of("0123456789abcdef", 87), std::string::npos);
  EXPECT_EQ(services.client.posts[1].address, address);
  EXPECT_NE(services.client.posts[2].address, address);
  EXPECT_EQ(services.client.posts[0].body, "{\"a\":1}");
  EXPECT_EQ(services.client.posts[0].length, 7u);
  EXPECT_EQ(services.client.posts[0].type, "application/json");
  // A known digest: MD5 of the empty body and the signing text "x".
  request_signing_text_set("x");
  EXPECT_EQ(request_address_make("").substr(87), "9dd4e461268c8034f5c8564e155c67a6");
}

TEST_F(Pipeline, OneStepPerFixedStepInSubmissionOrder) {
  services.client.script = {Attempt{1}, Attempt{0}, Attempt{0}};
  const uint32_t counter = request_counter;
  request_submit("first");
  request_submit("second");
  request_submit("third");
  // Per task: start, poll (running), poll (done), delete.
  const std::vector<size_t> posts_after_step = {1, 1, 1, 1, 2, 2, 2, 3, 3, 3};
  for (size_t i = 0; i < posts_after_step.size(); ++i) {
    step();
    EXPECT_EQ(services.client.posts.size(), posts_after_step[i]) << "step " << i;
  }
  EXPECT_TRUE(test::main_jobs().empty());
  ASSERT_EQ(services.client.posts.size(), 3u);
  EXPECT_EQ(services.client.posts[0].body, "first");
  EXPECT_EQ(services.client.posts[2].body, "third");
  EXPECT_EQ(services.client.posts[2].number, uint64_t(counter + 3));
  EXPECT_EQ(services.client.releases, 3);
  EXPECT_EQ(services.client.finishes, 3);
}

TEST_F(Pipeline, FailuresRetryWithDoublingBuffersUpToSixAttempts) {
  struct Case {
    std::vector<Attempt> script;
    size_t attempts;
    bool completion_runs;
  };
  const std::vector<Case> cases = {
      {{Attempt{0, 3}, Attempt{0, 3}, Attempt{0, 3}, Attempt{0, 3}, Attempt{0, 3}, Attempt{0, 3}}, 6, false},
      {{Attempt{0, 3}, Attempt{0, 3}, Attempt{0, 2}}, 3, true},
      {{Attempt{0, 3, 204}}, 1, false},
      {{Attempt{2, 4}, Attempt{0, 3, 204}}, 2, false},
      {{Attempt{0, 2}}, 1, true},
  };
  for (const Case& c : cases) {
    services.client = test::ScriptedHttpClient{};
    services.client.script.assign(c.script.begin(), c.script.end());
    const uint32_t counter = request_counter;
    int completions = 0;
    request_submit("body", [&completions] { ++completions; });
    request_submit("next");
    // When each attempt was posted, on the program clock.
    std::vector<double> posted;
    for (int i = 0; i < 3600 && services.client.posts.size() < c.attempts + 1; ++i) {
      step();
      if (services.client.posts.size() > posted.size()) posted.push_back(services.clock);
    }
    ASSERT_EQ(services.client.posts.size(), c.attempts + 1);
    for (size_t i = 0; i < c.attempts; ++i) {
      EXPECT_EQ(services.client.posts[i].body, "body");
      EXPECT_EQ(services.client.posts[i].capacity, 1024u << i);
      EXPECT_EQ(services.client.posts[i].number, uint64_t(counter + 1 + i));
    }
    // A retry waits 1, 2, 4, 8 and 16 seconds after the failed attempt
    // ended; the attempt itself takes a few steps.
    for (size_t i = 1; i < c.attempts; ++i) {
      const double gap = posted[i] - posted[i - 1];
      const double delay = double(1u << (i - 1));
      EXPECT_GE(gap, delay) << "retry " << i;
      EXPECT_LT(gap, delay + 0.2) << "retry " << i;
    }
    EXPECT_EQ(services.client.posts.back().body, "next");
    EXPECT_EQ(completions, c.completion_runs ? 1 : 0);
    step(5);
    EXPECT_EQ(completions, c.completion_runs ? 1 : 0);
    test::clear_main_jobs();
  }
}

TEST_F(Pipeline, CompletionMarksTheRecordLoadedAtSubmit) {
  if (!service_registry) service_registry_create();
  PlayerRecordSet set;
  record_set_construct(set);
  profile_store_register(&set);
  services.client.script = {Attempt{}, Attempt{}, Attempt{0, 3, 204}, Attempt{0, 3, 500}};
  services.active_user = 1;
  json_request_build_1(2);  // completes
  json_request_build_2(2);  // completes
  json_request_build_1(1);  // 204: no mark
  json_request_build_1(-1); // no record to mark
  // The front-end user changes before the completions run.
  services.active_user = 0;
  step(20);
  EXPECT_EQ(set.records[2].u8(rec::request_1_done), 1);
  EXPECT_EQ(set.records[2].u8(rec::request_2_done), 1);
  EXPECT_EQ(set.records[1].u8(rec::request_1_done), 0);
  EXPECT_EQ(set.records[0].u8(rec::request_1_done), 0);
  EXPECT_EQ(set.records[0].u8(rec::request_2_done), 0);
  // A failed request leaves its flag at 0.
  test::clear_main_jobs();
  services.client.script.assign(6, Attempt{0, 3});
  json_request_build_2(3);
  step(30);
  EXPECT_EQ(set.records[3].u8(rec::request_2_done), 0);
  profile_store_register(nullptr);
}

TEST_F(Pipeline, OfflineRequestsWaitWithoutHoldingBackOtherJobs) {
  if (!service_registry) service_registry_create();
  PlayerRecordSet set;
  record_set_construct(set);
  profile_store_register(&set);
  services.ready = false;
  request_submit("one");
  request_submit("two");
  notice_job_queue();
  step(3);
  // The notice job ran past the waiting requests and shows its dialog.
  EXPECT_TRUE(services.client.posts.empty());
  ASSERT_EQ(services.dialogs.size(), 1u);
  *services.dialogs[0].closed = 1;
  step(3);
  EXPECT_EQ(test::main_jobs().size(), 2u);
  EXPECT_EQ(requests_pending(), 2u);

  // Online again: the requests go out in their order, no attempt used up.
  services.ready = true;
  step(8);
  ASSERT_EQ(services.client.posts.size(), 2u);
  EXPECT_EQ(services.client.posts[0].body, "one");
  EXPECT_EQ(services.client.posts[0].capacity, 1024u);
  EXPECT_EQ(services.client.posts[1].body, "two");
  profile_store_register(nullptr);
}

TEST_F(Pipeline, WhyReportsAreNotSentIsLoggedOnce) {
  const auto lines_with = [](const test::LogCapture& logs, const char* text) {
    int n = 0;
    for (const std::string& line : logs.sink->lines) n += line.find(text) != std::string::npos;
    return n;
  };
  {
    // Waiting for the network: one line while it lasts, another after it
    // came back and went again.
    test::LogCapture logs;
    services.ready = false;
    request_submit("one");
    request_submit("two");
    step(6);
    EXPECT_EQ(lines_with(logs, "not sent yet (2 queued): the online services are not there"), 1);
    services.ready = true;
    step(1);
    services.ready = false;
    step(8);
    EXPECT_EQ(lines_with(logs, "not sent yet"), 2);
    services.has_client = false;
    services.ready = true;
    test::clear_main_jobs();
    request_submit("three");
    step(3);
    EXPECT_EQ(lines_with(logs, "not sent yet (1 queued): there is no HTTP client"), 1);
    services.has_client = true;
    test::clear_main_jobs();
  }
  {
    // Reports given up after every attempt failed: one line until one goes.
    test::LogCapture logs;
    const auto attempts = [this](size_t n, uint32_t status, uint32_t code) {
      Attempt a;
      a.status = status;
      a.code = code;
      services.client.script.insert(services.client.script.end(), n, a);
    };
    services.client = test::ScriptedHttpClient{};
    attempts(1, 2, 0);
    attempts(12, 3, 500);
    attempts(1, 2, 0);
    attempts(6, 3, 0);
    attempts(6, 3, 503);
    for (const char* body : {"a", "b", "c", "d", "e", "f"}) {
      request_submit(body);
      step_until_done();
    }
    EXPECT_TRUE(test::main_jobs().empty());
    EXPECT_EQ(lines_with(logs, "refused 6 times (last status code 500); it is dropped"), 1);
    EXPECT_EQ(lines_with(logs, "got no reply in 6 attempts; it is dropped"), 1);
    EXPECT_EQ(lines_with(logs, "dropped"), 2);
  }
}

TEST_F(Pipeline, WaitingRequestsAreCapped) {
  services.ready = false;
  test::LogCapture logs;
  for (uint32_t i = 0; i < kRequestsPendingMax + 10; ++i) request_submit("r" + std::to_string(i));
  EXPECT_EQ(requests_pending(), kRequestsPendingMax);
  EXPECT_EQ(test::main_jobs().size(), size_t(kRequestsPendingMax));
  int drop_lines = 0;
  for (auto& line : logs.sink->lines) drop_lines += line.find("dropped") != std::string::npos;
  EXPECT_EQ(drop_lines, 1);
  step(5);
  EXPECT_EQ(test::main_jobs().size(), size_t(kRequestsPendingMax));
  // The waiting ones still leave in order once the network is back.
  services.ready = true;
  step(3);
  ASSERT_EQ(services.client.posts.size(), 1u);
  EXPECT_EQ(services.client.posts[0].body, "r0");
}

TEST_F(Pipeline, NoClientOrEmptyAddressGivesUpOrWaits) {
  services.has_client = false;
  request_submit("x");
  step(4);
  EXPECT_EQ(test::main_jobs().size(), 1u);
  services.has_client = true;
  test::clear_main_jobs();
  // A task with nothing to send ends at its first step with the network up.
  test::main_jobs().push_back(new RequestTask(std::string(), "body", 0, {}));
  request_submit("after");
  step(3);
  ASSERT_EQ(services.client.posts.size(), 1u);
  EXPECT_EQ(services.client.posts[0].body, "after");
}

TEST_F(Pipeline, SettingsRefuseAWrongBaseLengthAndKeepTheSigningTextSecret) {
  test::LogCapture logs;
  struct Case {
    std::string base;
    std::string signing;
    bool queued;
  };
  const std::string base = test::TestRequestServices::kBase;
  const std::vector<Case> cases = {
      {base, "s3cr3t-signing-text", true},
      {base.substr(1), "s3cr3t-signing-text", false},
      {base + "x", "s3cr3t-signing-text", false},
      {"", "s3cr3t-signing-text", false},
      {base, "", false},
      {base, std::string(36, 'k'), false},
      {base, std::string(35, 'k'), true},
  };
  for (const Case& c : cases) {
    test::clear_main_jobs();
    ASSERT_TRUE(kiln::cvar::SetFlag(kRequestBaseAddressFlag, c.base).applied);
    ASSERT_TRUE(kiln::cvar::SetFlag(kRequestSigningTextFlag, c.signing).applied);
    request_submit("{}");
    request_submit("{}");
    EXPECT_EQ(test::main_jobs().size(), c.queued ? 2u : 0u) << c.base.size() << " " << c.signing.size();
  }
  // One line per problem, none of them with the secret.
  int refusals = 0;
  for (auto& line : logs.sink->lines) {
    refusals += line.find("not sent") != std::string::npos;
    EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
    EXPECT_EQ(line.find("kkkk"), std::string::npos) << line;
  }
  EXPECT_EQ(refusals, 5);
  // Left unset is no fault: said as such, not as a wrong length.
  int unset = 0;
  for (auto& line : logs.sink->lines) {
    unset += line == "requests: request_base_address is not set, so event reports are not sent";
    EXPECT_EQ(line.find("not 0"), std::string::npos) << line;
  }
  EXPECT_EQ(unset, 1);
  EXPECT_EQ(kiln::cvar::GetFlag(kRequestSigningTextFlag).value_or(""), "(set)");

  // Sent requests carry the secret nowhere.
  ASSERT_TRUE(kiln::cvar::SetFlag(kRequestSigningTextFlag, "s3cr3t-signing-text").applied);
  test::clear_main_jobs();
  json_request_build_3();
  json_request_build_15("s", 2);
  step(10);
  ASSERT_EQ(services.client.posts.size(), 2u);
  for (auto& post : services.client.posts) {
    EXPECT_EQ(post.address.find("s3cr3t"), std::string::npos);
    EXPECT_EQ(post.body.find("s3cr3t"), std::string::npos);
  }
}

}  // namespace
}  // namespace vantor
