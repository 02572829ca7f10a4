list(APPEND TAXCALC_SOURCES uKinder.cpp uSonderausgaben.cpp uAussergewBelastung.cpp)
