#include "financing/wizards/frmBSVAssi.h"

#include "base/NumberDate.h"
#include "financing/engine/uFinanzSettings.h"
#include "financing/wizards/frmBauspDa.h"
#include "financing/wizards/uAssistentFelder.h"
#include "financing/wizards/uBausparLogik.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace px {

namespace {

const char* const kUntertitel[] = {"Auswahl der Vertragsart",
                                   "BSV: Vertragsangaben für ein Konstant-Modell",
                                   "Vertragsangaben eines vorhandenen BSV",
                                   "Vertragsangaben für einen neuen BSV",
                                   "Sparphase",
                                   "Kreditphase",
                                   "Kreditphase: Zahlungsweisen der Rate",
                                   "Verrechnungsweisen der Rate",
                                   "Sofortfinanzierungen für Bausparverträge",
                                   "Vorausdarlehen",
                                   "Fertigstellen",
                                   "Berechnung des Konstant-Modells"};

const char* const kSeitenHinweise[] = {
    "Wählen Sie, ob Sie einen neuen Bausparvertrag planen, einen vorhandenen Vertrag erfassen oder eine Sofortfinanzierung nach dem "
    "Konstant-Modell berechnen möchten.",
    "Beim Konstant-Modell überbrückt ein tilgungsfreies Vorausdarlehen über die ganze Bausparsumme die Zeit bis zur Zuteilung.",
    "Tragen Sie das aktuelle Guthaben Ihres Bausparvertrags mit dem Stichtag ein.",
    "Bausparsumme, Abschlussgebühr und Mindestsparguthaben finden Sie in Ihrem Vertrag oder übernehmen sie aus den "
    "<b>Zinskonditionen</b>.",
    "In der Sparphase zahlen Sie ein, bis das Mindestsparguthaben erreicht ist. Der früheste Zuteilungstermin wird angezeigt.",
    "Nach der Zuteilung zahlen Sie das Bauspardarlehen mit einem Tilgungsbeitrag in Promille der Bausparsumme je Monat zurück.",
    "Wie oft und zu welchem Termin zahlen Sie die Raten des Bauspardarlehens?",
    "Die Verrechnung legt fest, wann Zinsen und Tilgung dem Darlehenskonto belastet werden.",
    "Soll die Zeit bis zur Zuteilung mit einem Vorausdarlehen überbrückt werden, wählen Sie <b>Ja</b>.",
    "Das Vorausdarlehen wird bis zur Zuteilung nur verzinst und dann aus der Bausparsumme abgelöst.",
    "Unter dem hier eingegebenen <b>Namen</b> wird der Vertrag gespeichert und in der Bausteinliste geführt.",
    "Das Programm berechnet die Sparrate, mit der die Bausparsumme bis zum Laufzeitende angespart wird, und die konstante Rate aus "
    "Sparrate und Vorauszinsen."};
static_assert(std::size(kSeitenHinweise) == std::size_t(TBSVAssiLogik::kSeiten));

const QStringList kTermine = {QStringLiteral("Zum Monatsbeginn"), QStringLiteral("Zur Monatsmitte"), QStringLiteral("Zum Monatsende"),
                              QStringLiteral("Taggenau")};
const QStringList kIntervalle = {QStringLiteral("monatlich"), QStringLiteral("2 monatlich"), QStringLiteral("vierteljährlich"),
                                 QStringLiteral("halbjährlich"), QStringLiteral("jährlich")};

QFormLayout* form(QWidget* seite) { return static_cast<QFormLayout*>(seite->layout()); }

} // namespace

TfrmBSVAssi::TfrmBSVAssi(QWidget* parent) : shell::TPXForm(QStringLiteral("frmBSVAssi"), parent)
{
    setWindowTitle(QStringLiteral("Korvani Pennox"));
    TarifListe = [this](TKreditBauObject& b) { return ExecBSVKonditionen(b, this); };
    aufbauen();
    m_logik.Betreten(TBSVAssiLogik::Art);
    Aktualisieren();
}

QWidget* TfrmBSVAssi::seite(int index) { return m_seiten[static_cast<std::size_t>(index)]; }

void TfrmBSVAssi::zahl(QWidget* s, const QString& name, const QString& caption, std::function<double()> get, std::function<void(double)> set,
                       int nachkomma)
{
    m_felder.Zahl(form(s), name, caption, std::move(get), std::move(set), nachkomma);
}

void TfrmBSVAssi::datum(QWidget* s, const QString& name, const QString& caption, std::function<double()> get, std::function<void(double)> set)
{
    m_felder.Datum(form(s), name, caption, std::move(get), std::move(set));
}

void TfrmBSVAssi::auswahl(QWidget* s, const QString& name, const QString& caption, const QStringList& items, std::function<int()> get,
                          std::function<void(int)> set)
{
    auto* c = new QComboBox(s);
    c->setObjectName(name);
    c->addItems(items);
    form(s)->addRow(caption, c);
    connect(c, &QComboBox::currentIndexChanged, this, [this, set](int i) {
        if (m_felder.Schreibt() || i < 0)
            return;
        set(i);
        Aktualisieren();
    });
    m_felder.Dazu([c, get] { c->setCurrentIndex(get()); });
}

void TfrmBSVAssi::text(QWidget* s, const QString& name, const QString& caption, QString TBSVAssiWerte::*feld)
{
    m_felder.Text(form(s), name, caption, [this, feld] { return m_logik.W.*feld; }, [this, feld](const QString& t) { m_logik.W.*feld = t; });
}

void TfrmBSVAssi::ergebnis(QWidget* s, const QString& name, const QString& caption, std::function<QString()> get)
{
    auto* l = new QLabel(s);
    l->setObjectName(name);
    form(s)->addRow(caption, l);
    m_felder.Dazu([l, get] { l->setText(get()); });
}

void TfrmBSVAssi::aufbauen()
{
    auto* v = new QVBoxLayout(this);
    Kopf = new QLabel(this);
    Kopf->setObjectName(QStringLiteral("Kopf"));
    Kopf->setTextFormat(Qt::RichText);
    v->addWidget(Kopf);
    Seiten = new QStackedWidget(this);
    apInfo = AssistentInfoPanel(this, v, Seiten, &Info);
    for (int i = 0; i < TBSVAssiLogik::kSeiten; ++i) {
        auto* s = new QWidget(Seiten);
        s->setObjectName(QStringLiteral("Seite%1").arg(i));
        new QFormLayout(s);
        Seiten->addWidget(s);
        m_seiten.push_back(s);
    }
    TBSVAssiLogik* L = &m_logik;
    TBSVAssiWerte* W = &m_logik.W;
    const auto betrag = [](double v) { return FormatFinanzBetrag(v); };

    auswahl(seite(0), QStringLiteral("rgArt"), QStringLiteral("Vertragsart"),
            {QStringLiteral("Konstant-Modell (Sofortfinanzierung)"), QStringLiteral("Altvertrag erfassen"), QStringLiteral("Neuen Vertrag erstellen")},
            [W] { return W->Vertragsart; }, [W](int i) { W->Vertragsart = i; });

    // Constant model: contract, sum, fees.
    datum(seite(1), QStringLiteral("KVertrag"), QStringLiteral("Vertragsabschluss"), [W] { return W->Vertrag; }, [L](double d) { L->SetKonstVertrag(d); });
    zahl(seite(1), QStringLiteral("KSumme"), QStringLiteral("Bausparsumme"), [W] { return W->Summe; }, [L](double d) { L->SetSumme(d); });
    zahl(seite(1), QStringLiteral("KMindestProz"), QStringLiteral("Mindestsparguthaben (%)"), [W] { return W->MindestProz; },
         [L](double d) { L->SetMindestProz(d); }, 5);
    zahl(seite(1), QStringLiteral("KAbschlussProz"), QStringLiteral("Abschlussgebühr (%)"), [W] { return W->AbschlussProz; },
         [L](double d) { L->SetAbschlussProz(d); }, 5);

    // Existing contract.
    zahl(seite(2), QStringLiteral("ASumme"), QStringLiteral("Bausparsumme"), [W] { return W->Summe; }, [L](double d) { L->SetSumme(d); });
    zahl(seite(2), QStringLiteral("AGuthaben"), QStringLiteral("Guthaben"), [W] { return W->Sofort; }, [L, W](double d) {
        W->Sofort = d;
        L->AltGeaendert();
    });
    datum(seite(2), QStringLiteral("ADatum"), QStringLiteral("am"), [W] { return W->Vertrag; }, [L](double d) {
        L->SetVertrag(d);
        L->AltGeaendert();
    });
    zahl(seite(2), QStringLiteral("AMindestProz"), QStringLiteral("Mindestsparguthaben (%)"), [W] { return W->MindestProz; },
         [L](double d) { L->SetMindestProz(d); }, 5);
    zahl(seite(2), QStringLiteral("AMindest"), QStringLiteral("Mindestsparguthaben"), [W] { return W->Mindest; }, [L](double d) { L->SetMindest(d); });
    zahl(seite(2), QStringLiteral("ASparzins"), QStringLiteral("Sparzins"), [W] { return W->Sparzins; }, [W](double d) { W->Sparzins = d; }, 5);

    // New contract.
    zahl(seite(3), QStringLiteral("Summe"), QStringLiteral("Bausparsumme"), [W] { return W->Summe; }, [L](double d) { L->SetSumme(d); });
    datum(seite(3), QStringLiteral("Vertrag"), QStringLiteral("Bausparvertrag vom"), [W] { return W->Vertrag; }, [L](double d) { L->SetVertrag(d); });
    zahl(seite(3), QStringLiteral("AbschlussProz"), QStringLiteral("Abschlussgebühr (%)"), [W] { return W->AbschlussProz; },
         [L](double d) { L->SetAbschlussProz(d); }, 5);
    zahl(seite(3), QStringLiteral("Abschluss"), QStringLiteral("Abschlussgebühr"), [W] { return W->Abschluss; }, [L](double d) { L->SetAbschluss(d); });
    zahl(seite(3), QStringLiteral("MindestProz"), QStringLiteral("Mindestsparguthaben (%)"), [W] { return W->MindestProz; },
         [L](double d) { L->SetMindestProz(d); }, 5);
    zahl(seite(3), QStringLiteral("Mindest"), QStringLiteral("Mindestsparguthaben"), [W] { return W->Mindest; }, [L](double d) { L->SetMindest(d); });
    zahl(seite(3), QStringLiteral("Sofort"), QStringLiteral("Soforteinzahlung"), [W] { return W->Sofort; }, [W](double d) { W->Sofort = d; });
    auto* konditionen = new QPushButton(QStringLiteral("Zinskonditionen"), seite(3));
    konditionen->setObjectName(QStringLiteral("btnZinskonditionen"));
    form(seite(3))->addRow(QString(), konditionen);
    connect(konditionen, &QPushButton::clicked, this, &TfrmBSVAssi::tarif);
    m_felder.Dazu([konditionen, W] { konditionen->setEnabled(W->Summe > 0); });

    // Savings phase.
    datum(seite(4), QStringLiteral("Beginn"), QStringLiteral("Erste Rate am"), [W] { return W->Beginn; }, [L, W](double d) {
        W->Beginn = std::max(d, W->Vertrag);
        L->SparGeaendert();
    });
    zahl(seite(4), QStringLiteral("Sparrate"), QStringLiteral("Mtl. Sparrate"), [W] { return W->Sparrate; }, [L, W](double d) {
        W->Sparrate = d;
        L->SparGeaendert();
    });
    zahl(seite(4), QStringLiteral("Sparzins"), QStringLiteral("Sparzins"), [W] { return W->Sparzins; }, [L, W](double d) {
        W->Sparzins = d;
        L->SparGeaendert();
    }, 5);
    zahl(seite(4), QStringLiteral("KtoGebSpar"), QStringLiteral("Jährliche Kto-Gebühren"), [W] { return W->KtoGebSpar; }, [L, W](double d) {
        W->KtoGebSpar = d;
        L->SparGeaendert();
    });
    ergebnis(seite(4), QStringLiteral("MindestensBis"), QStringLiteral("mindestens bis"), [W] { return formatDate(W->ZuteilungMin); });

    // Loan phase.
    datum(seite(5), QStringLiteral("Zuteilung"), QStringLiteral("Zuteilung am"), [W] { return W->Zuteilung; }, [L](double d) { L->SetZuteilung(d); });
    zahl(seite(5), QStringLiteral("NominalZins"), QStringLiteral("Nominalzins"), [W] { return W->NominalZins; }, [L, W](double d) {
        W->NominalZins = d;
        L->HebeBeitrag();
    }, 5);
    zahl(seite(5), QStringLiteral("Promille"), QStringLiteral("Mtl. Tilgung (‰)"), [W] { return W->Promille; }, [L, W](double d) {
        W->Promille = d;
        L->HebeBeitrag();
    }, 5);
    auto* beitrag = new QPushButton(QStringLiteral("•••"), seite(5));
    beitrag->setObjectName(QStringLiteral("btnTilgBeitrag"));
    beitrag->setToolTip(QStringLiteral("Rechnet Euro-Beträge in Promille-Werte um."));
    beitrag->setAutoDefault(false);
    form(seite(5))->addRow(QStringLiteral("Tilgungsbeitrag umrechnen"), beitrag);
    connect(beitrag, &QPushButton::clicked, this, &TfrmBSVAssi::tilgBeitrag);
    zahl(seite(5), QStringLiteral("DarlGebuehr"), QStringLiteral("Darlehensgebühr (%)"), [W] { return W->DarlGebuehr; },
         [W](double d) { W->DarlGebuehr = d; }, 3);
    zahl(seite(5), QStringLiteral("KtoGebKredit"), QStringLiteral("Jährliche Kto-Gebühren"), [W] { return W->KtoGebKredit; },
         [W](double d) { W->KtoGebKredit = d; });
    zahl(seite(5), QStringLiteral("Restschuld"), QStringLiteral("Restschuldversicherung"), [W] { return W->Restschuld; },
         [W](double d) { W->Restschuld = d; });

    auswahl(seite(6), QStringLiteral("RateRhythmus"), QStringLiteral("Zahlungsweise"), kIntervalle, [W] { return W->RateRhythmus; },
            [W](int i) { W->RateRhythmus = i; });
    auswahl(seite(6), QStringLiteral("RatePos"), QStringLiteral("Zahlungstermin"), kTermine, [W] { return W->RatePos; }, [L, W](int i) {
        W->RatePos = i;
        L->SetZuteilung(W->Zuteilung);
    });
    datum(seite(6), QStringLiteral("RateDatum"), QStringLiteral("Erste Rate"), [W] { return W->RateDatum; }, [W](double d) { W->RateDatum = d; });
    auswahl(seite(7), QStringLiteral("VerrRhythmus"), QStringLiteral("Verrechnungsweise"), kIntervalle, [W] { return W->VerrRhythmus; },
            [W](int i) { W->VerrRhythmus = i; });
    auswahl(seite(7), QStringLiteral("VerrPos"), QStringLiteral("Verrechnungstermin"), kTermine, [W] { return W->VerrPos; }, [L, W](int i) {
        W->VerrPos = i;
        L->SetZuteilung(W->Zuteilung);
    });
    datum(seite(7), QStringLiteral("VerrDatum"), QStringLiteral("Erste Verrechnung"), [W] { return W->VerrDatum; }, [W](double d) { W->VerrDatum = d; });

    auswahl(seite(8), QStringLiteral("rgVorfinanzierung"), QStringLiteral("Vorfinanzierung"), {QStringLiteral("Nein"), QStringLiteral("Ja")},
            [W] { return W->Vorfinanzierung ? 1 : 0; }, [W](int i) { W->Vorfinanzierung = i == 1; });

    zahl(seite(9), QStringLiteral("VBetrag"), QStringLiteral("Nominalbetrag"), [W] { return W->VBetrag; }, [W](double d) { W->VBetrag = d; });
    zahl(seite(9), QStringLiteral("VZins"), QStringLiteral("Nominalzins"), [W] { return W->VZins; }, [W](double d) { W->VZins = d; }, 5);
    datum(seite(9), QStringLiteral("VVon"), QStringLiteral("Vertragsabschluss"), [W] { return W->VVon; }, [W](double d) { W->VVon = std::min(d, W->Zuteilung); });
    datum(seite(9), QStringLiteral("VBis"), QStringLiteral("Laufzeit bis"), [W] { return W->VBis; }, [W](double d) { W->VBis = std::min(d, W->Zuteilung); });

    text(seite(10), QStringLiteral("Name"), QStringLiteral("Name"), &TBSVAssiWerte::Name);
    text(seite(10), QStringLiteral("Institut"), QStringLiteral("Institut/Bank"), &TBSVAssiWerte::Institut);
    text(seite(10), QStringLiteral("Zweck"), QStringLiteral("Verwendungszweck"), &TBSVAssiWerte::Zweck);
    text(seite(10), QStringLiteral("Tarif"), QStringLiteral("Tarif"), &TBSVAssiWerte::Tarif);

    zahl(seite(11), QStringLiteral("KSparzins"), QStringLiteral("Sparzins"), [W] { return W->KSparzins; }, [L, W](double d) {
        W->KSparzins = d;
        L->CalcKonstantModell();
    }, 5);
    zahl(seite(11), QStringLiteral("KVZins"), QStringLiteral("Zins Vorausdarlehen"), [W] { return W->VZins; }, [L, W](double d) {
        W->VZins = d;
        L->CalcKonstantModell();
    }, 5);
    datum(seite(11), QStringLiteral("KBis"), QStringLiteral("Laufzeit bis"), [W] { return W->KBis; }, [L, W](double d) {
        W->KBis = std::max(d, W->Vertrag + 1);
        L->CalcKonstantModell();
    });
    ergebnis(seite(11), QStringLiteral("KErgBetrag"), QStringLiteral("Vorausdarlehensbetrag"), [W, betrag] { return W->KGerechnet ? betrag(W->Summe) : QString(); });
    ergebnis(seite(11), QStringLiteral("KErgSparrate"), QStringLiteral("Mtl. Sparrate"), [W, betrag] { return W->KGerechnet ? betrag(W->KSparrate) : QString(); });
    ergebnis(seite(11), QStringLiteral("KErgRate"), QStringLiteral("Konstante Rate"), [W, betrag] { return W->KGerechnet ? betrag(W->KRate) : QString(); });
    ergebnis(seite(11), QStringLiteral("KErgZinsen"), QStringLiteral("Mtl. Vorauszinsen"), [W, betrag] { return W->KGerechnet ? betrag(W->KZinsen) : QString(); });

    const TAssistentKnoepfe k = AssistentKnoepfe(this, v);
    btnZurueck = k.Zurueck;
    btnWeiter = k.Weiter;
    btnAbbrechen = k.Abbrechen;
    connect(btnWeiter, &QPushButton::clicked, this, &TfrmBSVAssi::weiter);
    connect(btnZurueck, &QPushButton::clicked, this, &TfrmBSVAssi::zurueck);
    static const char* const tips[][2] = {
        {"KSumme", "Die Bausparsumme, die bei Zuteilung das Vorausdarlehen ablöst."},
        {"Summe", "Die vertraglich vereinbarte Bausparsumme."},
        {"ASumme", "Die Bausparsumme Ihres vorhandenen Vertrags."},
        {"AGuthaben", "Das Guthaben am Stichtag, z. B. laut letztem Kontoauszug."},
        {"Sofort", "Ein Betrag, den Sie bei Vertragsabschluss auf einmal einzahlen."},
        {"Sparrate", "Der Betrag, den Sie jeden Monat auf den Vertrag einzahlen."},
        {"Sparzins", "Der Guthabenzins des Tarifs."},
        {"Zuteilung", "Der Tag, an dem die Bausparsumme ausgezahlt wird; nicht vor dem frühesten Zuteilungstermin."},
        {"NominalZins", "Der Darlehenszins des Bauspardarlehens."},
        {"Promille", "Monatlicher Zins- und Tilgungsbeitrag in Promille der Bausparsumme."},
        {"DarlGebuehr", "Die Darlehensgebühr in Prozent des Darlehens."},
        {"VBetrag", "Der Betrag des Vorausdarlehens, meist die Bausparsumme."},
        {"VZins", "Der Zins des Vorausdarlehens."},
        {"Name", "Unter diesem Namen erscheint der Vertrag in der Bausteinliste."},
        {"btnZinskonditionen", "Übernimmt die Konditionen eines Tarifs aus den Bauspartarifen."},
    };
    for (const auto& [name, tip] : tips)
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setToolTip(QString::fromUtf8(tip));
    AssistentHinweise(this);
    resize(760, 440);
}

void TfrmBSVAssi::tilgBeitrag()
{
    TBSVAssiWerte& w = m_logik.W;
    TDlgCalcTilg d({w.Summe, w.Promille, w.Summe * w.NominalZins / 1200.0}, this);
    if (d.exec() == QDialog::Accepted) {
        w.Promille = d.Promille();
        m_logik.HebeBeitrag();
    }
    Aktualisieren();
}

void TfrmBSVAssi::Aktualisieren()
{
    m_felder.Anzeigen();
    const int s = m_logik.Aktuell();
    Seiten->setCurrentIndex(s);
    Kopf->setText(QStringLiteral("<h3>Bausparvertrag erfassen</h3>") + QString::fromUtf8(kUntertitel[s]).toHtmlEscaped());
    Info->SetSeitenHinweis(QString::fromUtf8(kSeitenHinweise[s]));
    btnZurueck->setEnabled(m_logik.ZurueckErlaubt());
    btnWeiter->setText(s == TBSVAssiLogik::Fertig ? QStringLiteral("&Fertig") : QStringLiteral("&Weiter"));
    btnWeiter->setEnabled(m_logik.WeiterErlaubt());
    if (auto* d = Feld<QDateEdit>(QStringLiteral("RateDatum")))
        d->setEnabled(m_logik.W.RatePos == 3);
    if (auto* d = Feld<QDateEdit>(QStringLiteral("VerrDatum")))
        d->setEnabled(m_logik.W.VerrPos == 3);
}

void TfrmBSVAssi::weiter()
{
    if (m_logik.Aktuell() == TBSVAssiLogik::Fertig) {
        if (!m_logik.WeiterErlaubt())
            return;
        m_ergebnis = m_logik.BuildBaustein();
        accept();
        return;
    }
    m_logik.Weiter();
    Aktualisieren();
}

void TfrmBSVAssi::zurueck()
{
    m_logik.Zurueck();
    Aktualisieren();
}

void TfrmBSVAssi::tarif()
{
    auto b = m_logik.BuildBaustein();
    {
        shell::TStepAside beiseite(this);
        if (TarifListe && TarifListe(*b) == QDialog::Accepted) {
            m_logik.LoadFromBaustein(*b);
            m_logik.SetSumme(m_logik.W.Summe);
        }
    }
    Aktualisieren();
}

void TfrmBSVAssi::Laden(const TKreditBauObject& block)
{
    if (block.BausparSumme > 0)
        m_logik.LoadFromBaustein(block);
    m_logik.W.Name = block.Bezeichnung;
    Aktualisieren();
}

bool ExecBSVAssi(std::unique_ptr<TKreditBauObject>& block, QWidget* parent)
{
    const std::int32_t abloese = block ? block->AbloeseDBIndex : -1;
    const std::int32_t abloeseTyp = block ? block->AbloeseTyp : -1;
    TfrmBSVAssi f(parent);
    if (block)
        f.Laden(*block);
    if (f.exec() != QDialog::Accepted)
        return false;
    std::unique_ptr<TKreditBauObject> neu = f.Ergebnis();
    if (!neu)
        return false;
    neu->AbloeseDBIndex = abloese;
    neu->AbloeseTyp = abloeseTyp;
    // Only now does the caller's block give way.
    block = std::move(neu);
    return true;
}

} // namespace px
