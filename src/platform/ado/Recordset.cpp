/*
 * Wraps a fully read result in a handle that shares one RecordsetState among its copies, so a
 * routine that opens a received recordset opens the caller's. Open runs the text as a batch and
 * hands its first result to attach, which resets the cursor and edit state and settles cursor and
 * lock types. Moves, GetRows and the edit calls go through the shared state, and every move first
 * writes any pending edit through settleEdit. Close refuses while an edit is pending, then drops
 * the rows and the connection share.
 */
#include "platform/ado/Recordset.h"

#include "platform/ado/BatchRunner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/ado/RecordsetState.h"
#include "platform/core/RuntimeError.h"

namespace vta::ado {

namespace {

const QString kSource = QStringLiteral("ADODB.Recordset");

// The single table every plain column of the result comes from; empty when the columns
// come from several tables or none.
QString commonBaseTable(const QList<ColumnInfo> &columns) {
    // Columns with an empty baseTable are expressions and are skipped, so they never make the
    // table ambiguous.
    QString table;
    for (const ColumnInfo &c : columns) {
        if (c.baseTable.isEmpty())
            continue;
        if (table.isEmpty())
            table = c.baseTable;
        else if (table.compare(c.baseTable, Qt::CaseInsensitive) != 0)
            return {};
    }
    return table;
}

} // namespace

Recordset::Recordset()
    : m_state(std::make_shared<RecordsetState>()) {}

// Resets position to the first row and drops any edit buffer, so a recordset reopened on a new
// result keeps nothing of the last.
void Recordset::attach(std::shared_ptr<ConnectionCore> core, ResultSet result, const QString &source,
                       int cursorType, int lockType) {
    RecordsetState &s = *m_state;
    s.core = std::move(core);
    s.result = std::move(result);
    s.source = source;
    s.open = true;
    s.position = 0;
    s.editMode = editmode::None;
    s.editValues.clear();
    s.assigned.clear();
    // An unspecified lock becomes ReadOnly and an unspecified cursor ForwardOnly, so the getters
    // always report a concrete type after opening.
    s.lockType = lockType == locktype::Unspecified ? locktype::ReadOnly : lockType;
    s.cursorType = cursorType == cursortype::Unspecified ? cursortype::ForwardOnly : cursorType;
    if (s.core && s.core->cursorLocation == cursorlocation::Client)
        s.cursorType = cursortype::Static; // a client cursor is always static
    s.baseTable = commonBaseTable(s.result.columns);
}

Recordset Recordset::fromResult(std::shared_ptr<ConnectionCore> core, ResultSet result, const QString &source,
                                int cursorType, int lockType) {
    Recordset recordset;
    recordset.attach(std::move(core), std::move(result), source, cursorType, lockType);
    return recordset;
}

void Recordset::Open(const QString &source, Connection &connection, int cursorType, int lockType,
                     int options) {
    if (m_state->open)
        throw RuntimeError(errnum::ObjectOpen,
                           QStringLiteral("La operación no está permitida si el objeto está abierto."),
                           kSource);
    // Unspecified arguments fall back to what setCursorType or setLockType stored before Open.
    const int wantedCursor = cursorType == cursortype::Unspecified ? m_state->cursorType : cursorType;
    const int wantedLock = lockType == locktype::Unspecified ? m_state->lockType : lockType;
    // Only the text sent to the server is wrapped: "Orders" runs as "SELECT * FROM Orders", while
    // Source keeps "Orders".
    const QString text = options == command::Table || options == command::TableDirect
                             ? QStringLiteral("SELECT * FROM ") + source
                             : source;
    ConnectionCore &core = *connection.core();
    BatchResult batch = runBatch(core, text, kSource);
    // With no first result the recordset stays closed. The rows are attached before batch errors
    // are raised, so if raiseBatchErrors raises, the recordset is already open on the first
    // result.
    if (batch.firstResult)
        attach(connection.core(), std::move(*batch.firstResult), source, wantedCursor, wantedLock);
    raiseBatchErrors(core, batch);
}

void Recordset::Close() {
    m_state->requireOpen();
    if (m_state->editMode != editmode::None)
        throw RuntimeError(errnum::OperationNotAllowed,
                           QStringLiteral("La operación no está permitida en este contexto: hay una edición "
                                          "pendiente en el registro actual."),
                           kSource);
    // Source, cursor type and lock type stay as they were, so they still read after closing and
    // serve the next Open.
    m_state->open = false;
    m_state->result = {};
    m_state->core.reset();
    m_state->baseTable.clear();
}

int Recordset::State() const {
    return m_state->open ? objectstate::Open : objectstate::Closed;
}

QString Recordset::Source() const {
    return m_state->source;
}

int Recordset::CursorType() const {
    return m_state->cursorType;
}

void Recordset::setCursorType(int cursorType) {
    if (m_state->open)
        throw RuntimeError(
            errnum::ObjectOpen,
            QStringLiteral("El tipo de cursor no se puede cambiar con el conjunto de registros abierto."),
            kSource);
    m_state->cursorType = cursorType;
}

int Recordset::LockType() const {
    return m_state->lockType;
}

void Recordset::setLockType(int lockType) {
    if (m_state->open)
        throw RuntimeError(
            errnum::ObjectOpen,
            QStringLiteral("El tipo de bloqueo no se puede cambiar con el conjunto de registros abierto."),
            kSource);
    m_state->lockType = lockType;
}

bool Recordset::Eof() const {
    m_state->requireOpen();
    // While a new row is being added it is the current record, so neither end is reported.
    return m_state->editMode != editmode::Add && m_state->eof();
}

bool Recordset::Bof() const {
    m_state->requireOpen();
    return m_state->editMode != editmode::Add && m_state->bof();
}

void Recordset::MoveFirst() {
    m_state->requireOpen();
    // The pending edit is written before moving; if that write raises, the position stays where it
    // was.
    m_state->settleEdit();
    m_state->passFetchPoint();
    m_state->position = 0;
}

void Recordset::MoveNext() {
    m_state->requireOpen();
    m_state->settleEdit();
    if (m_state->eof())
        throw RuntimeError(adoerr::NoCurrentRecord,
                           QStringLiteral("EOF es True: no hay un registro siguiente."), kSource);
    m_state->passFetchPoint();
    ++m_state->position;
}

void Recordset::MovePrevious() {
    m_state->requireOpen();
    if (m_state->cursorType == cursortype::ForwardOnly)
        throw RuntimeError(adoerr::NotSupported,
                           QStringLiteral("Un cursor de solo avance no puede retroceder."), kSource);
    m_state->settleEdit();
    // Only a cursor already before the first row is refused; from row 0 the cursor can step to -1,
    // which is BOF.
    if (m_state->position < 0)
        throw RuntimeError(adoerr::NoCurrentRecord,
                           QStringLiteral("BOF es True: no hay un registro anterior."), kSource);
    m_state->passFetchPoint();
    --m_state->position;
}

void Recordset::MoveLast() {
    m_state->requireOpen();
    if (m_state->cursorType == cursortype::ForwardOnly)
        throw RuntimeError(adoerr::NotSupported,
                           QStringLiteral("Un cursor de solo avance no puede ir al último registro."),
                           kSource);
    m_state->settleEdit();
    m_state->passFetchPoint();
    // An empty result gives position 0, which is at once EOF, since eof() tests position >=
    // rows.size().
    m_state->position = std::max<qsizetype>(0, m_state->result.rows.size() - 1);
}

qint64 Recordset::RecordCount() const {
    m_state->requireOpen();
    // The rows are all held, yet a forward-only cursor reports -1 for its count.
    if (m_state->cursorType == cursortype::ForwardOnly)
        return -1;
    return m_state->result.rows.size();
}

Fields Recordset::Fields() const {
    return ado::Fields(m_state);
}

void Recordset::AddNew() {
    m_state->addNew();
}

void Recordset::Update() {
    m_state->update();
}

void Recordset::CancelUpdate() {
    m_state->cancelUpdate();
}

int Recordset::EditMode() const {
    m_state->requireOpen();
    return m_state->editMode;
}

QList<QList<Variant>> Recordset::GetRows(int rows) {
    m_state->requireOpen();
    m_state->settleEdit();
    if (m_state->eof() || m_state->bof())
        throw RuntimeError(adoerr::NoCurrentRecord,
                           QStringLiteral("BOF o EOF es True: no hay registros que leer."), kSource);
    m_state->passFetchPoint();
    const auto &all = m_state->result.rows;
    const qsizetype first = m_state->position;
    // Example: 5 rows, position 3, rows = 10 gives last = min(5, 13) = 5, so each field gets 2
    // values; a negative count reads to the end.
    const qsizetype last = rows < 0 ? all.size() : std::min<qsizetype>(all.size(), first + rows);
    // The array is transposed into one list per field, matching result[field][row].
    QList<QList<Variant>> byField(m_state->result.columns.size());
    for (auto &column : byField)
        column.reserve(last - first);
    for (qsizetype r = first; r < last; ++r) {
        for (int f = 0; f < byField.size(); ++f)
            byField[f].append(all.value(r, f));
    }
    // The cursor lands after the last row read: in the example above at 5, which is EOF.
    m_state->position = last;
    return byField;
}

} // namespace vta::ado
