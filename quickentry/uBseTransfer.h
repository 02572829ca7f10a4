#pragma once
// The quick-entry program's side of the transfer file without widgets: its settings, the records of
// the four pages in the main program's formats (decimal comma, "dd.MM.yyyy", never the process's
// locale), appending under the shared lock, the master lists, the fuel completion in cents and
// thousandths, and the signal to the running main program.
#include "documents/quickentry/uTransferDatei.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace px::quickentry {

// ---- settings of the link ----
// The product's display name (installation settings, value "Produktname"), else "Korvani Pennox".
QString ProduktAnzeigename();
// "DBID" present and not empty.
bool IsQuickEntryActivated();
QString GetTransferFileName();
int LiesEinstellung(const QString& name, int vorgabe, bool* ok = nullptr);
QString LiesText(const QString& name);
bool SchreibeEinstellung(const QString& name, int wert);
bool SchreibeText(const QString& name, const QString& wert);

// ---- value texts ----
// Up to 15 significant digits, decimal comma, no thousands separator: -12,5 and 100.
QString BseZahl(double wert);
QString BseCent(qint64 cent);
QString BseTausendstel(qint64 tausendstel);
QString BseDatum(const QDate& tag);
// Date only at midnight, else the date, a blank and "hh:mm:ss".
QString BseDatumZeit(const QDateTime& zeit);
// RFC 4648 with padding, no line breaks.
QString BseBase64(const QByteArray& daten);

// ---- records ----
struct TBelegEingabe {
    QString konto;
    int kontoId = 0;
    QString empfaenger;
    int empfaengerId = 0;
    QString kategorie;
    int kategorieId = 0;
    qint64 betragCent = 0; // signed
    int artId = 0;
    QDate datum;
    QString verwendung;
    double mwst = 0;
};
documents::TTransferSatz BelegSatz(const TBelegEingabe& e);

struct TDokumentEingabe {
    QString name;
    QDate datum, erfasst;
    int artId = 0;
    QString notiz;
    QString dateiExt; // with its dot
    QByteArray inhalt;
};
documents::TTransferSatz DokumentSatz(const TDokumentEingabe& e);

struct TTankEingabe {
    QString fahrzeug;
    int fahrzeugId = 0; // 0: none selected
    QDateTime zeit;
    qint64 kmGesamtZehntel = 0, tripZehntel = 0; // tenths of a km
    qint64 betragCent = 0, literTausendstel = 0, preisTausendstel = 0;
    QString notiz;
    bool vollgetankt = true;
};
documents::TTransferSatz TankSatz(const TTankEingabe& e);
documents::TTransferSatz MerkzettelSatz(const QString& notiz);

// ---- the file ----
// Reads the file for the master lists; a missing file is the empty document. False with the reason
// for a file that does not parse.
bool BseLesen(const QString& datei, documents::TTransferDaten& daten, QString& fehler);
// Appends the record to its list under the lock shared with the main program (read, change and
// write while it is held; written through a save file). A file that does not parse is never
// saved over: it is kept as "<file>.bad" and the save is refused. False with the reason.
bool BseAnhaengen(const QString& datei, const QString& liste, const documents::TTransferSatz& satz, QString& fehler, int sperreMs = 5000);

// ---- master lists ----
struct TStammEintrag {
    int id = 0;
    int eltern = 0; // categories: the parent (SortierID)
    QString text;
};
// A list of the file by name: id field, text field (and parent field). False when a record lacks
// a field or holds no number where one belongs.
bool StammListe(const documents::TTransferDaten& daten, const QString& liste, const QString& idFeld, const QString& textFeld,
                QList<TStammEintrag>& eintraege, const QString& elternFeld = {});
void NachTextSortieren(QList<TStammEintrag>& eintraege);

// ---- fuel completion ----
// Litres, invoice amount and price per litre: after two were typed the third follows; typing a
// third recomputes the one typed longest ago. Amounts in cents, litres and prices in thousandths.
class TTankRechner {
public:
    enum Feld { Liter = 0, Betrag = 1, Preis = 2, Keins = -1 };
    // The field just validated; returns the field that was computed (Keins when none).
    Feld Validiert(Feld feld, qint64& literTausendstel, qint64& betragCent, qint64& preisTausendstel);
    Feld Letztes() const { return m_letztes; }

private:
    Feld m_letztes = Keins, m_vorheriges = Keins, m_berechnet = Keins;
};

// ---- the programs ----
// Tells the running main program that new records wait (3524, code 12) over its user-only socket.
bool NotifyMainProgram();
// What the running instance takes from a second start: an absolute path of an existing regular
// file without "*" or "?"; anything else gives the empty text.
QString AcceptedDocumentFile(const QString& argument);
// The lock file and socket of the quick-entry program's single instance.
struct TBseInstanz {
    QString lockFile, serverName;
};
TBseInstanz BseInstanzNamen();

} // namespace px::quickentry
