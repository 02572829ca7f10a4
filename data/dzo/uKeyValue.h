#pragma once
// A set of named values in one text: entries "key=value" separated by character 3. Request and
// answer of the table objects' action entry points, and what crosses module borders unchanged.
#include <QString>
#include <QStringView>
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

} // namespace px
