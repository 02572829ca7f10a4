/*
 * Turns an XML document of payment orders into bookings and outbox orders of the open database.
 * TAuftraege checks the size and depth of the text, parses it and wraps each BusinessTransaction
 * in a TAuftrag, which reads its fields from the XML on demand. Verarbeite works in two passes: it
 * looks up the accounts and checks the orders, asks the user once for the whole list, then stores
 * each accepted order in a transaction of its own. Bringing the window to the front and the
 * account wizard go through a replaceable TAuftragUmgebung, held in one process-wide pointer.
 */
#include "shell/automation/uAuftraege.h"

#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/PaymentTexts.h"
#include "base/XmlLimits.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace px::shell {

namespace {

// Returns a reference to the pointer itself so that SetAuftragUmgebung can replace it. The static
// is built on first use, so a call before any installation finds the default environment instead
// of null.
std::shared_ptr<TAuftragUmgebung>& umgebung()
{
    static std::shared_ptr<TAuftragUmgebung> u = std::make_shared<TAuftragUmgebung>();
    return u;
}

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kMaxZweckZeilen = 14;      // one line and the 13 extension lines of an exchange record
// The largest amount accepted: Pruefe compares with >, so exactly this value still passes.
constexpr double kMaxBetrag = 99999999.99;
// An order document nests five levels; a megabyte holds thousands of orders.
constexpr TXmlLimits kAuftragLimits{32, 1 << 20};

// Both length bounds are inclusive. The range '0' to '9' is compared directly because
// QChar::isDigit would also accept the digits of other scripts.
bool NurZiffern(const QString& s, int min, int max)
{
    if (s.size() < min || s.size() > max)
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// An empty text passes, so a blank purpose line is allowed; Pruefe tests the payee's name for
// emptiness separately.
bool ZahlungsText(const QString& s)
{
    for (QChar c : s)
        if (!IsErweitertesZahlungsZeichen(c))
            return false;
    return true;
}

// The payee's address through the address book: found by name (and completed with new bank data)
// or created.
int FindOrCreateEmpfaenger(const QString& name, const QString& kontonummer, const QString& blz)
{
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    if (!adressen)
        throw std::runtime_error("Das Adressbuch ist nicht geöffnet.");
    // The call fills in adressId, the one result passed on. The remaining locals only give it
    // variables to work with and are dropped afterwards.
    QString b = blz, k = kontonummer, gefunden;
    bool eigen = false;
    int adressId = 0, buchungId = 0;
    adressen->FindOrCreateEmpfaenger(false, false, false, name, b, k, eigen, adressId, buchungId, gefunden);
    return adressId;
}

// The currency belongs to the search key, so an account with the right number and bank code in
// another currency may not match. An address book of accounts that is not open counts as not
// found. The exception ends the whole import, and Verarbeite answers it by offering the account
// wizard.
int FindeKonto(const TAuftrag& a)
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    const int id = konten ? konten->FindOnlineKontoID(a.BLZ(), a.KontoNummer(), a.Waehrung()) : 0;
    if (id <= 0)
        throw EAuftragNoAccountException(KontoNichtGefundenText(a.KontoNummer(), a.BLZ()));
    return id;
}

// Tag names are compared with exact case. Later code relies on this check: once it has passed, an
// order that is not IstLastschrift must be a transfer, which is how sign, type number and texts
// are chosen.
void PruefeTyp(const TAuftrag& a)
{
    if (a.Typ() != QStringLiteral("UEBERWEISUNG") && a.Typ() != QStringLiteral("LASTSCHRIFT"))
        throw EAuftragUnknownTypeException(QStringLiteral("GV ist nicht unterstützt."));
}

// An order that passed the first pass, with its account already resolved. The pointer refers into
// m_auftraege, so that list must not change while Verarbeite is running.
struct TVorbereitet {
    const TAuftrag* auftrag;
    int kontoId;
};

int Fehler(const QString& text)
{
    AuftragUmgebung().NachVorne();
    MsgBox(text, mtError, mbOk);
    return pxaOrderError;
}

// Asks before orders of another program reach the outbox. Without anyone at the screen the answer is
// no: the headless message box would take the first button.
bool Bestaetigt(const QList<TVorbereitet>& liste)
{
    // Swapping in nullptr hands back the current handler, which is put back at once. No message
    // may be shown between these two calls.
    auto handler = setMsgBoxHandler(nullptr);
    setMsgBoxHandler(handler);
    if (dynamic_cast<HeadlessMsgBoxHandler*>(handler.get()))
        return false;
    QString text = QStringLiteral("Ein anderes Programm möchte folgende Aufträge buchen und in den Ausgangskorb stellen:");
    for (const TVorbereitet& v : liste) {
        const TAuftrag& a = *v.auftrag;
        // Name and currency come from the other program and are escaped so that characters such as
        // < or & do not act as markup. An amount of 250.5 reads "250,50" here.
        text += kCrLf + (a.IstLastschrift() ? QStringLiteral("Lastschrift von ") : QStringLiteral("Überweisung an "))
            + a.EmpfName().toHtmlEscaped() + QStringLiteral(": ") + germanLocale().toString(a.Betrag(), 'f', 2)
            + QLatin1Char(' ') + a.BetragWaehrung().toHtmlEscaped();
    }
    text += kCrLf + QStringLiteral("Möchten Sie diese Aufträge übernehmen?");
    AuftragUmgebung().NachVorne();
    return MsgBox(text, mtConfirmation, mbYesNo) == mrYes;
}

} // namespace

bool TAuftragUmgebung::Angemeldet()
{
    return GlobalDatabase != nullptr;
}

// Null brings back the default environment, which keeps the pointer valid for AuftragUmgebung,
// where it is dereferenced without a test.
void SetAuftragUmgebung(std::shared_ptr<TAuftragUmgebung> u)
{
    umgebung() = u ? std::move(u) : std::make_shared<TAuftragUmgebung>();
}

TAuftragUmgebung& AuftragUmgebung()
{
    return *umgebung();
}

QString KontoNichtGefundenText(const QString& kontoNummer, const QString& blz)
{
    return QStringLiteral("Ein Online-Konto mit der Kontonummer:") + kontoNummer + QStringLiteral(" und BLZ:") + blz
        + QStringLiteral(" wurde nicht gefunden.");
}

// ---- TAuftrag ----

TAuftrag::TAuftrag(const QDomElement& transaktion)
{
    // The children are counted before either is assigned. With one or three of them both members
    // stay null, and the text getters then return empty strings. With two, their order does not
    // matter: the one that is not Ausgangskonto becomes the transaction, and its tag name is the
    // type.
    QList<QDomElement> kinder;
    for (QDomElement e = transaktion.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        kinder << e;
    if (kinder.size() != 2)
        return;
    for (const QDomElement& e : kinder) {
        if (e.tagName() == QStringLiteral("Ausgangskonto"))
            m_konto = e;
        else
            m_gv = e;
    }
}

QString TAuftrag::KindText(const QDomElement& e, const QString& name) const
{
    return e.firstChildElement(name).text();
}

QString TAuftrag::BLZ() const { return KindText(m_konto, QStringLiteral("BLZ")); }
QString TAuftrag::KontoNummer() const { return KindText(m_konto, QStringLiteral("KontoNummer")); }

// Only a missing element means EUR. An element that is present but empty gives an empty currency,
// which then goes into the account search and the comparison in Pruefe. BetragWaehrung treats its
// attribute the same way.
QString TAuftrag::Waehrung() const
{
    const QDomElement w = m_konto.firstChildElement(QStringLiteral("Waehrung"));
    return w.isNull() ? QStringLiteral("EUR") : w.text();
}

double TAuftrag::Betrag(bool* ok) const
{
    // One leading sign is dropped, so "-12.50" and "12.50" both give 12.5. The direction of the
    // payment comes from the type, and Verarbeite sets the sign from that.
    QString t = KindText(m_gv, QStringLiteral("Betrag")).trimmed();
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    const int punkt = t.indexOf(QLatin1Char('.'));
    const QString ganz = punkt < 0 ? t : t.left(punkt);
    const QString rest = punkt < 0 ? QString() : t.mid(punkt + 1);
    bool gut = !ganz.isEmpty() && NurZiffern(ganz, 1, 12) && (rest.isEmpty() || NurZiffern(rest, 1, 12));
    const double wert = gut ? (ganz + QLatin1Char('.') + (rest.isEmpty() ? QStringLiteral("0") : rest)).toDouble(&gut) : 0;
    if (ok)
        *ok = gut;
    return gut ? wert : 0;
}

QString TAuftrag::BetragWaehrung() const
{
    const QDomElement b = m_gv.firstChildElement(QStringLiteral("Betrag"));
    return b.hasAttribute(QStringLiteral("Waehrung")) ? b.attribute(QStringLiteral("Waehrung")) : QStringLiteral("EUR");
}

QStringList TAuftrag::Zwecke() const
{
    QStringList out;
    for (QDomElement z = m_gv.firstChildElement(QStringLiteral("Zweck")); !z.isNull();
         z = z.nextSiblingElement(QStringLiteral("Zweck")))
        out << z.text();
    return out;
}

// The lines are joined without a separator; the padding is what marks where the first one ends.
// "Miete" and "Mai" become "Miete", 22 blanks and "Mai", 30 characters in all. A single short line
// therefore ends in blanks.
QString TAuftrag::Zweck() const
{
    const QStringList z = Zwecke();
    if (z.isEmpty())
        return QString();
    QString out = z.first().left(kZweckZeilenLaenge).leftJustified(kZweckZeilenLaenge, QLatin1Char(' '));
    for (int i = 1; i < z.size(); ++i)
        out += z[i];
    return out;
}

QString TAuftrag::EmpfName() const { return KindText(m_gv.firstChildElement(QStringLiteral("Empfaenger")), QStringLiteral("Name")); }
QString TAuftrag::EmpfKontoNummer() const
{
    return KindText(m_gv.firstChildElement(QStringLiteral("Empfaenger")), QStringLiteral("KontoNummer"));
}
QString TAuftrag::EmpfBLZ() const { return KindText(m_gv.firstChildElement(QStringLiteral("Empfaenger")), QStringLiteral("BLZ")); }

// The defaults apply only when the element is missing. An empty element returns an empty text,
// which Pruefe refuses because it wants two digits.
QString TAuftrag::Textschluessel() const
{
    const QDomElement t = m_gv.firstChildElement(QStringLiteral("Textschluessel"));
    if (!t.isNull())
        return t.text();
    return IstLastschrift() ? QStringLiteral("05") : QStringLiteral("51");
}

// Returns the first reason found, so an order with several mistakes reports one at a time. The
// type is not examined here; PruefeTyp must have run before.
QString TAuftrag::Pruefe() const
{
    bool ok = false;
    const double betrag = Betrag(&ok);
    // An amount of 0.00 reads correctly as a number and is refused only by the comparison in
    // cents.
    if (!ok || !std::isfinite(betrag) || toCents(betrag) <= 0 || betrag > kMaxBetrag)
        return QStringLiteral("Der Betrag ist ungültig.");
    // The texts are compared exactly, so "eur" against "EUR" is refused.
    if (BetragWaehrung() != Waehrung())
        return QStringLiteral("Die Währung des Betrags passt nicht zum Konto.");
    const QString name = EmpfName();
    if (name.trimmed().isEmpty() || name.size() > kZweckZeilenLaenge || !ZahlungsText(name))
        return QStringLiteral("Der Name des Empfängers ist leer, länger als 27 Zeichen oder enthält ungültige Zeichen.");
    if (!NurZiffern(EmpfBLZ(), 8, 8))
        return QStringLiteral("Die Bankleitzahl des Empfängers muss aus 8 Ziffern bestehen.");
    if (!NurZiffern(EmpfKontoNummer(), 1, 10))
        return QStringLiteral("Die Kontonummer des Empfängers muss aus 1 bis 10 Ziffern bestehen.");
    const QStringList zwecke = Zwecke();
    if (zwecke.size() > kMaxZweckZeilen)
        return QStringLiteral("Der Verwendungszweck hat mehr als 14 Zeilen.");
    for (const QString& z : zwecke)
        if (z.size() > kZweckZeilenLaenge || !ZahlungsText(z))
            return QStringLiteral("Eine Zeile des Verwendungszwecks ist länger als 27 Zeichen oder enthält ungültige Zeichen.");
    if (!NurZiffern(Textschluessel(), 2, 2))
        return QStringLiteral("Der Textschlüssel muss aus 2 Ziffern bestehen.");
    return QString();
}

// ---- TAuftraege ----

TAuftraege::TAuftraege(const QString& xml)
{
    // Checked before the document tree is built: QDomDocument builds and frees it recursively.
    QString why;
    // Too large or too deep throws, and the exception reaches the creator of the object. Text that
    // is merely broken, or has another root element, leaves m_geladen false instead, and
    // Verarbeite reports that as pxaNoOrder.
    const TXmlCheck check = CheckXmlLimits(xml, kAuftragLimits, &why);
    if (check == TXmlCheck::TooLarge || check == TXmlCheck::TooDeep)
        throw EAuftragException(why);
    if (check == TXmlCheck::Broken)
        return;
    if (!m_doc.setContent(xml))
        return;
    m_geladen = m_doc.documentElement().tagName() == QStringLiteral("AUFTRAG");
    if (!m_geladen)
        return;
    // Only direct children of the root are taken. A document without any is still loaded, with an
    // empty list, and Verarbeite then returns pxaError.
    for (QDomElement e = m_doc.documentElement().firstChildElement(QStringLiteral("BusinessTransaction")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("BusinessTransaction")))
        m_auftraege << TAuftrag(e);
}

int TAuftraege::Verarbeite()
{
    if (!m_geladen)
        return pxaNoOrder;
    // Stays in force when an exception leaves the try block, so both handlers below end in
    // pxaError.
    int result = pxaError;
    try {
        // Everything is looked up and checked before anything is stored.
        QList<TVorbereitet> liste;
        bool fehler = false;
        for (int i = 0; i < m_auftraege.size(); ++i) {
            const TAuftrag& a = m_auftraege[i];
            // A missing account or an unsupported type throws and stops the import before anything
            // is stored, even if earlier orders were fine. A failure in Pruefe drops only that
            // order: if the second of three has a bad bank code, the message names "Auftrag 2",
            // the first and third go on, and the result is pxaOrderError at best.
            const int konto = FindeKonto(a);
            PruefeTyp(a);
            const QString grund = a.Pruefe();
            if (!grund.isEmpty()) {
                fehler = true;
                Fehler(QStringLiteral("Auftrag %1: ").arg(i + 1) + grund);
                continue;
            }
            liste << TVorbereitet{&a, konto};
        }
        if (liste.isEmpty())
            return fehler ? pxaOrderError : pxaError;
        // A refusal counts as pxaError, unless an order had already failed its check.
        if (!Bestaetigt(liste))
            return fehler ? pxaOrderError : pxaError;

        auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        auto* korb = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb);
        auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        bool erledigt = false;
        for (const TVorbereitet& v : liste) {
            const TAuftrag& a = *v.auftrag;
            const double betrag = a.Betrag();
            const double jetzt = nowDayNumber();
            // A booking without its outbox order is never left behind.
            TVXTransaction tx(GlobalDatabase);
            tKeyValueBearbeitung rq, an;
            rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
            rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
            rq.AddInteger(QStringLiteral("KontoId"), v.kontoId);
            rq.AddString(QStringLiteral("Inhaberkontoname"), konten->GetKontonameByID(v.kontoId));
            rq.AddInteger(QStringLiteral("EmpfAdressID"), FindOrCreateEmpfaenger(a.EmpfName(), a.EmpfKontoNummer(), a.EmpfBLZ()));
            rq.AddInteger(QStringLiteral("Standort"), 1);
            // A transfer of 250 is booked as -250 with Art 1, a direct debit of 250 as +250 with
            // Art 2. The outbox order below uses the same sign and number, and the two must stay
            // in step.
            rq.AddFloat(QStringLiteral("BetragEur"), a.IstLastschrift() ? betrag : -betrag);
            rq.AddInteger(QStringLiteral("Art"), a.IstLastschrift() ? 2 : 1);
            rq.AddString(QStringLiteral("Vorgang"), a.IstLastschrift() ? QStringLiteral("Lastschrift") : QStringLiteral("Überweisungsauftrag"));
            rq.AddString(QStringLiteral("Empfaenger"), a.EmpfName());
            rq.AddString(QStringLiteral("EmpfKontonummer"), a.EmpfKontoNummer());
            rq.AddString(QStringLiteral("EmpfBLZ"), a.EmpfBLZ());
            // Trimming removes the padding Zweck adds after a single short line. The outbox text
            // further down keeps it.
            rq.AddString(QStringLiteral("Verwendungszweck1bis8"), a.Zweck().trimmed());
            rq.AddFloat(QStringLiteral("Valuta"), jetzt);
            rq.AddFloat(QStringLiteral("Buchungsdatum"), jetzt);
            rq.AddString(QStringLiteral("Waehrung"), a.Waehrung());
            buchungen->ExecuteAktion(rq, an);
            // A negative RC means the booking failed. The transaction is rolled back, the reason
            // shown, and the loop goes on with the next order.
            if (an.GetInteger(QStringLiteral("RC")) < 0) {
                tx.Rollback();
                fehler = true;
                Fehler(an.GetString(QStringLiteral("RCText")));
                continue;
            }
            tKeyValueBearbeitung ak, akAn;
            ak.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
            ak.AddInteger(QStringLiteral("KontoId"), v.kontoId);
            ak.AddFloat(QStringLiteral("AkDatum"), jetzt);
            ak.AddInteger(QStringLiteral("AkAktiv"), 2);
            ak.AddString(QStringLiteral("AkEmpfName"), a.EmpfName());
            ak.AddString(QStringLiteral("AkEmpfBlz"), a.EmpfBLZ());
            ak.AddString(QStringLiteral("AkEmpfKtoNr"), a.EmpfKontoNummer());
            ak.AddFloat(QStringLiteral("AkBetrag"), a.IstLastschrift() ? betrag : -betrag);
            ak.AddInteger(QStringLiteral("BuchungsArt"), a.IstLastschrift() ? 2 : 1);
            ak.AddString(QStringLiteral("AkBetragWaehrung"), a.BetragWaehrung());
            ak.AddString(QStringLiteral("AkText"), a.Zweck());
            ak.AddString(QStringLiteral("TextSchluessel"), a.Textschluessel());
            // Links the outbox order to its booking. The id comes from the answer to the first
            // call, so the booking has to be made before the outbox order.
            ak.AddInteger(QStringLiteral("BuchungID"), an.GetInteger(QStringLiteral("BuchungID")));
            korb->KvbFunktion(ak, akAn);
            if (akAn.GetInteger(QStringLiteral("RC")) < 0) {
                tx.Rollback();
                fehler = true;
                Fehler(akAn.GetString(QStringLiteral("RCText")));
                continue;
            }
            // Each order commits on its own, so a later failure leaves this one stored.
            tx.Commit();
            erledigt = true;
        }
        // One failed order is enough for pxaOrderError, even when others were stored. A caller
        // must not read that code as "nothing was booked" and send the whole document again.
        result = fehler ? pxaOrderError : erledigt ? pxaOK : pxaError;
    } catch (const EAuftragNoAccountException& e) {
        // This handler has to stand before the one for std::exception, which would also catch this
        // type. The wizard does not resume the import: the result remains pxaError and the other
        // program has to call again.
        AuftragUmgebung().NachVorne();
        if (MsgBox(e.Message() + kCrLf
                       + QStringLiteral("Möchten Sie dieses Konto jetzt anlegen (danach starten Sie bitte den Importvorgang erneut)?"),
                   mtConfirmation, mbYesNo)
            == mrYes)
            AuftragUmgebung().KontoAssistent(false);
    } catch (const std::exception& e) {
        AuftragUmgebung().NachVorne();
        MsgBox(QString::fromUtf8(e.what()) + kCrLf + QStringLiteral("Der Importvorgang wurde abgebrochen."), mtError, mbOk);
    }
    return result;
}

} // namespace px::shell
