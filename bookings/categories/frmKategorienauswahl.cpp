/*
 * Runs the modal choice of one category from one tree and turns the way it ended into a category
 * ID or a special answer. ExecKategorienAuswahl drives each run in a fixed order: Vorbereiten
 * stores the preset and places the buttons, then fills the tree and selects a row; exec shows the
 * dialog; Ergebnis translates its result while the dialog and its current row still exist.
 * KategorieWaehlenOderNeu builds on that and continues into the new-category dialog. For tree 2
 * the rows are also marked from one shared ID list, which is parsed once from a text.
 */
#include "bookings/categories/frmKategorienauswahl.h"

#include "bookings/categories/frmKat_Neu.h"
#include "bookings/categories/uKategorieBaum.h"
#include "data/database/uDzoDatabase.h"
#include "entities/categories/uDzoBaum.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uShellGlobals.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QFont>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace px::bookings {

namespace {

// The only source of the tax IDs: the list and the set are both derived from it, so an ID is added
// or removed here alone. Each part between commas must be a number, since toInt makes 0 of
// anything else and a trailing comma would add the ID 0.
const char* const kSteuerText =
    "421,423,429,431,434,424,425,426,430,432,427,433,343,345,346,347,348,349,350,351,352,353,354,355,357,358,356,338,339,341,360,"
    "361,363,359,366,367,370,371,372,373,374,375,376,377,435,436,437,438,439,440,408,409,411,412,413,414,416,415,389,417,317,318,"
    "344,418,419,420,320,321,322,323,324,325,326,327,328,329,330,331,332,333,334,335,336,390,391,392,393,394,395,396,397,398,399,"
    "400,401,402,403,404,405,406,428";

const QSet<int>& SteuerMenge()
{
    // The two iterators come from separate calls and still form one range, because
    // SteuerKategorien returns a reference to the same static list each time.
    static const QSet<int> menge(SteuerKategorien().cbegin(), SteuerKategorien().cend());
    return menge;
}

constexpr int kKnopfBreite = 100;

} // namespace

QString SteuerKategorienText() { return QString::fromLatin1(kSteuerText); }

const QList<int>& SteuerKategorien()
{
    static const QList<int> liste = [] {
        QList<int> l;
        for (const QString& t : SteuerKategorienText().split(QLatin1Char(',')))
            l << t.toInt();
        return l;
    }();
    return liste;
}

bool IsSteuerKategorie(int kategorieId) { return SteuerMenge().contains(kategorieId); }

TFormKategorienAuswahl::TFormKategorienAuswahl(QWidget* parent) : TPXForm(QStringLiteral("FormKategorienAuswahl"), parent)
{
    auto* v = new QVBoxLayout(this);
    DBTreeListKategorienAW = new QTreeWidget;
    DBTreeListKategorienAW->setColumnCount(1);
    DBTreeListKategorienAW->setHeaderLabels({QStringLiteral("Kategorie")});
    DBTreeListKategorienAW->header()->setStretchLastSection(true);
    DBTreeListKategorienAW->setAlternatingRowColors(true);
    v->addWidget(DBTreeListKategorienAW, 1);

    // The buttons stand at fixed places of their panel, as the callers' users know them.
    ButtonPanel = new QWidget;
    ButtonPanel->setFixedHeight(36);
    // 2 * 100 + 230 + 10 = 440, which is more than the right edge of the last button in both
    // arrangements: 225 + 100 = 325 with "Neu", 230 + 100 = 330 without it. The buttons are in no
    // layout, so nothing else keeps them from being cut off.
    ButtonPanel->setMinimumWidth(2 * kKnopfBreite + 230 + 10);
    btnOk = new QPushButton(QStringLiteral("&Ok"), ButtonPanel);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), ButtonPanel);
    btnNeu = new QPushButton(QStringLiteral("&Neu"), ButtonPanel);
    btnOk->setDefault(true);
    v->addWidget(ButtonPanel);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // kNeu is 2, distinct from QDialog's Rejected (0) and Accepted (1), so Ergebnis can tell the
    // three endings apart.
    connect(btnNeu, &QPushButton::clicked, this, [this] { done(kNeu); });
    // The header is a widget of its own, so a double-click there never reaches the rows.
    connect(DBTreeListKategorienAW, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item)
            accept();
    });
    resize(360, 480);
}

// Asks isHidden, not isVisible, so the answer is already right after Vorbereiten, before the
// dialog itself is on screen.
bool TFormKategorienAuswahl::NeuSichtbar() const { return !btnNeu->isHidden(); }

void TFormKategorienAuswahl::Vorbereiten(int baum, int vorauswahl, bool zeigeNeu)
{
    // The preset is kept twice: unchanged as the answer on cancel, and as the row to select. With
    // -2 the dialog starts as if 0 were preset, yet a cancel still returns -2.
    m_abbruch = vorauswahl;
    m_vorauswahl = vorauswahl == Auswahl::KeineWahl ? 0 : vorauswahl;
    m_baum = baum;
    auto* baeume = GlobalDzoAs<TDzoBaum>(GlobalDzo::Baum);
    if (baeume && baeume->Seek(baum) && baeume->GetFest() > 0)
        zeigeNeu = false;
    const int y = 4, h = 26;
    if (zeigeNeu) {
        btnOk->setGeometry(5, y, kKnopfBreite, h);
        btnAbbrechen->setGeometry(115, y, kKnopfBreite, h);
        btnNeu->setGeometry(225, y, kKnopfBreite, h);
        btnNeu->show();
    } else {
        btnOk->setGeometry(120, y, kKnopfBreite, h);
        btnAbbrechen->setGeometry(230, y, kKnopfBreite, h);
        btnNeu->hide();
    }
    m_nachName = KategorienNachName();
    // With sorting off, the rows keep the order in which LadeKategorien delivered them.
    DBTreeListKategorienAW->setSortingEnabled(false);
    LoadKategorien();
}

void TFormKategorienAuswahl::LoadKategorien()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<TKategorieZeile> zeilen = LadeKategorien(m_baum, true, m_nachName);
    const bool steuer = m_baum == 2;
    // The star goes into the names of this local row list before the tree is filled; the loop
    // further down finds the rows to embolden by that star.
    if (steuer)
        for (TKategorieZeile& z : zeilen)
            if (IsSteuerKategorie(z.id))
                z.name.prepend(QLatin1Char('*'));
    FuelleKategorienBaum(DBTreeListKategorienAW, zeilen);
    DBTreeListKategorienAW->setToolTip(steuer ? QStringLiteral("Kategorien mit * werden in der Steuervorschau berücksichtigt") : QString());
    if (steuer) {
        for (QTreeWidgetItemIterator it(DBTreeListKategorienAW); *it; ++it)
            if ((*it)->text(0).startsWith(QLatin1Char('*'))) {
                QFont f = (*it)->font(0);
                f.setBold(true);
                (*it)->setFont(0, f);
            }
    }
    // The row is chosen in steps: the preset, then row 0 if the preset is 0 or was not found and
    // the names are the sort order, then the first top-level row. An empty tree leaves no current
    // row, which Ergebnis answers with the cancel value.
    QTreeWidgetItem* ziel = nullptr;
    if (m_vorauswahl != 0) {
        ziel = FindeKategorie(DBTreeListKategorienAW, m_vorauswahl);
        if (!ziel)
            m_vorauswahl = 0;
    }
    if (!ziel && m_vorauswahl == 0 && m_nachName)
        ziel = FindeKategorie(DBTreeListKategorienAW, 0);
    if (!ziel && DBTreeListKategorienAW->topLevelItemCount())
        ziel = DBTreeListKategorienAW->topLevelItem(0);
    DBTreeListKategorienAW->setCurrentItem(ziel);
    if (ziel)
        DBTreeListKategorienAW->scrollToItem(ziel);
    auto* baeume = GlobalDzoAs<TDzoBaum>(GlobalDzo::Baum);
    // Tree 1 under its built-in name "Standard" reads as what it holds.
    if (m_baum < 2)
        setWindowTitle(shell::BaumCaption(1, shell::TBaumCaption::Spalte));
    else if (baeume && baeume->Seek(m_baum))
        setWindowTitle(baeume->GetBaumbezeichnung());
    QApplication::restoreOverrideCursor();
}

void TFormKategorienAuswahl::showEvent(QShowEvent* event)
{
    TPXForm::showEvent(event);
    if (m_baum == 2 && !m_hinweisGezeigt) {
        // The flag keeps the notice to one per dialog object, even if it is shown again. With the
        // dialog as the timer's context, the call is dropped if the dialog is destroyed first.
        m_hinweisGezeigt = true;
        // After the picker is on screen, so the notice stands above it.
        QTimer::singleShot(0, this, [] {
            shell::ShowMPInfo(QStringLiteral("Kategorieverwaltung"),
                              QStringLiteral("Die für Ihre Steuervorschau relevanten Kategorien wurden fett und mit Sternchen "
                                             "gekennzeichnet hervorgehoben."),
                              true);
        });
    }
}

// Accepting without a current row counts as a cancel: with preset 7 and an empty tree, "&Ok"
// returns 7. A result other than Accepted or Rejected is taken as "Neu".
int TFormKategorienAuswahl::Ergebnis(int dialogResult) const
{
    if (dialogResult == QDialog::Accepted) {
        const QTreeWidgetItem* item = DBTreeListKategorienAW->currentItem();
        return item ? KategorieIdVon(item) : m_abbruch;
    }
    if (dialogResult == QDialog::Rejected)
        return m_abbruch;
    return Auswahl::Neu;
}

int ExecKategorienAuswahl(int baum, int vorauswahl, bool zeigeNeu)
{
    TFormKategorienAuswahl dlg(shell::MainWindow());
    dlg.Vorbereiten(baum, vorauswahl, zeigeNeu);
    return dlg.Ergebnis(dlg.exec());
}

int KategorieWaehlenOderNeu(int baum, int vorauswahl, const QString& vorschlag)
{
    const int r = ExecKategorienAuswahl(baum, vorauswahl, true);
    if (r != Auswahl::Neu)
        return r;
    // The picker is already destroyed here, so the two dialogs never stand on top of each other.
    // If no category is created, the caller gets its preset back, just as after a cancel.
    const int neu = ExecKatNeu(baum, true, 0, vorschlag);
    return neu > 0 ? neu : vorauswahl;
}

} // namespace px::bookings
