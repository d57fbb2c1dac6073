// The start-up reads its settings from one read of the settings table. Whatever a read
// answers there must be what the same read answers from the database by key: the server's
// comparison (letter case, trailing blanks), missing keys, Nulls, the auxiliary value, a
// write in between, and a table that cannot be read.

#include "DemoSession.h"

#include "app/Configuration.h"
#include "app/SettingsSnapshot.h"
#include "common/EngineOfRun.h"
#include "common/RecordingUi.h"

#include <QTest>

using namespace vta;
using namespace vta::app;
using vta::test::RecordingUi;

namespace {

// Every DemoSession in this file is built for the engine engineOfRun gives, so the comparison
// under test is that engine's.
const DemoSession::Engine kEngine = test::engineOfRun<DemoSession::Engine>();

const char *const kLogin = "@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;";

// One answer of Cfg: the returned value and what was left in the aux out-parameter. The defaulted
// == compares both fields, so two reads match only when both agree.
struct Read {
    QString value;
    QString aux;
    bool operator==(const Read &other) const = default;
};

// aux starts as previo, so a read that clears the out-parameter and one that leaves it alone give
// different Reads.
Read readSetting(const QString &key) {
    Read read;
    read.aux = QStringLiteral("previo");
    read.value = Cfg(key, &read.aux);
    return read;
}

} // namespace

class TestSettingsSnapshot : public QObject {
    Q_OBJECT

private slots:
    void answersAsTheReadByKey();
    void aWriteIsSeenByTheNextRead();
    void anUnreadableTableIsToldAsWithoutIt();
};

// Reads each key by key first, then again while a SettingsSnapshot is alive. The two answers must
// be equal, whatever either one is.
void TestSettingsSnapshot::answersAsTheReadByKey() {
    DemoSession demo(kEngine);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    // These rows cover trailing and leading blanks in a key, a lower-case key, a Null value, a
    // doubled quote and a key later looked up with an accent.
    demo.execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio, ValorAux) VALUES "
                 "('X', 'CON_AUX', 'v ', 0, ' aux')");
    demo.execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES "
                 "('X', 'RELLENO   ', 'r', 0)");
    demo.execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES "
                 "('X', 'minuscula', 'm', 0)");
    demo.execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES "
                 "('X', '  ADELANTE', 'a', 0)");
    demo.execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES "
                 "('X', 'NULO', NULL, 0)");
    demo.execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES "
                 "('X', 'CLAVE''RARA', 'ok', 0)");
    demo.execute("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES "
                 "('X', 'ACENTUADA', 'sin acento', 0)");
    // THEME holding only blanks reads 1 below, like a missing THEME.
    demo.execute("UPDATE TA_CONFIGURACION SET Valor = '  ' WHERE Clave = 'THEME'");
    RecordingUi ui;
    demo.start(kLogin);

    // The keys include blanks around a stored key, an empty key and a key with text after its
    // blanks, so the snapshot must match the database's comparison and not just look keys up
    // exactly.
    const QStringList keys = {"periodo",    "PERIODO ",   " Periodo",      "NO_EXISTE", "theme",
                              "CON_AUX",    "relleno",    "RELLENO",       "MINUSCULA", "adelante",
                              "NULO",       "CLAVE'RARA", "ACENTUÁDA",     "ACENTUADA", "",
                              "RELLENO  X", "con_aux ",   "FECHAOPERHASTA"};
    QList<Read> byKey;
    for (const QString &key : keys)
        byKey.append(readSetting(key));
    {
        // The snapshot exists only inside this block, so only these reads are served while it is
        // alive.
        const SettingsSnapshot snapshot;
        for (qsizetype i = 0; i < keys.size(); ++i)
            QVERIFY2(readSetting(keys[i]) == byKey[i],
                     qPrintable(QStringLiteral("%1: \"%2\" / \"%3\" instead of \"%4\" / \"%5\"")
                                    .arg(keys[i], readSetting(keys[i]).value, readSetting(keys[i]).aux,
                                         byKey[i].value, byKey[i].aux)));
    }
    // Not just equal to each other: what the database holds.
    QCOMPARE(byKey[0].value, QString("2026"));
    // Index 3, NO_EXISTE, reads one blank.
    QCOMPARE(byKey[3].value, QString(" "));
    QCOMPARE(byKey[4].value, QString("1"));
    // CON_AUX keeps its blanks in both the value and the aux.
    QCOMPARE(byKey[5], (Read{"v ", " aux"}));
    // relleno finds 'RELLENO   ', so letter case and trailing blanks are ignored.
    QCOMPARE(byKey[6].value, QString("r"));
    QCOMPARE(byKey[8].value, QString("m"));
    // adelante does not find '  ADELANTE': leading blanks count, so it reads as missing.
    QCOMPARE(byKey[9].value, QString(" "));
    QCOMPARE(byKey[11].value, QString("ok"));
    VTA_VERIFY_UI(ui);
}

void TestSettingsSnapshot::aWriteIsSeenByTheNextRead() {
    DemoSession demo(kEngine);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start(kLogin);
    // The snapshot stays alive through the writes below, and the reads after them must still see
    // the new values.
    const SettingsSnapshot snapshot;
    QCOMPARE(Cfg("CFONDO"), QString("16776960"));
    GrabaCfg("CFONDO", Variant(QStringLiteral("255")));
    GrabaCfg("NUEVA_CLAVE", Variant(QStringLiteral("nueva")));
    // The overwritten key reads its new value, not the one in place when the snapshot was taken.
    QCOMPARE(Cfg("CFONDO"), QString("255"));
    // The added key, stored upper-cased, is found by a lower-case read.
    QCOMPARE(Cfg("nueva_clave"), QString("nueva"));
    VTA_VERIFY_UI(ui);
}

void TestSettingsSnapshot::anUnreadableTableIsToldAsWithoutIt() {
    DemoSession demo(kEngine);
    QVERIFY2(demo.isValid(), qPrintable(demo.why()));
    RecordingUi ui;
    demo.start(kLogin);
    // After the rename, every read of TA_CONFIGURACION fails.
    demo.execute("ALTER TABLE TA_CONFIGURACION RENAME TO TA_CONFIGURACION_OTRA");

    // Each read tells of its failure once, and the snapshot's own read tells nothing.
    for (int i = 0; i < 3; ++i)
        ui.expectMessage(answer::Ignore, "ta_configuracion");
    const QString byKey = Cfg("PERIODO");
    const SettingsSnapshot snapshot;
    // Under the snapshot, a failed read answers what the by-key read answered, for PERIODO and for
    // CFONDO alike.
    QCOMPARE(Cfg("PERIODO"), byKey);
    QCOMPARE(Cfg("CFONDO"), byKey);
    // Three reads give three messages, so building the snapshot added none.
    QCOMPARE(ui.messages().size(), qsizetype(3));
    VTA_VERIFY_UI(ui);
}

QTEST_MAIN(TestSettingsSnapshot)
#include "TestSettingsSnapshot.moc"
