px_add_test(shell_checks_tests
  SOURCES checks/tests/test_bankchecks.cpp
  LIBS px_shell px_testsupport)

# The tax preview library bound by file name.
px_add_test(shell_taxview_loader_tests
  SOURCES checks/tests/test_taxviewloader.cpp
  LIBS px_shell px_testdb px_testsupport)
target_compile_definitions(shell_taxview_loader_tests PRIVATE PX_TAXCALC_LIB="$<TARGET_FILE:taxcalc>"
  PX_TAXVIEW_LIB="$<TARGET_FILE:taxview_module>")
add_dependencies(shell_taxview_loader_tests taxcalc taxview_module)
