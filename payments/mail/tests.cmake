# E-mail payment templates: the file against golden text, reading outside files, the entry frame
# with a recorded mail call, and the import into a new order on the shared test database.
px_add_test(payments_mail_tests GUI
  SOURCES mail/tests/test_paymentrequest.cpp
  LIBS px_payments px_testdb Qt6::Test)
target_compile_definitions(payments_mail_tests PRIVATE PX_MAIL_DATA="${CMAKE_CURRENT_SOURCE_DIR}/mail/tests/data"
                                                       PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
