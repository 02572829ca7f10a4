list(APPEND TAXCALC_SOURCES uTarif.cpp uKiStSoli.cpp uSummeEinkuenfte.cpp uEntlastungen.cpp)
