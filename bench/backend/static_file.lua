-- The same load against nginx serving a small file: what HTTP on this machine can do at most.
package.path = "bench/backend/?.lua;" .. package.path
local report = require("report")
done = report.done
