#pragma once

#include <string>

// A fault in a data file of the game, for the person who wrote it: "Stages/Level007.stage:4: unknown
// tile 'Q'". Lines count from 1; line 0 is a fault of the file or folder as a whole ("Stages: no stage
// files").
struct LoadError {
    std::string file;
    int line = 0;
    std::string message;

    std::string ToString() const {
        return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
    }
    bool operator==(const LoadError&) const = default;
};
