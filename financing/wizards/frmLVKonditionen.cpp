/*
 * Shows the insurance-backed loan offers for one of three fixed-interest periods and copies the
 * chosen one into the caller's block. Choosing a period runs OeffneTarife(), which reloads the
 * model, selects the first offer and shows its contact data. Aktuell() turns the selected row into
 * the offer used by both the contact labels and UebernehmeTarif(). The block is written only
 * there, just before accept(), so a cancelled dialog leaves it unchanged. ExecLVKonditionen()
 * opens the form if the tariff database is available.
 */
#include "financing/wizards/frmLVKonditionen.h"

#include "base/MsgBox.h"
#include "data/financing/uDBModule.h"
#include "financing/calculators/tariffs/frmHypoKonditionen.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/engine/uKreditObjects.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace px {

// Database and block are held by reference, so both must outlive the form.
TLVKonditionen::TLVKonditionen(data::financing::TFinanzDb& db, TKreditLebenObject& block, QWidget* parent)
    : shell::TPXForm(QStringLiteral("LVKonditionen"), parent), m_db(db), m_block(block)
{
    setWindowTitle(QStringLiteral("Tarife für Versicherungsdarlehen"));
    auto* v = new QVBoxLayout(this);
    auto* hinweis = new QLabel(QStringLiteral("Um reale Zinskonditionen in Ihren Finanzierungsbaustein aufzunehmen, wählen Sie bitte einen Anbieter "
                                              "und klicken danach auf Übernehmen. In den Erfassungsmasken sollten Sie die übernommenen Werte "
                                              "nicht mehr verändern."),
                               this);
    hinweis->setWordWrap(true);
    v->addWidget(hinweis);
    auto* gruppe = new QGroupBox(QStringLiteral(" Zinsbindung "), this);
    auto* gl = new QHBoxLayout(gruppe);
    RGZinsBindung = new QButtonGroup(this);
    const QStringList perioden{QStringLiteral("5 Jahre"), QStringLiteral("10 Jahre"), QStringLiteral("15 Jahre")};
    // The button id is the period number handed to OeffneTarife(): 0, 1, 2 for 5, 10, 15 years.
    for (int i = 0; i < perioden.size(); ++i) {
        auto* r = new QRadioButton(perioden[i], gruppe);
        r->setObjectName(QStringLiteral("RGZinsBindung%1").arg(i));
        RGZinsBindung->addButton(r, i);
        gl->addWidget(r);
    }
    // setChecked() does not emit idClicked, so this loads nothing; the first list comes from
    // OeffneTarife(0) at the end, once grid and labels exist.
    RGZinsBindung->button(0)->setChecked(true);
    connect(RGZinsBindung, &QButtonGroup::idClicked, this, &TLVKonditionen::OeffneTarife);
    v->addWidget(gruppe);
    m_modell = new TLVTarifModell(this);
    OutLookDBGrid1 = new QTableView(this);
    OutLookDBGrid1->setObjectName(QStringLiteral("OutLookDBGrid1"));
    OutLookDBGrid1->setModel(m_modell);
    OutLookDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    OutLookDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    OutLookDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    OutLookDBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(OutLookDBGrid1, &QTableView::doubleClicked, this, [this] { UebernehmeTarif(); });
    v->addWidget(OutLookDBGrid1, 1);
    auto* kontakt = new QFormLayout;
    const TTarifKontakt k =
        TarifKontaktAnlegen(this, kontakt, {QStringLiteral("Tel.:"), QStringLiteral("Fax:"), QStringLiteral("EMail:"), QStringLiteral("Internet:")});
    LbTel = k.Tel;
    LbFax = k.Fax;
    LbEMail = k.EMail;
    LbInternet = k.Internet;
    v->addLayout(kontakt);
    auto* fuss = new QHBoxLayout;
    btnDetails = new QPushButton(QStringLiteral("&Details"), this);
    btnDetails->setObjectName(QStringLiteral("btnDetails"));
    // The details dialog is not given the block and its result is not used, so it cannot alter
    // what is taken over.
    connect(btnDetails, &QPushButton::clicked, this, [this] { ExecRAZHypoTarife(false, this); });
    btnUebernehmen = new QPushButton(QStringLiteral("&Übernehmen"), this);
    btnUebernehmen->setObjectName(QStringLiteral("btnUebernehmen"));
    connect(btnUebernehmen, &QPushButton::clicked, this, &TLVKonditionen::UebernehmeTarif);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    fuss->addWidget(btnDetails);
    fuss->addStretch();
    fuss->addWidget(btnUebernehmen);
    fuss->addWidget(btnAbbrechen);
    v->addLayout(fuss);
    resize(620, 460);
    OeffneTarife(0);
}

// Can also be called from code, so it moves the radio button along with the period. That does not
// lead back here, because idClicked comes only from a user's click.
void TLVKonditionen::OeffneTarife(int periode)
{
    m_modell->SetTarife(LadeLVTarife(m_db, periode));
    // A period without a button gives null here, and the selection then stays as it is.
    if (RGZinsBindung->checkedId() != periode && RGZinsBindung->button(periode))
        RGZinsBindung->button(periode)->setChecked(true);
    if (m_modell->rowCount() > 0)
        OutLookDBGrid1->setCurrentIndex(m_modell->index(0, 0));
    // Runs on each load. UniqueConnection keeps it to one connection, so zeigeKontakt() is still
    // called once per row change after several loads; it needs a member function as the slot, not
    // a lambda.
    connect(OutLookDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TLVKonditionen::zeigeKontakt,
            Qt::UniqueConnection);
    // Called directly because on the first load the row was selected before the signal was
    // connected, and because an empty list has to clear the labels.
    zeigeKontakt();
}

// Returns null when no row is selected or the row lies outside the list. The pointer leads into
// the model's own list, so it must not be kept across OeffneTarife().
const TLVTarif* TLVKonditionen::Aktuell() const
{
    const QModelIndex i = OutLookDBGrid1->currentIndex();
    return i.isValid() && i.row() < int(Tarife().size()) ? &Tarife()[i.row()] : nullptr;
}

void TLVKonditionen::zeigeKontakt()
{
    const TLVTarif* t = Aktuell();
    // The labels stand in the same order as the captions in the constructor. Without an offer each
    // value is an empty string, which removes the previous provider's data.
    TarifKontaktZeigen({LbTel, LbFax, LbEMail, LbInternet},
                       [t](const char* c) { return t ? t->Basis.Wert(QString::fromLatin1(c)).toString() : QString(); });
}

void TLVKonditionen::UebernehmeTarif()
{
    // Without an offer nothing is taken over and the dialog ends as cancelled.
    const TLVTarif* t = Aktuell();
    if (!t) {
        reject();
        return;
    }
    const TFinanzSettings& fs = FinanzSettings();
    // The block is filled before accept(), so the caller finds the new values as soon as exec()
    // returns Accepted.
    UebernehmeLVTarif(*t, m_block, fs.EuroFaktor(), fs.GlobalEUKurs);
    accept();
}

int ExecLVKonditionen(TKreditLebenObject& block, QWidget* parent)
{
    // This is a free function returning the tariff database, not the wizard's method of the same
    // name. If it returns null, no dialog appears and the caller sees the same result as after a
    // cancel.
    data::financing::TFinanzDb* db = Zinskonditionen();
    if (!db)
        return QDialog::Rejected;
    TLVKonditionen d(*db, block, parent);
    return d.exec();
}

} // namespace px
