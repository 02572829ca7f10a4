#pragma once
// The online access pages that the account wizard embeds: the bank page (bank code, bank name,
// access kind), the HBCI account choice, the online parameters and the introduction of the
// access-kind change. Each page shows what TOnlineZugang decides; the wizard calls Betreten when
// the page is entered, Gueltig in its page check, Speichern before it leaves the page, and hears
// the page's header, help and change signals. ExecZugangsartBearbeiten runs the access-kind change
// on these pages alone.
#include "accounts/wizard/uOnlineZugang.h"

#include <QFrame>
#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace px::controls {
class TVeltrumHTMLStaticText;
}
namespace px::online {
class TAvailableBanks;
}

namespace px::accounts {

// ---- frames ----

// Bank and access kind.
class TFrameBankZugang : public QFrame {
    Q_OBJECT
public:
    explicit TFrameBankZugang(QWidget* parent = nullptr);

    QWidget* itemPunkteKontoTyp = nullptr;
    QComboBox* cmbPunkteKontoTyp = nullptr;
    QWidget* itemBlz = nullptr;
    QLineEdit* edBtnBlz = nullptr;
    QToolButton* btnBlz = nullptr;
    QWidget* itemBankName = nullptr;
    QLineEdit* edBankName = nullptr;
    QComboBox* cbZugangsArt = nullptr;
    QWidget* itemParameter = nullptr;
    QRadioButton* rbFINTSAuto = nullptr;
    QRadioButton* rbFINTSManual = nullptr;
    QWidget* itemMedium = nullptr;
    QLabel* imSicherheitsMedium = nullptr;
    // The demo bank's login, shown while its bank code is entered.
    QLabel* lblDemoZugang = nullptr;

    // The list holds the server's kinds.
    bool ZugangsartenVomServer = false;

    // "Offline (manuell bebuchtes Konto)" and "Online, Serverabfrage ", the first selected.
    void InitZugangsArten();
    // Opens the access-kind list after the current event.
    void DropDownZugangsArt();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// The four parameters of an access kind.
class TFrameZugangsParameter : public QFrame {
    Q_OBJECT
public:
    explicit TFrameZugangsParameter(QWidget* parent = nullptr);

    std::array<QLabel*, 4> lblOnParam{};
    std::array<QLineEdit*, 4> edOnParam{};

    void ClearFields();
    // Shows the fields with the given texts (SetupOnlineParams keeps what was typed).
    void SetFelder(const TParamFelder& felder);
    // The fields as shown, with their current texts.
    TParamFelder Felder() const;

Q_SIGNALS:
    void FeldBetreten(int hilfe);
    void FeldGeaendert();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TParamFelder m_felder;
};

// ---- pages ----

// What every online page tells its wizard.
class TOnlineSeiteBasis : public QWidget {
    Q_OBJECT
public:
    TOnlineSeiteBasis(TOnlineZugang& zugang, QWidget* parent);
    TOnlineZugang& Zugang() { return m_zugang; }

    virtual void Betreten() = 0;
    virtual bool Gueltig() const = 0;
    virtual void Speichern() = 0;

Q_SIGNALS:
    // The second header line of the page.
    void Kopfzeile(const QString& zeile);
    // The help text of the page heading and number (the wizard's account help texts).
    void Hilfe(const QString& kopfzeile, int nummer);
    // HTML appended to the info panel after the help text.
    void InfoAnhang(const QString& html);
    // HTML that replaces the info panel's text.
    void InfoText(const QString& html);
    // Show or hide the info panel.
    void InfoSichtbar(bool sichtbar);
    // An input changed: the wizard checks the page again.
    void Geaendert();

protected:
    TOnlineZugang& m_zugang;
};

class TSeiteBankdaten : public TOnlineSeiteBasis {
    Q_OBJECT
public:
    TSeiteBankdaten(TOnlineZugang& zugang, QWidget* parent = nullptr);
    ~TSeiteBankdaten() override;
    TFrameBankZugang* Frame() const { return m_frame; }

    void Betreten() override;
    bool Gueltig() const override;
    void Speichern() override;
    // "Weiter" on this page or on the access-change introduction.
    TZugangsartSchritt WeiterSchritt();
    // The bank page after a server query from the introduction: the request's code, not editable.
    void ZeigeAusEinfuehrung();
    // A new type was chosen: list and bank code back to their start.
    void Zuruecksetzen();

Q_SIGNALS:
    // Whether the first fetch box of the extra-data page is ticked and enabled.
    void AbrufMoeglich(bool moeglich);
    // The online parameter frame is to be cleared (the bank code changed).
    void ParameterLeeren();
    // A points programme was chosen (type 601): its currency goes to the account-data page.
    void PunkteProgramm(const QString& blz, const QString& name, const QString& waehrung);

private:
    void BlzGeaendert();
    void ZugangsartGeaendert();
    void FinTSGeaendert();
    void BankSuche();
    void PunkteKontoTypGeaendert();
    // "Online, Serverabfrage " chosen: the server's kinds replace the list now, not on "Weiter".
    void ServerAbfrage();
    void DemoHinweis();
    TFrameBankZugang* m_frame = nullptr;
    std::unique_ptr<online::TAvailableBanks> m_punkteBanken;
    bool m_fuellt = false;
    // A server query runs (its notice window lets events through).
    bool m_fragt = false;
};

class TSeiteHbciKonten : public TOnlineSeiteBasis {
    Q_OBJECT
public:
    TSeiteHbciKonten(TOnlineZugang& zugang, QWidget* parent = nullptr);

    void Betreten() override;
    bool Gueltig() const override;
    void Speichern() override;

    QLabel* lblBank = nullptr;
    QListWidget* lbHbciKonten = nullptr;
    controls::TVeltrumHTMLStaticText* pnlHbciDetails = nullptr;
    QLabel* pbHbciZusatz = nullptr;
    QPushButton* btnHbciAssistent = nullptr;

private:
    void KontoKlick();
    void AssistentKlick();
    void HilfeZeigen();
};

class TSeiteOnlineParams : public TOnlineSeiteBasis {
    Q_OBJECT
public:
    TSeiteOnlineParams(TOnlineZugang& zugang, QWidget* parent = nullptr);
    TFrameZugangsParameter* Frame() const { return m_frame; }

    void Betreten() override;
    bool Gueltig() const override;
    void Speichern() override;
    // "Weiter" in the create mode: the bank's account check; false keeps the wizard on the page.
    bool Pruefen();
    // "O&k" in the access-change mode.
    void Fertig();
    // The kind has no parameters: the wizard leaves the page at once.
    bool OhneParameter() const { return m_zugang.Details().ParamAnzahl <= 0; }

private:
    TFrameZugangsParameter* m_frame = nullptr;
};

class TSeiteKontoBearbeiten : public TOnlineSeiteBasis {
    Q_OBJECT
public:
    TSeiteKontoBearbeiten(TOnlineZugang& zugang, QWidget* parent = nullptr);

    void Betreten() override;
    bool Gueltig() const override { return true; }
    void Speichern() override {}

private:
    controls::TVeltrumHTMLStaticText* m_text = nullptr;
};

// ---- the access-kind change ----

// The help texts of the account pages by heading and number; the wizard's type lists provide them.
using TKontoHilfeQuelle = std::function<QString(const QString& kopfzeile, int nummer)>;
// Installed once at program start with the account pages; the access-kind change shows its help
// through it.
void SetKontoHilfeQuelle(TKontoHilfeQuelle quelle, TTypListen listen);
bool KontoHilfeQuelleInstalliert();

// Runs the access-kind change (mode 1) on the caller's details and request, which stay the
// caller's. The request's RC becomes 0 after "O&k", -1 otherwise.
void ExecZugangsartBearbeiten(int modus, TUtilKontoDetails* details, tKeyValueBearbeitung* kv);

} // namespace px::accounts
