px_add_test(controls_grids_tests GUI AUTOMOC
  SOURCES grids/tests/test_outlooklayout.cpp grids/tests/test_outlgrid.cpp grids/tests/test_dbgrid.cpp
          grids/tests/test_felderauswahl.cpp grids/tests/test_gridlayouts.cpp
          grids/tests/test_dbgrid_edit.cpp grids/tests/test_gridstyle.cpp
  LIBS px_controls Qt6::Test Qt6::Xml)
px_add_locale_runs(controls_grids_tests FILTER "Layouts.*Export*")
px_add_benchmark(controls_bench_dbgrid
  SOURCES grids/bench/bench_dbgrid.cpp
  LIBS px_controls Qt6::Test Qt6::Xml)
px_add_test(controls_gridsort_tests GUI
  SOURCES grids/tests/test_gridsortmemory.cpp
  LIBS px_controls px_entities px_testsupport)
