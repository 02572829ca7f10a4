#include "exchange/moderncash/uOmikron.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/dzo/uKeyValue.h"
#include "platform/CodePage.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>
#include <cstring>

namespace px::exchange {

namespace {

// ModernCash keeps at most 65535 records per file.
constexpr qint64 kMaxSaetze = 65536;

QString Text(const QByteArray& s, int pos, int laenge)
{
    if (pos >= s.size())
        return {};
    laenge = std::min<int>(laenge, int(s.size()) - pos);
    return platform::decode(s.mid(pos, laenge), platform::CodePage::Cp850);
}

// Up to the first zero byte, within the record; cut to höchstens characters when given.
QString NullText(const QByteArray& s, int pos, int hoechstens = -1)
{
    if (pos >= s.size())
        return {};
    int e = pos;
    while (e < s.size() && s[e] != '\0')
        ++e;
    const QString t = Text(s, pos, e - pos);
    return hoechstens >= 0 ? t.left(hoechstens) : t;
}

// Up to the first blank (or zero byte), within the record.
QString BisLeer(const QByteArray& s, int pos)
{
    int e = pos;
    while (e < s.size() && s[e] != ' ' && s[e] != '\0')
        ++e;
    return Text(s, pos, e - pos);
}

QString Hex(const QByteArray& s, int pos, int n)
{
    return QString::fromLatin1(s.mid(pos, n).toHex()).toUpper();
}

unsigned U16(const QByteArray& s, int pos)
{
    if (pos + 2 > s.size())
        return 0;
    return unsigned(quint8(s[pos])) | unsigned(quint8(s[pos + 1])) << 8;
}

quint32 U32(const QByteArray& s, int pos)
{
    if (pos + 4 > s.size())
        return 0;
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | quint8(s[pos + i]);
    return v;
}

QString Cents(quint32 c) { return QStringLiteral("%1,%2").arg(c / 100).arg(int(c % 100), 2, 10, QLatin1Char('0')); }

// A name of the folder matched without regard to case (the files come from Windows).
QString Eintrag(const QDir& dir, const QString& name)
{
    const QStringList alle = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : alle)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

} // namespace

// Day 0 is 31 December 1899, one day after the day numbers of dates.
QString McTag(unsigned n) { return formatDate(dayZero().addDays(qint64(n) + 1)); }

QList<QByteArray> McSaetze(const QByteArray& inhalt, int satzgroesse, const QString& datei, QString& fehler)
{
    QList<QByteArray> saetze;
    if (inhalt.size() < 16)
        return saetze;
    const QByteArray kopf = inhalt.left(16);
    if (std::strncmp(kopf.constData(), "Omikron", 16) != 0 || kopf.indexOf('\0') != 7)
        return saetze;
    if (inhalt.size() % satzgroesse != 0) {
        fehler = QStringLiteral("Die Datei %1 ist unvollständig: ihre Größe (%2 Bytes) ist kein Vielfaches der Satzlänge %3.")
                     .arg(datei).arg(inhalt.size()).arg(satzgroesse);
        return saetze;
    }
    const qint64 anzahl = inhalt.size() / satzgroesse;
    if (anzahl > kMaxSaetze) {
        fehler = QStringLiteral("Die Datei %1 ist zu groß für eine ModernCash-Datei (%2 Sätze).").arg(datei).arg(anzahl);
        return saetze;
    }
    for (qint64 i = 1; i < anzahl; ++i) {
        const QByteArray s = inhalt.mid(i * satzgroesse, satzgroesse);
        if (quint8(s[0]) != 0xFF)
            saetze << s;
    }
    return saetze;
}

TMCKonto McKonto(const QByteArray& s)
{
    TMCKonto k;
    k.blz = BisLeer(s, 140);
    k.kontoNr = BisLeer(s, 152);
    k.inhaber = NullText(s, 13);
    k.name = NullText(s, 48);
    k.waehrung = Text(s, 137, 3);
    k.text6 = NullText(s.left(135), 132);
    const unsigned tag = U16(s, 130);
    k.datum7 = tag ? McTag(tag) : QString();
    return k;
}

TMCEmpfaenger McEmpfaenger(const QByteArray& s)
{
    TMCEmpfaenger e;
    e.blzHex = Hex(s, 0, 6);
    e.kontoNr = Hex(s, 14, 5);
    e.name = NullText(s.left(80), 54);
    e.text4 = NullText(s.left(169), 142);
    e.text5 = NullText(s.left(211), 184);
    e.text6 = NullText(s.left(337), 310);
    e.text7 = NullText(s.left(376), 364);
    e.text8 = NullText(s.left(403), 376);
    e.betrag9 = Cents(U32(s, 403));
    e.zahl10 = QString::number(U32(s, 411));
    return e;
}

TMCBestand McBestand(const QByteArray& s)
{
    static const char* const kRhythmus[] = {"nicht", "wöchentlich", "halbmonatlich", "monatlich", "dreimonatlich", "halbjährlich",
                                            "jährlich", "variabel", "zweimonatlich"};
    TMCBestand b;
    b.datei = Text(s, 0, 8).trimmed() + QStringLiteral(".ZDB");
    b.art = s.size() > 9 && s[9] == 'U' ? QStringLiteral("Überweisung") : QStringLiteral("Lastschrift");
    b.text3 = Hex(s, 21, 1);
    b.name = NullText(s, 22, 28);
    b.text5 = NullText(s, 123, 28);
    b.start = McTag(U16(s, 98));
    b.ende = McTag(U16(s, 100));
    const int r = s.size() > 102 ? quint8(s[102]) : -1;
    if (r >= 0 && r < 9)
        b.rhythmus = QString::fromUtf8(kRhythmus[r]);
    return b;
}

bool McAuftrag(const QByteArray& s, int bestand, TMCAuftrag& a)
{
    a.bestand = bestand;
    a.blz = Hex(s, 5, 4);
    a.kontoNr = Hex(s, 0, 5);
    a.textSchluessel = Hex(s, 9, 1);
    a.status = Hex(s, 33, 1);
    a.name = NullText(s.left(90), 36);
    a.zweck1 = NullText(s, 90, 27);
    a.zweck2 = NullText(s, 117, 27);
    double b = 0;
    if (s.size() >= 160)
        std::memcpy(&b, s.constData() + 152, sizeof b);
    if (!std::isfinite(b) || std::fabs(b) > double(kMaxBetragCents) / 100.0)
        return false;
    a.betrag = tKeyValueBearbeitung::FloatToText(b);
    a.text9 = NullText(s, 166, 27);
    a.text10 = NullText(s, 255, 27);
    a.notiz = NullText(s, 629, 27);
    return true;
}

QList<QByteArray> TOmikron::Lies(const QString& name, int satzgroesse)
{
    if (!m_fehler.isEmpty())
        return {};
    const QString dat = Eintrag(QDir(ordner), QStringLiteral("Dat"));
    const QString pfad = dat.isEmpty() ? QString() : Eintrag(QDir(dat), name);
    if (pfad.isEmpty())
        return {};
    QByteArray inhalt;
    QString grund;
    if (!platform::readRegularFile(pfad, kMaxSaetze * satzgroesse, inhalt, grund)) {
        m_fehler = grund;
        return {};
    }
    return McSaetze(inhalt, satzgroesse, pfad, m_fehler);
}

TOmikron::TOmikron(const QString& o) : ordner(o)
{
    const QDir dir(ordner);
    static const QRegularExpression kSta(QStringLiteral("^ZVLDAA.*\\.STA$"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& e : dir.entryList(QDir::Files, QDir::Name))
        if (kSta.match(e).hasMatch())
            auszuege << dir.filePath(e);
    for (const QByteArray& s : Lies(QStringLiteral("Konto.ZDB"), McSatz::Konto))
        konten << McKonto(s);
    for (const QByteArray& s : Lies(QStringLiteral("PRIMANOT.ZDB"), McSatz::Bestand))
        bestaende << McBestand(s);
    // The batch names a file of the folder; nothing that leads elsewhere.
    static const QRegularExpression kName(QStringLiteral("^[A-Za-z0-9_-]{1,8}\\.ZDB$"));
    for (int b = 0; b < bestaende.size(); ++b) {
        if (!kName.match(bestaende[b].datei).hasMatch()) {
            abgelehnteBestaende << bestaende[b].name;
            continue;
        }
        const QList<QByteArray> saetze = Lies(bestaende[b].datei, McSatz::Auftrag);
        for (qsizetype i = 0; i < saetze.size(); ++i) {
            TMCAuftrag a;
            if (!McAuftrag(saetze[i], b, a)) {
                if (m_fehler.isEmpty())
                    m_fehler = QStringLiteral("Der Auftrag %1 des Bestands \"%2\" hat keinen lesbaren Betrag.").arg(i + 1).arg(bestaende[b].name);
                continue;
            }
            auftraege << a;
        }
    }
    for (const QByteArray& s : Lies(QStringLiteral("ZVLCUST.ZDB"), McSatz::Empfaenger))
        empfaenger << McEmpfaenger(s);
}

} // namespace px::exchange
