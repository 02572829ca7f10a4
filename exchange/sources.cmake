# The captured table: column checkers, the table of cells read from HTML and CSV, edit commands and macros.
list(APPEND EXCHANGE_SOURCES tablecapture/uChecker.cpp tablecapture/uHTMLTable.cpp tablecapture/uTableCommands.cpp)
