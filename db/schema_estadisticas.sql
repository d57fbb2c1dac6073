-- Statistics database QX_ESTADISTICAS, shared by every company of the server.
-- The programs keep their server-wide settings in it (command time-out, remote base);
-- its settings table has the same layout as the company's.

-- Server-wide settings: one row per key (stored upper-cased and trimmed).
CREATE TABLE dbo.TA_CONFIGURACION (
    Grupo varchar(50) NULL,
    Clave varchar(100) NOT NULL,
    Valor varchar(1000) NULL,
    PoliticaNegocio bit NOT NULL DEFAULT 0,
    ValorAux varchar(1000) NULL,
    CONSTRAINT PK_TA_CONFIGURACION PRIMARY KEY (Clave)
);
GO
