// Opening a file with its program, on desktop folders of the test's own.
#include "shell/global/uDateiOeffnen.h"
#include "shell/pdf/PdfExport.h"

#include "base/MsgBox.h"
#include "entities/settings/uObjUser.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace px::shell {
namespace {

// Stands in for the programs of the desktop: QDesktopServices calls its slot by name with the URL
// it was to open. That call by name needs the meta-object, hence Q_OBJECT and the .moc include at
// the end.
class Empfaenger : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void oeffnen(const QUrl& url) { urls << url; }
};

// Creates the parent folders first, so a case can name a path in a folder that does not exist yet.
// Opening with WriteOnly empties an existing file, which is how a case replaces an earlier
// mimeinfo.cache. A failed open ends this function only; the calling test runs on.
void Schreiben(const QString& datei, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(datei).absolutePath());
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// The desktop's folders below a temporary folder: no program knows any file type until a case adds one.
class DateiOeffnen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file types stay those of the machine: its type database is linked into a folder of its own.
        const QString typen = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("mime"), QStandardPaths::LocateDirectory);
        ASSERT_FALSE(typen.isEmpty()) << "no file type database";
        ASSERT_TRUE(QDir().mkpath(daten.filePath(QStringLiteral("typen"))));
        ASSERT_TRUE(QFile::link(typen, daten.filePath(QStringLiteral("typen/mime"))));
        // The old values are kept before the first qputenv. A variable that was not set yields a
        // null QByteArray, which differs from one set to an empty text.
        for (const char* v : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP"})
            alt.append({v, qgetenv(v)});
        qputenv("XDG_DATA_HOME", daten.filePath(QStringLiteral("home")).toLocal8Bit());
        // The first folder belongs to the cases, the second holds nothing but the linked type
        // database, so no program installed on the machine can be found.
        qputenv("XDG_DATA_DIRS", (daten.filePath(QStringLiteral("system")) + QLatin1Char(':') + daten.filePath(QStringLiteral("typen"))).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", daten.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", daten.filePath(QStringLiteral("etc")).toLocal8Bit());
        // Without a desktop name the cases start as under a plain window manager; the test of the
        // other type names sets one later.
        qunsetenv("XDG_CURRENT_DESKTOP");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &empfaenger, "oeffnen");
        pdf = daten.filePath(QStringLiteral("Rechnung.pdf"));
        Schreiben(pdf, "%PDF-1.4\n");
    }
    void TearDown() override
    {
        // The handler goes first, because QDesktopServices holds a pointer to empfaenger, which
        // dies with the fixture right after this.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // Null means the variable did not exist and must be removed again; setting it to an empty
        // text would leave a different environment for the tests that follow.
        for (const auto& [v, w] : alt)
            w.isNull() ? qunsetenv(v) : qputenv(v, w);
    }
    // ordner is "system" or "home", the folders SetUp put into XDG_DATA_DIRS and XDG_DATA_HOME.
    // The entry alone makes a program count as installed; its Exec line is never run, since the
    // URL handler catches the opening.
    QString Programm(const char* ordner, const char* name)
    {
        const QString d = daten.filePath(QString::fromLatin1(ordner) + QStringLiteral("/applications/") + QString::fromLatin1(name));
        Schreiben(d, "[Desktop Entry]\nType=Application\nName=Betrachter\nExec=betrachter %f\n");
        return d;
    }
    QTemporaryDir daten;
    QList<std::pair<const char*, QByteArray>> alt;
    Empfaenger empfaenger;
    QString pdf;
};

TEST_F(DateiOeffnen, WithoutAProgramForTheTypeNothingStartsAndTheResultSaysSo)
{
    // The rest of the case depends on the type database knowing this file; a wrong type would make
    // the results below meaningless.
    ASSERT_EQ(QMimeDatabase().mimeTypeForFile(pdf).name(), QStringLiteral("application/pdf"));
    EXPECT_EQ(VerknuepftesProgramm(pdf), QString());
    EXPECT_EQ(DateiMitProgrammOeffnen(pdf), 31);
    // A missing file has its own result, so it is not mistaken for a file whose type has no
    // program.
    EXPECT_EQ(DateiMitProgrammOeffnen(daten.filePath(QStringLiteral("fehlt.pdf"))), 2);
    // Listed for the type, but not installed; and installed for another name of the type only, which
    // the plain opener of a window manager does not take.
    Schreiben(daten.filePath(QStringLiteral("system/applications/mimeinfo.cache")),
              "[MIME Cache]\napplication/pdf=weg.desktop;\nimage/pdf=bild.desktop;\n");
    Programm("system", "bild.desktop");
    EXPECT_EQ(DateiMitProgrammOeffnen(pdf), 31);
    EXPECT_TRUE(empfaenger.urls.isEmpty());
}

TEST_F(DateiOeffnen, AProgramOfTheTypeFromTheCacheOrTheUsersChoiceOpensIt)
{
    Schreiben(daten.filePath(QStringLiteral("system/applications/mimeinfo.cache")),
              "[MIME Cache]\ntext/plain=editor.desktop;\napplication/pdf=weg.desktop;betrachter.desktop;\n");
    Programm("system", "betrachter.desktop");
    // weg.desktop stands first in the cache but has no entry file, so the search passes over it
    // and takes the next name in the list.
    EXPECT_EQ(VerknuepftesProgramm(pdf), QStringLiteral("betrachter.desktop"));
    EXPECT_EQ(DateiMitProgrammOeffnen(pdf), 42);
    ASSERT_EQ(empfaenger.urls.size(), 1);
    EXPECT_EQ(empfaenger.urls[0], QUrl::fromLocalFile(pdf));

    // The user's own default goes first.
    Schreiben(daten.filePath(QStringLiteral("config/mimeapps.list")),
              "[Added Associations]\ntext/plain=x.desktop\n[Default Applications]\napplication/pdf=eigener.desktop\n");
    Programm("home", "eigener.desktop");
    EXPECT_EQ(VerknuepftesProgramm(pdf), QStringLiteral("eigener.desktop"));

    // In a desktop session a type's other names count as well.
    Schreiben(daten.filePath(QStringLiteral("system/applications/mimeinfo.cache")), "[MIME Cache]\nimage/pdf=betrachter.desktop;\n");
    // Without the user's default the answer can come from the cache alone, which now lists nothing
    // but image/pdf.
    QFile::remove(daten.filePath(QStringLiteral("config/mimeapps.list")));
    EXPECT_EQ(VerknuepftesProgramm(pdf), QString());
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    EXPECT_EQ(VerknuepftesProgramm(pdf), QStringLiteral("betrachter.desktop"));
}

TEST_F(DateiOeffnen, APdfToBeShownWithoutAViewerSaysSoAndWhereTheFileIs)
{
    auto handler = std::make_shared<ScriptedMsgBoxHandler>();
    ScriptedMsgBoxHandler* boxen = handler.get();
    ScopedMsgBoxHandler scope(handler);
    SetPdfViewer({});
    const QString ziel = daten.filePath(QStringLiteral("Export.pdf"));
    // Answers the export dialog without showing it: accepted, written to ziel, and to be displayed
    // afterwards. The capture is by value, so the answer does not hang on this test's local
    // variable.
    SetPdfExportDialog([ziel](int, int) { return TPdfDialogResult{true, ziel, pdfAnzeigen}; });
    ASSERT_TRUE(ExportPdfStart(0));
    PdfExport()->AddText(QStringLiteral("Inhalt"));
    ExportPdfEnd();
    SetPdfExportDialog({});
    EXPECT_TRUE(QFile::exists(ziel));
    EXPECT_TRUE(empfaenger.urls.isEmpty());
    // Exactly one message appears, and it names the path, since the export itself succeeded and
    // the user still has to find the file.
    ASSERT_EQ(boxen->requests().size(), 1);
    EXPECT_TRUE(boxen->requests()[0].text.startsWith(QStringLiteral("Mit diesem Dokument ist kein Programm verknüpft")));
    EXPECT_TRUE(boxen->requests()[0].text.contains(ziel));
}

} // namespace
} // namespace px::shell

#include "test_dateioeffnen.moc"
