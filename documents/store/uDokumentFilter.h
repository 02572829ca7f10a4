#pragma once
// The filter of a document list: the objects whose documents it shows (addresses, bookings,
// accounts, ...) and the folder it shows, turned into the list's WHERE condition. Without widgets.
#include <QList>
#include <QPair>
#include <QString>

namespace px::documents {

// Link kinds, in the order of the columns of Dokument_Zuordnung that name them.
namespace zuordnung {
constexpr int Adresse = 1, Buchung = 2, Konto = 3, Verbraucher = 4, Fahrzeug = 5, Wertpapier = 6, Finanzplan = 7, WertpapierOrder = 8;
}

// The pseudo folder that shows the last search's hits.
constexpr int OrdnerSuchergebnisse = -2;

// The link column of a kind (1 to 8); empty for any other number. The one table every reader and
// the SQL builder use.
QString ZuordnungsSpalte(int art);

// The hits of the last document search: "0" followed by "," and each hit's key.
QString DokumentSuchenGetResultIDAsString();
void SetDokumentSuchergebnis(const QList<int>& ids);

class TDokumentFilter {
public:
    // Kinds outside 1 to 8 are not taken: no column could show them.
    void AddZuordnung(int art, int id);
    void Clear();
    void SetOrdner(int ordnerId);
    bool HasFilter() const { return !m_ziele.isEmpty() || !m_ordner.isEmpty(); }
    bool IsSuchergebnis() const { return m_ordner.size() == 1 && m_ordner.first() == OrdnerSuchergebnisse; }
    int ZuordnungCount() const { return int(m_ziele.size()); }
    int OrdnerCount() const { return int(m_ordner.size()); }
    int GetArt(int i) const { return m_ziele.at(i).first; }
    int GetZielID(int i) const { return m_ziele.at(i).second; }
    int GetOrdnerID(int i) const { return m_ordner.at(i); }
    // Holds keys only as integers, so the condition carries no outside text.
    QString GetWhere() const;

private:
    QList<QPair<int, int>> m_ziele;
    QList<int> m_ordner;
};

} // namespace px::documents
