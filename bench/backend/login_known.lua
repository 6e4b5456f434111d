-- Logins of known devices: a round of the accounts that tools/bench-backend.sh made before the run.
package.path = "bench/backend/?.lua;" .. package.path
local report = require("report")

local counter = 0
local devices = 1

function init(args)
  devices = tonumber(args[1]) or 1
  wrk.method = "POST"
  wrk.headers["Content-Type"] = "application/json"
end

function request()
  counter = counter + 1
  return wrk.format(nil, "/v1/login/custom-id",
    nil, string.format('{"customId":"known-%d","createAccount":true}', counter % devices))
end

done = report.done
