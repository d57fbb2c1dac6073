-- Demo company: Servicios Técnicos del Litoral S.A., Rosario (Santa Fe, Argentina).
-- Load it after schema.sql into an empty company database.
--
-- Users (this program accepts systems KD000PR and QUOR); passwords are stored encoded:
--   demo       password demo       system KD000PR   administrator
--   supervisor password super2026  system KD000PR
--   operador   password operador   system KD000PR
--   mgarcia    password taller     system KD000PR
--   soporte    password quor2026   system QUOR      administrator
--   contable   password balance    system KD000CO
-- Log in as demo / demo.
--
-- Codes follow the suite: fixed width, digits right-aligned ("   1"). Dates are written
-- day/month/year, as the suite's Spanish servers read them.
-- Every saved technician is copied to the two point-of-sale terminals (databases DEMO_PV1
-- and DEMO_PV2) and to the company group's database DEMO_GRUPO, all on the server DEMO;
-- the demo builder creates those three databases empty, with the company's schema.

SET DATEFORMAT dmy;
GO

-- Settings read at start-up, by the lookups, the technicians window and the replication.
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('EMPRESA', 'RAZONSOCIAL', 'Servicios Técnicos del Litoral S.A.', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('EMPRESA', 'CUIT', '30-71234567-9', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('EMPRESA', 'DOMICILIO', 'Bv. Oroño 1450, Rosario, Santa Fe', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('APARIENCIA', 'THEME', '1', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('APARIENCIA', 'CFONDO', '16776960', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('APARIENCIA', 'CLETRA', '0', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'RUTAIMAGENES', 'Imagenes\ImagenesWeb\', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'RUTA_RUTAABSOLUTAIMAGENES', '', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'PERIODO', '2026', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'FECHAOPERHASTA', '31/12/2026', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'UTILIZARFECHADIA', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'CANTIDADDECIMALES', '2', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'TITULOCLIENTES', 'Clientes', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'TITULOPROVEEDORES', 'Proveedores', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'CONDIVAEMPRESA', '1', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'CONDIVA', '1', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'USAMULTILESMONEDAS', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'USAFACTURAPROFORMA', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'USACCOSTO', 'SI', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'USA_STK_STOCK_UDKG', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'UNIDADDEMEDIDA_M3', 'M3', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'UNIDADDEMEDIDA_BL', 'BL', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'UNIDADDEMEDIDA_KG', 'KG', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'RAZONSOCIALPORUNEG', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'VALIDACODIGOBARRA', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'MODULOORDENDETRABAJO', 'SI', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'V_MODIFICACPRECIO', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'C_MODIFICACPRECIO', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'MADERERA', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'MAXDTO', '15', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'MAXDTOPROFORMA', '10', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'PIDECLAVE_STOCKNEG', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'PIDECLAVE_MARKUPBASE', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'PIDECLAVE_LIMITECREDITO', 'SI', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'SS_CONFIDENCIALIDAD', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'SS_BLOQUEOACTIVO', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'ASIGNACIONAUTOMATICADELOTEING', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'ASIGNACIONAUTOMATICADELOTEINGOP', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'TOP_DEFAULT', '1000', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'TOPCONSART', '1000', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'USACONSULTALIKE', 'SI', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'EXIGECLAVECONSULTALIKEARTICULOS', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'MOSTRARSTOCKENCONSULTAS', 'SI', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'STK_NIVEL1', '32768', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'STK_NIVEL2', '16711680', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'STK_NIVEL3', '33023', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'STK_NIVEL4', '255', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'NOM_PCLASE1', 'Lista mostrador', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'NOM_PCLASE2', 'Lista gremio', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('GRUPO', 'GRP_DESHABILITADO', '0', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('GRUPO', 'GRP_TABLAS', '|V_TA_TECNICOS|V_TA_TAREAS|', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('GRUPO', 'GRP_TIPOS', '111', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('GRUPO', 'GRP_SERVER', 'DEMO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('GRUPO', 'GRP_BASE', 'DEMO_GRUPO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('GRUPO', 'GRP_USER', 'DEMO_GRUPO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'TECNICO_PROVEEDOR_3', 'P0003', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'TECNICO_PROVEEDOR_7', 'P0001', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'TECNICO_PROVEEDOR_12', 'P0005', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'TECNICO_PROVEEDOR_18', 'P0002', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'TECNICO_PROVEEDOR_25', 'P0006', 0);
GO

-- Users. Passwords: the support library's encoding of the plain texts listed above.
INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password, NombreCompleto, GRUPO, Administrador, Unegocio, verproforma, Baja) VALUES ('demo', 'KD000PR', '2807183B', 'Usuario de demostración', 'ADMINISTRADORES', 1, '   1', 1, 0);
INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password, NombreCompleto, GRUPO, Administrador, Unegocio, verproforma, Baja) VALUES ('supervisor', 'KD000PR', '3F170531C1C0A3FFBD', 'Laura Benítez', 'SUPERVISORES', 0, '   1', 0, 0);
INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password, NombreCompleto, GRUPO, Administrador, Unegocio, verproforma, Baja) VALUES ('operador', 'KD000PR', '23121026D296FCBF', 'Carlos Ibarra', 'OPERADORES', 0, '   1', 0, 0);
INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password, NombreCompleto, GRUPO, Administrador, Unegocio, verproforma, Baja) VALUES ('mgarcia', 'KD000PR', '38031938D680', 'Martín García', 'TECNICOS', 0, '   2', 0, 0);
INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password, NombreCompleto, GRUPO, Administrador, Unegocio, verproforma, Baja) VALUES ('soporte', 'QUOR', '3D171A2681C2A1FB', 'Soporte del proveedor', 'ADMINISTRADORES', 1, '   1', 0, 0);
INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password, NombreCompleto, GRUPO, Administrador, Unegocio, verproforma, Baja) VALUES ('contable', 'KD000CO', '2E031935DD91F6', 'Estudio contable externo', 'CONTABLES', 0, '   1', 0, 0);
GO

-- Menu of the suite: the entries that start this program and its neighbours.
INSERT INTO TA_MENU (Menu, Clave, Nombre, Proceso) VALUES ('KD000PR', '0100', 'Archivos maestros', NULL);
INSERT INTO TA_MENU (Menu, Clave, Nombre, Proceso) VALUES ('KD000PR', '0101', 'Técnicos', 'V_TA_Tecnicos');
INSERT INTO TA_MENU (Menu, Clave, Nombre, Proceso) VALUES ('KD000PR', '0102', 'Tareas y servicios', 'V_TA_Tareas');
INSERT INTO TA_MENU (Menu, Clave, Nombre, Proceso) VALUES ('KD000PR', '0103', 'Proveedores', 'VT_Proveedores');
INSERT INTO TA_MENU (Menu, Clave, Nombre, Proceso) VALUES ('KD000PR', '0104', 'Artículos', 'V_MA_Articulos');
INSERT INTO TA_MENU (Menu, Clave, Nombre, Proceso) VALUES ('KD000PR', '0200', 'Informes', NULL);
INSERT INTO TA_MENU (Menu, Clave, Nombre, Proceso) VALUES ('KD000PR', '0201', 'Listado de técnicos', 'rp_tecnicos');
INSERT INTO TA_MENU (Menu, Clave, Nombre, Proceso) VALUES ('KD000PR', '0900', 'Menu Principal', 'KD000PR');
GO

-- Task assignments. mgarcia has none: the access log then records an empty task.
INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('demo', 'KD000PR', '0101');
INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('demo', 'KD000PR', '0102');
INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('demo', 'KD000PR', '0103');
INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('demo', 'KD000PR', '0104');
INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('demo', 'KD000PR', '0201');
INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('demo', 'KD000PR', '0900');
INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('supervisor', 'KD000PR', '0101');
INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('supervisor', 'KD000PR', '0201');
INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('supervisor', 'KD000PR', '0900');
INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('operador', 'KD000PR', '0101');
INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('operador', 'KD000PR', '0900');
GO

-- Provinces of Argentina.
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('   1', 'Buenos Aires');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('   2', 'Ciudad Autónoma de Buenos Aires');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('   3', 'Catamarca');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('   4', 'Chaco');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('   5', 'Chubut');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('   6', 'Córdoba');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('   7', 'Corrientes');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('   8', 'Entre Ríos');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('   9', 'Formosa');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  10', 'Jujuy');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  11', 'La Pampa');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  12', 'La Rioja');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  13', 'Mendoza');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  14', 'Misiones');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  15', 'Neuquén');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  16', 'Río Negro');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  17', 'Salta');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  18', 'San Juan');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  19', 'San Luis');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  20', 'Santa Cruz');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  21', 'Santa Fe');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  22', 'Santiago del Estero');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  23', 'Tierra del Fuego');
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('  24', 'Tucumán');
GO

-- Business units, cash registers and warehouses.
INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion) VALUES ('   1', 'Casa central Rosario');
INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion) VALUES ('   2', 'Sucursal Funes');
INSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('   1', 'Caja mostrador');
INSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('   2', 'Caja taller');
INSERT INTO V_TA_Cajas (IdCajas, Descripcion) VALUES ('   3', 'Caja administración');
INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, UnidadNegocio) VALUES ('   1', 'Depósito central Rosario', '   1');
INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, UnidadNegocio) VALUES ('   2', 'Depósito taller Funes', '   2');
GO

-- Point-of-sale terminals, both active. A terminal that cannot be reached costs a message
-- on every save: set its BAJA to 1 to leave it out.
INSERT INTO V_TA_TPV (Codigo, Descripcion, Server, Dbname, Usuario, INTERNET, BAJA, CONECTADO, OL_ExceptoArticulos, OL_ExceptoPrecios, OL_ExceptoCuentas, OL_ExceptoTablas) VALUES ('   1', 'Punto de venta mostrador Rosario', 'DEMO', 'DEMO_PV1', 'DEMO_PV1', 0, 0, 0, 0, 0, 0, 0);
INSERT INTO V_TA_TPV (Codigo, Descripcion, Server, Dbname, Usuario, INTERNET, BAJA, CONECTADO, OL_ExceptoArticulos, OL_ExceptoPrecios, OL_ExceptoCuentas, OL_ExceptoTablas) VALUES ('   2', 'Punto de venta sucursal Funes', 'DEMO', 'DEMO_PV2', 'DEMO_PV2', 0, 0, 0, 0, 1, 0, 0);
GO

-- Accounts of the suppliers and customers (the supplier box is checked against these).
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPO, CUIT, DADA_DE_BAJA) VALUES ('P0001', 'Distribuidora Eléctrica Rosario S.R.L.', 'P', '30-70811234-5', 0);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPO, CUIT, DADA_DE_BAJA) VALUES ('P0002', 'Frío Sur Repuestos S.A.', 'P', '30-68543210-1', 0);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPO, CUIT, DADA_DE_BAJA) VALUES ('P0003', 'D''Angelo Hnos. S.R.L.', 'P', '30-71022334-8', 0);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPO, CUIT, DADA_DE_BAJA) VALUES ('P0004', 'Ferretería Industrial del Litoral', 'P', '20-22345678-3', 0);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPO, CUIT, DADA_DE_BAJA) VALUES ('P0005', 'Climatización Integral Paraná S.A.', 'P', '30-70455667-2', 0);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPO, CUIT, DADA_DE_BAJA) VALUES ('P0006', 'Gases y Soldaduras del Centro S.A.', 'P', '30-69876543-0', 0);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPO, CUIT, DADA_DE_BAJA) VALUES ('P0007', 'Herramientas Baigorria', 'P', '20-28765432-7', 0);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPO, CUIT, DADA_DE_BAJA) VALUES ('P0008', 'Electrónica Pampeana S.R.L.', 'P', '30-71555888-4', 1);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPO, CUIT, DADA_DE_BAJA) VALUES ('C0001', 'Consorcio Edificio Mirador del Río', 'C', '30-71300400-6', 0);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPO, CUIT, DADA_DE_BAJA) VALUES ('C0002', 'Supermercados La Ribera S.A.', 'C', '30-60011223-9', 0);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPO, CUIT, DADA_DE_BAJA) VALUES ('C0003', 'Clínica San Jerónimo', 'C', '30-54433221-7', 0);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPO, CUIT, DADA_DE_BAJA) VALUES ('C0004', 'Escuela Técnica N° 654', 'C', '30-99887766-1', 0);
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPO, CUIT, DADA_DE_BAJA) VALUES ('C0005', 'Fernández, Julio', 'C', '20-17456123-4', 0);
GO

-- Suppliers. P0008 no longer works with the company (DADA_DE_BAJA = 1).
INSERT INTO VT_PROVEEDORES (CODIGO, RAZON_SOCIAL, CUIT, DOMICILIO, LOCALIDAD, IDPROVINCIA, TELEFONO, CONTACTO, FECHAALTA, DADA_DE_BAJA) VALUES ('P0001', 'Distribuidora Eléctrica Rosario S.R.L.', '30-70811234-5', 'Av. Pellegrini 2150', 'Rosario', '  21', '(0341) 421-8800', 'Gustavo Peralta', '12/03/2015', 0);
INSERT INTO VT_PROVEEDORES (CODIGO, RAZON_SOCIAL, CUIT, DOMICILIO, LOCALIDAD, IDPROVINCIA, TELEFONO, CONTACTO, FECHAALTA, DADA_DE_BAJA) VALUES ('P0002', 'Frío Sur Repuestos S.A.', '30-68543210-1', 'Mitre 845', 'Santa Fe', '  21', '(0342) 455-1200', 'Andrea Molina', '01/07/2016', 0);
INSERT INTO VT_PROVEEDORES (CODIGO, RAZON_SOCIAL, CUIT, DOMICILIO, LOCALIDAD, IDPROVINCIA, TELEFONO, CONTACTO, FECHAALTA, DADA_DE_BAJA) VALUES ('P0003', 'D''Angelo Hnos. S.R.L.', '30-71022334-8', 'San Martín 3320', 'Villa Gobernador Gálvez', '  21', '(0341) 492-3344', 'Rubén D''Angelo', '20/09/2017', 0);
INSERT INTO VT_PROVEEDORES (CODIGO, RAZON_SOCIAL, CUIT, DOMICILIO, LOCALIDAD, IDPROVINCIA, TELEFONO, CONTACTO, FECHAALTA, DADA_DE_BAJA) VALUES ('P0004', 'Ferretería Industrial del Litoral', '20-22345678-3', 'Av. Francia 1210', 'Rosario', '  21', '(0341) 437-9090', 'Hugo Sosa', '05/02/2018', 0);
INSERT INTO VT_PROVEEDORES (CODIGO, RAZON_SOCIAL, CUIT, DOMICILIO, LOCALIDAD, IDPROVINCIA, TELEFONO, CONTACTO, FECHAALTA, DADA_DE_BAJA) VALUES ('P0005', 'Climatización Integral Paraná S.A.', '30-70455667-2', 'Urquiza 640', 'Paraná', '   8', '(0343) 422-5566', 'Silvina Ruiz', '14/11/2019', 0);
INSERT INTO VT_PROVEEDORES (CODIGO, RAZON_SOCIAL, CUIT, DOMICILIO, LOCALIDAD, IDPROVINCIA, TELEFONO, CONTACTO, FECHAALTA, DADA_DE_BAJA) VALUES ('P0006', 'Gases y Soldaduras del Centro S.A.', '30-69876543-0', 'Av. Colón 4480', 'Córdoba', '   6', '(0351) 480-7700', 'Marcelo Ferreyra', '03/04/2020', 0);
INSERT INTO VT_PROVEEDORES (CODIGO, RAZON_SOCIAL, CUIT, DOMICILIO, LOCALIDAD, IDPROVINCIA, TELEFONO, CONTACTO, FECHAALTA, DADA_DE_BAJA) VALUES ('P0007', 'Herramientas Baigorria', '20-28765432-7', 'Av. San Martín 1850', 'Granadero Baigorria', '  21', '(0341) 471-2211', 'Pablo Acosta', '22/08/2021', 0);
INSERT INTO VT_PROVEEDORES (CODIGO, RAZON_SOCIAL, CUIT, DOMICILIO, LOCALIDAD, IDPROVINCIA, TELEFONO, CONTACTO, FECHAALTA, DADA_DE_BAJA) VALUES ('P0008', 'Electrónica Pampeana S.R.L.', '30-71555888-4', 'Sarmiento 410', 'San Nicolás de los Arroyos', '   1', '(0336) 442-6655', 'Verónica Díaz', '10/01/2014', 1);
GO

-- Customers.
INSERT INTO VT_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, CUIT, DOMICILIO, LOCALIDAD, IDPROVINCIA, TELEFONO, FECHAALTA, DADA_DE_BAJA) VALUES ('C0001', 'Consorcio Edificio Mirador del Río', 'Administración Paz', '30-71300400-6', 'Av. de la Costa 2100', 'Rosario', '  21', '(0341) 440-1010', '15/05/2019', 0);
INSERT INTO VT_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, CUIT, DOMICILIO, LOCALIDAD, IDPROVINCIA, TELEFONO, FECHAALTA, DADA_DE_BAJA) VALUES ('C0002', 'Supermercados La Ribera S.A.', 'Jefe de mantenimiento', '30-60011223-9', 'Av. Alberdi 1300', 'Rosario', '  21', '(0341) 453-0000', '02/02/2018', 0);
INSERT INTO VT_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, CUIT, DOMICILIO, LOCALIDAD, IDPROVINCIA, TELEFONO, FECHAALTA, DADA_DE_BAJA) VALUES ('C0003', 'Clínica San Jerónimo', 'Ing. Patricia Ledesma', '30-54433221-7', 'Santa Fe 1450', 'Rosario', '  21', '(0341) 420-6000', '09/09/2020', 0);
INSERT INTO VT_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, CUIT, DOMICILIO, LOCALIDAD, IDPROVINCIA, TELEFONO, FECHAALTA, DADA_DE_BAJA) VALUES ('C0004', 'Escuela Técnica N° 654', 'Dirección', '30-99887766-1', 'Av. Provincias Unidas 150', 'Rosario', '  21', '(0341) 458-1212', '01/03/2022', 0);
INSERT INTO VT_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, CUIT, DOMICILIO, LOCALIDAD, IDPROVINCIA, TELEFONO, FECHAALTA, DADA_DE_BAJA) VALUES ('C0005', 'Fernández, Julio', NULL, '20-17456123-4', 'Córdoba 1020', 'Funes', '  21', '(0341) 493-7788', '18/06/2023', 0);
GO

-- Services the technicians perform.
INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('   1', 'Visita técnica y diagnóstico');
INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('   2', 'Instalación eléctrica domiciliaria');
INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('   3', 'Instalación de equipo split');
INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('   4', 'Mantenimiento preventivo de aire acondicionado');
INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('   5', 'Carga de gas refrigerante');
INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('   6', 'Reparación de heladeras comerciales');
INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('   7', 'Service de calderas y termotanques');
INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('   8', 'Reparación de motores eléctricos');
INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('   9', 'Cableado estructurado');
INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('  10', 'Instalación de cámaras de seguridad');
INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('  11', 'Mantenimiento de grupos electrógenos');
INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('  12', 'Reparación de tableros eléctricos');
INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('  13', 'Puesta a tierra y medición');
INSERT INTO V_TA_TAREAS (IdTarea, Descripcion) VALUES ('  14', 'Instalación de gas domiciliaria');
GO

-- Technicians. Codes 1 to 30; 28 left the company (Baja = 1).
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('   1', 'García, Martín', 'Técnico electricista', 'Mitre 1245', 'Rosario', '  21', '(0341) 15-512-3344', 18500.00, NULL, 'mgarcia', 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('   2', 'Benítez, Laura', 'Supervisora de taller', 'Córdoba 2380', 'Rosario', '  21', '(0341) 15-620-1188', 24000.00, NULL, 'supervisor', 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('   3', 'Romero, Diego', 'Técnico en refrigeración', 'Bv. Rondeau 455', 'Granadero Baigorria', '  21', '(0341) 15-588-9021', 19500.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('   4', 'Sánchez, Valeria', 'Técnica electrónica', 'Entre Ríos 910', 'Rosario', '  21', '(0341) 15-433-7765', 19000.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('   5', 'O''Connor, Patricio', 'Instalador de gas matriculado', 'Av. Eva Perón 7320', 'Rosario', '  21', '(0341) 15-677-2290', 21000.00, NULL, NULL, 'KD000PR', 1, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('   6', 'Fernández, Lucas', 'Ayudante de taller', 'Sarmiento 77', 'Funes', '  21', '(0341) 15-301-4455', 11500.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('   7', 'Gómez, Sebastián', 'Técnico en climatización', 'Av. Pellegrini 3150', 'Rosario', '  21', '(0341) 15-422-8890', 19500.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('   8', 'López, Mariana', 'Técnica en seguridad electrónica', 'San Juan 1530', 'Rosario', '  21', '(0341) 15-510-6677', 18000.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('   9', 'Martínez, Javier', 'Electricista industrial', 'Belgrano 640', 'Villa Gobernador Gálvez', '  21', '(0341) 15-644-2211', 20500.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  10', 'Pérez, Federico', 'Técnico en refrigeración', 'Av. Rivadavia 2210', 'Santa Fe', '  21', '(0342) 15-455-3390', 19500.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  11', 'Rodríguez, Carolina', 'Técnica en redes', 'Bv. Oroño 820', 'Rosario', '  21', '(0341) 15-399-1020', 18000.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  12', 'Díaz, Matías', 'Mecánico de grupos electrógenos', 'Ruta 34 km 4', 'Pérez', '  21', '(0341) 15-600-4433', 21500.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  13', 'Álvarez, Gonzalo', 'Técnico electricista', 'Urquiza 1120', 'Paraná', '   8', '(0343) 15-412-5566', 18000.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  14', 'Torres, Nicolás', 'Instalador de aire acondicionado', 'Moreno 345', 'San Lorenzo', '  21', '(03476) 15-42-3311', 17500.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  15', 'Ruiz, Agustina', 'Técnica en electromedicina', 'Pasco 1780', 'Rosario', '  21', '(0341) 15-521-8899', 23000.00, NULL, NULL, 'KD000PR', 1, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  16', 'Flores, Ramiro', 'Ayudante electricista', 'España 2980', 'Rosario', '  21', '(0341) 15-340-1122', 11000.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  17', 'Acosta, Emiliano', 'Técnico en calderas', 'Lavalle 415', 'Casilda', '  21', '(03464) 15-52-7788', 19000.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  18', 'Medina, Florencia', 'Técnica en refrigeración comercial', 'Bv. 27 de Febrero 1650', 'Rosario', '  21', '(0341) 15-611-0099', 20000.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  19', 'Herrera, Pablo', 'Bobinador de motores', 'Corrientes 3400', 'Rosario', '  21', '(0341) 15-455-6612', 18500.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  20', 'Aguirre, Tomás', 'Técnico en climatización', 'Av. Santa Fe 1200', 'Venado Tuerto', '  21', '(03462) 15-44-9087', 18000.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  21', 'Castro, Julieta', 'Administrativa de servicio técnico', 'Zeballos 950', 'Rosario', '  21', '(0341) 15-377-2345', 14000.00, NULL, 'operador', 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  22', 'Molina, Ezequiel', 'Plomero gasista', 'Salta 2760', 'Rosario', '  21', '(0341) 15-566-7788', 17500.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  23', 'Suárez, Daniela', 'Técnica electrónica', 'Av. Colón 2100', 'Córdoba', '   6', '(0351) 15-620-3344', 18500.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  24', 'Ortiz, Leandro', 'Electricista', 'Mitre 88', 'Roldán', '  21', '(0341) 15-490-5566', 16500.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  25', 'Silva, Cristian', 'Técnico en refrigeración', 'Av. Francia 3020', 'Rosario', '  21', '(0341) 15-631-2277', 19500.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  26', 'Morales, Natalia', 'Técnica en seguridad electrónica', 'Rioja 1425', 'Rosario', '  21', '(0341) 15-402-9911', 18000.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  27', 'Giménez, Hernán', 'Supervisor de obras', 'Av. Mitre 560', 'San Nicolás de los Arroyos', '   1', '(0336) 15-45-6677', 25000.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  28', 'Rojas, Alejandro', 'Técnico electricista', 'Dorrego 1830', 'Rosario', '  21', '(0341) 15-518-3030', 17000.00, NULL, NULL, 'KD000PR', 0, 1);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  29', 'Navarro, Sofía', 'Técnica en climatización', 'Av. Godoy 6240', 'Rosario', '  21', '(0341) 15-699-1414', 18500.00, NULL, NULL, 'KD000PR', 0, 0);
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Cargo, Domicilio, Localidad, IdProvincia, Telefono, CostoHora, Fotografia, UsuarioAsociado, SistemaAsociado, OcultarCliente, Baja) VALUES ('  30', 'Peralta, Ignacio', 'Ayudante de refrigeración', 'Tucumán 2215', 'Funes', '  21', '(0341) 15-305-8282', 11500.00, NULL, NULL, 'KD000PR', 0, 0);
GO

-- Article families: two characters per level.
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('01', 'Electricidad');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0101', 'Cables y conductores');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0102', 'Protecciones: térmicas y disyuntores');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0103', 'Iluminación');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('02', 'Refrigeración');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0201', 'Gases refrigerantes');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0202', 'Compresores');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0203', 'Repuestos de aire acondicionado');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('020301', 'Capacitores');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('020302', 'Placas electrónicas');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('03', 'Herramientas');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0301', 'Herramientas manuales');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0302', 'Herramientas eléctricas');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('04', 'Insumos de taller');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0401', 'Fijaciones');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0402', 'Lubricantes y limpieza');
GO

-- Articles. 1019 is suspended and does not appear in the lookups.
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1001', 'Cable unipolar 2,5 mm² rollo 100 m', '0101', 'UN', 28500.00, 39900.00, 36500.00, 10.00, 14.2, '10/02/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1002', 'Cable unipolar 4 mm² rollo 100 m', '0101', 'UN', 44800.00, 62700.00, 57400.00, 5.00, 21.5, '10/02/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1003', 'Cable subterráneo 3x2,5 mm² por metro', '0101', 'MT', 1650.00, 2310.00, 2120.00, 200.00, 0.2, '10/02/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1004', 'Interruptor termomagnético bipolar 20 A', '0102', 'UN', 9800.00, 13700.00, 12600.00, 20.00, 0.25, '15/03/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1005', 'Disyuntor diferencial 2x40 A 30 mA', '0102', 'UN', 31200.00, 43700.00, 40100.00, 8.00, 0.3, '15/03/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1006', 'Lámpara LED 12 W luz fría', '0103', 'UN', 1450.00, 2150.00, 1950.00, 100.00, 0.06, '01/04/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1007', 'Reflector LED 100 W exterior', '0103', 'UN', 18900.00, 26500.00, 24300.00, 6.00, 1.8, '01/04/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1008', 'Gas refrigerante R410A garrafa 11,3 kg', '0201', 'UN', 185000.00, 259000.00, 238000.00, 3.00, 13.5, '20/05/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1009', 'Gas refrigerante R22 garrafa 13,6 kg', '0201', 'UN', 210000.00, 294000.00, 270000.00, 2.00, 15.9, '20/05/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1010', 'Compresor rotativo 12000 BTU', '0202', 'UN', 265000.00, 371000.00, 340000.00, 1.00, 11.0, '12/06/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1011', 'Capacitor de marcha 35+5 uF', '020301', 'UN', 6200.00, 8700.00, 7900.00, 15.00, 0.2, '12/06/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1012', 'Placa electrónica universal para split', '020302', 'UN', 48500.00, 67900.00, 62200.00, 4.00, 0.4, '30/06/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1013', 'Juego de llaves combinadas 8 a 22 mm', '0301', 'UN', 42000.00, 58800.00, 53900.00, 2.00, 2.6, '05/07/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1014', 'Pinza amperométrica digital', '0301', 'UN', 56000.00, 78400.00, 71800.00, 2.00, 0.5, '05/07/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1015', 'Taladro percutor 750 W', '0302', 'UN', 89000.00, 124600.00, 114200.00, 1.00, 2.3, '18/08/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1016', 'Bomba de vacío 1/4 HP', '0302', 'UN', 235000.00, 329000.00, 301500.00, 1.00, 6.8, '18/08/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1017', 'Tarugos de nylon 8 mm caja x 100', '0401', 'CJ', 2900.00, 4100.00, 3750.00, 30.00, 0.4, '02/09/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1018', 'Limpiador de serpentinas en aerosol', '0402', 'UN', 7400.00, 10400.00, 9500.00, 24.00, 0.45, '02/09/2023', 0);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, IDUNIDAD, COSTO, PRECIO1, PRECIO2, PUNTOPEDIDO, PESO, FECHAALTA, SUSPENDIDO) VALUES ('1019', 'Gas refrigerante R12 (discontinuado)', '0201', 'UN', 0.00, 0.00, 0.00, 0.00, 12.0, '10/01/2010', 1);
GO

-- Stock on hand: some above, some below and some at the reorder point.
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1001', '   1', 14.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1001', '   2', 3.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1002', '   1', 2.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1003', '   1', 850.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1004', '   1', 35.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1005', '   1', 5.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1006', '   1', 240.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1006', '   2', 60.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1007', '   1', 6.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1008', '   1', 4.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1009', '   1', 1.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1011', '   1', 22.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1011', '   2', 6.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1012', '   1', 3.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1013', '   2', 2.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1014', '   1', 3.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1016', '   2', 1.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1017', '   1', 45.000);
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('1018', '   1', 12.000);
GO

-- Cost centres and customs tariff positions for the tree lookups.
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('01', 'Administración');
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('02', 'Servicio técnico');
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('0201', 'Taller Rosario');
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('0202', 'Taller Funes');
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('03', 'Ventas');
INSERT INTO MA_POSICIONES (IDPOSICION, DESCRIPCION) VALUES ('8415', 'Máquinas y aparatos para acondicionamiento de aire');
INSERT INTO MA_POSICIONES (IDPOSICION, DESCRIPCION) VALUES ('8415.10', 'Equipos de pared o para ventanas, formando un solo cuerpo o del tipo sistema de elementos separados');
INSERT INTO MA_POSICIONES (IDPOSICION, DESCRIPCION) VALUES ('8418', 'Refrigeradores, congeladores y demás material para producción de frío');
INSERT INTO MA_POSICIONES (IDPOSICION, DESCRIPCION) VALUES ('8544', 'Hilos, cables y demás conductores aislados para electricidad');
INSERT INTO MA_POSICIONES (IDPOSICION, DESCRIPCION) VALUES ('8544.49', 'Los demás conductores eléctricos para una tensión inferior o igual a 1000 V');
GO
