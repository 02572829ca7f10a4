list(APPEND DATA_SOURCES
    uDefaultPasswords.cpp
    uDesCrypt.cpp
    uMD5.cpp
    uObjCoding.cpp
    DBStatus.cpp
    uDzoDbUpdateSteps.cpp
    uDzoDbUpdateSteps604.cpp
    uDzoDbUpdateSteps712.cpp
    uDzoTemplateRows.cpp)
list(APPEND DATA_LIBS crypt cryptopp zip)
