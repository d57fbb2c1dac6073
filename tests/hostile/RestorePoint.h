#pragma once

// The rows of every table of some databases of the PostgreSQL test server, kept beside
// them in a schema of their own, so that the cases of a test can each start from the
// company as it was made without making it anew (which takes seconds per case there).

#include <QList>
#include <QString>
#include <QStringList>

namespace vta::test {

class RestorePoint {
public:
    RestorePoint() = default;
    RestorePoint(const RestorePoint &) = delete;
    RestorePoint &operator=(const RestorePoint &) = delete;
    ~RestorePoint();

    // Copies every table of each database (named as the program names them); false with
    // the reason when one cannot be copied.
    bool take(const QStringList &databases, QString *why);
    // Puts back the rows of every table as they were taken, removing what came since
    // (identity counters keep counting); false with the reason.
    bool restore(QString *why) const;

private:
    struct Database {
        QString name;       // as the server spells it
        QStringList tables; // schema-qualified, quoted where needed
    };
    void discard();

    QList<Database> m_databases;
};

} // namespace vta::test
