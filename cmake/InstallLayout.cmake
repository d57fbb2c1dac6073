# Where `cmake --install` and the Debian package put the program: the executable in bin/,
# its launcher and icon where desktops look for them, and its shared files (skins, database
# scripts) in share/<package>/, which the program finds from its own folder.
include(GNUInstallDirs)

set(VTA_PACKAGE_NAME v-ta-tecnicos)
set(VTA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/${VTA_PACKAGE_NAME})
file(RELATIVE_PATH VTA_INSTALLED_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/${VTA_PACKAGE_NAME})
# The program's icon as installed, from bin/: a desktop shortcut the program writes names it.
set(VTA_INSTALL_ICONDIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
file(RELATIVE_PATH VTA_INSTALLED_ICON_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/icons/hicolor/scalable/apps/${VTA_PACKAGE_NAME}.svg)
# The SQLite extension other tools load (`.load /usr/lib/v-ta-tecnicos/vta_sqlite`): a
# folder of the package's own, outside the linker's search path.
set(VTA_INSTALL_EXTENSIONDIR lib/${VTA_PACKAGE_NAME})
