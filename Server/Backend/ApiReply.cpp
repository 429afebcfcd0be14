/*
 * Serialises each reply as a compact code/msg/data envelope. The replace handler turns invalid
 * UTF-8 into U+FFFD, where the default one would make dump throw.
 */
#include "Server/Backend/ApiReply.h"

#include <nlohmann/json.hpp>

namespace Lumora::Server {

ApiReply ApiReply::Ok(const nlohmann::ordered_json& data) {
    nlohmann::ordered_json envelope;
    envelope["code"] = static_cast<int>(ApiCode::Ok);
    envelope["msg"] = "操作成功";
    envelope["data"] = data;
    return {200, envelope.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)};
}

ApiReply ApiReply::Fail(ApiCode code, const std::string& msg, int httpStatus) {
    nlohmann::ordered_json envelope;
    envelope["code"] = static_cast<int>(code);
    envelope["msg"] = msg;
    // Sent as an explicit null so that failures carry the same three keys as successes.
    envelope["data"] = nullptr;
    return {httpStatus, envelope.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)};
}

}  // namespace Lumora::Server
