/*
 * Runs the page that lists the vehicles, the chosen vehicle's fuel receipts and the figures for
 * the marked receipts. A new current vehicle reloads the receipts, marks the first one and
 * refreshes the figures; a change of the marks refreshes the figures alone. Work-area links,
 * context menus and double clicks all end in ArbeitsbereichClick, which opens the entry dialog or
 * deletes through uFahrzeugLogik, then reloads and rebuilds the links. Which commands can run
 * depends on the row counts of the two models, so these must be loaded before the work area is
 * built.
 */
#include "documents/vehicles/frmVerbrauchsdaten.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/GridLayouts.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "documents/consumption/VerbrauchGrid.h"
#include "documents/consumption/VerbrauchsAusgabe.h"
#include "documents/vehicles/frmNeueVerbrauchsdaten.h"
#include "documents/vehicles/uFahrzeugLogik.h"
#include "entities/consumption/uDzoVDAuto.h"
#include "entities/documents/uDzoDokumentZuordnung.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uTabellenDruck.h"
#include "shell/pdf/PdfExport.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <memory>

namespace px::documents {

using namespace px::entities;
using namespace px::shell;

namespace {

using Page = TDockedPage<TFormVerbrauchsdaten, &TFormVerbrauchsdaten::pnlFormWindow>;

} // namespace

TFormVerbrauchsdaten::TFormVerbrauchsdaten(QWidget* parent) : TPXForm(QStringLiteral("FormVerbrauchsdaten"), parent)
{
    // Paired with Page::Unregister in the destructor, so that the page template does not keep a
    // pointer to a form that is gone.
    Page::Register(this);
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("pnlFormWindow"), QStringLiteral("Fahrzeugkosten"));
    pnlFormWindow = frame.Panel;
    QVBoxLayout* v = frame.Column;

    Fahrzeuge = new QStandardItemModel(0, 2, this);
    Fahrzeuge->setHorizontalHeaderLabels({QStringLiteral("Fahrzeug"), QStringLiteral("Beschreibung")});
    // The order of these nine columns is fixed by the row that BelegeLaden appends, and column 4
    // gets its own export format below. A new or moved column has to change in all three places.
    Belege = new QStandardItemModel(0, 9, this);
    Belege->setHorizontalHeaderLabels({QStringLiteral("Tankdatum"), QStringLiteral("Trip [km]"), QStringLiteral("Gesamt [km]"),
                                       QStringLiteral("Tankfüllung [l]"), QStringLiteral("Preis/l [€]"), QStringLiteral("Gesamt [€]"),
                                       QStringLiteral("l/100 [l]"), QStringLiteral("Notizen"), QStringLiteral("Vollgetankt?")});
    // The price per litre is shown with three decimals; the spreadsheet keeps them.
    Belege->setHeaderData(4, Qt::Horizontal, QStringLiteral("#,##0.000 \"€\""), controls::kExportNumberFormatRole);
    auto* split = new QSplitter(Qt::Vertical, pnlFormWindow);
    grdFahrzeuge = VerbrauchTabelle(split, "grdFahrzeuge", Fahrzeuge);
    grdFahrzeuge->setSelectionMode(QAbstractItemView::SingleSelection);
    grdBenzin = VerbrauchTabelle(split, "grdBenzin", Belege);
    grdBenzin->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // The five groups side by side are wider than the page beside menu and help in a small window:
    // they scroll there instead of widening the window.
    auto* rahmen = new QScrollArea(split);
    rahmen->setObjectName(QStringLiteral("scrDetails"));
    rahmen->setWidgetResizable(true);
    rahmen->setFrameShape(QFrame::NoFrame);
    auto* details = new QWidget(rahmen);
    auto* dl = new QHBoxLayout(details);
    dl->setSpacing(10);
    auto gruppe = [&](const QString& titel) {
        auto* g = new QGroupBox(titel, details);
        dl->addWidget(g, 1);
        return new QFormLayout(g);
    };
    const auto zeile = [details](QFormLayout* form, const QString& caption, const char* name) {
        return VerbrauchZeile(form, caption, VerbrauchFeld(details, name));
    };
    QFormLayout* fz = gruppe(QStringLiteral("Fahrzeugdaten"));
    edAutoName = zeile(fz, QStringLiteral("Fahrzeug:"), "edAutoName");
    edBeschreibung = zeile(fz, QStringLiteral("Beschreibung:"), "edBeschreibung");
    edTrip = zeile(fz, QStringLiteral("Trip:"), "edTrip");
    edNotiz = zeile(fz, QStringLiteral("Notiz:"), "edNotiz");
    edLiter = zeile(fz, QStringLiteral("Liter:"), "edLiter");
    edBetrag = zeile(fz, QStringLiteral("Betrag:"), "edBetrag");
    edPreis = zeile(fz, QStringLiteral("Preis/l:"), "edPreis");
    // These three hold text, unlike the other fields of the group, which show numbers with units.
    for (QLineEdit* text : {edAutoName, edBeschreibung, edNotiz})
        text->setAlignment(Qt::AlignLeft);
    QFormLayout* ges = gruppe(QStringLiteral("Gesamtübersicht"));
    edtGesamtausgaben = zeile(ges, QStringLiteral("Ausgaben:"), "edtGesamtausgaben");
    edtGesamtsrecke = zeile(ges, QStringLiteral("Strecke:"), "edtGesamtsrecke");
    edtGesamtliter = zeile(ges, QStringLiteral("Liter:"), "edtGesamtliter");
    QFormLayout* kl = gruppe(QStringLiteral("Kosten"));
    edtAvgPreisLiter = zeile(kl, QStringLiteral("Ø Preis/l:"), "edtAvgPreisLiter");
    edtMinPreisLiter = zeile(kl, QStringLiteral("Min Preis/l:"), "edtMinPreisLiter");
    edtMaxPreisLiter = zeile(kl, QStringLiteral("Max Preis/l:"), "edtMaxPreisLiter");
    QFormLayout* kk = gruppe(QStringLiteral("Kosten"));
    edtAvgPreiskm = zeile(kk, QStringLiteral("Ø Preis/100 km:"), "edtAvgPreiskm");
    edtMinPreiskm = zeile(kk, QStringLiteral("Min Preis/100 km:"), "edtMinPreiskm");
    edtMaxPreiskm = zeile(kk, QStringLiteral("Max Preis/100 km:"), "edtMaxPreiskm");
    QFormLayout* vb = gruppe(QStringLiteral("Verbrauch"));
    edtL100Avg = zeile(vb, QStringLiteral("Ø Liter/100 km:"), "edtL100Avg");
    edtL100Min = zeile(vb, QStringLiteral("Min Liter/100 km:"), "edtL100Min");
    edtL100max = zeile(vb, QStringLiteral("Max Liter/100 km:"), "edtL100max");
    rahmen->setWidget(details);
    // Measured after all groups are filled, because the size hint depends on their rows. The
    // scroll bar's height is added so that the bar, when it appears, does not take space from the
    // fields.
    rahmen->setMinimumHeight(details->sizeHint().height() + rahmen->horizontalScrollBar()->sizeHint().height());
    v->addWidget(split, 1);

    // The work area is rebuilt after the details, since its links depend on how many receipts the
    // new vehicle has.
    connect(grdFahrzeuge->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        ZeigeFahrzeugDetails();
        ArbeitsbereichAufbauen();
    });
    // Listens to the selection and not to the current row, because the figures cover all marked
    // receipts. The work area needs no rebuild here: its commands depend on row counts, which
    // marking does not change.
    connect(grdBenzin->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ZeigeVerbrauchsDetails(); });
    // The grids' context menus run the work area's commands, enabled by the same rule.
    const auto aktiv = [this](const QString& befehl) { return BefehlAktiv(befehl); };
    const auto befehl = [this](const QString& name) { ArbeitsbereichClick(name); };
    PopupMenuFahrzeuge = VerbrauchKontextMenue(grdFahrzeuge, "PopupMenuFahrzeuge",
                                               {{QStringLiteral("mNeu"), QStringLiteral("Fahrzeug neu anlegen...")},
                                                {QStringLiteral("mFahrzeugBearbeiten"), QStringLiteral("Fahrzeug bearbeiten...")},
                                                {QStringLiteral("mFahrzeugLoeschen"), QStringLiteral("Fahrzeug löschen...")}},
                                               aktiv, befehl);
    PopupMenuBenzin = VerbrauchKontextMenue(grdBenzin, "PopupMenuBenzin",
                                            {{QStringLiteral("mBenzinNeu"), QStringLiteral("Neuer Verbrauchsdatensatz...")},
                                             {QStringLiteral("mVerbrauchsdatenBearbeiten"), QStringLiteral("Verbrauchsdatensatz bearbeiten")},
                                             {QStringLiteral("mBenzinLoeschen"), QStringLiteral("Verbrauchsdatensatz löschen...")}},
                                            aktiv, befehl);
    connect(grdFahrzeuge, &QAbstractItemView::doubleClicked, this, [this] { ArbeitsbereichClick(QStringLiteral("mFahrzeugBearbeiten")); });
    // With several receipts marked a double click does nothing, where the edit command itself
    // would answer with a message that exactly one must be marked.
    connect(grdBenzin, &QAbstractItemView::doubleClicked, this, [this] {
        if (MarkierteBelege().size() == 1)
            ArbeitsbereichClick(QStringLiteral("mVerbrauchsdatenBearbeiten"));
    });
}

TFormVerbrauchsdaten::~TFormVerbrauchsdaten() { Page::Unregister(this); }

// Reads the key from the grid and its model on each call, so the result changes once the list is
// reloaded or another row becomes current. Callers treat a value of 0 or less as no vehicle.
int TFormVerbrauchsdaten::AktuellesFahrzeug() const { return VerbrauchSchluessel(*grdFahrzeuge, *Fahrzeuge); }

// Collects the keys that BelegeLaden stored under Qt::UserRole in column 0. Only rows selected
// across all their columns count, and their order need not be that of the list.
QList<int> TFormVerbrauchsdaten::MarkierteBelege() const
{
    QList<int> ids;
    for (const QModelIndex& i : grdBenzin->selectionModel()->selectedRows())
        ids << Belege->item(i.row(), 0)->data(Qt::UserRole).toInt();
    return ids;
}

// Callers pass the key of the vehicle to stand on after the reload: the new or edited one, the
// present one on a refresh, or 0 after a deletion. The receipts are not loaded here, so callers
// follow up with ZeigeFahrzeugDetails.
void TFormVerbrauchsdaten::FahrzeugeLaden(int autoId)
{
    VerbrauchListeLaden(*grdFahrzeuge, *Fahrzeuge, QStringLiteral("SELECT AutoID, Name, Beschreibung FROM VD_Auto_Typ ORDER BY Name"), autoId);
}

void TFormVerbrauchsdaten::BelegeLaden()
{
    // Emptying the model would otherwise report selection changes and compute the figures for a
    // half-built list. The block lasts until this method returns, so the caller has to refresh the
    // figures itself, as ZeigeFahrzeugDetails does.
    const QSignalBlocker sperre(grdBenzin->selectionModel());
    Belege->removeRows(0, Belege->rowCount());
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // In this table AutoID is the key of the receipt and AutoTypID that of the vehicle, whereas
    // AutoID in VD_Auto_Typ is the vehicle. Fields are read by position: field 0 is the key, and
    // fields 1 to 9 fill columns 0 to 8.
    OpenBound(q.get(), QStringLiteral("SELECT AutoID, Kaufdatum, Tageskilometer, KilometerGesamt, Liter, Preis, GesamtEur, LiterPro100, Notiz, VollGetankt "
                                      "FROM VD_Auto_Benzin WHERE AutoTypID = :fz ORDER BY Kaufdatum"),
              {BindInt(QStringLiteral("fz"), AktuellesFahrzeug())});
    TVXDataSet* ds = q->GetDataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QStandardItem* datum = VerbrauchDatumZelle(ds->Field(1).AsFloat());
        // The key travels with the date cell, which is where MarkierteBelege looks for it.
        datum->setData(ds->Field(0).AsInteger(), Qt::UserRole);
        Belege->appendRow({datum, VerbrauchZahlZelle(ds->Field(2).AsFloat(), 1), VerbrauchZahlZelle(ds->Field(3).AsFloat(), 0), VerbrauchZahlZelle(ds->Field(4).AsFloat(), 2),
                           VerbrauchZahlZelle(ds->Field(5).AsFloat(), 3), VerbrauchZahlZelle(ds->Field(6).AsFloat(), 2), VerbrauchZahlZelle(ds->Field(7).AsFloat(), 2),
                           VerbrauchZelle(ds->Field(8).AsString(), Qt::AlignLeft | Qt::AlignVCenter), VerbrauchHaken(ds->Field(9).AsBoolean())});
    }
}

// An autoId of 0 or less keeps the vehicle that is already current, which is what the history
// entry relies on when it shows the page with 0.
void TFormVerbrauchsdaten::ShowPage(int autoId)
{
    SetCurrentFormName(QStringLiteral("FormVerbrauchsdaten"));
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Verbrauchsdaten"), [](qintptr) { Page::Show(0); });
    h.SetParam(0);
    // The current key is read before the reload and handed back in, so a refresh stays on the same
    // vehicle.
    h.SetRefreshProc(Page::OnForm([](TFormVerbrauchsdaten* f) { f->FahrzeugeLaden(f->AktuellesFahrzeug()); }));
    // "Seite drucken": the chosen vehicle's fuel receipts as the list shows them.
    h.SetPrintProc(Page::OnForm([](TFormVerbrauchsdaten* f) {
        VerbrauchsSeiteDrucken(*f->grdBenzin, QStringLiteral("Benzinquittungen ") + f->edAutoName->text(), true);
    }));
    h.AddHistory(pnlFormWindow);
    FahrzeugeLaden(autoId > 0 ? autoId : AktuellesFahrzeug());
    // Called explicitly, together with the work area, so that both are up to date even when the
    // reload leaves the current row unchanged and no signal arrives.
    ZeigeFahrzeugDetails();
    ArbeitsbereichAufbauen();
    ShowHelpTopic(QStringLiteral("Verbrauchsdaten"));
}

// Expects a current row whenever the vehicle list is not empty, because the row number is used on
// the model directly. Receipts come first, since the figures at the end are computed from the
// marked ones.
void TFormVerbrauchsdaten::ZeigeFahrzeugDetails()
{
    BelegeLaden();
    if (Fahrzeuge->rowCount() == 0) {
        edAutoName->clear();
        edBeschreibung->clear();
    } else {
        const int r = grdFahrzeuge->currentIndex().row();
        edAutoName->setText(Fahrzeuge->item(r, 0)->text());
        edBeschreibung->setText(Fahrzeuge->item(r, 1)->text());
        if (Belege->rowCount() > 0) {
            // Moves the mark to the first receipt, the oldest one as the list is sorted by date.
            // Marks from before the reload do not survive, so after an edit the page stands on the
            // first receipt again.
            grdBenzin->clearSelection();
            grdBenzin->setCurrentIndex(Belege->index(0, 0));
            grdBenzin->selectRow(0);
        }
    }
    // Needed for a vehicle without receipts and for an empty vehicle list: nothing gets marked
    // there, and the old figures would remain.
    ZeigeVerbrauchsDetails();
}

// Three cases follow from the marks. With none, every number stays at 0. With one, its own data
// are shown and the statistics get its date in bis while auswahl stays empty. With several, say
// keys 12 and 15, both go into auswahl, bis stays 0 and the single-receipt fields keep their 0.
void TFormVerbrauchsdaten::ZeigeVerbrauchsDetails()
{
    // Resetting first means that a query without a result, or one that throws, leaves a 0 and not
    // the number of the receipt shown before.
    for (QLineEdit* e : {edTrip, edLiter, edBetrag, edPreis, edtGesamtausgaben, edtGesamtsrecke, edtGesamtliter, edtAvgPreisLiter, edtMinPreisLiter,
                         edtMaxPreisLiter, edtAvgPreiskm, edtMinPreiskm, edtMaxPreiskm, edtL100Avg, edtL100Min, edtL100max})
        e->setText(QStringLiteral("0"));
    edNotiz->clear();
    const QList<int> ids = MarkierteBelege();
    if (ids.isEmpty() || !GlobalDatabase)
        return;
    try {
        const int fz = AktuellesFahrzeug();
        QString auswahl;
        double bis = 0;
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (ids.size() == 1) {
            if (OpenBound(q.get(), QStringLiteral("SELECT Tageskilometer, Liter, Notiz, GesamtEur, Preis, Kaufdatum FROM VD_Auto_Benzin WHERE AutoID = :id"),
                          {BindInt(QStringLiteral("id"), ids.first())})) {
                const TVXDataSet* ds = q->GetDataSet();
                edTrip->setText(VerbrauchZahl(ds->Field(0).AsFloat(), 1, QStringLiteral(" km")));
                edLiter->setText(VerbrauchZahl(ds->Field(1).AsFloat(), 2, QStringLiteral(" l")));
                edNotiz->setText(ds->Field(2).AsString());
                edBetrag->setText(VerbrauchZahl(ds->Field(3).AsFloat(), 2, QStringLiteral(" €")));
                edPreis->setText(VerbrauchZahl(ds->Field(4).AsFloat(), 3, QStringLiteral(" €")));
                bis = ds->Field(5).AsFloat();
            }
        } else {
            auswahl = JoinIds(ids);
        }
        auto t = TBaseDzo::Create<TDzoVDAutoBenzin>(GlobalDatabase);
        edtGesamtausgaben->setText(VerbrauchZahl(t->GetSummeEur(fz, auswahl, bis), 2, QStringLiteral(" €")));
        edtGesamtsrecke->setText(VerbrauchZahl(t->GetGefahreneKm(fz, auswahl, bis), 0, QStringLiteral(" km")));
        edtGesamtliter->setText(VerbrauchZahl(t->GetSummeLiter(fz, auswahl, bis), 2, QStringLiteral(" l")));
        // Expects average, minimum and maximum in this order. A null in the first field means
        // there was nothing to average, and the three fields then keep their 0.
        auto drei = [](TVXDataSet* ds, QLineEdit* a, QLineEdit* b, QLineEdit* c, int stellen, const QString& einheit) {
            if (ds->RecordCount() > 0 && !ds->Field(0).IsNull()) {
                a->setText(VerbrauchZahl(ds->Field(0).AsFloat(), stellen, einheit));
                b->setText(VerbrauchZahl(ds->Field(1).AsFloat(), stellen, einheit));
                c->setText(VerbrauchZahl(ds->Field(2).AsFloat(), stellen, einheit));
            }
        };
        drei(t->GetPreisStatistik(fz, auswahl, bis), edtAvgPreisLiter, edtMinPreisLiter, edtMaxPreisLiter, 3, QStringLiteral(" €"));
        drei(t->GetKmPreisStatistik(fz, auswahl, bis), edtAvgPreiskm, edtMinPreiskm, edtMaxPreiskm, 2, QStringLiteral(" €"));
        // This result cannot go through drei: its second field is the maximum and its third the
        // minimum, the reverse of the two price statistics.
        TVXDataSet* vb = t->GetVerbrauchStatistik(fz, auswahl, bis);
        if (vb->RecordCount() > 0 && !vb->Field(0).IsNull()) {
            edtL100Avg->setText(VerbrauchZahl(vb->Field(0).AsFloat(), 2, QStringLiteral(" l")));
            edtL100max->setText(VerbrauchZahl(vb->Field(1).AsFloat(), 2, QStringLiteral(" l")));
            edtL100Min->setText(VerbrauchZahl(vb->Field(2).AsFloat(), 2, QStringLiteral(" l")));
        }
    } catch (const std::exception& e) {
        // The figures are refreshed on each change of the marks, so an error is logged without a
        // message box. Fields filled before the error keep their values.
        LogException(e, QStringLiteral("FormVerbrauchsdaten.ZeigeVerbrauchsDetails"));
    }
}

void TFormVerbrauchsdaten::ArbeitsbereichAufbauen()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The work area is a shared object and may still hold this handler when the form is gone. The
    // guarded pointer then reads as null and the click is reported as not handled.
    QPointer<TFormVerbrauchsdaten> self(this);
    w.Clear([self](QObject*, const QString& anker, bool& handled) { handled = self && self->ArbeitsbereichClick(anker); }, this);
    const QString neu = QStringLiteral("Neu"), bearbeiten = QStringLiteral("Bearbeiten"), loeschen = QStringLiteral("Löschen");
    VerbrauchsLinks(w,
                    {{QStringLiteral("Fahrzeuge"),
                      {{40, QStringLiteral("mNeu"), neu}, {43, QStringLiteral("mFahrzeugBearbeiten"), bearbeiten}, {44, QStringLiteral("mFahrzeugLoeschen"), loeschen}}},
                     {QStringLiteral("Kraftstoffverbrauch"),
                      {{40, QStringLiteral("mBenzinNeu"), neu},
                       {43, QStringLiteral("mVerbrauchsdatenBearbeiten"), bearbeiten},
                       {44, QStringLiteral("mBenzinLoeschen"), loeschen}}}},
                    [this](const QString& befehl) { return BefehlAktiv(befehl); });
    // Output works on the receipts, so these links depend on there being at least one, whatever is
    // marked.
    VerbrauchsAusgabeLinks(w, 8, Belege->rowCount() > 0);
    w.SetTitle(QStringLiteral(" Verbrauchsdaten"));
    w.Render();
}

// Decides by row counts alone. With three receipts marked, editing therefore still counts as
// active, and ArbeitsbereichClick checks the number of marks itself.
bool TFormVerbrauchsdaten::BefehlAktiv(const QString& befehl) const
{
    if (befehl == QLatin1String("mNeu"))
        return true;
    if (befehl == QLatin1String("mVerbrauchsdatenBearbeiten") || befehl == QLatin1String("mBenzinLoeschen"))
        return Belege->rowCount() > 0;
    // Reached by editing and deleting a vehicle and by a new receipt, which all need an existing
    // vehicle.
    return Fahrzeuge->rowCount() > 0;
}

// Returns true for each anchor of the page, even when the user cancels, and false for an unknown
// one so that others can take it. Commands that may change data run on to the rebuild of the work
// area at the end; the two early returns change nothing and skip it.
bool TFormVerbrauchsdaten::ArbeitsbereichClick(const QString& anker)
{
    // Read once before any dialog or reload, so the command works on the vehicle that was current
    // at the click.
    const int fz = AktuellesFahrzeug();
    if (anker == QLatin1String("mNeu")) {
        int neu = 0;
        // The new key is used only after OK; on cancel the list is not reloaded and the present
        // vehicle stays.
        if (ExecNeueVerbrauchsdaten(1, 0, 0, 0, &neu))
            FahrzeugeLaden(neu);
        ZeigeFahrzeugDetails();
    } else if (anker == QLatin1String("mFahrzeugBearbeiten")) {
        if (fz > 0 && ExecNeueVerbrauchsdaten(2, 0, fz))
            FahrzeugeLaden(fz);
        ZeigeFahrzeugDetails();
    } else if (anker == QLatin1String("mFahrzeugLoeschen")) {
        // The conditions are evaluated from left to right: no question without a vehicle, no
        // deletion without a Yes, and no reload unless the deletion succeeded.
        if (fz > 0 && MsgBox(QStringLiteral("Möchten Sie das Fahrzeug wirklich löschen?"), mtConfirmation, mbYesNoCancel) == mrYes &&
            FahrzeugLoeschen(GlobalDatabase, fz)) {
            FahrzeugeLaden(0);
            // The deleted key cannot be selected again, so the last vehicle becomes current. If
            // four are left, that is row 3.
            if (Fahrzeuge->rowCount() > 0)
                grdFahrzeuge->setCurrentIndex(Fahrzeuge->index(Fahrzeuge->rowCount() - 1, 0));
            ZeigeFahrzeugDetails();
        }
    } else if (anker == QLatin1String("mBenzinNeu")) {
        if (fz <= 0) {
            MsgBox(QStringLiteral("Es ist noch kein Fahrzeug angelegt."), mtInformation, mbOk);
        } else {
            int neu = 0;
            ExecNeueVerbrauchsdaten(3, 0, fz, 0, &neu);
            ZeigeFahrzeugDetails();
        }
    } else if (anker == QLatin1String("mVerbrauchsdatenBearbeiten")) {
        const QList<int> ids = MarkierteBelege();
        if (ids.size() != 1) {
            MsgBox(QStringLiteral("Zum Bearbeiten muss genau ein Datensatz markiert sein"), mtNone, mbOk);
            return true;
        }
        // The receipts are read again whether or not the dialog closed with OK, so its result is
        // not needed.
        ExecNeueVerbrauchsdaten(4, 0, fz, ids.first());
        ZeigeFahrzeugDetails();
    } else if (anker == QLatin1String("mBenzinLoeschen")) {
        const QList<int> ids = MarkierteBelege();
        if (!ids.isEmpty() && MsgBox(QStringLiteral("Möchten Sie die markierten Benzindaten wirklich löschen?"), mtConfirmation, mbYesNoCancel) == mrYes) {
            TankbelegeLoeschen(GlobalDatabase, ids);
            ZeigeFahrzeugDetails();
        }
    } else if (VerbrauchsAusgabeKlick(anker, {grdBenzin, QStringLiteral("Fahrzeug: ") + edAutoName->text(), {grdBenzin},
                                              QStringLiteral("Verbrauchsdaten Fahrzeuge")})) {
        return true;
    } else {
        return false;
    }
    ArbeitsbereichAufbauen();
    return true;
}

TFormVerbrauchsdaten* FormVerbrauchsdaten() { return Page::Form(); }

namespace frmVerbrauchsdaten {
QWidget* generateForm() { return Page::Generate(); }
void destroyForm() { Page::Destroy(); }
void showForm(int autoId) { Page::Show(autoId); }
} // namespace frmVerbrauchsdaten

// Creates and shows the page first, because the form's vehicle list decides whether a vehicle has
// to be entered before the receipt.
void NeueBenzinquittung()
{
    frmVerbrauchsdaten::generateForm();
    frmVerbrauchsdaten::showForm(0);
    TFormVerbrauchsdaten* f = FormVerbrauchsdaten();
    if (!f)
        return;
    if (f->Fahrzeuge->rowCount() == 0) {
        int neu = 0;
        // A receipt needs a vehicle, so cancelling here ends the whole command.
        if (!ExecNeueVerbrauchsdaten(1, 0, 0, 0, &neu))
            return;
        // Makes the new vehicle current, so that AktuellesFahrzeug below returns its key for the
        // receipt dialog.
        f->FahrzeugeLaden(neu);
    }
    ExecNeueVerbrauchsdaten(3, 0, f->AktuellesFahrzeug());
    // The dialog was opened outside ArbeitsbereichClick, so the reload and the rebuild that follow
    // a command there are done by hand.
    f->ZeigeFahrzeugDetails();
    f->ArbeitsbereichAufbauen();
}

} // namespace px::documents
