/*
 * Opens and re-opens the connection of a DB_Dll session. OpenServerADODB settles the connection
 * string (given, built from the fields, or built after promptParameters asks the operator). It
 * then runs openServer under runSteps, whose error handler picks Retry or Abort. openServer opens
 * gCnn and decides gEsAdmin. OpenLocalADODB opens a database file, asking for another file or a
 * password when the open fails. ReintentaConectar closes gCnn and opens it again with its own
 * string. Every path leaves its outcome in gOpenFlag.
 */
#include "data/DB_Dll.h"

#include "data/ConnectionStrings.h"
#include "data/DataContext.h"
#include "data/ObjectNames.h"
#include "platform/ado/ConnectionString.h"

#include "platform/ado/ErrorNumbers.h"
#include "platform/core/StepRunner.h"
#include "platform/support/ValueConversions.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"

#include <QFileInfo>

namespace vta::data {

namespace {

// Builds the text shown when the provider reported errors: the first error's SQL state, number,
// description and native code, then the process name, three things to check, and the question. A
// Yes answer leads OpenServerADODB to ask for the parameters again.
QString connectionFailureText(const ado::Error &first, const DB_Dll &db) {
    return QStringList{
        QStringLiteral(" Estado de Sql: ") + first.SQLState(),
        QStringLiteral("Numero de Error: ") + QString::number(first.Number()),
        QStringLiteral("Descripcion: ") + first.Description(),
        QStringLiteral("Codigo Nativo: ") + QString::number(first.NativeError()),
        QStringLiteral("Nombre de Proceso: ") + dataContext().executableName,
        QString(),
        QStringLiteral("1. Verifique el Usuario, contraseña y base de datos"),
        QStringLiteral("2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la "
                       "instancia, por ejemplo : ") +
            db.gServidor + QStringLiteral("\\QUORVAN"),
        QStringLiteral("3. Verifique si el inicio de sesion para el usuario ") + db.gUsuario +
            QStringLiteral(" existe"),
        QString(),
        QString(),
        QStringLiteral(" - Desea Intentarlo Nuevamente??? "),
    }
        .join(QLatin1Char('\n'));
}

// Closes only a connection that is not already Closed, and swallows a RuntimeError from Close, so
// the one reopen retry in OpenServerADODB always gets a closed connection to try again.
void closeQuietly(ado::Connection &connection) {
    try {
        if (connection.State() != ado::objectstate::Closed)
            connection.Close();
    } catch (const RuntimeError &) {
        // already closed: nothing to do
    }
}

// SQLite stands for the Access file: a file "<name>.sqlite" is database <name> of the
// "server" that is its folder.
QString localDataSource(const QString &filePath) {
    // For "C:/data/shop.sqlite" this gives "sqlite:C:/data".
    return QStringLiteral("sqlite:") + QFileInfo(filePath).absolutePath();
}

QString localDatabase(const QString &filePath) {
    // completeBaseName drops only the last suffix, so "C:/data/shop.sqlite" gives "shop" and
    // "a.b.sqlite" gives "a.b".
    return QFileInfo(filePath).completeBaseName();
}

} // namespace

DB_Dll::DB_Dll() = default;
DB_Dll::~DB_Dll() = default;

QString DB_Dll::pJETOLEDB40() {
    return QLatin1String(kProveedorJet40);
}

QString DB_Dll::pJETOLEDB35() {
    return QLatin1String(kProveedorJet351);
}

QString DB_Dll::pSQLOLEDB() {
    return QLatin1String(kProveedorSql);
}

// Fills the login window with the current gDBName and gServidor, but with the application user and
// password from the data context rather than gUsuario. A cancel leaves every field as it was and
// reports failure through gOpenFlag.
bool DB_Dll::promptParameters() {
    const DataContext &context = dataContext();
    const std::optional<LoginAnswer> accepted =
        promptLogin({gDBName, gServidor, context.usuarioSistema, context.claveSistema});
    if (!accepted) {
        gOpenFlag = false;
        return false;
    }
    gOpenFlag = true;
    gDBName = accepted->dbName;
    gServidor = accepted->servidor;
    gUsuario = accepted->userId;
    gUserPassWord = accepted->password;
    // An Oracle choice gets the '#' marker on the server name only when isOracleServer does not
    // already see it, so repeated prompts never stack markers.
    if (accepted->oracle) {
        gProveedor = QLatin1String(kProveedorOracle);
        if (!isOracleServer(gServidor))
            gServidor += QLatin1Char('#');
    } else {
        gProveedor = pSQLOLEDB();
    }
    gConnString = serverConnectionString(gServidor, gDBName, gUsuario, gUserPassWord, gExtended);
    return true;
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, int lCursor, const QString &ConnString, bool ValidaAdmin,
                             bool MuestraError) {
    // Set optimistically; every failing path of the handler below resets it to false.
    gOpenFlag = true;
    if (gProveedor.isEmpty())
        gProveedor = pSQLOLEDB();
    // Only a blank or whitespace-only ConnString falls back to the built string; any other text is
    // used as given, untrimmed.
    gConnString = ConnString.trimmed().isEmpty()
                      ? serverConnectionString(gServidor, gDBName, gUsuario, gUserPassWord, gExtended)
                      : ConnString;
    // When the operator is asked, the string built from the answers replaces the one chosen just
    // above, including an explicit ConnString.
    if (PideParametrosSQL && !promptParameters())
        return;

    bool reopenedOnce = false;
    runSteps({[&] { openServer(lCursor, ValidaAdmin, MuestraError); }}, [&](const RuntimeError &error,
                                                                            std::size_t) {
        const bool providerErrors = gCnn.Errors().Count() > 0;
        // An "already open" error gets exactly one close-and-retry, guarded by reopenedOnce. When
        // errors are shown and the provider listed errors, this case falls through to the operator
        // dialog instead.
        if (error.number() == errnum::ObjectOpen && !reopenedOnce && (!MuestraError || !providerErrors)) {
            reopenedOnce = true;
            closeQuietly(gCnn);
            return answer::Retry;
        }
        gOpenFlag = false;
        if (!MuestraError)
            return answer::Abort;
        if (!providerErrors) {
            ui::services().messageBox(error.description(), ui::mb::OkOnly);
            return answer::Abort;
        }
        // Only the first provider error is described, even when the collection holds several.
        const int answer = ui::services().messageBox(connectionFailureText(gCnn.Errors().Item(0), *this),
                                                     ui::mb::YesNo | ui::mb::Critical,
                                                     QStringLiteral(" Error de Conexion a Base de Datos"));
        if (answer != answer::Yes)
            return answer::Abort;
        gCnn.Errors().Clear();
        // The errors are cleared so the next failure reports fresh ones. A cancelled prompt aborts
        // with gOpenFlag already false.
        return promptParameters() ? answer::Retry : answer::Abort;
    });
}

// gEsAdmin becomes true when admin validation is off or errors are not shown. It comes from the
// users table when both are on. It is left unchanged when gDBName is blank or TA_USUARIOS is
// missing.
void DB_Dll::openServer(int lCursor, bool ValidaAdmin, bool MuestraError) {
    gCnn.setCursorLocation(lCursor);
    gCnn.Open(gConnString, {}, {}, -1);
    if (!ValidaAdmin) {
        gEsAdmin = true;
        return;
    }
    if (gDBName.trimmed().isEmpty())
        return;
    gCnn.setDefaultDatabase(gDBName);
    if (!ExisteTablaDB(QStringLiteral("TA_USUARIOS")))
        return;
    if (!MuestraError) {
        gEsAdmin = true;
        return;
    }
    gEsAdmin = isAdministrator(dataContext().usuarioSistema);
}

bool DB_Dll::isAdministrator(const QString &usuario) {
    const Variant administrador =
        DatosTabla(QStringLiteral("ta_usuarios"), usuario, QStringLiteral("Administrador"),
                   QStringLiteral("nombre"), Variant(8));
    // Counts as administrator only when the column's text converts to exactly 10000.
    return support::textToTenThousandths(administrador.toString()) == 10000;
}

void DB_Dll::OpenLocalADODB(const QString &ConnString, const QString &CadenaID, const QString &CadenaPWD) {
    // A cancelled dialog returns an empty name; gDBName is then left as it was and the caller
    // aborts.
    auto chooseFile = [this]() {
        CmdDlg.setup(QStringLiteral("Buscar Base de Datos"),
                     QStringLiteral("Base de Datos de Microsoft Access |*.MDB;*.sqlite"));
        const QString chosen = CmdDlg.show();
        if (chosen.isEmpty())
            return false;
        gDBName = chosen;
        return true;
    };
    if (gDBName.trimmed().isEmpty() && !chooseFile())
        return;

    // Rebuilt after each new file choice so the string follows gDBName; a non-empty ConnString is
    // reused unchanged every time.
    auto buildString = [&]() {
        return ConnString.isEmpty()
                   ? localConnectionString(gProveedor, localDataSource(gDBName), CadenaID, CadenaPWD,
                                           gUsuario, gUserPassWord, gExtended, localDatabase(gDBName))
                   : ConnString;
    };
    QString connection = buildString();
    bool storedPasswordTried = false;
    // Stays false until the open succeeds. gConnString is written only on success, so a failed
    // attempt keeps the previous string.
    gOpenFlag = false;
    runSteps({[&] {
                 gCnn.Open(connection, {}, {}, -1);
                 gConnString = connection;
                 gOpenFlag = true;
             }},
             [&](const RuntimeError &error, std::size_t) {
                 // Without provider errors there is nothing to diagnose, so the runtime error is
                 // shown and the open ends.
                 if (gCnn.Errors().Count() == 0) {
                     ui::services().messageBox(QString::number(error.number()) + QStringLiteral("  ") +
                                                   error.description(),
                                               ui::mb::Critical);
                     return answer::Abort;
                 }
                 const ado::Error first = gCnn.Errors().Item(0);
                 const QString state = first.SQLState();
                 // A database file that is missing or unreadable: SQLite reports it as a
                 // database that cannot be opened.
                 const bool fileProblem = state == QLatin1String("3024") || state == QLatin1String("3051") ||
                                          state == QLatin1String("3044") ||
                                          first.NativeError() == ado::native::CannotOpenDatabase;
                 // Each new file chosen retries the open; cancelling the dialog ends it.
                 if (fileProblem) {
                     if (!chooseFile())
                         return answer::Abort;
                     connection = buildString();
                     return answer::Retry;
                 }
                 if (state == QLatin1String("3031")) {
                     // The stored password is offered once; after that the operator is asked.
                     if (gIgnoraPassWord.toBool() && !storedPasswordTried) {
                         storedPasswordTried = true;
                         connection = ado::ConnectionStringBuilder(connection)
                                          .add(QStringLiteral("Jet OLEDB:Database Password"), gUserPassWord)
                                          .text();
                         return answer::Retry;
                     }
                     const std::optional<QString> password = ui::services().inputBox(
                         QStringLiteral("ingrese el password:"), QStringLiteral("Password Access"));
                     if (!password)
                         return answer::Abort;
                     // Each password the operator types is added to the current string and
                     // retried, so the loop ends only on a successful open or a cancelled input
                     // box.
                     connection = ado::ConnectionStringBuilder(connection)
                                      .add(QStringLiteral(" Jet OLEDB:Database Password"), *password)
                                      .text();
                     return answer::Retry;
                 }
                 ui::services().messageBox(QString::number(first.Number()) + QStringLiteral("  ") +
                                               first.Description(),
                                           ui::mb::Critical);
                 return answer::Abort;
             });
}

void DB_Dll::ReintentaConectar() {
    gOpenFlag = false;
    // Names the step indices the error handler compares against, so the closed-object exemption
    // applies to the Close step alone.
    enum { SetTimeout, Close, Open, Done };
    const std::vector<Step> steps = {
        [this] { gCnn.setCommandTimeout(90); },
        [this] { gCnn.Close(); },
        // The instance's own credentials: a secondary session keeps the login it was
        // opened with (for the main instance they are the main instance's).
        [this] { gCnn.Open(gCnn.ConnectionString(), gUsuario, gUserPassWord, -1); },
        // Only an open connection counts, also when the operator ignored a failed open.
        [this] { gOpenFlag = gCnn.State() == ado::objectstate::Open; },
    };
    const StepOutcome outcome = runSteps(steps, [this](const RuntimeError &error, std::size_t step) {
        if (error.number() == errnum::ObjectClosed && step == Close)
            return answer::Ignore;
        if (error.number() == errnum::Unspecified) // the server cannot be reached
            return answer::Abort;
        // Any other error goes to the operator, and the answer decides whether the step is
        // retried, skipped or ends the run.
        return TratamientoErrores(error, {}, QStringLiteral("AbrirRecordset"));
    });
    // An interrupted run reports false even if a later step would have found the connection open.
    if (!outcome.completed)
        gOpenFlag = false;
}

} // namespace vta::data
