#pragma once

#include <QProcess>
#include <QString>

// A private X display for one test: an Xvfb server that picks a free display number
// itself (-displayfd), listens only on its local socket, and is ended with the test.
class PrivateDisplay {
public:
    PrivateDisplay() = default;
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay &) = delete;
    PrivateDisplay &operator=(const PrivateDisplay &) = delete;

    // Starts the server and waits until it answers; false with the reason when it cannot.
    bool start(QString *why);
    // ":<number>", as DISPLAY takes it.
    QString name() const { return m_name; }

private:
    bool useKeyboardWithAccents(QString *why);

    QProcess m_server;
    QString m_name;
};
