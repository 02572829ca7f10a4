find_package(Qt6 REQUIRED COMPONENTS Test)
# Tests of the booking centre, one block per part.
# The booking details form and its save on the shared test database.
px_add_test(bookings_centre_details_tests GUI
  SOURCES centre/tests/test_buchungsdetails.cpp
  LIBS px_bookings px_testdb Qt6::Test)
# The split part list, the split assistant and the booking info frame on the shared test database.
px_add_test(bookings_centre_split_tests GUI
  SOURCES centre/tests/test_splitt_teile.cpp centre/tests/test_splittassistent.cpp centre/tests/test_buchungsinfos.cpp
  LIBS px_bookings px_testdb Qt6::Test)
