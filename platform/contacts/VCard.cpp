#include "platform/contacts/VCard.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUuid>

namespace px::platform {

namespace {

bool isNameChar(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'; }

bool isName(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!isNameChar(c))
            return false;
    return true;
}

// RFC 6868: ^n newline, ^' double quote, ^^ caret.
QString paramDecode(const QString& v)
{
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == u'^' && i + 1 < v.size()) {
            const QChar n = v[i + 1];
            if (n == u'n' || n == u'N') {
                out += u'\n';
                ++i;
                continue;
            }
            if (n == u'\'') {
                out += u'"';
                ++i;
                continue;
            }
            if (n == u'^') {
                out += u'^';
                ++i;
                continue;
            }
        }
        out += v[i];
    }
    return out;
}

QString paramEncode(const QString& v)
{
    QString e;
    for (QChar c : v) {
        if (c == u'^')
            e += QStringLiteral("^^");
        else if (c == u'"')
            e += QStringLiteral("^'");
        else if (c == u'\n')
            e += QStringLiteral("^n");
        else if (c == u'\r')
            continue;
        else
            e += c;
    }
    if (e.contains(u':') || e.contains(u';') || e.contains(u','))
        return u'"' + e + u'"';
    return e;
}

// Splits at sep outside double quotes.
QStringList splitOutsideQuotes(const QString& s, QChar sep)
{
    QStringList parts;
    QString cur;
    bool quoted = false;
    for (QChar c : s) {
        if (c == u'"')
            quoted = !quoted;
        if (c == sep && !quoted) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur;
    return parts;
}

// One content line into a property; false with the reason.
bool parseLine(const QString& line, VCardProperty& p, QString& why)
{
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (line[i] == u':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon < 0) {
        why = QStringLiteral("kein Doppelpunkt");
        return false;
    }
    const QStringList head = splitOutsideQuotes(line.left(colon), u';');
    QString name = head.first();
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
        p.group = name.left(dot);
        name = name.mid(dot + 1);
        if (!isName(p.group)) {
            why = QStringLiteral("ungültige Gruppe");
            return false;
        }
    }
    if (!isName(name)) {
        why = QStringLiteral("ungültiger Name");
        return false;
    }
    p.name = name.toUpper();
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QString& par = head[i];
        const qsizetype eq = par.indexOf(u'=');
        QString pname = eq < 0 ? QStringLiteral("TYPE") : par.left(eq);
        const QString pval = eq < 0 ? par : par.mid(eq + 1);
        if (!isName(pname)) {
            why = QStringLiteral("ungültiger Parameter");
            return false;
        }
        QStringList values;
        for (QString v : splitOutsideQuotes(pval, u',')) {
            if (v.startsWith(u'"')) {
                if (v.size() < 2 || !v.endsWith(u'"')) {
                    why = QStringLiteral("offenes Anführungszeichen");
                    return false;
                }
                v = v.mid(1, v.size() - 2);
            } else if (v.contains(u'"')) {
                why = QStringLiteral("Anführungszeichen im Parameter");
                return false;
            }
            values << paramDecode(v);
        }
        p.params.append({pname.toUpper(), values});
    }
    p.value = line.mid(colon + 1);
    return true;
}

void fold(QByteArray& out, const QByteArray& line)
{
    // 75 octets per physical line, never inside a UTF-8 sequence; continuation lines begin with a blank.
    qsizetype pos = 0;
    int room = 75;
    while (line.size() - pos > room) {
        qsizetype cut = pos + room;
        while (cut > pos && (uchar(line[cut]) & 0xC0) == 0x80)
            --cut;
        out += line.mid(pos, cut - pos);
        out += "\r\n ";
        pos = cut;
        room = 74;
    }
    out += line.mid(pos);
    out += "\r\n";
}

QString paramsText(const QList<QPair<QString, QStringList>>& params)
{
    QString s;
    for (const auto& [name, values] : params) {
        QStringList enc;
        for (const QString& v : values)
            enc << paramEncode(v);
        s += u';' + name + u'=' + enc.join(u',');
    }
    return s;
}

} // namespace

QStringList VCardProperty::param(const QString& n) const
{
    QStringList v;
    for (const auto& [name, values] : params)
        if (name == n.toUpper())
            v += values;
    return v;
}

QStringList VCardProperty::types() const
{
    QStringList t;
    // A quoted list ("work,voice") counts as the values it names.
    for (const QString& v : param(QStringLiteral("TYPE")))
        for (const QString& e : v.split(u','))
            t << e.trimmed().toLower();
    return t;
}

QString VCardProperty::text() const { return vcardUnescape(value); }

QStringList VCardProperty::components() const
{
    QStringList parts;
    QString cur;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            cur += value[i];
            cur += value[++i];
        } else if (value[i] == u';') {
            parts << vcardUnescape(cur);
            cur.clear();
        } else {
            cur += value[i];
        }
    }
    parts << vcardUnescape(cur);
    return parts;
}

const VCardProperty* VCard::first(const QString& name) const
{
    for (const VCardProperty& p : properties)
        if (p.name == name)
            return &p;
    return nullptr;
}

QList<const VCardProperty*> VCard::all(const QString& name) const
{
    QList<const VCardProperty*> l;
    for (const VCardProperty& p : properties)
        if (p.name == name)
            l << &p;
    return l;
}

void VCard::addText(const QString& name, const QString& value, const QStringList& types)
{
    VCardProperty p;
    p.name = name;
    if (!types.isEmpty())
        p.params.append({QStringLiteral("TYPE"), types});
    p.value = vcardEscape(value);
    properties << p;
}

void VCard::addStructured(const QString& name, const QStringList& parts, const QStringList& types)
{
    VCardProperty p;
    p.name = name;
    if (!types.isEmpty())
        p.params.append({QStringLiteral("TYPE"), types});
    QStringList enc;
    for (const QString& s : parts)
        enc << vcardEscape(s);
    p.value = enc.join(u';');
    properties << p;
}

QString vcardEscape(const QString& text)
{
    QString e;
    e.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\')
            e += QStringLiteral("\\\\");
        else if (c == u',')
            e += QStringLiteral("\\,");
        else if (c == u';')
            e += QStringLiteral("\\;");
        else if (c == u'\r') {
            e += QStringLiteral("\\n");
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n')
            e += QStringLiteral("\\n");
        else if (c.unicode() < 0x20 && c != u'\t')
            e += u' ';
        else
            e += c;
    }
    return e;
}

QString vcardUnescape(const QString& text)
{
    QString u;
    u.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar n = text[++i];
            u += (n == u'n' || n == u'N') ? QChar(u'\n') : n;
        } else {
            u += text[i];
        }
    }
    return u;
}

VCardRead readVCards(const QByteArray& bytes)
{
    VCardRead r;
    if (bytes.size() > kVCardMaxBytes) {
        r.error = QStringLiteral("Die Kontaktdatei ist zu groß.");
        return r;
    }
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = dec.decode(bytes);
    if (dec.hasError()) {
        r.error = QStringLiteral("Die Kontaktdatei ist nicht in UTF-8 geschrieben.");
        return r;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    // Physical lines (CR LF, LF or CR), unfolded into logical lines with the number of their first line.
    QList<QPair<int, QString>> lines;
    int nr = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString physical = text.mid(pos, end - pos);
        ++nr;
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        pos = end + 1;
        if (!lines.isEmpty() && !physical.isEmpty() && (physical[0] == u' ' || physical[0] == u'\t'))
            lines.last().second += physical.mid(1);
        else
            lines.append({nr, physical});
    }

    VCard* card = nullptr;
    VCard current;
    auto fail = [&](int line, const QString& why) {
        if (current.error.isEmpty())
            current.error = QStringLiteral("Zeile %1: %2").arg(line).arg(why);
    };
    for (const auto& [line, content] : lines) {
        if (content.trimmed().isEmpty())
            continue;
        VCardProperty p;
        QString why;
        const bool ok = parseLine(content, p, why);
        const bool begin = ok && p.name == QLatin1String("BEGIN") && p.value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
        const bool end = ok && p.name == QLatin1String("END") && p.value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
        if (!card) {
            if (!begin) {
                r.error = QStringLiteral("Zeile %1: kein Beginn einer Visitenkarte (BEGIN:VCARD).").arg(line);
                r.cards.clear();
                return r;
            }
            if (r.cards.size() >= kVCardMaxCards) {
                r.error = QStringLiteral("Die Kontaktdatei enthält mehr als %1 Kontakte.").arg(kVCardMaxCards);
                r.cards.clear();
                return r;
            }
            current = VCard();
            current.line = line;
            card = &current;
            continue;
        }
        if (end) {
            const VCardProperty* v = current.first(QStringLiteral("VERSION"));
            if (!v)
                fail(current.line, QStringLiteral("VERSION fehlt"));
            else if (v->value.trimmed() != QLatin1String("4.0") && v->value.trimmed() != QLatin1String("3.0"))
                fail(current.line, QStringLiteral("Version %1 wird nicht unterstützt").arg(v->value.trimmed()));
            r.cards << current;
            card = nullptr;
            continue;
        }
        if (!ok)
            fail(line, why);
        else if (begin)
            fail(line, QStringLiteral("verschachtelte Visitenkarte"));
        else if (current.properties.size() >= kVCardMaxProperties)
            fail(line, QStringLiteral("zu viele Eigenschaften"));
        else if (current.error.isEmpty())
            current.properties << p;
    }
    if (card) {
        fail(current.line, QStringLiteral("END:VCARD fehlt"));
        r.cards << current;
    }
    return r;
}

QByteArray writeVCard(const VCard& card)
{
    QByteArray out;
    fold(out, "BEGIN:VCARD");
    fold(out, "VERSION:4.0");
    for (const VCardProperty& p : card.properties) {
        if (p.name == QLatin1String("VERSION") || p.name == QLatin1String("BEGIN") || p.name == QLatin1String("END"))
            continue;
        QString line = p.group.isEmpty() ? p.name : p.group + u'.' + p.name;
        line += paramsText(p.params) + u':' + p.value;
        fold(out, line.toUtf8());
    }
    fold(out, "END:VCARD");
    return out;
}

bool ContactSource::exists() const { return !m_path.isEmpty() && QFileInfo::exists(m_path); }

bool ContactSource::read(QList<VCard>& cards, QString& error) const
{
    cards.clear();
    QStringList files;
    const QFileInfo fi(m_path);
    if (fi.isDir()) {
        const QDir dir(m_path);
        for (const QString& n : dir.entryList({QStringLiteral("*.vcf"), QStringLiteral("*.VCF")}, QDir::Files, QDir::Name))
            files << dir.filePath(n);
    } else if (fi.isFile()) {
        files << m_path;
    } else {
        error = QStringLiteral("Die Kontaktdatei %1 gibt es nicht.").arg(m_path);
        return false;
    }
    for (const QString& f : files) {
        QByteArray bytes;
        if (!readRegularFile(f, kVCardMaxBytes, bytes, error))
            return false;
        const VCardRead r = readVCards(bytes);
        if (!r.error.isEmpty()) {
            error = QStringLiteral("%1: %2").arg(f, r.error);
            return false;
        }
        cards += r.cards;
        if (cards.size() > kVCardMaxCards) {
            error = QStringLiteral("Die Kontakte umfassen mehr als %1 Einträge.").arg(kVCardMaxCards);
            return false;
        }
    }
    return true;
}

bool ContactSource::add(const VCard& card, QString& error) const
{
    VCard c = card;
    QString uid;
    if (const VCardProperty* u = c.first(QStringLiteral("UID")))
        uid = u->text();
    if (uid.isEmpty()) {
        uid = QStringLiteral("urn:uuid:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        c.addText(QStringLiteral("UID"), uid);
    }
    QString target = m_path;
    QByteArray bytes;
    if (QFileInfo(m_path).isDir()) {
        QString base = uid;
        base.remove(QStringLiteral("urn:uuid:"));
        for (QChar& ch : base)
            if (!isNameChar(ch))
                ch = u'_';
        target = QDir(m_path).filePath(base + QStringLiteral(".vcf"));
        if (QFileInfo::exists(target)) {
            error = QStringLiteral("Die Kontaktdatei %1 gibt es schon.").arg(target);
            return false;
        }
    } else if (QFileInfo::exists(m_path)) {
        if (!readRegularFile(m_path, kVCardMaxBytes, bytes, error))
            return false;
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += "\r\n";
    }
    bytes += writeVCard(c);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        error = QStringLiteral("%1: %2").arg(target, out.errorString());
        return false;
    }
    return true;
}

} // namespace px::platform
