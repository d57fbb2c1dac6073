#pragma once

#include "platform/core/Variant.h"

#include <QString>

namespace vta::data {
class DB_Dll;
}

namespace vta::app {

// The suite's settings that the start-up loads once from TA_CONFIGURACION (every field is
// named after its key) and only reads afterwards.
struct Configuracion {
    QString TablaConfiguracion; // the settings table; "TA_CONFIGURACION" while empty

    bool MostrarStockenConsultas = false;
    QString TituloClientes;
    QString TituloProveedores;
    bool EXIGECLAVECONSULTALIKEARTICULOS = false;
    bool UsaConsultaLike = false;
    QString CantidadDecimales; // untrimmed
    bool SS_CONFIDENCIALIDAD = false;
    bool UsaMultilesMonedas = false;
    bool UsaFacturaProforma = false;
    bool USACCOSTO = false;
    bool USA_STK_STOCK_UDKG = false;
    QString UNegocio; // the session user's business unit, "   1" when it has none
    QString UNIDADDEMEDIDA_M3;
    QString UNIDADDEMEDIDA_BL;
    QString UNIDADDEMEDIDA_KG;
    qint16 PERIODO = 0;
    bool RazonSocialPorUneg = false;
    bool VALIDACODIGOBARRA = false;
    bool ModuloOrdenDeTrabajo = false;
    bool V_ModificaCPrecio = false;
    bool C_ModificaCPrecio = false;
    bool MADERERA = false;
    QString MAD_TIRAS;
    QString MAD_P2;
    QString MAD_ML;
    QString MAD_M2;
    QString MAD_HOJAS;
    QString MAD_ML_P2;
    QString MAD_M2_P2;
    QString MAD_ML_M2;
    QString CuentaCtroDist;
    qint64 MaxDto = 0;         // ten-thousandths
    qint64 MaxDtoProforma = 0; // ten-thousandths
    bool PideClave_StockNeg = false;
    bool PideClave_MarkUpBase = false;
    bool PideClave_LimiteCredito = false;
    bool SS_BloqueoActivo = false;
    bool UTILIZARFECHADIA = false;
    bool AsignacionAutomaticaDeLoteING = false;
    bool AsignacionAutomaticaDeLoteINGOP = false;
    qint16 CONDIVAEMPRESA = 0;
    QString Top_Default;
    QString RutaDocumentoTareas; // application folder + "QXDOCTareas.qdx"
};

Configuracion &configuracion();
void resetConfiguracion();
// The table the settings are read from and written to: "TA_CONFIGURACION" until the
// loader names it.
QString settingsTableName();

// A setting of the company database: its Valor, and ValorAux through `ValorAux`. A key
// that is not there reads " " (callers trim); without an open session the result is "".
// "THEME" reads "1" when blank. Errors are shown once, with an OK button.
QString Cfg(const QString &Clave, QString *ValorAux = nullptr);
// Whether the last Cfg or CfgQX of this thread could not read the settings (no session, or
// an error the operator was told): its " " then says nothing of the key.
bool lastSettingReadFailed();
// Writes a setting: a new key is inserted, an existing one keeps its row and gets group,
// value and flag (and ValorAux when one is given). The key is stored upper-cased and
// trimmed; with Recortar the texts are trimmed too.
void GrabaCfg(const QString &Clave, const Variant &Valor, const QString &ValorAux = {},
              bool PoliticaNegocio = false, const QString &Grupo = {}, bool Recortar = true);
// The same two on the statistics database (QX_ESTADISTICAS).
QString CfgQX(const QString &Clave, QString *ValorAux = nullptr);
void GrabaCfgQX(const QString &Clave, const Variant &Valor, const QString &ValorAux = {},
                bool PoliticaNegocio = false, const QString &Grupo = {}, bool Recortar = true);

// Loads every start-up setting into configuracion(); a failing setting keeps its value.
// `CarpetaAplicacion` is the application folder, ending in "/".
void CargaConfiguracion(const QString &CarpetaAplicacion);

// The session user's part of the settings, for gUsuarioSistema: UsaFacturaProforma (the
// company's setting, refined by the user's permission) and UNegocio ("   1" for a user
// without one). Part of CargaConfiguracion; run again when another user logs in.
void loadUserSettings();

// The setting kinds of the loader, for its tests.
bool flagSi(const QString &value);   // True exactly when "SI"
bool flagNo(const QString &value);   // True unless "NO"
bool flagTres(const QString &value); // False when blank or "NO"

} // namespace vta::app
