#include "controls/set/uVeltrumControls.h"
#include "controls/set/uSymbole.h"
#include "controls/set/tests/WidgetTestHelpers.h"
#include "base/MsgBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace px::controls;

namespace {

struct Form : QWidget {
    Form()
    {
        auto* l = new QVBoxLayout(this);
        panel = new TVeltrumHelpPanel(this);
        a = new TVeltrumButton(this);
        b = new TVeltrumCheckbox(this);
        c = new TVeltrumButton(this);
        d = new TVeltrumMaskEdit(this);
        for (QWidget* w : {static_cast<QWidget*>(panel), static_cast<QWidget*>(a), static_cast<QWidget*>(b),
                           static_cast<QWidget*>(c), static_cast<QWidget*>(d)})
            l->addWidget(w);
        a->AdvancedHint() = {QStringLiteral("<B>Erster</B> Hinweis"), panel};
        d->AdvancedHint() = {QStringLiteral("Zweiter"), panel};
        b->AdvancedHint().AnzeigeFenster = panel; // no text
        c->AdvancedHint().AnzeigeFenster = panel;
        show();
        activateWindow();
    }
    TVeltrumHelpPanel* panel;
    TVeltrumButton* a;
    TVeltrumCheckbox* b;
    TVeltrumButton* c;
    TVeltrumMaskEdit* d;
};

void focus(QWidget* w)
{
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

} // namespace

TEST(ControlSet, HintFollowsTheFocus)
{
    Form f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    focus(f.a);
    EXPECT_EQ(f.panel->HTMLText(), QStringList{"<B>Erster</B> Hinweis"});
    EXPECT_TRUE(f.panel->text().contains("<b>Erster</b>"));
    focus(f.d);
    EXPECT_EQ(f.panel->HTMLText(), QStringList{"Zweiter"});
    focus(f.b); // the old control clears, the new one has no text
    EXPECT_TRUE(f.panel->HTMLText().isEmpty());
    f.panel->SetHTMLText({"anderes"});
    focus(f.c); // between two controls without text the panel keeps what it shows
    EXPECT_EQ(f.panel->HTMLText(), QStringList{"anderes"});
}

TEST(ControlSet, EnterRunsBeforeTheHint)
{
    Form f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    focus(f.c);
    QStringList seen;
    f.a->OnEnter = [&](QObject*) { seen << f.panel->HTMLText().join(""); };
    f.a->OnExit = [&](QObject*) { seen << f.panel->HTMLText().join(""); };
    focus(f.a);
    focus(f.c);
    EXPECT_EQ(seen, (QStringList{"", "<B>Erster</B> Hinweis"}));
}

TEST(ControlSet, FreedPanelLeavesHintsWithoutPanel)
{
    Form f;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    delete f.panel;
    EXPECT_TRUE(f.a->AdvancedHint().AnzeigeFenster.isNull());
    focus(f.a);
    focus(f.d);
    SUCCEED();
}

TEST(ControlSet, AnchorsOpenOnlySafeAddresses)
{
    QStringList opened;
    const UrlOpener previous = SetUrlOpener([&](const QUrl& u) {
        opened << u.toString();
        return true;
    });
    TVeltrumHTMLStaticText t;
    QStringList raised;
    t.OnAnchorClick = [&](QObject*, const QString& a) { raised << a; };

    t.AnchorClicked("https://www.example.org/");
    EXPECT_EQ(opened, QStringList{"https://www.example.org/"});
    EXPECT_TRUE(raised.isEmpty());

    t.AutoShellExecute = false;
    t.AnchorClicked("https://www.example.org/");
    EXPECT_EQ(raised, QStringList{"https://www.example.org/"});
    EXPECT_EQ(opened.size(), 1);

    t.AutoShellExecute = true;
    t.AnchorClicked("programmbefehl_mUeberweisung");
    t.AnchorClicked("/bin/sh");
    EXPECT_EQ(raised.size(), 3);
    EXPECT_EQ(opened.size(), 1); // a file or command never reaches the desktop

    t.BuiltInContent = false; // text from outside: no commands
    t.AnchorClicked("programmbefehl_mUeberweisung");
    t.AnchorClicked("mailto:a@example.org");
    EXPECT_EQ(raised.size(), 3);
    EXPECT_EQ(opened.last(), "mailto:a@example.org");

    // the label follows the same rule
    TVeltrumLabel label;
    int clicks = 0;
    label.OnClick = [&](QObject*) { ++clicks; };
    label.ShellExecute = "/usr/bin/xterm";
    label.Click();
    label.ShellExecute = "http://example.org/";
    label.Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(opened.last(), "http://example.org/");
    EXPECT_EQ(opened.size(), 3);
    SetUrlOpener(previous);
}

TEST(ControlSet, FailedOpenGoesToTheHandler)
{
    const UrlOpener previous = SetUrlOpener([](const QUrl&) { return false; });
    TVeltrumAdvPanel p;
    QString raised;
    p.Text()->OnAnchorClick = [&](QObject*, const QString& a) { raised = a; };
    p.Text()->AnchorClicked("https://x.example.org/");
    EXPECT_EQ(raised, "https://x.example.org/");
    SetUrlOpener(previous);
}

TEST(ControlSet, SmallMembers)
{
    TVeltrumPageCaption cap;
    cap.SetCaption("Konten");
    EXPECT_EQ(cap.text(), "  Konten");
    EXPECT_EQ(cap.Caption(), "Konten");
    cap.setText("ab");
    EXPECT_EQ(cap.Caption(), "");

    TVeltrumFloatSpinEdit spin;
    spin.MinValue = 1;
    spin.MaxValue = 10;
    spin.setValue(12.5);
    spin.ClampValue();
    EXPECT_EQ(spin.value(), 10);
    spin.setValue(-3);
    spin.ClampValue();
    EXPECT_EQ(spin.value(), 1);
    spin.setValue(5);
    spin.ClampValue();
    EXPECT_EQ(spin.value(), 5);

    QWidget parent;
    QFont big = parent.font();
    big.setPointSize(14);
    parent.setFont(big);
    TVeltrumRadioButton radio(&parent);
    TVeltrumButton button(&parent);
    EXPECT_EQ(radio.font().pointSize(), 14);
    EXPECT_TRUE(radio.font().families().contains("Tahoma"));
    EXPECT_EQ(button.font().pointSize(), 8);
    EXPECT_EQ(button.size(), QSize(100, 25));
}

TEST(ControlSet, GridRowsBandedAndCustomisable)
{
    QStandardItemModel model(4, 2);
    TVeltrumDBGrid grid;
    grid.setModel(&model);
    grid.selectionModel()->select(model.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    struct Probe : TVeltrumGridRowColor {
        using TVeltrumGridRowColor::initStyleOption;
    };
    auto colourOf = [&](int row) {
        QStyleOptionViewItem o;
        o.state = grid.selectionModel()->isRowSelected(row, {}) ? QStyle::State_Selected : QStyle::State_None;
        // Reaches the protected member without pretending the delegate is a Probe.
        void (TVeltrumGridRowColor::*init)(QStyleOptionViewItem*, const QModelIndex&) const = &Probe::initStyleOption;
        (grid.RowColor()->*init)(&o, model.index(row, 1));
        return o.backgroundBrush.color();
    };
    EXPECT_EQ(colourOf(0), QColor(0xE3, 0xEA, 0xF3));
    EXPECT_EQ(colourOf(1), QColor(Qt::white));
    EXPECT_EQ(colourOf(2), QColor(0xC0, 0xC0, 0xC0));
    grid.RowColor()->OnCustomDrawCell = [](const QModelIndex& i, QStyleOptionViewItem& o) {
        if (i.row() == 1)
            o.backgroundBrush = QColor(Qt::red);
    };
    EXPECT_EQ(colourOf(1), QColor(Qt::red));
    EXPECT_EQ(colourOf(3), QColor(Qt::white));
}

TEST(ControlSet, PictureResourceFromTheResourceFolder)
{
    auto handler = std::make_shared<px::ScriptedMsgBoxHandler>();
    px::ScopedMsgBoxHandler scoped(handler);
    QTemporaryDir dir;
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(dir.filePath("LOGO.bmp")));
    ASSERT_TRUE(img.save(dir.filePath("7.png")));

    TVeltrumImage image;
    auto& r = image.PictureResource();
    r.Loading = true;
    r.SetDateiname(dir.path());
    r.SetResourceName("LOGO");
    EXPECT_TRUE(image.pixmap().isNull()); // nothing loads while the form is read
    image.Loaded();
    EXPECT_EQ(image.pixmap().size(), QSize(3, 2));
    EXPECT_FALSE(image.IsPictureStored());

    r.SetResourceID(7); // a non-zero ID clears the name
    EXPECT_EQ(r.ResourceName(), "");
    r.SetResourceName("LOGO"); // a name clears the ID
    EXPECT_EQ(r.ResourceID(), 0);
    r.SetResourceID(0);
    EXPECT_EQ(r.ResourceName(), "LOGO");

    r.SetResourceName("FEHLT");
    ASSERT_EQ(handler->requests().size(), 1);
    EXPECT_EQ(handler->requests()[0].text, "Resource kann nicht geladen werden: FEHLT (0)");
    EXPECT_EQ(image.pixmap().size(), QSize(3, 2)); // keeps its previous picture

    r.SetDateiname(dir.filePath("gibtsnicht"));
    ASSERT_EQ(handler->requests().size(), 2);
    EXPECT_TRUE(handler->requests()[1].text.startsWith("Datei nicht gefunden: "));
}

TEST(ControlSet, DrawnSymbolsDifferByFormAndTool)
{
    const auto bild = [](const QIcon& i) { return i.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32); };
    // The pictures 0..n-1, each drawn and unlike the others.
    const auto bilder = [&](QIcon (*symbol)(int), int n) {
        QList<QImage> l;
        for (int i = 0; i < n; ++i) {
            const QImage b = bild(symbol(i));
            EXPECT_FALSE(b.isNull()) << i;
            EXPECT_FALSE(l.contains(b)) << i;
            l << b;
        }
        return l;
    };
    const QList<QImage> formen = bilder(&BerichtFormSymbol, 4);
    // An unknown form is drawn as the table.
    EXPECT_EQ(bild(BerichtFormSymbol(9)), formen[0]);
    bilder(&PlanungSymbol, 7);
    EXPECT_TRUE(PlanungSymbol(7).isNull());
    QList<QImage> zahlungen;
    for (int i : {10, 14, 16, 18, 85}) {
        const QImage b = bild(ZahlungsSymbol(i));
        EXPECT_FALSE(b.isNull() || zahlungen.contains(b)) << i;
        zahlungen << b;
    }
    EXPECT_TRUE(ZahlungsSymbol(11).isNull());
    EXPECT_TRUE(ZahlungsSymbolAdresse(11).isEmpty());
    EXPECT_TRUE(ZahlungsSymbolName(11).isEmpty());
    // A text document draws the short address as the same picture as the long one.
    const auto gezeichnet = [](const QString& adresse) {
        QTextDocument doc;
        doc.setHtml(QStringLiteral("<img src=\"%1\">").arg(adresse));
        QImage b(40, 40, QImage::Format_ARGB32);
        b.fill(Qt::white);
        QPainter p(&b);
        doc.drawContents(&p);
        return b;
    };
    for (int i : {10, 85}) {
        const QImage kurz = gezeichnet(ZahlungsSymbolName(i));
        EXPECT_EQ(kurz, gezeichnet(ZahlungsSymbolAdresse(i))) << i;
        EXPECT_NE(kurz, gezeichnet(QString())) << i;
    }
}
