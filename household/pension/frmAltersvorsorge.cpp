#include "household/pension/frmAltersvorsorge.h"

#include "base/ExceptionLog.h"
#include "base/NumberDate.h"
#include "controls/set/uVeltrumControls.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace px::household {

using shell::TObjArbeitsbereich;
using shell::TObjHistory;

namespace {

using Page = shell::TDockedPage<TFormAltersvorsorge, &TFormAltersvorsorge::FormPanel>;

QString Kopf(const QString& unterzeile)
{
    return QStringLiteral("<B><FONT size=\"9\">Rentenrechner</FONT></B><BR><IND x=\"10\">") + unterzeile;
}

QString Zahl(double v, const QString& einheit)
{
    return germanLocale().toString(v, 'f', 2) + einheit;
}

double LeseZahl(const QLineEdit* e)
{
    QString t = e->text();
    t.remove(QChar(0x20AC)).remove(QLatin1Char('%')).remove(QLatin1Char('.'));
    bool ok = false;
    const double v = germanLocale().toDouble(t.trimmed(), &ok);
    return ok ? v : 0.0;
}

QLineEdit* Feld(QWidget* parent, const char* name, bool nurLesen = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(nurLesen);
    return e;
}

} // namespace

TdlgAltersVorsorgeRechner::TdlgAltersVorsorgeRechner(QWidget* parent) : TdlgPXAssistent(QStringLiteral("dlgAltersVorsorgeRechner"), parent)
{
    SetUseTabCaptionForDialog(false);
    setWindowTitle(QStringLiteral("Rentenrechner"));
    resize(560, 440);

    SeitePerson = new QWidget(this);
    auto* f1 = new QFormLayout(SeitePerson);
    edGeburtsdatum = new QDateEdit(SeitePerson);
    edGeburtsdatum->setObjectName(QStringLiteral("edGeburtsdatum"));
    edGeburtsdatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edGeburtsdatum->setCalendarPopup(true);
    f1->addRow(QStringLiteral("Ihr Geburtsdatum:"), edGeburtsdatum);
    edEintrittsalter = Feld(SeitePerson, "edEintrittsalter");
    edEintrittsalter->setMaxLength(2);
    f1->addRow(QStringLiteral("Renteneintrittsalter:"), edEintrittsalter);
    edLaufzeit = Feld(SeitePerson, "edLaufzeit", true);
    f1->addRow(QStringLiteral("Laufzeit in Jahren"), edLaufzeit);
    edInflation = Feld(SeitePerson, "edInflation");
    f1->addRow(QStringLiteral("Inflation p.A."), edInflation);
    edSteigerung = Feld(SeitePerson, "edSteigerung");
    f1->addRow(QStringLiteral("Steigerung Ihrer Ansprüche:"), edSteigerung);

    SeiteEinkommen = new QWidget(this);
    auto* f2 = new QFormLayout(SeiteEinkommen);
    f2->addRow(new QLabel(QStringLiteral("<b>Ihr Einkommen und Ihre Rentenansprüche aus heutiger Sicht</b>"), SeiteEinkommen));
    edEinkommen = Feld(SeiteEinkommen, "edEinkommen");
    f2->addRow(QStringLiteral("benötigtes Einkommen:"), edEinkommen);
    edAnspruch = Feld(SeiteEinkommen, "edAnspruch");
    f2->addRow(QStringLiteral("Rentenanspruch:"), edAnspruch);
    edLueckeAktuell = Feld(SeiteEinkommen, "edLueckeAktuell", true);
    f2->addRow(QStringLiteral("aktuelle Rentenlücke:"), edLueckeAktuell);
    f2->addRow(new QLabel(QStringLiteral("<b>Für die Zukunft ergibt sich daraus</b>"), SeiteEinkommen));
    edEinkommenZukunft = Feld(SeiteEinkommen, "edEinkommenZukunft", true);
    f2->addRow(QStringLiteral("benötigtes Einkommen:"), edEinkommenZukunft);
    edAnspruchZukunft = Feld(SeiteEinkommen, "edAnspruchZukunft", true);
    f2->addRow(QStringLiteral("Rentenanspruch:"), edAnspruchZukunft);
    edLueckeZukunft = Feld(SeiteEinkommen, "edLueckeZukunft", true);
    f2->addRow(QStringLiteral("künftige Rentenlücke:"), edLueckeZukunft);
    edAnpassung = Feld(SeiteEinkommen, "edAnpassung");
    f2->addRow(QStringLiteral("Rentenanpassung:"), edAnpassung);

    SeiteKapital = new QWidget(this);
    auto* f3 = new QFormLayout(SeiteKapital);
    edZinssatz = Feld(SeiteKapital, "edZinssatz");
    f3->addRow(QStringLiteral("Verzinsung:"), edZinssatz);
    edRentenlaufzeit = Feld(SeiteKapital, "edRentenlaufzeit");
    edRentenlaufzeit->setMaxLength(2);
    f3->addRow(QStringLiteral("Rentenlaufzeit in Jahren:"), edRentenlaufzeit);
    f3->addRow(new QLabel(QStringLiteral("<b>Benötigtes Gesamtkapital zu Rentenbeginn</b>"), SeiteKapital));
    edOhneVerzehr = Feld(SeiteKapital, "edOhneVerzehr", true);
    f3->addRow(QStringLiteral("ohne Kapitalverzehr:"), edOhneVerzehr);
    edMitVerzehr = Feld(SeiteKapital, "edMitVerzehr", true);
    f3->addRow(QStringLiteral("mit Kapitalverzehr:"), edMitVerzehr);
    edEigenkapital = Feld(SeiteKapital, "edEigenkapital");
    f3->addRow(QStringLiteral("Eigenkapital:"), edEigenkapital);
    edLueckeAktuell2 = Feld(SeiteKapital, "edLueckeAktuell2", true);
    f3->addRow(QStringLiteral("Heutige Rentenlücke:"), edLueckeAktuell2);
    edLueckeZukunft2 = Feld(SeiteKapital, "edLueckeZukunft2", true);
    f3->addRow(QStringLiteral("Künftige Rentenlücke:"), edLueckeZukunft2);

    for (QLineEdit* e : {edEintrittsalter, edInflation, edSteigerung, edEinkommen, edAnspruch, edAnpassung, edZinssatz, edRentenlaufzeit, edEigenkapital})
        connect(e, &QLineEdit::textChanged, this, [this] { Geaendert(); });
    connect(edGeburtsdatum, &QDateEdit::dateChanged, this, [this] { Geaendert(); });

    AddPage(SeitePerson, Kopf(QStringLiteral("Daten zu Ihrer Person")));
    AddPage(SeiteEinkommen, Kopf(QStringLiteral("Angaben zu Einkommen und Rentenanspruch")));
    AddPage(SeiteKapital, Kopf(QStringLiteral("Benötigtes Kapital")));
    SetStartPage(SeitePerson);
}

void TdlgAltersVorsorgeRechner::Fuellen(const TAltersvorsorgeRechner& r)
{
    m_gefuellt = false;
    m_rechner.Assign(r);
    edGeburtsdatum->setDate(r.Geburtsdatum);
    edEintrittsalter->setText(QString::number(r.RentenEintrittsAlter));
    edInflation->setText(Zahl(r.Inflation, QStringLiteral(" %")));
    edSteigerung->setText(Zahl(r.AnspruchSteigerung, QStringLiteral(" %")));
    edEinkommen->setText(Zahl(r.Einkommen, QStringLiteral(" €")));
    edAnspruch->setText(Zahl(r.Rentenanspruch, QStringLiteral(" €")));
    edAnpassung->setText(Zahl(r.RentenAnpassung, QStringLiteral(" %")));
    edZinssatz->setText(Zahl(r.Zinssatz, QStringLiteral(" %")));
    edRentenlaufzeit->setText(QString::number(r.Rentenlaufzeit));
    edEigenkapital->setText(Zahl(r.Eigenkapital, QStringLiteral(" €")));
    m_gefuellt = true;
    Geaendert();
}

void TdlgAltersVorsorgeRechner::Geaendert()
{
    if (!m_gefuellt)
        return;
    TAltersvorsorgeRechner& r = m_rechner;
    r.Geburtsdatum = edGeburtsdatum->date();
    r.RentenEintrittsAlter = edEintrittsalter->text().toInt();
    r.Inflation = LeseZahl(edInflation);
    r.AnspruchSteigerung = LeseZahl(edSteigerung);
    r.Einkommen = LeseZahl(edEinkommen);
    r.Rentenanspruch = LeseZahl(edAnspruch);
    r.RentenAnpassung = LeseZahl(edAnpassung);
    r.Zinssatz = LeseZahl(edZinssatz);
    r.Rentenlaufzeit = edRentenlaufzeit->text().toInt();
    r.Eigenkapital = LeseZahl(edEigenkapital);
    edLaufzeit->setText(QString::number(r.Laufzeit()));
    edOhneVerzehr->setText(Zahl(r.KapitalOhneVerzehr(), QStringLiteral(" €")));
    edMitVerzehr->setText(Zahl(r.KapitalMitVerzehr(), QStringLiteral(" €")));
    edLueckeAktuell->setText(Zahl(r.RentenlueckeAktuell(), QStringLiteral(" €")));
    edLueckeAktuell2->setText(edLueckeAktuell->text());
    edEinkommenZukunft->setText(Zahl(r.EinkommenZukunft(), QStringLiteral(" €")));
    edAnspruchZukunft->setText(Zahl(r.RentenanspruchZukunft(), QStringLiteral(" €")));
    edLueckeZukunft->setText(Zahl(r.RentenlueckeZukunft(), QStringLiteral(" €")));
    edLueckeZukunft2->setText(edLueckeZukunft->text());
    UpdateButtons();
}

bool TdlgAltersVorsorgeRechner::HasNextPage(QWidget* page)
{
    if (page == SeitePerson)
        return m_rechner.Laufzeit() > 0;
    if (page == SeiteEinkommen)
        return m_rechner.Einkommen > 0 && m_rechner.Rentenanspruch > 0;
    return false;
}

bool TdlgAltersVorsorgeRechner::QueryCanGoNext(QWidget* page)
{
    return HasNextPage(page);
}

bool TdlgAltersVorsorgeRechner::IsFinishPage(QWidget* page)
{
    return page == SeiteKapital && std::abs(m_rechner.KapitalOhneVerzehr() * m_rechner.KapitalMitVerzehr()) >= 0.01;
}

void TdlgAltersVorsorgeRechner::InitPage(int direction, QWidget* oldPage, QWidget* newPage)
{
    TdlgPXAssistent::InitPage(direction, oldPage, newPage);
    if (newPage == SeitePerson)
        edGeburtsdatum->setFocus();
    else if (newPage == SeiteEinkommen)
        edEinkommen->setFocus();
    else if (newPage == SeiteKapital)
        edZinssatz->setFocus();
}

bool ExecAltersVorsorgeRechner(TAltersvorsorgeRechner& rechner)
{
    TdlgAltersVorsorgeRechner dlg(shell::MainWindow());
    dlg.Fuellen(rechner);
    if (!dlg.Execute())
        return false;
    rechner.Assign(dlg.Rechner());
    return true;
}

TFormAltersvorsorge::TFormAltersvorsorge(QWidget* parent) : TPXForm(QStringLiteral("FormAltersvorsorge"), parent)
{
    Page::Register(this);
    setWindowTitle(QStringLiteral("Altersvorsorge"));
    const shell::TPageFrame frame =
        shell::BuildPageFrame(this, QStringLiteral("FormPanel"), shell::TPageHeading{.Text = QStringLiteral("Altersvorsorge"), .Name = {}}, shell::TPageFrameStyle::Spaced);
    FormPanel = frame.Panel;
    QVBoxLayout* v = frame.Column;
    lblZusammenfassung = new QLabel(FormPanel);
    lblZusammenfassung->setObjectName(QStringLiteral("lblZusammenfassung"));
    lblZusammenfassung->setTextFormat(Qt::RichText);
    lblZusammenfassung->setWordWrap(true);
    connect(lblZusammenfassung, &QLabel::linkActivated, this, [this](const QString& link) { OnAnchor(link); });
    v->addWidget(lblZusammenfassung);
    gridProdukte = new QTableWidget(0, 2, FormPanel);
    gridProdukte->setObjectName(QStringLiteral("gridProdukte"));
    gridProdukte->setHorizontalHeaderLabels({QStringLiteral("Produkt"), QStringLiteral("Beschreibung")});
    gridProdukte->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridProdukte->setSelectionMode(QAbstractItemView::SingleSelection);
    gridProdukte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridProdukte->verticalHeader()->hide();
    gridProdukte->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    gridProdukte->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: rgb(255, 213, 149); color: black; }"));
    gridProdukte->installEventFilter(this);
    connect(gridProdukte, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ProduktHilfe(row); });
    v->addWidget(gridProdukte, 1);
    auto* fuss = new QLabel(QStringLiteral("* Die Angaben beruhen auf dem Gesetzesstand von 2005. Ergebnisse der Rentenlückenschätzung ohne Gewähr."), FormPanel);
    fuss->setWordWrap(true);
    v->addWidget(fuss);
}

TFormAltersvorsorge::~TFormAltersvorsorge() { Page::Unregister(this); }

bool TFormAltersvorsorge::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == gridProdukte && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ProduktHilfe(gridProdukte->currentRow());
            return true;
        }
    }
    // Measured once the list has laid out its viewport at the new size.
    if (watched == gridProdukte && event->type() == QEvent::Resize && gridProdukte->rowCount() > 0)
        QTimer::singleShot(0, this, [this] { ProduktSpalteEinpassen(); });
    return TPXForm::eventFilter(watched, event);
}

void TFormAltersvorsorge::ShowPage()
{
    try {
        shell::SetCurrentFormName(QStringLiteral("FormAltersvorsorge"));
        TObjHistory& h = Page::BeginEntry(QStringLiteral("Altersvorsorge"), [](qintptr) { frmAltersvorsorge::showForm(); });
        h.SetParam(0);
        h.AddHistory(FormPanel);
        Arbeitsbereich();
        const QList<TVorsorgeProdukt>& p = VorsorgeProdukte();
        gridProdukte->setRowCount(int(p.size()));
        for (int i = 0; i < p.size(); ++i) {
            auto* t = new QTableWidgetItem(p[i].Titel);
            t->setData(Qt::UserRole, p[i].ID);
            gridProdukte->setItem(i, 0, t);
            gridProdukte->setItem(i, 1, new QTableWidgetItem(p[i].Beschreibung));
        }
        ProduktSpalteEinpassen();
        gridProdukte->selectRow(0);
        Zusammenfassung();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormAltersvorsorge.Init"));
    }
}

void TFormAltersvorsorge::ProduktSpalteEinpassen()
{
    // A product's name wraps between its words but never cuts one ("Rentenversicherung"): the column
    // is as wide as the longest word (up to half the list, the description keeps the rest) and each
    // row as tall as its name's lines.
    const QFontMetrics fm(gridProdukte->font());
    const int rand = 2 * (gridProdukte->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, gridProdukte) + 1) + 8;
    int breite = fm.horizontalAdvance(gridProdukte->horizontalHeaderItem(0)->text()) + rand;
    for (int r = 0; r < gridProdukte->rowCount(); ++r)
        for (const QString& wort : gridProdukte->item(r, 0)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            breite = std::max(breite, fm.horizontalAdvance(wort) + rand);
    breite = std::min(breite, std::max(fm.horizontalAdvance(gridProdukte->horizontalHeaderItem(0)->text()) + rand, gridProdukte->viewport()->width() / 2));
    gridProdukte->setColumnWidth(0, breite);
    for (int r = 0; r < gridProdukte->rowCount(); ++r) {
        const QRect name = fm.boundingRect(QRect(0, 0, breite - rand, 10000), Qt::TextWordWrap, gridProdukte->item(r, 0)->text());
        gridProdukte->setRowHeight(r, std::max(gridProdukte->verticalHeader()->defaultSectionSize(), name.height() + 8));
    }
}

void TFormAltersvorsorge::Arbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormAltersvorsorge> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, this);
    w.AddItemEx(-1, QString(), QStringLiteral("Altersvorsorge"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("mUebersicht"), QStringLiteral("Übersicht"), true, true);
    w.AddItemEnabled(0, QStringLiteral("mRentenrechner"), QStringLiteral("Rentenrechner"), true, true);
    if (shell::TProgrammbefehle::Instance().IsRegistered(QStringLiteral("mFoerderrechner")))
        w.AddItemEnabled(0, QStringLiteral("mFörderrente"), QStringLiteral("Förderrente"), true, true);
    w.SetTitle(QStringLiteral("Altersvorsorge"));
    w.Render();
}

void TFormAltersvorsorge::Zusammenfassung()
{
    lblZusammenfassung->setText(AltersvorsorgeZusammenfassung(Rechner));
}

bool TFormAltersvorsorge::OnAnchor(const QString& anchor)
{
    if (anchor == QStringLiteral("mRentenlücke") || anchor == QLatin1String("mRentenrechner")) {
        if (ExecAltersVorsorgeRechner(Rechner))
            Zusammenfassung();
        return true;
    }
    if (anchor == QStringLiteral("mFörderrente"))
        return shell::DispatchCommand(QStringLiteral("mFoerderrechner"));
    return anchor == QLatin1String("mUebersicht") || anchor == QLatin1String("mBerechnen");
}

void TFormAltersvorsorge::ProduktHilfe(int row)
{
    const QList<TVorsorgeProdukt>& p = VorsorgeProdukte();
    if (row < 0 || row >= p.size())
        return;
    shell::OpenHelpAddress(QStringLiteral("PX-AV.chm::/") + p[row].Thema + QStringLiteral(".htm"));
}

TFormAltersvorsorge* FormAltersvorsorge() { return Page::Form(); }

namespace frmAltersvorsorge {
QWidget* generateForm() { return Page::GenerateLogged(QStringLiteral("frmAltersvorsorge.generateForm")); }
void showForm() { Page::Show(); }
void destroyForm() { Page::Destroy(); }
} // namespace frmAltersvorsorge

} // namespace px::household
