#pragma once
// What the main form knows of its own files and settings, handed to the pages and the about dialog.
#include <QString>

namespace px::taxview {

struct TSteuerOptionen {
    bool istBibliothek = false; // the module runs as the shared library
    QString modulDatei;
    QString modulVersion;
    QString steuerBibliothek; // the income-tax library beside the module
    QString steuerBibliothekVersion;
    QString modulOrdner;
    QString datenbank; // empty when none was found
    QString datenbankVersion;
    QString benutzerDatei; // "steuer.xml"
    QString itemDatei;     // "steueritems.xml"
    bool crypt = true;
    int mode = 0;
    bool warning = false;
};

} // namespace px::taxview
