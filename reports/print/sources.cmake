# The print and PDF layer: the export object, its target dialogs, the print dialog, preview and layouts.
list(APPEND REPORTS_SOURCES print/uPdfLayout.cpp print/uExportToPdf.cpp)
# Bookmarks and links added to the finished document.
list(APPEND REPORTS_SOURCES print/uPdfGliederung.cpp)
# qpdf 11's headers do not build as C++20 with clang (a vector of a class not yet complete).
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/uPdfGliederung.cpp PROPERTIES COMPILE_OPTIONS -std=c++17)
find_package(PkgConfig REQUIRED)
pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET libqpdf)
list(APPEND REPORTS_LIBS PkgConfig::QPDF)
# The PDF target dialog and the statement period dialog.
list(APPEND REPORTS_SOURCES print/uPdfZiel.cpp print/frmPDFExport.cpp print/frmKontoauszugPdf.cpp)
# The print dialog, its printer list and the page list.
list(APPEND REPORTS_SOURCES print/uSeitenListe.cpp print/uDruckerListe.cpp print/frmDruDlg.cpp print/frmDruckereinrichtung.cpp)
# The print window with its preview.
list(APPEND REPORTS_SOURCES print/frmDrucken.cpp)
# The band renderer and the evaluation and voucher print layouts.
list(APPEND REPORTS_SOURCES print/uBandBericht.cpp print/uDruckLayouts.cpp)
# Help pages of the dialogs.
file(GLOB PX_REPORTS_PRINT_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/*.htm)
px_install_data(${PX_REPORTS_PRINT_HILFE})
