#include "reports/evaluation/frmAuswertung.h"
#include "base/ProgramPaths.h"

#include "base/CZahlenLocale.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "entities/reports/uDzoBerichte.h"
#include "data/database/uDzoDatabase.h"
#include "entities/uEntities.h"
#include "shell/main/uMainCommands.h"
#include "reports/evaluation/frmBerichtAnpassen.h"
#include "reports/evaluation/frmFrameAuswertung.h"
#include "reports/evaluation/uAuswertungDruck.h"
#include "reports/evaluation/uAuswertungDienste.h"
#include "reports/closing/frmFrameAbschluss.h"
#include "shell/pdf/PdfExport.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"

#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTemporaryFile>
#include <QTreeView>
#include <QVBoxLayout>

#include <xlsxwriter.h>

namespace px::reports {

using namespace px::shell;

namespace {

TDzoBerichte* Berichte() { return GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte); }

void NichtVerfuegbar(const QString& was) { MsgBox(kNichtVerfuegbar + was, mtInformation, mbOk); }

using Page = TDockedPage<TFormAuswertung, &TFormAuswertung::PanelForm>;

} // namespace

TFormAuswertung::TFormAuswertung(QWidget* parent) : TPXForm(QStringLiteral("FormAuswertung"), parent)
{
    Page::Register(this);
    setWindowTitle(QStringLiteral("Empfänger-Auswertung"));
    PanelForm = BuildPageFrame(this, QStringLiteral("PanelForm")).Panel;
    ExcelDatei = [this] {
        const QString datei = QFileDialog::getSaveFileName(this, QStringLiteral("Excel-Datei erstellen"), GetExportPfad(),
                                                           QStringLiteral("Excel-Tabelle (*.xlsx)"));
        SaveExportPfad(datei);
        return datei;
    };
}

TFormAuswertung::~TFormAuswertung() { Page::Unregister(this); }

void TFormAuswertung::RegisterPage()
{
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Auswertung"), [](qintptr p) { frmAuswertung::showForm(int(p)); });
    // "Seite drucken" prints what the work area's "Drucken" prints; a closing has its PDF instead.
    h.SetPrintProc([](QObject*) {
        if (TFormAuswertung* f = FormAuswertung())
            f->OnAnchor(f->DruckenAn() ? QStringLiteral("mDrucken") : QStringLiteral("mPdfAusgabe"));
    });
    h.SetParam(m_berichtId);
    h.AddHistory(PanelForm);
}

void TFormAuswertung::ShowPage(int berichtId)
{
    m_drucken = true;
    m_pdf = false;
    m_berichtId = berichtId;
    SetCurrentFormName(QStringLiteral("FormAuswertung"));
    RegisterPage();
    TDzoBerichte* b = Berichte();
    if (!b)
        return;
    b->SetWhere(QString());
    if (!b->Seek(berichtId))
        return;
    delete m_frame.data();
    m_frame = new TFrameAuswertung(PanelForm);
    m_frame->NachDemLaden = [this] {
        TDzoBerichte* r = Berichte();
        if (r && r->Seek(m_berichtId) && r->GetBerichtTyp() == 28) {
            m_drucken = false;
            m_pdf = true;
        }
    };
    PanelForm->layout()->addWidget(m_frame);
    m_frame->LoadBericht(1);
    m_frame->show();
    ArbeitsbereichGenerieren();
    for (QWidget* w : {static_cast<QWidget*>(m_frame->DBGridOben), static_cast<QWidget*>(m_frame->ChartOben),
                       static_cast<QWidget*>(m_frame->DBGridUnten), static_cast<QWidget*>(m_frame->TreeListOben)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& pos) {
            // Owned by the window: an anchor may replace the frame under the menu.
            QMenu* menu = KontextMenue(this);
            connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
            menu->popup(w->mapToGlobal(pos));
        });
    }
    ShowHelpTopic(QStringLiteral("FormAuswertung"));
}

void TFormAuswertung::ArbeitsbereichGenerieren()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormAuswertung> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, this);
    w.SetHideIcons(true);
    m_anker.clear();
    m_menue.clear();
    QString aktuell;
    const auto link = [&](int icon, const char* anchor, const char* caption) {
        w.AddItemEnabled(icon, QString::fromUtf8(anchor), QString::fromUtf8(caption), true, true);
        m_anker << QString::fromUtf8(anchor);
        m_menue.append({aktuell, QString::fromUtf8(anchor), QString::fromUtf8(caption)});
    };
    const auto abschnitt = [&](const char* titel) {
        w.AddItemEx(-1, QString(), QString::fromUtf8(titel), true, 0);
        aktuell = QString::fromUtf8(titel);
    };
    abschnitt("Auswertungen");
    link(0, "mUebersichtAuswertung", "Übersicht");
    link(0, "mEinnahmenUndAusgaben", "Einnahmen/Ausgaben");
    link(0, "mVermögen", "Vermögen");
    link(0, "mVerbindlichkeiten", "Verbindlichkeiten");
    link(0, "mVergleiche", "Vergleiche");
    link(0, "mBusiness", "Business");
    link(0, "mMonatsJahresabschlüsse", "Monats-/Jahresabschl.");
    link(0, "mFahrzeuge", "Fahrzeuge");
    link(0, "mWohnnebenkosten", "Wohnnebenkosten");
    link(0, "mBenutzerdef", "Meine Auswertungen");
    abschnitt("Bearbeiten");
    link(0, "mAnpassen", "Anpassen");
    link(0, "mReset", "Zurücksetzen");
    link(0, "mSichern", "Sichern unter");
    if (m_drucken) {
        abschnitt("Drucken");
        link(0, "mDrucken", "Drucken");
    }
    abschnitt("Export");
    link(60, "mExcel", "Excel-Datei erstellen");
    TDzoBerichte* b = Berichte();
    if (b && b->Seek(m_berichtId)) {
        const int h = b->GetHorizontal(), h2 = b->GetHorizontal2(), form = b->GetBerichtForm(), typ = b->GetBerichtTyp();
        if (h >= 2 && h <= 6 && form == 0 && (typ == 1 || typ == 2)) {
            abschnitt("Kategorieauswertung");
            link(0, "mNurVerwendet", "Nur verw. Kategorien");
            link(0, "mAlleKat", "Alle Kategorien");
            link(0, "mExpand", "Erweitern");
            link(0, "mCollapse", "Reduzieren");
            link(0, "mAufsumme", "Aufsummierung");
            link(0, "mOhneAufsumme", "Ohne Aufsummierung");
        } else if (h2 >= 3 && h2 <= 7 && form == 0 && typ == 1) {
            abschnitt("Kategorieauswertung");
            link(0, "mExpand", "Erweitern");
            link(0, "mCollapse", "Reduzieren");
        }
    }
    // Every evaluation that prints is written to PDF too (a closing only to PDF).
    abschnitt("PDF");
    link(0, "mPdfAusgabe", "PDF-Datei ausgeben");
    w.Render();
}

QMenu* TFormAuswertung::KontextMenue(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QString abschnitt;
    for (const TMenueEintrag& e : m_menue) {
        if (e.abschnitt != abschnitt || menu->isEmpty()) {
            menu->addSection(e.abschnitt);
            abschnitt = e.abschnitt;
        }
        QPointer<TFormAuswertung> self(this);
        const QString anker = e.anker;
        menu->addAction(e.titel, menu, [self, anker] {
            if (self)
                self->OnAnchor(anker);
        })->setObjectName(anker);
    }
    return menu;
}

bool TFormAuswertung::OnAnchor(const QString& anchor)
{
    TDzoBerichte* b = Berichte();
    if (!b || !b->Seek(m_berichtId) || !m_frame)
        return false;
    const auto neuLaden = [this] {
        TDzoBerichte* r = Berichte();
        if (r && r->Seek(m_berichtId) && m_frame)
            m_frame->LoadBericht(1);
    };
    try {
        static const QStringList gruppen = {QStringLiteral("mEinnahmenUndAusgaben"), QStringLiteral("mVermögen"),
                                            QStringLiteral("mVerbindlichkeiten"),   QStringLiteral("mVergleiche"),
                                            QStringLiteral("mBusiness"),            QStringLiteral("mMonatsJahresabschlüsse"),
                                            QStringLiteral("mBenutzerdef"),         QStringLiteral("mFahrzeuge"),
                                            QStringLiteral("mWohnnebenkosten")};
        if (anchor == QLatin1String("mAnpassen")) {
            QString filter;
            ExecBerichtAnpassen(m_berichtId, b->GetBerichtTyp(), -b->GetAnsicht(), -1, filter);
            neuLaden();
            ArbeitsbereichGenerieren();
        } else if (anchor == QLatin1String("mSichern")) {
            QString filter;
            ExecBerichtAnpassen(m_berichtId, b->GetBerichtTyp(), 7, -1, filter);
            neuLaden();
        } else if (anchor == QLatin1String("mReset")) {
            const int typ = b->GetBerichtTyp();
            if (typ == 1) {
                b->ResetToDefaults(2, m_berichtId, typ);
                b->ResetToDefaults(3, m_berichtId, typ);
                b->ResetToDefaults(1, m_berichtId, typ);
                b->Refresh();
                ShowPage(m_berichtId);
            } else if (typ == 19) {
                // The budget planner's report keeps its settings.
            } else if (typ >= 20 && typ <= 28) {
                b->ResetVordefinierterBericht(m_berichtId, typ);
            } else {
                MsgBox(QStringLiteral("Nur vordefinierte Auswertungen können auch wieder zurückgesetzt werden."), mtInformation, mbOk);
            }
        } else if (anchor == QLatin1String("mExcel")) {
            Excel();
        } else if (anchor == QLatin1String("mDrucken")) {
            PrintAuswertung();
        } else if (gruppen.contains(anchor)) {
            const int gruppe = int(gruppen.indexOf(anchor)) + 1;
            const TAuswertungsDienste& d = AuswertungsDienste();
            if (gruppe == 8 && d.FahrzeugAuswertung)
                d.FahrzeugAuswertung();
            else if (gruppe == 9 && d.WohnnebenkostenAuswertung)
                d.WohnnebenkostenAuswertung();
            else if (d.AuswertungsAuswahl)
                d.AuswertungsAuswahl(gruppe);
            else
                NichtVerfuegbar(QStringLiteral("Auswertungsauswahl"));
        } else if (anchor == QLatin1String("mUebersichtAuswertung")) {
            DispatchCommand(QStringLiteral("mUebersichtAuswertung"));
        } else if (anchor == QLatin1String("mNurVerwendet") || anchor == QLatin1String("mAlleKat")) {
            m_frame->SetNurVerwendete(anchor == QLatin1String("mNurVerwendet"));
            neuLaden();
        } else if (anchor == QLatin1String("mAufsumme") || anchor == QLatin1String("mOhneAufsumme")) {
            m_frame->SetAufsummierung(anchor == QLatin1String("mAufsumme"));
            neuLaden();
        } else if (anchor == QLatin1String("mExpand")) {
            m_frame->TreeListOben->expandAll();
        } else if (anchor == QLatin1String("mCollapse")) {
            m_frame->TreeListOben->collapseAll();
        } else if (anchor == QLatin1String("mPdfAusgabe")) {
            auto* abschluss = m_frame->findChild<TFrameAbschluss*>(QStringLiteral("FrameAbschluss1"));
            if (m_pdf && (!abschluss || !abschluss->isVisibleTo(m_frame)))
                NichtVerfuegbar(QStringLiteral("Monats-/Jahresabschluss"));
            else if (m_pdf && ExportPdfStart(0)) {
                abschluss->PdfAusgabe(b->GetBerichtTitel());
                ExportPdfEnd();
            } else if (!m_pdf) {
                PdfAuswertung();
            }
        } else {
            return false;
        }
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("FormAuswertung.OnAnchor"));
        MsgBox(QString::fromUtf8(e.what()), mtWarning, mbOk);
    }
    return true;
}

void TFormAuswertung::Excel()
{
    TDzoBerichte* b = Berichte();
    TFrameAuswertung* f = m_frame.data();
    const int h = b->GetHorizontal();
    const bool detail = b->GetDetailBerichtArt() == 1;
    const QString mitDetail = QStringLiteral("Baumdarstellungen und grafische Auswertungen lassen sich nicht nach Excel exportieren. Sie "
                                             "können nun die Detaildatenmenge nach Excel exportieren. ");
    const QString ohne = QStringLiteral("Baumdarstellungen und grafische Auswertungen lassen sich nicht nach Excel exportieren");
    if (b->GetBerichtForm() != 0 || (h >= 2 && h <= 6)) {
        MsgBox(detail ? mitDetail : ohne, mtInformation, mbOk);
        if (detail)
            ExportModell(f->DBGridUnten->model());
        return;
    }
    ExportModell(f->DBGridOben->model());
}

void TFormAuswertung::ExportModell(const QAbstractItemModel* modell)
{
    if (!modell)
        return;
    QString datei = ExcelDatei ? ExcelDatei() : QString();
    if (datei.isEmpty())
        return;
    if (!datei.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        datei += QStringLiteral(".xlsx");
    const QString fehler = ExportModellXlsx(*modell, datei);
    if (!fehler.isEmpty())
        MsgBox(fehler, mtError, mbOk);
}

QString ExportModellXlsx(const QAbstractItemModel& modell, const QString& datei)
{
    const TCZahlenLocale punkt; // numbers in the sheet's XML take the decimal point
    const QFileInfo ziel(datei);
    QTemporaryFile tmp(ziel.absoluteDir().filePath(QStringLiteral(".pxexport-XXXXXX.xlsx")));
    if (!tmp.open())
        return QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(datei);
    const QString tmpName = tmp.fileName();
    tmp.close();
    lxw_workbook* wb = workbook_new(QFile::encodeName(tmpName).constData());
    if (!wb)
        return QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(datei);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* fett = workbook_add_format(wb);
    format_set_bold(fett);
    lxw_format* geld = workbook_add_format(wb);
    format_set_num_format(geld, "#,##0.00");
    for (int c = 0; c < modell.columnCount(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), modell.headerData(c, Qt::Horizontal).toString().toUtf8().constData(), fett);
    for (int r = 0; r < modell.rowCount(); ++r)
        for (int c = 0; c < modell.columnCount(); ++c) {
            const QModelIndex i = modell.index(r, c);
            const QString text = modell.data(i, Qt::DisplayRole).toString();
            const bool betrag = (modell.data(i, Qt::TextAlignmentRole).toInt() & Qt::AlignRight) != 0;
            bool zahl = false;
            const double wert = QLocale(QLocale::German).toDouble(text, &zahl);
            if (betrag && zahl)
                worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), wert, geld);
            else
                worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), text.toUtf8().constData(), nullptr);
        }
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR) {
        QFile::remove(tmpName);
        return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2").arg(datei, QString::fromUtf8(lxw_strerror(rc)));
    }
    // The old file goes only once the new one is complete.
    if (QFile::exists(datei) && !QFile::remove(datei)) {
        QFile::remove(tmpName);
        return QStringLiteral("Die Datei %1 kann nicht ersetzt werden.").arg(datei);
    }
    if (!QFile::rename(tmpName, datei)) {
        QFile::remove(tmpName);
        return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(datei);
    }
    return QString();
}

void TFormAuswertung::PdfAuswertung()
{
    if (!m_frame || !ExportPdfStart(0))
        return;
    shell::TObjExportToPDF* doc = PdfExport();
    const std::unique_ptr<TAuswertungDruck> d = DruckAusFrame(*m_frame);
    doc->AddTextSized(d->titel, 14);
    doc->AddText(d->zeitraum.isEmpty() ? d->ueberschrift : QStringLiteral("Zeitraum: ") + d->zeitraum);
    // The chart as vectors, drawn by its own scene.
    if (d->chart)
        doc->AddControl(m_frame->ChartOben);
    if (!d->zeilen.isEmpty())
        doc->AddTable(d->kopf, d->zeilen);
    if (!d->detail.isEmpty()) {
        doc->AddText(QStringLiteral("Buchungen der ausgewählten Konten und Zeit"));
        doc->AddTable(d->detailKopf, d->detail);
    }
    ExportPdfEnd();
}

void TFormAuswertung::PrintAuswertung()
{
    const auto& drucken = ShellDienste().PrintReport;
    if (!drucken || !m_frame) {
        NichtVerfuegbar(QStringLiteral("Drucken"));
        return;
    }
    std::unique_ptr<TAuswertungDruck> druck = DruckAusFrame(*m_frame);
    drucken(*druck, 2);
}

TFormAuswertung* FormAuswertung() { return Page::Form(); }

namespace frmAuswertung {

QWidget* generateForm() { return Page::Generate(); }

void destroyForm() { Page::Destroy(); }

void showForm(int berichtId) { Page::Show(berichtId); }

} // namespace frmAuswertung

} // namespace px::reports
