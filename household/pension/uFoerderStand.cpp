/*
 * Keeps a household state in two separate forms and restores it from either: a byte stream whose
 * meaning lies in field order, and named table entries whose meaning lies in their names. Both
 * begin with the same version number and refuse another one before reading further. Both readers
 * fill a local object and hand it to the caller after the last check, so a refused form leaves the
 * caller's data as it was. The table form also carries the page values, which the byte form lacks.
 * A new field therefore belongs in both writers and both readers.
 */
#include "household/pension/uFoerderStand.h"

#include "base/ExceptionLog.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/household/uDzoFoerderrente.h"
#include "platform/pension/uRentenStream.h"

#include <stdexcept>

namespace px::household {

using px::rente::TRentenLeser;
using px::rente::TRentenSchreiber;

// The stream holds no field names, so Deserialisiere has to read in exactly this order and with
// the same types. Moving, adding or dropping a step here calls for the same change there and for a
// new kFoerderStandVersion.
QByteArray TFoerderStand::Serialisiere() const
{
    TRentenSchreiber s;
    // The constant is written, not the member Version, so an object whose member was altered still
    // yields a form that Deserialisiere accepts.
    s.Int(kFoerderStandVersion);
    for (bool b : {bSingle, bEheOhneKinder, bAlleinerziehend, bEheMitKindern})
        s.Bool(b);
    for (int i = 0; i < 2; ++i) {
        s.Text(Vorname[size_t(i)]);
        s.Text(Nachname[size_t(i)]);
        s.Int(Beruf[size_t(i)]);
        s.Datum(Geburtsdatum[size_t(i)]);
        s.Int(Geschlecht[size_t(i)]);
        s.Int(Bruttoeinkommen[size_t(i)]);
        s.Bool(bVertrag[size_t(i)]);
        s.Int(Rentenbeginn[size_t(i)]);
        s.Int(KirchensteuerID[size_t(i)]);
        s.Double(IndividualBeitrag[size_t(i)]);
        s.Int(BeitragsArt[size_t(i)]);
    }
    for (int e : SteuerEinkommen)
        s.Int(e);
    for (bool b : {bSteuerlicheBetrachtung, bGrundTabelle, bSplittingTabelle, bOptimizeLastPage})
        s.Bool(b);
    s.Datum(Vertragsbeginn);
    // The count goes before the children so that the reader knows how often to loop. It is not
    // checked here: the caller has to keep Kinder at 20 or fewer, since 21 would be written and
    // then refused by Deserialisiere.
    s.Int(qint32(Kinder.size()));
    for (const TFoerderKind& k : Kinder) {
        s.Text(k.Name);
        s.Datum(k.Geburtsdatum);
        s.Int(k.Endalter);
        s.Int(k.ZuordnungPerson1);
    }
    return s.Daten();
}

// Returns false for a foreign version, too many children, leftover bytes or a read that ends in
// EStreamFehler, and logs nothing. Other exception types pass on to the caller.
bool TFoerderStand::Deserialisiere(const QByteArray& daten, TFoerderStand& stand)
{
    try {
        TRentenLeser l(daten);
        TFoerderStand t;
        if (l.Int() != kFoerderStandVersion)
            return false;
        for (bool* b : {&t.bSingle, &t.bEheOhneKinder, &t.bAlleinerziehend, &t.bEheMitKindern})
            *b = l.Bool();
        for (size_t i = 0; i < 2; ++i) {
            t.Vorname[i] = l.Text();
            t.Nachname[i] = l.Text();
            t.Beruf[i] = l.Int();
            t.Geburtsdatum[i] = l.Datum();
            t.Geschlecht[i] = l.Int();
            t.Bruttoeinkommen[i] = l.Int();
            t.bVertrag[i] = l.Bool();
            t.Rentenbeginn[i] = l.Int();
            t.KirchensteuerID[i] = l.Int();
            t.IndividualBeitrag[i] = l.Double();
            t.BeitragsArt[i] = l.Int();
        }
        for (int& e : t.SteuerEinkommen)
            e = l.Int();
        for (bool* b : {&t.bSteuerlicheBetrachtung, &t.bGrundTabelle, &t.bSplittingTabelle, &t.bOptimizeLastPage})
            *b = l.Bool();
        t.Vertragsbeginn = l.Datum();
        const int n = l.Anzahl(24);
        // 20 children pass; 21 are refused before the first of them is read.
        if (n > kMaxKinder)
            return false;
        for (int i = 0; i < n; ++i) {
            TFoerderKind k;
            k.Name = l.Text();
            k.Geburtsdatum = l.Datum();
            k.Endalter = l.Int();
            k.ZuordnungPerson1 = l.Int();
            t.Kinder.push_back(k);
        }
        // Bytes left after the last child mean that writer and reader disagree about the layout,
        // so the form is refused even though each field could be read.
        if (!l.AmEnde())
            return false;
        stand = std::move(t);
        return true;
    } catch (const px::rente::EStreamFehler&) {
        return false;
    }
}

namespace {

TDZOFoerderrente* Tabelle()
{
    return GlobalDzoAs<TDZOFoerderrente>(GlobalDzo::Foerderrente);
}

// Entry names count persons from 1 while the arrays count from 0: Nr("Vorname", 2) gives
// "Vorname2", which belongs to Vorname[1].
QString Nr(const char* name, int i)
{
    return QLatin1String(name) + QString::number(i);
}

// A missing or empty entry gives an invalid date, which matches the writer: it stores an unset
// date as empty text. Text that does not parse throws instead, so LadeFoerderStand gives up the
// load rather than go on with a lost date.
QDate Datum(TDZOFoerderrente& t, const QString& name)
{
    QString text;
    if (!t.GetString(name, text) || text.isEmpty())
        return {};
    const QDate d = parseDate(text);
    if (!d.isValid())
        throw std::runtime_error(QStringLiteral("'%1' ist kein gültiges Datum").arg(text).toStdString());
    return d;
}

QString Text(TDZOFoerderrente& t, const QString& name)
{
    QString s;
    t.GetString(name, s);
    return s;
}

} // namespace

// Deletes the old entries and writes the whole state anew instead of updating single ones, so
// children who were removed leave no Kind entries behind. Returns false without a log entry when
// the table or the database is absent, and with one when a step throws.
bool SpeichereFoerderStand(const TFoerderStand& s, const TFoerderSeitenwerte& seite)
{
    TDZOFoerderrente* t = Tabelle();
    if (!t || !GlobalDatabase)
        return false;
    try {
        // All entries or none: a half-written household would be read back as another one.
        TVXTransaction tx(GlobalDatabase);
        t->Refresh();
        t->DeleteAll();
        t->AddInteger(QStringLiteral("Version"), kFoerderStandVersion);
        t->AddBool(QStringLiteral("bSingle"), s.bSingle);
        t->AddBool(QStringLiteral("bEheOhneKinder"), s.bEheOhneKinder);
        t->AddBool(QStringLiteral("bAlleinerziehend"), s.bAlleinerziehend);
        t->AddBool(QStringLiteral("bEheMitKindern"), s.bEheMitKindern);
        for (int i = 1; i <= 2; ++i)
            t->AddString(Nr("Vorname", i), s.Vorname[size_t(i - 1)]);
        for (int i = 1; i <= 2; ++i)
            t->AddString(Nr("Nachname", i), s.Nachname[size_t(i - 1)]);
        for (int i = 1; i <= 2; ++i)
            t->AddInteger(Nr("Beruf", i), s.Beruf[size_t(i - 1)]);
        for (int i = 1; i <= 2; ++i)
            t->AddString(Nr("Geburtsdatum", i), s.Geburtsdatum[size_t(i - 1)].isValid() ? formatDate(s.Geburtsdatum[size_t(i - 1)]) : QString());
        // The stored number is the code EnumCode assigns, not the ordinal held in memory.
        // LadeFoerderStand turns it back with EnumOrdinal, so both sides have to use the same enum
        // table.
        for (int i = 1; i <= 2; ++i)
            t->AddInteger(Nr("Geschlecht", i), px::rente::EnumCode(px::rente::TMM_GESCHLECHT, s.Geschlecht[size_t(i - 1)]));
        for (int i = 1; i <= 2; ++i)
            t->AddInteger(Nr("Bruttoeinkommen", i), s.Bruttoeinkommen[size_t(i - 1)]);
        for (int i = 1; i <= 3; ++i)
            t->AddInteger(Nr("SteuerEinkommen", i), s.SteuerEinkommen[size_t(i - 1)]);
        for (int i = 1; i <= 2; ++i)
            t->AddBool(Nr("bVertrag", i), s.bVertrag[size_t(i - 1)]);
        for (int i = 1; i <= 2; ++i)
            t->AddInteger(Nr("Rentenbeginn", i), s.Rentenbeginn[size_t(i - 1)]);
        for (int i = 1; i <= 2; ++i)
            t->AddInteger(Nr("KirchensteuerID", i), s.KirchensteuerID[size_t(i - 1)]);
        t->AddBool(QStringLiteral("bSteuerlicheBetrachtung"), s.bSteuerlicheBetrachtung);
        t->AddBool(QStringLiteral("bGrundTabelle"), s.bGrundTabelle);
        t->AddBool(QStringLiteral("bSplittingTabelle"), s.bSplittingTabelle);
        t->AddString(QStringLiteral("Vertragsbeginn"), s.Vertragsbeginn.isValid() ? formatDate(s.Vertragsbeginn) : QString());
        for (int i = 1; i <= 2; ++i)
            t->AddFloat(Nr("IndividualBeitrag", i), s.IndividualBeitrag[size_t(i - 1)]);
        for (int i = 1; i <= 2; ++i)
            t->AddInteger(Nr("BeitragsArt", i), s.BeitragsArt[size_t(i - 1)]);
        t->AddBool(QStringLiteral("bOptimizeLastPage"), s.bOptimizeLastPage);
        t->AddInteger(QStringLiteral("AnzahlKinder"), int(s.Kinder.size()));
        for (size_t i = 0; i < s.Kinder.size(); ++i) {
            // Unlike persons, children count from 0: the first one's name is kept as "Kind0.Name".
            // The reader builds the same prefix.
            const QString k = QStringLiteral("Kind%1.").arg(i);
            t->AddString(k + QStringLiteral("Name"), s.Kinder[i].Name);
            t->AddString(k + QStringLiteral("Geburtsdatum"), s.Kinder[i].Geburtsdatum.isValid() ? formatDate(s.Kinder[i].Geburtsdatum) : QString());
            t->AddInteger(k + QStringLiteral("Endalter"), s.Kinder[i].Endalter);
            t->AddInteger(k + QStringLiteral("Zuordnung"), s.Kinder[i].ZuordnungPerson1);
        }
        t->AddInteger(QStringLiteral("RisikoNeigung"), seite.RisikoNeigung);
        t->AddFloat(QStringLiteral("BeitragPerson1"), seite.BeitragPerson[0]);
        t->AddFloat(QStringLiteral("BeitragPerson2"), seite.BeitragPerson[1]);
        t->AddBool(QStringLiteral("IndividualBetragNutzen1"), seite.IndividualBetragNutzen[0]);
        t->AddBool(QStringLiteral("IndividualBetragNutzen2"), seite.IndividualBetragNutzen[1]);
        tx.Commit();
        return true;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormTarifvergleichPX.SaveToDB"));
        return false;
    }
}

bool LadeFoerderStand(TFoerderStand& stand, TFoerderSeitenwerte& seite)
{
    TDZOFoerderrente* t = Tabelle();
    if (!t)
        return false;
    try {
        t->Refresh();
        // Checked before the other entries because their meaning depends on the version. A
        // mismatch returns false without a log entry, unlike the errors thrown below.
        if (t->GetInteger(QStringLiteral("Version")) != kFoerderStandVersion)
            return false;
        TFoerderStand s;
        s.bSingle = t->GetBool(QStringLiteral("bSingle"));
        s.bEheOhneKinder = t->GetBool(QStringLiteral("bEheOhneKinder"));
        s.bAlleinerziehend = t->GetBool(QStringLiteral("bAlleinerziehend"));
        s.bEheMitKindern = t->GetBool(QStringLiteral("bEheMitKindern"));
        for (int i = 1; i <= 2; ++i) {
            const size_t k = size_t(i - 1);
            s.Vorname[k] = Text(*t, Nr("Vorname", i));
            s.Nachname[k] = Text(*t, Nr("Nachname", i));
            s.Beruf[k] = t->GetInteger(Nr("Beruf", i));
            s.Geburtsdatum[k] = Datum(*t, Nr("Geburtsdatum", i));
            // An ordinal below 0 is raised to 0 in the next step, so a result of -1 becomes the
            // first ordinal and the load goes on.
            const int g = px::rente::EnumOrdinal(px::rente::TMM_GESCHLECHT, t->GetInteger(Nr("Geschlecht", i)));
            s.Geschlecht[k] = std::max(g, 0);
            s.Bruttoeinkommen[k] = t->GetInteger(Nr("Bruttoeinkommen", i));
            s.bVertrag[k] = t->GetBool(Nr("bVertrag", i));
            s.Rentenbeginn[k] = t->GetInteger(Nr("Rentenbeginn", i));
            s.KirchensteuerID[k] = t->GetInteger(Nr("KirchensteuerID", i));
            s.IndividualBeitrag[k] = t->GetFloat(Nr("IndividualBeitrag", i));
            s.BeitragsArt[k] = t->GetInteger(Nr("BeitragsArt", i));
        }
        for (int i = 1; i <= 3; ++i)
            s.SteuerEinkommen[size_t(i - 1)] = t->GetInteger(Nr("SteuerEinkommen", i));
        s.bSteuerlicheBetrachtung = t->GetBool(QStringLiteral("bSteuerlicheBetrachtung"));
        s.bGrundTabelle = t->GetBool(QStringLiteral("bGrundTabelle"));
        s.bSplittingTabelle = t->GetBool(QStringLiteral("bSplittingTabelle"));
        s.Vertragsbeginn = Datum(*t, QStringLiteral("Vertragsbeginn"));
        s.bOptimizeLastPage = t->GetBool(QStringLiteral("bOptimizeLastPage"));
        // A count of -1 or 21 throws. The throw, rather than a plain return, brings the bad number
        // into the log through the handler below.
        const int n = t->GetInteger(QStringLiteral("AnzahlKinder"));
        // The planner holds at most 20 children; more is a damaged or foreign file.
        if (n < 0 || n > kMaxKinder)
            throw std::runtime_error(QStringLiteral("Ungültige Anzahl der Kinder: %1").arg(n).toStdString());
        for (int i = 0; i < n; ++i) {
            const QString k = QStringLiteral("Kind%1.").arg(i);
            TFoerderKind c;
            c.Name = Text(*t, k + QStringLiteral("Name"));
            c.Geburtsdatum = Datum(*t, k + QStringLiteral("Geburtsdatum"));
            c.Endalter = t->GetInteger(k + QStringLiteral("Endalter"));
            c.ZuordnungPerson1 = t->GetInteger(k + QStringLiteral("Zuordnung"));
            s.Kinder.push_back(c);
        }
        TFoerderSeitenwerte w;
        w.RisikoNeigung = t->GetInteger(QStringLiteral("RisikoNeigung"));
        w.BeitragPerson = {t->GetFloat(QStringLiteral("BeitragPerson1")), t->GetFloat(QStringLiteral("BeitragPerson2"))};
        w.IndividualBetragNutzen = {t->GetBool(QStringLiteral("IndividualBetragNutzen1")), t->GetBool(QStringLiteral("IndividualBetragNutzen2"))};
        // Household and page values change together: with this assignment placed earlier, a
        // failing page entry would leave a new household beside old page values.
        stand = std::move(s);
        seite = w;
        return true;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormTarifvergleichPX.LoadFromDB"));
        return false;
    }
}

} // namespace px::household
