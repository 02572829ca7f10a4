/*
 * Keeps loan accounts, the KontoTyp 304 rows of KontoIntern, tied to the blocks of a financing
 * plan by the three columns KreditFPlanId, KreditId and KreditTyp. The functions here hold no data
 * of their own; they query the database directly or hand out datasets owned by the accounts object
 * or the financing module. The one shared state is the hook behind KreditTerminErzeugen, which
 * UpdateKreditVerknuepfung and UpdateAlteKredite call to build schedules.
 * RegisterFinancingEntities fills that hook and has to run before a database is opened, because
 * the conversion is started from the afterCreate hook.
 */
#include "entities/financing/uKreditKonten.h"

#include "data/financing/uDBModule.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/uDzoSql.h"
#include "base/NumberDate.h"
#include "base/MsgBox.h"

#include <memory>

namespace px::entities {

namespace {

// Each call makes a separate query that the caller owns, so two functions here never disturb each
// other's open result.
std::unique_ptr<TVXSqlBase> Sql(TVXDatabase* db) { return NamedSql(db, QStringLiteral("KreditKonten")); }

} // namespace

// Returned by reference so that the same accessor serves to set the hook and to call it. It starts
// empty, and calling an empty std::function throws, so test it before each call.
std::function<void(int)>& KreditTerminErzeugen()
{
    static std::function<void(int)> hook;
    return hook;
}

// On false the three output values keep what the caller put in them.
bool GetKreditDaten(TVXDatabase* db, int kontoId, int& plan, int& index, int& typ)
{
    auto q = Sql(db);
    if (!OpenBound(q.get(), QStringLiteral("SELECT KreditFPlanId, KreditId, KreditTyp FROM KontoIntern WHERE KontoID = :pId"),
                   {BindInt(QStringLiteral("pId"), kontoId)}))
        return false;
    plan = q->FieldByName(QStringLiteral("KreditFPlanId")).AsInteger();
    index = q->FieldByName(QStringLiteral("KreditId")).AsInteger();
    typ = q->FieldByName(QStringLiteral("KreditTyp")).AsInteger();
    // Reading the link also moves the financing module to the account's plan, so a caller that
    // relies on the module's current plan must expect it to change.
    if (data::financing::DBModExists())
        data::financing::DBMod().LocateFPlan(plan);
    return true;
}

bool QtHypothekenKonten(TDzoKontoIntern& konten, TVXDataSet*& out)
{
    // The caller gets the dataset even when the result is false, so an empty list and a null
    // pointer both have to be expected there.
    out = konten.QtKontenOnlineStatus(QStringLiteral("(KontoTyp=304) and ((KreditTyp=0) or (KreditTyp=1))"));
    return out && !out->IsEmpty();
}

TVXDataSet* GetFPlanDataSet()
{
    if (!data::financing::DBModExists())
        return nullptr;
    data::financing::TFinanzTabelle* plans = data::financing::DBMod().Tabelle(QStringLiteral("TBFPlan_Master"));
    return plans ? plans->DataSet() : nullptr;
}

TVXDataSet* OpenFPlanKredite(int plan)
{
    if (!data::financing::DBModExists())
        return nullptr;
    data::financing::TDBMod& mod = data::financing::DBMod();
    data::financing::TFinanzAbfrage* q = mod.Abfrage(QStringLiteral("STFpDetail"));
    if (!q)
        return nullptr;
    // The module hands out the same named query each time, so the last run is closed and its
    // parameters are cleared before the new pair is added.
    q->Close();
    q->SetStoredProcName(QStringLiteral("FPlanKredite"));
    q->ClearParams();
    q->AddParam(QStringLiteral("Uf"), TFieldType::ftFloat, mod.Waehrungsfaktor);
    q->AddParam(QStringLiteral("?"), TFieldType::ftInteger, plan);
    q->Open();
    return q->DataSet();
}

// Both categories are set to 0 first, so they are defined on false as well. A row qualifies with
// just one category: interest 12 and repayment 0 gives true with 12 and 0.
bool GetKreditKategorien(TVXDatabase* db, int plan, int index, int typ, int& zinsKategorie, int& tilgungKategorie)
{
    zinsKategorie = 0;
    tilgungKategorie = 0;
    auto q = Sql(db);
    if (!OpenBound(q.get(),
                   QStringLiteral("SELECT ZinskategorieID, TilgungskategorieID FROM KontoIntern WHERE KreditFPlanId = :pPlan AND KreditId = :pIdx "
                                  "AND KreditTyp = :pTyp AND ((ZinskategorieID <> 0) OR (TilgungskategorieID <> 0))"),
                   {BindInt(QStringLiteral("pPlan"), plan), BindInt(QStringLiteral("pIdx"), index), BindInt(QStringLiteral("pTyp"), typ)}))
        return false;
    zinsKategorie = q->FieldByName(QStringLiteral("ZinskategorieID")).AsInteger();
    tilgungKategorie = q->FieldByName(QStringLiteral("TilgungskategorieID")).AsInteger();
    return true;
}

std::vector<int> UpdateKreditVerknuepfung(TVXDatabase* db, int oldPlan, int oldIndex, int oldTyp, int newPlan, int newIndex, int newTyp)
{
    std::vector<int> konten;
    // Without this return, accounts whose three link columns are all -1 would match the search
    // below and be given the new link.
    if (oldPlan == -1 && oldIndex == -1 && oldTyp == -1)
        return konten;
    // Old 5, -1, -1 with new plan -1 takes all accounts of plan 5. Old 5, 2, 1 takes only those of
    // that block, and old 5, -1, -1 with new plan 7 is no whole plan, so it matches only rows that
    // store -1 as index and type.
    const bool wholePlan = oldPlan != -1 && oldIndex == -1 && oldTyp == -1 && newPlan == -1;
    QString where = QStringLiteral(" WHERE (KreditFPlanId = :pOldPlan)");
    QList<TBoundValue> params{BindInt(QStringLiteral("pOldPlan"), oldPlan)};
    if (!wholePlan) {
        where += QStringLiteral(" AND (KreditId = :pOldIdx) AND (KreditTyp = :pOldTyp)");
        params << BindInt(QStringLiteral("pOldIdx"), oldIndex) << BindInt(QStringLiteral("pOldTyp"), oldTyp);
    }
    // The account numbers are read before the UPDATE, since afterwards the rows no longer carry
    // the old link and the same condition would miss them.
    auto q = Sql(db);
    OpenBound(q.get(), QStringLiteral("SELECT KontoID FROM KontoIntern") + where, params);
    for (; !q->GetEof(); q->Next())
        konten.push_back(q->FieldByName(QStringLiteral("KontoID")).AsInteger());
    q->Close();
    if (konten.empty())
        return konten;
    QString set = QStringLiteral("UPDATE KontoIntern SET KreditFPlanId = :pNewPlan, KreditId = :pNewIdx, KreditTyp = :pNewTyp");
    // Only dissolving a whole plan switches the automatic posting off; dissolving a single block
    // leaves both flags as they are.
    if (wholePlan)
        set += QStringLiteral(", KreditAuto = False, AutoErzeugung = False");
    params << BindInt(QStringLiteral("pNewPlan"), newPlan) << BindInt(QStringLiteral("pNewIdx"), newIndex) << BindInt(QStringLiteral("pNewTyp"), newTyp);
    ExecBound(q.get(), set + where, params);
    for (int konto : konten) {
        ExecBound(q.get(), QStringLiteral("DELETE FROM Termine WHERE KontoId = :pKonto AND Art = 39"), {BindInt(QStringLiteral("pKonto"), konto)});
        // The link is already rewritten here, so the hook sees the new one. Moving 5, 2, 1 to 5,
        // 3, 1 deletes and rebuilds the schedules, while a new plan or index of -1 only deletes
        // them.
        if (newPlan != -1 && newIndex != -1 && KreditTerminErzeugen())
            KreditTerminErzeugen()(konto);
    }
    return konten;
}

namespace {

// Column names cannot be bound as parameters, so the name is put into the text and must stay one
// of the fixed names passed below. The category is bound; -1 leaves the second condition out and
// clears the column on all loan accounts.
void ClearKategorie(TVXDatabase* db, const QString& column, int kategorie)
{
    QString sql = QStringLiteral("UPDATE KontoIntern SET %1 = 0 WHERE (KontoTyp = 304)").arg(column);
    QList<TBoundValue> params;
    if (kategorie != -1) {
        sql += QStringLiteral(" AND (%1 = :pKat)").arg(column);
        params << BindInt(QStringLiteral("pKat"), kategorie);
    }
    ExecBound(Sql(db).get(), sql, params);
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

// Needs a real category number: -1 would clear the interest category of all loan accounts, as
// ClearZinskategorieByTyp does.
void ClearZinskategorie(TVXDatabase* db, int kategorie)
{
    ClearKategorie(db, QStringLiteral("ZinskategorieID"), kategorie);
}

void ClearTilgungskategorie(TVXDatabase* db, int kategorie)
{
    ClearKategorie(db, QStringLiteral("TilgungskategorieID"), kategorie);
}

// The value -999999 is the mark UpdateAlteKredite looks for, so it must not be stored as an
// ordinary term.
void SetLaufzeitById(TVXDatabase* db, int kontoId, int laufzeit)
{
    ExecBound(Sql(db).get(), QStringLiteral("UPDATE KontoIntern SET Laufzeit = :pLz WHERE KontoID = :pId"),
              {BindInt(QStringLiteral("pLz"), laufzeit), BindInt(QStringLiteral("pId"), kontoId)});
}

void UpdateAlteKredite(TVXDatabase* db)
{
    auto q = Sql(db);
    OpenBound(q.get(),
              QStringLiteral("SELECT KontoID, Kontoname FROM KontoIntern WHERE KontoTyp = 304 AND KreditFPlanId = 7552 AND Laufzeit = -999999 "
                             "ORDER BY KontoID"),
              {});
    // Numbers and names are copied out so that the query can be closed and used again for the
    // UPDATE inside the loop.
    std::vector<std::pair<int, QString>> konten;
    for (; !q->GetEof(); q->Next())
        konten.emplace_back(q->FieldByName(QStringLiteral("KontoID")).AsInteger(), q->FieldByName(QStringLiteral("Kontoname")).AsString());
    q->Close();
    // In a database with nothing to convert this keeps the message from appearing at each opening.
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
    // Without the reports object the accounts still get their schedules and lose the marker; just
    // the report is left out.
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    for (const auto& [id, name] : konten) {
        if (KreditTerminErzeugen())
            KreditTerminErzeugen()(id);
        if (berichte) {
            // The try stands inside the loop, so a failed report is announced and the remaining
            // accounts are still converted.
            try {
                tKeyValueBearbeitung request, answer;
                request.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
                request.AddString(QStringLiteral("BerichtTitel"), name);
                request.AddString(QStringLiteral("Konto"), QStringLiteral("(%1)").arg(id));
                request.AddInteger(QStringLiteral("BerichtTyp"), 3);
                // Felder, Sort and Felderbreite hold six entries each; keep the three lists the
                // same length when changing one.
                request.AddString(QStringLiteral("Felder"), QStringLiteral("(2,4,8,9,23,26)"));
                request.AddString(QStringLiteral("Sort"), QStringLiteral("(1,0,0,0,0,0)"));
                request.AddInteger(QStringLiteral("Anzeige"), 10);
                request.AddString(QStringLiteral("Felderbreite"), QStringLiteral("(50,100,100,60,60,60)"));
                request.AddInteger(QStringLiteral("Horizontal2"), 0);
                berichte->KvbFunktion(request, answer);
                // A missing RC reads as 0 and counts as success.
                if (answer.GetIntegerDef(QStringLiteral("RC"), 0) != 0)
                    MsgBox(QStringLiteral("Kreditsystemumstellung:\r\nFehler beim Anlegen des Berichtes!"), mtError, mbOk);
            } catch (const std::exception&) {
                MsgBox(QStringLiteral("Kreditsystemumstellung: Exception beim Anlegen des Berichtes"), mtError, mbOk);
            }
        }
        // The marker goes, so the next open converts nothing.
        ExecBound(q.get(), QStringLiteral("UPDATE KontoIntern SET Laufzeit = 0 WHERE KontoID = :pId"), {BindInt(QStringLiteral("pId"), id)});
    }
}

void RegisterFinancingEntities()
{
    data::financing::InstallFinanzHooks();
    // The database is looked up when the link changes, not now, so this can be registered before
    // one is open. The list of affected accounts is dropped here.
    data::financing::DefaultKreditVerknuepfung() = [](int oldPlan, int oldIndex, int oldTyp, int newPlan, int newIndex, int newTyp) {
        if (GlobalDatabase)
            UpdateKreditVerknuepfung(GlobalDatabase, oldPlan, oldIndex, oldTyp, newPlan, newIndex, newTyp);
    };
    // A loan account's instalments come from the schedules object, kind 39, from now on.
    KreditTerminErzeugen() = [](int konto) {
        if (auto* termine = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine))
            termine->CreateKreditTermin(konto, 39, nowDayNumber());
    };
    // The schedule hook is set above because the conversion clears the marker even when that hook
    // is empty, and an account would then not be picked up again.
    DatabaseHooks().afterCreate = [] {
        if (GlobalDatabase)
            UpdateAlteKredite(GlobalDatabase);
    };
}

} // namespace px::entities
