/*
 * Lets the user browse the mortgage offers of the conditions file and take one over into a credit
 * block. The list dialog loads the offers for one interest period, shows the selected lender's
 * contact lines and writes the chosen row into the caller's block. From there the details window
 * opens with its own list of offers and turns the current record into caption/value pages. Those
 * same pairs feed the screen and the text report, while printing uses pictures of the tab pages.
 * The free helper functions build, fill and photograph such pages, and both entry functions first
 * need the tariff database open.
 */
#include "financing/calculators/tariffs/frmHypoKonditionen.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/financing/uDBModule.h"
#include "data/financing/uFinanzDb.h"
#include "data/financing/uZinskonditionen.h"
#include "financing/calculators/prints/DruckDlg.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/engine/uKreditObjects.h"

#include <QButtonGroup>
#include <QSignalBlocker>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace px {

using data::financing::HypoTarifText;

namespace {

// Zero and negative values count as not given and appear as "-"; 4.5 becomes "4,50 %" whatever the
// system locale.
QString Prozent(double v)
{
    return v > 0 ? QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', 2) + QStringLiteral(" %") : QStringLiteral("-");
}

// An address of the tariff data as a link; the text is shown as it stands, never as markup.
void zeigeLink(QLabel* label, const QUrl& url, const QString& text)
{
    // Rich text applies to both branches below, so the branch without a link has to escape its
    // text as well.
    label->setTextFormat(Qt::RichText);
    // The URL is percent-encoded and then HTML-escaped, so a quote in the data cannot end the href
    // attribute early.
    label->setText(url.isValid() && !url.isEmpty() ? QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), text.toHtmlEscaped())
                                                   : text.toHtmlEscaped());
    // With this off, QLabel emits linkActivated instead of opening the link itself, which lets the
    // handler from TarifKontaktAnlegen check the scheme first.
    label->setOpenExternalLinks(false);
}

} // namespace

// The captions must come in the order phone, fax, e-mail, web. A list that is too short gives
// empty captions, because value() returns a default text past the end.
TTarifKontakt TarifKontaktAnlegen(QWidget* fenster, QFormLayout* zeilen, const QStringList& captions)
{
    TTarifKontakt k;
    // These pointers to the struct's fields run parallel to the object names below, so one loop
    // fills all four; keep both arrays in the same order.
    QLabel** labels[] = {&k.Tel, &k.Fax, &k.EMail, &k.Internet};
    static const char* const namen[] = {"LbTel", "LbFax", "LbEMail", "LbInternet"};
    for (int i = 0; i < 4; ++i) {
        *labels[i] = new QLabel(fenster);
        (*labels[i])->setObjectName(QString::fromLatin1(namen[i]));
        zeilen->addRow(captions.value(i), *labels[i]);
    }
    // The window is the context object, so the connections end with it. A link whose scheme is
    // none of the three is silently ignored.
    for (QLabel* l : {k.EMail, k.Internet})
        QObject::connect(l, &QLabel::linkActivated, fenster, [](const QString& link) {
            const QUrl url(link);
            const QString s = url.scheme().toLower();
            if (s == QLatin1String("mailto") || s == QLatin1String("http") || s == QLatin1String("https"))
                QDesktopServices::openUrl(url);
        });
    return k;
}

// For the two addresses the field is read twice: once to build the link target, once as the
// visible text. Where no valid URL results, the text still appears, but without a link.
void TarifKontaktZeigen(const TTarifKontakt& k, const std::function<QString(const char*)>& feld)
{
    k.Tel->setText(feld("F0-3"));
    k.Fax->setText(feld("F0-4"));
    zeigeLink(k.EMail, TarifMailAdresse(feld("F0-5")), feld("F0-5"));
    zeigeLink(k.Internet, TarifWebAdresse(feld("F0-6")), feld("F0-6"));
}

// Success is judged by asking IsOpen() again after the attempt. The returned pointer refers to the
// data module's own object, so callers must not delete it.
data::financing::TFinanzDb* Zinskonditionen()
{
    data::financing::TDBMod& mod = data::financing::DBMod();
    if (!mod.Zins().IsOpen())
        mod.OpenZinskonditionen();
    if (mod.Zins().IsOpen())
        return &mod.Zins();
    MsgBox(QStringLiteral("Die Datei der Zinskonditionen konnte nicht geöffnet werden."), mtError, mbOk);
    return nullptr;
}

// Database and block are held by reference and must outlive the dialog. The block's Variabel flag
// decides here which period buttons exist.
THypoKonditionen::THypoKonditionen(data::financing::TFinanzDb& db, TKreditHypoObject& block, QWidget* parent)
    : shell::TPXForm(QStringLiteral("HypoKonditionen"), parent), m_db(db), m_block(block)
{
    setWindowTitle(QStringLiteral("Aktuelle Zinskonditionen"));
    auto* layout = new QVBoxLayout(this);
    RGZinsBindung = new QGroupBox(QStringLiteral(" Zinsbindung "), this);
    auto* rg = new QHBoxLayout(RGZinsBindung);
    ZinsBindungGruppe = new QButtonGroup(this);
    const QStringList items = block.Variabel ? QStringList{QStringLiteral("variabel")}
                                             : QStringList{QStringLiteral("5 Jahre"), QStringLiteral("10 Jahre"), QStringLiteral("15 Jahre")};
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], RGZinsBindung);
        rg->addWidget(b);
        // The button id equals the list position, and idClicked hands it to SetPeriode unchanged:
        // "10 Jahre" has id 1 and so selects period 1.
        ZinsBindungGruppe->addButton(b, i);
    }
    ZinsBindungGruppe->button(0)->setChecked(true);
    layout->addWidget(RGZinsBindung);

    m_modell = new THypoTarifModell(this);
    OutLookDBGrid1 = new QTableView(this);
    OutLookDBGrid1->setModel(m_modell);
    OutLookDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    OutLookDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    OutLookDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    OutLookDBGrid1->verticalHeader()->hide();
    OutLookDBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(OutLookDBGrid1, 1);

    auto* kontakt = new QFormLayout;
    const TTarifKontakt k = TarifKontaktAnlegen(
        this, kontakt, {QStringLiteral("Telefon:"), QStringLiteral("Telefax:"), QStringLiteral("E-Mail:"), QStringLiteral("Internet:")});
    LbTel = k.Tel;
    LbFax = k.Fax;
    LbEMail = k.EMail;
    LbInternet = k.Internet;
    layout->addLayout(kontakt);

    auto* buttons = new QHBoxLayout;
    btnDetails = new QPushButton(QStringLiteral("&Details"), this);
    btnUebernehmen = new QPushButton(QStringLiteral("&Übernehmen"), this);
    btnAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    buttons->addWidget(btnDetails);
    buttons->addStretch();
    buttons->addWidget(btnUebernehmen);
    buttons->addWidget(btnAbbrechen);
    layout->addLayout(buttons);
    btnUebernehmen->setDefault(true);

    connect(ZinsBindungGruppe, &QButtonGroup::idClicked, this, &THypoKonditionen::SetPeriode);
    // setModel() gives the view a new selection model, so this connection has to come after it;
    // setting another model later would leave it attached to the old one.
    connect(OutLookDBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { zeigeKontakt(); });
    connect(OutLookDBGrid1, &QTableView::doubleClicked, this, [this] { Uebernehmen(); });
    connect(btnUebernehmen, &QPushButton::clicked, this, &THypoKonditionen::Uebernehmen);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnDetails, &QPushButton::clicked, this, &THypoKonditionen::Details);
    resize(640, 480);
    // The first load comes last because it uses the period buttons, the table and the contact
    // labels created above.
    SetPeriode(0);
}

// The QPointer is null once the details window has been deleted, so only one that still exists
// gets closed.
THypoKonditionen::~THypoKonditionen()
{
    if (m_details)
        m_details->close();
}

// For a variable block the index is ignored and period 3 is loaded. Otherwise the index is
// clamped, so 7 becomes 2 (15 years) and -1 becomes 0.
void THypoKonditionen::SetPeriode(int index)
{
    m_periode = m_block.Variabel ? 3 : std::clamp(index, 0, 2);
    // Period 3 has no button of its own: a variable block's single button carries id 0. The check
    // matters when code calls this method, since a user's click has already set the button.
    if (QAbstractButton* b = ZinsBindungGruppe->button(m_block.Variabel ? 0 : m_periode); b && !b->isChecked()) {
        const QSignalBlocker still(ZinsBindungGruppe);
        b->setChecked(true);
    }
    m_modell->SetTarife(LadeHypoTarife(m_db, m_periode));
    if (m_modell->rowCount() > 0)
        OutLookDBGrid1->setCurrentIndex(m_modell->index(0, 0));
    OutLookDBGrid1->setFocus();
    // An empty list sets no current row, so the contact lines are refreshed explicitly; otherwise
    // those of the previous period could remain.
    zeigeKontakt();
}

// The pointer leads into the model's list, so use it before SetPeriode loads another one. It is
// null when no row is current.
const THypoTarif* THypoKonditionen::Aktuell() const
{
    const int r = OutLookDBGrid1->currentIndex().row();
    return r >= 0 && r < int(Tarife().size()) ? &Tarife()[size_t(r)] : nullptr;
}

void THypoKonditionen::zeigeKontakt()
{
    const THypoTarif* t = Aktuell();
    // The labels are listed in the field order of TTarifKontakt. The column reader yields empty
    // texts without an offer, which clears all four lines.
    TarifKontaktZeigen({LbTel, LbFax, LbEMail, LbInternet},
                       [t](const char* c) { return t ? t->Wert(QString::fromLatin1(c)).toString() : QString(); });
}

// Both the button and a double click on a row end here.
void THypoKonditionen::Uebernehmen()
{
    // Nothing chosen is a cancel: the caller keeps its block and does not reload.
    const THypoTarif* t = Aktuell();
    if (!t) {
        reject();
        return;
    }
    const TFinanzSettings& s = FinanzSettings();
    UebernehmeTarif(*t, m_block, s.EuroFaktor(), s.GlobalEUKurs);
    accept();
}

// The details window starts with the period and lender current at this moment; without a selected
// row it gets an empty lender name.
void THypoKonditionen::Details()
{
    const THypoTarif* t = Aktuell();
    if (!m_details)
        m_details = new TDLGFMHHypoTarife(m_db, m_block.Variabel, m_periode, t ? t->Institut : QString(), this);
    // Closing deletes the window and thereby empties the QPointer, so the next call builds a new
    // one for the period and lender chosen by then.
    m_details->setAttribute(Qt::WA_DeleteOnClose);
    m_details->exec();
}

// For variable offers the given period is replaced by 3. The window opens on the first offer whose
// lender equals institut, or on row 0 if none matches.
TDLGFMHHypoTarife::TDLGFMHHypoTarife(data::financing::TFinanzDb& db, bool variabel, int periode, const QString& institut, QWidget* parent)
    : shell::TPXForm(QStringLiteral("FMHHypoTarife"), parent), m_variabel(variabel), m_tarife(LadeAlleHypoTarife(db, variabel ? 3 : periode))
{
    setWindowTitle(QStringLiteral("Tarifkonditionen"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    m_seiten = TarifSeitenAnlegen(PageControl1, 3);
    layout->addWidget(PageControl1, 1);
    auto* nav = new QHBoxLayout;
    // The navigator's deltas become rows here. With five offers and row 2 current, -2 leads to 0,
    // -1 to 1, 1 to 3 and 2 to 4; Gehe keeps steps past either end in range.
    TarifNavigator(this, nav, [this](int delta) { Gehe(delta == -2 ? 0 : delta == 2 ? Zeilen() - 1 : m_zeile + delta); });
    LbNavigator = new QLabel(this);
    nav->addWidget(LbNavigator);
    nav->addStretch();
    auto* drucken = new QPushButton(QStringLiteral("&Drucken"), this);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    nav->addWidget(drucken);
    nav->addWidget(ok);
    layout->addLayout(nav);
    connect(drucken, &QPushButton::clicked, this, &TDLGFMHHypoTarife::Drucken);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    int start = 0;
    for (int i = 0; i < Zeilen(); ++i)
        if (m_tarife[size_t(i)].Institut == institut) {
            start = i;
            break;
        }
    resize(560, 520);
    // This must follow the creation of the pages and the navigator label, since Gehe fills both.
    Gehe(start);
}

// Rows out of range stop at the ends: with five offers, 5 becomes 4. The empty list needs its own
// branch because std::clamp is undefined when the upper bound (-1) lies below the lower one;
// m_zeile = -1 then means "no offer" to the other methods.
void TDLGFMHHypoTarife::Gehe(int row)
{
    if (m_tarife.empty()) {
        m_zeile = -1;
    } else {
        m_zeile = std::clamp(row, 0, Zeilen() - 1);
    }
    zeige();
}

// The pages are computed afresh from the current row on each call, so display and report cannot
// drift apart. Without an offer the list is empty; any page other than 0 and 1 yields the third.
QList<QPair<QString, QString>> TDLGFMHHypoTarife::Seite(int page) const
{
    QList<QPair<QString, QString>> out;
    if (m_zeile < 0)
        return out;
    const THypoTarif& t = m_tarife[size_t(m_zeile)];
    auto v = [&](const char* c) { return t.Wert(QString::fromLatin1(c)); };
    // Passes the column's name along with its value to HypoTarifText; n names an optional second
    // column whose value goes with it, as with F0-18 and F0-19.
    auto txt = [&](const char* c, const char* n = nullptr) {
        return HypoTarifText(QString::fromLatin1(c), v(c), n ? v(n) : QVariant());
    };
    // The captions contain umlauts, so they are read as UTF-8.
    auto add = [&](const char* caption, const QString& value) { out << qMakePair(QString::fromUtf8(caption), value); };
    if (page == 0) {
        add("Institut", t.Institut);
        add("Telefon", v("F0-3").toString());
        add("Telefax", v("F0-4").toString());
        add("E-Mail", v("F0-5").toString());
        add("Internet", v("F0-6").toString());
        add("Zinsbedingungen gelten seit dem", t.ZDatumText());
        add("Mindestdarlehen:", txt("F0-12"));
        add("Zins gilt ab", txt("F0-14"));
        add("Bei niedrigeren Krediten erfolgt", txt("F0-16") + QLatin1Char(' ') + Prozent(v("F0-17").toDouble()));
        // An offer may come without a block of rates, and the other branch dereferences it.
        if (!t.Block) {
            add("Konditionen", QStringLiteral("keine Angaben"));
        } else {
            // The numbers index the block's rate arrays and match the period numbering: 0 to 2 for
            // the fixed terms, 3 for variable. All three fixed terms are shown, whichever period
            // the offers were loaded for.
            const QList<QPair<int, const char*>> gruppen =
                m_variabel ? QList<QPair<int, const char*>>{{3, "variabel"}}
                           : QList<QPair<int, const char*>>{{0, "5 Jahre fest"}, {1, "10 Jahre fest"}, {2, "15 Jahre fest"}};
            for (const auto& [p, name] : gruppen)
                add(name, QStringLiteral("Nom. %1  Ausz. %2  Eff. %3")
                              .arg(Prozent(t.Block->Nominal[p]), Prozent(t.Block->Auszahlung[p]), Prozent(t.Block->Effektiv[p])));
            add("Bel.wert", Prozent(t.Block->ZB));
            add("Kaufpr.", Prozent(t.Block->ZK));
        }
    } else if (page == 1) {
        add("Ratenzahlung:", txt("F0-18", "F0-19"));
        add("Tilgungsverrechnung:", txt("F0-20", "F0-21"));
        add("Zinsverrechnung", txt("F0-53", "F0-54"));
        // The fee stands in a different column for variable offers than for fixed ones.
        add("Bearbeitungsgebühr", Prozent(v(m_variabel ? "F0-71" : "F0-22").toDouble()));
        add("Bereitstellungszinsen Neubau", Prozent(v("F0-28").toDouble()));
        add("bereitstellungszinsfrei", v("F0-29").toString() + QLatin1Char(' ') + txt("F0-30"));
        add("Bereitstellungszinsen Altbau", Prozent(v("F0-58").toDouble()));
        add("Wertermittlungskosten", v("F0-26").toString() + QLatin1Char(' ') + txt("F0-23"));
        add("Teilauszahlungszuschlag:", v("F0-32").toString() + QLatin1Char(' ') + txt("F0-31"));
        add("Auszahlungsmodus:", QStringLiteral("ab der %1. Rate %2 %3").arg(v("F0-33").toString(), txt("F0-34"), v("F0-35").toString()));
        add("Kontoführungsgebühr", v("F0-70").toString() + QLatin1Char(' ') + txt("F0-73"));
    } else {
        add("KfW-Programme", QStringLiteral("%1 / %2 / %3 / %4").arg(txt("F0-37"), txt("F0-38"), txt("F0-39"), txt("F0-40")));
        add("Sondertilgungen", txt("F0-36"));
        add("Fonds als Tilgungsersatz", QStringLiteral("%1 / %2 / %3").arg(txt("F0-47"), txt("F0-48"), txt("F0-49")));
        // The remarks are passed under the names B1 to B3 rather than under the column their value
        // comes from.
        add("Anmerkung:", HypoTarifText(QStringLiteral("B1"), v("F0-41")));
        add("Anmerkung zu KfW-Darlehen:", HypoTarifText(QStringLiteral("B2"), v("F0-46")));
        add("Weitere Bemerkungen:", HypoTarifText(QStringLiteral("B3"), v("F0-68")));
        add("Hinweis", QStringLiteral("Alle Angaben ohne Gewähr. Die Konditionen stellt der Datenlieferant zur Verfügung."));
    }
    return out;
}

// Call this after each change of m_zeile. The label counts from one, so row 0 of five reads "1 von
// 5".
void TDLGFMHHypoTarife::zeige()
{
    TarifSeitenFuellen(m_seiten, [this](int p) { return Seite(p); });
    LbNavigator->setText(m_zeile < 0 ? QStringLiteral("keine Angebote") : QStringLiteral("%1 von %2").arg(m_zeile + 1).arg(Zeilen()));
}

// Without an offer the report keeps its column headings but has no title and no rows. Page numbers
// count from one, as on the tabs.
TFinanzReport TDLGFMHHypoTarife::Report() const
{
    TFinanzReport r;
    r.Art = QStringLiteral("Tarifkonditionen");
    r.Spalten = {QStringLiteral("Seite"), QStringLiteral("Angabe"), QStringLiteral("Wert")};
    r.TextSpalten = {0, 1, 2};
    if (m_zeile < 0)
        return r;
    r.Titel = m_tarife[size_t(m_zeile)].Institut;
    for (int p = 0; p < 3; ++p)
        for (const auto& [caption, value] : Seite(p))
            r.Zeilen << QStringList{QString::number(p + 1), caption, value};
    return r;
}

QList<QImage> TDLGFMHHypoTarife::SeitenBilder()
{
    return TabSeitenBilder(PageControl1);
}

TBilderReport TDLGFMHHypoTarife::BilderReport()
{
    TBilderReport r;
    if (m_zeile < 0)
        return r;
    r.Titel = QStringLiteral("Tarifkonditionen ") + m_tarife[size_t(m_zeile)].Institut;
    r.Datum = formatDate(todayDayNumber());
    r.Bilder = SeitenBilder();
    return r;
}

void TDLGFMHHypoTarife::Drucken()
{
    if (m_zeile >= 0)
        ShowBilder(BilderReport(), this);
}

// The returned list follows the tab order, and every entry is a QScrollArea, which
// TarifSeitenFuellen relies on.
QList<QWidget*> TarifSeitenAnlegen(QTabWidget* tabs, int anzahl)
{
    QList<QWidget*> seiten;
    for (int p = 0; p < anzahl; ++p) {
        auto* scroll = new QScrollArea(tabs);
        scroll->setWidgetResizable(true);
        tabs->addTab(scroll, QStringLiteral("- Seite %1 -").arg(p + 1));
        seiten << scroll;
    }
    return seiten;
}

void TarifSeitenFuellen(const QList<QWidget*>& seiten, const std::function<QList<QPair<QString, QString>>(int)>& seite)
{
    for (int p = 0; p < seiten.size(); ++p) {
        auto* inhalt = new QWidget;
        auto* form = new QFormLayout(inhalt);
        for (const auto& [caption, value] : seite(p)) {
            auto* label = new QLabel(value);
            label->setWordWrap(true);
            // Plain text keeps Qt from detecting and rendering markup in the tariff data.
            label->setTextFormat(Qt::PlainText);
            form->addRow(caption, label);
        }
        // The cast holds only for pages from TarifSeitenAnlegen. setWidget() takes ownership of
        // the new content and deletes the old, so stepping through records does not pile up
        // widgets.
        static_cast<QScrollArea*>(seiten[p])->setWidget(inhalt);
    }
}

void TarifNavigator(QWidget* fenster, QHBoxLayout* nav, const std::function<void(int)>& gehe)
{
    const QList<QPair<const char*, int>> knoepfe = {{"|<", -2}, {"<", -1}, {">", 1}, {">|", 2}};
    for (const auto& [text, delta] : knoepfe) {
        auto* b = new QPushButton(QString::fromLatin1(text), fenster);
        b->setMaximumWidth(40);
        // In a dialog, push buttons are auto-default, so Enter could otherwise trigger a
        // navigation button.
        b->setAutoDefault(false);
        // The callback and the delta are captured by copy because the click comes long after this
        // function has returned.
        QObject::connect(b, &QPushButton::clicked, fenster, [gehe, delta = delta] { gehe(delta); });
        nav->addWidget(b);
    }
}

QList<QImage> TabSeitenBilder(QTabWidget* tabs)
{
    QList<QImage> bilder;
    const int aktiv = tabs->currentIndex();
    for (int p = 0; p < tabs->count(); ++p) {
        tabs->setCurrentIndex(p);
        QWidget* seite = tabs->currentWidget();
        // A page never shown yet gets its layout before the picture is taken.
        seite->ensurePolished();
        // A page may have no layout of its own, as with the scroll areas from TarifSeitenAnlegen.
        if (QLayout* l = seite->layout())
            l->activate();
        bilder << seite->grab().toImage();
    }
    tabs->setCurrentIndex(aktiv);
    return bilder;
}

// A file that cannot be opened looks like a cancel to the caller; the user has already seen the
// message from Zinskonditionen.
int ExecHypoKonditionen(TKreditHypoObject& block, QWidget* parent)
{
    data::financing::TFinanzDb* db = Zinskonditionen();
    if (!db) {
        return QDialog::Rejected;
    }
    THypoKonditionen dlg(*db, block, parent);
    return dlg.exec();
}

void ExecRAZHypoTarife(bool variabel, QWidget* parent)
{
    data::financing::TFinanzDb* db = Zinskonditionen();
    if (!db) {
        return;
    }
    // Period 0 loads the list for fixed offers; for variable ones the constructor replaces it.
    TDLGFMHHypoTarife dlg(*db, variabel, 0, QString(), parent);
    dlg.exec();
}

} // namespace px
