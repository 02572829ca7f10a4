#include "payments/dtaus/frmDta.h"

#include "payments/print/uDrucker.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/uDzoSql.h"
#include "base/Globals.h"
#include "platform/Registry.h"
#include "shell/fields/uKategorieFelder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPaintDevice>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cmath>

namespace px::payments {

namespace {

const QString kEintrag = QStringLiteral("DTAOrdner");

QString GemerkterOrdner()
{
    QString o;
    platform::Registry reg;
    if (reg.openKeyReadOnly(kProductKey))
        o = reg.readString(kEintrag);
    if (o.isEmpty() || !QFileInfo(o).isDir())
        o = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return o;
}

} // namespace

TFormDTA::TFormDTA(QWidget* parent) : TPXForm(QStringLiteral("FormDTA"), parent)
{
    setObjectName(QStringLiteral("FormDTA"));
    setWindowTitle(QStringLiteral("Ordnerauswahl"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Wählen Sie bitte den Ordner für die zu exportierende DTA-Datei:"), this));
    auto* zeile = new QHBoxLayout;
    edOrdner = new QLineEdit(this);
    edOrdner->setObjectName(QStringLiteral("edOrdner"));
    edOrdner->setMinimumWidth(320);
    BtnDurchsuchen = new QPushButton(QStringLiteral("&Durchsuchen..."), this);
    zeile->addWidget(edOrdner);
    zeile->addWidget(BtnDurchsuchen);
    v->addLayout(zeile);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    BtnOK = new QPushButton(QStringLiteral("&Ok"), this);
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("A&bbrechen"), this);
    knoepfe->addWidget(BtnOK);
    knoepfe->addWidget(BtnCancel);
    v->addLayout(knoepfe);
    connect(BtnDurchsuchen, &QPushButton::clicked, this, &TFormDTA::BtnDurchsuchenClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFormDTA::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetOrdner(GemerkterOrdner());
}

QString TFormDTA::Ordner() const { return edOrdner->text().trimmed(); }

void TFormDTA::SetOrdner(const QString& ordner) { edOrdner->setText(QDir::toNativeSeparators(ordner)); }

void TFormDTA::BtnDurchsuchenClick()
{
    const QString o = QFileDialog::getExistingDirectory(this, QStringLiteral("Ordner für die DTA-Datei"), Ordner());
    if (!o.isEmpty())
        SetOrdner(o);
}

void TFormDTA::BtnOKClick()
{
    if (!QFileInfo(Ordner()).isDir()) {
        MsgBox(QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(Ordner()), mtInformation, mbOk);
        return;
    }
    platform::Registry reg;
    if (reg.openKey(kProductKey, true))
        reg.writeString(kEintrag, QDir::fromNativeSeparators(Ordner()));
    accept();
}

int BaueDTA(TDTAObject& writer, const QStringList& buchungIds, int kontoId, bool lastschrift, QString& fehler)
{
    fehler.clear();
    if (!GlobalDatabase) {
        fehler = QStringLiteral("Es ist keine Datenbank geöffnet.");
        return dta::kUnbekannt;
    }
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("DTA-Export"));
    if (!entities::OpenBound(q.get(),
                             QStringLiteral("SELECT KontoIntern.BLZ, KontoIntern.Kontonummer, Adressen.SpeichernUnter FROM KontoIntern "
                                            "LEFT JOIN Adressen ON Adressen.AdressID=KontoIntern.AdressID WHERE KontoIntern.KontoID=:k;"),
                             {entities::BindInt(QStringLiteral("k"), kontoId)})) {
        fehler = QStringLiteral("Das Konto der Aufträge wurde nicht gefunden.");
        return dta::kUnbekannt;
    }
    const TVXDataSet* k = q->GetDataSet();
    const QString blz = k->Field(0).AsString(), konto = k->Field(1).AsString(), name = k->Field(2).AsString();
    q->Close();
    QString bank = shell::GetBankname(blz);
    if (bank.isEmpty())
        bank = QStringLiteral("n/a");
    if (writer.Init(name, blz, bank, konto, QString(), true) != dta::kOk) {
        fehler = writer.ErrorText();
        return writer.ErrorCode();
    }
    writer.BegleitzettelKopien = 2;
    for (const QString& idText : buchungIds) {
        bool zahl = false;
        const int id = idText.trimmed().toInt(&zahl);
        if (!zahl || !entities::OpenBound(q.get(),
                                          QStringLiteral("SELECT Empfaenger, EmpfBLZ, EmpfKontonummer, BetragEUR, Verwendungszweck1bis8 "
                                                         "FROM Buchung WHERE BuchungID=:b;"),
                                          {entities::BindInt(QStringLiteral("b"), zahl ? id : 0)})) {
            q->Close();
            fehler = QStringLiteral("Die Buchung %1 des Auftrags wurde nicht gefunden.").arg(idText);
            return dta::kUnbekannt;
        }
        const TVXDataSet* b = q->GetDataSet();
        const QString empf = b->Field(0).AsString(), empfBlz = b->Field(1).AsString(), empfKonto = b->Field(2).AsString();
        const double betrag = b->Field(3).AsFloat();
        const QString zweck = b->Field(4).AsString();
        q->Close();
        TDTAZweck z;
        if (!BuildZweckErweiterung(zweck, z, fehler))
            return dta::kZweckZuLang;
        bool abgelehnt = false;
        auto* l = dynamic_cast<TDTALastschrift*>(&writer);
        auto* u = dynamic_cast<TDTAUeberweisung*>(&writer);
        if (lastschrift ? !l : !u) {
            fehler = QStringLiteral("Falscher Dateityp für die DTA-Datei.");
            return dta::kUnbekannt;
        }
        if (lastschrift)
            abgelehnt = l->AddLastschrift(empf, empfBlz, empfKonto, z.zeile1, QStringLiteral("DTA_Einzug"),
                                                                             z.anzahl, z.erweiterung, betrag);
        else
            abgelehnt = u->AddUeberweisung(empf, empfBlz, empfKonto, z.zeile1, z.anzahl, z.erweiterung,
                                                                               betrag) != 0;
        if (abgelehnt) {
            fehler = writer.ErrorText();
            return writer.ErrorCode() == dta::kOk ? dta::kUnbekannt : writer.ErrorCode();
        }
    }
    return dta::kOk;
}

int ExportDTA(const QStringList& buchungIds, int kontoId, bool lastschrift, QWidget* parent, const QString& ordner)
{
    TDTAUeberweisung ueberweisung;
    TDTALastschrift lastschriftWriter;
    TDTAObject& w = lastschrift ? static_cast<TDTAObject&>(lastschriftWriter) : static_cast<TDTAObject&>(ueberweisung);
    QString fehler;
    int rc = BaueDTA(w, buchungIds, kontoId, lastschrift, fehler);
    if (rc != dta::kOk) {
        MsgBox(QStringLiteral("Die DTA-Datei wurde nicht geschrieben.\r\n") + fehler, mtInformation, mbOk);
        w.SetError(rc, fehler);
        return rc;
    }
    QString ziel = ordner;
    if (ziel.isEmpty()) {
        TFormDTA dlg(parent);
        if (dlg.exec() != QDialog::Accepted)
            return dta::kAbbruch;
        ziel = QDir::fromNativeSeparators(dlg.Ordner());
    }
    const QString datei = QDir(ziel).filePath(dta::kDateiName);
    if (QFileInfo::exists(datei)
        && MsgBox(QStringLiteral("Die Datei \"%1\" ist bereits vorhanden.\r\nSoll sie ersetzt werden?").arg(QDir::toNativeSeparators(datei)),
                  mtConfirmation, mbYesNo)
               != mrYes)
        return dta::kAbbruch;
    rc = w.Export(ziel);
    if (rc != dta::kOk) {
        MsgBox(QStringLiteral("Die DTA-Datei wurde nicht geschrieben.\r\n") + w.ErrorText(), mtInformation, mbOk);
        return rc;
    }
    QString druckFehler;
    if (!DruckeSeite(-1, QStringLiteral("Datenträger - Begleitzettel"),
                     [&w](QPainter& p, QPaintDevice& d) {
                         MaleBegleitzettel(w, p, QSizeF(d.width() * 72.0 / d.logicalDpiX(), d.height() * 72.0 / d.logicalDpiY()));
                     },
                     &druckFehler)
        && !druckFehler.isEmpty())
        MsgBox(QStringLiteral("Die DTA-Datei wurde geschrieben, der Begleitzettel konnte nicht gedruckt werden.\r\n") + druckFehler,
               mtInformation, mbOk);
    return dta::kOk;
}

void MaleBegleitzettel(const TDTAObject& w, QPainter& p, const QSizeF& seite)
{
    p.save();
    // Points as the unit: the page's size in points maps onto the device.
    const QRect fenster = p.viewport();
    p.setWindow(0, 0, int(seite.width()), int(seite.height()));
    p.setViewport(fenster);
    const double cm = 72.0 / 2.54;
    // Size in page units (points), so the window mapping scales it as the rest of the page.
    QFont schrift(QStringLiteral("Liberation Mono"));
    schrift.setPixelSize(10);
    schrift.setStyleHint(QFont::Monospace);
    p.setFont(schrift);
    const double links = 2 * cm, rechts = seite.width() - 6 * cm;
    const double zeile = p.fontMetrics().height();
    const bool zwei = w.BegleitzettelKopien >= 2;
    double y = zwei ? 1 * cm : 7 * cm;
    const QLocale de(QLocale::German, QLocale::Germany);
    auto text = [&](const QString& t) { p.drawText(QPointF(links, y), t); };
    auto rechtsText = [&](const QString& t) { p.drawText(QPointF(rechts - p.fontMetrics().horizontalAdvance(t), y), t); };
    auto zeilen = [&](double n) { y += n * zeile; };
    const bool lastschrift = w.IsLastschrift();
    auto block = [&] {
        text(w.BegleitzettelTitel + QStringLiteral(" an ") + w.BankName());
        zeilen(2);
        text(QStringLiteral("Name der Datenträgeraustausch-Datei: ") + dta::kDateiName);
        zeilen(1);
        text(QStringLiteral("Verwendeter Datenträger: PC-DOS"));
        zeilen(2);
        text(lastschrift ? QStringLiteral("Anzahl der Lastschriften (Datensätze -C-): ") : QStringLiteral("Anzahl der Überweisungen (Datensätze -C-): "));
        rechtsText(QString::number(w.GetCount()));
        zeilen(2);
        text(w.IsEuro() ? QStringLiteral("Summe EURO: ") : QStringLiteral("Summe DM: "));
        rechtsText(de.toString(double(w.IsEuro() ? w.SumEUR() : w.SumDM()) / 100.0, 'f', 2));
        zeilen(1);
        text(QStringLiteral("Kontrollsumme Kontonummern: "));
        rechtsText(de.toString(qlonglong(w.SumKontonummern())));
        zeilen(1);
        text(QStringLiteral("Kontrollsumme Bankleitzahlen: "));
        rechtsText(de.toString(qlonglong(w.SumBLZ())));
        zeilen(3);
        text(QStringLiteral("Absender"));
        zeilen(2);
        text(QStringLiteral("Bankleitzahl: "));
        rechtsText(w.BLZ());
        zeilen(1);
        text(QStringLiteral("KontoNummer: "));
        rechtsText(w.Kontonummer());
        zeilen(1);
        text(QStringLiteral("Name: "));
        rechtsText(w.Name());
    };
    const QString datum = QStringLiteral("Datum: ") + formatDate(todayDayNumber());
    text(QStringLiteral("Datenträger - Begleitzettel"));
    if (zwei) {
        zeilen(2);
        text(QStringLiteral("(Ausfertigung für das Institut)"));
    }
    zeilen(3);
    block();
    if (!w.BackupFolder().isEmpty()) {
        zeilen(2);
        text(QStringLiteral("(Sicherungsdatei beim Absender: ") + w.BackupFileName() + u')');
    }
    zeilen(2);
    text(datum);
    zeilen(2);
    QFont fett = schrift;
    fett.setBold(true);
    p.setFont(fett);
    rechtsText(QStringLiteral(".............................."));
    zeilen(1);
    rechtsText(QStringLiteral("Stempel und Unterschrift   "));
    p.setFont(schrift);
    if (zwei) {
        zeilen(3);
        p.drawText(QPointF(0, y), QStringLiteral("- hier trennen ").repeated(9));
        zeilen(3);
        text(QStringLiteral("Datenträger - Begleitzettel"));
        zeilen(2);
        text(QStringLiteral("(Ausfertigung für den Kunden)"));
        zeilen(3);
        block();
        if (!w.BackupFolder().isEmpty()) {
            zeilen(2);
            text(QStringLiteral("(Sicherungsdatei : ") + w.BackupFileName() + u')');
        }
        zeilen(2);
        text(datum);
    }
    p.restore();
}

} // namespace px::payments
