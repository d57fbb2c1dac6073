#include "technicians/TechnicianRecord.h"

#include "app/Configuration.h"
#include "data/DB_Dll.h"
#include "platform/support/ValueConversions.h"
#include "technicians/TextoABooleano.h"

namespace vta::technicians {

QString proposedCode(data::DB_Dll &db) {
    const Variant highest =
        db.BuscaUltimoCodigo(QStringLiteral("V_TA_TECNICOS"), QStringLiteral("IDTECNICO"), Variant(8));
    const qint64 number = support::textToTenThousandths(support::valueToText(highest)) / 10000;
    return QString::number(number + 1);
}

QString supplierKey(const QString &code) {
    return QStringLiteral("TECNICO_PROVEEDOR_") + code.trimmed();
}

QString supplierOf(const QString &code) {
    return app::Cfg(supplierKey(code)).trimmed();
}

QString supplierDescription(data::DB_Dll &db, const QString &supplier) {
    if (supplier.trimmed().isEmpty())
        return {};
    const Variant description =
        db.DatosTabla(QStringLiteral("MA_CUENTAS"), supplier.trimmed(), QStringLiteral("DESCRIPCION"),
                      QStringLiteral("CODIGO"), Variant(8), QString(), true, false);
    return support::valueToText(description).trimmed();
}

bool bajaNoticeDue(const Variant &baja) {
    if (baja.isNull() || baja.isEmpty())
        return false;
    return TextoABooleano(support::valueToText(baja), true);
}

bool hidesCustomer(const Variant &ocultarCliente) {
    return !ocultarCliente.isNull() && !ocultarCliente.isEmpty() && ocultarCliente.toBool();
}

} // namespace vta::technicians
