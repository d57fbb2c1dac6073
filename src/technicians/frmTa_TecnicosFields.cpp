// The technicians window's field rules: what each field refuses, the descriptions of the
// coded fields, the focus colours and the lookups of the fields and of the supplier box.

#include "technicians/frmTa_Tecnicos.h"

#include "data/DB_Dll.h"
#include "lookup/Def_QConsulta.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/forms/BoundControls.h"
#include "platform/sqldialect/TextLiteral.h"
#include "platform/support/AppFolder.h"
#include "platform/support/TextFunctions.h"
#include "platform/support/ValueConversions.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/VbKeys.h"
#include "technicians/TechnicianRecord.h"

#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace vta::technicians {

namespace {

using support::sameName;

// Points the shared lookup controller at the program's mask file before a lookup.
lookup::Lib_ClsCons3 &preparedLookup() {
    lookup::Lib_ClsCons3 &lookup = lookup::lookupController();
    lookup.gUsarMascarasConsultas = true;
    lookup.gRutaMascaraConsultas = support::applicationFolder() + QStringLiteral("CONSULTAS.QDX");
    return lookup;
}

// Runs a lookup by statement or table name and returns the chosen value of `campoDevuelto`;
// nothing when the operator cancelled.
std::optional<QString> chooseWith(const QString &statementOrTable, const QString &campoDevuelto) {
    lookup::Lib_ClsCons3 &lookup = preparedLookup();
    lookup.CampoDevuelto = campoDevuelto;
    QString campoBusqueda;
    QString where;
    lookup.ConsultaSearch(statementOrTable, nullptr, QString(), campoBusqueda, where);
    const QString value = support::valueToText(lookup.ValorDevuelto);
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

QString frmTa_Tecnicos::fieldRefusal(int index) const {
    const QString column = binding.column(index).name;
    const QString text = txtfields[index]->text().trimmed();
    if (sameName(column, QStringLiteral("Nombre")) && text.isEmpty())
        return QStringLiteral(" Debe informar la Descripción! ");
    if (sameName(column, QStringLiteral("Cargo")) && text.isEmpty())
        return QStringLiteral(" Debe informar el campo Cargo ");
    if (sameName(column, QStringLiteral("UsuarioAsociado")) && !text.isEmpty()) {
        // A user of another system of the suite may not be this technician's user.
        const QString condition = QStringLiteral(" NOMBRE = ") + sql::textLiteral(text) +
                                  QStringLiteral(" AND SISTEMA = '") + QLatin1String(kSistema) +
                                  QLatin1Char('\'');
        if (!data::mainDb().ExisteEnTabla(QStringLiteral("TA_USUARIOS"), text, QStringLiteral("NOMBRE"),
                                          nullptr, Variant(8), condition, true))
            return QStringLiteral(" No existe el Usuario Asociado! ");
    }
    return {};
}

void frmTa_Tecnicos::VerRelacion() {
    for (QLabel *label : std::as_const(lblDesc)) {
        const QString labelColumn = forms::plainColumnName(forms::dataField(label));
        const QString returnedColumn = forms::tag(label);
        for (int index = 0; index < txtfields.size(); ++index) {
            QLineEdit *field = txtfields[index];
            // The binding's table of columns and tags, not the widgets' properties: this
            // runs at every field checked, three times in a save.
            const QString column = binding.column(index).name;
            const QString fieldTag = binding.tag(index);
            const QString table = fieldTag.trimmed();
            if (column.isEmpty() || table.isEmpty() || sameName(table, QStringLiteral("FECHA")) ||
                !sameName(labelColumn, column))
                continue;
            const QString code = field->text().trimmed();
            if (code.isEmpty()) {
                label->setText(QStringLiteral("..."));
                continue;
            }
            // The provinces' table keys its rows by CODIGO, not by the technician's column.
            const QString keyColumn =
                sameName(labelColumn, QStringLiteral("idprovincia")) ? QStringLiteral("CODIGO") : labelColumn;
            const QString description = m_descriptionReads.read(table, keyColumn, returnedColumn, code, [&] {
                return support::valueToText(data::mainDb().DatosTabla(table, code, returnedColumn, keyColumn,
                                                                      Variant(8), QString(), true, false));
            });
            label->setText(description);
            if (description.isEmpty()) {
                bError = true;
                // A table that could not be read was already told to the operator with its
                // reason: the code may well exist, so it is not called missing, only not taken.
                if (!data::mainDb().lastLookupFailed())
                    tellOperator(QStringLiteral("Codigo Inexistente, Tabla ") + fieldTag);
                if (QLineEdit *active = txtfields.value(nCampoActivo))
                    active->setSelection(0, int(active->text().trimmed().size()));
            }
        }
    }
}

void frmTa_Tecnicos::ConsultaCampo() {
    if (bProveedor) {
        supplierLookup();
        return;
    }
    const int index = nCampoActivo;
    QLineEdit *field = txtfields.value(index);
    if (!field)
        return;
    const QString table = forms::tag(field).trimmed();
    if (table.isEmpty())
        return;

    std::optional<QString> value;
    if (sameName(table, QStringLiteral("FECHA"))) {
        if (const auto date =
                ui::datePicker(QDate::fromString(field->text().trimmed(), QStringLiteral("dd/MM/yyyy"))))
            value = date->toString(QStringLiteral("dd/MM/yyyy"));
    } else if (sameName(table, QStringLiteral("V_TA_TECNICOS"))) {
        value = chooseWith(QStringLiteral("V_TA_TECNICOS"), QStringLiteral("IDTECNICO"));
    } else if (sameName(table, QStringLiteral("TA_USUARIOS"))) {
        value = chooseWith(QStringLiteral("SELECT NOMBRE,SISTEMA  FROM TA_USUARIOS WHERE SISTEMA = '") +
                               QLatin1String(kSistema) + QStringLiteral("' ORDER BY NOMBRE "),
                           QStringLiteral("NOMBRE"));
    } else {
        preparedLookup();
        QString descripcion;
        QString clave;
        QString secundaria;
        lookup::DefinirConsulta(table, descripcion, clave, secundaria, true, QString());
        if (!clave.isEmpty())
            value = clave;
    }
    // A cancelled lookup leaves the field as the operator had it: an emptied code or user
    // would only be refused at once.
    if (!value)
        return;
    // A pick is a change of the operator's, as typing is (the code's pick loads a record).
    if (index != 0 && field->text() != value->trimmed())
        m_cambiosSinGrabar = true;
    field->setText(value->trimmed());
    field->setFocus();
    txtfields_KeyDown(index, ui::vbkey::Return, 0);
}

void frmTa_Tecnicos::supplierLookup() {
    const auto value =
        chooseWith(QStringLiteral("SELECT RAZON_SOCIAL, CODIGO FROM VT_PROVEEDORES WHERE DADA_DE_BAJA = 0"),
                   QStringLiteral("Codigo"));
    if (!value)
        return;
    if (txtProveedor->text() != value->trimmed())
        m_cambiosSinGrabar = true;
    m_proveedorLeido = true;
    txtProveedor->setText(value->trimmed());
    ValidaProveedor();
}

} // namespace vta::technicians
