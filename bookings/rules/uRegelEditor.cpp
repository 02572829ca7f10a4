/*
 * Holds the state behind the rule editor: one rule is loaded from a row of table Regeln, or
 * suggested from a booking, shown as an HTML sentence with links, and written back. Satz names
 * each link, and Umschalten switches the state by that name; the links it does not know are left
 * to the caller. OffenePlatzhalter and KannAktiv decide whether a rule may be active, and
 * NachKlick enforces it after a change. The kind in typ decides what T1, T2, T3, E1 and RegelFlag
 * mean, so Laden, Speichern, RegelFlag and LeseRegelFlag have to stay in step.
 */
#include "bookings/rules/uRegelEditor.h"

#include "data/jet/uJetFunctions.h"
#include "entities/rules/uDzoRegeln.h"
#include "entities/uDzoSql.h"

#include <QLocale>
#include <cmath>
#include <memory>

namespace px::bookings {

using namespace entities;

namespace {

// Shown by the parameterless Satz wherever the rule still lacks a value.
const QString kPunkte = QStringLiteral("...");

// Names and search texts are free text; unescaped, a "<" or "&" in them would break the sentence's
// markup.
QString Html(const QString& text) { return text.toHtmlEscaped(); }

// Returns the first column of the row with this id. No database, a failed query and a missing row
// all give an empty string, so callers cannot tell these cases apart.
QString NameVon(TVXDatabase* db, const QString& sql, int id)
{
    if (!db)
        return QString();
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    if (!OpenBound(q.get(), sql, {BindInt(QStringLiteral("id"), id)}) || q->GetDataSet()->RecordCount() == 0)
        return QString();
    return q->GetDataSet()->Field(0).AsString();
}

// The anchor has to be a name Umschalten knows, or a click on the box changes nothing. The image
// index is 1 for on and 0 for off.
QString Checkbox(const QString& anker, bool an)
{
    return QStringLiteral("<a href=\"%1\"><IMG src=\"idx:%2\"></a>").arg(anker).arg(an ? 1 : 0);
}

QString UndOder(const QString& anker, bool und)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(anker, und ? QStringLiteral("und") : QStringLiteral("oder"));
}

// A text test read as its mode says: "Netto enthält", "mit Netto beginnt", "mit Netto endet".
QString Pruefung(const QString& anker, const QString& text, int modus)
{
    // The text is inserted as it comes, so the caller escapes it first; Satz does so through its
    // text lambda.
    const QString link = QStringLiteral("<a href=\"%1\">%2</a>").arg(anker, text);
    switch (modus) {
    case pmBeginntMit: return QStringLiteral("mit ") + link + QStringLiteral(" beginnt");
    case pmEndetMit: return QStringLiteral("mit ") + link + QStringLiteral(" endet");
    default: return link + QStringLiteral(" enthält");
    }
}

} // namespace

// Gives an empty string for the system kinds 1 to 5 and for unknown numbers.
QString RegelTypName(int typ)
{
    switch (typ) {
    case 6: return QStringLiteral("Tausch der Verwendungszweckzeilen (Benutzerregel)");
    case 7: return QStringLiteral("Empfänger-Informationen (Benutzerregel)");
    case 8: return QStringLiteral("Kategorie-Zuordnung (Benutzerregel)");
    case 9: return QStringLiteral("Splitbuchung erzeugen (Benutzerregel)");
    case 10: return QStringLiteral("Umbuchung (Benutzerregel)");
    case 11: return QStringLiteral("Empfänger aus VZweck (Benutzerregel)");
    case 12: return QStringLiteral("Splitbuchung für Hypo-Kredit erzeugen (Benutzerregel)");
    default: return QString();
    }
}

// Speichern falls back on these names when the user left the name blank. They differ in wording
// from RegelTypName, so the two lists are not interchangeable.
QString TRegelEditorZustand::StandardName(int typ)
{
    switch (typ) {
    case 6: return QStringLiteral("Tausch von Verwendungszweckzeilen (Benutzerregel)");
    case 7: return QStringLiteral("Tausch der Empfängerzeile (Benutzerregel)");
    case 8: return QStringLiteral("Kategorie anhand div. Bedingungen (Benutzerregel)");
    case 9: return QStringLiteral("Splitbuchung anhand des Empfängers (Benutzerregel)");
    case 10: return QStringLiteral("Umbuchung anhand des Empfängers (Benutzerregel)");
    case 11: return QStringLiteral("Empfänger anhand eines Verwendungszwecks (Benutzerregel)");
    case 12: return QStringLiteral("Splitbuchung anhand eines Hypo.-Kredits (Benutzerregel)");
    default: return QString();
    }
}

// Writes the form that is stored in T3 and in the flag's tolerance: decimal comma, two places, no
// grouping. 1234.5 becomes "1234,50", which LeseBetrag turns back into 1234.5.
QString TRegelEditorZustand::BetragText(double wert)
{
    return QLocale(QLocale::German).toString(wert, 'f', 2).remove(QLocale(QLocale::German).groupSeparator());
}

// Periods count as grouping and are dropped before the comma becomes the decimal point: "1.234,50"
// gives 1234.5, and "12.50" gives 1250. Empty or unreadable text gives 0, the same result as a
// real zero.
double TRegelEditorZustand::LeseBetrag(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

// Starts from a fresh state so that nothing entered for the old kind leaks into the new one. For a
// rule not made from a booking, even the account, the name and the active switch go back to their
// defaults.
void TRegelEditorZustand::NeuerTyp(int neuerTyp)
{
    TRegelEditorZustand neu;
    neu.typ = neuerTyp;
    // Keeping the id makes Speichern overwrite the same row with the new kind instead of adding a
    // second rule.
    neu.regelId = regelId;
    if (ausBuchung) {
        // The booking's values stay when the user picks another kind.
        neu.ausBuchung = true;
        neu.aktiv = aktiv;
        neu.konto = konto;
        neu.kontoText = kontoText;
        neu.benennung = benennung;
        neu.empfaenger = empfaenger;
        neu.empfaengerText = empfaengerText;
        neu.kategorie = kategorie;
        neu.kategorieText = kategorieText;
        neu.betrag = betrag;
        neu.empfTest = empfTest;
        neu.vzweckTest = vzweckTest;
        neu.betragTest = betragTest;
        neu.empfTestText = empfTestText;
        neu.vzweckTestText = vzweckTestText;
        neu.vorlageBuchung = vorlageBuchung;
    }
    *this = neu;
}

// Counts the values the current kind still needs. Unset is a negative number for account and
// category, but 0 for payee, template booking and loan account, because account 0 means all
// accounts and payee -1 means "Unbekannt". Example for kind 8: account 0, payee test on with empty
// text, purpose test off, category -1 gives 0 + 1 + 0 + 1 = 2.
int TRegelEditorZustand::OffenePlatzhalter() const
{
    int n = 0;
    auto offen = [&n](bool b) { n += b ? 1 : 0; };
    // Only the user kinds carry an account; the system kinds 1 to 5 therefore always count 0 here.
    if (typ >= 6)
        offen(konto < 0);
    switch (typ) {
    case 6:
        offen(zeileA <= 0);
        offen(zeileB <= 0);
        break;
    case 7: offen(empfZeile <= 0); break;
    case 8:
        // A search text is required only while its test is switched on. The amount never counts as
        // open, since 0 is a valid amount.
        offen(empfTest && empfTestText.isEmpty());
        offen(vzweckTest && vzweckTestText.isEmpty());
        offen(kategorie < 0);
        break;
    case 9:
    case 10:
        offen(empfaenger == 0);
        offen(vzweckTest && vzweckTestText.isEmpty());
        offen(vorlageBuchung == 0);
        break;
    case 11:
        // Kind 11 has no switch for the purpose test, so its text is required whatever vzweckTest
        // says.
        offen(vzweckTestText.isEmpty());
        offen(empfaenger == 0);
        break;
    case 12:
        offen(empfaenger == 0);
        offen(vzweckTest && vzweckTestText.isEmpty());
        offen(hypoKonto == 0);
        break;
    default: break;
    }
    return n;
}

// A category rule with all three tests off has no condition left, although none of its
// placeholders is open. Kinds 9 and 10 need no such check because their payee is a condition in
// itself.
bool TRegelEditorZustand::KannAktiv() const
{
    if (OffenePlatzhalter() > 0)
        return false;
    return !(typ == 8 && !empfTest && !vzweckTest && !betragTest);
}

// Only ever switches off: a rule that becomes complete again stays inactive until the user
// activates it.
void TRegelEditorZustand::NachKlick()
{
    if (!KannAktiv())
        aktiv = false;
}

// Returns true when the anchor was one of the switches and false when it was not, as for "Konto"
// or "Kategorie", whose values the caller has to obtain. geblinkt may be null; it becomes true
// only when "Aktiv" is clicked while placeholders are open.
bool TRegelEditorZustand::Umschalten(const QString& anker, bool* geblinkt)
{
    if (geblinkt)
        *geblinkt = false;
    if (anker == QLatin1String("Aktiv")) {
        if (OffenePlatzhalter() > 0) {
            aktiv = false;
            if (geblinkt)
                *geblinkt = true;
        } else {
            // NachKlick below still has the last word: for kind 8 with all tests off it sets the
            // switch straight back to inactive.
            aktiv = !aktiv;
        }
    } else if (anker == QLatin1String("Umbuchung")) {
        umbuchungUebernehmen = !umbuchungUebernehmen;
    } else if (anker == QLatin1String("Splitt")) {
        splittUebernehmen = !splittUebernehmen;
    } else if (anker == QLatin1String("TeilEmpfEinschalten")) {
        empfTest = !empfTest;
    } else if (anker == QLatin1String("TeilVZweckEinschalten")) {
        vzweckTest = !vzweckTest;
    } else if (anker == QLatin1String("TeilBetrag")) {
        betragTest = !betragTest;
    } else if (anker == QLatin1String("UndOder1")) {
        und1 = !und1;
    } else if (anker == QLatin1String("UndOder2")) {
        und2 = !und2;
    } else {
        // Leaves before NachKlick, so an unknown anchor changes no part of the state.
        return false;
    }
    // Switching a test on can open a placeholder, and switching the last one off can leave kind 8
    // without a condition; either way an active rule has to become inactive here.
    NachKlick();
    return true;
}

// Packs links, modes and tolerance into one text by position. For kind 8, und1 true, und2 false,
// payee mode 1, purpose mode 3 and a tolerance of 0.5 give "UO13(0,50)". LeseRegelFlag reads the
// same positions, so a change here needs one there.
QString TRegelEditorZustand::RegelFlag() const
{
    const QString tol = QLatin1Char('(') + BetragText(std::fabs(toleranz)) + QLatin1Char(')');
    const QString modi = QString::number(empfModus) + QString::number(vzweckModus);
    switch (typ) {
    case 8: return QString(und1 ? 'U' : 'O') + QString(und2 ? 'U' : 'O') + modi + tol;
    // The payee is always a required condition for these kinds, so the first link is fixed to "U",
    // matching the fixed "und" in their sentence.
    case 9:
    case 10:
    case 12: return QStringLiteral("U") + QString(und2 ? 'U' : 'O') + modi + tol;
    // Kind 11 has a two-character flag of its own: purpose mode, then whether a name supplied by
    // the bank is ignored. Mode 2 with the switch on gives "21".
    case 11: return QString::number(vzweckModus) + (betragTest ? QStringLiteral("1") : QStringLiteral("0"));
    default: return QString();
    }
}

// Needs typ to be set already, because kind 11 uses another layout than the rest.
void TRegelEditorZustand::LeseRegelFlag(const QString& flag)
{
    // A character that is no digit has digitValue -1 and, like a digit outside the range, falls
    // back to "contains".
    auto modus = [](QChar c) {
        const int m = c.digitValue();
        return m >= pmEnthaelt && m <= pmEndetMit ? m : int(pmEnthaelt);
    };
    if (typ == 11) {
        if (!flag.isEmpty())
            vzweckModus = modus(flag.at(0));
        // In kind 11 betragTest has nothing to do with an amount: true means the bank's name is
        // ignored, as the sentence in Satz says.
        betragTest = flag.size() > 1 && flag.at(1) == QLatin1Char('1');
        return;
    }
    // A shorter flag leaves links and modes as they were. Anything but "O" in the first two places
    // reads as "und".
    if (flag.size() >= 4) {
        und1 = flag.at(0).toUpper() != QLatin1Char('O');
        und2 = flag.at(1).toUpper() != QLatin1Char('O');
        empfModus = modus(flag.at(2));
        vzweckModus = modus(flag.at(3));
    }
    // In "UO13(0,50)" the brackets are at 4 and 9, so the 4 characters from 5 on, "0,50", are
    // read. A missing bracket gives tolerance 0.
    const int auf = flag.indexOf(QLatin1Char('(')), zu = flag.indexOf(QLatin1Char(')'), auf + 1);
    toleranz = auf >= 0 && zu > auf ? std::fabs(LeseBetrag(flag.mid(auf + 1, zu - auf - 1))) : 0.0;
}

QString TRegelEditorZustand::Satz() const { return Satz(kPunkte); }

// p stands in for each missing value and is inserted unescaped, so it may hold markup. The texts
// of names must be current beforehand, since only ids are tested here and nothing is looked up.
QString TRegelEditorZustand::Satz(const QString& p) const
{
    auto text = [&p](bool gesetzt, const QString& t) { return gesetzt ? Html(t) : p; };
    // Three cases: negative is not chosen yet, 0 is all accounts, and a positive id shows the
    // loaded name.
    const QString kontoT = konto < 0 ? p : konto == 0 ? QStringLiteral("alle Konten") : Html(kontoText);
    const QString empfT = empfaenger == -1 ? QStringLiteral("Unbekannt") : text(empfaenger != 0, empfaengerText);
    const QString empfTestT = text(!empfTestText.isEmpty(), empfTestText);
    const QString vzweckT = text(!vzweckTestText.isEmpty(), vzweckTestText);
    const QString betragT = BetragText(betrag), tolT = BetragText(std::fabs(toleranz));
    const QString vorlageT = vorlageBuchung != 0 ? QStringLiteral("einer vorhandenen Buchung") : p;

    // Shared by kinds 9, 10 and 12. It offers no und/oder link, in line with the fixed "U" in
    // their flag; kind 8 builds its own version below.
    const QString vzweckTeil = vzweckTest ? Checkbox(QStringLiteral("TeilVZweckEinschalten"), true) + QStringLiteral(" und der Verwendungszweck ") +
                                                Pruefung(QStringLiteral("TeilVZweck"), vzweckT, vzweckModus) + QStringLiteral("<br>")
                                          : Checkbox(QStringLiteral("TeilVZweckEinschalten"), false) + QStringLiteral(" und der Verwendungszweck egal ist<br>");
    // The amount part of kinds 9, 10 and 12.
    const QString betragTeil9 =
        betragTest ? Checkbox(QStringLiteral("TeilBetrag"), true) +
                         (vzweckTest ? QLatin1Char(' ') + UndOder(QStringLiteral("UndOder2"), und2) + QStringLiteral(" der Betrag ") : QStringLiteral(" und der Betrag ")) +
                         QStringLiteral("<a href=\"Betrag\">") + betragT + QStringLiteral("</a> EURO") + QStringLiteral("  Plus/Minus ") + tolT +
                         QStringLiteral(" EURO beträgt,<br><br>")
                   : Checkbox(QStringLiteral("TeilBetrag"), false) + QStringLiteral(" und der Betrag egal ist,<br><br>");

    QString s;
    switch (typ) {
    case 1:
        s = QStringLiteral("<b>Kategorie (Systemregel)</b><hr><br>Anhand der Kategorie einer Buchung wird die Steuer-Kategorie,<br>weitere Kategorien und der "
                           "MwSt.-Satz zugewiesen.<br>Diese Zuordnung können Sie in der Kategorieverwaltung ansehen bzw. ändern.");
        break;
    case 2:
        s = QStringLiteral("<b>Smart-Fill-Funktion (Systemregel)</b><hr><br>Nur bei der Eingabe eines Auftrags:<br>Anhand eines ausgewählten Empfängers werden "
                           "alle weiteren Buchungsdaten <br>vorgeschlagen.<br>Dabei wird die letzte Transaktion mit diesem Empfänger als <br>Grundlage "
                           "benutzt.<br><br>Umbuchungen werden  <a href=\"Umbuchung\">") +
            (umbuchungUebernehmen ? QStringLiteral("berücksichtigt") : QStringLiteral("nicht berücksichtigt")) +
            QStringLiteral("</a><br>Splitbuchungen werden <a href=\"Splitt\">") +
            (splittUebernehmen ? QStringLiteral("berücksichtigt") : QStringLiteral("nicht berücksichtigt")) + QStringLiteral("</a>.");
        break;
    case 3:
        s = QStringLiteral("<b>Empfänger (Systemregel)</b><hr><br>Nur bei Umsatzabfrage: <br>Anhand des Empfängers wird der Buchung automatisch eine "
                           "Kategorie<br>zugewiesen. Dabei wird zugrunde gelegt, welcher Kategorie die letzte <br>Transaktion mit diesem Empfänger "
                           "zugeordnet war.");
        break;
    case 4:
        s = QStringLiteral("<b>Splitbuchungsregel (Systemregel)</b><hr><br>Nur bei Umsatzabfrage: <br>Wenn für einen Empfänger in der Vergangenheit "
                           "bereits einmal eine<br>Buchung gesplittet wurde, werden alle folgenden Buchungen für<br>diesen Empfänger immer in der "
                           "gleichen Weise gesplittet.<br><br><b>Hinweis:</b> Wenn Sie nur ganz bestimmte Buchungen automatisch<br>splitten möchten, "
                           "deaktivieren Sie bitte diese Systemregel und<br>definieren über \"Neu\" eine eigene Splitbuchungs-Regel");
        break;
    case 5:
        s = QStringLiteral("<b>Umbuchungsregel (Systemregel)</b><hr><br>Nur bei Umsatzabfrage: <br>Wenn für einen Empfänger in der Vergangenheit bereits "
                           "einmal eine<br>Buchung umgebucht wurde, werden alle folgenden Buchungen für diesen<br>Empfänger immere in der gleichen Weise "
                           "umgebucht.<br><br><b>Hinweis:</b> Wenn Sie nur ganz bestimmte Buchungen automatisch<br>umbuchen möchten, deaktivieren Sie "
                           "bitte diese Systemregel und<br>definieren über \"Neu\" eine eigene Umbuchungs-Regel");
        break;
    case 6:
        s = QStringLiteral("<b>Tausch von Verwendungszweckzeilen (Benutzerregel)</b><hr><br>Nur bei Umsatzabfrage: <br>Die Verwendungszweckzeile "
                           "<a href=\"VZweck1\">") +
            text(zeileA > 0, QString::number(zeileA)) + QStringLiteral("</a><br>soll mit der <br>Verwendungszweckzeile <a href=\"VZweck2\">") +
            text(zeileB > 0, QString::number(zeileB)) + QStringLiteral("</a><br>getauscht werden.<br>Diese Regel wird auf das Konto <a href=\"Konto\">") +
            kontoT + QStringLiteral("</a> angewendet.");
        break;
    case 7:
        s = QStringLiteral("<b>Empfänger-Informationen (Benutzerregel)</b><hr><br>Nur bei Umsatzabfrage: <br><br>Aus der Verwendungszweckzeile "
                           "<a href=\"EmpfZeile\">") +
            (empfZeile == 17 ? QStringLiteral("letzten") : text(empfZeile > 0, QString::number(empfZeile))) +
            QStringLiteral("</a> werden die Empfänger-Informationen<br>ausgelesen. Diese Regel wird nur auf das<br>Konto <a href=\"Konto\">") + kontoT +
            QStringLiteral("</a> angewendet.<br><br><b>Hinweis:</b> Wenn Sie diese Regel nutzen, sollten Sie ihr die höchste Priorität<br>zuweisen, da "
                           "andere Regeln evtl. darauf aufbauen!");
        break;
    case 8:
        s = QStringLiteral("<b>Kategorie-Zuordnung (Benutzerregel)</b><hr><br><br>Wenn bei einer Buchung<br><br>");
        s += empfTest ? Checkbox(QStringLiteral("TeilEmpfEinschalten"), true) + QStringLiteral(" der Empfänger ") +
                            Pruefung(QStringLiteral("TeilEmpf"), empfTestT, empfModus) + QStringLiteral("<br>")
                      : Checkbox(QStringLiteral("TeilEmpfEinschalten"), false) + QStringLiteral(" der Empfänger egal ist<br>");
        // The und/oder link appears only when the payee test is on too; otherwise there is nothing
        // before it to be joined to.
        if (!vzweckTest)
            s += Checkbox(QStringLiteral("TeilVZweckEinschalten"), false) + QStringLiteral(" und der Verwendungszweck egal ist<br>");
        else
            s += Checkbox(QStringLiteral("TeilVZweckEinschalten"), true) +
                 (empfTest ? QLatin1Char(' ') + UndOder(QStringLiteral("UndOder1"), und1) + QStringLiteral(" der Verwendungszweck ")
                           : QStringLiteral(" und der Verwendungszweck ")) +
                 Pruefung(QStringLiteral("TeilVZweck"), vzweckT, vzweckModus) + QStringLiteral("<br>");
        s += betragTest ? Checkbox(QStringLiteral("TeilBetrag"), true) + QLatin1Char(' ') + UndOder(QStringLiteral("UndOder2"), und2) +
                              QStringLiteral(" der Betrag <a href=\"Betrag\">") + betragT + QStringLiteral("</a> EURO  Plus/Minus ") + tolT +
                              QStringLiteral(" EURO beträgt.<br>")
                        : Checkbox(QStringLiteral("TeilBetrag"), false) + QStringLiteral(" und der Betrag egal ist.<br>");
        s += QStringLiteral("<br>dann wird die Buchung der Kategorie <a href=\"Kategorie\">") + text(kategorie >= 0, kategorieText) +
             QStringLiteral("</a> zugeordnet.<br><br>Diese Regel wird nur auf das Konto <a href=\"Konto\">") + kontoT + QStringLiteral("</a> angewendet.");
        break;
    case 9:
    case 10:
        s = (typ == 9 ? QStringLiteral("<b>Splitbuchung erzeugen (Benutzerregel)</b><hr><br>") : QStringLiteral("<b>Umbuchung erzeugen (Benutzerregel)</b><hr><br>")) +
            QStringLiteral("Wenn bei einer Buchung der Empfänger <a href=\"Empfänger\">") + empfT + QStringLiteral("</a> ist<br><br>") + vzweckTeil +
            betragTeil9;
        if (typ == 9)
            s += QStringLiteral("wird automatisch eine Splitbuchung erzeugt, die genauso <br>aufgeteilt ist wie bei <a href=\"BuchungsID\">") + vorlageT +
                 QStringLiteral("</a><br><br><br>Diese Regel wird auf das Konto <a href=\"Konto\">") + kontoT + QStringLiteral("</a> angewendet.");
        else
            s += QStringLiteral("wird automatische eine Umbuchung erzeugt die sich genauso verhält<br>bei <a href=\"BuchungsID\">") + vorlageT +
                 QStringLiteral("</a><br><br>Diese Regel wird nur auf das Konto <a href=\"Konto\">") + kontoT + QStringLiteral("</a> angewendet.");
        break;
    case 11:
        // The link "TeilBetrag" is reused here to switch between ignoring and preferring the
        // bank's name, so Umschalten needs no extra case for kind 11.
        s = QStringLiteral("<b>Empfänger aus Verwendungszweck (Benutzerregel)</b><hr><br>Nur bei Umsatzabfrage: <br><br>Wenn der Verwendungszweck ") +
            Pruefung(QStringLiteral("TeilVZweck"), vzweckT, vzweckModus) + QStringLiteral(", wird<br>für die Buchung der Empfänger <a href=\"Empfänger\">") + empfT +
            QStringLiteral("</a><br>eingetragen.<br><br>Wenn von der Bank ein Name mitgeliefert wurde, ") +
            (betragTest ? QStringLiteral("wird dieser <a href=\"TeilBetrag\">ignoriert.</a>") : QStringLiteral("wird dieser <a href=\"TeilBetrag\">bevorzugt.</a>")) +
            QStringLiteral("<br><br>Diese Regel wird nur auf das Konto <a href=\"Konto\">") + kontoT + QStringLiteral("</a> angewendet.");
        break;
    case 12:
        // The payee link is named "EmpfängerSpez" here, unlike in kinds 9 to 11, so the caller can
        // tell the two apart.
        s = QStringLiteral("<b>Splitbuchung für Hypo-Kredit erzeugen (Benutzerregel)</b><hr><br>Nur bei Umsatzabfrage: <br>Wenn bei der Buchung der "
                           "Empfänger <a href=\"EmpfängerSpez\">") +
            empfT + QStringLiteral("</a> ist<br><br>") + vzweckTeil + betragTeil9 +
            QStringLiteral("wird automatisch eine Splitbuchung erzeugt, die genauso<br>wird wie in diesem Hypothekenkredit <a href=\"Hypo\">") +
            text(hypoKonto != 0, hypoText) + QStringLiteral("</a> berechnet<br><br><br>Diese Regel wird nur auf das Konto: <a href=\"Konto\">") + kontoT +
            QStringLiteral("</a> angewendet.");
        break;
    default: break;
    }
    return s + (aktiv ? QStringLiteral("<br><hr><br>Diese Regel ist <a href=\"Aktiv\">aktiviert</a>.")
                      : QStringLiteral("<br><hr><br>Diese Regel ist <a href=\"Aktiv\">nicht aktiviert</a>."));
}

// Refreshes the display texts from the ids. Account 0 or below and payee 0 or -1 are skipped
// because Satz words those cases itself.
void TRegelEditorZustand::NamenLaden(TVXDatabase* db)
{
    if (konto > 0)
        kontoText = NameVon(db, QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = :id"), konto);
    if (typ == 8 && kategorie >= 0)
        kategorieText = NameVon(db, QStringLiteral("SELECT Kategoriename FROM Kategorie WHERE KategorieID = :id"), kategorie);
    // An id whose address is gone or has no name shows as "Unbekannt", but the id itself is kept
    // and would be saved again.
    if (empfaenger > 0) {
        empfaengerText = NameVon(db, QStringLiteral("SELECT SpeichernUnter FROM Adressen WHERE AdressID = :id"), empfaenger);
        if (empfaengerText.isEmpty())
            empfaengerText = QStringLiteral("Unbekannt");
    }
    if (typ == 12 && hypoKonto != 0)
        hypoText = NameVon(db, QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = :id"), hypoKonto);
}

// When the row is not found, the function returns before the reset, so the current state survives.
// Otherwise everything is reset first, and fields the kind does not use hold their defaults.
bool TRegelEditorZustand::Laden(TDzoRegeln& r, int id)
{
    r.Refresh();
    if (!r.Seek(id))
        return false;
    *this = TRegelEditorZustand();
    regelId = id;
    typ = r.GetTypNr();
    aktiv = r.GetAktiv();
    systemRegel = r.GetSystemRegel();
    konto = r.GetKontoID();
    benennung = r.GetBenennung();
    switch (typ) {
    case 2:
        // Any non-empty text means on; Speichern writes a word for on and an empty text for off.
        umbuchungUebernehmen = !r.GetT1().isEmpty();
        splittUebernehmen = !r.GetT2().isEmpty();
        break;
    case 6: {
        bool ok = false;
        zeileA = r.GetT1().toInt(&ok);
        if (!ok)
            zeileA = 1;
        zeileB = r.GetT2().toInt(&ok);
        if (!ok)
            zeileB = 2;
        break;
    }
    case 7: {
        bool ok = false;
        empfZeile = r.GetT1().toInt(&ok);
        if (!ok)
            empfZeile = 1;
        break;
    }
    case 8:
    case 9:
    case 10:
    case 12:
        if (typ == 8) {
            empfTestText = r.GetT1();
            // There is no stored switch for the text tests: an empty text means the test is off,
            // which is why Speichern blanks the text of a test that is off.
            empfTest = !empfTestText.isEmpty();
            kategorie = r.GetE1();
        } else {
            // These kinds keep the payee's id as text in T1, where kind 8 keeps a search text.
            // Unreadable text gives 0, an open placeholder.
            empfaenger = r.GetT1().toInt();
            if (typ == 12)
                hypoKonto = r.GetE1();
            else
                vorlageBuchung = r.GetE1();
        }
        vzweckTestText = r.GetT2();
        vzweckTest = !vzweckTestText.isEmpty();
        // Whether T3 is filled decides, not its value: "0,00" is a test for amount 0, while an
        // empty T3 means no test.
        betragTest = !r.GetT3().isEmpty();
        betrag = LeseBetrag(r.GetT3());
        LeseRegelFlag(r.GetRegelFlag());
        break;
    case 11:
        vzweckTestText = r.GetT2();
        vzweckTest = true;
        // Kind 11 keeps the payee in E1, because here it is the result of the rule and not a
        // condition.
        empfaenger = r.GetE1();
        LeseRegelFlag(r.GetRegelFlag());
        break;
    default: break;
    }
    // Comes last because the lookups depend on the kind and the ids read above.
    NamenLaden(r.GetDatabase());
    return true;
}

// Returns false only when the rule's row no longer exists, and then nothing is written. Open
// placeholders are not checked here; that is left to KannAktiv and NachKlick.
bool TRegelEditorZustand::Speichern(TDzoRegeln& r, bool* hypoOhneBedingung)
{
    if (hypoOhneBedingung)
        *hypoOhneBedingung = false;
    if (regelId != 0) {
        r.Refresh();
        if (!r.Seek(regelId))
            return false;
    } else {
        const int sort = r.GetNextSortID();
        r.New();
        // The state takes over the new row's id, so saving again updates this row instead of
        // adding another.
        regelId = r.GetID();
        r.SetSortID(sort);
    }
    // This 0 remains for the system kinds; kinds 6 to 12 replace it with their own account below.
    r.SetKontoID(0);
    r.SetAktiv(aktiv);
    if (typ == 2) {
        r.SetT1(umbuchungUebernehmen ? QStringLiteral("Umbuchung") : QString());
        r.SetT2(splittUebernehmen ? QStringLiteral("Splitbuchung") : QString());
    }
    if (typ >= 6 && typ <= 12) {
        r.SetSystemRegel(false);
        r.SetBenennung(benennung.trimmed().isEmpty() ? StandardName(typ) : benennung.trimmed());
        r.SetTypNr(typ);
        r.SetKontoID(konto);
        // The row may have held another kind before, so every field that depends on the kind is
        // emptied first; otherwise old values would be read with a new meaning.
        r.SetT1(QString());
        r.SetT2(QString());
        r.SetT3(QString());
        r.SetE1(0);
        r.SetRegelFlag(QString());
        const QString t3 = betragTest ? BetragText(betrag) : QString();
        switch (typ) {
        case 6:
            r.SetT1(QString::number(zeileA));
            r.SetT2(QString::number(zeileB));
            break;
        case 7: r.SetT1(QString::number(empfZeile)); break;
        case 8:
            r.SetT1(empfTest ? empfTestText : QString());
            r.SetT2(vzweckTest ? vzweckTestText : QString());
            r.SetT3(t3);
            r.SetE1(kategorie);
            r.SetRegelFlag(RegelFlag());
            break;
        case 9:
        case 10:
        case 12:
            r.SetT1(QString::number(empfaenger));
            r.SetT2(vzweckTest ? vzweckTestText : QString());
            r.SetT3(t3);
            r.SetE1(typ == 12 ? hypoKonto : vorlageBuchung);
            r.SetRegelFlag(RegelFlag());
            // Payee "Unbekannt" with both other tests off would leave a loan rule without a
            // condition, so it is stored inactive and the caller is told. This has to follow the
            // SetAktiv above, which it overrides; the state's own aktiv keeps its value.
            if (typ == 12 && empfaenger == -1 && !vzweckTest && !betragTest) {
                r.SetAktiv(false);
                if (hypoOhneBedingung)
                    *hypoOhneBedingung = true;
            }
            break;
        // T3 stays empty even when betragTest is on, since kind 11 carries that switch in its
        // flag.
        case 11:
            r.SetT2(vzweckTestText);
            r.SetRegelFlag(RegelFlag());
            r.SetE1(empfaenger);
            break;
        default: break;
        }
    }
    r.Post();
    r.Refresh();
    return true;
}

// Appends a number when rules whose names start the same way exist. With "Kategorie Auto zuordnen"
// and "Kategorie Auto zuordnen (2)" stored, the count is 2 and the suggestion ends in " (3)".
// Without a database or after a failed query the plain name is returned.
QString TRegelEditorZustand::VorschlagName(TVXDatabase* db, const QString& kategorieName)
{
    const QString name = QStringLiteral("Kategorie ") + kategorieName + QStringLiteral(" zuordnen");
    if (!db)
        return name;
    // The name is user text: its wildcards match only themselves.
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    if (!OpenBound(q.get(), QStringLiteral("SELECT Count(*) FROM Regeln WHERE Benennung LIKE :muster"),
                   {BindText(QStringLiteral("muster"), jet::JetLikeEscape(name) + QLatin1Char('*'))}))
        return name;
    // Count(*) yields one row even when nothing matches, so the field can be read without testing
    // the record count.
    const int n = q->GetDataSet()->Field(0).AsInteger();
    return n > 0 ? name + QStringLiteral(" (%1)").arg(n + 1) : name;
}

// Category 1 of the booking picks the kind: 1 gives a split rule (9), 2 a transfer rule (10), 100
// and above a category rule (8). When no rule can be made the result is empty and meldung holds
// the text for the user; otherwise meldung is empty.
std::optional<TRegelEditorZustand> TRegelEditorZustand::AusBuchung(TVXDatabase* db, int buchungId, int kategorieId1, int empfAdressId, double betragEUR,
                                                                   const QString& empfaengerName, const QString& kategorieName, const QString& vzweck,
                                                                   QString& meldung)
{
    meldung.clear();
    if (kategorieId1 == 0) {
        meldung = QStringLiteral("Anhand dieser Buchung kann keine automatische Regel erstellt werden.");
        return std::nullopt;
    }
    // Kinds 9 and 10 are built around the payee, and payee 0 would be an open placeholder.
    if ((kategorieId1 == 1 || kategorieId1 == 2) && empfAdressId == 0) {
        meldung = QStringLiteral("Anhand dieser Buchung kann keine automatische Regel erstellt werden.\r\nEs fehlt der Empfänger!");
        return std::nullopt;
    }
    TRegelEditorZustand z;
    // Makes NeuerTyp carry the booking's values over when the user picks another kind.
    z.ausBuchung = true;
    z.konto = 0;
    z.aktiv = true;
    const QString zweck = vzweck.trimmed();
    z.vzweckTest = !zweck.isEmpty();
    z.vzweckTestText = zweck;
    // An amount of 0 suggests no amount test; any other amount is tested exactly until a tolerance
    // is set.
    z.betragTest = betragEUR != 0;
    z.betrag = betragEUR;
    if (kategorieId1 == 1 || kategorieId1 == 2) {
        z.typ = kategorieId1 == 1 ? 9 : 10;
        z.empfaenger = empfAdressId;
        z.empfaengerText = empfaengerName.trimmed();
        // The booking itself becomes the template whose split or transfer the rule repeats.
        z.vorlageBuchung = buchungId;
    } else if (kategorieId1 >= 100) {
        z.typ = 8;
        z.kategorie = kategorieId1;
        z.kategorieText = kategorieName;
        const QString empf = empfaengerName.trimmed();
        z.empfTest = !empf.isEmpty();
        z.empfTestText = empf;
        // Kind 8 tests the payee by text and does not use the id, but it is filled in so that it
        // is there after a change to a kind that needs it.
        z.empfaenger = empfAdressId;
        z.empfaengerText = empf;
        z.benennung = VorschlagName(db, kategorieName);
    } else {
        // The built-in categories 3 to 99 suggest no kind: the category rule with nothing chosen.
        z.typ = 8;
    }
    // The suggestion starts out active; this takes that back when something is still missing, for
    // example when the category rule has no test at all.
    z.NachKlick();
    return z;
}

} // namespace px::bookings
