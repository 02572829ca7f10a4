/*
 * Holds the settings and the shared state of the financing area as two process-wide objects and
 * formats amounts and rates for display. Readers go through FinanzSettings(), which first lets the
 * registered source load the values. The exchange functions store a new value, notify where a
 * callback belongs to it, and hand back the old value for a later restore.
 */
#include "financing/engine/uFinanzSettings.h"

#include "base/NumberDate.h"

#include <QLocale>
#include <utility>
#include <QStringList>

namespace px {

QString TFinanzSettings::WaehrungsText() const
{
    return GlobalCurrency != 0 ? QStringLiteral(" EUR") : QStringLiteral(" DEM");
}

QString TFinanzSettings::WaehrungsString() const { return WaehrungsText().trimmed(); }

double TFinanzSettings::EuroFaktor() const { return GlobalCurrency != 0 ? GlobalEUKurs : 1.0; }

QString TFinanzSettings::BetragsFormat() const
{
    return QStringLiteral("0") + germanLocale().decimalPoint() + QStringLiteral("00") + WaehrungsText();
}

namespace {
void (*g_quelle)() = nullptr;
}

void SetFinanzSettingsQuelle(void (*quelle)()) { g_quelle = quelle; }

TFinanzSettings& FinanzSettings()
{
    static TFinanzSettings settings;
    // Runs on every call, so a source that itself calls FinanzSettings() has to keep that inner
    // call from loading again.
    if (g_quelle)
        g_quelle();
    return settings;
}

QString FormatFinanzBetrag(double value)
{
    // 1234.5 becomes "1.234,50 DEM" while GlobalCurrency is 0.
    return germanLocale().toString(value, 'f', 2) + FinanzSettings().WaehrungsText();
}

QString FormatFinanzProzent(double rate)
{
    return germanLocale().toString(rate, 'f', 3) + QStringLiteral(" %");
}

TFinanzState& FinanzState()
{
    static TFinanzState state;
    return state;
}

namespace {
QString exchange(QString& slot, const QString& value, const std::function<void()>& notify)
{
    QString previous = slot;
    slot = value;
    // Called after the slot has changed, so a callback that reads FinanzState() sees the new
    // value.
    if (notify)
        notify();
    return previous;
}
} // namespace

QString SetFinanzTitel(const QString& title) { return exchange(FinanzState().title, title, FinanzState().titleChanged); }

QString SetFinanzHelpPage(const QString& page) { return exchange(FinanzState().helpPage, page, {}); }

QString SetFinanzHelpTopic(const QString& topic)
{
    TFinanzState& st = FinanzState();
    QString previous = exchange(st.helpTopic, topic, {});
    // An empty topic is stored without a call, so the callback does not learn that the topic was
    // cleared.
    if (!topic.isEmpty() && st.helpTopicChanged)
        st.helpTopicChanged(topic.left(topic.size() - 4)); // shown without its extension
    return previous;
}

QString SetFinanzPanelText(const QString& text)
{
    return exchange(FinanzState().panelText, text, FinanzState().panelTextChanged);
}

std::function<void(const QString&)> SetFinanzPanelClick(std::function<void(const QString&)> handler)
{
    return std::exchange(FinanzState().panelClick, std::move(handler));
}

QString ObjektTypText(int kind)
{
    // The position in the list is the kind, so the order is fixed: even kinds are KAUF, odd ones
    // BAU.
    static const QStringList texts = {
        QStringLiteral("KAUF - ETW"),           QStringLiteral("BAU - ETW,vermietet"),
        QStringLiteral("KAUF - EFH"),           QStringLiteral("BAU - EFH"),
        QStringLiteral("KAUF - EFH,vermietet"), QStringLiteral("BAU - EFH,vermietet"),
        QStringLiteral("KAUF - EFH (Einlig.)"), QStringLiteral("BAU - EFH (Einlig.)"),
        QStringLiteral("KAUF - MFH"),           QStringLiteral("BAU - MFH"),
    };
    return kind >= 0 && kind < texts.size() ? texts[kind] : QStringLiteral("Undefiniert");
}

} // namespace px
