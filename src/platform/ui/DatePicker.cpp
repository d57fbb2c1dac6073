/*
 * Opens the UI services' date picker with `title`, starting on `initial`, or on today when
 * `initial` is invalid.
 */
#include "platform/ui/DatePicker.h"

#include "platform/ui/UiServices.h"

namespace vta::ui {

std::optional<QDate> datePicker(const QDate &initial, const QString &title) {
    return services().pickDate(title, initial.isValid() ? initial : QDate::currentDate());
}

} // namespace vta::ui
