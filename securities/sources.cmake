# Master data and quotes: the logic and the three dialogs.
list(APPEND SECURITIES_SOURCES uWertpapierStamm.cpp)
# Order types and the routines every portfolio page shares.
list(APPEND SECURITIES_SOURCES uPortfolio.cpp)
# The order dialog: its logic and its form.
list(APPEND SECURITIES_SOURCES uNeueOrder.cpp)
list(APPEND SECURITIES_SOURCES frmWertpapierDialoge.cpp)
list(APPEND SECURITIES_SOURCES frmNeueOrder.cpp)
list(APPEND SECURITIES_SOURCES uVermoegen.cpp)
# The page frame of the portfolio pages and the wealth overview.
list(APPEND SECURITIES_SOURCES frmPfBasis.cpp frmPfVermoegen.cpp)
# Upkeep of quotes and exchange rates; the securities and currency pages.
list(APPEND SECURITIES_SOURCES uKursPflege.cpp frmPfKurse.cpp)
# The realised gains and fees pages.
list(APPEND SECURITIES_SOURCES uRealGewinn.cpp frmPfRealGewinn.cpp)
# The order history; objects, their holdings and the tangible and insurance asset pages.
list(APPEND SECURITIES_SOURCES uOrderHist.cpp uObjekte.cpp frmPfObjektDialoge.cpp frmPfOrderHist.cpp frmPfObjekte.cpp uImportBoerse.cpp)
