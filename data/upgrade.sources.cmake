list(APPEND DATA_SOURCES
    uDefaultPasswords.cpp
    uDesCrypt.cpp
    uMD5.cpp
    uObjCoding.cpp
    DBStatus.cpp)
list(APPEND DATA_LIBS crypt cryptopp zip)
