# The Jet compatibility engine: Jet SQL rewritten for SQLite and the Jet functions it needs.
list(APPEND DATA_SOURCES
    jet/uJetRewrite.cpp
    jet/uJetFunctions.cpp
    jet/uJetSqlite.cpp
    jet/uJetCipherKey.cpp)
