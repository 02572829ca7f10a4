# The print and PDF layer: the export object, its target dialogs, the print dialog, preview and layouts.
list(APPEND REPORTS_SOURCES print/uPdfLayout.cpp print/uExportToPdf.cpp)
# The PDF target dialog and the statement period dialog.
list(APPEND REPORTS_SOURCES print/uPdfZiel.cpp print/frmPDFExport.cpp print/frmKontoauszugPdf.cpp)
