#include "reports/evaluation/frmBerichtAnpassen.h"

#include "base/ExceptionLog.h"
#include "base/IdList.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "controls/inputs/NewDateTimePicker.h"
#include "data/database/uDzoDatabase.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uDzoSql.h"
#include "entities/uEntities.h"
#include "reports/evaluation/uAuswertungAbfragen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace px::reports {

using controls::TNewDateTimePicker;

namespace {

TDzoBerichte* Berichte() { return GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); }

const char* const kZeitraeume[] = {"Alle Einträge", "Aktueller Monat", "Aktuelles Quartal", "Aktuelles Halbjahr",
                                   "Aktuelles Jahr", "Letzter Monat", "Letzte 2 Monate", "Letztes Quartal",
                                   "Letztes Halbjahr", "Letztes Jahr", "Letzte zwei Jahre", "Freier Zeitraum",
                                   "Letzten 12 Monate"};

QComboBox* Auswahl(QWidget* parent, const char* name, const QStringList& items)
{
    auto* cb = new QComboBox(parent);
    cb->setObjectName(QString::fromLatin1(name));
    cb->addItems(items);
    return cb;
}

QStringList Texte(std::initializer_list<const char*> l)
{
    QStringList out;
    for (const char* s : l)
        out << QString::fromUtf8(s);
    return out;
}

QDoubleSpinBox* Betrag(QWidget* parent, const char* name, int dezimalen = 2)
{
    auto* e = new QDoubleSpinBox(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDecimals(dezimalen);
    e->setRange(-1e12, 1e12);
    e->setLocale(germanLocale());
    return e;
}

// The pickers know no "no date" without their check box: day 0 leaves the shown date.
void SetzeDatum(TNewDateTimePicker* d, double tag)
{
    if (tag > 0)
        d->SetDate(tag);
}

TNewDateTimePicker* Datum(QWidget* parent, const char* name)
{
    auto* d = new TNewDateTimePicker(parent);
    d->setObjectName(QString::fromLatin1(name));
    return d;
}

QTreeWidget* Liste(QWidget* parent, const char* name, const QString& kopf)
{
    auto* lv = new QTreeWidget(parent);
    lv->setObjectName(QString::fromLatin1(name));
    lv->setHeaderLabels({kopf});
    lv->setAlternatingRowColors(true);
    lv->setRootIsDecorated(false);
    return lv;
}

QTreeWidgetItem* Zeile(QTreeWidgetItem* parent, QTreeWidget* lv, int id, const QString& text)
{
    auto* it = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(lv);
    it->setText(0, text);
    it->setData(0, Qt::UserRole, id);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(0, Qt::Checked);
    return it;
}

void AlleZeilen(QTreeWidget* lv, const std::function<void(QTreeWidgetItem*)>& f)
{
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* it) {
        f(it);
        for (int i = 0; i < it->childCount(); ++i)
            walk(it->child(i));
    };
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        walk(lv->topLevelItem(i));
}

// "Alle" and "Keine" below a list.
QWidget* MitAlleKeine(QWidget* parent, QTreeWidget* lv, const QString& prefix)
{
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(lv);
    auto* h = new QHBoxLayout;
    auto* alle = new QPushButton(QStringLiteral("Alle"), box);
    alle->setObjectName(prefix + QStringLiteral("Alle"));
    auto* keine = new QPushButton(QStringLiteral("Keine"), box);
    keine->setObjectName(prefix + QStringLiteral("Keine"));
    h->addWidget(alle);
    h->addWidget(keine);
    h->addStretch();
    v->addLayout(h);
    QObject::connect(alle, &QPushButton::clicked, lv, [lv] { AlleZeilen(lv, [](QTreeWidgetItem* it) { it->setCheckState(0, Qt::Checked); }); });
    QObject::connect(keine, &QPushButton::clicked, lv, [lv] { AlleZeilen(lv, [](QTreeWidgetItem* it) { it->setCheckState(0, Qt::Unchecked); }); });
    return box;
}

} // namespace

TFormAnpassen::TFormAnpassen(QWidget* parent) : TPXForm(QStringLiteral("FormAnpassen"), parent)
{
    setWindowTitle(QStringLiteral("Bericht anpassen"));
    Aufbauen();
}

void TFormAnpassen::Aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    auto* titelZeile = new QHBoxLayout;
    lbTitel = new QLabel(QStringLiteral("Titel:"), this);
    edTitel = new QLineEdit(this);
    edTitel->setObjectName(QStringLiteral("edTitel"));
    titelZeile->addWidget(lbTitel);
    titelZeile->addWidget(edTitel, 1);
    haupt->addLayout(titelZeile);
    Seiten = new QTabWidget(this);
    Seiten->setObjectName(QStringLiteral("PageControl"));
    haupt->addWidget(Seiten, 1);

    // 0 "Allgemein"
    auto* allg = new QWidget;
    auto* g = new QGridLayout(allg);
    auto* typBox = new QGroupBox(QStringLiteral("Typ"), allg);
    auto* tv = new QVBoxLayout(typBox);
    const QStringList formen = Texte({"Als Tabelle anzeigen", "Als Balkendiagramm anzeigen", "Als Kreisdiagramm anzeigen",
                                      "Als Liniendiagramm anzeigen"});
    for (int i = 0; i < 4; ++i) {
        rbForm[size_t(i)] = new QRadioButton(formen[i], typBox);
        rbForm[size_t(i)]->setObjectName(QStringLiteral("rbForm%1").arg(i));
        tv->addWidget(rbForm[size_t(i)]);
    }
    g->addWidget(typBox, 0, 0, 4, 1);
    auto* diagramm = new QGroupBox(QStringLiteral("Diagramm"), allg);
    diagramm->setObjectName(QStringLiteral("gbDiagramm"));
    auto* dg = new QGridLayout(diagramm);
    cbLegende = Auswahl(diagramm, "cbLegende",
                        Texte({"Name", "Wert (Y) / Name", "Name / Wert (Y)", "Prozent (Y) / Name", "Name / Prozent (Y)",
                               "Werte (X, Große Einheiten auf der horiz. Achse)", "Werte (X, Kleine Einheiten auf der horiz. Achse)",
                               "Keine Legende"}));
    cbLegendePos = Auswahl(diagramm, "cbLegendePos", Texte({"Links", "Rechts", "Oben", "Unten"}));
    cbSort = Auswahl(diagramm, "cbSort", Texte({"Keine", "Aufsteigend", "Absteigend"}));
    edRestsumme = Betrag(diagramm, "edRestsumme");
    edRestsumme->setRange(0, 100);
    edRestsumme->setSuffix(QStringLiteral(" %"));
    cb3D = new QCheckBox(QStringLiteral("In 3D anzeigen"), diagramm);
    cbLinien = new QCheckBox(QStringLiteral("Linien anzeigen"), diagramm);
    cbGestuft = new QCheckBox(QStringLiteral("Gestuft anzeigen"), diagramm);
    cbMarks = new QCheckBox(QStringLiteral("Jeden "), diagramm);
    edMarks = new QSpinBox(diagramm);
    edMarks->setRange(0, 1000);
    dg->addWidget(new QLabel(QStringLiteral("Art der Legende:")), 0, 0);
    dg->addWidget(cbLegende, 0, 1);
    dg->addWidget(new QLabel(QStringLiteral("Position der Legende:")), 1, 0);
    dg->addWidget(cbLegendePos, 1, 1);
    dg->addWidget(new QLabel(QStringLiteral("Sortierung:")), 2, 0);
    dg->addWidget(cbSort, 2, 1);
    dg->addWidget(new QLabel(QStringLiteral("Summe aller Werte <:")), 3, 0);
    dg->addWidget(edRestsumme, 3, 1);
    dg->addWidget(cb3D, 4, 0);
    dg->addWidget(cbLinien, 4, 1);
    dg->addWidget(cbGestuft, 5, 0);
    auto* marks = new QHBoxLayout;
    marks->addWidget(cbMarks);
    marks->addWidget(edMarks);
    marks->addWidget(new QLabel(QStringLiteral("Wert fest anzeigen")));
    dg->addLayout(marks, 5, 1);
    g->addWidget(diagramm, 0, 1, 4, 1);
    auto* gruppe = new QGroupBox(QStringLiteral("Gruppieren"), allg);
    gruppe->setObjectName(QStringLiteral("gbGruppieren"));
    auto* gg = new QGridLayout(gruppe);
    cbGruppieren = Auswahl(gruppe, "cbGruppieren",
                           Texte({"Konten", "Empfänger", "Standardkategorien", "Steuerkategorien", "Kategorien Baum 3",
                                  "Kategorien Baum 4", "Kategorien Baum 5", "Tage", "Kalenderwochen", "Monate", "Jahre"}));
    cbUndDann = Auswahl(gruppe, "cbUndDann", {});
    cbGesamtverlauf = Auswahl(gruppe, "cbGesamtverlauf", Texte({"Kein Gesamtverlauf", "Mit Gesamtverlauf", "Nur Gesamtverlauf"}));
    cbDetail = Auswahl(gruppe, "cbDetail", Texte({"Kein Detailbericht", "Zugehörige Datenmenge"}));
    gg->addWidget(new QLabel(QStringLiteral("Gruppieren nach:")), 0, 0);
    gg->addWidget(cbGruppieren, 0, 1);
    gg->addWidget(new QLabel(QStringLiteral("Und dann:")), 1, 0);
    gg->addWidget(cbUndDann, 1, 1);
    gg->addWidget(new QLabel(QStringLiteral("Gesamtverlauf:")), 2, 0);
    gg->addWidget(cbGesamtverlauf, 2, 1);
    gg->addWidget(new QLabel(QStringLiteral("Detailbericht:")), 3, 0);
    gg->addWidget(cbDetail, 3, 1);
    g->addWidget(gruppe, 4, 0, 1, 2);
    Seiten->addTab(allg, QStringLiteral("Allgemein"));

    // 1 "Datum", 2 "Datum2"
    const auto datumSeite = [this](QComboBox*& cb, TNewDateTimePicker*& von, TNewDateTimePicker*& bis, std::array<QRadioButton*, 2>& rb,
                                   const char* suffix) {
        auto* seite = new QWidget;
        auto* l = new QGridLayout(seite);
        QStringList items;
        for (const char* z : kZeitraeume)
            items << QString::fromUtf8(z);
        cb = Auswahl(seite, (std::string("cbZeitraum") + suffix).c_str(), items);
        von = Datum(seite, (std::string("dfVon") + suffix).c_str());
        bis = Datum(seite, (std::string("dfBis") + suffix).c_str());
        rb[0] = new QRadioButton(QStringLiteral("Buchungsdatum"), seite);
        rb[1] = new QRadioButton(QStringLiteral("Wertstellung (Valuta)"), seite);
        rb[0]->setObjectName(QStringLiteral("rbBuchungsdatum") + QString::fromLatin1(suffix));
        rb[1]->setObjectName(QStringLiteral("rbValuta") + QString::fromLatin1(suffix));
        l->addWidget(new QLabel(QStringLiteral("Zeitraum auswählen")), 0, 0);
        l->addWidget(cb, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("von:")), 1, 0);
        l->addWidget(von, 1, 1);
        l->addWidget(new QLabel(QStringLiteral("bis:")), 2, 0);
        l->addWidget(bis, 2, 1);
        l->addWidget(rb[0], 3, 0);
        l->addWidget(rb[1], 3, 1);
        l->setRowStretch(4, 1);
        QComboBox* c = cb;
        TNewDateTimePicker *v = von, *b = bis;
        connect(c, &QComboBox::currentIndexChanged, this, [this, c, v, b] { ZeitraumGeaendert(c, v, b); });
        return seite;
    };
    Seiten->addTab(datumSeite(cbZeitraum, dfVon, dfBis, rbDatum, ""), QStringLiteral("Datum"));
    Seiten->addTab(datumSeite(cbZeitraum2, dfVon2, dfBis2, rbDatum2, "2"), QStringLiteral("Datum2"));

    // 3 "Art"
    auto* art = new QWidget;
    auto* al = new QVBoxLayout(art);
    const QStringList artKonto = Texte({"Kontostände", "Kontotypenstände (Giro, Bargeld, Geldkarte, Sparbuch, etc.)",
                                        "Kontogruppenstände (Barmittel, Geldanlagen, Schulden)", "Summe über alles"});
    for (int i = 0; i < 4; ++i) {
        rbArtKonto[size_t(i)] = new QRadioButton(artKonto[i], art);
        al->addWidget(rbArtKonto[size_t(i)]);
    }
    auto* stichtag = new QHBoxLayout;
    stichtag->addWidget(new QLabel(QStringLiteral("bis:")));
    dfStichtag = Datum(art, "dfStichtag");
    stichtag->addWidget(dfStichtag);
    cbImmerAktuell = new QCheckBox(QStringLiteral("Immer aktuelles Datum nehmen"), art);
    stichtag->addWidget(cbImmerAktuell);
    al->addLayout(stichtag);
    al->addStretch();
    connect(cbImmerAktuell, &QCheckBox::toggled, this, [this](bool an) {
        SetzeDatum(dfStichtag, todayDayNumber());
        dfStichtag->setEnabled(!an);
    });
    Seiten->addTab(art, QStringLiteral("Art"));

    // 4 "Betrag"
    auto* betrag = new QWidget;
    auto* bl = new QGridLayout(betrag);
    const QStringList betragTexte = Texte({"Alle Beträge", "Beträge kleiner gleich", "Beträge gleich", "Beträge größer gleich", "Beträge von / bis"});
    auto* betragGruppe = new QButtonGroup(betrag);
    for (int i = 0; i < 5; ++i) {
        rbBetrag[size_t(i)] = new QRadioButton(betragTexte[i], betrag);
        rbBetrag[size_t(i)]->setObjectName(QStringLiteral("rbBetrag%1").arg(i));
        betragGruppe->addButton(rbBetrag[size_t(i)], i);
        bl->addWidget(rbBetrag[size_t(i)], i, 0);
    }
    edBetragKleiner = Betrag(betrag, "edBetragKleiner");
    edBetragGleich = Betrag(betrag, "edBetragGleich");
    edBetragGroesser = Betrag(betrag, "edBetragGroesser");
    edBetragVon = Betrag(betrag, "edBetragVon");
    edBetragBis = Betrag(betrag, "edBetragBis");
    bl->addWidget(edBetragKleiner, 1, 1);
    bl->addWidget(edBetragGleich, 2, 1);
    bl->addWidget(edBetragGroesser, 3, 1);
    bl->addWidget(edBetragVon, 4, 1);
    bl->addWidget(edBetragBis, 4, 2);
    auto* einAusGruppe = new QButtonGroup(betrag);
    const QStringList einAus = Texte({"Nur Einnahmen", "Nur Ausgaben", "Einnahmen und Ausgaben"});
    for (int i = 0; i < 3; ++i) {
        rbEinAus[size_t(i)] = new QRadioButton(einAus[i], betrag);
        rbEinAus[size_t(i)]->setObjectName(QStringLiteral("rbEinAus%1").arg(i));
        einAusGruppe->addButton(rbEinAus[size_t(i)], i);
        bl->addWidget(rbEinAus[size_t(i)], 5 + i, 0);
    }
    cbBetragFilterBuchung = new QCheckBox(QStringLiteral("Betragseinschränkung erst auf Gesamtsumme anwenden"), betrag);
    bl->addWidget(cbBetragFilterBuchung, 8, 0, 1, 3);
    bl->setRowStretch(9, 1);
    connect(betragGruppe, &QButtonGroup::idToggled, this, [this](int, bool) { BetragGeaendert(); });
    Seiten->addTab(betrag, QStringLiteral("Betrag"));

    // 5 "Empfänger", 6 "Konten"
    lvEmpfaenger = Liste(nullptr, "lvEmpfaenger", QStringLiteral("Empfänger/Auftraggeber"));
    auto* empf = new QWidget;
    auto* el = new QVBoxLayout(empf);
    el->addWidget(MitAlleKeine(empf, lvEmpfaenger, QStringLiteral("btnEmpfaenger")));
    cbUnbekannt = new QCheckBox(QStringLiteral("Inklusive \"Unbekannt\""), empf);
    el->addWidget(cbUnbekannt);
    Seiten->addTab(empf, QStringLiteral("Empfänger"));
    lvKonten = Liste(nullptr, "lvKonten", QStringLiteral("Konto"));
    Seiten->addTab(MitAlleKeine(nullptr, lvKonten, QStringLiteral("btnKonten")), QStringLiteral("Konten"));

    // 7 "Kategorie"
    auto* kat = new QWidget;
    auto* kl = new QVBoxLayout(kat);
    cbBaum = Auswahl(kat, "cbBaum", {});
    kl->addWidget(cbBaum);
    for (int n = 0; n < 5; ++n) {
        lvKategorien[size_t(n)] = Liste(kat, "lvKategorien", QStringLiteral("Kategorie"));
        lvKategorien[size_t(n)]->setObjectName(QStringLiteral("lvKategorien%1").arg(n + 1));
        lvKategorien[size_t(n)]->setRootIsDecorated(true);
        kl->addWidget(MitAlleKeine(kat, lvKategorien[size_t(n)], QStringLiteral("btnKategorie%1").arg(n + 1)));
        lvKategorien[size_t(n)]->parentWidget()->setVisible(n == 0);
        connect(lvKategorien[size_t(n)], &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it) { KategorieGeaendert(it); });
    }
    connect(cbBaum, &QComboBox::currentIndexChanged, this, [this](int i) {
        for (int n = 0; n < 5; ++n)
            lvKategorien[size_t(n)]->parentWidget()->setVisible(n == i);
    });
    auto* inkl = new QHBoxLayout;
    cbKeine = new QCheckBox(QStringLiteral("Inkl. Keine"), kat);
    cbSplit = new QCheckBox(QStringLiteral("Inkl. Splitbuchungen"), kat);
    cbUmbuchung = new QCheckBox(QStringLiteral("Inkl. Umbuchung"), kat);
    inkl->addWidget(cbKeine);
    inkl->addWidget(cbSplit);
    inkl->addWidget(cbUmbuchung);
    kl->addLayout(inkl);
    Seiten->addTab(kat, QStringLiteral("Kategorie"));

    // 8 "Details"
    auto* det = new QWidget;
    auto* dl = new QGridLayout(det);
    const QStringList standort = Texte({"Alle zur Ausführung vorbereiteten Buchungen", "Alle bereits ausgeführten aber noch nicht bestätigten Buchungen",
                                        "Alle bestätigten Buchungen"});
    auto* sb = new QGroupBox(QStringLiteral("Standort"), det);
    auto* sl = new QVBoxLayout(sb);
    for (int i = 0; i < 3; ++i) {
        cbStandort[size_t(i)] = new QCheckBox(standort[i], sb);
        cbStandort[size_t(i)]->setObjectName(QStringLiteral("cbStandort%1").arg(i + 1));
        sl->addWidget(cbStandort[size_t(i)]);
    }
    dl->addWidget(sb, 0, 0, 1, 4);
    edBuchVon = new QLineEdit(det);
    edBuchVon->setObjectName(QStringLiteral("edBuchVon"));
    edBuchBis = new QLineEdit(det);
    edBuchBis->setObjectName(QStringLiteral("edBuchBis"));
    dl->addWidget(new QLabel(QStringLiteral("Buchungs-Nr.:")), 1, 0);
    dl->addWidget(edBuchVon, 1, 1);
    dl->addWidget(new QLabel(QStringLiteral("bis")), 1, 2);
    dl->addWidget(edBuchBis, 1, 3);
    dl->addWidget(new QLabel(QStringLiteral("(alphanum. Auswahlverfahren)")), 2, 1, 1, 3);
    auto* artBox = new QGroupBox(QStringLiteral("Buchungsart"), det);
    auto* ab = new QGridLayout(artBox);
    for (size_t i = 0; i < cbArt.size(); ++i) {
        cbArt[i] = new QCheckBox(QString::fromUtf8(BuchungsartBoxen()[i].caption), artBox);
        cbArt[i]->setObjectName(QStringLiteral("cbArt%1").arg(i));
        ab->addWidget(cbArt[i], int(i) / 3, int(i) % 3);
    }
    dl->addWidget(artBox, 3, 0, 1, 4);
    cbMwst = new QCheckBox(QStringLiteral("Nur Buchungen mit folgender Mehrwertsteuer"), det);
    edMwst = Betrag(det, "edMwst");
    edMwst->setRange(0, 100);
    edMwst->setSuffix(QStringLiteral(" %"));
    dl->addWidget(cbMwst, 4, 0, 1, 3);
    dl->addWidget(edMwst, 4, 3);
    dl->setRowStretch(5, 1);
    connect(cbMwst, &QCheckBox::toggled, edMwst, &QWidget::setEnabled);
    Seiten->addTab(det, QStringLiteral("Details"));

    // 9 "Text"
    auto* text = new QWidget;
    auto* xl = new QGridLayout(text);
    edFreitext = new QLineEdit(text);
    edFreitext->setObjectName(QStringLiteral("edFreitext"));
    xl->addWidget(new QLabel(QStringLiteral("Freitextsuche")), 0, 0);
    xl->addWidget(edFreitext, 0, 1, 1, 4);
    xl->addWidget(new QLabel(QStringLiteral("Suchen In:")), 1, 0);
    const QStringList felder = Texte({"Verwendungszweck", "Notiz", "Empfänger", "Kategorien"});
    for (int i = 0; i < 4; ++i) {
        cbFreitextTyp[size_t(i)] = new QCheckBox(felder[i], text);
        cbFreitextTyp[size_t(i)]->setObjectName(QStringLiteral("cbFreitextTyp%1").arg(i + 1));
        xl->addWidget(cbFreitextTyp[size_t(i)], 1, 1 + i);
    }
    edBeschreibung = new QLineEdit(text);
    edBeschreibung->setObjectName(QStringLiteral("edBeschreibung"));
    xl->addWidget(new QLabel(QStringLiteral("Beschreibung")), 2, 0);
    xl->addWidget(edBeschreibung, 2, 1, 1, 4);
    xl->setRowStretch(3, 1);
    connect(edFreitext, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_modus.suche)
            btnOk->setEnabled(!t.isEmpty());
    });
    Seiten->addTab(text, QStringLiteral("Text"));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOK"));
    btnOk->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    btnReset = new QPushButton(QStringLiteral("&Zurücksetzen"), this);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    knoepfe->addWidget(btnOk);
    knoepfe->addWidget(btnAbbrechen);
    knoepfe->addWidget(btnReset);
    haupt->addLayout(knoepfe);
    connect(btnOk, &QPushButton::clicked, this, &TFormAnpassen::OkClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] {
        m_fertig = false;
        reject();
    });
    connect(btnReset, &QPushButton::clicked, this, &TFormAnpassen::ResetClick);
    connect(cbGruppieren, &QComboBox::currentIndexChanged, this, [this] { GruppierenGeaendert(); });
    connect(cbUndDann, &QComboBox::currentIndexChanged, this, [this] { UndDannGeaendert(); });
    connect(cbMarks, &QCheckBox::toggled, edMarks, &QWidget::setEnabled);
    for (int i = 0; i < 4; ++i)
        connect(rbForm[size_t(i)], &QRadioButton::toggled, this, [this, diagramm] { diagramm->setVisible(!rbForm[0]->isChecked()); });
    static const char* const kHilfe[] = {"FormAnpassen_All", nullptr, nullptr, nullptr, "FormAnpassen_Betrag", "FormAnpassen_Empf",
                                         "FormAnpassen_Konten", "FormAnpassen_Kategorie", "FormAnpassen_Details", "FormAnpassen_Suche"};
    connect(Seiten, &QTabWidget::currentChanged, this, [this](int i) {
        if (i >= 0 && i < 10 && kHilfe[i])
            setProperty("HelpName", QString::fromLatin1(kHilfe[i]));
    });
    resize(620, 520);
}

void TFormAnpassen::GruppierenGeaendert()
{
    const QSignalBlocker sperre(cbUndDann);
    cbUndDann->clear();
    cbUndDann->addItems(ZweiteGruppierungen(cbGruppieren->currentIndex()));
    cbUndDann->setCurrentIndex(0);
    UndDannGeaendert();
}

void TFormAnpassen::UndDannGeaendert()
{
    const bool erlaubt = DetailberichtErlaubt(cbGruppieren->currentIndex(), cbUndDann->currentIndex());
    if (!erlaubt)
        cbDetail->setCurrentIndex(0);
    cbDetail->setEnabled(erlaubt);
    edRestsumme->setEnabled(cbUndDann->currentIndex() == 0);
    if (cbUndDann->currentIndex() != 0)
        edRestsumme->setValue(0);
}

void TFormAnpassen::ZeitraumGeaendert(QComboBox* cb, TNewDateTimePicker* von, TNewDateTimePicker* bis)
{
    const int code = cb->currentIndex();
    const bool frei = code == 11;
    von->setEnabled(frei);
    bis->setEnabled(frei);
    if (!frei && !m_laden) {
        SetzeDatum(von, ZeitraumDatum(code, true));
        SetzeDatum(bis, ZeitraumDatum(code, false));
    }
}

void TFormAnpassen::BetragGeaendert()
{
    edBetragKleiner->setEnabled(rbBetrag[1]->isChecked());
    edBetragGleich->setEnabled(rbBetrag[2]->isChecked());
    edBetragGroesser->setEnabled(rbBetrag[3]->isChecked());
    edBetragVon->setEnabled(rbBetrag[4]->isChecked());
    edBetragBis->setEnabled(rbBetrag[4]->isChecked());
}

void TFormAnpassen::KategorieGeaendert(QTreeWidgetItem* item)
{
    if (m_laden || !item)
        return;
    // One level down only: the direct subcategories follow, theirs keep their state.
    const QSignalBlocker sperre(item->treeWidget());
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setCheckState(0, item->checkState(0));
    item->treeWidget()->setCurrentItem(item);
}

QString TFormAnpassen::ListeAus(QTreeWidget* lv)
{
    QList<CheckedRow> rows;
    AlleZeilen(lv, [&](QTreeWidgetItem* it) { rows.append({it->data(0, Qt::UserRole).toInt(), it->checkState(0) == Qt::Checked}); });
    bool nichts = false;
    QString s;
    CheckedIdsToListe(rows, nichts, s);
    return s;
}

void TFormAnpassen::ListeSetzen(QTreeWidget* lv, const QString& liste)
{
    QList<int> ids;
    const bool alle = liste.isEmpty() || !ParseIdList(liste, ids);
    AlleZeilen(lv, [&](QTreeWidgetItem* it) {
        it->setCheckState(0, alle || ids.contains(it->data(0, Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    });
}

void TFormAnpassen::LadeListen(int typ)
{
    if (!GlobalDatabase)
        return;
    lvEmpfaenger->clear();
    for (const auto& [id, name] : abfragen::EmpfaengerNachName())
        Zeile(nullptr, lvEmpfaenger, id, name);
    lvKonten->clear();
    for (const auto& [id, name] : abfragen::KontenFuerBerichtTyp(typ))
        Zeile(nullptr, lvKonten, id, name);
    cbBaum->clear();
    QStringList baeume{QStringLiteral("Standard"), QStringLiteral("Steuer")};
    baeume << abfragen::BaumNamenDreiBisFuenf();
    while (baeume.size() < 5)
        baeume << QStringLiteral("Baum %1").arg(baeume.size() + 1);
    cbBaum->addItems(baeume);
    for (int n = 1; n <= 5; ++n) {
        QTreeWidget* lv = lvKategorien[size_t(n - 1)];
        lv->clear();
        using K = abfragen::TKategorieMitEltern;
        const QList<K> alle = abfragen::KategorienMitEltern(n);
        QHash<int, QTreeWidgetItem*> items;
        QSet<int> ids;
        for (const K& k : alle)
            ids.insert(k.id);
        // Parents before children: a pass per level until nothing is left (a cycle ends up on top).
        QList<K> rest = alle;
        while (!rest.isEmpty()) {
            QList<K> spaeter;
            for (const K& k : rest) {
                if (!ids.contains(k.parent) || k.parent == k.id)
                    items.insert(k.id, Zeile(nullptr, lv, k.id, k.name));
                else if (QTreeWidgetItem* p = items.value(k.parent))
                    items.insert(k.id, Zeile(p, lv, k.id, k.name));
                else
                    spaeter.append(k);
            }
            if (spaeter.size() == rest.size()) {
                for (const K& k : spaeter)
                    items.insert(k.id, Zeile(nullptr, lv, k.id, k.name));
                break;
            }
            rest = spaeter;
        }
        lv->expandAll();
    }
}

bool TFormAnpassen::Init(int berichtId, int berichtTyp, int ansicht, int startSeite)
{
    TDzoBerichte* b = Berichte();
    if (!b)
        return false;
    b->SetWhere(QString());
    if (!b->Seek(berichtId))
        return false;
    m_berichtId = berichtId;
    m_ansicht = std::abs(ansicht);
    m_modus = AnpassenModus(berichtTyp, b->GetBerichtTyp(), ansicht, startSeite);
    m_laden = true;
    const TAnpassenWerte w = LadeWerte(*b, m_modus.gespeicherterTyp);
    LadeListen(m_modus.gespeicherterTyp);
    Laden(w);
    for (int i = 0; i < Seiten->count(); ++i)
        Seiten->setTabVisible(i, m_modus.tabs.contains(i));
    if (m_modus.suche)
        Seiten->setTabText(9, QStringLiteral("Suche"));
    Seiten->setCurrentIndex(m_modus.seite);
    findChild<QGroupBox*>(QStringLiteral("gbGruppieren"))->setVisible(m_modus.gruppierenSichtbar);
    rbArtKonto[3]->setVisible(m_modus.summeUeberAlles);
    rbDatum[0]->setVisible(m_modus.datumsartSichtbar);
    rbDatum[1]->setVisible(m_modus.datumsartSichtbar);
    lbTitel->setText(m_modus.titelLabel);
    lbTitel->setVisible(m_modus.titelSichtbar);
    edTitel->setVisible(m_modus.titelSichtbar);
    btnOk->setText(m_modus.okCaption);
    btnReset->setVisible(m_modus.zuruecksetzen);
    if (m_modus.suche) {
        btnOk->setEnabled(!edFreitext->text().isEmpty());
        edFreitext->setFocus();
    }
    setWindowTitle(m_modus.speichernUnter || m_modus.caption == QLatin1String("Bericht anpassen") ? m_modus.caption
                                                                                                   : m_modus.caption + w.titel);
    m_laden = false;
    return true;
}

void TFormAnpassen::Laden(const TAnpassenWerte& w)
{
    edTitel->setText(w.titel);
    rbForm[size_t(w.form)]->setChecked(true);
    findChild<QGroupBox*>(QStringLiteral("gbDiagramm"))->setVisible(w.form != 0);
    cbLegende->setCurrentIndex(w.legende);
    cbLegendePos->setCurrentIndex(w.legendePosition);
    cbSort->setCurrentIndex(w.sort);
    edRestsumme->setValue(w.restsumme);
    cb3D->setChecked(w.b3D);
    cbLinien->setChecked(w.linien);
    cbGestuft->setChecked(w.gestuft);
    cbMarks->setChecked(w.marks > 0);
    edMarks->setValue(w.marks);
    edMarks->setEnabled(w.marks > 0);
    cbGruppieren->setCurrentIndex(w.horizontal);
    GruppierenGeaendert();
    cbUndDann->setCurrentIndex(w.horizontal2);
    UndDannGeaendert();
    cbGesamtverlauf->setCurrentIndex(w.gesamtverlauf);
    if (cbDetail->isEnabled())
        cbDetail->setCurrentIndex(w.detail);
    const auto periode = [this](QComboBox* cb, TNewDateTimePicker* von, TNewDateTimePicker* bis, int code, double v, double b) {
        cb->setCurrentIndex(code);
        ZeitraumGeaendert(cb, von, bis);
        SetzeDatum(von, v);
        SetzeDatum(bis, b);
    };
    periode(cbZeitraum, dfVon, dfBis, w.zeitraum, w.von, w.bis);
    periode(cbZeitraum2, dfVon2, dfBis2, w.zeitraum2, w.von2, w.bis2);
    rbDatum[w.datum == 1 ? 1 : 0]->setChecked(true);
    rbDatum2[w.datum2 == 1 ? 1 : 0]->setChecked(true);
    if (w.artKonto >= 0 && w.artKonto <= 3)
        rbArtKonto[size_t(w.artKonto)]->setChecked(true);
    cbImmerAktuell->setChecked(w.immerAktuell);
    SetzeDatum(dfStichtag, w.stichtag);
    dfStichtag->setEnabled(!w.immerAktuell);
    rbBetrag[size_t(std::clamp(w.betragTyp, 0, 4))]->setChecked(true);
    edBetragKleiner->setValue(w.betragTyp == 1 ? w.betragMax : 0);
    edBetragGleich->setValue(w.betragTyp == 2 ? w.betragMax : 0);
    edBetragGroesser->setValue(w.betragTyp == 3 ? w.betragMax : 0);
    edBetragVon->setValue(w.betragTyp == 4 ? w.betragMin : 0);
    edBetragBis->setValue(w.betragTyp == 4 ? w.betragMax : 0);
    BetragGeaendert();
    rbEinAus[size_t(std::clamp(w.betragEinAus, 0, 2))]->setChecked(true);
    cbBetragFilterBuchung->setChecked(w.betragFilterBuchung);
    ListeSetzen(lvEmpfaenger, w.empfaenger);
    cbUnbekannt->setChecked(w.inklUnbekannt);
    ListeSetzen(lvKonten, w.konto);
    for (int n = 0; n < 5; ++n)
        ListeSetzen(lvKategorien[size_t(n)], w.kategorie[size_t(n)]);
    cbKeine->setChecked(w.keine);
    cbSplit->setChecked(w.split);
    cbUmbuchung->setChecked(w.umbuchung);
    for (int i = 0; i < 3; ++i)
        cbStandort[size_t(i)]->setChecked(w.standort[size_t(i)]);
    edBuchVon->setText(w.buchNummerVon);
    edBuchBis->setText(w.buchNummerBis);
    for (size_t i = 0; i < cbArt.size(); ++i)
        cbArt[i]->setChecked(w.art[i]);
    cbMwst->setChecked(w.mwstAn);
    edMwst->setValue(w.mwst);
    edMwst->setEnabled(w.mwstAn);
    edFreitext->setText(w.freitext);
    for (int i = 0; i < 4; ++i)
        cbFreitextTyp[size_t(i)]->setChecked(w.freitextTyp[size_t(i)]);
    edBeschreibung->setText(w.beschreibung);
}

TAnpassenWerte TFormAnpassen::Werte() const
{
    TAnpassenWerte w;
    w.titel = edTitel->text();
    w.form = -1;
    for (int i = 0; i < 4; ++i)
        if (rbForm[size_t(i)]->isChecked())
            w.form = i;
    w.legende = cbLegende->currentIndex();
    w.legendePosition = cbLegendePos->currentIndex();
    w.sort = cbSort->currentIndex();
    w.restsumme = edRestsumme->value();
    w.b3D = cb3D->isChecked();
    w.linien = cbLinien->isChecked();
    w.gestuft = cbGestuft->isChecked();
    w.marks = cbMarks->isChecked() ? edMarks->value() : 0;
    w.horizontal = cbGruppieren->currentIndex();
    w.horizontal2 = std::max(0, cbUndDann->currentIndex());
    w.gesamtverlauf = cbGesamtverlauf->currentIndex();
    w.detail = cbDetail->currentIndex();
    w.zeitraum = cbZeitraum->currentIndex();
    w.datum = rbDatum[1]->isChecked() ? 1 : 0;
    w.von = dfVon->Date();
    w.bis = dfBis->Date();
    w.zeitraum2 = cbZeitraum2->currentIndex();
    w.datum2 = rbDatum2[1]->isChecked() ? 1 : 0;
    w.von2 = dfVon2->Date();
    w.bis2 = dfBis2->Date();
    w.artKonto = -1;
    for (int i = 0; i < 4; ++i)
        if (rbArtKonto[size_t(i)]->isChecked())
            w.artKonto = i;
    w.immerAktuell = cbImmerAktuell->isChecked();
    w.stichtag = dfStichtag->Date();
    for (int i = 0; i < 5; ++i)
        if (rbBetrag[size_t(i)]->isChecked())
            w.betragTyp = i;
    switch (w.betragTyp) {
    case 1: w.betragMax = edBetragKleiner->value(); break;
    case 2: w.betragMax = edBetragGleich->value(); break;
    case 3: w.betragMax = edBetragGroesser->value(); break;
    case 4: w.betragMin = edBetragVon->value(); w.betragMax = edBetragBis->value(); break;
    default: break;
    }
    for (int i = 0; i < 3; ++i)
        if (rbEinAus[size_t(i)]->isChecked())
            w.betragEinAus = i;
    w.betragFilterBuchung = cbBetragFilterBuchung->isChecked();
    w.empfaenger = ListeAus(lvEmpfaenger);
    w.inklUnbekannt = cbUnbekannt->isChecked();
    w.konto = ListeAus(lvKonten);
    for (int n = 0; n < 5; ++n)
        w.kategorie[size_t(n)] = ListeAus(lvKategorien[size_t(n)]);
    w.keine = cbKeine->isChecked();
    w.split = cbSplit->isChecked();
    w.umbuchung = cbUmbuchung->isChecked();
    for (int i = 0; i < 3; ++i)
        w.standort[size_t(i)] = cbStandort[size_t(i)]->isChecked();
    w.buchNummerVon = edBuchVon->text();
    w.buchNummerBis = edBuchBis->text();
    for (size_t i = 0; i < cbArt.size(); ++i)
        w.art[i] = cbArt[i]->isChecked();
    w.mwstAn = cbMwst->isChecked();
    w.mwst = edMwst->value();
    w.freitext = edFreitext->text();
    for (int i = 0; i < 4; ++i)
        w.freitextTyp[size_t(i)] = cbFreitextTyp[size_t(i)]->isChecked();
    w.beschreibung = edBeschreibung->text();
    return w;
}

void TFormAnpassen::OkClick()
{
    TDzoBerichte* b = Berichte();
    if (!b)
        return;
    const bool neu = m_modus.speichernUnter && !m_modus.suche;
    if (!neu)
        b->Seek(m_berichtId);
    QString fehler, filter;
    if (!Speichern(*b, Werte(), m_modus.gespeicherterTyp, neu, m_ansicht, fehler, filter)) {
        // A refused save leaves the dialog open so the user can correct it.
        MsgBox(fehler, mtWarning, mbOk);
        return;
    }
    m_filter = filter;
    m_fertig = true;
    accept();
}

void TFormAnpassen::ResetClick()
{
    TDzoBerichte* b = Berichte();
    if (!b)
        return;
    m_filter = Zuruecksetzen(*b, m_berichtId);
    m_fertig = true;
    reject();
}

bool ExecBerichtAnpassen(int berichtId, int berichtTyp, int ansicht, int startSeite, QString& filterText)
{
    try {
        TFormAnpassen dlg(QApplication::activeWindow());
        if (!dlg.Init(berichtId, berichtTyp, ansicht, startSeite))
            return false;
        dlg.exec();
        if (!dlg.Fertig())
            return false;
        filterText = dlg.FilterText();
        return true;
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), mtWarning, mbOk);
        return false;
    }
}

} // namespace px::reports
