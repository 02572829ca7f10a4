# The debug log (text and RTF) and the start-up log.
list(APPEND DATA_SOURCES
    log/UJQDebugBase.cpp
    log/UJQDebugTextRtf.cpp
    log/uLog.cpp)
