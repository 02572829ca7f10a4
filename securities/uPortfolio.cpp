/*
 * Holds what the portfolio pages share: the current depot and kind, the asset-account queries, the
 * stored balances and a table of page openers. Pages register an opener by page and account type;
 * ShowPfSeite works out the type, looks the opener up and calls it. Registration therefore has to
 * come before the first attempt to show a page. The balance update works on the one shared account
 * table, moving its current row and seeking back to the remembered one at the end.
 */
#include "securities/uPortfolio.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/uDzoSql.h"
#include "online/queue/uOnlineAuftraege.h"
#include "online/uBTBuilder.h"
#include "platform/Tresor.h"
#include "shell/dbfile/frmKursdienstZugang.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QHash>
#include <QPainter>
#include <QList>

namespace px::securities {

namespace {

TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }

// The tables live inside the function, so they exist from the first call, however early a page
// registers. The array has one entry for each TPfSeite value and is indexed by it, so a seventh
// page kind needs a larger array.
QHash<int, std::function<void(int)>>& Seiten(TPfSeite seite)
{
    static QHash<int, std::function<void(int)>> tabellen[6];
    return tabellen[int(seite)];
}

// The type only matters for the first two pages. On the portfolio page every type other than the
// securities and tangible-asset depots falls through to the insurance title.
const char* SeitenName(TPfSeite seite, int typ)
{
    switch (seite) {
    case TPfSeite::Portfolio: return typ == KontoTyp::Wertpapierdepot ? "Vermögensübersicht" : typ == KontoTyp::Sachwertdepot ? "Sachwerte" : "Versicherungen";
    case TPfSeite::Depot: return typ == KontoTyp::Wertpapierdepot ? "Wertpapiere" : "Objekte";
    case TPfSeite::OrderHistorie: return "Orderhistory";
    case TPfSeite::Devisen: return "Devisen";
    case TPfSeite::RealGewinn: return "Realisierte Gewinne";
    case TPfSeite::Spesen: return "Spesenübersicht";
    }
    return "";
}

// Sets the balance of the current account row; the bank's date stays on online accounts.
void SchreibeStand(TDzoKontoIntern& k, double stand, double jetzt)
{
    k.Edit();
    k.SetKontostand(stand);
    // With online access the balance is replaced but its date is left alone.
    if (k.GetOnlineZugang() == 0)
        k.SetSaldoVom(jetzt);
    k.PostKeepPosition();
}

} // namespace

void GetOrderTypText(int code, QString& text)
{
    const QString t = TDZODepotOrder::GetOrderTypName(code);
    if (!t.isEmpty())
        text = t;
}

QString OrderTypAnzeige(int code)
{
    // The number goes in first because GetOrderTypText leaves the text untouched for a code
    // without a name; code 25 thus shows as "25".
    QString text = QString::number(code);
    GetOrderTypText(code, text);
    return text;
}

// The same rule as IstAssetKonto, written for SQL; change both together, or lists and
// single-account checks disagree. The condition is a chain of ANDs, so callers can append further
// AND terms.
QString AssetFilter() { return QStringLiteral("(Kontotyp>=400)AND(Kontotyp<>%1)").arg(KontoTyp::Punktekonto); }

bool IstAssetKonto(int kontoTyp) { return kontoTyp >= KontoTyp::ErsterDepotTyp && kontoTyp != KontoTyp::Punktekonto; }

namespace {
// Expects a %1 in the statement, where it puts the asset filter, and returns the first field of
// the result. Without a database or when the query cannot be opened the answer is 0, the same as
// for no account.
int AssetWert(const QString& sql)
{
    if (!GlobalDatabase)
        return 0;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    const int v = entities::OpenBound(q.get(), sql.arg(AssetFilter()), {}) ? q->GetDataSet()->Field(0).AsInteger() : 0;
    q->Close();
    return v;
}
} // namespace

int AssetKontenAnzahl() { return AssetWert(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE %1")); }
int ErstesAssetKonto() { return AssetWert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE %1 ORDER BY KontoID")); }

int ErstesWertpapierdepot()
{
    // The type number is joined on as text instead of through arg, because %1 must survive until
    // AssetWert fills it with the filter.
    return AssetWert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE %1 AND (KontoTyp=") + QString::number(KontoTyp::Wertpapierdepot) +
                     QStringLiteral(") ORDER BY KontoID"));
}

int& AktDepotID()
{
    static int id = 0;
    return id;
}

int& AktDepotTyp()
{
    static int typ = KontoTyp::Wertpapierdepot;
    return typ;
}

bool UpdateDepotstand(int kontoId)
{
    TDzoKontoIntern* k = Konten();
    TDZODepotOrder* orders = DzoDepotOrder();
    if (!k || !orders || !GlobalDatabase)
        return false;
    // One moment serves the whole run, so all depots are valued at the same time.
    const double jetzt = nowDayNumber();
    // The row current on entry, restored at the end; 0 means there was none to return to.
    const int gemerkt = k->GetActive() && k->GetRecordCount() > 0 ? k->GetID() : 0;
    if (kontoId >= 1) {
        const int typ = k->GetKontoTypByID(kontoId);
        if (typ == 0 || !k->Seek(kontoId))
            return false;
        // Starting from the stored balance means that types without a calculation of their own are
        // written back with an unchanged amount.
        double stand = k->GetKontostand();
        if (typ == KontoTyp::Versicherungsdepot || typ == KontoTyp::Sachwertdepot)
            stand = orders->GetDepotstandCashflow(kontoId, jetzt);
        else if (typ == KontoTyp::Wertpapierdepot)
            stand = orders->FillVermoegensListe(kontoId, nullptr, jetzt);
        // SchreibeStand edits whichever row is current, so the account is sought again after the
        // valuation has run.
        k->Seek(kontoId);
        SchreibeStand(*k, stand, jetzt);
    } else {
        // The accounts are collected and the query closed before the first balance is written, so
        // the loop does not read from the table it is changing.
        QList<std::pair<int, int>> depots;
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID, KontoTyp FROM KontoIntern WHERE %1 ORDER BY KontoID").arg(AssetFilter()), {}))
            for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
                depots.append({q->GetDataSet()->FieldAt(r, 0).AsInteger(), q->GetDataSet()->FieldAt(r, 1).AsInteger()});
        q->Close();
        for (const auto& [id, typ] : depots) {
            // Only the depot kinds have a balance of their transactions; other asset types keep theirs.
            if (!TDZODepotOrder::HatDepotwert(typ))
                continue;
            const double stand = orders->GetDepotstand(id, jetzt);
            if (k->Seek(id))
                SchreibeStand(*k, stand, jetzt);
        }
    }
    if (gemerkt > 0)
        k->Seek(gemerkt);
    return true;
}

int SeitenTyp(int kontoId)
{
    if (kontoId == 0)
        return AktDepotTyp();
    // Type 0 matches no depot kind, so ShowPfSeite turns it down for the pages that depend on the
    // type.
    TDzoKontoIntern* k = Konten();
    return k ? k->GetKontoTypByID(kontoId) : 0;
}

void SetPfSeite(TPfSeite seite, int kontoTyp, std::function<void(int)> oeffnen)
{
    // A second opener for the same page and type replaces the first; an empty function removes the
    // entry, after which HasPfSeite gives false.
    if (oeffnen)
        Seiten(seite).insert(kontoTyp, std::move(oeffnen));
    else
        Seiten(seite).remove(kontoTyp);
}

bool HasPfSeite(TPfSeite seite, int kontoTyp) { return Seiten(seite).contains(kontoTyp); }

bool ShowPfSeite(TPfSeite seite, int kontoId)
{
    // These three pages are looked up under key 0 whatever the account, so an opener registered
    // for them under a depot type would not be found.
    const bool ohneTyp = seite == TPfSeite::Devisen || seite == TPfSeite::RealGewinn || seite == TPfSeite::Spesen;
    const int typ = ohneTyp ? 0 : SeitenTyp(kontoId);
    // An unsuitable account type ends quietly; only a suitable type without an opener brings the
    // message below.
    if (!ohneTyp && typ != KontoTyp::Versicherungsdepot && typ != KontoTyp::Sachwertdepot && typ != KontoTyp::Wertpapierdepot)
        return false;
    const auto it = Seiten(seite).constFind(typ);
    if (it == Seiten(seite).constEnd()) {
        MsgBox(QString(shell::kNichtVerfuegbar) + QString::fromUtf8(SeitenName(seite, typ)), mtInformation, mbOk);
        return false;
    }
    it.value()(kontoId);
    return true;
}

void ShowPortfolioCenter()
{
    // The kind has to be set before the page opens: account 0 makes SeitenTyp read AktDepotTyp to
    // choose the opener.
    if (TDzoKontoIntern* k = Konten())
        AktDepotTyp() = k->GetDepotTyp();
    ShowPortfolioPage(0);
}

int GetBankIconIndex(int kontoId)
{
    TDzoKontoIntern* k = Konten();
    // An account below 1 or a missing account table leaves the code empty, which leads to 39 like
    // an unknown bank.
    const QString blz = kontoId >= 1 && k ? k->GetBLZByID(kontoId).trimmed() : QString();
    if (blz.isEmpty() || shell::GetBankname(blz).isEmpty())
        return 39;
    const QChar zeichen = shell::GetKontoIcon(kontoId);
    return zeichen.unicode();
}

QPixmap BankIcon(int kontoId)
{
    const int index = GetBankIconIndex(kontoId);
    // Past this check the account table exists and the bank has a name, since GetBankIconIndex
    // gives 39 otherwise; the lines below rely on that.
    if (index == 39)
        return {};
    TDzoKontoIntern* k = Konten();
    const QString bank = shell::GetBankname(k->GetBLZByID(kontoId).trimmed());
    QString kuerzel;
    // Takes the first letters of at most two words and skips words that begin with something else:
    // "Muster 24 Bank Nord" gives "MB". Dropping empty parts guarantees that each word has a first
    // character.
    for (const QString& wort : bank.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (kuerzel.size() < 2 && wort.at(0).isLetter())
            kuerzel += wort.at(0).toUpper();
    QPixmap bild(32, 20);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Each icon number keeps its own colour.
    p.setBrush(QColor::fromHsv((index * 47) % 360, 160, 170));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(bild.rect().adjusted(0, 0, -1, -1), 4, 4);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(bild.rect(), Qt::AlignCenter, kuerzel);
    return bild;
}

bool StartKursaktualisierung()
{
    // The order matters: nothing is queued until the access is ready.
    if (!online::KursdienstZugangBereit() || !online::QueueKursAktualisierung(false))
        return false;
    // The answer only decides whether the outbox command runs; the update is already queued, so
    // the result is true either way.
    if (shell::ShowMPInfo(QStringLiteral("OnlineCenter"), QStringLiteral("Die Kursaktualisierung wurde zur Ausführung in das Onlinecenter gelegt."),
                          true))
        shell::DispatchCommand(QStringLiteral("btnAusgangskorb"));
    return true;
}

} // namespace px::securities
