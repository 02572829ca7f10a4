#include "taxcalc/UCalcDom.h"

#include "platform/Paths.h"
#include "taxcalc/uFNS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <dlfcn.h>

namespace px::taxcalc {

namespace {

const QString kDomError = QStringLiteral("Fehler im DOM");
const QString kInvalidValue = QStringLiteral("Ungültiger Wert");

QString spouseText(int spouse)
{
    return spouse == 0 ? QStringLiteral("M") : spouse == 1 ? QStringLiteral("F") : QString::number(spouse);
}

[[noreturn]] void throwSlotMissing(int spouse, int document, int block)
{
    const QString where = QStringLiteral("für Ehegatte %1 Dokument %2 Index %3")
                              .arg(spouseText(spouse), documentName(document))
                              .arg(block);
    throw EXMLDOMError(QStringLiteral("Knoten %1 nicht gefunden").arg(where));
}

QString nodeKey(const QDomNode& n)
{
    const QDomNode first = n.firstChild();
    return first.isNull() ? n.toElement().text() : first.nodeValue();
}

// Shortest form with up to 15 significant digits, always in fixed notation with "." as separator.
bool formatXmlNumber(double v, QString& out)
{
    if (!std::isfinite(v))
        return false;
    if (v == 0.0) {
        out = QStringLiteral("0");
        return true;
    }
    const QString g = QString::number(v, 'g', 15);
    if (!g.contains(u'e')) {
        out = g;
        return true;
    }
    // d.ddde±x: move the decimal point by hand so that no exponent reaches the tree.
    const QString e = QString::number(std::fabs(v), 'e', 14);
    const qsizetype ePos = e.indexOf(u'e');
    QString digits = e.left(ePos).remove(u'.');
    const int exponent = e.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString s;
    if (exponent >= digits.size() - 1)
        s = digits + QString(exponent - (digits.size() - 1), u'0');
    else if (exponent >= 0)
        s = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    else
        s = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    out = v < 0 ? u'-' + s : s;
    return true;
}

// The number the written text of v reads back as: the text keeps 15 significant digits.
double readBack(double v)
{
    if (v == 0.0)
        return 0.0;
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return v;
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
    double result = v;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

} // namespace

EXMLDOMError::EXMLDOMError(const QString& message, const QString& cause)
    : std::runtime_error(message.toStdString()), m_message(message), m_cause(cause)
{
}

QString fieldTypeText(quint8 typeCode)
{
    switch (typeCode) {
    case ftInteger: return QStringLiteral("integer");
    case ftBoolean: return QStringLiteral("boolean");
    case ftFloat: return QStringLiteral("float");
    case ftCurrency: return QStringLiteral("currency");
    default: return QStringLiteral("string");
    }
}

QString documentName(int document)
{
    switch (document) {
    case docEinzelVA: return QStringLiteral("EinzelVA");
    case docZusammenVA: return QStringLiteral("ZusammenVA");
    case docGetrennteVA: return QStringLiteral("GetrennteVA");
    default: return QString::number(document);
    }
}

// ---------------------------------------------------------------------------------------------
// TFastNodeAccess

int TFastNodeAccess::SpouseIndexOf(const QString& wh)
{
    if (wh == u"M")
        return 0;
    if (wh == u"F")
        return 1;
    throw EXMLDOMError(QStringLiteral("Ungültiger Ehegatte - String : %1").arg(wh));
}

TFastNodeAccess::TFastNodeAccess(TFastNodeAccessPool* owner, TCalcDOMElement& document,
                                 const QString& name, quint8 typeCode)
    : m_owner(owner), m_document(document), m_name(name), m_typeCode(typeCode)
{
    // The field as the file has it; a field the file lacks gets one empty block of its own
    // (under MISSING once the document is built), which needs //CALCTREE/BERECHNUNG.
    const TLoadedField* loaded = document.LoadedField(name);
    if (!loaded && !document.HasCalcRoot())
        throw EXMLDOMError(QStringLiteral("Knoten %1 nicht gefunden").arg(name));
    if (loaded) {
        m_repeatable = loaded->repeatable;
        for (size_t b = 0; b < loaded->blocks.size(); ++b) {
            const TLoadedField::Block& fileBlock = loaded->blocks[b];
            auto block = std::make_unique<TAccessNodeArray>();
            block->key = fileBlock.key;
            block->fileIndex = int(b);
            for (const TLoadedField::Value& v : fileBlock.values) {
                const int spouse = SpouseIndexOf(v.wh);
                bool ok = false;
                const int dn = v.dn.trimmed().toInt(&ok);
                // A document number outside 0..2 has no slot; taking it would write into a neighbour's.
                if (!ok || dn < 0 || dn > 2)
                    throw EXMLDOMError(kDomError,
                                       QStringLiteral("Feld %1: ungültige Dokumentnummer \"%2\"").arg(name, v.dn));
                if (v.id != u"VX")
                    continue;
                block->values[size_t(spouse * 3 + dn)].value.text = v.text;
            }
            m_blocks.push_back(std::move(block));
        }
    }
    if (!m_repeatable && m_blocks.empty())
        m_blocks.push_back(std::make_unique<TAccessNodeArray>());
    for (const auto& entry : m_blocks)
        for (TValueSlot& slot : entry->values)
            slot.present = true;
    if (document.DomBuilt())
        BindDom();
}

bool TFastNodeAccess::bound() const
{
    return !m_element.isNull();
}

void TFastNodeAccess::BindDom()
{
    if (bound())
        return;
    m_dom = m_document.m_dom;
    m_element = m_document.FindElement(m_name);
    if (m_element.isNull())
        m_element = m_document.AddMissingElement(m_name, m_typeCode);
    if (m_element.isNull())
        throw EXMLDOMError(QStringLiteral("Knoten %1 nicht gefunden").arg(m_name));

    // The file's VALUEBLOCK elements go to the blocks read from them; the blocks then stand in
    // the element in their current order, blocks made since with elements of their own.
    std::vector<QDomElement> fileBlocks;
    for (QDomElement vb = m_element.firstChildElement(QStringLiteral("VALUEBLOCK")); !vb.isNull();
         vb = vb.nextSiblingElement(QStringLiteral("VALUEBLOCK")))
        fileBlocks.push_back(vb);
    const auto take = [&](TAccessNodeArray& entry) {
        if (entry.fileIndex >= 0 && size_t(entry.fileIndex) < fileBlocks.size())
            entry.block = fileBlocks[size_t(entry.fileIndex)];
    };
    for (const auto& entry : m_blocks)
        take(*entry);
    for (const auto& entry : m_spare)
        take(*entry);
    bool inOrder = m_spare.empty() && fileBlocks.size() == m_blocks.size();
    for (size_t i = 0; inOrder && i < m_blocks.size(); ++i)
        inOrder = m_blocks[i]->fileIndex == int(i) && m_blocks[i]->block.attribute(QStringLiteral("IX")) == m_blocks[i]->key;
    if (!inOrder) {
        for (QDomElement& vb : fileBlocks)
            m_element.removeChild(vb);
        for (const auto& entry : m_blocks) {
            if (entry->block.isNull()) {
                entry->block = m_dom.createElement(QStringLiteral("VALUEBLOCK"));
                entry->block.setAttribute(QStringLiteral("IX"), entry->key);
            } else if (entry->block.attribute(QStringLiteral("IX")) != entry->key) {
                entry->block.setAttribute(QStringLiteral("IX"), entry->key);
            }
            m_element.appendChild(entry->block);
        }
    } else if (m_blocks.size() == 1 && m_blocks[0]->block.isNull()) {
        m_blocks[0]->block = m_dom.createElement(QStringLiteral("VALUEBLOCK"));
        m_blocks[0]->block.setAttribute(QStringLiteral("IX"), m_blocks[0]->key);
        m_element.appendChild(m_blocks[0]->block);
    }
    for (const auto& entry : m_blocks)
        bindSlots(*entry);
    for (const auto& entry : m_spare)
        if (!entry->block.isNull())
            bindSlots(*entry);
}

void TFastNodeAccess::bindSlots(TAccessNodeArray& entry)
{
    for (TValueSlot& slot : entry.values)
        slot.node = QDomText();
    for (QDomElement v = entry.block.firstChildElement(QStringLiteral("VALUE")); !v.isNull();
         v = v.nextSiblingElement(QStringLiteral("VALUE"))) {
        const int spouse = SpouseIndexOf(v.attribute(QStringLiteral("WH")));
        bool ok = false;
        const int dn = v.attribute(QStringLiteral("DN")).trimmed().toInt(&ok);
        if (!ok || dn < 0 || dn > 2)
            throw EXMLDOMError(kDomError, QStringLiteral("Feld %1: ungültige Dokumentnummer \"%2\"")
                                              .arg(m_name, v.attribute(QStringLiteral("DN"))));
        if (v.attribute(QStringLiteral("ID")) != u"VX")
            continue;
        QDomNode first = v.firstChild();
        QDomText text;
        if (!first.isNull() && (first.isText() || first.isCDATASection())) {
            text = first.toText();
        } else {
            text = m_dom.createTextNode(QString());
            if (first.isNull())
                v.appendChild(text);
            else
                v.insertBefore(text, first);
        }
        entry.values[size_t(spouse * 3 + dn)].node = text;
    }
    CompleteBlock(entry, false);
    for (TValueSlot& slot : entry.values)
        slot.nodeCurrent = slot.node.data() == textOf(slot.value);
}

void TFastNodeAccess::CompleteBlock(TAccessNodeArray& entry, bool newBlock)
{
    if (!bound()) {
        // Without the document a block is its slots alone; the elements come with BindDom.
        for (TValueSlot& slot : entry.values) {
            slot.present = true;
            slot.node = QDomText();
        }
        return;
    }
    if (newBlock) {
        entry.block = m_dom.createElement(QStringLiteral("VALUEBLOCK"));
        entry.block.setAttribute(QStringLiteral("IX"), entry.key);
        m_element.appendChild(entry.block);
    }
    for (int document = 0; document < 3; ++document) {
        for (int spouse = 0; spouse < 2; ++spouse) {
            TValueSlot& slot = entry.values[size_t(spouse * 3 + document)];
            slot.present = true;
            if (!slot.node.isNull())
                continue;
            QDomElement v = m_dom.createElement(QStringLiteral("VALUE"));
            v.setAttribute(QStringLiteral("WH"), spouseText(spouse));
            v.setAttribute(QStringLiteral("ID"), QStringLiteral("VX"));
            v.setAttribute(QStringLiteral("DN"), document);
            slot.node = m_dom.createTextNode(QString());
            slot.nodeCurrent = false;
            v.appendChild(slot.node);
            entry.block.appendChild(v);
        }
    }
}

QDomElement TFastNodeAccess::element() const
{
    m_document.EnsureDom();
    WriteNodes();
    return m_element;
}

QString TFastNodeAccess::BlockKey(int block) const
{
    return block >= 0 && block < BlockCount() ? m_blocks[size_t(block)]->key : QString();
}

int TFastNodeAccess::AddBlock(const QString& key)
{
    if (!m_repeatable)
        throw EXMLDOMError(QStringLiteral("Knotenwerte können nicht indiziert werden."));
    return appendBlock(key);
}

int TFastNodeAccess::appendBlock(const QString& key)
{
    if (!m_spare.empty()) {
        // A block deleted before comes back with empty values instead of a new element.
        std::unique_ptr<TAccessNodeArray> entry = std::move(m_spare.back());
        m_spare.pop_back();
        const bool keyChanged = entry->key != key;
        entry->key = key;
        if (bound()) {
            if (entry->block.isNull())
                CompleteBlock(*entry, true);
            else if (keyChanged)
                entry->block.setAttribute(QStringLiteral("IX"), key);
            m_element.appendChild(entry->block);
        }
        for (TValueSlot& slot : entry->values) {
            slot.value = TSlotValue{};
            slot.nodeCurrent = false;
            slot.written = true;
        }
        m_blocks.push_back(std::move(entry));
    } else {
        auto entry = std::make_unique<TAccessNodeArray>();
        entry->key = key;
        CompleteBlock(*entry, true);
        m_blocks.push_back(std::move(entry));
    }
    noteWritten();
    return BlockCount() - 1;
}

void TFastNodeAccess::DeleteBlock(int index)
{
    if (index < 0 || index >= BlockCount())
        throw EXMLDOMError(QStringLiteral("Index außerhalb des Bereichs"));
    std::unique_ptr<TAccessNodeArray>& entry = m_blocks[size_t(index)];
    if (bound() && !entry->block.isNull())
        m_element.removeChild(entry->block);
    m_spare.push_back(std::move(entry));
    m_blocks.erase(m_blocks.begin() + index);
    if (size_t(index) < m_loadedKeys.size())
        m_loadedBlockGone = true;
    noteWritten();
}

TValueSlot& TFastNodeAccess::slotAt(int spouse, int document, int block) const
{
    if (block < 0 || block >= BlockCount() || spouse < 0 || spouse > 1 || document < 0 || document > 2)
        throwSlotMissing(spouse, document, block);
    TValueSlot& slot = m_blocks[size_t(block)]->values[size_t(spouse * 3 + document)];
    if (!slot.present)
        throwSlotMissing(spouse, document, block);
    return slot;
}

TValueSlot& TFastNodeAccess::writableSlot(int spouse, int document, int block)
{
    if (block == BlockCount())
        AddBlock(QString());
    return slotAt(spouse, document, block);
}

QString TFastNodeAccess::textOf(const TSlotValue& v)
{
    switch (v.kind) {
    case TSlotValue::Float: {
        QString text;
        formatXmlNumber(v.number, text);
        return text;
    }
    case TSlotValue::Integer: return QString::number(int(v.number));
    case TSlotValue::Boolean: return v.number != 0.0 ? QStringLiteral("T") : QStringLiteral("F");
    default: return v.text;
    }
}

void TFastNodeAccess::writeNode(TValueSlot& slot)
{
    if (slot.nodeCurrent)
        return;
    slot.node.setData(textOf(slot.value));
    slot.nodeCurrent = true;
}

QDomText TFastNodeAccess::ValueNode(int spouse, int document, int block) const
{
    TValueSlot& slot = slotAt(spouse, document, block);
    m_document.EnsureDom();
    writeNode(slot);
    return slot.node;
}

void TFastNodeAccess::WriteNodes() const
{
    if (!bound())
        return;
    for (const auto& entry : m_blocks)
        for (TValueSlot& slot : entry->values)
            if (slot.present)
                writeNode(slot);
}

void TFastNodeAccess::noteWritten()
{
    if (m_written)
        return;
    m_written = true;
    if (m_owner)
        m_owner->NoteWritten(this);
}

void TFastNodeAccess::store(TValueSlot& slot, TSlotValue value)
{
    slot.value = std::move(value);
    slot.nodeCurrent = false;
    if (!slot.written) {
        slot.written = true;
        noteWritten();
    }
}

// The rules of the text form, applied once per stored text.
void TFastNodeAccess::parseText(const TSlotValue& v) const
{
    v.parsed = true;
    const QString& s = v.text;
    if (s.isEmpty()) {
        v.floatOk = v.integerOk = v.booleanOk = true;
        v.textFloat = 0.0;
        v.textInteger = 0;
        v.textBoolean = false;
        return;
    }
    v.booleanOk = s == u"T" || s == u"F";
    v.textBoolean = s == u"T";
    static const QRegularExpression integerForm(QStringLiteral("^[+-]?[0-9]+$"));
    v.integerOk = false;
    if (integerForm.match(s).hasMatch())
        v.textInteger = s.toInt(&v.integerOk);
    static const QRegularExpression floatForm(QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    v.floatOk = false;
    if (floatForm.match(s).hasMatch())
        v.textFloat = s.toDouble(&v.floatOk);
}

void TFastNodeAccess::throwInvalid(const TValueSlot& slot) const
{
    throw EXMLDOMError(kInvalidValue, QStringLiteral("%1: \"%2\"").arg(m_name, textOf(slot.value)));
}

bool TFastNodeAccess::GetBooleanAt(int spouse, int document, int block) const
{
    const TValueSlot& slot = slotAt(spouse, document, block);
    const TSlotValue& v = slot.value;
    switch (v.kind) {
    case TSlotValue::Boolean: return v.number != 0.0;
    case TSlotValue::Text:
        if (!v.parsed)
            parseText(v);
        if (v.booleanOk)
            return v.textBoolean;
        break;
    default: break;
    }
    throwInvalid(slot);
}

int TFastNodeAccess::GetIntegerAt(int spouse, int document, int block) const
{
    const TValueSlot& slot = slotAt(spouse, document, block);
    const TSlotValue& v = slot.value;
    switch (v.kind) {
    case TSlotValue::Integer: return int(v.number);
    case TSlotValue::Float:
        // Its text is whole digits exactly when the number is whole.
        if (v.number == std::trunc(v.number) && v.number >= -2147483648.0 && v.number <= 2147483647.0)
            return int(v.number);
        break;
    case TSlotValue::Text:
        if (!v.parsed)
            parseText(v);
        if (v.integerOk)
            return v.textInteger;
        break;
    default: break;
    }
    throwInvalid(slot);
}

double TFastNodeAccess::floatSlow(int spouse, int document, int block) const
{
    const TValueSlot& slot = slotAt(spouse, document, block);
    const TSlotValue& v = slot.value;
    switch (v.kind) {
    case TSlotValue::Float:
    case TSlotValue::Integer: return v.number;
    case TSlotValue::Text:
        if (!v.parsed)
            parseText(v);
        if (v.floatOk)
            return v.textFloat;
        break;
    default: break;
    }
    throwInvalid(slot);
}

QString TFastNodeAccess::GetTextAt(int spouse, int document, int block) const
{
    return textOf(slotAt(spouse, document, block).value);
}

void TFastNodeAccess::SetBooleanAt(int spouse, int document, bool value, int block)
{
    TSlotValue v;
    v.kind = TSlotValue::Boolean;
    v.number = value ? 1.0 : 0.0;
    store(writableSlot(spouse, document, block), std::move(v));
}

void TFastNodeAccess::SetIntegerAt(int spouse, int document, int value, int block)
{
    TSlotValue v;
    v.kind = TSlotValue::Integer;
    v.number = value;
    store(writableSlot(spouse, document, block), std::move(v));
}

void TFastNodeAccess::SetFloatAt(int spouse, int document, double value, int block)
{
    if (std::isnan(value)) {
        store(writableSlot(spouse, document, block), TSlotValue{});
        return;
    }
    if (!std::isfinite(value))
        throw EXMLDOMError(QStringLiteral("%1 isn't a valid number for XPath.").arg(value));
    TSlotValue v;
    v.kind = TSlotValue::Float;
    v.number = readBack(value);
    store(writableSlot(spouse, document, block), std::move(v));
}

void TFastNodeAccess::SetTextAt(int spouse, int document, const QString& value, int block)
{
    TSlotValue v;
    v.text = value;
    store(writableSlot(spouse, document, block), std::move(v));
}

void TFastNodeAccess::TakeLoaded()
{
    m_loadedKeys.clear();
    m_loadedValues.clear();
    m_loadedKeys.reserve(m_blocks.size());
    m_loadedValues.reserve(m_blocks.size());
    for (const auto& entry : m_blocks) {
        m_loadedKeys.push_back(entry->key);
        std::array<TSlotValue, 6> values;
        for (size_t i = 0; i < 6; ++i) {
            values[i] = entry->values[i].value;
            entry->values[i].written = false;
        }
        m_loadedValues.push_back(std::move(values));
    }
    m_written = false;
    m_loadedBlockGone = false;
}

void TFastNodeAccess::RestoreLoaded()
{
    const int loaded = int(m_loadedKeys.size());
    if (m_loadedBlockGone) {
        while (BlockCount() > 0)
            DeleteBlock(BlockCount() - 1);
        for (const QString& key : m_loadedKeys)
            appendBlock(key);
    } else {
        while (BlockCount() > loaded)
            DeleteBlock(BlockCount() - 1);
    }
    for (int b = 0; b < loaded; ++b) {
        TAccessNodeArray& entry = *m_blocks[size_t(b)];
        for (size_t i = 0; i < 6; ++i) {
            TValueSlot& slot = entry.values[i];
            if (!slot.written)
                continue;
            slot.value = m_loadedValues[size_t(b)][i];
            slot.nodeCurrent = false;
            slot.written = false;
        }
    }
    m_written = false;
    m_loadedBlockGone = false;
}

// ---------------------------------------------------------------------------------------------
// TFastNodeAccessPool

void TFastNodeAccessPool::AddAccess(TFastNodeAccess** slot, const QString& name, quint8 typeCode)
{
    auto access = std::make_unique<TFastNodeAccess>(this, m_document, name, typeCode);
    if (slot)
        *slot = access.get();
    m_accessors.push_back(std::move(access));
}

void TFastNodeAccessPool::WriteNodes() const
{
    for (const auto& access : m_accessors)
        access->WriteNodes();
}

void TFastNodeAccessPool::BindDom()
{
    for (const auto& access : m_accessors)
        access->BindDom();
}

void TFastNodeAccessPool::TakeLoadedValues()
{
    for (const auto& access : m_accessors)
        access->TakeLoaded();
    m_written.clear();
}

void TFastNodeAccessPool::RestoreLoadedValues()
{
    for (TFastNodeAccess* access : m_written)
        access->RestoreLoaded();
    m_written.clear();
}

// ---------------------------------------------------------------------------------------------
// TCalcDOMElement

QDomDocument& TCalcDOMElement::dom()
{
    EnsureDom();
    if (m_pool)
        m_pool->WriteNodes();
    return m_dom;
}

void TCalcDOMElement::EnsureDom()
{
    if (m_domBuilt)
        return;
    m_domBuilt = true;
    QString error;
    int line = 0;
    int column = 0;
    // The text passed the reader at load, so this cannot fail short of memory.
    if (!m_dom.setContent(m_xml, &error, &line, &column))
        throw EXMLDOMError(kDomError, QStringLiteral("Zeile %1, Spalte %2: %3").arg(line).arg(column).arg(error));
    if (m_pool)
        m_pool->BindDom();
}

void TCalcDOMElement::reset()
{
    m_fns = nullptr;
    m_pool.reset();
    m_prepared = false;
    m_indexBuilt = false;
    m_nameIndex.clear();
    m_dom = QDomDocument();
    m_xml.clear();
    m_domBuilt = true;
    m_hasCalcRoot = false;
    m_loadedFields.clear();
    m_loadedIndex.clear();
}

void TCalcDOMElement::loadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EXMLDOMError(kDomError, QStringLiteral("%1: %2").arg(path, f.errorString()));
    try {
        loadText(f.readAll());
    } catch (const EXMLDOMError& e) {
        throw EXMLDOMError(e.message(), QStringLiteral("%1: %2").arg(path, e.cause()));
    }
}

void TCalcDOMElement::loadText(const QByteArray& xml)
{
    reset();
    // One pass of the reader checks the text and collects what the fields need: for every
    // ELEMENTNAME its parent's REPEAT and VALUEBLOCK children. Texts are taken as the document
    // would hold them: the first child of a VALUE or ELEMENTNAME when it is text, spacing alone
    // being no node.
    struct Frame {
        QString name;
        bool repeatable = false;
        bool firstChildSeen = false;
        QString firstText;
        bool firstIsText = false;
        TLoadedField* field = nullptr;  // made when an ELEMENTNAME or VALUEBLOCK shows up
        TLoadedField::Block block;
        TLoadedField::Value value;
    };
    std::vector<Frame> stack;
    std::vector<std::pair<QString, const TLoadedField*>> names;  // in document order
    const auto fieldOf = [this](Frame& f) {
        if (!f.field) {
            m_loadedFields.push_back(std::make_unique<TLoadedField>());
            f.field = m_loadedFields.back().get();
            f.field->repeatable = f.repeatable;
        }
        return f.field;
    };
    const auto firstChild = [&stack](bool isText, const QString& text) {
        if (stack.empty() || stack.back().firstChildSeen)
            return;
        stack.back().firstChildSeen = true;
        stack.back().firstIsText = isText;
        stack.back().firstText = text;
    };

    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            firstChild(false, QString());
            Frame f;
            f.name = reader.name().toString();
            const QXmlStreamAttributes attrs = reader.attributes();
            if (attrs.hasAttribute(QStringLiteral("REPEAT")))
                f.repeatable = attrs.value(QStringLiteral("REPEAT")) != u"0";
            if (f.name == u"VALUEBLOCK") {
                f.block.key = attrs.value(QStringLiteral("IX")).toString();
            } else if (f.name == u"VALUE") {
                f.value.wh = attrs.value(QStringLiteral("WH")).toString();
                f.value.dn = attrs.value(QStringLiteral("DN")).toString();
                f.value.id = attrs.value(QStringLiteral("ID")).toString();
            } else if (f.name == u"BERECHNUNG" && !stack.empty() && stack.back().name == u"CALCTREE") {
                m_hasCalcRoot = true;
            }
            stack.push_back(std::move(f));
            break;
        }
        case QXmlStreamReader::Characters:
            if (reader.isWhitespace() && !reader.isCDATA())
                break;
            firstChild(true, reader.text().toString());
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            firstChild(false, QString());
            break;
        case QXmlStreamReader::EndElement: {
            Frame f = std::move(stack.back());
            stack.pop_back();
            if (stack.empty())
                break;
            Frame& parent = stack.back();
            if (f.name == u"VALUE" && parent.name == u"VALUEBLOCK") {
                f.value.text = f.firstIsText ? f.firstText : QString();
                parent.block.values.push_back(std::move(f.value));
            } else if (f.name == u"VALUEBLOCK") {
                fieldOf(parent)->blocks.push_back(std::move(f.block));
            } else if (f.name == u"ELEMENTNAME") {
                names.emplace_back(f.firstIsText ? f.firstText : QString(), fieldOf(parent));
            }
            break;
        }
        default: break;
        }
    }
    if (reader.hasError()) {
        const QString error = reader.errorString();
        const auto line = reader.lineNumber();
        const auto column = reader.columnNumber();
        reset();
        throw EXMLDOMError(kDomError, QStringLiteral("Zeile %1, Spalte %2: %3").arg(line).arg(column).arg(error));
    }
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
    });
    m_loadedIndex = std::move(names);
    m_xml = xml;
    m_domBuilt = false;
}

const TLoadedField* TCalcDOMElement::LoadedField(const QString& name) const
{
    // First of equal names, as FindElement answers.
    const auto it = std::lower_bound(m_loadedIndex.begin(), m_loadedIndex.end(), name,
                                     [](const auto& e, const QString& key) {
                                         return QString::compare(e.first, key, Qt::CaseSensitive) < 0;
                                     });
    if (it == m_loadedIndex.end() || it->first != name)
        return nullptr;
    return it->second;
}

QDomElement TCalcDOMElement::calcRoot() const
{
    const_cast<TCalcDOMElement*>(this)->EnsureDom();
    const QDomNodeList trees = m_dom.elementsByTagName(QStringLiteral("CALCTREE"));
    for (int i = 0; i < trees.size(); ++i) {
        const QDomElement b = trees.at(i).firstChildElement(QStringLiteral("BERECHNUNG"));
        if (!b.isNull())
            return b;
    }
    return {};
}

QDomElement TCalcDOMElement::FindElement(const QString& name)
{
    EnsureDom();
    if (!m_indexBuilt) {
        const QDomNodeList names = m_dom.elementsByTagName(QStringLiteral("ELEMENTNAME"));
        m_nameIndex.clear();
        m_nameIndex.reserve(size_t(names.size()));
        for (int i = 0; i < names.size(); ++i) {
            const QDomElement e = names.at(i).toElement();
            m_nameIndex.emplace_back(nodeKey(e), e);
        }
        std::stable_sort(m_nameIndex.begin(), m_nameIndex.end(), [](const auto& a, const auto& b) {
            return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
        });
        m_indexBuilt = true;
    }
    // First of equal keys, as the interval-halving search of the index finds it.
    const auto it = std::lower_bound(m_nameIndex.begin(), m_nameIndex.end(), name, [](const auto& e, const QString& key) {
        return QString::compare(e.first, key, Qt::CaseSensitive) < 0;
    });
    if (it == m_nameIndex.end() || it->first != name)
        return {};
    return it->second.parentNode().toElement();
}

QDomElement TCalcDOMElement::AddMissingElement(const QString& name, quint8 typeCode)
{
    QDomElement root = calcRoot();
    if (root.isNull())
        return {};
    QDomElement missing = root.firstChildElement(QStringLiteral("MISSING"));
    if (missing.isNull()) {
        missing = m_dom.createElement(QStringLiteral("MISSING"));
        root.appendChild(missing);
    }
    QDomElement element = m_dom.createElement(QStringLiteral("ELEMENT"));
    missing.appendChild(element);
    const auto addChild = [&](const QString& tag, const QString& text) {
        QDomElement child = m_dom.createElement(tag);
        child.appendChild(m_dom.createTextNode(text));
        element.appendChild(child);
    };
    addChild(QStringLiteral("ELEMENTNAME"), name);
    addChild(QStringLiteral("DISPLAYNAME"), name);
    addChild(QStringLiteral("DLGID"), QStringLiteral("0"));
    addChild(QStringLiteral("FIELDTYPE"), fieldTypeText(typeCode));
    return element;
}

void TCalcDOMElement::CreateAccessPool(qint16 documentIndex, const AccessPoolClass& poolClass)
{
    if (!poolClass)
        throw EXMLDOMError(QStringLiteral("AccessPoolClass fehlt"));
    m_fns = nullptr;
    m_pool.reset();
    m_prepared = false;
    std::unique_ptr<TFastNodeAccessPool> pool = poolClass(*this);
    pool->DocumentIndex = documentIndex;
    pool->CreateAccessors();
    m_pool = std::move(pool);
    m_fns = dynamic_cast<TFNS*>(m_pool.get());
    m_prepared = true;
}

// ---------------------------------------------------------------------------------------------
// TCalcDOM

TCalcDOM::TCalcDOM()
    : m_poolClass([](TCalcDOMElement& doc) -> std::unique_ptr<TFastNodeAccessPool> {
          return std::make_unique<TFNS>(doc);
      })
{
}

TCalcDOMElement* TCalcDOM::Documents(qint16 index, bool noCreate)
{
    if (index >= 0 && index < documentCount())
        return m_documents[size_t(index)].get();
    return noCreate ? nullptr : AddDocument();
}

TCalcDOMElement* TCalcDOM::AddDocument()
{
    m_documents.push_back(std::make_unique<TCalcDOMElement>());
    return m_documents.back().get();
}

void TCalcDOM::EnsureLoaded()
{
    if (documentCount() > 0 && m_documents.front()->prepared())
        return;
    LoadCalcTree();
}

QStringList TCalcDOM::CalcTreeCandidates()
{
    QStringList result;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&TCalcDOM::CalcTreeCandidates), &info) && info.dli_fname) {
        const QString dir = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
        result << QDir(dir).filePath(QStringLiteral("Config/") + calcTreeFileName());
    }
    result << platform::joinPath(platform::installDataDir(), calcTreeFileName());
    return result;
}

void TCalcDOM::LoadCalcTree()
{
    const QStringList candidates = CalcTreeCandidates();
    for (const QString& path : candidates) {
        if (QFileInfo::exists(path)) {
            LoadCalcTreeFrom(path);
            return;
        }
    }
    Documents(0, false);
    throw EXMLDOMError(kDomError, QStringLiteral("%1 nicht gefunden in: %2")
                                      .arg(calcTreeFileName(), candidates.join(QStringLiteral(", "))));
}

void TCalcDOM::LoadCalcTreeFrom(const QString& path)
{
    TCalcDOMElement* doc = Documents(0, false);
    doc->loadFile(path);
    try {
        doc->CreateAccessPool(0, m_poolClass);
    } catch (const EXMLDOMError& e) {
        // Whatever went wrong while building the pool is a failed load; the reason travels along.
        const QString reason = e.message() == kDomError ? e.cause() : e.message();
        throw EXMLDOMError(kDomError, QStringLiteral("%1: %2").arg(path, reason));
    }
}

} // namespace px::taxcalc
