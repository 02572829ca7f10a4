#include "online/inbox/uEingangskorbVerarbeitung.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/rules/uObjAbgleich.h"
#include "bookings/rules/uObjRegeln.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/online/uDzoEingangsKorb.h"
#include "entities/online/uDzoEingangskorbTemp.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "online/stock/uBestandImport.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/global/uGlobalRoutines.h"

#include <QApplication>
#include <QDate>
#include <QHash>
#include <QMap>
#include <QProgressBar>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

namespace px::online {

using entities::BindFloat;
using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::NamedSql;
using entities::OpenBound;
using entities::TBoundValue;

namespace {

const QString kFehlerTitel = QStringLiteral("VerschiebeAbgeglicheneToBuchungsListe:\r\n");
constexpr double kZweiSekunden = 2.0 / 86400.0;

TVXDatabase* Db() { return GlobalDatabase; }
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }
TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }
TDzoEingangsKorb* Eingang() { return GlobalDzoAs<TDzoEingangsKorb>(GlobalDzo::EingangsKorb); }
TDzoEingangskorbTemp* Temp() { return GlobalDzoAs<TDzoEingangskorbTemp>(GlobalDzo::EingangskorbTemp); }
TDzoEkAbgeglichen* Abgeglichen() { return GlobalDzoAs<TDzoEkAbgeglichen>(GlobalDzo::EkAbgeglichen); }

struct TKonto {
    bool da = false;
    QString name, waehrung;
    int genauigkeit = 0, zeitraum = 0, zugang = 0;
    bool sammlerSeparat = false, uebernehmen = false;
    double bankstand = 0, mwst = 0;
};

TKonto Konto(int kontoId)
{
    TKonto k;
    auto q = NamedSql(Db(), QStringLiteral("EkKonto"));
    if (!OpenBound(q.get(),
                   QStringLiteral("SELECT Kontoname, KontoWaehrung, Abgleichgenauigkeit, OnlineZeitraum, SammlerSeparat, Uebernehmen, "
                                  "Bankkontostand, OnlineZugang FROM KontoIntern WHERE KontoID=:k;"),
                   {BindInt(QStringLiteral("k"), kontoId)}))
        return k;
    TVXDataSet* ds = q->GetDataSet();
    k.da = true;
    k.name = ds->Field(0).AsString();
    k.waehrung = ds->Field(1).AsString().isEmpty() ? QStringLiteral("EUR") : ds->Field(1).AsString();
    k.genauigkeit = ds->Field(2).AsInteger();
    k.zeitraum = ds->Field(3).AsInteger();
    k.sammlerSeparat = ds->Field(4).AsInteger() != 0;
    k.uebernehmen = ds->Field(5).AsInteger() != 0;
    k.bankstand = ds->Field(6).AsFloat();
    k.zugang = ds->Field(7).AsInteger();
    k.mwst = Konten()->GetMwstVorgabeByID(kontoId);
    return k;
}

QList<int> UebernehmenKonten()
{
    QStringList l;
    Konten()->GetUebernehmenKontoIDs(l);
    QList<int> out;
    for (const QString& s : l)
        if (s.toInt() > 0)
            out.append(s.toInt());
    return out;
}

int StatusNeu() { return ObjUser().GetHervorheben() ? 10 : 0; }

// The progress window of one stage, closed on every way out.
struct TFortschritt {
    bool offen = false;
    void Zeigen(const QString& text1, const QString& text2, int maximum)
    {
        // Headless callers (services, benchmarks) run without a window.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        shell::ShowFortschritt(text1, text2, 0, maximum);
        offen = true;
    }
    void Schliessen()
    {
        if (offen)
            shell::HideFortschritt();
        offen = false;
    }
    ~TFortschritt() { Schliessen(); }
};

int FortschrittPos()
{
    const shell::TFormFortschrittsanzeige* f = shell::Fortschrittsanzeige();
    return f ? f->ProgressBar->value() : 0;
}

TBoundValue Bool(const QString& name, bool v) { return {name, v ? QStringLiteral("true") : QStringLiteral("false"), TFieldType::ftBoolean}; }

// A payee looked up by name only: the score never creates address rows.
int EmpfaengerSuchen(const QString& name, QString blz, QString kto, bool anlegen, QString& gefunden)
{
    if (name.trimmed().isEmpty() || name.trimmed().compare(QStringLiteral("Unbekannt"), Qt::CaseInsensitive) == 0)
        return 0;
    auto* a = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    if (!a)
        return 0;
    bool eigen = false;
    int adressId = 0, buchungId = 0;
    a->FindOrCreateEmpfaenger(!anlegen, true, false, name, blz, kto, eigen, adressId, buchungId, gefunden);
    return adressId > 0 ? adressId : 0;
}

// ---- the score ----

struct TEintrag {
    int ekId = 0;
    double betrag = 0, tag = 0;
    int adressId = 0;
    QString z0, z1, vzA; // upper case
    bool ausTemp = false;
};

QString Zeile(const QString& text, int n) { return text.mid(n * 27, 27).trimmed().toUpper(); }

std::vector<TEintrag> LadeEintraege(int kontoId)
{
    std::vector<TEintrag> out;
    auto q = NamedSql(Db(), QStringLiteral("EkTreffer"));
    if (!OpenBound(q.get(),
                   QStringLiteral("SELECT e.EkId, e.RegelAnwenden, e.Betrag, e.EkDtBuchung, e.EmpfAdressId, e.EmpfName, e.EmpfBlz, e.EmpfKtoNr, "
                                  "e.VZweckA, t.TmpId, t.Betrag, t.EmpfAdressId, t.EmpfName, t.VZweckA FROM Eingangskorb e "
                                  "LEFT JOIN EingangskorbTemp t ON t.EkId=e.EkId AND t.Vorgang=102 "
                                  "WHERE e.KontoId=:k AND e.Vorgang=102 ORDER BY e.EkId;"),
                   {BindInt(QStringLiteral("k"), kontoId)}))
        return out;
    TVXDataSet* ds = q->GetDataSet();
    for (int r = 0; r < ds->RecordCount(); ++r) {
        auto f = [&](int c) { return ds->FieldAt(r, c); };
        TEintrag e;
        e.ekId = f(0).AsInteger();
        e.ausTemp = f(1).AsInteger() != 0 && f(9).AsInteger() > 0;
        e.betrag = e.ausTemp ? f(10).AsFloat() : f(2).AsFloat();
        e.tag = std::floor(f(3).AsFloat());
        e.adressId = e.ausTemp ? f(11).AsInteger() : f(4).AsInteger();
        QString name = e.ausTemp ? f(12).AsString() : f(5).AsString();
        const QString vz = e.ausTemp ? f(13).AsString() : f(8).AsString();
        e.vzA = vz.toUpper();
        e.z0 = Zeile(vz, 0);
        e.z1 = Zeile(vz, 1);
        if (e.adressId == 0) {
            QString gefunden;
            e.adressId = EmpfaengerSuchen(name, f(6).AsString(), f(7).AsString(), false, gefunden);
            if (e.adressId > 0) {
                Eingang()->SetEmpfaengerByEkId(e.ekId, e.adressId, gefunden.isEmpty() ? name : gefunden);
                if (e.ausTemp)
                    Temp()->SetEmpfaengerByEkId(e.ekId, e.adressId, gefunden.isEmpty() ? name : gefunden);
            }
        }
        out.push_back(e);
    }
    return out;
}

int Punkte(const TTrefferBuchung& b, const TEintrag& e)
{
    int p = std::llabs(toCents(b.betrag * 10) - toCents(e.betrag * 10)) <= 9 ? 3 : 0;
    const double tage = std::fabs(std::floor(b.buchungsdatum) - e.tag);
    if (tage == 0)
        p += 2;
    else if (tage <= 3)
        p += 1;
    if (b.empfAdressId == e.adressId)
        p += 1;
    if (p > 2) {
        const QString b0 = Zeile(b.zweck, 0), b1 = Zeile(b.zweck, 1);
        int z = 0;
        if (!b0.isEmpty() && e.z0.contains(b0))
            ++z;
        if (!b1.isEmpty() && e.z1.contains(b1))
            ++z;
        if (z == 0) {
            if (!b0.isEmpty() && e.vzA.contains(b0))
                ++z;
            if (!b1.isEmpty() && e.vzA.contains(b1))
                ++z;
        }
        p += z;
    }
    return p;
}

int Bester(const std::vector<TEintrag>& eintraege, const TTrefferBuchung& b, int& ekId)
{
    int best = 0;
    ekId = 0;
    for (const TEintrag& e : eintraege) {
        const int p = Punkte(b, e);
        if (p > best) {
            best = p;
            ekId = e.ekId;
        }
    }
    return best;
}

double Fenster(const TKonto& k, double& bis)
{
    const double heute = todayDayNumber();
    bis = heute + 7;
    return heute - k.zeitraum + 1 - 21;
}

// ---- booking commands ----

bool Befehl(tKeyValueBearbeitung& rq, tKeyValueBearbeitung& an, QString& fehler)
{
    Buchungen()->ExecuteAktion(rq, an);
    if (an.GetIntegerDef(QStringLiteral("RC"), -1) == 0)
        return true;
    fehler = an.GetString(QStringLiteral("RCText"));
    if (fehler.isEmpty())
        fehler = TDzoBuchung::GetRCText(an.GetIntegerDef(QStringLiteral("RC"), -1));
    // The database's own reason, when the command names one.
    const QString grund = an.GetStringIdx(QStringLiteral("RCText"), 1);
    if (!grund.isEmpty())
        fehler += QStringLiteral("\r\n") + grund;
    return false;
}

// A provisional booking confirmed by an entry: real from now on, with the bank's dates; with voll also
// the bank's amount, purpose and transaction text.
struct TBestaetigung {
    int kontoId = 0, status = 0;
    double buchung = 0, valuta = 0, betrag = 0;
    QString vzA, vzB, vorgang;
};

bool Bestaetigen(int buchungId, bool voll, const TBestaetigung& b, QString& fehler)
{
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Edit"));
    rq.AddInteger(QStringLiteral("Standort"), 3);
    rq.AddInteger(QStringLiteral("KontoId"), b.kontoId);
    rq.AddInteger(QStringLiteral("BuchungID"), buchungId);
    rq.AddFloat(QStringLiteral("Buchungsdatum"), b.buchung);
    rq.AddFloat(QStringLiteral("Valuta"), b.valuta);
    if (voll) {
        rq.AddFloat(QStringLiteral("BetragEur"), b.betrag);
        QString z1, z2;
        if (ZweckZusammenfuehren(Buchungen()->GetVerwendungszweckByID(buchungId), QString(), b.vzA, b.vzB, z1, z2)) {
            rq.AddString(QStringLiteral("Verwendungszweck1bis8"), z1);
            if (!z2.isEmpty())
                rq.AddString(QStringLiteral("Verwendungszweck9bis16"), z2);
        }
        if (!b.vorgang.isEmpty())
            rq.AddString(QStringLiteral("Vorgang"), b.vorgang);
        rq.AddInteger(QStringLiteral("Art"), 19);
    }
    rq.AddInteger(QStringLiteral("Status"), b.status);
    return Befehl(rq, an, fehler);
}

// The bookings of a collective order that one entry confirms.
QList<int> MehrfachBuchungen(int kontoId, int ekId)
{
    QList<int> ids;
    auto m = NamedSql(Db(), QStringLiteral("EkMehrfach"));
    if (OpenBound(m.get(), QStringLiteral("SELECT BuchungId FROM EingangskorbMehrfachZw WHERE KontoId=:k AND EkId=:e ORDER BY BuchungId;"),
                  {BindInt(QStringLiteral("k"), kontoId), BindInt(QStringLiteral("e"), ekId)}))
        for (int r = 0; r < m->GetDataSet()->RecordCount(); ++r)
            ids.append(m->GetDataSet()->FieldAt(r, 0).AsInteger());
    return ids;
}

// The keys every new booking from an entry carries.
void NeueBuchung(tKeyValueBearbeitung& rq, const TKonto& konto, int kontoId, int adressId, double buchung, double valuta, const QString& blz,
                 const QString& kto, const QString& name, double betrag, const QString& waehrung, double mwst, const QString& vzA,
                 const QString& vzB)
{
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddInteger(QStringLiteral("Standort"), 3);
    rq.AddInteger(QStringLiteral("KontoId"), kontoId);
    rq.AddInteger(QStringLiteral("EmpfAdressID"), adressId);
    rq.AddFloat(QStringLiteral("Buchungsdatum"), buchung);
    rq.AddFloat(QStringLiteral("Valuta"), valuta);
    rq.AddString(QStringLiteral("Inhaberkontoname"), konto.name);
    rq.AddString(QStringLiteral("EmpfBLZ"), blz);
    rq.AddString(QStringLiteral("EmpfKontonummer"), kto);
    rq.AddString(QStringLiteral("Empfaenger"), name);
    rq.AddFloat(QStringLiteral("BetragEur"), betrag);
    rq.AddString(QStringLiteral("Waehrung"), waehrung.isEmpty() ? konto.waehrung : waehrung);
    rq.AddFloat(QStringLiteral("MwstSatz"), mwst);
    rq.AddString(QStringLiteral("Verwendungszweck1bis8"), vzA);
    if (!vzB.isEmpty())
        rq.AddString(QStringLiteral("Verwendungszweck9bis16"), vzB);
    rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
}

void AddKategorien(tKeyValueBearbeitung& rq, TVXDataSet* ds, int r, int ab)
{
    for (int n = ab; n <= 5; ++n) {
        rq.AddInteger(QStringLiteral("KategorieID%1").arg(n), ds->FieldAt(r, ds->FieldIndex(QStringLiteral("KategorieId%1").arg(n))).AsInteger());
        rq.AddString(QStringLiteral("Kategorie%1").arg(n), ds->FieldAt(r, ds->FieldIndex(QStringLiteral("Kategorie%1").arg(n))).AsString());
    }
}

void Folgen(int buchungId, int kontoId, bool umbuchen, bool splitten, bool hypo, int spUmBuchId)
{
    TDzoBuchung* b = Buchungen();
    if (umbuchen) {
        const int ziel = b->GetKontoIDByBuchungID(spUmBuchId) == kontoId ? 0 : b->GetGegenkontoIDByID(spUmBuchId);
        if (ziel > 0 && ziel != kontoId)
            b->CreateUmbuchung(buchungId, ziel, false);
    } else if (splitten) {
        b->CreateSplittbuchungen(buchungId, spUmBuchId, true);
    } else if (hypo) {
        b->SplitKreditRate(buchungId, spUmBuchId);
    }
}

// The booked entries leave the inbox with their work rows. The side tables have no index on the
// entry, so each is read once for the account and its rows go by their own key: a statement per
// entry would read the whole table again each time.
void LoescheEintraege(int kontoId, const QList<int>& ekIds)
{
    if (ekIds.isEmpty())
        return;
    const QSet<int> weg(ekIds.begin(), ekIds.end());
    auto q = NamedSql(Db(), QStringLiteral("EkLoeschen"));
    const TBoundValue konto = BindInt(QStringLiteral("k"), kontoId);
    auto schluessel = [&](const QString& select) {
        QList<int> keys;
        if (OpenBound(q.get(), select, {konto}))
            for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
                if (weg.contains(q->GetDataSet()->FieldAt(r, 1).AsInteger()))
                    keys.append(q->GetDataSet()->FieldAt(r, 0).AsInteger());
        q->Close();
        return keys;
    };
    const QList<int> mehrfach = schluessel(QStringLiteral("SELECT DISTINCT EkId, EkId FROM EingangskorbMehrfachZw WHERE KontoId=:k;"));
    const QList<int> temp = schluessel(QStringLiteral("SELECT TmpId, EkId FROM EingangskorbTemp WHERE KontoId=:k;"));
    const QList<int> abgeglichen = schluessel(QStringLiteral("SELECT AbgId, EkId FROM EkAbgeglichen WHERE KontoId=:k;"));
    // Each statement is prepared once and run per key with new values.
    auto jeSchluessel = [&](const QString& sql, const QString& name, const QList<int>& keys, bool mitKonto) {
        if (keys.isEmpty())
            return;
        q->Close();
        q->Reset();
        q->SetSqlText(sql);
        q->AdaptSql();
        q->Prepare();
        for (int k : keys) {
            if (mitKonto)
                q->SetParam(konto.name, konto.value, konto.type);
            q->SetParam(name, k, TFieldType::ftInteger);
            q->ExecSql();
        }
        q->Close();
    };
    jeSchluessel(QStringLiteral("DELETE FROM EingangskorbMehrfachZw WHERE KontoId=:k AND EkId=:e;"), QStringLiteral("e"), mehrfach, true);
    jeSchluessel(QStringLiteral("DELETE FROM EingangskorbTemp WHERE TmpId=:t;"), QStringLiteral("t"), temp, false);
    jeSchluessel(QStringLiteral("DELETE FROM EkAbgeglichen WHERE AbgId=:a;"), QStringLiteral("a"), abgeglichen, false);
    jeSchluessel(QStringLiteral("DELETE FROM Eingangskorb WHERE EkID=:e AND KontoId=:k;"), QStringLiteral("e"), ekIds, true);
}

enum class TErgebnis { Warten, Gebucht, Fehler };

// The booking an entry was assigned to by hand or by the automatic reconciliation (Zuweisung 2, 3
// or 4): its ID, the negative EkId for several, 0 when none or when a booking is no longer planned.
// The assignments of the account's entries (EkId -> BuchungId), read once per run: the run itself
// never changes them.
QHash<int, int> Zuweisungen(int kontoId)
{
    QHash<int, int> z;
    auto q = NamedSql(Db(), QStringLiteral("EkZugewiesen"));
    if (OpenBound(q.get(), QStringLiteral("SELECT EkId, BuchungId FROM Eingangskorb WHERE KontoId=:k AND Zuweisung>=2 AND Zuweisung<=4 AND BuchungId<>0;"),
                  {BindInt(QStringLiteral("k"), kontoId)}))
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            z.insert(q->GetDataSet()->FieldAt(r, 0).AsInteger(), q->GetDataSet()->FieldAt(r, 1).AsInteger());
    return z;
}

int ZugewieseneBuchung(int kontoId, int ekId, const std::vector<bookings::TOneBuchung>& kursive, const QHash<int, int>& zuweisungen)
{
    const int ref = zuweisungen.value(ekId, 0);
    if (ref == 0)
        return 0;
    const QList<int> ids = ref < 0 ? MehrfachBuchungen(kontoId, -ref) : QList<int>{ref};
    if (ids.isEmpty())
        return 0;
    for (int id : ids)
        if (std::none_of(kursive.begin(), kursive.end(), [&](const bookings::TOneBuchung& k) { return k.BuchungID == id; }))
            return 0;
    return ref;
}

// One work row booked: confirms a provisional booking (or a collective one) or becomes a new one.
// The latest booking time and value time per day of the account, read once per day of a run and
// kept up to date by the run's own bookings.
struct TTagMaxima {
    QHash<qint64, double> buchung, valuta;
    // Payees found or made in this run, by name and bank details.
    QHash<QString, QPair<int, QString>> empfaenger;
    // The entries' assignments by the reconciliation page.
    QHash<int, int> zuweisungen;
    // The household's other accounts by bank code and account number (0: none).
    QHash<QString, int> gegenKonten;
    // The earliest value time the run booked: the running balances change from that day on.
    double fruehesteValuta = 0;
};

// The account's work rows, read once per run: row r of ds is the entry's.
struct TZeile {
    TVXDataSet* ds;
    int r;
    // The columns by the name literals the booking asks for, looked up once per run.
    QHash<const char*, int>* spalten;
};

TErgebnis ImportEintrag(int tmpId, const TZeile& zeile, bool wiederholt, const TKonto& konto, int kontoId, const bookings::TObjAbgleich& vorlage,
                        std::vector<bookings::TOneBuchung>& kursive, TTagMaxima& maxima, int& ekId, int& buchungId, QString& fehler)
{
    buchungId = 0;
    TDzoBuchung* b = Buchungen();
    TVXDataSet* ds = zeile.ds;
    auto f = [&](const char* n) {
        auto it = zeile.spalten->constFind(n);
        if (it == zeile.spalten->cend())
            it = zeile.spalten->insert(n, ds->FieldIndex(QString::fromLatin1(n)));
        return ds->FieldAt(zeile.r, *it);
    };
    ekId = f("EkId").AsInteger();

    // The account's provisional bookings are read once per run (kursive) and leave it when confirmed;
    // the account's matching parameters come with the template.
    bookings::TObjAbgleich abgleich = vorlage;
    for (const bookings::TOneBuchung& k : kursive)
        abgleich.AddBuchung(k);
    if (!kursive.empty())
        abgleich.LoadEingangskorb(tmpId, true);
    const bool hat = abgleich.GetCount() > 0;
    int ref = 0;
    bool treffer = false;
    // An entry the reconciliation page assigned keeps its planned bookings; the matcher places the rest.
    const int zugewiesen = ZugewieseneBuchung(kontoId, ekId, kursive, maxima.zuweisungen);
    if (zugewiesen != 0) {
        ref = zugewiesen;
        treffer = true;
        const QList<int> ids = ref < 0 ? MehrfachBuchungen(kontoId, -ref) : QList<int>{ref};
        std::erase_if(kursive, [&](const bookings::TOneBuchung& k) { return ids.contains(k.BuchungID); });
    } else if (hat && !abgleich.Eintraege().empty() && abgleich.Teilnahme()) {
        abgleich.MatchEintrag(0);
        treffer = abgleich.Eindeutig() && abgleich.TrefferID() != 0;
        if (treffer) {
            ref = abgleich.TrefferID();
            if (abgleich.SammlerTreffer()) {
                // The collective's bookings confirm one entry together.
                Eingang()->DeleteMehrfachZw(kontoId, ekId);
                for (const auto& bu : abgleich.Buchungen())
                    if (bu.SammlerGUID == abgleich.TrefferSammlerGUID())
                        Eingang()->AddMehrfachZw(kontoId, ekId, bu.BuchungID);
                ref = -ekId;
            }
        }
    }
    if (!treffer && !wiederholt && hat)
        return TErgebnis::Warten;
    if (treffer && zugewiesen == 0) {
        const QString guid = abgleich.SammlerTreffer() ? abgleich.TrefferSammlerGUID() : QString();
        std::erase_if(kursive, [&](const bookings::TOneBuchung& k) { return guid.isEmpty() ? k.BuchungID == ref : k.SammlerGUID == guid; });
    }

    QString name = f("EmpfName").AsString();
    int adressId = f("EmpfAdressId").AsInteger();
    if (adressId == 0) {
        const QString schluessel = name + QChar(0) + f("EmpfBLZ").AsString() + QChar(0) + f("EmpfKtoNr").AsString();
        auto it = maxima.empfaenger.constFind(schluessel);
        if (it == maxima.empfaenger.cend()) {
            QString gefunden;
            const int id = EmpfaengerSuchen(name, f("EmpfBLZ").AsString(), f("EmpfKtoNr").AsString(), true, gefunden);
            it = maxima.empfaenger.insert(schluessel, {id, gefunden});
        }
        adressId = it->first;
        if (adressId > 0 && !it->second.isEmpty())
            name = it->second;
    }
    auto naechste = [&](QHash<qint64, double>& cache, double tag, bool istValuta) {
        const qint64 t = qint64(std::floor(tag));
        auto it = cache.find(t);
        if (it == cache.end())
            it = cache.insert(t, istValuta ? b->GetMaxValutaAmTag(kontoId, double(t)) : b->GetMaxBuchungsdatumAmTag(kontoId, double(t)));
        *it = (*it > 0 ? *it : double(t)) + kZweiSekunden;
        return *it;
    };
    const double dtBuchung = naechste(maxima.buchung, f("EkDtBuchung").AsFloat(), false);
    const double dtValuta = naechste(maxima.valuta, f("EkDtValuta").AsFloat(), true);
    if (maxima.fruehesteValuta <= 0 || dtValuta < maxima.fruehesteValuta)
        maxima.fruehesteValuta = dtValuta;
    const int status = StatusNeu();
    const QString vzA = f("VZweckA").AsString(), vzB = f("VZweckB").AsString();

    const TBestaetigung bestaetigung{kontoId, status, dtBuchung, dtValuta, f("Betrag").AsFloat(), vzA, vzB, f("TextSchluessel").AsString()};
    if (ref < 0) {
        for (int id : MehrfachBuchungen(kontoId, -ref)) {
            if (!Bestaetigen(id, false, bestaetigung, fehler))
                return TErgebnis::Fehler;
            buchungId = buchungId == 0 ? id : buchungId;
        }
        return TErgebnis::Gebucht;
    }
    if (ref > 0) {
        buchungId = ref;
        return Bestaetigen(ref, true, bestaetigung, fehler) ? TErgebnis::Gebucht : TErgebnis::Fehler;
    }

    tKeyValueBearbeitung rq, an;
    NeueBuchung(rq, konto, kontoId, adressId, dtBuchung, dtValuta, f("EmpfBLZ").AsString(), f("EmpfKtoNr").AsString(), name, f("Betrag").AsFloat(),
                f("Waehrung").AsString(), f("MwstSatz").AsFloat(), vzA, vzB);
    const bool umbuchen = f("Umbuchen").AsInteger() != 0, splitten = f("Splitten").AsInteger() != 0, hypo = f("HypoSplit").AsInteger() != 0;
    int gegen = 0;
    if (!umbuchen && !splitten && !hypo && ObjUser().GetAutoUmbuchung() == 0) {
        // Accounts are not added during a run: each bank account is looked up once.
        const QString blz = f("EmpfBLZ").AsString(), kto = f("EmpfKtoNr").AsString();
        const QString schluessel = blz + QChar(0) + kto;
        auto it = maxima.gegenKonten.constFind(schluessel);
        if (it == maxima.gegenKonten.cend())
            it = maxima.gegenKonten.insert(schluessel, Konten()->FindAnderesKontoByBLZKonto(kontoId, blz, kto));
        gegen = *it;
    }
    if (gegen > 0) {
        rq.AddInteger(QStringLiteral("KategorieID1"), 2);
        rq.AddString(QStringLiteral("Kategorie1"), QStringLiteral("Umbuchung"));
        rq.AddInteger(QStringLiteral("GegenKontoId"), gegen);
        rq.AddInteger(QStringLiteral("Art"), 15);
        rq.AddString(QStringLiteral("Vorgang"), QStringLiteral("Umbuchung ") + Konten()->GetKontonameByID(gegen));
        AddKategorien(rq, ds, zeile.r, 2);
    } else {
        AddKategorien(rq, ds, zeile.r, 1);
        rq.AddString(QStringLiteral("Vorgang"), f("TextSchluessel").AsString());
        rq.AddInteger(QStringLiteral("Art"), 19);
    }
    rq.AddInteger(QStringLiteral("Status"), status);
    // Part of the account's batch: the running balances are recomputed once at its end.
    rq.AddBoolean(QStringLiteral("Import"), true);
    if (!Befehl(rq, an, fehler))
        return TErgebnis::Fehler;
    const int neu = an.GetIntegerDef(QStringLiteral("BuchungID"), 0);
    buchungId = neu;
    if (gegen > 0 && Konten()->GetOnlineZugangByID(gegen) == 0 && neu > 0 &&
        b->FehltGegenbuchung(gegen, -f("Betrag").AsFloat(), std::floor(f("EkDtValuta").AsFloat()))) {
        const QString frage = QStringLiteral("Das Programm hat eine Umbuchung identifiziert. D.h.: Ihre Bank hat eine Buchung geliefert, die vom Konto ") +
                              konto.name.toHtmlEscaped() + QStringLiteral(" stammt, welches Sie auch im Programm verwalten. Soll eine Gegenbuchung auf dem Konto ") +
                              Konten()->GetKontonameByID(gegen).toHtmlEscaped() + QStringLiteral(" erzeugt werden?");
        if (shell::MsgNichtMehrZeigen(QStringLiteral("Onlinecenter"), frage, false))
            b->CreateUmbuchung(neu, gegen, true);
    }
    if (neu > 0)
        Folgen(neu, kontoId, umbuchen, splitten, hypo, f("SpUmBuchId").AsInteger());
    return TErgebnis::Gebucht;
}

void Melden(int nicht, const QString& fehler)
{
    if (nicht <= 0)
        return;
    MsgBox(kFehlerTitel + (nicht == 1 ? QStringLiteral("1 Umsatz konnte") : QString::number(nicht) + QStringLiteral(" Umsätze konnten")) +
               QStringLiteral(" nicht gebucht werden und bleiben im Eingangskorb.\r\n") + fehler.toHtmlEscaped(),
           mtError, mbOk);
}

} // namespace

// ---- result rows and counts ----

void BuildEingangskorbEintraege()
{
    if (!Db())
        return;
    auto q = NamedSql(Db(), QStringLiteral("EkErgebnisse"));
    ExecBound(q.get(), QStringLiteral("DELETE FROM Ausgangskorb WHERE AkAktiv=:a;"), {BindInt(QStringLiteral("a"), AkAktiv::Ergebnis)});
    struct P {
        int vorgang, konto, anzahl;
    };
    QList<P> paare;
    if (OpenBound(q.get(), QStringLiteral("SELECT Vorgang, KontoId, Count(*) FROM Eingangskorb GROUP BY Vorgang, KontoId ORDER BY KontoId, Vorgang;"), {}))
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            paare.append({q->GetDataSet()->FieldAt(r, 0).AsInteger(), q->GetDataSet()->FieldAt(r, 1).AsInteger(), q->GetDataSet()->FieldAt(r, 2).AsInteger()});
    q->Close();
    auto* aus = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb);
    for (const P& p : paare) {
        tKeyValueBearbeitung rq, an;
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddInteger(QStringLiteral("Vorgang"), p.vorgang);
        rq.AddInteger(QStringLiteral("KontoId"), p.konto);
        rq.AddInteger(QStringLiteral("AkAktiv"), AkAktiv::Ergebnis);
        rq.AddInteger(QStringLiteral("AkViewState"), 1);
        rq.AddString(QStringLiteral("AkEmpfName"), p.anzahl == 1 ? QStringLiteral("1 Eintrag") : QString::number(p.anzahl) + QStringLiteral(" Einträge"));
        aus->KvbFunktion(rq, an);
    }
    aus->Refresh();
}

int CountEingangskorb(const QList<int>& konten, const QList<int>& vorgaenge)
{
    if (konten.isEmpty() || vorgaenge.isEmpty() || !Db())
        return 0;
    QStringList k, v;
    QList<TBoundValue> werte;
    for (int i = 0; i < konten.size(); ++i) {
        k << QStringLiteral("(KontoId=:k%1)").arg(i);
        werte << BindInt(QStringLiteral("k%1").arg(i), konten[i]);
    }
    for (int i = 0; i < vorgaenge.size(); ++i) {
        v << QStringLiteral("(Vorgang=:v%1)").arg(i);
        werte << BindInt(QStringLiteral("v%1").arg(i), vorgaenge[i]);
    }
    try {
        auto q = NamedSql(Db(), QStringLiteral("EkZaehlen"));
        if (!OpenBound(q.get(), QStringLiteral("SELECT Count(*) FROM Eingangskorb WHERE (%1) AND (%2);").arg(v.join(QStringLiteral("OR")), k.join(QStringLiteral("OR"))),
                       werte))
            return 0;
        return q->GetDataSet()->Field(0).AsInteger();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("CountEingangskorb"));
        return 0;
    }
}

int CountEingangskorbKonto(int kontoId, const QList<int>& vorgaenge) { return CountEingangskorb({kontoId}, vorgaenge); }

// ---- rules ----

void ApplyRegelnEingangskorb(int kontoId)
{
    if (!Db() || kontoId <= 0)
        return;
    const TKonto konto = Konto(kontoId);
    TVXTransaction tx(Db());
    Buchungen()->SetStatusKonto(kontoId, 2, 1);
    auto q = NamedSql(Db(), QStringLiteral("EkRegeln"));
    const QList<TBoundValue> kv{BindInt(QStringLiteral("k"), kontoId)};
    ExecBound(q.get(), QStringLiteral("UPDATE Eingangskorb SET BuchungId=0, Zuweisung=0, RegelAnwenden=1 WHERE KontoId=:k AND Vorgang=102;"), kv);
    ExecBound(q.get(), QStringLiteral("DELETE FROM EingangskorbMehrfachZw WHERE KontoId=:k;"), kv);
    ExecBound(q.get(), QStringLiteral("DELETE FROM EingangskorbTemp WHERE KontoId=:k AND Vorgang=102;"), kv);
    ExecBound(q.get(), QStringLiteral("DELETE FROM EkAbgeglichen WHERE KontoId=:k;"), kv);

    bookings::TObjRegeln& regeln = bookings::ObjRegeln();
    bookings::TRegelLauf lauf(regeln);
    auto ins = NamedSql(Db(), QStringLiteral("EkRegelnTemp"));
    int tmpId = int(entities::FirstFloat(ins.get(), QStringLiteral("SELECT Max(TmpId) FROM EingangskorbTemp;"), {}, 0));
    // One prepared insert for all entries: only the values change from row to row.
    ins->Close();
    ins->Reset();
    ins->SetSqlText(QStringLiteral("INSERT INTO EingangskorbTemp (TmpId, EkId, KontoId, Vorgang, HasChanged, EkDtBuchung, EkDtValuta, EmpfName, "
                                   "EmpfKtoNr, EmpfBLZ, Betrag, Waehrung, TextSchluessel, TsErgaenzung, VZweckA, VZweckB, Umbuchen, Splitten, "
                                   "HypoSplit, SpUmBuchId, KategorieId1, KategorieId2, KategorieId3, KategorieId4, KategorieId5, Kategorie1, "
                                   "Kategorie2, Kategorie3, Kategorie4, Kategorie5, EmpfAdressId, GegenKontoId, MwstSatz) VALUES (:id, :ek, "
                                   ":konto, 102, :hc, :dtb, :dtv, :name, :kto, :blz, :betrag, :wae, :ts, :tse, :vza, :vzb, :umb, :spl, :hypo, "
                                   ":spum, :k1, :k2, :k3, :k4, :k5, :n1, :n2, :n3, :n4, :n5, :adr, :gegen, :mwst);"));
    ins->AdaptSql();
    ins->Prepare();
    auto e = NamedSql(Db(), QStringLiteral("EkRegelnEintraege"));
    if (OpenBound(e.get(), QStringLiteral("SELECT EkId, EkDtBuchung, EkDtValuta, EmpfName, EmpfBlz, EmpfKtoNr, VZweckA, VZweckB, TextSchluessel, "
                                          "Betrag, Waehrung, TsErgaenzung FROM Eingangskorb WHERE KontoId=:k AND Vorgang=102 ORDER BY EkId;"),
                  kv)) {
        TVXDataSet* ds = e->GetDataSet();
        for (int r = 0; r < ds->RecordCount(); ++r) {
            shell::StepFortschritt(1);
            auto f = [&](int c) { return ds->FieldAt(r, c); };
            regeln.Reset();
            regeln.ClearRegelAngewendet();
            regeln.SetKontoID(kontoId);
            regeln.SetEmpfName(f(3).AsString());
            regeln.SetEmpfBlz(f(4).AsString());
            regeln.SetEmpfKtoNr(f(5).AsString());
            regeln.SetVZweckA(f(6).AsString());
            regeln.SetVZweckB(f(7).AsString());
            regeln.SetTextSchluessel(f(8).AsString());
            regeln.SetBetrag(f(9).AsFloat());
            regeln.SetWaehrung(QStringLiteral("EUR"));
            regeln.SetMwstSatz(konto.mwst);
            for (int n = 1; n <= 5; ++n) {
                regeln.SetKategorieIDn(n, 0);
                regeln.SetKategorieN(n, QStringLiteral("Keine"));
            }
            regeln.Apply(false);
            const bool an = regeln.RegelAngewendet();
            const QList<TBoundValue> w{
                BindInt(QStringLiteral("id"), ++tmpId),
                BindInt(QStringLiteral("ek"), f(0).AsInteger()),
                BindInt(QStringLiteral("konto"), an ? regeln.KontoID() : kontoId),
                Bool(QStringLiteral("hc"), an),
                BindFloat(QStringLiteral("dtb"), f(1).AsFloat()),
                BindFloat(QStringLiteral("dtv"), f(2).AsFloat()),
                BindText(QStringLiteral("name"), an ? regeln.EmpfName() : f(3).AsString()),
                BindText(QStringLiteral("kto"), an ? regeln.EmpfKtoNr() : f(5).AsString()),
                BindText(QStringLiteral("blz"), an ? regeln.EmpfBlz() : f(4).AsString()),
                BindFloat(QStringLiteral("betrag"), an ? regeln.Betrag() : f(9).AsFloat()),
                BindText(QStringLiteral("wae"), an ? regeln.Waehrung() : f(10).AsString()),
                BindText(QStringLiteral("ts"), an ? regeln.TextSchluessel() : f(8).AsString()),
                BindText(QStringLiteral("tse"), f(11).AsString()),
                BindText(QStringLiteral("vza"), an ? regeln.VZweckA() : f(6).AsString()),
                BindText(QStringLiteral("vzb"), an ? regeln.VZweckB() : f(7).AsString()),
                Bool(QStringLiteral("umb"), an && regeln.Umbuchen()),
                Bool(QStringLiteral("spl"), an && regeln.Splitten()),
                Bool(QStringLiteral("hypo"), an && regeln.HypoSplit()),
                BindInt(QStringLiteral("spum"), an ? regeln.SpUmBuchId() : 0),
                BindInt(QStringLiteral("k1"), an ? regeln.KategorieID(1) : 0),
                BindInt(QStringLiteral("k2"), an ? regeln.KategorieID(2) : 0),
                BindInt(QStringLiteral("k3"), an ? regeln.KategorieID(3) : 0),
                BindInt(QStringLiteral("k4"), an ? regeln.KategorieID(4) : 0),
                BindInt(QStringLiteral("k5"), an ? regeln.KategorieID(5) : 0),
                BindText(QStringLiteral("n1"), an ? regeln.Kategorie(1) : QStringLiteral("Keine")),
                BindText(QStringLiteral("n2"), an ? regeln.Kategorie(2) : QStringLiteral("Keine")),
                BindText(QStringLiteral("n3"), an ? regeln.Kategorie(3) : QStringLiteral("Keine")),
                BindText(QStringLiteral("n4"), an ? regeln.Kategorie(4) : QStringLiteral("Keine")),
                BindText(QStringLiteral("n5"), an ? regeln.Kategorie(5) : QStringLiteral("Keine")),
                BindInt(QStringLiteral("adr"), an ? regeln.EmpfAdressId() : 0),
                BindInt(QStringLiteral("gegen"), an ? regeln.GegenKontoId() : 0),
                BindFloat(QStringLiteral("mwst"), an ? regeln.MwstSatz() : konto.mwst),
            };
            for (const TBoundValue& v : w)
                ins->SetParam(v.name, v.value, v.type);
            ins->ExecSql();
        }
    }
    tx.Commit();
    if (Temp()->GetActive())
        Temp()->Refresh();
}

bool ApplyRegelnAlleKonten()
{
    const QList<int> konten = UebernehmenKonten();
    // A few entries run without a window.
    TFortschritt fenster;
    const int n = CountEingangskorb(konten, {EkVorgang::Umsaetze});
    if (n > 9)
        fenster.Zeigen(QString(), QStringLiteral("Regeln werden angewendet"), n);
    for (int k : konten)
        if (k > 0 && CountEingangskorbKonto(k, {EkVorgang::Umsaetze}) > 0) {
            shell::SetFortschrittText1(QStringLiteral("Konto: ") + Konten()->GetKontonameByID(k));
            ApplyRegelnEingangskorb(k);
        }
    return true;
}

// ---- matching ----

int BesterEingangskorbTreffer(int kontoId, const TTrefferBuchung& b, int& ekId)
{
    return Bester(LadeEintraege(kontoId), b, ekId);
}

int MatchKursiveBuchungen(int kontoId)
{
    if (!Db() || kontoId <= 0)
        return 0;
    const TKonto konto = Konto(kontoId);
    const int schwelle = konto.genauigkeit + 5;
    TVXTransaction tx(Db());
    TDzoEingangsKorb* ek = Eingang();
    TDzoBuchung* bu = Buchungen();
    bu->SetStatusKonto(kontoId, 2, 1);
    ek->ClearBuchungIds(kontoId, EkVorgang::Umsaetze);
    ek->DeleteMehrfachZwByKonto(kontoId);

    double bis = 0;
    const double von = Fenster(konto, bis);
    struct TB {
        int id;
        TTrefferBuchung b;
        QString guid;
    };
    std::vector<TB> liste;
    auto q = NamedSql(Db(), QStringLiteral("EkKursive"));
    if (OpenBound(q.get(), QStringLiteral("SELECT BuchungID, BetragEUR, Buchungsdatum, EmpfAdressID, Verwendungszweck1bis8, SammlerGuid FROM Buchung "
                                          "WHERE KontoID=:k AND Standort=2 AND Buchungsdatum>=:v AND Buchungsdatum<:b ORDER BY Valuta, BuchungID;"),
                  {BindInt(QStringLiteral("k"), kontoId), BindFloat(QStringLiteral("v"), std::floor(von)), BindFloat(QStringLiteral("b"), std::floor(bis) + 1)})) {
        TVXDataSet* ds = q->GetDataSet();
        for (int r = 0; r < ds->RecordCount(); ++r)
            liste.push_back({ds->FieldAt(r, 0).AsInteger(),
                             {ds->FieldAt(r, 1).AsFloat(), ds->FieldAt(r, 2).AsFloat(), ds->FieldAt(r, 3).AsInteger(), ds->FieldAt(r, 4).AsString()},
                             ds->FieldAt(r, 5).AsString()});
    }
    q->Close();
    if (liste.empty() || konto.genauigkeit < 0) {
        tx.Commit();
        return 0;
    }
    const std::vector<TEintrag> eintraege = LadeEintraege(kontoId);
    if (!konto.sammlerSeparat) {
        QMap<QString, QList<int>> gruppen;
        QList<QString> reihenfolge;
        for (size_t i = 0; i < liste.size(); ++i)
            if (!liste[i].guid.isEmpty()) {
                if (!gruppen.contains(liste[i].guid))
                    reihenfolge.append(liste[i].guid);
                gruppen[liste[i].guid].append(int(i));
            }
        for (const QString& g : reihenfolge) {
            TTrefferBuchung summe;
            qint64 cents = 0;
            summe.buchungsdatum = liste[size_t(gruppen[g].first())].b.buchungsdatum;
            for (int i : gruppen[g])
                cents += toCents(liste[size_t(i)].b.betrag);
            summe.betrag = double(cents) / 100.0;
            int e = 0;
            if (Bester(eintraege, summe, e) + 2 >= schwelle && e > 0) {
                ek->DeleteMehrfachZw(kontoId, e);
                ek->SetBuchungId(e, -e);
                ek->SetZuweisung(e, 4);
                for (int i : gruppen[g]) {
                    ek->AddMehrfachZw(kontoId, e, liste[size_t(i)].id);
                    bu->SetStatusBuchung(liste[size_t(i)].id, 0);
                }
            }
        }
    }
    for (const TB& t : liste) {
        int e = 0;
        if (Bester(eintraege, t.b, e) >= schwelle && e > 0) {
            ek->SetBuchungId(e, t.id);
            ek->SetZuweisung(e, 4);
            bu->SetStatusBuchung(t.id, 0);
        }
    }
    // A booking that two entries claim belongs to neither.
    ExecBound(q.get(), QStringLiteral("UPDATE Buchung SET Status=Status+1 WHERE KontoID=:k AND Standort=2 AND Status IN (0, 10) AND BuchungID IN "
                                      "(SELECT BuchungId FROM Eingangskorb WHERE KontoId=:k AND Vorgang=102 AND BuchungId>0 GROUP BY BuchungId HAVING Count(*)>1);"),
              {BindInt(QStringLiteral("k"), kontoId)});
    ExecBound(q.get(), QStringLiteral("UPDATE Eingangskorb SET BuchungId=0, Zuweisung=0 WHERE KontoId=:k AND Vorgang=102 AND BuchungId IN "
                                      "(SELECT BuchungId FROM Eingangskorb WHERE KontoId=:k AND Vorgang=102 AND BuchungId>0 GROUP BY BuchungId HAVING Count(*)>1);"),
              {BindInt(QStringLiteral("k"), kontoId)});
    // A booking whose entry a later booking took over waits again.
    ExecBound(q.get(), QStringLiteral("UPDATE Buchung SET Status=Status+1 WHERE KontoID=:k AND Standort=2 AND Status IN (0, 10) AND BuchungID NOT IN "
                                      "(SELECT BuchungId FROM Eingangskorb WHERE KontoId=:k AND BuchungId>0) AND BuchungID NOT IN "
                                      "(SELECT BuchungId FROM EingangskorbMehrfachZw WHERE KontoId=:k);"),
              {BindInt(QStringLiteral("k"), kontoId)});
    const bool offen = entities::FirstFloat(q.get(),
                                            QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=:k AND Standort=2 AND Status IN (1, 11) "
                                                           "AND Buchungsdatum>=:v AND Buchungsdatum<:b;"),
                                            {BindInt(QStringLiteral("k"), kontoId), BindFloat(QStringLiteral("v"), std::floor(von)),
                                             BindFloat(QStringLiteral("b"), std::floor(bis))},
                                            0) > 0;
    tx.Commit();
    return offen ? 2 : 1;
}

int CountKursiveBuchungen(int kontoId)
{
    if (!Db())
        return 0;
    const TKonto konto = Konto(kontoId);
    double bis = 0;
    const double von = Fenster(konto, bis);
    auto q = NamedSql(Db(), QStringLiteral("EkKursivZahl"));
    return int(entities::FirstFloat(q.get(),
                                    QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=:k AND Standort=2 AND Buchungsdatum>=:v AND Buchungsdatum<:b;"),
                                    {BindInt(QStringLiteral("k"), kontoId), BindFloat(QStringLiteral("v"), std::floor(von)),
                                     BindFloat(QStringLiteral("b"), std::floor(bis) + 1)},
                                    0));
}

// ---- booking ----

int ImportEingangskorbUmsaetze(int kontoId)
{
    if (!Db() || kontoId <= 0)
        return 0;
    const TKonto konto = Konto(kontoId);
    // A waiting counter goes back to 0 whenever another entry is booked: each entry notes the number
    // of bookings at its last turn, so a booking need not visit every waiting entry.
    struct E {
        int tmpId, warten = 0;
        bool fertig = false;
        int stand = 0;
    };
    QList<E> liste;
    auto q = NamedSql(Db(), QStringLiteral("EkImportListe"));
    if (OpenBound(q.get(), QStringLiteral("SELECT TmpId FROM EingangskorbTemp WHERE KontoId=:k AND Vorgang=102 ORDER BY TmpId;"),
                  {BindInt(QStringLiteral("k"), kontoId)}))
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            liste.append(E{q->GetDataSet()->FieldAt(r, 0).AsInteger()});
    q->Close();

    // The account is booked in one transaction. A refused entry spoils the transaction it ran in, so
    // the account's run starts again without it; it stays in the inbox and is reported.
    // The booking object re-reads its rows once at the end, not after every booking of the run.
    struct TRefreshHalt {
        TDzoBuchung* b;
        explicit TRefreshHalt(TDzoBuchung* x) : b(x) { b->LockRefresh(true); }
        ~TRefreshHalt() { b->LockRefresh(false); }
    } halt(Buchungen());
    QSet<int> abgelehnt;
    QString ersterFehler;
    // A run started again after a refusal counts its entries again.
    const int start = FortschrittPos();
    for (;;) {
        shell::SetFortschrittPos(start);
        QList<E> offen;
        for (const E& e : liste)
            if (!abgelehnt.contains(e.tmpId))
                offen.append(E{e.tmpId});
        QList<int> gebucht;
        QHash<int, int> ekBuchung;
        int fehlerTmp = 0;
        TVXTransaction tx(Db());
        std::vector<bookings::TOneBuchung> kursive;
        TTagMaxima maxima;
        maxima.zuweisungen = Zuweisungen(kontoId);
        bookings::TObjAbgleich vorlage;
        vorlage.SetKonto(kontoId);
        vorlage.LoadKontoParameter();
        {
            bookings::TObjAbgleich laden;
            laden.SetKonto(kontoId);
            laden.LoadBuchungen();
            kursive.assign(laden.Buchungen().begin(), laden.Buchungen().end());
        }
        auto zeilen = NamedSql(Db(), QStringLiteral("EkImportZeilen"));
        QHash<int, int> zeileVon;
        QHash<const char*, int> spalten;
        if (OpenBound(zeilen.get(), QStringLiteral("SELECT * FROM EingangskorbTemp WHERE KontoId=:k AND Vorgang=102 ORDER BY TmpId;"),
                      {BindInt(QStringLiteral("k"), kontoId)})) {
            TVXDataSet* ds = zeilen->GetDataSet();
            const int tmp = ds->FieldIndex(QStringLiteral("TmpId"));
            for (int r = 0; r < ds->RecordCount(); ++r)
                zeileVon.insert(ds->FieldAt(r, tmp).AsInteger(), r);
        }
        int buchungen = 0;
        while (!offen.isEmpty() && fehlerTmp == 0) {
            for (E& e : offen) {
                if (e.stand != buchungen)
                    e.warten = 0;
                int ekId = 0, buchungId = 0;
                QString fehler;
                TErgebnis erg = TErgebnis::Fehler;
                try {
                    const auto z = zeileVon.constFind(e.tmpId);
                    erg = z == zeileVon.cend() ? TErgebnis::Gebucht
                                               : ImportEintrag(e.tmpId, TZeile{zeilen->GetDataSet(), *z, &spalten}, e.warten != 0, konto, kontoId, vorlage,
                                                               kursive, maxima, ekId, buchungId, fehler);
                } catch (const std::exception& ex) {
                    fehler = QString::fromUtf8(ex.what());
                    LogException(ex, QStringLiteral("ImportEingangskorbUmsaetze"));
                }
                if (erg == TErgebnis::Fehler) {
                    fehlerTmp = e.tmpId;
                    if (ersterFehler.isEmpty())
                        ersterFehler = fehler;
                    break;
                }
                if (erg == TErgebnis::Warten) {
                    ++e.warten;
                    e.stand = buchungen;
                    continue;
                }
                e.fertig = true;
                gebucht.append(ekId);
                if (buchungId > 0)
                    ekBuchung.insert(ekId, buchungId);
                ++buchungen;
                shell::StepFortschritt(1);
            }
            offen.removeIf([](const E& e) { return e.fertig; });
        }
        zeilen->Close();
        if (fehlerTmp != 0) {
            tx.Rollback();
            abgelehnt.insert(fehlerTmp);
            continue;
        }
        Eingang()->MerkeGebuchte(kontoId, ekBuchung);
        LoescheEintraege(kontoId, gebucht);
        if (maxima.fruehesteValuta > 0)
            Buchungen()->RecalcStandAb(kontoId, maxima.fruehesteValuta);
        tx.Commit();
        Konten()->RecalcKontostandJetzt(kontoId);
        Melden(int(abgelehnt.size()), ersterFehler);
        return int(gebucht.size());
    }
}

bool CreateEroeffnungsbuchung(int kontoId, const QString& waehrung, double betrag)
{
    if (kontoId <= 0 || !Db())
        return false;
    TDzoBuchung* b = Buchungen();
    const double d1 = b->GetMinBuchungsdatum(kontoId), d2 = b->GetMinValuta(kontoId);
    double datum = 0;
    for (double d : {d1, d2})
        if (d > 0 && (datum == 0 || std::floor(d) < datum))
            datum = std::floor(d);
    if (datum <= 0)
        return false;
    tKeyValueBearbeitung rq, an;
    rq.AddInteger(QStringLiteral("KontoId"), kontoId);
    rq.AddString(QStringLiteral("Inhaberkontoname"), Konten()->GetKontonameByID(kontoId));
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    rq.AddInteger(QStringLiteral("EmpfAdressID"), 0);
    rq.AddString(QStringLiteral("Empfaenger"), QString());
    rq.AddFloat(QStringLiteral("Buchungsdatum"), datum);
    rq.AddFloat(QStringLiteral("Valuta"), datum);
    rq.AddFloat(QStringLiteral("BetragEur"), RoundTo(2, betrag));
    rq.AddString(QStringLiteral("Waehrung"), waehrung.isEmpty() ? QStringLiteral("EUR") : waehrung);
    rq.AddString(QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("Eröffnungssaldo, automatisch erzeugt"));
    rq.AddFloat(QStringLiteral("MwstSatz"), Konten()->GetMwstVorgabeByID(kontoId));
    rq.AddInteger(QStringLiteral("Art"), 4);
    rq.AddString(QStringLiteral("Vorgang"), QStringLiteral("Eröffnungssaldo"));
    rq.AddInteger(QStringLiteral("Standort"), 3);
    rq.AddInteger(QStringLiteral("Status"), StatusNeu());
    QString fehler;
    if (!Befehl(rq, an, fehler))
        MsgBox(QStringLiteral("Fehler beim Schreiben der Eröffnungsbuchung:") + fehler.toHtmlEscaped(), mtInformation, mbOk);
    return true;
}

namespace {
void Eroeffnung(int kontoId)
{
    const TKonto k = Konto(kontoId);
    const double summe = Buchungen()->GetSaldoBisSumme(QString::number(kontoId), nowDayNumber());
    const double betrag = k.bankstand - summe;
    Konten()->SetKontostandGleichBank(kontoId);
    CreateEroeffnungsbuchung(kontoId, k.waehrung, betrag);
}
} // namespace

bool ProcessEingangskorb()
{
    if (!Db())
        return false;
    const QList<int> konten = UebernehmenKonten();
    for (int k : konten) {
        const int n = k > 0 ? CountEingangskorbKonto(k, {EkVorgang::Umsaetze}) : 0;
        if (n == 0)
            continue;
        TFortschritt fenster;
        fenster.Zeigen(QStringLiteral("Konto: ") + Konten()->GetKontonameByID(k), QStringLiteral("Eintrag der Umsatzdaten in die Buchungsliste"), n);
        const bool hatte = Buchungen()->CountNichtKursive(k) > 0;
        if (CountEingangskorb({k}, {EkVorgang::Umsaetze}) > 0 &&
            entities::FirstFloat(NamedSql(Db(), QStringLiteral("EkTempZahl")).get(),
                                 QStringLiteral("SELECT Count(*) FROM EingangskorbTemp WHERE KontoId=:k AND Vorgang=102;"), {BindInt(QStringLiteral("k"), k)},
                                 0) == 0)
            ApplyRegelnEingangskorb(k);
        ImportEingangskorbUmsaetze(k);
        if (!hatte)
            Eroeffnung(k);
    }
    TFortschritt fenster;
    const int m = CountEingangskorb(konten, {EkVorgang::Terminauftraege, EkVorgang::Dauerauftraege});
    if (m > 9)
        fenster.Zeigen(QString(), QStringLiteral("Eintrag der Daten in die Zahlungsverwaltung"), m);
    for (int k : konten) {
        if (k <= 0 || CountEingangskorbKonto(k, {EkVorgang::Terminauftraege, EkVorgang::Dauerauftraege}) == 0)
            continue;
        shell::SetFortschrittText1(QStringLiteral("Konto: ") + Konten()->GetKontonameByID(k));
        ImportBankBestand(k);
    }
    return true;
}

bool ZweckZusammenfuehren(const QString& buchung1, const QString& buchung2, const QString& vzA, const QString& vzB, QString& z1, QString& z2)
{
    QString b = (buchung1 + buchung2).trimmed();
    const QString e = vzA + vzB;
    if (b.toUpper() == e.trimmed().toUpper())
        return false;
    if (!b.isEmpty() && b.size() % 27 != 0)
        b = b.leftJustified((b.size() / 27 + 1) * 27, QLatin1Char(' '));
    const QString alles = b + vzA + vzB;
    z1 = alles.left(216);
    z2 = alles.mid(216, 432);
    while (z2.endsWith(QLatin1Char(' ')))
        z2.chop(1);
    return true;
}

bool ApplyAbgleich(int kontoId, QString& fehler)
{
    if (!Db() || kontoId <= 0)
        return false;
    const TKonto konto = Konto(kontoId);
    TDzoBuchung* b = Buchungen();
    const bool keine = b->CountNichtKursive(kontoId) == 0;
    bool ok = true;
    double m = toDayNumber(QDate(2100, 12, 31));
    const int status = StatusNeu();
    QHash<int, int> ekBuchung;
    TVXTransaction tx(Db());
    try {
        auto q = NamedSql(Db(), QStringLiteral("EkAbgleich"));
        if (OpenBound(q.get(), QStringLiteral("SELECT * FROM EkAbgeglichen WHERE KontoId=:k ORDER BY AbgId;"), {BindInt(QStringLiteral("k"), kontoId)})) {
            TVXDataSet* ds = q->GetDataSet();
            for (int r = 0; r < ds->RecordCount() && ok; ++r) {
                shell::StepFortschritt(1);
                auto f = [&](const char* n) { return ds->FieldAt(r, ds->FieldIndex(QString::fromLatin1(n))); };
                int adressId = f("EmpfAdrId").AsInteger();
                QString name = f("EmpfName").AsString();
                if (adressId == 0) {
                    QString gefunden;
                    adressId = EmpfaengerSuchen(name, f("EmpfBlz").AsString(), f("EmpfKtoNr").AsString(), true, gefunden);
                    if (adressId > 0) {
                        if (!gefunden.isEmpty())
                            name = gefunden;
                        Abgeglichen()->SetEmpfaengerByEkId(f("EkId").AsInteger(), adressId, name);
                    }
                }
                const int ref = f("BuchungId").AsInteger();
                const TBestaetigung bestaetigung{kontoId, status, f("DtBuchung").AsFloat(), f("DtValuta").AsFloat(), f("Betrag").AsFloat(),
                                                 f("VZweckA").AsString(), f("VZweckB").AsString(), f("Vorgang").AsString()};
                const int ekId = f("EkId").AsInteger();
                auto edit = [&](int id, bool voll) {
                    if (!ekBuchung.contains(ekId))
                        ekBuchung.insert(ekId, id);
                    double betrag = 0, valuta = 0;
                    b->GetBetragUndValuta(id, betrag, valuta);
                    if (valuta > 0)
                        m = std::min(m, valuta);
                    ok = Bestaetigen(id, voll, bestaetigung, fehler) && ok;
                };
                if (ref < 0) {
                    for (int id : MehrfachBuchungen(kontoId, -ref))
                        if (ok)
                            edit(id, false);
                } else if (ref > 0) {
                    edit(ref, true);
                } else {
                    tKeyValueBearbeitung rq, an;
                    NeueBuchung(rq, konto, kontoId, adressId, f("DtBuchung").AsFloat(), f("DtValuta").AsFloat(), f("EmpfBlz").AsString(),
                                f("EmpfKtoNr").AsString(), name, f("Betrag").AsFloat(), f("Waehrung").AsString(), f("MwstSatz").AsFloat(),
                                f("VZweckA").AsString(), f("VZweckB").AsString());
                    rq.AddString(QStringLiteral("Vorgang"), f("Vorgang").AsString());
                    AddKategorien(rq, ds, r, 1);
                    rq.AddInteger(QStringLiteral("Art"), 19);
                    rq.AddInteger(QStringLiteral("Status"), status);
                    ok = Befehl(rq, an, fehler);
                    const int neu = an.GetIntegerDef(QStringLiteral("BuchungID"), 0);
                    if (ok && neu > 0)
                        ekBuchung.insert(ekId, neu);
                    if (ok && neu > 0)
                        Folgen(neu, kontoId, f("Umbuchen").AsInteger() != 0, f("Splitten").AsInteger() != 0, f("HypoSplit").AsInteger() != 0,
                               f("SpUmBuchId").AsInteger());
                }
            }
        }
    } catch (const std::exception& e) {
        ok = false;
        fehler = QString::fromUtf8(e.what());
        tx.Rollback();
        MsgBox(kFehlerTitel + fehler.toHtmlEscaped(), mtError, mbOk);
        return false;
    }
    if (!ok) {
        // The take-over failed as a whole: the inbox and the page's rows stay for another try.
        tx.Rollback();
        return false;
    }
    Eingang()->MerkeGebuchte(kontoId, ekBuchung);
    auto d = NamedSql(Db(), QStringLiteral("EkAbgleichEnde"));
    const QList<TBoundValue> kv{BindInt(QStringLiteral("k"), kontoId)};
    ExecBound(d.get(), QStringLiteral("DELETE FROM EingangskorbMehrfachZw WHERE KontoId=:k;"), kv);
    ExecBound(d.get(), QStringLiteral("DELETE FROM Eingangskorb WHERE KontoId=:k AND Vorgang=102;"), kv);
    ExecBound(d.get(), QStringLiteral("DELETE FROM EingangskorbTemp WHERE KontoId=:k AND Vorgang=102;"), kv);
    ExecBound(d.get(), QStringLiteral("DELETE FROM EkAbgeglichen WHERE KontoId=:k;"), kv);
    if (keine)
        Eroeffnung(kontoId);
    if (m < toDayNumber(QDate(2100, 12, 31)))
        b->RecalcStand(kontoId, 0, true, false, 0, std::floor(m));
    else
        b->RecalcStand(kontoId, 0, true, false, 0, 0);
    tx.Commit();
    return true;
}

} // namespace px::online
