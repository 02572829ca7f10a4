#include "payments/dtaus/uDTAObject.h"

#include "base/NumberDate.h"
#include "platform/RegularFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <cstring>

namespace px::payments {

namespace dta {

QString FehlerText(int code)
{
    switch (code) {
    case kOk: return QStringLiteral("Kein Fehler aufgetreten.");
    case kAbbruch: return QStringLiteral("Abbruch durch den Benutzer.");
    case 128: return QStringLiteral("Kein fataler Fehler aufgetreten");
    case kSchreibIO: return QStringLiteral("Beim Schreiben der DTA-Datei trat ein Ein-/Ausgabe-Fehler auf.");
    case kSchreibFehler: return QStringLiteral("Beim Schreiben der DTA-Datei trat ein unbekannter Fehler auf.");
    case kSicherungIO: return QStringLiteral("Beim Schreiben der Sicherungsdatei trat ein Ein-/Ausgabe-Fehler auf.");
    case kSicherungFehler: return QStringLiteral("Beim Schreiben der Sicherungsdatei trat ein unbekannter Fehler auf.");
    case kLeseFehler: return QStringLiteral("Unbekannter fataler Fehler.");
    case kPruefsumme: return QStringLiteral("Prüfsummen sind nicht korrekt.");
    case kEuroInfo: return QStringLiteral("Fehler bei den EURO-Informationen.");
    case kNichtGefunden: return QStringLiteral("Import-Datei nicht gefunden.");
    case kKeinDTA: return QStringLiteral("Datei enthält keine DTA-Informationen.");
    case kFeldUngueltig: return QStringLiteral("Eine Bankverbindung oder ein Betrag passt nicht in die DTA-Datei.");
    case kZweckZuLang: return QStringLiteral("Der Verwendungszweck ist zu lang für die DTA-Datei.");
    case kKeinePosten: return QStringLiteral("Die DTA-Datei enthält keine Aufträge.");
    default: return QStringLiteral("Unbekannter Fehler.");
    }
}

QByteArray ToDTAText(const QString& text)
{
    QByteArray out(text.size(), ' ');
    char* p = out.data();
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        char b = ' ';
        if (c >= u'a' && c <= u'z')
            b = char(c - u'a' + 'A');
        else if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            b = char(c);
        else {
            switch (c) {
            case u' ': case u'$': case u'%': case u'&': case u'*': case u'+': case u',': case u'-': case u'.': case u'/':
                b = char(c);
                break;
            case u'Ä': case u'ä': b = char(0x8E); break;
            case u'Ö': case u'ö': b = char(0x99); break;
            case u'Ü': case u'ü': b = char(0x9A); break;
            case u'ß': b = char(0xE1); break;
            default: break;
            }
        }
        *p++ = b;
    }
    return out;
}

QString FromDTAText(const QByteArray& bytes)
{
    int n = bytes.size();
    while (n > 0 && (bytes[n - 1] == ' ' || bytes[n - 1] == '\0'))
        --n;
    QString out(n, QChar(u' '));
    QChar* q = out.data();
    for (int i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        char16_t c;
        switch (b) {
        case 0x8E: c = u'Ä'; break;
        case 0x99: c = u'Ö'; break;
        case 0x9A: c = u'Ü'; break;
        case 0xE1: c = u'ß'; break;
        default: c = b < 0x20 || b >= 0x7F ? u'\uFFFD' : char16_t(b); break;
        }
        q[i] = QChar(c);
    }
    return out;
}

} // namespace dta

namespace {

using namespace dta;

void Put(QByteArray& rec, int pos, const QByteArray& text) { std::memcpy(rec.data() + pos - 1, text.constData(), size_t(text.size())); }

// An alphanumeric field: DTAUS text, left-aligned, blank-filled, cut to the field.
void PutAlpha(QByteArray& rec, int pos, int len, const QString& text)
{
    QByteArray b = ToDTAText(text).left(len);
    b.append(QByteArray(len - b.size(), ' '));
    Put(rec, pos, b);
}

// A numeric field, right-aligned and zero-filled; false when the value does not fit.
bool PutZahl(QByteArray& rec, int pos, int len, std::int64_t v)
{
    if (v < 0)
        return false;
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%0*lld", len, static_cast<long long>(v));
    if (n != len)
        return false;
    std::memcpy(rec.data() + pos - 1, buf, size_t(len));
    return true;
}

// The digits of a bank code or account number as a number; false when it is no whole number of at
// most maxLen digits (blanks around it allowed).
bool ZifferFeld(const QString& text, int maxLen, std::int64_t& v)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > maxLen)
        return false;
    v = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    return true;
}

// Reading: the digits of a field, or -1 when it holds anything else (blanks count as zeros at the
// left, as some writers fill numeric fields with them).
std::int64_t LiesZahl(const char* p, int len)
{
    std::int64_t v = 0;
    bool ziffer = false;
    for (int i = 0; i < len; ++i) {
        const char c = p[i];
        if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            ziffer = true;
        } else if (c != ' ' || ziffer) {
            return -1;
        }
    }
    return v;
}

QString OhneNullen(const char* p, int len)
{
    QString s = QString::fromLatin1(p, len).trimmed();
    int i = 0;
    while (i < s.size() - 1 && s[i] == u'0')
        ++i;
    s = s.mid(i);
    return s.isEmpty() || s == QLatin1String("0") ? QStringLiteral("0") : s;
}

} // namespace

TDTAObject::TDTAObject(char art, const QString& titel) : BegleitzettelTitel(titel), m_art(art) {}

void TDTAObject::SetError(int code, const QString& detail)
{
    m_errorCode = code;
    m_errorText = detail.isEmpty() ? FehlerText(code) : detail;
}

int TDTAObject::Init(const QString& name, const QString& blz, const QString& bankName, const QString& kontonummer,
                     const QString& backupFolder, bool euro)
{
    m_c.clear();
    m_e.clear();
    m_sumDM = m_sumEUR = m_sumKonten = m_sumBLZ = 0;
    m_isEuro = euro;
    m_isLastschrift = m_art == 'L';
    m_name = name;
    m_blz = blz.trimmed();
    m_kontonummer = kontonummer.trimmed();
    m_bankName = bankName;
    m_backupFolder = backupFolder;
    if (!m_backupFolder.isEmpty() && !m_backupFolder.endsWith(QDir::separator()) && !m_backupFolder.endsWith(u'/'))
        m_backupFolder += u'/';
    m_backupFileName.clear();
    const QDate heute = dateFromDayNumber(todayDayNumber());
    m_fileDate = toDayNumber(heute);

    m_a = QByteArray(128, ' ');
    Put(m_a, 1, "0128A");
    m_a[5] = m_art;
    m_a[6] = 'K';
    Put(m_a, 16, "00000000");
    PutAlpha(m_a, 24, 27, name);
    PutZahl(m_a, 51, 2, heute.day());
    PutZahl(m_a, 53, 2, heute.month());
    PutZahl(m_a, 55, 2, heute.year() % 100);
    Put(m_a, 71, "0000000000");
    m_a[127] = euro ? '1' : ' ';
    std::int64_t b = 0, k = 0;
    m_kopfOk = ZifferFeld(blz, 8, b) && ZifferFeld(kontonummer, 10, k);
    if (!m_kopfOk) {
        SetError(kFeldUngueltig, QStringLiteral("Die Bankverbindung des Absenders (BLZ \"%1\", Konto \"%2\") passt nicht in die DTA-Datei.")
                                     .arg(blz, kontonummer));
        return kFeldUngueltig;
    }
    PutZahl(m_a, 8, 8, b);
    PutZahl(m_a, 61, 10, k);
    SetError(kOk);
    return kOk;
}

int TDTAObject::AddItem(const QString& name, const QString& blz, const QString& kontonummer, const QString& zweck1,
                        const QString& anzahlErweiterungen, const QString& erweiterung, double betrag)
{
    if (!m_kopfOk) {
        SetError(kFeldUngueltig, m_errorText);
        return kFeldUngueltig;
    }
    std::int64_t b = 0, k = 0;
    if (!ZifferFeld(blz, 8, b)) {
        SetError(kFeldUngueltig, QStringLiteral("Die Bankleitzahl \"%1\" von \"%2\" ist keine Zahl mit höchstens 8 Stellen.").arg(blz, name));
        return kFeldUngueltig;
    }
    if (!ZifferFeld(kontonummer, 10, k)) {
        SetError(kFeldUngueltig,
                 QStringLiteral("Die Kontonummer \"%1\" von \"%2\" ist keine Zahl mit höchstens 10 Stellen.").arg(kontonummer, name));
        return kFeldUngueltig;
    }
    const std::int64_t cents = toCents(betrag);
    if (!std::isfinite(betrag) || cents < 0 || cents > 99999999999LL) {
        SetError(kFeldUngueltig, QStringLiteral("Der Betrag für \"%1\" passt nicht in die DTA-Datei.").arg(name));
        return kFeldUngueltig;
    }
    if (zweck1.size() > 27 || erweiterung.size() > 69) {
        SetError(kZweckZuLang, QStringLiteral("Der Verwendungszweck für \"%1\" ist zu lang für die DTA-Datei.").arg(name));
        return kZweckZuLang;
    }
    const QString n = anzahlErweiterungen.trimmed();
    const int anzahl = n == QLatin1String("01") || n == QLatin1String("1") ? 1 : n == QLatin1String("02") || n == QLatin1String("2") ? 2 : 0;

    QByteArray c(256, ' ');
    Put(c, 1, anzahl == 1 ? "0216C" : anzahl == 2 ? "0245C" : "0187C");
    Put(c, 6, m_a.mid(7, 8));
    PutZahl(c, 14, 8, b);
    PutZahl(c, 22, 10, k);
    Put(c, 32, "0000000000000");
    Put(c, 45, "00000");
    PutZahl(c, 51, 11, m_isEuro ? 0 : cents);
    Put(c, 62, m_a.mid(7, 8));
    Put(c, 70, m_a.mid(60, 10));
    PutZahl(c, 80, 11, m_isEuro ? cents : 0);
    PutAlpha(c, 94, 27, name);
    Put(c, 129, m_a.mid(23, 27));
    PutAlpha(c, 156, 27, zweck1);
    c[182] = m_isEuro ? '1' : ' ';
    PutZahl(c, 186, 2, anzahl);
    PutAlpha(c, 188, 69, anzahl == 0 ? QString() : erweiterung);
    m_c.append(c);
    (m_isEuro ? m_sumEUR : m_sumDM) += cents;
    m_sumKonten += k;
    m_sumBLZ += b;
    SetError(kOk);
    return kOk;
}

void TDTAObject::SetTextschluessel(const char* fuenf)
{
    if (!m_c.isEmpty())
        std::memcpy(m_c.last().data() + 44, fuenf, 5);
}

QByteArray TDTAObject::Datei()
{
    if (!m_kopfOk || m_a.size() != 128) {
        SetError(kFeldUngueltig, m_errorText);
        return {};
    }
    m_e = QByteArray(128, ' ');
    Put(m_e, 1, "0128E");
    if (!PutZahl(m_e, 11, 7, m_c.size()) || !PutZahl(m_e, 18, 13, m_sumDM) || !PutZahl(m_e, 31, 17, m_sumKonten)
        || !PutZahl(m_e, 48, 17, m_sumBLZ) || !PutZahl(m_e, 65, 13, m_sumEUR)) {
        SetError(kFeldUngueltig, QStringLiteral("Die Summen der Aufträge passen nicht in die DTA-Datei."));
        return {};
    }
    QByteArray out;
    out.reserve(128 + 256 * m_c.size() + 128);
    out += m_a;
    for (const QByteArray& c : m_c)
        out += c;
    out += m_e;
    return out;
}

namespace {

// 129/131 for a failure of the device, 130/132 for any other.
int Schreibe(const QString& path, const QByteArray& data, int ioCode, int andererCode)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return f.error() == QFileDevice::OpenError || f.error() == QFileDevice::PermissionsError ? andererCode : ioCode;
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return ioCode;
    }
    return f.commit() ? kOk : ioCode;
}

} // namespace

int TDTAObject::Export(const QString& ordner)
{
    if (m_c.isEmpty()) {
        SetError(kKeinePosten);
        return kKeinePosten;
    }
    const QByteArray data = Datei();
    if (data.isEmpty())
        return m_errorCode;
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir()) {
        SetError(kSchreibFehler, FehlerText(kSchreibFehler) + QStringLiteral("\r\nDer Ordner \"%1\" existiert nicht.").arg(ordner));
        return kSchreibFehler;
    }
    int rc = Schreibe(QDir(ordner).filePath(kDateiName), data, kSchreibIO, kSchreibFehler);
    if (rc == kOk && !m_backupFolder.isEmpty()) {
        const QString stamm = QStringLiteral("DT") + QString::fromLatin1(m_a.mid(50, 6)) + u'.';
        QDir dir(m_backupFolder);
        int nr = 1;
        while (nr < 1000 && dir.exists(stamm + QStringLiteral("%1").arg(nr, 3, 10, QLatin1Char('0'))))
            ++nr;
        if (nr >= 1000) {
            rc = kSicherungFehler;
        } else {
            m_backupFileName = stamm + QStringLiteral("%1").arg(nr, 3, 10, QLatin1Char('0'));
            rc = Schreibe(dir.filePath(m_backupFileName), data, kSicherungIO, kSicherungFehler);
            if (rc != kOk)
                m_backupFileName.clear();
        }
    }
    SetError(rc);
    return rc;
}

int TDTAObject::LoadFile(const QString& path)
{
    m_c.clear();
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        SetError(kNichtGefunden);
        return kNichtGefunden;
    }
    QByteArray data;
    QString grund;
    if (!platform::readRegularFile(path, kMaxDateiGroesse, data, grund)) {
        SetError(kLeseFehler, grund);
        return kLeseFehler;
    }
    return LoadBytes(data);
}

int TDTAObject::LoadBytes(const QByteArray& data)
{
    m_c.clear();
    m_e.clear();
    m_sumDM = m_sumEUR = m_sumKonten = m_sumBLZ = 0;
    auto fail = [this](int code, const QString& grund = QString()) {
        if (code == kLeseFehler || code == kKeinDTA)
            m_c.clear();
        SetError(code, grund);
        return code;
    };
    auto unvollstaendig = [&](const char* was, qint64 pos) {
        return fail(kLeseFehler, QStringLiteral("Die DTA-Datei ist unvollständig: sie endet nach %1 Bytes %2").arg(data.size()).arg(QLatin1String(was)) +
                                     (pos >= 0 ? QStringLiteral(" (ab Byte %1)").arg(pos + 1) : QString()) + QLatin1Char('.'));
    };
    if (data.size() < 5 || std::memcmp(data.constData(), "0128A", 5) != 0)
        return fail(kKeinDTA);
    if (data.size() > kMaxDateiGroesse)
        return fail(kLeseFehler, QStringLiteral("Die DTA-Datei ist mit %1 Bytes zu groß.").arg(data.size()));
    if (data.size() < 128)
        return unvollstaendig("im A-Satz", 0);
    m_a = data.left(128);
    const char* a = m_a.constData();
    m_blz = OhneNullen(a + 7, 8);
    m_kontonummer = OhneNullen(a + 60, 10);
    m_name = FromDTAText(m_a.mid(23, 27));
    m_bankName.clear();
    m_kopfOk = false; // a file read is no header to write items under
    m_isLastschrift = a[5] == 'L';
    const std::int64_t tag = LiesZahl(a + 50, 2), monat = LiesZahl(a + 52, 2), jahr = LiesZahl(a + 54, 2);
    const QDate datum(int(jahr > 69 ? 1900 + jahr : 2000 + jahr), int(monat), int(tag));
    if (tag < 0 || monat < 0 || jahr < 0 || !datum.isValid())
        return fail(kLeseFehler, QStringLiteral("Das Erstellungsdatum im A-Satz ist kein Datum."));
    m_fileDate = toDayNumber(datum);
    int code = kOk;
    if (a[127] == ' ')
        m_isEuro = false;
    else if (a[127] == '1')
        m_isEuro = true;
    else {
        // Read on as the writer would have written it: amounts in the DM field unless marked euro.
        m_isEuro = false;
        code = kEuroInfo;
    }

    qint64 pos = 128;
    const qint64 size = data.size();
    const char* d = data.constData();
    for (;;) {
        if (pos + 128 > size)
            return unvollstaendig(m_c.isEmpty() ? "vor dem ersten C-Satz, der E-Satz fehlt" : "ohne den E-Satz", pos < size ? pos : -1);
        const char art = d[pos + 4];
        if (art == 'E')
            break;
        if (art == 'A')
            return fail(kLeseFehler, QStringLiteral("Die DTA-Datei enthält ab Byte %1 einen zweiten A-Satz; eine DTA-Datei hat genau einen.").arg(pos + 1));
        if (art != 'C') {
            pos += 128;
            continue;
        }
        const int nummer = int(m_c.size()) + 1;
        if (pos + 256 > size)
            return unvollstaendig("im C-Satz", pos);
        const char* c = d + pos;
        const std::int64_t betrag = m_isEuro ? LiesZahl(c + 79, 11) : LiesZahl(c + 50, 11);
        const std::int64_t konto = LiesZahl(c + 21, 10), blz = LiesZahl(c + 13, 8), erw = LiesZahl(c + 185, 2);
        if (betrag < 0 || konto < 0 || blz < 0 || erw < 0)
            return fail(kLeseFehler, QStringLiteral("C-Satz %1: Betrag, Bankleitzahl, Kontonummer oder die Zahl der Erweiterungen ist keine Zahl.").arg(nummer));
        // The length field counts the record's 187 bytes and 29 per extension part (at most 15).
        const std::int64_t laengeFeld = LiesZahl(c, 4);
        if (erw > 15 || laengeFeld != 187 + 29 * erw)
            return fail(kLeseFehler, QStringLiteral("C-Satz %1: die Satzlänge \"%2\" passt nicht zu %3 Erweiterungsteilen (erwartet %4).")
                                         .arg(nummer)
                                         .arg(QString::fromLatin1(c, 4))
                                         .arg(erw)
                                         .arg(187 + 29 * std::max<std::int64_t>(erw, 0), 4, 10, QLatin1Char('0')));
        (m_isEuro ? m_sumEUR : m_sumDM) += betrag;
        m_sumKonten += konto;
        m_sumBLZ += blz;
        // Extension parts 3 and later follow in records of 128 bytes, four parts each; they stay
        // with their payment.
        const qint64 laenge = 256 + (erw > 2 ? 128 * ((erw - 2 + 3) / 4) : 0);
        if (pos + laenge > size)
            return unvollstaendig("in den Erweiterungen eines C-Satzes", pos);
        m_c.append(QByteArray(c, int(laenge)));
        pos += laenge;
    }
    m_e = data.mid(pos, 128);
    const char* e = m_e.constData();
    // After the E record only what diskettes and editors add: line ends, blanks, the end-of-file mark.
    for (qint64 i = pos + 128; i < size; ++i)
        if (d[i] != '\r' && d[i] != '\n' && d[i] != ' ' && d[i] != '\x1a' && d[i] != '\0')
            return fail(kLeseFehler, QStringLiteral("Nach dem E-Satz folgen noch %1 Bytes; die DTA-Datei endet mit ihrem E-Satz.").arg(size - pos - 128));
    const std::int64_t eAnzahl = LiesZahl(e + 10, 7), eDM = LiesZahl(e + 17, 13), eKonten = LiesZahl(e + 30, 17), eBLZ = LiesZahl(e + 47, 17),
                       eEUR = LiesZahl(e + 64, 13);
    if (std::memcmp(e, "0128", 4) != 0 || eAnzahl < 0 || eDM < 0 || eKonten < 0 || eBLZ < 0 || eEUR < 0)
        return fail(kLeseFehler, QStringLiteral("Der E-Satz ist nicht lesbar."));
    if (eAnzahl != m_c.size()) {
        SetError(kPruefsumme, QStringLiteral("Der E-Satz nennt %1 Zahlungen, die Datei enthält %2 C-Sätze.").arg(eAnzahl).arg(m_c.size()));
        return kPruefsumme;
    }
    if (code == kOk && (eDM != m_sumDM || eEUR != m_sumEUR || eKonten != m_sumKonten || eBLZ != m_sumBLZ))
        code = kPruefsumme;
    SetError(code);
    return code;
}

RecSatzC TDTAObject::GetItem(int n) const
{
    RecSatzC r;
    if (n < 0 || n >= m_c.size())
        return r;
    const QByteArray& rec = m_c[n];
    const char* c = rec.constData();
    r.Name = FromDTAText(rec.mid(93, 27));
    r.Verwendungszweck = FromDTAText(rec.mid(155, 27));
    r.BLZ = OhneNullen(c + 13, 8);
    r.Kontonummer = OhneNullen(c + 21, 10);
    r.AnzahlErweiterungen = OhneNullen(c + 185, 2);
    // Parts of 29 bytes: two in the record (its last 11 bytes are reserve), four per further record.
    QByteArray teile = rec.mid(187, 58);
    for (qsizetype f = 256; f + 128 <= rec.size(); f += 128)
        teile += rec.mid(f, 116);
    r.Erweiterungen = FromDTAText(teile);
    const std::int64_t cents = m_isEuro ? LiesZahl(c + 79, 11) : LiesZahl(c + 50, 11);
    r.Betrag = cents < 0 ? 0 : double(cents) / 100.0;
    return r;
}

TDTAUeberweisung::TDTAUeberweisung() : TDTAObject('G', QStringLiteral("Sammelüberweisungsauftrag")) {}

int TDTAUeberweisung::AddUeberweisung(const QString& name, const QString& blz, const QString& kontonummer, const QString& zweck1,
                                      const QString& anzahlErweiterungen, const QString& erweiterung, double betrag)
{
    const int rc = AddItem(name, blz, kontonummer, zweck1, anzahlErweiterungen, erweiterung, std::fabs(betrag));
    if (rc == kOk)
        SetTextschluessel("51000");
    return rc;
}

TDTALastschrift::TDTALastschrift() : TDTAObject('L', QStringLiteral("Sammeleinziehungsauftrag")) {}

bool TDTALastschrift::AddLastschrift(const QString& name, const QString& blz, const QString& kontonummer, const QString& zweck1,
                                     const QString& art, const QString& anzahlErweiterungen, const QString& erweiterung, double betrag)
{
    const char* schluessel = art == QLatin1String("DTA_Einzug") ? "05000" : art == QLatin1String("DTA_Abbuchung") ? "04000" : nullptr;
    if (!schluessel) {
        SetError(kUnbekannt, QStringLiteral("Falsche Buchungsart für Lastschriftverfahren"));
        return true;
    }
    // A debit collects the amount: its sign says nothing the file could hold.
    if (AddItem(name, blz, kontonummer, zweck1, anzahlErweiterungen, erweiterung, std::fabs(betrag)) != kOk)
        return true;
    SetTextschluessel(schluessel);
    return false;
}

bool BuildZweckErweiterung(const QString& verwendungszweck, TDTAZweck& out, QString& fehler)
{
    out = {};
    fehler.clear();
    if (verwendungszweck.size() > 81 && !verwendungszweck.mid(81).trimmed().isEmpty()) {
        fehler = QStringLiteral("Der Verwendungszweck \"%1\" ist länger als 81 Zeichen und passt nicht in die DTA-Datei.")
                     .arg(verwendungszweck.trimmed());
        return false;
    }
    auto zeile = [](const QString& s) { return s.left(27).leftJustified(27, u' '); };
    out.zeile1 = zeile(verwendungszweck.mid(0, 27).trimmed());
    QStringList teile;
    for (int start : {27, 54}) {
        QString z = verwendungszweck.mid(start, 27);
        while (!z.isEmpty() && z.back().isSpace())
            z.chop(1);
        if (!z.trimmed().isEmpty())
            teile << QStringLiteral("02") + zeile(z);
    }
    out.anzahl = QStringLiteral("%1").arg(teile.size(), 2, 10, QLatin1Char('0'));
    out.erweiterung = teile.join(QString()).leftJustified(69, u' ');
    if (teile.isEmpty())
        out.erweiterung = QString(69, u' ');
    return true;
}

} // namespace px::payments
