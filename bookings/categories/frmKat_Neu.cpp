#include "bookings/categories/frmKat_Neu.h"

#include "base/MsgBox.h"
#include "base/NumberHelpers.h"
#include "bookings/categories/uKategorieBaum.h"
#include "controls/set/uVeltrumHtml.h"
#include "data/database/uDzoDatabase.h"
#include "entities/categories/uDzoBaum.h"
#include "entities/categories/uDzoKategorie.h"
#include "shell/global/uShellGlobals.h"

#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace px::bookings {

// ---- page flow ----

bool TKatNeuAblauf::NameGueltig(const QString& name)
{
    const QString t = name.trimmed();
    return !t.isEmpty() && t.toUpper() != QLatin1String("KEINE");
}

void TKatNeuAblauf::Knoepfe(bool weiter, bool zurueck, bool fertig)
{
    m_weiter = weiter;
    m_zurueck = zurueck;
    m_fertig = fertig;
}

void TKatNeuAblauf::Init(int baum, bool alsKategorie, const QString& name, int startParent)
{
    m_daten = TObjKategorieNeu{};
    m_daten.baum = baum;
    m_daten.name = name.trimmed();
    m_daten.parent = startParent;
    m_daten.lebensbereich = !alsKategorie;
    // A life area stands at the top level whatever row the list started on.
    if (m_daten.lebensbereich)
        m_daten.parent = -1;
    m_seite = 1;
    m_folgen = false;
    const bool gueltig = NameGueltig(m_daten.name);
    Knoepfe(gueltig && (baum == 1 || alsKategorie), false, gueltig && m_daten.lebensbereich);
}

QString TKatNeuAblauf::NameGeaendert(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const QString bleibt = text.mid(i);
    m_daten.name = bleibt.trimmed();
    const bool gueltig = NameGueltig(m_daten.name);
    // A life area of trees 2 to 5 has no further page.
    m_weiter = gueltig && (m_daten.baum == 1 || !m_daten.lebensbereich);
    if (m_daten.lebensbereich)
        m_fertig = gueltig;
    return bleibt;
}

void TKatNeuAblauf::KategorieGewaehlt()
{
    m_daten.lebensbereich = false;
    m_fertig = false;
    if (m_daten.baum != 1)
        m_weiter = NameGueltig(m_daten.name);
}

void TKatNeuAblauf::LebensbereichGewaehlt()
{
    m_daten.lebensbereich = true;
    m_daten.parent = -1;
    if (m_daten.baum != 1)
        m_weiter = false;
    // "Keine" stays refused here too, not only while typing.
    if (NameGueltig(m_daten.name))
        m_fertig = true;
}

bool TKatNeuAblauf::Weiter()
{
    m_folgen = false;
    if (m_daten.baum == 1) {
        switch (m_seite) {
        case 1:
            if (m_daten.lebensbereich) {
                m_seite = 3;
            } else {
                m_seite = 2;
                m_folgen = true;
            }
            Knoepfe(true, true, true);
            return true;
        case 2:
            m_seite = 3;
            Knoepfe(true, m_zurueck, true);
            return true;
        case 3:
            m_seite = 4;
            Knoepfe(false, m_zurueck, true);
            return true;
        default:
            return false;
        }
    }
    if (m_seite != 1)
        return false;
    if (m_daten.lebensbereich) {
        Knoepfe(false, true, true);
        return false;
    }
    m_seite = 2;
    m_folgen = true;
    Knoepfe(false, true, true);
    return true;
}

bool TKatNeuAblauf::Zurueck()
{
    m_folgen = false;
    switch (m_seite) {
    case 2:
        m_seite = 1;
        Knoepfe(true, false, false);
        return true;
    case 3:
        if (m_daten.baum != 1)
            return false;
        if (m_daten.lebensbereich) {
            m_seite = 1;
            Knoepfe(true, false, true);
        } else {
            m_seite = 2;
            m_folgen = true;
            Knoepfe(true, true, true);
        }
        return true;
    case 4:
        if (m_daten.baum != 1)
            return false;
        m_seite = 3;
        Knoepfe(true, true, true);
        return true;
    default:
        return false;
    }
}

void TKatNeuAblauf::KnotenGewaehlt(int kategorieId)
{
    if (m_folgen)
        m_daten.parent = kategorieId;
}

void TKatNeuAblauf::ZuordnungGewaehlt(int baum, int kategorieId)
{
    if (m_daten.baum == 1 && baum >= 2 && baum <= 5)
        m_daten.zuordnung[baum - 2] = kategorieId;
}

void TKatNeuAblauf::MwstGesetzt(double satz)
{
    if (m_daten.baum == 1)
        m_daten.mwst = satz;
}

tKeyValueBearbeitung TKatNeuAblauf::Anfrage() const
{
    tKeyValueBearbeitung r;
    r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    const int parent = m_daten.lebensbereich || m_daten.parent == 0 ? -1 : m_daten.parent;
    r.AddInteger(QStringLiteral("SortierID"), parent);
    r.AddInteger(QStringLiteral("BaumID"), m_daten.baum);
    r.AddString(QStringLiteral("Kategoriename"), m_daten.name);
    for (int i = 0; i < 4; ++i)
        r.AddInteger(QStringLiteral("KategorieIDBaum%1").arg(i + 2), m_daten.zuordnung[i]);
    r.AddFloat(QStringLiteral("MwstSatz"), m_daten.mwst);
    r.AddFloat(QStringLiteral("Budget"), m_daten.budget);
    r.AddInteger(QStringLiteral("ZeitraumMonat"), m_daten.zeitraum);
    return r;
}

// ---- the form ----

namespace {

QLabel* Erklaerung(const QString& html)
{
    auto* l = new QLabel(html);
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    l->setFixedWidth(220);
    return l;
}

QWidget* Seite(QWidget* inhalt, QLabel* text)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->addWidget(inhalt, 1);
    h->addWidget(text);
    return w;
}

QTreeWidget* Liste(const QString& kopf)
{
    auto* t = new QTreeWidget;
    t->setColumnCount(1);
    t->setHeaderLabels({kopf});
    t->header()->setStretchLastSection(true);
    return t;
}

QString BaumName(int baum)
{
    auto* b = GlobalDzoAs<TDzoBaum>(GlobalDzo::Baum);
    return b && b->Seek(baum) ? b->GetBaumbezeichnung() : QStringLiteral("Baum %1").arg(baum);
}

QString Zwei(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

TFormKat_Neu::TFormKat_Neu(QWidget* parent) : TPXForm(QStringLiteral("FormKat_Neu"), parent)
{
    if (QWidget* mw = shell::MainWindow())
        setWindowTitle(mw->windowTitle());
    auto* v = new QVBoxLayout(this);
    HTMLHeader = new QLabel(this);
    HTMLHeader->setObjectName(QStringLiteral("HTMLHeader"));
    HTMLHeader->setTextFormat(Qt::RichText);
    HTMLHeader->setContentsMargins(4, 4, 4, 8);
    v->addWidget(HTMLHeader);
    pages = new QStackedWidget;
    v->addWidget(pages, 1);

    // Page 1: name and kind.
    auto* p1 = new QWidget;
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(new QLabel(QStringLiteral("Bezeichnung:")));
    EditBezeichnung = new QLineEdit;
    EditBezeichnung->setMaxLength(100);
    l1->addWidget(EditBezeichnung);
    RBKategorie = new QRadioButton(QStringLiteral("Erstellen einer neuen Kategorie"));
    RBLebensbereich = new QRadioButton(QStringLiteral("Erstellen eines neuen Lebensbereichs"));
    RBKategorie->setChecked(true);
    l1->addWidget(RBKategorie);
    l1->addWidget(RBLebensbereich);
    l1->addStretch();
    pages->addWidget(Seite(p1, Erklaerung(QStringLiteral(
                                   "Bitte wählen Sie hier aus welche Art von Kategorie Sie anlegen möchten.<br><br>"
                                   "Ein Lebensbereich steht ganz links im Kategorienbaum und fasst Kategorien thematisch zusammen. "
                                   "Er ist zugleich eine normale Kategorie, die jeder Buchung zugeordnet werden kann.<br><br>"
                                   "Die Einstellungen einer Kategorie können Sie jederzeit ändern."))));

    // Page 2: the parent.
    DBTreeList = Liste(QStringLiteral("Kategorienname"));
    pages->addWidget(Seite(DBTreeList, Erklaerung(QStringLiteral(
                                           "Wählen Sie nun den Lebensbereich, unter dem die neue Kategorie stehen soll. "
                                           "Sie können jeden Eintrag wählen und so auch mehr als zwei Ebenen anlegen."))));

    // Page 3: the assignments to trees 2 to 5.
    auto* p3 = new QWidget;
    auto* l3 = new QVBoxLayout(p3);
    auto* knoepfe = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        RBBaum[i] = new QRadioButton(i == 0 ? QStringLiteral("Steuerkategorie") : QStringLiteral("Baum%1").arg(i + 2));
        shell::SetTag(RBBaum[i], i + 2);
        knoepfe->addWidget(RBBaum[i]);
        connect(RBBaum[i], &QRadioButton::clicked, this, [this, i] { LadeZuordnung(i + 2); });
    }
    l3->addLayout(knoepfe);
    DBLookupTreeView = Liste(QStringLiteral("Kategorienname"));
    l3->addWidget(DBLookupTreeView, 1);
    pages->addWidget(Seite(p3, Erklaerung(QStringLiteral(
                                   "Die hier gewählten Kategorien der anderen Bäume werden der neuen Kategorie des Standardbaums "
                                   "automatisch zugeordnet, zum Beispiel für die Steuerrelevanz."))));

    // Page 4: the VAT rate.
    auto* p4 = new QWidget;
    auto* l4 = new QVBoxLayout(p4);
    l4->addWidget(new QLabel(QStringLiteral("Mehrwertsteuersatz:")));
    auto* satz = new QHBoxLayout;
    EditMwSt = new QLineEdit(QStringLiteral("0"));
    EditMwSt->setObjectName(QStringLiteral("EditMwStSatz"));
    EditMwSt->installEventFilter(this);
    satz->addWidget(EditMwSt);
    satz->addWidget(new QLabel(QStringLiteral("%")));
    satz->addStretch();
    l4->addLayout(satz);
    l4->addStretch();
    pages->addWidget(Seite(p4, Erklaerung(QStringLiteral("Geben Sie hier an wenn für diese Kategorie ein Mehrwertsteuersatz gilt. "))));

    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btnZurueck = new QPushButton(QStringLiteral("Z&urück"));
    btnWeiter = new QPushButton(QStringLiteral("&Weiter"));
    btnFertigstellen = new QPushButton(QStringLiteral("&Fertigstellen"));
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"));
    for (QPushButton* b : {btnZurueck, btnWeiter, btnFertigstellen, btnAbbrechen}) {
        b->setAutoDefault(false);
        unten->addWidget(b);
    }
    v->addLayout(unten);

    connect(EditBezeichnung, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_laden)
            return;
        const QString bleibt = m_ablauf.NameGeaendert(text);
        if (bleibt != text)
            EditBezeichnung->setText(bleibt);
        Zeigen();
    });
    connect(RBKategorie, &QRadioButton::clicked, this, [this] {
        m_ablauf.KategorieGewaehlt();
        Zeigen();
    });
    connect(RBLebensbereich, &QRadioButton::clicked, this, [this] {
        m_ablauf.LebensbereichGewaehlt();
        Zeigen();
    });
    connect(DBTreeList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_laden)
            m_ablauf.KnotenGewaehlt(KategorieIdVon(item));
    });
    connect(DBLookupTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_laden || !item)
            return;
        for (int i = 0; i < 4; ++i)
            if (RBBaum[i]->isChecked())
                m_ablauf.ZuordnungGewaehlt(i + 2, KategorieIdVon(item));
    });
    connect(btnWeiter, &QPushButton::clicked, this, [this] {
        if (m_ablauf.Weiter()) {
            if (m_ablauf.Seite() == 2)
                LadeSeite2();
            else if (m_ablauf.Seite() == 3) {
                RBBaum[0]->setChecked(true);
                LadeZuordnung(2);
            }
        }
        Zeigen();
    });
    connect(btnZurueck, &QPushButton::clicked, this, [this] {
        if (m_ablauf.Zurueck()) {
            if (m_ablauf.Seite() == 2)
                LadeSeite2();
            else if (m_ablauf.Seite() == 3) {
                RBBaum[0]->setChecked(true);
                LadeZuordnung(2);
            }
        }
        Zeigen();
    });
    connect(btnFertigstellen, &QPushButton::clicked, this, [this] {
        if (EditMwSt->hasFocus())
            m_ablauf.MwstGesetzt(StrToFloatDefTS(EditMwSt->text(), 0));
        m_fertig = true;
        accept();
    });
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 380);
}

bool TFormKat_Neu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditMwSt) {
        if (event->type() == QEvent::FocusIn && StrToFloatDefTS(EditMwSt->text(), 0) == 0)
            EditMwSt->clear();
        else if (event->type() == QEvent::FocusOut) {
            const double satz = StrToFloatDefTS(EditMwSt->text(), 0);
            m_ablauf.MwstGesetzt(satz);
            EditMwSt->setText(Zwei(satz));
        } else if (event->type() == QEvent::KeyPress) {
            // Digits and one comma; a point becomes the comma.
            auto* ke = static_cast<QKeyEvent*>(event);
            if (!ke->text().isEmpty() && ke->text()[0].isPrint()) {
                const QChar getippt = ke->text()[0];
                QChar key = getippt;
                FilterMwStKeyPress(EditMwSt->text(), key, 2);
                if (key.isNull())
                    return true;
                if (key != getippt) {
                    EditMwSt->insert(QString(key));
                    return true;
                }
            }
        }
    }
    return TPXForm::eventFilter(watched, event);
}

void TFormKat_Neu::InitDialog(int baum, bool alsKategorie, int parent, const QString& name)
{
    m_laden = true;
    FuelleKategorienBaum(DBTreeList, LadeKategorien(baum, false, KategorienNachName()));
    QTreeWidgetItem* start = parent > 0 ? FindeKategorie(DBTreeList, parent) : nullptr;
    if (!start)
        start = DBTreeList->topLevelItemCount() ? DBTreeList->topLevelItem(0) : nullptr;
    DBTreeList->setCurrentItem(start);
    m_ablauf.Init(baum, alsKategorie, name, KategorieIdVon(start));
    for (int i = 1; i < 4; ++i)
        RBBaum[i]->setText(BaumName(i + 2));
    EditBezeichnung->setText(name.trimmed());
    RBKategorie->setChecked(alsKategorie);
    RBLebensbereich->setChecked(!alsKategorie);
    m_laden = false;
    Zeigen();
    EditBezeichnung->setFocus();
}

void TFormKat_Neu::LadeSeite2()
{
    const int parent = m_ablauf.Daten().parent;
    m_laden = true;
    FuelleKategorienBaum(DBTreeList, LadeKategorien(m_ablauf.Daten().baum, false, KategorienNachName()));
    QTreeWidgetItem* item = parent > 0 ? FindeKategorie(DBTreeList, parent) : nullptr;
    if (!item && DBTreeList->topLevelItemCount())
        item = DBTreeList->topLevelItem(0);
    DBTreeList->setCurrentItem(item);
    m_laden = false;
    m_ablauf.KnotenGewaehlt(KategorieIdVon(item));
}

void TFormKat_Neu::LadeZuordnung(int baum)
{
    m_laden = true;
    FuelleKategorienBaum(DBLookupTreeView, LadeKategorien(baum, true, KategorienNachName()));
    DBLookupTreeView->setCurrentItem(FindeKategorie(DBLookupTreeView, m_ablauf.Daten().zuordnung[baum - 2]));
    DBLookupTreeView->expandAll();
    m_laden = false;
}

QString TFormKat_Neu::KopfText(bool lebensbereich)
{
    return lebensbereich ? QStringLiteral("<B><FONT size=\"9\">Lebensbereich anlegen</FONT></B><BR><IND x=\"10\">Anlegen eines neuen Lebensbereichs")
                         : QStringLiteral("<B><FONT size=\"9\">Kategorie anlegen</FONT></B><BR><IND x=\"10\">Anlegen einer neuen Kategorie");
}

void TFormKat_Neu::Zeigen()
{
    // The header names what Fertigstellen will create.
    HTMLHeader->setText(controls::MiniHtmlToRichText(KopfText(m_ablauf.Daten().lebensbereich)));
    pages->setCurrentIndex(m_ablauf.Seite() - 1);
    btnWeiter->setEnabled(m_ablauf.WeiterAn());
    btnZurueck->setEnabled(m_ablauf.ZurueckAn());
    btnFertigstellen->setEnabled(m_ablauf.FertigAn());
    if (m_ablauf.Seite() == 1 && isVisible())
        EditBezeichnung->setFocus();
}

int ExecKatNeu(int baum, bool alsKategorie, int parent, const QString& name)
{
    auto* kategorien = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    if (!kategorien)
        return 0;
    TFormKat_Neu dlg(shell::MainWindow());
    dlg.InitDialog(baum, alsKategorie, parent, name);
    dlg.exec();
    if (!dlg.Fertig())
        return 0;
    tKeyValueBearbeitung antwort;
    kategorien->KvbFunktion(dlg.Ablauf().Anfrage(), antwort);
    if (antwort.GetInteger(QStringLiteral("RC")) != 0) {
        MsgBox(antwort.GetString(QStringLiteral("RCText")), mtError, mbOk);
        return 0;
    }
    return antwort.GetInteger(QStringLiteral("KategorieID"));
}

} // namespace px::bookings
