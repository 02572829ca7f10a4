#pragma once
// Vehicles (table VD_Auto_Typ) and their fuel receipts (table VD_Auto_Benzin): distances between
// receipts, consumption and cost per kilometre of the stretches between full tanks, and statistics.
// A receipt's KilometerGesamt equals the previous receipt's plus its own Tageskilometer.
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <memory>

namespace px {

class TDzoVDAutoTyp : public TStandardDzo {
public:
    explicit TDzoVDAutoTyp(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoVDAutoTyp"); }

    PX_DZO_TEXT(Name)
    PX_DZO_TEXT(Beschreibung)
    PX_DZO_INT(Kilometerstand)
    PX_DZO_INT(FahrleistungPA)
    double GetFahrleistungGiltAb();
    void SetFahrleistungGiltAb(double tag); // whole days

    int GetAutoIDByName(const QString& name);
    void DeleteByID(int autoId);
    TVXDataSet* QtAlle();
};

class TDzoVDAutoBenzin : public TStandardDzo {
public:
    explicit TDzoVDAutoBenzin(TVXDatabase* db);
    ~TDzoVDAutoBenzin() override;
    QString ClassName() const override { return QStringLiteral("TDzoVDAutoBenzin"); }

    PX_DZO_INT(AutoTypID)
    PX_DZO_DATE(Kaufdatum)
    PX_DZO_FLOAT(KilometerGesamt)
    PX_DZO_FLOAT(Tageskilometer)
    PX_DZO_FLOAT(Liter)
    PX_DZO_FLOAT(Preis)
    PX_DZO_BOOL(VollGetankt)
    PX_DZO_FLOAT(LiterPro100)
    PX_DZO_FLOAT(PreisKm)
    PX_DZO_TEXT(Notiz)
    double Getgesamteur() { return PropByName(QStringLiteral("GesamtEur"))->GetAsFloat(); }
    void Setgesamteur(double v) { PropByName(QStringLiteral("GesamtEur"))->SetAsFloat(v); }

    void DeleteByAutoTypID(int fahrzeug);
    // Receipt keys separated by commas; a list that isn't integers deletes nothing. The next receipt
    // takes over each deleted receipt's distance and both neighbouring stretches are recomputed.
    void DeleteByIDListe(const QString& auswahl);
    // The highest odometer total of the vehicle before the moment (0 when none).
    double GetMaxGesamtKmVor(int fahrzeug, int belegAusser, double datum, double uhrzeit);
    bool HasEintragZwischen(int fahrzeug, int beleg, double alt, double neu);
    // 2 consistent (or nothing follows), 1 the next receipt's distance is too long, 0 too short.
    int HasKmKonflikt(int fahrzeug, int belegAusser, double neuerStand, double zeitpunkt);
    void RecalcKilometerGesamt(int fahrzeug, double start);
    // Consumption and cost per km of the full-tank stretch holding the receipt (0: the current row)
    // and, for a full tank, of the stretch after it.
    void RecalcLiterPro100(int beleg);

    // Positioned on their one row: Avgliter, MaxLiter, MinLiter / AvgPreisProLiter, MinPreisProLiter,
    // maxpreisproliter / AvgPreisProKm, MinPreisProKm, MaxPreisProKm. With a selection (keys separated
    // by commas) only those receipts, else the receipts up to the end date.
    TVXDataSet* GetVerbrauchStatistik(int fahrzeug, const QString& auswahl, double bis);
    TVXDataSet* GetPreisStatistik(int fahrzeug, const QString& auswahl, double bis);
    TVXDataSet* GetKmPreisStatistik(int fahrzeug, const QString& auswahl, double bis);
    double GetGefahreneKm(int fahrzeug, const QString& auswahl, double bis);
    double GetSummeEur(int fahrzeug, const QString& auswahl, double bis);
    double GetSummeLiter(int fahrzeug, const QString& auswahl, double bis);

protected:
    void InternalUpdate() override;
    void InternalDelete() override;

private:
    struct Beleg {
        int id = 0, fahrzeug = 0;
        double total = 0, tageskm = 0;
    };
    bool ReadBeleg(int id, Beleg& b);
    TVXDataSet* Statistik(const QString& select, const QString& where, int fahrzeug, const QString& auswahl, double bis);
    double Wert(const QString& select, int fahrzeug, const QString& auswahl, double bis);
    // After a receipt left its place: the next one takes over its distance, the stretches on both
    // sides of the gap are recomputed.
    void RepairGap(const Beleg& weg, bool uebernehmen);
    std::unique_ptr<TVXSqlBase> m_stmt;
};

} // namespace px
