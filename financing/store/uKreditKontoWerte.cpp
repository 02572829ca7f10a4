/*
 * Answers questions about a loan account by way of the financing plan block it is linked to. The
 * account leads to plan, block key and link type through GetKreditDaten, and TKreditSpeicher loads
 * that block and calculates its schedule. Two functions first check that the account exists and
 * report a missing one; GetKreditStand skips that check and simply gives 0.
 */
#include "financing/store/uKreditKontoWerte.h"

#include "entities/financing/uKreditKonten.h"
#include "base/MsgBox.h"

#include <memory>

namespace px::financing {

namespace {

// Stands for seeking the account: a missing one is reported and the caller goes on.
bool KontoDa(TVXDatabase* db, int kontoId, std::unique_ptr<TVXSqlBase>& q)
{
    // The query belongs to the caller, who can read the two categories from its open row
    // afterwards.
    q.reset(db->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT ZinskategorieID, TilgungskategorieID FROM KontoIntern WHERE KontoID = :pId"));
    q->SetParam(QStringLiteral("pId"), kontoId, TFieldType::ftInteger);
    q->Open();
    if (q->HasRows())
        return true;
    MsgBox(QStringLiteral("Fehler: Hypo Kontointern (seek)"), mtError, mbOk);
    return false;
}

} // namespace

bool GetKreditRatenAnteile(TVXDatabase* db, TKreditSpeicher& store, int kontoId, double& tilgung, double date, double& zins, double& rate,
                           int& zinsKategorie, int& tilgungKategorie, int part)
{
    tilgung = zins = rate = 0;
    zinsKategorie = tilgungKategorie = 0;
    std::unique_ptr<TVXSqlBase> q;
    // The account is looked up before the part is checked, so a missing account is reported even
    // when the part is out of range.
    const bool found = KontoDa(db, kontoId, q);
    if (part > 3 || !found)
        return false;
    int plan = -1, index = -1, typ = -1;
    if (!entities::GetKreditDaten(db, kontoId, plan, index, typ))
        return false;
    // Results go into local variables first, so the caller's values stay at zero until the whole
    // lookup has succeeded.
    double t = 0, z = 0, r = 0;
    if (!store.GetKreditRatenWerte(plan, index, date, typ, t, z, r, part, true))
        return false;
    tilgung = t;
    zins = z;
    rate = r;
    // The categories are set only now, because a failure further up has to leave them at 0 as
    // well.
    zinsKategorie = q->FieldByName(QStringLiteral("ZinskategorieID")).AsInteger();
    tilgungKategorie = q->FieldByName(QStringLiteral("TilgungskategorieID")).AsInteger();
    return true;
}

bool CalcKreditWerte(TVXDatabase* db, TKreditSpeicher& store, int kontoId, int part, double& date, std::vector<TPlanZeile>& rows)
{
    rows.clear();
    std::unique_ptr<TVXSqlBase> q;
    if (!KontoDa(db, kontoId, q))
        return false;
    int plan = -1, index = -1, typ = -1;
    if (!entities::GetKreditDaten(db, kontoId, plan, index, typ))
        return false;
    rows = store.GetKreditPlanZeilen(plan, index, typ, part, date);
    if (rows.empty())
        return false;
    // The date is both input and result. Passing the returned day in again moves on to the next
    // payment day; on failure it keeps the caller's value.
    date = rows.front().Datum;
    return true;
}

double GetKreditStand(TVXDatabase* db, int kontoId, double date)
{
    int plan = -1, index = -1, typ = -1;
    // The link is checked before the module is asked for, so an account without a link gets its 0
    // without touching the financing data.
    if (!db || !entities::GetKreditDaten(db, kontoId, plan, index, typ))
        return 0;
    data::financing::TDBMod& mod = data::financing::DBMod();
    if (mod.OpenFailed)
        return 0;
    TKreditSpeicher store(mod);
    return store.GetKreditStandAm(plan, index, date, typ);
}

} // namespace px::financing
