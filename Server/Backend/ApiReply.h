#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Lumora::Server {

// Envelope codes. The app treats 0 and 200 as success and 401 (or -1) as a login that is no longer accepted;
// every other code is a failure whose msg it shows.
enum class ApiCode {
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    NotFound = 404,
    MethodNotAllowed = 405,
    PayloadTooLarge = 413,
    TooManyRequests = 429,
    ServerError = 500,
    SmsUnavailable = 503,
    CodeRejected = 1001,
    LoginFailed = 1002,
    AccountMissing = 1003,
};

// One reply of the JSON API: the envelope {code, msg, data} and the HTTP status it goes out with.
struct ApiReply {
    int HttpStatus = 200;
    std::string Body;

    static ApiReply Ok(const nlohmann::ordered_json& data);
    // Failures the user can act on travel with HTTP 200 so the app shows `msg`; transport-level ones
    // (unknown path, oversized body) keep their HTTP status as well.
    static ApiReply Fail(ApiCode code, const std::string& msg, int httpStatus = 200);
};

}  // namespace Lumora::Server
