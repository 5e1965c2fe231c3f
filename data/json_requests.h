// The JSON request builders the player records use: each composes its
// request document and hands the compact text to the request channel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <rapidjson/document.h>

namespace vantor {

// The request channel: receives the builder's number and the request text.
using JsonRequestChannel = std::function<void(int kind, const std::string& text)>;
void json_request_channel_set(JsonRequestChannel channel);

// Initialises a document from the fixed template text (an empty object).
void json_document_new_empty(rapidjson::Document& document);

const char* enum_name_a(int32_t value);
const char* enum_name_b(int32_t value);

void json_request_build_1();
void json_request_build_2();
void json_request_build_3();
void json_request_build_7(const char* text, int32_t number, int32_t amount, int32_t flag, const char* text2,
                          const char* text3);
void json_request_build_9(int32_t credits_earned, uint64_t score, int32_t report_value, int32_t tier_code,
                          int32_t zero, int32_t entry, const char* name_a, const char* name_b);
void json_request_build_10(int32_t zero, int32_t entry, int32_t credits_earned, uint64_t score,
                           int32_t report_value);
void json_request_build_14(const char* category, const char* name);
void json_request_build_15(const char* text, int32_t number);
void json_request_build_16(int32_t entry, uint64_t score);

}  // namespace vantor
