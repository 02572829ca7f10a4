# Table-object base, database opening and closing, start-up log, schema migration and schema.
list(APPEND DATA_SOURCES
    uBaseDZO.cpp
    uDzoDbUpdate.cpp
    uDzoDatabase.cpp
    uDbOnlineBackup.cpp
    uVXDzoIni.cpp
    uDzoSchema.cpp
    uDzoSchemaV1.cpp
    uLog.cpp)

# The migration steps (px::AddDbUpdateSteps) come with upgrade.sources.cmake.

px_install_data(defaults/pennox.ini)
