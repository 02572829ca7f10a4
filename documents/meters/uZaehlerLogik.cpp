/*
 * Checks what the user typed for a meter, its tariff rows and its readings, and stores it. The
 * check functions stop at the first problem and answer false, after a message or a question not
 * answered with Yes. Creating, changing and saving run in a transaction that is committed as the
 * last step, so an early return or an exception leaves before the commit; exceptions are logged,
 * shown and turned into 0 or false. Readings form a chain by date, so storing one also rewrites
 * the consumption of the reading after it.
 */
#include "documents/meters/uZaehlerLogik.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/consumption/uDzoVdSwh.h"
#include "entities/uDzoSql.h"

#include <cmath>
#include <memory>

namespace px::documents {

using namespace px::entities;

namespace {

// Parameter names without the colon; they have to match :z and :id in the SQL texts below.
const QString kZ = QStringLiteral("z");
const QString kID = QStringLiteral("id");

// Common end of the catch blocks: the place goes to the log only, the user sees just the
// exception's text.
void Fehler(const std::exception& e, const QString& wo)
{
    LogException(e, wo);
    MsgBox(QString::fromUtf8(e.what()), mtWarning, mbOk);
}

// The result is false in every case, so a check can show its message and refuse in one return
// statement.
bool Info(const QString& text)
{
    MsgBox(text, mtInformation, mbOk);
    return false;
}

// Three buttons but two outcomes: No and Cancel both count as a refusal and keep the dialog open.
bool Frage(const QString& text) { return MsgBox(text, mtConfirmation, mbYesNoCancel) == mrYes; }

// Compares whole days, so a time later today is not the future: with today 45000, 45000.9 is
// accepted and 45001.0 is not.
bool Zukunft(double datum) { return std::floor(datum) > std::floor(todayDayNumber()); }

// The consumption of the reading that follows the day, from the given value; none when nothing follows.
void NaechsteNachziehen(TVXSqlBase* q, int zaehler, double datum, double stand)
{
    // Ascending order makes the first row the nearest later reading; the rows after it keep their
    // consumption, since it depends only on their direct predecessor.
    if (!OpenBound(q, QStringLiteral("SELECT AbleseID, Zaehlerstand FROM VdSwhDaten WHERE ZaehlerID = :z AND Datum > :d ORDER BY Datum"),
                   {BindInt(kZ, zaehler), BindDate(QStringLiteral("d"), std::floor(datum))}))
        return;
    // Key and difference are taken before Close, because the same query object then runs the
    // update. A stored value of 120 followed by a reading of 150 gives that one a consumption of
    // 30.
    const int next = q->GetDataSet()->Field(0).AsInteger();
    const double wert = q->GetDataSet()->Field(1).AsFloat() - stand;
    q->Close();
    ExecBound(q, QStringLiteral("UPDATE VdSwhDaten SET Verbrauch = :v WHERE AbleseID = :id"), {BindFloat(QStringLiteral("v"), wert), BindInt(kID, next)});
}

} // namespace

QString ZaehlerTypName(int typ)
{
    static const QStringList n{QStringLiteral("Strom"), QStringLiteral("Wasseruhr"), QStringLiteral("Heizung"), QStringLiteral("Gas")};
    // A kind outside the list, such as -1 for nothing chosen yet, gives an empty text instead of
    // an access beyond the list.
    return typ >= 0 && typ < n.size() ? n[typ] : QString();
}

QString ZaehlerTypSeite(int typ)
{
    static const QStringList n{QStringLiteral("Strom"), QStringLiteral("Wasser"), QStringLiteral("Heizung"), QStringLiteral("Gas")};
    return typ >= 0 && typ < n.size() ? n[typ] : QString();
}

QString ZaehlerTypEinheit(int typ)
{
    // Kind 2 has no fixed unit and falls to the default with the unknown kinds; the empty result
    // means that the unit has to be chosen.
    switch (typ) {
    case 0:
        return QStringLiteral("kWh");
    case 1:
    case 3:
        return QStringLiteral("m³");
    default:
        return {};
    }
}

QStringList ZaehlerEinheiten() { return {QStringLiteral("kWh"), QStringLiteral("m³"), QStringLiteral("liter"), QStringLiteral("kg")}; }

QString StandardZaehlerName(TVXDatabase* db, int typ)
{
    static const QStringList n{QStringLiteral("Stromzähler"), QStringLiteral("Wasser"), QStringLiteral("Heizung"), QStringLiteral("Gaszähler")};
    if (typ < 0 || typ >= n.size())
        return {};
    auto t = TBaseDzo::Create<TDzoVdSwhZaehler>(db);
    QString name = n[typ];
    // Counting starts at 2 because the plain name is the first one: with "Wasser" and "Wasser(2)"
    // taken, the loop stops at "Wasser(3)".
    for (int i = 2; t->GetZaehlerIDByBeschreibung(name) > 0; ++i)
        name = n[typ] + QStringLiteral("(%1)").arg(i);
    return name;
}

bool ZaehlerPruefen(TVXDatabase* db, const TZaehlerDaten& z, double datum)
{
    const int vorhanden = TBaseDzo::Create<TDzoVdSwhZaehler>(db)->GetZaehlerIDByBeschreibung(z.beschreibung);
    // Renaming to another meter's name is refused as creating one is.
    if (vorhanden > 0 && vorhanden != z.zaehlerId)
        return Info(QStringLiteral("Es existiert bereits ein Zähler mit dieser Beschreibung!"));
    // The date matters only for a new meter, where it belongs to the first entries; changing a
    // meter stores no date.
    if (z.zaehlerId == 0 && Zukunft(datum))
        return Info(QStringLiteral("Das eingegebene Datum liegt in der Zukunft"));
    if (z.typ < 0)
        return Info(QStringLiteral("Bitte wählen Sie einen Zählertyp aus"));
    if (z.einheit.isEmpty())
        return Info(QStringLiteral("Bitte wählen Sie eine Verbrauchseinheit aus."));
    return true;
}

bool GrundwertPruefen(TVXDatabase* db, const TGrundwertDaten& g, bool datumPruefen)
{
    // Only negative amounts are refused here; a base price of 0 passes without a question.
    if (g.preisProJahr < 0)
        return Info(QStringLiteral("Bitte geben Sie einen gültigen Grundpreis ein."));
    if (g.abschlag < 0)
        return Info(QStringLiteral("Bitte geben Sie einen gültigen Monatsabschlag ein."));
    // A monthly payment of exactly 0 is allowed, but only after the user confirms it.
    if (g.abschlag == 0 && !Frage(QStringLiteral("Sind Sie sicher das Sie keinen Monatsabschlag eingeben möchten?")))
        return false;
    // Comes last, so the database is asked only when the amounts have already passed.
    if (datumPruefen && TBaseDzo::Create<TDzoVdSwhGrundwerte>(db)->IsDatumBelegt(g.zaehlerId, g.grundwertId, g.datum))
        return Info(QStringLiteral("Es existiert bereits ein Eintrag mit diesem Datum"));
    return true;
}

bool AblesungPruefen(TVXDatabase* db, const TAblesungDaten& a, bool verbrauchPruefen)
{
    // A value of 0 or below is questioned, not refused; after Yes the remaining checks still run.
    if (a.stand <= 0 && !Frage(QStringLiteral("Sind Sie sicher, das der aktuelle Zählerstand richtig ist?")))
        return false;
    if (Zukunft(a.datum))
        return Info(QStringLiteral("Das eingegebene Datum liegt in der Zukunft"));
    // Without the consumption check the reading passes here: neither a taken date nor an older
    // date is looked at.
    if (!verbrauchPruefen)
        return true;
    if (a.verbrauch < 0 && !Frage(QStringLiteral("Sind Sie sicher, das der Wert für den Verbrauch richtig ist?")))
        return false;
    auto t = TBaseDzo::Create<TDzoVdSwhDaten>(db);
    if (t->IsDatumBelegt(a.zaehlerId, a.ablesungId, a.datum))
        return Info(QStringLiteral("Es existiert bereits ein Eintrag mit diesem Datum"));
    const double letzte = t->GetMaxDatum(a.zaehlerId);
    // Only a day before the latest reading's day raises the question. The same day does not, and
    // neither does a meter without readings, for which no positive date comes back.
    if (letzte > 0 && std::floor(a.datum) < std::floor(letzte) &&
        !Frage(QStringLiteral("Ihr aktuell eingegebener Zählerstand ist älter wie der zuletzt eingefügte.\r\nMöchten Sie fortfahren?")))
        return false;
    return true;
}

double VerbrauchAusStand(TVXDatabase* db, int zaehler, int ablesungAusser, double datum, double stand)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    // Descending order puts the nearest earlier reading first. Readings of the same day don't
    // count, and the edited reading is left out so that it is not measured against its own stored
    // value.
    if (!OpenBound(q.get(), QStringLiteral("SELECT Zaehlerstand FROM VdSwhDaten WHERE ZaehlerID = :z AND Datum < :d AND AbleseID <> :id ORDER BY Datum DESC"),
                   {BindInt(kZ, zaehler), BindDate(QStringLiteral("d"), std::floor(datum)), BindInt(kID, ablesungAusser)}))
        return 0;
    // With 1000 as the reading before, 1050 gives 50. A value below the earlier one gives a
    // negative result, which AblesungPruefen asks about.
    return stand - q->GetDataSet()->Field(0).AsFloat();
}

// The reverse of VerbrauchAusStand, with the same choice of predecessor: a consumption of 50 after
// a reading of 1000 gives 1050. The two queries have to stay alike, or converting back and forth
// would change the figures.
double StandAusVerbrauch(TVXDatabase* db, int zaehler, int ablesungAusser, double datum, double verbrauch, double stand)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    if (!OpenBound(q.get(), QStringLiteral("SELECT Zaehlerstand FROM VdSwhDaten WHERE ZaehlerID = :z AND Datum < :d AND AbleseID <> :id ORDER BY Datum DESC"),
                   {BindInt(kZ, zaehler), BindDate(QStringLiteral("d"), std::floor(datum)), BindInt(kID, ablesungAusser)}))
        return stand;
    return verbrauch + q->GetDataSet()->Field(0).AsFloat();
}

int ZaehlerAnlegen(TVXDatabase* db, const TZaehlerDaten& z, const TGrundwertDaten& g, const TAblesungDaten& a)
{
    try {
        TVXTransaction tx(db);
        auto zt = TBaseDzo::Create<TDzoVdSwhZaehler>(db);
        zt->New();
        zt->SetZaehlerTyp(z.typ);
        zt->SetBeschreibung(z.beschreibung.left(100));
        zt->SetEinheit(z.einheit.left(10));
        // The key is read between New and Post, because the tariff row and the reading below need
        // it to refer to the meter.
        const int id = zt->GetID();
        zt->Post();
        // Works on a copy: key 0 forces the insert branch of GrundwertSpeichern, and the row takes
        // over the new meter's key and the value of its first reading.
        TGrundwertDaten gw = g;
        gw.grundwertId = 0;
        gw.zaehlerId = id;
        gw.zaehlerstand = a.stand;
        // GrundwertSpeichern catches its own exceptions, so a failure arrives here only as 0.
        // Without this test the commit would store a meter that has no tariff row.
        if (GrundwertSpeichern(db, gw) <= 0)
            return 0;
        auto dt = TBaseDzo::Create<TDzoVdSwhDaten>(db);
        dt->New();
        dt->SetZaehlerID(id);
        dt->SetDatum(a.datum);
        dt->SetZaehlerstand(a.stand);
        // The first reading has no predecessor to subtract, so its consumption is 0.
        dt->SetVerbrauch(0);
        dt->SetVersorgerablese(a.versorger);
        dt->Post();
        tx.Commit();
        return id;
    } catch (const std::exception& e) {
        Fehler(e, QStringLiteral("FormNeueVbdaSWH.ZaehlerAnlegen"));
    }
    return 0;
}

bool ZaehlerAendern(TVXDatabase* db, const TZaehlerDaten& z)
{
    try {
        TVXTransaction tx(db);
        auto zt = TBaseDzo::Create<TDzoVdSwhZaehler>(db);
        // A meter that cannot be found gives false without a message; only exceptions are shown.
        if (!zt->Seek(z.zaehlerId))
            return false;
        zt->Edit();
        zt->SetZaehlerTyp(z.typ);
        zt->SetBeschreibung(z.beschreibung.left(100));
        zt->SetEinheit(z.einheit.left(10));
        zt->Post();
        tx.Commit();
        return true;
    } catch (const std::exception& e) {
        Fehler(e, QStringLiteral("FormNeueVbdaSWH.ZaehlerAendern"));
    }
    return false;
}

bool ZaehlerLoeschen(TVXDatabase* db, int zaehlerId)
{
    try {
        TVXTransaction tx(db);
        TBaseDzo::Create<TDzoVdSwhZaehler>(db)->DeleteZaehler(zaehlerId);
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        // The document links go in the same transaction as the meter, so none is left pointing to
        // a deleted key.
        ExecBound(q.get(), QStringLiteral("DELETE FROM Dokument_Zuordnung WHERE VerbraucherID = :z"), {BindInt(kZ, zaehlerId)});
        tx.Commit();
        return true;
    } catch (const std::exception& e) {
        Fehler(e, QStringLiteral("FormVbdatenSWH.ZaehlerLoeschen"));
    }
    return false;
}

int GrundwertSpeichern(TVXDatabase* db, const TGrundwertDaten& g)
{
    try {
        TVXTransaction tx(db);
        auto t = TBaseDzo::Create<TDzoVdSwhGrundwerte>(db);
        // A positive key edits the stored row, anything else inserts one. An unchanged row returns
        // its key as a success, since 0 means failure.
        if (g.grundwertId > 0) {
            if (!t->Seek(g.grundwertId))
                return 0;
            // Only a changed row is written.
            if (std::floor(t->GetDatum()) == std::floor(g.datum) && t->GetPreisProJahr() == g.preisProJahr &&
                t->GetAbschlagProMonat() == g.abschlag && t->GetPreisProEinheit() == g.preisProEinheit)
                return g.grundwertId;
            t->Edit();
        } else {
            t->New();
            // Meter and meter value are set on insert only; an edit leaves the stored ones alone,
            // even if the given data differ.
            t->SetZaehlerID(g.zaehlerId);
            t->SetZaehlerstand(g.zaehlerstand);
        }
        // Stored as a whole day, without a time of day.
        t->SetDatum(std::floor(g.datum));
        t->SetPreisProJahr(g.preisProJahr);
        t->SetAbschlagProMonat(g.abschlag);
        t->SetPreisProEinheit(g.preisProEinheit);
        const int id = t->GetID();
        t->Post();
        tx.Commit();
        return id;
    } catch (const std::exception& e) {
        Fehler(e, QStringLiteral("FormNeueVbdaSWH.GrundwertSpeichern"));
    }
    return 0;
}

bool GrundwertLoeschen(TVXDatabase* db, int grundwertId)
{
    try {
        // The result tells only that no exception occurred.
        TBaseDzo::Create<TDzoVdSwhGrundwerte>(db)->DeleteByID(grundwertId);
        return true;
    } catch (const std::exception& e) {
        Fehler(e, QStringLiteral("FormVbdatenSWH.GrundwertLoeschen"));
    }
    return false;
}

int AblesungSpeichern(TVXDatabase* db, const TAblesungDaten& a)
{
    try {
        TVXTransaction tx(db);
        auto t = TBaseDzo::Create<TDzoVdSwhDaten>(db);
        if (a.ablesungId > 0) {
            if (!t->Seek(a.ablesungId))
                return 0;
            t->Edit();
        } else {
            t->New();
            t->SetZaehlerID(a.zaehlerId);
        }
        t->SetDatum(a.datum);
        t->SetZaehlerstand(a.stand);
        t->SetVerbrauch(a.verbrauch);
        t->SetVersorgerablese(a.versorger);
        // An edit that moves the reading recomputes its old and new neighbours here.
        const int id = t->GetID();
        t->Post();
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        // Written once more after Post, so the row holds the consumption that was passed in,
        // whatever Post did with it.
        ExecBound(q.get(), QStringLiteral("UPDATE VdSwhDaten SET Verbrauch = :v WHERE AbleseID = :id"),
                  {BindFloat(QStringLiteral("v"), a.verbrauch), BindInt(kID, id)});
        // Inserting 1050 between 1000 and 1080 lowers the consumption of the 1080 reading from 80
        // to 30.
        NaechsteNachziehen(q.get(), a.zaehlerId, a.datum, a.stand);
        // Runs after both updates, because either of them may have put a consumption on the
        // meter's first reading, which must have none.
        t->ResetErsterVerbrauch(a.zaehlerId);
        tx.Commit();
        return id;
    } catch (const std::exception& e) {
        Fehler(e, QStringLiteral("FormNeueVbdaSWH.AblesungSpeichern"));
    }
    return 0;
}

bool AblesungLoeschen(TVXDatabase* db, int ablesungId)
{
    try {
        TBaseDzo::Create<TDzoVdSwhDaten>(db)->DeleteAblesung(ablesungId);
        return true;
    } catch (const std::exception& e) {
        Fehler(e, QStringLiteral("FormVbdatenSWH.AblesungLoeschen"));
    }
    return false;
}

} // namespace px::documents
