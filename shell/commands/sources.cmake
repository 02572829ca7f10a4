find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
list(APPEND SHELL_SOURCES
  commands/uProgrammbefehle.cpp commands/uHistory.cpp commands/uArbeitsbereich.cpp commands/uUpdateCheck.cpp
  commands/frmOptionen.cpp commands/uOptionenDaten.cpp commands/frmEinstieg.cpp commands/frmHilfeSupport.cpp commands/uCommandWiring.cpp
  commands/uRestartDatenbank.cpp)
list(APPEND SHELL_LIBS Qt6::PrintSupport px_data_financing)
px_install_data(commands/data/einstieg.htm commands/data/einstieg_demo.htm commands/data/einstieg_hilfe.htm)
list(APPEND SHELL_SOURCES commands/uHilfe.cpp)
file(GLOB PX_HILFE_SEITEN CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/hilfe_*.htm)
px_install_data(${PX_HILFE_SEITEN})
