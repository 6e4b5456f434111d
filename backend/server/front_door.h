#pragma once

#include <memory>

#include "backend/server/cross_origin.h"
#include "backend/server/http_api.h"
#include "backend/server/static_site.h"

namespace backend::server {

// Where each request goes: /v1/ and /healthz to the API (behind the origins' check), everything else
// to the site's files when the server serves a site, or a JSON 404.
class FrontDoor {
public:
    FrontDoor(const HttpApi& api, CrossOrigin origins, std::unique_ptr<StaticSite> site);

    HttpResponse Handle(const HttpRequest& request) const;

private:
    const HttpApi& api_;
    CrossOrigin origins_;
    std::unique_ptr<StaticSite> site_;
};

}  // namespace backend::server
