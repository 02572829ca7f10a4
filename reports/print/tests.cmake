find_package(Qt6 REQUIRED COMPONENTS Test)
# The PDF export: column codes and the panel HTML headless, documents read back with poppler and qpdf.
px_add_test(reports_print_pdf_tests GUI
  SOURCES print/tests/test_pdflayout.cpp print/tests/test_exporttopdf.cpp
  LIBS px_reports Qt6::Test)
# The PDF target dialog and the statement period dialog.
px_add_test(reports_print_ziel_tests GUI
  SOURCES print/tests/test_pdfziel.cpp
  LIBS px_reports Qt6::Test)
