# The job queue, the message dialog and the account clean-up on the shared test database.
px_add_test(online_queue_tests GUI
  SOURCES queue/tests/test_queue.cpp
  LIBS px_online px_simbank px_testdb px_testsupport Qt6::Test)
