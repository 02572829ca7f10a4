/*
 * Checks whether a booking may be split and carries out two kinds of split. The loan split asks a
 * replaceable source for repayment and interest and creates the parts under a booking; the other
 * rewrites an existing part and adds new ones beside it. Both compute the remainder in whole cents
 * and write inside one transaction.
 */
#include "bookings/commands/uBuchungSplitten.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "entities/bookings/uDzoBuchung.h"
#include "shell/main/uMainCommands.h"

#include <cstdlib>

namespace px::bookings {

namespace {
// May give null; both split functions test for it before they do anything else.
TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }
const QString kEinzeln = QStringLiteral("Splitbuchungen können nur einzeln erstellt werden.!");
const QString kUmbuchung = QStringLiteral("Eine Umbuchung darf nicht mehr gesplittet werden!");
} // namespace

// k1 is the booking's first category ID: 1 means already split, 2 a transfer. The order of the
// tests decides which message appears: with two bookings marked and k1 = 2, a new split reports
// the transfer, "mkt_Hypotheke" the multiple selection. A command not listed here is allowed.
TSplittPruefung SplittPruefen(const QString& befehl, bool listeLeer, int markiert, int k1)
{
    const auto nein = [](const QString& t) { return TSplittPruefung{false, t}; };
    if (befehl == QLatin1String("mNeuSplittbuchung") || befehl == QLatin1String("mGehaltsSplitt")) {
        if (k1 == 2)
            return nein(kUmbuchung);
        if (markiert >= 2)
            return nein(kEinzeln);
        if (listeLeer)
            return nein(QString());
    } else if (befehl == QLatin1String("mBearbeitenSplittbuchung")) {
        if (markiert >= 2)
            return nein(kEinzeln);
        if (k1 != 1)
            return nein(QStringLiteral("Dies ist keine Splitbuchung!"));
    } else if (befehl == QLatin1String("mkt_Hypotheke")) {
        if (markiert >= 2)
            return nein(kEinzeln);
        if (k1 == 2)
            return nein(kUmbuchung);
        if (k1 == 1)
            return nein(QStringLiteral("Die Buchung ist bereits gesplittet!\r\nWählen Sie: Aufsplitten."));
        if (listeLeer)
            return nein(QString());
    }
    return {};
}

TRatenQuelle ProgrammRatenQuelle()
{
    return [](int konto, double valuta, int art, TRatenAnteile& a) {
        // Looked up on each call, so a hook set after this source was created still counts.
        // Without one the answer is false for each kind, and HypoSplitten ends with KeineDaten.
        const auto& hook = shell::ShellDienste().KreditRatenAnteile;
        return hook && hook(konto, valuta, art, a.tilgung, a.zins, a.tilgungKategorie, a.zinsKategorie);
    };
}

THypoSplit HypoSplitten(int buchungId, int kreditKontoId, const TRatenQuelle& quelle)
{
    TDzoBuchung* b = Buchungen();
    double betrag = 0, valuta = 0;
    int k1 = 0;
    if (!b || !quelle || !b->GetBuchungDaten(buchungId, betrag, valuta, k1))
        return THypoSplit::KeineDaten;
    TRatenAnteile a;
    bool gefunden = false;
    // The first kind that answers wins. The shares are reset before each try, so values left by a
    // kind that failed cannot reach the split.
    for (int art = 1; art <= 3 && !gefunden; ++art) {
        a = TRatenAnteile{};
        gefunden = quelle(kreditKontoId, valuta, art, a);
    }
    if (!gefunden)
        return THypoSplit::KeineDaten;
    // Whole cents avoid the small errors of double subtraction. For 500.00 with 300.00 and 199.98
    // the rest is 2 and gets a part of 0.02; with 199.99 it is 1 and is ignored.
    const std::int64_t rest = toCents(betrag) - toCents(a.tilgung) - toCents(a.zins);
    TVXTransaction t(GlobalDatabase);
    b->CreateKreditSplits(buchungId, a.tilgungKategorie, a.tilgung);
    b->CreateKreditSplits(buchungId, a.zinsKategorie, a.zins);
    const bool ausgleich = std::llabs(rest) > 1;
    if (ausgleich)
        b->CreateKreditSplits(buchungId, 0, double(rest) / 100.0);
    t.Commit();
    return ausgleich ? THypoSplit::MitAusgleich : THypoSplit::Gesplittet;
}

QString HypoSplitText(THypoSplit ergebnis)
{
    switch (ergebnis) {
    case THypoSplit::MitAusgleich: return QStringLiteral("Die Beträge waren unterschiedlich,\r\nes wurde eine Ausgleichssplitbuchung hinzugefügt.");
    case THypoSplit::KeineDaten:
        return QStringLiteral("Die Buchung konnte nicht gesplittet werden,\r\nda hierfür keine Daten bereit stehen. (Falsches Datum)");
    case THypoSplit::Gesplittet: break;
    }
    return QString();
}

bool SplittTeilAufteilen(int teilId, const TKreditTeilung& t)
{
    TDzoBuchung* b = Buchungen();
    if (!b)
        return false;
    TVXTransaction tx(GlobalDatabase);
    // The part is read first and its answer serves as the template for the requests below, so
    // fields not set there carry over to the new parts.
    tKeyValueBearbeitung lesen, vorlage;
    lesen.AddString(QStringLiteral("Aktion"), QStringLiteral("Read"));
    lesen.AddInteger(QStringLiteral("BuchungID"), teilId);
    lesen.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
    b->ExecuteAktion(lesen, vorlage);
    if (vorlage.GetInteger(QStringLiteral("RC")) != 0)
        return false;
    const double s = vorlage.GetFloat(QStringLiteral("BetragEur"), 0);
    // Tax and category belong to the old part and must not pass to the new ones; mit sets the
    // category again. RC and RCText are results of the read, not input.
    for (const char* k : {"MwstSatz", "MwstVorgabe", "Kategorie1", "KategorieID1", "RC", "RCText"})
        vorlage.RemoveKey(QString::fromLatin1(k));
    // Takes the request by value, so the added key stays out of the caller's copy. Here any RC
    // from 0 up counts as success, while the read above accepts only 0.
    const auto senden = [b](tKeyValueBearbeitung rq) {
        tKeyValueBearbeitung an;
        rq.SetString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
        b->ExecuteAktion(rq, an);
        return an.GetInteger(QStringLiteral("RC")) >= 0;
    };
    const auto mit = [&vorlage](const char* aktion, double betrag, int kat, const QString& name) {
        tKeyValueBearbeitung rq = vorlage;
        rq.SetString(QStringLiteral("Aktion"), QString::fromLatin1(aktion));
        rq.SetFloat(QStringLiteral("BetragEur"), betrag);
        rq.SetString(QStringLiteral("Kategorie1"), name);
        rq.SetInteger(QStringLiteral("KategorieID1"), kat);
        // A new part must not carry the BuchungID of the part it was copied from.
        if (QLatin1String(aktion) == QLatin1String("New")) {
            rq.SetString(QStringLiteral("Typ"), QStringLiteral("Splittbuchung"));
            rq.RemoveKey(QStringLiteral("BuchungID"));
        }
        return rq;
    };
    // The new part is sent only if the edit succeeded.
    bool ok = senden(mit("Edit", t.a, t.tilgungKategorie, t.tilgungName)) && senden(mit("New", t.b, t.zinsKategorie, t.zinsName));
    // Only a difference in cents makes a rest part.
    const std::int64_t rest = toCents(s) - toCents(t.a) - toCents(t.b);
    // Unlike HypoSplitten, a single cent counts: 100.00 split into 60.00 and 39.99 gets a rest
    // part of 0.01.
    if (ok && rest != 0) {
        tKeyValueBearbeitung rq = mit("New", double(rest) / 100.0, 0, QStringLiteral("Keine"));
        rq.SetString(QStringLiteral("Verwendungszweck1bis8"), QStringLiteral("Ausgleichsbuchung"));
        ok = senden(rq);
    }
    if (!ok) {
        // Also takes back the edit of the original part when a later step failed.
        tx.Rollback();
        return false;
    }
    tx.Commit();
    return true;
}

} // namespace px::bookings
