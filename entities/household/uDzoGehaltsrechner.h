#pragma once
// Stored inputs of the salary calculator under a profile name, with the categories its amounts go to
// (table Gehaltsrechner).
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

namespace px {

class TDzoGehaltsrechner : public TStandardDzo {
public:
    explicit TDzoGehaltsrechner(TVXDatabase* db);
    QString ClassName() const override { return QStringLiteral("TDzoGehaltsrechner"); }

    PX_DZO_TEXT(Name)
    PX_DZO_DATE(Geburtsdatum)
    PX_DZO_INT(Bundesland)
    PX_DZO_BOOL(Kirchensteuer)
    PX_DZO_INT(Lohnsteuerklasse)
    PX_DZO_FLOAT(Freibetrag)
    PX_DZO_BOOL(Arbeitslosenversicherung)
    PX_DZO_BOOL(Pflegeversicherung)
    PX_DZO_BOOL(Rentenversicherung)
    PX_DZO_INT(Rentenbeitragstyp)
    PX_DZO_INT(Rententarif)
    PX_DZO_FLOAT(KrankenversicherungWert)
    PX_DZO_INT(KrankenversicherungEinheit)
    PX_DZO_BOOL(Kinder)
    PX_DZO_FLOAT(Kinderfreibetrag)
    PX_DZO_INT(NettoKatID)
    PX_DZO_TEXT(NettoKategorie)
    PX_DZO_INT(BruttoKatID)
    PX_DZO_TEXT(BruttoKategorie)
    PX_DZO_INT(LohnSteuerKatID)
    PX_DZO_TEXT(LohnSteuerKategorie)
    PX_DZO_INT(KirchenSteuerKatID)
    PX_DZO_TEXT(KirchenSteuerKategorie)
    PX_DZO_INT(SoliZuschlagKatID)
    PX_DZO_TEXT(SoliZuschlagKategorie)
    PX_DZO_INT(KVKatID)
    PX_DZO_TEXT(KVKategorie)
    PX_DZO_INT(PVKatID)
    PX_DZO_TEXT(PVKategorie)
    PX_DZO_INT(RVKatID)
    PX_DZO_TEXT(RVKategorie)
    PX_DZO_INT(AVKatID)
    PX_DZO_TEXT(AVKategorie)

    // The profiles of that name; null after an error (logged).
    TVXDataSet* getVoreinstellungByName(const QString& name);
    // The first profile of that name, -1 when none or after an error (logged).
    int getIDByName(const QString& name);
};

} // namespace px
