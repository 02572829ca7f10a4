find_package(Qt6 REQUIRED COMPONENTS Test)
# The rule editor's state on the shared test database.
px_add_test(bookings_rules_editor_tests
  SOURCES rules/tests/test_regel_editor.cpp
  LIBS px_bookings px_testdb)
