#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A workstation program (tests/workstations/Workstation.cpp) started as a process of its
// own on a company folder, and what it answered to each command.
class WorkstationProcess {
public:
    struct Reply {
        bool answered = false; // false: the program ended or did not answer in time
        QStringList messages;  // "title|text" of each message box the command showed
        QString value;         // what "field" answered
        QString whatHappened;  // standard error and the lines read, when it did not answer

        bool told(const QString &text) const;
    };

    ~WorkstationProcess();

    // Starts the window logged in with `login`; the reply holds the messages of its load.
    Reply start(const QString &program, const QString &folder, const QString &login);
    Reply send(const QString &command);
    // Sends the command and returns at once, its reply left unread.
    void post(const QString &command);
    // Ends the program as a crash or a power cut would: SIGKILL, nothing of it runs.
    void kill();

    // Conveniences over send().
    Reply enterCode(const QString &code) { return send(QStringLiteral("code ") + code); }
    Reply type(int index, const QString &text) {
        return send(QStringLiteral("type %1 %2").arg(index).arg(text));
    }
    Reply save() { return send(QStringLiteral("key F3")); }
    QString field(int index) { return send(QStringLiteral("field %1").arg(index)).value; }

private:
    Reply readReply();

    QProcess m_process;
};
