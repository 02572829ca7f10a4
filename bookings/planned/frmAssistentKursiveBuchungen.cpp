/*
 * Wizard that joins planned bookings to a real booking of the account in three pages: choose the
 * planned ones, choose the real one, choose the kind of join. The selection lives in m_kursiv
 * together with its count m_anzahl and its sum m_summe in cents, and these three have to move
 * together because button states, texts and the offered joins are derived from them. Entering page
 * 2 reads the candidates around the selected dates, entering page 3 works out the possible joins,
 * and DoFinish hands the IDs to the TKursivAbgleich. ExecAssistentKursiveBuchungen repeats the
 * dialog as long as the user wants to go on and updates the running balance at the end.
 */
#include "bookings/planned/frmAssistentKursiveBuchungen.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uHistory.h"
#include "shell/dialogs/frmMPInfo.h"
#include "shell/global/uShellGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace px::bookings {

using namespace px::shell;

namespace {

const QString kKopf = QStringLiteral("<B><FONT size=\"9\">Zuweisungsassistent</FONT></B><BR><IND x=\"10\">Kursive Buchungen manuell zuweisen");

TDzoBuchung* Buchungen() { return GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung); }

// A date of 0 or less means no date and gives an empty cell. The floor removes the time of day:
// 45000.75 is shown as day 45000.
QString Tag(double d) { return d > 0 ? formatDate(std::floor(d)) : QString(); }
QString Euro(double v) { return germanLocale().toString(v, 'f', 2) + QStringLiteral(" €"); }
// Two decimals, no thousands separator.
QString SummeText(std::int64_t cents) { return QString::number(double(cents) / 100.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" €"); }


QTableWidgetItem* Zelle(const QString& text, Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter)
{
    // The flags leave out Qt::ItemIsEditable, so the grids are read-only; a selection changes
    // through a click handler, not by typing. The item belongs to nobody until setItem hands it to
    // the table.
    auto* i = new QTableWidgetItem(text);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    i->setTextAlignment(ausrichtung);
    return i;
}

QTableWidgetItem* BetragZelle(double betrag)
{
    QTableWidgetItem* i = Zelle(Euro(betrag), Qt::AlignRight | Qt::AlignVCenter);
    // The colour follows the minus sign of the formatted text, so a cell is red exactly when the
    // reader sees a minus.
    if (i->text().contains(QLatin1Char('-')))
        i->setForeground(Qt::red);
    return i;
}

// The payee column when any row has a payee; else bank code and account number when any has one;
// else the purpose under "VZweck".
template <typename Z>
void SpaltenWahl(QTableWidget* g, const QList<Z>& zeilen, int empf, int blz, int kto, const QString& empfTitel)
{
    // One row is enough to decide for the whole grid, as columns can only be shown or hidden for
    // all rows together.
    bool mitEmpf = false, mitKto = false;
    for (const Z& z : zeilen) {
        mitEmpf = mitEmpf || !z.empfaengerEcht.isEmpty();
        mitKto = mitKto || !z.kto.isEmpty();
    }
    // Three cases result. With any payee only the payee column is visible. Without payees but with
    // an account number, bank code and number replace it. With neither, the payee column stays,
    // since its cells hold the purpose.
    g->setColumnHidden(empf, !mitEmpf && mitKto);
    g->setColumnHidden(blz, mitEmpf || !mitKto);
    g->setColumnHidden(kto, mitEmpf || !mitKto);
    // Set on each call, because the same grid can go from one case to another when it is filled
    // again.
    g->horizontalHeaderItem(empf)->setText(!mitEmpf && !mitKto ? QStringLiteral("VZweck") : empfTitel);
}

// The two values SpaltenWahl looks at. Both grids copy them out of their own row type, so the
// choice is made on the same data for planned and real bookings.
struct TSpaltenSicht {
    QString empfaengerEcht, kto;
};

} // namespace



// Builds the three pages, then reads the planned bookings of the account. The abgleich is supplied
// by the caller and shared by successive dialogs, which is how it can gather what several rounds
// have written.
TformAssistentkursiveBuchungen::TformAssistentkursiveBuchungen(int kontoId, TKursivAbgleich& abgleich, QWidget* parent)
    : TdlgPXAssistent(QStringLiteral("formAssistentkursiveBuchungen"), parent), m_kontoId(kontoId), m_abgleich(abgleich)
{
    SetUseTabCaptionForDialog(false);
    QWidget* main = MainWindow();
    // Without a main window the program's display name serves as the title.
    setWindowTitle(main ? main->windowTitle() : QApplication::applicationDisplayName());
    resize(640, 480);

    // Page 1: the planned bookings.
    Seite1 = new QWidget(this);
    Seite1->setObjectName(QStringLiteral("Seite1"));
    auto* v1 = new QVBoxLayout(Seite1);
    v1->addWidget(new QLabel(QStringLiteral("Wählen Sie aus, welche Buchung(en) Sie zuweisen möchten:"), Seite1));
    gridKursive = new QTableWidget(0, 6, Seite1);
    gridKursive->setObjectName(QStringLiteral("gridKursive"));
    gridKursive->setHorizontalHeaderLabels({QStringLiteral("Auswahl"), QStringLiteral("Wertstellung"), QStringLiteral("Empfänger"),
                                            QStringLiteral("BLZ"), QStringLiteral("KTO"), QStringLiteral("Betrag")});
    gridKursive->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridKursive->setSelectionMode(QAbstractItemView::SingleSelection);
    gridKursive->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    gridKursive->verticalHeader()->hide();
    v1->addWidget(gridKursive, 1);
    auto* summe = new QHBoxLayout;
    summe->addWidget(new QLabel(QStringLiteral("Summe der gewählten Buchungen:"), Seite1));
    lblSumme = new QLabel(Seite1);
    lblSumme->setObjectName(QStringLiteral("lblSumme"));
    summe->addWidget(lblSumme);
    summe->addStretch(1);
    v1->addLayout(summe);
    cbSammler = new QCheckBox(QStringLiteral("Ich möchte mehrere dieser Buchungen einer im Konto vorhandenen Sammelbuchung zuweisen."), Seite1);
    cbSammler->setObjectName(QStringLiteral("cbSammler"));
    v1->addWidget(cbSammler);
    // A click on any cell of the row toggles the selection; the first column only displays the
    // state as text.
    connect(gridKursive, &QTableWidget::cellClicked, this, [this](int row, int) { ZeileKlick(row); });
    connect(cbSammler, &QCheckBox::toggled, this, &TformAssistentkursiveBuchungen::cbSammlerChanged);

    // Page 2: the real booking.
    Seite2 = new QWidget(this);
    Seite2->setObjectName(QStringLiteral("Seite2"));
    auto* v2 = new QVBoxLayout(Seite2);
    lblSeite2Text = new QLabel(Seite2);
    lblSeite2Text->setObjectName(QStringLiteral("lblSeite2Text"));
    lblSeite2Text->setWordWrap(true);
    lblSeite2Text->setTextFormat(Qt::PlainText);
    v2->addWidget(lblSeite2Text);
    gridBuchungen = new QTableWidget(0, 5, Seite2);
    gridBuchungen->setObjectName(QStringLiteral("gridBuchungen"));
    gridBuchungen->setHorizontalHeaderLabels(
        {QStringLiteral("Wertstellung"), QStringLiteral("Empfänger"), QStringLiteral("Betrag"), QStringLiteral("BLZ"), QStringLiteral("KTO")});
    gridBuchungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridBuchungen->setSelectionMode(QAbstractItemView::SingleSelection);
    gridBuchungen->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    gridBuchungen->verticalHeader()->hide();
    v2->addWidget(gridBuchungen, 1);
    auto* zeitraum = new QHBoxLayout;
    zeitraum->addWidget(new QLabel(QStringLiteral("Betrachteter Zeitraum:"), Seite2));
    lblZeitraum = new QLabel(Seite2);
    lblZeitraum->setObjectName(QStringLiteral("lblZeitraum"));
    zeitraum->addWidget(lblZeitraum);
    zeitraum->addStretch(1);
    btnZeitraumErweitern = new QPushButton(QStringLiteral("Zeitraum erweitern"), Seite2);
    btnZeitraumErweitern->setObjectName(QStringLiteral("btnZeitraumErweitern"));
    zeitraum->addWidget(btnZeitraumErweitern);
    v2->addLayout(zeitraum);
    connect(btnZeitraumErweitern, &QPushButton::clicked, this, &TformAssistentkursiveBuchungen::ZeitraumErweitern);
    // The focused row is the chosen booking, so the buttons are refreshed when the focus moves.
    connect(gridBuchungen, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });

    // Page 3: the kind of join.
    Seite3 = new QWidget(this);
    Seite3->setObjectName(QStringLiteral("Seite3"));
    auto* v3 = new QVBoxLayout(Seite3);
    v3->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie nun aus, in welcher Form die Buchung(en) zugewiesen werden soll(en):"), Seite3));
    // Creates a radio button with its explanation below and appends the label to lblErklaerungen.
    // The labels end up in the order of these calls, and Seite3Fuellen pairs them with the buttons
    // by index, so a new option must take the same place in both.
    const auto option = [&](const char* name, const QString& text, const QString& erklaerung) {
        auto* rb = new QRadioButton(text, Seite3);
        rb->setObjectName(QString::fromLatin1(name));
        auto* l = new QLabel(erklaerung, Seite3);
        l->setWordWrap(true);
        l->setIndent(20);
        v3->addWidget(rb);
        v3->addWidget(l);
        lblErklaerungen << l;
        return rb;
    };
    rbDirekt = option("rbDirekt", QStringLiteral("Kursive Buchung direkt der Bank-Buchung zuweisen"),
                      QStringLiteral("Wenn beide Beträge genau übereinstimmen, können Sie einfach zuweisen, z.B. bei Überweisungen, die Sie "
                                     "ursprünglich selbst abgeschickt hatten."));
    rbSplitten = option("rbSplitten", QStringLiteral("Kursive Buchung zuweisen, Bank-Buchung aufsplitten"),
                        QStringLiteral("Wenn der Betrag der kursiven Buchung nur einen Teilbetrag der Bank-Buchung ausmacht, z.B. wenn Sie eine "
                                       "Bar-Ausgabe als Teil einer Bar-Abhebung im Konto zuweisen möchten."));
    rbSammler = option("rbSammler", QStringLiteral("Kursive Buchungen einem Sammler zuweisen"),
                       QStringLiteral("Wählen Sie diese Option, wenn Sie mit mehreren kursiven Buchungen eine Sammelbuchung ersetzen möchten."));
    rbAndererBetrag = option("rbAndererBetrag", QStringLiteral("Kursive Buchung mit unterschiedlichem Betrag zuweisen"),
                             QStringLiteral("Wenn Sie als kursive Buchung einen ungefähren Betrag haben, der nun der realen Buchung auf Ihrem "
                                            "Konto zugeordnet werden soll; dabei wird der Betrag der realen Buchung beibehalten. "));
    v3->addStretch(1);
    // Choosing a kind of join can change whether the wizard may finish, so each button refreshes
    // the wizard's buttons.
    for (QRadioButton* rb : {rbDirekt, rbSplitten, rbSammler, rbAndererBetrag})
        connect(rb, &QRadioButton::toggled, this, [this] { UpdateButtons(); });

    AddPage(Seite1, kKopf);
    AddPage(Seite2, kKopf);
    AddPage(Seite3, kKopf);

    m_kursiv = LeseKursive(kontoId);
    // A single planned booking needs no choice and is selected at once. Count and sum are set
    // along with the flag, and the question about its group is switched off because there is no
    // other booking to mark.
    if (m_kursiv.size() == 1) {
        m_kursiv[0].gewaehlt = true;
        m_anzahl = 1;
        m_summe = toCents(m_kursiv[0].betrag);
        m_sammlerFrageOffen = false;
    }
    ZeigeKursive();
}

// Rewrites the whole grid from m_kursiv, including the sum line. It has to run after each change
// of the selection, as the cells hold copies and do not follow the data.
void TformAssistentkursiveBuchungen::ZeigeKursive()
{
    const int fokus = gridKursive->currentRow();
    gridKursive->setRowCount(int(m_kursiv.size()));
    for (int r = 0; r < m_kursiv.size(); ++r) {
        const TKursivZeile& z = m_kursiv[r];
        gridKursive->setItem(r, 0, Zelle(z.gewaehlt ? QStringLiteral("wahr") : QStringLiteral("falsch")));
        gridKursive->setItem(r, 1, Zelle(Tag(z.valuta)));
        gridKursive->setItem(r, 2, Zelle(z.empfaenger));
        gridKursive->setItem(r, 3, Zelle(z.blz));
        gridKursive->setItem(r, 4, Zelle(z.kto));
        gridKursive->setItem(r, 5, BetragZelle(z.betrag));
    }
    // The payee column holds the purpose where a booking has no payee; what decides is whether any has one.
    QList<TSpaltenSicht> echt;
    for (const TKursivZeile& z : m_kursiv)
        echt << TSpaltenSicht{z.empfaengerEcht, z.kto};
    SpaltenWahl(gridKursive, echt, 2, 3, 4, QStringLiteral("Empfänger"));
    // The row that had the focus gets it back if it still exists.
    if (fokus >= 0 && fokus < gridKursive->rowCount())
        gridKursive->setCurrentCell(fokus, 1);
    lblSumme->setText(SummeText(m_summe));
}

// Resets flags, count and sum together. With nothing chosen the question about a group may be
// asked again.
void TformAssistentkursiveBuchungen::AuswahlLeeren()
{
    for (TKursivZeile& z : m_kursiv)
        z.gewaehlt = false;
    m_anzahl = 0;
    m_summe = 0;
    m_sammlerFrageOffen = true;
}

// The one place that switches a single row and carries count and sum along. Setting a row to the
// state it already has does nothing, so no amount is counted twice. The row must be a valid index;
// ZeileKlick checks it.
void TformAssistentkursiveBuchungen::Waehle(int row, bool an)
{
    TKursivZeile& z = m_kursiv[row];
    if (z.gewaehlt == an)
        return;
    z.gewaehlt = an;
    if (an) {
        ++m_anzahl;
        // Added in whole cents, so that selecting and unselecting the same rows brings the sum
        // back to exactly 0, which adding floating-point amounts would not guarantee.
        m_summe += toCents(z.betrag);
    } else {
        --m_anzahl;
        m_summe -= toCents(z.betrag);
        // Once the last booking is unselected, the next one chosen may raise the group question
        // again.
        if (m_anzahl == 0)
            m_sammlerFrageOffen = true;
    }
}

void TformAssistentkursiveBuchungen::ZeileKlick(int row)
{
    if (row < 0 || row >= m_kursiv.size())
        return;
    // Without the box at most one row is selected. Clearing everything would also forget the
    // clicked row, so its old state is put back before the toggle. If row 0 is chosen and row 2 is
    // clicked, war is false and row 2 becomes the only one; a second click on row 2 finds war
    // true, restores the count to 1, and the toggle brings it to 0.
    if (!cbSammler->isChecked()) {
        const bool war = m_kursiv[row].gewaehlt;
        AuswahlLeeren();
        // Only one booking can be chosen: a second click on the chosen one unchooses it.
        m_kursiv[row].gewaehlt = war;
        m_anzahl = war ? 1 : 0;
        m_summe = war ? toCents(m_kursiv[row].betrag) : 0;
    }
    Waehle(row, !m_kursiv[row].gewaehlt);
    const TKursivZeile& z = m_kursiv[row];
    // Asked only for the first booking of a selection and only if it carries a guid, the mark its
    // group shares. The flag is cleared before the message box, so further clicks in the same
    // selection do not ask again.
    if (z.gewaehlt && m_sammlerFrageOffen && !z.guid.isEmpty() && m_anzahl == 1) {
        m_sammlerFrageOffen = false;
        if (MsgBox(QStringLiteral("Diese Buchung gehört zu einem Sammler.\r\nSollen alle Buchungen dieses Sammlers markiert werden?"),
                   mtConfirmation, mbYesNo)
            == mrYes) {
            // Rows that are already selected are skipped by Waehle, so the sum stays right.
            for (int r = 0; r < m_kursiv.size(); ++r)
                if (r != row && m_kursiv[r].guid == z.guid)
                    Waehle(r, true);
            // setChecked fires toggled at once. The lock makes cbSammlerChanged return, so ticking
            // the box from code leaves the selection just made alone.
            m_sperre = true;
            cbSammler->setChecked(true);
            m_sperre = false;
        }
    }
    gridKursive->setCurrentCell(row, 1);
    ZeigeKursive();
    // The event queue takes ownership of the event, which is why it is created with new and not
    // deleted here.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kMsgUpdateButtons)));
    UpdateButtons();
}

void TformAssistentkursiveBuchungen::cbSammlerChanged(bool an)
{
    if (m_sperre)
        return;
    // Only unticking clears the selection, since several rows may be chosen that are no longer
    // allowed together. Ticking the box keeps what is selected.
    if (!an) {
        AuswahlLeeren();
        ZeigeKursive();
    }
    UpdateButtons();
}

void TformAssistentkursiveBuchungen::ZeitraumErweitern()
{
    // Runs both from the button and from InitPage, so the range has already been widened once when
    // page 2 first appears.
    m_zeitraum.Erweitern();
    const QList<TKandidatZeile> neu = LeseKandidaten(m_kontoId, m_zeitraum.LeseVon(), m_zeitraum.LeseBis());
    // An empty answer leaves the candidates found before in place, while the label below still
    // shows the wider range.
    if (!neu.isEmpty())
        m_kandidaten = neu;
    lblZeitraum->setText(Tag(m_zeitraum.von) + QStringLiteral(" - ") + Tag(m_zeitraum.bis));
    ZeigeKandidaten();
    UpdateButtons();
}

void TformAssistentkursiveBuchungen::ZeigeKandidaten()
{
    gridBuchungen->setRowCount(int(m_kandidaten.size()));
    QList<TSpaltenSicht> echt;
    for (int r = 0; r < m_kandidaten.size(); ++r) {
        const TKandidatZeile& z = m_kandidaten[r];
        gridBuchungen->setItem(r, 0, Zelle(Tag(z.valuta)));
        gridBuchungen->setItem(r, 1, Zelle(z.empfaenger));
        gridBuchungen->setItem(r, 2, BetragZelle(z.betrag));
        gridBuchungen->setItem(r, 3, Zelle(z.blz));
        gridBuchungen->setItem(r, 4, Zelle(z.kto));
        echt << TSpaltenSicht{z.empfaengerEcht, z.kto};
    }
    SpaltenWahl(gridBuchungen, echt, 1, 3, 4, QStringLiteral("Empfänger"));
    // Gives the first row the focus only if no row has it, so that page 2 starts with a candidate
    // and a later widening does not jump back to the top.
    if (!m_kandidaten.isEmpty() && gridBuchungen->currentRow() < 0)
        gridBuchungen->setCurrentCell(0, 0);
}

// The focused grid row as an index into m_kandidaten, or -1. The upper bound matters because list
// and grid can differ in size for a moment: InitPage clears the list before it empties the grid.
int TformAssistentkursiveBuchungen::FokusKandidat() const
{
    const int r = gridBuchungen->currentRow();
    return r >= 0 && r < m_kandidaten.size() ? r : -1;
}

void TformAssistentkursiveBuchungen::Seite3Fuellen()
{
    for (QRadioButton* rb : {rbDirekt, rbSplitten, rbSammler, rbAndererBetrag}) {
        // Within an exclusive group Qt does not let the checked button be unchecked. Exclusiveness
        // is switched off for that moment, otherwise the choice from an earlier visit to the page
        // would survive.
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(true);
        rb->setEnabled(false);
    }
    for (QLabel* l : lblErklaerungen)
        l->setEnabled(false);
    const int k = FokusKandidat();
    // Without a real booking all options stay unchecked and disabled, and DoFinish refuses.
    if (k < 0)
        return;
    // One chosen booking with splits of its own is enough to count for the whole selection.
    bool hatSplitts = false;
    for (const TKursivZeile& z : m_kursiv)
        if (z.gewaehlt)
            hatSplitts = hatSplitts || z.hatSplitts;
    // Both amounts go in as cents, so they can be compared for exact equality; 19.99 as a
    // floating-point sum might miss by a fraction.
    const TZuweisungsOptionen o = Seite3Optionen(m_kandidaten[k].splitt, m_anzahl, m_summe, toCents(m_kandidaten[k].betrag), hatSplitts);
    // The order must match the order in which the constructor called option, because
    // lblErklaerungen is addressed with the same index.
    const std::pair<QRadioButton*, bool> an[] = {{rbDirekt, o.direkt}, {rbSplitten, o.splitten}, {rbSammler, o.sammler}, {rbAndererBetrag, o.andererBetrag}};
    for (int i = 0; i < 4; ++i) {
        an[i].first->setEnabled(an[i].second);
        lblErklaerungen[i]->setEnabled(an[i].second);
    }
    // Preselects the suggested kind. Without a suggestion the user has to pick one before
    // finishing.
    switch (o.gewaehlt) {
    case TZuweisungsArt::Direkt: rbDirekt->setChecked(true); break;
    case TZuweisungsArt::Splitten: rbSplitten->setChecked(true); break;
    case TZuweisungsArt::Sammler: rbSammler->setChecked(true); break;
    case TZuweisungsArt::AndererBetrag: rbAndererBetrag->setChecked(true); break;
    default: break;
    }
}

// The checks made when the user wants to leave a page forwards. Page 1 needs a selection. Page 2
// needs a candidate with the focus, and explains by message when the period holds no booking at
// all.
bool TformAssistentkursiveBuchungen::QueryCanGoNext(QWidget* page)
{
    if (page == Seite1)
        return m_anzahl > 0;
    if (page == Seite2) {
        if (m_kandidaten.isEmpty()) {
            MsgBox(QStringLiteral("Hinweis: Im betrachteten Zeitraum sind keine Buchungen vorhanden. Betätigen Sie gegebenenfalls mehrfach "
                                  "die Schaltfläche \"Zeitraum erweitern\""),
                   mtInformation, mbOk);
            return false;
        }
        const int k = FokusKandidat();
        if (k < 0)
            return false;
        // A split booking can take a planned one only while one of its parts has no category yet.
        // If all are categorised, the user is told and stays on the page.
        if (m_kandidaten[k].splitt && Buchungen() && !Buchungen()->HasSplitOhneKategorie(m_kandidaten[k].id)) {
            MsgBox(QStringLiteral("Hinweis: Die ausgewählte Buchung ist gesplittet, alle Splitbuchungen sind kategorisiert!"), mtInformation, mbOk);
            return false;
        }
    }
    return true;
}

// Page 1 leads on only with a selection, page 2 in any case, with its conditions checked in
// QueryCanGoNext. Page 3 is the last one.
bool TformAssistentkursiveBuchungen::HasNextPage(QWidget* page)
{
    if (page == Seite1)
        return m_anzahl > 0;
    return page == Seite2;
}

bool TformAssistentkursiveBuchungen::IsFinishPage(QWidget* page) { return page == Seite3; }

void TformAssistentkursiveBuchungen::InitPage(int direction, QWidget* oldPage, QWidget* newPage)
{
    TdlgPXAssistent::InitPage(direction, oldPage, newPage);
    try {
        // Only on the way forward. Coming back from page 3, the candidates, the widened period and
        // the focused row stay as they were.
        if (newPage == Seite2 && direction > 0) {
            m_kandidaten.clear();
            gridBuchungen->setRowCount(0);
            double von = 0, bis = 0;
            for (const TKursivZeile& z : m_kursiv) {
                if (!z.gewaehlt)
                    continue;
                // 0 stands for not set yet, so the first chosen date is taken as it is and later
                // ones can only lower it. Dates 45010 and 45003 give von 45003 and bis 45010.
                von = von == 0 ? z.valuta : std::min(von, z.valuta);
                bis = std::max(bis, z.valuta);
            }
            m_zeitraum = TZeitraum{von, bis};
            // Also reads the candidates and fills the grid. It comes after the clearing above, so
            // an empty answer cannot leave the candidates of an earlier selection standing.
            ZeitraumErweitern();
            const QString anzahl = m_anzahl == 1 ? QStringLiteral("eine Buchung") : QString::number(m_anzahl) + QStringLiteral(" Buchungen");
            // Count, sum and verb ending are filled in together: one booking gives "eine Buchung"
            // and "soll", three give "3 Buchungen" and "sollen".
            lblSeite2Text->setText(QStringLiteral("Sie haben %1 im Wert von %2 ausgewählt. Bitte geben Sie nun an, zu welcher im Konto "
                                                  "vorhandenen Buchung diese zugewiesen werden soll%3.")
                                       .arg(anzahl, SummeText(m_summe), m_anzahl == 1 ? QString() : QStringLiteral("en")));
        } else if (newPage == Seite3) {
            Seite3Fuellen();
        }
    } catch (const std::exception&) {
        // The page stays as far as it was filled.
    }
    // Stands outside the try block, so the buttons match the page even if filling it failed
    // halfway.
    UpdateButtons();
}

// Hands out the chosen bookings one by one in list order and clears the flag of each, so the next
// call finds the next one; 0 means none is left. Count and sum are not adjusted here, so the
// caller has to put that right, as DoFinish does.
int TformAssistentkursiveBuchungen::NaechsteGewaehlte()
{
    for (TKursivZeile& z : m_kursiv)
        if (z.gewaehlt) {
            z.gewaehlt = false;
            return z.id;
        }
    return 0;
}

bool TformAssistentkursiveBuchungen::DoFinish()
{
    const int k = FokusKandidat();
    if (k < 0)
        return false;
    TZuweisungsArt art = TZuweisungsArt::Keine;
    // The button must be checked and enabled, so an option that does not fit the current selection
    // is never carried out.
    if (rbDirekt->isChecked() && rbDirekt->isEnabled())
        art = TZuweisungsArt::Direkt;
    else if (rbSplitten->isChecked() && rbSplitten->isEnabled())
        art = TZuweisungsArt::Splitten;
    else if (rbSammler->isChecked() && rbSammler->isEnabled())
        art = TZuweisungsArt::Sammler;
    else if (rbAndererBetrag->isChecked() && rbAndererBetrag->isEnabled())
        art = TZuweisungsArt::AndererBetrag;
    if (art == TZuweisungsArt::Keine)
        return false;
    // Direct and different amount join one booking, the others every chosen one.
    const int n = (art == TZuweisungsArt::Direkt || art == TZuweisungsArt::AndererBetrag) ? 1 : m_anzahl;
    QList<int> ids;
    for (int i = 0; i < n; ++i)
        if (const int id = NaechsteGewaehlte(); id > 0)
            ids << id;
    // The flags were cleared while the IDs were collected, so a failure sets them again. Count and
    // sum were not touched up to here and fit once more.
    if (!m_abgleich.Zuweisen(art, ids, m_kandidaten[k].id)) {
        // Nothing changed: the choice stands as it was.
        for (TKursivZeile& z : m_kursiv)
            if (ids.contains(z.id) && !z.gewaehlt)
                z.gewaehlt = true;
        return false;
    }
    // Runs backwards, because removing an entry shifts only the ones behind it, which have already
    // been visited.
    for (qsizetype i = m_kursiv.size() - 1; i >= 0; --i)
        if (ids.contains(m_kursiv[i].id))
            m_kursiv.removeAt(i);
    // Counted afresh from the flags that are left, since NaechsteGewaehlte did not keep the totals
    // up to date.
    m_anzahl = 0;
    m_summe = 0;
    for (const TKursivZeile& z : m_kursiv)
        if (z.gewaehlt) {
            ++m_anzahl;
            m_summe += toCents(z.betrag);
        }
    TObjHistory::Instance().RefreshCurrent();
    // Asked only while planned bookings remain. The answer does not affect the result of this
    // step; the caller reads it once the dialog has closed.
    if (!m_kursiv.isEmpty())
        Wiederholen = MsgBox(QStringLiteral("Es sind noch kursive Buchungen vorhanden.\r\nMöchten Sie mit dem Abgleichen fortfahren?"),
                             mtConfirmation, mbYesNo)
                      == mrYes;
    return true;
}

// Runs the wizard, once or repeatedly, and returns the result of the last round: if the first
// round succeeds and the second is cancelled, the answer is false although bookings were joined.
bool ExecAssistentKursiveBuchungen(int kontoId, const std::function<void()>& nachLauf)
{
    // Static, so the introduction appears once per program run and not on each start of the
    // wizard.
    static bool hinweisGezeigt = false;
    if (!hinweisGezeigt) {
        hinweisGezeigt = true;
        ShowMPInfo(QStringLiteral("Buchungabgleich"),
                   QStringLiteral("Dieser Assistent hilft Ihnen, die kursiven Buchungen mit den realen Buchungen im Konto abzugleichen. Die "
                                  "kursive Buchung, die Sie einer realen Buchung zuordnen, wird anschließend aus der Liste anstehende "
                                  "Zahlungen gestrichen."),
                   true);
    }
    // Created outside the loop because it has to span all rounds; the balance update after the
    // loop relies on it.
    TKursivAbgleich abgleich(Buchungen());
    bool ergebnis = false, wiederholen = true;
    while (wiederholen) {
        wiederholen = false;
        {
            // Each round builds a new dialog, which reads the planned bookings again. The inner
            // block destroys it before nachLauf is called, so the callback never runs with the
            // dialog still open.
            TformAssistentkursiveBuchungen dlg(kontoId, abgleich, MainWindow());
            ergebnis = dlg.Execute();
            // Another round needs both a finished dialog and a yes to the question; cancelling
            // ends the loop.
            wiederholen = ergebnis && dlg.Wiederholen;
        }
        // Called after each round, including a cancelled one, and before the running balance is
        // recalculated.
        if (nachLauf)
            nachLauf();
    }
    // The running balance once, from the earliest date written.
    abgleich.RecalcAbFruehestem(kontoId);
    return ergebnis;
}

} // namespace px::bookings
