#include "taxview/ui/pages/uSteuerDetails.h"

#include "taxview/ui/pages/uFeldHilfe.h"

#include "base/NumberDate.h"
#include "taxview/core/uSteuerHelpers.h"
#include "taxview/core/uSteuerKonstanten.h"
#include "taxview/core/uSteuerLog.h"
#include "taxview/ui/uSteuerDialoge.h"
#include "taxview/ui/uSteuerSeite.h"
#include "taxview/ui/uSteuerStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace px::taxview {

namespace {

QString ZweiStellen(double v)
{
    QLocale de = GermanFormats();
    de.setNumberOptions(QLocale::OmitGroupSeparator);
    return de.toString(v, 'f', 2);
}

// Escape without modifier cancels only while there is nothing to take over; true when it was Escape.
bool EscapeOhneAenderung(QDialog* d, QKeyEvent* e, const QPushButton* uebernehmen)
{
    if (e->key() != Qt::Key_Escape || e->modifiers() != Qt::NoModifier)
        return false;
    if (!uebernehmen->isEnabled())
        d->done(QDialog::Rejected);
    return true;
}

void Zentrieren(QWidget* w)
{
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

} // namespace

// ---- the list's model ----

TSteuerItemModel::TSteuerItemModel(TSteuerItemList* liste, int kategorie, QObject* parent)
    : QAbstractTableModel(parent), m_liste(liste), m_kategorie(kategorie)
{
    Lesen();
}

void TSteuerItemModel::Lesen()
{
    m_zeilen.clear();
    if (!m_liste)
        return;
    for (int i = 0; i < m_liste->size(); ++i)
        if ((*m_liste)[i].kategorieid == m_kategorie)
            m_zeilen.append(i);
}

void TSteuerItemModel::Neu()
{
    beginResetModel();
    Lesen();
    endResetModel();
}

int TSteuerItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(1, int(m_zeilen.size()));
}

int TSteuerItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : SpaltenAnzahl;
}

TSteuerItem* TSteuerItemModel::Item(int row) const
{
    if (row < 0 || row >= m_zeilen.size())
        return nullptr;
    return &(*m_liste)[m_zeilen[row]];
}

QVariant TSteuerItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole) {
        const int c = index.column();
        return c == Preis || c == Ansetzbar ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    if (role != Qt::DisplayRole)
        return {};
    const TSteuerItem* item = Item(index.row());
    if (!item)
        return QString();
    switch (index.column()) {
    case Bezeichnung: return item->kategoriename;
    case Kaufdatum: return formatDate(item->buchungstag);
    case Preis: return ZweiStellen(item->betrag) + QStringLiteral(" €");
    case Steuerrelevanz: return GetSteuerRelevanzName(item->steuerrelevanz);
    case Ansetzbar: return ZweiStellen(item->ansetzbar);
    case Abschreibung: return item->abschreibungnutzen ? QStringLiteral("ja") : QStringLiteral("nein");
    default: return {};
    }
}

QVariant TSteuerItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titel[] = {" Bezeichnung", " Kaufdatum", " Preis", " Steuerrelevanz", " Ansetzbar", " Abschreibung"};
    return section >= 0 && section < SpaltenAnzahl ? QVariant(QString::fromUtf8(titel[section])) : QVariant();
}

// ---- the item dialog ----

TSteuerItemDlg::TSteuerItemDlg(TSteuerItem* item, int jahr, bool ehepartnerErlaubt, bool verheiratet, bool onTop, QWidget* parent)
    : QDialog(parent), m_item(item), m_jahr(jahr)
{
    setObjectName(QStringLiteral("SteuerItemDlg"));
    setWindowTitle(QStringLiteral("Eintrag bearbeiten"));
    if (onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto* g = new QGridLayout;
    auto zeile = [&](int r, const QString& text, QWidget* w) {
        auto* l = new QLabel(text, this);
        l->setBuddy(w);
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        return l;
    };
    SCEditBezeichnung = new QLineEdit(this);
    SCEditBezeichnung->setReadOnly(true);
    dxCurEdtBetrag = new QLineEdit(this);
    dxCurEdtBetrag->setReadOnly(true);
    dxCurEdtBetrag->setAlignment(Qt::AlignRight);
    dxCurEdtBetrag->installEventFilter(this);
    SCEditAnschaffung = new QLineEdit(this);
    SCEditAnschaffung->setReadOnly(true);
    SCCmboBoxRelevanz = new QComboBox(this);
    SCCheckboxAbschreibung = new QCheckBox(this);
    SCComboboxDauer = new QComboBox(this);
    SCComboboxDauer->addItem(QStringLiteral("einmal"));
    SCComboboxDauer->addItem(QStringLiteral("1   Jahr"));
    for (int j = 2; j <= 10; ++j)
        SCComboboxDauer->addItem(j < 10 ? QStringLiteral("%1   Jahre").arg(j) : QStringLiteral("10 Jahre"));
    zeile(0, QStringLiteral("B&ezeichnung:"), SCEditBezeichnung);
    zeile(1, QStringLiteral("Be&trag:"), dxCurEdtBetrag);
    zeile(2, QStringLiteral("A&nschaffung:"), SCEditAnschaffung);
    zeile(3, QStringLiteral("Steuer &Relevant:"), SCCmboBoxRelevanz);
    auto* ab = new QHBoxLayout;
    ab->addWidget(SCCheckboxAbschreibung);
    ab->addWidget(SCComboboxDauer, 1);
    LabelAbschreibung = new QLabel(QStringLiteral("abs&chreiben auf"), this);
    LabelAbschreibung->setBuddy(SCCheckboxAbschreibung);
    g->addWidget(LabelAbschreibung, 4, 0);
    g->addLayout(ab, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("ansetzbar:"), this), 5, 0);
    LabelAnsetzbar = new QLabel(this);
    LabelAnsetzbar->setTextFormat(Qt::PlainText);
    g->addWidget(LabelAnsetzbar, 5, 1);
    for (QWidget* w : {static_cast<QWidget*>(LabelAbschreibung), static_cast<QWidget*>(SCCheckboxAbschreibung),
                       static_cast<QWidget*>(SCComboboxDauer)}) {
        w->setVisible(false);
        w->setEnabled(false);
    }

    SCButtonConfirm = new QPushButton(QStringLiteral("Ü&bernehmen"), this);
    SCButtonConfirm->setEnabled(false);
    SCButtonCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(SCButtonConfirm);
    knoepfe->addWidget(SCButtonCancel);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(knoepfe);
    SCEditBezeichnung->setObjectName(QStringLiteral("SCEditBezeichnung"));
    dxCurEdtBetrag->setObjectName(QStringLiteral("dxCurEdtBetrag"));
    SCEditAnschaffung->setObjectName(QStringLiteral("SCEditAnschaffung"));
    SCCmboBoxRelevanz->setObjectName(QStringLiteral("SCCmboBoxRelevanz"));
    SCCheckboxAbschreibung->setObjectName(QStringLiteral("SCCheckboxAbschreibung"));
    SCComboboxDauer->setObjectName(QStringLiteral("SCComboboxDauer"));
    LabelAnsetzbar->setObjectName(QStringLiteral("LabelAnsetzbar"));
    SCButtonConfirm->setObjectName(QStringLiteral("SCButtonConfirm"));
    SCButtonCancel->setObjectName(QStringLiteral("SCButtonCancel"));
    HilfeTaste(this, QStringLiteral("SteuerItemDlg"));
    connect(SCButtonConfirm, &QPushButton::clicked, this, &TSteuerItemDlg::Uebernehmen);
    connect(SCButtonCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    StyleForm(this);

    // Showing: the year fields of the item are brought up to date before the copy is taken.
    m_abschreibbar = item->abschreibungmoeglich;
    for (QWidget* w : {static_cast<QWidget*>(LabelAbschreibung), static_cast<QWidget*>(SCCheckboxAbschreibung),
                       static_cast<QWidget*>(SCComboboxDauer)})
        w->setVisible(m_abschreibbar);
    CalcAnsetzbar(*item, m_jahr, kLevelNone);
    m_kopie = *item;
    m_editierbar = toCents(item->betrag) != 0;
    m_fuellen = true;
    SCCmboBoxRelevanz->addItem(GetSteuerRelevanzName(0));
    SCCmboBoxRelevanz->addItem(GetSteuerRelevanzName(1));
    if ((ehepartnerErlaubt && verheiratet) || item->steuerrelevanz == 2)
        SCCmboBoxRelevanz->addItem(GetSteuerRelevanzName(2));
    Fuellen();
    m_fuellen = false;

    connect(SCCmboBoxRelevanz, &QComboBox::currentIndexChanged, this, &TSteuerItemDlg::Geaendert);
    connect(SCCheckboxAbschreibung, &QCheckBox::toggled, this, &TSteuerItemDlg::Geaendert);
    connect(SCComboboxDauer, &QComboBox::currentIndexChanged, this, &TSteuerItemDlg::Geaendert);
    adjustSize();
    Zentrieren(this);
}

void TSteuerItemDlg::Fuellen()
{
    SCEditBezeichnung->setText(m_kopie.kategoriename);
    dxCurEdtBetrag->setText(FormatGeld(m_kopie.betrag));
    SCEditAnschaffung->setText(formatDate(m_kopie.buchungstag));
    SCCmboBoxRelevanz->setCurrentIndex(std::min<int>(m_kopie.steuerrelevanz, SCCmboBoxRelevanz->count() - 1));
    SCCmboBoxRelevanz->setEnabled(m_editierbar);
    if (m_abschreibbar) {
        SCCheckboxAbschreibung->setChecked(m_kopie.abschreibungnutzen);
        SCCheckboxAbschreibung->setEnabled(SCCmboBoxRelevanz->currentIndex() != 0);
        LabelAbschreibung->setEnabled(SCCheckboxAbschreibung->isEnabled());
        SCComboboxDauer->setCurrentIndex(m_kopie.abschreibungnutzen ? std::clamp(m_kopie.abschreibungdauer / 12, 0, 10) : 0);
        SCComboboxDauer->setEnabled(SCCheckboxAbschreibung->isChecked());
    }
    LabelAnsetzbar->setText(FormatGeld(m_kopie.ansetzbar));
}

void TSteuerItemDlg::Geaendert()
{
    if (m_fuellen || !m_editierbar)
        return;
    m_fuellen = true;
    if (m_abschreibbar) {
        if (SCCmboBoxRelevanz->currentIndex() == 0)
            SCCheckboxAbschreibung->setChecked(false);
        SCCheckboxAbschreibung->setEnabled(SCCmboBoxRelevanz->currentIndex() != 0);
        LabelAbschreibung->setEnabled(SCCheckboxAbschreibung->isEnabled());
        SCComboboxDauer->setEnabled(SCCheckboxAbschreibung->isEnabled() && SCCheckboxAbschreibung->isChecked());
        if (!SCComboboxDauer->isEnabled())
            SCComboboxDauer->setCurrentIndex(0);
    }
    m_fuellen = false;

    m_kopie.steuerrelevanz = std::uint8_t(SCCmboBoxRelevanz->currentIndex());
    m_kopie.abschreibungnutzen = false;
    m_kopie.abschreibungdauer = m_item->abschreibungdauer;
    if (SCCheckboxAbschreibung->isVisibleTo(this) && SCCheckboxAbschreibung->isEnabled()) {
        m_kopie.abschreibungnutzen = SCCheckboxAbschreibung->isChecked();
        if (m_kopie.abschreibungnutzen)
            m_kopie.abschreibungdauer = SCComboboxDauer->currentIndex() * 12;
    }
    CalcAnsetzbar(m_kopie, m_jahr, kLevelNone);
    LabelAnsetzbar->setText(FormatGeld(m_kopie.ansetzbar));
    SCButtonConfirm->setEnabled(!(m_kopie == *m_item));
}

void TSteuerItemDlg::Uebernehmen()
{
    // The limit is compared in cents: 475.60 is taken, 475.61 is not.
    const double grenze = SteuerKonstanten().gwgGrenze;
    if (m_abschreibbar && SCCheckboxAbschreibung->isChecked() && SCComboboxDauer->currentIndex() == 0 &&
        toCents(m_kopie.betrag) > toCents(grenze)) {
        MyMessageDlg(QStringLiteral("Beträge über %1 müssen längerfristig abgeschrieben werden.").arg(FormatGeld(grenze, 9, 2)),
                     mtInformation, mbOk);
        SCButtonConfirm->setEnabled(false);
        return;
    }
    m_kopie.geaendert = true;
    *m_item = m_kopie;
    done(QDialog::Accepted);
}

void TSteuerItemDlg::keyPressEvent(QKeyEvent* e)
{
    if (!EscapeOhneAenderung(this, e, SCButtonConfirm))
        QDialog::keyPressEvent(e);
}

bool TSteuerItemDlg::eventFilter(QObject* o, QEvent* e)
{
    if (o == dxCurEdtBetrag) {
        if (e->type() == QEvent::FocusIn)
            SetFocusColor(dxCurEdtBetrag);
        else if (e->type() == QEvent::FocusOut)
            SetNormalColor(dxCurEdtBetrag);
    }
    return QDialog::eventFilter(o, e);
}

// ---- the list dialog ----

TSteuerDetailsDlg::TSteuerDetailsDlg(TSteuerItemList* seitenItems, int kategorie, int jahr, bool ehepartnerErlaubt, bool verheiratet,
                                     bool onTop, QWidget* parent)
    : QDialog(parent), m_seitenItems(seitenItems), m_kategorie(kategorie), m_jahr(jahr), m_ehepartnerErlaubt(ehepartnerErlaubt),
      m_verheiratet(verheiratet), m_onTop(onTop)
{
    setObjectName(QStringLiteral("SteuerDetailsDlg"));
    if (onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(620, 300);

    OutlookGridSteuer = new QTableView(this);
    OutlookGridSteuer->setObjectName(QStringLiteral("OutlookGridSteuer"));
    OutlookGridSteuer->setSelectionBehavior(QAbstractItemView::SelectRows);
    OutlookGridSteuer->setSelectionMode(QAbstractItemView::SingleSelection);
    OutlookGridSteuer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    OutlookGridSteuer->setShowGrid(true);
    OutlookGridSteuer->setAlternatingRowColors(true);
    OutlookGridSteuer->verticalHeader()->hide();
    OutlookGridSteuer->verticalHeader()->setDefaultSectionSize(OutlookGridSteuer->fontMetrics().height() + 6);
    OutlookGridSteuer->horizontalHeader()->setSectionsClickable(true);
    OutlookGridSteuer->horizontalHeader()->setHighlightSections(false);
    OutlookGridSteuer->horizontalHeader()->setStretchLastSection(true);
    OutlookGridSteuer->setContextMenuPolicy(Qt::CustomContextMenu);

    SCButtonEdit = new QPushButton(QStringLiteral("Bearbeiten"), this);
    SCButtonEdit->setEnabled(false);
    SCButtonCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    SCButtonConfirm = new QPushButton(QStringLiteral("Ü&bernehmen"), this);
    SCButtonConfirm->setEnabled(false);
    PopupMenu = new QMenu(this);
    PopupMenu->addAction(QStringLiteral("&bearbeiten"), this, [this] { Bearbeiten(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(SCButtonEdit);
    knoepfe->addStretch();
    knoepfe->addWidget(SCButtonConfirm);
    knoepfe->addWidget(SCButtonCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(OutlookGridSteuer, 1);
    v->addLayout(knoepfe);

    SCButtonEdit->setObjectName(QStringLiteral("SCButtonEdit"));
    SCButtonCancel->setObjectName(QStringLiteral("SCButtonCancel"));
    SCButtonConfirm->setObjectName(QStringLiteral("SCButtonConfirm"));
    HilfeTaste(this, QStringLiteral("SteuerDetailsDlg"));
    connect(SCButtonEdit, &QPushButton::clicked, this, [this] { Bearbeiten(); });
    connect(SCButtonCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(SCButtonConfirm, &QPushButton::clicked, this, &TSteuerDetailsDlg::Uebernehmen);
    connect(OutlookGridSteuer, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            Bearbeiten();
    });
    connect(OutlookGridSteuer->horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int spalte) {
        if (QGuiApplication::mouseButtons() & Qt::RightButton)
            return;
        Sortieren(spalte);
    });
    connect(OutlookGridSteuer, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex i = OutlookGridSteuer->indexAt(p);
        if (!i.isValid() || m_modell->Leer())
            return;
        OutlookGridSteuer->selectRow(i.row());
        PopupMenu->popup(OutlookGridSteuer->viewport()->mapToGlobal(p));
    });
    auto* ctrlB = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), this);
    connect(ctrlB, &QShortcut::activated, this, [this] { Bearbeiten(); });

    StyleForm(this);
    // Showing: the caption is the category's name (plain text in a window title).
    setWindowTitle(GetSteuerKategorieName(kategorie));
    CopySteuerListItems(m_seitenItems, &m_eigene);
    m_modell = new TSteuerItemModel(&m_eigene, kategorie, this);
    OutlookGridSteuer->setModel(m_modell);
    Fuellen(true);
    Zentrieren(this);
}

TSteuerDetailsDlg::~TSteuerDetailsDlg()
{
    OutlookGridSteuer->setModel(nullptr);
    KillListItems(&m_eigene);
}

void TSteuerDetailsDlg::Fuellen(bool breiten)
{
    m_modell->Neu();
    if (breiten) {
        // The widths of the first fill; a column never cuts its own date or price.
        const QFontMetrics fm = OutlookGridSteuer->fontMetrics();
        const int b[] = {200, std::max(60, fm.horizontalAdvance(QStringLiteral("00.00.0000")) + 12),
                         std::max(70, fm.horizontalAdvance(QStringLiteral("00000,00 €")) + 12), 90};
        for (int i = 0; i < 4; ++i)
            OutlookGridSteuer->setColumnWidth(i, b[i]);
    }
    SCButtonEdit->setEnabled(!m_modell->Leer());
    OutlookGridSteuer->selectRow(0);
}

bool TSteuerDetailsDlg::Bearbeiten()
{
    const QModelIndex cur = OutlookGridSteuer->currentIndex();
    TSteuerItem* item = cur.isValid() ? m_modell->Item(cur.row()) : nullptr;
    if (!item)
        return false;
    const int zeile = cur.row();
    TSteuerItemDlg dlg(item, m_jahr, m_ehepartnerErlaubt, m_verheiratet, m_onTop, this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    Fuellen(false);
    OutlookGridSteuer->selectRow(zeile);
    SCButtonConfirm->setEnabled(true);
    return true;
}

void TSteuerDetailsDlg::Sortieren(int spalte)
{
    if (m_modell->Anzahl() < 2 || spalte < 0 || spalte >= TSteuerItemModel::SpaltenAnzahl)
        return;
    m_aufsteigend = spalte == m_sortSpalte ? !m_aufsteigend : true;
    m_sortSpalte = spalte;
    OutlookGridSteuer->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int wechsel = SortSteuerItems(&m_eigene, TSteuerItemSort(spalte), m_aufsteigend);
    QApplication::restoreOverrideCursor();
    OutlookGridSteuer->setEnabled(true);
    if (wechsel > 0)
        Fuellen(false);
}

void TSteuerDetailsDlg::Uebernehmen()
{
    CopySteuerListItems(&m_eigene, m_seitenItems);
    done(QDialog::Accepted);
}

void TSteuerDetailsDlg::keyPressEvent(QKeyEvent* e)
{
    if (!EscapeOhneAenderung(this, e, SCButtonConfirm))
        QDialog::keyPressEvent(e);
}

bool ItemListeZeigen(TSteuerSeite* seite, int kategorie, bool ehepartnerErlaubt, bool onTop)
{
    if (!seite || !seite->Kern)
        return false;
    TSteuerDetailsDlg dlg(&seite->SeitenItems, kategorie, seite->Kern->jahr, ehepartnerErlaubt, seite->Kern->fall.Verheiratet(), onTop,
                          seite);
    const bool ok = dlg.exec() == QDialog::Accepted;
    seite->NachItemDialog(ok);
    return ok;
}

} // namespace px::taxview
