#include "entities/financing/uKreditKonten.h"

#include "data/financing/uDBModule.h"
#include "data/uDzoDatabase.h"
#include "data/uKeyValue.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/schedules/uDzoTermine.h"
#include "shell/base/NumberDate.h"
#include "shell/base/MsgBox.h"

#include <memory>

namespace px::entities {

namespace {

std::unique_ptr<TVXSqlBase> Query(TVXDatabase* db, const QString& sql, const std::vector<std::pair<QString, int>>& params)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    q->SetSqlText(sql);
    for (const auto& p : params)
        q->SetParam(p.first, p.second, TFieldType::ftInteger);
    return q;
}

} // namespace

std::function<void(int)>& KreditTerminErzeugen()
{
    static std::function<void(int)> hook;
    return hook;
}

bool GetKreditDaten(TVXDatabase* db, int kontoId, int& plan, int& index, int& typ)
{
    auto q = Query(db, QStringLiteral("SELECT KreditFPlanId, KreditId, KreditTyp FROM KontoIntern WHERE KontoID = :pId"), {{QStringLiteral("pId"), kontoId}});
    q->Open();
    if (!q->HasRows())
        return false;
    plan = q->FieldByName(QStringLiteral("KreditFPlanId")).AsInteger();
    index = q->FieldByName(QStringLiteral("KreditId")).AsInteger();
    typ = q->FieldByName(QStringLiteral("KreditTyp")).AsInteger();
    if (data::financing::DBModExists())
        data::financing::DBMod().LocateFPlan(plan);
    return true;
}

bool GetKreditKategorien(TVXDatabase* db, int plan, int index, int typ, int& zinsKategorie, int& tilgungKategorie)
{
    zinsKategorie = 0;
    tilgungKategorie = 0;
    auto q = Query(db,
                   QStringLiteral("SELECT ZinskategorieID, TilgungskategorieID FROM KontoIntern WHERE KreditFPlanId = :pPlan AND KreditId = :pIdx "
                                  "AND KreditTyp = :pTyp AND ((ZinskategorieID <> 0) OR (TilgungskategorieID <> 0))"),
                   {{QStringLiteral("pPlan"), plan}, {QStringLiteral("pIdx"), index}, {QStringLiteral("pTyp"), typ}});
    q->Open();
    if (!q->HasRows())
        return false;
    zinsKategorie = q->FieldByName(QStringLiteral("ZinskategorieID")).AsInteger();
    tilgungKategorie = q->FieldByName(QStringLiteral("TilgungskategorieID")).AsInteger();
    return true;
}

std::vector<int> UpdateKreditVerknuepfung(TVXDatabase* db, int oldPlan, int oldIndex, int oldTyp, int newPlan, int newIndex, int newTyp)
{
    std::vector<int> konten;
    if (oldPlan == -1 && oldIndex == -1 && oldTyp == -1)
        return konten;
    const bool wholePlan = oldPlan != -1 && oldIndex == -1 && oldTyp == -1 && newPlan == -1;
    QString where = QStringLiteral(" WHERE (KreditFPlanId = :pOldPlan)");
    std::vector<std::pair<QString, int>> params{{QStringLiteral("pOldPlan"), oldPlan}};
    if (!wholePlan) {
        where += QStringLiteral(" AND (KreditId = :pOldIdx) AND (KreditTyp = :pOldTyp)");
        params.emplace_back(QStringLiteral("pOldIdx"), oldIndex);
        params.emplace_back(QStringLiteral("pOldTyp"), oldTyp);
    }
    auto sel = Query(db, QStringLiteral("SELECT KontoID FROM KontoIntern") + where, params);
    sel->Open();
    for (sel->First(); !sel->GetEof(); sel->Next())
        konten.push_back(sel->FieldByName(QStringLiteral("KontoID")).AsInteger());
    sel->Close();
    if (konten.empty())
        return konten;
    QString set = QStringLiteral("UPDATE KontoIntern SET KreditFPlanId = :pNewPlan, KreditId = :pNewIdx, KreditTyp = :pNewTyp");
    if (wholePlan)
        set += QStringLiteral(", KreditAuto = False, AutoErzeugung = False");
    params.emplace_back(QStringLiteral("pNewPlan"), newPlan);
    params.emplace_back(QStringLiteral("pNewIdx"), newIndex);
    params.emplace_back(QStringLiteral("pNewTyp"), newTyp);
    Query(db, set + where, params)->ExecSql();
    for (int konto : konten) {
        Query(db, QStringLiteral("DELETE FROM Termine WHERE KontoId = :pKonto AND Art = 39"), {{QStringLiteral("pKonto"), konto}})->ExecSql();
        if (newPlan != -1 && newIndex != -1 && KreditTerminErzeugen())
            KreditTerminErzeugen()(konto);
    }
    return konten;
}

namespace {

void ClearKategorie(TVXDatabase* db, const QString& column, int kategorie)
{
    QString sql = QStringLiteral("UPDATE KontoIntern SET %1 = 0 WHERE (KontoTyp = 304)").arg(column);
    std::vector<std::pair<QString, int>> params;
    if (kategorie != -1) {
        sql += QStringLiteral(" AND (%1 = :pKat)").arg(column);
        params.emplace_back(QStringLiteral("pKat"), kategorie);
    }
    Query(db, sql, params)->ExecSql();
}

} // namespace

void ClearZinskategorieByTyp(TVXDatabase* db)
{
    ClearKategorie(db, QStringLiteral("ZinskategorieID"), -1);
}

void ClearTilgungskategorieByTyp(TVXDatabase* db)
{
    ClearKategorie(db, QStringLiteral("TilgungskategorieID"), -1);
}

void ClearZinskategorie(TVXDatabase* db, int kategorie)
{
    ClearKategorie(db, QStringLiteral("ZinskategorieID"), kategorie);
}

void ClearTilgungskategorie(TVXDatabase* db, int kategorie)
{
    ClearKategorie(db, QStringLiteral("TilgungskategorieID"), kategorie);
}

void SetLaufzeitById(TVXDatabase* db, int kontoId, int laufzeit)
{
    Query(db, QStringLiteral("UPDATE KontoIntern SET Laufzeit = :pLz WHERE KontoID = :pId"), {{QStringLiteral("pLz"), laufzeit}, {QStringLiteral("pId"), kontoId}})
        ->ExecSql();
}

void UpdateAlteKredite(TVXDatabase* db)
{
    auto q = Query(db, QStringLiteral("SELECT KontoID, Kontoname FROM KontoIntern WHERE KontoTyp = 304 AND KreditFPlanId = 7552 AND Laufzeit = -999999 "
                                      "ORDER BY KontoID"),
                   {});
    q->Open();
    std::vector<std::pair<int, QString>> konten;
    for (q->First(); !q->GetEof(); q->Next())
        konten.emplace_back(q->FieldByName(QStringLiteral("KontoID")).AsInteger(), q->FieldByName(QStringLiteral("Kontoname")).AsString());
    q->Close();
    if (konten.empty())
        return;
    const QString note = konten.size() == 1 ? QStringLiteral("Ihr bestehender Kredit wird nun automatisch angepaßt.")
                                            : QStringLiteral("Ihre bestehenden %1 Kredite werden nun automatisch angepaßt.").arg(konten.size());
    MsgBox(QStringLiteral("NEU in Korvani Pennox 2005 ist unter anderem die Finanzierungsverwaltung (Menü Planung/Finanzierungen). Alle Ihre "
                          "Kredite wurden dorthin überführt und Ihre bisherigen Kreditplanungskonten wurden in Realkonten umgewandelt. "
                          "Zusätzlich wurde dabei jeweils die automatische Bebuchung dieser Konten in der Kontoverwaltung aktiviert. Dies "
                          "bewirkt, dass in jedem Ihrer Kreditkonten bei Fälligkeit die entsprechenden Buchungen automatisch anhand der "
                          "Kreditplanung in der Finanzierungsverwaltung erstellt werden. Näheres dazu erfahren Sie in der Programmhilfe. "
                          "Bitte haben Sie nun ein wenig Geduld...\r\n\r\n")
               + note,
           mtInformation, mbOk);
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    for (const auto& [id, name] : konten) {
        if (KreditTerminErzeugen())
            KreditTerminErzeugen()(id);
        if (berichte) {
            try {
                tKeyValueBearbeitung request, answer;
                request.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
                request.AddString(QStringLiteral("BerichtTitel"), name);
                request.AddString(QStringLiteral("Konto"), QStringLiteral("(%1)").arg(id));
                request.AddInteger(QStringLiteral("BerichtTyp"), 3);
                request.AddString(QStringLiteral("Felder"), QStringLiteral("(2,4,8,9,23,26)"));
                request.AddString(QStringLiteral("Sort"), QStringLiteral("(1,0,0,0,0,0)"));
                request.AddInteger(QStringLiteral("Anzeige"), 10);
                request.AddString(QStringLiteral("Felderbreite"), QStringLiteral("(50,100,100,60,60,60)"));
                request.AddInteger(QStringLiteral("Horizontal2"), 0);
                berichte->KvbFunktion(request, answer);
                if (answer.GetIntegerDef(QStringLiteral("RC"), 0) != 0)
                    MsgBox(QStringLiteral("Kreditsystemumstellung:\r\nFehler beim Anlegen des Berichtes!"), mtError, mbOk);
            } catch (const std::exception&) {
                MsgBox(QStringLiteral("Kreditsystemumstellung: Exception beim Anlegen des Berichtes"), mtError, mbOk);
            }
        }
        // The marker goes, so the next open converts nothing.
        Query(db, QStringLiteral("UPDATE KontoIntern SET Laufzeit = 0 WHERE KontoID = :pId"), {{QStringLiteral("pId"), id}})->ExecSql();
    }
}

void RegisterFinancingEntities()
{
    data::financing::InstallFinanzHooks();
    data::financing::DefaultKreditVerknuepfung() = [](int oldPlan, int oldIndex, int oldTyp, int newPlan, int newIndex, int newTyp) {
        if (GlobalDatabase)
            UpdateKreditVerknuepfung(GlobalDatabase, oldPlan, oldIndex, oldTyp, newPlan, newIndex, newTyp);
    };
    // A loan account's instalments come from the schedules object, kind 39, from now on.
    KreditTerminErzeugen() = [](int konto) {
        if (auto* termine = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine))
            termine->CreateKreditTermin(konto, 39, nowDayNumber());
    };
    DatabaseHooks().afterCreate = [] {
        if (GlobalDatabase)
            UpdateAlteKredite(GlobalDatabase);
    };
}

} // namespace px::entities
