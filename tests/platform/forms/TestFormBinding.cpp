// The form binding on a real SQLite database with the technicians table: binding by column
// name, loading a row, clearing, the key filter, accepting keys and the focus move.

#include "FormsDatabase.h"

#include "common/RecordingUi.h"
#include "platform/ado/AdoTypes.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/AcceptingKey.h"
#include "platform/forms/BoundControls.h"
#include "platform/forms/DecimalSeparator.h"
#include "platform/forms/FieldText.h"
#include "platform/forms/FormBinding.h"
#include "platform/forms/KeyFilter.h"
#include "platform/ui/VbKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace vta;
using namespace vta::forms;

namespace {

// Column names for txtfields in index order. Index 8, RutaImagen, is not a column of V_TA_TECNICOS
// (the insert below uses Fotografia), and the tests use it as the unknown-column case.
const QStringList kTechnicianColumns = {"IdTecnico",  "Nombre",          "Cargo",          "Domicilio",
                                        "Localidad",  "IdProvincia",     "Telefono",       "CostoHora",
                                        "RutaImagen", "UsuarioAsociado", "SistemaAsociado"};

// The main window's record fields as it draws them: txtfields(0..10) bound by name, the
// check box and the description label bound too, and the supplier box not bound at all.
struct TechnicianWindow {
    QWidget window;
    QList<QWidget *> txtfields;
    // Casts without checking, so it is meant only for indexes 0 to 10, all of which are
    // QLineEdits.
    QLineEdit *field(int i) const { return static_cast<QLineEdit *>(txtfields[i]); }
    QCheckBox *chkCliente = nullptr;
    QLabel *lblDesc = nullptr;
    QLineEdit *txtProveedor = nullptr;

    TechnicianWindow() {
        auto *layout = new QVBoxLayout(&window);
        for (const QString &column : kTechnicianColumns) {
            auto *edit = new QLineEdit(&window);
            edit->setObjectName(QStringLiteral("txtfields"));
            setDataField(edit, column);
            layout->addWidget(edit);
            txtfields << edit;
        }
        // Tags name each element's related table. bindReadsTypesAndSizesOfTheColumns reads them
        // back through binding.tag.
        setTag(txtfields[0], QStringLiteral("V_TA_TECNICOS"));
        setTag(txtfields[5], QStringLiteral("TA_ESTADOS"));
        chkCliente = new QCheckBox(QStringLiteral("Ocultar los datos del Cliente"), &window);
        setDataField(chkCliente, QStringLiteral("OcultarCliente"));
        lblDesc = new QLabel(QStringLiteral("..."), &window);
        // The label shares IdProvincia with txtfields[5] but is not in the list given to bind. So
        // load leaves it alone, while clear on the window still empties it.
        setDataField(lblDesc, QStringLiteral("IdProvincia"));
        setTag(lblDesc, QStringLiteral("Descripcion"));
        // No data field is set here, so neither load nor clear ever touches this box.
        txtProveedor = new QLineEdit(&window);
        layout->addWidget(chkCliente);
        layout->addWidget(lblDesc);
        layout->addWidget(txtProveedor);
    }
};

// Sends every key press of the watched elements through the binding's filter, as the main
// window's key-press handler does.
class KeyPressFilter : public QObject {
public:
    explicit KeyPressFilter(const FormBinding &binding)
        : m_binding(binding) {}

protected:
    // Only key presses are handled. Index -1 means the widget is not a bound element, and the
    // event is passed on. A true result from handleKeyPress stops Qt from delivering the press to
    // the widget.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int index = m_binding.indexOf(qobject_cast<QWidget *>(watched));
        return index >= 0 && m_binding.handleKeyPress(index, static_cast<QKeyEvent *>(event));
    }

private:
    // Held by reference: the binding must outlive this filter and every widget it watches.
    const FormBinding &m_binding;
};

ado::Recordset openRow(ado::Connection &connection, const QString &query) {
    ado::Recordset recordset;
    // A static, read-only cursor lets the tests MoveNext over several rows and check Eof on an
    // empty result.
    recordset.Open(query, connection, ado::cursortype::Static, ado::locktype::ReadOnly);
    return recordset;
}

// Describes a column without any database. The name is fixed as C, and known is set so filterKey
// applies its type rules. The data rows pass scale -1 for types with no fixed decimals.
BoundColumn columnOf(int adoType, qint64 size, int scale = -1) {
    BoundColumn column;
    column.name = QStringLiteral("C");
    column.adoType = adoType;
    column.definedSize = size;
    column.scale = scale;
    column.known = true;
    return column;
}

} // namespace

class TestFormBinding : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bindReadsTypesAndSizesOfTheColumns();
    void bindThroughAConnectionString();
    void unreadableTableStillBindsByName();
    void indexOfTheElementBoundToAColumn_data();
    void indexOfTheElementBoundToAColumn();
    void loadFillsEachElementFromItsColumn();
    void loadShowsEveryKindOfControl();
    void loadWithoutACurrentRowChangesNothing();
    void clearAllOrOnlyTheDetail();
    void displayText_data();
    void displayText();
    void keyFilter_data();
    void keyFilter();
    void typedKeysGoThroughTheFilter();
    void acceptingKeys_data();
    void acceptingKeys();
    void focusMovesToTheNextUsableBoundElement();

private:
    // Rebuilt by init and released by cleanup for every test function and every data row, so rows
    // inserted by one never reach another.
    std::unique_ptr<FormsDatabase> m_db;
    std::unique_ptr<test::RecordingUi> m_ui;
};

// Set once for the whole run. typedKeysGoThroughTheFilter switches to English and back, so later
// tests still see the comma as separator.
void TestFormBinding::initTestCase() {
    // the operator's locale decides the separator; a Spanish workstation is the usual one
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

void TestFormBinding::init() {
    m_ui = std::make_unique<test::RecordingUi>();
    m_db = std::make_unique<FormsDatabase>();
    // Fails early if no temporary folder could be made, before any test touches the connection.
    QVERIFY(m_db->isValid());
}

void TestFormBinding::cleanup() {
    VTA_VERIFY_UI(*m_ui);
    // Resetting the database runs FormsDatabase's destructor, which closes the connection and
    // clears the FORMAS alias before the next init installs a new one.
    m_db.reset();
    m_ui.reset();
}

void TestFormBinding::bindReadsTypesAndSizesOfTheColumns() {
    TechnicianWindow w;
    FormBinding binding;
    // The table is named in a different case from the schema's V_TA_TECNICOS, so the lookup does
    // not depend on case. lastError explains a failure.
    QVERIFY2(binding.bind(w.txtfields, QStringLiteral("V_TA_Tecnicos"), m_db->connection()),
             qPrintable(binding.lastError()));

    // Count is the number of elements passed, including the one whose column the table lacks.
    QCOMPARE(binding.count(), 11);
    QCOMPARE(binding.column(0).name, QStringLiteral("IdTecnico"));
    QCOMPARE(binding.column(0).kind(), ColumnKind::Text);
    QCOMPARE(binding.column(0).definedSize, 4);
    QCOMPARE(binding.column(7).adoType, ado::adotype::Currency);
    // Currency reports scale 4, the same four decimals the key filter lets money take.
    QCOMPARE(binding.column(7).scale, 4);
    // text columns limit what can be typed; the code field takes the four characters of a code
    QCOMPARE(w.field(0)->maxLength(), 4);
    QCOMPARE(w.field(1)->maxLength(), 50);
    QCOMPARE(w.field(6)->maxLength(), 30);
    // the photo path's field is bound to a name the table lacks: no type, no limit
    QVERIFY(!binding.column(8).known);
    QCOMPARE(binding.column(8).name, QStringLiteral("RutaImagen"));
    // 32767 is QLineEdit's own default maxLength, so bind set no limit.
    QCOMPARE(w.field(8)->maxLength(), 32767);
    // a numeric column keeps the edit's own limit
    QCOMPARE(w.field(7)->maxLength(), 32767);
    // An index out of range gives an empty column rather than failing; tag behaves the same below.
    QCOMPARE(binding.column(99).name, QString());
    // each element's related table, as the window drew it
    QCOMPARE(binding.tag(0), QStringLiteral("V_TA_TECNICOS"));
    QCOMPARE(binding.tag(5), QStringLiteral("TA_ESTADOS"));
    QCOMPARE(binding.tag(1), QString());
    QCOMPARE(binding.tag(99), QString());
}

void TestFormBinding::bindThroughAConnectionString() {
    TechnicianWindow w;
    FormBinding binding;
    // The string overload opens its own connection through the FORMAS alias, so it works only
    // while m_db is alive. Cargo gives the 40-character limit checked below.
    QVERIFY2(binding.bind(w.txtfields, QStringLiteral("V_TA_Tecnicos"), m_db->connectionString()),
             qPrintable(binding.lastError()));
    QCOMPARE(binding.column(1).definedSize, 50);
    QCOMPARE(w.field(2)->maxLength(), 40);
}

void TestFormBinding::unreadableTableStillBindsByName() {
    TechnicianWindow w;
    FormBinding binding;
    // A failed bind still records each element's data field and tag. So indexOf works by name
    // while no column is marked known.
    QVERIFY(!binding.bind(w.txtfields, QStringLiteral("NO_EXISTE"), m_db->connection()));
    QVERIFY(!binding.lastError().isEmpty());
    QCOMPARE(binding.indexOf(QStringLiteral("Nombre")), 1);
    QVERIFY(!binding.column(1).known);
    QCOMPARE(binding.tag(5), QStringLiteral("TA_ESTADOS"));

    // a connection string naming a database that does not exist: the same
    FormBinding other;
    // FormsDatabase created no database named NoHay, so the connection fails, yet the elements are
    // still indexed by name.
    QVERIFY(!other.bind(w.txtfields, QStringLiteral("V_TA_Tecnicos"),
                        QStringLiteral("PROVIDER=SQLOLEDB;Server=FORMAS;Database =NoHay;UId=sa;Pwd=;")));
    QVERIFY(!other.lastError().isEmpty());
    QCOMPARE(other.indexOf(QStringLiteral("IdTecnico")), 0);
}

void TestFormBinding::indexOfTheElementBoundToAColumn_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("index");
    // Names match ignoring case, surrounding blanks and square brackets. indexOf goes by the
    // element's data field, not the table, so RutaImagen is found. A name bound to a widget
    // outside the list given to bind, like the check box's, is not found, and an empty name
    // matches nothing.
    QTest::newRow("as written") << "IdTecnico" << 0;
    QTest::newRow("upper case, as the save code writes it") << "IDTECNICO" << 0;
    QTest::newRow("lower case") << "costohora" << 7;
    QTest::newRow("blanks around") << "  Nombre " << 1;
    QTest::newRow("bracketed") << "[SistemaAsociado]" << 10;
    QTest::newRow("bound to a name the table lacks") << "RutaImagen" << 8;
    QTest::newRow("a column no element shows") << "Fotografia" << -1;
    QTest::newRow("bound outside the array") << "OcultarCliente" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestFormBinding::indexOfTheElementBoundToAColumn() {
    QFETCH(QString, column);
    QFETCH(int, index);
    TechnicianWindow w;
    FormBinding binding;
    QVERIFY(binding.bind(w.txtfields, QStringLiteral("V_TA_Tecnicos"), m_db->connection()));
    QCOMPARE(binding.indexOf(column), index);
}

void TestFormBinding::loadFillsEachElementFromItsColumn() {
    // The insert sets Fotografia, OcultarCliente and Baja, which no array element shows. IdTecnico
    // keeps its leading blanks, Cargo is Null and Domicilio is empty text.
    m_db->execute("INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, "
                  "Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) "
                  "VALUES ('   7', 'Ana Pérez', NULL, '', 'Rosario', '  21', '555-1234', 1234.5, "
                  "'/fotos/7.jpg', 'ANA', 'KD000PR', 1, 0)");
    TechnicianWindow w;
    FormBinding binding;
    QVERIFY(binding.bind(w.txtfields, QStringLiteral("V_TA_Tecnicos"), m_db->connection()));
    // Every field starts with the same text, so each check below can tell a load that wrote from
    // one that skipped.
    for (QWidget *field : w.txtfields)
        static_cast<QLineEdit *>(field)->setText(QStringLiteral("viejo"));

    ado::Recordset rs = openRow(m_db->connection(), "SELECT TOP 1 * FROM V_TA_Tecnicos");
    QVERIFY(binding.load(rs));

    // Text is shown as stored, leading blanks included.
    QCOMPARE(w.field(0)->text(), QStringLiteral("   7"));
    QCOMPARE(w.field(1)->text(), QStringLiteral("Ana Pérez"));
    QCOMPARE(w.field(2)->text(), QString()); // Null
    QCOMPARE(w.field(3)->text(), QString()); // empty text
    // CostoHora is money: 1234.5 is shown with the Spanish comma and without trailing zero
    // decimals.
    QCOMPARE(w.field(7)->text(), QStringLiteral("1234,5"));
    QCOMPARE(w.field(10)->text(), QStringLiteral("KD000PR"));
    // the photo path is not a column: the window fills it itself
    QCOMPARE(w.field(8)->text(), QStringLiteral("viejo"));
    // only the array is loaded: the description label keeps its caption
    QCOMPARE(w.lblDesc->text(), QStringLiteral("..."));

    // a recordset with fewer columns fills only the elements it has
    w.field(1)->setText(QStringLiteral("editado"));
    // This recordset has only IdTecnico and Cargo. The element bound to Nombre finds no column in
    // it and keeps the edited text.
    ado::Recordset codes = openRow(m_db->connection(), "SELECT IdTecnico, Cargo FROM V_TA_Tecnicos");
    QVERIFY(binding.load(codes));
    QCOMPARE(w.field(1)->text(), QStringLiteral("editado"));
}

void TestFormBinding::loadShowsEveryKindOfControl() {
    // Row 1 fills every column and row 2 only the key. Row 3 probes edge cases: a type code
    // missing from the combo box, a bit of 0 and a time of day in Alta.
    m_db->execute("INSERT INTO FORM_TIPOS VALUES ('1', 'primera nota', '2026-03-05 00:00:00', 1, 'B', -12, "
                  "0.0001, 12.30)");
    m_db->execute("INSERT INTO FORM_TIPOS VALUES ('2', NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    m_db->execute("INSERT INTO FORM_TIPOS VALUES ('3', 'otra', '2026-12-31 13:45:10', 0, 'ZZ', 0, 10, 0)");

    QWidget window;
    auto *code = new QLabel(&window);
    auto *notes = new QPlainTextEdit(&window);
    auto *date = new QDateEdit(&window);
    // A minimum date with special value text is how the date edit shows no value. A Null load sets
    // the minimum, and the edit then displays the blank text.
    date->setMinimumDate(QDate(1900, 1, 1));
    date->setSpecialValueText(QStringLiteral(" "));
    auto *active = new QCheckBox(&window);
    auto *kind = new QComboBox(&window);
    // Items carry the stored codes as data; load selects the item by data, not by its text.
    kind->addItem(QStringLiteral("Alfa"), QStringLiteral("A"));
    kind->addItem(QStringLiteral("Beta"), QStringLiteral("B"));
    auto *amount = new QLineEdit(&window);
    auto *rate = new QLineEdit(&window);
    auto *when = new QLineEdit(&window);
    const QList<QWidget *> elements{code, notes, date, active, kind, amount, rate, when};
    // Alta appears twice, bound to the date edit and to a line edit, so both renderings of one
    // column are checked.
    const QStringList names{"Codigo", "Notas", "Alta", "Activo", "Tipo", "Importe", "Tasa", "Alta"};
    for (int i = 0; i < elements.size(); ++i)
        setDataField(elements[i], names[i]);

    FormBinding binding;
    QVERIFY(binding.bind(elements, QStringLiteral("FORM_TIPOS"), m_db->connection()));
    // With two elements on one column, indexOf returns the lower index.
    QCOMPARE(binding.indexOf(QStringLiteral("alta")), 2); // the lowest of two elements
    ado::Recordset rs = openRow(m_db->connection(), "SELECT * FROM FORM_TIPOS ORDER BY Codigo");

    QVERIFY(binding.load(rs));
    QCOMPARE(code->text(), QStringLiteral("1"));
    QCOMPARE(notes->toPlainText(), QStringLiteral("primera nota"));
    QCOMPARE(date->date(), QDate(2026, 3, 5));
    QVERIFY(active->isChecked());
    QCOMPARE(kind->currentText(), QStringLiteral("Beta")); // found by its data
    // Money 0.0001 keeps all four decimals because none of them is a trailing zero.
    QCOMPARE(amount->text(), QStringLiteral("0,0001"));
    QCOMPARE(rate->text(), QStringLiteral("12,30")); // a decimal keeps its scale
    // A datetime with no time of day shows as the date alone in a line edit; row 3 shows the time
    // being added.
    QCOMPARE(when->text(), QStringLiteral("05/03/2026"));

    rs.MoveNext(); // every value Null
    QVERIFY(binding.load(rs));
    QCOMPARE(notes->toPlainText(), QString());
    QCOMPARE(date->date(), QDate(1900, 1, 1));
    QCOMPARE(date->text(), QStringLiteral(" "));
    QVERIFY(!active->isChecked());
    // A Null type clears the selection rather than keeping Beta from the previous row.
    QCOMPARE(kind->currentIndex(), -1);
    QCOMPARE(amount->text(), QString());
    QCOMPARE(when->text(), QString());

    rs.MoveNext();
    QVERIFY(binding.load(rs));
    QVERIFY(!active->isChecked());
    QCOMPARE(kind->currentIndex(), -1); // "ZZ" is no item of a fixed list
    // Money 10 has only zero decimals, so it shows as a whole number.
    QCOMPARE(amount->text(), QStringLiteral("10"));
    QCOMPARE(when->text(), QStringLiteral("31/12/2026 13:45:10"));
}

void TestFormBinding::loadWithoutACurrentRowChangesNothing() {
    TechnicianWindow w;
    FormBinding binding;
    QVERIFY(binding.bind(w.txtfields, QStringLiteral("V_TA_Tecnicos"), m_db->connection()));
    w.field(1)->setText(QStringLiteral("sin tocar"));

    // This test inserted no row, so the select is empty and already at Eof.
    ado::Recordset empty = openRow(m_db->connection(), "SELECT * FROM V_TA_Tecnicos");
    QVERIFY(empty.Eof());
    // load returns false and writes nothing when there is no current row, whether the recordset is
    // at Eof or was never opened.
    QVERIFY(!binding.load(empty));
    ado::Recordset closed;
    QVERIFY(!binding.load(closed));
    QCOMPARE(w.field(1)->text(), QStringLiteral("sin tocar"));
}

void TestFormBinding::clearAllOrOnlyTheDetail() {
    TechnicianWindow w;
    FormBinding binding;
    QVERIFY(binding.bind(w.txtfields, QStringLiteral("V_TA_Tecnicos"), m_db->connection()));
    auto fill = [&w] {
        for (QWidget *field : w.txtfields)
            static_cast<QLineEdit *>(field)->setText(QStringLiteral("x"));
        w.chkCliente->setChecked(true);
        w.lblDesc->setText(QStringLiteral("Santa Fe"));
        w.txtProveedor->setText(QStringLiteral("P01"));
    };

    // a code that is not found yet: the detail is emptied, the typed code stays
    fill();
    // With 1, element 0 keeps its text, while elements 1 to 10 and the window's other bound
    // controls, the check box and the label, are emptied.
    binding.clear(&w.window, 1);
    QCOMPARE(w.field(0)->text(), QStringLiteral("x"));
    for (int i = 1; i < w.txtfields.size(); ++i)
        QCOMPARE(w.field(i)->text(), QString());
    QVERIFY(!w.chkCliente->isChecked());
    QCOMPARE(w.lblDesc->text(), QString());
    QCOMPARE(w.txtProveedor->text(), QStringLiteral("P01")); // not bound: the window's own

    fill();
    // Without the second argument every bound element is emptied, index 0 included.
    binding.clear(&w.window);
    for (int i = 0; i < w.txtfields.size(); ++i)
        QCOMPARE(w.field(i)->text(), QString());
    QVERIFY(!w.chkCliente->isChecked());
    QCOMPARE(w.txtProveedor->text(), QStringLiteral("P01"));

    // before the first bind, the window's bound controls are found by their names
    fill();
    FormBinding unbound;
    // A binding that never bound still clears the window's bound controls. It finds them from the
    // window itself, as the unchecked box shows.
    unbound.clear(&w.window);
    QCOMPARE(w.field(0)->text(), QString());
    QVERIFY(!w.chkCliente->isChecked());
    QCOMPARE(w.txtProveedor->text(), QStringLiteral("P01"));
}

void TestFormBinding::displayText_data() {
    QTest::addColumn<Variant>("value");
    QTest::addColumn<int>("adoType");
    QTest::addColumn<QString>("text");
    // Null, Empty and empty text all give empty text whatever the type.
    QTest::newRow("Null") << Variant::null() << ado::adotype::VarChar << "";
    QTest::newRow("Empty") << Variant() << ado::adotype::Currency << "";
    QTest::newRow("empty text") << Variant("") << ado::adotype::VarChar << "";
    // fromCurrency takes the value scaled by 10000, so 123450000 is 12345 and -5 is -0.0005. Money
    // drops trailing zero decimals.
    QTest::newRow("money") << Variant::fromCurrency(123450000) << ado::adotype::Currency << "12345";
    QTest::newRow("money with decimals") << Variant::fromCurrency(-5) << ado::adotype::Currency << "-0,0005";
    // A decimal keeps the digits of its string, trailing zero included, unlike money.
    QTest::newRow("decimal") << Variant::fromDecimal("12.30") << ado::adotype::Numeric << "12,30";
    QTest::newRow("double") << Variant(0.25) << ado::adotype::Double << "0,25";
    QTest::newRow("integer") << Variant(1500) << ado::adotype::Integer << "1500";
    // Text is never reformatted, so its point stays a point.
    QTest::newRow("text with a point") << Variant("v1.2") << ado::adotype::VarChar << "v1.2";
    // A timestamp with no time of day shows only dd/MM/yyyy; one with a time adds HH:mm:ss.
    QTest::newRow("date") << Variant(QDateTime(QDate(2026, 1, 2), QTime(0, 0))) << ado::adotype::DBTimeStamp
                          << "02/01/2026";
    QTest::newRow("date and time") << Variant(QDateTime(QDate(2026, 1, 2), QTime(8, 5, 3)))
                                   << ado::adotype::DBTimeStamp << "02/01/2026 08:05:03";
    // Booleans are spelled in Spanish, and a bit read as the number 0 counts as false.
    QTest::newRow("true") << Variant(true) << ado::adotype::Boolean << "Verdadero";
    QTest::newRow("bit as a number") << Variant(0) << ado::adotype::Boolean << "Falso";
    // Binary values are not shown, only their length in bytes.
    QTest::newRow("binary") << Variant(QByteArray("\x01\x02\x03", 3)) << ado::adotype::VarBinary
                            << "(datos binarios, 3 bytes)";
}

void TestFormBinding::displayText() {
    QFETCH(Variant, value);
    QFETCH(int, adoType);
    QFETCH(QString, text);
    QCOMPARE(forms::displayText(value, adoType), text);
}

void TestFormBinding::keyFilter_data() {
    QTest::addColumn<int>("adoType");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result"); // "" = swallowed

    // Each row gives the column's type, size and scale, the edit's text, the cursor position, and
    // the length of the selection starting at the cursor. It then gives the key typed and the key
    // the filter should return.
    const int money = ado::adotype::Currency;
    const int integer = ado::adotype::Integer;
    const int text = ado::adotype::VarChar;
    // Money has scale 4, and a key is judged by the text it would leave. Typing 6 at the end of
    // 1,2345 would give five decimals and is refused. Typing 5 at the end of 1,234 gives four and
    // passes.
    QTest::newRow("digit in money") << money << 8LL << 4 << "12" << 2 << 0 << "5"
                                    << "5";
    QTest::newRow("letter in money") << money << 8LL << 4 << "12" << 2 << 0 << "a"
                                     << "";
    QTest::newRow("point becomes the separator") << money << 8LL << 4 << "12" << 2 << 0 << "."
                                                 << ",";
    QTest::newRow("comma is the separator") << money << 8LL << 4 << "12" << 2 << 0 << ","
                                            << ",";
    // Only one separator is allowed, unless the one already there is selected and so being
    // replaced.
    QTest::newRow("second separator") << money << 8LL << 4 << "1,2" << 3 << 0 << "."
                                      << "";
    QTest::newRow("separator replacing the selected one") << money << 8LL << 4 << "1,2" << 1 << 1 << "."
                                                          << ",";
    QTest::newRow("fifth decimal of money") << money << 8LL << 4 << "1,2345" << 6 << 0 << "6"
                                            << "";
    QTest::newRow("fourth decimal of money") << money << 8LL << 4 << "1,234" << 5 << 0 << "5"
                                             << "5";
    QTest::newRow("digit before the separator") << money << 8LL << 4 << "1,2345" << 1 << 0 << "9"
                                                << "9";
    // A comma after the 1 of 123456 would leave 23456 as five decimals, so it is refused.
    QTest::newRow("separator leaving five decimals") << money << 8LL << 4 << "123456" << 1 << 0 << ","
                                                     << "";
    // A minus passes only at position 0 and only if no other minus stays outside the selection. A
    // digit cannot go in front of an existing minus.
    QTest::newRow("leading minus") << money << 8LL << 4 << "12" << 0 << 0 << "-"
                                   << "-";
    QTest::newRow("minus inside") << money << 8LL << 4 << "12" << 1 << 0 << "-"
                                  << "";
    QTest::newRow("second minus") << money << 8LL << 4 << "-12" << 0 << 0 << "-"
                                  << "";
    QTest::newRow("minus over a selected minus") << money << 8LL << 4 << "-12" << 0 << 1 << "-"
                                                 << "-";
    QTest::newRow("digit before the minus") << money << 8LL << 4 << "-12" << 0 << 0 << "3"
                                            << "";
    // Numeric uses its own scale: at scale 2, 1,25 takes no third decimal, and at scale 0 no
    // separator at all.
    QTest::newRow("decimal(9,2) third decimal")
        << ado::adotype::Numeric << 9LL << 2 << "1,25" << 4 << 0 << "1"
        << "";
    QTest::newRow("numeric without decimals") << ado::adotype::Numeric << 9LL << 0 << "12" << 2 << 0 << ","
                                              << "";
    // Double has scale -1, so any number of decimals is accepted.
    QTest::newRow("float has no fixed decimals")
        << ado::adotype::Double << 8LL << -1 << "1,23456" << 7 << 0 << "7"
        << "7";
    // Integers take digits and a leading minus, but refuse separators and blanks.
    QTest::newRow("separator in an integer") << integer << 4LL << -1 << "12" << 2 << 0 << ","
                                             << "";
    QTest::newRow("minus in an integer") << integer << 4LL << -1 << "" << 0 << 0 << "-"
                                         << "-";
    QTest::newRow("blank in an integer") << integer << 4LL << -1 << "1" << 1 << 0 << " "
                                         << "";
    // Backspace and Enter pass whatever the column.
    QTest::newRow("backspace always passes") << integer << 4LL << -1 << "1" << 1 << 0 << "\b"
                                             << "\b";
    QTest::newRow("Enter always passes") << text << 2LL << -1 << "ab" << 2 << 0 << "\r"
                                         << "\r";
    // Text stops at the defined size, counting the selection as replaced. abcd with 2 selected has
    // 2 left, so one more letter fits in 4.
    QTest::newRow("text within its size") << text << 4LL << -1 << "abc" << 3 << 0 << "d"
                                          << "d";
    QTest::newRow("text beyond its size") << text << 4LL << -1 << "abcd" << 4 << 0 << "e"
                                          << "";
    QTest::newRow("text replacing a selection") << text << 4LL << -1 << "abcd" << 1 << 2 << "x"
                                                << "x";
    QTest::newRow("accented letter") << text << 4LL << -1 << "Jos" << 3 << 0 << "é"
                                     << "é";
    // The save removes "'" from every value: the operator gets the typographic apostrophe,
    // which is stored as he sees it.
    QTest::newRow("apostrophe in text") << text << 10LL << -1 << "O" << 1 << 0 << "'"
                                        << "\u2019";
    // The replaced apostrophe still counts toward the size like any letter.
    QTest::newRow("apostrophe beyond the size") << text << 2LL << -1 << "OB" << 2 << 0 << "'"
                                                << "";
    // Size 0 on a long text column means no limit.
    QTest::newRow("text of unlimited size")
        << ado::adotype::LongVarChar << 0LL << -1 << "abc" << 3 << 0 << "d"
        << "d";
    // Date columns take the slash but refuse letters.
    QTest::newRow("date digits") << ado::adotype::DBTimeStamp << 8LL << -1 << "05" << 2 << 0 << "/"
                                 << "/";
    QTest::newRow("letter in a date") << ado::adotype::DBTimeStamp << 8LL << -1 << "05" << 2 << 0 << "x"
                                      << "";
    // Boolean columns put no rule on typed keys.
    QTest::newRow("anything in a bit field") << ado::adotype::Boolean << 2LL << -1 << "" << 0 << 0 << "S"
                                             << "S";
}

void TestFormBinding::keyFilter() {
    QFETCH(int, adoType);
    QFETCH(qint64, size);
    QFETCH(int, scale);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, selected);
    QFETCH(QString, typed);
    QFETCH(QString, result);

    BoundColumn column = columnOf(adoType, size, scale);
    const EditState state{text, cursor, selected};
    // filterKey returns the character to insert, which may be replaced (point to comma, apostrophe
    // to its typographic form), or 0 to swallow the key.
    const int answer = filterKey(column, state, typed.front().unicode());
    QCOMPARE(answer, result.isEmpty() ? 0 : int(result.front().unicode()));

    // a column the table lacks lets everything through
    column.known = false;
    QCOMPARE(filterKey(column, state, typed.front().unicode()), int(typed.front().unicode()));
}

void TestFormBinding::typedKeysGoThroughTheFilter() {
    m_db->execute("INSERT INTO FORM_TIPOS (Codigo) VALUES ('1')");
    QWidget window;
    auto *amount = new QLineEdit(&window);
    auto *notes = new QPlainTextEdit(&window);
    auto *quantity = new QLineEdit(&window);
    setDataField(amount, QStringLiteral("Importe"));
    setDataField(notes, QStringLiteral("Notas"));
    setDataField(quantity, QStringLiteral("Cantidad"));
    FormBinding binding;
    QVERIFY(binding.bind({amount, notes, quantity}, QStringLiteral("FORM_TIPOS"), m_db->connection()));
    // Each widget needs the filter installed; the binding maps the watched widget back to its
    // index.
    KeyPressFilter filter(binding);
    for (QWidget *w :
         {static_cast<QWidget *>(amount), static_cast<QWidget *>(notes), static_cast<QWidget *>(quantity)})
        w->installEventFilter(&filter);

    // Tracing -12.5.3x4: the minus at the start passes, 1 and 2 pass, and the first point becomes
    // a comma. The second point is refused, 3 passes, x is refused and 4 passes, giving -12,534.
    // Backspace then removes the 4.
    QTest::keyClicks(amount, QStringLiteral("-12.5.3x4"));
    QCOMPARE(amount->text(), QStringLiteral("-12,534"));
    QTest::keyClick(amount, Qt::Key_Backspace);
    QCOMPARE(amount->text(), QStringLiteral("-12,53"));

    // a multi-line editor has no length of its own: the filter keeps it to the column's 20
    QTest::keyClicks(notes, QStringLiteral("una nota demasiado larga para la columna"));
    // Notas is varchar(20), so typing stops after the first 20 characters.
    QCOMPARE(notes->toPlainText(), QStringLiteral("una nota demasiado l"));

    QTest::keyClicks(quantity, QStringLiteral("1,5"));
    // Cantidad is int, so the comma is refused and 1,5 becomes 15.
    QCOMPARE(quantity->text(), QStringLiteral("15"));

    // on an English workstation the point is the separator and a comma becomes one
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The binding was made under the Spanish locale, yet the new separator applies at once. So the
    // separator is read when each key arrives, not fixed at bind.
    amount->clear();
    QTest::keyClicks(amount, QStringLiteral("7,25"));
    QCOMPARE(amount->text(), QStringLiteral("7.25"));
    QCOMPARE(decimalSeparator(), QLatin1Char('.'));
    // Restoring Spanish keeps later tests on the separator initTestCase chose.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QCOMPARE(decimalSeparator(), QLatin1Char(','));
}

void TestFormBinding::acceptingKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("direction");

    // Each row expects Forward, Backward or None. isAcceptingKey must agree, being true exactly
    // when the direction is not None.
    const int none = int(FocusDirection::None);
    const int forward = int(FocusDirection::Forward);
    const int backward = int(FocusDirection::Backward);
    using namespace ui;
    // In a line edit, Enter and Down move forward and Up moves back, and Shift+Enter also moves
    // forward. Ctrl or Alt with Enter, and keys such as Tab, Escape, a letter or F3, move nothing.
    QTest::newRow("Enter") << vbkey::Return << 0 << "line" << forward;
    // The keypad Enter, translated by vbKeyCode, moves forward like Return.
    QTest::newRow("keypad Enter") << vbKeyCode(Qt::Key_Enter) << 0 << "line" << forward;
    QTest::newRow("Shift+Enter in a line") << vbkey::Return << vbshift::Shift << "line" << forward;
    QTest::newRow("Ctrl+Enter") << vbkey::Return << vbshift::Ctrl << "line" << none;
    QTest::newRow("Alt+Enter") << vbkey::Return << vbshift::Alt << "line" << none;
    QTest::newRow("Down") << vbkey::Down << 0 << "line" << forward;
    QTest::newRow("Up") << vbkey::Up << 0 << "line" << backward;
    QTest::newRow("Tab") << vbkey::Tab << 0 << "line" << none;
    QTest::newRow("Escape") << vbkey::Escape << 0 << "line" << none;
    QTest::newRow("a letter") << 65 << 0 << "line" << none;
    QTest::newRow("F3") << vbkey::F1 + 2 << 0 << "line" << none;
    // An empty name gives a null widget, and Enter still moves forward.
    QTest::newRow("Enter without a widget") << vbkey::Return << 0 << "" << forward;
    // Controls that use the arrows themselves keep them: combo boxes, date edits and multi-line
    // editors move nothing on Up or Down. A multi-line editor also keeps Shift+Enter for itself,
    // while plain Enter moves forward in all of them.
    QTest::newRow("Down in a combo box") << vbkey::Down << 0 << "combo" << none;
    QTest::newRow("Enter in a combo box") << vbkey::Return << 0 << "combo" << forward;
    QTest::newRow("Up in a date") << vbkey::Up << 0 << "date" << none;
    QTest::newRow("Down in a multi-line editor") << vbkey::Down << 0 << "multi" << none;
    QTest::newRow("Shift+Enter in a multi-line editor") << vbkey::Return << vbshift::Shift << "multi" << none;
    QTest::newRow("Enter in a multi-line editor") << vbkey::Return << 0 << "multi" << forward;
}

void TestFormBinding::acceptingKeys() {
    QFETCH(int, key);
    QFETCH(int, shift);
    QFETCH(QString, widget);
    QFETCH(int, direction);
    QLineEdit line;
    QComboBox combo;
    QDateEdit date;
    QPlainTextEdit multi;
    const QMap<QString, QWidget *> widgets{
        {"line", &line}, {"combo", &combo}, {"date", &date}, {"multi", &multi}};
    // An empty or unknown name yields nullptr from QMap::value.
    QWidget *control = widgets.value(widget);
    QCOMPARE(int(focusMoveDirection(key, shift, control)), direction);
    QCOMPARE(isAcceptingKey(key, shift, control), direction != int(FocusDirection::None));
}

void TestFormBinding::focusMovesToTheNextUsableBoundElement() {
    TechnicianWindow w;
    FormBinding binding;
    QVERIFY(binding.bind(w.txtfields, QStringLiteral("V_TA_Tecnicos"), m_db->connection()));
    // The window must be shown and active, or setFocus and focusWidget would not reflect the
    // moves.
    w.window.show();
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));

    w.field(2)->setEnabled(false); // skipped: disabled
    w.field(3)->hide();            // skipped: not visible
    w.field(4)->setText(QStringLiteral("Rosario"));
    w.field(1)->setFocus();
    // From field 1, Return skips field 2 (disabled) and field 3 (hidden) and lands on 4. moveFocus
    // returns the widget that received focus and selects all its text.
    QCOMPARE(binding.moveFocus(1, ui::vbkey::Return, 0), w.field(4));
    QCOMPARE(QApplication::focusWidget(), w.field(4));
    QCOMPARE(w.field(4)->selectedText(), QStringLiteral("Rosario")); // ready to be typed over
    // Up skips the same two fields on the way back to 1.
    QCOMPARE(binding.moveFocus(4, ui::vbkey::Up, 0), w.field(1));
    QCOMPARE(QApplication::focusWidget(), w.field(1));
    QCOMPARE(binding.moveFocus(1, ui::vbkey::Down, 0), w.field(4));

    // the tab order decides, not the index
    QWidget::setTabOrder(w.field(4), w.field(9));
    QWidget::setTabOrder(w.field(9), w.field(5));
    // With the tab order 4 then 9 then 5, Return from 4 goes to 9, passing over 5 to 8.
    QCOMPARE(binding.moveFocus(4, ui::vbkey::Return, 0), w.field(9));

    // a key that accepts nothing moves nothing
    QCOMPARE(binding.moveFocus(9, ui::vbkey::Tab, 0), nullptr);
    QCOMPARE(QApplication::focusWidget(), w.field(9));

    // the last field: the focus stays, it never goes round to the code field
    w.field(10)->setFocus();
    // nullptr means no move was made, and the focus stays where it was.
    QCOMPARE(binding.moveFocus(10, ui::vbkey::Return, 0), nullptr);
    QCOMPARE(QApplication::focusWidget(), w.field(10));
    // and the code field has no field before it
    w.field(0)->setFocus();
    QCOMPARE(binding.moveFocus(0, ui::vbkey::Up, 0), nullptr);
    // An index outside the binding moves nothing.
    QCOMPARE(binding.moveFocus(-1, ui::vbkey::Return, 0), nullptr);
}

// Creates the application object that widgets need and runs the slots. init and cleanup wrap each
// test function and each data row.
QTEST_MAIN(TestFormBinding)
#include "TestFormBinding.moc"
