// Account management on the shared test database: the list, change tracking field by field,
// leaving an account, and saving with its questions, refusals and consequences.
#include "accounts/frames/frmKontoFrames.h"
#include "accounts/manage/frmKontoverwaltung.h"
#include "accounts/manage/uKontoSpeichern.h"
#include "accounts/wizard/frmOnlineSeiten.h"
#include "base/AccountTexts.h"
#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/settings/uObjUser.h"
#include "shell/dbfile/uDatentresor.h"
#include "platform/Clock.h"
#include "shell/commands/uHistory.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace px;
using namespace px::accounts;
namespace db = px::test::testdb;

namespace {

constexpr int kEigeneAdresse = 950;

class Kontoverwaltung : public px::test::TestDbFixture {
protected:
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(db::Jahr, 12, 31), QTime(12, 0)));
        TestDbFixture::SetUp();
        // Every account has an owner, as the wizard leaves it.
        exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Inhaber) VALUES (%1, 'Erika Muster', 1)").arg(kEigeneAdresse));
        exec(QStringLiteral("UPDATE KontoIntern SET AdressID = %1").arg(kEigeneAdresse));
        exec(QStringLiteral("UPDATE KontoIntern SET BLZ = '12345678' WHERE BLZ = '' OR BLZ IS NULL"));
    }
    void TearDown() override
    {
        if (frmKontoBearbeiten::generateForm())
            frmKontoBearbeiten::destroyForm();
        shell::TObjHistory::Instance().Clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    TFormKontoBearbeiten* Oeffne(int konto)
    {
        frmKontoBearbeiten::generateForm();
        TFormKontoBearbeiten* f = FormKontoBearbeiten();
        f->resize(1000, 750);
        f->show();
        frmKontoBearbeiten::showForm(konto);
        return f;
    }
    QStringList Meldungen() const
    {
        QStringList out;
        for (const MsgBoxRequest& r : boxes->requests())
            out << r.text;
        return out;
    }
    static QString Text(const QString& sql) { return scalar(sql).toString(); }
    static int Zahl(const QString& sql) { return scalar(sql).toInt(); }
    static QString Spalte(int konto, const char* spalte)
    {
        return Text(QStringLiteral("SELECT %1 FROM KontoIntern WHERE KontoID = %2").arg(QString::fromLatin1(spalte)).arg(konto));
    }
    // Selects the list row of the account as a click does.
    static void WaehleZeile(TFormKontoBearbeiten* f, int konto)
    {
        QAbstractItemModel* m = f->dbGridKontenliste->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data(Qt::UserRole).toInt() == konto) {
                f->dbGridKontenliste->setCurrentIndex(m->index(r, 0));
                return;
            }
        ADD_FAILURE() << "no row for account " << konto;
    }
    static int Zeile(TFormKontoBearbeiten* f, int konto)
    {
        QAbstractItemModel* m = f->dbGridKontenliste->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data(Qt::UserRole).toInt() == konto)
                return r;
        return -1;
    }
};

} // namespace

TEST_F(Kontoverwaltung, ListShowsEveryAccountWithItsBalanceText)
{
    exec(QStringLiteral("UPDATE KontoIntern SET Bankkontostand = -5 WHERE KontoID = %1").arg(db::OnlineGiro));
    exec(QStringLiteral("UPDATE KontoIntern SET Kontonummer = '4111111111111111', BLZ = '' WHERE KontoID = %1").arg(db::Kreditkarte));
    TFormKontoBearbeiten* f = Oeffne(db::OnlineGiro);
    QAbstractItemModel* m = f->dbGridKontenliste->model();
    QAbstractItemModelTester pruefer(m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(m->rowCount(), db::KontenAnzahl);
    EXPECT_EQ(f->ShownKontoID(), db::OnlineGiro);
    EXPECT_EQ(f->SelectedKontoIDs(), QList<int>{db::OnlineGiro});
    const int r = Zeile(f, db::OnlineGiro);
    EXPECT_EQ(m->index(r, 3).data().toString(), QStringLiteral("   -5,00 EUR (Bank)"));
    EXPECT_EQ(m->index(r, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m->index(r, 4).data().toString(), ZugangsartText(QStringLiteral("3")));
    // Cards show only the last four digits; an account without bank code shows "n/a".
    const int karte = Zeile(f, db::Kreditkarte);
    EXPECT_EQ(m->index(karte, 2).data().toString(), QStringLiteral("************1111"));
    EXPECT_EQ(m->index(karte, 1).data().toString(), QStringLiteral("n/a"));
    // Sorted by name.
    EXPECT_LT(QString::localeAwareCompare(m->index(0, 0).data().toString(), m->index(1, 0).data().toString()), 0);
    // A reload after a change keeps the model's contract.
    exec(QStringLiteral("UPDATE KontoIntern SET Kontoname = 'AAA zuerst' WHERE KontoID = %1").arg(db::Kreditkarte));
    f->RefreshPage();
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("AAA zuerst"));
}

// The opening balance belongs to the wizard: the page shows neither the amount nor a day for it
// (a day would read as the account's opening day).
TEST_F(Kontoverwaltung, NoOpeningBalanceFieldsOnTheAccountPage)
{
    TFormKontoBearbeiten* f = Oeffne(db::Giro);
    EXPECT_FALSE(f->FraKd->ItemVisible(f->FraKd->edEroeffnungsSaldo));
    EXPECT_FALSE(f->FraKd->ItemVisible(f->FraKd->deEroeffnungsDatum));
    EXPECT_FALSE(f->FraKd->deEroeffnungsDatum->isVisible());
}

TEST_F(Kontoverwaltung, TabsFollowTheShownAccountAndKeepTheSelectedPageWhenShown)
{
    TFormKontoBearbeiten* f = Oeffne(db::Giro);
    EXPECT_TRUE(f->TabSichtbar(Seite::Kontofuehrung));
    EXPECT_FALSE(f->TabSichtbar(Seite::OnlineParameter));
    f->SelectPage(Seite::Kontofuehrung);
    WaehleZeile(f, db::OnlineGiro);
    EXPECT_EQ(f->CurrentPage(), Seite::Kontofuehrung);
    EXPECT_TRUE(f->TabSichtbar(Seite::OnlineParameter));
    WaehleZeile(f, db::Punktekonto);
    EXPECT_EQ(f->CurrentPage(), Seite::BankUndKontoDaten);
    EXPECT_FALSE(f->TabSichtbar(Seite::Dokumente));
    // A page the next account does not show gives way to its first page.
    WaehleZeile(f, db::Giro);
    f->SelectPage(Seite::Kontofuehrung);
    WaehleZeile(f, db::GeldKarte);
    EXPECT_EQ(f->CurrentPage(), Seite::Geldkarte);
}

TEST_F(Kontoverwaltung, FieldTableKeyPresentExactlyWhileTheFieldDiffers)
{
    exec(QStringLiteral("UPDATE KontoIntern SET Dispolimit = 1500, HabenZins = 0.5 WHERE KontoID = %1").arg(db::Giro));
    struct Fall {
        const char* name;
        int konto;
        const char* key;
        std::function<void(TFormKontoBearbeiten*)> aendern;
        const char* wert;
        std::function<void(TFormKontoBearbeiten*)> zurueck;
    } const faelle[] = {
        {"account name", db::Giro, "KontoName", [](auto f) { f->FraKd->edKontoName->setText(QStringLiteral("Haushaltskonto")); }, "Haushaltskonto",
         [](auto f) { f->FraKd->edKontoName->setText(QStringLiteral("Girokonto")); }},
        {"account number with a quote", db::Giro, "KontoNr", [](auto f) { f->FraKd->edKontoNr->setText(QStringLiteral("47'11")); }, "47 11",
         [](auto f) { f->FraKd->edKontoNr->setText(QStringLiteral("1001")); }},
        {"second owner", db::Giro, "Inhaber2", [](auto f) { f->FraKd->cbInhaber2->setEditText(QStringLiteral("Max Muster")); }, "Max Muster",
         [](auto f) { f->FraKd->cbInhaber2->setEditText(QString()); }},
        {"overdraft limit", db::Giro, "DispoLimit", [](auto f) { f->FraKf->edDispoLimit->setValue(2500); }, "2500",
         [](auto f) { f->FraKf->edDispoLimit->setValue(1500); }},
        {"credit interest", db::Giro, "HabenZins", [](auto f) { f->FraKf->edHabenZins->setValue(0.75); }, "0,75",
         [](auto f) { f->FraKf->edHabenZins->setValue(0.5); }},
        {"exemption", db::Giro, "Freistellung", [](auto f) { f->FraFs->edFreistellung->setValue(801); }, "801",
         [](auto f) { f->FraFs->edFreistellung->setValue(0); }},
        {"description", db::Giro, "KontoBeschreibung", [](auto f) { f->FraKz->memoBeschreibung->setPlainText(QStringLiteral("Alltag")); }, "Alltag",
         [](auto f) { f->FraKz->memoBeschreibung->setPlainText(QString()); }},
        {"balance warning boxes", db::Giro, "WarnungTyp", [](auto f) { f->FraKz->chbxWarnungMax->setChecked(true); }, "2",
         [](auto f) { f->FraKz->chbxWarnungMax->setChecked(false); }},
        {"turnover method (index)", db::OnlineGiro, "AbgleichArt", [](auto f) { f->FraUmPa->cbUmsatzVerfahren->setCurrentIndex(2); }, "2",
         [](auto f) { f->FraUmPa->cbUmsatzVerfahren->setCurrentIndex(0); }},
        {"accuracy (index minus one)", db::OnlineGiro, "Abgleichgenauigkeit", [](auto f) { f->FraUmPa->cbAbgleichGenauigkeit->setCurrentIndex(3); }, "2",
         [](auto f) { f->FraUmPa->cbAbgleichGenauigkeit->setCurrentIndex(1); }},
        {"count at the limit day", db::OnlineGiro, "LuAbfrageCount", [](auto f) { f->FraUmPa->edUmsatzAnzGrenztag->setValue(4); }, "4",
         [](auto f) { f->FraUmPa->edUmsatzAnzGrenztag->setValue(0); }},
        {"term unit of a savings plan (index minus one)", db::Sparplan, "LaufzeitTyp", [](auto f) { f->FraSp->cbLaufzeitTyp->setCurrentIndex(0); }, "-1",
         [](auto f) { f->FraSp->cbLaufzeitTyp->setCurrentIndex(1); }},
        {"card emergency number", db::Kreditkarte, "NotrufNummer", [](auto f) { f->FraKrKa2->edNotrufNummer->setText(QStringLiteral("116116")); },
         "116116", [](auto f) { f->FraKrKa2->edNotrufNummer->clear(); }},
        {"card expiry", db::Kreditkarte, "GueltigBis", [](auto f) { f->FraKrKa1->cbGueltigBisMonat->setCurrentIndex(7); }, "07  ",
         [](auto f) { f->FraKrKa1->cbGueltigBisMonat->setCurrentIndex(0); }},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        TFormKontoBearbeiten* f = Oeffne(c.konto);
        ASSERT_EQ(f->ShownKontoID(), c.konto);
        EXPECT_FALSE(f->HasPendingChanges());
        EXPECT_FALSE(f->btnUebernehmen->isEnabled());
        c.aendern(f);
        EXPECT_TRUE(f->Aenderungen().Has(QString::fromLatin1(c.key)));
        EXPECT_EQ(f->Aenderungen().Anfrage().GetString(QString::fromLatin1(c.key)), QString::fromUtf8(c.wert));
        EXPECT_TRUE(f->btnUebernehmen->isEnabled());
        EXPECT_TRUE(f->btnAbbrechen->isEnabled());
        c.zurueck(f);
        EXPECT_FALSE(f->Aenderungen().Has(QString::fromLatin1(c.key)));
        EXPECT_FALSE(f->HasPendingChanges());
        EXPECT_FALSE(f->btnUebernehmen->isEnabled());
    }
}

TEST_F(Kontoverwaltung, AFieldWithTheFocusReadiesTheButtonsAndLeavingItUnchangedTurnsThemOff)
{
    // A stored expiry and issuer the lists do not hold count as unchanged and survive a save.
    exec(QStringLiteral("UPDATE KontoIntern SET Validbis = '0708', KKHerausgeber = 'MASTERCARD (EUROCARD)', "
                        "Kontonummer = '4111111111111111' WHERE KontoID = %1").arg(db::Kreditkarte));
    TFormKontoBearbeiten* f = Oeffne(db::Kreditkarte);
    f->SelectPage(Seite::Kreditkarte);
    EXPECT_EQ(f->FraKrKa1->cbKkHerausgeber->currentText(), QStringLiteral("MASTERCARD (EUROCARD)"));
    EXPECT_EQ(f->FraKrKa1->cbGueltigBisJahr->currentText(), QStringLiteral("2008"));
    EXPECT_EQ(f->FraKrKa1->cbGueltigBisMonat->currentText(), QStringLiteral("07"));
    EXPECT_EQ(f->FraKrKa1->edKkKartenNr->text(), QStringLiteral("**** **** **** 1111"));
    for (QWidget* w : {static_cast<QWidget*>(f->FraKrKa1->cbKkHerausgeber), static_cast<QWidget*>(f->FraKrKa1->cbGueltigBisJahr),
                       static_cast<QWidget*>(f->FraKrKa2->edNotrufNummer)}) {
        w->setFocus();
        QApplication::processEvents();
    }
    // While a field has the focus both buttons stand ready, since edits are taken when it is left.
    f->window()->show();
    QApplication::setActiveWindow(f->window());
    f->FraKrKa2->edNotrufNummer->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f->FraKrKa2->edNotrufNummer->hasFocus());
    EXPECT_TRUE(f->btnUebernehmen->isEnabled());
    EXPECT_TRUE(f->btnAbbrechen->isEnabled());
    f->dbGridKontenliste->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(f->HasPendingChanges());
    EXPECT_FALSE(f->btnUebernehmen->isEnabled());
    f->Erfasse();
    EXPECT_FALSE(f->HasPendingChanges());
    EXPECT_FALSE(f->btnUebernehmen->isEnabled());
    f->FraKrKa2->edJahresGeb->setValue(29);
    ASSERT_TRUE(f->btnUebernehmenClick());
    EXPECT_EQ(Spalte(db::Kreditkarte, "Validbis"), QStringLiteral("0708"));
    EXPECT_EQ(Spalte(db::Kreditkarte, "KKHerausgeber"), QStringLiteral("MASTERCARD (EUROCARD)"));
    EXPECT_EQ(Spalte(db::Kreditkarte, "Jahresgebuehr").toDouble(), 29.0);
}

TEST_F(Kontoverwaltung, LeavingAnAccountAsksFirst)
{
    for (int antwort : {mrNo, mrYes}) {
        SCOPED_TRACE(antwort == mrYes ? "Ja" : "Nein");
        Answers({antwort});
        TFormKontoBearbeiten* f = Oeffne(db::Giro);
        f->FraKd->edKontoName->setText(QStringLiteral("Umbenannt"));
        WaehleZeile(f, db::Sparbuch);
        ASSERT_FALSE(Meldungen().isEmpty());
        EXPECT_EQ(Meldungen().first(), QStringLiteral("Möchten Sie die Änderungen übernehmen?"));
        EXPECT_EQ(Spalte(db::Giro, "Kontoname"), antwort == mrYes ? QStringLiteral("Umbenannt") : QStringLiteral("Girokonto"));
        EXPECT_EQ(f->ShownKontoID(), db::Sparbuch);
        EXPECT_FALSE(f->HasPendingChanges());
        exec(QStringLiteral("UPDATE KontoIntern SET Kontoname = 'Girokonto' WHERE KontoID = %1").arg(db::Giro));
    }
}

TEST_F(Kontoverwaltung, SaveRequestCarriesTheStoredIdentityAndOldKeys)
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    ASSERT_TRUE(konten->Seek(db::OnlineGiro));
    TKontoAenderungen a;
    a.Reset(db::OnlineGiro, 101);
    a.Text(QStringLiteral("KontoName"), QStringLiteral("Neu"), QStringLiteral("Online-Giro"));
    const tKeyValueBearbeitung r = BuildSaveRequest(a, {});
    struct Erwartet {
        const char* key;
        QString wert;
    } const erwartet[] = {
        {"KontoId", QString::number(db::OnlineGiro)}, {"KontoTyp", QStringLiteral("101")}, {"KontoName", QStringLiteral("Neu")},
        {"Blz", QStringLiteral("33355555")}, {"KontoNr", QStringLiteral("1002")}, {"KontoWaehrung", QStringLiteral("EUR")},
        {"ZugangsArt", ZugangsartName(3)}, {"OldBlz", QStringLiteral("33355555")}, {"OldKontoNr", QStringLiteral("1002")},
        {"OldZugangsArt", ZugangsartName(3)}, {"OldMedium", QStringLiteral("0")}, {"OldKontoWaehrung", QStringLiteral("EUR")},
        {"Aktion", QStringLiteral("Edit")},
    };
    for (const Erwartet& e : erwartet)
        EXPECT_EQ(r.GetString(QString::fromLatin1(e.key)), e.wert) << e.key;
    EXPECT_TRUE(r.KeyExists(QStringLiteral("Bankname")));
    EXPECT_FALSE(r.KeyExists(QStringLiteral("Medium")));
}

TEST_F(Kontoverwaltung, BankCodeChangeOnAnOnlineAccountAsksAndAbbrechenReloads)
{
    exec(QStringLiteral("INSERT INTO Ausgangskorb (AkID, KontoID, Vorgang, AkAktiv) VALUES (77, %1, 101, 2)").arg(db::OnlineGiro));
    // Abbrechen: nothing saved, the old code is shown again.
    Answers({mrCancel});
    TFormKontoBearbeiten* f = Oeffne(db::OnlineGiro);
    f->FraBd->edBtnBlz->setText(QStringLiteral("12345678"));
    EXPECT_FALSE(f->btnUebernehmenClick());
    ASSERT_FALSE(Meldungen().isEmpty());
    EXPECT_TRUE(Meldungen().last().startsWith(QStringLiteral("Wenn Sie bei einem Onlinekonto die BLZ oder Kontonummer verändern")));
    EXPECT_EQ(boxes->requests().last().buttons, mbYes | mbCancel);
    EXPECT_EQ(f->FraBd->edBtnBlz->text(), QStringLiteral("33355555"));
    EXPECT_FALSE(f->HasPendingChanges());
    EXPECT_EQ(Spalte(db::OnlineGiro, "OnlineZugang").toInt(), 3);
    // Ja: saved offline, the outbox rows of the account gone and the result rows rebuilt.
    Answers({mrYes});
    int neuAufgebaut = 0;
    const auto vorher = shell::ShellDienste().BuildEingangskorbEintraege;
    shell::ShellDienste().BuildEingangskorbEintraege = [&] { ++neuAufgebaut; };
    f->FraBd->edBtnBlz->setText(QStringLiteral("12345678"));
    EXPECT_TRUE(f->btnUebernehmenClick());
    shell::ShellDienste().BuildEingangskorbEintraege = vorher;
    EXPECT_EQ(neuAufgebaut, 1);
    EXPECT_EQ(Spalte(db::OnlineGiro, "BLZ"), QStringLiteral("12345678"));
    EXPECT_EQ(Spalte(db::OnlineGiro, "OnlineZugang").toInt(), 0);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE KontoID = %1").arg(db::OnlineGiro)), 0);
    // A renamed online account saves without the question.
    exec(QStringLiteral("UPDATE KontoIntern SET OnlineZugang = 3, BLZ = '33355555' WHERE KontoID = %1").arg(db::OnlineGiro));
    Answers({});
    f->RefreshPage();
    f->FraKd->edKontoName->setText(QStringLiteral("Online-Giro neu"));
    EXPECT_TRUE(f->btnUebernehmenClick());
    EXPECT_TRUE(Meldungen().isEmpty());
    EXPECT_EQ(Spalte(db::OnlineGiro, "OnlineZugang").toInt(), 3);
}

TEST_F(Kontoverwaltung, OwnersResolvedToAddresses)
{
    exec(QStringLiteral("UPDATE KontoIntern SET AdressID2 = %1 WHERE KontoID = %2").arg(kEigeneAdresse).arg(db::Giro));
    TFormKontoBearbeiten* f = Oeffne(db::Giro);
    EXPECT_EQ(f->FraKd->cbInhaber2->currentText(), QStringLiteral("Erika Muster"));
    f->FraKd->cbInhaber2->setEditText(QString());
    f->FraKd->cbInhaber1->setEditText(QStringLiteral("Neue Inhaberin"));
    ASSERT_TRUE(f->btnUebernehmenClick());
    EXPECT_EQ(Spalte(db::Giro, "AdressID2").toInt(), 0);
    const int neu = Spalte(db::Giro, "AdressID").toInt();
    EXPECT_NE(neu, kEigeneAdresse);
    EXPECT_EQ(Text(QStringLiteral("SELECT SpeichernUnter FROM Adressen WHERE AdressID = %1").arg(neu)), QStringLiteral("Neue Inhaberin"));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Inhaber FROM Adressen WHERE AdressID = %1").arg(neu)), 1);
    // A payee who is no owner is refused; the edits stay pending and nothing is written.
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Inhaber) VALUES (9999, 'Fremder Zahler', 2)"));
    exec(QStringLiteral("UPDATE KontoIntern SET AdressID = 9999 WHERE KontoID = %1").arg(db::Sparbuch));
    f->FraKd->cbInhaber1->setEditText(QStringLiteral("Fremder Zahler"));
    f->FraKd->edKontoName->setText(QStringLiteral("Nicht gespeichert"));
    EXPECT_FALSE(f->btnUebernehmenClick());
    EXPECT_TRUE(Meldungen().last().contains(QStringLiteral("auch wirklich Konto-Inhaber ist!")));
    EXPECT_TRUE(f->HasPendingChanges());
    EXPECT_EQ(Spalte(db::Giro, "Kontoname"), QStringLiteral("Girokonto"));
}

TEST_F(Kontoverwaltung, InvalidNameTypedOnTheBankTabIsRefusedFromAnotherTab)
{
    TFormKontoBearbeiten* f = Oeffne(db::Giro);
    f->FraKd->edKontoName->setText(QStringLiteral("   "));
    f->SelectPage(Seite::Kontofuehrung);
    f->FraKf->edDispoLimit->setValue(900);
    EXPECT_FALSE(f->btnUebernehmenClick());
    EXPECT_EQ(Meldungen().last(), QStringLiteral("Bitte überprüfen Sie das Feld: Kontoname"));
    EXPECT_EQ(f->CurrentPage(), Seite::BankUndKontoDaten);
    EXPECT_EQ(Spalte(db::Giro, "Kontoname"), QStringLiteral("Girokonto"));
    EXPECT_EQ(Spalte(db::Giro, "Dispolimit").toDouble(), 0.0);
    EXPECT_TRUE(f->HasPendingChanges());
}

TEST_F(Kontoverwaltung, NoPlannedBookingsDeletesThemOnSaveNotAtOnce)
{
    const QString kursive = QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = %1 AND Standort = 2").arg(db::OnlineGiro);
    ASSERT_EQ(Zahl(kursive), 2);
    exec(QStringLiteral("UPDATE KontoIntern SET Abgleichgenauigkeit = 1 WHERE KontoID = %1").arg(db::OnlineGiro));
    Answers({mrYes});
    TFormKontoBearbeiten* f = Oeffne(db::OnlineGiro);
    f->SelectPage(Seite::OnlineParameter);
    f->FraUmPa->cbAbgleichGenauigkeit->setCurrentIndex(0);
    emit f->FraUmPa->cbAbgleichGenauigkeit->activated(0);
    EXPECT_TRUE(Meldungen().last().endsWith(QStringLiteral("Sollen die vorhandenen 2 kursiven Buchungen dieses Kontos nun gelöscht werden?")));
    EXPECT_EQ(Zahl(kursive), 2);
    // Cancelled: they stay.
    f->btnAbbrechenClick();
    EXPECT_EQ(Zahl(kursive), 2);
    Answers({mrYes});
    f->FraUmPa->cbAbgleichGenauigkeit->setCurrentIndex(0);
    emit f->FraUmPa->cbAbgleichGenauigkeit->activated(0);
    EXPECT_EQ(Zahl(kursive), 2);
    ASSERT_TRUE(f->btnUebernehmenClick());
    EXPECT_EQ(Zahl(kursive), 0);
    EXPECT_EQ(Spalte(db::OnlineGiro, "Abgleichgenauigkeit").toInt(), -1);
}

TEST_F(Kontoverwaltung, LoanLinkRemovedOrChanged)
{
    auto* termine = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine);
    const QString art39 = QStringLiteral("SELECT COUNT(*) FROM Termine WHERE KontoId = %1 AND Art = 39").arg(db::KreditFinanzplan);
    const QString buchungen = QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = %1").arg(db::KreditFinanzplan);
    exec(QStringLiteral("UPDATE KontoIntern SET KreditFPlanId = 3, KreditId = 4, KreditTyp = 1 WHERE KontoID = %1").arg(db::KreditFinanzplan));
    exec(QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Valuta, Buchungsdatum, BetragEUR, Standort, Status, SplittID) "
                        "VALUES (5000, %1, 45000, 45000, -100, 3, 0, 0)").arg(db::KreditFinanzplan));
    auto aenderung = [](std::initializer_list<std::pair<const char*, int>> werte) {
        TKontoAenderungen a;
        a.Reset(db::KreditFinanzplan, 304);
        for (auto [k, v] : werte)
            a.Integer(QString::fromLatin1(k), v, -99);
        return a;
    };
    TKontoEingaben felder;
    felder.KontoNr = QStringLiteral("1014");
    felder.KontoName = QStringLiteral("Kredit mit Finanzplan");
    felder.Inhaber1 = QStringLiteral("Erika Muster");
    felder.Waehrung = QStringLiteral("EUR");
    felder.BankPanel = false;
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);

    // Removed: the loan-linked schedules go, the bookings stay, no question.
    konten->Seek(db::KreditFinanzplan);
    termine->CreateKreditTermin(db::KreditFinanzplan, 39, 45000);
    ASSERT_GT(Zahl(art39), 0);
    EXPECT_EQ(SpeichereKonto(aenderung({{"KreditFPlanId", -1}, {"KreditId", -1}, {"KreditTyp", -1}}), felder, {}).ergebnis,
              TSpeichernErgebnis::Gespeichert);
    EXPECT_EQ(Zahl(art39), 0);
    EXPECT_EQ(Zahl(buchungen), 1);
    EXPECT_TRUE(Meldungen().isEmpty());

    // Changed: asked first; Ja deletes the bookings, then the opening balance of the plan is booked.
    shell::ShellDienste().KreditStand = [](int, double) { return -12345.67; };
    Answers({mrYes});
    EXPECT_EQ(SpeichereKonto(aenderung({{"KreditFPlanId", 5}, {"KreditId", 2}, {"KreditTyp", 1}}), felder, {}).ergebnis,
              TSpeichernErgebnis::Gespeichert);
    shell::ShellDienste().KreditStand = nullptr;
    ASSERT_FALSE(Meldungen().isEmpty());
    EXPECT_TRUE(Meldungen().first().startsWith(QStringLiteral("Sie haben die Verknüpfung zu einem Finanzplan/Kreditbaustein geändert!")));
    EXPECT_EQ(Zahl(buchungen), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE KontoID = %1").arg(db::KreditFinanzplan)),
              QStringLiteral("Eröffnungssaldo: Restschuld"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE KontoID = %1").arg(db::KreditFinanzplan)).toDouble(), -12345.67);
    EXPECT_EQ(Spalte(db::KreditFinanzplan, "KreditFPlanId").toInt(), 5);
    EXPECT_EQ(Zahl(art39), 0); // no automatic booking asked for

    // Without the plan's balance the whole change rolls back.
    Answers({mrNo});
    EXPECT_NE(SpeichereKonto(aenderung({{"KreditFPlanId", 6}, {"KreditId", 2}, {"KreditTyp", 1}}), felder, {}).ergebnis,
              TSpeichernErgebnis::Gespeichert);
    EXPECT_EQ(Spalte(db::KreditFinanzplan, "KreditFPlanId").toInt(), 5);
    EXPECT_EQ(Zahl(buchungen), 1);
}

TEST_F(Kontoverwaltung, DoubleClickRoutesByAccountType)
{
    QList<QPair<QString, int>> wege;
    shell::RegisterMainAction(shell::action::ShowBuchungscenter, [&](int konto) { wege.append({QStringLiteral("Buchungen"), konto}); return 1; });
    TKontoverwaltungBefehle b;
    b.Punktecenter = [&](int konto) { wege.append({QStringLiteral("Punkte"), konto}); };
    SetKontoverwaltungBefehle(b);
    shell::ShellDienste().ShowPortfolioPage = [&](int konto) { wege.append({QStringLiteral("Portfolio"), konto}); };
    TFormKontoBearbeiten* f = Oeffne(db::Giro);
    for (int konto : {db::Giro, db::Kreditkarte, db::Punktekonto, db::Wertpapierdepot, db::Versicherungsdepot}) {
        WaehleZeile(f, konto);
        f->KontolisteDoppelklick();
    }
    shell::RegisterMainAction(shell::action::ShowBuchungscenter, nullptr);
    SetKontoverwaltungBefehle({});
    shell::ShellDienste().ShowPortfolioPage = nullptr;
    const QList<QPair<QString, int>> erwartet{{QStringLiteral("Buchungen"), db::Giro},     {QStringLiteral("Buchungen"), db::Kreditkarte},
                                              {QStringLiteral("Punkte"), db::Punktekonto}, {QStringLiteral("Portfolio"), db::Wertpapierdepot},
                                              {QStringLiteral("Portfolio"), db::Versicherungsdepot}};
    EXPECT_EQ(wege, erwartet);
}

TEST_F(Kontoverwaltung, BrowseButtonSwitchesOfflineOnlyWhenSaved)
{
    Answers({mrYes});
    TFormKontoBearbeiten* f = Oeffne(db::OnlineGiro);
    f->ZugangsArtFreigeben();
    EXPECT_EQ(Spalte(db::OnlineGiro, "OnlineZugang").toInt(), 3);
    EXPECT_EQ(f->FraBd->cbZugangsArt->currentText(), QStringLiteral("Offline (manuell bebuchtes Konto)"));
    EXPECT_TRUE(f->HasPendingChanges());
    // Cancelled: still online.
    f->btnAbbrechenClick();
    EXPECT_EQ(Spalte(db::OnlineGiro, "OnlineZugang").toInt(), 3);
    EXPECT_EQ(f->FraBd->cbZugangsArt->count(), 1);
    // Saved: offline now, with the online settings cleared.
    Answers({mrYes});
    f->ZugangsArtFreigeben();
    ASSERT_TRUE(f->btnUebernehmenClick());
    EXPECT_EQ(Spalte(db::OnlineGiro, "OnlineZugang").toInt(), 0);
    EXPECT_EQ(Spalte(db::OnlineGiro, "Medium").toInt(), 0);
    EXPECT_FALSE(f->TabSichtbar(Seite::OnlineParameter));
}

TEST_F(Kontoverwaltung, NewOnlineAccessReachesTheVaultOnlyAfterTheSaveAndItsFailureIsShown)
{
    ObjUser().SetDatentresorname(QStringLiteral("Haushalt"));
    ObjUser().SetDatentresorKennwort(QStringLiteral("geheim"));
    shell::SetDatentresorLadefehler(QStringLiteral("nicht installiert"));
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    TKontoEingaben felder;
    felder.Blz = QStringLiteral("12345678");
    felder.KontoNr = QStringLiteral("1001");
    felder.KontoName = QStringLiteral("Girokonto");
    felder.Inhaber1 = QStringLiteral("Erika Muster");
    felder.Waehrung = QStringLiteral("EUR");
    TZugangsSchritt zugang;
    zugang.gelaufen = true;
    zugang.antwort.AddString(QStringLiteral("ZugangsArt"), ZugangsartName(OnlineZugang::HBCI));
    auto aenderung = [](const QString& name) {
        TKontoAenderungen a;
        a.Reset(db::Giro, 101);
        a.Setze(QStringLiteral("NewZugangsArt"), QStringLiteral("Online, Serverabfrage "));
        a.Text(QStringLiteral("KontoName"), name, QStringLiteral("Girokonto"));
        return a;
    };
    // Refused by the account table (the name is taken): no vault step.
    konten->Seek(db::Giro);
    EXPECT_EQ(SpeichereKonto(aenderung(QStringLiteral("Sparbuch")), felder, zugang).ergebnis, TSpeichernErgebnis::Abgelehnt);
    for (const QString& m : Meldungen())
        EXPECT_FALSE(m.contains(QStringLiteral("Datentresor"))) << m.toStdString();
    EXPECT_EQ(Spalte(db::Giro, "OnlineZugang").toInt(), 0);
    // Saved: the account is online, then the vault's failure is reported.
    Answers({});
    konten->Seek(db::Giro);
    const TSpeichernAntwort a = SpeichereKonto(aenderung(QStringLiteral("Girokonto HBCI")), felder, zugang);
    shell::SetDatentresorLadefehler(QString());
    EXPECT_EQ(a.ergebnis, TSpeichernErgebnis::Gespeichert);
    EXPECT_TRUE(a.neuerOnlineZugang);
    EXPECT_EQ(Spalte(db::Giro, "OnlineZugang").toInt(), OnlineZugang::HBCI);
    ASSERT_FALSE(Meldungen().isEmpty());
    EXPECT_TRUE(Meldungen().last().contains(QStringLiteral("konnten nicht in den Datentresor übertragen werden")));
    EXPECT_TRUE(Meldungen().last().contains(QStringLiteral("nicht installiert")));
}

TEST_F(Kontoverwaltung, ShownAgainOnTheLastAccountAndEmptyWithoutAccounts)
{
    TFormKontoBearbeiten* f = Oeffne(db::Giro);
    WaehleZeile(f, db::Sparbuch);
    frmKontoBearbeiten::destroyForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f = Oeffne(0);
    EXPECT_EQ(f->ShownKontoID(), db::Sparbuch);
    EXPECT_TRUE(f->tsetBearbeiten->isVisibleTo(f));
    exec(QStringLiteral("DELETE FROM KontoIntern"));
    f->RefreshPage();
    EXPECT_EQ(f->KontenAnzahl(), 0);
    EXPECT_TRUE(f->SelectedKontoIDs().isEmpty());
    EXPECT_LE(f->ShownKontoID(), 0);
    EXPECT_FALSE(f->tsetBearbeiten->isVisibleTo(f));
    EXPECT_FALSE(f->btnUebernehmen->isVisibleTo(f));
}
