// On the sample database through the program's own wiring: three transfers of the demo giro
// account combined into a collective order, one taken out again, and that one written as a DTAUS
// file into a folder chosen in the dialog, read back, with the accompanying note printed.
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "payments/collective/uSammler.h"
#include "payments/dtaus/frmDta.h"
#include "payments/outbox/frmAusgangskorb.h"
#include "payments/print/tests/PdfText.h"
#include "payments/print/uDrucker.h"
#include "payments/tests/BeimZeigen.h"

#include "base/NumberDate.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoAusgangskorb.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace px;
using namespace px::payments;
using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;
using px::payments::test::BeimZeigen;

namespace {

constexpr int kDemoGiro = 1;

// An online transfer as the order dialog saves it: the pending booking and its outbox order.
std::pair<int, int> Auftrag(const QString& empf, const QString& blz, const QString& konto, double betrag, const QString& zweck)
{
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    rq.AddInteger(QStringLiteral("KontoId"), kDemoGiro);
    rq.AddFloat(QStringLiteral("Buchungsdatum"), todayDayNumber());
    rq.AddFloat(QStringLiteral("Valuta"), todayDayNumber());
    rq.AddFloat(QStringLiteral("BetragEur"), betrag);
    rq.AddString(QStringLiteral("Empfaenger"), empf);
    rq.AddString(QStringLiteral("EmpfBLZ"), blz);
    rq.AddString(QStringLiteral("EmpfKontonummer"), konto);
    rq.AddString(QStringLiteral("Verwendungszweck1bis8"), zweck);
    rq.AddInteger(QStringLiteral("EmpfAdressID"), 0);
    rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
    rq.AddInteger(QStringLiteral("Standort"), 1);
    GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->ExecuteAktion(rq, an);
    EXPECT_EQ(an.GetIntegerDef(QStringLiteral("RC"), -1), 0) << an.GetString(QStringLiteral("RCText")).toStdString();
    const int buchung = an.GetIntegerDef(QStringLiteral("BuchungID"), 0);
    tKeyValueBearbeitung r, a;
    r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    r.AddInteger(QStringLiteral("Vorgang"), 20);
    r.AddInteger(QStringLiteral("KontoId"), kDemoGiro);
    r.AddInteger(QStringLiteral("BuchungID"), buchung);
    r.AddInteger(QStringLiteral("AkAktiv"), 2);
    r.AddString(QStringLiteral("AkEmpfName"), empf);
    r.AddString(QStringLiteral("AkEmpfBlz"), blz);
    r.AddString(QStringLiteral("AkEmpfKtoNr"), konto);
    r.AddFloat(QStringLiteral("AkBetrag"), -betrag);
    r.AddString(QStringLiteral("AkText"), zweck);
    GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb)->KvbFunktion(r, a);
    EXPECT_EQ(a.GetIntegerDef(QStringLiteral("RC"), -1), 0) << a.GetString(QStringLiteral("RCText")).toStdString();
    return {buchung, a.GetIntegerDef(QStringLiteral("NewId"), 0)};
}

using DtaE2E = bookings::e2e::ProgrammAmBeispiel;

} // namespace

TEST_F(DtaE2E, CollectiveFormedAndShrunkThenOneOrderWrittenAsDtausFile)
{
    const auto a = Auftrag(QStringLiteral("Stadtwerke Beispielstadt"), QStringLiteral("37040044"), QStringLiteral("532013000"), -84.00,
                           QStringLiteral("Abschlag Strom"));
    const auto b = Auftrag(QStringLiteral("Müller Dachdecker"), QStringLiteral("10010010"), QStringLiteral("4711"), -312.40,
                           QStringLiteral("Rechnung 2007-031"));
    const auto c = Auftrag(QStringLiteral("Sportverein 1899 e.V."), QStringLiteral("20050550"), QStringLiteral("1234567890"), -60.00,
                           QStringLiteral("Beitrag 2007"));
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes, mrYes});
    scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);

    const TSammlerAntwort s = SammlerErstellen({a.second, b.second, c.second});
    ASSERT_TRUE(s.ok()) << qPrintable(s.text);
    EXPECT_EQ(toCents(Wert(QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE AkID=%1").arg(s.kopfId)).toDouble()), 8400 + 31240 + 6000);
    ASSERT_TRUE(SammlerEntfernen(s.kopfId, {b.second}).ok());
    EXPECT_EQ(toCents(Wert(QStringLiteral("SELECT AkBetrag FROM Ausgangskorb WHERE AkID=%1").arg(s.kopfId)).toDouble()), 8400 + 6000);
    EXPECT_EQ(Wert(QStringLiteral("SELECT AkViewState FROM Ausgangskorb WHERE AkID=%1").arg(b.second)).toInt(), 1);
    EXPECT_TRUE(SammlerKopfText(s.kopfId).endsWith(QStringLiteral("144,00 €")));

    QTemporaryDir ziel;
    const QString pdf = ziel.filePath(QStringLiteral("begleitzettel.pdf"));
    SetDruckDatei(pdf);
    BeimZeigen<TFormDTA> dialog([&](TFormDTA& d) {
        d.edOrdner->clear();
        QTest::keyClicks(d.edOrdner, ziel.path());
        Grab(&d, QStringLiteral("dtaexport.png"));
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    });
    const int rc = ExportDTA({QString::number(b.first)}, kDemoGiro, false, w.get());
    SetDruckDatei(QString());
    ASSERT_EQ(rc, 0);
    EXPECT_TRUE(dialog.m_gelaufen);

    TDTAUeberweisung r;
    ASSERT_EQ(r.LoadFile(ziel.filePath(QStringLiteral("DTAUS1"))), 0) << qPrintable(r.ErrorText());
    EXPECT_EQ(r.BLZ(), QStringLiteral("33355555"));
    EXPECT_EQ(r.Kontonummer(), QStringLiteral("12345678"));
    ASSERT_EQ(r.GetCount(), 1);
    EXPECT_EQ(r.GetItem(0).Name, QStringLiteral("MÜLLER DACHDECKER"));
    EXPECT_EQ(r.GetItem(0).Kontonummer, QStringLiteral("4711"));
    EXPECT_EQ(r.GetItem(0).Verwendungszweck, QStringLiteral("RECHNUNG 2007-031"));
    EXPECT_DOUBLE_EQ(r.GetItem(0).Betrag, 312.40);
    const QString note = px::test::PdfText(pdf);
    EXPECT_TRUE(note.contains(QStringLiteral("Sammelüberweisungsauftrag an"))) << qPrintable(note);
    EXPECT_TRUE(note.contains(QStringLiteral("312,40")));
}

namespace {

struct DtaFall {
    const char* name;
    int antwort;       // to "Sollen alle ... geschrieben werden?"
    int geschrieben;   // orders in the file
};

class DtaAlle : public DtaE2E, public ::testing::WithParamInterface<DtaFall> {};

} // namespace

// "DTA-Datei erstellen" of the online centre as it opens, its first row marked by the grid: the
// user is asked whether all transfers of the account go into the file, and told how many did.
TEST_P(DtaAlle, OneMarkedOrderAmongOthersAsksAndTheMessageCountsTheWrittenOnes)
{
    Auftrag(QStringLiteral("Stadtwerke Beispielstadt"), QStringLiteral("37040044"), QStringLiteral("532013000"), -84.00,
            QStringLiteral("Abschlag Strom"));
    Auftrag(QStringLiteral("Sportverein 1899 e.V."), QStringLiteral("20050550"), QStringLiteral("1234567890"), -60.00,
            QStringLiteral("Beitrag 2007"));
    const int alle = Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE KontoID=1 AND Vorgang=20 AND AkViewState=1 AND AkSammlerID=0")).toInt();
    ASSERT_GE(alle, 3);
    boxes = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{GetParam().antwort});
    scoped.reset();
    scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    ASSERT_TRUE(UeberMenue(QStringLiteral("mAusgangskorb")));
    QApplication::processEvents();
    TFormAusgangskorb* page = FormAusgangskorb();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->AusgewaehlteZeilen().size(), 1);
    ASSERT_EQ(page->Zeile(page->AusgewaehlteZeilen().first()).vorgang, 20);

    QTemporaryDir ziel;
    SetDruckDatei(ziel.filePath(QStringLiteral("begleitzettel.pdf")));
    BeimZeigen<TFormDTA> dialog([&](TFormDTA& d) {
        d.edOrdner->clear();
        QTest::keyClicks(d.edOrdner, ziel.path());
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    });
    page->OnAnchor(QStringLiteral("mExportDta"));
    SetDruckDatei(QString());
    const int geschrieben = GetParam().geschrieben < 0 ? alle : GetParam().geschrieben;
    TDTAUeberweisung r;
    ASSERT_EQ(r.LoadFile(ziel.filePath(QStringLiteral("DTAUS1"))), 0) << qPrintable(r.ErrorText());
    EXPECT_EQ(r.GetCount(), geschrieben);
    QStringList texte;
    for (const MsgBoxRequest& m : boxes->requests())
        texte << m.text;
    ASSERT_GE(texte.size(), 2);
    EXPECT_TRUE(texte.first().contains(QStringLiteral("Sollen alle %1 in die DTA-Datei").arg(alle))) << qPrintable(texte.first());
    EXPECT_TRUE(texte.last().contains(geschrieben == 1 ? QStringLiteral("1 Überweisung wurde hineingeschrieben")
                                                       : QStringLiteral("%1 Überweisungen wurden hineingeschrieben").arg(geschrieben)))
        << qPrintable(texte.last());
    if (geschrieben < alle) {
        EXPECT_TRUE(texte.last().contains(QStringLiteral("%1 weitere Überweisungen des Kontos bleiben im Onlinecenter.").arg(alle - geschrieben)))
            << qPrintable(texte.last());
    }
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE KontoID=1 AND Vorgang=20 AND AkViewState=1 AND AkSammlerID=0")).toInt(),
              alle - geschrieben);
}

INSTANTIATE_TEST_SUITE_P(, DtaAlle,
                         ::testing::Values(DtaFall{"AlleGeschrieben", mrYes, -1}, DtaFall{"NurDerMarkierte", mrNo, 1}),
                         [](const ::testing::TestParamInfo<DtaFall>& i) { return std::string(i.param.name); });
