px_add_test(taxcalc_computation_tests
  SOURCES tests/test_computation.cpp tests/test_settlement.cpp
  LIBS px_taxcalc px_testsupport)

px_add_test(taxcalc_computation_export_tests
  SOURCES tests/test_steuerberech.cpp
  LIBS px_taxcalc px_testsupport)
target_compile_definitions(taxcalc_computation_export_tests PRIVATE
  PX_TAXCALC_LIB="$<TARGET_FILE:taxcalc>")
add_dependencies(taxcalc_computation_export_tests taxcalc)

# Its own program: the library must not have loaded a tree before.
px_add_test(taxcalc_computation_export_tree_tests
  SOURCES tests/test_steuerberech_tree.cpp
  LIBS Qt6::Core)
# The export header only, through the static library's include root; the shared one is loaded.
target_include_directories(taxcalc_computation_export_tree_tests PRIVATE $<TARGET_PROPERTY:px_taxcalc,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(taxcalc_computation_export_tree_tests PRIVATE
  PX_TAXCALC_LIB="$<TARGET_FILE:taxcalc>"
  PX_TAXCALC_TREE="${CMAKE_CURRENT_SOURCE_DIR}/data/VXCalcTree.XML")
add_dependencies(taxcalc_computation_export_tree_tests taxcalc)


# Results over a grid of households against the recorded file.
px_add_test(taxcalc_computation_grid_tests
  SOURCES tests/test_grid.cpp
  LIBS px_taxcalc px_testsupport)
target_compile_definitions(taxcalc_computation_grid_tests PRIVATE
  PX_TAXCALC_GRID="${CMAKE_CURRENT_SOURCE_DIR}/tests/data/steuerberech_grid.txt")
