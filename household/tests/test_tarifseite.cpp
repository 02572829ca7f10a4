// The page "Förderrente" on the calculator stand-in: the assistant's household taken over, the
// person list and the own contributions with their override, the saving phase year by year, the
// debug columns, the hints after errors and on sorting, printing (read back from a real PDF) and
// the glossary written at build time.
#include "household/pension/dlgHinweisPLVK.h"
#include "household/pension/frmFoerderung.h"
#include "household/pension/frmTarifvergleichPX.h"
#include "platform/pension/AVStandin.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/main/uMainCommands.h"
#include "shell/main/uTabellenDruck.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QDir>
#include <QStandardPaths>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace px;
using namespace px::household;

namespace {

QDate Heute()
{
    return dateFromDayNumber(todayDayNumber());
}

TFoerderStand Paar()
{
    TFoerderStand s;
    s.Vorname = {QStringLiteral("Eva"), QStringLiteral("Paul")};
    s.Nachname = {QStringLiteral("Muster"), QStringLiteral("Muster")};
    s.Geburtsdatum = {Heute().addYears(-35), Heute().addYears(-45)};
    s.Geschlecht = {1, 0};
    s.Beruf = {1, 1};
    s.Bruttoeinkommen = {18000, 52000};
    s.SteuerEinkommen = {13000, 47000, 65000};
    s.Vertragsbeginn = QDate(Heute().year(), 1, 1);
    s.Kinder = {{QStringLiteral("Anna"), Heute().addYears(-6), 18, 1}};
    return s;
}

QString PdfText(shell::TDruckBericht& bericht)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vergleich.pdf"));
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pdf);
    EXPECT_TRUE(shell::MaleBericht(bericht, drucker));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the documents the page opens in place of the desktop.
class TOeffner : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
    Q_INVOKABLE void oeffne(const QUrl& url) { urls << url; }
};

// The print mode an action hands to the print window; -1 when it printed nothing.
int DruckModus(const std::function<void()>& tun)
{
    int modus = -1;
    auto& druck = shell::ShellDienste().PrintReport;
    const auto vorher = druck;
    druck = [&modus](shell::TDruckBericht&, int m) {
        modus = m;
        return true;
    };
    tun();
    druck = vorher;
    return modus;
}

// The same for a link of the page.
int DruckModus(TFormTarifvergleichPX& s, const QString& anker)
{
    return DruckModus([&] { EXPECT_TRUE(s.OnAnchor(anker)); });
}

// The longest hint in the window's own size: every line of it can be read, by scrolling.
TEST(TarifHinweis, LangerHinweisWirdNichtAbgeschnitten)
{
    TdlgHinweisPLVK d;
    int sichtbar = -1, noetig = 0;
    QTimer::singleShot(0, [&] {
        if (auto* l = d.findChild<QLabel*>(QStringLiteral("lblText"))) {
            sichtbar = l->height();
            noetig = l->heightForWidth(l->width());
            // Scrolled to its end, the label's last line is on the screen.
            if (auto* rollen = d.findChild<QScrollArea*>())
                rollen->verticalScrollBar()->setValue(rollen->verticalScrollBar()->maximum());
            QApplication::processEvents();
            EXPECT_GE(l->visibleRegion().boundingRect().bottom(), noetig - 1) << "its end is reached";
        }
        d.accept();
    });
    ASSERT_TRUE(d.ShowText(1, {}));
    EXPECT_GT(noetig, 0);
    EXPECT_GE(sichtbar, noetig) << "the text is cut";
}

class TarifSeite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tariffs the household does not fit end a run with hint 1: answered here unless a test says otherwise.
        schliesser.setInterval(0);
        QObject::connect(&schliesser, &QTimer::timeout, [this] {
            if (auto* h = qobject_cast<TdlgHinweisPLVK*>(QApplication::activeModalWidget()); h && h->isVisible())
                hinweis ? hinweis(*h) : h->accept();
        });
        schliesser.start();
        seite = std::make_unique<TFormTarifvergleichPX>();
        ASSERT_NE(seite->Rechner(), nullptr);
        fehler = reinterpret_cast<TAVTestFehler>(seite->Rechner()->Rechner().resolve("avTestFehler"));
        ASSERT_NE(fehler, nullptr);
        ASSERT_TRUE(seite->Assistent()->LoadFromRecord(Paar()));
        seite->UebernehmeAssistent(false);
    }
    void TearDown() override
    {
        if (fehler)
            fehler(pension::avfKeiner, 0);
    }
    QTimer schliesser;
    std::function<void(TdlgHinweisPLVK&)> hinweis;
    std::unique_ptr<TFormTarifvergleichPX> seite;
    TAVTestFehler fehler = nullptr;
};

} // namespace

TEST_F(TarifSeite, PersonsOwnContributionsAndTheSavingPhase)
{
    TFormTarifvergleichPX& s = *seite;
    TdlgFoerderung& a = *s.Assistent();
    EXPECT_EQ(s.lblTitel->text(), QStringLiteral("Tarifübersicht für"));
    EXPECT_FALSE(s.cmbPerson->isHidden());
    ASSERT_EQ(s.cmbPerson->count(), 2);
    EXPECT_EQ(s.cmbPerson->itemText(1), QStringLiteral("Paul Muster"));
    EXPECT_DOUBLE_EQ(s.edBeitrag[0]->value(), a.BeitragSlot1);
    EXPECT_DOUBLE_EQ(s.edBeitrag[1]->value(), a.BeitragSlot2);
    EXPECT_DOUBLE_EQ(s.edBeitrag[0]->maximum(), a.BereichMax(0));
    EXPECT_GT(s.gridVergleich->rowCount(), 40);

    // Eva's saving phase: one row a year until her retirement, the first the contract's year.
    const int jahreEva = s.gridAnsparphase->rowCount();
    EXPECT_GE(jahreEva, 65 - 35);
    EXPECT_EQ(s.gridAnsparphase->item(0, 0)->text(), QString::number(Heute().year()));
    EXPECT_EQ(s.gridAnsparphase->item(0, 1)->text(), germanLocale().toString(a.BeitragSlot1, 'f', 2));
    EXPECT_TRUE(s.gridAnsparphase->item(0, 4)->text().endsWith(QStringLiteral(" %")));

    // Paul's: his field instead of Eva's, his years.
    s.cmbPerson->setCurrentIndex(1);
    EXPECT_TRUE(s.edBeitrag[0]->isHidden());
    EXPECT_FALSE(s.edBeitrag[1]->isHidden());
    EXPECT_EQ(s.gridAnsparphase->rowCount(), jahreEva - 10);
    EXPECT_TRUE(s.Timer.isActive());
    s.Berechnen();

    // An own contribution overrides the assistant's only while it differs from it.
    s.edBeitrag[0]->setValue(a.BeitragSlot1 + 100);
    EXPECT_TRUE(s.Seite.IndividualBetragNutzen[0]);
    EXPECT_TRUE(s.Timer.isActive());
    s.edBeitrag[0]->setValue(a.BeitragSlot1);
    EXPECT_FALSE(s.Seite.IndividualBetragNutzen[0]);
    s.cmbPerson->setCurrentIndex(0);
    s.edBeitrag[0]->setValue(std::min(a.BeitragSlot1 + 300, s.edBeitrag[0]->maximum()));
    s.Berechnen();
    EXPECT_EQ(s.gridAnsparphase->item(0, 1)->text(), germanLocale().toString(s.edBeitrag[0]->value(), 'f', 2));

    // Taken again without keeping: the assistant's amounts, no override.
    s.UebernehmeAssistent(false);
    EXPECT_FALSE(s.Seite.IndividualBetragNutzen[0]);
    EXPECT_DOUBLE_EQ(s.edBeitrag[0]->value(), a.BeitragSlot1);

    // One contract: no person list, the holder in the title.
    TFoerderStand einer = Paar();
    einer.bVertrag[0] = false;
    ASSERT_TRUE(a.LoadFromRecord(einer));
    s.UebernehmeAssistent(false);
    EXPECT_TRUE(s.cmbPerson->isHidden());
    EXPECT_EQ(s.lblTitel->text(), QStringLiteral("Tarifübersicht für Paul Muster"));
    EXPECT_EQ(s.gridAnsparphase->rowCount(), jahreEva - 10);
}

TEST_F(TarifSeite, AChangeDuringARunEndsItEarlyAndOneRunFollows)
{
    TFormTarifvergleichPX& s = *seite;
    const int laeufe = s.Vergleich()->Laeufe();
    const size_t alle = s.Vergleich()->Zeilen().size();
    // Typed while the run goes on: the page answers it at the next tariff.
    QTimer::singleShot(0, [&s] { s.cmbWertentwicklung->setCurrentIndex(2); });
    s.Berechnen();
    EXPECT_EQ(s.Vergleich()->Laeufe(), laeufe + 1);
    EXPECT_LT(s.Vergleich()->Zeilen().size(), alle);
    EXPECT_FALSE(s.Vergleich()->Laeuft());
    ASSERT_TRUE(s.Timer.isActive());
    s.Berechnen();
    EXPECT_EQ(s.Vergleich()->Laeufe(), laeufe + 2);
    EXPECT_EQ(s.Vergleich()->Zeilen().size(), alle);
    EXPECT_FALSE(s.Timer.isActive());
    EXPECT_EQ(s.Seite.RisikoNeigung, 2);
}

TEST_F(TarifSeite, DebugColumnsAndTheHints)
{
    TFormTarifvergleichPX& s = *seite;
    EXPECT_TRUE(s.gridVergleich->isColumnHidden(TFormTarifvergleichPX::spTarifID));
    EXPECT_TRUE(s.gridVergleich->isColumnHidden(TFormTarifvergleichPX::spHinweis));
    s.chkDebug->setChecked(true);
    EXPECT_FALSE(s.gridVergleich->isColumnHidden(TFormTarifvergleichPX::spTarifID));
    EXPECT_FALSE(s.gridVergleich->isColumnHidden(TFormTarifvergleichPX::spHinweis));
    EXPECT_TRUE(s.gridVergleich->isColumnHidden(TFormTarifvergleichPX::spStrategie));

    // A run with a calculation error ends with hint 1; switched off, it stays away.
    fehler(pension::avfFehler1004, 0);
    TdlgHinweisPLVK& h = *s.Hinweise();
    const int gezeigt = h.Gezeigt;
    hinweis = [](TdlgHinweisPLVK& d) {
        d.chkNichtMehr->setChecked(true);
        d.accept();
    };
    s.Berechnen();
    hinweis = nullptr;
    EXPECT_EQ(h.Gezeigt, gezeigt + 1);
    EXPECT_EQ(h.Zuletzt, 1);
    EXPECT_TRUE(h.lblText->text().contains(QStringLiteral("href=\"glossar_förderrente.pdf\"")));
    EXPECT_TRUE(h.Ausgeblendet(1));
    // The error's code, three blanks and its text while "Debug" is ticked.
    bool debugText = false;
    for (int r = 0; r < s.gridVergleich->rowCount(); ++r)
        debugText |= s.gridVergleich->item(r, TFormTarifvergleichPX::spHinweis)->text() == QStringLiteral("-1004   Das über wir nochmal");
    EXPECT_TRUE(debugText);
    s.Berechnen();
    EXPECT_EQ(h.Gezeigt, gezeigt + 1);

    // Sorting by the first year's pension explains the products' pensions (hint 3).
    emit s.gridVergleich->horizontalHeader()->sectionClicked(TFormTarifvergleichPX::spRente1);
    EXPECT_EQ(h.Zuletzt, 3);
    EXPECT_EQ(h.Gezeigt, gezeigt + 2);

    // The application hint has no box to switch it off; its address is a web address.
    bool ohneKasten = false;
    hinweis = [&ohneKasten](TdlgHinweisPLVK& d) {
        ohneKasten = d.chkNichtMehr->isHidden();
        d.accept();
    };
    EXPECT_TRUE(s.OnAnchor(QStringLiteral("mZulagenantrag")));
    EXPECT_EQ(h.Zuletzt, 2);
    EXPECT_TRUE(ohneKasten);
    EXPECT_TRUE(h.lblText->text().contains(QStringLiteral("href=\"https://")));
}

TEST_F(TarifSeite, PrintPreviewAndGlossary)
{
    TFormTarifvergleichPX& s = *seite;
    s.DatenVorhanden = true;
    s.cmbWertentwicklung->setCurrentIndex(2);
    s.Berechnen();
    const std::unique_ptr<shell::TDruckBericht> vergleich = s.DruckBericht();
    EXPECT_EQ(vergleich->Ausrichtung(), 1);
    const QString text = PdfText(*vergleich);
    EXPECT_TRUE(text.contains(QStringLiteral("Tarifübersicht für Eva Muster (") + s.edBeitrag[0]->text() + QStringLiteral(" Euro bei 7% Wertentwicklung)")))
        << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(s.gridVergleich->item(0, TFormTarifvergleichPX::spAnbieter)->text())) << text.left(400).toStdString();
    EXPECT_TRUE(s.DruckTitel().startsWith(QStringLiteral("Tarifübersicht für Eva Muster  (")));

    s.tabs->setCurrentIndex(1);
    EXPECT_EQ(s.DruckTitel(), QStringLiteral("Verlauf der Ansparphase für Eva Muster"));
    const std::unique_ptr<shell::TDruckBericht> anspar = s.DruckBericht();
    const QString text2 = PdfText(*anspar);
    EXPECT_TRUE(text2.contains(QStringLiteral("Verlauf der Ansparphase für Eva Muster")));
    EXPECT_TRUE(text2.contains(QStringLiteral("Summe")));
    EXPECT_TRUE(text2.contains(QString::number(Heute().year() + 10)));

    // "Drucken..." goes to the print dialog with its preview button, "Seitenvorschau..." to the preview.
    EXPECT_EQ(DruckModus(s, QStringLiteral("mTarifDrucken")), 1);
    QString vorschau;
    QTimer::singleShot(0, [&vorschau] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            vorschau = d->objectName();
            d->reject();
        }
    });
    EXPECT_TRUE(s.OnAnchor(QStringLiteral("mTarifVorschau")));
    EXPECT_EQ(vorschau, QStringLiteral("dlgTarifVorschau"));

    // The glossary written at build time opens from the program's data, from the work area and
    // from the link in hint 1.
    TOeffner oeffner;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
    // The desktop knows a viewer for PDF files.
    const QDir programme(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications"));
    ASSERT_TRUE(programme.mkpath(QStringLiteral(".")));
    for (const auto& [name, inhalt] : {std::pair{"mimeapps.list", "[Default Applications]\napplication/pdf=betrachter.desktop\n"},
                                       std::pair{"betrachter.desktop", "[Desktop Entry]\nType=Application\nName=Betrachter\nExec=betrachter %f\n"}}) {
        QFile f(programme.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    EXPECT_TRUE(s.OnAnchor(QStringLiteral("mGlossar")));
    TdlgHinweisPLVK::Verweis(kGlossar);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(oeffner.urls.size(), 2);
    EXPECT_EQ(oeffner.urls[0], oeffner.urls[1]);
    const QString glossar = oeffner.urls[0].toLocalFile();
    EXPECT_TRUE(glossar.endsWith(QStringLiteral("/glossar_förderrente.pdf"))) << glossar.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {glossar, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString inhalt = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Glossar zur Förderrente")));
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Rendite auf Gesamtbeitrag")));
}

TEST_F(TarifSeite, TaskLinksOfThePageRunTheirCommands)
{
    TFormTarifvergleichPX& s = *seite;
    const QString html = s.GetLinksHtml();
    QList<QPair<QString, QString>> links;
    static const QRegularExpression link(QStringLiteral("<A HREF=\"([^\"]+)\">([^<]+)</A>"));
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        links.append({m.captured(1), m.captured(2)});
    }
    // The file section; the tariff overview's links stand once, in the work area's own section.
    const QList<QPair<QString, QString>> erwartet = {
        {QStringLiteral("DateiNeu"), QStringLiteral("Neu...")},
        {QStringLiteral("DateiLaden"), QStringLiteral("Öffnen...")},
        {QStringLiteral("DateiSpeichern"), QStringLiteral("Speichern...")}};
    EXPECT_EQ(links, erwartet);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<B>Datei</B><hr>")));
    EXPECT_FALSE(html.contains(QStringLiteral("Tarifübersicht")));

    // The links' anchors are the page's commands.
    s.DatenVorhanden = true;
    EXPECT_EQ(DruckModus(s, QStringLiteral("TarifDrucken")), 1);
    bool hinweis2 = false;
    hinweis = [&hinweis2](TdlgHinweisPLVK& h) {
        hinweis2 = true;
        h.accept();
    };
    EXPECT_TRUE(s.OnAnchor(QStringLiteral("Zulagenantrag")));
    EXPECT_TRUE(hinweis2);
    EXPECT_FALSE(s.OnAnchor(QStringLiteral("DateiUnbekannt")));

    // The work area shows them below the page's commands; a click there runs the command.
    shell::TObjArbeitsbereich& bereich = shell::TObjArbeitsbereich::Instance();
    QString gezeigt;
    bereich.SetPaneSink([&gezeigt](const QString& markup) { gezeigt = markup; });
    s.Arbeitsbereich();
    EXPECT_TRUE(gezeigt.contains(html));
    EXPECT_LT(gezeigt.indexOf(QStringLiteral("HREF=\"mGlossar\"")), gezeigt.indexOf(QStringLiteral("HREF=\"DateiNeu\"")));
    EXPECT_EQ(DruckModus([&bereich] { bereich.AnchorClick(QStringLiteral("TarifDrucken")); }), 1);
    // Another page's work area no longer carries them.
    bereich.Clear({}, nullptr);
    EXPECT_FALSE(bereich.Render().contains(QStringLiteral("DateiNeu")));
    bereich.SetPaneSink(nullptr);
}

#include "test_tarifseite.moc"
