#include "household/pension/frmTarifvergleichPX.h"

#include "household/pension/frmFoerderung.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uShellGlobals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace px::household {

using namespace rente;
using shell::TObjArbeitsbereich;
using shell::TObjHistory;

namespace {

QPointer<TFormTarifvergleichPX>& Instance()
{
    static QPointer<TFormTarifvergleichPX> p;
    return p;
}

const QString kWarten = QStringLiteral("B i t t e   w a r t e n . . .");

QString Betrag(double v, bool da)
{
    return da ? germanLocale().toString(v, 'f', 2) + QStringLiteral(" €") : QString();
}

QString Prozent(double v, bool da)
{
    return da ? germanLocale().toString(v, 'f', 2) + QStringLiteral(" %") : QString();
}

// The household when nothing is stored yet: one employee of 1970 with 30,000 euros.
TFoerderStand StandardHaushalt()
{
    TFoerderStand s;
    s.bSingle = true;
    s.bEheMitKindern = false;
    s.bVertrag = {true, false};
    s.Beruf = {1, -1};
    s.Vorname[0] = QStringLiteral("Person");
    s.Nachname[0] = QStringLiteral("1");
    s.Geburtsdatum[0] = QDate(1970, 1, 1);
    s.Bruttoeinkommen[0] = 30000;
    s.SteuerEinkommen[0] = 24000;
    s.bVertrag[0] = true;
    s.BeitragsArt[0] = 2;
    s.Vertragsbeginn = QDate(dateFromDayNumber(todayDayNumber()).year() + 1, 1, 1);
    return s;
}

} // namespace

TFormTarifvergleichPX::TFormTarifvergleichPX(QWidget* parent) : TPXForm(QStringLiteral("FormTarifvergleichPX"), parent)
{
    Instance() = this;
    setWindowTitle(QStringLiteral("Tarifübersicht"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    FormPanel = new QWidget(this);
    FormPanel->setObjectName(QStringLiteral("FormPanel"));
    outer->addWidget(FormPanel);
    auto* v = new QVBoxLayout(FormPanel);
    lblTitel = new QLabel(QStringLiteral("Tarifübersicht"), FormPanel);
    QFont f = lblTitel->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblTitel->setFont(f);
    v->addWidget(lblTitel);
    auto* einstellungen = new QHBoxLayout;
    einstellungen->addWidget(new QLabel(QStringLiteral("Welche Wertentwicklung pro Jahr erwarten Sie auf dem Aktienmarkt?"), FormPanel));
    cmbWertentwicklung = new QComboBox(FormPanel);
    cmbWertentwicklung->setObjectName(QStringLiteral("cmbWertentwicklung"));
    cmbWertentwicklung->addItems({QStringLiteral("vorsichtig (3%)"), QStringLiteral("ausgeglichen (5%)"), QStringLiteral("risikobereit (7%)")});
    cmbWertentwicklung->setCurrentIndex(1);
    einstellungen->addWidget(cmbWertentwicklung);
    chkInaktive = new QCheckBox(QStringLiteral("Inaktive Tarife ausblenden"), FormPanel);
    chkInaktive->setObjectName(QStringLiteral("chkInaktive"));
    einstellungen->addWidget(chkInaktive);
    einstellungen->addStretch(1);
    v->addLayout(einstellungen);
    lblHinweis = new QLabel(FormPanel);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setWordWrap(true);
    lblHinweis->setTextFormat(Qt::PlainText);
    v->addWidget(lblHinweis);
    gridVergleich = new QTableWidget(0, 10, FormPanel);
    gridVergleich->setObjectName(QStringLiteral("gridVergleich"));
    gridVergleich->setHorizontalHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Anbieter"), QStringLiteral("Art"), QStringLiteral("Tarif"),
                                              QStringLiteral("Rendite auf Gesamtbeitrag"), QStringLiteral("Rendite auf Eigenbeitrag"),
                                              QStringLiteral("Prognostiziertes Gesamtkapital"), QStringLiteral("Garantiertes Kapital"),
                                              QStringLiteral("Prognostizierte monatliche Gesamtrente im 1.Jahr"),
                                              QStringLiteral("Garantierte monatliche Rente")});
    gridVergleich->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridVergleich->setSelectionMode(QAbstractItemView::SingleSelection);
    gridVergleich->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridVergleich->verticalHeader()->hide();
    gridVergleich->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(gridVergleich, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ShowVertragsdetails(row); });
    v->addWidget(gridVergleich, 1);
    // One single-shot timer: changes within 400 ms give one computation.
    Timer.setSingleShot(true);
    Timer.setInterval(400);
    connect(&Timer, &QTimer::timeout, this, &TFormTarifvergleichPX::Berechnen);
    connect(cmbWertentwicklung, &QComboBox::currentIndexChanged, this, &TFormTarifvergleichPX::Aendern);
    connect(chkInaktive, &QCheckBox::toggled, this, &TFormTarifvergleichPX::Aendern);
    try {
        m_av = std::make_unique<TAVProxy>();
        m_vergleich = std::make_unique<TTarifvergleich>(*m_av);
        m_assistent = std::make_unique<TdlgFoerderung>(*m_av, this);
    } catch (const EAVFehler& e) {
        // Without the calculator the page stays empty; the rest of the program goes on.
        lblHinweis->setText(QStringLiteral("Die Förderrente ist nicht verfügbar: ") + e.Text());
        cmbWertentwicklung->setEnabled(false);
        chkInaktive->setEnabled(false);
        gridVergleich->setEnabled(false);
    }
}

TFormTarifvergleichPX::~TFormTarifvergleichPX()
{
    if (Instance() == this)
        Instance() = nullptr;
}

void TFormTarifvergleichPX::ShowPage()
{
    try {
        shell::SetCurrentFormName(QStringLiteral("FormTarifvergleichPX"));
        TObjHistory& h = TObjHistory::Instance();
        h.SetCreateProc([](shell::TObjHistoryElement&) { return frmTarifvergleichPX::generateForm(); });
        h.SetDestroyProc([](shell::TObjHistoryElement&) { frmTarifvergleichPX::destroyForm(); });
        h.SetName(QStringLiteral("Förderrente"));
        h.SetShowProc([](qintptr) { frmTarifvergleichPX::showForm(); });
        h.SetParam(0);
        h.AddHistory(FormPanel);
        if (!m_av) {
            Arbeitsbereich();
            return;
        }
        DatenVorhanden = LadeFoerderStand(Stand, Seite) && m_assistent->LoadFromRecord(Stand);
        if (!DatenVorhanden) {
            Stand = StandardHaushalt();
            Seite = TFoerderSeitenwerte{};
            Arbeitsbereich();
            // Nothing stored yet: the assistant asks for the household; cancelled, a sample household is shown.
            ExecuteAssistent(true);
        }
        {
            const QSignalBlocker b(cmbWertentwicklung);
            cmbWertentwicklung->setCurrentIndex(std::clamp(Seite.RisikoNeigung, 0, 2));
        }
        const int p = Stand.bVertrag[0] ? 0 : 1;
        lblTitel->setText(QStringLiteral("Tarifübersicht für ") + Stand.Vorname[size_t(p)] + QLatin1Char(' ') + Stand.Nachname[size_t(p)]);
        Arbeitsbereich();
        Berechnen();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormTarifvergleichPX.PXInit"));
    }
}

void TFormTarifvergleichPX::Aendern()
{
    if (!m_vergleich)
        return;
    Seite.RisikoNeigung = cmbWertentwicklung->currentIndex();
    DatenVorhanden = true;
    if (m_vergleich->Laeuft())
        m_vergleich->Neustart();
    Timer.start();
}

void TFormTarifvergleichPX::Berechnen()
{
    if (!m_vergleich)
        return;
    Timer.stop();
    m_vergleich->InaktiveAusblenden = chkInaktive->isChecked();
    lblHinweis->setText(kWarten);
    try {
        const TEingaben e = VergleichsEingaben(*m_av, Stand, m_assistent->Listen(), Seite, 0).Eingaben;
        m_vergleich->Berechne(e);
        lblHinweis->clear();
    } catch (const EStreamFehler& f) {
        lblHinweis->setText(f.Text());
    }
    Fuellen();
    if (m_vergleich->NimmNeustart())
        Timer.start();
}

void TFormTarifvergleichPX::Fuellen()
{
    const std::vector<TVergleichszeile>& z = m_vergleich->Zeilen();
    // Best yield on the total contribution first; rows without figures at the end.
    std::vector<int> folge(z.size());
    for (size_t i = 0; i < folge.size(); ++i)
        folge[i] = int(i);
    std::stable_sort(folge.begin(), folge.end(), [&z](int a, int b) {
        const TVergleichszeile& x = z[size_t(a)];
        const TVergleichszeile& y = z[size_t(b)];
        if (x.HatWerte != y.HatWerte)
            return x.HatWerte;
        return x.Rendite_Gesamtbeitrag > y.Rendite_Gesamtbeitrag;
    });
    gridVergleich->setSortingEnabled(false);
    gridVergleich->setRowCount(int(z.size()));
    for (int zeile = 0; zeile < int(z.size()); ++zeile) {
        const int r = folge[size_t(zeile)];
        const TVergleichszeile& x = z[size_t(r)];
        const QStringList texte{QString::number(zeile + 1), x.Anbieter, x.Art, x.Tarif,
                                Prozent(x.Rendite_Gesamtbeitrag, x.HatWerte), Prozent(x.Rendite_Eigenbeitrag, x.HatWerte),
                                Betrag(x.Kapital_prognose, x.HatWerte), Betrag(x.Kapital_garantiert, x.HatWerte),
                                Betrag(x.Rente_prognose_1Jahr, x.HatWerte), Betrag(x.Rente_garantiert, x.HatWerte)};
        for (int c = 0; c < texte.size(); ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            item->setData(Qt::UserRole, r);
            if (c == 3 && !x.Fehlertext.isEmpty())
                item->setToolTip(x.Fehlertext);
            gridVergleich->setItem(zeile, c, item);
        }
    }
}

void TFormTarifvergleichPX::ShowVertragsdetails(int row)
{
    if (!m_av || !m_vergleich || row < 0 || row >= gridVergleich->rowCount())
        return;
    const int index = gridVergleich->item(row, 0)->data(Qt::UserRole).toInt();
    if (index < 0 || index >= int(m_vergleich->Zeilen().size()))
        return;
    const TVergleichszeile z = m_vergleich->Zeilen()[size_t(index)];
    QDialog d(this);
    d.setObjectName(QStringLiteral("dlgAnbieterDetails"));
    d.setWindowTitle(QStringLiteral("Details zum Anbieter ..."));
    auto* v = new QVBoxLayout(&d);
    auto* info = new QLabel(&d);
    info->setObjectName(QStringLiteral("lblAnbieter"));
    info->setTextFormat(Qt::RichText);
    info->setOpenExternalLinks(false);
    connect(info, &QLabel::linkActivated, &d, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    auto* fragen = new QTableWidget(0, 2, &d);
    fragen->setObjectName(QStringLiteral("gridFragen"));
    fragen->setHorizontalHeaderLabels({QStringLiteral("Frage"), QStringLiteral("Antwort")});
    fragen->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QString text;
    try {
        if (z.AnbieterID != 0 || z.BanksparplanID != 0 || z.FondssparplanID != 0) {
            const TAnbieterDaten a = z.AnbieterID != 0 ? m_av->Anbieterdaten(z.AnbieterID) : m_av->SparplanAnbieter(z.BanksparplanID, z.FondssparplanID);
            const QString web = SichereAdresse(a.Internet, false);
            const QString mail = SichereAdresse(a.EMail, true);
            text = QStringLiteral("<b>Name:</b> ") + a.Name.toHtmlEscaped() + QStringLiteral("<br><b>Internet:</b> ") +
                   (web.isEmpty() ? a.Internet.toHtmlEscaped()
                                  : QStringLiteral("<a href=\"%1\">%2</a>").arg(web.toHtmlEscaped(), a.Internet.toHtmlEscaped())) +
                   QStringLiteral("<br><b>EMail:</b> ") +
                   (mail.isEmpty() ? a.EMail.toHtmlEscaped()
                                   : QStringLiteral("<a href=\"%1\">%2</a>").arg(mail.toHtmlEscaped(), a.EMail.toHtmlEscaped())) +
                   QStringLiteral("<br><b>Telefon:</b> ") + a.Telefon.toHtmlEscaped();
        } else {
            text = QStringLiteral("<b>Name:</b> Keine Informationen vorhanden");
        }
        const auto zeile = [fragen](const QString& f, const QString& a) {
            const int r = fragen->rowCount();
            fragen->insertRow(r);
            fragen->setItem(r, 0, new QTableWidgetItem(f));
            fragen->setItem(r, 1, new QTableWidgetItem(a));
        };
        if (z.TarifID != 0) {
            const int art = EnumOrdinal(TMM_ProduktArt, z.ProduktArt);
            const TLeistungsfragen q = m_av->Leistungsfragen(std::max(art, 0));
            TLeistungsantworten antworten = m_av->Tarifantworten(z.TarifID, z.StrategieID);
            const TLeistungsantworten weitere = m_av->Leistungsantworten(z.TarifID);
            antworten.insert(antworten.end(), weitere.begin(), weitere.end());
            for (const TLeistungsantwort& a : antworten)
                for (const TLeistungsfrage& f : q)
                    if (f.ID == a.FrageID)
                        zeile(f.Frage, a.Antwort);
        } else if (z.BanksparplanID != 0 || z.FondssparplanID != 0) {
            const auto k = m_av->SparplanFragen(z.BanksparplanID, z.FondssparplanID);
            for (int i = 0; i < k->Count(); ++i)
                zeile((*k)[i].Frage, (*k)[i].Antwort);
        }
    } catch (const EStreamFehler& e) {
        MsgBox(e.Text(), mtError, mbOk);
        return;
    }
    const QString hinweis = z.Fehlertext.isEmpty() && z.TarifID == 0 && z.BanksparplanID == 0 && z.FondssparplanID == 0
                                ? QStringLiteral("Es stehen keine Informationen zur Verfügung")
                                : z.Fehlertext;
    text += QStringLiteral("<br><br><b>Hinweise zum Vertrag</b><br>") + hinweis.toHtmlEscaped();
    info->setText(text);
    v->addWidget(info);
    v->addWidget(fragen, 1);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, &d);
    connect(ok, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    v->addWidget(ok);
    d.resize(560, 420);
    d.exec();
}

void TFormTarifvergleichPX::Arbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormTarifvergleichPX> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, this);
    const bool da = m_av != nullptr;
    w.AddItemEx(-1, QString(), QStringLiteral("Förderrechner"), true, 0);
    w.AddItemEnabled(40, QStringLiteral("mNeu"), QStringLiteral("Neu"), true, da);
    w.AddItemEnabled(43, QStringLiteral("mBearbeiten"), QStringLiteral("Bearbeiten"), true, da && DatenVorhanden);
    w.AddItemEx(-1, QString(), QStringLiteral("Tarifübersicht"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("mVertragsdetails"), QStringLiteral("Vertragsdetails..."), true, da);
    w.AddItemEnabled(0, QStringLiteral("mZulagenantrag"), QStringLiteral("Zulagenantrag..."), true, da);
    w.SetTitle(QStringLiteral(" Förderrechner"));
    w.Render();
}

bool TFormTarifvergleichPX::ExecuteAssistent(bool neu)
{
    if (!m_av)
        return false;
    if (!m_assistent->ExecuteAssistent(neu))
        return false;
    Stand = m_assistent->SaveToRecord();
    Seite.BeitragPerson = {0, 0};
    Seite.IndividualBetragNutzen = {false, false};
    DatenVorhanden = true;
    const int p = Stand.bVertrag[0] ? 0 : 1;
    lblTitel->setText(QStringLiteral("Tarifübersicht für ") + Stand.Vorname[size_t(p)] + QLatin1Char(' ') + Stand.Nachname[size_t(p)]);
    Arbeitsbereich();
    return true;
}

bool TFormTarifvergleichPX::OnAnchor(const QString& anchor)
{
    if (anchor == QLatin1String("mNeu") || anchor == QLatin1String("mBearbeiten")) {
        if (ExecuteAssistent(anchor == QLatin1String("mNeu")))
            Berechnen();
        return true;
    }
    if (anchor == QLatin1String("mVertragsdetails")) {
        ShowVertragsdetails(gridVergleich->currentRow());
        return true;
    }
    if (anchor == QLatin1String("mZulagenantrag")) {
        MsgBox(QStringLiteral("Denken Sie an den Zulagenantrag! Die Zulagen werden nicht automatisch gezahlt. Es reicht nicht, einen "
                              "Fördervertrag abzuschließen. Sie müssen einen Zulagenantrag stellen. Diesen Zulagenantrag bekommen Sie zu "
                              "Beginn des Folgejahres von Ihrem Anbieter zugeschickt. Füllen Sie ihn möglichst schnell aus und schicken Sie "
                              "ihn zurück an den Anbieter, damit die Zulagen möglichst schnell Ihrer Förderrente gutgeschrieben werden und "
                              "verzinst werden können. "),
               mtInformation, mbOk);
        return true;
    }
    return false;
}

void TFormTarifvergleichPX::Speichern()
{
    if (DatenVorhanden && m_av)
        SpeichereFoerderStand(Stand, Seite);
}

TFormTarifvergleichPX* FormTarifvergleichPX()
{
    return Instance().data();
}

namespace frmTarifvergleichPX {

QWidget* generateForm()
{
    try {
        return shell::DockedForm(FormTarifvergleichPX(), TObjHistory::Instance().Host())->FormPanel;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("frmTarifvergleichPX.generateForm"));
        return nullptr;
    }
}

void showForm()
{
    if (TFormTarifvergleichPX* f = FormTarifvergleichPX())
        f->ShowPage();
}

void destroyForm()
{
    if (TFormTarifvergleichPX* f = FormTarifvergleichPX()) {
        f->Speichern();
        Instance() = nullptr;
        f->deleteLater();
    }
}

} // namespace frmTarifvergleichPX

} // namespace px::household
