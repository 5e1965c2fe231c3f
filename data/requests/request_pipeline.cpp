#include "data/requests/request_pipeline.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "data/requests/request_constants.h"
#include "data/requests/request_services.h"
#include "data/requests/request_settings.h"
#include "kiln/logging/logging.h"

namespace vantor {

uint32_t request_counter = 0;

namespace {
uint32_t g_pending = 0;
// Set while the cap drops requests, so the drop is logged once per burst.
bool g_drop_reported = false;
// Set once the wait for the network is logged, until the network is there
// or no request is left; and once a request given up is logged, until a
// request completes.
bool g_wait_reported = false;
bool g_give_up_reported = false;

spdlog::logger* log() { return kiln::GetLoggerRaw(kiln::RegisterLogCategory("core")); }

void report_wait(RequestServices& services, bool network_ready) {
  if (g_wait_reported) return;
  g_wait_reported = true;
  if (auto* l = log())
    l->info("requests: event reports are not sent yet ({} queued): {}", g_pending,
            network_ready ? "there is no HTTP client" : services.net_member_wait_reason());
}

void report_give_up(uint32_t status_code) {
  if (g_give_up_reported) return;
  g_give_up_reported = true;
  auto* l = log();
  if (!l) return;
  if (status_code == 0)
    l->warn("requests: an event report got no reply in {} attempts; it is dropped", kRequestRetries + 1);
  else
    l->warn("requests: an event report was refused {} times (last status code {}); it is dropped",
            kRequestRetries + 1, status_code);
}
}  // namespace

void request_task_construct(RequestTask& task, std::string&& address, const char* body, uint32_t kind,
                            RequestCompletion completion) {
  task.state.store(kTaskFirstStep);
  task.address = std::move(address);
  address.clear();
  task.attempts_left = kRequestRetries;
  task.retry_at = 0.0;
  task.response_capacity = kRequestResponseCapacity;
  task.response.reset();
  task.body_copy.reset();
  task.body_length = 0;
  task.kind = kind;
  task.reserved = 0;
  task.completion = std::move(completion);
  task.body.assign(body ? body : "");
}

RequestTask::RequestTask(std::string&& address, const char* body, uint32_t kind, RequestCompletion completion) {
  request_task_construct(*this, std::move(address), body, kind, std::move(completion));
  ++g_pending;
}

RequestTask::~RequestTask() {
  request_task_destroy(*this);
  --g_pending;
  if (g_pending < kRequestsPendingMax) g_drop_reported = false;
  if (g_pending == 0) g_wait_reported = false;
}

void RequestTask::first_step() { request_task_start(*this); }
void RequestTask::second_step() { request_task_poll(*this); }

void request_task_start(RequestTask& task) {
  RequestServices& services = request_services();
  // A retry's delay holds the queue as the attempt itself would: the one
  // client serves one request at a time.
  if (task.retry_at > 0.0 && services.clock_seconds() < task.retry_at) return;
  const bool ready = services.net_member_state_ready();
  RequestHttpClient* client = ready ? services.http_client_get() : nullptr;
  // Not an attempt: nothing is counted until the network is there.
  task.waiting_for_network = client == nullptr;
  if (!client) {
    report_wait(services, ready);
    return;
  }
  g_wait_reported = false;
  if (task.address.empty()) {
    task.state.store(kTaskDoneOther);
    return;
  }
  task.response = std::make_unique<uint8_t[]>(task.response_capacity);
  task.body_length = uint32_t(task.body.size());
  task.body_copy = std::make_unique<uint8_t[]>(size_t(task.body_length) + 1);
  std::snprintf(reinterpret_cast<char*>(task.body_copy.get()), size_t(task.body_length) + 1, kRequestBodyCopyFormat,
                task.body.c_str());
  ++request_counter;
  client->post(task.address.c_str(), task.body_copy.get(), task.body_length, task.response.get(),
               task.response_capacity, kRequestTypeText, uint64_t(request_counter));
  task.state.store(kTaskSecondStep);
}

namespace {
// After a failed attempt: the next one waits 1, 2, 4, 8 or 16 seconds.
void retry_later(RequestTask& task) {
  const uint32_t failed = kRequestRetries - task.attempts_left;
  task.retry_at = request_services().clock_seconds() + kRequestRetryDelaySeconds * double(1u << failed);
  --task.attempts_left;
  task.state.store(kTaskFirstStep);
}
}  // namespace

void request_task_poll(RequestTask& task) {
  RequestHttpClient* client = request_services().http_client_get();
  if (!client) {
    // The client went away under a running attempt: count it as failed.
    task.response_capacity *= 2;
    if (task.attempts_left > 0) {
      retry_later(task);
    } else {
      report_give_up(0);
      task.state.store(kTaskDoneOther);
    }
    return;
  }
  uint32_t status = client->status();
  if (status < kRequestStatusDone) return;
  if (status == kRequestStatusDone) {
    (void)client->finish();
    client->release();
    g_give_up_reported = false;
    // The task is done before the routine runs, so a routine that submits
    // another request sees a consistent queue.
    task.state.store(kTaskDone);
    if (task.completion) task.completion();
    return;
  }
  const uint32_t code = client->status_code();
  if (code == kRequestCodeNoContent) {
    task.state.store(kTaskDone);
    return;
  }
  task.response_capacity *= 2;
  client->release();
  if (task.attempts_left > 0) {
    retry_later(task);
  } else {
    report_give_up(code);
    task.state.store(kTaskDoneOther);
  }
}

void request_task_destroy(RequestTask& task) {
  task.response.reset();
  task.body_copy.reset();
  task.address.clear();
  task.body.clear();
}

void request_submit(const std::string& body, RequestCompletion completion) {
  if (g_pending >= kRequestsPendingMax) {
    if (!g_drop_reported) {
      g_drop_reported = true;
      if (auto* l = log())
        l->warn("requests: {} requests are waiting; new requests are dropped until they go out", kRequestsPendingMax);
    }
    return;
  }
  std::string address = request_address_make(body);
  if (address.empty()) return;
  TaskWorker* queue = job_queue_instance();
  if (!queue) return;
  queue->list_a.push_back(new RequestTask(std::move(address), body.c_str(), 0, std::move(completion)));
}

uint32_t requests_pending() { return g_pending; }

}  // namespace vantor
