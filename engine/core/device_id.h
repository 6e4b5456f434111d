#pragma once

#include <string>

namespace engine {

// This device's identifier: a random version-4 UUID ("3f2c9a4e-8b1d-4c6f-9e0a-5d7b2c1f8e34") made the
// first time it is asked for and kept in the file `device_id` of the data directory, so it stays the same
// from run to run. A stored text that is not such an identifier is logged and replaced. If the file
// cannot be written, that is logged and this run keeps the identifier it made.
std::string DeviceId();

}  // namespace engine
