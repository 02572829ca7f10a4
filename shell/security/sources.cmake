list(APPEND SHELL_SOURCES security/uBackup.cpp security/frmBackupAssistent.cpp security/uDTPasswort.cpp
  security/frmDTPasswort.cpp security/uSicherheit.cpp security/frmSicherheitsAssistent.cpp security/uBioMaus.cpp
  security/uDateiWahl.cpp security/frmDTAdmin.cpp)
