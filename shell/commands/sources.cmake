list(APPEND SHELL_SOURCES
  commands/uProgrammbefehle.cpp commands/uHistory.cpp commands/uArbeitsbereich.cpp)
