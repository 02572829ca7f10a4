#pragma once
// The data folder of the banking program ModernCash: its statement files (MT940) and its four
// record files (accounts, payees, order batches and the orders of each batch). Record files are
// fixed records behind a header record marked "Omikron"; every field is read within its record.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace px::exchange {

struct TMCKonto {
    QString blz, kontoNr, inhaber, name, waehrung, text6, datum7;
};

struct TMCEmpfaenger {
    QString blzHex;   // 12 hex digits; digits 5 to 12 are the bank code
    QString kontoNr, name, text4, text5, text6, text7, text8, betrag9, zahl10;
    QString Blz() const { return blzHex.mid(4, 8); }
};

struct TMCBestand {
    QString datei;    // the order file's name ("XYZ.ZDB")
    QString art;      // "Überweisung" or "Lastschrift"
    QString text3, name, text5;
    QString start, ende; // "DD.MM.YYYY"; "31.12.1899" for none
    QString rhythmus;
};

struct TMCAuftrag {
    int bestand = 0; // position of its batch in the batch list
    QString blz, kontoNr, textSchluessel, status, name, zweck1, zweck2, betrag, text9, text10, notiz;
};

namespace McSatz {
constexpr int Konto = 256, Empfaenger = 512, Bestand = 256, Auftrag = 812;
}

// The records of one record file's bytes, for a record size of McSatz. A file without the mark
// gives no records; a file whose size is not a whole number of records or beyond the largest
// ModernCash writes is refused (fehler set, naming datei).
QList<QByteArray> McSaetze(const QByteArray& inhalt, int satzgroesse, const QString& datei, QString& fehler);

TMCKonto McKonto(const QByteArray& satz);
TMCEmpfaenger McEmpfaenger(const QByteArray& satz);
TMCBestand McBestand(const QByteArray& satz);
// False when the amount is no finite number.
bool McAuftrag(const QByteArray& satz, int bestand, TMCAuftrag& a);

// "31.12.1899" plus n days.
QString McTag(unsigned n);

// Reads the whole folder at once; fehler names the first file that could not be read.
class TOmikron {
public:
    explicit TOmikron(const QString& ordner);
    bool Ok() const { return m_fehler.isEmpty(); }
    QString Fehler() const { return m_fehler; }

    QString ordner;
    QStringList auszuege; // statement files, full paths, sorted by name
    QList<TMCKonto> konten;
    QList<TMCEmpfaenger> empfaenger;
    QList<TMCBestand> bestaende;
    QList<TMCAuftrag> auftraege;
    // Batches whose order file name is no plain file name: their orders are not read.
    QStringList abgelehnteBestaende;

private:
    QList<QByteArray> Lies(const QString& name, int satzgroesse);
    QString m_fehler;
};

} // namespace px::exchange
