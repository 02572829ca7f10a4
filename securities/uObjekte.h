#pragma once
// Tangible assets and insurances without widgets: the objects (entries of types 12 and 13) with their
// unique names and capped remarks, their holding entries (one per depot, object and day) and the
// lists of the asset and history pages.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace px::securities {

// The object kind a depot holds: 13 for insurance depots, 12 for tangible-asset depots, else 0.
int ObjektTypFuerDepot(int kontoTyp);

// ---- objects ----
constexpr int kMaxBemerkung = 255;
// The remark as the column holds it: quotes become blanks, at most 255 characters.
QString ObjektBemerkung(const QString& text);
// "(noch n Zeichen)", "(max. 255 Zeichen)" for an empty remark.
QString RestZeichenText(int laenge);
// Creates (wpid below 1) or changes an object. The name is trimmed and without quotes, unique among
// both kinds. Returns the WPID, -1 with the message for the user.
int SpeichereObjekt(int wpid, const QString& name, const QString& bemerkung, int typ, QString& meldung);
// Deletes the objects no holding uses; the names of the others go to benutzt. Returns the WPID
// current afterwards.
int LoescheObjekte(const QList<int>& wpids, QStringList& benutzt);
// The message naming objects that stay.
QString ObjekteBenutztText(const QStringList& namen);

// ---- holdings ----
// Enters the object's holding at the day or changes the one stored there, in one transaction; other
// entries of that day go. Returns the DOID, -1 with the reason (nothing changed then).
int SpeichereObjektBestand(int depotId, int wpid, double datum, double anzahl, double einzelwert, double gesamt, QString& fehler);

struct TObjektZeile {
    int DOID = 0, WPID = 0, DepotID = 0, OrderTyp = 0, WpTyp = 0;
    double Datum = 0, Bestand = 0, EinzelPreis = 0, Betrag = 0;
    QString Name, Bemerkung;
};
// Per depot and object the entries of its latest date (asset page), newest first.
std::vector<TObjektZeile> LadeAktuellenBestand(int depotId, int kontoTyp);
// Every entry, by object, then newest first (history page).
std::vector<TObjektZeile> LadeBestandHistorie(int depotId, int kontoTyp);
// The sum of the total values, in cents.
qint64 SummeGesamtwert(const std::vector<TObjektZeile>& zeilen);

// Both object depot kinds share their pages; the texts that differ.
struct TObjektSeitenTexte {
    int KontoTyp = 0, ObjektTyp = 0;
    QString VermoegenKopf, HistorieKopf, HistorieName, Abschnitt, DruckLink, VermoegenSort, HistorieSort, MenuAlleVermoegen, MenuAlleHistorie;
};
const TObjektSeitenTexte& ObjektSeitenTexte(int kontoTyp);

} // namespace px::securities
