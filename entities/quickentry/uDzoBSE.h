#pragma once
// The tables the receipt quick-entry program fills and the main program takes over: notes
// (BSE_Merkzettel), fuel receipts (BSE_Tankquittung), bookings (BSE_Buchung) and documents
// (BSE_Dokument, with their file copies "BSE_<key><extension>" in the documents folder).
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <QByteArray>

namespace px {

// Largest file the quick-entry transfer may carry for one document.
constexpr qsizetype kBseMaxDateiBytes = 64 * 1024 * 1024;

// True for "." plus 1 to 10 letters or digits: the only extensions a quick-entry record may give
// (anything else could name a path outside the documents folder).
bool IstBseDateiExt(const QString& ext);
// The stored copy's file name, or empty when the extension isn't acceptable.
QString BseDateiName(int bseDokumentId, const QString& ext);
// Base64 file data of a quick-entry record, refused (False) when it isn't Base64 or decodes to more
// than the limit.
bool DecodeBseDatei(const QByteArray& base64, QByteArray& daten, qsizetype maxBytes = kBseMaxDateiBytes);

// Keys separated by commas; an empty list or one that isn't all integers deletes nothing.
class TDzoBSE_Merkzettel : public TStandardDzo {
public:
    explicit TDzoBSE_Merkzettel(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoBSE_Merkzettel"); }
    void DeleteByIDListe(const QString& ids);
};

class TDzoBSE_Tankquittung : public TStandardDzo {
public:
    explicit TDzoBSE_Tankquittung(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoBSE_Tankquittung"); }
    QString GetFahrzeug() { return PropByName(QStringLiteral("Fahrzeug"))->GetAsString(); }
    double GetDatum() { return PropByName(QStringLiteral("Datum"))->GetAsDateTime(); }
    double GetKilometerGesamt() { return PropByName(QStringLiteral("KilometerGesamt"))->GetAsFloat(); }
    double GetTageskilometer() { return PropByName(QStringLiteral("Tageskilometer"))->GetAsFloat(); }
    double GetLiter() { return PropByName(QStringLiteral("Liter"))->GetAsFloat(); }
    double GetGesamtPreis() { return PropByName(QStringLiteral("GesamtPreis"))->GetAsFloat(); }
    double GetLiterPreis() { return PropByName(QStringLiteral("LiterPreis"))->GetAsFloat(); }
    bool GetVollgetankt() { return PropByName(QStringLiteral("Vollgetankt"))->GetAsBoolean(); }
    QString GetNotiz() { return PropByName(QStringLiteral("Notiz"))->GetAsString(); }
    void DeleteByIDListe(const QString& ids);
};

class TDzoBSE_Buchung : public TStandardDzo {
public:
    explicit TDzoBSE_Buchung(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoBSE_Buchung"); }
    int GetKontoID() { return PropByName(QStringLiteral("KontoID"))->GetAsInteger(); }
    int GetEmpfaengerID() { return PropByName(QStringLiteral("EmpfaengerID"))->GetAsInteger(); }
    int GetKategorieID() { return PropByName(QStringLiteral("KategorieID"))->GetAsInteger(); }
    QString GetEmpfaenger() { return PropByName(QStringLiteral("Empfaenger"))->GetAsString(); }
    double GetDatum() { return PropByName(QStringLiteral("Datum"))->GetAsDateTime(); }
    double GetBetrag() { return PropByName(QStringLiteral("Betrag"))->GetAsFloat(); }
    QString GetVerwendung() { return PropByName(QStringLiteral("Verwendung"))->GetAsString(); }
    double GetMwSt() { return PropByName(QStringLiteral("MwSt"))->GetAsFloat(); }
    void DeleteByIDListe(const QString& ids);
};

class TDzoBSE_Dokument : public TStandardDzo {
public:
    explicit TDzoBSE_Dokument(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoBSE_Dokument"); }
    QString GetName() { return PropByName(QStringLiteral("Name"))->GetAsString(); }
    QString GetDateiname() { return PropByName(QStringLiteral("Dateiname"))->GetAsString(); }
    QString GetDateiExt() { return PropByName(QStringLiteral("DateiExt"))->GetAsString(); }
    double GetDatum() { return PropByName(QStringLiteral("Datum"))->GetAsDateTime(); }
    bool GetOriginal() { return PropByName(QStringLiteral("Original"))->GetAsBoolean(); }
    QString GetNotiz() { return PropByName(QStringLiteral("Notiz"))->GetAsString(); }
    int GetDokumentArtID() { return PropByName(QStringLiteral("DokumentArtID"))->GetAsInteger(); }
    // Rows and the stored copies of those without Original; the user's own files stay.
    void DeleteByIDListe(const QString& ids);
};

} // namespace px
