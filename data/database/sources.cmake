# Opening and closing the database, its connection settings, schema, migration steps, template rows,
# the look into other data files and the online backup.
list(APPEND DATA_SOURCES
    database/uVXDzoIni.cpp
    database/uDzoDatabase.cpp
    database/uDbOnlineBackup.cpp
    database/uDzoSchema.cpp
    database/uDzoSchemaV1.cpp
    database/uDzoDbUpdate.cpp
    database/uDzoDbUpdateSteps.cpp
    database/uDzoDbUpdateSteps604.cpp
    database/uDzoDbUpdateSteps712.cpp
    database/uDzoTemplateRows.cpp
    database/DBStatus.cpp)
list(APPEND DATA_LIBS zip)

px_install_data(database/defaults/pennox.ini)
