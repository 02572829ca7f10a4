#pragma once
// DTAUS payment files (the banks' exchange format on disk): one A record, one C record of 256 bytes
// per payment, one E record with control sums, 128-byte blocks without line ends, texts in the
// DTAUS character set (capitals, digits, a few signs and the code page 437 umlaut bytes).
// The writer refuses a value that does not fit its field instead of cutting it: a cut account
// number or amount would pay someone else. Widget-free; the dialogs sit in frmDta.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace px::payments {

// One payment read from a file; Erweiterungen holds every extension part, 29 characters each.
struct RecSatzC {
    QString Name, BLZ, Kontonummer, Verwendungszweck, AnzahlErweiterungen, Erweiterungen;
    double Betrag = 0; // currency units
};

namespace dta {
// Outcome codes of TDTAObject (ErrorCode).
constexpr int kOk = 0, kAbbruch = 1, kUnbekannt = 2, kSchreibIO = 129, kSchreibFehler = 130, kSicherungIO = 131,
              kSicherungFehler = 132, kLeseFehler = 133, kPruefsumme = 134, kEuroInfo = 135, kNichtGefunden = 136,
              kKeinDTA = 137, kFeldUngueltig = 138, kZweckZuLang = 139, kKeinePosten = 140;
// The fixed text of a code.
QString FehlerText(int code);
// The DTAUS character set: lower case raised, umlauts as 0x8E/0x99/0x9A/0xE1, anything else a blank.
QByteArray ToDTAText(const QString& text);
// Back again (trailing blanks removed).
QString FromDTAText(const QByteArray& bytes);
// A file name of the writer and the size above which a file is not read.
inline const QString kDateiName = QStringLiteral("DTAUS1");
constexpr qint64 kMaxDateiGroesse = 64LL * 1024 * 1024;
} // namespace dta

class TDTAObject {
public:
    virtual ~TDTAObject() = default;

    // Starts a new file for the sender; 0, or kFeldUngueltig when the bank code or the account
    // number is no number of at most 8 / 10 digits (the object then refuses every item).
    int Init(const QString& name, const QString& blz, const QString& bankName, const QString& kontonummer,
             const QString& backupFolder, bool euro);
    // The common part of adding a payment: 0, or the code of the refusal (ErrorText says which field).
    int AddItem(const QString& name, const QString& blz, const QString& kontonummer, const QString& zweck1,
                const QString& anzahlErweiterungen, const QString& erweiterung, double betrag);

    // The whole file: A, the C records in the order added, E with the control sums. Empty (with the
    // code set) when a sum does not fit the E record or the header was refused.
    QByteArray Datei();
    // Writes "DTAUS1" into the folder through a temporary file renamed into place, then the backup
    // copy "DTddmmyy.nnn" when a backup folder is set; 0 or the code of the failure.
    int Export(const QString& ordner);

    // Reads a file; 0 or the code (133-137). The items stay readable through GetItem.
    int LoadFile(const QString& path);
    int LoadBytes(const QByteArray& data);
    int GetCount() const { return int(m_c.size()); }
    RecSatzC GetItem(int n) const;

    int ErrorCode() const { return m_errorCode; }
    QString ErrorText() const { return m_errorText; }
    QString BLZ() const { return m_blz; }
    QString Kontonummer() const { return m_kontonummer; }
    QString Name() const { return m_name; }
    QString BankName() const { return m_bankName; }
    QString BackupFolder() const { return m_backupFolder; }
    QString BackupFileName() const { return m_backupFileName; }
    double FileDate() const { return m_fileDate; }
    bool IsEuro() const { return m_isEuro; }
    bool IsLastschrift() const { return m_isLastschrift; }
    // Sums in cents and of the payees' account numbers and bank codes.
    std::int64_t SumDM() const { return m_sumDM; }
    std::int64_t SumEUR() const { return m_sumEUR; }
    std::int64_t SumKontonummern() const { return m_sumKonten; }
    std::int64_t SumBLZ() const { return m_sumBLZ; }

    QString BegleitzettelTitel;
    int BegleitzettelKopien = 2;

    void SetError(int code, const QString& detail = QString());

protected:
    explicit TDTAObject(char art, const QString& titel);
    // Positions 45-49 (text key and its extension) of the last item added.
    void SetTextschluessel(const char* fuenf);

private:
    char m_art;
    QByteArray m_a, m_e;
    QList<QByteArray> m_c;
    std::int64_t m_sumDM = 0, m_sumEUR = 0, m_sumKonten = 0, m_sumBLZ = 0;
    QString m_blz, m_kontonummer, m_name, m_bankName, m_backupFolder, m_backupFileName;
    double m_fileDate = 0;
    bool m_isEuro = false, m_isLastschrift = false, m_kopfOk = false;
    int m_errorCode = 0;
    QString m_errorText;
};

class TDTAUeberweisung : public TDTAObject {
public:
    TDTAUeberweisung();
    // Text key 51; the amount's absolute value. 0 or the code of the refusal.
    int AddUeberweisung(const QString& name, const QString& blz, const QString& kontonummer, const QString& zweck1,
                        const QString& anzahlErweiterungen, const QString& erweiterung, double betrag);
};

class TDTALastschrift : public TDTAObject {
public:
    TDTALastschrift();
    // Kind "DTA_Einzug" (text key 05) or "DTA_Abbuchung" (04). False when added, true when refused
    // (another kind: "Falsche Buchungsart für Lastschriftverfahren"; a field that does not fit).
    bool AddLastschrift(const QString& name, const QString& blz, const QString& kontonummer, const QString& zweck1,
                        const QString& art, const QString& anzahlErweiterungen, const QString& erweiterung, double betrag);
};

// Purpose text of a booking (lines of 27 characters joined) as the C record takes it: line 1 and the
// extension parts ("02" + 27 characters each, at most two). False with a message text when the text
// holds more than three lines' worth (81 characters) of writing.
struct TDTAZweck {
    QString zeile1, anzahl, erweiterung;
};
bool BuildZweckErweiterung(const QString& verwendungszweck, TDTAZweck& out, QString& fehler);

} // namespace px::payments
