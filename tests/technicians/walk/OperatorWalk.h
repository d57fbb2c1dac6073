#pragma once

// One walk of the technicians window: a fresh demo company, the window opened on it as
// the program opens it, and a list of operator actions performed with real keys and
// clicks, each followed by the walk's checks against what the operator did.

#include "PictureFiles.h"
#include "WalkAction.h"
#include "app/DemoSession.h"

#include <QStringList>

#include <vector>

namespace vta::test::walk {

struct WalkResult {
    bool failed = false;
    int step = -1;        // the index in the list of the step after which a check failed
    QString check;        // the check's name: a shrunk walk must fail the same check
    QString detail;       // what the check saw
    QStringList notes;    // seen but not asserted: slow steps
    QString setUpFailure; // the company or the window could not be made: nothing was walked
};

WalkResult walkOnce(DemoSession::Engine engine, const std::vector<Action> &actions,
                    const PictureFiles &pictures);

} // namespace vta::test::walk
