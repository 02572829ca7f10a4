list(APPEND SHELL_SOURCES pdf/PdfExport.cpp)
