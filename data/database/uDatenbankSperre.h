#pragma once
// Whether another program holds a data file's lock, asked before anything of the file is touched.
#include <QString>

namespace px {

// The refusal OpenDatenbank would show because another program holds the file's lock; empty when
// nothing keeps the file from opening. Asks nothing and leaves no lock behind.
QString DatenbankSperre(const QString& file);

} // namespace px
