list(APPEND SHELL_SOURCES checks/BankChecks.cpp checks/TaxPreview.cpp checks/TaxCase.cpp checks/TaxviewLoader.cpp)
