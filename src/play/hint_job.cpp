/*
 * Builds the search first, then the sliced work whose callback steps that search through the
 * captured `this`.
 */
#include "play/hint_job.h"

HintJob::HintJob(const StageDefinition& stage, const PlayPosition& position, const HintOptions& options,
                 bool lockstep)
    : search_(stage, position, options),
      work_([this](std::chrono::milliseconds slice) { return search_.Step(slice); },
            std::chrono::milliseconds(kSliceMilliseconds), lockstep) {}
