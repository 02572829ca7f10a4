/*
 * Turns a payment template into XML and back, mails the saved file, and opens a filled, locked
 * order form for each template imported. SendMail attaches the file named by FileName, which
 * SaveToFile and LoadFromFile set only on success, so one of them has to come first. LoadFromFile
 * passes the bytes to LoadFromBytes, which checks and fills the fields as it goes; after a false
 * return they may be partly replaced. The error text is shared state: ImportZahlungsvorlagen shows
 * it to the user when a load fails and skips the file silently when it is empty. Amounts are text
 * with a decimal comma in the fields and a decimal point in the file.
 */
#include "payments/mail/uPaymentRequest.h"

#include "base/GuiParams.h"
#include "base/MsgBox.h"
#include "base/NumberHelpers.h"
#include "base/XmlLimits.h"
#include "controls/inputs/FltInput.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/settings/uObjUser.h"
#include "payments/frames/frmEUUeberweisung.h"
#include "payments/frmNeuerAuftrag.h"
#include "platform/CodePage.h"
#include "platform/RegularFile.h"
#include "shell/global/uShellGlobals.h"
#include "shell/net/uMAPI.h"

#include <QDir>
#include <QPushButton>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace px::payments {

namespace {

// The encoding named here has to match the one SaveToFile writes in, since LoadFromBytes picks the
// code page by it.
const QString kKopf = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>");

// Escaped for XML; characters Windows-1252 cannot hold as character references, characters XML
// cannot carry at all left out.
QString Xml(const QString& text)
{
    QString out;
    // Goes by whole code points, so a character stored as a surrogate pair becomes one reference:
    // U+1F600 gives &#128512;.
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case '&':
            out += QStringLiteral("&amp;");
            continue;
        case '<':
            out += QStringLiteral("&lt;");
            continue;
        case '>':
            out += QStringLiteral("&gt;");
            continue;
        case '"':
            out += QStringLiteral("&quot;");
            continue;
        default:
            break;
        }
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0xD800 && c < 0xE000) || c == 0xFFFE || c == 0xFFFF)
            continue;
        const QString s = QString::fromUcs4(&c, 1);
        // Encoding and decoding again shows whether Windows-1252 has the character: ü comes back
        // unchanged and is written as it is, Ł does not and becomes &#321;. ASCII needs no such
        // test.
        if (c < 0x80 || platform::decode(platform::encode(s, platform::CodePage::Windows1252), platform::CodePage::Windows1252) == s)
            out += s;
        else
            out += QStringLiteral("&#%1;").arg(quint32(c));
    }
    return out;
}

QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The blanks stand in front of the tag on the same line; the file has no line breaks of its own.
// Only the text is escaped, so the name must be a valid tag name.
QString Element(int blanks, const QString& name, const QString& text)
{
    return Blanks(blanks) + QLatin1Char('<') + name + QLatin1Char('>') + Xml(text) + QStringLiteral("</") + name + QLatin1Char('>');
}

// Looks at direct children only and takes the first of several. A null parent gives a null child,
// whose text() is empty, so optional elements can be read without a check.
QDomElement Kind(const QDomElement& e, const QString& name) { return e.isNull() ? QDomElement() : e.firstChildElement(name); }

// The purpose is written in pieces of 27, its lines as the order dialog shows them, and read back
// exactly: a piece of blanks is a line of blanks (the DOM drops such text, so the stream reader
// reads the pieces). Line breaks and tabs, which the XML reader would change, are read as the blanks
// the writer will write for them. The pieces are those of the order element the DOM reader takes:
// the root's first "Ueberweisung", else its first "Lastschrift".
QString ZweckAus(const QString& text, bool lastschrift)
{
    const QString art = lastschrift ? QStringLiteral("Lastschrift") : QStringLiteral("Ueberweisung");
    QString zweck;
    QXmlStreamReader x(text);
    // The number of open elements: the root is at 1, the order element at 2, its purpose pieces at
    // 3. Elements of the same name at another depth are therefore ignored.
    int tiefe = 0;
    bool drin = false, gesehen = false;
    while (!x.atEnd()) {
        const QXmlStreamReader::TokenType t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++tiefe;
            // gesehen stays set after the first match, so a second order element of the same name
            // adds nothing, just as firstChildElement would not return it.
            if (tiefe == 2 && !gesehen && x.name() == art)
                drin = gesehen = true;
            else if (tiefe == 3 && drin && x.name() == QLatin1String("Verwendungszweck")) {
                zweck += x.readElementText(QXmlStreamReader::IncludeChildElements);
                // readElementText has already consumed the end tag, so the branch for end elements
                // never sees it and the depth is corrected here.
                --tiefe;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (tiefe == 2)
                drin = false;
            --tiefe;
        }
    }
    // Done after reading, because a reference such as &#13; only becomes a character in the
    // reader. Each one is replaced by one blank, so the length and with it the cut into pieces of
    // 27 stays the same.
    for (QChar& c : zweck)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return zweck;
}

} // namespace

// Two decimals and a point whatever the system's locale: 1234.5 gives "1234.50".
QString TPaymentRequest::AmountToXml(double betrag) { return QString::number(betrag, 'f', 2); }

// Exchanges the first point only: "12.5" becomes "12,5", and a text that already has the comma
// stays as it is. GetXml needs this form, since it takes points for grouping.
QString TPaymentRequest::AmountFromXml(const QString& text)
{
    QString s = text;
    const qsizetype p = s.indexOf(QLatin1Char('.'));
    if (p >= 0)
        s[p] = QLatin1Char(',');
    return s;
}

QString TPaymentRequest::GetXml() const
{
    // Only 0 means a transfer; other values are written as "Lastschrift".
    const QString art = Art == 0 ? QStringLiteral("Ueberweisung") : QStringLiteral("Lastschrift");
    QString x = kKopf + QStringLiteral("<Auftrag>") + Element(5, QStringLiteral("AuftragID"), AuftragID);
    x += Blanks(5) + QLatin1Char('<') + art + QLatin1Char('>');
    const QString empf = IsNational ? QStringLiteral("EmpfaengerNational") : QStringLiteral("EmpfaengerEuro");
    x += Blanks(13) + QLatin1Char('<') + empf + QLatin1Char('>');
    x += Element(21, QStringLiteral("Name"), Name);
    x += Element(21, IsNational ? QStringLiteral("BLZ") : QStringLiteral("BIC"), BLZ);
    x += Element(21, IsNational ? QStringLiteral("KtNr") : QStringLiteral("IBAN"), KtNr);
    x += Blanks(13) + QStringLiteral("</") + empf + QLatin1Char('>');
    // The amount from the program's form: the decimal comma becomes the point, grouping goes.
    QString betrag = Betrag;
    // The points have to go before the comma is replaced, otherwise the new decimal point would be
    // removed too. "1.234,50" becomes "1234,50" and then "1234.50". Betrag must therefore hold the
    // comma form.
    betrag.remove(QLatin1Char('.'));
    betrag.replace(QLatin1Char(','), QLatin1Char('.'));
    x += Blanks(13) + QStringLiteral("<Betrag Waehrung = \"") + Xml(Waehrung) + QStringLiteral("\">") + Xml(betrag) + QStringLiteral("</Betrag>");
    // Cut before escaping, so an "&" counts as one character. 28 characters give pieces of 27 and
    // 1, and an empty purpose gives no element at all.
    for (qsizetype i = 0; i < Verwendungszweck.size(); i += 27)
        x += Element(13, QStringLiteral("Verwendungszweck"), Verwendungszweck.mid(i, 27));
    x += Blanks(5) + QStringLiteral("</") + art + QLatin1Char('>');
    if (HasRueckinfo) {
        // The recipient's name is written even when empty, because LoadFromBytes refuses a
        // "Rueckinfo" without that element. The other three are optional there and are left out
        // when empty.
        x += Blanks(5) + QStringLiteral("<Rueckinfo>") + Element(13, QStringLiteral("EmpfaengerName"), RiEmpfaengerName);
        if (!KundenInfo.isEmpty())
            x += Element(5, QStringLiteral("KundenInfo"), KundenInfo);
        if (!EMail.isEmpty())
            x += Element(5, QStringLiteral("EMail"), EMail);
        if (!PartnerID.isEmpty())
            x += Element(5, QStringLiteral("PartnerID"), PartnerID);
        x += Blanks(5) + QStringLiteral("</Rueckinfo>");
    }
    return x + QStringLiteral("</Auftrag>");
}

bool TPaymentRequest::SaveToFile(const QString& fileName)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure leaves an
    // existing template untouched.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly)) {
        m_error = f.errorString();
        return false;
    }
    f.write(platform::encode(GetXml(), platform::CodePage::Windows1252));
    // A failed write makes commit fail too, so this one check covers both.
    if (!f.commit()) {
        m_error = f.errorString();
        return false;
    }
    FileName = fileName;
    return true;
}

bool TPaymentRequest::LoadFromFile(const QString& fileName)
{
    // An object can load several files in turn, and a text left from the last one would be
    // reported as the reason for this one.
    m_error.clear();
    QByteArray bytes;
    // The size limit is applied while reading, so an oversized file is not loaded into memory
    // first.
    if (!platform::readRegularFile(fileName, kVorlageMaxBytes, bytes, m_error) || !LoadFromBytes(bytes))
        return false;
    FileName = fileName;
    return true;
}

bool TPaymentRequest::LoadFromBytes(const QByteArray& bytes)
{
    if (bytes.size() > kVorlageMaxBytes)
        return false;
    // Our files declare Windows-1252, older ones nothing (and are Windows-1252 too); UTF-8 when declared.
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF") || bytes.left(100).toLower().contains("encoding=\"utf-8\"");
    QString text = platform::decode(utf8 ? bytes.mid(bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0) : bytes,
                                    utf8 ? platform::CodePage::Utf8 : platform::CodePage::Windows1252);
    // The text is decoded by now, so the encoding named in the declaration no longer applies and
    // is removed before the parsers see it.
    if (text.startsWith(QLatin1String("<?xml"))) {
        const qsizetype ende = text.indexOf(QLatin1String("?>"));
        if (ende < 0)
            return false;
        text = text.mid(ende + 2);
    }
    // Outside input: no document type (and so no entities of its own), bounded depth.
    if (CheckXmlLimits(text, TXmlLimits{16, kVorlageMaxBytes}) != TXmlCheck::Ok)
        return false;
    // Built-in entities such as &amp; and character references arrive as plain characters and
    // pass; only a document type or an unresolved reference is refused. A syntax error ends this
    // loop as well and is then refused by setContent.
    QXmlStreamReader pruefen(text);
    while (!pruefen.atEnd())
        if (pruefen.readNext() == QXmlStreamReader::DTD || pruefen.tokenType() == QXmlStreamReader::EntityReference)
            return false;
    QDomDocument doc;
    if (!doc.setContent(text))
        return false;
    const QDomElement wurzel = doc.documentElement();
    if (wurzel.tagName() != QLatin1String("Auftrag"))
        return false;
    const QDomElement id = Kind(wurzel, QStringLiteral("AuftragID"));
    // The element has to be there but may be empty.
    if (id.isNull())
        return false;
    AuftragID = id.text();
    // A transfer wins when both kinds are present, and ZweckAus is told the choice through Art so
    // that it reads the same element.
    QDomElement auftrag = Kind(wurzel, QStringLiteral("Ueberweisung"));
    Art = 0;
    if (auftrag.isNull()) {
        auftrag = Kind(wurzel, QStringLiteral("Lastschrift"));
        if (auftrag.isNull())
            return false;
        Art = 1;
    }
    const QDomElement betrag = Kind(auftrag, QStringLiteral("Betrag"));
    if (betrag.isNull())
        return false;
    // A payment of the program's range with the point (or, in older files, the comma) before the cents.
    const QString zahl = betrag.text().trimmed();
    // The point is tried first and the comma only if that fails, so "12.5" and "12,5" are both
    // read.
    std::optional<std::int64_t> cents = BetragTextInCents(zahl, QLatin1Char('.'));
    if (!cents)
        cents = BetragTextInCents(zahl, QLatin1Char(','));
    // The one refusal in this method that sets an error text, so the import tells the user about
    // it. The quoted amount is cut to 40 characters, which keeps the message short whatever the
    // file contains.
    if (!cents || *cents <= 0) {
        m_error = QStringLiteral("Der Betrag \"%1\" ist kein Betrag, der bezahlt werden kann.").arg(zahl.left(40));
        return false;
    }
    Betrag = AmountFromXml(zahl);
    // The currency is the first attribute, whatever its name.
    const QDomNamedNodeMap attr = betrag.attributes();
    // Older files name this attribute differently, for example "Currency". Without an attribute
    // the currency is empty.
    Waehrung = attr.count() > 0 ? attr.item(0).nodeValue() : QString();
    Verwendungszweck = ZweckAus(text, Art == 1);
    const QDomElement national = Kind(auftrag, QStringLiteral("EmpfaengerNational"));
    // The national recipient is taken if present; otherwise there must be a European one. Both
    // fill the same fields, so for the latter BLZ holds the BIC and KtNr the IBAN.
    IsNational = !national.isNull();
    if (IsNational) {
        Name = Kind(national, QStringLiteral("Name")).text();
        BLZ = Kind(national, QStringLiteral("BLZ")).text();
        KtNr = Kind(national, QStringLiteral("KtNr")).text();
    } else {
        const QDomElement euro = Kind(auftrag, QStringLiteral("EmpfaengerEuro"));
        if (euro.isNull())
            return false;
        Name = Kind(euro, QStringLiteral("Name")).text();
        BLZ = Kind(euro, QStringLiteral("BIC")).text();
        KtNr = Kind(euro, QStringLiteral("IBAN")).text();
    }
    const QDomElement ri = Kind(wurzel, QStringLiteral("Rueckinfo"));
    // Without this element the four fields below keep what they held before the load; HasRueckinfo
    // tells whether they belong to this file.
    HasRueckinfo = !ri.isNull();
    if (HasRueckinfo) {
        const QDomElement empf = Kind(ri, QStringLiteral("EmpfaengerName"));
        if (empf.isNull())
            return false;
        RiEmpfaengerName = empf.text();
        KundenInfo = Kind(ri, QStringLiteral("KundenInfo")).text();
        EMail = Kind(ri, QStringLiteral("EMail")).text();
        PartnerID = Kind(ri, QStringLiteral("PartnerID")).text();
    }
    return true;
}

// Needs FileName from an earlier save or load. The error text is taken over after each attempt, so
// it replaces one left by those calls.
bool TPaymentRequest::SendMail()
{
    shell::TMAPI mail;
    mail.Subject = QStringLiteral("eMail Zahlungsvorlage");
    mail.Body = QStringLiteral("In der Anlage befindet sich eine eMail Zahlungsvorlage\r\nfür die Ausführung mit Pennox (ab Version 5.0).\r\n\r\n"
                               "Wenn Sie noch kein Korvani Pennox haben, können Sie unter\r\nder folgenden Adresse eine kostenlose Test-Version "
                               "herunterladen:\r\n")
                + guiText(QStringLiteral("UrlProdukt"));
    mail.Attachment = FileName;
    const bool ok = mail.Send();
    m_error = mail.LastError();
    return ok;
}

bool ImportZahlungsvorlagen(const QString& path, const TVorlageZeigen& zeigen)
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    // With no account table the ID is 0, which ends in the same message as having no usable
    // standard account.
    const int konto = konten ? konten->GetStandardKontoID(true, false) : 0;
    if (konto <= 0) {
        MsgBox(kVorlageNichtImportierbar, mtError, mbOk);
        return false;
    }
    const QFileInfo fi(path);
    // The last part of the path serves as a name filter, so both a single file and "*.xpf" work.
    // Sorting by name fixes the order in which the dialogs appear.
    const QStringList dateien = fi.dir().entryList({fi.fileName()}, QDir::Files, QDir::Name);
    if (dateien.isEmpty())
        return false;
    // A caller can pass its own function to show the dialog, as the tests do; otherwise it runs
    // modally and OK counts as accepted.
    const auto anzeigen = [&](QDialog& d) { return zeigen ? zeigen(&d) : d.exec() == QDialog::Accepted; };
    bool ergebnis = false;
    TPaymentRequest r;
    for (const QString& name : dateien) {
        if (!r.LoadFromFile(fi.dir().filePath(name))) {
            // A template refused for what it asks (its amount) says so; damaged files are passed over.
            if (!r.LastError().isEmpty())
                MsgBox(QStringLiteral("Die E-Mail-Zahlungsvorlage \"%1\" wird nicht ausgeführt:\r\n%2").arg(name, r.LastError()), mtInformation, mbOk);
            continue;
        }
        QString betrag = r.Betrag;
        const qsizetype p = std::max(betrag.lastIndexOf(QLatin1Char('.')), betrag.lastIndexOf(QLatin1Char(',')));
        if (p >= 0)
            betrag[p] = QLatin1Char(',');
        const double zahl = betrag.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        if (r.IsNational) {
            TFormNeuerAuftrag f(shell::MainWindow());
            f.SetAuftragsart(1);
            f.FKontoID = konto;
            f.FDatensatzID = 0;
            f.m.Ausfuehrungsart = 1;
            f.m.Online = konten->GetOnlineZugangByID(konto) > 0;
            f.Initialisieren(true, true);
            f.setWindowTitle(QStringLiteral("eMail Zahlungsvorlage"));
            f.EditEmpfaenger->setText(r.Name);
            // Setting a text from code does not move the focus, so what happens when the user
            // leaves the field is started by hand, here and for the bank code.
            f.EditEmpfaengerExit();
            f.EditEmpfKto->setText(r.KtNr);
            f.EditEmpfBLZ->setText(r.BLZ);
            f.EditEmpfBLZExit();
            f.EditBetrag->SetZahl(zahl);
            // The split follows the length of the field: at 27, "Rechnung 4711 vom 14.06.2024"
            // gives 27 characters in line one and "4" in line two.
            const int max = f.EditVerwendungszweck1->maxLength();
            f.EditVerwendungszweck1->setText(r.Verwendungszweck.left(max));
            f.EditVerwendungszweck2->setText(r.Verwendungszweck.mid(max, max));
            f.FAnforderung = r.HasRueckinfo;
            f.RiEmpfName = r.RiEmpfaengerName;
            f.RiKundenInfo = r.KundenInfo;
            f.RiEMail = r.EMail;
            f.RiPartnerID = r.PartnerID;
            f.AuftragsId = r.AuftragID;
            f.btnUebernehmen->setEnabled(false);
            // Read-only fields can still be set from code but not by the user, who can only accept
            // or reject what was asked for. The cast gives the list one common pointer type.
            for (QLineEdit* e : {f.EditEmpfaenger, f.EditEmpfKto, f.EditEmpfBLZ, static_cast<QLineEdit*>(f.EditBetrag),
                                 f.EditVerwendungszweck1, f.EditVerwendungszweck2})
                e->setReadOnly(true);
            // The order counts: Speichern runs only when the dialog was accepted and its FErgebnis
            // is 1. A cancelled or unsaved order leaves ergebnis as the earlier files set it.
            if (anzeigen(f) && f.FErgebnis == 1 && f.Speichern())
                ergebnis = true;
        } else {
            TfrmEUUeb d(shell::MainWindow());
            d.setWindowTitle(QStringLiteral("eMail Zahlungsvorlage"));
            TFrameEUUeberweisung* e = d.Frame;
            e->SetKontoID(konto);
            e->edtEmpfName->setText(r.Name);
            // For a European template these two fields hold the IBAN and the BIC.
            e->edtIBAN->setText(r.KtNr);
            e->edtBIC->setText(r.BLZ);
            e->edtWaehrung->setText(r.Waehrung);
            e->edtBetrag->SetAsFloat(zahl);
            const int max = e->edtVerwendungszweck1->maxLength();
            e->edtVerwendungszweck1->setText(r.Verwendungszweck.left(max));
            e->edtVerwendungszweck2->setText(r.Verwendungszweck.mid(max, max));
            // Filled by position, so the order here has to follow the members of Rueckinfo.
            e->Rueckinfo = {r.HasRueckinfo, r.RiEmpfaengerName, r.KundenInfo, r.EMail, r.PartnerID, r.AuftragID};
            for (QLineEdit* x : {e->edtEmpfName, e->edtIBAN, e->edtBIC, e->edtVerwendungszweck1, e->edtVerwendungszweck2})
                x->setReadOnly(true);
            e->edtBetrag->setReadOnly(true);
            // Unlike the national form, this one is not saved from here; an accepted dialog is
            // enough to count.
            if (anzeigen(d))
                ergebnis = true;
        }
    }
    // True as soon as one template went through, even if others were refused, skipped or
    // cancelled.
    return ergebnis;
}

} // namespace px::payments
