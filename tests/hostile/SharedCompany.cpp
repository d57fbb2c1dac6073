#include "SharedCompany.h"

#include "app/DatabaseScripts.h"
#include "app/StatisticsSession.h"

#include <QtTest>

namespace vta::test {

namespace {

// The tables every hostile case compares before and after: what a case starts from must
// be what the company was made with, whatever the case before it changed.
std::optional<QList<TableRows>> watchedTables() {
    const auto technicians = readTableRows(QStringLiteral("V_TA_TECNICOS"));
    const auto users = readTableRows(QStringLiteral("TA_USUARIOS"));
    const auto settings = readTableRows(QStringLiteral("TA_CONFIGURACION"), QStringLiteral("Clave"));
    if (!technicians || !users || !settings)
        return std::nullopt;
    return QList<TableRows>{*technicians, *users, *settings};
}

} // namespace

DemoSession *SharedCompany::forCurrentCase(QString *why, const Preparation &prepare) {
    const QByteArray function = QTest::currentTestFunction();
    if (m_made && m_function == function) {
        // The case before closed the window, which ends the program's session: the rows
        // go back, then the program starts again over them.
        m_demo->resetProgramState();
        if (!m_made->restore(why))
            return nullptr;
    } else if (!make(why)) {
        return nullptr;
    }
    if (prepare)
        prepare(*m_demo);
    if (!start(why))
        return nullptr;
    if (prepare)
        return m_demo.get(); // what it changed is the case's to check
    const std::optional<QList<TableRows>> tables = watchedTables();
    if (!tables) {
        *why = QStringLiteral("a table of the company cannot be read");
        return nullptr;
    }
    if (m_madeTables.isEmpty())
        m_madeTables = *tables;
    if (*tables != m_madeTables) {
        *why = QStringLiteral("the company's rows differ from those it was made with");
        return nullptr;
    }
    return m_demo.get();
}

// Kept before the program first starts over it, so that every case starts from the same
// rows, its own login included.
bool SharedCompany::make(QString *why) {
    release();
    m_demo = std::make_unique<DemoSession>(m_engine, m_targets);
    if (!m_demo->isValid()) {
        *why = m_demo->why();
        return false;
    }
    if (m_engine != DemoSession::Engine::Postgres)
        return true;
    QStringList databases = {QLatin1String(app::kBaseDemo), QLatin1String(app::kBaseEstadisticas)};
    if (m_targets == DemoSession::Targets::Created) {
        for (const char *target : app::kBasesReplicacionDemo)
            databases << QLatin1String(target);
    }
    auto made = std::make_unique<RestorePoint>();
    if (!made->take(databases, why))
        return false;
    m_made = std::move(made);
    m_function = QTest::currentTestFunction();
    return true;
}

bool SharedCompany::start(QString *why) {
    m_demo->start(m_login);
    if (m_demo->exits.isEmpty())
        return true;
    *why = QStringLiteral("the program ended while starting (exit code %1)").arg(m_demo->exits.constFirst());
    return false;
}

void SharedCompany::endCase() {
    if (!m_made)
        release();
}

void SharedCompany::release() {
    m_made.reset();
    m_madeTables.clear();
    m_function.clear();
    m_demo.reset();
}

} // namespace vta::test
