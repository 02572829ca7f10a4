#pragma once
// Entries of archives from outside, read through libzip.
#include <zip.h>

namespace px {

// Whether libzip can read the entry's compression and encryption. libzip 1.7 leaks the sources it
// built for an entry whose method it cannot read (about 550 bytes per archive): such an entry is
// refused before it is opened.
inline bool ZipEntryReadable(zip_t* za, zip_uint64_t index)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, index, 0, &st) != 0)
        return false;
    if (!(st.valid & ZIP_STAT_COMP_METHOD) || !(st.valid & ZIP_STAT_ENCRYPTION_METHOD))
        return false;
    return zip_compression_method_supported(st.comp_method, 0)
           && (st.encryption_method == ZIP_EM_NONE || zip_encryption_method_supported(st.encryption_method, 0));
}

// Traditional encryption checks one byte of the password only: a wrong password that passes it (one
// in 256) shows only when the entry is read, as a checksum or decompression error.
inline bool ZipReadErrorMeansWrongPassword(int zipError)
{
    return zipError == ZIP_ER_WRONGPASSWD || zipError == ZIP_ER_CRC || zipError == ZIP_ER_ZLIB
           || zipError == ZIP_ER_COMPRESSED_DATA;
}

} // namespace px
