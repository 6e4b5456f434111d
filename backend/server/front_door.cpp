/*
 * Wraps the API's calls in the origins' check, compression and a no-store header; site files,
 * preflights and refusals return before the last two.
 */
#include "backend/server/front_door.h"

#include "backend/server/gzip.h"

namespace backend::server {

namespace {

// A login's reply carries the title's data, some kilobytes of JSON; a reply this short gains nothing.
constexpr std::size_t kSmallestWorthGzip = 1024;

}  // namespace

FrontDoor::FrontDoor(const HttpApi& api, CrossOrigin origins, std::unique_ptr<StaticSite> site)
    : api_(api), origins_(std::move(origins)), site_(std::move(site)) {}

HttpResponse FrontDoor::Handle(const HttpRequest& request) const {
    if (!HttpApi::Serves(request.Path())) {
        if (site_) return site_->Serve(request);
        return JsonError(404, "NotFound", "There is no such call.");
    }
    // Answered ahead of the API, which would turn an OPTIONS request away with a 404 or 405.
    if (request.method == "OPTIONS") return origins_.Preflight(request);
    if (auto refused = origins_.Refusal(request)) return std::move(*refused);
    HttpResponse response = api_.Handle(request);
    origins_.AddHeaders(request, response);
    // A body of 1023 bytes stays plain and one of 1024 may be compressed; the server takes
    // Content-Length from the body as it stands afterwards.
    if (response.body.size() >= kSmallestWorthGzip && AcceptsGzip(request.Header("Accept-Encoding"))) {
        response.body = Gzip(response.body);
        response.SetHeader("Content-Encoding", "gzip");
    }
    response.SetHeader("Cache-Control", "no-store");
    return response;
}

}  // namespace backend::server
