# The table-object base: table objects, their property bag and the key-value texts of their actions.
list(APPEND DATA_SOURCES
    dzo/uKeyValue.cpp
    dzo/uVXProps.cpp
    dzo/uBaseDZO.cpp)
