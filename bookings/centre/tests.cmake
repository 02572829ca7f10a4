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

# The list's columns and cell texts, the balances, the free-text search.
px_add_test(bookings_centre_logik_tests
  SOURCES centre/tests/test_buchungsliste_logik.cpp centre/tests/test_buchungssuche.cpp centre/tests/test_buchungsliste_abfrage.cpp
  LIBS px_bookings px_testdb)
px_add_benchmark(bookings_bench_buchungssuche
  SOURCES centre/bench/bench_buchungssuche.cpp
  LIBS px_bookings px_testsupport ${PX_SQLCIPHER_LIB})

# The page and its list grid.
px_add_test(bookings_centre_page_tests GUI AUTOMOC
  SOURCES centre/tests/test_buchungscenter.cpp
  LIBS px_bookings px_testdb Qt6::Test)
# End to end on the sample database through the program's own wiring.
px_add_test(bookings_centre_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES centre/tests/test_buchungscenter_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(bookings_centre_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(bookings_centre_e2e_tests px_databases)
# The page's all-accounts and one-account views in the main window on the import-made file, beside the
# screen's rows read and drawn plainly.
px_add_benchmark(bookings_bench_buchungscenter
  SOURCES centre/bench/bench_buchungscenter.cpp
  LIBS px_bench_seiten Qt6::Test ${PX_SQLCIPHER_LIB})
# The search from the list's Ctrl+F, its dialog's OK to the redrawn list, on the import-made file,
# beside the same search counted and its first screen drawn plainly.
px_add_benchmark(bookings_bench_suchseite
  SOURCES centre/bench/bench_suchseite.cpp
  LIBS px_bench_seiten Qt6::Test ${PX_SQLCIPHER_LIB})
# A back-dated new booking (a receipt from Ctrl+N) and a deletion at the start of the account's list,
# each from its confirmation to the redrawn list, on the import-made file.
px_add_benchmark(bookings_bench_rueckdatiert
  SOURCES centre/bench/bench_rueckdatiert.cpp
  LIBS px_bench_seiten Qt6::Test)
