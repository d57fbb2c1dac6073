-- Company database of the suite, as the technicians program reads and writes it.
-- Plain T-SQL for SQL Server; the same text is adapted for SQLite and PostgreSQL.
--
-- House conventions kept here:
--  * Codes are fixed-width text with the digits right-aligned ("   1", "  12"): the
--    save formats every text column of 29 characters or fewer to its full declared
--    size, and the next code is MAX(code) + 1, which only works because the padding
--    makes text order equal numeric order.
--  * Free-text columns that the save must store trimmed (names, position, telephone,
--    associated user...) are therefore declared wider than 29 characters.
--  * Flags are bit columns: the program compares and assigns them as 0 and 1.
--  * Many V_ / VT_ names are tables: the programs insert into them and replicate them.
--    The SS_ names are synonyms of shared tables on the suite's servers; they are
--    views here so that every engine can hold them.
--  * No foreign keys: the group replication copies one table at a time into other
--    databases (and deletes there), a supplier may exist in VT_PROVEEDORES without its
--    account in MA_CUENTAS, and a province or user code is checked by the window, not
--    by the server. A foreign key would turn those legitimate states into failures.
--
-- One statement per block; GO ends each block, as SQL Server needs it around views.

-- Shared settings of the company: one row per key (stored upper-cased and trimmed).
CREATE TABLE dbo.TA_CONFIGURACION (
    Grupo varchar(50) NULL,
    Clave varchar(100) NOT NULL,
    Valor varchar(1000) NULL,
    PoliticaNegocio bit NOT NULL DEFAULT 0,
    ValorAux varchar(1000) NULL,
    CONSTRAINT PK_TA_CONFIGURACION PRIMARY KEY (Clave)
);
GO

-- Application users of every program of the suite; SISTEMA tells which one.
-- Password holds the support library's encoding, never the plain text.
-- Administrador is numeric on purpose: the program tests its text for "1".
CREATE TABLE dbo.TA_USUARIOS (
    NOMBRE varchar(30) NOT NULL,
    SISTEMA varchar(10) NOT NULL,
    Password varchar(100) NULL,
    NombreCompleto varchar(60) NULL,
    GRUPO varchar(30) NULL,
    Administrador smallint NULL DEFAULT 0,
    Unegocio varchar(4) NULL,
    verproforma bit NULL DEFAULT 0,
    Baja bit NOT NULL DEFAULT 0,
    CONSTRAINT PK_TA_USUARIOS PRIMARY KEY (NOMBRE, SISTEMA)
);
GO

-- Entries of the suite's menu; Proceso is the executable an entry starts.
CREATE TABLE dbo.TA_MENU (
    Menu varchar(10) NOT NULL,
    Clave varchar(10) NOT NULL,
    Nombre varchar(60) NOT NULL,
    Proceso varchar(100) NULL,
    CONSTRAINT PK_TA_MENU PRIMARY KEY (Menu, Clave)
);
GO

-- Which menu entries (TAREA = TA_MENU.Clave) each user may run.
CREATE TABLE dbo.TA_TAREAS (
    USUARIO varchar(30) NOT NULL,
    SISTEMA varchar(10) NOT NULL,
    TAREA varchar(10) NOT NULL,
    CONSTRAINT PK_TA_TAREAS PRIMARY KEY (USUARIO, SISTEMA, TAREA)
);
GO

-- Access log: one row per program run; EGRESO stays NULL when the run ended abnormally.
CREATE TABLE dbo.Control_Acceso (
    ID int IDENTITY(1,1) NOT NULL,
    Maquina varchar(100) NULL,
    Usuario varchar(50) NULL,
    Formulario varchar(100) NULL,
    Tarea varchar(100) NULL,
    Ingreso datetime NULL,
    EGRESO datetime NULL,
    NombreUsuario varchar(50) NULL,
    CONSTRAINT PK_Control_Acceso PRIMARY KEY (ID)
);
GO

-- Error table: one row per transactional script that failed, with the whole batch.
CREATE TABLE dbo.AUX_ERR (
    ID int IDENTITY(1,1) NOT NULL,
    Proceso varchar(100) NULL,
    fecha datetime NULL,
    Error int NULL,
    Descripcion varchar(250) NULL,
    SQL text NULL,
    PC varchar(100) NULL,
    Usuario varchar(50) NULL,
    CONSTRAINT PK_AUX_ERR PRIMARY KEY (ID)
);
GO

-- Audit of actions on vouchers and master rows (A add, M modify, B delete, ER error).
-- The replication catalog's natural key (TC, IdComprobante, IdComplemento, Tipo_accion,
-- FECHAHORA, SYSTEMUSER) is not unique within one minute, so the row has its own ID.
CREATE TABLE dbo.V_MV_CPTEACCIONES (
    ID int IDENTITY(1,1) NOT NULL,
    TC varchar(4) NOT NULL,
    IdComprobante varchar(50) NOT NULL,
    IdComplemento int NOT NULL DEFAULT 0,
    Tipo_accion varchar(2) NOT NULL,
    FECHAHORA datetime NULL,
    Usuario varchar(50) NULL,
    PC varchar(100) NULL,
    SYSTEMUSER varchar(255) NULL,
    Proceso varchar(255) NULL,
    ProcesoLote varchar(25) NULL,
    Cuenta varchar(15) NULL,
    CONSTRAINT PK_V_MV_CPTEACCIONES PRIMARY KEY (ID)
);
GO

-- Provinces (the suite's "estados"), described by the technicians window.
CREATE TABLE dbo.TA_ESTADOS (
    CODIGO varchar(4) NOT NULL,
    DESCRIPCION varchar(50) NOT NULL,
    CONSTRAINT PK_TA_ESTADOS PRIMARY KEY (CODIGO)
);
GO

-- The technicians: the table this program maintains. Deleting only sets Baja.
-- The supplier of a technician lives in TA_CONFIGURACION ("TECNICO_PROVEEDOR_" + code).
CREATE TABLE dbo.V_TA_TECNICOS (
    IdTecnico varchar(4) NOT NULL,
    Nombre varchar(50) NOT NULL,
    Cargo varchar(40) NULL,
    Domicilio varchar(60) NULL,
    Localidad varchar(40) NULL,
    IdProvincia varchar(4) NULL,
    Telefono varchar(30) NULL,
    CostoHora money NULL DEFAULT 0,
    Fotografia varchar(255) NULL,
    UsuarioAsociado varchar(30) NULL,
    SistemaAsociado varchar(10) NULL,
    OcultarCliente bit NULL DEFAULT 0,
    Baja bit NULL DEFAULT 0,
    CONSTRAINT PK_V_TA_TECNICOS PRIMARY KEY (IdTecnico)
);
GO

-- Services (tasks) the company performs; listed in the technicians' price-list grid.
CREATE TABLE dbo.V_TA_TAREAS (
    IdTarea varchar(4) NOT NULL,
    Descripcion varchar(60) NOT NULL,
    CONSTRAINT PK_V_TA_TAREAS PRIMARY KEY (IdTarea)
);
GO

-- Business units; TA_USUARIOS.Unegocio and the warehouses point here.
CREATE TABLE dbo.V_TA_UnidadNegocio (
    Codigo varchar(4) NOT NULL,
    Descripcion varchar(50) NOT NULL,
    CONSTRAINT PK_V_TA_UnidadNegocio PRIMARY KEY (Codigo)
);
GO

-- Chart of accounts and trading partners: every customer and supplier has its account here.
CREATE TABLE dbo.MA_CUENTAS (
    CODIGO varchar(15) NOT NULL,
    DESCRIPCION varchar(60) NOT NULL,
    TIPO char(1) NULL,
    CUIT varchar(13) NULL,
    DADA_DE_BAJA bit NOT NULL DEFAULT 0,
    CONSTRAINT PK_MA_CUENTAS PRIMARY KEY (CODIGO)
);
GO

-- Suppliers with their commercial data (the supplier lookup reads it).
CREATE TABLE dbo.VT_PROVEEDORES (
    CODIGO varchar(15) NOT NULL,
    RAZON_SOCIAL varchar(60) NOT NULL,
    CUIT varchar(13) NULL,
    DOMICILIO varchar(60) NULL,
    LOCALIDAD varchar(40) NULL,
    IDPROVINCIA varchar(4) NULL,
    TELEFONO varchar(30) NULL,
    CONTACTO varchar(50) NULL,
    FECHAALTA datetime NULL,
    DADA_DE_BAJA bit NOT NULL DEFAULT 0,
    CONSTRAINT PK_VT_PROVEEDORES PRIMARY KEY (CODIGO)
);
GO

-- Customers with their commercial data (named by the default lookup masks).
CREATE TABLE dbo.VT_CLIENTES (
    CODIGO varchar(15) NOT NULL,
    RAZON_SOCIAL varchar(60) NOT NULL,
    CONTACTO varchar(50) NULL,
    CUIT varchar(13) NULL,
    DOMICILIO varchar(60) NULL,
    LOCALIDAD varchar(40) NULL,
    IDPROVINCIA varchar(4) NULL,
    TELEFONO varchar(30) NULL,
    FECHAALTA datetime NULL,
    DADA_DE_BAJA bit NOT NULL DEFAULT 0,
    CONSTRAINT PK_VT_CLIENTES PRIMARY KEY (CODIGO)
);
GO

-- Cash registers; the status bar shows the register of the session.
CREATE TABLE dbo.V_TA_Cajas (
    IdCajas varchar(4) NOT NULL,
    Descripcion varchar(50) NULL,
    CONSTRAINT PK_V_TA_Cajas PRIMARY KEY (IdCajas)
);
GO

-- Point-of-sale terminals with databases of their own; saved master rows are copied
-- to those with INTERNET = 0 and BAJA = 0. The OL_Excepto flags hold back a kind of data.
CREATE TABLE dbo.V_TA_TPV (
    Codigo varchar(4) NOT NULL,
    Descripcion varchar(50) NOT NULL,
    Server varchar(100) NULL,
    Dbname varchar(50) NULL,
    Usuario varchar(50) NULL,
    INTERNET bit NOT NULL DEFAULT 0,
    BAJA bit NOT NULL DEFAULT 0,
    CONECTADO bit NOT NULL DEFAULT 0,
    ULTIMA_DETECCION datetime NULL,
    OL_ExceptoArticulos bit NOT NULL DEFAULT 0,
    OL_ExceptoPrecios bit NOT NULL DEFAULT 0,
    OL_ExceptoCuentas bit NOT NULL DEFAULT 0,
    OL_ExceptoTablas bit NOT NULL DEFAULT 0,
    PEND_CLIENTES bit NOT NULL DEFAULT 0,
    PEND_PROVEEDORES bit NOT NULL DEFAULT 0,
    PEND_TABLAS bit NOT NULL DEFAULT 0,
    PEND_ARTICULOS bit NOT NULL DEFAULT 0,
    PEND_PRECIOS bit NOT NULL DEFAULT 0,
    CONSTRAINT PK_V_TA_TPV PRIMARY KEY (Codigo)
);
GO

-- Article families: a coded hierarchy, each level two more characters (01, 0101 ...).
CREATE TABLE dbo.V_TA_FAMILIAS (
    IdFamilia varchar(10) NOT NULL,
    Descripcion varchar(60) NOT NULL,
    CONSTRAINT PK_V_TA_FAMILIAS PRIMARY KEY (IdFamilia)
);
GO

-- Articles (the lookups read them through VT_MA_ARTICULOS).
CREATE TABLE dbo.V_MA_ARTICULOS (
    IDARTICULO varchar(25) NOT NULL,
    DESCRIPCION varchar(60) NOT NULL,
    IDFAMILIA varchar(10) NULL,
    IDUNIDAD varchar(4) NULL,
    COSTO money NULL DEFAULT 0,
    PRECIO1 money NULL DEFAULT 0,
    PRECIO2 money NULL DEFAULT 0,
    PUNTOPEDIDO numeric(12,2) NULL DEFAULT 0,
    PESO float NULL,
    FECHAALTA datetime NULL,
    SUSPENDIDO bit NOT NULL DEFAULT 0,
    CONSTRAINT PK_V_MA_ARTICULOS PRIMARY KEY (IDARTICULO)
);
GO

-- Warehouses.
CREATE TABLE dbo.V_TA_DEPOSITO (
    IdDeposito varchar(4) NOT NULL,
    Descripcion varchar(50) NOT NULL,
    UnidadNegocio varchar(4) NULL,
    CONSTRAINT PK_V_TA_DEPOSITO PRIMARY KEY (IdDeposito)
);
GO

-- Stock of each article in each warehouse.
CREATE TABLE dbo.V_MV_STOCK (
    IDARTICULO varchar(25) NOT NULL,
    IDDEPOSITO varchar(4) NOT NULL,
    CANTIDAD numeric(14,3) NOT NULL DEFAULT 0,
    CONSTRAINT PK_V_MV_STOCK PRIMARY KEY (IDARTICULO, IDDEPOSITO)
);
GO

-- Stock shortages reported from an article lookup (F12).
CREATE TABLE dbo.V_MV_FALTANTES (
    ID int IDENTITY(1,1) NOT NULL,
    FechaHora datetime NULL,
    IdArticulo varchar(25) NULL,
    Descripcion varchar(100) NULL,
    Usuario varchar(50) NULL,
    CONSTRAINT PK_V_MV_FALTANTES PRIMARY KEY (ID)
);
GO

-- Cost centres (a coded hierarchy offered by the tree lookup).
CREATE TABLE dbo.TA_CCOSTO (
    CODIGO varchar(10) NOT NULL,
    DESCRIPCION varchar(60) NOT NULL,
    CONSTRAINT PK_TA_CCOSTO PRIMARY KEY (CODIGO)
);
GO

-- Customs tariff positions (a coded hierarchy offered by the tree lookup).
CREATE TABLE dbo.MA_POSICIONES (
    IDPOSICION varchar(15) NOT NULL,
    DESCRIPCION varchar(100) NOT NULL,
    CONSTRAINT PK_MA_POSICIONES PRIMARY KEY (IDPOSICION)
);
GO

-- Accounting entries; only here because the shared synonym SS_MV_ASIENTOS names it.
CREATE TABLE dbo.MV_ASIENTOS (
    CUENTA varchar(15) NOT NULL,
    SECUENCIA int NOT NULL,
    TC varchar(4) NOT NULL,
    SUCURSAL varchar(4) NOT NULL,
    NUMERO varchar(8) NOT NULL,
    LETRA char(1) NOT NULL,
    [NUMERO ASIENTO] int NOT NULL,
    MES_OPERATIVO tinyint NOT NULL,
    FECHA datetime NULL,
    DETALLE varchar(100) NULL,
    DEBE money NOT NULL DEFAULT 0,
    HABER money NOT NULL DEFAULT 0,
    CONSTRAINT PK_MV_ASIENTOS PRIMARY KEY (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO)
);
GO

-- Daily account balances; only here because a shared synonym names it.
CREATE TABLE dbo.AC_CUENTASDIARIO (
    CUENTA varchar(15) NOT NULL,
    FECHA datetime NOT NULL,
    DEBE money NOT NULL DEFAULT 0,
    HABER money NOT NULL DEFAULT 0,
    CONSTRAINT PK_AC_CUENTASDIARIO PRIMARY KEY (CUENTA, FECHA)
);
GO

-- Daily account balances per cost centre; only here because a shared synonym names it.
CREATE TABLE dbo.AC_CUENTASDIARIO_CCOSTO (
    CUENTA varchar(15) NOT NULL,
    CCOSTO varchar(10) NOT NULL,
    FECHA datetime NOT NULL,
    DEBE money NOT NULL DEFAULT 0,
    HABER money NOT NULL DEFAULT 0,
    CONSTRAINT PK_AC_CUENTASDIARIO_CCOSTO PRIMARY KEY (CUENTA, CCOSTO, FECHA)
);
GO

-- Articles as the lookups show them: family name and stock on hand beside each article.
CREATE VIEW dbo.VT_MA_ARTICULOS AS
SELECT a.IDARTICULO, a.DESCRIPCION, a.IDFAMILIA, f.Descripcion AS FAMILIA, a.IDUNIDAD,
       a.PRECIO1, a.PRECIO2, a.PUNTOPEDIDO,
       COALESCE((SELECT SUM(s.CANTIDAD) FROM dbo.V_MV_STOCK s WHERE s.IDARTICULO = a.IDARTICULO), 0) AS Stock,
       a.SUSPENDIDO
FROM dbo.V_MA_ARTICULOS a
LEFT JOIN dbo.V_TA_FAMILIAS f ON f.IdFamilia = a.IDFAMILIA;
GO

-- The synonyms through which non-administrators reach the shared tables. On the suite's
-- servers they may point at a common database of the group; here they show the
-- company's own tables.
CREATE VIEW dbo.SS_MA_CUENTAS AS SELECT * FROM dbo.MA_CUENTAS;
GO
CREATE VIEW dbo.SS_V_TA_DEPOSITO AS SELECT * FROM dbo.V_TA_DEPOSITO;
GO
CREATE VIEW dbo.SS_MV_ASIENTOS AS SELECT * FROM dbo.MV_ASIENTOS;
GO
CREATE VIEW dbo.SS_V_TA_FAMILIAS AS SELECT * FROM dbo.V_TA_FAMILIAS;
GO
CREATE VIEW dbo.SS_V_TA_CAJAS AS SELECT * FROM dbo.V_TA_Cajas;
GO
CREATE VIEW dbo.SS_AC_CUENTASDIARIO AS SELECT * FROM dbo.AC_CUENTASDIARIO;
GO
-- The suite spells this synonym with an underscore between CUENTAS and DIARIO.
CREATE VIEW dbo.SS_AC_CUENTAS_DIARIO_CCOSTO AS SELECT * FROM dbo.AC_CUENTASDIARIO_CCOSTO;
GO
