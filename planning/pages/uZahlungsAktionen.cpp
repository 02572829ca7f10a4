#include "planning/pages/uZahlungsAktionen.h"

#include "base/CalendarDates.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/uDzoSql.h"
#include "planning/pages/uZahlungsListe.h"

#include <cmath>
#include <exception>

namespace px::planning {

using entities::BindDate;
using entities::BindInt;

namespace {

// One schedule row as the actions need it.
struct TTermin {
    int id = 0, konto = 0, art = 0, turnus = 0, anfangsTag = 0, vorlauf = 0;
    bool woche = false;
    double start = 0, letzte = 0, next = 0, ende = 0;
    QString empfaenger;
};

bool Lesen(TVXSqlBase* q, int id, TTermin& t)
{
    if (!entities::OpenBound(q, QStringLiteral("SELECT TerminID, KontoId, Art, Turnus, AnfangsTag, Vorlaufzeit, WocheMonat, StartDatum, "
                                               "LetzteAusfuehrung, NextTermin, EndDatum, Empfaenger FROM Termine WHERE TerminID = :id"),
                             {BindInt(QStringLiteral("id"), id)}))
        return false;
    TVXDataSet* ds = q->GetDataSet();
    t.id = ds->FieldAt(0, 0).AsInteger();
    t.konto = ds->FieldAt(0, 1).AsInteger();
    t.art = ds->FieldAt(0, 2).AsInteger();
    t.turnus = ds->FieldAt(0, 3).AsInteger();
    t.anfangsTag = ds->FieldAt(0, 4).AsInteger();
    t.vorlauf = ds->FieldAt(0, 5).AsInteger();
    t.woche = ds->FieldAt(0, 6).AsBoolean();
    t.start = ds->FieldAt(0, 7).AsFloat();
    t.letzte = ds->FieldAt(0, 8).AsFloat();
    t.next = ds->FieldAt(0, 9).AsFloat();
    t.ende = ds->FieldAt(0, 10).AsFloat();
    t.empfaenger = ds->FieldAt(0, 11).AsString();
    return true;
}

void MitSplitsLoeschen(TVXSqlBase* q, int id)
{
    entities::ExecBound(q, QStringLiteral("DELETE FROM Termine WHERE TerminID = :id OR SplittID = :id"), {BindInt(QStringLiteral("id"), id)});
}

QString Text(TVXDataSet* ds, const char* feld) { return ds->FieldByName(QString::fromLatin1(feld)).AsString(); }
double Zahl(TVXDataSet* ds, const char* feld) { return ds->FieldByName(QString::fromLatin1(feld)).AsFloat(); }

// The outbox job that asks the bank to delete the order; the standing order quotes the dates the
// bank reported, so that the bank recognises it.
bool LoeschauftragAnlegen(TVXSqlBase* q, int id, QString& fehler)
{
    entities::OpenBound(q, QStringLiteral("SELECT * FROM Termine WHERE TerminID = :id"), {BindInt(QStringLiteral("id"), id)});
    TVXDataSet* ds = q->GetDataSet();
    const bool dauer = ds->FieldByName(QStringLiteral("Art")).AsInteger() == 11;
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddInteger(QStringLiteral("Vorgang"), dauer ? 44 : 54);
    rq.AddInteger(QStringLiteral("KontoId"), ds->FieldByName(QStringLiteral("KontoId")).AsInteger());
    rq.AddInteger(QStringLiteral("AkAktiv"), 2);
    rq.AddInteger(QStringLiteral("AkViewState"), 1);
    rq.AddString(QStringLiteral("AkEmpfName"), Text(ds, "Empfaenger"));
    rq.AddString(QStringLiteral("AkEmpfBlz"), Text(ds, "EmpfBLZ"));
    rq.AddString(QStringLiteral("AkEmpfKtoNr"), Text(ds, "EmpfKontonummer"));
    rq.AddFloat(QStringLiteral("AkBetrag"), Zahl(ds, "BetragEUR"));
    rq.AddString(QStringLiteral("AkBetragWaehrung"), Text(ds, "Waehrung"));
    const double termin = dauer ? Zahl(ds, "sNextTermin") : Zahl(ds, "NextTermin");
    if (termin > 0)
        rq.AddFloat(QStringLiteral("Termin"), termin);
    if (dauer) {
        if (Zahl(ds, "sStartDatum") > 0)
            rq.AddFloat(QStringLiteral("AkErstmals"), Zahl(ds, "sStartDatum"));
        rq.AddString(QStringLiteral("AkZeiteinheit"), ds->FieldByName(QStringLiteral("WocheMonat")).AsBoolean() ? QStringLiteral("W") : QStringLiteral("M"));
        rq.AddInteger(QStringLiteral("AkTurnus"), ds->FieldByName(QStringLiteral("Turnus")).AsInteger());
        if (Zahl(ds, "EndDatum") > 0)
            rq.AddFloat(QStringLiteral("AkLetztmals"), Zahl(ds, "EndDatum"));
        if (ds->FieldByName(QStringLiteral("AnfangsTag")).AsInteger() > 0)
            rq.AddInteger(QStringLiteral("AkAusfuehrung"), ds->FieldByName(QStringLiteral("AnfangsTag")).AsInteger());
    }
    const std::pair<const char*, const char*> texte[] = {{"AuftragsId", "AuftragsIdentifikation"}, {"TextSchluessel", "TextSchluessel"},
                                                         {"TsErgaenzung", "TsErgaenzung"},         {"VZweckA", "Verwendungszweck1bis8"},
                                                         {"VZweckB", "Verwendungszweck9bis16"}};
    for (const auto& [schluessel, feld] : texte)
        if (!Text(ds, feld).isEmpty())
            rq.AddString(QString::fromLatin1(schluessel), Text(ds, feld));
    q->Close();
    auto* korb = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb);
    if (!korb) {
        fehler = QStringLiteral("Postausgang nicht verfügbar");
        return false;
    }
    korb->KvbFunktion(rq, an);
    if (an.GetIntegerDef(QStringLiteral("RC"), -1) != 0) {
        fehler = (dauer ? QStringLiteral("Fehler beim Schreiben einer externen Dauerauftragslöschung") : QStringLiteral("Fehler beim Schreiben einer externen Terminauftragslöschung")) +
                 QStringLiteral(": ") + an.GetString(QStringLiteral("RCText"));
        return false;
    }
    return true;
}

} // namespace

TLoeschErgebnis TermineLoeschen(TVXDatabase* db, const QList<int>& terminIds, const TLoeschFragen& fragen)
{
    TLoeschErgebnis e;
    if (!db || terminIds.isEmpty())
        return e;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    // Questions first, so that no box opens inside the transaction.
    QList<TTermin> termine;
    for (int id : terminIds) {
        TTermin t;
        if (Lesen(q.get(), id, t))
            termine << t;
    }
    enum Weg { Loeschen, MitAuftrag, Behalten };
    QList<Weg> wege;
    bool gefragt = false, extern_ = false;
    for (const TTermin& t : termine) {
        if (t.art != 11 && t.art != 13) {
            wege << Loeschen;
            continue;
        }
        if (!gefragt) {
            gefragt = true;
            QString text = QStringLiteral("Bitte stellen Sie sicher, dass Sie den aktuellen Bestand abgerufen haben!\r\nWollen Sie mit dem Löschen extern "
                                          "geführter Aufträge fortfahren?");
            if (t.art == 11)
                text += QStringLiteral("\r\n\r\nLöschaufträge werden in das Onlinecenter gelegt.");
            extern_ = fragen.externFortfahren && fragen.externFortfahren(text);
        }
        if (!extern_) {
            wege << Behalten;
            continue;
        }
        if (fragen.unterstuetzt && !fragen.unterstuetzt(t.konto, t.art)) {
            const QString text = QStringLiteral("Für dieses Konto und diese Zugangsart wird \"%1\" nach unseren Informationen nicht unterstützt!\r\n"
                                                "Möchten Sie den Löschauftrag trotzdem anlegen?")
                                     .arg(t.art == 11 ? QStringLiteral("Dauerauftrag löschen") : QStringLiteral("Terminauftrag löschen"));
            wege << (fragen.trotzdem && fragen.trotzdem(text) ? MitAuftrag : Loeschen);
        } else {
            wege << MitAuftrag;
        }
    }
    bool kredit = false;
    TVXTransaction tx(db);
    for (int i = 0; i < termine.size(); ++i) {
        const TTermin& t = termine[i];
        if (wege[i] == Behalten)
            continue;
        if (t.art == 39) {
            entities::ExecBound(q.get(), QStringLiteral("UPDATE KontoIntern SET KreditAuto = 0 WHERE KontoID = :k"), {BindInt(QStringLiteral("k"), t.konto)});
            entities::ExecBound(q.get(), QStringLiteral("DELETE FROM Termine WHERE SplittID IN (SELECT TerminID FROM Termine WHERE KontoId = :k AND Art = 39)"),
                                {BindInt(QStringLiteral("k"), t.konto)});
            entities::ExecBound(q.get(), QStringLiteral("DELETE FROM Termine WHERE KontoId = :k AND Art = 39"), {BindInt(QStringLiteral("k"), t.konto)});
            kredit = true;
            ++e.geloescht;
            continue;
        }
        if (wege[i] == MitAuftrag) {
            // The job and the deletion go together: a refused job keeps the order it would delete.
            TVXTransaction auftrag(db);
            QString fehler;
            if (!LoeschauftragAnlegen(q.get(), t.id, fehler)) {
                auftrag.Rollback();
                e.behalten << t.empfaenger + QStringLiteral(" (") + fehler + QLatin1Char(')');
                continue;
            }
            MitSplitsLoeschen(q.get(), t.id);
            auftrag.Commit();
            ++e.auftraege;
            ++e.geloescht;
            continue;
        }
        MitSplitsLoeschen(q.get(), t.id);
        ++e.geloescht;
    }
    tx.Commit();
    if (auto* korb = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb); korb && e.auftraege > 0)
        korb->Refresh();
    // The accounts' table object shows the switched-off automatic instalments.
    if (auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); konten && kredit)
        konten->Refresh();
    return e;
}

QList<int> TermineAussetzen(TVXDatabase* db, const QList<int>& terminIds)
{
    QList<int> bleiben;
    if (!db)
        return bleiben;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    TVXTransaction tx(db);
    for (int id : terminIds) {
        TTermin t;
        if (!Lesen(q.get(), id, t))
            continue;
        switch (t.art) {
        case 10: case 36: case 38:
            // The due occurrence counts as done without a booking.
            entities::ExecBound(q.get(), QStringLiteral("UPDATE Termine SET LetzteAusfuehrung = NextTermin WHERE TerminID = :id"), {BindInt(QStringLiteral("id"), id)});
            bleiben << id;
            break;
        case 12: case 35: case 37: MitSplitsLoeschen(q.get(), id); break;
        case 27: {
            const double b = t.turnus > 0 ? NextTerminDatum(t.woche, t.turnus, t.anfangsTag, t.next) : 0;
            if (t.turnus <= 0) {
                MitSplitsLoeschen(q.get(), id);
            } else if (b <= t.next) {
                bleiben << id; // a step that does not move the date leaves the reminder as it is
            } else if (t.ende <= 0 || t.ende >= b) {
                entities::ExecBound(q.get(), QStringLiteral("UPDATE Termine SET LetzteAusfuehrung = NextTermin, NextTermin = :b WHERE TerminID = :id"),
                                    {BindDate(QStringLiteral("b"), b), BindInt(QStringLiteral("id"), id)});
                bleiben << id;
            } else {
                MitSplitsLoeschen(q.get(), id);
            }
            break;
        }
        default: bleiben << id; break;
        }
    }
    tx.Commit();
    return bleiben;
}

TQuittung ErinnerungQuittieren(TVXDatabase* db, int terminId, double heute)
{
    if (!db)
        return TQuittung::Fehlt;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    TTermin t;
    if (!Lesen(q.get(), terminId, t))
        return TQuittung::Fehlt;
    heute = std::floor(heute);
    const double basis = t.letzte > 0 ? t.next : t.start;
    const double next = t.turnus > 0 ? std::floor(NextTerminDatum(t.woche, t.turnus, t.anfangsTag, basis)) : 0;
    const int o = CountFaelligeTermine(t.woche, t.turnus, t.anfangsTag, t.start, t.letzte, t.ende, t.vorlauf);
    TVXTransaction tx(db);
    // The last occurrence, or one without a further date: acknowledged means done.
    if ((t.ende > 0 && o == 1 && t.ende <= heute + t.vorlauf) || next <= basis) {
        MitSplitsLoeschen(q.get(), terminId);
        tx.Commit();
        return TQuittung::Geloescht;
    }
    entities::ExecBound(q.get(), QStringLiteral("UPDATE Termine SET NochFaellige = :o, LetzteAusfuehrung = :l, NextTermin = :n WHERE TerminID = :id"),
                        {BindInt(QStringLiteral("o"), std::max(0, o - 1)), BindDate(QStringLiteral("l"), std::floor(t.next > 0 ? t.next : t.start)),
                         BindDate(QStringLiteral("n"), next), BindInt(QStringLiteral("id"), terminId)});
    tx.Commit();
    return TQuittung::Weiter;
}

int NachfragenSetzen(TVXDatabase* db, const QList<int>& terminIds, bool manuell)
{
    if (!db)
        return 0;
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    TVXTransaction tx(db);
    int n = 0;
    for (int id : terminIds) {
        TTermin t;
        if (!Lesen(q.get(), id, t) || !(t.art == 10 || t.art == 12 || (t.art >= 35 && t.art <= 38)))
            continue;
        entities::ExecBound(q.get(), QStringLiteral("UPDATE Termine SET Nachfragen = :m WHERE TerminID = :id"),
                            {BindInt(QStringLiteral("m"), manuell ? -1 : 0), BindInt(QStringLiteral("id"), id)});
        ++n;
    }
    tx.Commit();
    return n;
}

TFreigaben ZahlungsFreigaben(bool rows, int selected, const TZahlungsZeile* aktuell)
{
    TFreigaben f;
    f.Loeschen = rows;
    const int art = aktuell ? aktuell->Art : 0;
    if (art == 39)
        return f;
    if (selected > 1) {
        f.Manuell = f.Automatisch = true;
        return f;
    }
    const bool r = rows && aktuell;
    const bool nachfragen = aktuell && aktuell->Nachfragen;
    const bool faellig = nachfragen && aktuell->Ausfuehrung > 0;
    const bool plan = art == 35 || art == 36;
    f.Bearbeiten = r;
    f.Ausfuehren = r && faellig && !plan;
    f.Aussetzen = r && faellig && !plan;
    f.AlsAusgefuehrt = r && faellig && plan;
    f.Manuell = r && !nachfragen;
    f.Automatisch = r && nachfragen;
    f.Eigenschaften = r;
    f.Prognose = true;
    return f;
}

} // namespace px::planning
