list(APPEND SHELL_SOURCES pdf/PdfExport.cpp pdf/frmPDFExport.cpp)
