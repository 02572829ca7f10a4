find_package(Qt6 REQUIRED COMPONENTS Test)
# The PDF export: column codes and the panel HTML headless, documents read back with poppler and qpdf.
pkg_check_modules(POPPLER_QT6 REQUIRED IMPORTED_TARGET poppler-qt6)
px_add_test(reports_print_pdf_tests GUI
  SOURCES print/tests/test_pdflayout.cpp print/tests/test_exporttopdf.cpp
  LIBS px_reports Qt6::Test PkgConfig::POPPLER_QT6)
# The PDF target dialog and the statement period dialog.
px_add_test(reports_print_ziel_tests GUI
  SOURCES print/tests/test_pdfziel.cpp
  LIBS px_reports Qt6::Test)
# The print dialog and its page list on a test printer list.
px_add_test(reports_print_druck_tests GUI
  SOURCES print/tests/test_druckdialog.cpp
  LIBS px_reports Qt6::Test)
# The print window and its preview on the test printers.
px_add_test(reports_print_drucken_tests GUI
  SOURCES print/tests/test_drucken.cpp
  LIBS px_reports Qt6::Test)
# The evaluation and voucher print layouts.
px_add_test(reports_print_layout_tests GUI
  SOURCES print/tests/test_drucklayouts.cpp
  LIBS px_reports Qt6::Test)
# The speed of a large grid's PDF (build/bin/reports_bench_pdfgrid).
px_add_benchmark(reports_bench_pdfgrid SOURCES print/bench/bench_pdfgrid.cpp LIBS px_reports)
foreach(t reports_print_ziel_tests reports_print_druck_tests reports_print_drucken_tests)
  target_compile_definitions(${t} PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
endforeach()
