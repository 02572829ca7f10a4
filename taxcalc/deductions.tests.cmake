px_add_test(taxcalc_deductions_children_tests
  SOURCES tests/test_children.cpp
  LIBS px_taxcalc px_testsupport)

px_add_test(taxcalc_deductions_special_tests
  SOURCES tests/test_sonderausgaben.cpp
  LIBS px_taxcalc px_testsupport)

px_add_test(taxcalc_deductions_burdens_tests
  SOURCES tests/test_aussergew.cpp
  LIBS px_taxcalc px_testsupport)
