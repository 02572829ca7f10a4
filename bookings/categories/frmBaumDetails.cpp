#include "bookings/categories/frmBaumDetails.h"

#include "base/MsgBox.h"
#include "bookings/categories/uBaumDatei.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/categories/uDzoBaum.h"
#include "entities/categories/uDzoKategorie.h"
#include "platform/RegularFile.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

namespace px::bookings {

namespace {

const QString kFilter = QStringLiteral("Kategorienbaum (*.Tre *.tre *.TRE)");

TDzoBaum* Baeume() { return GlobalDzoAs<TDzoBaum>(GlobalDzo::Baum); }

QToolButton* Knopf(const QString& text, const QString& hinweis)
{
    auto* b = new QToolButton;
    b->setText(text);
    b->setToolTip(hinweis);
    return b;
}

// The hourglass for the time of a scope.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

QString StartOrdner()
{
    // Tree files are the user's documents; nothing is written into the program folder.
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() ? QDir::homePath() : docs;
}

// The largest file a tree file can be within its caps.
constexpr qint64 kMaxDateiGroesse = qint64(BaumDateiGrenzen::MaxZeilen + 1) * (BaumDateiGrenzen::MaxZeilenLaenge + 2);

} // namespace

TFormBaumDetails::TFormBaumDetails(QWidget* parent) : TPXForm(QStringLiteral("FormBaumDetails"), parent)
{
    setWindowTitle(QStringLiteral("Kategorienbäume"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        const int baum = i + 1;
        g->addWidget(new QLabel(QStringLiteral("Baum %1").arg(baum)), i, 0);
        EditBaum[i] = new QLineEdit;
        EditBaum[i]->setMaxLength(50);
        g->addWidget(EditBaum[i], i, 1);
        auto* knoepfe = new QHBoxLayout;
        btnExport[i] = Knopf(QStringLiteral("Export"), QStringLiteral("Baum in eine Datei exportieren"));
        knoepfe->addWidget(btnExport[i]);
        connect(btnExport[i], &QToolButton::clicked, this, [this, baum] { Exportieren(baum); });
        if (baum != 2) {
            btnImport[i] = Knopf(QStringLiteral("Import"), QStringLiteral("Baum aus einer Datei importieren"));
            knoepfe->addWidget(btnImport[i]);
            connect(btnImport[i], &QToolButton::clicked, this, [this, baum] { Importieren(baum); });
        }
        if (baum >= 3) {
            btnLoeschen[i] = Knopf(QStringLiteral("Löschen"), QStringLiteral("Baum löschen"));
            knoepfe->addWidget(btnLoeschen[i]);
            connect(btnLoeschen[i], &QToolButton::clicked, this, [this, baum] { Loeschen(baum); });
            connect(EditBaum[i], &QLineEdit::textEdited, this, [this, i] { m_geaendert[i] = true; });
        }
        knoepfe->addStretch();
        g->addLayout(knoepfe, i, 2);
    }
    v->addLayout(g);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    btnOK = new QPushButton(QStringLiteral("&OK"));
    btnOK->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"));
    unten->addWidget(btnOK);
    unten->addWidget(btnAbbrechen);
    v->addLayout(unten);
    connect(btnOK, &QPushButton::clicked, this, &TFormBaumDetails::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &TFormBaumDetails::reject);

    const QString standard[] = {QStringLiteral("Standard"), QStringLiteral("Steuer"), QStringLiteral("Baum3"), QStringLiteral("Baum4"),
                                QStringLiteral("Baum5")};
    TDzoBaum* b = Baeume();
    for (int i = 0; i < 5; ++i) {
        const bool da = b && b->Seek(i + 1);
        EditBaum[i]->setText(da ? b->GetBaumbezeichnung() : standard[i]);
        m_fest[i] = da ? b->GetFest() : 0;
        SetBaumEditierbar(i + 1);
    }
    m_dateiFrage = [this](bool speichern, const QString& ordner) {
        return speichern ? QFileDialog::getSaveFileName(this, QString(), ordner, kFilter)
                         : QFileDialog::getOpenFileName(this, QString(), ordner, kFilter);
    };
    for (bool& f : m_geaendert)
        f = false;
}

void TFormBaumDetails::SetBaumEditierbar(int baum)
{
    EditBaum[baum - 1]->setEnabled(baum >= 3 && m_fest[baum - 1] == 0);
}

bool TFormBaumDetails::Geaendert() const
{
    for (bool f : m_geaendert)
        if (f)
            return true;
    return false;
}

bool TFormBaumDetails::Exportieren(int baum)
{
    if (baum < 1 || baum > 5)
        return false;
    const QString eingabe = m_dateiFrage(true, StartOrdner());
    if (eingabe.isEmpty())
        return false;
    const QString name = baum == 1 ? QStringLiteral("Kopie Standard") : baum == 2 ? QStringLiteral("Kopie Steuer") : EditBaum[baum - 1]->text();
    QString fehler;
    bool ok = false;
    {
        Sanduhr sanduhr;
        ok = SpeichereBaumDatei(BaumDateiName(eingabe), SchreibeBaumDatei(ExportiereBaum(baum, name)), &fehler);
    }
    if (!ok)
        MsgBox(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2").arg(BaumDateiName(eingabe).toHtmlEscaped(), fehler.toHtmlEscaped()), mtError, mbOk);
    return ok;
}

bool TFormBaumDetails::Importieren(int baum)
{
    if (baum < 1 || baum == 2 || baum > 5)
        return false;
    if (baum >= 3 && m_fest[baum - 1] == 2) {
        MsgBox(QStringLiteral("Sie müssen den Baum erst löschen, um einen anderen Baum \r\nimportieren zu können."), mtInformation, mbOk);
        return false;
    }
    return ImportBaum(baum);
}

bool TFormBaumDetails::ImportBaum(int baum)
{
    const QString pfad = m_dateiFrage(false, StartOrdner());
    if (pfad.isEmpty())
        return false;
    QString fehler;
    QByteArray bytes;
    std::optional<TBaumDatei> datei;
    if (platform::readRegularFile(pfad, kMaxDateiGroesse, bytes, fehler))
        datei = LeseBaumDatei(bytes, &fehler);
    if (!datei) {
        MsgBox(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(pfad.toHtmlEscaped(), fehler.toHtmlEscaped()), mtError, mbOk);
        return false;
    }
    const int fest = FestDerDatei(*datei);
    if (baum == 1 && fest == 2) {
        MsgBox(QStringLiteral("Dieser Baum kann nicht in den Standardbaum geladen werden.\r\nBitte wählen Sie einen anderen Baum zum importieren aus."),
               mtInformation, mbOk);
        return false;
    }
    auto* kategorien = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    const bool leer = !kategorien || kategorien->IsBaumLeer(baum);
    if (!leer) {
        const QString frage =
            fest == 2 ? QStringLiteral("ACHTUNG\r\nWenn Sie diesen Baum laden werden alle bestehenden\r\nKategorien gelöscht!\r\n\r\nWollen Sie fortfahren?")
                      : QStringLiteral("Die Kategorien der Datei werden zu den bestehenden Kategorien des Baums hinzugefügt.\r\n\r\nWollen Sie fortfahren?");
        if (MsgBox(frage, mtInformation, mbYesNo) != mrYes)
            return false;
    }
    const QString name = BaumNameDerDatei(*datei);
    const bool umbenennen = baum >= 3 && !name.isEmpty();
    try {
        Sanduhr sanduhr;
        TVXTransaction tx(GlobalDatabase);
        if (fest == 2 && !leer)
            shell::ClearBaumZuordnung(baum);
        if (LadeBaumDatei(baum, *datei, &fehler) < 0)
            throw std::runtime_error(fehler.toStdString());
        tx.Commit();
    } catch (const std::exception& e) {
        if (kategorien)
            kategorien->Refresh();
        MsgBox(QStringLiteral("Der Baum wurde nicht importiert: %1").arg(QString::fromUtf8(e.what()).toHtmlEscaped()), mtError, mbOk);
        return false;
    }
    m_geaendert[baum - 1] = true;
    if (baum >= 3) {
        if (umbenennen)
            EditBaum[baum - 1]->setText(name);
        m_fest[baum - 1] = fest;
        SetBaumEditierbar(baum);
    }
    return true;
}

bool TFormBaumDetails::Loeschen(int baum)
{
    if (baum < 3 || baum > 5)
        return false;
    if (MsgBox(QStringLiteral("Möchten Sie den Baum wirklich löschen?"), mtConfirmation, mbYesNo) != mrYes)
        return false;
    try {
        Sanduhr sanduhr;
        TVXTransaction tx(GlobalDatabase);
        shell::ClearBaumZuordnung(baum);
        Baeume()->SetFest(baum, 0);
        Baeume()->SetBaumbezeichnung(baum, EditBaum[baum - 1]->text());
        tx.Commit();
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Der Baum wurde nicht gelöscht: %1").arg(QString::fromUtf8(e.what()).toHtmlEscaped()), mtError, mbOk);
        return false;
    }
    m_fest[baum - 1] = 0;
    m_geaendert[baum - 1] = true;
    EditBaum[baum - 1]->setText(QStringLiteral("Frei"));
    SetBaumEditierbar(baum);
    return true;
}

void TFormBaumDetails::accept()
{
    for (QLineEdit* e : EditBaum)
        if (e->text().isEmpty()) {
            MsgBox(QStringLiteral("Eine leere Bezeichnung ist nicht möglich!"), mtInformation, mbOk);
            return;
        }
    try {
        TVXTransaction tx(GlobalDatabase);
        for (int baum = 3; baum <= 5; ++baum)
            if (m_geaendert[baum - 1])
                Baeume()->SetBaumbezeichnung(baum, EditBaum[baum - 1]->text());
        tx.Commit();
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Die Namen der Bäume wurden nicht gespeichert: %1").arg(QString::fromUtf8(e.what()).toHtmlEscaped()), mtError, mbOk);
        return;
    }
    QDialog::accept();
}

void TFormBaumDetails::reject()
{
    // After a change the categories page must reload, so the dialog still ends with OK; names typed
    // but not confirmed are not stored.
    if (Geaendert())
        done(QDialog::Accepted);
    else
        QDialog::reject();
}

bool ExecBaumDetails(QWidget* parent)
{
    if (!GlobalDatabase)
        return false;
    TFormBaumDetails dlg(parent ? parent : shell::MainWindow());
    return dlg.exec() == QDialog::Accepted;
}

} // namespace px::bookings
