#pragma once
// Utility meters (table VdSwhZaehler), their tariff values from given dates (VdSwhGrundwerte) and
// readings (VdSwhDaten): consumption between readings, monthly average, cost since a reading,
// instalments paid and the base-price share of a period. Dates are whole day numbers.
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <memory>

namespace px {

class TDzoVdSwhZaehler : public TStandardDzo {
public:
    explicit TDzoVdSwhZaehler(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoVdSwhZaehler"); }

    PX_DZO_INT(ZaehlerTyp) // 0 "Strom", 1 "Wasser", 2 "Heizung"
    PX_DZO_TEXT(Beschreibung)
    PX_DZO_TEXT(Einheit)

    int GetZaehlerIDByBeschreibung(const QString& name);
    // The meter with its readings and tariff rows.
    void DeleteZaehler(int zaehler);

protected:
    void InitFields() override;
};

class TDzoVdSwhGrundwerte : public TStandardDzo {
public:
    explicit TDzoVdSwhGrundwerte(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoVdSwhGrundwerte"); }

    PX_DZO_INT(ZaehlerID)
    PX_DZO_DATE(Datum)
    PX_DZO_FLOAT(Zaehlerstand)
    PX_DZO_FLOAT(PreisProJahr)
    PX_DZO_FLOAT(AbschlagProMonat)
    PX_DZO_FLOAT(PreisProEinheit)

    void DeleteByID(int grundwert);
    bool IsDatumBelegt(int zaehler, int grundwert, double datum);
    // Instalments paid from..to: each distinct instalment counted in whole months from its first date.
    double GetAbschlagSumme(int zaehler, double von, double bis);
    // Base price share from..to: PreisProJahr per 365 days of each tariff row's span.
    double GetGrundpreisSumme(int zaehler, double von, double bis);

protected:
    void InitFields() override;
};

class TDzoVdSwhDaten : public TStandardDzo {
public:
    explicit TDzoVdSwhDaten(TVXDatabase* db);
    ~TDzoVdSwhDaten() override;
    QString ClassName() const override { return QStringLiteral("TDzoVdSwhDaten"); }

    PX_DZO_INT(ZaehlerID)
    double GetDatum();
    void SetDatum(double tag); // whole days
    PX_DZO_FLOAT(Zaehlerstand)
    PX_DZO_FLOAT(Verbrauch)
    PX_DZO_BOOL(Versorgerablese)
    void SetGesamtEur(double v) { PropByName(QStringLiteral("GesamtEur"))->SetAsFloat(v); }

    // The next reading takes over the consumption; the meter's first reading has none.
    void DeleteAblesung(int ablesung);
    double GetLetzterStandVor(int zaehler, int ablesungAusser, double datum);
    // The latest supplier reading before the date, else the meter's first reading date.
    double GetStartDatumVersorger(int zaehler, double datum);
    double GetVerbrauchSumme(int zaehler, double von, double bis);
    double GetMonatsVerbrauch(int zaehler, double von, double bis);
    double GetMaxDatum(int zaehler);
    int GetMinStandNach(int zaehler, double datum);
    int GetAbleseIDByStand(int zaehler, double stand);
    void SetVerbrauchByAbleseID(int ablesung, double verbrauch);
    bool IsDatumBelegt(int zaehler, int ablesung, double datum);
    bool IsErsteAblesung(int zaehler, double datum);
    void ResetErsterVerbrauch(int zaehler);
    // Day by day from the day after von to bis: consumption per day of the reading interval times the
    // unit price valid that day, plus a 365th of the yearly base price when asked for.
    double GetKosten(int zaehler, bool mitGrundpreis, double bis, double von);
    double GetKostenSeitVersorger(int zaehler, double datum);
    double GetKostenSeitLetzterAblesung(int zaehler, bool mitGrundpreis, double datum);

protected:
    void InitFields() override;
    void InternalUpdate() override;

private:
    // Verbrauch = this reading's value minus the previous reading's by date (0 for the first).
    void RecalcVerbrauch(int ablesung);
    int NextAblesung(int zaehler, double datum);
    std::unique_ptr<TVXSqlBase> m_q1, m_q2;
};

class TDzoVDNebenkosten : public TStandardDzo {
public:
    explicit TDzoVDNebenkosten(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoVDNebenkosten"); }
};

class TDzoVDNebenkostenDaten : public TStandardDzo {
public:
    explicit TDzoVDNebenkostenDaten(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoVDNebenkostenDaten"); }
};

} // namespace px
