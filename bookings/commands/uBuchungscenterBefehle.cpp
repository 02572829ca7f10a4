/*
 * Supplies the booking centre's commands as plain data: the entries of two context menus, the rule
 * that enables each of them, and the lines of the work area. Everything is computed from the
 * TBefehlLage passed in; apart from the fixed menu lists nothing is stored between calls. The item
 * name ties the parts together: it stands in the menu lists, MenuAktiv compares against it and
 * ArbeitsbereichZeilen uses it as anchor, so a renamed command has to change in all of these
 * places.
 */
#include "bookings/commands/uBuchungscenterBefehle.h"

namespace px::bookings {

namespace {
// Decodes the literals as UTF-8, which the umlauts in the captions depend on.
QString U(const char* s) { return QString::fromUtf8(s); }
} // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference. The list order is the menu order, and the separators have names of their own (N1 to
// N4) that MenuAktiv does not know.
const QList<TMenuEintrag>& KontextMenuBuchungsliste()
{
    static const QList<TMenuEintrag> liste{
        {U("mBearbeiten"), U("Bearbeiten")},
        {U("N1"), U("-")},
        {U("mStandardkategorie"), U("Kategorie zuweisen")},
        {U("mUmbuchen"), U("Umbuchen")},
        {U("mNeuSplittbuchung"), U("Aufsplitten")},
        {U("mgelesen"), U("Als (un)gelesen markieren")},
        {U("mAllesAuswaehlen"), U("Alles auswählen")},
        {U("mungelesen"), U("Als ungelesen markieren")},
        {U("N2"), U("-")},
        {U("mNeu"), U("Neue Buchung")},
        {U("mNeuVorlage"), U("Neu aus Vorlage")},
        {U("mErwarteteBuchung"), U("Als regelmäßig markieren")},
        {U("mRegelErzeugen"), U("Regel aus Buchung")},
        {U("mSteuerkategorie"), U("Steuerkategorie zuweisen")},
        {U("mGehaltsSplitt"), U("Gehalt splitten")},
        {U("mkt_Hypotheke"), U("Kreditzahlung aufsplitten")},
        {U("N3"), U("-")},
        {U("mGeheEmpfaenger"), U("Gehe zu Empfänger")},
        {U("mGeheKategorie"), U("Gehe zu Kategorie")},
        {U("N4"), U("-")},
        {U("mLoeschen"), U("Löschen")},
    };
    return liste;
}

const QList<TMenuEintrag>& KontextMenuKursive()
{
    static const QList<TMenuEintrag> liste{
        {U("mKursivBearbeiten"), U("Bearbeiten")},         {U("mKursivManuellZuweisen"), U("Manuell zuweisen")},
        {U("mAbgleich"), U("Zuweisungsassistent")},        {U("mKursivUebernehmen"), U("Übernehmen")},
        {U("mKursivLoeschen"), U("Löschen")},
    };
    return liste;
}

// Compares the name with each known command and answers from the state alone. A name that is not
// listed, such as a separator or a mistyped one, falls through to false; a new menu item therefore
// stays disabled until it gets a rule here.
bool MenuAktiv(const QString& n, const TBefehlLage& l)
{
    const bool some = l.some(), one = l.one();
    // Neither split (1) nor transfer (2) nor category 3: the bookings that can still be divided by
    // the salary and loan commands.
    const bool einfach = l.k1 != 1 && l.k1 != 2 && l.k1 != 3;
    if (n == U("mBearbeiten") || n == U("mgelesen") || n == U("mungelesen") || n == U("mErwarteteBuchung") || n == U("mLoeschen"))
        return some;
    // Category 2 is allowed on purpose, because the same command undoes an existing transfer; see
    // UmbuchenCaption.
    if (n == U("mUmbuchen"))
        return l.listeFokus && one && l.k1 != 3;
    // A booking that is already split (1) stays enabled; a transfer does not.
    if (n == U("mNeuSplittbuchung"))
        return one && l.k1 != 3 && l.k1 != 2;
    if (n == U("mGehaltsSplitt"))
        return one && einfach && l.betragCent > 0;
    // The counterpart of mGehaltsSplitt: 250000 cents enables the salary split, -80000 cents this
    // one if hypothekKonten is set. An amount of 0 falls on this side, so the two are never
    // enabled together.
    if (n == U("mkt_Hypotheke"))
        return one && einfach && l.betragCent <= 0 && l.hypothekKonten;
    // The category of the focused booking blocks the command only for a single selection. With
    // several rows selected it stays enabled even if the focused one is a split or a transfer.
    if (n == U("mStandardkategorie") || n == U("mSteuerkategorie"))
        return some && !(one && (l.k1 == 1 || l.k1 == 2));
    if (n == U("mAllesAuswaehlen"))
        return l.zeilen && !l.alleMarkiert;
    if (n == U("mNeu"))
        return true;
    if (n == U("mNeuVorlage"))
        return some && l.art != 34;
    if (n == U("mRegelErzeugen"))
        return one;
    if (n == U("mGeheKategorie"))
        return one && l.kategorieGefunden;
    if (n == U("mGeheEmpfaenger"))
        return one && l.empfaengerBekannt;
    if (n == U("mKursivBearbeiten") || n == U("mKursivUebernehmen") || n == U("mKursivLoeschen"))
        return l.somePlanned();
    // Needs both lists: at least one planned booking and exactly one row of the booking list
    // selected.
    if (n == U("mKursivManuellZuweisen"))
        return l.somePlanned() && one;
    if (n == U("mAbgleich"))
        return l.kursivSichtbar;
    return false;
}

QString UmbuchenCaption(const TBefehlLage& l)
{
    // The enabled check comes first, so a transfer that cannot be undone right now, for instance
    // with several rows selected, shows the plain caption.
    return MenuAktiv(U("mUmbuchen"), l) && l.k1 == 2 ? U("Umbuchen rückgängig") : U("Umbuchen");
}

bool AnsichtBefehleAngeboten(int kontoTyp) { return kontoTyp != 301 && kontoTyp != 303 && kontoTyp != 206 && kontoTyp != 202; }

bool AnsichtLoeschbar(int berichtTyp, int berichtId) { return berichtTyp == 10 && berichtId != 20; }

// Appends the lines in display order. A command that does not apply is either added disabled or
// left out altogether; the latter happens only where an if surrounds the call.
QList<TArbeitsbereichZeile> ArbeitsbereichZeilen(const TBefehlLage& l)
{
    using Z = TArbeitsbereichZeile;
    QList<Z> z;
    const auto abschnitt = [&](const char* caption) { z.append(Z{Z::Abschnitt, QString(), U(caption), -1, true, 0}); };
    const auto link = [&](const char* anchor, const QString& caption, bool an, int icon = -1) {
        z.append(Z{Z::Link, U(anchor), caption, icon, an, 0});
    };
    // L: the list's commands, P: the planned grid's; each also needs its menu item enabled.
    const auto L = [&](const char* name) { return !l.kursivFokus && MenuAktiv(U(name), l); };
    // L wants the focus outside the planned grid and P inside it, so commands of the two groups
    // are never enabled at the same time.
    const auto P = [&](const char* name) { return l.kursivFokus && MenuAktiv(U(name), l); };

    abschnitt("Neu");
    link("mNeu", U("Neue Buchung"), true, 10);
    // Asks MenuAktiv directly instead of L, so the command stays usable while the planned grid has
    // the focus.
    link("mNeuVorlage", U("Neu aus Vorlage"), MenuAktiv(U("mNeuVorlage"), l));
    if (l.kontoId > 0)
        link("mKorrektur", U("Ausgleichsbuchung"), true);

    abschnitt("Buchungen");
    link("mBearbeiten", U("Details bearbeiten"), L("mBearbeiten"));
    link("mUmbuchen", UmbuchenCaption(l), L("mUmbuchen"));
    link("mNeuSplittbuchung", U("Aufsplitten"), L("mNeuSplittbuchung"));
    link("mStandardkategorie", U("Kategorie zuweisen"), L("mStandardkategorie"));
    link("mgelesen", U("Als (un)gelesen mark."), L("mgelesen"));
    link("mLoeschen", U("Löschen"), L("mLoeschen"), 44);
    // The number 1 in the last field ties the popup line to its entries, which eintrag creates
    // with the same number.
    z.append(Z{Z::Popup, QString(), U("Mehr"), -1, true, 1});
    const auto eintrag = [&](const char* anchor, const QString& caption) {
        z.append(Z{Z::PopupEintrag, U(anchor), caption, -1, L(anchor), 1});
    };
    eintrag("mErwarteteBuchung", U("Als regelmäßig mark."));
    eintrag("mRegelErzeugen", U("Regel aus Buchung"));
    eintrag("mSteuerkategorie", U("Steuerkategorie"));
    eintrag("mGehaltsSplitt", U("Gehalt splitten"));
    eintrag("mkt_Hypotheke", U("Kreditzahlung splitten"));
    eintrag("mAllesAuswaehlen", U("Alle Auswählen"));

    abschnitt("Kursive Buchungen");
    link("mKursivBearbeiten", U("Details bearbeiten"), P("mKursivBearbeiten"));
    // Does not go through P, since it depends on a selection in both lists and the focus can be in
    // only one of them.
    link("mKursivManuellZuweisen", U("Manuell zuweisen"), MenuAktiv(U("mKursivManuellZuweisen"), l));
    link("mAbgleich", U("Zuweisungsassistent"), MenuAktiv(U("mAbgleich"), l));
    link("mKursivUebernehmen", U("Übernehmen"), P("mKursivUebernehmen"));
    link("mKursivLoeschen", U("Löschen"), P("mKursivLoeschen"), 44);

    abschnitt("Aktionen");
    link("mBuchungTest", U("Kontoprüfung"), l.kontopruefung);
    if (l.online && l.kontoId > 0)
        link("mUmsatzAbfrage", U("Kontoauszüge abrufen"), true, 106);
    // This command has no rule in MenuAktiv, which would answer false for it, so the selection is
    // checked here. The document lines and mBelege do the same.
    link("mRegelnAnwenden", U("Regeln anwenden"), l.some());
    link("mSuchen", U("Suchen"), true, 45);
    link("mFilternZeitraum", U("Filtern/Zeitraum"), true, 48);

    abschnitt("Dokument");
    link("mDokumentErfassen", U("Erfassen"), l.some());
    link("mDokumentZuordnen", U("Zuordnen"), l.some());

    abschnitt("Drucken");
    link("mKontoauszug", U("Kontoauszug"), true);
    link("mBelege", U("Belege"), l.some());
    link("mOnlineBelege", U("Belege von letzter Onlinetransaktion"), true);

    abschnitt("Export");
    link("mExcel", U("Excel-Datei erstellen"), true, 60);
    link("mHTML", U("HTML-Datei erstellen"), true, 61);

    abschnitt("Ansicht");
    link("mFelderAuswahl", U("Felder auswählen"), true);
    link("mStandardansicht", U("Standardansicht"), true);
    link("mDummyAnchor", U("-"), true);
    link("mFilternZeitraum", U("Filtern/Zeitraum"), true);
    // For the account types ruled out there the two lines are missing, not disabled.
    if (AnsichtBefehleAngeboten(l.kontoTyp)) {
        link("mAnsichtSpeichern", U("Filter speichern unter"), true);
        link("mAnsichtLoeschen", U("Filteransicht löschen"), true);
    }
    link("mDummyAnchor", U("-"), true);
    link("mDetailsOnTop", U("Details an/aus"), true);
    link("mInfosOnTop", U("Infos an/aus"), true);
    link("mDummyAnchor", U("-"), true);
    link("mAktualisieren", U("Stand aktualisieren F5"), true);

    abschnitt("PDF");
    link("mPdfAusgabe", U("PDF-Datei ausgeben"), true);
    return z;
}

// Returns the first match. Some anchors occur more than once: mFilternZeitraum finds the line
// under Aktionen, not the one under Ansicht. The pointer leads into the caller's list and is valid
// only while that list lives unchanged.
const TArbeitsbereichZeile* FindeZeile(const QList<TArbeitsbereichZeile>& zeilen, const QString& anchor)
{
    for (const TArbeitsbereichZeile& z : zeilen)
        if (z.anchor == anchor)
            return &z;
    return nullptr;
}

} // namespace px::bookings
