#pragma once

#include "platform/core/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vta::lookup {

// The one entry point through which every window opens a lookup. A caller hands it a
// statement or a bare table name; a bare name becomes a statement from the query-mask file
// or from the table's own columns. The controller shows the list (or tree) window modally
// and keeps the operator's choice in ValorDevuelto, Valores and Cantidades until the next
// lookup. Checks and CampoDevuelto do not survive a lookup: set them before each call.
class Lib_ClsCons3 {
public:
    // Reads the stock and like-search settings.
    Lib_ClsCons3();
    ~Lib_ClsCons3();

    Variant StkNivel1, StkNivel2, StkNivel3, StkNivel4;
    QString MuestraStock;
    QStringList CmpsDevueltos;
    QList<Variant> Valores;
    QList<Variant> Cantidades;
    bool Checks = false;
    Variant ValorDevuelto;
    QString gConnString;
    QString gRutaMascaraConsultas;
    bool gUsarMascarasConsultas = false;
    bool UsaCantidades = false;
    QString CampoDevuelto;

    // A check-list of options: "1" in front marks an option shown ticked. The ticked
    // options' texts come back in Valores. `CmpsDevueltos` is accepted and not used.
    void CheckOpciones(const QString &Titulo, QStringList *CmpsDevueltos, const QStringList &Opc);
    // A single-choice list of `Opc`; the chosen text, empty when cancelled.
    QString MenuOpciones(const QString &Titulo, const QStringList &Opc);
    // Runs a lookup. `SQL` is a statement or a bare table/view name; `CmpsDevueltos` (may be
    // null) names the columns whose values come back in Valores, and is emptied afterwards;
    // `Clave` is the initial search text; `CampoBusqueda` and `Where` are in-out.
    void ConsultaSearch(const QString &SQL, QStringList *CmpsDevueltos, const QString &Clave,
                        QString &CampoBusqueda, QString &Where, const QString &SentenciaOpcional = {},
                        bool TreeView = false, const QString &ValoresDefault = {});
    // Each line of the text file as a row; the chosen line, empty when cancelled.
    // `Separador` is accepted and not used.
    QString ConsultaDesdeArchivo(const QString &Titulo, const QString &QueArchivo,
                                 const QString &Separador = {});

    // The like-search setting handed to the list window ("UsaConsultaLike" is "SI").
    bool usesLikeSearch() const { return m_likeSearch; }

private:
    // The statement of a lookup; nothing when it must not run (the mask needs configuring).
    std::optional<QString> chooseStatement(const QString &SQL, QString &CampoBusqueda, QString &Where,
                                           const QString &SentenciaOpcional, int limit);
    QString tableStatement(const QString &table, QString &CampoBusqueda, const QString &Where,
                           const QString &SentenciaOpcional, int limit);
    void showList(const QString &statement, QStringList *CmpsDevueltos, const QString &Clave,
                  const QString &CampoBusqueda, const QString &ValoresDefault);
    void showTree(const QString &statement, QStringList *CmpsDevueltos);

    bool m_likeSearch = false;
};

// The controller the program shares, created on first use.
Lib_ClsCons3 &lookupController();

} // namespace vta::lookup
