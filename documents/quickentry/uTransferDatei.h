#pragma once
// The quick-entry transfer file ("Schnellerfassung", ISO-8859-1) without widgets or database: its
// lists of records, read from outside bytes and written back. The file is outside input: no DTD,
// no entities beyond XML's own, a size limit, document extensions and embedded files checked; a
// file that breaks any rule is refused whole.
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace px::documents {

// Largest transfer file read.
constexpr qsizetype kTransferMaxBytes = 128 * 1024 * 1024;

// One "Datensatz": its child elements in order, name and text.
struct TTransferSatz {
    QList<std::pair<QString, QString>> felder;
    // The "Datatype" attribute of each field, in the order of felder (the main program's master
    // data carry it: the column's type code); -1 or missing: none. Readers go by names and texts.
    QList<int> datentypen = {};
    int Datentyp(qsizetype i) const { return i < datentypen.size() ? datentypen[i] : -1; }
    // A document's embedded "Datei", decoded and checked by the reader.
    QByteArray datei = {};
    QString Wert(const QString& name) const;
    bool Hat(const QString& name) const;
};

struct TTransferListe {
    QString name; // "Fahrzeuge", "Konten", "ZahlungsArten", "Kategorien", "Empfänger", "DokumentArt",
                  // "Belege", "Dokumente", "Tankquittungen", "Merkzettel"
    QList<TTransferSatz> saetze;
};

struct TTransferDaten {
    QList<TTransferListe> listen;
    const TTransferListe* Liste(const QString& name) const;
    TTransferListe& ListeAnlegen(const QString& name);
    // The records the quick-entry program appended (bookings, documents, fuel receipts, notes).
    int AnzahlErfasst() const;
};

// The lists the quick-entry program writes; everything else in a file is master data.
bool IstErfassungsliste(const QString& name);

// Reads the file's bytes; false with the reason in fehler (nothing of a refused file is used).
bool TransferLesen(const QByteArray& bytes, TTransferDaten& daten, QString& fehler);
// The same through the general XML reader alone, which TransferLesen leaves the files to that are
// not written the way the two programs write them.
bool TransferLesenXml(const QByteArray& bytes, TTransferDaten& daten, QString& fehler);
// The file in ISO-8859-1 with its declaration; characters outside it as character references.
QByteArray TransferSchreiben(const TTransferDaten& daten);
// The empty file: the root without lists.
QByteArray LeereTransferdatei();
// The four fixed payment kinds.
TTransferListe ZahlungsArten();

} // namespace px::documents
