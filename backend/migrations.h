#pragma once

#include <span>

namespace backend {

// One step of the store's schema. Steps run in order of version, each in its own transaction together
// with the version it brings the file to; a step, once released, is never edited: changes come as a
// new step.
struct Migration {
    int version;
    const char* sql;
};

std::span<const Migration> Migrations();

// The version of a file that has every step applied.
int LatestSchemaVersion();

}  // namespace backend
