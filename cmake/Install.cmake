# What `cmake --install` lays out (see InstallLayout.cmake for where).
# The report program sits beside the program, where "Reporte" looks for it once installed.
install(TARGETS V_TA_Tecnicos rp_tecnicos RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vta_sqlite LIBRARY DESTINATION ${VTA_INSTALL_EXTENSIONDIR})

# The launcher names the executable alone: found on the PATH wherever the prefix put it.
configure_file(${CMAKE_CURRENT_LIST_DIR}/v-ta-tecnicos.desktop.in
               ${CMAKE_BINARY_DIR}/${VTA_PACKAGE_NAME}.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${VTA_PACKAGE_NAME}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/src/app/icons/V_TA_Tecnicos.svg
        DESTINATION ${VTA_INSTALL_ICONDIR}
        RENAME ${VTA_PACKAGE_NAME}.svg)

install(DIRECTORY ${VTA_STYLES_SOURCE_DIR}/ DESTINATION ${VTA_INSTALL_DATADIR}/Styles)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/db/ DESTINATION ${VTA_INSTALL_DATADIR}/db)
