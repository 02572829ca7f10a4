#include "exchange/mt940/uMT940.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "platform/BankCodes.h"
#include "platform/CodePage.h"
#include "platform/RegularFile.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <iterator>

namespace px::exchange {

namespace {

bool IstZiffer(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool Ziffern(QStringView s, qsizetype pos, qsizetype n)
{
    if (pos + n > s.size())
        return false;
    for (qsizetype i = pos; i < pos + n; ++i)
        if (!IstZiffer(s[i]))
            return false;
    return true;
}

int Zahl(QStringView s, qsizetype pos, qsizetype n)
{
    int v = 0;
    for (qsizetype i = pos; i < pos + n; ++i)
        v = v * 10 + (s[i].unicode() - '0');
    return v;
}

// A day of a month; a day past the month's end (30 February of a quarterly closing) is its last day.
QDate Tag(int jahr, int monat, int tag)
{
    if (monat < 1 || monat > 12 || tag < 1 || tag > 31)
        return {};
    const QDate erster(jahr, monat, 1);
    return QDate(jahr, monat, std::min(tag, erster.daysInMonth()));
}

// YYMMDD: years below 80 belong to this century.
QDate Datum6(QStringView s, qsizetype pos)
{
    if (!Ziffern(s, pos, 6))
        return {};
    const int yy = Zahl(s, pos, 2);
    return Tag(yy < 80 ? 2000 + yy : 1900 + yy, Zahl(s, pos + 2, 2), Zahl(s, pos + 4, 2));
}

// An amount "1234,56" from pos on; the end is left in pos. False without digits, with more than two
// decimals or beyond the program's amount range.
bool Betrag(QStringView s, qsizetype& pos, std::int64_t& cents)
{
    std::int64_t ganz = 0;
    int stellen = 0, dez = 0, nachKomma = -1;
    for (; pos < s.size(); ++pos) {
        const QChar c = s[pos];
        if (IstZiffer(c)) {
            if (nachKomma < 0) {
                if (++stellen > 15)
                    return false;
                ganz = ganz * 10 + (c.unicode() - '0');
            } else if (++nachKomma <= 2) {
                dez = dez * 10 + (c.unicode() - '0');
            } else if (c != QLatin1Char('0')) {
                return false;
            }
        } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && nachKomma < 0) {
            nachKomma = 0;
        } else {
            break;
        }
    }
    if (stellen == 0)
        return false;
    if (nachKomma == 1)
        dez *= 10;
    cents = ganz * 100 + (nachKomma > 0 ? dez : 0);
    return cents <= kMaxBetragCents;
}

// :60F:, :62F: and their intermediate forms: mark, date, currency, amount.
bool Saldo(QStringView s, TMT940Saldo& saldo)
{
    s = s.trimmed();
    if (s.size() < 11)
        return false;
    const QChar m = s[0];
    if (m != QLatin1Char('C') && m != QLatin1Char('D'))
        return false;
    saldo.datum = Datum6(s, 1);
    if (!saldo.datum.isValid())
        return false;
    saldo.waehrung = s.mid(7, 3).toString();
    qsizetype pos = 10;
    // The amount ends the field: "12abc" or "1e308" is no balance of 12 or 1.
    if (!Betrag(s, pos, saldo.cents) || pos != s.size())
        return false;
    if (m == QLatin1Char('D'))
        saldo.cents = -saldo.cents;
    saldo.da = true;
    return true;
}

// The entry date MMDD in the year that puts it nearest to the value date (a value date of 30
// December booked on 2 January belongs to the next year).
QDate Buchungstag(const QDate& valuta, int monat, int tag)
{
    QDate best;
    for (int j : {valuta.year(), valuta.year() + 1, valuta.year() - 1}) {
        const QDate d = Tag(j, monat, tag);
        if (d.isValid() && (!best.isValid() || std::abs(d.daysTo(valuta)) < std::abs(best.daysTo(valuta))))
            best = d;
    }
    return best;
}

bool Umsatz(QStringView s, TMT940Umsatz& u)
{
    // Only the first line carries the subfields; a second one holds supplementary details.
    if (const qsizetype nl = s.indexOf(QLatin1Char('\n')); nl >= 0)
        s = s.left(nl);
    u.valuta = Datum6(s, 0);
    if (!u.valuta.isValid())
        return false;
    qsizetype pos = 6;
    u.buchung = u.valuta;
    if (Ziffern(s, pos, 4)) {
        u.buchung = Buchungstag(u.valuta, Zahl(s, pos, 2), Zahl(s, pos + 2, 2));
        if (!u.buchung.isValid())
            return false;
        pos += 4;
    }
    const QStringView rest = s.mid(pos);
    if (rest.startsWith(QLatin1String("RC")) || rest.startsWith(QLatin1String("RD")))
        u.kennung = rest.left(2).toString();
    else if (rest.startsWith(QLatin1Char('C')) || rest.startsWith(QLatin1Char('D')))
        u.kennung = rest.left(1).toString();
    else
        return false;
    pos += u.kennung.size();
    // The third character of the currency (funds code) when the amount does not follow at once.
    if (pos < s.size() && s[pos].isLetter())
        ++pos;
    if (!Betrag(s, pos, u.cents))
        return false;
    // Debits and reversed credits lower the balance.
    if (u.kennung == QLatin1String("D") || u.kennung == QLatin1String("RC"))
        u.cents = -u.cents;
    // Transaction type (N or F and three characters), then the reference up to "//".
    pos += 4;
    if (pos < s.size()) {
        QStringView ref = s.mid(pos);
        if (const qsizetype b = ref.indexOf(QLatin1String("//")); b >= 0)
            ref = ref.left(b);
        u.referenz = ref.trimmed().toString();
    }
    return true;
}

// A SEPA purpose ("EREF+...", "SVWZ+..." over the lines of 27): its purpose text, then every other
// tag's value after its name ("EREF: ..."). The bank cuts the text into lines of 27 wherever the
// 27th character falls, inside words and numbers: a full line goes on in the next one without a
// blank; a shorter one ended a word or a value. The text is cut again into lines of 27 that stand
// for it exactly. Other purposes keep their lines.
QStringList SepaZweck(const QStringList& zeilen)
{
    constexpr qsizetype kBreite = 27;
    QString text;
    QList<qsizetype> anfaenge; // where each line starts in text: a tag may start there without a blank
    for (const QString& z : zeilen) {
        if (z.trimmed().isEmpty())
            continue;
        if (!text.isEmpty() && !text.back().isSpace() && !anfaenge.isEmpty() && text.size() - anfaenge.last() < kBreite)
            text += QLatin1Char(' ');
        anfaenge << text.size();
        qsizetype n = z.size();
        while (n < kBreite && n > 0 && z[n - 1].isSpace())
            --n;
        text += QStringView(z).left(n);
    }
    static const QRegularExpression tag(QStringLiteral("(EREF|KREF|MREF|CRED|DEBT|SVWZ|ABWA|ABWE|COAM|OAMT|IBAN|BIC)\\+"));
    struct TTeil {
        QString tag;
        qsizetype anfang, von, bis;
    };
    QList<TTeil> teile;
    for (QRegularExpressionMatchIterator it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype p = m.capturedStart(0);
        if (p > 0 && !text[p - 1].isSpace() && !anfaenge.contains(p))
            continue;
        if (!teile.isEmpty())
            teile.last().bis = p;
        teile.append({m.captured(1), p, m.capturedEnd(0), text.size()});
    }
    const auto wert = [&](const TTeil& x) { return text.mid(x.von, x.bis - x.von).trimmed(); };
    const auto svwz = std::find_if(teile.cbegin(), teile.cend(), [](const TTeil& x) { return x.tag == QLatin1String("SVWZ"); });
    if (teile.isEmpty() || !text.left(teile.first().anfang).trimmed().isEmpty() || svwz == teile.cend() || wert(*svwz).isEmpty())
        return zeilen;
    QString neu = wert(*svwz);
    for (const TTeil& x : teile) {
        const QString v = wert(x);
        if (x.tag != QLatin1String("SVWZ") && !v.isEmpty() && v.compare(QLatin1String("NOTPROVIDED"), Qt::CaseInsensitive) != 0)
            neu += QStringLiteral(" %1: %2").arg(x.tag, v);
    }
    QStringList l;
    for (qsizetype i = 0; i < neu.size(); i += kBreite)
        l << neu.mid(i, kBreite);
    return l;
}

void Verwendung(const QString& feld, TMT940Umsatz& u)
{
    const bool strukturiert = feld.size() >= 4 && Ziffern(feld, 0, 3) && !feld[3].isLetterOrNumber() && !feld[3].isSpace();
    if (!strukturiert) {
        if (Ziffern(feld, 0, 3))
            u.gvCode = Zahl(feld, 0, 3);
        u.zweck = ZweckZeilen(feld, 1000);
        return;
    }
    u.gvCode = Zahl(feld, 0, 3);
    const QChar sep = feld[3];
    // The field's line breaks only continue it.
    QString f = feld;
    f.remove(QLatin1Char('\n'));
    QStringList zweckA, zweckB;
    qsizetype pos = 3;
    while (pos < f.size()) {
        const qsizetype start = pos + 3;
        if (f[pos] != sep || !Ziffern(f, pos + 1, 2)) {
            ++pos;
            continue;
        }
        qsizetype ende = start;
        while (ende < f.size() && !(f[ende] == sep && Ziffern(f, ende + 1, 2)))
            ++ende;
        const int code = Zahl(f, pos + 1, 2);
        const QString wert = f.mid(start, ende - start);
        if (code == 0)
            u.gvText = wert;
        else if (code == 10)
            u.primanota = wert;
        else if (code >= 20 && code <= 29)
            zweckA << wert;
        else if (code >= 60 && code <= 63)
            zweckB << wert;
        else if (code == 30)
            u.blz = wert.trimmed();
        else if (code == 31)
            u.kontoNr = wert.trimmed();
        else if (code == 32 || code == 33)
            u.name += wert;
        else if (code == 34)
            u.textSchluessel = wert;
        pos = ende;
    }
    u.name = u.name.trimmed();
    u.zweck = SepaZweck(zweckA + zweckB);
}

// A German IBAN holds the bank code and the account number: DE, two check digits, eight and ten digits.
bool AusIban(const QString& iban, QString& blz, QString& nr)
{
    if (iban.size() != 22 || !iban.startsWith(QLatin1String("DE")) || !Ziffern(iban, 2, 20) || !platform::ibanValid(iban))
        return false;
    blz = iban.mid(4, 8);
    nr = iban.mid(12, 10);
    return true;
}

// :25: as banks write it: "BLZ/Konto", "BIC/IBAN", an IBAN alone or the account alone (its bank
// code then in :NS:); a currency after the account number is no part of it.
void Kontoangabe(const QString& wert, QString& blz, QString& nr)
{
    QString w = wert.trimmed();
    w.remove(QLatin1Char(' '));
    const qsizetype s = w.indexOf(QLatin1Char('/'));
    const QString links = s >= 0 ? w.left(s) : QString();
    QString rechts = s >= 0 ? w.mid(s + 1) : w;
    const auto buchstabe = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    if (rechts.size() > 3 && rechts[rechts.size() - 4].isDigit() && buchstabe(rechts[rechts.size() - 3]) && buchstabe(rechts[rechts.size() - 2]) &&
        buchstabe(rechts[rechts.size() - 1]))
        rechts.chop(3);
    if (AusIban(rechts.toUpper(), blz, nr))
        return;
    if (s >= 0) {
        blz = links;
        nr = rechts;
    } else {
        nr = rechts.left(10);
    }
}

bool IstFeldanfang(QStringView z)
{
    if (z.size() < 4 || z[0] != QLatin1Char(':'))
        return false;
    if (z.startsWith(QLatin1String(":NS:")))
        return true;
    if (!Ziffern(z, 1, 2))
        return false;
    if (z[3] == QLatin1Char(':'))
        return true;
    return z.size() > 4 && z[3].isLetter() && z[4] == QLatin1Char(':');
}

} // namespace

bool TMT940Auszug::Stimmt() const
{
    std::int64_t s = start.cents;
    for (const TMT940Umsatz& u : umsaetze)
        s += u.cents;
    return start.da && ende.da && s == ende.cents;
}

int TMT940Datei::Umsatzzahl() const
{
    int n = 0;
    for (const TMT940Auszug& a : auszuege)
        n += int(a.umsaetze.size());
    return n;
}

QStringList ZweckZeilen(const QString& text, int hoechstens)
{
    QStringList z;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        z << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        z << text.mid(start);
    if (hoechstens > 0 && z.size() > hoechstens) {
        QString letzte = z[hoechstens - 1];
        for (qsizetype i = hoechstens; i < z.size(); ++i)
            letzte += QLatin1Char(' ') + z[i];
        z.erase(z.begin() + hoechstens, z.end());
        z.last() = letzte;
    }
    return z;
}

void TMT940Zeichensatz::Bytes(QByteArrayView b)
{
    // The bytes of Ä Ö Ü ä ö ü ß in each code page; Latin-1 is read as Windows-1252, which holds it.
    static const auto kArt = [] {
        std::array<char, 256> t{};
        for (const uchar c : {0x8E, 0x99, 0x9A, 0x84, 0x94, 0x81, 0xE1})
            t[c] = 1;
        for (const uchar c : {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF})
            t[c] = 2;
        return t;
    }();
    bool hoch = false;
    for (const char c : b) {
        const uchar u = uchar(c);
        if (u < 0x80)
            continue;
        hoch = true;
        m_cp850 += kArt[u] == 1 ? 1 : 0;
        m_windows += kArt[u] == 2 ? 1 : 0;
    }
    m_hoch = m_hoch || hoch;
    if (!m_utf8 || (!hoch && m_rest.isEmpty()))
        return;
    m_utf8 = platform::utf8PieceValid(m_rest, b);
}

platform::CodePage TMT940Zeichensatz::Ergebnis() const
{
    if (!m_hoch)
        return platform::CodePage::Cp850;
    if (m_utf8 && m_rest.isEmpty())
        return platform::CodePage::Utf8;
    return m_windows > m_cp850 ? platform::CodePage::Windows1252 : platform::CodePage::Cp850;
}

platform::CodePage MT940Codepage(const QByteArray& bytes)
{
    TMT940Zeichensatz z;
    z.Bytes(bytes);
    return z.Ergebnis();
}

// Fields: a tag at a line start and its continuation lines joined by LF; each field is taken as
// soon as the next one starts, so that no list of the fields is held.
bool TMT940Leser::Neu(int zeile)
{
    if (m_hatAuszug && !Abgeben())
        return false;
    m_aktuell = TMT940Auszug();
    m_hatAuszug = true;
    m_geschlossen = false;
    m_umsatz = nullptr;
    m_auszugZeile = zeile;
    return true;
}

// A statement without its closing balance was cut off: its turnovers cannot be checked.
bool TMT940Leser::Abgeben()
{
    m_hatAuszug = false;
    if (!m_aktuell.ende.da) {
        m_fehler = QStringLiteral("Dem Kontoauszug ab Zeile %1 fehlt der Schlusssaldo (Feld :62F:).").arg(m_auszugZeile);
        m_kaputt = true;
        return false;
    }
    ++m_auszuege;
    m_auszug(std::move(m_aktuell));
    return true;
}

bool TMT940Leser::Fehlerhaft(const TFeld& f)
{
    m_fehler = QStringLiteral("Das Feld :%1: in Zeile %2 ist nicht lesbar.").arg(f.tag).arg(f.zeile);
    m_kaputt = true;
    return false;
}

bool TMT940Leser::Nimm(const TFeld& f)
{
    if (f.tag == QLatin1String("20")) {
        if (!Neu(f.zeile))
            return false;
        m_aktuell.referenz = f.wert.trimmed();
        return true;
    }
    // A statement's field before any :20: or after a closing balance starts a statement of its own.
    static const QStringList kAuszugFelder = {QStringLiteral("25"), QStringLiteral("28C"), QStringLiteral("28"), QStringLiteral("60F"),
                                              QStringLiteral("60M"), QStringLiteral("61")};
    if ((!m_hatAuszug || m_geschlossen) && kAuszugFelder.contains(f.tag) && !Neu(f.zeile))
        return false;
    if (!m_hatAuszug)
        return true;
    TMT940Auszug* a = &m_aktuell;
    if (f.tag == QLatin1String("25")) {
        Kontoangabe(f.wert, a->blz, a->kontoNr);
    } else if (f.tag == QLatin1String("NS")) {
        if (a->blz.isEmpty())
            a->blz = f.wert.mid(2, 8).trimmed();
    } else if (f.tag == QLatin1String("28C") || f.tag == QLatin1String("28")) {
        a->nummer = f.wert.trimmed();
    } else if (f.tag == QLatin1String("60F") || f.tag == QLatin1String("60M")) {
        if (!Saldo(f.wert, a->start))
            return Fehlerhaft(f);
    } else if (f.tag == QLatin1String("62F") || f.tag == QLatin1String("62M")) {
        if (!Saldo(f.wert, a->ende))
            return Fehlerhaft(f);
        m_umsatz = nullptr;
        m_geschlossen = true;
    } else if (f.tag == QLatin1String("64") || f.tag == QLatin1String("65")) {
        m_umsatz = nullptr;
    } else if (f.tag == QLatin1String("61")) {
        TMT940Umsatz neuer;
        if (!Umsatz(f.wert, neuer))
            return Fehlerhaft(f);
        a->umsaetze.append(std::move(neuer));
        m_umsatz = &a->umsaetze.last();
    } else if (f.tag == QLatin1String("86") && m_umsatz) {
        if (m_verwendung)
            Verwendung(f.wert, *m_umsatz);
        m_umsatz = nullptr;
    }
    return true;
}

bool TMT940Leser::Zeile(QStringView z)
{
    ++m_zeilenNr;
    // The end-of-file byte of DOS files, also at the end of a line.
    QString ohneSub;
    if (z.contains(QChar(0x1a))) {
        ohneSub = z.toString();
        ohneSub.remove(QChar(0x1a));
        z = ohneSub;
    }
    // The SWIFT envelope: "{1:...}{2:...}{4:" before a message's first field, "-}" or "{5:...}"
    // after its last; "-" ends a message.
    bool trenner = z == QLatin1String("-") || z.startsWith(QLatin1String("-}"));
    if (z.startsWith(QLatin1Char('{'))) {
        const qsizetype b = z.lastIndexOf(QLatin1String("{4:"));
        z = b >= 0 ? z.mid(b + 3) : QStringView();
        trenner = z.isEmpty();
    }
    if (IstFeldanfang(z)) {
        if (m_offen && !Nimm(m_feld))
            return false;
        const qsizetype e = z.indexOf(QLatin1Char(':'), 1);
        m_feld.tag = z.mid(1, e - 1).toString();
        m_feld.wert = z.mid(e + 1).toString();
        m_feld.zeile = m_zeilenNr;
        m_offen = true;
    } else if (trenner) {
        if (m_offen && !Nimm(m_feld))
            return false;
        m_offen = false;
    } else if (m_offen && !z.isEmpty() &&
               (m_feld.tag == QLatin1String("86") || m_feld.tag == QLatin1String("61") || m_feld.tag == QLatin1String("NS"))) {
        // Only these fields go on over lines; a line after any other is what a bank writes between
        // messages (its header lines), no part of the field.
        m_feld.wert += QLatin1Char('\n');
        m_feld.wert += z;
    }
    return true;
}

bool TMT940Leser::Text(QStringView t)
{
    if (m_kaputt)
        return false;
    qsizetype start = 0;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        // The LF of a CR LF cut by the piece's end.
        if (c == QLatin1Char('\n') && m_cr && i == 0 && m_zeile.isEmpty()) {
            m_cr = false;
            start = 1;
            continue;
        }
        bool ok;
        if (m_zeile.isEmpty()) {
            ok = Zeile(t.mid(start, i - start));
        } else {
            m_zeile += t.mid(start, i - start);
            ok = Zeile(m_zeile);
            m_zeile.clear();
        }
        if (!ok)
            return false;
        m_cr = c == QLatin1Char('\r') && i + 1 == n;
        if (c == QLatin1Char('\r') && i + 1 < n && t[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n) {
        m_zeile += t.mid(start);
        m_cr = false;
    }
    return true;
}

bool TMT940Leser::Ende()
{
    if (m_kaputt)
        return false;
    // The last line, ended by the text's end.
    if (!Zeile(m_zeile) || (m_offen && !Nimm(m_feld)))
        return false;
    m_zeile.clear();
    m_offen = false;
    if (m_hatAuszug && !Abgeben())
        return false;
    if (m_auszuege == 0) {
        m_fehler = QStringLiteral("Die Datei enthält keinen Kontoauszug.");
        return false;
    }
    return true;
}

TMT940Datei LiesMT940(const QByteArray& bytes)
{
    TMT940Datei d;
    TMT940Leser l([&](TMT940Auszug&& a) { d.auszuege.append(std::move(a)); });
    if (!l.Text(platform::decode(bytes, MT940Codepage(bytes))) || !l.Ende()) {
        d.fehler = l.Fehler();
        d.auszuege.clear();
    }
    return d;
}

QString LiesMT940Datei(const QString& pfad, const std::function<void(QByteArrayView)>& bytes,
                       const std::function<void(TMT940Auszug&&)>& auszug, bool& lesefehler, bool verwendung)
{
    lesefehler = true;
    platform::RegularFile f;
    QString fehler;
    if (!f.open(pfad, kMaxMT940Bytes, fehler))
        return fehler;
    TMT940Zeichensatz z;
    QCryptographicHash vorher(QCryptographicHash::Sha1), nachher(QCryptographicHash::Sha1);
    if (!f.readPieces(
            [&](QByteArrayView b) {
                z.Bytes(b);
                vorher.addData(b);
                if (bytes)
                    bytes(b);
            },
            fehler))
        return fehler;
    const platform::CodePage cp = z.Ergebnis();
    if (!f.rewind())
        return QStringLiteral("Die Datei \"%1\" kann nicht noch einmal gelesen werden.").arg(pfad);
    // Pieces cut after a line break: the code pages here have no character that spans one.
    TMT940Leser l(auszug);
    if (!verwendung)
        l.OhneVerwendung();
    QByteArray rest;
    bool ok = true;
    const bool gelesen = f.readPieces(
        [&](QByteArrayView b) {
            nachher.addData(b);
            if (!ok)
                return;
            qsizetype schnitt = b.size();
            while (schnitt > 0 && b[schnitt - 1] != '\n' && b[schnitt - 1] != '\r')
                --schnitt;
            if (schnitt == 0) {
                rest += b;
                return;
            }
            const QByteArray stueck = rest + b.first(schnitt).toByteArray();
            rest = b.sliced(schnitt).toByteArray();
            ok = l.Text(platform::decode(stueck, cp));
        },
        fehler);
    if (!gelesen)
        return fehler;
    if (vorher.result() != nachher.result())
        return QStringLiteral("Die Datei \"%1\" wurde während des Lesens verändert.").arg(pfad);
    lesefehler = false;
    if (!ok || !l.Text(platform::decode(rest, cp)) || !l.Ende())
        return l.Fehler();
    return QString();
}

QString CentsText(std::int64_t cents)
{
    const std::uint64_t b = cents < 0 ? std::uint64_t(0) - std::uint64_t(cents) : std::uint64_t(cents);
    return QStringLiteral("%1%2,%3").arg(cents < 0 ? QStringLiteral("-") : QString()).arg(b / 100).arg(int(b % 100), 2, 10, QLatin1Char('0'));
}

void TAccountMovement::Uebernehmen(const TMT940Datei& d, tKeyValueBearbeitung& rec)
{
    if (d.auszuege.isEmpty())
        return;
    const TMT940Saldo& s = d.auszuege.first().start;
    const TMT940Saldo& e = d.auszuege.last().ende;
    if (!rec.KeyExists(QStringLiteral("StartBetrag"))) {
        rec.AddString(QStringLiteral("StartBetrag"), CentsText(s.cents));
        rec.AddString(QStringLiteral("StartDatum"), formatDate(s.datum));
        rec.AddString(QStringLiteral("StartWaehrung"), s.waehrung);
    }
    rec.SetString(QStringLiteral("EndeBetrag"), CentsText(e.cents));
    rec.SetString(QStringLiteral("EndeDatum"), formatDate(e.datum));
    rec.SetString(QStringLiteral("EndeWaehrung"), e.waehrung);
    const int vorher = std::max(rec.GetIntegerDef(QStringLiteral("AnzahlUmsaetze"), 0), 0);
    rec.SetInteger(QStringLiteral("AnzahlUmsaetze"), vorher + d.Umsatzzahl());
    // Indexes from 2 on, behind the transactions of files read before.
    int i = vorher + 1;
    for (const TMT940Auszug& a : d.auszuege) {
        for (const TMT940Umsatz& u : a.umsaetze) {
            ++i;
            rec.AddStringIdx(QStringLiteral("KontoNr"), u.kontoNr, i);
            rec.AddStringIdx(QStringLiteral("Blz"), u.blz, i);
            rec.AddStringIdx(QStringLiteral("DatumValuta"), formatDate(u.valuta), i);
            rec.AddStringIdx(QStringLiteral("DatumBuchung"), formatDate(u.buchung), i);
            rec.AddStringIdx(QStringLiteral("Betrag"), CentsText(u.cents), i);
            rec.AddStringIdx(QStringLiteral("Waehrung"), a.start.da ? a.start.waehrung : a.ende.waehrung, i);
            rec.AddStringIdx(QStringLiteral("UmsatzNummer"), u.primanota, i);
            rec.AddIntegerIdx(QStringLiteral("GVCode"), u.gvCode, i);
            rec.AddStringIdx(QStringLiteral("GVText"), u.gvText, i);
            rec.AddStringIdx(QStringLiteral("Name1"), u.name, i);
            const QStringList z = ZweckZeilen(u.zweck.join(QStringLiteral("\r\n")));
            for (qsizetype k = 0; k < z.size(); ++k)
                rec.AddStringIdx(QStringLiteral("VZweck%1").arg(k), z[k], i);
        }
    }
}

bool TAccountMovement::ReadStatement(const QString& datei, tKeyValueBearbeitung& rec, QString* fehler)
{
    QByteArray bytes;
    QString grund;
    if (!platform::readRegularFile(datei, kMaxMT940Bytes, bytes, grund)) {
        if (fehler)
            *fehler = grund;
        return false;
    }
    const TMT940Datei d = LiesMT940(bytes);
    if (!d.fehler.isEmpty()) {
        if (fehler)
            *fehler = datei + QStringLiteral(": ") + d.fehler;
        return false;
    }
    Uebernehmen(d, rec);
    return true;
}

} // namespace px::exchange
