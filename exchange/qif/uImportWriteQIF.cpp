#include "exchange/qif/uImportWriteQIF.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "data/database/uDzoDatabase.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "exchange/common/uDateiKennung.h"
#include "platform/CodePage.h"
#include "platform/RegularFile.h"
#include "shell/global/uGlobalRoutines.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDate>
#include <QHash>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace px::exchange {

namespace {

std::function<int(const QStringList&)>& Datumsfrage()
{
    static std::function<int(const QStringList&)> f;
    return f;
}

struct TTrenner {
    QChar dez = QLatin1Char(','), tsd = QLatin1Char('.');
    bool entschieden = false;
};

// Decides the separators from an amount that holds one; false when it holds none.
bool Entscheide(QStringView v, TTrenner& t)
{
    const qsizetype komma = v.lastIndexOf(QLatin1Char(',')), punkt = v.lastIndexOf(QLatin1Char('.'));
    if (komma < 0 && punkt < 0)
        return false;
    QChar dez;
    if (komma >= 0 && punkt >= 0) {
        dez = komma > punkt ? QLatin1Char(',') : QLatin1Char('.');
    } else {
        const QChar c = komma >= 0 ? QLatin1Char(',') : QLatin1Char('.');
        // The same mark twice groups thousands.
        dez = v.count(c) > 1 ? (c == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',')) : c;
    }
    t.dez = dez;
    t.tsd = dez == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    t.entschieden = true;
    return true;
}

// Whole cents of an amount under the file's separators; nothing when the text contradicts them.
std::optional<qint64> Cents(QStringView roh, const TTrenner& t)
{
    QString v;
    for (const QChar c : roh)
        if (!c.isSpace())
            v += c;
    bool minus = false;
    qsizetype i = 0;
    if (i < v.size() && (v[i] == QLatin1Char('-') || v[i] == QLatin1Char('+'))) {
        minus = v[i] == QLatin1Char('-');
        ++i;
    }
    qint64 ganz = 0;
    QString nach;
    bool dezGesehen = false, ziffer = false;
    int gruppe = -1; // digits since the last thousands mark, -1 before the first
    for (; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c.isDigit() && c.unicode() < 128) {
            ziffer = true;
            if (dezGesehen) {
                nach += c;
            } else {
                if (ganz > kMaxBetragCents / 100)
                    return std::nullopt;
                ganz = ganz * 10 + (c.unicode() - '0');
                if (gruppe >= 0)
                    ++gruppe;
            }
        } else if (c == t.dez && !dezGesehen) {
            if (gruppe >= 0 && gruppe != 3)
                return std::nullopt;
            dezGesehen = true;
        } else if (c == t.tsd && !dezGesehen) {
            if (!ziffer || (gruppe >= 0 && gruppe != 3))
                return std::nullopt;
            gruppe = 0;
        } else {
            return std::nullopt;
        }
    }
    if (!ziffer || (!dezGesehen && gruppe >= 0 && gruppe != 3))
        return std::nullopt;
    // Cents, the rest of the decimals rounded half away from zero.
    qint64 cents = ganz * 100;
    if (!nach.isEmpty()) {
        cents += (nach.size() > 0 ? nach[0].unicode() - '0' : 0) * 10 + (nach.size() > 1 ? nach[1].unicode() - '0' : 0);
        if (nach.size() > 2 && nach[2].unicode() >= '5')
            ++cents;
    }
    if (cents > kMaxBetragCents)
        return std::nullopt;
    return minus ? -cents : cents;
}

int Jahr(const QString& t)
{
    if (t.isEmpty())
        return dateFromDayNumber(todayDayNumber()).year();
    const int y = t.toInt();
    if (t.size() > 2)
        return y;
    // The hundred years that begin 50 years before this one.
    const int basis = dateFromDayNumber(todayDayNumber()).year() - 50;
    int jahr = basis - basis % 100 + y;
    if (jahr < basis)
        jahr += 100;
    return jahr;
}

QString Feld(const QString& v, int von, int laenge) { return v.mid(von, laenge); }

// A line in the file's code page; lines of ASCII (the codes, dates and amounts) need no table.
QString Text(const QByteArray& roh, bool utf8)
{
    if (utf8)
        return QString::fromUtf8(roh);
    for (const char c : roh)
        if (uchar(c) >= 0x80)
            return platform::decode(roh, platform::CodePage::Windows1252);
    return QString::fromLatin1(roh);
}

// The device's lines from its start, without their line ends (LF, CR LF, or CR alone as older
// programs write them); every byte goes into the hash.
class TZeilen {
public:
    TZeilen(QIODevice& d, QCryptographicHash& h) : m_d(d), m_h(h), m_puffer(kStueck, Qt::Uninitialized) {}
    bool Naechste(QByteArray& z)
    {
        z.clear();
        bool etwas = false;
        for (;;) {
            const qint64 n = m_d.peek(m_puffer.data(), m_puffer.size());
            if (n <= 0)
                break;
            etwas = true;
            const char* p = m_puffer.constData();
            qint64 i = 0;
            while (i < n && p[i] != '\n' && p[i] != '\r')
                ++i;
            if (i == n) {
                Nimm(z, n);
                if (z.size() > TQifLeser::kMaxZeilenBytes + 1) {
                    m_zuLang = true;
                    break;
                }
                continue;
            }
            const bool cr = p[i] == '\r';
            Nimm(z, i + 1);
            if (cr) {
                // The LF of a CR LF may begin the next piece.
                char lf = 0;
                if (m_d.peek(&lf, 1) == 1 && lf == '\n')
                    Nimm(z, 1);
            }
            break;
        }
        if (!etwas)
            return false;
        ++m_nummer;
        if (z.endsWith('\n'))
            z.chop(1);
        if (z.endsWith('\r'))
            z.chop(1);
        if (m_nummer == 1 && z.startsWith("\xEF\xBB\xBF"))
            z.remove(0, 3);
        return true;
    }
    int Nummer() const { return m_nummer; }
    bool ZuLang() const { return m_zuLang; }

private:
    // Peeked per step: a QIF line is short, a longer one takes more steps.
    static constexpr qint64 kStueck = 512;
    void Nimm(QByteArray& z, qint64 n)
    {
        const qsizetype alt = z.size();
        z.resize(alt + qsizetype(n));
        const qint64 gelesen = m_d.read(z.data() + alt, n);
        z.resize(alt + qsizetype(std::max<qint64>(gelesen, 0)));
        m_h.addData(QByteArrayView(z).sliced(alt));
    }
    QIODevice& m_d;
    QCryptographicHash& m_h;
    QByteArray m_puffer;
    int m_nummer = 0;
    bool m_zuLang = false;
};

// A date is digits and the separators programs write between them ("." "/" "-", the apostrophe
// before a year of this century, blanks); a letter makes it no date.
bool NurDatumszeichen(const QString& wert)
{
    for (const QChar c : wert)
        if (!(c.isDigit() && c.unicode() < 128) && !QStringView(u"./-' ").contains(c))
            return false;
    return true;
}

// Every character of a date line's value but digits and "." becomes "."; the parts between.
QStringList DatumsTeile(const QString& wert)
{
    QString n = wert;
    for (QChar& c : n)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.'))
            c = QLatin1Char('.');
    return n.split(QLatin1Char('.'), Qt::SkipEmptyParts);
}

QDate DatumAus(const QStringList& t, bool tagZuerst)
{
    if (t.size() >= 3 && t[0].size() == 4)
        return QDate(t[0].toInt(), t[1].toInt(), t[2].toInt());
    if (t.size() >= 2 && t[0].size() <= 2 && t[1].size() <= 2 && (t.size() < 3 || t[2].size() <= 4)) {
        const int a = t[0].toInt(), b = t[1].toInt();
        return QDate(Jahr(t.size() >= 3 ? t[2] : QString()), tagZuerst ? b : a, tagZuerst ? a : b);
    }
    return {};
}

QString OffenAmEnde(int zeile, int anfang)
{
    return QStringLiteral("Zeile %1: die Datei endet in der Buchung ab Zeile %2, ohne ihren Abschluss \"^\": sie ist unvollständig.").arg(zeile).arg(anfang);
}

QString ZeilenFehler(int zeile) { return QStringLiteral("Zeile %1 ist länger als %2 Zeichen: die Datei ist keine QIF-Datei.").arg(zeile).arg(TQifLeser::kMaxZeilenBytes); }

// VAT lines fold into the part before them (and into the transaction when it was written as a
// single booking with VAT); the first record of a transaction with parts becomes the split head;
// parts that leave some of the head's amount open get a part for the rest, as the split dialog
// adds one.
void Falten(QList<TQifSatz>& s, double (*satzAus)(const QString&, const QString&))
{
    if (s.isEmpty())
        return;
    int g = int(s.size());
    for (qsizetype i = s.size() - 1; i >= 0;) {
        if (!s[i].kategorie.contains(QLatin1String("_VATCode_")) || i == 0) {
            --i;
            continue;
        }
        const int anfang = g;
        const double satz = satzAus(s[i].kategorie, s[i].unterkategorie);
        s[i - 1].mwst = satz;
        s[i - 1].cents += s[i].cents;
        s.removeAt(i);
        --g;
        const qsizetype j = i - 1;
        if (j > 0 && s[j - 1].art == 7 && anfang < 4) {
            s[j - 1].mwst = satz;
            s.removeAt(j);
            --g;
        }
        i = j - 1;
    }
    if (s.size() < 2 || s[0].art != 7)
        return;
    s[0].art = 24;
    s[0].kategorie = QStringLiteral("1");
    s[0].unterkategorie.clear();
    qint64 summe = 0;
    for (qsizetype i = 1; i < s.size(); ++i)
        summe += s[i].cents;
    if (summe == s[0].cents)
        return;
    TQifSatz rest = s[0];
    rest.cents = s[0].cents - summe;
    rest.kategorie.clear();
    rest.zweck1.clear();
    rest.zweck2.clear();
    rest.rest = true;
    s.append(rest);
}

} // namespace

void TImportWriteQIF::SetDatumsfrage(std::function<int(const QStringList&)> frage) { Datumsfrage() = std::move(frage); }

double TQifLeser::MwstSatzAusVATCode(const QString& kategorie, const QString& unterkategorie)
{
    bool ok = false;
    const double genau = QString(unterkategorie).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (ok && !unterkategorie.trimmed().isEmpty())
        return genau;
    const QString k = kategorie.trimmed();
    if (k.size() < 2)
        return 16;
    const QChar letztes = k.back();
    double satz = letztes.isDigit() && letztes.unicode() < 128 ? 17 + (letztes.unicode() - '0') : 16;
    if (k.size() >= 3) {
        const QChar c = k[k.size() - 3];
        if (c == QLatin1Char('B'))
            satz = 0;
        else if (c == QLatin1Char('H'))
            satz /= 2;
    }
    return satz;
}

bool TQifLeser::Pruefe(QIODevice& d, const std::function<bool()>& rewind, double ab)
{
    m_u = TQifUebersicht{};
    m_fehler.clear();
    m_abgebrochen = false;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    TZeilen zeilen(d, hash);
    QByteArray z;
    QList<QByteArray> vorschau;
    bool entschieden = false, nichtIso = false;
    // The line the record still open began on (0: none).
    int offenSeit = 0;
    TTrenner trenner;
    while (zeilen.Naechste(z)) {
        if (zeilen.ZuLang()) {
            m_fehler = ZeilenFehler(zeilen.Nummer());
            return false;
        }
        m_u.utf8 = m_u.utf8 && QByteArrayView(z).isValidUtf8();
        if (m_u.kopfZeile == 0) {
            if (!z.trimmed().toUpper().startsWith("!TYPE:"))
                continue;
            m_u.kopfZeile = zeilen.Nummer();
            const QByteArray typ = z.toLower();
            bool bekannt = false;
            for (const char* w : {"bank", "ccard", "cash", "oth a", "oth l", "invst"})
                bekannt = bekannt || typ.contains(w);
            m_u.depot = typ.contains("invst");
            if (!bekannt) {
                m_fehler = QStringLiteral("Zeile %1: die Datei enthält keine Buchungen (%2).").arg(m_u.kopfZeile).arg(Text(z.trimmed(), true).left(60));
                return false;
            }
            continue;
        }
        if (vorschau.size() < 200)
            vorschau << z;
        if (z.trimmed() == "^")
            offenSeit = 0;
        else if (offenSeit == 0 && !z.isEmpty() && QByteArrayView("DTUPMAL$dtupmal").contains(z[0]))
            offenSeit = zeilen.Nummer();
        if (z.isEmpty())
            continue;
        const char code = z[0];
        if (code == 'D' || code == 'd') {
            // The day/month order once for the file: the first line that decides it.
            const QStringList teile = DatumsTeile(QString::fromLatin1(z.mid(1)));
            if (teile.size() < 2 || teile[0].size() == 4)
                continue;
            nichtIso = true;
            if (entschieden)
                continue;
            const int a = teile[0].toInt(), b = teile[1].toInt();
            if (a > 12 && b <= 12) {
                m_u.tagZuerst = true;
                entschieden = true;
            } else if (b > 12 && a <= 12) {
                m_u.tagZuerst = false;
                entschieden = true;
            }
        } else if (!trenner.entschieden && (code == 'T' || code == 't' || code == 'U' || code == 'u' || code == '$')) {
            Entscheide(QString::fromLatin1(z.mid(1)).trimmed(), trenner);
        }
    }
    if (m_u.kopfZeile == 0) {
        m_fehler = QStringLiteral("Die Datei ist keine QIF-Datei: die Zeile \"!Type:\" fehlt.");
        return false;
    }
    // A file cut off in its last record is refused before anything is asked about it.
    if (offenSeit > 0) {
        m_fehler = OffenAmEnde(zeilen.Nummer(), offenSeit);
        return false;
    }
    m_u.fingerabdruck = QString::fromLatin1(hash.result().toHex());
    m_u.dezimal = trenner.dez;
    m_u.tausender = trenner.tsd;
    if (!entschieden && nichtIso) {
        QStringList text;
        for (const QByteArray& v : std::as_const(vorschau))
            text << Text(v, m_u.utf8);
        const int antwort = frage ? frage(text) : 0;
        if (antwort < 0) {
            m_abgebrochen = true;
            m_fehler = QStringLiteral("Der Import wurde abgebrochen.");
            return false;
        }
        m_u.tagZuerst = antwort == 0;
    }
    // Every line checked and the records counted before anything is booked.
    if (!rewind()) {
        m_fehler = QStringLiteral("Die Datei kann nicht noch einmal gelesen werden.");
        return false;
    }
    return Durchgang(d, true, ab, {});
}

bool TQifLeser::Lauf(QIODevice& d, const std::function<bool(const QList<TQifSatz>&)>& jede) { return Durchgang(d, false, 0, jede); }

bool TQifLeser::Durchgang(QIODevice& d, bool pruefen, double ab, const std::function<bool(const QList<TQifSatz>&)>& jede)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    TZeilen zeilen(d, hash);
    const TTrenner trenner{m_u.dezimal, m_u.tausender, true};
    QList<TQifSatz> gruppe;
    TQifSatz cur;
    QList<TQifSatz> teile;
    bool belegt = false, betragGelesen = false, angehalten = false;
    // The line the current record began on; a record holds its place and its amount or is refused.
    int satzAnfang = 0;
    bool ohneBetrag = false;
    QString splitKat, splitUnter, splitZ1, splitZ2;
    int nummer = 1;
    TGleicheImLauf gleiche;
    QByteArray felder;
    bool ueberweisung = false, lastschrift = false;
    auto vorgang = [&](qint64 c) -> QString {
        if (ueberweisung)
            return QStringLiteral("Überweisung");
        if (lastschrift)
            return QStringLiteral("Lastschrift");
        return c > 0 ? QStringLiteral("Zahlungseingang") : c < 0 ? QStringLiteral("Zahlungsausgang") : QString();
    };
    auto kategorieTeilen = [](const QString& v, QString& k, QString& u) {
        const qsizetype p = v.indexOf(QLatin1Char(':'));
        k = p < 0 ? v : v.left(p);
        u = p < 0 ? QString() : v.mid(p + 1);
        if (v.trimmed().compare(QLatin1String("keine"), Qt::CaseInsensitive) == 0) {
            k.clear();
            u.clear();
        }
    };
    auto abschliessen = [&] {
        if (belegt && !betragGelesen && teile.isEmpty() && !m_u.depot) {
            // A record without an amount would book 0,00 made up from nothing.
            ohneBetrag = true;
            return;
        }
        if (belegt) {
            cur.nummer = nummer;
            cur.vorgang = vorgang(cur.cents);
            gruppe.clear();
            gruppe.append(cur);
            for (TQifSatz& t : teile) {
                t.nummer = nummer;
                t.vorgang = cur.vorgang;
                t.datum = cur.datum;
                gruppe.append(t);
            }
            ++nummer;
            Falten(gruppe, &TQifLeser::MwstSatzAusVATCode);
            if (pruefen) {
                m_u.saetze += int(gruppe.size());
                for (const TQifSatz& r : std::as_const(gruppe))
                    m_u.ohneDatum = m_u.ohneDatum || r.datum <= 0;
                // A transaction with its parts is one booking left out; its rest is no concern then.
                const bool vorAb = gruppe[0].datum > 0 && ab > 0 && std::floor(gruppe[0].datum) < std::floor(ab);
                if (vorAb) {
                    ++m_u.vorAb;
                    m_u.vorAbSaetze += int(gruppe.size());
                } else {
                    felder.clear();
                    for (const TQifSatz& r : std::as_const(gruppe))
                        felder += QStringLiteral("%1\x1f%2\x1f%3\x1f%4\x1f%5\x1f%6\x1f%7\x1f%8\x1e")
                                      .arg(qint64(std::floor(r.datum)))
                                      .arg(r.cents)
                                      .arg(r.empfaenger, r.zweck1, r.zweck2, r.kategorie, r.unterkategorie, r.adresse)
                                      .toUtf8();
                    gleiche.Zaehle(felder, zeilen.Nummer());
                }
                if (gruppe.last().rest && !vorAb) {
                    ++m_u.restTeile;
                    if (m_u.restHinweise.size() < 20)
                        m_u.restHinweise << QStringLiteral("Die Teile der Splitbuchung vom %1 über %2 ergeben nicht ihren Betrag: der Rest %3 wurde als "
                                                           "Teil ohne Kategorie ergänzt.")
                                                .arg(gruppe[0].datum > 0 ? formatDate(gruppe[0].datum) : QStringLiteral("(ohne Datum)"),
                                                     CentsAlsText(gruppe[0].cents), CentsAlsText(gruppe.last().cents));
                }
            } else if (jede && !jede(gruppe)) {
                angehalten = true;
            }
        }
        cur = TQifSatz{};
        teile.clear();
        belegt = betragGelesen = ueberweisung = lastschrift = false;
        satzAnfang = 0;
        splitKat.clear();
        splitUnter.clear();
        splitZ1.clear();
        splitZ2.clear();
    };
    QByteArray roh;
    while (!angehalten && zeilen.Naechste(roh)) {
        const int n = zeilen.Nummer();
        if (zeilen.ZuLang()) {
            m_fehler = ZeilenFehler(n);
            return false;
        }
        if (n <= m_u.kopfZeile)
            continue;
        const QString z = Text(roh, m_u.utf8);
        if (z.trimmed() == QLatin1String("^")) {
            abschliessen();
            if (ohneBetrag) {
                m_fehler = QStringLiteral("Zeile %1: die Buchung ab Zeile %2 hat keinen Betrag (Feld \"T\").").arg(n).arg(satzAnfang);
                return false;
            }
            continue;
        }
        if (z.isEmpty() || z[0] == QLatin1Char('!'))
            continue;
        const QChar code = z[0].toUpper();
        const QString wert = z.mid(1, kMaxZeichen);
        auto betrag = [&]() -> std::optional<qint64> {
            const std::optional<qint64> c = Cents(QStringView(wert).trimmed(), trenner);
            if (!c)
                m_fehler = QStringLiteral("Zeile %1: der Betrag \"%2\" passt nicht zu den Trennzeichen der Datei (Dezimalzeichen \"%3\") oder liegt "
                                          "außerhalb des Betragsbereichs.")
                               .arg(n)
                               .arg(wert.trimmed().left(40))
                               .arg(trenner.dez);
            return c;
        };
        switch (code.unicode()) {
        case 'D': {
            const QStringList t = DatumsTeile(wert);
            const QDate q = NurDatumszeichen(wert.trimmed()) ? DatumAus(t, m_u.tagZuerst) : QDate();
            if (!q.isValid()) {
                m_fehler = QStringLiteral("Zeile %1: ungültiges Datum \"%2\".").arg(n).arg(z.left(40));
                return false;
            }
            cur.datum = toDayNumber(q);
            belegt = true;
            break;
        }
        case 'T':
        case 'U': {
            const std::optional<qint64> c = betrag();
            if (!c)
                return false;
            if (!betragGelesen)
                cur.cents = *c;
            betragGelesen = belegt = true;
            break;
        }
        case 'P':
            cur.empfaenger = wert.left(255);
            belegt = true;
            break;
        case 'M': {
            // The text this program writes for no purpose reads back as none.
            const QString m = wert.trimmed() == QLatin1String("Keine Angabe") ? QString() : wert.trimmed();
            cur.zweck1 = splitZ1 = Feld(m, 0, 216);
            cur.zweck2 = splitZ2 = Feld(m, 216, 216);
            belegt = true;
            break;
        }
        case 'A':
            cur.adresse = (cur.adresse.isEmpty() ? wert : cur.adresse + QLatin1Char(' ') + wert).left(255);
            belegt = true;
            break;
        case 'L':
            if (wert.startsWith(QLatin1Char('['))) {
                QString& ziel = cur.zweck2.isEmpty() ? cur.zweck1 : cur.zweck2;
                ziel = (ziel.isEmpty() ? wert : ziel + QLatin1Char(' ') + wert).left(255);
                cur.kategorie = QStringLiteral("Umbuchung");
                cur.unterkategorie.clear();
            } else {
                kategorieTeilen(wert, cur.kategorie, cur.unterkategorie);
            }
            splitKat = cur.kategorie;
            splitUnter = cur.unterkategorie;
            belegt = true;
            break;
        case 'N': {
            const QString nr = wert.toUpper();
            if (nr.contains(QStringLiteral("ÜONL")))
                ueberweisung = true;
            else if (nr.contains(QLatin1String("LONL")))
                lastschrift = true;
            break;
        }
        case 'S':
            kategorieTeilen(wert, splitKat, splitUnter);
            break;
        case 'E':
            splitZ1 = Feld(wert, 0, 216);
            splitZ2 = Feld(wert, 216, 216);
            break;
        case '$': {
            const std::optional<qint64> c = betrag();
            if (!c)
                return false;
            TQifSatz t = cur;
            t.cents = *c;
            t.art = 24;
            t.kategorie = splitKat;
            t.unterkategorie = splitUnter;
            t.zweck1 = splitZ1;
            t.zweck2 = splitZ2;
            teile.append(t);
            belegt = true;
            break;
        }
        default: break;
        }
        if (belegt && satzAnfang == 0)
            satzAnfang = n;
    }
    if (angehalten)
        return true;
    // A file cut off in its last record: the record is refused as it would be without its amount
    // before a "^", and nothing of the file is booked.
    if (belegt) {
        m_fehler = OffenAmEnde(zeilen.Nummer(), satzAnfang);
        return false;
    }
    abschliessen();
    if (angehalten)
        return true;
    if (pruefen)
        m_u.gleicheHinweise = gleiche.Hinweise([](int zeile) { return QStringLiteral("die Buchung bis Zeile %1").arg(zeile); });
    // What was checked is what was read.
    if (QString::fromLatin1(hash.result().toHex()) != m_u.fingerabdruck) {
        m_fehler = QStringLiteral("Die Datei wurde während des Imports verändert; es wurde nichts gebucht.");
        return false;
    }
    return true;
}

std::optional<TQifDatei> TQifLeser::Lies(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    if (!Pruefe(b, [&] { return b.seek(0); }))
        return std::nullopt;
    TQifDatei datei;
    datei.ohneDatum = m_u.ohneDatum;
    b.seek(0);
    if (!Lauf(b, [&](const QList<TQifSatz>& g) {
            datei.saetze += g;
            return true;
        }))
        return std::nullopt;
    return datei;
}

int TImportWriteQIF::Import()
{
    m_ergebnis = TImportErgebnis{};
    m_fehler.clear();
    platform::RegularFile f;
    if (!f.open(m_fileName, TQifLeser::kMaxBytes, m_fehler))
        return 1;
    TQifLeser leser;
    leser.frage = Datumsfrage();
    if (!leser.Pruefe(*f.device(), [&] { return f.rewind(); }, m_importAb)) {
        m_fehler = leser.Fehler();
        return 1;
    }
    const TQifUebersicht u = leser.Uebersicht();
    double ab = m_importAb;
    const bool heute = u.ohneDatum;
    if (heute) {
        if (MsgBox(QStringLiteral("Die QIF Datei enthält keine Informationen zum Buchungsdatum, \r\nmöchten Sie stattdessen das aktuelle Datum eintragen?"),
                   mtConfirmation, mbOkCancel) != mrOk) {
            m_fehler = QStringLiteral("Der Import wurde abgebrochen.");
            return 1;
        }
        ab = todayDayNumber();
    }
    // Record by record: a file sorted newest first keeps its older part out, not its newer one.
    const int zuBuchen = heute ? u.saetze : u.saetze - u.vorAbSaetze;
    if (zuBuchen <= 0) {
        MsgBox(QStringLiteral("Es wurden keine Buchungen für den Import gefunden,\r\nbitte überprüfen Sie das Datum."), mtInformation, mbOk);
        return 2;
    }
    const QString kennung = u.fingerabdruck;
    if (!DateiErneutImportieren(m_kontoId, kennung, m_fileName))
        return 2;

    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    auto* kategorien = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    QHash<QString, std::pair<int, QString>> empfCache, katCache;
    bool baumGeleert = false;
    int kopfId = 0, kopfNummer = -1;
    double fruehestes = 0;
    TTagesVersatz versatz;
    // A transaction's parts come together after it and share its time.
    int letzteNummer = -1;
    double letztesDatum = 0;

    auto kategorie = [&](QString kat, QString unter) -> std::pair<int, QString> {
        if (kat.isEmpty() && !unter.isEmpty()) {
            kat = unter;
            unter.clear();
        }
        kat = kat.trimmed();
        if (kat.isEmpty())
            return {0, QStringLiteral("Keine")};
        const QString key = kat + QChar(0x1f) + unter;
        auto it = katCache.constFind(key);
        if (it != katCache.cend())
            return *it;
        if (m_modus == QifKategorieModus::Ersetzen && !baumGeleert) {
            shell::ClearBaumZuordnung(1);
            baumGeleert = true;
        }
        std::pair<int, QString> erg;
        if (!unter.contains(QLatin1Char(':'))) {
            const QString u = unter.trimmed();
            erg = {kategorien->FindOrCreateKategoriePfad(kat, u), u.isEmpty() ? kat : u};
        } else {
            int id = kategorien->FindOrCreateKategoriePfad(kat, QString());
            QString name = kat;
            for (const QString& stufe : unter.split(QLatin1Char(':'))) {
                const QString n = stufe.trimmed();
                if (n.isEmpty())
                    continue;
                int unterId = kategorien->FindKategorieID(n, 1, id);
                if (unterId < 0)
                    unterId = kategorien->AddKategorie(id, 1, QString(), n);
                id = unterId;
                name = n;
            }
            erg = {id, name};
        }
        katCache.insert(key, erg);
        return erg;
    };

    // The record the run hands over, and the parts that follow a head in its transaction.
    const TQifSatz* aktuell = nullptr;
    TQifSatz heutig;
    int letzterIndex = -1, kopfTeile = 0, fortschritt = 0;
    TImportSchritte s;
    s.durchlauf = [&](const std::function<bool(int)>& eins) {
        if (!f.rewind())
            throw std::runtime_error("Die Datei kann nicht noch einmal gelesen werden.");
        int index = 0;
        const bool gelesen = leser.Lauf(*f.device(), [&](const QList<TQifSatz>& gruppe) {
            for (qsizetype k = 0; k < gruppe.size(); ++k) {
                const int i = index++;
                const TQifSatz& r = gruppe[k];
                if (heute) {
                    heutig = r;
                    heutig.datum = ab;
                    aktuell = &heutig;
                } else if (std::floor(r.datum) < std::floor(ab)) {
                    continue;
                } else {
                    aktuell = &r;
                }
                letzterIndex = i;
                kopfTeile = k == 0 && r.art == 24 && r.kategorie == QLatin1String("1") ? int(gruppe.size()) - 1 : 0;
                if (!eins(i))
                    return false;
            }
            return true;
        });
        if (!gelesen)
            throw std::runtime_error(leser.Fehler().toStdString());
    };
    s.umfang = f.size();
    s.fortschritt = [&](int) {
        ++fortschritt;
        if (m_fortschritt && (fortschritt % 100 == 0 || fortschritt == zuBuchen))
            m_fortschritt(fortschritt, zuBuchen);
    };
    s.start = [&] {
        fortschritt = 0;
        empfCache.clear();
        katCache.clear();
        baumGeleert = false;
        kopfId = 0;
        kopfNummer = -1;
        fruehestes = 0;
        versatz.Clear();
        letzteNummer = -1;
    };
    s.abhaengige = [&](int i) {
        QList<int> l;
        if (i == letzterIndex)
            for (int k = 1; k <= kopfTeile; ++k)
                l << i + k;
        return l;
    };
    s.buche = [&](int, QString& grund) {
        const TQifSatz& r = *aktuell;
        const bool kopf = r.art == 24 && r.kategorie == QLatin1String("1");
        const bool teil = !kopf && r.art == 24;
        QString empf = RemoveQuotes(r.empfaenger).trimmed();
        if (empf.isEmpty())
            empf = QStringLiteral("unbekannt");
        auto e = empfCache.constFind(empf);
        if (e == empfCache.cend()) {
            QString blz, kto, gefunden;
            bool eigenes = false;
            int adressId = 0, buchungId = 0;
            adressen->FindOrCreateEmpfaenger(false, true, false, empf, blz, kto, eigenes, adressId, buchungId, gefunden);
            e = empfCache.insert(empf, {adressId, gefunden.isEmpty() ? empf : gefunden});
        }
        std::pair<int, QString> kat{0, QStringLiteral("Keine")};
        if (kopf)
            kat = {1, QStringLiteral("Splitbuchung")};
        else if (m_modus != QifKategorieModus::Keine)
            kat = kategorie(RemoveQuotes(r.kategorie), RemoveQuotes(r.unterkategorie));
        double datum = r.nummer == letzteNummer ? letztesDatum : 0;
        if (datum <= 0) {
            datum = versatz.Naechster(r.datum);
            letzteNummer = r.nummer;
            letztesDatum = datum;
        }
        if (fruehestes <= 0 || datum < fruehestes)
            fruehestes = datum;
        const double betrag = double(r.cents) / 100.0;
        tKeyValueBearbeitung rq, an;
        rq.AddBoolean(QStringLiteral("FehlerNichtAnzeigen"), true);
        rq.AddBoolean(QStringLiteral("Import"), true);
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddInteger(QStringLiteral("Art"), r.art);
        rq.AddString(QStringLiteral("Typ"), r.art == 7 ? QStringLiteral("1") : QStringLiteral("2"));
        rq.AddInteger(QStringLiteral("KontoId"), m_kontoId);
        rq.AddString(QStringLiteral("Inhaberkontoname"), m_kontoname);
        rq.AddString(QStringLiteral("Vorgang"), OhneSteuerzeichen(RemoveQuotes(r.vorgang)));
        rq.AddString(QStringLiteral("Waehrung"), m_waehrung);
        rq.AddString(QStringLiteral("Empfaenger"), OhneSteuerzeichen(e->second));
        rq.AddInteger(QStringLiteral("EmpfAdressID"), std::max(e->first, 0));
        rq.AddInteger(QStringLiteral("Standort"), Standort::Real);
        rq.AddInteger(QStringLiteral("KategorieID1"), kat.first);
        rq.AddString(QStringLiteral("Kategorie1"), OhneSteuerzeichen(kat.second));
        rq.AddString(QStringLiteral("Verwendungszweck1bis8"), OhneSteuerzeichen(RemoveQuotes(r.zweck1)));
        if (!r.zweck2.isEmpty())
            rq.AddString(QStringLiteral("Verwendungszweck9bis16"), OhneSteuerzeichen(RemoveQuotes(r.zweck2)));
        rq.AddString(QStringLiteral("Buchungsdatum"), tKeyValueBearbeitung::FloatToText(datum));
        rq.AddString(QStringLiteral("Valuta"), tKeyValueBearbeitung::FloatToText(datum));
        rq.AddString(QStringLiteral("BetragEur"),
                     tKeyValueBearbeitung::FloatToText(m_waehrung == QLatin1String("DEM") ? RoundTo(2, DMInEuro(betrag)) : betrag));
        rq.AddString(QStringLiteral("MwstSatz"), tKeyValueBearbeitung::FloatToText(r.mwst));
        rq.AddInteger(QStringLiteral("SplittID"), teil && kopfNummer == r.nummer ? kopfId : 0);
        buchungen->ExecuteAktion(rq, an);
        if (!AntwortOk(an, grund))
            return false;
        if (kopf) {
            kopfId = an.GetIntegerDef(QStringLiteral("BuchungID"), 0);
            kopfNummer = r.nummer;
        }
        return true;
    };
    s.ende = [&] {
        KontoNeuBerechnen(m_kontoId, fruehestes);
        DateiMerken(m_kontoId, kennung);
    };
    if (m_fortschritt)
        m_fortschritt(0, zuBuchen);
    try {
        m_ergebnis = FuehreImportAus(s);
    } catch (const std::exception& e) {
        // Nothing of the run stays: the tree and every booking keep what they had.
        m_fehler = QString::fromUtf8(e.what());
        m_ergebnis = TImportErgebnis{};
        return 1;
    }
    if (!heute && u.vorAb > 0)
        m_ergebnis.hinweise << QStringLiteral("%1 %2 vor dem %3 (\"Importieren ab\") %4 nicht importiert.")
                                   .arg(u.vorAb)
                                   .arg(u.vorAb == 1 ? QStringLiteral("Buchung") : QStringLiteral("Buchungen"), formatDate(m_importAb),
                                        u.vorAb == 1 ? QStringLiteral("wurde") : QStringLiteral("wurden"));
    m_ergebnis.hinweise += u.restHinweise;
    m_ergebnis.hinweise += u.gleicheHinweise;
    if (u.restTeile > u.restHinweise.size())
        m_ergebnis.hinweise << QStringLiteral("... und %1 weitere Splitbuchungen mit einem ergänzten Rest.").arg(u.restTeile - u.restHinweise.size());
    return m_ergebnis.Erfolg() ? 0 : 1;
}

} // namespace px::exchange
