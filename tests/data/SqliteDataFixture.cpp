#include "DataEngineFixture.h"

#include <QTemporaryDir>

namespace {

// A server folder in a temporary directory; the unreachable server is a folder that
// does not exist.
class SqliteDataFixture final : public DataEngineFixture {
public:
    QString engineName() const override { return QStringLiteral("sqlite"); }

protected:
    bool prepare(QString *why) override {
        if (!m_folder.isValid())
            *why = QStringLiteral("no temporary folder");
        return m_folder.isValid();
    }
    QString aliasTarget() const override { return QStringLiteral("sqlite:") + m_folder.path(); }
    QString unreachableTarget() const override {
        return QStringLiteral("sqlite:") + m_folder.path() + "/missing";
    }

private:
    QTemporaryDir m_folder;
};

} // namespace

std::unique_ptr<DataEngineFixture> makeDataEngineFixture() {
    return std::make_unique<SqliteDataFixture>();
}
