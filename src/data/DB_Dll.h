#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/Variant.h"
#include "platform/ui/FileDialog.h"

#include <QString>

#include <optional>

namespace vta::data {

// One database session and every operation the program runs on it: opening and
// re-opening the connection, executing statements and opening recordsets, the lookups
// and code generators, the schema utilities and the layer's own error treatment. The
// program keeps a main instance (mainDb()); replication and the point-of-sale checks open
// instances of their own.
//
// The fields are public, as the rest of the program reads and writes them.
class DB_Dll {
public:
    DB_Dll();
    ~DB_Dll();
    DB_Dll(const DB_Dll &) = delete;
    DB_Dll &operator=(const DB_Dll &) = delete;

    ui::FileDialog CmdDlg;   // lets the operator pick a database file
    bool gOpenFlag = false;  // the last open or reconnect succeeded
    Variant gIgnoraPassWord; // read as Boolean: open a protected file with gUserPassWord
    ado::Connection gCnn;
    QString gProveedor; // "SQLOLEDB" when empty at open time
    QString gServidor;  // a "#" anywhere marks an Oracle server
    QString gDBName;    // database, Oracle data source or database file
    QString gUsuario;
    QString gUserPassWord;
    bool gEsAdmin = false;
    QString gConnString;     // the string the last open used
    QString gExtended;       // appended verbatim to every built SQL Server string
    QString gLogErr;         // the error log's path (ArchivoErrores)
    ado::Recordset glrcs;    // kept for the suite's callers; unused here
    Variant gCursorLocation; // kept for the suite's callers; unused here
    QString gDsn;            // kept for the suite's callers; unused here

    static QString pJETOLEDB40();
    static QString pJETOLEDB35();
    static QString pSQLOLEDB();

    // The error log: gLogErr when set, otherwise QXERR.LOG in the program's folder.
    Variant ArchivoErrores() const;
    void setArchivoErrores(const Variant &path);

    // --- Connection ---------------------------------------------------------------------
    // Opens gCnn with ConnString, or with the string built from the fields; asks for the
    // parameters first with PideParametrosSQL. The outcome is gOpenFlag and, with
    // ValidaAdmin, gEsAdmin from the users table.
    void OpenServerADODB(bool PideParametrosSQL, int lCursor, const QString &ConnString, bool ValidaAdmin,
                         bool MuestraError);
    // Whether the users table marks `usuario` as an administrator (gEsAdmin of an open that
    // validates it); false when the user has no row.
    bool isAdministrator(const QString &usuario);
    // Opens a database file (a SQLite file stands for the Access file), letting the
    // operator pick it when gDBName is empty.
    void OpenLocalADODB(const QString &ConnString, const QString &CadenaID, const QString &CadenaPWD);
    // Closes and re-opens gCnn with its own string; gOpenFlag tells the outcome.
    void ReintentaConectar();

    // --- Statements and recordsets -------------------------------------------------------
    // Runs the text (after the rewriting step; the caller's variable is rewritten). A lost
    // connection is re-established up to three times, then the operator decides; other
    // errors end quietly and are read from gCnn.Errors(). With LRCS the returned rows go
    // there.
    void EjecutaConsultaSQL(QString &SentenciaSQL, qint64 *RecordsAffected = nullptr,
                            ado::Recordset *LRCS = nullptr);
    // The same without reconnecting; unexpected errors are shown to the operator.
    void EjecutaConsultaRSQL(QString &SentenciaSQL, qint64 *RecordsAffected = nullptr,
                             ado::Recordset *LRCS = nullptr);
    // Closes LRCS if open and opens it on the query, on Conexionactiva or gCnn.
    void AbrirRecordset(QString &SentenciaSQL, ado::Recordset &LRCS,
                        ado::Connection *Conexionactiva = nullptr, int CursorType = 0, int LockType = 1,
                        int Options = -1, bool ConvOracle = true);
    // Closes the recordset if open; a pending edit is cancelled first.
    void CierraRecordset(ado::Recordset &LRCSTEMP);
    // Members the suite's interface keeps; they do nothing.
    void QConsulta() {}
    void QGridConsulta() {}

    // --- Lookups and code generation -----------------------------------------------------
    bool ExisteEnTabla(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                       ado::Recordset *LRCS = nullptr, const Variant &Tipodato = Variant(8),
                       const QString &Condicion = {}, bool SoloLectura = true);
    bool ExisteEnTablaST(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                         ado::Recordset *LRCS = nullptr, const Variant &Tipodato = Variant(8),
                         const QString &Condicion = {}, bool SoloLectura = true);
    // The text of CampoDevuelto in the first matching row, "" when none; Empty when the
    // session is not open.
    // Whether the last DatosTabla could not read its table (the error was already told):
    // an empty description then says nothing of the code looked for.
    bool lastLookupFailed() const { return m_lastLookupFailed; }
    Variant DatosTabla(const QString &Tabla, const QString &ValorBuscado, const QString &CampoDevuelto,
                       const QString &Campo, const Variant &Tipodato = Variant(8),
                       const QString &Condicion = {}, bool UsaTrim = true, bool IgnoraError = false);
    // Highest value (Empty for an empty table); errors reach the caller. On V_MA_ARTICULOS
    // codes starting with 0 are skipped and *Condicion is extended accordingly.
    Variant BuscaMaximo(const QString &QueTabla, const QString &QueCampo, const Variant &Tipo = {},
                        QString *Condicion = nullptr);
    Variant BuscaMinimo(const QString &QueTabla, const QString &QueCampo, const Variant &Tipo = {},
                        const QString &Condicion = {});
    Variant BuscaUltimoCodigo(const QString &QueTabla, const QString &QueCampo, const Variant &Tipo = {},
                              const QString &Condicion = {});

    // --- Schema --------------------------------------------------------------------------
    bool ExisteTablaDB(const QString &Tabla);
    bool ExisteCampoDB(const QString &Tabla, const QString &Campo);
    bool VerCampoDB(const QString &Tabla, const QString &Campo, bool Agregar, const QString &Tipo,
                    bool PermiteNulos, const std::optional<QString> &ValorDefault = {});
    void AddField(const QString &Tabla, const QString &Campo, const QString &Tipo, bool PermiteNulos,
                  const std::optional<QString> &ValorDefault = {});
    QString SS_TSinonimos(const QString &sql) const;
    QString ORACLE_Dicc(const QString &sql) const;

    // --- Error treatment -----------------------------------------------------------------
    // Shows the error (Botones, by default Abort/Retry/Ignore with the critical icon),
    // logs the answer and returns it; an error numbered 0 returns 0 at once.
    int TratamientoErrores(const RuntimeError &error, std::optional<int> Botones = {},
                           const std::optional<QString> &Rutina = {});

private:
    enum class Recovery { Reconnected, Ended };
    // After a lost connection: reconnects while `attempts` is below three, then asks the
    // operator after every failed attempt; No requests the end of the program.
    Recovery recoverLostConnection(int &attempts);
    bool lostConnection() const;
    void runOracleScript(const QString &script);
    void executeOnce(const QString &sql, qint64 *RecordsAffected, ado::Recordset *LRCS);
    int lookupErrorAnswer(const RuntimeError &error, int &reconnectAttempts);
    void openServer(int lCursor, bool ValidaAdmin, bool MuestraError);
    bool promptParameters();

    bool m_lastLookupFailed = false;
};

// The main instance: the session the start-up opens and every window uses.
DB_Dll &mainDb();
// Installs `instance` (not owned) as the main instance; nullptr goes back to the
// program's own. Returns what was installed before, so a test can restore it.
DB_Dll *installMainDb(DB_Dll *instance);

} // namespace vta::data
