# The address book: its actions without widgets, the list page and the merge and new-address dialogs.
list(APPEND HOUSEHOLD_SOURCES addresses/uAdressLogik.cpp addresses/frmAdressDialoge.cpp addresses/frmListeAdressen.cpp)
# The address details page and its store request without widgets.
list(APPEND HOUSEHOLD_SOURCES addresses/uAdressDetails.cpp addresses/frmAdressenDetails.cpp)
# The tax-preview information window.
list(APPEND HOUSEHOLD_SOURCES taxinfo/frmHtmlInfoSteu.cpp)
# The salary calculator (the wage-tax library's request and answer) and the salary assistant.
list(APPEND HOUSEHOLD_SOURCES salary/uGehaltsrechner.cpp salary/uGehaltsAssistentLogik.cpp salary/frmGehaltsAssistent.cpp)
# The pension calculator's binding.
list(APPEND HOUSEHOLD_SOURCES pension/uAVProxy.cpp)
# The tariff comparison's computation.
list(APPEND HOUSEHOLD_SOURCES pension/uTarifvergleich.cpp pension/frmTarifvergleichPX.cpp pension/frmFoerderung.cpp pension/dlgHinweisPLVK.cpp)
# The pension planner's stored household data.
list(APPEND HOUSEHOLD_SOURCES pension/uFoerderStand.cpp pension/uFoerderPruefung.cpp pension/uFoerderEingaben.cpp)
# The pension gap calculator and the page "Altersvorsorge".
list(APPEND HOUSEHOLD_SOURCES pension/uAltersvorsorgeRechner.cpp pension/frmAltersvorsorge.cpp)
file(GLOB PX_HOUSEHOLD_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/hilfe_*.htm)
px_install_data(${PX_HOUSEHOLD_HILFE})
# The tariff comparison's glossary, written as a PDF at build time and installed with the data.
add_executable(px_glossar_gen ${CMAKE_CURRENT_LIST_DIR}/pension/glossar_gen.cpp)
target_link_libraries(px_glossar_gen PRIVATE Qt6::Gui)
add_custom_command(OUTPUT "${PX_DATA_OUT}/glossar_förderrente.pdf"
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:px_glossar_gen> "${PX_DATA_OUT}/glossar_förderrente.pdf"
  DEPENDS px_glossar_gen
  COMMENT "Glossary of the tariff comparison")
add_custom_target(px_glossar ALL DEPENDS "${PX_DATA_OUT}/glossar_förderrente.pdf")
install(FILES "${PX_DATA_OUT}/glossar_förderrente.pdf" DESTINATION ${PX_INSTALL_DATADIR})
