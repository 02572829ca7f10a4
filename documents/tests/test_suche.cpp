// The document search: the term in names, notes, search-word values and linked address names, the
// operators by data type, hidden editors, and typed text that reaches the statement only as a value.
#include "documents/search/frmDokumentSuchen.h"

#include "data/database/uDzoDatabase.h"
#include "documents/store/uDokumentFilter.h"
#include "documents/types/FrameKeyword.h"
#include "testsupport/TestDb.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace px;
using namespace px::documents;

namespace {

struct Suche : px::test::TestDbFixture {
    void SetUp() override
    {
        TestDbFixture::SetUp();
        exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Empfaenger, Inhaber) VALUES (650, 'Mieterverein Nord', -1, 2)"));
        exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Notiz, Dateiname, Original, DokumentArtID, Datum) VALUES "
                            "(80, 'Untermiete', '', '80.pdf', 0, 3, 39000), (81, 'Brief', 'MIETE März', '', 0, 1, 39100), "
                            "(82, 'Abrechnung', '', '', 0, 2, 39200), (83, 'Beitrag', '', '', 0, 1, 39300), (84, 'Zeugnis', '', '', 0, 1, 0), "
                            "(85, '50%_''; DROP TABLE Dokumente; --', '', '', 0, 1, 0), (86, '50xy; DROP TABLE x', '', '', 0, 1, 0)"));
        exec(QStringLiteral("INSERT INTO Dokument_Keyword (KeywordID, DokumentID, Wert, Datum, Betrag) VALUES "
                            "(3, 82, 'Nebenkosten Miete', 0, 0), (4, 82, '01.03.2007', 39142, 0), (6, 82, '80,00', 0, 80), "
                            "(4, 81, '01.01.2007', 39083, 0), (6, 81, '120,00', 0, 120), (7, 80, 'V-1', 0, 0)"));
        exec(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, AdresseID) VALUES (83, 650)"));
    }
    static QList<int> Treffer(const TSuchAnfrage& a)
    {
        DokumentSuchenAusfuehren(GlobalDatabase, a);
        QList<int> ids;
        for (const QString& t : DokumentSuchenGetResultIDAsString().split(QLatin1Char(',')).mid(1))
            ids << t.toInt();
        return ids;
    }
};

TEST_F(Suche, TheTermFindsNamesNotesValuesAndAddressesInAnyCase)
{
    const int alle = scalar(QStringLiteral("SELECT Count(*) FROM Dokumente")).toInt();
    EXPECT_EQ(Treffer({}).size(), alle);
    TSuchAnfrage a;
    a.begriff = QStringLiteral("miete");
    EXPECT_EQ(Treffer(a), (QList<int>{80, 81, 82, 83}));
    // The typed text matches only itself and changes nothing.
    a.begriff = QStringLiteral("50%_'; DROP TABLE Dokumente; --");
    EXPECT_EQ(Treffer(a), (QList<int>{85}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Dokumente")).toInt(), alle);
    a.begriff = QStringLiteral("*");
    EXPECT_TRUE(Treffer(a).isEmpty());
    const TSuchStatement s = BaueDokumentSuche(TSuchAnfrage{QStringLiteral("x'y"), false, -1, {}});
    EXPECT_FALSE(s.sql.contains(QStringLiteral("x'y")));
}

TEST_F(Suche, OperatorsFollowTheDataType)
{
    auto bedingung = [](int k, int typ, int op, const QString& text, double datum, double zahl) {
        TSuchAnfrage a;
        a.details = true;
        a.bedingungen << TSuchBedingung{k, typ, op, text, datum, zahl};
        return a;
    };
    const struct {
        const char* name;
        TSuchAnfrage anfrage;
        QList<int> treffer;
    } faelle[] = {
        {"date after", bedingung(4, 2, suchop::Groesser, QStringLiteral("15.01.2007"), 39097, 0), {82}},
        {"date equal", bedingung(4, 2, suchop::Gleich, QStringLiteral("01.01.2007"), 39083, 0), {81}},
        {"amount below", bedingung(6, 4, suchop::Kleiner, QStringLiteral("100"), 0, 100), {82}},
        {"amount unequal", bedingung(6, 4, suchop::Ungleich, QStringLiteral("80"), 0, 80), {81}},
        {"text contains", bedingung(3, 1, suchop::Enthaelt, QStringLiteral("kosten"), 0, 0), {82}},
        {"keyword empty", bedingung(7, 1, suchop::Leer, QStringLiteral("x"), 0, 0), {81, 82, 83, 84, 85, 86}},
        {"document name equal", bedingung(-1, 1, suchop::Gleich, QStringLiteral("Zeugnis"), 0, 0), {84}},
        {"document date before", bedingung(-2, 2, suchop::Kleiner, QStringLiteral("01.01.2007"), 39083, 0), {80, 84, 85, 86}},
        {"empty value ignored", bedingung(6, 4, suchop::Groesser, QString(), 0, 0), {80, 81, 82, 83, 84, 85, 86}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QList<int> t = Treffer(f.anfrage);
        t.removeIf([](int id) { return id < 80; });
        EXPECT_EQ(t, f.treffer);
    }
}

TEST_F(Suche, TheDialogIgnoresEditorsOfOtherTypes)
{
    TdlgDokumentSuchen dlg;
    dlg.SetDetails(true);
    for (TFrameKeywordEdit* e : dlg.Editoren())
        if (e->lblKeyword->text() == QLatin1String("Vertragsnummer"))
            e->dfWert->setText(QStringLiteral("V-1"));
    TSuchAnfrage a = dlg.Anfrage();
    EXPECT_EQ(Treffer(a), (QList<int>{80}));
    dlg.cmbDokumentArt->setCurrentIndex(dlg.cmbDokumentArt->findData(2));
    a = dlg.Anfrage();
    for (const TSuchBedingung& b : a.bedingungen)
        EXPECT_NE(b.keywordId, 7);
    QList<int> t = Treffer(a);
    EXPECT_TRUE(t.contains(82));
    EXPECT_FALSE(t.contains(80));
    // Without the detail part only the term counts.
    dlg.SetDetails(false);
    EXPECT_EQ(Treffer(dlg.Anfrage()).size(), scalar(QStringLiteral("SELECT Count(*) FROM Dokumente")).toInt());
}

} // namespace
