#include "PrivateDisplay.h"

#include "Deadline.h"

PrivateDisplay::~PrivateDisplay() {
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(10000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

bool PrivateDisplay::start(QString *why) {
    // The server writes the number it chose on the descriptor named by -displayfd (here its
    // standard output) once it accepts clients. A large screen leaves room for every dialog.
    // Without -noreset the server starts over whenever its last client leaves (the keyboard
    // tool before the program comes): it then refuses connections for a moment and forgets
    // the keyboard map.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-nocursor"), QStringLiteral("-noreset")});
    if (!m_server.waitForStarted(10000)) {
        *why = QStringLiteral("No se pudo iniciar Xvfb (paquete xvfb): ") + m_server.errorString();
        return false;
    }
    const Deadline deadline(kPatientWaitMs);
    QByteArray number;
    while (!number.contains('\n') && !deadline.passed() && m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(200);
        number += m_server.readAllStandardOutput();
    }
    bool ok = false;
    const int display = number.trimmed().toInt(&ok);
    if (!number.contains('\n') || !ok) {
        *why = QStringLiteral("Xvfb no informó su pantalla: ") +
               QString::fromLocal8Bit(m_server.readAllStandardError()).trimmed();
        return false;
    }
    m_name = QStringLiteral(":%1").arg(display);
    return useKeyboardWithAccents(why);
}

bool PrivateDisplay::useKeyboardWithAccents(QString *why) {
    // Typed text uses xdotool, which binds a character missing from the keyboard map to a
    // spare key for the moment of the stroke; a busy program may read that key after it was
    // taken back, and the letter is lost. With the accents and the eñe on the map (AltGr),
    // nothing is rebound; the apostrophe stays a plain key.
    QProcess setxkbmap;
    setxkbmap.setProcessChannelMode(QProcess::MergedChannels);
    setxkbmap.start(QStringLiteral("setxkbmap"),
                    {QStringLiteral("-display"), m_name, QStringLiteral("-layout"), QStringLiteral("us"),
                     QStringLiteral("-variant"), QStringLiteral("altgr-intl")});
    if (!setxkbmap.waitForFinished(kPatientWaitMs) || setxkbmap.exitStatus() != QProcess::NormalExit ||
        setxkbmap.exitCode() != 0) {
        *why = QStringLiteral("No se pudo elegir el teclado de la pantalla (paquete x11-xkb-utils): %1 %2")
                   .arg(setxkbmap.errorString(), QString::fromLocal8Bit(setxkbmap.readAll()));
        return false;
    }
    return true;
}
