# The calendar with its day cells and the install of the pages.
list(APPEND PLANNING_SOURCES pages/uKalenderTag.cpp pages/frmFrameKalenderTag.cpp pages/uKalenderDaten.cpp pages/frmTerminkalender.cpp
  pages/uPagesInstall.cpp)
# The schedule grid, on the payments page and as the start page's schedule block.
list(APPEND PLANNING_SOURCES pages/uTerminModell.cpp pages/frmFrameTermin.cpp)
# The planned payments overview above the payments page and the household plan.
list(APPEND PLANNING_SOURCES pages/uZahlungenUebersicht.cpp pages/frmFrameZahlungenUebersicht.cpp)
# The payments management page.
list(APPEND PLANNING_SOURCES pages/uZahlungsListe.cpp pages/uZahlungsAktionen.cpp pages/frmTerminVerwaltung.cpp)
file(GLOB PX_PLANNING_PAGES_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/*.htm)
px_install_data(${PX_PLANNING_PAGES_HILFE})
# The household plan.
list(APPEND PLANNING_SOURCES pages/uHaushaltsplan.cpp pages/frmHaushaltsplan.cpp pages/uSeitenPanel.cpp)
