list(APPEND SHELL_SOURCES
  dbfile/uDatentresor.cpp dbfile/uDBArchiv.cpp dbfile/uDBLogin.cpp dbfile/uKennwort.cpp dbfile/uDemoBank.cpp
  dbfile/frmDBLogin.cpp)
list(APPEND SHELL_LIBS zip)

# The template and the sample database are made at build time into the installed data folder.
add_executable(px_make_databases dbfile/gen/px_make_databases.cpp)
target_link_libraries(px_make_databases PRIVATE px_financing_store px_baumdatei px_entities px_data Qt6::Gui)
set(PX_GEN_HOME ${CMAKE_CURRENT_BINARY_DIR}/genhome)
set(PX_SAMPLE_DATE ${CMAKE_CURRENT_BINARY_DIR}/sample-date.txt)
add_custom_target(px_sample_date
  COMMAND ${CMAKE_COMMAND} -DOUT=${PX_SAMPLE_DATE} -P ${CMAKE_CURRENT_SOURCE_DIR}/dbfile/gen/datestamp.cmake
  BYPRODUCTS ${PX_SAMPLE_DATE}
  VERBATIM)
add_custom_command(
  OUTPUT ${PX_DATA_OUT}/px6.pxv ${PX_DATA_OUT}/beispieldatenbank/demoPx2006.pxd
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PX_GEN_HOME}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PX_GEN_HOME}
  COMMAND ${CMAKE_COMMAND} -E env PENNOX_HOME=${PX_GEN_HOME} PENNOX_DATA_DIR=${PX_DATA_OUT}
          $<TARGET_FILE:px_make_databases> ${PX_DATA_OUT} ${CMAKE_CURRENT_SOURCE_DIR}/dbfile/gen/demoPx2006.txt
  DEPENDS px_make_databases ${CMAKE_CURRENT_SOURCE_DIR}/dbfile/gen/demoPx2006.txt ${PX_DATA_OUT}/pennox.ini
          ${PX_DATA_OUT}/Ueberschuss.Tre ${PX_DATA_OUT}/Umsatzsteuer.Tre
          ${PX_SAMPLE_DATE} px_sample_date
  COMMENT "Template and sample database"
  VERBATIM)
add_custom_target(px_databases ALL DEPENDS ${PX_DATA_OUT}/px6.pxv ${PX_DATA_OUT}/beispieldatenbank/demoPx2006.pxd)
install(FILES ${PX_DATA_OUT}/px6.pxv DESTINATION ${PX_INSTALL_DATADIR})
install(DIRECTORY ${PX_DATA_OUT}/beispieldatenbank DESTINATION ${PX_INSTALL_DATADIR})
