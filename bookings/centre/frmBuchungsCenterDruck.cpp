// The booking centre's split, print and export commands.
#include "bookings/centre/frmBuchungsCenter.h"

#include "bookings/centre/frmBuchungsDetails.h"
#include "bookings/centre/frmSplittbuchungsassistent.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "bookings/centre/uSplittTeile.h"
#include "bookings/commands/uBelegDruck.h"
#include "bookings/commands/uBuchungSplitten.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/financing/uKreditKonten.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/uMainCommands.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>

namespace px::bookings {

using namespace px::shell;

namespace {
// Both lookups may come back null, so callers test the result before using it; Splitten then
// carries on with zero values, while HypoMenu and SplitMenuBefehl stop.
TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }
TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }
void NichtDa(const QString& was) { MsgBox(kNichtVerfuegbar + was, mtInformation, mbOk); }
} // namespace

bool TFormBuchungscenter::ZusatzBefehl(const QString& name)
{
    static const QStringList kSplitt{QStringLiteral("mNeuSplittbuchung"), QStringLiteral("mBearbeitenSplittbuchung"),
                                     QStringLiteral("mGehaltsSplitt"), QStringLiteral("mkt_Hypotheke")};
    // Split commands are intercepted here and everything else falls through to DruckBefehl, whose
    // result is passed on. The return value does not say whether a split took place: three of the
    // names give true even if Splitten stopped early, and mkt_Hypotheke gives false even after its
    // menu was opened.
    if (kSplitt.contains(name)) {
        Splitten(name);
        return name != QLatin1String("mkt_Hypotheke");
    }
    return DruckBefehl(name);
}

void TFormBuchungscenter::Splitten(const QString& befehl)
{
    TDzoBuchung* b = Buchungen();
    const int id = FokusBuchungID();
    // These zeros remain when there is no booking object or no focused booking, and SplittPruefen
    // then judges the command with k1 = 0.
    double betrag = 0, valuta = 0;
    int k1 = 0;
    if (b && id > 0)
        b->GetBuchungDaten(id, betrag, valuta, k1);
    const TSplittPruefung p = SplittPruefen(befehl, ListeLeer(), DBGridBuchungsliste->MarkierteAnzahl(), k1);
    // A refusal without a text ends the command silently; only a refusal with a text is shown to
    // the user.
    if (!p.ok) {
        if (!p.text.isEmpty())
            MsgBox(p.text, mtInformation, mbOk);
        return;
    }
    // The mortgage branch leaves before the detail panel is opened, because it needs only the
    // booking id and not the split parts.
    if (befehl == QLatin1String("mkt_Hypotheke")) {
        HypoMenu(id);
        return;
    }
    // The detail panel must be open and filled before the assistants run, since the split
    // assistant below works directly on the details form's MemDataSplittbuchung. The info panel
    // keeps its current state.
    if (!m_details)
        SetPanels(true, m_infos, false);
    ShowDetails(true);
    if (befehl == QLatin1String("mGehaltsSplitt")) {
        if (!ShellDienste().ExecGehaltsAssistent) {
            NichtDa(QStringLiteral("Gehaltsassistent"));
            return;
        }
        try {
            ShellDienste().ExecGehaltsAssistent(id);
        } catch (const std::exception& e) {
            // An exception from the assistant is logged and ends the command, so the list is not
            // reloaded in that case.
            LogException(e, QStringLiteral("frmBuchungsCenter.OnAnchor.mGehaltsplitt"));
            return;
        }
        RefreshBuchungsliste(false, id);
        ShowDetails(true);
        return;
    }
    TFormBuchungsDetails* d = FormBuchungsDetails();
    if (!d || !d->MemDataSplittbuchung)
        return;
    const bool neu = befehl == QLatin1String("mNeuSplittbuchung");
    // The first argument is true only for mNeuSplittbuchung on a booking whose k1 is not 1. With
    // k1 = 0 it is true; with k1 = 1 the same command passes false, just as
    // mBearbeitenSplittbuchung does for any k1.
    const bool fertig = ExecSplittbuchungen(neu && k1 != 1, id, *d->MemDataSplittbuchung, betrag);
    // Only a new split that returned false skips the reload. After editing, the list is reloaded
    // whatever the result, with the focus put back on the same booking.
    if (fertig || !neu) {
        RefreshBuchungsliste(false, id);
        ShowDetails(true);
    }
}

void TFormBuchungscenter::HypoMenu(int buchungId)
{
    TDzoKontoIntern* k = Konten();
    TVXDataSet* konten = nullptr;
    if (!PopupMenuHypo) {
        PopupMenuHypo = new QMenu(this);
        PopupMenuHypo->setObjectName(QStringLiteral("PopupMenuHypo"));
    }
    // The menu object is reused and also serves the loan choice in SplitMenuBefehl. Clearing it
    // deletes the actions it owns together with their connections, so no entry can still act on an
    // earlier booking.
    PopupMenuHypo->clear();
    // The order of the tests matters: QtHypothekenKonten needs a valid account object and sets
    // konten, which is only then checked for null and for rows.
    if (!k || !entities::QtHypothekenKonten(*k, konten) || !konten || konten->RecordCount() == 0) {
        MsgBox(QStringLiteral("Es wurden keine Hypothekenkonten gefunden!"), mtInformation, mbOk);
        return;
    }
    QList<QPair<int, QString>> eintraege;
    for (int r = 0; r < konten->RecordCount(); ++r)
        eintraege.append({konten->FieldAt(r, konten->FieldIndex(QStringLiteral("KontoID"))).AsInteger(),
                          konten->FieldAt(r, konten->FieldIndex(QStringLiteral("Kontoname"))).AsString()});
    for (const auto& [konto, name] : eintraege) {
        // Qt reads a single ampersand in an action text as a shortcut marker, so it is doubled:
        // "Haus & Hof" becomes "Haus && Hof" and is displayed with one ampersand.
        QAction* a = PopupMenuHypo->addAction(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setData(konto);
        const int kontoId = konto;
        // The ids are captured by value because popup() returns at once and the entry is clicked
        // after this method has ended.
        connect(a, &QAction::triggered, this, [this, buchungId, kontoId] { HypoMenuClick(buchungId, kontoId); });
    }
    // With a single account there is nothing to choose, so the split starts directly without
    // showing the menu.
    if (eintraege.size() == 1)
        HypoMenuClick(buchungId, eintraege.first().first);
    else
        PopupMenuHypo->popup(QCursor::pos());
}

void TFormBuchungscenter::HypoMenuClick(int buchungId, int kreditKontoId)
{
    SetListeAktiv(false);
    // The guard runs on every exit, including an exception, and after RefreshPage. It therefore
    // positions the list on the booking once the reload is done, and only then switches the list
    // back on.
    const auto ende = qScopeGuard([this, buchungId] {
        DBGridBuchungsliste->GeheZuBuchung(buchungId);
        SetListeAktiv(true);
    });
    const THypoSplit e = HypoSplitten(buchungId, kreditKontoId, ProgrammRatenQuelle());
    if (!HypoSplitText(e).isEmpty())
        MsgBox(HypoSplitText(e), mtInformation, mbOk);
    // Any result other than KeineDaten reloads the page, including results for which a message was
    // shown.
    if (e != THypoSplit::KeineDaten)
        RefreshPage();
}

void TFormBuchungscenter::SplitMenuBefehl(const QString& name)
{
    TFormBuchungsDetails* d = FormBuchungsDetails();
    TDzoBuchung* b = Buchungen();
    if (!d || !d->DBGridSplittbuchung || !d->MemDataSplittbuchung || !b)
        return;
    const QModelIndexList zeilen = d->DBGridSplittbuchung->selectionModel()->selectedRows();
    const int reihe = d->DBGridSplittbuchung->currentIndex().row();
    // A current row counts as one part even when nothing is selected: no selection with current
    // row 3 gives 1, two selected rows give 2. Rebooking below requires exactly 1.
    const int teile = std::max<int>(int(zeilen.size()), reihe >= 0 ? 1 : 0);
    const int eltern = FokusBuchungID();
    if (name == QLatin1String("mSplitUmbuchen")) {
        if (teile != 1 || reihe < 0 || reihe >= d->MemDataSplittbuchung->Anzahl())
            return;
        const TSplittTeil& t = d->MemDataSplittbuchung->Teil(reihe);
        // The id is kept because row numbers may differ after the reload; the loop at the end uses
        // it to find and select the same part again.
        const int teilId = t.BuchungID;
        // The command works as a toggle: a part whose first category value is 2 loses its
        // transfer, any other part gets one to the account chosen by the user.
        if (t.KategorieID[0] == 2) {
            b->RemoveUmbuchung(teilId);
        } else {
            if (!ShellDienste().ChooseBankverbindung) {
                NichtDa(QStringLiteral("Kontenauswahl"));
                return;
            }
            const TBankverbindungWahl wahl = ShellDienste().ChooseBankverbindung(true, 0, -1);
            // Result 2 or an account id below 1 leaves the part unchanged, and nothing is
            // reloaded.
            if (wahl.modalResult == 2 || wahl.kontoId < 1)
                return;
            b->CreateUmbuchung(teilId, wahl.kontoId, false);
        }
        RefreshBuchungsliste(false, eltern);
        ShowDetails(true);
        SelectDetailsTab(1);
        for (int r = 0; r < d->MemDataSplittbuchung->Anzahl(); ++r)
            if (d->MemDataSplittbuchung->Teil(r).BuchungID == teilId)
                d->DBGridSplittbuchung->selectRow(r);
        return;
    }
    if (name != QLatin1String("mSplitAufsplitten"))
        return;
    if (DBGridBuchungsliste->MarkierteAnzahl() >= 2) {
        MsgBox(QStringLiteral("Splitbuchungen können nur einzeln erstellt werden.!"), mtInformation, mbOk);
        return;
    }
    if (zeilen.size() >= 2) {
        MsgBox(QStringLiteral("Splitbuchungen können nur einzeln bearbeitet werden.!"), mtInformation, mbOk);
        return;
    }
    if (DBGridBuchungsliste->MarkierteAnzahl() == 0 || reihe < 0 || reihe >= d->MemDataSplittbuchung->Anzahl()
        || d->MemDataSplittbuchung->Teil(reihe).KategorieID[0] == 2)
        return;
    // The part is copied, since the menu entries use its id and amount after this method has
    // returned.
    const TSplittTeil teil = d->MemDataSplittbuchung->Teil(reihe);
    if (!PopupMenuHypo) {
        PopupMenuHypo = new QMenu(this);
        PopupMenuHypo->setObjectName(QStringLiteral("PopupMenuHypo"));
    }
    PopupMenuHypo->clear();
    QList<QAction*> eintraege;
    if (TVXDataSet* plaene = entities::GetFPlanDataSet()) {
        QList<int> planIds;
        for (int r = 0; r < plaene->RecordCount(); ++r)
            planIds << plaene->FieldAt(r, plaene->FieldIndex(QStringLiteral("FPlanIndex"))).AsInteger();
        for (int plan : planIds) {
            // Each plan has its own try block, so a plan that fails produces a message while the
            // remaining plans, and entries already added, stay available.
            try {
                TVXDataSet* kredite = entities::OpenFPlanKredite(plan);
                for (int r = 0; kredite && r < kredite->RecordCount(); ++r) {
                    const int typ = kredite->FieldAt(r, kredite->FieldIndex(QStringLiteral("iTyp"))).AsInteger();
                    // Loans of type 4 and 5 are not offered for splitting.
                    if (typ == 4 || typ == 5)
                        continue;
                    QAction* a = PopupMenuHypo->addAction(kredite->FieldAt(r, kredite->FieldIndex(QStringLiteral("Name"))).AsString());
                    const int index = kredite->FieldAt(r, kredite->FieldIndex(QStringLiteral("DBIndex"))).AsInteger();
                    connect(a, &QAction::triggered, this, [this, teil, plan, index, typ] { KreditMenuClick(teil.BuchungID, teil.BetragEUR, plan, index, typ); });
                    eintraege << a;
                }
            } catch (const std::exception&) {
                MsgBox(QStringLiteral("Fehler beim Auslesen der Kreditarten!"), mtError, mbOk);
            }
        }
    }
    // A single loan is triggered at once, several open the menu, and with none the command ends
    // without a message.
    if (eintraege.size() == 1)
        eintraege.first()->trigger();
    else if (eintraege.size() > 1)
        PopupMenuHypo->popup(QCursor::pos());
}

void TFormBuchungscenter::KreditMenuClick(int teilId, double betrag, int plan, int kredit, int typ)
{
    const auto& werte = ShellDienste().KreditPlanWerte;
    double rate = 0, a = 0, bb = 0;
    const int row = DBGridBuchungsliste->CurrentRecord();
    const double valuta = DBGridBuchungsliste->FeldWert(row, QStringLiteral("Valuta"));
    // The test short-circuits: an unset service is never called, and the amounts are examined only
    // after it reports success. If either amount is zero in cents there is nothing to divide.
    if (!werte || !werte(plan, kredit, valuta, 1, typ, rate, a, bb) || toCents(a) == 0 || toCents(bb) == 0) {
        MsgBox(QStringLiteral("Es sind nicht genug Informationen zum splitten vorhanden!"), mtInformation, mbOk);
        return;
    }
    // Comparing whole cents avoids false differences from floating point. For a part of 1000.00,
    // amounts of 250.10 and 749.90 give 25010 + 74990 = 100000 and pass without a question; 250.10
    // and 749.80 give 99990, and the user must confirm.
    if (toCents(a) + toCents(bb) != toCents(betrag)
        && MsgBox(QStringLiteral("Die Beträge sind nicht identisch trotzdem splitten?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    TKreditTeilung t;
    t.a = a;
    t.b = bb;
    int zinsKat = 0, tilgKat = 0;
    // Categories are optional. Each one is set only if its id is above 0, independently of the
    // other; otherwise the defaults of TKreditTeilung stay in place and the split still goes
    // ahead.
    if (entities::GetKreditKategorien(GlobalDatabase, plan, kredit, typ, zinsKat, tilgKat)) {
        auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
        if (tilgKat > 0 && kat) {
            t.tilgungKategorie = tilgKat;
            t.tilgungName = kat->GetKategorieName(tilgKat);
        }
        if (zinsKat > 0 && kat) {
            t.zinsKategorie = zinsKat;
            t.zinsName = kat->GetKategorieName(zinsKat);
        }
    }
    if (SplittTeilAufteilen(teilId, t))
        ShowDetails(true);
}

bool TFormBuchungscenter::DruckBefehl(const QString& name)
{
    if (name == QLatin1String("mKontoauszug")) {
        QString titel;
        // If the report cannot be found, the title stays empty and KontoauszugTitel receives just
        // the account id with an empty text.
        if (auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); b && b->Seek(m_berichtId))
            titel = b->GetBerichtTitel();
        ListeDruckenMitDialog(*DBGridBuchungsliste, KontoauszugTitel(m_kontoId, titel));
    } else if (name == QLatin1String("mBelege")) {
        PrintBelege();
    } else if (name == QLatin1String("mOnlineBelege")) {
        QList<int> ids;
        if (GlobalDatabase) {
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            // Rows whose Standort is NULL are not selected either, because the SQL comparison <> 1
            // is not true for NULL.
            entities::OpenBound(q.get(), QStringLiteral("SELECT BuchungID FROM Buchung WHERE BelegDruck = 1 AND Standort <> 1 ORDER BY BuchungID"), {});
            for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
                ids << q->GetDataSet()->FieldAt(r, 0).AsInteger();
        }
        // A missing database leads to the same message as an empty result, as ids stays empty in
        // both cases.
        if (ids.isEmpty())
            MsgBox(QStringLiteral("Es sind keine Belege der letzten Onlinetransaktion zu drucken."), mtInformation, mbOk);
        else
            BelegeDrucken(ids, QStringLiteral("Belegausdruck"));
    } else if (name == QLatin1String("mExcel") || name == QLatin1String("mHTML")) {
        ListeExportierenMitDialog(*DBGridBuchungsliste, name == QLatin1String("mHTML"));
    } else if (name == QLatin1String("mPdfAusgabe")) {
        ExportPdf();
    } else {
        return false;
    }
    return true;
}

void TFormBuchungscenter::PrintBelege()
{
    const QList<int> ids = MarkierteBuchungIDs();
    if (ids.isEmpty())
        return;
    PushCursor(Qt::WaitCursor);
    // The focus is read before the list is switched off and handed to the reload afterwards, so
    // the user returns to the same booking. The early return above comes before PushCursor, which
    // keeps it paired with PopCursor.
    const int fokus = FokusBuchungID();
    SetListeAktiv(false);
    BelegeDrucken(ids, QStringLiteral("Komfortausdruck"));
    SetListeAktiv(true);
    RefreshBuchungsliste(false, fokus);
    PopCursor();
}

void TFormBuchungscenter::ExportPdf()
{
    QList<QPair<QString, QString>> spalten;
    for (int c = 0; c < DBGridBuchungsliste->ColCount(); ++c) {
        const TBuchungsSpalte* s = DBGridBuchungsliste->SpalteAn(c);
        // Only columns the user can actually see are exported: hidden ones, those of width 0 and
        // those without a data field are left out. The caption is taken from the grid, so the PDF
        // gets the heading shown there.
        if (s && DBGridBuchungsliste->ColVisible(c) && DBGridBuchungsliste->ColWidth(c) > 0 && !s->Feld.isEmpty())
            spalten.append({DBGridBuchungsliste->ColumnCaption(c), s->Feld});
    }
    // The ids are collected in the row order of the grid's model, covering all its rows and not
    // just the marked ones.
    QList<int> angezeigt;
    for (int r = 0; r < DBGridBuchungsliste->model()->rowCount(); ++r)
        angezeigt << DBGridBuchungsliste->BuchungIDAn(r);
    KontoauszugPdf(m_kontoId, m_filter.valutaVon, m_filter.valutaBis, angezeigt, spalten);
}

} // namespace px::bookings
