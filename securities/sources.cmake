# Master data and quotes: the logic and the three dialogs.
list(APPEND SECURITIES_SOURCES uWertpapierStamm.cpp)
# Order types and the routines every portfolio page shares.
list(APPEND SECURITIES_SOURCES uPortfolio.cpp)
# The order dialog: its logic and its form.
list(APPEND SECURITIES_SOURCES uNeueOrder.cpp)
list(APPEND SECURITIES_SOURCES frmWertpapierDialoge.cpp)
list(APPEND SECURITIES_SOURCES frmNeueOrder.cpp)
