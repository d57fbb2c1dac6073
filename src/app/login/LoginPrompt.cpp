#include "app/login/LoginPrompt.h"

#include "app/DataContextBinding.h"
#include "app/Session.h"
#include "app/login/frmAcceso.h"
#include "platform/ui/UiServices.h"

#include <QComboBox>
#include <QLineEdit>

namespace vta::app {

std::optional<data::LoginAnswer> showLoginDialog(const data::LoginRequest &request) {
    frmAcceso dialog;
    // A session without database or server yet keeps what the first registered connection
    // put in those boxes.
    if (!request.dbName.isEmpty())
        dialog.TxtDbName->setText(request.dbName);
    if (!request.servidor.isEmpty())
        dialog.TxtServidor->setText(request.servidor);
    dialog.TxtUserId->setText(request.userId);
    // The marker asks for the stored password; it is no password to show or to send back.
    if (request.password != QLatin1String(kClaveAlmacenada))
        dialog.TxtUserPassword->setText(request.password);
    dialog.CboPlataformaDB->setCurrentIndex(0);
    ui::services().showModal(&dialog);
    if (!dialog.Aceptar)
        return std::nullopt;
    syncDataContext();
    return data::LoginAnswer{dialog.TxtDbName->text(), dialog.TxtServidor->text(), dialog.TxtUserId->text(),
                             dialog.TxtUserPassword->text(), dialog.CboPlataformaDB->currentIndex() > 0};
}

void installLoginPrompt() {
    data::dataContext().promptLogin = showLoginDialog;
}

} // namespace vta::app
