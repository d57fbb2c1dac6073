#include "app/CashRegister.h"

#include "data/DB_Dll.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/CodeFormat.h"
#include "platform/support/ValueConversions.h"

namespace vta::app {

namespace {
const QString kKeyColumn = QStringLiteral("IdCajas");
const QString kDescriptionColumn = QStringLiteral("Descripcion");
} // namespace

QString cashRegisterInsertSql(const QString &caja) {
    return QStringLiteral("INSERT INTO @Admin_V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES(") +
           sql::textLiteral(support::fixedWidthCode(caja, kCashRegisterCodeWidth)) + QLatin1Char(',') +
           sql::textLiteral(QStringLiteral("CAJA ") + caja) + QLatin1Char(')');
}

QString descripcionCaja(QString &caja) {
    data::DB_Dll &db = data::mainDb();
    if (caja.isEmpty())
        caja = QStringLiteral("1");
    const QString own = support::valueToText(
        db.DatosTabla(QStringLiteral("@Admin_V_TA_Cajas"), caja, kDescriptionColumn, kKeyColumn));
    // Only a read that answered "no such register" creates it: after a failed read the row
    // may well be there, and the insert would only add a second error for the operator.
    if (own.isEmpty() && !db.lastLookupFailed()) {
        QString insert = cashRegisterInsertSql(caja);
        db.EjecutaConsultaSQL(insert);
    }
    return support::valueToText(
        db.DatosTabla(QStringLiteral("V_TA_Cajas"), caja, kDescriptionColumn, kKeyColumn));
}

} // namespace vta::app
