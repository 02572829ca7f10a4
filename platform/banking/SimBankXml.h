#pragma once
// A small element tree for the component's request dialect. Requests come from the program, but the
// reader treats them as outside input: no DTD, no entities of its own, bounded size and depth.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace px::platform {

struct XmlNode {
    QString name;
    QList<std::pair<QString, QString>> attributes;
    QString text; // the element's own character data, trimmed
    QList<XmlNode> children;

    // First child of that name (a path of names separated by "/"); nullptr when missing.
    const XmlNode* child(const QString& path) const;
    QList<const XmlNode*> childrenNamed(const QString& name) const;
    QString childText(const QString& path, const QString& def = {}) const;
    bool has(const QString& path) const { return child(path) != nullptr; }
    QString attribute(const QString& name) const;
};

constexpr qsizetype kMaxRequestBytes = 8 * 1024 * 1024;

// Reads one document into a tree. False with a reason (German, for the answer's Meldung) when the
// text is too long, not well-formed, carries a DTD, nests too deeply or has too many elements.
bool ReadXmlTree(const QString& text, XmlNode& root, QString& error, qsizetype maxBytes = kMaxRequestBytes);

// Writes a tree back as text (no declaration), for the masked copy of a request.
QString WriteXmlTree(const XmlNode& root);

} // namespace px::platform
