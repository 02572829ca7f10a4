#pragma once
// A set of named values in one text: entries "key=value" separated by character 3. Request and
// answer of the table objects' action entry points, and what crosses module borders unchanged.
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <cstddef>
#include <cstdint>

namespace px {

class tKeyValueBearbeitung {
public:
    static constexpr char16_t Separator = 3;
    static constexpr std::int32_t NoInteger = INT32_MIN;

    tKeyValueBearbeitung() = default;

    bool Clear();
    bool SetText(const QString& text);
    QString GetText() const { return m_text; }
    int GetSize() const { return int(m_text.size()) + 1; }

    bool AddString(const QString& name, const QString& value) { return AddStringSec(name, value, 0, 0); }
    bool AddStringIdx(const QString& name, const QString& value, int index) { return AddStringSec(name, value, index, 0); }
    bool AddStringSec(const QString& name, const QString& value, int index, int section);
    bool AddInteger(const QString& name, std::int32_t value) { return AddIntegerIdx(name, value, 0); }
    bool AddIntegerIdx(const QString& name, std::int32_t value, int index);
    bool AddFloat(const QString& name, double value) { return AddFloatSec(name, value, 0, 0); }
    bool AddFloatIdx(const QString& name, double value, int index) { return AddFloatSec(name, value, index, 0); }
    bool AddFloatSec(const QString& name, double value, int index, int section);
    bool AddBoolean(const QString& name, bool value) { return AddBooleanIdx(name, value, 0); }
    bool AddBooleanIdx(const QString& name, bool value, int index);

    bool SetString(const QString& name, const QString& value) { return SetStringIdx(name, value, 0); }
    bool SetStringIdx(const QString& name, const QString& value, int index);
    bool SetInteger(const QString& name, std::int32_t value) { return SetIntegerIdx(name, value, 0); }
    bool SetIntegerIdx(const QString& name, std::int32_t value, int index);
    bool SetFloat(const QString& name, double value);
    bool SetBoolean(const QString& name, bool value);

    bool KeyExists(const QString& name) const { return KeyExistsSec(name, 0, 0); }
    bool KeyExistsIdx(const QString& name, int index) const { return KeyExistsSec(name, index, 0); }
    bool KeyExistsSec(const QString& name, int index, int section) const;

    QString GetString(const QString& name) const { return GetStringSec(name, 0, 0); }
    QString GetStringIdx(const QString& name, int index) const { return GetStringSec(name, index, 0); }
    QString GetStringSec(const QString& name, int index, int section) const;
    QString GetStringDef(const QString& name, const QString& def) const { return GetStringIdxDef(name, def, 0); }
    QString GetStringIdxDef(const QString& name, const QString& def, int index) const;

    std::int32_t GetInteger(const QString& name) const { return GetIntegerIdx(name, 0); }
    std::int32_t GetIntegerIdx(const QString& name, int index) const;
    std::int32_t GetIntegerDef(const QString& name, std::int32_t def) const { return GetIntegerIdxDef(name, def, 0); }
    std::int32_t GetIntegerIdxDef(const QString& name, std::int32_t def, int index) const;

    double GetFloat(const QString& name, double def) const { return GetFloatSec(name, def, 0, 0); }
    double GetFloatIdx(const QString& name, double def, int index) const { return GetFloatSec(name, def, index, 0); }
    double GetFloatSec(const QString& name, double def, int index, int section) const;

    bool GetBoolean(const QString& name) const { return GetBooleanIdx(name, 0); }
    bool GetBooleanIdx(const QString& name, int index) const;
    bool GetBooleanDef(const QString& name, bool def) const;

    bool RemoveKey(const QString& name) { return RemoveKeyIdx(name, 0); }
    bool RemoveKeyIdx(const QString& name, int index);

    // Number texts as the record writes and reads them (decimal comma, up to 15 significant digits).
    static QString FloatToText(double value);
    // Whole numbers as QString::number writes them.
    static QString IntegerToText(std::int64_t value);
    static bool TextToFloat(QStringView text, double& value);

private:
    // Position of the key (0 = at the very start, else the separator in front of it), -1 when absent.
    qsizetype FindKey(QStringView key) const;
    bool Find(QStringView key, QString& value) const;
    void Append(QStringView key, QStringView value);
    // The entry under the key made of name, index and section; false for an empty name.
    bool AddText(const QString& name, QStringView value, int index, int section);
    void Remove(QStringView key);

    QString m_text;
};

// A record's entries read in one pass, for a reader that asks it many keys: an action takes some
// forty fields of one request, each a search through the whole text otherwise. The first entry of a
// key counts and each value reads as the record's getter reads it. Holds its own copy of the text,
// so a later change of the record leaves it as it was read.
class TKeyValueLeser {
public:
    // FNV-1a over the UTF-16 units of a key; a key written in the code hashes its Latin-1 bytes, the same units.
    static constexpr std::uint32_t kHashStart = 2166136261u, kHashFaktor = 16777619u;

    // A key written in the code, hashed when compiled.
    struct TSchluessel {
        template <std::size_t N>
        consteval TSchluessel(const char (&text)[N]) : s(text), n(qsizetype(N - 1))
        {
            for (std::size_t i = 0; i + 1 < N; ++i)
                h = (h ^ std::uint32_t(static_cast<unsigned char>(text[i]))) * kHashFaktor;
        }
        const char* s;
        qsizetype n;
        std::uint32_t h = kHashStart;
    };

    explicit TKeyValueLeser(const tKeyValueBearbeitung& record);
    TKeyValueLeser(const TKeyValueLeser&) = delete;
    TKeyValueLeser& operator=(const TKeyValueLeser&) = delete;

    // The value of the key, null when absent.
    const QStringView* Find(const TSchluessel& key) const;
    bool Has(const TSchluessel& key) const { return Find(key) != nullptr; }
    QString Text(const TSchluessel& key, const QString& def = QString()) const;
    // def when missing or no whole number.
    std::int32_t Int(const TSchluessel& key, std::int32_t def = tKeyValueBearbeitung::NoInteger) const;
    double Float(const TSchluessel& key, double def) const;
    // "TRUE" or "1"; anything else is false.
    bool Bool(const TSchluessel& key) const;
    // "TRUE"/"1" and "FALSE"/"0"; def for anything else.
    bool BoolDef(const TSchluessel& key, bool def) const;

private:
    struct TPlatz {
        QStringView key, wert;
        std::uint32_t h = 0;
    };
    const QString m_text;
    // Open addressing, at most half full: a free place ends every search.
    QVarLengthArray<TPlatz, 64> m_plaetze;
};

} // namespace px
