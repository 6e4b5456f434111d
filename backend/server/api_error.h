#pragma once

#include <string>

#include "backend/result.h"

namespace backend::server {

// A refusal of one request, sent as {"error": {"code": ..., "message": ...}} with its HTTP status. The
// request layer throws it; the route that caught it answers with it and stores nothing.
struct ApiError {
    int status;
    std::string code;
    std::string message;
    // What went wrong inside the server, for the operator's log only; empty for the player's own errors.
    std::string logDetail = {};
};

ApiError BadRequest(std::string code, std::string message);
ApiError Unauthorized();

// The HTTP answer to an error of the core. A storage failure is the server's fault; its detail goes to
// the log only, and the player is told no more than that the store failed.
ApiError FromCoreError(const Error& error);

}  // namespace backend::server
