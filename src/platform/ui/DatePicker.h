#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace vta::ui {

// The support library's date picker: a modal calendar opened on `initial` (today when
// invalid). The chosen date, or nothing when the operator cancels.
std::optional<QDate> datePicker(const QDate &initial = {},
                                const QString &title = QStringLiteral("Seleccione una fecha"));

} // namespace vta::ui
