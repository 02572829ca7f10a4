# Ciphers, checksums and the default passwords.
list(APPEND DATA_SOURCES
    crypto/uDefaultPasswords.cpp
    crypto/uDesCrypt.cpp
    crypto/uMD5.cpp
    crypto/uObjCoding.cpp)
list(APPEND DATA_LIBS crypt cryptopp)
