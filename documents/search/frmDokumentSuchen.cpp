#include "documents/search/frmDokumentSuchen.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "documents/store/uDokumentFilter.h"
#include "documents/types/FrameKeyword.h"
#include "documents/types/uKeywordDaten.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

namespace px::documents {

namespace {

QPointer<TdlgDokumentSuchen>& Dialog()
{
    static QPointer<TdlgDokumentSuchen> d;
    return d;
}

} // namespace

TdlgDokumentSuchen::TdlgDokumentSuchen(QWidget* parent) : TPXForm(QStringLiteral("dlgDokumentSuchen"), parent)
{
    setObjectName(QStringLiteral("dlgDokumentSuchen"));
    setWindowTitle(QStringLiteral("Dokument suchen"));
    auto* lay = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Such&begriff:"), this);
    dfSuchbegriff = new QLineEdit(this);
    dfSuchbegriff->setObjectName(QStringLiteral("dfSuchbegriff"));
    label->setBuddy(dfSuchbegriff);
    zeile->addWidget(label);
    zeile->addWidget(dfSuchbegriff, 1);
    lay->addLayout(zeile);

    pnlDetailSuche = new QFrame(this);
    auto* details = new QVBoxLayout(pnlDetailSuche);
    auto* artZeile = new QHBoxLayout;
    artZeile->addWidget(new QLabel(QStringLiteral("Dokumentart:"), pnlDetailSuche));
    cmbDokumentArt = new QComboBox(pnlDetailSuche);
    cmbDokumentArt->setObjectName(QStringLiteral("cmbDokumentArt"));
    artZeile->addWidget(cmbDokumentArt, 1);
    details->addLayout(artZeile);
    details->addWidget(new QLabel(QStringLiteral("Suchbegriffe:"), pnlDetailSuche));
    auto* scroll = new QScrollArea(pnlDetailSuche);
    scroll->setObjectName(QStringLiteral("ScrollBoxKeywords"));
    scroll->setWidgetResizable(true);
    auto* innen = new QWidget(scroll);
    auto* stapel = new QVBoxLayout(innen);
    scroll->setWidget(innen);
    details->addWidget(scroll, 1);
    lay->addWidget(pnlDetailSuche, 1);

    auto* knoepfe = new QHBoxLayout;
    pbDetailssuche = new QPushButton(this);
    pbDetailssuche->setObjectName(QStringLiteral("pbDetailssuche"));
    knoepfe->addWidget(pbDetailssuche);
    knoepfe->addStretch();
    auto* suchen = new QPushButton(QStringLiteral("&Suchen"), this);
    suchen->setDefault(true);
    auto* abbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    knoepfe->addWidget(suchen);
    knoepfe->addWidget(abbruch);
    lay->addLayout(knoepfe);
    connect(suchen, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(pbDetailssuche, &QPushButton::clicked, this, [this] { SetDetails(!m_details); });

    cmbDokumentArt->addItem(QStringLiteral("Alle"), -1);
    if (GlobalDatabase) {
        TDokumentArtenModell arten;
        arten.Laden(GlobalDatabase);
        for (const TArtZeile& a : arten.arten)
            cmbDokumentArt->addItem(a.name, a.id);
        QList<QPair<int, int>> keywords{{-1, 0}, {-2, 0}};
        for (const TKeywordDefinition& k : arten.keywords)
            keywords << QPair<int, int>{k.id, k.artId};
        for (const auto& [id, art] : keywords) {
            auto* e = new TFrameKeywordEdit(innen);
            e->SetKeyword(id);
            e->SetOperatorSichtbar(true);
            stapel->addWidget(e);
            m_editoren << e;
            m_editorArt << art;
        }
    }
    stapel->addStretch();
    connect(cmbDokumentArt, &QComboBox::currentIndexChanged, this, &TdlgDokumentSuchen::ArtGewaehlt);
    SetDetails(false);
    resize(560, 200);
}

void TdlgDokumentSuchen::SetDetails(bool an)
{
    if (m_details == an)
        return;
    m_details = an;
    pnlDetailSuche->setVisible(an);
    pbDetailssuche->setText(an ? QStringLiteral("<< Keine D&etails") : QStringLiteral("D&etails >>"));
    adjustSize();
}

void TdlgDokumentSuchen::ArtGewaehlt()
{
    const int art = cmbDokumentArt->currentData().toInt();
    for (int i = 0; i < m_editoren.size(); ++i)
        m_editoren[i]->setVisible(art <= 0 || m_editoren[i]->KeywordID() < 0 || m_editorArt[i] == art);
}

TSuchAnfrage TdlgDokumentSuchen::Anfrage() const
{
    TSuchAnfrage a;
    a.begriff = dfSuchbegriff->text();
    a.details = m_details;
    a.artId = cmbDokumentArt->currentData().toInt();
    for (TFrameKeywordEdit* e : m_editoren) {
        if (e->isHidden())
            continue;
        TSuchBedingung b;
        b.keywordId = e->KeywordID();
        b.datentyp = e->Datentyp();
        b.op = e->GetOperator();
        b.wertText = e->GetWertText();
        b.datum = e->GetDatum();
        b.zahl = e->GetZahl();
        a.bedingungen << b;
    }
    return a;
}

void TdlgDokumentSuchen::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    dfSuchbegriff->setFocus();
}

TdlgDokumentSuchen* DokumentSuchenDialog() { return Dialog(); }

int DokumentSuchen()
{
    TdlgDokumentSuchen* d = Dialog();
    if (!d || !GlobalDatabase)
        return -2;
    return DokumentSuchenAusfuehren(GlobalDatabase, d->Anfrage());
}

int ExecDokumentSuchen()
{
    // The editors belong to the search words of one data file: another file gets a dialog of its own.
    static TVXDatabase* datei = nullptr;
    if (Dialog() && datei != GlobalDatabase)
        DokumentSuchenFreigeben();
    datei = GlobalDatabase;
    if (!Dialog())
        Dialog() = new TdlgDokumentSuchen(QApplication::activeWindow());
    if (Dialog()->exec() != QDialog::Accepted)
        return -1;
    return DokumentSuchen();
}

void DokumentSuchenFreigeben()
{
    delete Dialog().data();
    SetDokumentSuchergebnis({});
}

} // namespace px::documents
