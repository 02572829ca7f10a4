/*
 * Shows the stored loan templates of one kind in a dialog and lets the user load or delete one.
 * The kind number picks a row of a fixed table, which gives the view to list, the window title and
 * the code for loading. While the dialog lives, the database module stands on the template owner;
 * the earlier positions return when it is destroyed. Selecting a row loads that template and
 * computes its key figures on a copy. Loading keeps the object in the dialog and ends it with 1,
 * after which ExecLoadKredits puts it in the caller's place.
 */
#include "financing/calculators/defaults/frmLoadKredits.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/store/uKreditSpeicher.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace px {

namespace {

// The position in this table is the kind; the first field is the load code, which differs from it:
// kind 1 loads with code 0. Moving a row changes what every caller's kind number means.
constexpr TVorlagenArt kArten[] = {
    {3, "GetDefBauspar", "Bausparverträge ..."},
    {0, "GetDefHypoFest", "Hypothekendarlehen (fest) ..."},
    {5, "GetDefHypoVar", "Hypothekendarlehen (variabel) ..."},
    {1, "GetDefLv", "Lebensversicherungen ..."},
    {6, "GetDefTilgung", "Tilgunsdarlehen ..."},
    {7, "GetDefTilgFrei", "Tilgungsfreie Darlehen ..."},
};

QString zahl(double v, int stellen = 2) { return germanLocale().toString(v, 'f', stellen); }

// Each text is both the caption of a row and the object name of its value label. zusammenfassung
// finds the labels by these texts, so a change here must be made there too.
const char* const kWerte[] = {"Barwert", "Nominalbetrag", "Darlehensbetrag", "Nominalzins", "Ges. Auszahlung", "Restschuld", "am",
                              "Ges. Gebühren", "Ges. Sonderzahlungen", "Ges. Aufwand", "Ges. Zinsen", "Laufzeit", "fest für",
                              "Effektivzins (alt)", "Effektivzins", "Anfangsrate/", "Rate n. Zinsbindung"};

} // namespace

// The bound 6 is the length of kArten and must grow with it. Kinds such as -1 or 6 give nullptr,
// which callers take as no such kind.
const TVorlagenArt* VorlagenArt(int art) { return art >= 0 && art < 6 ? &kArten[art] : nullptr; }

std::vector<TKreditVorlage> LadeVorlagen(data::financing::TDBMod& mod, int art)
{
    std::vector<TKreditVorlage> out;
    const TVorlagenArt* a = VorlagenArt(art);
    if (!a)
        return out;
    // Only the amount is converted: with a factor of 2, a stored 10000 is shown as 5000. A factor
    // of 0 gives 0 instead of a division by zero.
    const double f = mod.Waehrungsfaktor;
    // The view name comes from the fixed table above, never from outside.
    for (const QVariantList& r : mod.Db().Rows(
             QStringLiteral("SELECT [Index], Bezeichnung, Betrag, NominalZins, Von FROM [%1] ORDER BY [Index]").arg(QLatin1String(a->Abfrage))))
        out.push_back({r.value(0).toInt(), r.value(1).toString(), f != 0 ? r.value(2).toDouble() / f : 0, r.value(3).toDouble(),
                       r.value(4).toDouble()});
    return out;
}

// The initialisers note the three current positions before the body moves them, so the destructor
// has the caller's positions to go back to.
TVorlagenBesitzer::TVorlagenBesitzer(data::financing::TDBMod& mod)
    : m_mod(mod)
    , m_user(mod.AktUserIndex)
    , m_objekt(mod.AktObjectIndex)
    , m_plan(mod.AktFPlanIndex)
{
    m_mod.LocateUser(m_mod.VorlageUser);
    m_mod.LocateObject(m_mod.VorlageObject);
    m_mod.LocateFPlan(m_mod.VorlageFPlan);
}

TVorlagenBesitzer::~TVorlagenBesitzer() { m_mod.SelectUserObjectPlan(m_user, m_objekt, m_plan); }

TLoadKreditsFR::TLoadKreditsFR(data::financing::TDBMod& mod, IKreditSpeicher& speicher, int art, QWidget* parent)
    : shell::TPXForm(QStringLiteral("LoadKreditsFR"), parent)
    , m_mod(mod)
    , m_speicher(speicher)
    , m_art(art)
    , m_besitzer(mod)
{
    const TVorlagenArt* a = VorlagenArt(art);
    setWindowTitle(a ? QString::fromUtf8(a->Titel) : QStringLiteral("Liste gespeicherter Kredite..."));
    auto* v = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("In dieser Liste finden Sie von Ihnen gespeicherte Darlehen. Nach dem Laden eines Darlehens sollten "
                                           "Sie  die Auszahlungstermine anpassen. Markieren Sie den gewünschten Kredit zum Laden oder Löschen."),
                            this);
    text->setWordWrap(true);
    v->addWidget(text);
    auto* h = new QHBoxLayout;
    DBGrid = new QTableWidget(0, 4, this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setHorizontalHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("Nominalbetrag"), QStringLiteral("Zins"), QStringLiteral("Von")});
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->verticalHeader()->hide();
    h->addWidget(DBGrid, 2);
    auto* f = new QFormLayout;
    const QString w = FinanzSettings().WaehrungsText();
    auto* kopf = new QLabel(this);
    kopf->setObjectName(QStringLiteral("LBResult"));
    f->addRow(kopf);
    for (const char* n : kWerte) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromUtf8(n));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f->addRow(QString::fromUtf8(n), l);
    }
    h->addLayout(f, 1);
    v->addLayout(h);
    auto* knoepfe = new QHBoxLayout;
    btnLoeschen = new QPushButton(QStringLiteral("&Löschen"), this);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnLaden = new QPushButton(QStringLiteral("Laden"), this);
    knoepfe->addWidget(btnLoeschen);
    knoepfe->addStretch();
    knoepfe->addWidget(btnAbbrechen);
    knoepfe->addWidget(btnLaden);
    v->addLayout(knoepfe);
    connect(btnLaden, &QPushButton::clicked, this, &TLoadKreditsFR::Laden);
    connect(btnLoeschen, &QPushButton::clicked, this, &TLoadKreditsFR::Loeschen);
    // 1 means loaded and 2 cancelled. ExecLoadKredits tests only for 1, so closing the window in
    // another way also counts as cancelling.
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { done(2); });
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, &TLoadKreditsFR::Laden);
    connect(DBGrid, &QTableWidget::currentCellChanged, this, &TLoadKreditsFR::zusammenfassung);
    resize(820, 460);
    // Comes last because it uses the buttons and value labels made above. By then m_besitzer has
    // already made the template owner current.
    FillList();
}

// Searches all children by object name and gives nullptr for an unknown name.
QLabel* TLoadKreditsFR::Wert(const QString& name) const { return findChild<QLabel*>(name); }

void TLoadKreditsFR::FillList()
{
    // Replaced before the row count changes: shrinking the grid can move the current cell and so
    // call zusammenfassung, which indexes this list by row.
    m_vorlagen = LadeVorlagen(m_mod, m_art);
    DBGrid->setRowCount(static_cast<int>(m_vorlagen.size()));
    for (int r = 0; r < DBGrid->rowCount(); ++r) {
        const TKreditVorlage& t = m_vorlagen[static_cast<std::size_t>(r)];
        DBGrid->setItem(r, 0, new QTableWidgetItem(t.Bezeichnung));
        auto* b = new QTableWidgetItem(zahl(t.Betrag));
        b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid->setItem(r, 1, b);
        auto* z = new QTableWidgetItem(zahl(t.NominalZins, 3));
        z->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid->setItem(r, 2, z);
        // A start date of 0 or less leaves the cell empty.
        DBGrid->setItem(r, 3, new QTableWidgetItem(t.Von > 0 ? formatDate(t.Von) : QString()));
    }
    const bool rows = !m_vorlagen.empty();
    btnLaden->setEnabled(rows);
    btnLoeschen->setEnabled(rows);
    if (rows) {
        DBGrid->setCurrentCell(0, 0);
        // Called directly because setCurrentCell sends no signal when the cell stays the same, as
        // after deleting the first of two templates, when row 0 is current before and after.
        zusammenfassung();
    }
}

void TLoadKreditsFR::zusammenfassung()
{
    const int r = DBGrid->currentRow();
    const TVorlagenArt* a = VorlagenArt(m_art);
    if (r < 0 || r >= static_cast<int>(m_vorlagen.size()) || !a)
        return;
    std::unique_ptr<TKreditBase> b = m_speicher.LoadKreditObject(m_vorlagen[static_cast<std::size_t>(r)].Index, a->LadeCode);
    // The three object classes hold their THypo under different members. If none of them fits, or
    // loading gave nothing, the labels stay as they are.
    std::shared_ptr<THypo> quelle;
    if (auto* h = dynamic_cast<TKreditHypoObject*>(b.get()))
        quelle = h->Hypo;
    else if (auto* l = dynamic_cast<TKreditLebenObject*>(b.get()))
        quelle = l->Hypo;
    else if (auto* s = dynamic_cast<TKreditBauObject*>(b.get()))
        quelle = s->KreditHypo;
    if (!quelle)
        return;
    // The figures are worked out on a copy, so the loaded object can go at once.
    std::unique_ptr<THypo> h = quelle->Clone();
    b.reset();
    h->EnsurePlan();
    const TFinanzSettings& fs = FinanzSettings();
    const THypoKennzahlen k = h->GetKennzahlen();
    const auto setze = [this](const char* n, const QString& t) {
        if (QLabel* l = Wert(QString::fromUtf8(n)))
            l->setText(t);
    };
    // A figure the engine could not give is shown as a question mark.
    const auto opt = [](const std::optional<double>& v, int stellen) { return v ? zahl(*v, stellen) : QStringLiteral("?"); };
    setze("LBResult", QStringLiteral("Kredit ") + h->KreditBez + QStringLiteral(" vom ") + k.ErstesDatum + QStringLiteral(" bis ") + k.LetztesDatum);
    setze("Barwert", opt(h->CalcBarwert(fs.GlobalBarZins), 2));
    setze("Nominalbetrag", zahl(k.DarlehenMitDisagio));
    setze("Darlehensbetrag", zahl(h->GetDarlehensbetrag()));
    // The rate comes from the first plan row, scaled to a yearly percentage: 0.0001 shows as 3.6.
    // Without rows the field is emptied.
    setze("Nominalzins", h->Rows().Count() > 0 ? zahl(h->Rows()[0].Zins * 36000, 3) : QString());
    setze("Ges. Auszahlung", zahl(k.Auszahlungen));
    setze("Restschuld", zahl(k.LetzteZahlung));
    setze("am", k.LetztesDatum);
    setze("Ges. Gebühren", zahl(k.Gebuehren));
    setze("Ges. Sonderzahlungen", zahl(k.Sonderzahlungen));
    setze("Ges. Aufwand", zahl(k.Zahlungen));
    setze("Ges. Zinsen", zahl(k.Zinsen));
    setze("Laufzeit", zahl(k.LaufzeitMonate, 0));
    // The fixed period is divided by 360 and shown without decimals, so 3600 appears as 10.
    setze("fest für", zahl(h->ZinsFestSchreibung / 360.0, 0));
    setze("Effektivzins (alt)", opt(h->CalcEffZins(true, false, fs.GlobalNoTeilAusz), 3));
    setze("Effektivzins", opt(h->CalcEffZins(false, fs.GlobalAIBD365, fs.GlobalNoTeilAusz), 3));
    double erste = 0, zweite = 0;
    h->GetLetzteRate(erste, zweite);
    // Kinds 3 and 5, insurance and interest-only, show the first value from GetLetzteRate; the
    // others use CalcRate.
    setze("Anfangsrate/", zahl(m_art == 3 || m_art == 5 ? erste : h->CalcRate()));
    std::int32_t tag = 0;
    QLabel* nach = Wert(QStringLiteral("Rate n. Zinsbindung"));
    // A payoff takes precedence over a fixed period. The label is used without a null check
    // because the constructor creates it from kWerte.
    if (h->Abloesung)
        nach->setText(zahl(h->GetTilgFreiZahlungen(tag)));
    else if (h->ZinsFestSchreibung > 0)
        nach->setText(zahl(m_art == 3 ? zweite : h->GetRateBetrag()));
    else
        nach->clear(); // no fixed period and no payoff: no such line
}

void TLoadKreditsFR::Laden()
{
    const int r = DBGrid->currentRow();
    const TVorlagenArt* a = VorlagenArt(m_art);
    if (r < 0 || r >= static_cast<int>(m_vorlagen.size()) || !a)
        return;
    // Loads the template afresh, as the summary keeps no object. If nothing comes back, the dialog
    // stays open.
    m_geladen = m_speicher.LoadKreditObject(m_vorlagen[static_cast<std::size_t>(r)].Index, a->LadeCode);
    if (m_geladen)
        done(1);
}

void TLoadKreditsFR::Loeschen()
{
    const int r = DBGrid->currentRow();
    if (r < 0 || r >= static_cast<int>(m_vorlagen.size()))
        return;
    if (MsgBoxConfirm(QStringLiteral("Wollen Sie den Datensatz wirklich löschen ?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    const int index = m_vorlagen[static_cast<std::size_t>(r)].Index;
    // Kinds 0 and 3 have their own delete calls; 1, 2, 4 and 5 all go through DeleteHypoth. The
    // index is the record's own, not the grid row.
    if (m_art == 0)
        m_mod.DeleteBauspar(index);
    else if (m_art == 3)
        m_mod.DeleteLebens(index);
    else
        m_mod.DeleteHypoth(index);
    FillList();
}

int ExecLoadKredits(std::unique_ptr<TKreditBase>& objekt, int art, data::financing::TDBMod& mod, IKreditSpeicher& speicher, QWidget* parent)
{
    // Tested before the dialog is built, so an unknown kind does not move the database positions.
    if (!VorlagenArt(art))
        return 2;
    TLoadKreditsFR d(mod, speicher, art, parent);
    if (d.exec() != 1)
        return 2;
    std::unique_ptr<TKreditBase> neu = d.Geladen();
    if (!neu)
        return 2;
    // The caller's old object is destroyed only here, once a loaded one is in hand; every earlier
    // return leaves it untouched.
    objekt = std::move(neu);
    return 1;
}

QPushButton* VorlagenKnopf(QWidget* parent, int art, std::function<const TKreditBase&()> kopie,
                           std::function<void(const TKreditBase&)> laden)
{
    auto* knopf = new QPushButton(QStringLiteral("&Laden"), parent);
    knopf->setObjectName(QStringLiteral("btnLaden"));
    // The connection owns both callbacks and ends with parent, so they are not called after the
    // form is gone.
    QObject::connect(knopf, &QPushButton::clicked, parent, [parent, art, kopie = std::move(kopie), laden = std::move(laden)] {
        // Works on a clone, so the calculator's own block changes only through laden, and only
        // after a template was loaded.
        std::unique_ptr<TKreditBase> b = kopie().Clone();
        financing::TKreditSpeicher speicher(data::financing::DBMod());
        if (ExecLoadKredits(b, art, data::financing::DBMod(), speicher, parent) == 1)
            laden(*b);
    });
    return knopf;
}

} // namespace px
