/*
 * Runs a wizard that collects recurring payments by category and stores them as schedules.
 * ExecZahlungsAssistent makes sure there is an account, then has the dialog load the category tree
 * and after it one payment line per stored schedule, because the lines add to the counts kept with
 * the categories. Ticking a category adds an empty line. The layout of the payment page is itself
 * the list of lines, and the state of each line as loaded is kept beside it. Finishing compares
 * the lines with that state, stores or deletes in one transaction and then runs the due schedules.
 * The flag m_setzt marks changes the code makes to the tree itself, so that they are not taken for
 * clicks.
 */
#include "planning/dialogs/frmZahlungsAssistent.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/categories/frmKat_Neu.h"
#include "controls/set/uVeltrumControls.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/settings/uObjUser.h"
#include "payments/frames/frmZahlung.h"
#include "planning/engine/uFaelligeTermine.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace px::planning {

using payments::TFrameZahlung;

namespace {

// Meant for plain ASCII names such as field and key names; text with umlauts goes through
// QStringLiteral or fromUtf8 instead.
QString K(const char* s) { return QString::fromLatin1(s); }

// Ties the wait cursor to a scope, so that early returns and exceptions restore it too. Qt stacks
// override cursors, which lets these objects nest.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

// Builds a page that only shows text. Plain text format keeps the line breaks and shows characters
// such as < as they are; the stretch holds the text at the top.
QWidget* TextSeite(QWidget* parent, const QString& text)
{
    auto* seite = new QWidget(parent);
    auto* l = new QVBoxLayout(seite);
    auto* t = new QLabel(text, seite);
    t->setWordWrap(true);
    t->setTextFormat(Qt::PlainText);
    l->addWidget(t);
    l->addStretch(1);
    return seite;
}

// The texts are UTF-8 and have to be read with fromUtf8. An entry is found by page index, so the
// order of the table is binding.
struct TSeitenTitel {
    const char* titel;
    const char* untertitel;
};
// Header lines of the pages in their order.
constexpr TSeitenTitel kTitel[] = {{"Zahlungsassistent", "Erfassen von regelmäßigen Einnahmen/Ausgaben"},
                                   {"Sparziele setzen", ""},
                                   {"Haushalten mit Plan", ""},
                                   {"Zahlungen erfassen", "Für welche Kategorien möchten Sie Zahlungen erfassen?"},
                                   {"Zahlungen erfassen", "Geben Sie jetzt Ihre regelmäßigen Zahlungen ein."}};

} // namespace

TdlgZahlungsAssistent::TdlgZahlungsAssistent(QWidget* parent) : TdlgPXAssistent(QStringLiteral("dlgZahlungsAssistent"), parent)
{
    setObjectName(QStringLiteral("dlgZahlungsAssistent"));
    TabTextSeite1 = TextSeite(this, QStringLiteral(
        "Mit diesem Assistenten erfassen Sie Ihre regelmäßigen Einnahmen und Ausgaben: Gehalt, Miete, Versicherungen, "
        "Abonnements. Wählen Sie zuerst die Kategorien aus, für die es regelmäßige Zahlungen gibt, und geben Sie dann "
        "je Zahlung Betrag, Rhythmus, nächsten Termin und Konto ein.\n\nDie Zahlungen erscheinen danach in der "
        "Zahlungsverwaltung, im Zahlungskalender und in der Finanzprognose."));
    TabTextSeite1->setObjectName(QStringLiteral("TabTextSeite1"));
    TabTextSeite2 = TextSeite(this, QStringLiteral(
        "Wer ein Sparziel erreichen will, muss wissen, was regelmäßig hereinkommt und hinausgeht. Erfassen Sie Ihre "
        "regelmäßigen Zahlungen; die Prognose zeigt Ihnen dann, was Monat für Monat übrig bleibt."));
    TabTextSeite2->setObjectName(QStringLiteral("TabTextSeite2"));
    TabTextSeite3 = TextSeite(this, QStringLiteral(
        "Der Haushaltsplan stellt Ihre regelmäßigen Einnahmen und Ausgaben nach Kategorien gegenüber. Erfassen Sie "
        "dazu Ihre regelmäßigen Zahlungen; Zahlungen nur zu Prognosezwecken erzeugen keine Buchungen."));
    TabTextSeite3->setObjectName(QStringLiteral("TabTextSeite3"));

    TabKategorien = new QWidget(this);
    TabKategorien->setObjectName(QStringLiteral("TabKategorien"));
    auto* kl = new QVBoxLayout(TabKategorien);
    TreeKategorien = new QTreeWidget(TabKategorien);
    TreeKategorien->setObjectName(QStringLiteral("TreeKategorien"));
    TreeKategorien->setColumnCount(2);
    TreeKategorien->setHeaderLabels({QStringLiteral("Kategorie"), QStringLiteral("Vorhandene")});
    TreeKategorien->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A double click toggles the tick here (TreeKategorienDblClick); expanding on the same click
    // would do two things at once.
    TreeKategorien->setExpandsOnDoubleClick(false);
    // Selected rows in the program's selection colours.
    QPalette auswahl = TreeKategorien->palette();
    auswahl.setColor(QPalette::Highlight, shell::FaQColor(QStringLiteral("fa_Markierung")));
    auswahl.setColor(QPalette::HighlightedText, shell::FaQColor(QStringLiteral("fa_textfarbeMar")));
    TreeKategorien->setPalette(auswahl);
    kl->addWidget(TreeKategorien, 1);
    // The href is no address but a key that OnAnchorClick compares; both have to change together.
    lblNeueKategorie = new QLabel(QStringLiteral("<a href=\"mNeueKategorie\">Neue Kategorie</a>"), TabKategorien);
    lblNeueKategorie->setObjectName(QStringLiteral("lblNeueKategorie"));
    kl->addWidget(lblNeueKategorie);
    connect(lblNeueKategorie, &QLabel::linkActivated, this, &TdlgZahlungsAssistent::OnAnchorClick);
    // Column 1 holds the count of existing payments, and writing it raises itemChanged as well.
    // Only column 0 carries the tick.
    connect(TreeKategorien, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int spalte) {
        if (spalte == 0)
            mdKategorienAuswahlChange(item);
    });
    connect(TreeKategorien, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) { TreeKategorienDblClick(item); });

    TabZahlung = new QWidget(this);
    TabZahlung->setObjectName(QStringLiteral("TabZahlung"));
    auto* zl = new QVBoxLayout(TabZahlung);
    ScrollBox = new QScrollArea(TabZahlung);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidgetResizable(true);
    auto* inhalt = new QWidget(ScrollBox);
    m_zeilen = new QVBoxLayout(inhalt);
    // This stretch has to stay the last item: it pushes the lines to the top, and ErzeugeZahlung
    // inserts new ones just before it.
    m_zeilen->addStretch(1);
    ScrollBox->setWidget(inhalt);
    // The wheel is caught at the viewport so that ScrollBoxMouseWheel sets the distance instead of
    // the scroll area.
    ScrollBox->viewport()->installEventFilter(this);
    zl->addWidget(ScrollBox, 1);

    // The pages are added in the order of kTitel. InitPage looks up the header by PageIndex, so a
    // page added or moved here needs the same change in the table.
    int i = 0;
    for (QWidget* seite : {TabTextSeite1, TabTextSeite2, TabTextSeite3, TabKategorien, TabZahlung})
        AddPage(seite, QString::fromUtf8(kTitel[i++].titel));
    SetStartPage(TabKategorien);
    resize(760, 560);
}

TdlgZahlungsAssistent::~TdlgZahlungsAssistent() = default;

// 1 to 3 open one of the text pages; other values start at the categories, like the constructor's
// default. Has to be called before Execute.
void TdlgZahlungsAssistent::SetStartArt(int art) { SetStartPage(art == 1 ? TabTextSeite1 : art == 2 ? TabTextSeite2 : art == 3 ? TabTextSeite3 : TabKategorien); }

// Meant to run once per dialog: nothing is cleared first, so a second call would add categories
// and lines again. The tree is expanded last, when the items have their final parents.
void TdlgZahlungsAssistent::LoadDaten()
{
    Sanduhr sanduhr;
    LoadKategorien();
    LoadZahlungen();
    TreeKategorien->expandAll();
}

// Builds the tree in two passes, since the list may name a child before its parent. The first pass
// creates an item for each category and hangs it under its parent if that one already has an item;
// the second moves the children left at the top level. Without the category object the tree stays
// empty.
void TdlgZahlungsAssistent::LoadKategorien()
{
    auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!kat)
        return;
    // Copied out first: the category object's temporary query serves the next call too.
    if (TVXDataSet* ds = kat->QtBaumListe(1, false, false)) {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            TKategorie k;
            k.KategorieID = ds->FieldByName(QStringLiteral("KategorieID")).AsInteger();
            k.SortierID = ds->FieldByName(QStringLiteral("SortierID")).AsInteger();
            k.Name = ds->FieldByName(QStringLiteral("Kategoriename")).AsString();
            m_kategorien.insert(k.KategorieID, k);
            m_reihenfolge << k.KategorieID;
        }
    }
    // Keeps the change handler quiet while the items are made; otherwise setting up a tick could
    // create payment lines.
    m_setzt = true;
    for (int id : m_reihenfolge)
        m_kategorien[id].item = KategorieEinfuegen(m_kategorien[id]);
    // Children whose parent came later in the list.
    for (int id : m_reihenfolge) {
        TKategorie& k = m_kategorien[id];
        // Stays at the top level when the parent is not in the list or the category names itself
        // as parent. Items that already have a parent were placed by the first pass.
        if (k.item->parent() || !m_kategorien.contains(k.SortierID) || k.SortierID == id)
            continue;
        // The item has to leave the top level first: addChild ignores an item that still belongs
        // to a tree.
        TreeKategorien->takeTopLevelItem(TreeKategorien->indexOfTopLevelItem(k.item));
        m_kategorien[k.SortierID].item->addChild(k.item);
    }
    m_setzt = false;
}

QTreeWidgetItem* TdlgZahlungsAssistent::KategorieEinfuegen(const TKategorie& k)
{
    auto* item = new QTreeWidgetItem({k.Name, VorhandeneText(k.AnzahlVorhanden)});
    // The ID in the user role is the way back from an item to its entry in m_kategorien; the
    // handlers for ticks and links read it.
    item->setData(0, Qt::UserRole, k.KategorieID);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, k.Auswahl ? Qt::Checked : Qt::Unchecked);
    // An entry whose item is still null has not been inserted yet, so the child goes to the top
    // level for now and LoadKategorien moves it later.
    const auto eltern = m_kategorien.constFind(k.SortierID);
    if (k.SortierID != k.KategorieID && eltern != m_kategorien.cend() && eltern->item)
        eltern->item->addChild(item);
    else
        TreeKategorien->addTopLevelItem(item);
    return item;
}

// Creates a line for each stored payment and remembers its state for the comparison when saving.
// The categories are not ticked by this; they just get their count, so a tick means a line added
// in this dialog.
void TdlgZahlungsAssistent::LoadZahlungen()
{
    if (!GlobalDatabase)
        return;
    // COALESCE counts NULL as 0. Without it a schedule with no SplittID, Extern or KategorieID1
    // would drop out, because a comparison with NULL is not true.
    auto termine = TBaseDzo::Create<TDZOTermine>(GlobalDatabase);
    // The recurring payments kept by the program: an order held at the bank, a one-time order, a
    // reminder, a loan plan or a split payment would lose its kind or its parts as a line of kind 10.
    TVXDataSet* ds = termine->QtByWhere(QStringLiteral("(COALESCE(SplittID, 0) = 0) AND (COALESCE(Extern, 0) = 0) AND (Art IN (10, 36, 38))"
                                                       " AND (COALESCE(KategorieID1, 0) <> 1) ORDER BY TerminID"));
    if (!ds)
        return;
    struct TZeile {
        int id, kat, konto, adresse, art, turnus;
        double betrag, next, ende;
        bool woche, variabel, manuell;
        QString empf, zweck;
    };
    // The rows are read to the end before the first line is built, so the category and account
    // lookups in Werte do not run in the middle of the result.
    QList<TZeile> zeilen;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto i = [&](const char* n) { return ds->FieldByName(K(n)).AsInteger(); };
        const auto f = [&](const char* n) { return ds->FieldByName(K(n)).AsFloat(); };
        zeilen << TZeile{i("TerminID"), i("KategorieID1"), i("KontoId"), i("EmpfAdressID"), i("Art"), i("Turnus"), f("BetragEUR"), f("NextTermin"),
                         f("EndDatum"), ds->FieldByName(K("WocheMonat")).AsBoolean(), ds->FieldByName(K("BetragIstVariabel")).AsBoolean(),
                         ds->FieldByName(K("Nachfragen")).AsBoolean(), ds->FieldByName(K("Empfaenger")).AsString(), ds->FieldByName(K("Verwendungszweck1bis8")).AsString()};
    }
    for (const TZeile& z : zeilen) {
        TFrameZahlung* f = ErzeugeZahlung(z.kat, nullptr);
        f->TerminID = z.id;
        // Has to be set before Werte, which reports ID 0 for a new line and would lose the
        // schedule's ID.
        f->IsNeu = false;
        f->SetBetrag(z.betrag);
        f->SetEmpfaengerName(z.empf);
        // A payee without an address counts as typed, so that its name is stored again.
        f->EmpfaengerID = z.adresse > 0 ? z.adresse : -1;
        f->SetDatum(z.next);
        f->SetEndDatum(z.ende);
        f->SetKontoID(z.konto);
        f->SetIntervall(ZeilenIntervall(z.woche, z.turnus));
        f->SetBetragIstGenau(!z.variabel);
        f->SetVerwendungszweck(z.zweck);
        // Kind 36 becomes payment type 4, which Werte reads back as planning; kinds 10 and 38 both
        // become 3.
        f->SetZahlungsArt(z.art == 36 ? 4 : 3);
        // Reset after the setters, so that filling in the line does not count as the user's edit.
        f->IsModified = false;
        // Whole days only, since SpeichernAlle compares with floor too: a stored 45000.75 is kept
        // as 45000, and a changed time of day is no new start.
        m_geladenesDatum.insert(f, std::floor(z.next));
        // Has to come before Werte, which reads the step from this map. Otherwise the remembered
        // values would hold the default of one month instead of the stored step.
        m_geladenerSchritt.insert(f, {z.woche, z.turnus});
        m_geladen.insert(f, Werte(f));
        if (z.manuell)
            m_manuell.insert(f);
        // A payment whose category is not in the tree still gets its line; there is just no count
        // to raise.
        if (auto it = m_kategorien.find(z.kat); it != m_kategorien.end()) {
            ++it->AnzahlVorhanden;
            ZeigeVorhandene(*it);
        }
    }
}

void TdlgZahlungsAssistent::ZeigeVorhandene(TKategorie& k)
{
    if (!k.item)
        return;
    // The old value is put back rather than false, so that a call made while the flag is already
    // set does not lift the outer lock.
    const bool alt = m_setzt;
    m_setzt = true;
    k.item->setText(1, VorhandeneText(k.AnzahlVorhanden));
    m_setzt = alt;
}

// Sets the tick without consequences: with the flag set, the change handler returns at once and
// neither adds nor removes lines. SetAuswahl is the counterpart that acts like a click.
void TdlgZahlungsAssistent::SetzeHaken(TKategorie& k, bool an)
{
    k.Auswahl = an;
    if (!k.item)
        return;
    const bool alt = m_setzt;
    m_setzt = true;
    k.item->setCheckState(0, an ? Qt::Checked : Qt::Unchecked);
    m_setzt = alt;
}

// Leaves the flag alone on purpose: itemChanged reaches mdKategorienAuswahlChange, which adds or
// removes the lines. An unknown ID does nothing.
void TdlgZahlungsAssistent::SetAuswahl(int kategorieId, bool an)
{
    auto it = m_kategorien.find(kategorieId);
    if (it != m_kategorien.end() && it->item)
        it->item->setCheckState(0, an ? Qt::Checked : Qt::Unchecked);
}

// value() gives a default entry for an unknown ID and adds nothing to the map, unlike operator[].
bool TdlgZahlungsAssistent::Auswahl(int kategorieId) const { return m_kategorien.value(kategorieId).Auswahl; }
int TdlgZahlungsAssistent::AnzahlVorhanden(int kategorieId) const { return m_kategorien.value(kategorieId).AnzahlVorhanden; }
QString TdlgZahlungsAssistent::Vorhandene(int kategorieId) const
{
    const auto it = m_kategorien.constFind(kategorieId);
    return it != m_kategorien.cend() && it->item ? it->item->text(1) : QString();
}

// Turns a tick into a new payment line and its removal into the loss of the category's unsaved
// lines. Changes made by the code itself are stopped by m_setzt.
void TdlgZahlungsAssistent::mdKategorienAuswahlChange(QTreeWidgetItem* item)
{
    if (m_setzt || !item)
        return;
    auto it = m_kategorien.find(item->data(0, Qt::UserRole).toInt());
    if (it == m_kategorien.end())
        return;
    const bool an = item->checkState(0) == Qt::Checked;
    // itemChanged also comes for other changes in column 0, such as the name. Without this test
    // such a change would add a second line for the same tick.
    if (an == it->Auswahl)
        return;
    it->Auswahl = an;
    const int id = it->KategorieID;
    if (an) {
        auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
        // A positive sign of the category gives 1; zero, a negative sign or a missing category
        // object gives -1.
        NeueZahlung(id, kat && kat->GetVorzeichen(id) > 0 ? 1 : -1);
        return;
    }
    // Only lines not stored yet go; the lines of existing schedules stay.
    for (TFrameZahlung* f : Zahlungen()) {
        // Zahlungen() returned a copy of the list, so lines may leave the layout during the loop.
        // Once removed, a line is no longer found there, although deleteLater keeps the object
        // alive for a moment.
        if (f->KategorieID == id && f->IsNeu) {
            m_zeilen->removeWidget(f);
            f->hide();
            f->deleteLater();
        }
    }
}

void TdlgZahlungsAssistent::TreeKategorienDblClick(QTreeWidgetItem* item)
{
    if (item)
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TdlgZahlungsAssistent::OnAnchorClick(const QString& anker)
{
    if (anker != QLatin1String("mNeueKategorie"))
        return;
    QTreeWidgetItem* aktuell = TreeKategorien->currentItem();
    // The selected category becomes the parent of the new one; 0 when nothing is selected.
    const int parent = aktuell ? aktuell->data(0, Qt::UserRole).toInt() : 0;
    const int id = bookings::ExecKatNeu(1, true, parent, QStringLiteral("Neue Kategorie"));
    if (id <= 0)
        return;
    TKategorie k;
    k.KategorieID = id;
    k.SortierID = parent;
    if (auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie))
        k.Name = kat->GetKategorieName(id);
    m_kategorien.insert(id, k);
    m_reihenfolge << id;
    // The new item is inserted quietly. SetAuswahl below runs after the flag is cleared, so that
    // the tick creates the first payment line of the new category.
    m_setzt = true;
    m_kategorien[id].item = KategorieEinfuegen(m_kategorien[id]);
    m_setzt = false;
    TreeKategorien->setCurrentItem(m_kategorien[id].item);
    SetAuswahl(id, true);
}

// Returns the lines from top to bottom. Lines marked as deleted are hidden but still included, so
// callers have to check IsGeloescht. The closing stretch has no widget and is skipped.
QList<TFrameZahlung*> TdlgZahlungsAssistent::Zahlungen() const
{
    QList<TFrameZahlung*> liste;
    for (int i = 0; i < m_zeilen->count(); ++i)
        if (auto* f = qobject_cast<TFrameZahlung*>(m_zeilen->itemAt(i)->widget()))
            liste << f;
    return liste;
}

// Creates a line and connects its buttons, for loaded and new payments alike; the caller sets
// IsNeu and the values. Without a line to follow it goes to the end.
TFrameZahlung* TdlgZahlungsAssistent::ErzeugeZahlung(int kategorieId, TFrameZahlung* nach)
{
    auto* f = new TFrameZahlung(ScrollBox->widget());
    f->setObjectName(QStringLiteral("FrameZahlung") + QString::number(++m_zaehler));
    f->SetKategorieID(kategorieId);
    f->OnZahlungLoeschen = [this](TFrameZahlung* z) { ZahlungLoeschen(z); };
    f->OnZahlungNeu = [this](TFrameZahlung* z) { NeueZahlung(z->KategorieID, z->Vorzeichen, z); };
    // Before the closing stretch, or right below the given line.
    const int index = nach ? m_zeilen->indexOf(nach) + 1 : m_zeilen->count() - 1;
    // With three lines and the stretch, count() is 4 and a line at the end gets index 3; one below
    // the first line gets index 1.
    m_zeilen->insertWidget(std::max(0, index), f);
    f->installEventFilter(this);
    return f;
}

TFrameZahlung* TdlgZahlungsAssistent::NeueZahlung(int kategorieId, int vorzeichen, TFrameZahlung* nach)
{
    TFrameZahlung* f = ErzeugeZahlung(kategorieId, nach);
    f->SetVorzeichen(vorzeichen);
    f->IsNeu = true;
    // SpeichernAlle looks at this flag for existing schedules only; a new line is stored as soon
    // as UpdateStatusOk accepts it.
    f->IsModified = false;
    f->show();
    return f;
}

// Removes a new line at once but only marks a stored one, whose schedule is deleted when the
// wizard is finished and the question there is answered with yes. The category loses its tick with
// its last remaining line.
void TdlgZahlungsAssistent::ZahlungLoeschen(TFrameZahlung* zahlung)
{
    if (!zahlung)
        return;
    const int kategorie = zahlung->KategorieID;
    if (zahlung->IsNeu) {
        m_zeilen->removeWidget(zahlung);
        zahlung->hide();
        // The call comes from the line's own OnZahlungLoeschen, so an immediate delete would
        // destroy the object while its code is still running.
        zahlung->deleteLater();
    } else {
        // The line stays in the layout, where SpeichernAlle finds it and the ID of the schedule to
        // delete.
        zahlung->IsGeloescht = true;
        zahlung->hide();
    }
    bool andere = false, sichtbar = false;
    for (TFrameZahlung* f : Zahlungen()) {
        if (f == zahlung || f->IsGeloescht)
            continue;
        sichtbar = true;
        andere = andere || f->KategorieID == kategorie;
    }
    // The tick is taken away quietly, as the lines have been dealt with here already.
    if (!andere)
        if (auto it = m_kategorien.find(kategorie); it != m_kategorien.end())
            SetzeHaken(*it, false);
    // An empty payment page offers no way to add a line, so the wizard goes back a page.
    if (!sichtbar && ActivePage() == TabZahlung)
        PrevPage();
}

void TdlgZahlungsAssistent::ScrollBoxMouseWheel(int delta)
{
    // What does not fill a whole step is carried over to the next event, so that the small deltas
    // of a touchpad add up.
    const TRadSchritt s = RadSchritt(delta, m_radRest);
    m_radRest = s.rest;
    QScrollBar* bar = ScrollBox->verticalScrollBar();
    // A wheel notch (120) gives six steps: half a line.
    bar->setValue(bar->value() - s.schritte * std::max(1, bar->singleStep() / 6));
    update();
}

bool TdlgZahlungsAssistent::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Wheel && ScrollBox && watched == ScrollBox->viewport()) {
        ScrollBoxMouseWheel(static_cast<QWheelEvent*>(e)->angleDelta().y());
        // The event ends here; passed on, it would make the scroll area scroll a second time.
        return true;
    }
    return TdlgPXAssistent::eventFilter(watched, e);
}

// Reads a line into plain values. The state after loading and the state to be saved both come from
// here, so that GleicheWerte compares like with like. A value added here has to be known before
// LoadZahlungen takes its copy.
TZahlungsWerte TdlgZahlungsAssistent::Werte(TFrameZahlung* f) const
{
    TZahlungsWerte w;
    w.terminId = f->IsNeu ? 0 : f->TerminID;
    w.kategorieId = f->KategorieID;
    if (auto* kat = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie); kat && f->KategorieID > 0)
        w.kategorie = kat->GetKategorieName(f->KategorieID);
    w.betrag = f->GetBetrag();
    w.empfaenger = f->GetEmpfaengerName().trimmed();
    w.empfAdressId = f->GetEmpfaengerID();
    w.datum = f->GetDatum();
    w.endDatum = f->EndDatum;
    w.kontoId = f->KontoID;
    if (auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); konten && f->KontoID > 0) {
        w.kontoname = konten->GetKontonameByID(f->KontoID);
        w.online = konten->GetOnlineZugangByID(f->KontoID) > OnlineZugang::Offline;
    }
    w.intervall = f->Intervall;
    // The step as it was loaded, not the one now chosen in the line; a new line has none and gets
    // one month.
    w.gespeichert = m_geladenerSchritt.value(f, TTerminSchritt{false, 1});
    // Stays 0 unless SpeichernAlle moved the start of the line to a later date and noted the
    // original day.
    w.anfangsTag = m_anfangsTag.value(f, 0);
    w.genau = f->BetragIstGenau;
    w.planung = f->GetZahlungsArt() == 4;
    w.zweck = f->GetVerwendungszweck();
    w.vorlauf = AssistentVorlauf(ObjUser().GetVorlauf());
    return w;
}

// Leaving the category page takes at least one line that is not marked as deleted. Loaded payments
// count too, so no category has to be ticked to edit existing ones.
bool TdlgZahlungsAssistent::QueryCanLeavePage(QWidget* page)
{
    if (!TdlgPXAssistent::QueryCanLeavePage(page))
        return false;
    if (page == TabKategorien) {
        bool eine = false;
        for (TFrameZahlung* f : Zahlungen())
            eine = eine || !f->IsGeloescht;
        if (!eine) {
            MsgBox(QStringLiteral("Bitte wählen Sie mind. eine Kategorie aus."), mtInformation, mbOk);
            return false;
        }
    }
    return true;
}

bool TdlgZahlungsAssistent::QueryCanGoNext(QWidget* page)
{
    if (!TdlgPXAssistent::QueryCanGoNext(page))
        return false;
    // Each text page only explains: the categories come next.
    if (page == TabTextSeite1 || page == TabTextSeite2 || page == TabTextSeite3)
        SetNextPage(TabKategorien);
    return true;
}

// SpeichernAlle stands last because it writes: it runs only when the base class agrees and the
// payment page is open. Its false keeps the wizard open with the entries.
bool TdlgZahlungsAssistent::QueryCanFinish(QWidget* page)
{
    return TdlgPXAssistent::QueryCanFinish(page) && page == TabZahlung && SpeichernAlle();
}

bool TdlgZahlungsAssistent::HasNextPage(QWidget* page) { return page != TabZahlung && PageIndex(page) >= 0; }
bool TdlgZahlungsAssistent::IsFinishPage(QWidget* page) { return page == TabZahlung; }

void TdlgZahlungsAssistent::InitPage(int direction, QWidget* oldPage, QWidget* newPage)
{
    TdlgPXAssistent::InitPage(direction, oldPage, newPage);
    const int i = PageIndex(newPage);
    if (i >= 0 && i < int(std::size(kTitel))) {
        QString kopf = QStringLiteral("<b>") + QString::fromUtf8(kTitel[i].titel) + QStringLiteral("</b>");
        // Tests the first character, so a page without a subtitle gets the title alone and no
        // empty second line.
        if (*kTitel[i].untertitel)
            kopf += QStringLiteral("<br>") + QString::fromUtf8(kTitel[i].untertitel);
        lblHeaderText->SetHTMLText({kopf});
    }
    if (newPage == TabKategorien) {
        TreeKategorien->setFocus();
    } else if (newPage == TabZahlung) {
        for (TFrameZahlung* f : Zahlungen()) {
            if (f->IsGeloescht)
                continue;
            // Taken from the first line not marked as deleted; ScrollBoxMouseWheel derives its
            // distance from this step.
            ScrollBox->verticalScrollBar()->setSingleStep(std::max(1, f->sizeHint().height() / 2));
            f->dfBetrag->setFocus();
            break;
        }
    }
}

// Saves in four stages: count the lines and ask about gaps and deletions, collect what has
// changed, ask about start dates in the past, then write everything in one transaction. Up to the
// last stage nothing is written, so each cancel leads back to the input. True means that the data
// is stored, even if the run afterwards could not start.
bool TdlgZahlungsAssistent::SpeichernAlle()
{
    const QList<TFrameZahlung*> zeilen = Zahlungen();
    // i counts all lines, j those filled in or deleted, k the deleted ones. Five lines with two
    // filled in and one deleted give i = 5, j = 3, k = 1: two are incomplete, and the question
    // about them follows.
    int i = 0, j = 0, k = 0;
    for (TFrameZahlung* f : zeilen) {
        ++i;
        if (f->IsGeloescht) {
            ++j;
            ++k;
        } else if (f->UpdateStatusOk()) {
            ++j;
        }
    }
    // Deleted lines count in j, so a wizard used just to delete payments can be finished.
    if (j == 0) {
        MsgBox(QStringLiteral("Bitte füllen Sie zuerst mindestens eine Zahlung aus."), mtInformation, mbOk);
        return false;
    }
    if (j < i && MsgBox(QStringLiteral("Sie haben nicht alle Zahlungen ausgefüllt, möchten Sie trotzdem speichern?"), mtConfirmation,
                        mbYesNoCancel) != mrYes)
        return false;
    bool loeschen = false;
    if (k > 0) {
        // Yes deletes the schedules, No keeps them and stores the other lines, anything else
        // returns to the input.
        const int antwort = MsgBox(QStringLiteral("Möchten Sie wirklich ") + QString::number(k) + QStringLiteral(" Zahlung(en) löschen?"),
                                   mtConfirmation, mbYesNoCancel);
        if (antwort != mrYes && antwort != mrNo)
            return false;
        loeschen = antwort == mrYes;
    }

    // What gets stored, and the lines whose first date lies in the past.
    struct TSpeichern {
        TFrameZahlung* f;
        TZahlungsWerte w;
    };
    QList<TSpeichern> speichern;
    const double heute = todayDayNumber();
    int nachholen = 0, zahlungen = 0;
    for (TFrameZahlung* f : zeilen) {
        if (f->IsGeloescht || !f->UpdateStatusOk())
            continue;
        TSpeichern s{f, Werte(f)};
        // Focusing or retyping a field marks a line modified; an existing schedule is stored only when a value differs.
        if (!f->IsNeu && (!f->IsModified || GleicheWerte(s.w, m_geladen.value(f))))
            continue;
        // A line whose date stays is continued from its last execution: nothing is booked again, unless
        // a manual schedule becomes automatic with dates waiting.
        const bool neuerBeginn = f->IsNeu || m_manuell.contains(f) || std::floor(s.w.datum) != m_geladenesDatum.value(f, -1);
        // A start today is not in the past and needs no question; the run after saving takes care
        // of what is due.
        if (neuerBeginn && std::floor(s.w.datum) < heute) {
            const int n = SofortigeBuchungen(s.w);
            if (n > 0) {
                // Bookings and lines are counted apart for the message: two lines with 3 and 2
                // past dates are reported as 2 payments and 5 bookings.
                nachholen += n;
                ++zahlungen;
            }
        }
        speichern << s;
    }
    if (nachholen > 0) {
        const int antwort = MsgBox(
            QStringLiteral("%1 Zahlung(en) beginnen in der Vergangenheit. Beim Speichern werden dafür sofort %2 Buchungen "
                           "erstellt, eine für jeden vergangenen Termin.\r\n\r\nMöchten Sie diese %2 Buchungen erstellen?\r\n\r\n"
                           "Ja: alle vergangenen Termine buchen\r\nNein: die Zahlungen beginnen mit dem nächsten Termin ab heute\r\n"
                           "Abbrechen: zurück zur Eingabe")
                .arg(zahlungen)
                .arg(nachholen),
            mtConfirmation, mbYesNoCancel);
        if (antwort != mrYes && antwort != mrNo)
            return false;
        if (antwort == mrNo) {
            for (TSpeichern& s : speichern) {
                // The same test as when collecting, so that No moves just the lines the question
                // was about.
                const bool neuerBeginn = s.f->IsNeu || m_manuell.contains(s.f) || std::floor(s.w.datum) != m_geladenesDatum.value(s.f, -1);
                if (!neuerBeginn || std::floor(s.w.datum) >= heute || SofortigeBuchungen(s.w) == 0)
                    continue;
                const double naechster = NaechsterTerminAbHeute(s.w);
                if (naechster <= 0)
                    continue;
                // The series keeps its day: the 31st stays the last day of each month.
                s.w.anfangsTag = AnfangsTagDerZeile(s.w);
                // The date may change only after AnfangsTagDerZeile has seen the old one: a series
                // from 31 January moved to 28 February would otherwise have lost its day 31.
                s.w.datum = naechster;
                // Kept for the line as well, together with the new date in the field. If saving
                // fails and the user finishes again, Werte returns the same values.
                m_anfangsTag.insert(s.f, s.w.anfangsTag);
                s.f->SetDatum(naechster);
            }
        }
    }

    // Checked before anything is written; SpeichernZahlung uses the schedule object without
    // testing it again.
    auto* termine = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine);
    if (!termine || !GlobalDatabase)
        return false;
    bool ok = true;
    {
        // The block ends the transaction before the objects are refreshed and the due schedules
        // run.
        Sanduhr sanduhr;
        // One action: a refused line takes the lines stored before it back, so a second Fertigstellen
        // never stores them twice.
        TVXTransaction tx(GlobalDatabase);
        try {
            for (TFrameZahlung* f : zeilen) {
                // After a No to the question the line is passed over and its schedule stays as it
                // is.
                if (f->IsGeloescht) {
                    if (loeschen && f->TerminID > 0)
                        termine->DeleteWithSplits(f->TerminID, false);
                    continue;
                }
                for (const TSpeichern& s : std::as_const(speichern)) {
                    // A line without an entry in the list is incomplete or unchanged and is not
                    // written. The break leaves just the inner loop, hence the second test of ok
                    // below.
                    if (s.f == f && !SpeichernZahlung(f, s.w)) {
                        ok = false;
                        break;
                    }
                }
                if (!ok)
                    break;
            }
            if (ok)
                tx.Commit();
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("TdlgZahlungsAssistent.SpeichernAlle"));
            MsgBox(QStringLiteral("Die Zahlungen konnten nicht gespeichert werden:\r\n") + QString::fromUtf8(e.what()), mtError, mbOk);
            ok = false;
        }
    }
    // Refreshed after a failure too, so that both objects follow what the database holds once the
    // transaction has ended.
    for (GlobalDzo g : {GlobalDzo::Termine, GlobalDzo::Adressen})
        if (auto* o = GlobalDzoAs<TBaseDzo>(g))
            o->Refresh();
    if (!ok)
        return false;
    // The run reports its own refusals; only a run that could not start is said here.
    Sanduhr sanduhr;
    // Runs after the commit, so the new schedules are already stored. A run that cannot start does
    // not undo them, and the wizard still closes.
    TFaelligeTermine lauf;
    if (!lauf.Ausfuehren())
        MsgBox(QStringLiteral("Die fälligen Zahlungen konnten jetzt nicht ausgeführt werden, weil gerade ein anderer Lauf aktiv ist. "
                              "Sie werden beim nächsten Anzeigen der Startseite ausgeführt."),
               mtInformation, mbOk);
    return true;
}

// Sends one line to the schedule object as a request and shows a refusal. It needs the transaction
// of SpeichernAlle around it, which takes back the earlier lines when this returns false.
bool TdlgZahlungsAssistent::SpeichernZahlung(TFrameZahlung*, const TZahlungsWerte& werte)
{
    // A copy, because the address ID is replaced below while the collected values stay as they
    // are.
    TZahlungsWerte w = werte;
    if (!w.empfaenger.isEmpty()) {
        QString blz, kto, gefunden;
        bool eigen = false;
        int adressId = 0, buchungId = 0;
        if (auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)) {
            // The payee is looked up by name, with bank code and account left empty. The ID found
            // replaces the one from the line, including the -1 of a payee that was loaded without
            // an address.
            adressen->FindOrCreateEmpfaenger(false, false, false, w.empfaenger, blz, kto, eigen, adressId, buchungId, gefunden);
            w.empfAdressId = adressId;
        }
    }
    tKeyValueBearbeitung r, a;
    BaueTerminAnfrage(w, r);
    GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine)->KvbFunktion(r, a);
    // A negative RC is a refusal, with its reason in RCText; zero and above count as stored.
    if (a.GetInteger(K("RC")) < 0) {
        MsgBox(a.GetString(K("RCText")), mtInformation, mbOk);
        return false;
    }
    return true;
}

// Opens the wizard once an account exists, offering to create one if needed. False means
// cancelled, no account or no database; otherwise the result is that of the dialog.
bool ExecZahlungsAssistent(int startArt)
{
    if (!GlobalDatabase)
        return false;
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    if (!konten || !konten->HasKonten(false, false)) {
        if (MsgBox(QStringLiteral("Um Ihre regelmäßigen Zahlungen zu erfassen wird ein Konto benötigt.\r\n\r\nMöchten Sie jetzt ein Konto einrichten?"),
                   mtConfirmation, mbYesNoCancel) != mrYes)
            return false;
        // The shell supplies this function and may have left it empty, so it is tested before the
        // call.
        const auto& anlegen = shell::ShellDienste().ExecKontoAnlegenOhneArt;
        if (!anlegen) {
            MsgBox(QStringLiteral("Die Kontoeinrichtung ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
            return false;
        }
        // Zero or less means that no account was created, and without one the wizard does not
        // open.
        if (anlegen(-1, false) <= 0)
            return false;
    }
    TdlgZahlungsAssistent dlg(QApplication::activeWindow());
    dlg.SetStartArt(startArt);
    dlg.LoadDaten();
    return dlg.Execute();
}

} // namespace px::planning
