px_add_test(shell_checks_tests
  SOURCES checks/tests/test_bankchecks.cpp checks/tests/test_taxpreview.cpp
  LIBS px_shell px_testsupport)
target_compile_definitions(shell_checks_tests PRIVATE PX_TAXCALC_LIB="$<TARGET_FILE:taxcalc>"
  PX_TAXCALC_TREE="${PROJECT_SOURCE_DIR}/taxcalc/data/VXCalcTree.XML")
add_dependencies(shell_checks_tests taxcalc)
