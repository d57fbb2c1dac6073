#pragma once

#include "platform/core/Answers.h"
#include "platform/core/RuntimeError.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace vta {

// Many routines trap their own errors and let someone decide, step by step, whether
// to repeat the step that failed, go on with the next one or give up. They are written
// as a list of steps run by runSteps instead of as hand-made loops.
using Step = std::function<void()>;

// Receives the error and the index of the failing step; returns answer::Retry to run
// that step again, answer::Ignore to go on with the next step, anything else to leave.
using StepErrorHandler = std::function<int(const RuntimeError &error, std::size_t stepIndex)>;

struct StepOutcome {
    bool completed = true;      // every step ran (some perhaps ignored after an error)
    std::size_t leftAtStep = 0; // the step whose error made the routine leave
    int lastAnswer = 0;         // the handler's last answer, 0 when no error happened
};

StepOutcome runSteps(const std::vector<Step> &steps, const StepErrorHandler &onError);

// A handler that ignores every error: for routines whose failure must not stop the caller.
StepErrorHandler ignoreAllErrors();

} // namespace vta
