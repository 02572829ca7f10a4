#pragma once
// The e-mail payment template (".xpf"): a small XML file by which a user asks somebody else to pay
// him; written, read back and handed to the mail program as an attachment.
#include <QByteArray>
#include <QString>
#include <functional>

class QDialog;

namespace px::payments {

class TFormNeuerAuftrag;

inline const QString kVorlageNichtImportierbar = QStringLiteral("E-Mail-Zahlungsvorlage kann nicht importiert werden.");
// A template is a few hundred bytes; anything far larger is no template.
constexpr qint64 kVorlageMaxBytes = 64 * 1024;

class TPaymentRequest {
public:
    QString AuftragID;
    int Art = 0; // 0 transfer, 1 direct debit
    QString Betrag; // "1234,50": decimal comma, no grouping
    QString Waehrung = QStringLiteral("EUR");
    QString Verwendungszweck;
    QString Name, BLZ, KtNr; // BLZ/KtNr hold BIC/IBAN when not national
    bool IsNational = false;
    bool HasRueckinfo = false;
    QString RiEmpfaengerName, KundenInfo, EMail, PartnerID;
    QString FileName;

    // The file's text: an encoding declaration, then the template on one line, texts escaped.
    QString GetXml() const;
    // Replaces the file only when the new one is complete; FileName becomes it.
    bool SaveToFile(const QString& fileName);
    // False on any failure (missing, too large, a DTD, not well-formed, a required element missing).
    bool LoadFromFile(const QString& fileName);
    bool LoadFromBytes(const QByteArray& bytes);
    // Hands the file to the mail program; false when it refused (why in LastError).
    bool SendMail();
    QString LastError() const { return m_error; }

    // The amount of a number for the file ("1234.50") and back to the program's form ("1234,50").
    static QString AmountToXml(double betrag);
    static QString AmountFromXml(const QString& text);

private:
    QString m_error;
};

// Opens an order dialog prefilled from every template matching the path (its file name may hold
// wildcards); true when one was confirmed. zeigen shows a dialog and returns whether it was
// confirmed (the program: exec).
using TVorlageZeigen = std::function<bool(QDialog* dialog)>;
bool ImportZahlungsvorlagen(const QString& path, const TVorlageZeigen& zeigen = {});

} // namespace px::payments
