#pragma once
// The online access of a new or changed account, without widgets: the bank page's checks, the
// access-kind step (ask the server, match the wanted kind, or let the user pick from the server's
// list), the HBCI account choice, the bank's own parameters with their help numbers and checks,
// the bank's account check, and the page targets of the access-change mode. The pages of
// frmOnlineSeiten.h show what this decides.
#include "accounts/wizard/uUtilKontoDetails.h"
#include "data/dzo/uKeyValue.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QWidget;

namespace px::accounts {

// The entries of the bank page's access-kind list besides the server's kinds.
inline const QString kOfflineManuell = QStringLiteral("Offline (manuell bebuchtes Konto)");
inline const QString kServerabfrage = QStringLiteral("Online, Serverabfrage "); // trailing blank intended
inline const QString kMediumChipDisk = QStringLiteral("Online, Sicherheitsmedium: Chipkarte o. Diskette");
inline const QString kMediumPinTan = QStringLiteral("Online, Sicherheitsmedium: PIN/TAN");
inline const QString kMediumUnbekannt = QStringLiteral("Online, Sicherheitsmedium unbekannt, Serverabfrage");

// The pages of the online access, as the wizard names them.
enum class TOnlineSeite { Keine, KontoTypAuswahl, Bankdaten, HbciKonten, KontoDaten, OnlineParams, KontoBearbeiten };

// How the access-kind step ended.
enum class TZugangsartSchritt {
    Weiter,   // a kind is chosen: the general steps of "Weiter" go on
    Auswahl,  // the server's kinds are listed for the user to pick; the click ends here
    Abbruch,  // offline chosen in the access-change mode: the run ends with Cancel
};

// One of the four parameter fields of the online parameter page.
struct TParamFeld {
    QString Caption;      // label and ":" ("Parameter:" without label)
    QString Text;         // the value
    QString Hinweis;      // grey hint (a default longer than the field allows)
    int LaengeMax = 50;
    int Hilfe = 0;        // i, +10 numeric, +100 required
    bool Geheim = false;  // shown as "*"; never logged, cleared after use
    bool Aktiv = false;
};
using TParamFelder = std::array<TParamFeld, 4>;

// The two account-type lists the online pages ask (held by the wizard's type lists).
struct TTypListen {
    std::function<bool(int kontoTyp)> NeedBlzAndKontoNr; // bank code of exactly 8 digits required
    std::function<bool(int kontoTyp)> EnableOnline;      // the access kind may leave offline
};

class TOnlineZugang {
public:
    // Request and details stay the caller's; mode 0 create, 1 access-kind change.
    TOnlineZugang(tKeyValueBearbeitung& kv, TUtilKontoDetails& details, TTypListen listen, int modus = 0);

    tKeyValueBearbeitung& Request() { return m_kv; }
    TUtilKontoDetails& Details() { return m_details; }
    int Modus() const { return m_modus; }
    void SetModus(int modus) { m_modus = modus; }

    // The bank page's "Aus bestehenden Kontakten übernehmen".
    bool FinTSKontakt = false;
    // The access-kind list holds the server's kinds (after a query on "Online, Serverabfrage ").
    bool ZugangsartenVomServer = false;
    // The owner of the notice windows and messages.
    QWidget* Fenster = nullptr;

    // ---- bank page ----
    // Digits only.
    static QString NurZiffern(const QString& text);
    // 8 digits for the types that need a bank code and account number, 0 to 8 otherwise.
    bool BlzGueltig(const QString& blz) const;
    // The access-kind combo may change: valid code of more than 5 digits and an online-capable type.
    bool ZugangsartWaehlbar(const QString& blz) const;
    // Valid code and, in the access-change mode, a kind other than offline.
    bool BankseiteGueltig(const QString& blz, const QString& zugangsart) const;
    // Help numbers of the bank-code and bank-name fields, and the page's first help text.
    int BlzHilfe() const;
    int BanknameHilfe() const;
    int BankseiteHilfe() const;
    // A new bank code forgets the server's kinds and the HBCI accounts of the old one; true when it
    // differed from the request's "Blz" (the list is then to be reset).
    bool BlzGeaendert(const QString& blz);
    // "Aus bestehenden Kontakten übernehmen" chosen and the kind is FinTS PIN/TAN.
    bool IsFinTSKontaktUebernahme() const;
    // The bank page's Weiter: the access-kind step. `auswahl` is the chosen list text; on Auswahl
    // `liste` holds the list to show (first entry selected and dropped down) and `meldung` the
    // information shown (possibly empty), which this call has shown already.
    TZugangsartSchritt ZugangsartSchritt(const QString& auswahl, QStringList& liste, QString& meldung);
    // The parts of the step, for the tests and the access-change introduction.
    void TakeServerZugangsart(const QString& anzeige);
    // True on a match; `mehrereWege` when the bank has several PIN/TAN routes.
    bool QueryZugangsart(bool& mehrereWege);
    // Bank page storing: Bankname and Gvs.
    void StoreBankseite(const QString& bankname);

    // ---- HBCI page ----
    // The HBCI accounts of the request's bank code, fetched once (kept in the details).
    QStringList LoadHbciKontenListe();
    // Pick an entry (-1 none) of the list.
    void HbciKontoKlick(int index);
    // The details panel of the picked account, outside texts escaped.
    QString HbciDetailsHtml() const;
    // 2 with entries, else 1.
    int HbciHilfe(int anzahl) const;
    // The non-EUR hint when the picked account is in another currency; else empty.
    QString HbciWaehrungsHinweis() const;
    bool HbciSeiteGueltig(int index) const;
    void StoreHbciSeite(int index);

    // ---- online parameter page ----
    // Fields from the kind's parameter list; with `vorher` (the fields as shown before) a field's
    // typed text stays. The chosen HBCI account fills fields as the page describes.
    TParamFelder SetupOnlineParams(bool disable, const TParamFelder* vorher = nullptr) const;
    // The help text of the page on entering: 0, or 500 / 501 without fields; -1 when the first
    // field takes the focus instead.
    int OnlineParamsHilfe(const TParamFelder& felder) const;
    static bool ParamFeldGueltig(const TParamFeld& feld);
    static bool OnlineParamsGueltig(const TParamFelder& felder);
    void StoreOnlineParams(const TParamFelder& felder);
    // The bank's check of the account (mode 0): true lets the wizard go on. The values of secret
    // parameters are cleared from the request and from `felder` afterwards, whatever the outcome.
    bool PruefeKontoOnline(TParamFelder* felder = nullptr);
    // "O&k" of the access-change mode: stores the page and the HBCI account's keys; RC 0.
    void FinishZugangsartBearbeiten(const TParamFelder& felder);

    // ---- access-change mode ----
    TOnlineSeite NextTargetModus1(TOnlineSeite seite) const;
    TOnlineSeite BackTargetModus1(TOnlineSeite seite, bool blzFeldLeer) const;
    // "Weiter" may be pressed on the parameter page in that mode (captioned "O&k").
    bool OkMoeglich() const { return m_details.ParamAnzahl > 0; }
    // The introduction's text and help; prepares the request as the dialog's show does.
    static QString KontoBearbeitenText();
    static QString KontoBearbeitenHilfe();
    void BeginKontoBearbeiten();

private:
    tKeyValueBearbeitung& m_kv;
    TUtilKontoDetails& m_details;
    TTypListen m_listen;
    int m_modus = 0;
};

} // namespace px::accounts
