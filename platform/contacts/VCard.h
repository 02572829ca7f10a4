#pragma once
// vCard 4.0 (RFC 6350) read and written, and a contacts source over vCard files: one file holding
// many cards, or a folder of ".vcf" files as contact synchronisers keep them. Cards of version 3.0
// are read as well; written cards are always 4.0, UTF-8, CR LF, folded at 75 octets.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace px::platform {

struct VCardProperty {
    QString group;
    QString name; // upper case
    // Parameter names upper case; a value list ("TYPE=home,voice") split at its commas.
    QList<QPair<QString, QStringList>> params;
    QString value; // as written, still escaped

    QStringList param(const QString& name) const;
    // The TYPE values, lower case.
    QStringList types() const;
    bool hasType(const QString& type) const { return types().contains(type.toLower()); }
    // The value unescaped.
    QString text() const;
    // A structured value (N, ADR) split at its semicolons, each part unescaped.
    QStringList components() const;
};

struct VCard {
    QList<VCardProperty> properties;
    // Set when the card could not be read; its properties are then what was read before the fault.
    QString error;
    int line = 0; // line of its BEGIN

    const VCardProperty* first(const QString& name) const;
    QList<const VCardProperty*> all(const QString& name) const;
    // Appends a text property, escaping the value.
    void addText(const QString& name, const QString& value, const QStringList& types = {});
    // Appends a structured property, escaping each part.
    void addStructured(const QString& name, const QStringList& parts, const QStringList& types = {});
};

struct VCardRead {
    QList<VCard> cards;
    // Set when the input as a whole is refused (not UTF-8, too large, text outside a card).
    QString error;
};

// Limits of one input.
constexpr qsizetype kVCardMaxBytes = 32 * 1024 * 1024;
constexpr int kVCardMaxCards = 100000;
constexpr int kVCardMaxProperties = 1000;

VCardRead readVCards(const QByteArray& bytes);
QByteArray writeVCard(const VCard& card);

QString vcardEscape(const QString& text);
QString vcardUnescape(const QString& text);

// Contacts kept in vCard files at a path: a file, or a folder whose ".vcf" files are read in name order.
class ContactSource {
public:
    explicit ContactSource(const QString& path) : m_path(path) {}
    QString path() const { return m_path; }
    // The path names an existing file or folder.
    bool exists() const;
    // Every card of the source; false with the reason when it cannot be read at all.
    bool read(QList<VCard>& cards, QString& error) const;
    // Adds one card: a folder gets a new file named by the card's UID, a file is replaced by its old
    // bytes followed by the card (a file that does not exist yet is created).
    bool add(const VCard& card, QString& error) const;

private:
    QString m_path;
};

} // namespace px::platform
