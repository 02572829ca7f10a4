find_package(KtoBlzCheck REQUIRED)
list(APPEND SHELL_SOURCES checks/BankChecks.cpp checks/TaxPreview.cpp checks/TaxCase.cpp)
list(APPEND SHELL_LIBS ktoblzcheck)
