/*
 * Checks whether a terminal's database answers by opening a temporary DB_Dll with the given
 * credentials, up to twice. When a terminal code is given, it records the outcome through
 * recordTerminalState on the main session and then closes the temporary session. All steps run
 * under a Retry/Cancel error report, and the result is true only when the steps completed and the
 * open succeeded.
 */
#include "app/TerminalCheck.h"

#include "app/ErrorReport.h"
#include "app/ParameterLine.h"
#include "app/ServerClock.h"
#include "app/Session.h"
#include "data/DB_Dll.h"
#include "data/SqlLiterals.h"
#include "platform/ui/MessageFlags.h"

#include "platform/sqldialect/TextLiteral.h"
#include <QCoreApplication>

namespace vta::app {

namespace {
// Seconds allowed per command on the terminal session once it is open.
constexpr int kTimeOutTerminal = 360;
}

void recordTerminalState(const QString &Codigo, bool reachable) {
    // Only an unreachable terminal gets ULTIMA_DETECCION, stamped with the server's time as
    // "dd/MM/yyyy HH:mm:ss"; the code goes through textLiteral in both statements.
    QString sql =
        reachable
            ? QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = ") + sql::textLiteral(Codigo)
            : QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = ") +
                  sql::textLiteral(FechaServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))) +
                  QStringLiteral(" WHERE CODIGO = ") + sql::textLiteral(Codigo);
    data::mainDb().EjecutaConsultaSQL(sql);
}

bool VerificaTerminal(const QString &Servidor, const QString &BaseDatos, const QString &Usuario,
                      const QString &Clave, const QString &Codigo, const QString &) {
    // A local session, separate from the main one, so that the check never disturbs the main
    // connection.
    data::DB_Dll terminal;
    bool reachable = false;
    // Run before each open, so the second try starts from the same trimmed values.
    auto setSession = [&] {
        terminal.gProveedor = data::DB_Dll::pSQLOLEDB();
        terminal.gServidor = NombreServidor(Servidor.trimmed());
        terminal.gDBName = BaseDatos.trimmed();
        terminal.gUsuario = Usuario.trimmed();
        terminal.gUserPassWord = Clave.trimmed();
    };
    // Counts as open only when the flag is set and the connection state is not Closed.
    auto opened = [&] { return terminal.gOpenFlag && terminal.gCnn.State() != ado::objectstate::Closed; };
    const std::vector<Step> steps = {
        [&] { terminal.gCnn.setCommandTimeout(session().gTimeOutComandos); },
        [&] {
            setSession();
            // Pending events are handled before the open, which may take a while.
            QCoreApplication::processEvents();
            terminal.OpenServerADODB(false, 3, QString(), true, false);
        },
        [&] {
            // The second try runs only when the first did not open.
            if (opened())
                return;
            setSession();
            terminal.OpenServerADODB(false, 3, QString(), true, false);
        },
        [&] {
            reachable = opened();
            if (reachable) {
                terminal.gCnn.setDefaultDatabase(terminal.gDBName);
                terminal.gCnn.setCommandTimeout(kTimeOutTerminal);
            }
        },
        [&] {
            // Without a code nothing is written to V_TA_TPV.
            if (Codigo.isEmpty())
                return;
            recordTerminalState(Codigo, reachable);
        },
        [&] {
            if (terminal.gCnn.State() != ado::objectstate::Closed)
                terminal.gCnn.Close();
        },
    };
    const StepOutcome outcome =
        runSteps(steps, reportaErrorHandler(QStringLiteral("Conexion Base Remota"), ui::mb::RetryCancel));
    // A cancelled report leaves completed false, so the result is false even when the terminal
    // answered.
    return outcome.completed && reachable;
}

} // namespace vta::app
