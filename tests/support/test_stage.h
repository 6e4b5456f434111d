#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "board/stage_file.h"

// The stage of a test's `text`, read as a stage file named `fileName`. A text that does not read fails the
// test with the text and every fault, and gives an empty stage, so the test goes on to its own checks.
inline StageDefinition Stage(std::string_view text, const std::string& fileName = "Stages/Test.stage",
                             LevelID levelID = LevelID::Level001) {
    StageParse parse = ParseStage(text, fileName, levelID);
    std::string faults;
    for (const LoadError& error : parse.errors) faults += "\n" + error.ToString();
    EXPECT_TRUE(parse.stage) << text << faults;
    return parse.stage.value_or(StageDefinition{});
}
