/*
 * Runs a list of steps in order and hands each RuntimeError to a handler, which retries the step,
 * skips it or stops the run.
 */
#include "platform/core/StepRunner.h"

namespace vta {

StepOutcome runSteps(const std::vector<Step> &steps, const StepErrorHandler &onError) {
    StepOutcome outcome;
    // The index moves only after a success or an Ignore; Retry runs the same step again, as many
    // times as the handler asks.
    for (std::size_t i = 0; i < steps.size();) {
        try {
            steps[i]();
            ++i;
        } catch (const RuntimeError &error) {
            // Without a handler, any error ends the run as an Abort.
            outcome.lastAnswer = onError ? onError(error, i) : answer::Abort;
            if (outcome.lastAnswer == answer::Retry)
                continue;
            if (outcome.lastAnswer == answer::Ignore) {
                ++i;
                continue;
            }
            outcome.completed = false;
            outcome.leftAtStep = i;
            return outcome;
        }
    }
    return outcome;
}

StepErrorHandler ignoreAllErrors() {
    return [](const RuntimeError &, std::size_t) { return answer::Ignore; };
}

} // namespace vta
