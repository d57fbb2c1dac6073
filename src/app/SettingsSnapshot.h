#pragma once

#include <QString>

#include <optional>

namespace vta::app {

// The start-up reads some sixty settings, one statement each. While a snapshot lives, the
// company database's settings are read once, in one statement, and each read answers from
// there; outside it (and wherever the one read fails) every read goes to the database as
// before. Scopes nest: an inner one uses the outer one's rows. A write of a setting makes
// the snapshot stale, so from then on its reads go to the database again.
class SettingsSnapshot {
public:
    SettingsSnapshot();
    ~SettingsSnapshot();
    SettingsSnapshot(const SettingsSnapshot &) = delete;
    SettingsSnapshot &operator=(const SettingsSnapshot &) = delete;
};

struct SnapshotSetting {
    QString valor;
    QString valorAux;
};

// Only for the settings readers. Nothing while no snapshot lives or it cannot answer;
// otherwise the stored setting for `key` (already trimmed), or an empty answer with
// `found` false for a key the table does not hold.
std::optional<SnapshotSetting> snapshotSetting(const QString &key, bool *found);
// A setting was written: the snapshot no longer answers.
void snapshotStale();

} // namespace vta::app
