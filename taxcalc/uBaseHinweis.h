#pragma once
// Collector of the explanatory hints a computation reports. Reporting code never needs a
// collector: without one installed in the calculation context every report is dropped.
#include <QString>
#include <QStringList>

#include <memory>
#include <variant>
#include <vector>

namespace px::taxcalc {

class CalcContext;

using THinweisArg = std::variant<int, double, QString>;
using THinweisArgs = std::vector<THinweisArg>;

// One collected hint; it knows its own text lines.
class THinweisEintrag {
public:
    virtual ~THinweisEintrag() = default;
    virtual void AppendLines(QStringList& lines) const = 0;
};

class TZeiten {
public:
    explicit TZeiten(int mode) : m_mode(mode) {}
    int Mode() const { return m_mode; }
    void SetMode(int mode)
    {
        if (mode != m_mode)
            m_changed = true;
        m_mode = mode;
    }
    bool Changed() const { return m_changed; }

private:
    QStringList m_list;
    int m_mode;
    bool m_changed = false;
};

class TBaseHinweisAdmin {
public:
    static constexpr int kStartMode = 5;

    TBaseHinweisAdmin() : m_zeiten(3) {}
    virtual ~TBaseHinweisAdmin() = default;
    TBaseHinweisAdmin(const TBaseHinweisAdmin&) = delete;
    TBaseHinweisAdmin& operator=(const TBaseHinweisAdmin&) = delete;

    // The collector of the context, or nullptr.
    static TBaseHinweisAdmin* Instance(const CalcContext& context);
    // Writes every entry's lines, each entry followed by a separator line, into the file
    // (Windows-1252). False when there is no collector or the file cannot be written.
    static bool AlleSpeichern(const CalcContext& context, const QString& fileName);
    static int HinweisMelden(const CalcContext& context, int number);
    static int HinweisMitArgumentenMelden(const CalcContext& context, int number, const THinweisArgs& args);

    void Leeren() { m_entries.clear(); }
    void Zuruecksetzen() { m_mode = kStartMode; }
    THinweisEintrag* Eintrag(int index) const
    {
        return index >= 0 && index < Anzahl() ? m_entries[size_t(index)].get() : nullptr;
    }
    int Anzahl() const { return int(m_entries.size()); }
    int Mode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    TZeiten& Zeiten() { return m_zeiten; }
    void AddEintrag(std::unique_ptr<THinweisEintrag> entry) { m_entries.push_back(std::move(entry)); }

protected:
    // What a concrete collector does with a reported hint; the base keeps nothing.
    virtual int MeldeHinweis(int /*number*/) { return 0; }
    virtual int MeldeHinweisMitArgumenten(int /*number*/, const THinweisArgs& /*args*/) { return 0; }

private:
    std::vector<std::unique_ptr<THinweisEintrag>> m_entries;
    int m_mode = kStartMode;
    TZeiten m_zeiten;
};

class THinweisAdmin : public TBaseHinweisAdmin {};

} // namespace px::taxcalc
