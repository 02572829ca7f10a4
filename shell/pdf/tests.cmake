px_add_test(shell_pdf_tests GUI
  SOURCES pdf/tests/test_pdfexport.cpp
  LIBS px_shell px_testsupport)
