px_add_test(taxcalc_incomes_tariff_tests
  SOURCES tests/test_tariff.cpp
  LIBS px_taxcalc px_testsupport)

px_add_test(taxcalc_incomes_churchtax_tests
  SOURCES tests/test_churchtax.cpp
  LIBS px_taxcalc px_testsupport)

px_add_test(taxcalc_incomes_sum_tests
  SOURCES tests/test_incomes.cpp
  LIBS px_taxcalc px_testsupport)

px_add_test(taxcalc_incomes_relief_tests
  SOURCES tests/test_reliefs.cpp
  LIBS px_taxcalc px_testsupport)
