/*
 * Holds the state behind the template choice and stores its result. Laden fills the rows of one
 * order kind and marks the stored one; Waehlen and the setters change that state and raise
 * Geaendert, without which Ok stores nothing. Ok then updates the user's settings and the template
 * row. X and Y are relative, so a second Ok without a new Laden would add them again.
 */
#include "payments/print/uVorlagenAuswahl.h"

#include "data/sql/uVXSqlBase.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "payments/print/uFormularDruck.h"

#include <algorithm>
#include <memory>

namespace px::payments {

int GespeicherterCode(TObjUser& user, int art)
{
    const TDrucken& d = user.Drucken();
    switch (art) {
    case VorlagenArt::Ueberweisung:
        return d.GetDefaultUeber();
    case VorlagenArt::Scheck:
        return d.GetDefaultScheck();
    case VorlagenArt::Lastschrift:
        return d.GetDefaultLast();
    default:
        return 1;
    }
}

bool IstAllgemeinesBlatt(const QString& bezeichnung, int code)
{
    return bezeichnung == QLatin1String("Standard") || code == Layout::UeberAllg || code == Layout::ScheckAllg || code == Layout::LastAllg;
}

void TVorlagenAuswahl::Laden(TVXDatabase* db, TObjUser& user, int art)
{
    // All state is reset before the database is checked, so without one the list is empty and Ok
    // answers KeineAuswahl.
    Geaendert = false;
    Art = art;
    Zeilen.clear();
    Auswahl = -1;
    X = Y = 0;
    Farbe = false;
    if (!db)
        return;
    const int code = GespeicherterCode(user, art);
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    if (!entities::OpenBound(q.get(),
                             QStringLiteral("SELECT DruckIndex, Bezeichnung, OffSetX, OffSetY FROM Druckvorlagen WHERE Type=:t ORDER BY DruckIndex"),
                             {entities::BindInt(QStringLiteral("t"), art)}))
        return;
    for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next()) {
        TVorlageZeile z{ds->Field(0).AsInteger(), ds->Field(1).AsString(), ds->Field(2).AsInteger(), ds->Field(3).AsInteger()};
        // Code is DruckIndex % 1000, so 3008 gives 8. The list's size before the append is this
        // row's index; if several rows match, the last one stays selected.
        if (z.Code() == code)
            Auswahl = int(Zeilen.size());
        Zeilen << z;
    }
    // On the general sheet OffSetX is a colour mark, so a value other than 0 turns colour on even
    // when the user's setting is off.
    if (Auswahl >= 0 && IstStandard())
        Farbe = user.Drucken().GetFarbdruck() || Zeilen[Auswahl].OffSetX != 0;
}

void TVorlagenAuswahl::Waehlen(int index)
{
    if (index < 0 || index >= Zeilen.size())
        return;
    Auswahl = index;
    Geaendert = true;
}

void TVorlagenAuswahl::SetX(int v)
{
    // An entry of 45 becomes 30, and -45 becomes -30.
    X = std::clamp(v, -kGrenze, kGrenze);
    Geaendert = true;
}

void TVorlagenAuswahl::SetY(int v)
{
    Y = std::clamp(v, -kGrenze, kGrenze);
    Geaendert = true;
}

void TVorlagenAuswahl::SetFarbe(bool farbe)
{
    Farbe = farbe;
    Geaendert = true;
}

bool TVorlagenAuswahl::IstStandard() const
{
    return Auswahl >= 0 && IstAllgemeinesBlatt(Zeilen[Auswahl].Bezeichnung, Zeilen[Auswahl].Code());
}

TVorlagenAuswahl::TOk TVorlagenAuswahl::Ok(TVXDatabase* db, TObjUser& user)
{
    if (Auswahl < 0)
        return TOk::KeineAuswahl;
    if (!Geaendert)
        return TOk::Unveraendert;
    const TVorlageZeile& z = Zeilen[Auswahl];
    TDrucken& d = user.Drucken();
    int x = X, y = Y;
    // For the other layouts the settings take the sum and the row just the entered step: 4 stored
    // and -6 entered leave -2 in the settings and -6 in the row.
    if (IstStandard()) {
        // The row keeps 100 or 0 as its colour mark; the correction of the other layouts stays.
        x = y = Farbe ? 100 : 0;
        d.SetFarbdruck(Farbe);
    } else {
        d.SetOffSetX(d.GetOffSetX() + x);
        d.SetOffSetY(d.GetOffSetY() + y);
    }
    if (db) {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        entities::ExecBound(q.get(), QStringLiteral("UPDATE Druckvorlagen SET OffSetX=:x, OffSetY=:y WHERE DruckIndex=:i"),
                            {entities::BindInt(QStringLiteral("x"), x), entities::BindInt(QStringLiteral("y"), y),
                             entities::BindInt(QStringLiteral("i"), z.DruckIndex)});
    }
    switch (Art) {
    case VorlagenArt::Ueberweisung:
        d.SetDefaultUeber(z.Code());
        break;
    case VorlagenArt::Scheck:
        d.SetDefaultScheck(z.Code());
        break;
    case VorlagenArt::Lastschrift:
        d.SetDefaultLast(z.Code());
        break;
    default:
        break;
    }
    user.Speichern();
    return TOk::Gespeichert;
}

} // namespace px::payments
