/*
 * Works out which kind of order the entries amount to, which ways of carrying it out are on offer,
 * how the form is titled and whether the order may go through. Interval texts and way numbers are
 * converted by small functions that the rest shares. In TAuftragModell, ArtBestimmen derives the
 * kind from interval, date, direction and mode, then has AusfuehrungsartenFuellen rebuild the list
 * that depends on it. It must therefore run again after any of these inputs changes. A choice by
 * the user takes the same path. Pruefen is independent of the model and takes all its values in
 * one struct.
 */
#include "payments/uAuftragModell.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "shell/checks/BankChecks.h"

#include <cmath>

namespace px::payments {

namespace {

// The order is part of the meaning: position plus one is the number of the way. Moving or
// inserting an entry would give existing numbers another text.
const QStringList& Texte()
{
    static const QStringList t{QStringLiteral("Online an die Bank versenden"), QStringLiteral("Nur im Konto erstellen"),
                               QStringLiteral("Nur für die Prognose erstellen"),
                               QStringLiteral("Bei der Bank zur Ausführung hinterlegen")};
    return t;
}

// The placeholder "n/a" counts as missing, just like blanks.
bool Fehlt(const QString& t) { return t.trimmed().isEmpty() || t.trimmed() == QLatin1String("n/a"); }

} // namespace

QString AusfuehrungsText(int ausfuehrungsart)
{
    // The range is checked before the list is indexed; any other number gives an empty text.
    return ausfuehrungsart >= 1 && ausfuehrungsart <= 4 ? Texte()[ausfuehrungsart - 1] : QString();
}

// An unknown text gives indexOf -1 and so 0, which AusfuehrungsText turns into an empty text
// again.
int AusfuehrungsartAusText(const QString& text) { return int(Texte().indexOf(text)) + 1; }

// One bank gets no weekly intervals. The two lists also differ in order: kJedenMonat has index 3
// in the first and 6 in the second, so a selection must be carried over by text and not by index.
QStringList Zeiteinheiten(const QString& bankname)
{
    if (bankname.toUpper().contains(QLatin1String("QUIRNBANK")))
        return {QStringLiteral("alle 2 Monate"), kEinmalig, QStringLiteral("halbjährlich"), kJedenMonat,
                QStringLiteral("jährlich"), QStringLiteral("vierteljährlich")};
    return {QStringLiteral("alle 2 Monate"), QStringLiteral("alle 2 Wochen"), QStringLiteral("alle 3 Wochen"), kEinmalig,
            QStringLiteral("halbjährlich"), QStringLiteral("jährlich"), kJedenMonat, QStringLiteral("vierteljährlich"),
            QStringLiteral("wöchentlich")};
}

bool IstWoechentlich(const QString& z)
{
    // The text with the umlaut needs QStringLiteral; read as Latin-1, its UTF-8 bytes would not
    // match. The plain ASCII texts do not have this problem.
    return z == QStringLiteral("wöchentlich") || z == QLatin1String("alle 2 Wochen") || z == QLatin1String("alle 3 Wochen");
}

// The number is meaningful only together with IstWoechentlich: 2 stands for two months or two
// weeks. One-off and unknown texts both give 0.
int Turnus(const QString& z)
{
    static const QList<QPair<QString, int>> t{
        {kJedenMonat, 1}, {QStringLiteral("alle 2 Monate"), 2}, {QStringLiteral("vierteljährlich"), 3},
        {QStringLiteral("halbjährlich"), 6}, {QStringLiteral("jährlich"), 12}, {QStringLiteral("wöchentlich"), 1},
        {QStringLiteral("alle 2 Wochen"), 2}, {QStringLiteral("alle 3 Wochen"), 3}};
    for (const auto& p : t)
        if (p.first == z)
            return p.second;
    return 0;
}

// Reverses Turnus with the help of the weekly flag: 2 gives "alle 2 Wochen" if it is set and "alle
// 2 Monate" if not. A number without an interval text, such as 4, gives an empty string, and 0
// means one-off only on the monthly side.
QString ZeiteinheitAus(bool woechentlich, int turnus)
{
    if (woechentlich) {
        switch (turnus) {
        case 1: return QStringLiteral("wöchentlich");
        case 2: return QStringLiteral("alle 2 Wochen");
        case 3: return QStringLiteral("alle 3 Wochen");
        default: return {};
        }
    }
    switch (turnus) {
    case 0: return kEinmalig;
    case 1: return kJedenMonat;
    case 2: return QStringLiteral("alle 2 Monate");
    case 3: return QStringLiteral("vierteljährlich");
    case 6: return QStringLiteral("halbjährlich");
    case 12: return QStringLiteral("jährlich");
    default: return {};
    }
}

TTitel TitelFuer(int art, bool online, bool ausgabe, int ausf, int modus)
{
    TTitel t;
    if (art == Auftragsart::EU) {
        t.Seite = 2;
        t.Caption = t.Titel = QStringLiteral("EU-Überweisung");
    } else if (art == Auftragsart::EMail) {
        t.Seite = 3;
        t.Caption = QStringLiteral("E-Mail Zahlungsv.");
        t.Titel = QStringLiteral("E-Mail-Zahlungsvorlage");
    } else {
        // Kinds 1 and 2 carry their direction in the kind itself.
        const bool aus = art == Auftragsart::Ueberweisung ? true : art == Auftragsart::Lastschrift ? false : ausgabe;
        // Pages 0 and 1 are expense and income of an online account, 4 and 5 the same for an
        // offline one; 2 and 3 are taken by the branches above.
        t.Seite = online ? (aus ? 0 : 1) : (aus ? 4 : 5);
        const QString seite = aus ? QStringLiteral("Ausgabe") : QStringLiteral("Einnahme");
        const QString prognose = QStringLiteral("Nur für die Prognose erstellen");
        // Offline accounts can have only ways 2 and 3, and way 4 needs a scheduled or standing
        // order. So kind 1 with way 4 is not offered even online, while kind 3 with way 4 is.
        t.Angeboten = ausf >= 1 && ausf <= 4 && (online || ausf == 2 || ausf == 3) && (art >= 3 || ausf != 4);
        switch (art) {
        case Auftragsart::Ueberweisung:
        case Auftragsart::Lastschrift:
            if (ausf == Ausfuehrung::Online) {
                t.Caption = aus ? QStringLiteral("Überweisung") : QStringLiteral("Lastschrift");
                t.Titel = aus ? QStringLiteral("Überweisung an die Bank versenden") : QStringLiteral("Lastschrift an die Bank versenden");
            } else {
                t.Caption = seite;
                t.Titel = ausf == Ausfuehrung::Prognose ? prognose : QStringLiteral("Nur im Konto erstellen");
            }
            break;
        // The braces confine the local constant to this case; without them the jump to default
        // would cross its initialisation and not compile.
        case Auftragsart::Termin: {
            const QString bank = aus ? QStringLiteral("Terminüberweisung") : QStringLiteral("Terminlastschrift");
            t.Caption = ausf == Ausfuehrung::Online || ausf == Ausfuehrung::Bank ? bank : seite;
            t.Titel = ausf == Ausfuehrung::Online     ? QStringLiteral("Bei Fälligkeit online an die Bank versenden")
                      : ausf == Ausfuehrung::NurKonto ? QStringLiteral("Bei Fälligkeit nur im Konto erstellen")
                      : ausf == Ausfuehrung::Prognose ? prognose
                                                      : QStringLiteral("Bei Fälligkeit bei der Bank hinterlegen");
            break;
        }
        default:
            t.Caption = ausf == Ausfuehrung::Online || ausf == Ausfuehrung::Bank
                            ? QStringLiteral("Dauerauftrag")
                            : (aus ? QStringLiteral("Regelmäßige Ausgabe") : QStringLiteral("Regelmäßige Einnahme"));
            t.Titel = ausf == Ausfuehrung::Online     ? QStringLiteral("Bei Fälligkeit regelmäßig, online an die Bank versenden")
                      : ausf == Ausfuehrung::NurKonto ? QStringLiteral("Regelmäßig nur im Konto erstellen")
                      : ausf == Ausfuehrung::Prognose ? prognose
                                                      : QStringLiteral("Dauerauftrag bei der Bank hinterlegen");
            break;
        }
    }
    // The suffix is added last, so it lands on whichever title was chosen above.
    if (modus == Modus::Bearbeiten)
        t.Titel += QStringLiteral(" - Bearbeitung");
    else if (modus == Modus::Ausfuehren) {
        t.Titel += QStringLiteral(" - Ausführung");
        t.OkCaption = QStringLiteral("&Ausführen");
    }
    return t;
}

// Datum may carry a time of day, which floor removes. An order for today at noon is thus neither
// after nor before today, and both functions return false.
bool TAuftragModell::DatumNachHeute() const { return std::floor(Datum) > todayDayNumber(); }
bool TAuftragModell::DatumVorHeute() const { return std::floor(Datum) < todayDayNumber(); }

// Rebuilds the list of ways and then finds the selection again, either by the former text or by
// the current way. List, index and Ausfuehrungsart agree afterwards.
void TAuftragModell::AusfuehrungsartenFuellen()
{
    // The text is saved before the list is cleared, because the same way can have another index in
    // the new list. An index of -1 gives an empty text, which is not found later.
    const QString vorher = AusfuehrungsIndex >= 0 && AusfuehrungsIndex < AusfuehrungsListe.size()
                               ? AusfuehrungsListe[AusfuehrungsIndex] : QString();
    const bool warErster = AusfuehrungsIndex == 0;
    QList<int> arten;
    const bool regelmaessig = Art == Auftragsart::Termin || Art == Auftragsart::Dauer;
    // A one-off order for the forecast alone would write nothing at all, so it is not offered.
    if (!Online)
        arten = regelmaessig ? QList<int>{2, 3} : QList<int>{2};
    else if (!regelmaessig)
        arten = {1, 2};
    else {
        arten = {1, 2, 3};
        // The bank can carry out expenses only, and not for a date already past.
        if (!DatumVorHeute() && Ausgabe)
            arten << 4;
    }
    AusfuehrungsListe.clear();
    for (int a : arten)
        AusfuehrungsListe << AusfuehrungsText(a);
    int standard = int(arten.indexOf(Ausfuehrungsart));
    // A new standing order of an online account is meant for the bank: a kept one would never reach it.
    if (Art == Auftragsart::Dauer && Modus == Modus::Neu && !AusfuehrungGewaehlt && arten.contains(Ausfuehrung::Bank)
        && (Ausfuehrungsart == Ausfuehrung::Online || Ausfuehrungsart == Ausfuehrung::Bank))
        standard = int(arten.indexOf(Ausfuehrung::Bank));
    // The current way is no longer on offer, so the first entry takes over. Example: forecast (3)
    // on an online account when the order becomes one-off; the list is then {1, 2} and the result
    // is 1.
    if (standard < 0)
        standard = 0;
    const int bleibt = int(AusfuehrungsListe.indexOf(vorher));
    // The former text wins only if it was not first before and is not first now. Otherwise the
    // default applies, which lets a new standing order move from the first entry to the bank.
    AusfuehrungsIndex = bleibt > 0 && !warErster ? bleibt : standard;
    Ausfuehrungsart = arten[AusfuehrungsIndex];
}

void TAuftragModell::AusfuehrungsartWaehlen(const QString& text)
{
    const int i = int(AusfuehrungsListe.indexOf(text));
    // A text that is not on offer changes nothing.
    if (i < 0)
        return;
    AusfuehrungsIndex = i;
    Ausfuehrungsart = AusfuehrungsartAusText(text);
    // Must be set before ArtBestimmen refills the list. If the user picks "online" for a new
    // standing order, the index is 0 and the default applies; without this flag it would switch
    // straight back to the bank.
    AusfuehrungGewaehlt = true;
    ArtBestimmen();
}

// Returns whether kind or way changed. The list itself can change with a result of false, for
// example when a scheduled online order turns into an expense and way 4 is added. Kinds outside 1
// to 4 are left alone.
bool TAuftragModell::ArtBestimmen()
{
    const int artVorher = Art, ausfVorher = Ausfuehrungsart;
    if (Art >= 1 && Art <= 4) {
        const bool einmalig = Zeiteinheit == kEinmalig;
        // While editing, the date does not count: a one-off transfer stays one and only its
        // direction can change, and kinds 3 and 4 change only with the interval. In the other
        // modes, a one-off order dated tomorrow becomes a scheduled one, and one dated today an
        // immediate one.
        if (Modus == Modus::Bearbeiten) {
            if (Art <= 2)
                Art = Ausgabe ? Auftragsart::Ueberweisung : Auftragsart::Lastschrift;
            else
                Art = einmalig ? Auftragsart::Termin : Auftragsart::Dauer;
        } else if (einmalig)
            Art = DatumNachHeute() ? Auftragsart::Termin : (Ausgabe ? Auftragsart::Ueberweisung : Auftragsart::Lastschrift);
        else
            Art = Auftragsart::Dauer;
        EndeSichtbar = !einmalig;
        // Comes after the kind is settled, because the list depends on Art.
        AusfuehrungsartenFuellen();
        // An order dated in the past never goes to the bank.
        if (DatumVorHeute() && (Ausfuehrungsart == Ausfuehrung::Online || Ausfuehrungsart == Ausfuehrung::Bank)) {
            Ausfuehrungsart = Ausfuehrung::NurKonto;
            // Without a former index the second fill looks up the way just set. For a one-off
            // online order dated yesterday, the list {1, 2} gives index 1.
            AusfuehrungsIndex = -1;
            AusfuehrungsartenFuellen();
        }
    }
    return Art != artVorher || Ausfuehrungsart != ausfVorher;
}

// Each later check overwrites the message of an earlier one, so the order of the checks is their
// priority and the user sees one message at most. The question about unsupported orders is the
// exception: it appears at once.
bool Pruefen(const TPruefEingabe& e)
{
    QString meldung;
    // Bank details are required only if the order is sent online; other ways pass without them.
    const bool online1 = e.Online && e.Ausfuehrungsart == Ausfuehrung::Online;
    if (toCents(e.Betrag) == 0)
        meldung = QStringLiteral("Sie müssen einen Betrag eingeben!");
    if (e.KontoID == e.GegenkontoID)
        meldung = QStringLiteral("Sie können nicht auf dasselbe Konto buchen!");
    if (online1 && Fehlt(e.BLZ))
        meldung = e.Ausgabe ? QStringLiteral("Sie müssen für den Empfänger eine Bankverbindung angeben!")
                            : QStringLiteral("Sie müssen für den Auftraggeber eine Bankverbindung angeben!");
    if (online1 && Fehlt(e.Kontonummer))
        meldung = e.Ausgabe ? QStringLiteral("Sie müssen für den Empfänger eine Kontonummer angeben!")
                            : QStringLiteral("Sie müssen für den Auftraggeber eine Kontonummer angeben!");
    // The split sum carries a sign, so the amount gets one too: an expense of 49.90 is compared as
    // -49.90. Comparing cents keeps binary fractions from causing a false mismatch.
    const double betrag = e.Ausgabe ? -std::fabs(e.Betrag) : std::fabs(e.Betrag);
    if (e.HatSplitts && toCents(RoundTo(2, betrag)) != toCents(RoundTo(2, e.SplittSumme)))
        meldung = QStringLiteral("Die Summe der Splitbuchungen stimmt nicht mit dem Buchungs-Betrag überein!");
    if (e.Online) {
        QString hinweis;
        // Ways 2 and 3 match none of these branches and so raise no question.
        if (e.Ausfuehrungsart == Ausfuehrung::Bank && e.Zeiteinheit == kEinmalig && !e.TUE)
            hinweis = QStringLiteral("Für dieses Konto und diese Zugangsart wird dieser bankseitige Terminauftrag nach unseren "
                                     "Informationen nicht unterstützt!");
        else if (e.Ausfuehrungsart == Ausfuehrung::Bank && e.Zeiteinheit != kEinmalig && !e.DAE)
            hinweis = QStringLiteral("Für dieses Konto und diese Zugangsart wird dieser bankseitige Dauerauftrag nach unseren "
                                     "Informationen nicht unterstützt!");
        else if (e.Ausfuehrungsart == Ausfuehrung::Online && e.Ausgabe && !e.UEB)
            hinweis = QStringLiteral("Für dieses Konto und diese Zugangsart wird die Überweisung nach unseren Informationen nicht "
                                     "unterstützt!");
        else if (e.Ausfuehrungsart == Ausfuehrung::Online && !e.Ausgabe && !e.LAS)
            hinweis = QStringLiteral("Für dieses Konto und diese Zugangsart wird die Lastschrift nach unseren Informationen nicht "
                                     "unterstützt!");
        // The user decides whether an order the access kind may not carry is made all the same; on
        // "Nein" nothing is saved or sent.
        if (!hinweis.isEmpty()
            && MsgBox(hinweis + QStringLiteral("\r\nMöchten Sie den Auftrag trotzdem erstellen?"), mtConfirmation, mbYesNo) != mrYes)
            return false;
    }
    const bool seb = e.EigeneBank.toUpper().contains(QLatin1String("SEB"));
    if (seb && e.Online && e.Zweck1.size() > 24)
        meldung = QStringLiteral("Bei der SEB-Bank sind in der 1. Verwendungszweckzeile nur 24 Zeichen erlaubt.");
    // Stands after the length check, so this message replaces it when both apply. A second line of
    // blanks only is accepted.
    if (seb && e.Online && e.Zeiteinheit != kEinmalig && !e.Zweck2.trimmed().isEmpty())
        meldung = QStringLiteral("Bei der SEB-Bank ist bei Daueraufträgen nur eine Verwendungszweckzeile mit 24 Zeichen erlaubt.");
    // The bank refuses an order it is to carry out from today on; saying so here keeps it from failing in the send run.
    if (e.Online && e.Ausfuehrungsart == Ausfuehrung::Bank && e.Datum > 0 && std::floor(e.Datum) <= std::floor(todayDayNumber()))
        meldung = QStringLiteral("Ein Auftrag, den die Bank ausführt, braucht einen ersten Termin nach dem heutigen Tag!");
    // Written as a negation so that NaN is caught along with zero and negative values. As the last
    // check it outranks all the others.
    if (!(e.Datum > 0))
        meldung = QStringLiteral("Das Datum ist ungültig");
    // Asked only if nothing else is wrong, and for every way of an online account. Ignoring
    // accepts the order; aborting rejects it without a further message.
    if (meldung.isEmpty() && e.Online && !shell::CheckKontoNr(e.BLZ.trimmed(), e.Kontonummer.trimmed()))
        return MsgBox(QStringLiteral("Die Konto-Nr. des Empfängers und Bankleitzahl passen nicht zueinander."), mtInformation,
                      mbAbort | mbIgnore)
               == mrIgnore;
    if (!meldung.isEmpty()) {
        MsgBox(meldung, mtInformation, mbOk);
        return false;
    }
    return true;
}

} // namespace px::payments
