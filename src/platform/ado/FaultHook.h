#pragma once

#include <QString>

// A test-only way to make the layer fail as a real server would: the Nth connect,
// execute, fetch or commit from now on fails as a lost connection (native 11, after
// which the connection stays broken until it is closed), a timeout, or a given server
// error. Nothing of the engine runs for the failing operation.
namespace vta::ado {

enum class FaultPoint { Connect, Execute, Fetch, Commit };
enum class FaultKind { ConnectionLost, Timeout, NativeError };

struct Fault {
    FaultKind kind = FaultKind::ConnectionLost;
    int nativeError = 0; // for NativeError
    QString description; // for NativeError
};

class FaultHook {
public:
    // Arms one fault: the nth operation at that point (1 = the next one) fails.
    // Arming again replaces what was armed at that point.
    static void arm(FaultPoint point, int nth, const Fault &fault);
    static void disarm(); // every point
    // Counts one operation at the point; true, with the fault, when it must fail.
    static bool trigger(FaultPoint point, Fault *fault);
    // Whether a fault is armed that has not fired yet: a walk over a routine's operations
    // knows it went past the last one.
    static bool pending();
};

} // namespace vta::ado
