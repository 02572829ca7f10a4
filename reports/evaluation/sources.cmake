# The evaluations: the customising dialog.
list(APPEND REPORTS_SOURCES evaluation/uBerichtAnpassen.cpp evaluation/frmBerichtAnpassen.cpp)
