find_package(Qt6 REQUIRED COMPONENTS Test)
# The reminder dialog and the forecast properties on the shared test database.
px_add_test(planning_dialoge_tests GUI
  SOURCES dialogs/tests/test_dialoge.cpp
  LIBS px_planning px_testdb Qt6::Test)
# The regular-payments assistant on the shared test database.
px_add_test(planning_assistent_tests GUI
  SOURCES dialogs/tests/test_zahlungsassistent.cpp
  LIBS px_planning px_testdb Qt6::Test)
