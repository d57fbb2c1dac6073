/*
 * Takes the process from its start to a checked, logged-in session. InicioAplicacion first runs
 * preparation steps: banner, folders, colours, the parameter line and the workstation section. It
 * then parses the line and opens the session through StartUpSequence, unless the main session is
 * already open, and loads the settings. After that it checks the user, giving up to kLoginAttempts
 * more tries through the login dialog, and writes the access entry. StartUpSequence keeps the
 * connection and folder so that the login dialog can rerun the open and settings steps against
 * another database. Every step group runs under startUpErrorTrap, which ends the program on any
 * error except error 5.
 */
#include "app/StartUp.h"

#include "app/AccessLog.h"
#include "app/Configuration.h"
#include "app/DataContextBinding.h"
#include "app/Dll_Display.h"
#include "app/Executable.h"
#include "app/ParameterChannel.h"
#include "app/ParameterLine.h"
#include "app/ProgramExit.h"
#include "app/Session.h"
#include "app/StatisticsSession.h"
#include "app/UserCheck.h"
#include "data/DB_Dll.h"
#include "data/DataContext.h"
#include "data/ScriptRunner.h"
#include "platform/support/AppFolder.h"
#include "platform/support/Codec.h"
#include "platform/support/IniFile.h"
#include "platform/support/SystemInfo.h"
#include "platform/support/TextFunctions.h"
#include "platform/support/ValueConversions.h"
#include "platform/ui/MessageFlags.h"
#include "platform/ui/UiServices.h"

namespace vta::app {

namespace {

constexpr int kLoginAttempts = 3;

std::function<void()> &lookupPreparation() {
    // A function-local static, so it exists before setLookupPreparation is called; while it stays
    // empty, loadSettings skips it.
    static std::function<void()> preparation;
    return preparation;
}

QString workstationPrefix() {
    // A host "pc1" and a user "ana" give "PC1|ANA".
    return support::workstationName().toUpper() + QLatin1Char('|') + support::workstationUserName().toUpper();
}

// The start-up's trap: a substring that could not be taken (5) goes on with the next
// statement; anything else closes the banner and ends the program without a message.
StepErrorHandler startUpErrorTrap() {
    return [](const RuntimeError &error, std::size_t) {
        if (error.number() == errnum::InvalidProcedureCall)
            return answer::Ignore;
        sharedBanner().CartelCerrar();
        endProgram(1);
        return answer::Abort;
    };
}

// The parts of the start-up that run again when the operator moves to another database or
// server in the login dialog.
class StartUpSequence {
public:
    // m_connString refers to the caller's ConnString, so each open sees what applyOracleForm
    // wrote; the sequence must not outlive it.
    StartUpSequence(QString &connString, int tipoCursor)
        : m_connString(connString)
        , m_tipoCursor(tipoCursor) {}

    // Set by the first preparation steps and read by every loadSettings run.
    QString folder;
    // Filled from the parameter line, then overwritten with the database and server typed into the
    // login dialog.
    StartConnection connection;

    // The session's login (the database name, with itself as password), the open, the
    // statistics session and the time-out and isolation of the main session.
    bool openSession() {
        data::DB_Dll &db = data::mainDb();
        return runSteps({[&] {
                             db.gUsuario = connection.dbName;
                             db.gDBName = connection.dbName;
                             db.gUserPassWord = connection.dbName;
                             db.gServidor = NombreServidor(connection.server);
                         },
                         [&] {
                             // A session that is open already (another database was typed
                             // in the login dialog) is opened anew.
                             if (db.gCnn.State() != ado::objectstate::Closed)
                                 db.gCnn.Close();
                             // Asks for the missing data when either the server or the user is
                             // blank after trimming: a server of "  " counts as missing.
                             const bool pide = connection.server.trimmed().isEmpty() ||
                                               connection.usuario.trimmed().isEmpty();
                             db.OpenServerADODB(pide, m_tipoCursor, m_connString, true, true);
                         },
                         [&] {
                             // Error -1 is not InvalidProcedureCall, so the trap ends the program
                             // here.
                             if (!db.gOpenFlag)
                                 throw RuntimeError(-1, QStringLiteral("Sin conexión"));
                         },
                         [&] { ConectaEstadisticas(); },
                         [&] {
                             // The timeout is applied after ConectaEstadisticas because that step
                             // decides the value of gTimeOutComandos.
                             db.gCnn.setCommandTimeout(session().gTimeOutComandos);
                             db.gCnn.setIsolationLevel(ado::isolation::ReadUncommitted);
                         }},
                        startUpErrorTrap())
            .completed;
    }

    // The application folder, the settings, and the stored password when the line asked
    // for it.
    bool loadSettings() {
        data::DB_Dll &db = data::mainDb();
        Session &s = session();
        return runSteps({[&] {
                             // Without a database name the whole step is skipped, but the
                             // stored-password step still runs.
                             if (db.gDBName.isEmpty())
                                 return;
                             support::setApplicationFolder(folder);
                             db.gCnn.setDefaultDatabase(db.gDBName);
                             if (lookupPreparation())
                                 lookupPreparation()();
                             // The default database is set again after the lookup preparation, so
                             // the settings load against gDBName whatever the preparation did.
                             db.gCnn.setDefaultDatabase(db.gDBName);
                             syncDataContext();
                             CargaConfiguracion(folder);
                             syncDataContext();
                         },
                         [&] {
                             // Only the parameter line may ask for the stored password: the
                             // marker typed into the login dialog is just a wrong password.
                             if (s.gClaveSistema != QLatin1String(kClaveAlmacenada) || !s.claveDesdeLinea)
                                 return;
                             // The stored password is looked up in ta_usuarios under the typed
                             // user name in the "Nombre" column, then decoded.
                             const Variant stored =
                                 db.DatosTabla(QStringLiteral("ta_usuarios"), s.gUsuarioSistema,
                                               QStringLiteral("password"), QStringLiteral("Nombre"));
                             s.gClaveSistema = support::decode(support::valueToText(stored));
                             // Cleared so that a later rerun of loadSettings, after a database
                             // switch, does not read the stored password again.
                             s.claveDesdeLinea = false;
                             syncDataContext();
                         }},
                        startUpErrorTrap())
            .completed;
    }

private:
    // Reference into InicioAplicacion's ConnString.
    QString &m_connString;
    int m_tipoCursor;
};

void warnWrongUserOrPassword() {
    ui::services().messageBox(
        QStringLiteral("El usuario o clave en la base de datos es incorrecto!\nIntentelo "
                       "nuevamente"),
        ui::mb::Critical, QStringLiteral("Atencion!"));
}

// The failed attempt in the audit table, under the user name that was typed.
void auditFailedLogin() {
    // Synced first so the audit sees the user name just typed into the dialog.
    syncDataContext();
    data::RegistrarAccion(QStringLiteral("LOG"), support::fitText(session().gUsuarioSistema, 50), QString(),
                          false, false, QVariant(), QLatin1String(kIntentoFallido), QString(), true);
}

} // namespace

void setLookupPreparation(std::function<void()> preparation) {
    lookupPreparation() = std::move(preparation);
}

QString seccionIniEstacion() {
    // The cut applies only to this section; seccionBaseDeDatosEstacion keeps the full prefix.
    return workstationPrefix().left(50);
}

QString seccionBaseDeDatosEstacion() {
    // "PC1|ANA" gives "PC1|ANABaseDeDatos".
    return workstationPrefix() + QStringLiteral("BaseDeDatos");
}

QString lineaDesdeIni() {
    const QString section = seccionBaseDeDatosEstacion();
    const QString ini = QLatin1String(support::kIniFileName);
    // Every value has its "|" characters removed; the line format does not use them.
    auto value = [&](const char *key, const QString &defaultValue) {
        return support::removeCharacter(support::readIni(ini, section, QLatin1String(key), defaultValue),
                                        QLatin1Char('|'));
    };
    const QString server = value("Servidor", {});
    const QString database = value("DbName", {});
    // The user and password are stored encoded, so their defaults are passed encoded too and
    // decode handles both cases alike.
    const QString user = support::decode(value("Usuario", support::encode(QStringLiteral("Quadrix"))));
    const QString password =
        support::decode(value("UserPassWord", support::encode(QStringLiteral("tervonk"))));
    // Builds the line in the same "@key=value;" form that parseParameterLine reads, with an empty
    // additional parameter and till 1.
    return QStringLiteral("@server=") + server + QStringLiteral("; @dbname= ") + database +
           QStringLiteral("; @usuario= ") + user + QStringLiteral("; @Password= ") + password +
           QStringLiteral("; @ParametroAdicional=; @Caja=1;zqvt@");
}

void InicioAplicacion(bool &ConDatosIni, const QString &LineaParametros, QString &ConnString,
                      int &TipoCursor) {
    Session &s = session();
    data::DB_Dll &db = data::mainDb();
    Dll_Display &banner = sharedBanner();
    StartUpSequence startUp(ConnString, TipoCursor);
    QString linea;

    // False when the trap aborted a step; the program has then been ended.
    const bool prepared =
        runSteps({[&] {
                      banner.CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
                      bool cancelado = false;
                      banner.CartelMostrar(cancelado, QStringLiteral("Iniciando Aplicacion"),
                                           executableName(), QStringLiteral("Espere por favor"));
                  },
                  [&] {
                      startUp.folder = support::applicationFolder();
                      s.archivoAyuda = startUp.folder + QStringLiteral("htmlhelp/quorvantium.chm");
                  },
                  [&] {
                      // White background (RGB 0xFFFFFF) and black text.
                      s.gColorFondo = 0xFFFFFF;
                      s.gColorLetra = 0;
                  },
                  [&] { linea = LineaParametros.isEmpty() ? startParameterLine() : LineaParametros; },
                  [&] {
                      // The INI line is used only when no line was found and the caller allows INI
                      // data.
                      if (linea.trimmed().isEmpty() && ConDatosIni)
                          linea = lineaDesdeIni();
                  },
                  [&] {
                      s.gSeccionIni = seccionIniEstacion();
                      const QString flat =
                          support::readIni(QLatin1String(support::kIniFileName), s.gSeccionIni,
                                           QStringLiteral("FlatToolbars"), QStringLiteral("1"));
                      // FlatToolbars defaults to 1 when the section lacks it.
                      s.gFlatToolbars = int(support::textToTenThousandths(flat) / 10000);
                  }},
                 startUpErrorTrap())
            .completed;
    if (!prepared)
        return;

    // An already open main session keeps its connection; only the settings and the user check run
    // again.
    if (!db.gOpenFlag) {
        startUp.connection = parseParameterLine(linea, s);
        // May write the Oracle connection string into ConnString before the open reads it.
        applyOracleForm(startUp.connection, ConnString);
        syncDataContext();
        if (!startUp.openSession())
            return;
    }
    if (!startUp.loadSettings())
        return;

    // The first check uses the line's credentials; the dialog is only shown once it fails.
    if (!ValidaUsuario(s.gUsuarioSistema, s.gClaveSistema)) {
        warnWrongUserOrPassword();
        // Counts the times the dialog is shown: an initial failure followed by three failed
        // dialogs reaches 3 and ends the program.
        int intentos = 0;
        for (;;) {
            if (intentos == kLoginAttempts) {
                ui::services().messageBox(
                    QStringLiteral("Demasiados intentos para iniciar sesión!\nComuniquese "
                                   "con el administrador de sistemas"),
                    ui::mb::Critical, QStringLiteral("Atencion!"));
                banner.CartelCerrar();
                endProgram(1);
                return;
            }
            ++intentos;
            syncDataContext();
            const auto respuesta =
                data::promptLogin({db.gDBName, db.gServidor, s.gUsuarioSistema, s.gClaveSistema});
            if (!respuesta)
                return; // cancelled: the dialog ended the program
            syncDataContext();
            if (!ValidaUsuario(s.gUsuarioSistema, s.gClaveSistema)) {
                ui::services().messageBox(QStringLiteral("Usuario o Clave incorrecta"), ui::mb::Information,
                                          QStringLiteral("Atencion"));
                // Only failures typed into the dialog are audited, not the first check.
                auditFailedLogin();
                continue;
            }
            // The same database and server, compared case-insensitively, means the dialog only
            // changed the credentials, so no reopen is needed.
            if (respuesta->dbName.compare(db.gDBName, Qt::CaseInsensitive) == 0 &&
                respuesta->servidor.compare(db.gServidor, Qt::CaseInsensitive) == 0)
                break;
            // Another database or server was typed: the session is opened there and the
            // user checked again, within the same three attempts.
            startUp.connection.dbName = respuesta->dbName;
            startUp.connection.server = respuesta->servidor;
            if (!startUp.openSession() || !startUp.loadSettings())
                return;
            // After the switch the user is checked on the new database; a failure warns and costs
            // one attempt.
            if (ValidaUsuario(s.gUsuarioSistema, s.gClaveSistema))
                break;
            warnWrongUserOrPassword();
        }
        // The session was opened for the user of the line; the one who logged in through
        // the dialog may be another, with other rights.
        syncDataContext();
        loadUserRights();
    }

    syncDataContext();
    // Reached only with a checked user; the banner stays up until this entry is written.
    RegistraIngreso(QString());
    banner.CartelCerrar();
}

} // namespace vta::app
