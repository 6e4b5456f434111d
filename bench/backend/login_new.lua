-- Logins of devices the backend has never seen: every request makes an account.
package.path = "bench/backend/?.lua;" .. package.path
local report = require("report")

local counter = 0
-- Set by setup() in each thread's own Lua state, so it must stay a global: a local here would hide it,
-- and every thread would then log in the same devices "1", "2", ... again, run after run.
prefix = ""

function setup(thread)
  thread:set("prefix", string.format("load-%d-%d-", os.time(), math.random(1, 1e9)))
end

function init(args)
  wrk.method = "POST"
  wrk.headers["Content-Type"] = "application/json"
end

function request()
  counter = counter + 1
  return wrk.format(nil, "/v1/login/custom-id",
    nil, string.format('{"customId":"%s%d","createAccount":true}', prefix, counter))
end

done = report.done
