# The SQL layer: the common query base, the engine, the ADO- and BDE-style back-ends, Firebird,
# transactions and read-only connections.
list(APPEND DATA_SOURCES
    sql/uVXSqlBase.cpp
    sql/uVXSqlEngine.cpp
    sql/uVXSqlADO.cpp
    sql/uVXSqlBDE.cpp
    sql/uVXFirebird.cpp
    sql/uVXSqlIBDirekt.cpp
    sql/uVXBackends.cpp
    sql/uVXTransaction.cpp
    sql/uVXReadOnly.cpp
    sql/uVXCacheGrenze.cpp
    sql/uVXZeilenProtokoll.cpp
    sql/uVXTableDataSet.cpp)
