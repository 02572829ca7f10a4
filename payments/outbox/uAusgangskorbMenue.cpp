/*
 * Works out the complete menu state of the online centre from a plain description of its grids,
 * without touching a widget. BaueMenue lets WaehleBuilder pick a builder and sub mode, takes a
 * fresh base menu with everything hidden and disabled, and passes it to that builder. The builder
 * first sets visibility, enabling and captions of the popup items and then appends the work-area
 * links, which copy the enabled state at that moment, so this order matters. Items are found by
 * name, and a selection is a list of indexes that must be valid for the rows given with it.
 */
#include "payments/outbox/uAusgangskorbMenue.h"

#include <algorithm>

namespace px::payments {

QString VorgangText(int vorgang, int ursprung)
{
    // An internal origin moves transfers and debits to codes of their own: 20 with origin 1
    // becomes 321, 30 with origin 2 becomes 332. An origin above 2 matches no case and would show
    // as a number, such as 323. Other kinds ignore the origin.
    if (ursprung > 0 && (vorgang == 20 || vorgang == 30))
        vorgang += 300 + ursprung;
    switch (vorgang) {
    case 10: return QStringLiteral("Bankmitteilung");
    case 20: return QStringLiteral("Überweisung");
    case 22: return QStringLiteral("Sammelüberweisung");
    case 25: return QStringLiteral("EU Überweisung");
    case 30: return QStringLiteral("Lastschrift");
    case 32: return QStringLiteral("Sammellastschrift");
    case 40: return QStringLiteral("Dauerauftrag einrichten");
    case 42: return QStringLiteral("Dauerauftrag ändern");
    case 44: return QStringLiteral("Dauerauftrag löschen");
    case 50: return QStringLiteral("Terminauftrag einrichten");
    case 52: return QStringLiteral("Terminauftrag ändern");
    case 54: return QStringLiteral("Terminauftrag löschen");
    case 101: return QStringLiteral("Saldenabfrage");
    case 102: return QStringLiteral("Umsatzabfrage");
    case 110: return QStringLiteral("Bestand Termin/Dauer");
    case 112: return QStringLiteral("Bestand Termine");
    case 114: return QStringLiteral("Bestand Dauerauftr.");
    case 150: return QStringLiteral("Depotabfrage");
    case 200: return QStringLiteral("Kursaktualisierung");
    case 321: return QStringLiteral("Überweisung (int. Termin)");
    case 322: return QStringLiteral("Überweisung (int. Dauer)");
    case 331: return QStringLiteral("Lastschrift (int. Termin)");
    case 332: return QStringLiteral("Lastschrift (int. Dauer)");
    // An unknown kind shows its number, so the row stays recognisable in the grid.
    default: return QString::number(vorgang);
    }
}

QString StatusText(int akAktiv)
{
    switch (akAktiv) {
    case 2: return QStringLiteral("Aktiv");
    case 4: return QStringLiteral("Zurückgestellt");
    case 0: return QStringLiteral("Fehler");
    case 8: return QStringLiteral("Online Ergebnis");
    // Unlike an unknown kind, an unknown status leaves the column empty.
    default: return QString();
    }
}

// True when the selection consists of single transfers only or single debits only, of one account,
// with no collective order among them. Auftraege uses it for creating a collective order, adding
// to one and exporting a DTA file. The status plays no part.
bool EinheitlicheEinzelauftraege(const QList<TAkZeile>& zeilen, const QList<int>& auswahl)
{
    if (auswahl.isEmpty())
        return false;
    const TAkZeile& erste = zeilen.at(auswahl.first());
    if (erste.vorgang != 20 && erste.vorgang != 30)
        return false;
    // Starts again at the first row, since its sammlerId has not been tested yet.
    for (int i : auswahl) {
        const TAkZeile& z = zeilen.at(i);
        if (z.vorgang != erste.vorgang || z.kontoId != erste.kontoId || z.sammlerId > 0)
            return false;
    }
    return true;
}

// The pointer leads into popup, so it holds only while that list is neither changed nor copied
// over; null for an unknown name.
const TMenuePunkt* TMenueZustand::Punkt(const QString& name) const
{
    for (const TMenuePunkt& p : popup)
        if (p.name == name)
            return &p;
    return nullptr;
}

// A hidden item counts as disabled here even when its enabled flag is set, which happens:
// Auftraege sets flags on hidden items too.
bool TMenueZustand::Enabled(const QString& name) const
{
    const TMenuePunkt* p = Punkt(name);
    return p && p->sichtbar && p->enabled;
}

bool TMenueZustand::Sichtbar(const QString& name) const
{
    const TMenuePunkt* p = Punkt(name);
    return p && p->sichtbar;
}

// Headings carry enabled = true as well, so they have to be left out by their own flag. Popup
// visibility is not considered: in the member grid the link mOnlineHistoryAnzeigen is active while
// the popup item of that name is hidden.
QStringList TMenueZustand::AktiveLinks() const
{
    QStringList l;
    for (const TArbeitsLink& a : arbeitsbereich)
        if (!a.abschnitt && a.enabled)
            l << a.anchor;
    return l;
}

namespace {

bool ErgebnisZeile(const TAkZeile& z) { return z.akAktiv == 8; }

// The order of this table is the order of the popup. The caption "-" marks a separator, and
// Auftraege recognises separators by it.
QList<TMenuePunkt> Grundmenue()
{
    const char* items[][2] = {{"mAktiveAuftraegeAbschicken", "Aktive Aufträge senden"},
                              {"N1", "-"},
                              {"mUmsatzRegelWerk", "Regeln anwenden"},
                              {"mUmsatzUebernahme", "Umsatz übernehmen"},
                              {"N0", "-"},
                              {"mTerDauUebernahme", "Terminauftrag übernehmen"},
                              {"N00", "-"},
                              {"mAuftragAktivieren", "Status aktivieren"},
                              {"mAuftragZurueckstellen", "Status zurückstellen"},
                              {"mSamAuftragAktivieren", "Status aktivieren"},
                              {"mSamAuftragZurueck", "Status zurückstellen"},
                              {"mAuftragBearbeiten", "Bearbeiten"},
                              {"mAuftragLoeschen", "Löschen"},
                              {"N2", "-"},
                              {"mSammlerErstellen", "Sammler erstellen"},
                              {"mSammlerAufloesen", "Sammler auflösen"},
                              {"mSammlerHinzufuegen", "Zum Sammler hinzufügen"},
                              {"mSammlerEntfernen", "Aus Sammler entfernen"},
                              {"mSamEinzAufLoeschen", "Im Sammler löschen"},
                              {"N3", "-"},
                              {"mOnlineHistoryAnzeigen", "Onlineprotokoll anzeigen"},
                              {"mDTOpen", "Datentresor öffnen"},
                              {"N4", "-"},
                              {"mImportDta", "DTA-Datei einlesen"},
                              {"mExportDta", "DTA-Datei erstellen"}};
    QList<TMenuePunkt> m;
    // Captions contain umlauts and need the UTF-8 conversion; the names are plain ASCII.
    for (const auto& i : items)
        m.append({QString::fromLatin1(i[0]), QString::fromUtf8(i[1]), false, false});
    return m;
}

// Gives the item itself for changing. An unknown name ends at a shared static item that belongs to
// no menu, so a name has to match Grundmenue exactly for a change to show.
TMenuePunkt& P(QList<TMenuePunkt>& m, const char* name)
{
    for (TMenuePunkt& p : m)
        if (p.name == QLatin1String(name))
            return p;
    static TMenuePunkt leer;
    return leer;
}

// Copies the popup item's enabled flag at the time of the call; later changes to the item do not
// reach the link. Anchors without a popup item, such as mDrucken and NoSorting, are enabled at all
// times.
void Link(TMenueZustand& z, const char* anchor, const char* caption)
{
    const QString a = QString::fromLatin1(anchor);
    const TMenuePunkt* p = z.Punkt(a);
    z.arbeitsbereich.append({a, QString::fromUtf8(caption), p ? p->enabled : true, false});
}

// The empty anchor and the last flag tell a heading from a link.
void Abschnitt(TMenueZustand& z, const char* titel) { z.arbeitsbereich.append({QString(), QString::fromUtf8(titel), true, true}); }

// Builds the full menu for the sub mode s: 1 for ordinary orders, 2 for a single statement result,
// 3 and 4 for a single result of kind 112 or 114, and 5 for the member grid. General visibility
// and enabling come first, then the exceptions of the sub mode, each before the links that depend
// on it.
void Auftraege(TMenueZustand& z, const TMenueLage& l, int s)
{
    QList<TMenuePunkt>& m = z.popup;
    // These flags describe the whole list and not the selection: whether any order is active and
    // whether a collective order exists.
    bool zeilen = !l.zeilen.isEmpty(), aktiv = false, sammlerDa = false;
    for (const TAkZeile& r : l.zeilen) {
        aktiv = aktiv || r.akAktiv == 2;
        sammlerDa = sammlerDa || r.sammlerId > 0;
    }
    const bool auswahl = !l.auswahl.isEmpty();
    // One suitable row is enough for each flag. Status 4 can be activated, 2 can be deferred, 0
    // (failed) allows both and 8 (result) neither, so rows with 2 and 4 together enable both
    // items.
    bool aktivierbar = false, zurueckstellbar = false;
    for (int i : l.auswahl) {
        const int a = l.zeilen.at(i).akAktiv;
        aktivierbar = aktivierbar || a == 4 || a == 0;
        zurueckstellbar = zurueckstellbar || a == 2 || a == 0;
    }
    // The selected row furthest down the list, whatever the order of clicking: {0, 4} and {4, 0}
    // both give 4. Only this row decides whether mSammlerAufloesen is enabled.
    const int letzte = auswahl ? *std::max_element(l.auswahl.begin(), l.auswahl.end()) : -1;
    const bool letzteSammler = letzte >= 0 && l.zeilen.at(letzte).sammlerId > 0;
    const bool einheitlich = EinheitlicheEinzelauftraege(l.zeilen, l.auswahl);
    const bool mitglieder = s == 5;

    const QStringList mitgliedPunkte{QStringLiteral("mSammlerEntfernen"), QStringLiteral("mSamAuftragAktivieren"),
                                     QStringLiteral("mSamAuftragZurueck"), QStringLiteral("mSamEinzAufLoeschen")};
    // Hidden in general; sub modes 2 to 4 show the items they need again further down.
    const QStringList nurStatistik{QStringLiteral("mUmsatzRegelWerk"), QStringLiteral("mUmsatzUebernahme"), QStringLiteral("mTerDauUebernahme"),
                                   QStringLiteral("N0"), QStringLiteral("N00")};
    for (TMenuePunkt& p : m) {
        // Has to come before the separator test, because N0 and N00 also have the caption "-" and
        // would otherwise appear.
        if (p.name == QLatin1String("N0") || p.name == QLatin1String("N00"))
            p.sichtbar = false;
        else if (p.caption == QLatin1String("-"))
            p.sichtbar = !mitglieder;
        else if (mitglieder)
            p.sichtbar = mitgliedPunkte.contains(p.name);
        else
            p.sichtbar = !mitgliedPunkte.contains(p.name) && !nurStatistik.contains(p.name);
    }
    // Independent of the selection: one active row anywhere in the list is enough.
    P(m, "mAktiveAuftraegeAbschicken").enabled = zeilen && aktiv;
    P(m, "mAuftragAktivieren").enabled = auswahl && aktivierbar;
    P(m, "mAuftragZurueckstellen").enabled = auswahl && zurueckstellbar;
    P(m, "mAuftragLoeschen").enabled = auswahl && !mitglieder;
    P(m, "mAuftragBearbeiten").enabled = l.auswahl.size() == 1 && l.buchungExistiert;
    P(m, "mSammlerErstellen").enabled = einheitlich && !mitglieder;
    // Needs an existing collective order in the list in addition to a uniform selection.
    P(m, "mSammlerHinzufuegen").enabled = einheitlich && !mitglieder && sammlerDa;
    P(m, "mSammlerAufloesen").enabled = letzteSammler && !mitglieder;
    P(m, "mImportDta").enabled = true;
    P(m, "mExportDta").enabled = einheitlich;
    P(m, "mOnlineHistoryAnzeigen").enabled = true;
    P(m, "mDTOpen").enabled = true;
    // Set although the items are normally hidden; it takes effect once a sub mode shows them or
    // links to them.
    for (const char* n : {"mTerDauUebernahme", "mUmsatzRegelWerk", "mUmsatzUebernahme"})
        P(m, n).enabled = auswahl;
    if (mitglieder) {
        // The member actions need both rows in the member grid and a focused one. Outside sub mode
        // 5 they keep the disabled state of the base menu, and so do their links.
        const bool da = l.mitgliederZeilen && l.mitgliedFokus;
        P(m, "mSammlerEntfernen").enabled = da;
        P(m, "mSamEinzAufLoeschen").enabled = da;
        P(m, "mSamAuftragAktivieren").enabled = da && l.mitgliedStatus4;
        P(m, "mSamAuftragZurueck").enabled = da && l.mitgliedStatus2;
    }
    // Result rows cannot change status or be edited, so their sub modes drop these popup items and
    // add no links for them.
    const auto ohneStatus = [&m] {
        for (const char* n : {"mAuftragAktivieren", "mAuftragZurueckstellen", "mAuftragBearbeiten"})
            P(m, n).sichtbar = false;
    };
    // The links start here. The general enabling has to be finished by now, because each link
    // copies its state.
    Abschnitt(z, "Aufträge senden");
    Link(z, "mAktiveAuftraegeAbschicken", "Aktive Auftr. senden");
    if (s == 2) {
        P(m, "mUmsatzRegelWerk").sichtbar = true;
        P(m, "mUmsatzUebernahme").sichtbar = true;
        ohneStatus();
        Abschnitt(z, "Umsätze");
        Link(z, "mUmsatzRegelWerk", "Regeln anwenden");
        Link(z, "mUmsatzUebernahme", "Übernehmen");
        Link(z, "mAuftragLoeschen", "Löschen");
    } else if (s == 3 || s == 4) {
        TMenuePunkt& t = P(m, "mTerDauUebernahme");
        t.sichtbar = true;
        // Overrides the selection-based value from above before the link picks it up.
        t.enabled = true;
        t.caption = s == 3 ? QStringLiteral("Terminauftrag übernehmen") : QStringLiteral("Dauerauftrag übernehmen");
        // Changes the popup caption only; the link keeps its short text, as the heading above it
        // already names the kind.
        P(m, "mAuftragLoeschen").caption = s == 3 ? QStringLiteral("Terminauftrag löschen") : QStringLiteral("Dauerauftrag löschen");
        ohneStatus();
        Abschnitt(z, s == 3 ? "Terminaufträge" : "Daueraufträge");
        Link(z, "mTerDauUebernahme", "Übernehmen");
        Link(z, "mAuftragLoeschen", "Löschen");
    } else {
        // Shared by sub modes 1 and 5, which differ only in the status links: members have items
        // of their own that follow the focused member and not the selection.
        Abschnitt(z, "Auftrag bearbeiten");
        if (mitglieder) {
            Link(z, "mSamAuftragAktivieren", "Status aktivieren");
            Link(z, "mSamAuftragZurueck", "Status zurückstellen");
        } else {
            Link(z, "mAuftragAktivieren", "Status aktivieren");
            Link(z, "mAuftragZurueckstellen", "Status zurückstellen");
        }
        Link(z, "mAuftragBearbeiten", "Bearbeiten");
        Link(z, "mAuftragLoeschen", "Löschen");
        Abschnitt(z, "Drucken");
        Link(z, "mDrucken", "Onlinecenter Übersicht");
    }
    // This tail is the same for all sub modes. Links that do not apply stay in the list as
    // disabled ones, so the work area keeps its layout.
    Abschnitt(z, "Sammler");
    Link(z, "mSammlerErstellen", "Sammler erstellen");
    Link(z, "mSammlerAufloesen", "Sammler auflösen");
    Link(z, "mSammlerHinzufuegen", "Zum S. hinzufügen");
    Link(z, "mSammlerEntfernen", "Aus Sammler entfernen");
    Link(z, "mSamEinzAufLoeschen", "Im Sammler löschen");
    Abschnitt(z, "Wechseln zu");
    Link(z, "mOnlineHistoryAnzeigen", "Onlineprotokoll");
    Link(z, "mDTOpen", "Datentresor");
    Abschnitt(z, "DTA-Datei");
    Link(z, "mImportDta", "einlesen");
    Link(z, "mExportDta", "erstellen");
    Abschnitt(z, "Ansicht");
    Link(z, "NoSorting", "Standardansicht");
    z.titel = QStringLiteral("Onlinecenter");
}

// The menu when only statement results are concerned: exactly three popup items, enabled as soon
// as a row is selected. None of the general order commands is offered, not even sending.
void Umsaetze(TMenueZustand& z, const TMenueLage& l)
{
    const bool auswahl = !l.auswahl.isEmpty();
    for (TMenuePunkt& p : z.popup) {
        p.sichtbar = p.name == QLatin1String("mUmsatzRegelWerk") || p.name == QLatin1String("mUmsatzUebernahme") ||
                     p.name == QLatin1String("mAuftragLoeschen");
        p.enabled = p.sichtbar && auswahl;
    }
    P(z.popup, "mAuftragLoeschen").caption = QStringLiteral("Umsatz Löschen");
    Abschnitt(z, "Umsätze");
    Link(z, "mUmsatzRegelWerk", "Regeln anwenden");
    Link(z, "mUmsatzUebernahme", "Übernehmen");
    // For a single row, deleting is offered in the popup only.
    if (l.auswahl.size() > 1)
        Link(z, "mAuftragLoeschen", "Löschen");
    z.titel = QStringLiteral(" Onlinecenter");
}

// The menu for held scheduled and standing orders, with two popup items whose captions follow the
// kind of the selected row.
void Bestand(TMenueZustand& z, const TMenueLage& l)
{
    // Enabling hangs on a focused row in a non-empty list, whereas Umsaetze asks for a selection.
    const bool da = !l.zeilen.isEmpty() && l.fokusZeile;
    for (TMenuePunkt& p : z.popup) {
        p.sichtbar = p.name == QLatin1String("mTerDauUebernahme") || p.name == QLatin1String("mAuftragLoeschen");
        p.enabled = p.sichtbar && da;
    }
    // Stays 0 unless exactly one row is selected, and 0 leads to the combined captions. Two rows
    // of kind 112 therefore also read "Termin-/Dauerauftrag".
    int art = 0;
    if (l.auswahl.size() == 1)
        art = l.zeilen.at(l.auswahl.first()).vorgang;
    const char* abschnitt = "Termin-/Daueraufträge";
    QString uebernehmen = QStringLiteral("Termin-/Dauerauftrag übernehmen"), loeschen = QStringLiteral("Termin-/Dauerauftrag löschen");
    if (art == 112) {
        abschnitt = "Terminaufträge";
        uebernehmen = QStringLiteral("Terminauftrag übernehmen,");
        loeschen = QStringLiteral("Terminauftrag löschen");
    } else if (art == 114) {
        abschnitt = "Daueraufträge";
        uebernehmen = QStringLiteral("Dauerauftrag übernehmen");
        loeschen = QStringLiteral("Dauerauftrag löschen");
    }
    P(z.popup, "mTerDauUebernahme").caption = uebernehmen;
    P(z.popup, "mAuftragLoeschen").caption = loeschen;
    Abschnitt(z, abschnitt);
    Link(z, "mTerDauUebernahme", "Übernehmen");
    Link(z, "mAuftragLoeschen", "Löschen");
    z.titel = QStringLiteral(" Onlinecenter");
}

} // namespace

// Finds the rows that could stand beside wie in one collective order and returns their indexes in
// ascending order. If wie itself is in the list and is neither a collective order nor a result,
// its index is included. The kind is only compared, not limited to 20 and 30 as in
// EinheitlicheEinzelauftraege.
QList<int> GleicheEinzelauftraege(const QList<TAkZeile>& zeilen, const TAkZeile& wie)
{
    QList<int> out;
    for (int i = 0; i < zeilen.size(); ++i) {
        const TAkZeile& z = zeilen.at(i);
        if (z.vorgang == wie.vorgang && z.kontoId == wie.kontoId && z.sammlerId <= 0 && !ErgebnisZeile(z))
            out << i;
    }
    return out;
}

// The order of the checks decides: a single result in the lower grid first, then the member grid,
// then a single result elsewhere, and last a selection of several rows. The same statement result
// thus gives Umsaetze in the lower grid but Auftraege with sub mode 2 in the outbox grid.
TMenueWahl WaehleBuilder(const TMenueLage& l)
{
    const bool eine = l.auswahl.size() == 1;
    // Null unless exactly one row is selected; the checks below use it to tell a single row from
    // several.
    const TAkZeile* einzige = eine ? &l.zeilen.at(l.auswahl.first()) : nullptr;
    if (l.raster == TRaster::Eingangskorb && einzige && ErgebnisZeile(*einzige)) {
        if (einzige->vorgang == 102)
            return {TBuilder::Umsaetze, 0};
        if (einzige->vorgang == 112 || einzige->vorgang == 114)
            return {TBuilder::Bestand, 0};
        // A result of another kind, such as 101, gets the ordinary order menu.
        return {TBuilder::Auftraege, 1};
    }
    // Comes before the single-result check, so the selected row cannot change the member menu.
    if (l.raster == TRaster::Sammler)
        return {TBuilder::Auftraege, 5};
    if (einzige && ErgebnisZeile(*einzige)) {
        const int v = einzige->vorgang;
        // Kinds 102, 112 and 114 give sub modes 2, 3 and 4; any other result gives 1.
        return {TBuilder::Auftraege, v == 102 ? 2 : v == 112 ? 3 : v == 114 ? 4 : 1};
    }
    // A single result has already returned and a single order fails both tests, so only two or
    // more results lead to the special builders. Kinds 112 and 114 may be mixed; 102 together with
    // 112 fails both tests and falls back to the ordinary menu.
    if (!l.auswahl.isEmpty()) {
        bool alle102 = true, alleBestand = true;
        for (int i : l.auswahl) {
            const TAkZeile& z = l.zeilen.at(i);
            alle102 = alle102 && ErgebnisZeile(z) && z.vorgang == 102;
            alleBestand = alleBestand && ErgebnisZeile(z) && (z.vorgang == 112 || z.vorgang == 114);
        }
        if (alle102)
            return {TBuilder::Umsaetze, 0};
        if (alleBestand)
            return {TBuilder::Bestand, 0};
    }
    return {TBuilder::Auftraege, 1};
}

TMenueZustand BaueMenue(const TMenueLage& l)
{
    TMenueZustand z;
    z.wahl = WaehleBuilder(l);
    // Built anew for each call, so captions and flags from an earlier state cannot linger.
    z.popup = Grundmenue();
    switch (z.wahl.builder) {
    case TBuilder::Auftraege: Auftraege(z, l, z.wahl.subModus); break;
    case TBuilder::Umsaetze: Umsaetze(z, l); break;
    case TBuilder::Bestand: Bestand(z, l); break;
    }
    return z;
}

} // namespace px::payments
