#include "financing/store/uKreditKontoWerte.h"

#include "entities/financing/uKreditKonten.h"
#include "shell/base/MsgBox.h"

#include <memory>

namespace px::financing {

bool GetKreditRatenAnteile(TVXDatabase* db, TKreditSpeicher& store, int kontoId, double& tilgung, double date, double& zins, double& rate,
                           int& zinsKategorie, int& tilgungKategorie, int part)
{
    tilgung = zins = rate = 0;
    zinsKategorie = tilgungKategorie = 0;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT ZinskategorieID, TilgungskategorieID FROM KontoIntern WHERE KontoID = :pId"));
    q->SetParam(QStringLiteral("pId"), kontoId, TFieldType::ftInteger);
    q->Open();
    const bool found = q->HasRows();
    if (!found)
        MsgBox(QStringLiteral("Fehler: Hypo Kontointern (seek)"), mtError, mbOk);
    if (part > 3 || !found)
        return false;
    int plan = -1, index = -1, typ = -1;
    if (!entities::GetKreditDaten(db, kontoId, plan, index, typ))
        return false;
    double t = 0, z = 0, r = 0;
    if (!store.GetKreditRatenWerte(plan, index, date, typ, t, z, r, part, true))
        return false;
    tilgung = t;
    zins = z;
    rate = r;
    zinsKategorie = q->FieldByName(QStringLiteral("ZinskategorieID")).AsInteger();
    tilgungKategorie = q->FieldByName(QStringLiteral("TilgungskategorieID")).AsInteger();
    return true;
}

} // namespace px::financing
