#pragma once
// The calculation tree: named fields with one text value per spouse, assessment document and
// value block, loaded from "VXCalcTree.XML" and kept in memory only.
#include <QDomDocument>
#include <QDomElement>
#include <QDomText>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace px::taxcalc {

// Error of the tree. what() carries the German message; cause() what led to it, if anything.
class EXMLDOMError : public std::runtime_error {
public:
    explicit EXMLDOMError(const QString& message, const QString& cause = {});
    QString message() const { return m_message; }
    QString cause() const { return m_cause; }

private:
    QString m_message;
    QString m_cause;
};

// Field type codes.
enum : quint8 { ftString = 1, ftInteger = 3, ftBoolean = 5, ftFloat = 6, ftCurrency = 7 };
QString fieldTypeText(quint8 typeCode);

// Document indexes of the tree.
enum : int { docEinzelVA = 0, docZusammenVA = 1, docGetrennteVA = 2 };
QString documentName(int document);

class TCalcDOMElement;
class TFastNodeAccessPool;
class TFNS;

// The value of one slot, typed as it was last stored, so that reading it parses nothing. A
// number reads back exactly as its written text would: it is kept as the text form reads back.
struct TSlotValue {
    enum Kind : quint8 { Text, Float, Integer, Boolean };
    Kind kind = Text;
    double number = 0.0;  // Float, Integer and Boolean (0 or 1)
    QString text;         // Text
    // How a text reads as each type, worked out at its first typed read.
    mutable bool parsed = false;
    mutable bool floatOk = false, integerOk = false, booleanOk = false;
    mutable double textFloat = 0.0;
    mutable int textInteger = 0;
    mutable bool textBoolean = false;
};

// One slot: the value text node of the tree and its typed value. The node's text is written
// when someone asks for the node or the text, not at every store.
struct TValueSlot {
    QDomText node;
    bool present = false;     // the tree has this slot's node
    TSlotValue value;
    bool nodeCurrent = true;  // the node holds the value's text
    bool written = false;     // stored since the loaded values were taken
};

// One value block: its VALUEBLOCK element and the six value slots, slot spouse * 3 + document.
struct TAccessNodeArray {
    QString key;
    QDomElement block;
    int fileIndex = -1;  // which VALUEBLOCK of the file the block was read from, or -1
    std::array<TValueSlot, 6> values;
};

// What a field's element in the file holds, as read without building the document.
struct TLoadedField {
    struct Value {
        QString wh, dn, id, text;
    };
    struct Block {
        QString key;
        std::vector<Value> values;
    };
    bool repeatable = false;
    std::vector<Block> blocks;
};
using TAccessNodeList = std::vector<std::unique_ptr<TAccessNodeArray>>;

// Accessor of one calculation field.
class TFastNodeAccess {
public:
    TFastNodeAccess(TFastNodeAccessPool* owner, TCalcDOMElement& document, const QString& name,
                    quint8 typeCode);

    const QString& name() const { return m_name; }
    quint8 typeCode() const { return m_typeCode; }
    bool Repeatable() const { return m_repeatable; }
    TFastNodeAccessPool* owner() const { return m_owner; }
    // The field's element, its value nodes holding the current texts.
    QDomElement element() const;
    // Writes the texts of the values stored since into their nodes.
    void WriteNodes() const;

    bool GetBoolean(int spouse, int document) const { return GetBooleanAt(spouse, document, 0); }
    int GetInteger(int spouse, int document) const { return GetIntegerAt(spouse, document, 0); }
    double GetFloat(int spouse, int document) const { return GetFloatAt(spouse, document, 0); }
    QString GetText(int spouse, int document) const { return GetTextAt(spouse, document, 0); }
    bool GetBooleanAt(int spouse, int document, int block) const;
    int GetIntegerAt(int spouse, int document, int block) const;
    double GetFloatAt(int spouse, int document, int block) const
    {
        // Stored numbers straight away; texts and errors out of line.
        if (block >= 0 && block < int(m_blocks.size()) && spouse >= 0 && spouse <= 1 && document >= 0 && document <= 2) {
            const TSlotValue& v = m_blocks[size_t(block)]->values[size_t(spouse * 3 + document)].value;
            if (v.kind == TSlotValue::Float || v.kind == TSlotValue::Integer)
                return v.number;
        }
        return floatSlow(spouse, document, block);
    }
    QString GetTextAt(int spouse, int document, int block) const;

    void SetBoolean(int spouse, int document, bool value) { SetBooleanAt(spouse, document, value, 0); }
    void SetInteger(int spouse, int document, int value) { SetIntegerAt(spouse, document, value, 0); }
    void SetFloat(int spouse, int document, double value) { SetFloatAt(spouse, document, value, 0); }
    void SetText(int spouse, int document, const QString& value) { SetTextAt(spouse, document, value, 0); }
    // A block equal to BlockCount() appends a block with an empty key first.
    void SetBooleanAt(int spouse, int document, bool value, int block);
    void SetIntegerAt(int spouse, int document, int value, int block);
    void SetFloatAt(int spouse, int document, double value, int block);
    void SetTextAt(int spouse, int document, const QString& value, int block);

    int BlockCount() const { return int(m_blocks.size()); }
    QString BlockKey(int block) const;
    int AddBlock(const QString& key);
    void DeleteBlock(int index);
    // The slot's text node, holding the slot's current text. Values are stored through the
    // setters; a text put into the node directly is not seen by the getters.
    QDomText ValueNode(int spouse, int document, int block) const;

    // The current blocks and values become the loaded state; RestoreLoaded brings them back,
    // touching only what was stored since. Blocks appended since are kept aside for reuse.
    void TakeLoaded();
    void RestoreLoaded();
    // Ties the field to the document once the document is built.
    void BindDom();

    static int SpouseIndexOf(const QString& wh);

private:
    void CompleteBlock(TAccessNodeArray& entry, bool newBlock);
    void bindSlots(TAccessNodeArray& entry);
    bool bound() const;
    TValueSlot& slotAt(int spouse, int document, int block) const;
    double floatSlow(int spouse, int document, int block) const;
    TValueSlot& writableSlot(int spouse, int document, int block);
    void store(TValueSlot& slot, TSlotValue value);
    int appendBlock(const QString& key);
    void noteWritten();
    void parseText(const TSlotValue& v) const;
    [[noreturn]] void throwInvalid(const TValueSlot& slot) const;
    static void writeNode(TValueSlot& slot);
    static QString textOf(const TSlotValue& v);

    TFastNodeAccessPool* m_owner;
    TCalcDOMElement& m_document;
    QDomDocument m_dom;
    QString m_name;
    QDomElement m_element;
    mutable TAccessNodeList m_blocks;
    TAccessNodeList m_spare;  // detached blocks, reused by AddBlock
    std::vector<QString> m_loadedKeys;
    std::vector<std::array<TSlotValue, 6>> m_loadedValues;
    quint8 m_typeCode;
    bool m_repeatable = false;
    bool m_written = false;          // listed with the pool since the loaded state was taken
    bool m_loadedBlockGone = false;  // a loaded block was deleted since
};

// Owns the accessors of one document.
class TFastNodeAccessPool {
public:
    explicit TFastNodeAccessPool(TCalcDOMElement& document) : m_document(document) {}
    virtual ~TFastNodeAccessPool() = default;
    TFastNodeAccessPool(const TFastNodeAccessPool&) = delete;
    TFastNodeAccessPool& operator=(const TFastNodeAccessPool&) = delete;

    virtual void CreateAccessors() = 0;

    void AddAccess(TFastNodeAccess** slot, const QString& name, quint8 typeCode);
    qint16 DocumentIndex = 0;

    // Every field's blocks and values become the loaded state, or come back to it.
    void TakeLoadedValues();
    void RestoreLoadedValues();
    void NoteWritten(TFastNodeAccess* access) { m_written.push_back(access); }
    void WriteNodes() const;
    void BindDom();
    int count() const { return int(m_accessors.size()); }
    TFastNodeAccess* accessor(int i) const { return m_accessors[size_t(i)].get(); }

protected:
    TCalcDOMElement& m_document;
    std::vector<std::unique_ptr<TFastNodeAccess>> m_accessors;
    std::vector<TFastNodeAccess*> m_written;  // fields stored since the loaded state was taken
};

using AccessPoolClass = std::function<std::unique_ptr<TFastNodeAccessPool>(TCalcDOMElement&)>;

// One loaded tree document.
class TCalcDOMElement {
public:
    TCalcDOMElement() = default;
    TCalcDOMElement(const TCalcDOMElement&) = delete;
    TCalcDOMElement& operator=(const TCalcDOMElement&) = delete;

    // Replaces the content; the name index and the pool of an earlier load are discarded. The
    // file is checked and its fields read at once; the document itself is built when someone
    // first asks for it, so an estimate that only reads and stores values never builds it.
    void loadFile(const QString& path);
    void loadText(const QByteArray& xml);

    // The document, every value node holding its current text.
    QDomDocument& dom();
    bool prepared() const { return m_prepared; }
    QDomElement calcRoot() const;  // //CALCTREE/BERECHNUNG, or null
    QDomElement FindElement(const QString& name);
    QDomElement AddMissingElement(const QString& name, quint8 typeCode);
    void CreateAccessPool(qint16 documentIndex, const AccessPoolClass& poolClass);
    TFastNodeAccessPool* pool() const { return m_pool.get(); }
    TFNS* fns() const { return m_fns; }  // the pool as the field table, or nullptr

    // The file's element of a field as read at load (first of equal names), or nullptr.
    const TLoadedField* LoadedField(const QString& name) const;
    bool HasCalcRoot() const { return m_hasCalcRoot; }
    bool DomBuilt() const { return m_domBuilt; }
    void EnsureDom();

private:
    friend class TFastNodeAccess;  // binds to the document while it is being built
    void reset();

    QDomDocument m_dom;
    QByteArray m_xml;
    bool m_domBuilt = true;  // an empty document needs no building
    bool m_hasCalcRoot = false;
    std::vector<std::unique_ptr<TLoadedField>> m_loadedFields;
    std::vector<std::pair<QString, const TLoadedField*>> m_loadedIndex;  // sorted by name
    bool m_prepared = false;
    bool m_indexBuilt = false;
    std::vector<std::pair<QString, QDomElement>> m_nameIndex;  // name text, ELEMENTNAME element
    std::unique_ptr<TFastNodeAccessPool> m_pool;
    TFNS* m_fns = nullptr;
};

// The tree of one calculation context: its documents and the pool class.
class TCalcDOM {
public:
    TCalcDOM();
    TCalcDOM(const TCalcDOM&) = delete;
    TCalcDOM& operator=(const TCalcDOM&) = delete;

    TCalcDOMElement* Documents(qint16 index, bool noCreate);
    TCalcDOMElement* AddDocument();
    int documentCount() const { return int(m_documents.size()); }

    void EnsureLoaded();
    // Loads the first candidate file that exists into document 0 and builds its pool.
    void LoadCalcTree();
    void LoadCalcTreeFrom(const QString& path);
    // Where the tree file is looked for: "Config/" beside the library, then the installed data.
    static QStringList CalcTreeCandidates();
    static QString calcTreeFileName() { return QStringLiteral("VXCalcTree.XML"); }

    // The pool of document 0, or nullptr when there is none.
    TFNS* GetFNS() const { return m_documents.empty() ? nullptr : m_documents.front()->fns(); }

private:
    std::vector<std::unique_ptr<TCalcDOMElement>> m_documents;
    AccessPoolClass m_poolClass;
};

} // namespace px::taxcalc
