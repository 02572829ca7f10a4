list(APPEND ONLINE_SOURCES queue/uOnlineAuftraege.cpp queue/uOnlineDienste.cpp dialogs/frmNeueMitteilung.cpp dialogs/frmSicherheitsAgb.cpp)
