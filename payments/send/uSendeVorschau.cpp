/*
 * Writes the preview of a send run into a QTextDocument and hands it out as plain text or RTF. The
 * constructor writes the head; Baue then walks the jobs, opens a block whenever the account
 * changes and lets Auftrag write each job. Auftrag adds to the running sums m_soll and m_haben,
 * which Summen prints at the end of a block and Baue resets for the next one. The lines are
 * appended at the document's end through Zeile and Wert, so the order of calls is the order of the
 * text. Jobs of one account should arrive next to each other, or the account gets several blocks.
 */
#include "payments/send/uSendeVorschau.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "base/ProgramPaths.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoAusgangskorb.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>

namespace px::payments {

namespace {

// Can be null, so the callers test it and leave out the account details or the warning in that
// case.
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

QString BetragText(double betrag, const QString& waehrung)
{
    // The sign is dropped: -12.5 and 12.5 give the same text. Whether money leaves or arrives
    // shows in the kind of job and in the sum it is added to.
    return germanLocale().toString(std::fabs(betrag), 'f', 2) + QLatin1Char(' ') + waehrung;
}

// A day number of 0 or less counts as no date and is passed on as an empty text.
QString DatumOderNA(double tag) { return DateTextOrNA(tag > 0 ? formatDate(tag) : QString()); }

} // namespace

// Number of tabs that bring the text after a label to column 24, with tab stops every 8
// characters. "BLZ:" has 4 characters, leaving 20, and (20 + 7) / 8 gives 3 tabs: columns 8, 16
// and 24. "Zahlungspflichtiger:" has 20 and needs 1. A label of 24 or more characters gets none,
// so a text after it would follow without a gap.
int TabsNachLabel(const QString& label)
{
    const int rest = 24 - int(label.size());
    return rest <= 0 ? 0 : (rest + 7) / 8;
}

// Knows fixed pairs of unit and interval: "M" with 3 is quarterly, while "M" with 4 or "W" with 4
// gives "n/a". The unit is compared exactly, so a lower-case letter gives "n/a" too.
QString TurnusText(const QString& zeiteinheit, int turnus)
{
    if (zeiteinheit == QLatin1String("W")) {
        if (turnus == 1)
            return QStringLiteral("wöchentlich");
        if (turnus == 2 || turnus == 3)
            return QStringLiteral("alle %1 Wochen").arg(turnus);
    } else if (zeiteinheit == QLatin1String("M")) {
        switch (turnus) {
        case 1: return QStringLiteral("jeden Monat");
        case 2: return QStringLiteral("alle 2 Monate");
        case 3: return QStringLiteral("vierteljährlich");
        case 6: return QStringLiteral("halbjährlich");
        case 12: return QStringLiteral("jährlich");
        default: break;
        }
    }
    return QStringLiteral("n/a");
}

TSendeVorschau::TSendeVorschau(double jetzt, const QString& datenbankDatei) : m_doc(std::make_unique<QTextDocument>())
{
    // The columns are made with tabs and the rules with repeated characters, so they depend on a
    // font with equal character widths.
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(10);
    m_doc->setDefaultFont(f);
    const QString linie(74, QLatin1Char('-'));
    Zeile(linie);
    Titel(QStringLiteral("Transaktionsprotokoll"), QString(), Fett);
    const QDateTime t = dateTimeFromDayNumber(jetzt);
    Wert(QStringLiteral("Erstellung:"), t.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    Wert(QStringLiteral("Datenbankdatei:"), ChangeDbExt(datenbankDatei, QString()));
    Zeile(linie);
    Zeile(QString());
}

// Defined here because the unique_ptr needs the complete QTextDocument type to delete it.
TSendeVorschau::~TSendeVorschau() = default;

// Appends one line as a block of its own; `stil` is a set of bits, so Fett | Kursiv gives both.
void TSendeVorschau::Zeile(const QString& text, int stil)
{
    QTextCursor c(m_doc.get());
    c.movePosition(QTextCursor::End);
    // A new QTextDocument already contains one empty block. The first line fills it, and without
    // this test the preview would start with a blank line.
    if (!m_leer)
        c.insertBlock();
    m_leer = false;
    QTextCharFormat f;
    f.setFontWeight(stil & Fett ? QFont::Bold : QFont::Normal);
    f.setFontItalic(stil & Kursiv);
    f.setFontUnderline(stil & Unterstrichen);
    c.insertText(text, f);
}

// Label and text share one style here, unlike in Wert, where the style applies to the value alone.
void TSendeVorschau::Titel(const QString& label, const QString& text, int stil)
{
    Zeile(label + QString(TabsNachLabel(label), QLatin1Char('\t')) + text, stil);
}

// Zeile starts the line with the label in its default style; the value is then inserted at the
// document's end without a new block, so both stand on the same line in different formats.
void TSendeVorschau::Wert(const QString& label, const QString& wert, int stil)
{
    Zeile(label + QString(TabsNachLabel(label), QLatin1Char('\t')));
    QTextCursor c(m_doc.get());
    c.movePosition(QTextCursor::End);
    QTextCharFormat f;
    f.setFontWeight(stil & Fett ? QFont::Bold : QFont::Normal);
    f.setFontItalic(stil & Kursiv);
    f.setFontUnderline(stil & Unterstrichen);
    c.insertText(wert, f);
}

// The plain text keeps the tabs and line breaks but loses bold, italic and underline.
QString TSendeVorschau::Text() const { return m_doc->toPlainText(); }

// Closes an account's block. Jobs without an account (0) get just the blank line and no sums. The
// sums are printed but not reset here; Baue does that when the next block starts.
void TSendeVorschau::Summen(int konto)
{
    Zeile(QStringLiteral(" "));
    if (konto == 0)
        return;
    const QString linie(41, QLatin1Char('='));
    Zeile(linie);
    Wert(QStringLiteral("Summe Soll:"), BetragText(m_soll, QStringLiteral("EUR")), Fett | Kursiv);
    Wert(QStringLiteral("Summe Haben:"), BetragText(m_haben, QStringLiteral("EUR")), Fett | Kursiv);
    Zeile(linie);
    Zeile(QStringLiteral(" "));
}

// Compares each job with the account of the one before. Jobs for accounts 3, 3, 5 give a block for
// 3, its sums when 5 appears, then a block for 5 whose sums follow after the loop. An empty list
// adds nothing, not even the closing line.
void TSendeVorschau::Baue(const QList<TSendeAuftrag>& jobs)
{
    for (const TSendeAuftrag& s : jobs) {
        if (s.a.KontoID != m_konto) {
            // -1 means no block has been opened yet, so there are no sums to print; 0 cannot serve
            // for this, as it stands for jobs without an account.
            if (m_konto != -1)
                Summen(m_konto);
            m_soll = m_haben = 0;
            m_konto = s.a.KontoID;
            if (m_konto > 0 && Konten()) {
                QString name, blz, nr, zugang;
                Konten()->GetKontoBeschreibung(m_konto, name, blz, nr, zugang);
                Titel(QStringLiteral("Auftraggeberkonto:"), name, Fett | Unterstrichen);
                Wert(QStringLiteral("BLZ:"), blz);
                Wert(QStringLiteral("Konto-Nr.:"), nr);
                Wert(QStringLiteral("Zugangsart:"), zugang);
            } else {
                Titel(QStringLiteral("Auftraggeberkonto:"), QStringLiteral("-kontounabhängig-"), Fett | Unterstrichen);
            }
        }
        Auftrag(s);
    }
    if (!jobs.isEmpty()) {
        Summen(m_konto);
        Zeile(QStringLiteral("Ende des Transaktionsprotokolls."));
    }
}

// The codes are alternatives: one that the account supports is enough to suppress the hint.
// Without an account or account data nothing can be checked, so no hint appears. The hint is just
// a line in the text and does not take the job out of the run.
void TSendeVorschau::Warnung(int konto, const QStringList& codes, const QString& text)
{
    if (!Konten() || konto <= 0)
        return;
    for (const QString& c : codes)
        if (Konten()->SupportsGV(konto, c))
            return;
    Titel(text.isEmpty() ? QStringLiteral("Diese Funktion wird evtl. nicht von der Bank unterstützt!") : text, QString(), Kursiv);
}

// The caller supplies the labels because the same two fields are shown as BLZ and Konto-Nr. for
// domestic payments and as BIC and IBAN for EU transfers.
void TSendeVorschau::Zahlungswerte(const online::TAuftrag& a, const QString& empfLabel, const QString& blzLabel, const QString& ktoLabel)
{
    Wert(empfLabel, a.AkEmpfName);
    Wert(blzLabel, a.AkEmpfBLZ);
    Wert(ktoLabel, a.AkEmpfKtoNr);
    Wert(QStringLiteral("Betrag:"), BetragText(a.AkBetrag, a.AkBetragWK));
    // The first two 27-character lines of the purpose.
    Wert(QStringLiteral("Verwendungszweck 1:"), GetZweckZeile(0, a.AkText));
    Wert(QStringLiteral("Verwendungszweck 2:"), GetZweckZeile(1, a.AkText));
}

// Writes one job and adds its amount to the block's sums where the kind calls for it. Baue must
// have opened the account's block first, or the amount lands in the previous account's sums.
void TSendeVorschau::Auftrag(const TSendeAuftrag& s)
{
    const online::TAuftrag& a = s.a;
    const int k = a.KontoID;
    Zeile(QStringLiteral(" "));
    const QString ursprung = s.ursprung == 1 ? QStringLiteral("(intern. Terminauftrag)")
                             : s.ursprung == 2 ? QStringLiteral("(intern. Dauerauftrag)")
                                               : QString();
    const QString empf = QStringLiteral("Empfänger:"), blz = QStringLiteral("BLZ:"), kto = QStringLiteral("Konto-Nr.:");
    // Only euro amounts go into the sums.
    const bool euro = a.AkBetragWK == QLatin1String("EUR");
    // A transfer of 100 USD is listed with its amount but leaves the sums unchanged, so they can
    // be lower than the amounts above them suggest.
    auto soll = [&] { if (euro) m_soll += a.AkBetrag; };
    auto haben = [&] { if (euro) m_haben += a.AkBetrag; };
    switch (a.Vorgang) {
    case AkVorgang::Nachricht:
        Titel(QStringLiteral("Mitteilung"), QString(), Fett);
        // Shows just the first line of the message; the dots are added even if the text ends
        // there.
        Wert(QStringLiteral("Text:"), GetZweckZeile(0, a.AkText) + QStringLiteral("..."));
        Warnung(k, {QStringLiteral("MEL"), QStringLiteral("KDM")});
        break;
    case AkVorgang::Ueberweisung:
        Titel(QStringLiteral("Überweisung"), ursprung, Fett);
        Zahlungswerte(a, empf, blz, kto);
        Warnung(k, {QStringLiteral("UEB")});
        soll();
        break;
    case AkVorgang::EUUeberweisung:
        Titel(QStringLiteral("EU-Überweisung"), ursprung, Fett);
        Zahlungswerte(a, empf, QStringLiteral("BIC:"), QStringLiteral("IBAN:"));
        Warnung(k, {QStringLiteral("ESU")});
        soll();
        break;
    case AkVorgang::Lastschrift:
        Titel(QStringLiteral("Lastschrift"), ursprung, Fett);
        Zahlungswerte(a, QStringLiteral("Zahlungspflichtiger:"), blz, kto);
        // Either code will do, so the hint appears only if the account supports neither.
        Warnung(k, {QStringLiteral("LAS"), QStringLiteral("SLA")});
        haben();
        break;
    case AkVorgang::SammelUeberweisung:
    case AkVorgang::SammelLastschrift: {
        const bool ueb = a.Vorgang == AkVorgang::SammelUeberweisung;
        Titel(ueb ? QStringLiteral("Sammelüberweisung") : QStringLiteral("Sammellastschrift"), QString(), Fett);
        Wert(QStringLiteral("Gesamtbetrag:"), BetragText(a.AkBetrag, a.AkBetragWK), Kursiv | Unterstrichen);
        Warnung(k, {ueb ? QStringLiteral("SUB") : QStringLiteral("SLA")});
        // The head's amount counts once; the members are listed, not summed again.
        for (const online::TAuftrag& m : s.member) {
            Zeile(QStringLiteral(" "));
            Zahlungswerte(m, ueb ? empf : QStringLiteral("Zahlungspflichtiger:"), blz, kto);
        }
        ueb ? soll() : haben();
        break;
    }
    // The three kinds share a layout but not their effect: setting up adds the amount to Soll,
    // deleting has its own bank code and adds nothing, and 42 gets neither a sum nor a hint.
    case AkVorgang::DauerauftragNeu:
    case 42:
    case AkVorgang::DauerauftragLoeschen:
        Titel(a.Vorgang == AkVorgang::DauerauftragNeu ? QStringLiteral("Dauerauftrag einrichten")
              : a.Vorgang == 42                       ? QStringLiteral("Dauerauftrag ändern")
                                                      : QStringLiteral("Dauerauftrag löschen"),
              QString(), Fett);
        Zahlungswerte(a, empf, blz, kto);
        Wert(QStringLiteral("Erstmals:"), DatumOderNA(a.AkErstmals));
        Wert(QStringLiteral("Turnus:"), TurnusText(a.AkZeiteinheit, a.AkTurnus));
        Wert(QStringLiteral("Letztmals:"), DatumOderNA(a.AkLetztmals));
        if (a.Vorgang == AkVorgang::DauerauftragNeu) {
            Warnung(k, {QStringLiteral("DAE")});
            soll();
        } else if (a.Vorgang == AkVorgang::DauerauftragLoeschen) {
            Warnung(k, {QStringLiteral("DAL")});
        }
        break;
    // Same split as for the standing orders above: only a new order counts towards Soll, and 52
    // has no hint.
    case AkVorgang::TerminauftragNeu:
    case 52:
    case AkVorgang::TerminauftragLoeschen:
        Titel(a.Vorgang == AkVorgang::TerminauftragNeu ? QStringLiteral("Terminauftrag einrichten")
              : a.Vorgang == 52                        ? QStringLiteral("Terminauftrag ändern")
                                                       : QStringLiteral("Terminauftrag löschen"),
              QString(), Fett);
        Zahlungswerte(a, empf, blz, kto);
        Wert(QStringLiteral("Termin:"), formatDate(a.Termin));
        if (a.Vorgang == AkVorgang::TerminauftragNeu) {
            Warnung(k, {QStringLiteral("TUE")});
            soll();
        } else if (a.Vorgang == AkVorgang::TerminauftragLoeschen) {
            Warnung(k, {QStringLiteral("TUL")});
        }
        break;
    case AkVorgang::Saldo:
        Titel(QStringLiteral("Saldenabfrage"), QString(), Fett);
        Warnung(k, {QStringLiteral("SAL")});
        break;
    case AkVorgang::Umsaetze:
        Titel(QStringLiteral("Umsatzabfrage"), QString(), Fett);
        if (Konten()) {
            double ab = 0, lu = 0;
            int n = 0, art = 0, genau = 0;
            Konten()->GetOnlineEinstellungen(k, ab, lu, n, art, genau);
            // Takes the later of the two days. floor cuts the time of day from lu, so with ab =
            // 45000 and lu = 45010.6 the date shown is that of day 45010.
            Wert(QStringLiteral("Ab Datum:"), formatDate(std::max(ab, std::floor(lu))));
        }
        Warnung(k, {QStringLiteral("KAZ")});
        break;
    case AkVorgang::Bestand:
        Titel(QStringLiteral("Bestandabfrage Termin/Dauer"), QString(), Fett);
        // Two calls on purpose: with both codes in one call, support for one query would hide the
        // hint about the other.
        Warnung(k, {QStringLiteral("TUB")}, QStringLiteral("Bestandsabfrage Termin wird evtl. nicht von der Bank unterstützt!"));
        Warnung(k, {QStringLiteral("DAB")}, QStringLiteral("Bestandsabfrage Dauer wird evtl. nicht von der Bank unterstützt!"));
        break;
    case AkVorgang::Depot:
        Titel(QStringLiteral("Depotabfrage"), QString(), Fett);
        break;
    case AkVorgang::Kurse:
        Titel(QStringLiteral("Kursaktualisierung"), QString(), Fett);
        break;
    default:
        // A kind without a layout of its own is still listed by its number, so it does not vanish
        // from the preview.
        Titel(QStringLiteral("Transaktion:"), QString::number(a.Vorgang), Fett);
        break;
    }
}

// Turns the document into RTF by hand: one group in braces per run of equally formatted text and
// one \par per block. A style ends with its group, so it needs no switching off. An empty line has
// no fragments and yields just the \par.
QString TSendeVorschau::Rtf() const
{
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20\n");
    auto escape = [](const QString& t) {
        QString r;
        for (const QChar ch : t) {
            if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}'))
                r += QLatin1Char('\\') + QString(ch);
            else if (ch == QLatin1Char('\t'))
                r += QStringLiteral("\\tab ");
            else if (ch.unicode() < 128)
                r += ch;
            else
                r += QStringLiteral("\\u%1?").arg(qint16(ch.unicode()));
        }
        return r;
    };
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            const bool fett = cf.fontWeight() >= QFont::Bold, kursiv = cf.fontItalic(), unter = cf.fontUnderline();
            const QString stil = (fett ? QStringLiteral("\\b") : QString()) + (kursiv ? QStringLiteral("\\i") : QString()) +
                                 (unter ? QStringLiteral("\\ul") : QString());
            // The space ends the control word and is not shown: "{\b Summe}". Without it the
            // reader would take \bSumme for one unknown word. Unstyled text gets no space, since
            // there it would be printed.
            out += QStringLiteral("{") + (stil.isEmpty() ? QString() : stil + QLatin1Char(' ')) + escape(f.text()) + QStringLiteral("}");
        }
        out += QStringLiteral("\\par\n");
    }
    return out + QStringLiteral("}");
}

} // namespace px::payments
