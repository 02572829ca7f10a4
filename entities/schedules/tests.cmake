px_add_test(entities_schedules_tests
  SOURCES schedules/tests/test_termine.cpp
  LIBS px_entities px_testsupport)
