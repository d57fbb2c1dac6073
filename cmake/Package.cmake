# The Debian package: `cpack` in a configured build folder (tools/package does it all).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VTA_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "V_TA_Tecnicos")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mantenimiento de los técnicos de la empresa")
set(CPACK_PACKAGE_DESCRIPTION "Programa de escritorio para dar de alta, consultar y modificar los \
técnicos, con las bases de datos en Microsoft SQL Server, PostgreSQL o SQLite.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${VTA_PACKAGE_NAME})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "V_TA_Tecnicos <soporte@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the executable links with (Qt 6, SQLite, unixODBC) come from
# dpkg-shlibdeps. Not linked, but needed all the same: the ODBC drivers the program names
# for PostgreSQL and SQL Server, and Qt's input contexts, without which the dead keys of a
# Spanish keyboard type no accents.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "odbc-postgresql, tdsodbc, qt6-qpa-plugins, qt6-translations-l10n")

include(CPack)
