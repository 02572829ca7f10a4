// Start and shutdown pieces without a running window: the bank directory, the log archive, the
// print formatters and the colour channel.
#include "platform/Paths.h"
#include "platform/Clock.h"
#include "base/ExceptionLog.h"
#include "base/GuiParams.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/uObjParam.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/frmMain.h"
#include "shell/main/uColorChannel.h"
#include "shell/main/uPrintFormat.h"
#include "shell/main/uProgStart.h"
#include "testsupport/TestHome.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QAbstractButton>
#include <QLabel>
#include <QLocale>
#include <QImage>
#include <QPainter>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;
using namespace px::shell;

namespace {

QList<TBankRow> banks(int n)
{
    QList<TBankRow> rows;
    for (int i = 0; i < n; ++i)
        rows << TBankRow{i + 1, QStringLiteral("%1").arg(10000000 + i), QStringLiteral("Bank %1").arg(i),
                         QStringLiteral("10115"), QStringLiteral("Berlin"), 0, QString()};
    return rows;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

// ---- bank directory ----

TEST(BankDirectory, InstalledFileHoldsTheBundesbankOffices)
{
    const QString file = QDir(platform::installDataDir()).filePath(kBankDirectoryFile);
    QList<TBankRow> rows;
    ASSERT_EQ(CheckBankDirectory(file, &rows), TBankCheck::Ok) << file.toStdString();
    EXPECT_GE(rows.size(), 4000);
    const auto it = std::find_if(rows.cbegin(), rows.cend(), [](const TBankRow& r) { return r.BLZ == QLatin1String("10000000"); });
    ASSERT_NE(it, rows.cend());
    EXPECT_EQ(it->Bankname, QStringLiteral("Bundesbank"));
    EXPECT_EQ(it->Ort, QStringLiteral("Berlin"));
    EXPECT_EQ(it->PLZ, QStringLiteral("10591"));
    // Names with umlauts come through (the source is ISO-8859-1).
    EXPECT_TRUE(std::any_of(rows.cbegin(), rows.cend(), [](const TBankRow& r) { return r.Ort.contains(QStringLiteral("ü")); }));
}

TEST(BankDirectory, SizeBoundaryAndDamagedFiles)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        int rows;
        TBankCheck expected;
    };
    for (const Case& c : {Case{"exakt", 4000, TBankCheck::Ok}, Case{"zuklein", 3999, TBankCheck::TooSmall}}) {
        const QString f = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(SaveBankDirectory(f, banks(c.rows)));
        QList<TBankRow> loaded;
        EXPECT_EQ(CheckBankDirectory(f, &loaded), c.expected) << c.name;
        if (c.expected == TBankCheck::Ok) {
            EXPECT_EQ(loaded.size(), c.rows);
            EXPECT_EQ(loaded.last().Bankname, QStringLiteral("Bank 3999"));
        }
    }
    EXPECT_EQ(CheckBankDirectory(dir.filePath(QStringLiteral("fehlt")), nullptr), TBankCheck::Missing);

    // A file cut off in the middle is not read as a smaller directory.
    const QString full = dir.filePath(QStringLiteral("voll"));
    ASSERT_TRUE(SaveBankDirectory(full, banks(5000)));
    QFile f(full);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    writeFile(dir.filePath(QStringLiteral("abgeschnitten")), data.left(data.size() / 2));
    writeFile(dir.filePath(QStringLiteral("fremd")), "BLZ;Name\n");
    QString reason;
    EXPECT_FALSE(LoadBankDirectory(dir.filePath(QStringLiteral("abgeschnitten")), &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(CheckBankDirectory(dir.filePath(QStringLiteral("fremd")), nullptr), TBankCheck::Missing);

    EXPECT_TRUE(BankDirectoryMessage(TBankCheck::Missing).contains(QStringLiteral("\"Korvani Pennox reparieren\"")));
    EXPECT_TRUE(BankDirectoryMessage(TBankCheck::TooSmall).startsWith(
        QStringLiteral("Die Datei Banken.hb3 im Programmverzeichnis \r\nweist einen nicht korrekten Inhalt auf.")));
}

TEST(BankDirectory, BundesbankRecordsAndTheFilter)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("blz.txt"));
    const QByteArray a = "100000001Bundesbank                                                10591Berlin                             "
                         "BBk Berlin                 20100MARKDEF110009011380U000000000\r\n";
    QByteArray b = "200505501Hamburger Sparkasse                                       20454Hamburg                            "
                   "Haspa Hamburg              20550HASPDEHHXXX00000001U000000000\r\n";
    b.replace("Hamburg                            ", "M\xfcnchen                            "); // Latin-1 ü
    writeFile(src, a + b);
    const auto rows = ReadBundesbankFile(src);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ((*rows)[0].BankID, 11380);
    EXPECT_EQ((*rows)[1].BLZ, QStringLiteral("20050550"));
    EXPECT_EQ((*rows)[1].Bankname, QStringLiteral("Hamburger Sparkasse"));
    EXPECT_EQ((*rows)[1].Ort, QStringLiteral("München"));
    writeFile(src, "12345\r\n");
    EXPECT_FALSE(ReadBundesbankFile(src));

    TBankFilter f;
    EXPECT_TRUE(f.Accepts((*rows)[0]));
    f.active = true;
    EXPECT_TRUE(f.Accepts((*rows)[0])) << "all texts empty";
    f.ort = QStringLiteral("MÜN");
    EXPECT_FALSE(f.Accepts((*rows)[0]));
    EXPECT_TRUE(f.Accepts((*rows)[1]));
    f.blz = QStringLiteral("2005");
    f.name = QStringLiteral("sparkasse");
    EXPECT_TRUE(f.Accepts((*rows)[1]));
    f.blz = QStringLiteral("1000");
    EXPECT_FALSE(f.Accepts((*rows)[1]));
}

TEST(ProgrammStart, TooSmallBankDirectoryStopsTheStart)
{
    QTemporaryDir data;
    ASSERT_TRUE(SaveBankDirectory(QDir(data.path()).filePath(kBankDirectoryFile), banks(3999)));
    const QByteArray old = qgetenv("PENNOX_DATA_DIR");
    qputenv("PENNOX_DATA_DIR", data.path().toLocal8Bit());
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    {
        ScopedMsgBoxHandler scoped(boxes);
        TFormMain w;
        EXPECT_FALSE(w.StartOk());
    }
    if (old.isEmpty())
        qunsetenv("PENNOX_DATA_DIR");
    else
        qputenv("PENNOX_DATA_DIR", old);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, BankDirectoryMessage(TBankCheck::TooSmall));
    EXPECT_EQ(boxes->requests()[0].kind, mtError);

    const QLocale before;
    TFormMain ok;
    EXPECT_TRUE(ok.StartOk());
    // The program formats with its own German locale; the process and user locale stay as they are.
    EXPECT_EQ(QLocale().name(), before.name());
    EXPECT_EQ(QLocale().decimalPoint(), before.decimalPoint());
    const QStringList days{QStringLiteral("Montag"), QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"),
                           QStringLiteral("Donnerstag"), QStringLiteral("Freitag"), QStringLiteral("Samstag"),
                           QStringLiteral("Sonntag")};
    const QString header = ok.DateLabel()->text();
    EXPECT_TRUE(days.contains(header.section(QLatin1Char(' '), 0, 0))) << header.toStdString();
    EXPECT_EQ(header.section(QLatin1Char(' '), 1), formatDate(platform::now().date()));
    EXPECT_GE(ok.Banks().size(), 4000);
    // The program's name comes once, from the display name Qt adds; the title is the open file's name.
    EXPECT_TRUE(QGuiApplication::applicationDisplayName().startsWith(QStringLiteral("Korvani Pennox 2006")));
    EXPECT_FALSE(ok.windowTitle().contains(QStringLiteral("Pennox")));
    ok.SetStatusFile(QStringLiteral("haushalt"));
    EXPECT_EQ(ok.windowTitle(), QStringLiteral("haushalt"));
    auto* keineDatei = ok.findChild<QLabel*>(QStringLiteral("LabelKeineDatenbank"));
    ASSERT_NE(keineDatei, nullptr);
    EXPECT_TRUE(keineDatei->isHidden()) << "no request to open a file while one is open";
    ok.SetStatusFile(QString());
    EXPECT_FALSE(keineDatei->isHidden());
}

TEST(ProgrammStart, StepLogNamesEachStartStep)
{
    px::test::TempHome home;
    QTemporaryDir programDir;
    createObjParam({QStringLiteral("pennox"), QStringLiteral("/LOG"), QStringLiteral("/LOG=2")}, programDir.path());
    {
        TFormMain w;
        ASSERT_TRUE(w.StartOk());
        FreeSchrittLog();
    }
    freeObjParam();
    QFile f(platform::joinPath(platform::stateDir(), QStringLiteral("pennox.LOG")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList steps;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Schritt")))
            steps << line;
    EXPECT_EQ(steps, (QStringList{QStringLiteral("Schritt 1 : LOG-Objekt erzeugt."),
                                  QStringLiteral("Schritt 2 : Ländereinstellungen, Datum, Betragstrennung gesetzt!"),
                                  QStringLiteral("Schritt 3 : PX.ini angebunden."),
                                  QStringLiteral("Schritt 6 : Menu-Font auf Tahoma 8 gesetzt!"),
                                  QStringLiteral("Schritt 13 :  BLZ-Liste erfolgreich in den Speicher geladen!"),
                                  QStringLiteral("Schritt 14 :  Korvani.INI an Benutzung mit Buchhaltung anpassen!")}));
}

// ---- log archive ----

TEST(LogDateienZippen, BundlesOnlyTheProgramsOwnLogs)
{
    px::test::TempHome home;
    const QDir state(platform::stateDir());
    {
        auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
        ScopedMsgBoxHandler scoped(boxes);
        EXPECT_FALSE(LogDateienZippen()) << "nothing to bundle";
        EXPECT_FALSE(QFile::exists(LogZipFile()));
    }
    writeFile(state.filePath(QStringLiteral("Useraction.txt")), "[01.01.2026 10:00:00]: --- Programmstart --- \n");
    writeFile(state.filePath(QStringLiteral("PxException.txt")), "Fehler\n");
    writeFile(state.filePath(QStringLiteral("DDUsers.dat")), "geheim\n");
    writeFile(state.filePath(QStringLiteral("bank.upd")), "geheim\n");
    auto boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped(boxes);
    ASSERT_TRUE(LogDateienZippen());
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Die Logdateien wurden erzeugt")));

    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), LogZipFile()});
    ASSERT_TRUE(unzip.waitForFinished());
    ASSERT_EQ(unzip.exitCode(), 0);
    QStringList entries = QString::fromUtf8(unzip.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    entries.sort();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("PxException.txt"), QStringLiteral("Useraction.txt")}));
    EXPECT_FALSE(QFile::exists(state.filePath(QStringLiteral("Useraction.txt"))));
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), LogZipFile(), QStringLiteral("PxException.txt")});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_EQ(unzip.readAllStandardOutput(), QByteArray("Fehler\n"));
}

// ---- print formatters ----

TEST(PrintFormat, FormatterTable)
{
    struct Case {
        TPrintLink link;
        const char* column;
        QVariant value;
        const char* expected; // nullptr: the cell stays as the grid shows it
    };
    const QDate d(2026, 3, 7);
    const QList<Case> cases{
        {TPrintLink::Buchungen, "Betrag [€]", -1234.5, "-1.234,50"},
        {TPrintLink::Buchungen, "Stand (EUR)", 1234567.891, "1.234.567,89"},
        {TPrintLink::Buchungen, "Betrag(S) [€]", -12.0, "-12,00"},
        {TPrintLink::Buchungen, "Betrag(S) [€]", 12.0, ""},
        {TPrintLink::Buchungen, "Betrag(H) [€]", -12.0, ""},
        {TPrintLink::Buchungen, "Betrag(H) [€]", 12.0, "12,00"},
        {TPrintLink::Buchungen, "Betrag [€]", QStringLiteral("Split"), nullptr},
        {TPrintLink::Buchungen, "Betrag [€]", QStringLiteral("1.234,50"), nullptr}, // display text is not parsed
        {TPrintLink::Buchungen, "Mwst", QStringLiteral("19.5"), "19,50"},
        {TPrintLink::Buchungen, "Buchungsdatum", d, "07.03.2026"},
        {TPrintLink::Buchungen, "Wertstellung", 46088.0, "07.03.2026"},
        {TPrintLink::Buchungen, "Inaktiv", true, "-"},
        {TPrintLink::Buchungen, "Verwendungszweck", QStringLiteral("Miete"), nullptr},
        {TPrintLink::Terminverwaltung, "Wiederholung", 124, "Alle 2 Jahre"},
        {TPrintLink::Terminverwaltung, "Wiederholung", 118, "Alle 18 Monate"},
        {TPrintLink::Terminverwaltung, "Wiederholung", 3, "Alle 3 Wochen"},
        {TPrintLink::Terminverwaltung, "Wiederholung", 9999, "Sonderintervall!"},
        {TPrintLink::Terminverwaltung, "Wiederholung", 100, "Einmalig"},
        {TPrintLink::Terminverwaltung, "Wiederholung", 103, "Vierteljährlich"},
        {TPrintLink::Terminverwaltung, "Betrag [€]", -50.0, "50,00 S"},
        {TPrintLink::Terminverwaltung, "Betrag [€]", 1500.0, "1.500,00 H"},
        {TPrintLink::Terminverwaltung, "NochFaelligeTextlich", QStringLiteral("3 mal"), ""},
        {TPrintLink::Terminverwaltung, "Letztmals", QDate(1899, 12, 30), "n/a"},
        {TPrintLink::Kategorien, "Summe [€]", -0.004, "0,00 H"},
        {TPrintLink::CashFlow, "Januar", -10.0, "10,00 S"},
        {TPrintLink::CashFlow, "Kategorie", QStringLiteral("Miete"), nullptr},
        {TPrintLink::Adressen, "gcolSumme", 3.14159, "3,14"},
        {TPrintLink::Adressen, "gcolSumme", QStringLiteral("abc"), ""},
        {TPrintLink::Verbrauchsdaten, "Verbrauch", -1234.5, "1.234,50"},
        {TPrintLink::Verbrauchsdaten, "Art", QStringLiteral("2"), "Wasseruhr"},
        {TPrintLink::Verbrauchsdaten, "Betrag", QStringLiteral("x"), nullptr},
        {TPrintLink::DepotListe, "Stückzahl", 12.5, "12,5000"},
        {TPrintLink::DepotListe, "Gewinn [%]", -3.456, "-3,46"},
        {TPrintLink::DepotListe, "Ordertyp", 15, "Ausübung OS"},
        {TPrintLink::DepotListe, "Ordertyp", QStringLiteral("?"), "Bareinlage"},
        {TPrintLink::DepotListe, "Ordertyp", 99, nullptr},
        {TPrintLink::ListeSpesen, "Transaktion", 18, "Kupon Dividende"},
        {TPrintLink::ListeSpesen, "Transaktion", 7, "Neutral"},
        {TPrintLink::ListeSpesen, "Transaktion", QStringLiteral("Kauf"), nullptr},
        {TPrintLink::ListeSpesen, "Courtage", 1234.5, "1234,50"},
        {TPrintLink::ListeRgewinne, "Valuta", d, "07.03.2026"},
        {TPrintLink::Sachwerthistory, "Betrag", 99.999, "100,00"},
        {TPrintLink::KatAuswertung, "Betrag", QVariant(), "0,00"},
        {TPrintLink::Konten, "Kontotyp", 601, "Punktekonto"},
        {TPrintLink::Auswertungen, "Betrag [€] ", 2.345, "2,35"},
    };
    for (const Case& c : cases) {
        const QString column = QString::fromUtf8(c.column);
        SCOPED_TRACE(column.toStdString() + " " + c.value.toString().toStdString());
        const TPrintCell cell = FormatPrintCell(c.link, column, c.value);
        if (!c.expected) {
            EXPECT_FALSE(cell.changed) << cell.text.toStdString();
        } else {
            EXPECT_TRUE(cell.changed);
            EXPECT_EQ(cell.text, QString::fromUtf8(c.expected));
        }
    }
    // The account type's own name.
    const TPrintCell konto = FormatPrintCell(TPrintLink::Konten, QStringLiteral("Kontotyp"), 1);
    EXPECT_TRUE(konto.changed);
    EXPECT_FALSE(konto.text.isEmpty());
    // Negative order totals print red; others keep their colour.
    EXPECT_EQ(FormatPrintCell(TPrintLink::ListeOrder, QStringLiteral("gcGesBetrag"), -5.0).textColor, QColor(Qt::red));
    EXPECT_FALSE(FormatPrintCell(TPrintLink::ListeOrder, QStringLiteral("gcGesBetrag"), 5.0).textColor);
}

TEST(PrintFormat, EvaluationGroupRowsByPeriod)
{
    const QDate d(2026, 3, 7);
    struct Case {
        int horizontal;
        const char* expected;
    };
    for (const Case& c : {Case{7, "Werte am 07.03.2026"}, Case{8, "Werte in KW 10.2026"}, Case{9, "Werte im Monat März 2026"},
                          Case{10, "Werte im Jahr 2026"}}) {
        const TPrintCell cell = FormatPrintCell(TPrintLink::Auswertungen, QStringLiteral("Datum"), d, {c.horizontal, 5, true});
        EXPECT_EQ(cell.text, QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(FormatPrintCell(TPrintLink::Auswertungen, QStringLiteral("Datum"), d, {9, 5, false}).text,
              QStringLiteral("07.03.2026"));
    EXPECT_EQ(FormatPrintCell(TPrintLink::Auswertungen, QStringLiteral("Datum"), QStringLiteral("x"), {9, 5, true}).text,
              QStringLiteral("Fehler"));
    EXPECT_FALSE(FormatPrintCell(TPrintLink::Auswertungen, QStringLiteral("Datum"), QStringLiteral("x"), {9, 1, true}).changed);
}

TEST(GridDrawing, HeaderStylesAlignmentAndFooterColour)
{
    const QColor own(1, 2, 3);
    EXPECT_EQ(GridHeaderStyle(0, own).fill, FaQColor(QStringLiteral("faTabelleHeader")));
    EXPECT_EQ(GridHeaderStyle(5, own).fill, FaQColor(QStringLiteral("faTabelleHeader")));
    EXPECT_EQ(GridHeaderStyle(2, own).fill, FaQColor(QStringLiteral("faHintergrund2")));
    EXPECT_EQ(GridHeaderStyle(6, own).fill, own);
    EXPECT_TRUE(GridHeaderStyle(6, own).bottomLine);
    EXPECT_EQ(GridHeaderAlignment(QStringLiteral("DBTreeCashFlow"), QStringLiteral("Betrag [€] ")), Qt::AlignHCenter);
    EXPECT_EQ(GridHeaderAlignment(QStringLiteral("Grid"), QStringLiteral("Betrag [€] ")), Qt::AlignRight);
    EXPECT_EQ(GridHeaderAlignment(QStringLiteral("Grid"), QStringLiteral("Name")), Qt::AlignLeft);
    EXPECT_EQ(GridFooterTextColor(-0.01), QColor(Qt::red));
    EXPECT_EQ(GridFooterTextColor(-0.001), FaQColor(QStringLiteral("faTextStandard"))) << "rounds to 0,00";

    QImage img(100, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PXGridHeader(p, QRect(0, 0, 50, 20), 6, own, QStringLiteral("Grid"), QStringLiteral("Name"), 2);
    PXGridFooter(p, QRect(50, 0, 50, 20), 0, own, -5, QStringLiteral("-5,00 €"), true);
    p.end();
    EXPECT_EQ(img.pixelColor(3, 3), own);
    EXPECT_EQ(img.pixelColor(75, 2), FaQColor(QStringLiteral("faHintergrund2")));
}

// ---- colour channel ----

TEST(ColorChannel, MessagesSetOneColourOrAskForAll)
{
    ASSERT_EQ(FarbKanalAntwortKeys().size(), 84);
    QStringList known;
    for (const ColorKey& k : colorKeys())
        known << QString::fromLatin1(k.key);
    for (const QString& k : FarbKanalKeys())
        EXPECT_TRUE(known.contains(k)) << k.toStdString();

    const PxColor before = faColor(QStringLiteral("fa_ROT"));
    TFarbNachricht r = ApplyFarbNachricht(QStringLiteral("fa_ROT=255"));
    EXPECT_EQ(r.key, QStringLiteral("fa_ROT"));
    EXPECT_FALSE(r.answerRequested);
    EXPECT_EQ(faColor(QStringLiteral("fa_ROT")), 255u);

    r = ApplyFarbNachricht(QStringLiteral("fa_ROT=rot"));
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.key.isEmpty());
    EXPECT_EQ(faColor(QStringLiteral("fa_ROT")), 255u);
    EXPECT_TRUE(ApplyFarbNachricht(QStringLiteral("fa_ROT=99999999999")).refused);

    r = ApplyFarbNachricht(QStringLiteral("VvlnNj"));
    EXPECT_TRUE(r.answerRequested);
    EXPECT_TRUE(r.key.isEmpty());
    EXPECT_FALSE(r.refused);

    const QStringList answer = FarbWerteText().split(QLatin1Char(','));
    ASSERT_EQ(answer.size(), 84);
    EXPECT_TRUE(answer.first().startsWith(QStringLiteral("fa_WillkommenLinksStart=")));
    EXPECT_TRUE(answer.contains(QStringLiteral("fa_ROT=255")));
    setFaColor(QStringLiteral("fa_ROT"), before);
}

TEST(ColorChannel, DesignToolTalksOverTheUsersSocket)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("farben.sock"));
    TColorChannel channel;
    ASSERT_TRUE(channel.Open(name));
    // Only the owner may reach the socket.
    EXPECT_EQ(QFile::permissions(name) & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup |
                                          QFileDevice::WriteGroup),
              QFileDevice::Permissions());
    QSignalSpy changed(&channel, &TColorChannel::colorsChanged);
    const PxColor before = faColor(QStringLiteral("fa_Gruen"));

    QLocalSocket tool;
    tool.connectToServer(name);
    ASSERT_TRUE(tool.waitForConnected(2000));
    tool.write("fa_Gruen=4660\nVvlnNj\n");
    tool.flush();
    QByteArray answer;
    for (int i = 0; i < 100 && !answer.endsWith('\n'); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        tool.waitForReadyRead(20);
        answer += tool.readAll();
    }
    EXPECT_TRUE(answer.contains("fa_Gruen=4660")) << answer.left(200).toStdString();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(faColor(QStringLiteral("fa_Gruen")), 4660u);
    setFaColor(QStringLiteral("fa_Gruen"), before);
}

// ---- German dialogs ----

TEST(GermanQt, DialogsAndFormatsAreGermanWhateverTheProcessLocale)
{
    // The tests run under LC_ALL=C.UTF-8.
    ASSERT_TRUE(InstallGermanQt()) << "qt6-translations-l10n";
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(QCalendarWidget().locale().monthName(3), QStringLiteral("März"));

    QTemporaryDir dir;
    QFileDialog dlg(nullptr, QStringLiteral("Datei öffnen"), dir.path());
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.resize(700, 450);
    dlg.show();
    QStringList texts;
    for (QLabel* l : dlg.findChildren<QLabel*>())
        texts << l->text().remove(QLatin1Char('&'));
    for (QAbstractButton* b : dlg.findChildren<QDialogButtonBox*>().value(0)->buttons())
        texts << b->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(texts.contains(QStringLiteral("Suchen in:"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Abbrechen"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Speichern"))) << texts.join(QLatin1Char('|')).toStdString();
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    EXPECT_TRUE(dlg.grab().save(QStringLiteral(PX_SCREENS_DIR "/datei-dialog.png")));
}
