px_add_library(px_data_financing
  SOURCES financing/uFinanzDb.cpp financing/uFinanzSchema.cpp financing/uDaoWartung.cpp financing/uDBModule.cpp
          financing/uZinskonditionen.cpp
  LIBS px_data px_shell_base px_platform Qt6::Core)

px_add_test(data_financing_tests
  SOURCES financing/tests/test_finanz_db.cpp financing/tests/test_zinskonditionen.cpp
  LIBS px_data_financing px_testsupport ${PX_SQLCIPHER_LIB})
