-- Player-data updates of a stored progress record, spread over the players whose tickets are given.
package.path = "bench/backend/?.lua;" .. package.path
local report = require("report")

local counter = 0
local tickets = {}
local body = '{"data":{"ProgressionData":"{\\"currentLevelID\\":4,\\"levelsData\\":['
  .. '{\\"id\\":0,\\"state\\":3,\\"collectableCount\\":3,\\"playCount\\":2},'
  .. '{\\"id\\":1,\\"state\\":2,\\"collectableCount\\":1,\\"playCount\\":5}]}"}}'

function init(args)
  for ticket in string.gmatch(args[1] or "", "[^,]+") do tickets[#tickets + 1] = ticket end
  wrk.method = "POST"
  wrk.headers["Content-Type"] = "application/json"
end

function request()
  counter = counter + 1
  local headers = { Authorization = "Bearer " .. tickets[counter % #tickets + 1] }
  return wrk.format(nil, "/v1/player/data/update", headers, body)
end

done = report.done
