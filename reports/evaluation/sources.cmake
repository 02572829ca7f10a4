# The evaluations: the customising dialog.
list(APPEND REPORTS_SOURCES evaluation/uBerichtAnpassen.cpp evaluation/frmBerichtAnpassen.cpp)
# The result copy, record limit and category tree of an evaluation, and the models of its grids.
list(APPEND REPORTS_SOURCES evaluation/uAuswertungDaten.cpp evaluation/uAuswertungModelle.cpp)
