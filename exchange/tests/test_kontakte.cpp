// The contacts exchange over vCard files on the shared test database: the 29 fields out and back,
// the list with existing and unreadable contacts, refusals that leave the address book as it was.
#include "exchange/contacts/frmFrameImportOutlook.h"
#include "exchange/contacts/uKontaktImport.h"
#include "exchange/contacts/uOutlookimpexp.h"
#include "data/database/uDzoDatabase.h"
#include "entities/addresses/uDzoAdressen.h"
#include "testsupport/TestDb.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QRadioButton>

#include "QtDruck.h"

#include <gtest/gtest.h>

using namespace px;
using namespace px::exchange;
using px::test::TestDbFixture;

namespace {

struct Kontakte : TestDbFixture {
    QString quelle;
    void SetUp() override
    {
        TestDbFixture::SetUp();
        quelle = dir + QStringLiteral("/Kontakte.vcf");
        SetKontakteQuelle(quelle);
    }
    void Schreibe(const QByteArray& b)
    {
        QFile f(quelle);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    QByteArray Inhalt()
    {
        QFile f(quelle);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A new address with every column of the correspondence filled with its own text.
    int VolleAdresse()
    {
        auto* a = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
        a->New();
        const int id = a->GetID();
        for (int i = 0; i < kKontaktFelder; ++i)
            a->PropByName(KontaktSpalte(i))->SetAsString(QStringLiteral("%1 ä,;\\ %2").arg(KontaktSpalte(i)).arg(i));
        a->PropByName(QStringLiteral("Sonstiges"))->SetAsString(QStringLiteral("Notiz\r\nzweite Zeile [/ mit <b>fett</b>"));
        a->Post();
        return id;
    }
    QStringList Nachrichten() const
    {
        QStringList l;
        for (const MsgBoxRequest& r : boxes->requests())
            l << r.text;
        return l;
    }
};

int Anzahl(const QString& sql) { return TestDbFixture::scalar(sql).toInt(); }

} // namespace

TEST_F(Kontakte, NeunundzwanzigFelderHinUndZurueck)
{
    const int id = VolleAdresse();
    const TKontakt aus = KontaktAusAdresse(id);
    EXPECT_EQ(aus[25], QStringLiteral("Mobilgesch ä,;\\ 25"));
    ASSERT_TRUE(KontakteExportieren({id}));
    // The business mobile is the contact's other number, written as a work cell number.
    EXPECT_TRUE(Inhalt().contains("TEL;TYPE=work,cell:Mobilgesch ä\\,\\;\\\\ 25")) << Inhalt().toStdString();

    TKontaktListe l;
    QAbstractItemModelTester tester(&l, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(l.LoadContacts(), KontaktListe::Gelistet);
    ASSERT_EQ(l.rowCount(), 1);
    // The address it came from is there: the row is grey.
    EXPECT_TRUE(l.Zeilen()[0].Vorhanden);
    EXPECT_TRUE(l.data(l.index(0, 1), Qt::ForegroundRole).isValid());
    l.SetAuswahl(0, true);
    const int vorher = Anzahl(QStringLiteral("SELECT COUNT(*) FROM Adressen"));
    ASSERT_TRUE(l.ImportSelected(true));
    ASSERT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Adressen")), vorher + 1);
    const int neu = Anzahl(QStringLiteral("SELECT MAX(AdressID) FROM Adressen"));
    const TKontakt zurueck = KontaktAusAdresse(neu);
    for (int i = 0; i < kKontaktFelder; ++i) {
        SCOPED_TRACE(KontaktEigenschaft(i).toStdString());
        // Line breaks of the note come back as LF.
        EXPECT_EQ(zurueck[i], i == 28 ? QString(aus[i]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : aus[i]);
    }
    EXPECT_NE(scalar(QStringLiteral("SELECT GeschPostAdresse FROM Adressen WHERE AdressID = %1").arg(neu)).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Empfaenger FROM Adressen WHERE AdressID = %1").arg(neu)).toInt(), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Inhaber FROM Adressen WHERE AdressID = %1").arg(neu)).toInt(), 0);
}

TEST_F(Kontakte, ListeSortiertMitVorhandenenUndNichtLesbaren)
{
    auto* a = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    a->New();
    a->SetVorname(QStringLiteral("Bert"));
    a->SetNachname(QStringLiteral("Brecht"));
    a->SetOrganisation(QStringLiteral("Theater"));
    a->SetSpeichernUnter(QStringLiteral("Bert Brecht"));
    a->Post();
    Schreibe("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Zora Zahn\r\nN:Zahn;Zora;;;\r\nTEL;TYPE=cell:0170 1\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bert Brecht\r\nN:Brecht;Bert;;;\r\nORG:Theater\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Kaputt\r\nohne doppelpunkt\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:<b>Anna</b> & Co\r\nN:Aal;Anna;;;\r\nEMAIL;TYPE=work:a@example.org\r\nEND:VCARD\r\n");
    TKontaktListe l;
    ASSERT_EQ(l.LoadContacts(), KontaktListe::Gelistet);
    QStringList namen;
    for (const TKontaktZeile& z : l.Zeilen())
        namen << z.Name;
    EXPECT_EQ(namen, QStringList({QStringLiteral("<b>Anna</b> & Co"), QStringLiteral("Bert Brecht"), QStringLiteral("NICHT LESBAR"),
                                  QStringLiteral("Zora Zahn")}));
    EXPECT_FALSE(l.Zeilen()[0].Vorhanden);
    EXPECT_TRUE(l.Zeilen()[1].Vorhanden);
    EXPECT_TRUE(l.Zeilen()[2].Fehler);
    EXPECT_EQ(l.Zeilen()[2].ID, 3);
    EXPECT_FALSE(l.data(l.index(3, 1), Qt::ForegroundRole).isValid());
    // Names reach the grid as plain text, never as markup.
    EXPECT_EQ(l.data(l.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("<b>Anna</b> & Co"));

    l.SetAuswahl(1, true);
    l.Toggle(0);
    EXPECT_EQ(l.CountSelected(), 2);
    EXPECT_EQ(l.CountSelectedExisting(), 1);
    // An unreadable contact among the selected refuses the whole import.
    l.SetAuswahl(2, true);
    const int vorher = Anzahl(QStringLiteral("SELECT COUNT(*) FROM Adressen"));
    EXPECT_FALSE(l.ImportSelected(false));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Adressen")), vorher);
    EXPECT_TRUE(Nachrichten().last().contains(QStringLiteral("Nr. 3"))) << Nachrichten().join(u'|').toStdString();
    l.SetAuswahl(2, false);
    ASSERT_TRUE(l.ImportSelected(false));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Adressen")), vorher + 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EMailgesch FROM Adressen WHERE Nachname = 'Aal'")).toString(), QStringLiteral("a@example.org"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GeschPostAdresse FROM Adressen WHERE Nachname = 'Aal'")).toInt(), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM OnlineNamen o JOIN Adressen a ON a.AdressID = o.AdressID WHERE a.Nachname = 'Aal'")), 1);
}

TEST_F(Kontakte, OhneQuelleVerbindungsmeldungUndExportFehlgeschlagen)
{
    SetKontakteQuelle(dir + QStringLiteral("/gibt/es/nicht/k.vcf"));
    EXPECT_FALSE(KontakteVerfuegbar());
    TKontaktListe l;
    EXPECT_EQ(l.LoadContacts(), KontaktListe::KeineVerbindung);
    EXPECT_FALSE(KontakteExportieren({1, 2}));
    const QString verbindung = QStringLiteral("Microsoft-Outlook ist nicht auf Ihrem System installiert\n\roder konnte nicht gestartet werden!");
    EXPECT_EQ(Nachrichten(), QStringList({verbindung, verbindung, QStringLiteral("Export fehlgeschlagen!"), QStringLiteral("Export fehlgeschlagen!")}));
    // An empty source lists nothing; a file that is not vCard at all is an error while listing.
    SetKontakteQuelle(quelle);
    EXPECT_EQ(l.LoadContacts(), KontaktListe::Leer);
    Schreibe("kein vcard");
    EXPECT_EQ(l.LoadContacts(), KontaktListe::FehlerBeimListen);
    EXPECT_TRUE(l.Fehlertext().contains(QStringLiteral("Zeile 1"))) << l.Fehlertext().toStdString();
}

TEST_F(Kontakte, AssistentVerlangtAuswahlUndFragtVorVorhandenen)
{
    auto* a = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    a->New();
    a->SetVorname(QStringLiteral("Eva"));
    a->SetNachname(QStringLiteral("Ernst"));
    a->SetSpeichernUnter(QStringLiteral("Eva Ernst"));
    a->Post();
    Schreibe("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Eva Ernst\r\nN:Ernst;Eva;;;\r\nEND:VCARD\r\n");
    QWidget assistent;
    KontakteSeiteFuellen(&assistent); // no layout: nothing added
    auto* f = new TFrameImportOutlook(&assistent);
    ASSERT_EQ(f->LoadContacts(), KontaktListe::Gelistet);
    const int vorher = Anzahl(QStringLiteral("SELECT COUNT(*) FROM Adressen"));
    EXPECT_FALSE(KontakteAusAssistent(&assistent));
    EXPECT_EQ(Nachrichten().last(), QStringLiteral("Bitte wählen Sie erst eine oder mehrere Adressen aus."));
    f->Liste()->SetAuswahl(0, true);
    Answers({mrNo});
    EXPECT_FALSE(KontakteAusAssistent(&assistent));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Adressen")), vorher);
    Answers({mrYes});
    f->rbFirmenanschrift->setChecked(true);
    EXPECT_TRUE(KontakteAusAssistent(&assistent));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Adressen WHERE Nachname = 'Ernst' AND GeschPostAdresse <> 0")), 1);
}
