list(APPEND SHELL_SOURCES checks/BankChecks.cpp checks/TaxviewLoader.cpp)
