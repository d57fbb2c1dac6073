/*
 * Gives a window of the suite its look: a skin style sheet picked from the local INI, the
 * program's icon, the flat style of the known toolbars, and a status bar with fixed panels.
 * makeStatusBar creates one label per key in kPanelKeys, named by that key. LlenaBarraEstado then
 * finds each label by the same name, so both rely on that shared list. The fixed panels are filled
 * only once per bar, detected by an empty SERVER panel.
 */
#include "app/Appearance.h"

#include "app/CashRegister.h"
#include "app/ProgramIcon.h"
#include "app/Session.h"
#include "app/SkinTable.h"
#include "data/DB_Dll.h"
#include "platform/core/StepRunner.h"
#include "platform/support/AppFolder.h"
#include "platform/toolbar/CommandToolbar.h"
#include "platform/ui/WindowPreparation.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVersionNumber>

#include <algorithm>
#include <vector>

namespace vta::app {

namespace {

// The order here is the order the labels are added: MENSAJE takes the stretch, and the rest are
// permanent widgets on the bar's right side.
const char *const kPanelKeys[] = {"MENSAJE", "SERVER", "USUARIO", "BASEDEDATOS", "CAJA", "VERSION"};

// The toolbars of the suite's windows that follow the flat-toolbar setting.
const char *const kToolbarNames[] = {"UtilKov1", "TBarRep1", "Util0011"};

QLabel *panel(QStatusBar &bar, const char *key) {
    // findChild searches the bar's children recursively by object name; a missing label gives
    // nullptr, which setPanelText skips.
    return bar.findChild<QLabel *>(QLatin1String(key));
}

void setPanelText(QStatusBar &bar, const char *key, const QString &text) {
    if (QLabel *label = panel(bar, key))
        label->setText(text);
}

// "V." followed by major, minor and revision, the parts the version does not give as 0.
QString versionText() {
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral(VTA_PROGRAM_VERSION);
    // Missing parts read as 0: "2.5" gives "V.2.5.0", and text that does not parse as a version
    // gives "V.0.0.0".
    const QVersionNumber number = QVersionNumber::fromString(version);
    return QStringLiteral("V.%1.%2.%3")
        .arg(number.majorVersion())
        .arg(number.minorVersion())
        .arg(number.microVersion());
}

bool isMdiFrame(const QWidget &window) {
    const QString className = QString::fromLatin1(window.metaObject()->className());
    // Only the part after the last "::" is compared, so the class name matches with or without its
    // namespace.
    return className.section(QStringLiteral("::"), -1) == QLatin1String("frmMDI");
}

// A style sheet reads the buttons' raised state when they are polished: polish them again
// after the flat style changed.
void repolishButtons(QWidget &toolbar) {
    const auto buttons = toolbar.findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        button->style()->unpolish(button);
        button->style()->polish(button);
        button->update();
    }
}

} // namespace

void CargaSkin(QWidget &Ventana) {
    // The skin number picks a skin entry, and the entry a sheet path under the application folder.
    // When readSkinStyleSheet gives nothing, the window keeps the style sheet it had.
    const int skin = skinNumberFromIni();
    const QString path = skinStyleSheetPath(skinEntry(skin), support::applicationFolder());
    if (const std::optional<QString> sheet = readSkinStyleSheet(path))
        Ventana.setStyleSheet(*sheet);
}

void AplicaIconoYBarra(QWidget &Ventana, toolbar::CommandToolbar *UtilKov1) {
    // programIcon comes first, then quadrix.ico in the application folder. The application-wide
    // icon is set only while none is set, so the first window's icon becomes it.
    QIcon icon = programIcon();
    if (icon.isNull())
        icon = QIcon(support::applicationFolder() + QStringLiteral("quadrix.ico"));
    if (!icon.isNull()) {
        Ventana.setWindowIcon(icon);
        if (QApplication::windowIcon().isNull())
            QApplication::setWindowIcon(icon);
    }
    // The MDI frame gets the icon only: no window preparation and no toolbar styling.
    if (isMdiFrame(Ventana))
        return;

    ui::prepareWindow(&Ventana, 0);
    std::vector<QWidget *> toolbars;
    if (UtilKov1)
        toolbars.push_back(UtilKov1);
    for (const char *name : kToolbarNames) {
        QWidget *found = Ventana.findChild<QWidget *>(QLatin1String(name));
        // UtilKov1 may also be found by one of these names; the std::find check keeps it from
        // being styled and repolished twice.
        if (found && std::find(toolbars.begin(), toolbars.end(), found) == toolbars.end())
            toolbars.push_back(found);
    }
    // Any nonzero gFlatToolbars means flat; the StyleBar property is what the buttons' style sheet
    // reads on repolish.
    const bool flat = session().gFlatToolbars != 0;
    for (QWidget *toolbar : toolbars) {
        toolbar->setProperty("StyleBar", flat);
        repolishButtons(*toolbar);
    }
    // Runs the events queued so far, including the repaints that update() scheduled for each
    // button.
    QCoreApplication::processEvents();
}

void LlenaBarraEstado(QStatusBar &Barra, const QString &Mensaje) {
    setPanelText(Barra, "MENSAJE", Mensaje);
    const QLabel *server = panel(Barra, "SERVER");
    // A missing SERVER label or one already filled ends here, so only MENSAJE changes on later
    // calls for the same bar.
    if (!server || !server->text().isEmpty())
        return;

    const data::DB_Dll &db = data::mainDb();
    Session &s = session();
    // Each panel on its own: a failing look-up must not leave the others empty.
    runSteps({[&] { setPanelText(Barra, "SERVER", QStringLiteral("Srv: ") + db.gServidor); },
              [&] {
                  // Without a session user the connection's login is shown, as RegistraIngreso
                  // also uses.
                  const QString user = s.gUsuarioSistema.isEmpty() ? db.gUsuario : s.gUsuarioSistema;
                  setPanelText(Barra, "USUARIO", QStringLiteral("Uid: ") + user);
              },
              [&] {
                  const QString text = QStringLiteral("Db: ") + db.gDBName;
                  setPanelText(Barra, "BASEDEDATOS", text);
                  if (QLabel *label = panel(Barra, "BASEDEDATOS"))
                      label->setToolTip(text);
              },
              [&] {
                  // descripcionCaja may set the session's gCaja to "1" and may create the
                  // register's row. The panel shows the code it left, e.g. "1 CAJA 1" for a
                  // register that has just been created.
                  const QString description = descripcionCaja(s.gCaja);
                  setPanelText(Barra, "CAJA", s.gCaja + QLatin1Char(' ') + description);
              },
              [&] { setPanelText(Barra, "VERSION", versionText()); }},
             ignoreAllErrors());
}

QStatusBar *makeStatusBar(QWidget *parent) {
    auto *bar = new QStatusBar(parent);
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    for (const char *key : kPanelKeys) {
        auto *label = new QLabel(bar);
        label->setObjectName(QLatin1String(key));
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        if (qstrcmp(key, "MENSAJE") == 0) {
            label->setMinimumWidth(120);
            bar->addWidget(label, 1);
        } else {
            bar->addPermanentWidget(label);
        }
    }
    return bar;
}

} // namespace vta::app
