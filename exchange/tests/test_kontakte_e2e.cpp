// End to end on the sample database through the program's own wiring: the address list's contacts
// import opens the import assistant on its contacts page, a vCard file's contacts are listed (an
// unreadable one as "NICHT LESBAR"), one is imported with its business address as postal address,
// and the details page's export writes it back into the file. The other home-banking program's page
// of the assistant takes an account over through the fake kit. Opening the file again runs the
// handheld exchange of the device switched on: its review list books a cash expense.
#include "../../bookings/tests/ProgrammAmBeispiel.h"
#include "base/uObjParam.h"
#include "controls/set/uVeltrumControls.h"
#include "exchange/assistant/frmImport2006.h"
#include "exchange/banking4/frmFrameImportMirondo.h"
#include "exchange/banking4/uImportWriteMB4.h"
#include "exchange/contacts/frmFrameImportOutlook.h"
#include "exchange/contacts/uOutlookimpexp.h"
#include "exchange/mobile/frmMobilPruefliste.h"
#include "exchange/mobile/uMobilSync.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "base/Globals.h"
#include "household/addresses/frmAdressenDetails.h"
#include "household/addresses/frmListeAdressen.h"
#include "platform/contacts/VCard.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace px;
using namespace px::exchange;
using px::bookings::e2e::Wert;

namespace {

class KontakteE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        createObjParam({QStringLiteral("pennox"), QStringLiteral("/ModifyBspDB")}, QCoreApplication::applicationDirPath());
        datei = ordner.filePath(QStringLiteral("Kontakte.vcf"));
        SetKontakteQuelle(datei);
    }
    void TearDown() override
    {
        createObjParam({QStringLiteral("pennox")}, QCoreApplication::applicationDirPath());
        ProgrammAmBeispiel::TearDown();
    }
    static void Schreibe(const QString& pfad, const QByteArray& bytes)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Drives the modal dialog of type T that the next step opens; closes it if the script left it open.
    template <typename T>
    static void BeimDialog(bool& gesehen, std::function<void(T*)> skript)
    {
        QTimer::singleShot(0, [&gesehen, skript] {
            auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!d)
                return;
            gesehen = true;
            skript(d);
            if (d->isVisible())
                static_cast<QDialog*>(d)->reject();
        });
    }
    QTemporaryDir ordner;
    QString datei;
};

} // namespace

TEST_F(KontakteE2E, VCardInsAdressbuchUndZurueck)
{
    Schreibe(datei, "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bert Brecht\r\nN:Brecht;Bert;;;\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anna Aal\r\nN:Aal;Anna;;Frau;\r\nORG:Fischhandel Aal\r\n"
                "ADR;TYPE=work:;;Hafenstra\xc3\x9f" "e 3;Hamburg;;20457;\r\nTEL;TYPE=work,cell:0171 42\r\nEMAIL;TYPE=work:anna@example.org\r\nEND:VCARD\r\n"
                "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Kaputt\r\nkein doppelpunkt\r\nEND:VCARD\r\n");
    ASSERT_TRUE(UeberMenue(QStringLiteral("btnEmpfaenger")));
    household::TFormListeAdressen* liste = household::FormListeAdressen();
    ASSERT_NE(liste, nullptr);
    const int vorher = Wert(QStringLiteral("SELECT COUNT(*) FROM Adressen")).toInt();

    bool gesehen = false;
    BeimDialog<TdlgImportAssistent>(gesehen, [&](TdlgImportAssistent* a) {
        ASSERT_NE(a->ActivePage(), nullptr);
        EXPECT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportOutlook"));
        auto* f = a->findChild<TFrameImportOutlook*>();
        ASSERT_NE(f, nullptr);
        TKontaktListe* l = f->Liste();
        ASSERT_EQ(l->rowCount(), 3);
        EXPECT_EQ(l->Zeilen()[0].Name, QStringLiteral("Anna Aal"));
        EXPECT_EQ(l->Zeilen()[2].Name, QStringLiteral("NICHT LESBAR"));
        // Nothing chosen: the assistant stays.
        QTest::mouseClick(a->btnFertigstellen, Qt::LeftButton);
        EXPECT_TRUE(a->isVisible());
        // The check column, as a click on its box sets it.
        ASSERT_TRUE(f->tblOutlookAdressen->model()->setData(l->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        EXPECT_TRUE(l->Zeilen()[0].Auswahl);
        QTest::mouseClick(f->rbFirmenanschrift, Qt::LeftButton, {}, QPoint(8, f->rbFirmenanschrift->height() / 2));
        EXPECT_TRUE(f->rbFirmenanschrift->isChecked());
        QCoreApplication::processEvents();
        px::bookings::e2e::Grab(a, QStringLiteral("kontakte-import.png"));
        QTest::mouseClick(a->btnFertigstellen, Qt::LeftButton);
        EXPECT_FALSE(a->isVisible());
    });
    EXPECT_TRUE(liste->OnAnchor(QStringLiteral("m_importoutlook")));
    ASSERT_TRUE(gesehen);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Adressen")).toInt(), vorher + 1);
    const int id = Wert(QStringLiteral("SELECT AdressID FROM Adressen WHERE Nachname = 'Aal'")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT StrasseGesch FROM Adressen WHERE AdressID = %1").arg(id)).toString(), QStringLiteral("Hafenstraße 3"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Mobilgesch FROM Adressen WHERE AdressID = %1").arg(id)).toString(), QStringLiteral("0171 42"));
    EXPECT_NE(Wert(QStringLiteral("SELECT GeschPostAdresse FROM Adressen WHERE AdressID = %1").arg(id)).toInt(), 0);

    // The details page writes the address back as a contact.
    shell::ShellDienste().ShowAdressDetails(id);
    household::TFormAdressenDetails* details = household::FormAdressenDetails();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->OnAnchor(QStringLiteral("m_exoutlook")));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const platform::VCardRead r = platform::readVCards(f.readAll());
    ASSERT_EQ(r.cards.size(), 4);
    const platform::VCard& neu = r.cards.last();
    EXPECT_EQ(neu.first(QStringLiteral("FN"))->text(), QStringLiteral("Frau Anna Aal"));
    EXPECT_EQ(neu.first(QStringLiteral("ORG"))->components().value(0), QStringLiteral("Fischhandel Aal"));
    EXPECT_EQ(VCardZuKontakt(neu)[25], QStringLiteral("0171 42"));
}

TEST_F(KontakteE2E, MirondoSeiteUebernimmtEinKontoUeberDasImportmodul)
{
    const QString kit = ordner.filePath(QStringLiteral("kit"));
    ASSERT_TRUE(QDir().mkpath(kit));
    QFile::setPermissions(kit, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const char* v : {"50", "51", "511"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(PX_FAKE_KIT_DIR "/funTransfer%1.so").arg(QLatin1String(v)), kit + QStringLiteral("/funTransfer%1.so").arg(QLatin1String(v))));
    SetBanking4KitOrdner(kit);
    const QString szenario = ordner.filePath(QStringLiteral("szenario.txt"));
    Schreibe(szenario, "user Max\nlogin Max|geheim\naccount 12345678|4711|EUR|Max Muster|Giro aus Mirondo\n"
                "account 12345678|3003|DEM|Max Muster|Alt DM\n"
                "turnover 4711|01.02.2007|01.02.2007|-42,00|EUR|Lastschrift|Strom|Stadtwerke||\nbalance 4711|958,00|EUR|14.03.2007\n");
    qputenv("PX_FAKE_FUNTRANSFER", szenario.toLocal8Bit());
    bool gesehen = false;
    QStringList fortschritt;
    BeimDialog<TdlgImportAssistent>(gesehen, [&](TdlgImportAssistent* a) {
        for (int r = 0; r < a->tblDatenquelle->rowCount(); ++r)
            if (a->tblDatenquelle->item(r, 0)->data(Qt::UserRole).toInt() == QuelleID::Mirondo5)
                a->tblDatenquelle->setCurrentCell(r, 0);
        QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
        ASSERT_NE(a->ActivePage(), nullptr);
        ASSERT_EQ(a->ActivePage()->objectName(), QStringLiteral("TabImportMirondo"));
        auto* f = a->findChild<TFrameImportMirondo*>();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->cmbMirondoUser->currentText(), QStringLiteral("Max"));
        QTest::keyClicks(f->dfMirondoKennwort, QStringLiteral("geheim"));
        f->dfMirondoAb->setDate(QDate(2007, 1, 1));
        QCoreApplication::processEvents();
        px::bookings::e2e::Grab(a, QStringLiteral("mirondo-import.png"));
        // The progress window's lines while the import runs.
        auto* blick = new QTimer(a);
        QObject::connect(blick, &QTimer::timeout, [&] {
            if (const shell::TFormFortschrittsanzeige* fw = shell::Fortschrittsanzeige())
                if (fw->isVisible() && !fortschritt.contains(fw->lblFreitext1->text()))
                    fortschritt << fw->lblFreitext1->text();
        });
        blick->start(0);
        QTest::mouseClick(a->btnFertigstellen, Qt::LeftButton);
        blick->stop();
        EXPECT_FALSE(a->isVisible());
    });
    EXPECT_TRUE(UeberMenue(QStringLiteral("mImportieren")));
    qunsetenv("PX_FAKE_FUNTRANSFER");
    EXPECT_TRUE(fortschritt.contains(QStringLiteral("Mirondo Banking Datenübernahme"))) << fortschritt.join(QStringLiteral(" | ")).toStdString();
    // The account in marks is told when the import reaches it, before the closing message.
    QStringList texte;
    for (const MsgBoxRequest& r : boxes->requests())
        texte << r.text;
    const qsizetype dm = texte.indexOf(QStringLiteral("Das Konto Alt DM wird nicht in EUR geführt.\r\nBitte stellen Sie es zuerst in Ihrer Mirondo Banking 5 auf EUR um."));
    EXPECT_GE(dm, 0) << texte.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(dm, texte.size() - 2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM KontoIntern WHERE Kontoname = 'Alt DM'")).toInt(), 0);
    ReleaseImportMB4();
    ASSERT_TRUE(gesehen);
    const int konto = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Giro aus Mirondo'")).toInt();
    ASSERT_GT(konto, 0);
    EXPECT_EQ(qRound64(Wert(QStringLiteral("SELECT SUM(BetragEUR) FROM Buchung WHERE KontoID = %1 AND Standort = 3").arg(konto)).toDouble() * 100), 95800);
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Die Datenübernahme ist erfolgreich abgeschlossen.")));
}

TEST_F(KontakteE2E, HandheldBeimOeffnenNachPrueflisteGebucht)
{
    const QString austausch = ordner.filePath(QStringLiteral("mobil"));
    ASSERT_TRUE(QDir().mkpath(austausch));
    SetMobilAustauschordner(austausch);
    ASSERT_TRUE(SetMobilGeraete(false, true));
    Schreibe(austausch + QStringLiteral("/Transaktionen"), "10.03.2007\r\n-12,50\r\nB\xe4" "ckerei\r\nBargeld\r\n\r\n\r\n\r\nBr\xf6tchen\r\n\r\n");
    const int vorher = Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = 8 AND Art = 9")).toInt();
    shell::CloseDatenbankUI(true, false);
    EXPECT_TRUE(QFileInfo::exists(austausch + QStringLiteral("/Konten"))) << "closing writes the balances for the device";
    scoped.reset();
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes, mrOk});
    scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    bool gesehen = false;
    BeimDialog<TFormMobilPruefliste>(gesehen, [&](TFormMobilPruefliste* p) {
        EXPECT_EQ(p->tblPosten->rowCount(), 1);
        px::bookings::e2e::Grab(p, QStringLiteral("mobil-pruefliste.png"));
        QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("btnBuchen")), Qt::LeftButton);
    });
    ASSERT_TRUE(shell::OpenBeispielDatenbank());
    SetMobilGeraete(false, false);
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = 8 AND Art = 9 AND BetragEUR = -12.5 AND Empfaenger = 'Bäckerei'")).toInt(),
              vorher + 1);
    QFile f(austausch + QStringLiteral("/Transaktionen"));
    EXPECT_EQ(f.size(), 0);
}
