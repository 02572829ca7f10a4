list(APPEND SHELL_SOURCES
  startpage/uStartLayout.cpp startpage/uStartBlocks.cpp startpage/uStartBlockContent.cpp
  startpage/uObjPanelController.cpp startpage/uStartCustomize.cpp startpage/frmSchaltzentrale.cpp
  startpage/frmSchaltzentraleAnpassen.cpp)
