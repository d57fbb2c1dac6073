#include "app/SettingsSnapshot.h"

#include "app/Configuration.h"
#include "data/DB_Dll.h"
#include "data/DataContext.h"
#include "platform/core/StepRunner.h"
#include "platform/support/ValueConversions.h"

#include <QHash>

namespace vta::app {

namespace {

struct SnapshotState {
    int depth = 0;
    bool tried = false;  // the one read was made (or could not be)
    bool usable = false; // it succeeded and nothing was written since
    QString table;       // the table it read, as named then
    QString database;    // and the server and database it read them from
    QHash<QString, SnapshotSetting> rows;
};

SnapshotState &state() {
    static SnapshotState instance;
    return instance;
}

// The server compares keys without regard to letter case or trailing blanks; the
// snapshot finds them the same way.
QString lookupKey(const QString &key) {
    qsizetype end = key.size();
    while (end > 0 && key.at(end - 1) == QLatin1Char(' '))
        --end;
    return key.left(end).toCaseFolded();
}

QString databaseOf(const data::DB_Dll &db) {
    return db.gServidor + QLatin1Char('\n') + db.gDBName;
}

void load(SnapshotState &s) {
    s.tried = true;
    data::DB_Dll &db = data::mainDb();
    if (!db.gOpenFlag) {
        s.tried = false; // not logged in yet: try again at the next read
        return;
    }
    s.table = settingsTableName();
    s.database = databaseOf(db);
    ado::Recordset rs;
    QHash<QString, SnapshotSetting> rows;
    // Any failure leaves the snapshot unusable: the reads then go to the database one by
    // one and report their errors as they always have.
    const StepOutcome outcome =
        runSteps({[&] {
                      // Opened directly, not through the routine that tells the operator of a failure:
                      // a failure here is no failure of any read.
                      if (db.gCnn.ConnectionString().contains(QLatin1String("ORACLE"), Qt::CaseInsensitive))
                          throw RuntimeError(-1, QStringLiteral("Sin lectura única de la configuración"));
                      const QString sql = QStringLiteral("SELECT CLAVE, VALOR, valoraux FROM ") + s.table +
                                          QStringLiteral(" with(nolock) ");
                      rs.Open(db.SS_TSinonimos(sql), db.gCnn, ado::cursortype::ForwardOnly,
                              ado::locktype::ReadOnly, -1);
                  },
                  [&] {
                      for (; !rs.Eof(); rs.MoveNext()) {
                          const Variant clave = rs.Fields()[0].Value();
                          if (clave.isNull())
                              continue;
                          // With the same key twice the first row answers, as a read by key does.
                          const QString key = lookupKey(support::valueToText(clave));
                          if (!rows.contains(key))
                              rows.insert(key, {support::valueToText(rs.Fields()[1].Value()),
                                                support::valueToText(rs.Fields()[2].Value())});
                      }
                  },
                  [&] { rs.Close(); }},
                 [](const RuntimeError &, std::size_t) { return answer::Cancel; });
    if (rs.State() != ado::objectstate::Closed)
        runSteps({[&] { rs.Close(); }}, ignoreAllErrors());
    const bool read = outcome.completed && outcome.lastAnswer == 0;
    s.usable = read;
    if (read)
        s.rows = std::move(rows);
}

} // namespace

SettingsSnapshot::SettingsSnapshot() {
    ++state().depth;
}

SettingsSnapshot::~SettingsSnapshot() {
    if (--state().depth == 0)
        state() = SnapshotState{};
}

std::optional<SnapshotSetting> snapshotSetting(const QString &key, bool *found) {
    SnapshotState &s = state();
    if (s.depth == 0)
        return std::nullopt;
    // The login dialog may open the session on another database: its settings are read anew.
    if (s.tried && s.usable && s.database != databaseOf(data::mainDb()))
        s.tried = false;
    if (!s.tried)
        load(s);
    if (!s.usable || s.table.compare(settingsTableName(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const auto row = s.rows.constFind(lookupKey(key));
    *found = row != s.rows.constEnd();
    return *found ? *row : SnapshotSetting{};
}

void snapshotStale() {
    state().usable = false;
}

} // namespace vta::app
