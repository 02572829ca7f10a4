#pragma once
// The QIF export: the bookings of one account from a date on, written as a QIF file in the
// Windows code page that other programs and the QIF import read.
#include <QString>

namespace px::exchange {

class TExportWriteQIF {
public:
    TExportWriteQIF();

    void SetDatumAb(double v) { m_datumAb = v; }
    double GetDatumAb() const { return m_datumAb; }
    void SetKontoID(int v) { m_kontoId = v; }
    int GetKontoID() const { return m_kontoId; }
    void SetFileName(const QString& v) { m_fileName = v; }
    QString GetFileName() const { return m_fileName; }

    // 0 written, 1 failed while writing (the file is left as it was), 2 no bookings (the user was told).
    int Export();
    QString Fehler() const { return m_fehler; }
    int Anzahl() const { return m_anzahl; }

    // A text on one line: line breaks become blanks (every further line would be a field of its own).
    static QString EineZeile(const QString& text);
    // A purpose on one line: a line break fills its purpose line of 27 characters with blanks, so
    // the purpose reads back with the same lines.
    static QString Zweckzeilen(const QString& text);
    // The trimmed text after the code, or "Keine Angabe" after it when the text is empty.
    static QString BuildLine(const QString& code, const QString& text);
    // "-12,50" from cents.
    static QString BetragText(qint64 cents);
    // The VAT split category of a rate: "N_0" to "N_9" for 17 to 26 %, "N_I" for 16 %, "N_I:rate" otherwise.
    static QString VATKategorie(double satz);

private:
    double m_datumAb = 0;
    int m_kontoId = 0;
    int m_anzahl = 0;
    QString m_fileName, m_fehler;
};

} // namespace px::exchange
