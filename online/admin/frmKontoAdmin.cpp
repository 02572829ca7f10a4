#include "online/admin/frmKontoAdmin.h"

#include "online/admin/uKontoAdmin.h"

#include "base/AccountTexts.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/uDzoSql.h"
#include "shell/global/uShellGlobals.h"
#include "shell/pdf/PdfExport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace px::online {

namespace {

struct TKontoDaten {
    QString name, blz, nummer, zugang, typ;
};

TKontoDaten KontoDaten(int kontoId)
{
    TKontoDaten k;
    GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern)->GetKontoBeschreibung(kontoId, k.name, k.blz, k.nummer, k.zugang);
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (entities::OpenBound(q.get(), QStringLiteral("SELECT KontoTyp FROM KontoIntern WHERE KontoID=:id;"), {entities::BindInt(QStringLiteral("id"), kontoId)}) &&
        !q->GetDataSet()->Eof())
        k.typ = KontoTypName(q->GetDataSet()->Field(0).AsInteger());
    return k;
}

QStringList KontoZeilen(int kontoId)
{
    const TKontoDaten k = KontoDaten(kontoId);
    return {QStringLiteral("Kontoname: ") + k.name, QStringLiteral("BLZ: ") + k.blz, QStringLiteral("Kontonummer: ") + k.nummer,
            QStringLiteral("Zugangsart: ") + k.zugang, QStringLiteral("KontoTyp: ") + k.typ};
}

} // namespace

TFormKontoAdminListe::TFormKontoAdminListe(const QString& name, const QString& titel, int kontoId, QWidget* parent)
    : shell::TPXForm(name, parent), m_kontoId(kontoId)
{
    setWindowTitle(titel);
    auto* l = new QVBoxLayout(this);
    m_kopf = new QLabel(this);
    m_kopf->setTextFormat(Qt::PlainText);
    l->addWidget(m_kopf);
    m_tabelle = new QTableWidget(this);
    m_tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabelle->horizontalHeader()->setStretchLastSection(true);
    m_tabelle->verticalHeader()->hide();
    m_tabelle->setWordWrap(false);
    l->addWidget(m_tabelle, 1);
    auto* knoepfe = new QHBoxLayout;
    m_pdf = new QPushButton(QStringLiteral("PDF erstellen"), this);
    m_pdf->setObjectName(QStringLiteral("btnPDF"));
    m_pdf->hide();
    connect(m_pdf, &QPushButton::clicked, this, &TFormKontoAdminListe::PdfErstellen);
    knoepfe->addWidget(m_pdf);
    knoepfe->addStretch();
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    knoepfe->addWidget(ok);
    l->addLayout(knoepfe);
    Kopf(KontoZeilen(kontoId));
    resize(520, 380);
}

void TFormKontoAdminListe::Kopf(const QStringList& zeilen) { m_kopf->setText(zeilen.join(QLatin1Char('\n'))); }

void TFormKontoAdminListe::SetTanListe(const QString& zustand, const QString& nummer, const QString& erstellt)
{
    m_zustand = zustand;
    m_nummer = nummer;
    m_erstellt = erstellt;
    m_pdf->show();
}

bool TFormKontoAdminListe::PdfErstellen()
{
    if (!shell::ExportPdfStart(0))
        return false;
    if (shell::TObjExportToPDF* doc = shell::PdfExport()) {
        const TKontoDaten k = KontoDaten(m_kontoId);
        // The tabs line the values up in the export's text block.
        doc->AddTrennlinien(windowTitle());
        doc->AddText(QStringList{QString(), QStringLiteral("Kontodaten"), QString(), QStringLiteral("Kontoname:\t\t\t") + k.name,
                                 QStringLiteral("BLZ:\t\t\t\t\t\t\t") + k.blz, QStringLiteral("Kontonummer:\t\t") + k.nummer,
                                 QStringLiteral("Zugangsart:\t\t\t") + k.zugang, QStringLiteral("KontoTyp:\t\t\t\t") + k.typ, QString(),
                                 QString(), QStringLiteral("TAN-Liste"), QString(), QStringLiteral("Zustand:\t\t\t\t\t\t") + m_zustand,
                                 QStringLiteral("Listennummer:\t\t\t") + m_nummer, QStringLiteral("Erstellungsdatum:\t") + m_erstellt}
                         .join(QStringLiteral("\r\n")));
        QStringList koepfe;
        for (int c = 0; c < m_tabelle->columnCount(); ++c)
            koepfe << m_tabelle->horizontalHeaderItem(c)->text();
        QList<QStringList> zeilen;
        for (int r = 0; r < m_tabelle->rowCount(); ++r) {
            QStringList z;
            for (int c = 0; c < m_tabelle->columnCount(); ++c)
                z << (m_tabelle->item(r, c) ? m_tabelle->item(r, c)->text() : QString());
            zeilen << z;
        }
        doc->AddTable(koepfe, zeilen);
    }
    shell::ExportPdfEnd();
    return true;
}

void ShowTANListe(int kontoId, const TBCNode& bt)
{
    QString erstellt, nummer, zustand;
    const QList<TTanInfo> tans = LiesTanListe(bt, erstellt, nummer, zustand);
    TFormKontoAdminListe dlg(QStringLiteral("FormTANListeAnzeigen"), QStringLiteral("Verbrauchte TAN's"), kontoId, shell::MainWindow());
    dlg.Kopf(KontoZeilen(kontoId) + QStringList{QStringLiteral("Zustand: ") + zustand, QStringLiteral("Listennummer: ") + nummer,
                                                QStringLiteral("Erstellungsdatum: ") + erstellt});
    dlg.SetTanListe(zustand, nummer, erstellt);
    QTableWidget* t = dlg.Tabelle();
    t->setColumnCount(3);
    t->setHorizontalHeaderLabels({QStringLiteral("TAN"), QStringLiteral("Verbrauchsdatum"), QStringLiteral("Vorgang")});
    t->setRowCount(int(tans.size()));
    for (int r = 0; r < tans.size(); ++r) {
        t->setItem(r, 0, new QTableWidgetItem(tans[r].tan));
        t->setItem(r, 1, new QTableWidgetItem(tans[r].datum));
        t->setItem(r, 2, new QTableWidgetItem(tans[r].vorgang));
    }
    t->resizeColumnsToContents();
    t->horizontalHeader()->setStretchLastSection(true);
    dlg.exec();
}

void ShowAccountInfo(int kontoId, const TBCNode& bt)
{
    const QList<TGeschaeftsvorfall> gv = LiesAccountInfo(bt);
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // An answer without transactions leaves the account's list as it was.
    if (!gv.isEmpty()) {
        QString alt;
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT GV FROM KontoIntern WHERE KontoID=:id;"), {entities::BindInt(QStringLiteral("id"), kontoId)}) &&
            !q->GetDataSet()->Eof())
            alt = q->GetDataSet()->Field(0).AsString();
        q->Close();
        entities::ExecBound(q.get(), QStringLiteral("UPDATE KontoIntern SET GV=:gv WHERE KontoID=:id;"),
                            {entities::BindText(QStringLiteral("gv"), NeueGVListe(gv, alt)), entities::BindInt(QStringLiteral("id"), kontoId)});
        if (konten)
            konten->Refresh();
    }
    TFormKontoAdminListe dlg(QStringLiteral("frmAccountInfo"), QStringLiteral("Unterstützte Geschäftsvorfälle"), kontoId, shell::MainWindow());
    QTableWidget* t = dlg.Tabelle();
    t->setColumnCount(3);
    t->setHorizontalHeaderLabels({QStringLiteral("Geschäftsvorfall"), QStringLiteral("Bank"), QStringLiteral("Konto")});
    t->setRowCount(int(gv.size()));
    for (int r = 0; r < gv.size(); ++r) {
        t->setItem(r, 0, new QTableWidgetItem(gv[r].beschreibung));
        auto* bank = new QTableWidgetItem(QStringLiteral("ja"));
        bank->setToolTip(gv[r].infos.join(QStringLiteral("\r\n")));
        t->setItem(r, 1, bank);
        auto* konto = new QTableWidgetItem(gv[r].konto ? QStringLiteral("ja") : QStringLiteral("nein"));
        if (!gv[r].konto)
            konto->setToolTip(QStringLiteral("Für dieses Konto nicht freigeschaltet.\r\nBitte wenden Sie sich an Ihre Bank."));
        t->setItem(r, 2, konto);
    }
    dlg.exec();
}

} // namespace px::online
