find_package(Qt6 REQUIRED COMPONENTS Test)
# Tests of import and export, one block per part.
# The captured table: checkers, the HTML and CSV readers, the column operations, commands and macros.
px_add_test(exchange_tablecapture_tests
  SOURCES tests/test_tablecapture.cpp
  LIBS px_exchange)
target_compile_definitions(exchange_tablecapture_tests PRIVATE PX_EXCHANGE_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
# The CSV and web-copy booking step on the shared test database.
px_add_test(exchange_csvimport_tests
  SOURCES tests/test_csvimport.cpp
  LIBS px_exchange px_testdb)
target_compile_definitions(exchange_csvimport_tests PRIVATE PX_EXCHANGE_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
# The QIF reader, import and export: fixtures beside their expected bookings, the round trip and
# an independent reader (Finance::QIF).
px_add_test(exchange_qif_tests
  SOURCES tests/test_qif.cpp
  LIBS px_exchange px_testdb)
target_compile_definitions(exchange_qif_tests PRIVATE PX_EXCHANGE_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
# The import assistant's flow and checks, the table frame, the export wizard and the Sage KHK export.
px_add_test(exchange_assistent_tests GUI
  SOURCES tests/test_assistent.cpp
  LIBS px_exchange px_testdb Qt6::Test)
target_compile_definitions(exchange_assistent_tests PRIVATE PX_EXCHANGE_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
  PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
# End to end on the sample database through the program's own wiring.
px_add_test(exchange_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES tests/test_exchange_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(exchange_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens" PX_EXCHANGE_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
add_dependencies(exchange_e2e_tests px_databases)
# Speed of the QIF and CSV imports beside a plain C parse-and-insert floor.
px_add_benchmark(exchange_bench_import
  SOURCES bench/bench_import.cpp
  LIBS px_exchange px_testsupport)
# The DTAUS file import on the shared test database.
px_add_test(exchange_dta_tests
  SOURCES tests/test_dta.cpp
  LIBS px_exchange px_testdb)
# The archive file: codec, sections and keys, the plain, compressed and encrypted forms, old archives.
px_add_test(exchange_archiv_format_tests
  SOURCES tests/test_archiv_format.cpp
  LIBS px_exchange)
# Booking archiving and the archive import on the shared test database.
px_add_test(exchange_archiv_tests GUI
  SOURCES tests/test_archiv.cpp
  LIBS px_exchange px_testdb)
# Speed of booking archiving, of reading an archive back and of the archive codec beside their floors.
px_add_benchmark(exchange_bench_archiv
  SOURCES bench/bench_archiv.cpp
  LIBS px_exchange px_testsupport)
# Archiving and reading back on the sample database through the program's own wiring.
px_add_test(exchange_archiv_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES tests/test_archiv_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(exchange_archiv_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(exchange_archiv_e2e_tests px_databases)
# Speed of the DTA import beside a plain C read-and-insert floor.
px_add_benchmark(exchange_bench_dta
  SOURCES bench/bench_dta.cpp
  LIBS px_exchange px_testsupport)
# MT940 statements: fields, dates, marks, purpose lines, code page 850 and the record mapping.
px_add_test(exchange_mt940_tests
  SOURCES tests/test_mt940.cpp
  LIBS px_exchange)
# The ModernCash record files from byte fixtures and the folder reader.
px_add_test(exchange_omikron_tests
  SOURCES tests/test_omikron.cpp
  LIBS px_exchange)
# The ModernCash import on the shared test database: accounts, payees, statements, orders.
px_add_test(exchange_moderncash_tests
  SOURCES tests/test_moderncash.cpp
  LIBS px_exchange px_testdb)
# The ModernCash import end to end on the sample database, and its batch dialog.
px_add_test(exchange_moderncash_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES tests/test_moderncash_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(exchange_moderncash_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(exchange_moderncash_e2e_tests px_databases)
# Speed of the ModernCash import of MT940 statements beside a plain C floor, and the evaluation
# over the imported rows beside the raw GROUP BY.
px_add_benchmark(exchange_bench_moderncash
  SOURCES bench/bench_moderncash.cpp
  LIBS px_exchange px_testsupport)
# The contacts exchange over vCard files on the shared test database.
px_add_test(exchange_kontakte_tests GUI
  SOURCES tests/test_kontakte.cpp
  LIBS px_exchange px_testdb Qt6::Test)
# The handheld exchange: device files of both kinds, the review list, booking and the files written.
px_add_test(exchange_mobil_tests GUI
  SOURCES tests/test_mobil.cpp
  LIBS px_exchange px_testdb)
target_compile_definitions(exchange_mobil_tests PRIVATE PX_EXCHANGE_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
# The other home-banking program's data through a fake kit built for the tests.
px_add_test(exchange_banking4_tests GUI
  SOURCES tests/test_banking4.cpp
  LIBS px_exchange px_testdb)
target_compile_definitions(exchange_banking4_tests PRIVATE PX_FAKE_KIT_DIR="${PX_FAKE_KIT_DIR}")
add_dependencies(exchange_banking4_tests px_fake_funtransfer)
# The contacts exchange end to end on the sample database: the address list's import through the
# assistant and the details page's export; the home-banking page through the fake kit.
px_add_test(exchange_kontakte_e2e_tests GUI AUTOMOC TIMEOUT 180
  SOURCES tests/test_kontakte_e2e.cpp
  LIBS px_app px_testsupport Qt6::Test)
target_compile_definitions(exchange_kontakte_e2e_tests PRIVATE PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens" PX_FAKE_KIT_DIR="${PX_FAKE_KIT_DIR}")
add_dependencies(exchange_kontakte_e2e_tests px_databases px_fake_funtransfer)
