# Form printing: layouts drawn into PDF and read back with poppler's pdftotext, the template choice
# on the shared test database.
px_add_test(payments_druck_tests GUI
  SOURCES print/tests/test_formulardruck.cpp print/tests/test_vorlagenauswahl.cpp print/tests/test_ueberweisungdruck.cpp print/tests/test_scheckdruck.cpp print/tests/test_quittung.cpp print/tests/PdfText.cpp
  LIBS px_payments px_testdb Qt6::Test)
target_compile_definitions(payments_druck_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
find_package(PkgConfig REQUIRED)
pkg_check_modules(PX_ICU_TEST REQUIRED IMPORTED_TARGET icu-i18n icu-uc)
target_link_libraries(payments_druck_tests PRIVATE PkgConfig::PX_ICU_TEST)
# End to end on the sample database through the program's own wiring.
px_add_test(payments_druck_e2e_tests GUI TIMEOUT 180
  SOURCES print/tests/test_druck_e2e.cpp print/tests/PdfText.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(payments_druck_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(payments_druck_e2e_tests px_databases px_bankdir)
