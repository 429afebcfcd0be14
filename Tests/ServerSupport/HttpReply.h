#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Lumora::Testing {

// A backend reply as a plain HTTP client saw it: Status 0 when no reply came at all.
struct HttpReply {
    int Status = 0;
    std::string Body;
    nlohmann::json Json;
    // The envelope's "code", or -9999 when the body is not an envelope.
    int Code() const { return Json.is_object() && Json.contains("code") ? Json["code"].get<int>() : -9999; }
    std::string Msg() const {
        return Json.is_object() && Json["msg"].is_string() ? Json["msg"].get<std::string>() : "";
    }
};

// POSTs `body` (raw text) to 127.0.0.1:port + path, with the login token header when one is given; the reply
// body parsed when it is JSON.
HttpReply PostRaw(int port, const std::string& path, const std::string& body, const std::string& token = "");
// Sends `request` as is over a fresh connection and returns everything the server wrote until it closed (or
// 30 s passed). `halfClose` shuts the sending side once the request is out, as some clients do.
std::string RawExchange(int port, const std::string& request, bool halfClose = false);

}  // namespace Lumora::Testing
