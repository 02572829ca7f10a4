list(APPEND ONLINE_SOURCES admin/uKontoAdmin.cpp admin/frmKontoAdmin.cpp)
