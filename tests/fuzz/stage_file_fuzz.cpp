// Any bytes as a stage file: a stage or errors, never both, and every error names the file.
#include "board/stage_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const StageParse parse = ParseStage(AsText(data, size), "Level001.stage");
    Require(parse.stage.has_value() == parse.errors.empty(), "a stage exactly when there is no error");
    for (const LoadError& error : parse.errors)
        Require(error.file == "Level001.stage", "a stage error names its file");
    return 0;
}
