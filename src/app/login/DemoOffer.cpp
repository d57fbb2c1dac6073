#include "app/login/DemoOffer.h"

#include "app/DatabaseScripts.h"
#include "platform/support/IniFile.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vta::app {

namespace {

// Wide enough for the folder of an installed program's user on one line.
constexpr int kTextWidth = 560;

QLabel *wrappedLabel(QWidget *parent, const QString &name) {
    auto *text = new QLabel(parent);
    text->setObjectName(name);
    text->setWordWrap(true);
    text->setFixedWidth(kTextWidth);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return text;
}

// A dialog of fixed size asks its labels for their height at no particular width, and a
// wrapped text then loses its last line: the label keeps the height of its text at its width.
void setWrappedText(QLabel *label, const QString &text) {
    label->setText(text);
    label->setMinimumHeight(label->heightForWidth(kTextWidth));
}

} // namespace

DemoOffer::DemoOffer(const QString &folder, QWidget *parent)
    : QFrame(parent)
    , m_folder(folder) {
    setObjectName(QStringLiteral("DemoOffer"));
    setFrameShape(QFrame::StyledPanel);

    lblTitulo = new QLabel(QStringLiteral("Primer uso: no hay conexiones registradas"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont heading = lblTitulo->font();
    heading.setBold(true);
    lblTitulo->setFont(heading);
    lblDemo = wrappedLabel(this, QStringLiteral("lblDemo"));
    CmdCrearDemo = new QPushButton(QStringLiteral("Crear empresa de &demostración"), this);
    CmdCrearDemo->setObjectName(QStringLiteral("CmdCrearDemo"));
    CmdCrearDemo->setAutoDefault(true);
    lblServidorPropio = wrappedLabel(this, QStringLiteral("lblServidorPropio"));
    setWrappedText(
        lblServidorPropio,
        QStringLiteral(
            "Para trabajar con el servidor de su empresa, escriba la base de datos y el servidor y "
            "pulse «Registrar»: la conexión queda en %1BASES.TXT. Un servidor PostgreSQL se "
            "nombra antes en la sección [Servidores] de %1%2, por ejemplo "
            "EMPRESA=postgresql:equipo:5432, y se registra con ese nombre.")
            .arg(m_folder, QLatin1String(support::kIniFileName)));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitulo);
    layout->addWidget(lblDemo);
    layout->addWidget(CmdCrearDemo, 0, Qt::AlignLeft);
    layout->addSpacing(4);
    layout->addWidget(lblServidorPropio);
    showOffer();
}

void DemoOffer::showOffer() {
    setWrappedText(lblDemo,
                   QStringLiteral("Para probar el programa sin servidor, cree la empresa de demostración: "
                                  "sus bases de datos SQLite se guardan en %1datos.")
                       .arg(m_folder));
    CmdCrearDemo->setEnabled(true);
    CmdCrearDemo->show();
}

void DemoOffer::showMaking() {
    CmdCrearDemo->setEnabled(false);
    setWrappedText(lblDemo, QStringLiteral("Creando la empresa de demostración en %1datos…").arg(m_folder));
    // The work that follows holds the window's events: the text is drawn now.
    lblDemo->repaint();
    CmdCrearDemo->repaint();
}

void DemoOffer::showMade() {
    lblTitulo->setText(QStringLiteral("Empresa de demostración creada"));
    setWrappedText(lblDemo,
                   QStringLiteral("Sus bases de datos están en %1datos. Para entrar: usuario %2, contraseña "
                                  "%3 (ya escritos); pulse «Conectar».")
                       .arg(m_folder, QLatin1String(kUsuarioDemo), QLatin1String(kClaveDemo)));
    CmdCrearDemo->hide();
}

} // namespace vta::app
