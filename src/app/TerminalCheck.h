#pragma once

#include <QString>

namespace vta::app {

// Whether a point-of-sale terminal's database can be reached, tried twice on a session of
// its own. With a terminal code the result is recorded in V_TA_TPV on the main session:
// CONECTADO 1, or CONECTADO 0 with the detection time (the server's clock). Errors are
// reported with Retry/Cancel; cancel ends the check as unreachable. Every caller of this
// program passes an empty port.
bool VerificaTerminal(const QString &Servidor, const QString &BaseDatos, const QString &Usuario,
                      const QString &Clave, const QString &Codigo, const QString &Puerto = {});

// Records in V_TA_TPV, on the main session, whether the terminal `Codigo` answered, as the
// check does.
void recordTerminalState(const QString &Codigo, bool reachable);

} // namespace vta::app
