/*
 * Keeps one recordset's rows, cursor and edit buffer, and raises the ADO errors its checks call
 * for. An edit starts either in setValue, which copies the current row into editValues, or in
 * addNew, which starts a row of nulls; assigned marks the columns actually set. update sends the
 * buffer to the session as an insert or an update of the base table and then clears it;
 * cancelUpdate drops it. settleEdit, called before every cursor move, makes leaving a row write
 * its pending edit.
 */
#include "platform/ado/RecordsetState.h"

#include "platform/ado/ConnectionCore.h"
#include "platform/ado/ErrorNumbers.h"
#include "platform/core/RuntimeError.h"

namespace vta::ado {

namespace {

const QString kSource = QStringLiteral("ADODB.Recordset");

[[noreturn]] void fail(qint32 number, const QString &description) {
    throw RuntimeError(number, description, kSource);
}

} // namespace

void RecordsetState::failClosed() const {
    fail(errnum::ObjectClosed, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
}

// Names are trimmed and matched without case; with duplicate names the first column wins. The
// error shows the name as the caller gave it.
int RecordsetState::columnIndex(const QString &name) const {
    requireOpen();
    const QString wanted = name.trimmed();
    for (int i = 0; i < result.columns.size(); ++i) {
        if (result.columns.at(i).name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    fail(
        errnum::ItemNotFound,
        QStringLiteral("No se encontró el campo \"%1\" en la colección que corresponde al nombre solicitado.")
            .arg(name));
}

void RecordsetState::failColumn(int index) const {
    requireOpen();
    fail(errnum::ItemNotFound,
         QStringLiteral("No hay ningún campo con el índice %1 en la colección.").arg(index));
}

void RecordsetState::failNoCurrentRecord() const {
    fail(adoerr::NoCurrentRecord,
         QStringLiteral(
             "BOF o EOF es True, o el registro actual se eliminó: la operación requiere un registro "
             "actual."));
}

Variant RecordsetState::value(int index) const {
    requireColumn(index);
    // During an edit every column reads from the buffer: for an edit in progress an unassigned
    // column keeps the value it was read with, for a new row it reads null.
    if (editMode != editmode::None)
        return editValues.at(index);
    if (eof() || bof()) [[unlikely]]
        failNoCurrentRecord();
    return result.rows.value(position, index);
}

void RecordsetState::requireUpdatable() const {
    requireOpen();
    // Read-only locking or columns from more than one table make the recordset refuse any write.
    if (lockType == locktype::ReadOnly || baseTable.isEmpty())
        fail(adoerr::NotSupported,
             QStringLiteral(
                 "El conjunto de registros no admite actualizaciones: es de solo lectura o no proviene de "
                 "una sola tabla."));
}

void RecordsetState::setValue(int index, const Variant &value) {
    requireColumn(index);
    requireUpdatable();
    if (result.columns.at(index).baseColumn.isEmpty())
        fail(adoerr::NotSupported,
             QStringLiteral("El campo \"%1\" no se puede actualizar: no es una columna de la tabla %2.")
                 .arg(result.columns.at(index).name, baseTable));
    // The current-record check runs only when an edit starts; later assignments reuse the buffer
    // already copied.
    if (editMode == editmode::None) {
        if (eof() || bof())
            fail(adoerr::NoCurrentRecord,
                 QStringLiteral("BOF o EOF es True: no hay un registro actual que modificar."));
        editMode = editmode::InProgress;
        editValues = result.rows.row(position);
        assigned = QList<bool>(result.columns.size(), false);
    }
    editValues[index] = value;
    assigned[index] = true;
}

void RecordsetState::addNew() {
    requireUpdatable();
    // Any edit already pending is written before the new row starts. Position is not moved here;
    // it is saved so cancelUpdate can return to it.
    settleEdit();
    editMode = editmode::Add;
    positionBeforeAdd = position;
    editValues = Row(result.columns.size(), Variant::null());
    assigned = QList<bool>(result.columns.size(), false);
}

void RecordsetState::update() {
    requireOpen();
    // With nothing pending, Update does nothing rather than raising.
    if (editMode == editmode::None)
        return;
    requireUpdatable();
    if (editMode == editmode::Add)
        insertPending();
    else
        updatePending();
    // The buffer is cleared only after the write returns, so a failed write leaves the edit
    // pending.
    editMode = editmode::None;
    editValues.clear();
    assigned.clear();
}

void RecordsetState::cancelUpdate() {
    requireOpen();
    // Only an added row moves the cursor back; an edit in progress never moved it.
    if (editMode == editmode::Add)
        position = positionBeforeAdd;
    editMode = editmode::None;
    editValues.clear();
    assigned.clear();
}

void RecordsetState::settleEdit() {
    if (editMode != editmode::None)
        update();
}

void RecordsetState::passFetchPoint() {
    if (core && core->open)
        core->passFaultPoint(FaultPoint::Fetch, kSource);
}

void RecordsetState::insertPending() {
    SessionBackend &session = core->requireSession("ADODB.Recordset");
    core->passFaultPoint(FaultPoint::Execute, kSource);
    core->errors.Clear();
    QStringList names;
    Row values;
    for (int i = 0; i < result.columns.size(); ++i) {
        // Only assigned columns are sent. Example: with 3 rows held, the row insertRow returns is
        // appended at index 3 and becomes current.
        if (assigned.at(i) && !result.columns.at(i).baseColumn.isEmpty()) {
            names.append(result.columns.at(i).baseColumn);
            values.append(editValues.at(i));
        }
    }
    Row stored;
    try {
        stored = session.insertRow(baseTable, names, values, result.columns);
    } catch (const ProviderFailure &failure) {
        core->raise(failure.errors());
    }
    result.rows.append(stored);
    position = result.rows.size() - 1;
}

void RecordsetState::updatePending() {
    SessionBackend &session = core->requireSession("ADODB.Recordset");
    core->passFaultPoint(FaultPoint::Execute, kSource);
    core->errors.Clear();
    // Keys are taken from the row as it was read, not from the edited values.
    const Row original = result.rows.row(position);

    QStringList names;
    Row values;
    for (int i = 0; i < result.columns.size(); ++i) {
        if (assigned.at(i)) {
            names.append(result.columns.at(i).baseColumn);
            values.append(editValues.at(i));
        }
    }
    // An edit that assigned nothing writes nothing; update still ends it.
    if (names.isEmpty())
        return;

    // The row is found by its primary key when the recordset holds all of it; otherwise
    // by every column it was read with, as an optimistic lock does.
    QStringList keyNames;
    Row keyValues;
    QStringList primaryKey;
    try {
        primaryKey = session.primaryKey(baseTable);
    } catch (const ProviderFailure &failure) {
        core->raise(failure.errors());
    }
    for (const QString &key : primaryKey) {
        for (int i = 0; i < result.columns.size(); ++i) {
            if (result.columns.at(i).baseColumn.compare(key, Qt::CaseInsensitive) == 0) {
                keyNames.append(result.columns.at(i).baseColumn);
                keyValues.append(original.at(i));
                break;
            }
        }
    }
    // The primary key is used only when every key column appears in the result. Example: key (A,
    // B) with only A shown gives one key name against two, so the row is located by every plain
    // column's read value instead.
    if (primaryKey.isEmpty() || keyNames.size() != primaryKey.size()) {
        keyNames.clear();
        keyValues.clear();
        for (int i = 0; i < result.columns.size(); ++i) {
            if (!result.columns.at(i).baseColumn.isEmpty()) {
                keyNames.append(result.columns.at(i).baseColumn);
                keyValues.append(original.at(i));
            }
        }
    }

    qint64 changed = 0;
    try {
        changed = session.updateRow(baseTable, names, values, keyNames, keyValues);
    } catch (const ProviderFailure &failure) {
        core->raise(failure.errors());
    }
    // Any count other than one raises RowNotLocated: 0 when the row was changed or deleted since
    // it was read, or more than 1 when the fallback matched several rows.
    if (changed != 1)
        core->raise(
            {Error(adoerr::RowNotLocated, 0, QStringLiteral("HY000"),
                   QStringLiteral("No se encontró la fila que se quería actualizar en %1: otro usuario pudo "
                                  "cambiarla o borrarla.")
                       .arg(baseTable),
                   kSource)});
    // The held row takes the edited values only after the server reports exactly one row changed.
    result.rows.setRow(position, editValues);
}

} // namespace vta::ado
