list(APPEND CONTROLS_SOURCES
  set/uVeltrumHtml.cpp set/uEditLogic.cpp set/uVeltrumControls.cpp set/uVeltrumEdit.cpp set/uSymbole.cpp)
