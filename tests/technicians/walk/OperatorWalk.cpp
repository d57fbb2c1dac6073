/*
 * Replays one scripted sequence of operator actions on the technicians window, opened on a freshly
 * created demo company, and checks after every step that the window and the stored tables agree
 * with what the operator saw and did. walkOnce builds a Walker whose run opens the demo session,
 * the recording UI and the loaded window, then performs the actions one by one, stopping at the
 * first failure or once the window closes. Each action reads a TableSnapshot into m_after and
 * compares it with m_before, and run rolls m_after into m_before for the next step. A Session
 * models the technician on screen from an accepted code until a save, delete, cancel or load ends
 * it, and evaluateStore uses it to predict what a store must write or refuse. Marks such as N12Z
 * tie each typed value to its technician, so a value found under another code is reported.
 */
#include "OperatorWalk.h"

#include "ListLookup.h"
#include "TableSnapshot.h"
#include "WindowOnDemo.h"
#include "common/RecordingUi.h"
#include "data/DataContext.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ado/FaultHook.h"
#include "platform/core/Answers.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/CodeFormat.h"
#include "platform/support/ValueConversions.h"
#include "platform/toolbar/CommandToolbar.h"
#include "replication/ReplicationStatus.h"
#include "technicians/DemoPhotos.h"
#include "technicians/PhotoArea.h"
#include "technicians/frmTa_Tecnicos.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

namespace vta::test::walk {

namespace {

using technicians::frmTa_Tecnicos;
using K = Action::Kind;

// The record's fields the walk types into, by index in txtfields, and their columns.
const QMap<int, QString> kFieldColumns = {{1, "Nombre"},    {2, "Cargo"},          {3, "Domicilio"},
                                          {4, "Localidad"}, {5, "IdProvincia"},    {6, "Telefono"},
                                          {7, "CostoHora"}, {9, "UsuarioAsociado"}};
// The columns an operator sees as text and the walk compares as stored.
const QStringList kTextColumns = {"Nombre",      "Cargo",    "Domicilio",      "Localidad",
                                  "IdProvincia", "Telefono", "UsuarioAsociado"};
// Values the window refuses on Enter and on save: a province that does not exist, a user
// of no system or of another system.
const QStringList kRefusedProvinces = {"99"};
const QStringList kRefusedUsers = {"nadie", "contable"};

// A mark the walk typed ("N12Z", "W3Z") or a chosen file's ("foto_g4Z").
const QRegularExpression kMark(QStringLiteral("(?:\\b[NCDLTW]\\d+Z\\b|foto_g\\d+Z)"));

// What the operator has done to the technician on screen since its code was accepted.
struct Session {
    // The code shown when the session began; evaluateStore replaces it with the window's new
    // proposal when another workstation took a code that was never this row's.
    QString code;
    bool existed = false; // the row was in the table when the code was accepted
    // The company row as m_before held it when the code was accepted; empty for a technician that
    // did not exist.
    Row loaded;
    // The supplier setting the snapshot held for this code; it is what the box must show on load,
    // and what a save that never touched the box must store.
    QString loadedSupplier;
    QMap<QString, QString> typed; // column -> what the operator typed
    // Set only when a chosen or pasted picture was not refused; from then on evaluateStore stops
    // expecting the loaded Fotografia and only checks that some path was stored.
    bool photoChosen = false;
    QString photoMark;               // in the chosen file's stored path, when it keeps the name
    std::optional<QString> supplier; // as the box showed it after the operator's Enter
    bool otherSaved = false;         // another workstation saved this code since
    bool dirty = false;              // something typed or chosen since the code was accepted
    QString codeInPlace;             // a code typed over the loaded one, without Enter

    // A typed value wins; otherwise an existing row gives its loaded value and a new one gives
    // empty text. Example: an existing technician loaded with Nombre "Ana" and typed Cargo "C3Z"
    // has intended("Nombre") "Ana" and intended("Cargo") "C3Z". A new technician with nothing
    // typed has an empty name and position, so refusals expects the save to be refused.
    QString intended(const QString &column) const {
        return typed.contains(column) ? typed.value(column) : (existed ? loaded.value(column) : QString());
    }
};

// Holds the whole state of one walk: it is built, run once and destroyed, and its destructor
// closes the window before the demo session goes.
class Walker {
public:
    Walker(DemoSession::Engine engine, const PictureFiles &pictures)
        : m_engine(engine)
        , m_pictures(pictures) {}
    ~Walker();

    WalkResult run(const std::vector<Action> &actions);

private:
    bool open(QString *why);
    void perform(const Action &action);
    void fail(const QString &check, const QString &detail);

    // Actions.
    void loadCode(const QString &code);
    void newCode(const Action &action);
    void typeField(const Action &action);
    void typeSupplier(const Action &action);
    void choosePhoto(const Action &action);
    void save(const Action &action);
    void remove(const Action &action);
    void lookUp(const Action &action);
    void cancel(const Action &action);
    void otherWorkstation(const Action &action);
    void loadWithReadFailure(const Action &action);
    void closeWindow(const Action &action);

    // Model and checks.
    bool editing() const { return m_window->txtfields[1]->isEnabled(); }
    // Trimmed, so the value compares with the codes the session and the snapshot use.
    QString codeOnScreen() const { return m_window->txtfields[0]->text().trimmed(); }
    void press(const char *command, Qt::Key key, bool byKey);
    void beginSession();
    void checkShownRecord();
    void checkToolbar();
    void checkMarks();
    void checkMessages(bool otherSavedBefore);
    void checkProposedCode();
    void expectNothingChanged(const QString &why);
    // After a save (deleting: a confirmed delete) of the session: done when the window
    // left the record for code entry (or closed).
    void evaluateStore(const Session &session, bool deleting, bool done, bool hidesCustomer);
    QStringList refusals(const Session &session, bool deleting) const;
    void executeEverywhere(const QString &sql);

    DemoSession::Engine m_engine;
    // Held by reference: the PictureFiles given to walkOnce must outlive the Walker.
    const PictureFiles &m_pictures;
    std::unique_ptr<DemoSession> m_demo;
    std::unique_ptr<RecordingUi> m_ui;
    std::unique_ptr<frmTa_Tecnicos> m_window;
    // The folder the photo area resolves its pictures in; open writes the demo photos there and
    // checkShownRecord looks for a technician's own thumbnail under it.
    QString m_photoFolder;
    // Empty while the window is in code entry; checkToolbar fails whenever this and the window's
    // editing state disagree.
    std::optional<Session> m_session;
    QMap<QString, QString> m_markOwner; // mark -> the code it was typed or chosen for
    // The table before the current step; run replaces it with m_after once the step's checks are
    // done.
    TableSnapshot m_before;
    // The table after the current step; every action sets it, even on an early return, so
    // expectNothingChanged always has something to compare.
    TableSnapshot m_after;
    // The replication panel's text before the step, so evaluateStore can tell whether a refused
    // store still started a copy.
    QString m_panelBefore;
    // Set by closeWindow once the window is no longer visible; it ends the loop in run and skips
    // the toolbar and proposed-code checks.
    bool m_closed = false;
    // Keeps only the first failure that is not ignored, plus notes on slow steps.
    WalkResult m_result;
};

// Tears down in the reverse of open's order: the window first, then the recording UI, then the
// demo session it was opened on.
Walker::~Walker() {
    // A window closeWindow already saw close is left alone; cancelling an edit first keeps close
    // from asking the save question.
    if (m_window && !m_closed) {
        // Leave as an operator who gives up: no question is left for nobody to answer.
        if (editing())
            m_window->UtilKov1_Comando(QStringLiteral("CANCELAR"));
        m_window->close();
    }
    m_window.reset();
    m_ui.reset();
    m_demo.reset();
}

// Sets up in the order later steps rely on: a created demo company, the operator's start-up, the
// executable name, the recording UI before the window so its boxes are caught, the loaded window,
// and only then the demo photos in the folder the window resolved. The first snapshot is read
// last, after the photos are written.
bool Walker::open(QString *why) {
    m_demo = std::make_unique<DemoSession>(m_engine, DemoSession::Targets::Created);
    if (!m_demo->isValid()) {
        *why = m_demo->why();
        return false;
    }
    // Logs in as the operator who is no administrator; any recorded exit means the start-up ended
    // the program and the walk cannot run.
    m_demo->start(kOperatorLogin);
    if (!m_demo->exits.isEmpty()) {
        *why = QStringLiteral("the start-up ended the program");
        return false;
    }
    data::dataContext().executableName = QStringLiteral("V_TA_Tecnicos");
    m_ui = std::make_unique<RecordingUi>();
    // The walk reads every call after its step: an unexpected box is an answer, not a failure.
    m_ui->setFailureReporter([](const QString &) {});
    m_window = openLoadedWindow();
    // The photo folder is known only once the window is loaded, so the photos are written after it
    // opens.
    m_photoFolder = m_window->FrmFoto->resolvedPhotoFolder();
    if (!technicians::writeDemoPhotos(m_photoFolder, why))
        return false;
    // Drops what the window's load recorded, so the first step sees only its own calls.
    m_ui->reset();
    m_before = TableSnapshot::read(*m_demo);
    return true;
}

// Records only the first failure: later checks still call fail, but only the first check and
// detail reach the result. Ignored prefixes match the start of the check name, so
// VTA_WALK_IGNORE=stored-row skips every stored-row:Column failure.
void Walker::fail(const QString &check, const QString &detail) {
    // By hand, VTA_WALK_IGNORE=check,check... walks on past faults already known, to find
    // the ones behind them.
    static const QStringList ignored =
        qEnvironmentVariable("VTA_WALK_IGNORE").split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The list is static, so it is read once per process; each entry is trimmed, so spaces after
    // the commas do no harm.
    for (const QString &prefix : ignored) {
        if (check.startsWith(prefix.trimmed()))
            return;
    }
    if (m_result.failed)
        return;
    m_result.failed = true;
    m_result.check = check;
    m_result.detail = detail;
}

// A failed set-up returns at once with only setUpFailure set. Otherwise each step is bracketed:
// the other-workstation flag and the replication panel are captured, recorded calls are cleared
// and the focus is given back to the window, then after the action pending events are processed
// and the checks run.
WalkResult Walker::run(const std::vector<Action> &actions) {
    QString why;
    if (!open(&why)) {
        m_result.setUpFailure = why;
        return m_result;
    }
    checkProposedCode();
    // Steps after the first failure or after the window closed are not performed.
    for (std::size_t i = 0; i < actions.size() && !m_result.failed && !m_closed; ++i) {
        const Action &action = actions[i];
        // Captured before the action, because a save or cancel may clear the session while
        // checkMessages must judge the step's boxes by the state before it.
        const bool otherSavedBefore = m_session && m_session->otherSaved;
        m_panelBefore = m_window->replicationPanel->text();
        // Clearing here makes messages() hold only this step's boxes for the checks below.
        m_ui->reset();
        // The desktop gives the window back the focus when a box or a list closes.
        if (!m_window->isActiveWindow()) {
            m_window->activateWindow();
            [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(m_window.get());
        }
        QElapsedTimer clock;
        clock.start();
        perform(action);
        QCoreApplication::processEvents();
        // A slow step is noted, not failed; the note counts steps from 1, e.g. the third action
        // above two seconds is noted as step 3.
        if (clock.elapsed() > 2000)
            m_result.notes << QStringLiteral("step %1 (%2) took %3 s")
                                  .arg(i + 1)
                                  .arg(describe(action))
                                  .arg(double(clock.elapsed()) / 1000.0, 0, 'f', 1);
        if (qEnvironmentVariableIsSet("VTA_WALK_TRACE"))
            qInfo("%2d. %-70s -> %s, code %s, supplier %s%s", int(i + 1), qPrintable(describe(action)),
                  m_closed    ? "closed"
                  : editing() ? "editing"
                              : "code entry",
                  qPrintable(codeOnScreen()), qPrintable(m_window->txtProveedor->text()),
                  m_ui->messages().isEmpty()
                      ? ""
                      : qPrintable(QStringLiteral(", told: ") +
                                   m_ui->messages().last().text.simplified().left(80)));
        // An exit fails the step, and the checks below still run; since fail keeps the first
        // failure, the exit is what gets reported.
        if (!m_demo->exits.isEmpty())
            fail(QStringLiteral("program-ended"),
                 QStringLiteral("the program ended (exit %1)").arg(m_demo->exits.first()));
        // A closed window has no toolbar state to compare.
        if (!m_closed)
            checkToolbar();
        checkMessages(otherSavedBefore);
        checkMarks();
        // The step is stored zero-based, while the trace and the notes count from 1.
        if (m_result.failed)
            m_result.step = int(i);
        // Each action has left m_after set, so the next step compares against the table as this
        // one left it, another workstation's write included.
        m_before = m_after;
    }
    return m_result;
}

// Dispatches on the action kind; each handler reads m_after itself and runs its own checks on what
// it did.
void Walker::perform(const Action &action) {
    switch (action.kind) {
    case K::LoadCode:
        loadCode(action.text);
        return;
    case K::NewCode:
        newCode(action);
        return;
    case K::TypeField:
        typeField(action);
        return;
    case K::TypeSupplier:
        typeSupplier(action);
        return;
    case K::ChoosePhoto:
        choosePhoto(action);
        return;
    case K::Save:
        save(action);
        return;
    case K::Delete:
        remove(action);
        return;
    case K::LookUp:
        lookUp(action);
        return;
    case K::Cancel:
        cancel(action);
        return;
    case K::OtherWorkstation:
        otherWorkstation(action);
        return;
    case K::LoadWithReadFailure:
        loadWithReadFailure(action);
        return;
    case K::CloseWindow:
        closeWindow(action);
        return;
    }
}

// ---- Actions -------------------------------------------------------------------------

void Walker::press(const char *command, Qt::Key key, bool byKey) {
    // By key, the key goes to the focused widget, or to the window when nothing has focus;
    // otherwise the toolbar button of the named command is clicked, so the same command can be
    // tried both ways.
    if (byKey) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
        QTest::keyClick(target, key);
    } else {
        QWidget *button = m_window->UtilKov1->widgetForAction(
            m_window->UtilKov1->commandAction(QString::fromLatin1(command)));
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// Types the code and presses Enter, then decides the session from what the window did: a refused
// lookup keeps the current session and notes the typed code, an editing window starts a new
// session, and code entry ends any session.
void Walker::loadCode(const QString &code) {
    enterCode(m_window.get(), code);
    m_after = TableSnapshot::read(*m_demo);
    bool refused = false;
    // The lookup counts as refused if any box of the step carried the could-not-check text.
    for (const UiCall &call : m_ui->messages())
        refused = refused || call.text.contains(QStringLiteral("No se pudo comprobar si existe"));
    if (refused) {
        // The code was not taken: the record shown stays, under a code typed over it.
        if (m_session && code.trimmed() != m_session->code)
            m_session->codeInPlace = code.trimmed();
    } else if (editing()) {
        beginSession();
    } else {
        m_session.reset();
    }
    // Loading never writes: a load that stored anything fails as changed-without-save.
    expectNothingChanged(QStringLiteral("loading a code"));
}

// Presses Nuevo by toolbar or F2; a proposal made from code entry is checked before Enter accepts
// it, and the window's editing state then decides whether a session begins.
void Walker::newCode(const Action &action) {
    const bool wasEditing = editing();
    press("NUEVO", Qt::Key_F2, action.byKey);
    m_after = TableSnapshot::read(*m_demo);
    if (!wasEditing)
        checkProposedCode();
    // Enter on the code field accepts whatever the field holds, as an operator would.
    QTest::keyClick(m_window->txtfields[0], Qt::Key_Return);
    if (editing())
        beginSession();
    else
        m_session.reset();
    expectNothingChanged(QStringLiteral("a new code"));
}

// Clicks the field, clears it and types, pressing Enter too when action.yes is set. The model
// records the text only when a session exists and the field ended up holding exactly what was
// typed, so a field that refused or changed the input leaves the model as it was.
void Walker::typeField(const Action &action) {
    QLineEdit *field = m_window->txtfields[action.field];
    // Set first, so the early return for a disabled field compares an unchanged table.
    m_after = m_before;
    if (!field->isEnabled())
        return; // no operator types into a field the window has closed
    const bool effective = m_session.has_value();
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, action.text);
    // Read before any Enter is pressed.
    const bool typed = field->text() == action.text;
    if (action.yes)
        QTest::keyClick(field, Qt::Key_Return);
    m_after = TableSnapshot::read(*m_demo);
    if (effective && typed) {
        // Typing over the code field is not a load: it only notes the code in place, and typing
        // the session's own code back clears that note.
        if (action.field == 0) {
            m_session->codeInPlace =
                action.text.trimmed() == m_session->code ? QString() : action.text.trimmed();
        } else {
            m_session->typed.insert(kFieldColumns.value(action.field), action.text.trimmed());
            // Only marked text gets an owner, so checkMarks and checkShownRecord can trace it back
            // to this code.
            if (kMark.match(action.text).hasMatch())
                m_markOwner.insert(action.text, m_session->code);
        }
        m_session->dirty = true;
    }
    expectNothingChanged(QStringLiteral("typing into a field"));
}

// Replaces the supplier box text and presses Enter; the model keeps what the box shows afterwards,
// not what was typed, because evaluateStore compares the stored supplier with what the box showed.
void Walker::typeSupplier(const Action &action) {
    QLineEdit *box = m_window->txtProveedor;
    m_after = m_before;
    if (!box->isEnabled())
        return;
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, action.text);
    QTest::keyClick(box, Qt::Key_Return);
    m_after = TableSnapshot::read(*m_demo);
    // If the box was disabled by the time Enter was handled, nothing is recorded.
    if (m_session && box->isEnabled()) {
        m_session->supplier = box->text().trimmed();
        m_session->dirty = true;
    }
    expectNothingChanged(QStringLiteral("typing a supplier"));
}

// The photo counts only when a session exists and the photo area is enabled; only then is the file
// dialog scripted to return the chosen path. Paste puts the clipboard picture in place and clicks
// the paste button instead.
void Walker::choosePhoto(const Action &action) {
    const bool effective = m_session && m_window->FrmFoto->isEnabled();
    QString path;
    switch (action.photo) {
    case Action::Photo::Good:
        path = m_pictures.good(action.id);
        break;
    case Action::Photo::TextAsJpg:
        path = m_pictures.textAsJpg();
        break;
    case Action::Photo::EmptyPng:
        path = m_pictures.emptyPng();
        break;
    case Action::Photo::Huge:
        path = m_pictures.huge();
        break;
    case Action::Photo::Paste:
        break;
    }
    if (action.photo == Action::Photo::Paste) {
        m_ui->setClipboardImage(m_pictures.clipboard());
        QTest::mouseClick(m_window->FrmFoto->findChild<QPushButton *>(QStringLiteral("cmdPegar")),
                          Qt::LeftButton);
    } else {
        if (effective)
            m_ui->expectOpenFile(path);
        QTest::mouseClick(m_window->FrmFoto->findChild<QPushButton *>(QStringLiteral("CmdBuscar")),
                          Qt::LeftButton);
    }
    m_after = TableSnapshot::read(*m_demo);
    expectNothingChanged(QStringLiteral("choosing a photo"));
    // Without an effective choice the only check is that nothing was stored.
    if (!effective)
        return;
    // The only box choosing or pasting opens is the refusal.
    const bool refused = !m_ui->messages().isEmpty();
    // A text file named as a JPEG and an empty PNG must be refused with a box; a good, huge or
    // pasted picture may be taken or refused.
    const bool broken = action.photo == Action::Photo::TextAsJpg || action.photo == Action::Photo::EmptyPng;
    if (broken && !refused)
        fail(QStringLiteral("broken-photo-accepted"),
             QStringLiteral("%1 was taken as technician %2's photo without a word")
                 .arg(path, m_session->code));
    if (refused)
        return; // a refused picture changes nothing: the photo the operator had stays his
    m_session->photoChosen = true;
    m_session->dirty = true;
    // Only a good picture carries a known mark in its file name; other choices clear the mark, so
    // the stored path is only checked to be non-empty.
    if (action.photo == Action::Photo::Good) {
        m_session->photoMark = PictureFiles::goodMark(action.id);
        m_markOwner.insert(m_session->photoMark, m_session->code);
    } else {
        m_session->photoMark.clear();
    }
}

// Copies the session before pressing Grabar or F3, since a finished save ends it; the copy, the
// hide-customer box read before the press and whether the window left editing go to evaluateStore.
void Walker::save(const Action &action) {
    const bool wasEditing = editing();
    const bool hides = m_window->ChkCliente->isChecked();
    const std::optional<Session> session = m_session;
    press("GRABAR", Qt::Key_F3, action.byKey);
    m_after = TableSnapshot::read(*m_demo);
    // Outside editing, or with no model session, F3 has nothing to store and must change nothing.
    if (!wasEditing || !session) {
        expectNothingChanged(QStringLiteral("F3 in code entry"));
        return;
    }
    evaluateStore(*session, false, !editing(), hides);
}

// Scripts the confirmation box with the action's answer before the press. Only a delete confirmed
// with Yes while editing is judged as a store; otherwise the table must be unchanged and, if the
// window was editing, it must still be on the record.
void Walker::remove(const Action &action) {
    const bool wasEditing = editing();
    const bool hides = m_window->ChkCliente->isChecked();
    const std::optional<Session> session = m_session;
    m_ui->expectMessage(action.yes ? answer::Yes : answer::No, QStringLiteral("Confirma la baja"));
    press("BORRAR", Qt::Key_F4, action.byKey);
    m_after = TableSnapshot::read(*m_demo);
    bool confirmed = false;
    // Confirmed only if a box with the delete question was answered Yes; other boxes of the step
    // do not count.
    for (const UiCall &call : m_ui->messages())
        confirmed = confirmed ||
                    (call.text.contains(QStringLiteral("Confirma la baja")) && call.answer == answer::Yes);
    if (!wasEditing || !session || !confirmed) {
        expectNothingChanged(QStringLiteral("a delete not confirmed"));
        if (wasEditing && !editing())
            fail(QStringLiteral("window-state"), QStringLiteral("a delete answered No left the record"));
        return;
    }
    evaluateStore(*session, true, !editing(), hides);
}

// Opens the list on the field, by F5 or by a right click near its left edge, and picks the
// scripted entry through pickInList, which also fills seen with the list's statement.
// ValorDevuelto is cleared first so an old return value is not taken for this pick.
void Walker::lookUp(const Action &action) {
    QLineEdit *field = m_window->txtfields[action.field];
    m_after = m_before;
    if (!field->isEnabled())
        return;
    const QString shownBefore = field->text();
    Lookup seen;
    m_ui->expectModal(pickInList(action.text, seen));
    // What the list hands back, read where the window reads it.
    lookup::lookupController().ValorDevuelto = Variant();
    if (action.byKey) {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_F5);
    } else {
        QTest::mouseClick(field, Qt::RightButton, {}, QPoint(6, field->height() / 2));
    }
    m_after = TableSnapshot::read(*m_demo);
    if (qEnvironmentVariableIsSet("VTA_WALK_TRACE"))
        qInfo("    lookup list: %s; focus on %s, active field %d", qPrintable(seen.statement),
              QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "nothing",
              int(m_window->nCampoActivo));
    // An empty returned value means nothing was picked.
    const bool picked = !support::valueToText(lookup::lookupController().ValorDevuelto).trimmed().isEmpty();
    // A code picked from the list loads like Enter: editing starts a session, code entry ends it.
    if (picked && action.field == 0) {
        if (editing())
            beginSession();
        else
            m_session.reset();
    } else if (action.field != 0 && m_session && field->text() != shownBefore) {
        m_session->typed.insert(kFieldColumns.value(action.field), field->text().trimmed());
        m_session->dirty = true;
    }
    expectNothingChanged(QStringLiteral("a lookup"));
}

// Cancelar or Escape must leave the table alone and, from editing, return to code entry; that ends
// the session, and the code then proposed is checked.
void Walker::cancel(const Action &action) {
    const bool wasEditing = editing();
    press("CANCELAR", Qt::Key_Escape, action.byKey);
    m_after = TableSnapshot::read(*m_demo);
    expectNothingChanged(QStringLiteral("cancelling"));
    if (!wasEditing)
        return;
    if (editing())
        fail(QStringLiteral("window-state"), QStringLiteral("Cancelar left the window on the record"));
    m_session.reset();
    checkProposedCode();
}

// Runs the same statement in each database the snapshot reads, so the write looks like the
// program's save with its copies.
void Walker::executeEverywhere(const QString &sql) {
    for (const QString &database : TableSnapshot::databases())
        m_demo->execute(sql, database);
}

// Writes a W mark made from the action's id: with no session it changes Localidad of technician 6;
// otherwise it changes Cargo of the session's row when m_before holds it, or inserts a minimal row
// under that code. The owner of the mark is recorded so checkMarks accepts it where it belongs.
void Walker::otherWorkstation(const Action &action) {
    // The second workstation writes the row as the program's save would: the company
    // database, then the same row to the terminals and the group database.
    const QString mark = QStringLiteral("W%1Z").arg(action.id);
    if (!m_session) {
        executeEverywhere(
            QStringLiteral("UPDATE V_TA_TECNICOS SET Localidad = '%1' WHERE IdTecnico = '   6'").arg(mark));
        m_markOwner.insert(mark, QStringLiteral("6"));
    } else {
        // The code is padded to four characters and quoted as a text literal, the form the key is
        // written in.
        const QString key = sql::textLiteral(support::fixedWidthCode(m_session->code, 4));
        if (m_before.has(m_session->code))
            executeEverywhere(
                QStringLiteral("UPDATE V_TA_TECNICOS SET Cargo = '%1' WHERE IdTecnico = %2").arg(mark, key));
        else
            executeEverywhere(
                QStringLiteral("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, CostoHora, "
                               "OcultarCliente, Baja) VALUES (%1, '%2', 'Chofer', 10, 0, 0)")
                    .arg(key, mark));
        m_markOwner.insert(mark, m_session->code);
        // Flags the session, so the next save or delete is expected to be refused and boxes naming
        // another workstation are allowed.
        m_session->otherSaved = true;
    }
    // Not the window's doing: the next step is compared with the table as it is now.
    m_after = TableSnapshot::read(*m_demo);
}

// The fault is armed only around this load, so no later step sees it; action.field picks which
// execute of the load fails.
void Walker::loadWithReadFailure(const Action &action) {
    // A server that refuses one read of the load: the code's lookup, the record, the
    // supplier's setting or its description, whichever comes at that place.
    ado::FaultHook::arm(ado::FaultPoint::Execute, action.field,
                        ado::Fault{ado::FaultKind::NativeError, 229, QStringLiteral("permiso denegado")});
    loadCode(action.text);
    ado::FaultHook::disarm();
}

// Scripts the answer to the closing question only when editing, closes the window and reads
// whether it is still visible. A question counts as asked only if the first recorded box was a
// scripted one; then Yes is judged as a save, Cancel must keep the window open and No must close
// it without writing.
void Walker::closeWindow(const Action &action) {
    const bool wasEditing = editing();
    const bool hides = m_window->ChkCliente->isChecked();
    const std::optional<Session> session = m_session;
    const bool dirty = session && session->dirty;
    if (wasEditing)
        m_ui->expectMessage(action.answer);
    m_window->close();
    QCoreApplication::processEvents();
    m_closed = !m_window->isVisible();
    m_after = TableSnapshot::read(*m_demo);
    const bool asked = !m_ui->messages().isEmpty() && !m_ui->messages().first().unscripted;
    // Closing a changed record without a question fails at once; an unchanged record may close
    // without one.
    if (wasEditing && dirty && !asked && m_closed) {
        fail(QStringLiteral("closed-without-asking"),
             QStringLiteral("the window closed while editing technician %1 with changes, without asking")
                 .arg(session->code));
        return;
    }
    if (asked && action.answer == answer::Yes && session) {
        evaluateStore(*session, false, m_closed, hides);
        return;
    }
    expectNothingChanged(QStringLiteral("closing the window"));
    if (asked && action.answer == answer::Cancel && m_closed)
        fail(QStringLiteral("window-state"),
             QStringLiteral("Cancel to the closing question closed the window"));
    if (asked && action.answer == answer::No && !m_closed)
        fail(QStringLiteral("window-state"),
             QStringLiteral("discarding the changes did not close the window"));
}

// ---- Model and checks ----------------------------------------------------------------

void Walker::beginSession() {
    // Builds the model from the snapshot before the step, since a load must not write, and checks
    // the shown record against it straight away.
    Session session;
    session.code = codeOnScreen();
    session.existed = m_before.has(session.code);
    session.loaded = m_before.company(session.code);
    session.loadedSupplier = m_before.supplier(session.code);
    m_session = session;
    checkShownRecord();
}

// Each shown field must belong to this technician: a mark owned by another code fails, while a
// mark with no recorded owner counts as this code's. Each field but CostoHora must equal the
// loaded column, or be empty for a new technician; CostoHora is only checked for marks.
void Walker::checkShownRecord() {
    const Session &s = *m_session;
    for (auto it = kFieldColumns.cbegin(); it != kFieldColumns.cend(); ++it) {
        const QString shown = m_window->txtfields[it.key()]->text().trimmed();
        const auto mark = kMark.match(shown);
        if (mark.hasMatch() && m_markOwner.value(mark.captured(), s.code) != s.code)
            fail(QStringLiteral("shows-another-technician"),
                 QStringLiteral("technician %1 shows %2 in %3, typed for technician %4")
                     .arg(s.code, shown, fieldName(it.key()), m_markOwner.value(mark.captured())));
        if (it.value() == QLatin1String("CostoHora"))
            continue;
        const QString expected = s.existed ? s.loaded.value(it.value()) : QString();
        if (shown != expected)
            fail(QStringLiteral("shown-record"),
                 QStringLiteral("technician %1 shows \"%2\" in %3, the table holds \"%4\"")
                     .arg(s.code, shown, fieldName(it.key()), expected));
    }
    const QString supplier = m_window->txtProveedor->text().trimmed();
    const QString expectedSupplier = s.existed ? s.loadedSupplier : QString();
    // A setting that could not be read is shown as such, empty, and kept by the save.
    const bool told = m_window->lblDescPROVEEDOR->text().startsWith(QStringLiteral("No se pudo leer"));
    if (supplier != expectedSupplier && !(told && supplier.isEmpty()))
        fail(QStringLiteral("shown-supplier"),
             QStringLiteral("technician %1 shows supplier \"%2\", its setting is \"%3\"")
                 .arg(s.code, supplier, expectedSupplier));
    // A technician with no photo of his own shows no photo path.
    const QString stem = s.code;
    // A thumbnail named after the code in thumbs4, as a BMP or JPEG, counts as the technician's
    // own photo, and so does a non-empty Fotografia column.
    const bool ownFile =
        QFile::exists(m_photoFolder + QStringLiteral("thumbs4/") + stem + QStringLiteral(".bmp")) ||
        QFile::exists(m_photoFolder + QStringLiteral("thumbs4/") + stem + QStringLiteral(".jpg"));
    const bool ownColumn = s.existed && !s.loaded.value(QStringLiteral("Fotografia")).isEmpty();
    const QString path = m_window->txtfields[8]->text().trimmed();
    if (!ownFile && !ownColumn && !path.isEmpty())
        fail(QStringLiteral("photo-carried"),
             QStringLiteral("technician %1 has no photo, yet the photo path shows \"%2\"").arg(s.code, path));
}

// In editing, Grabar, Borrar, Cancelar, fields 1 to 9 and the photo area must be enabled and Nuevo
// disabled; in code entry the opposite. Every mismatch goes into one failure.
void Walker::checkToolbar() {
    const bool edit = editing();
    const toolbar::CommandToolbar *bar = m_window->UtilKov1;
    QStringList wrong;
    for (const char *command : {"GRABAR", "BORRAR", "CANCELAR"}) {
        if (bar->isCommandEnabled(QString::fromLatin1(command)) != edit)
            wrong << QString::fromLatin1(command);
    }
    if (bar->isCommandEnabled(QStringLiteral("NUEVO")) == edit)
        wrong << QStringLiteral("NUEVO");
    for (int index = 1; index <= 9; ++index) {
        if (m_window->txtfields[index]->isEnabled() != edit)
            wrong << fieldName(index);
    }
    if (m_window->FrmFoto->isEnabled() != edit)
        wrong << QStringLiteral("the photo area");
    if (!wrong.isEmpty())
        fail(QStringLiteral("toolbar-state"),
             QStringLiteral("the window is in %1 but these say otherwise: %2")
                 .arg(edit ? QStringLiteral("editing") : QStringLiteral("code entry"),
                      wrong.join(QStringLiteral(", "))));
    // A session must exist exactly while the window edits; when they differ, the message names the
    // side that is out of step.
    if (edit != m_session.has_value())
        fail(QStringLiteral("window-state"),
             edit ? QStringLiteral("the window is editing though no code was accepted")
                  : QStringLiteral("the window left technician %1 though nothing ended his editing")
                        .arg(m_session->code));
}

// Scans every database of m_after for marks in the text columns and Fotografia; a mark found under
// a code other than its owner fails, e.g. N12Z typed for 7 found in row 9 reports owner 7. A mark
// nobody recorded defaults to the row's own code and passes.
void Walker::checkMarks() {
    for (auto database = m_after.rows.cbegin(); database != m_after.rows.cend(); ++database) {
        for (auto row = database->cbegin(); row != database->cend(); ++row) {
            for (const QString &column : kTextColumns + QStringList{QStringLiteral("Fotografia")}) {
                auto marks = kMark.globalMatch(row->value(column));
                while (marks.hasNext()) {
                    const QString mark = marks.next().captured();
                    const QString owner = m_markOwner.value(mark, row.key());
                    if (owner != row.key())
                        fail(QStringLiteral("value-of-another-technician"),
                             QStringLiteral("%1 of technician %2 in %3 holds \"%4\", given to technician %5")
                                 .arg(column, row.key(), database.key(), row->value(column), owner));
                }
            }
        }
    }
}

// Any box mentioning another workstation fails unless such a write happened before this step.
void Walker::checkMessages(bool otherSavedBefore) {
    for (const UiCall &call : m_ui->messages()) {
        // "may have been deleted by another workstation" is a guess the program says as one.
        if (!otherSavedBefore && call.text.contains(QStringLiteral("otro puesto"), Qt::CaseInsensitive) &&
            !call.text.contains(QStringLiteral("puede haber")))
            fail(QStringLiteral("told-another-workstation"),
                 QStringLiteral("no other workstation saved this technician, yet the operator was told: %1")
                     .arg(call.text.simplified()));
    }
}

// An empty code field proposes nothing and passes. Otherwise the code must not be in a freshly
// read table, so rows written earlier in the same step count, and it must fit four characters: 12
// passes, 12345 fails.
void Walker::checkProposedCode() {
    const QString proposed = codeOnScreen();
    if (proposed.isEmpty())
        return;
    const TableSnapshot now = TableSnapshot::read(*m_demo);
    if (now.has(proposed)) {
        fail(QStringLiteral("proposed-code"),
             QStringLiteral("the code proposed, %1, is an existing technician's").arg(proposed));
        return;
    }
    // Four characters at most: a longer code would be cut to another one.
    if (proposed.size() > 4)
        fail(QStringLiteral("proposed-code"),
             QStringLiteral("the code proposed, %1, does not fit").arg(proposed));
}

// Compares m_after with m_before; each action sets m_after before it calls this.
void Walker::expectNothingChanged(const QString &why) {
    const QStringList changes = m_after.changesSince(m_before);
    if (!changes.isEmpty())
        fail(QStringLiteral("changed-without-save"),
             QStringLiteral("%1 changed %2").arg(why, changes.join(QStringLiteral(", "))));
}

// Lists why the window must refuse the store: another workstation's save and a code typed over the
// record refuse both save and delete, and a delete of a technician never saved is refused too. A
// save also needs a name and a position and refuses the listed province and users. Values are the
// intended ones, so an untouched field of an existing technician counts with its loaded value.
QStringList Walker::refusals(const Session &s, bool deleting) const {
    QStringList reasons;
    if (s.otherSaved)
        reasons << QStringLiteral("another workstation saved technician %1 since it was loaded").arg(s.code);
    if (!s.codeInPlace.isEmpty())
        reasons << QStringLiteral("the code on screen (%1) is not the one loaded (%2)")
                       .arg(s.codeInPlace, s.code);
    if (deleting) {
        if (!s.existed)
            reasons << QStringLiteral("technician %1 was never saved").arg(s.code);
        // A delete returns before the field rules, so an empty name does not refuse it here.
        return reasons;
    }
    if (s.intended(QStringLiteral("Nombre")).isEmpty())
        reasons << QStringLiteral("the name is empty");
    if (s.intended(QStringLiteral("Cargo")).isEmpty())
        reasons << QStringLiteral("the position is empty");
    if (kRefusedProvinces.contains(s.intended(QStringLiteral("IdProvincia"))))
        reasons
            << QStringLiteral("province %1 does not exist").arg(s.intended(QStringLiteral("IdProvincia")));
    if (kRefusedUsers.contains(s.intended(QStringLiteral("UsuarioAsociado"))))
        reasons << QStringLiteral("user %1 is not this system's")
                       .arg(s.intended(QStringLiteral("UsuarioAsociado")));
    return reasons;
}

// Judges a save or a confirmed delete. If the window stayed on the record, nothing may have
// changed, no copy may have run, a code typed in place must stay and some reason must exist. If it
// left, no reason may exist, only this row may change, and the stored row, supplier and copies
// must match what the operator saw.
void Walker::evaluateStore(const Session &s, bool deleting, bool done, bool hidesCustomer) {
    const QString what = deleting ? QStringLiteral("the delete") : QStringLiteral("the save");
    const QStringList reasons = refusals(s, deleting);
    const QStringList changes = m_after.changesSince(m_before);
    if (!done) {
        if (!changes.isEmpty()) {
            // A Baja turned to 1 while the window stays on the record is reported apart from other
            // changes.
            const bool deleted =
                m_after.company(s.code).value(QStringLiteral("Baja")) == QLatin1String("1") &&
                m_before.company(s.code).value(QStringLiteral("Baja")) != QLatin1String("1");
            fail(deleted && deleting ? QStringLiteral("deleted-but-editing")
                                     : QStringLiteral("refused-but-changed"),
                 QStringLiteral("the window stayed on technician %1 after %2, yet %3 changed")
                     .arg(s.code, what, changes.join(QStringLiteral(", "))));
        }
        // An emptied panel says nothing was sent; a new line in it says where a row went.
        const QString panel = m_window->replicationPanel->text();
        // An unchanged or emptied panel passes; only new non-empty text counts as a copy.
        if (panel != m_panelBefore && !panel.isEmpty())
            fail(QStringLiteral("copy-after-refusal"),
                 QStringLiteral("%1 of technician %2 stored nothing, yet the copy ran: %3")
                     .arg(what, s.code, m_window->replicationPanel->text().simplified()));
        // A refused store must not overwrite the code the operator typed over the record.
        if (!s.codeInPlace.isEmpty() && codeOnScreen() != s.codeInPlace)
            fail(QStringLiteral("code-replaced"),
                 QStringLiteral("the code typed, %1, was replaced by %2").arg(s.codeInPlace, codeOnScreen()));
        // A delete stores the fields with its flag: an emptied name may make the server refuse it.
        const bool nameless = deleting && s.intended(QStringLiteral("Nombre")).isEmpty();
        // A refusal with no reason fails, unless the window closed or the delete carries an
        // emptied name.
        if (reasons.isEmpty() && !m_closed && !nameless) {
            QStringList told;
            for (const UiCall &call : m_ui->messages())
                told << call.text.simplified();
            fail(QStringLiteral("refused-valid"), QStringLiteral("%1 of technician %2 was refused: %3")
                                                      .arg(what, s.code, told.join(QStringLiteral(" | "))));
        }
        // A code another workstation took: the window proposes another and keeps the input.
        if (m_session && s.otherSaved && !s.existed && codeOnScreen() != s.code) {
            const QString proposed = codeOnScreen();
            for (auto owner = m_markOwner.begin(); owner != m_markOwner.end(); ++owner) {
                if (owner.value() == s.code && !owner.key().startsWith(QLatin1Char('W')))
                    owner.value() = proposed;
            }
            m_session->code = proposed;
            m_session->otherSaved = false;
        }
        return;
    }
    // The session ends on this failure too, since the window left the record.
    if (!reasons.isEmpty()) {
        fail(deleting ? QStringLiteral("delete-not-refused") : QStringLiteral("save-not-refused"),
             QStringLiteral("%1 of technician %2 went through though %3; changed: %4")
                 .arg(what, s.code, reasons.join(QStringLiteral(", ")), changes.join(QStringLiteral(", "))));
        m_session.reset();
        return;
    }
    m_session.reset();
    // Only the session's row may change.
    const QStringList others = m_after.changesOtherThan(m_before, s.code);
    if (!others.isEmpty())
        fail(QStringLiteral("other-row-changed"), QStringLiteral("%1 of technician %2 also changed %3")
                                                      .arg(what, s.code, others.join(QStringLiteral(", "))));
    if (!m_after.has(s.code)) {
        fail(QStringLiteral("row-missing"),
             QStringLiteral("after %1 technician %2 is not in the table").arg(what, s.code));
        return;
    }
    const Row stored = m_after.company(s.code);
    // What the operator saw: what was loaded, with what he typed over it. The save drops
    // apostrophes from text (a known rule of the suite's statements).
    Row expected = stored;
    QStringList compared;
    for (const QString &column : kTextColumns) {
        const QString intended = QString(s.intended(column)).remove(QLatin1Char('\''));
        // A delete may store the typed values with the flag, or only the flag.
        if (deleting && stored.value(column) == QString(s.loaded.value(column)).remove(QLatin1Char('\'')))
            continue;
        expected[column] = intended;
        compared << column;
    }
    // A typed cost is expected with two decimals, e.g. typed 12.5 gives 12.50; untyped, an
    // existing row keeps its loaded value and a new row accepts whatever was stored.
    if (s.typed.contains(QStringLiteral("CostoHora")))
        expected[QStringLiteral("CostoHora")] =
            QString::number(s.typed.value(QStringLiteral("CostoHora")).toDouble(), 'f', 2);
    else if (s.existed)
        expected[QStringLiteral("CostoHora")] = s.loaded.value(QStringLiteral("CostoHora"));
    compared << QStringLiteral("CostoHora");
    expected[QStringLiteral("Baja")] = deleting ? QStringLiteral("1") : QStringLiteral("0");
    expected[QStringLiteral("OcultarCliente")] = hidesCustomer ? QStringLiteral("1") : QStringLiteral("0");
    compared << QStringLiteral("Baja") << QStringLiteral("OcultarCliente");
    if (!s.photoChosen) {
        // An untouched photo writes nothing new.
        expected[QStringLiteral("Fotografia")] =
            s.existed ? s.loaded.value(QStringLiteral("Fotografia")) : QString();
        compared << QStringLiteral("Fotografia");
    }
    // rowDifference gives the readable text, while the list of differing columns names the
    // failure, e.g. stored-row:Nombre+Cargo, so VTA_WALK_IGNORE can skip a single column.
    const QString difference = rowDifference(expected, stored, compared);
    QStringList differing;
    for (const QString &column : std::as_const(compared)) {
        if (expected.value(column) != stored.value(column))
            differing << column;
    }
    if (!difference.isEmpty())
        fail(QStringLiteral("stored-row:") + differing.join(QLatin1Char('+')),
             QStringLiteral("%1 of technician %2 stored what the operator did not see: %3")
                 .arg(what, s.code, difference));
    const QString photo = stored.value(QStringLiteral("Fotografia"));
    if (s.photoChosen && photo.isEmpty())
        fail(QStringLiteral("stored-photo"),
             QStringLiteral("%1 of technician %2 dropped the photo the operator chose").arg(what, s.code));
    // The chosen mark is checked only when the stored path still holds a foto_ file name.
    if (s.photoChosen && !s.photoMark.isEmpty() && photo.contains(QStringLiteral("foto_")) &&
        !photo.contains(s.photoMark))
        fail(QStringLiteral("stored-photo"),
             QStringLiteral("%1 of technician %2 stored photo \"%3\", the operator chose %4")
                 .arg(what, s.code, photo, s.photoMark));
    // With no supplier entered, the loaded supplier is expected, or empty text for a new
    // technician.
    const QString supplier = s.supplier.value_or(s.existed ? s.loadedSupplier : QString());
    if (m_after.supplier(s.code) != supplier)
        fail(QStringLiteral("stored-supplier"),
             QStringLiteral("%1 of technician %2 stored supplier \"%3\", the box showed \"%4\"")
                 .arg(what, s.code, m_after.supplier(s.code), supplier));
    // Each database after the first must hold a copy equal to the company row in every snapshot
    // column.
    for (const QString &database : TableSnapshot::databases().mid(1)) {
        const Row copy = m_after.rows.value(database).value(s.code);
        const QString copyDifference = rowDifference(stored, copy, TableSnapshot::columns());
        if (!copyDifference.isEmpty())
            fail(QStringLiteral("copy-differs"),
                 QStringLiteral("%1 of technician %2: %3 holds another row: %4")
                     .arg(what, s.code, database, copyDifference));
    }
    // After a store that left the record, the window's next proposal must be a free code.
    if (!m_closed)
        checkProposedCode();
}

} // namespace

// Each call builds its own Walker, so every walk starts on a newly created demo company and tears
// it down before returning.
WalkResult walkOnce(DemoSession::Engine engine, const std::vector<Action> &actions,
                    const PictureFiles &pictures) {
    Walker walker(engine, pictures);
    return walker.run(actions);
}

} // namespace vta::test::walk
