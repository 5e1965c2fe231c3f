// The request pipeline every builder shares: request_submit signs the body's
// address and queues a RequestTask on the job queue's main-thread list; the
// task waits for the network, posts the body through the HTTP client, retries
// a failed attempt after a growing delay with a response buffer twice as
// large, and runs its completion once the request has completed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/threads/job_queue.h"

namespace vantor {

// Run once, on the main thread, after a completed request.
using RequestCompletion = std::function<void()>;

class RequestTask : public Task {
 public:
  // The address is consumed.
  RequestTask(std::string&& address, const char* body, uint32_t kind, RequestCompletion completion);
  ~RequestTask() override;
  void first_step() override;
  void second_step() override;
  bool waiting() const override { return waiting_for_network; }

  std::string address;  // empty: nothing to send
  uint32_t attempts_left = 0;
  std::string body;
  std::unique_ptr<uint8_t[]> response;
  uint32_t response_capacity = 0;
  std::unique_ptr<uint8_t[]> body_copy;
  uint32_t body_length = 0;
  uint32_t kind = 0;  // 0: post the body
  uint32_t reserved = 0;
  RequestCompletion completion;
  bool waiting_for_network = false;
  // The program clock's seconds before which the next attempt does not start.
  double retry_at = 0.0;
};

void request_task_construct(RequestTask& task, std::string&& address, const char* body, uint32_t kind,
                            RequestCompletion completion);
void request_task_start(RequestTask& task);
void request_task_poll(RequestTask& task);
void request_task_destroy(RequestTask& task);

// Incremented before every post attempt; the attempt's request number.
extern uint32_t request_counter;

// Signs the body's address and queues its task. Nothing is queued when the
// settings make no address or when kRequestsPendingMax requests are pending.
void request_submit(const std::string& body, RequestCompletion completion = {});
// Request tasks queued and not yet deleted.
uint32_t requests_pending();

}  // namespace vantor
