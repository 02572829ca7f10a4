list(APPEND SHELL_SOURCES
  dbfile/uDatentresor.cpp dbfile/uDBArchiv.cpp dbfile/uDBLogin.cpp dbfile/uKennwort.cpp dbfile/uDemoBank.cpp
  dbfile/frmDBLogin.cpp dbfile/frmKursdienstZugang.cpp)
list(APPEND SHELL_LIBS zip)

