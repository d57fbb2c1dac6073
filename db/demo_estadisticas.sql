-- Demo contents of the statistics database QX_ESTADISTICAS (load after schema_estadisticas.sql).

-- Command time-out of every program, in seconds.
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('BaseDeDatos', 'TIMEOUT', '90', 0);
GO
