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
    // The user and password typed are the application's, which the session checks in
    // TA_USUARIOS. A registered connection carries the database's own login (the database's
    // name): a server knows no login for each application user, so that one opens it. A
    // connection nobody registered has only what was typed.
    const bool registered = !dialog.entrada.servidor.trimmed().isEmpty();
    return data::LoginAnswer{dialog.TxtDbName->text(), dialog.TxtServidor->text(),
                             registered ? dialog.entrada.usuario : dialog.TxtUserId->text(),
                             registered ? dialog.entrada.password : dialog.TxtUserPassword->text(),
                             dialog.CboPlataformaDB->currentIndex() > 0};
}

void installLoginPrompt() {
    data::dataContext().promptLogin = showLoginDialog;
}

} // namespace vta::app
