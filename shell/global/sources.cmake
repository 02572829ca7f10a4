list(APPEND SHELL_SOURCES
  global/uPXForm.cpp global/uShellGlobals.cpp global/uGlobalRoutines.cpp global/uHinweis.cpp
  global/uGridHint.cpp global/uDateiOeffnen.cpp global/uDockedPage.cpp)
# The current account.
list(APPEND SHELL_SOURCES global/uAktuellesKonto.cpp)
