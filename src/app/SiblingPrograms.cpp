/*
 * Starts another program of the suite. menuParameterLine builds the parameter line, and
 * siblingProgramPath finds the executable. MenuExes builds the line twice: once with the password,
 * passed in the session environment variable, and once without it, passed as the program's single
 * argument. Errors go to the shared report under "MenuExes", and a start that returns process id 0
 * shows an error box instead.
 */
#include "app/SiblingPrograms.h"

#include "app/ErrorReport.h"
#include "app/ParameterChannel.h"
#include "app/Session.h"
#include "data/DB_Dll.h"
#include "platform/support/AppFolder.h"
#include "platform/ui/UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vta::app {

QString menuParameterLine(const QString &servidor, const QString &dbName, const QString &usuario,
                          const std::optional<QString> &clave, const QString &parametroAdicional,
                          const QString &caja) {
    // Without `clave` the line has no "@Password" key at all. For server "SRV", database "DEMO",
    // user "U", extra "X" and cash box "1" it reads " ; @server=SRV; @dbname=DEMO; @usuario=U;
    // @ParametroAdicional=X; zqvt@ ; @UsuarioLogeado = U; @Caja=1;".
    const QString password = clave ? QStringLiteral("; @Password=") + *clave : QString();
    return QStringLiteral(" ; @server=") + servidor + QStringLiteral("; @dbname=") + dbName +
           QStringLiteral("; @usuario=") + usuario + password + QStringLiteral("; @ParametroAdicional=") +
           parametroAdicional + QStringLiteral("; zqvt@ ; @UsuarioLogeado = ") + usuario +
           QStringLiteral("; @Caja=") + caja + QLatin1Char(';');
}

QString siblingProgramPath(const QString &Ejecutable, const QString &applicationFolder,
                           const QString &programFolder) {
    // The suite writes "shell:" (six characters) before a program it starts through the shell.
    const bool prefixed = (Ejecutable.size() > 6 && Ejecutable.at(5) == QLatin1Char(':')) ||
                          Ejecutable.contains(QLatin1String("SHELL"), Qt::CaseInsensitive);
    // The first six characters are dropped whichever way the prefix was detected: "shell:prog"
    // becomes "prog".
    QString program = prefixed ? Ejecutable.mid(6) : Ejecutable;
    program.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A name with a folder in it, absolute or relative, is used exactly as given.
    if (program.contains(QLatin1Char('/')))
        return program;
    // The folder is joined without adding a separator, so it has to end with one.
    const QString inApplicationFolder = applicationFolder + program;
    if (programFolder.isEmpty() || QFileInfo::exists(inApplicationFolder))
        return inApplicationFolder;
    const QFileInfo beside(QDir(programFolder).filePath(program));
    // The file beside the running executable is used only if it is a runnable file. Otherwise the
    // application-folder path is returned, even if no such file exists.
    return beside.isFile() && beside.isExecutable() ? beside.filePath() : inApplicationFolder;
}

} // namespace vta::app

namespace vta::app {

void MenuExes(const QString &Ejecutable, const QString &ParametroAdicional, qint64 &IdProceso) {
    // Set to zero first, so that a step which fails leaves no stale process id behind.
    IdProceso = 0;
    const Session &current = session();
    const data::DB_Dll &db = data::mainDb();
    QString extra = ParametroAdicional;
    QString line;
    QString shownLine;
    QString program;
    runSteps({[&] {
                  // Everything up to and including the first blank is dropped: "MENU X Y" becomes
                  // "X Y". A text with no blank is kept whole.
                  if (const qsizetype blank = extra.indexOf(QLatin1Char(' ')); blank >= 0)
                      extra = extra.mid(blank + 1);
              },
              [&] {
                  // gClaveSistema always turns into an engaged optional here, so this line always
                  // carries "@Password", even when the password is empty.
                  line = menuParameterLine(db.gServidor, db.gDBName, current.gUsuarioSistema,
                                           current.gClaveSistema, extra, current.gCaja);
                  shownLine = menuParameterLine(db.gServidor, db.gDBName, current.gUsuarioSistema,
                                                std::nullopt, extra, current.gCaja);
              },
              [&] {
                  program = siblingProgramPath(Ejecutable, support::applicationFolder(),
                                               QCoreApplication::applicationDirPath());
              },
              // No shell: the line reaches the sibling exactly as written, and the password
              // only through the environment, which other users cannot read.
              [&] {
                  IdProceso = ui::services().startProgram(
                      program, {shownLine}, QString(),
                      {QLatin1String(kSessionLineVariable) + QLatin1Char('=') + line});
              },
              [&] {
                  // A process id of 0 is taken to mean the program did not start.
                  if (IdProceso == 0)
                      ui::services().messageBox(QStringLiteral("Opcion no Implementada!\nComuniquese con su "
                                                               "proveedor de sistemas"),
                                                ui::mb::Critical, QStringLiteral("Atención"));
              }},
             reportaErrorHandler(QStringLiteral("MenuExes")));
}

} // namespace vta::app
