list(APPEND SHELL_SOURCES security/uBackup.cpp security/frmBackupAssistent.cpp)
