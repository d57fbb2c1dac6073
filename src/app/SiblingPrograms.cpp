#include "app/SiblingPrograms.h"

namespace vta::app {

QString menuParameterLine(const QString &servidor, const QString &dbName, const QString &usuario,
                          const QString &clave, const QString &parametroAdicional, const QString &caja) {
    return QStringLiteral(" ; @server=") + servidor + QStringLiteral("; @dbname=") + dbName +
           QStringLiteral("; @usuario=") + usuario + QStringLiteral("; @Password=") + clave +
           QStringLiteral("; @ParametroAdicional=") + parametroAdicional +
           QStringLiteral("; zqvt@ ; @UsuarioLogeado = ") + usuario + QStringLiteral("; @Caja=") + caja +
           QLatin1Char(';');
}

QString siblingProgramPath(const QString &Ejecutable, const QString &applicationFolder) {
    // The suite writes "shell:" (six characters) before a program it starts through the shell.
    const bool prefixed = (Ejecutable.size() > 6 && Ejecutable.at(5) == QLatin1Char(':')) ||
                          Ejecutable.contains(QLatin1String("SHELL"), Qt::CaseInsensitive);
    QString program = prefixed ? Ejecutable.mid(6) : Ejecutable;
    program.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (program.contains(QLatin1Char('/')))
        return program;
    return applicationFolder + program;
}

} // namespace vta::app
