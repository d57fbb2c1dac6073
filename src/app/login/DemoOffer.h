#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

namespace vta::app {

// What the login dialog shows while no connection is registered, as on a first start:
// the offer to make the demo company in the application folder, and how to register the
// company's own server instead. Its texts name the folder given.
class DemoOffer : public QFrame {
    Q_OBJECT

public:
    DemoOffer(const QString &folder, QWidget *parent = nullptr);

    QLabel *lblTitulo = nullptr;
    QLabel *lblDemo = nullptr;
    QPushButton *CmdCrearDemo = nullptr;
    QLabel *lblServidorPropio = nullptr;

    // The offer as it first shows, and again after a failure.
    void showOffer();
    // While the demo is made: the button is out of reach and the text says what happens.
    void showMaking();
    // Made: how to log in to it.
    void showMade();

private:
    QString m_folder;
};

} // namespace vta::app
