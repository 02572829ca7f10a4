#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDateiOeffnen.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/ProgramPaths.h"
#include "shell/global/uShellGlobals.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QToolButton>
#include <QProcess>
#include <QSettings>
#include <QUrl>
#include <exception>

namespace px::shell {

namespace {

QString ohneKuerzel(QString text)
{
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1String("...")))
        text.chop(3);
    return text.trimmed();
}

// Commands the user reaches where no menu item or button of the main window carries them.
const QHash<QString, QString>& bekannteBefehle()
{
    static const QHash<QString, QString> texte{
        {QStringLiteral("btnZurueck"), QStringLiteral("Zurück")},
        {QStringLiteral("btnWeiter"), QStringLiteral("Vor")},
        {QStringLiteral("btnFinanzcenter"), QStringLiteral("Startseite")},
        {QStringLiteral("btnBuchungscenter"), QStringLiteral("Buchungen")},
        {QStringLiteral("btnDepotCenter"), QStringLiteral("Portfolio")},
        {QStringLiteral("btnKontoverwaltung"), QStringLiteral("Konten")},
        {QStringLiteral("btnNeuerAuftrag"), QStringLiteral("Überweisung")},
        {QStringLiteral("btnNeuerBeleg"), QStringLiteral("Beleg")},
        {QStringLiteral("btnAusgangskorb"), QStringLiteral("Onlinecenter")},
        {QStringLiteral("btnKontenAbrufen"), QStringLiteral("Aktualisieren")},
        {QStringLiteral("btnEmpfaenger"), QStringLiteral("Adressen")},
        {QStringLiteral("btnKategorien"), QStringLiteral("Kategorien")},
        {QStringLiteral("btnDokumentenverwaltung"), QStringLiteral("Dokumente")},
        {QStringLiteral("btnTermine"), QStringLiteral("Zahlungen")},
        {QStringLiteral("btnKalender"), QStringLiteral("Kalender")},
        {QStringLiteral("btnRegeln"), QStringLiteral("Regeln")},
        {QStringLiteral("btnBudget"), QStringLiteral("Budget")},
        {QStringLiteral("btnPrognose"), QStringLiteral("Prognose")},
        {QStringLiteral("btnFinanzierung"), QStringLiteral("Finanzierung")},
        {QStringLiteral("btnAssistenten"), QStringLiteral("Einstieg")},
        {QStringLiteral("btnHilfe"), QStringLiteral("Hilfe")},
        {QStringLiteral("mFinanzcenter"), QStringLiteral("Wechseln zu › Startseite")},
        {QStringLiteral("mBuchungsCenter"), QStringLiteral("Wechseln zu › Buchungen")},
        {QStringLiteral("mAusgangskorb"), QStringLiteral("Wechseln zu › Onlinecenter")},
        {QStringLiteral("mUeberweisung"), QStringLiteral("Zahlungsverkehr › Überweisung")},
        {QStringLiteral("mTerminuebersicht"), QStringLiteral("Zahlungsverkehr › Zahlungsverwaltung")},
        {QStringLiteral("mSchnellerfassung"), QStringLiteral("Zahlungsverkehr › Schnellerfassung")},
        {QStringLiteral("mVBerichte"), QStringLiteral("Auswertung › Berichte")},
        {QStringLiteral("mNeuerAuftrag"), QStringLiteral("Überweisung")},
        {QStringLiteral("mNeuesKonto"), QStringLiteral("Neues Konto/Depot anlegen")},
        {QStringLiteral("mOptionen"), QStringLiteral("Extras › Optionen")},
        {QStringLiteral("mNeueDatenbank"), QStringLiteral("Datei › Neu")},
        {QStringLiteral("mOeffnen"), QStringLiteral("Datei › Öffnen")},
    };
    return texte;
}

} // namespace

QString BefehlsText(const QString& name)
{
    // The main window's own menu item or button, as it is labelled now.
    if (QWidget* main = MainWindow()) {
        for (QAction* a : main->findChildren<QAction*>(name, Qt::FindChildrenRecursively)) {
            if (a->text().isEmpty())
                continue;
            QString text = ohneKuerzel(a->text());
            if (auto* menu = qobject_cast<QMenu*>(a->parent()); menu && !menu->title().isEmpty())
                text = ohneKuerzel(menu->title()) + QStringLiteral(" › ") + text;
            return text;
        }
        if (auto* b = main->findChild<QToolButton*>(name); b && !b->text().isEmpty())
            return ohneKuerzel(b->text());
    }
    return bekannteBefehle().value(name, name);
}

namespace {

using K = TCommandActionKind;

TCommandRow F(char t, const char* n) { return {t, QString::fromUtf8(n), K::Feature, {}}; }
TCommandRow Al(char t, const char* n, const char* target) { return {t, QString::fromUtf8(n), K::Alias, QString::fromUtf8(target)}; }

std::vector<TCommandRow> BuildTable()
{
    std::vector<TCommandRow> rows;
    for (const char* a : {"mregelmaessigeeinnahmenausgaben", "massistentregelmaessigebuchungen", "mneueshaushaltsbuch",
                          "mkontoabgleich", "kontoauszügeholen", "mauswertungnachkategorie",
                          "mauswertungkontosaldenverlauf", "mauswertungeinnahmenausgabenmonatsvergleich",
                          "mauswertungwievielmonat", "mauswertungfahrzeugmonatlichekosten",
                          "mauswertungnebenkostenverbrauchpromonat"})
        rows.push_back(F('A', a));

    rows.push_back({'B', "btnZurueck", K::Back, {}});
    rows.push_back({'B', "btnWeiter", K::Forward, {}});
    rows.push_back({'B', "btnZurueckHistory", K::Nothing, {}});
    rows.push_back({'B', "btnWeiterHistory", K::Nothing, {}});
    rows.push_back(Al('B', "btnBuchungscenter", "mBuchungsCenter"));
    for (const char* b : {"btnFinanzcenter", "btnAssistenten", "btnDepotCenter", "btnAusgangskorb", "btnTermine",
                          "btnRegeln", "btnKategorien", "btnEmpfaenger", "btnNeuerAuftrag", "btnNeuerBeleg",
                          "btnKontenAbrufen", "btnDokumentenverwaltung", "btnKalender", "btnBudget", "btnPrognose",
                          "btnFinanzierung", "btnKontoverwaltung", "btnHilfe"})
        rows.push_back(F('B', b));

    for (const char* c : {"mNeueDatenbank", "mNeuerAuftrag", "mNeuesKonto", "mNeuesDokument", "mNeuBenzin", "mOeffnen",
                          "mSichernUnter", "mUmbenennen", "mImportieren", "mExportieren", "mExportierenQIF",
                          "mExportierenArch", "mExportierenSage", "mDrucken", "mDruckereinrichtung", "mBeenden",
                          "mUeberweisung", "mLastschrift", "mTerminueberweisung", "mDauerauftrag", "mEUUeberweisung",
                          "mNeueePayAuftrag", "mAusgabe", "mEinnahme", "mGutschrift", "mScheck", "mRegelmBuch",
                          "mAlleKontenAktualisieren", "mNeueAdresse", "mBuchungsCenter", "mWertpapieruebersicht",
                          "mUebersichtAuswertung", "mVBerichte", "mVermgen", "mVerbindlichkeiten", "mVergleiche",
                          "mBusiness", "mMonatsJahresabschlsse", "mMeineBerichte", "mVerbrauchsdatenFahrzeug",
                          "mVerbrauchsdatenSWH", "mPlanungUebersicht", "mHaushaltsplan", "mGehaltsrechner",
                          "mSteuerVorschau", "mFoerderrechner", "mAltersvorsorge", "MFahrzeuge",
                          "MStromWasserHeizung", "mInternetEinstellungen", "mProgrammaktualisieren",
                          "mZinskonditionen", "mKursakt", "mWebService", "mDatentresor", "mKennwort",
                          "mBankauswahl", "mOptionen", "mBspDBOeffnen", "mSicherheit", "mDatensicherung",
                          "mSchnellerfassungAktivieren", "mSchnellerfassung", "mQuittung", "mHilfeSupport", "mInfo",
                          "mTipDesTages", "mSupport", "mOnlineHilfe", "mTutor", "mHandbuchPdf"})
        rows.push_back(F('C', c));
    for (const char* m : {"mAktiveAuftraegesenden", "mNeuerTermin", "mMitteilunganBank", "mBankpostfach"})
        rows.push_back({'C', QString::fromUtf8(m), K::Message, kNochNichtFreigegeben});
    // Datei › Neu › Order… opens the order dialog itself, as the other items of that menu open theirs.
    rows.push_back(F('C', "mNeueOrder"));
    rows.push_back(Al('C', "mDepotCenter", "btnDepotCenter"));
    rows.push_back(Al('C', "mFinanzCenter", "btnFinanzcenter"));
    rows.push_back(Al('C', "mAdressuebersicht", "btnEmpfaenger"));
    rows.push_back(Al('C', "mKategorienuebersicht", "btnKategorien"));
    rows.push_back(Al('C', "mTerminuebersicht", "btnTermine"));
    rows.push_back(Al('C', "mZahlungskalender", "btnKalender"));
    rows.push_back(Al('C', "mAutomatismen", "btnRegeln"));
    rows.push_back(Al('C', "mAusgangskorb", "btnAusgangskorb"));
    rows.push_back(Al('C', "mKontenverwaltung", "btnKontoverwaltung"));
    rows.push_back(Al('C', "mDokumentenverwaltung", "btnDokumentenverwaltung"));
    rows.push_back(Al('C', "mBudget", "btnBudget"));
    rows.push_back(Al('C', "mPrognose", "btnPrognose"));
    rows.push_back(Al('C', "mFinanzierungen", "btnFinanzierung"));
    rows.push_back(Al('C', "mInhalt", "btnHilfe"));
    rows.push_back({'C', "mAutoNeu", K::Nothing, {}});
    rows.push_back({'C', "mAutoLoeschen", K::Nothing, {}});
    rows.push_back({'C', "mVor", K::Forward, {}});
    rows.push_back({'C', "mZurueck", K::Back, {}});
    const char* videos[] = {"mVideoeinfuehrungen", "mVideoWillkommen", "mVideoOnlinzIzoduziI", "mVideoOnlinzIzoduziII",
                            "mVideoBuchungenueberpruefen", "mVideoKategoriennutzen", "mVideoKostenanalyse",
                            "mVideoEinnahmenAusgaben", "mVideoRegelmaessigeZahlungen", "mVideoFinanzprognose",
                            "mVideoEigenheim", "mVideoAusgabenkontrolle", "mVideoDokumente"};
    for (int i = 0; i < 13; ++i)
        rows.push_back({'C', QString::fromUtf8(videos[i]), K::Video, i == 0 ? QString() : QString::number(i)});
    return rows;
}

} // namespace

const std::vector<TCommandRow>& CommandTable()
{
    static const std::vector<TCommandRow> table = BuildTable();
    return table;
}

const TCommandRow* FindCommand(char table, const QString& name)
{
    for (const TCommandRow& row : CommandTable())
        if (row.table == table && row.name == name)
            return &row;
    return nullptr;
}

TProgrammbefehle& TProgrammbefehle::Instance()
{
    static TProgrammbefehle instance;
    return instance;
}

void TProgrammbefehle::RegisterCommand(const QString& name, Action action) { m_actions.insert(name, std::move(action)); }
void TProgrammbefehle::UnregisterCommand(const QString& name) { m_actions.remove(name); }
bool TProgrammbefehle::IsRegistered(const QString& name) const { return m_actions.contains(name); }

void TProgrammbefehle::ResetForTests() { *this = TProgrammbefehle(); }

TCommandSource TProgrammbefehle::FindComponent(const QString& name) const
{
    if (m_lookup) {
        TCommandSource found = m_lookup(name);
        if (!found.name.isEmpty())
            return found;
    }
    // The bar buttons and menu items of the command tables are the main window's components.
    for (const TCommandRow& row : CommandTable()) {
        if (row.table != 'A' && row.name.compare(name, Qt::CaseInsensitive) == 0)
            return {row.name, row.table == 'B' ? TCommandSourceKind::BarButton : TCommandSourceKind::MenuItem, {}};
    }
    return {};
}

TCommandResult TProgrammbefehle::Run(const TCommandRow& row, int depth)
{
    switch (row.kind) {
    case K::Alias: {
        const TCommandRow* target = FindCommand('B', row.target);
        if (!target)
            target = FindCommand('C', row.target);
        if (!target || depth > 4)
            return TCommandResult::NoMatch;
        return Run(*target, depth + 1);
    }
    case K::Back:
        if (m_back)
            m_back();
        return TCommandResult::Ran;
    case K::Forward:
        if (m_forward)
            m_forward();
        return TCommandResult::Ran;
    case K::Message:
        MsgBox(row.target, mtInformation, mbOk);
        return TCommandResult::Ran;
    case K::Nothing:
        return TCommandResult::Ran;
    case K::Video: {
        QStringList args;
        if (!row.target.isEmpty())
            args << row.target;
        ExecuteDokument(QStringLiteral("tutorial"), QDir(GetExePath()).filePath(QStringLiteral("Videos")), args, false);
        return TCommandResult::Ran;
    }
    case K::Feature:
        break;
    }
    const auto it = m_actions.constFind(row.name);
    if (it == m_actions.constEnd() || !*it) {
        MsgBox(kNichtVerfuegbar + BefehlsText(row.name), mtInformation, mbOk);
        return TCommandResult::Unavailable;
    }
    (*it)();
    return TCommandResult::Ran;
}

TCommandResult TProgrammbefehle::ExecuteProgrammbefehl(const TCommandSource& source, const QString& commandText)
{
    if (m_before)
        m_before();
    for (const Action& before : m_beforeMore)
        before();
    const QString text = commandText.isEmpty() ? source.name.toLower() : commandText;
    if (const TCommandRow* row = FindCommand('A', text))
        return Run(*row, 0);
    if (source.kind == TCommandSourceKind::BarButton) {
        LogUserAction(QStringLiteral("Menubutton klick: ") + source.name);
        if (const TCommandRow* row = FindCommand('B', source.name))
            return Run(*row, 0);
        return TCommandResult::NoMatch;
    }
    if (source.kind == TCommandSourceKind::MenuItem) {
        LogUserAction(QStringLiteral("Menu klick: ") + source.name);
        if (source.name.left(10) == QLatin1String("ElMenuItem")) {
            if (m_openRecent && !source.hint.isEmpty())
                m_openRecent(ExpandDokumentePfad(source.hint));
            return TCommandResult::Ran;
        }
        if (const TCommandRow* row = FindCommand('C', source.name))
            return Run(*row, 0);
    }
    return TCommandResult::NoMatch;
}

bool TProgrammbefehle::ProgrammbefehlLink(const QString& address, TLinkOrigin origin)
{
    static const QString marker = QStringLiteral("programmbefehl_");
    const int at = address.indexOf(marker);
    if (at < 0)
        return false;
    if (origin != TLinkOrigin::BuiltinPage) {
        // Pages from outside may link to the web, never run the program's commands.
        LogUserAction(QStringLiteral("Programmbefehl aus fremder Seite abgelehnt: ") + address.mid(at));
        return false;
    }
    QString command = address.mid(at + marker.size());
    if (command.endsWith(QDir::separator()) || command.endsWith(QLatin1Char('\\')))
        command.chop(1);
    if (command.endsWith(QLatin1Char('/')))
        command.chop(1);
    try {
        const TCommandSource component = FindComponent(command);
        if (!component.name.isEmpty())
            ExecuteProgrammbefehl(component, component.name);
        else
            ExecuteProgrammbefehl({}, command);
    } catch (const std::exception& e) {
        LogException(ExceptionClassName(e), QString::fromUtf8(e.what()), QStringLiteral("uProgrammbefehle.ProgrammbefehlLink"));
        return false;
    }
    return true;
}

void TProgrammbefehle::DefaultAnchor(const QString& anchor)
{
    if (anchor.compare(QLatin1String("PRGENDE"), Qt::CaseInsensitive) == 0 && m_end)
        m_end();
}

TCommandResult ExecuteProgrammbefehl(const TCommandSource& source, const QString& commandText)
{
    return TProgrammbefehle::Instance().ExecuteProgrammbefehl(source, commandText);
}
bool ProgrammbefehlLink(const QString& address, TLinkOrigin origin)
{
    return TProgrammbefehle::Instance().ProgrammbefehlLink(address, origin);
}
void DefaultAnchor(const QString& anchor) { TProgrammbefehle::Instance().DefaultAnchor(anchor); }

int CompareVersionTexts(const QString& a, const QString& b)
{
    auto fields = [](const QString& v) {
        QString t = v.trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        const int blank = t.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            t.truncate(blank); // "6.0.1.2 Korvani Pennox": the description is no part of the version
        QList<qlonglong> out;
        for (const QString& f : t.split(QLatin1Char('.'))) {
            bool ok = false;
            const qlonglong n = f.trimmed().toLongLong(&ok);
            out << (ok && n >= 0 ? n : 0);
        }
        return out;
    };
    const QList<qlonglong> x = fields(a), y = fields(b);
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        const qlonglong p = i < x.size() ? x[i] : 0, q = i < y.size() ? y[i] : 0;
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

bool ExecuteDokument(const QString& file, const QString& folder, const QStringList& arguments, bool wait)
{
    if (file.isEmpty())
        return false;
    if (file.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        file.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
        file.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        QDesktopServices::openUrl(QUrl(file));
        return false;
    }
    const QFileInfo info(QDir(folder).filePath(file));
    if (info.isFile() && info.isExecutable()) {
        QProcess process;
        process.setProgram(info.absoluteFilePath());
        process.setArguments(arguments);
        process.setWorkingDirectory(info.absolutePath());
        if (!wait) {
            return QProcess::startDetached(info.absoluteFilePath(), arguments, info.absolutePath());
        }
        process.start();
        if (!process.waitForStarted())
            return false;
        process.waitForFinished(-1);
        return true;
    }
    if (info.isFile() && DateiMitProgrammOeffnen(info.absoluteFilePath()) == 42)
        return false;
    MsgBox(QStringLiteral("Für das angegebene Dokument (") + file +
               QStringLiteral(") ist keine Verknüpfung verfügbar. Bitte installieren Sie das für diesen Dokumenttyp "
                              "notwendige Programm."),
           mtInformation, mbOk);
    return false;
}

bool IsUpdateDownloaded(const QString& updateCfgPath)
{
    if (!QFileInfo::exists(updateCfgPath))
        return false;
    QSettings cfg(updateCfgPath, QSettings::IniFormat);
    const QString section = cfg.value(QStringLiteral("Updateinfo/1"), QStringLiteral("Fehler")).toString();
    const QString v = cfg.value(section + QStringLiteral("/DOWNLOAD"), false).toString().trimmed().toLower();
    return v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("-1");
}

bool TrandorNeedsUpdate(bool libraryExists, const QString& fileVersion)
{
    return !libraryExists || CompareVersionTexts(fileVersion, QStringLiteral("1.2")) < 0;
}

QString TrandorHinweis(const QString& installPath, const QString& downloadAddress)
{
    if (installPath.isEmpty())
        return {};
    const QFileInfo lib(QDir(installPath).filePath(QStringLiteral("dt/tresor.dll")));
    // The library's version travels in a text file beside it on this platform.
    QString version;
    QFile versionFile(lib.absoluteFilePath() + QStringLiteral(".version"));
    if (versionFile.open(QIODevice::ReadOnly))
        version = QString::fromUtf8(versionFile.readAll()).trimmed();
    if (!TrandorNeedsUpdate(lib.exists(), version))
        return {};
    return kTrandorVeraltet + downloadAddress;
}

bool CheckTrandorKomponente(const QString& installPath, const QString& downloadAddress)
{
    const QString text = TrandorHinweis(installPath, downloadAddress);
    if (text.isEmpty())
        return false;
    MsgBox(text, mtInformation, mbOk);
    return true;
}

} // namespace px::shell
