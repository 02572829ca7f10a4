#pragma once
// XML from outside (downloaded files, other programs' calls, requests) is read with a limit on its
// size and on the nesting of its elements, and without recursion: a document nested a hundred
// thousand levels deep must be refused, not exhaust the stack of a recursive reader or free.
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

namespace px {

struct TXmlLimits {
    int maxDepth = 64;            // elements nested in each other, the root counted
    qsizetype maxSize = 8 << 20;  // bytes of a byte document, characters of a text
};

enum class TXmlCheck { Ok, Broken, TooLarge, TooDeep };

// Whether the document is well-formed and within the limits; why gets the reason in words. One
// pass of a stream reader; nothing is resolved or loaded.
TXmlCheck CheckXmlLimits(const QByteArray& xml, const TXmlLimits& limits, QString* why = nullptr);
TXmlCheck CheckXmlLimits(const QString& xml, const TXmlLimits& limits, QString* why = nullptr);

// The text of the element whose start the reader stands on, its children's text included, as
// QXmlStreamReader::IncludeChildElements gives it but without recursion. The reader is left on the
// element's end; false when the nesting below it passes maxDepth or the document breaks off.
bool ReadElementText(QXmlStreamReader& reader, QString& text, int maxDepth);

} // namespace px
