list(APPEND TAXCALC_SOURCES
  uEStBerechnung.cpp uSteuerermaessigungen.cpp uVermoegensbildung.cpp BeAnrechenbareSteuern.cpp
  uXMLBereProEga.cpp CallBerePX.cpp)
