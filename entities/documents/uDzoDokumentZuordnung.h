#pragma once
// Links of archive documents to bookings, payees, accounts, meters, vehicles, securities, financing
// plans and orders (table Dokument_Zuordnung), and the document count of each booking
// (Buchung.AnzahlDokumente) that the booking lists show.
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <QList>
#include <array>

namespace px {

// Column of each link kind, indexed by kind minus 1.
extern const std::array<const char*, 8> ZuordnungsSpalten;

// Comma list of decimal keys without brackets, as integers; False (and nothing) when an item is no
// number. The empty text gives an empty list.
bool ParseKommaIds(const QString& liste, QList<int>& ids);
// "1,2,3" from integers, for an IN (...) clause.
QString JoinIds(const QList<int>& ids);

class TDzoDokumentZuordnung : public TStandardDzo {
public:
    explicit TDzoDokumentZuordnung(TVXDatabase* db);
    ~TDzoDokumentZuordnung() override;
    QString ClassName() const override { return QStringLiteral("TDzoDokumentZuordnung"); }

    PX_DZO_INT(DokumentID)
    PX_DZO_INT(AdresseID)
    PX_DZO_INT(BuchungID)
    PX_DZO_INT(KontoID)
    PX_DZO_INT(VerbraucherID)
    PX_DZO_INT(FahrzeugID)
    PX_DZO_INT(WertpapierID)
    PX_DZO_INT(FinanzplanID)
    PX_DZO_INT(WertpapierOrderID)

    // 1 address, 2 booking, 3 account, 4 meter, 5 vehicle, 6 security, 8 order, 7 plan (tested in
    // this order); raises "Unbekannter Typ für Dokument_Zuordnung" when no link column is set.
    int GetZuordnungsTyp();
    bool DeleteByDokumentID(int dokumentId);
    // Recounts AnzahlDokumente of the listed bookings (all linked bookings when empty), limited to the
    // listed documents when given. Lists that aren't integers are refused; errors go to the log.
    void SetBuchungAnzahlDokumente(const QString& buchungen, const QString& dokumente);

protected:
    void InternalAppend() override;
    void InternalUpdate() override;
    void InternalDelete() override;

private:
    std::unique_ptr<TVXSqlBase> m_count;
};

} // namespace px
