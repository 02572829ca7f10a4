#include "household/pension/frmFoerderung.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "household/pension/frmTarifvergleichPX.h"
#include "household/pension/uFoerderPruefung.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace px::household {

using namespace rente;

namespace {

QDate Heute()
{
    return dateFromDayNumber(todayDayNumber());
}

} // namespace

TdlgFoerderung::TdlgFoerderung(TAVProxy& av, QWidget* parent) : TdlgGenericAssistent(QStringLiteral("dlgFoerderung"), parent), m_av(av)
{
    setWindowTitle(QStringLiteral("Assistent Förderungswürdigkeit feststellen"));
    SetShowHelpButton(false);
    resize(600, 480);
    m_gruppen = m_av.Personengruppen();

    const auto person = [this](QWidget* seite, int i) {
        auto* f = new QFormLayout;
        edVorname[size_t(i)] = new QLineEdit(seite);
        edVorname[size_t(i)]->setObjectName(QStringLiteral("edVorname%1").arg(i + 1));
        edVorname[size_t(i)]->setMaxLength(50);
        f->addRow(QStringLiteral("Vorname:"), edVorname[size_t(i)]);
        edNachname[size_t(i)] = new QLineEdit(seite);
        edNachname[size_t(i)]->setObjectName(QStringLiteral("edNachname%1").arg(i + 1));
        edNachname[size_t(i)]->setMaxLength(50);
        f->addRow(QStringLiteral("Nachname:"), edNachname[size_t(i)]);
        edGeburt[size_t(i)] = new QDateEdit(QDate(1970, 1, 1), seite);
        edGeburt[size_t(i)]->setObjectName(QStringLiteral("edGeburt%1").arg(i + 1));
        edGeburt[size_t(i)]->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        f->addRow(QStringLiteral("Geburtsdatum:"), edGeburt[size_t(i)]);
        cmbBeruf[size_t(i)] = new QComboBox(seite);
        cmbBeruf[size_t(i)]->setObjectName(QStringLiteral("cmbBeruf%1").arg(i + 1));
        for (const TPersonengruppe& g : m_gruppen)
            cmbBeruf[size_t(i)]->addItem(g.Name);
        cmbBeruf[size_t(i)]->setCurrentIndex(-1);
        f->addRow(QStringLiteral("Berufsgruppe:"), cmbBeruf[size_t(i)]);
        // Choosing a group ticks both own-contract boxes.
        connect(cmbBeruf[size_t(i)], &QComboBox::currentIndexChanged, this, [this] {
            for (QCheckBox* c : cbVertrag)
                if (c)
                    c->setChecked(true);
        });
        return f;
    };

    SeiteFamilie = new QWidget(this);
    auto* v1 = new QVBoxLayout(SeiteFamilie);
    auto* familie = new QButtonGroup(this);
    rbLedig = new QRadioButton(QStringLiteral("&ledig"), SeiteFamilie);
    rbOhneKinder = new QRadioButton(QStringLiteral("verheiratet &ohne Kinder"), SeiteFamilie);
    rbAlleinerziehend = new QRadioButton(QStringLiteral("alleinerzie&hend"), SeiteFamilie);
    rbMitKindern = new QRadioButton(QStringLiteral("verheiratet mit &Kindern"), SeiteFamilie);
    for (QRadioButton* r : {rbLedig, rbOhneKinder, rbAlleinerziehend, rbMitKindern}) {
        familie->addButton(r);
        v1->addWidget(r);
    }
    rbMitKindern->setChecked(true);
    v1->addLayout(person(SeiteFamilie, 0));
    v1->addStretch(1);

    SeitePartner = new QWidget(this);
    auto* v2 = new QVBoxLayout(SeitePartner);
    v2->addLayout(person(SeitePartner, 1));
    v2->addStretch(1);

    SeiteVertrag = new QWidget(this);
    auto* v3 = new QFormLayout(SeiteVertrag);
    for (int i = 0; i < 2; ++i) {
        cbVertrag[size_t(i)] = new QCheckBox(QStringLiteral("eigener Vertrag Person %1").arg(i + 1), SeiteVertrag);
        cbVertrag[size_t(i)]->setChecked(true);
        v3->addRow(cbVertrag[size_t(i)]);
        edBrutto[size_t(i)] = new QLineEdit(QStringLiteral("0"), SeiteVertrag);
        edBrutto[size_t(i)]->setObjectName(QStringLiteral("edBrutto%1").arg(i + 1));
        edBrutto[size_t(i)]->setMaxLength(6);
        v3->addRow(QStringLiteral("Bruttoeinkommen des Vorjahres:"), edBrutto[size_t(i)]);
        edRentenbeginn[size_t(i)] = new QSpinBox(SeiteVertrag);
        edRentenbeginn[size_t(i)]->setRange(60, 65);
        edRentenbeginn[size_t(i)]->setValue(65);
        v3->addRow(QStringLiteral("Renteneintrittsalter:"), edRentenbeginn[size_t(i)]);
    }

    SeiteKinder = new QWidget(this);
    auto* v4 = new QVBoxLayout(SeiteKinder);
    auto* f4 = new QFormLayout;
    edKindName = new QLineEdit(SeiteKinder);
    edKindName->setObjectName(QStringLiteral("edKindName"));
    edKindName->setMaxLength(50);
    f4->addRow(QStringLiteral("Name:"), edKindName);
    edKindGeburt = new QDateEdit(QDate(2000, 1, 1), SeiteKinder);
    edKindGeburt->setObjectName(QStringLiteral("edKindGeburt"));
    edKindGeburt->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    f4->addRow(QStringLiteral("Geburtsdatum:"), edKindGeburt);
    edKindBis = new QSpinBox(SeiteKinder);
    edKindBis->setRange(16, 27);
    edKindBis->setValue(18);
    f4->addRow(QStringLiteral("Kindergeld bis"), edKindBis);
    v4->addLayout(f4);
    auto* knoepfe = new QHBoxLayout;
    btnHinzufuegen = new QPushButton(QStringLiteral("&Hinzufügen"), SeiteKinder);
    btnHinzufuegen->setObjectName(QStringLiteral("btnHinzufuegen"));
    connect(btnHinzufuegen, &QPushButton::clicked, this, &TdlgFoerderung::KindHinzufuegen);
    btnAendern = new QPushButton(QStringLiteral("Än&dern"), SeiteKinder);
    btnAendern->setObjectName(QStringLiteral("btnAendern"));
    connect(btnAendern, &QPushButton::clicked, this, &TdlgFoerderung::KindAendern);
    btnLoeschen = new QPushButton(QStringLiteral("&Löschen"), SeiteKinder);
    btnLoeschen->setObjectName(QStringLiteral("btnLoeschen"));
    connect(btnLoeschen, &QPushButton::clicked, this, &TdlgFoerderung::KindLoeschen);
    for (QPushButton* b : {btnHinzufuegen, btnAendern, btnLoeschen})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    v4->addLayout(knoepfe);
    gridKinder = new QTableWidget(0, 3, SeiteKinder);
    gridKinder->setObjectName(QStringLiteral("gridKinder"));
    gridKinder->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Geburtsdatum"), QStringLiteral("Kindergeld bis zum Alter von")});
    gridKinder->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gridKinder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridKinder->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridKinder->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(gridKinder, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        if (zeile < 0 || zeile >= int(m_kinder.size()))
            return;
        const TFoerderKind& k = m_kinder[size_t(zeile)];
        edKindName->setText(k.Name);
        edKindGeburt->setDate(k.Geburtsdatum);
        edKindBis->setValue(k.Endalter);
    });
    v4->addWidget(gridKinder, 1);

    SeiteParameter = new QWidget(this);
    auto* v5 = new QFormLayout(SeiteParameter);
    for (int i = 0; i < 2; ++i) {
        cmbBeitrag[size_t(i)] = new QComboBox(SeiteParameter);
        cmbBeitrag[size_t(i)]->setObjectName(QStringLiteral("cmbBeitrag%1").arg(i + 1));
        cmbBeitrag[size_t(i)]->addItems({QStringLiteral("Mindestbetrag"), QStringLiteral("Maximalbetrag")});
        v5->addRow(QStringLiteral("Beitrag Person %1:").arg(i + 1), cmbBeitrag[size_t(i)]);
        connect(cmbBeitrag[size_t(i)], &QComboBox::currentIndexChanged, this, &TdlgFoerderung::Ergebnis);
    }
    lblErgebnis = new QLabel(SeiteParameter);
    lblErgebnis->setObjectName(QStringLiteral("lblErgebnis"));
    lblErgebnis->setTextFormat(Qt::PlainText);
    lblErgebnis->setWordWrap(true);
    v5->addRow(lblErgebnis);

    SeiteKeine = new QWidget(this);
    auto* v6 = new QVBoxLayout(SeiteKeine);
    auto* keine = new QLabel(QStringLiteral("Aufgrund der von Ihnen eingebenen Daten haben wir festgestellt, das Ihnen leider keine staatliche "
                                            "Förderung zusteht."),
                             SeiteKeine);
    keine->setWordWrap(true);
    v6->addWidget(keine);
    v6->addStretch(1);

    AddPage(SeiteFamilie, QStringLiteral("Angaben zu Name, Familie und Beruf"));
    AddPage(SeitePartner, QStringLiteral("Angaben zu Name, Familie und Beruf des Ehepartners"));
    AddPage(SeiteVertrag, QStringLiteral("Einkommen, Vertragsbeginn und Renteneintrittsalter festlegen"));
    AddPage(SeiteKinder, QStringLiteral("Kinder"));
    AddPage(SeiteParameter, QStringLiteral("Berechnungparameter"));
    AddPage(SeiteKeine, QStringLiteral("Keine Förderung möglich"));
    SetStartPage(SeiteFamilie);
}

bool TdlgFoerderung::Foerderwuerdig(int person) const
{
    const int g = cmbBeruf[size_t(person)]->currentIndex();
    return g >= 0 && g < int(m_gruppen.size()) && m_gruppen[size_t(g)].Foerderwuerdig;
}

void TdlgFoerderung::LoadFromRecord(const TFoerderStand& s)
{
    rbLedig->setChecked(s.bSingle);
    rbOhneKinder->setChecked(s.bEheOhneKinder);
    rbAlleinerziehend->setChecked(s.bAlleinerziehend);
    rbMitKindern->setChecked(s.bEheMitKindern);
    for (size_t i = 0; i < 2; ++i) {
        edVorname[i]->setText(s.Vorname[i]);
        edNachname[i]->setText(s.Nachname[i]);
        edGeburt[i]->setDate(s.Geburtsdatum[i].isValid() ? s.Geburtsdatum[i] : QDate(1970, 1, 1));
        cmbBeruf[i]->setCurrentIndex(s.Beruf[i] < int(m_gruppen.size()) ? s.Beruf[i] : -1);
        cbVertrag[i]->setChecked(s.bVertrag[i]);
        edBrutto[i]->setText(QString::number(s.Bruttoeinkommen[i]));
        edRentenbeginn[i]->setValue(s.Rentenbeginn[i]);
        cmbBeitrag[i]->setCurrentIndex(s.BeitragsArt[i] == 3 ? 1 : 0);
    }
    m_kinder = s.Kinder;
    m_vertragsbeginn = s.Vertragsbeginn.isValid() ? s.Vertragsbeginn : QDate(Heute().year(), 1, 1);
    ZeigeKinder();
}

void TdlgFoerderung::ZeigeKinder()
{
    const QSignalBlocker sperre(gridKinder);
    gridKinder->setRowCount(0);
    for (const TFoerderKind& k : m_kinder) {
        const int r = gridKinder->rowCount();
        gridKinder->insertRow(r);
        gridKinder->setItem(r, 0, new QTableWidgetItem(k.Name));
        gridKinder->setItem(r, 1, new QTableWidgetItem(formatDate(k.Geburtsdatum)));
        gridKinder->setItem(r, 2, new QTableWidgetItem(QString::number(k.Endalter)));
    }
    btnHinzufuegen->setEnabled(m_kinder.size() < size_t(kMaxKinder));
    btnAendern->setEnabled(!m_kinder.empty());
    btnLoeschen->setEnabled(!m_kinder.empty());
}

TFoerderStand TdlgFoerderung::SaveToRecord() const
{
    TFoerderStand s;
    s.bSingle = rbLedig->isChecked();
    s.bEheOhneKinder = rbOhneKinder->isChecked();
    s.bAlleinerziehend = rbAlleinerziehend->isChecked();
    s.bEheMitKindern = rbMitKindern->isChecked();
    for (size_t i = 0; i < 2; ++i) {
        s.Vorname[i] = edVorname[i]->text();
        s.Nachname[i] = edNachname[i]->text();
        s.Geburtsdatum[i] = edGeburt[i]->date();
        s.Beruf[i] = cmbBeruf[i]->currentIndex();
        s.Geschlecht[i] = int(i);
        s.bVertrag[i] = cbVertrag[i]->isChecked() && (i == 0 || AnzahlPersonen(s) == 2) && Foerderwuerdig(int(i));
        s.Bruttoeinkommen[i] = edBrutto[i]->text().toInt();
        s.SteuerEinkommen[i] = SteuerEinkommenVorschlag(s.Bruttoeinkommen[i]);
        s.Rentenbeginn[i] = edRentenbeginn[i]->value();
        s.BeitragsArt[i] = cmbBeitrag[i]->currentIndex() == 1 ? 3 : 2;
    }
    s.SteuerEinkommen[2] = SplittingVorschlag(s.Bruttoeinkommen[0], s.Bruttoeinkommen[1], s.bVertrag[1]);
    s.bGrundTabelle = AnzahlPersonen(s) == 1;
    s.bSplittingTabelle = !s.bGrundTabelle;
    s.Vertragsbeginn = m_vertragsbeginn;
    if (!s.bSingle && !s.bEheOhneKinder)
        s.Kinder = m_kinder;
    return s;
}

bool TdlgFoerderung::ExecuteAssistent(TFoerderStand& s, bool neu)
{
    LoadFromRecord(neu ? TFoerderStand{} : s);
    if (!Execute())
        return false;
    s = SaveToRecord();
    return true;
}

QWidget* TdlgFoerderung::Naechste(QWidget* page) const
{
    const bool zwei = !rbLedig->isChecked() && !rbAlleinerziehend->isChecked();
    const bool kinder = rbAlleinerziehend->isChecked() || rbMitKindern->isChecked();
    if (page == SeiteFamilie)
        return zwei ? SeitePartner : (Foerderwuerdig(0) ? SeiteVertrag : SeiteKeine);
    if (page == SeitePartner)
        return Foerderwuerdig(0) || Foerderwuerdig(1) ? SeiteVertrag : SeiteKeine;
    if (page == SeiteVertrag)
        return kinder ? SeiteKinder : SeiteParameter;
    if (page == SeiteKinder)
        return SeiteParameter;
    return nullptr;
}

bool TdlgFoerderung::HasNextPage(QWidget* page)
{
    return Naechste(page) != nullptr;
}

bool TdlgFoerderung::IsFinishPage(QWidget* page)
{
    return page == SeiteParameter;
}

bool TdlgFoerderung::QueryCanGoNext(QWidget* page)
{
    const auto nein = [](const QString& text) {
        MsgBox(text, mtInformation, mbOk);
        return false;
    };
    const auto personOk = [&](int i) {
        if (edVorname[size_t(i)]->text().trimmed().isEmpty() && edNachname[size_t(i)]->text().trimmed().isEmpty())
            return nein(QStringLiteral("Bitte geben Sie Ihren Namen ein."));
        if (cmbBeruf[size_t(i)]->currentIndex() < 0)
            return nein(QStringLiteral("Wählen Sie bitte eine Berufsgruppe aus."));
        if (!GeburtsdatumGueltig(edGeburt[size_t(i)]->date(), Heute()))
            return nein(QStringLiteral("Geben Sie bitte ihr korrektes Geburtsdatum ein. Beachten Sie, dass Sie zwischen 15 und 65 Jahre alt sein müssen."));
        return true;
    };
    if (page == SeiteFamilie && !personOk(0))
        return false;
    if (page == SeitePartner && !personOk(1))
        return false;
    if (page == SeiteVertrag) {
        const bool zwei = !rbLedig->isChecked() && !rbAlleinerziehend->isChecked();
        int vertraege = 0;
        for (int i = 0; i < (zwei ? 2 : 1); ++i) {
            if (!cbVertrag[size_t(i)]->isChecked() || !Foerderwuerdig(i))
                continue;
            ++vertraege;
            bool ok = false;
            if (edBrutto[size_t(i)]->text().toInt(&ok) <= 0 || !ok)
                return nein(QStringLiteral("Bitte geben Sie Ihr Gehalt korrekt ein."));
        }
        if (vertraege == 0)
            return nein(QStringLiteral("Sie müssen mindestens einen Vertrag wählen."));
    }
    if (page == SeiteKinder && m_kinder.empty() &&
        MsgBox(QStringLiteral("Sie haben noch keine Kinder eingetragen. Möchten Sie das jetzt nachholen?"), mtConfirmation, mbYesNoCancel) != mrNo)
        return false;
    SetNextPage(Naechste(page));
    return true;
}

void TdlgFoerderung::InitPage(int direction, QWidget* oldPage, QWidget* newPage)
{
    TdlgGenericAssistent::InitPage(direction, oldPage, newPage);
    if (newPage == SeiteParameter)
        Ergebnis();
}

bool TdlgFoerderung::KindPruefen()
{
    const TKindPruefung p = PruefeKind(edKindName->text(), edKindGeburt->date(), edKindBis->value(), Heute());
    if (!p.Fehler.isEmpty()) {
        MsgBox(p.Fehler, mtInformation, mbOk);
        return false;
    }
    if (!p.Hinweis.isEmpty())
        MsgBox(p.Hinweis, mtInformation, mbOk);
    return true;
}

void TdlgFoerderung::KindHinzufuegen()
{
    if (m_kinder.size() >= size_t(kMaxKinder) || !KindPruefen())
        return;
    m_kinder.push_back(TFoerderKind{edKindName->text().trimmed(), edKindGeburt->date(), edKindBis->value(), 0});
    ZeigeKinder();
    gridKinder->setCurrentCell(int(m_kinder.size()) - 1, 0);
    edKindName->clear();
}

void TdlgFoerderung::KindAendern()
{
    const int zeile = gridKinder->currentRow();
    if (zeile < 0 || zeile >= int(m_kinder.size()) || !KindPruefen())
        return;
    TFoerderKind& k = m_kinder[size_t(zeile)];
    k.Name = edKindName->text().trimmed();
    k.Geburtsdatum = edKindGeburt->date();
    k.Endalter = edKindBis->value();
    ZeigeKinder();
    gridKinder->setCurrentCell(zeile, 0);
}

void TdlgFoerderung::KindLoeschen()
{
    const int zeile = gridKinder->currentRow();
    if (zeile < 0 || zeile >= int(m_kinder.size()))
        return;
    m_kinder.erase(m_kinder.begin() + zeile);
    ZeigeKinder();
    if (!m_kinder.empty())
        gridKinder->setCurrentCell(std::min(zeile, int(m_kinder.size()) - 1), 0);
}

void TdlgFoerderung::Ergebnis()
{
    try {
        const TFoerderStand s = SaveToRecord();
        TEingaben e = BuildEingaben(m_av, s, TFoerderSeitenwerte{});
        e.Zahlweise = 1;
        const TFoerderungen f = m_av.Foerderrechner(e);
        const QLocale& de = germanLocale();
        QString text;
        for (int slot = 0; slot < e.AnzahlPersonen; ++slot) {
            const TFoerderung& v = f.Varianten[size_t(e.Personen[size_t(slot)].BeitragsArt)][size_t(slot)];
            text += QStringLiteral("Vertrag %1: Eigenbeitrag %2 €/Jahr, staatliche Zulage %3 €  (%4%)\n")
                        .arg(slot + 1)
                        .arg(de.toString(v.Zulagen.Eigenbeitrag[0], 'f', 2), de.toString(v.Zulage[0], 'f', 2), de.toString(v.Quote[0] * 100, 'f', 2));
        }
        text += QStringLiteral("gesamte Zulage / Steuervorteil: %1 €   /   %2 €")
                    .arg(de.toString(f.Gesamt.Zulage[0], 'f', 2), de.toString(f.Gesamt.Steuervorteil, 'f', 2));
        lblErgebnis->setText(text);
    } catch (const EStreamFehler& e) {
        lblErgebnis->setText(e.Text());
    }
}

} // namespace px::household
