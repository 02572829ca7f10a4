px_add_test(shell_start_tests GUI
  SOURCES start/tests/test_startblocks.cpp start/tests/test_startblockwidgets.cpp
  LIBS px_shell px_testsupport)
target_compile_definitions(shell_start_tests PRIVATE PX_TAXVIEW_LIB="$<TARGET_FILE:taxview_module>")
# The law oracle of the income-tax tests (a header of its own, written from the law).
target_include_directories(shell_start_tests PRIVATE $<TARGET_PROPERTY:px_taxcalc,INTERFACE_INCLUDE_DIRECTORIES>)
add_dependencies(shell_start_tests taxcalc taxview_module)
