// The technicians window's controls: the record's fields on the "Datos Generales" tab,
// the price list's frame on the second tab, the photo area beside them, the toolbar and
// the status bar.

#include "technicians/frmTa_Tecnicos.h"

#include "app/Appearance.h"
#include "platform/forms/BoundControls.h"
#include "platform/toolbar/CommandToolbar.h"
#include "technicians/ControlArray.h"
#include "technicians/PhotoArea.h"
#include "technicians/SteadyTabWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vta::technicians {

namespace {

// One row of the record's fields: the element of txtfields, its caption and the caption's
// index in lblLabels (-1: no caption), the related table its lookup offers, and whether a
// short box fits its values (codes and amounts).
struct FieldRow {
    int field;
    const char *caption;
    int label;
    const char *relatedTable;
    bool narrow;
};

// In the order the operator fills them, which is also the tab order. The photo's path
// (element 8) goes last: the photo buttons fill it.
constexpr FieldRow kFieldRows[] = {
    {0, "Código:", 6, "V_TA_TECNICOS", true},
    {1, "Nombre:", 8, "", false},
    {2, "Cargo:", 0, "", false},
    {3, "Domicilio:", 2, "", false},
    {4, "Localidad:", 7, "", false},
    {5, "Provincia:", 5, "TA_ESTADOS", true},
    {6, "Telefono:", 9, "", false},
    {7, "Costo Hora:", 1, "", true},
    {9, "Usuario del sistema:", 4, "TA_USUARIOS", false},
    {10, "Sistema", 10, "", true},
};

constexpr int kNarrowWidth = 110;

// Marks the eleven fields of the record, for the frame's style rule.
constexpr char kRecordFieldProperty[] = "recordField";

QLabel *captionLabel(QWidget *parent, const QString &text, QWidget *buddy) {
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(buddy);
    return label;
}

} // namespace

QStringList frmTa_Tecnicos::fieldColumns() {
    return {
        QStringLiteral("IdTecnico"),       QStringLiteral("Nombre"),         QStringLiteral("Cargo"),
        QStringLiteral("Domicilio"),       QStringLiteral("Localidad"),      QStringLiteral("IdProvincia"),
        QStringLiteral("Telefono"),        QStringLiteral("CostoHora"),      QStringLiteral("RutaImagen"),
        QStringLiteral("UsuarioAsociado"), QStringLiteral("SistemaAsociado")};
}

void frmTa_Tecnicos::buildLayout() {
    UtilKov1 = new toolbar::CommandToolbar(this);
    addToolBar(Qt::TopToolBarArea, UtilKov1);
    sbStatusBar = app::makeStatusBar(this);
    setStatusBar(sbStatusBar);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto *columns = new QHBoxLayout(central);
    setCentralWidget(central);

    SSTab1 = new SteadyTabWidget(central);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    columns->addWidget(SSTab1, 1);

    // Tab 0: the record.
    auto *general = new QWidget(SSTab1);
    auto *generalLayout = new QVBoxLayout(general);
    FrmDatos = new QFrame(general);
    FrmDatos->setObjectName(QStringLiteral("FrmDatos"));
    generalLayout->addWidget(FrmDatos);
    generalLayout->addStretch(1);
    SSTab1->addTab(general, QStringLiteral("Datos Generales"));

    // Tab 1: the price list, which the task grid fills.
    auto *prices = new QWidget(SSTab1);
    auto *pricesLayout = new QVBoxLayout(prices);
    Frame1 = new QFrame(prices);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setLayout(new QVBoxLayout);
    pricesLayout->addWidget(Frame1);
    SSTab1->addTab(prices, QStringLiteral("Lista de Precios"));

    const QStringList columnNames = fieldColumns();
    for (int i = 0; i < columnNames.size(); ++i) {
        auto *edit = new QLineEdit(FrmDatos);
        setArrayElement(edit, QStringLiteral("txtfields"), i);
        forms::setDataField(edit, columnNames[i]);
        edit->setProperty(kRecordFieldProperty, true);
        txtfields << edit;
    }
    // The field the operator types in is cyan; the others keep the skin's white. A rule of
    // the frame, which the style checks when it paints: a sheet given to the field itself at
    // each focus change restyled it, which laid the whole tab out and painted it again at
    // every move from field to field.
    FrmDatos->setStyleSheet(
        QStringLiteral("QLineEdit[%1=\"true\"]:focus { background-color: rgb(0, 255, 255); }")
            .arg(QLatin1String(kRecordFieldProperty)));
    for (int i = 0; i <= 10; ++i)
        lblLabels << nullptr;

    auto *grid = new QGridLayout(FrmDatos);
    grid->setColumnStretch(2, 1);
    int row = 0;
    QWidget *previous = nullptr;
    const auto chainTab = [&](QWidget *next) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    for (const FieldRow &fieldRow : kFieldRows) {
        QLineEdit *edit = txtfields[fieldRow.field];
        forms::setTag(edit, QString::fromUtf8(fieldRow.relatedTable));
        if (*fieldRow.relatedTable)
            edit->setContextMenuPolicy(Qt::NoContextMenu); // the right button opens the lookup
        QLabel *label = captionLabel(FrmDatos, QString::fromUtf8(fieldRow.caption), edit);
        setArrayElement(label, QStringLiteral("lblLabels"), fieldRow.label);
        lblLabels[fieldRow.label] = label;
        grid->addWidget(label, row, 0);
        if (fieldRow.narrow) {
            edit->setMaximumWidth(kNarrowWidth);
            grid->addWidget(edit, row, 1);
        } else {
            grid->addWidget(edit, row, 1, 1, 2);
        }
        chainTab(edit);
        ++row;
    }

    // The province's description beside its code.
    auto *province = new QLabel(QStringLiteral("..."), FrmDatos);
    setArrayElement(province, QStringLiteral("lblDesc"), 0);
    forms::setDataField(province, QStringLiteral("IdProvincia"));
    forms::setTag(province, QStringLiteral("Descripcion"));
    lblDesc << province;
    grid->addWidget(province, 5, 2);

    // The supplier: a setting of the technician, not a column.
    txtProveedor = new QLineEdit(FrmDatos);
    txtProveedor->setObjectName(QStringLiteral("txtProveedor"));
    txtProveedor->setMaximumWidth(kNarrowWidth);
    forms::setTag(txtProveedor, QStringLiteral("PROVEEDORES"));
    QLabel *supplierLabel = captionLabel(FrmDatos, QStringLiteral("Código Proveedor:"), txtProveedor);
    setArrayElement(supplierLabel, QStringLiteral("lblLabels"), 3);
    lblLabels[3] = supplierLabel;
    lblDescPROVEEDOR = new QLabel(QStringLiteral("..."), FrmDatos);
    lblDescPROVEEDOR->setObjectName(QStringLiteral("lblDescPROVEEDOR"));
    forms::setTag(lblDescPROVEEDOR, QStringLiteral("Descripcion"));
    grid->addWidget(supplierLabel, row, 0);
    grid->addWidget(txtProveedor, row, 1);
    grid->addWidget(lblDescPROVEEDOR, row, 2);
    chainTab(txtProveedor);
    ++row;

    ChkCliente = new QCheckBox(QStringLiteral("Ocultar los datos del Cliente"), FrmDatos);
    ChkCliente->setObjectName(QStringLiteral("ChkCliente"));
    forms::setDataField(ChkCliente, QStringLiteral("OcultarCliente"));
    grid->addWidget(ChkCliente, row++, 1, 1, 2);
    chainTab(ChkCliente);

    ChkFotos = new QCheckBox(QStringLiteral("Ver Fotografías"), FrmDatos);
    ChkFotos->setObjectName(QStringLiteral("ChkFotos"));
    grid->addWidget(ChkFotos, row++, 1, 1, 2);
    chainTab(ChkFotos);

    QLineEdit *photoPath = txtfields[8];
    photoPath->setPlaceholderText(QStringLiteral("Ruta de la fotografía"));
    grid->addWidget(photoPath, row++, 1, 1, 2);
    chainTab(photoPath);

    // The photo area, beside the tabs; it reaches the fields through the hooks.
    PhotoArea::Hooks hooks;
    hooks.code = [this] { return codeField()->text(); };
    hooks.name = [this] { return txtfields[1]->text(); };
    hooks.imagePath = [this] { return txtfields[8]->text(); };
    hooks.setImagePath = [this](const QString &path) { txtfields[8]->setText(path); };
    FrmFoto = new PhotoArea(std::move(hooks), central);
    columns->addWidget(FrmFoto);
}

} // namespace vta::technicians
