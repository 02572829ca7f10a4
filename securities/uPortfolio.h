#pragma once
// The routines all portfolio pages share: the transaction type texts, the asset-account filter,
// the stored balance of an asset account, the current depot and kind, the switch between the pages
// by account type, and the quote commands.
#include <QPixmap>
#include <QString>
#include <functional>

namespace px::securities {

// 0-24 give the table text; any other code leaves the text as it was.
void GetOrderTypText(int code, QString& text);
// The text a list shows: the table text, else the code itself (the object holding, 25, has none).
QString OrderTypAnzeige(int code);

// Accounts of type 400 and above except the points accounts.
QString AssetFilter();
bool IstAssetKonto(int kontoTyp);
int AssetKontenAnzahl();
// The first asset account by KontoID, 0 when none.
int ErstesAssetKonto();
// The first securities depot by KontoID, 0 when none.
int ErstesWertpapierdepot();

// The asset account and the portfolio kind a portfolio page showed last (0: all depots of the kind).
int& AktDepotID();
int& AktDepotTyp();

// An account of 1 or more: its balance by its kind (cash flow for insurance and tangible-asset depots,
// valuation for securities depots, other types unchanged), balance date today unless the bank keeps
// it. Below 1: every asset account so. False when the account is not found.
bool UpdateDepotstand(int kontoId);

// The pages a portfolio command may open.
// Currencies, realised gains and fees are one page each for every depot kind (registered under type 0).
enum class TPfSeite { Portfolio, Depot, OrderHistorie, Devisen, RealGewinn, Spesen };
// The account type that decides the page: the account's own, the current kind without an account.
int SeitenTyp(int kontoId);
// Pages register their opener per kind and account type; the portfolio pages of later parts join the
// same way. An opener missing for a type says so instead of doing nothing.
void SetPfSeite(TPfSeite seite, int kontoTyp, std::function<void(int kontoId)> oeffnen);
bool HasPfSeite(TPfSeite seite, int kontoTyp);
// False when the type selects no page or its page is not in this build (the user is told).
bool ShowPfSeite(TPfSeite seite, int kontoId);
inline bool ShowPortfolioPage(int kontoId) { return ShowPfSeite(TPfSeite::Portfolio, kontoId); }
inline bool ShowDepotSeite(int kontoId) { return ShowPfSeite(TPfSeite::Depot, kontoId); }
inline bool ShowOrderHistSeite(int kontoId) { return ShowPfSeite(TPfSeite::OrderHistorie, kontoId); }
inline bool ShowDevisenSeite(int kontoId) { return ShowPfSeite(TPfSeite::Devisen, kontoId); }
inline bool ShowRealGewinnSeite(int kontoId) { return ShowPfSeite(TPfSeite::RealGewinn, kontoId); }
inline bool ShowSpesenSeite(int kontoId) { return ShowPfSeite(TPfSeite::Spesen, kontoId); }
// The main window's portfolio command: the first kind with an account (501, 402, 401), all depots.
void ShowPortfolioCenter();

// The bank logo of an account: 39 (no bank) for no account, no bank code or a code the bank table
// does not list, else the bank's icon number.
int GetBankIconIndex(int kontoId);
// The logo of that index drawn as a small badge with the bank's initials; a null pixmap for none.
QPixmap BankIcon(int kontoId);

// Queues the quote update (after KursdienstZugangBereit) and offers the online centre; true when it
// was queued.
bool StartKursaktualisierung();

} // namespace px::securities
