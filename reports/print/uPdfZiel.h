#pragma once
// The rules of the PDF target dialog and of the statement period dialog, without widgets.
#include <QDateTime>
#include <QString>

namespace px::reports {

// The target file of the name the user typed: a bare name goes into the documents folder, ".pdf"
// follows unless the name ends in it (any case).
QString PdfZielDatei(const QString& eingabe, const QString& dokumentOrdner);

// The option bits stored from the dialog: the six of the setting ExportPDF.
int PdfOptionenSpeichern(int optionen);

// Asks before replacing an existing file; the name, or empty when the user declined or the file
// cannot be replaced (messages through the message service).
QString PdfZielPruefen(const QString& datei);

// The period of an account statement: "von" with time, "bis" a day. Defaults from the end of the
// last statement (0: none) and the booking centre's current period (0: none).
class TKontoauszugZeitraum {
public:
    TKontoauszugZeitraum(double letzterAuszug, double filterVon, double filterBis, const QDateTime& jetzt);

    QDateTime Von() const { return m_von; }
    QDate Bis() const { return m_bis; }
    // The change rules of the two fields; an invalid value is ignored.
    void SetVon(const QDateTime& von);
    void SetBis(const QDate& bis);
    // The exclusive end: the day after "bis", or now when "bis" is today.
    QDateTime Ende() const;

private:
    QDateTime m_jetzt;
    QDateTime m_von;
    QDate m_bis;
};

} // namespace px::reports
