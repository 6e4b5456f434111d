-- Coin payouts of one coin, spread over the players whose tickets are given.
package.path = "bench/backend/?.lua;" .. package.path
local report = require("report")

local counter = 0
local tickets = {}

function init(args)
  for ticket in string.gmatch(args[1] or "", "[^,]+") do tickets[#tickets + 1] = ticket end
  wrk.method = "POST"
  wrk.headers["Content-Type"] = "application/json"
end

function request()
  counter = counter + 1
  local headers = { Authorization = "Bearer " .. tickets[counter % #tickets + 1] }
  return wrk.format(nil, "/v1/player/currency/add", headers, '{"code":"CO","amount":1}')
end

done = report.done
