#pragma once

#include <QString>

#include <optional>

namespace vta::app {

// The session a sibling program receives, in the form the start-up's parsing reads back:
// " ; @server=S; @dbname=D; @usuario=U; @Password=P; @ParametroAdicional=X; zqvt@ ;
// @UsuarioLogeado = U; @Caja=C;" (on one line). The password travels as it is: the line
// goes through the environment. Without `clave` (nullopt) the "@Password" item is left
// out: the line the sibling's command line shows.
QString menuParameterLine(const QString &servidor, const QString &dbName, const QString &usuario,
                          const std::optional<QString> &clave, const QString &parametroAdicional,
                          const QString &caja);

// Which file MenuExes starts for `Ejecutable`: a name is looked for in the application
// folder; "shell:name" (a six-character prefix naming the program after it) likewise; a
// prefix followed by a path ("shell:/opt/x" or the suite's "shell:C:\x") is that path.
// Installed, the application folder is the user's data folder while the suite's programs
// sit beside this one: a name missing from the application folder is taken from
// `programFolder` when an executable file of that name is there.
QString siblingProgramPath(const QString &Ejecutable, const QString &applicationFolder,
                           const QString &programFolder = QString());

// Starts another program of the suite, no shell, without waiting. The whole session line
// goes to it in the environment (kSessionLineVariable), its one argument is the same line
// without the password. IdProceso receives the process id, 0 when nothing started; then
// the operator is told "Opcion no Implementada!".
void MenuExes(const QString &Ejecutable, const QString &ParametroAdicional, qint64 &IdProceso);

} // namespace vta::app
