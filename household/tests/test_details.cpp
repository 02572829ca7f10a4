// The address details: the store request and its checks, the memo parts, the link fields and what
// they open, and the page on the shared test database.
#include "household/addresses/frmAdressenDetails.h"
#include "household/addresses/uAdressDetails.h"

#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "entities/addresses/uDzoAdressen.h"
#include "testsupport/TestDb.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace px;
using namespace px::household;
using px::test::TestDbFixture;

namespace {

TSpeicherPruefung Pruefung()
{
    TSpeicherPruefung p;
    p.BlzGueltig = [](const QString& blz) { return blz == QLatin1String("10010010") || blz == QLatin1String("20020020"); };
    p.KontoOk = [](const QString& blz, const QString& konto) { return !(blz == QLatin1String("20020020") && konto == QLatin1String("999")); };
    return p;
}

TEST(AdressDetails, StoreRequestKeepsInvalidPartsAndEmptiesClearedSlots)
{
    TAdressFormular f;
    f.bezeichnung = QStringLiteral("Meier");
    f.blz[0] = QStringLiteral("10010010");
    f.konto[0] = QStringLiteral("1");
    f.blz[1] = QStringLiteral("2");
    f.konto[1] = QStringLiteral("22");
    f.blz[2].clear();
    f.konto[2] = QStringLiteral("33");
    f.blz[3] = QStringLiteral("20020020");
    f.konto[3] = QStringLiteral("999");
    f.konto[4] = QStringLiteral("123456789012345678901");
    f.betraege[0] = QStringLiteral("1.234,50");
    f.memo = QString(400, QLatin1Char('x'));
    QStringList m;
    const tKeyValueBearbeitung rq = SpeicherAnfrage(7, f, Pruefung(), m);
    EXPECT_EQ(m, (QStringList{QStringLiteral("Geben Sie bitte eine gültige Bankleitzahl ein !"), QStringLiteral("BLZ 4 und Kontonummer passen nicht zueinander."),
                              QStringLiteral("Geben Sie bitte eine gültige Kontonummer ein !")}));
    // Slot 2: the invalid code keeps its stored value, the account number is still sent.
    EXPECT_FALSE(rq.KeyExists(QStringLiteral("BLZ2")));
    EXPECT_EQ(rq.GetString(QStringLiteral("Kontonummer2")), QStringLiteral("22"));
    // Slot 3: emptied in the same request, then the typed account number.
    EXPECT_TRUE(rq.KeyExists(QStringLiteral("BLZ3")));
    EXPECT_EQ(rq.GetString(QStringLiteral("BLZ3")), QString());
    EXPECT_EQ(rq.GetString(QStringLiteral("Kontonummer3")), QStringLiteral("33"));
    EXPECT_FALSE(rq.KeyExists(QStringLiteral("Kontonummer4")));
    // Slot 5: no code and a refused number: the slot is emptied.
    EXPECT_EQ(rq.GetString(QStringLiteral("Kontonummer5")), QString());
    EXPECT_DOUBLE_EQ(rq.GetFloat(QStringLiteral("FreibetragKapital"), 0), 1234.5);
    EXPECT_EQ(rq.GetString(QStringLiteral("Sonstiges")).size(), 180);
    EXPECT_EQ(rq.GetString(QStringLiteral("Sonstiges2")).size(), 180);
    EXPECT_EQ(rq.GetString(QStringLiteral("Sonstiges3")).size(), 40);
    EXPECT_EQ(rq.GetString(QStringLiteral("Sonstiges4")), QString());
    EXPECT_EQ(rq.GetString(QStringLiteral("Inhaber")), QStringLiteral("2"));
}

TEST(AdressDetails, LinksAndWhatTheyOpen)
{
    const struct {
        const char* text;
        bool email, web;
        const char* oeffnet; // web field: the URL opened, "" nothing
    } faelle[] = {
        {"hans@beispiel", false, false, ""},
        {"hans@beispiel.de", true, false, ""},
        {"www.beispiel.de", false, true, "http://www.beispiel.de"},
        {"https://beispiel.de/a", false, true, "https://beispiel.de/a"},
        {"file:///bin/sh", false, true, ""},
        {"javascript:alert(1)//x.y", false, true, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(IstEmailLink(QString::fromUtf8(f.text)), f.email);
        EXPECT_EQ(IstWebLink(QString::fromUtf8(f.text)), f.web);
        EXPECT_EQ(WebAdresse(QString::fromUtf8(f.text)).toString(), QString::fromUtf8(f.oeffnet));
    }
    EXPECT_EQ(MailAdresse(QStringLiteral("a b@x.de?subject=y")).toString(QUrl::FullyEncoded), QStringLiteral("mailto:a%20b@x.de%3Fsubject=y"));
}

struct DetailSeite : TestDbFixture {};

TEST_F(DetailSeite, ShowEditStoreAndShowAgain)
{
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Inhaber, Empfaenger, GeschPostAdresse, BLZ2, Kontonummer2) VALUES "
                        "(40, 'Bäckerei', 2, -1, 0, '37040044', '532013000')"));
    exec(QStringLiteral("UPDATE Buchung SET EmpfAdressID = 40 WHERE BuchungID IN (100, 101)"));
    GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)->Refresh();
    QList<QUrl> geoeffnet;
    const auto altesOeffnen = TFormAdressenDetails::UrlOeffnen();
    TFormAdressenDetails::UrlOeffnen() = [&](const QUrl& u) { geoeffnet << u; };
    TFormAdressenDetails f;
    f.resize(900, 700);
    f.ShowPage(40);
    EXPECT_EQ(f.dxEditBezeichnung->text(), QStringLiteral("Bäckerei"));
    EXPECT_EQ(f.GridBuchungen->model()->rowCount(), 2);
    EXPECT_FALSE(f.ElPopupButtonUebernehmen->isEnabled());
    // Ticking the account holder without any bank data is refused; here slot 2 has some.
    f.cbKontoInhaber->click();
    EXPECT_TRUE(f.cbKontoInhaber->isChecked());
    f.Felder.value(QStringLiteral("Nachname"))->setText(QStringLiteral("Backmann"));
    f.Memo->setPlainText(QString(400, QLatin1Char('m')));
    f.Felder.value(QStringLiteral("WebseitePriv"))->setText(QStringLiteral("file:///bin/sh"));
    f.LinkOeffnen(f.Felder.value(QStringLiteral("WebseitePriv")));
    f.Felder.value(QStringLiteral("EmailGesch"))->setText(QStringLiteral("info@baeckerei.de"));
    f.LinkOeffnen(f.Felder.value(QStringLiteral("EmailGesch")));
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet.first().scheme(), QStringLiteral("mailto"));
    f.ElPopupButtonUebernehmenClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Inhaber || '/' || Nachname || '/' || Length(Sonstiges3) FROM Adressen WHERE AdressID = 40")).toString(),
              QStringLiteral("1/Backmann/40"));
    f.ShowPage(40);
    EXPECT_EQ(f.Memo->toPlainText(), QString(400, QLatin1Char('m')));
    EXPECT_EQ(f.Felder.value(QStringLiteral("EmailGesch"))->text(), QStringLiteral("info@baeckerei.de"));
    // The memo takes at most 720 characters.
    f.Memo->setPlainText(QString(800, QLatin1Char('z')));
    EXPECT_EQ(f.Memo->toPlainText().size(), 720);
    TFormAdressenDetails::UrlOeffnen() = altesOeffnen;
}

TEST_F(DetailSeite, AccountHolderNeedsBankData)
{
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Inhaber, Empfaenger, GeschPostAdresse) VALUES (41, 'Leer', 2, -1, 0)"));
    GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)->Refresh();
    TFormAdressenDetails f;
    f.ShowPage(41);
    f.cbKontoInhaber->click();
    EXPECT_FALSE(f.cbKontoInhaber->isChecked());
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Es existiert keine Bankverbindung zu dieser Adresse!")));
}

} // namespace
