# The account update selection: the chooser's modes and runners, its dialog and the send-or-queue question.
list(APPEND ONLINE_SOURCES update/uKontenauswahl.cpp update/frmKontenauswahl.cpp)
