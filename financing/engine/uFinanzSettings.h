#pragma once
// Financing settings (columns of table DBVersion) and the shared state of the financing area.
#include <QString>
#include <functional>

namespace px {

struct TFinanzSettings {
    bool GlobalPAngV = true;
    bool GlobalAIBD365 = true;
    bool GlobalNoTeilAusz = false;
    double GlobalBarZins = 4.0;
    double GlobalZinsNachFest = 8.5;
    int GlobalCurrency = 0;
    double GlobalLeihwert = 80.0;
    double GlobalLeihGrenze = 80.0;
    double GlobalEUKurs = 1.95583;
    bool GlobalRateRestschuld = false;
    bool GlobalRundung = true;

    // " EUR" when the currency is not 0, else " DEM".
    QString WaehrungsText() const;
    // The currency string the program shows on its own: the currency text without its blank.
    QString WaehrungsString() const;
    double EuroFaktor() const;
    // The amount display format: "0" + decimal separator + "00" + currency text ("0,00 EUR").
    QString BetragsFormat() const;
};

// The process's financing settings: defaults until the data module loads DBVersion.
TFinanzSettings& FinanzSettings();
// Asked before the settings are handed out, so that a data module whose file waits for its first
// use loads them first.
void SetFinanzSettingsQuelle(void (*quelle)());

// Amount with thousands separators, two decimals and the currency text, always German.
QString FormatFinanzBetrag(double value);
// Rate as "##0.000 %".
QString FormatFinanzProzent(double rate);

// A frame shown in the financing page, with the method that closes and frees it.
struct TFinanzHook {
    void* frame = nullptr;
    std::function<void()> close;
    explicit operator bool() const { return frame != nullptr; }
};

// Shared state of the financing area; the page and its frames fill it.
struct TFinanzState {
    QString title;
    QString helpPage;
    QString helpTopic;
    QString panelText;
    TFinanzHook overviewHook;
    TFinanzHook scheduleHook;
    // Called when the title, help topic or panel text changes, so the page can show it.
    std::function<void()> titleChanged;
    std::function<void(const QString&)> helpTopicChanged;
    std::function<void()> panelTextChanged;
    // The work panel's link handler; a frame that takes the panel over puts its own in place.
    std::function<void(const QString& anchor)> panelClick;
};

TFinanzState& FinanzState();

// Each exchanges the value and returns the previous one, so a frame can restore it.
QString SetFinanzTitel(const QString& title);
QString SetFinanzHelpPage(const QString& page);
QString SetFinanzHelpTopic(const QString& topic);
QString SetFinanzPanelText(const QString& text);
std::function<void(const QString&)> SetFinanzPanelClick(std::function<void(const QString&)> handler);

// "KAUF - ETW" ... "BAU - MFH" for kinds 0..9, "Undefiniert" otherwise.
QString ObjektTypText(int kind);

} // namespace px
